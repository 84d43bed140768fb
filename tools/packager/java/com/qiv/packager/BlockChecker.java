package com.qiv.packager;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.Deque;
import java.util.Iterator;
import java.util.List;

/**
 * Checks that the blocks of one module's code open and close in pairs. It reads the text the
 * build wrote, whose keywords 容错处理首/尾, 判断循环尾 and 枚举循环首/尾 are already rewritten,
 * and names blocks in messages by the words the user typed. Comments (from ') and string
 * literals are skipped; only the first words of a line can open, continue or close a block.
 */
final class BlockChecker {
    record Fault(int line, String message) {}

    /** A kind of block: the words that open it and end it, as the user sees them. */
    enum Kind {
        EVENT("事件", "结束 事件", true), FUNCTION("函数", "结束 函数", true), PROCEDURE("过程", "结束 过程", true),
        IF("如果", "结束 如果", false), SWITCH("判断", "结束 判断", false), FOR("变量循环首", "变量循环尾", false),
        WHILE("判断循环首", "判断循环尾", false), TRY("容错处理首", "容错处理尾", false);

        final String opener, end;
        final boolean routine;
        Kind(String opener, String end, boolean routine) { this.opener = opener; this.end = end; this.routine = routine; }
    }

    private record Open(Kind kind, int line, String opener, String end) {}

    private enum Role { OPEN, MIDDLE, END }

    private record Word(Role role, Kind kind, String text, String opener, String end) {}

    private final List<Fault> faults = new ArrayList<>();
    private final Deque<Open> stack = new ArrayDeque<>();  // top first

    static List<Fault> check(String code) {
        BlockChecker c = new BlockChecker();
        String[] lines = code.split("\r\n|\n|\r", -1);
        for (int i = 0; i < lines.length; ++i) c.take(classify(lines[i]), i + 1);
        Iterator<Open> left = c.stack.descendingIterator();
        while (left.hasNext()) c.unclosed(left.next());
        c.faults.sort(Comparator.comparingInt(Fault::line));
        return c.faults;
    }

    /** The line without its comment and without the contents of its string literals. */
    static String code_of(String line) {
        StringBuilder out = new StringBuilder();
        boolean in_string = false;
        for (int i = 0; i < line.length(); ++i) {
            char ch = line.charAt(i);
            if (ch == '"') { in_string = !in_string; out.append(ch); continue; }
            if (in_string) continue;
            if (ch == '\'') break;
            out.append(ch);
        }
        return out.toString();
    }

    private static Word classify(String line) {
        String[] w = code_of(line).trim().split("[ \t\u3000]+");
        int at = w[0].equals("静态") ? 1 : 0;
        String first = at < w.length ? w[at] : "";
        String second = at + 1 < w.length ? w[at + 1] : "";
        switch (first) {
            case "事件": return open(Kind.EVENT);
            case "函数": return open(Kind.FUNCTION);
            case "过程": return open(Kind.PROCEDURE);
            case "如果": return open(Kind.IF);
            case "否则": return new Word(Role.MIDDLE, Kind.IF, "否则", null, null);
            case "判断": return open(Kind.SWITCH);
            case "分支": return new Word(Role.MIDDLE, Kind.SWITCH, "分支", null, null);
            case "变量循环首":
                return second.equals("枚举") ? new Word(Role.OPEN, Kind.FOR, null, "枚举循环首", "枚举循环尾") : open(Kind.FOR);
            case "枚举循环首": return new Word(Role.OPEN, Kind.FOR, null, "枚举循环首", "枚举循环尾");
            case "变量循环尾": return end(Kind.FOR, "变量循环尾");
            case "枚举循环尾": return end(Kind.FOR, "枚举循环尾");
            case "判断循环首": return open(Kind.WHILE);
            case "判断循环尾": return end(Kind.WHILE, "判断循环尾");
            case "容错处理首": return open(Kind.TRY);
            case "容错处理尾": return end(Kind.TRY, "容错处理尾");
            case "位于": return second.equals("错误") ? open(Kind.TRY) : null;
            case "结束":
                switch (second) {
                    case "事件": return end(Kind.EVENT, "结束 事件");
                    case "函数": return end(Kind.FUNCTION, "结束 函数");
                    case "过程": return end(Kind.PROCEDURE, "结束 过程");
                    case "如果": return end(Kind.IF, "结束 如果");
                    case "判断": return end(Kind.SWITCH, "结束 判断");
                    case "判断循环首": return end(Kind.WHILE, "判断循环尾");
                    case "错误": return end(Kind.TRY, "容错处理尾");
                    default: return null;
                }
            default: return null;
        }
    }

    private static Word open(Kind k) { return new Word(Role.OPEN, k, null, k.opener, k.end); }
    private static Word end(Kind k, String text) { return new Word(Role.END, k, text, null, null); }

    private void take(Word w, int line) {
        if (w == null) return;
        switch (w.role) {
            case OPEN -> {
                // A routine cannot start inside another: whatever is still open there is unclosed.
                if (w.kind.routine) while (!stack.isEmpty()) unclosed(stack.pollFirst());
                stack.push(new Open(w.kind, line, w.opener, w.end));
            }
            case MIDDLE -> {
                Open top = stack.peekFirst();
                if (top == null || top.kind != w.kind)
                    fault(line, "“" + w.text + "”必须位于“" + w.kind.opener + "”与“" + w.kind.end + "”之间");
            }
            case END -> close(w, line);
        }
    }

    private void close(Word w, int line) {
        Open top = stack.peekFirst();
        if (top != null && top.kind == w.kind) { stack.pop(); return; }
        // The nearest opener this end can belong to: a block end stays inside its routine.
        Open match = null;
        for (Open o : stack) {
            if (o.kind == w.kind || (w.kind.routine && o.kind.routine)) { match = o; break; }
            if (o.kind.routine) break;
        }
        if (match != null) {
            while (stack.peekFirst() != match) unclosed(stack.pop());
            stack.pop();
            if (match.kind != w.kind) mismatched(w, line, match);
        } else if (top != null && !top.kind.routine && !w.kind.routine) {
            stack.pop();
            mismatched(w, line, top);
        } else {
            fault(line, "“" + w.text + "”缺少对应的“" + w.kind.opener + "”");
        }
    }

    private void unclosed(Open o) { fault(o.line, "“" + o.opener + "”缺少对应的“" + o.end + "”"); }

    private void mismatched(Word w, int line, Open o) {
        fault(line, "“" + w.text + "”与第" + o.line + "行的“" + o.opener + "”不匹配");
    }

    private void fault(int line, String message) { faults.add(new Fault(line, message)); }
}
