package com.qiv.packager;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;

/**
 * One module source of the work folder's src folder: the module's code, then CR LF and the
 * property block the build appended. The block says what the module is, which gives the name
 * the project tree shows for it.
 */
record ModuleSource(String module, String code) {
    private static final Pattern BLOCK = Pattern.compile("(?m)^\\$属性\r?\n\\$资源 \\$(\\S+)\r?\n(?:\\$定义 (\\S+) \\$为)?");

    /** The sources the build lists in SOURCELIST ("a|b|"), else every .cde of src in name order. */
    static List<String> file_names(String source_list, Path src) throws IOException {
        List<String> names = new ArrayList<>();
        if (source_list != null && !source_list.isEmpty() && !source_list.equals("0")) {
            for (String n : source_list.split("\\|")) if (!n.isEmpty()) names.add(n);
            return names;
        }
        if (!Files.isDirectory(src)) return names;
        try (Stream<Path> files = Files.list(src)) {
            files.map(p -> p.getFileName().toString()).filter(n -> n.endsWith(".cde")).sorted()
                 .forEach(n -> names.add(n.substring(0, n.length() - 4)));
        }
        return names;
    }

    /** A source name is a plain file name of the src folder, nothing that leads elsewhere. */
    static boolean is_plain_name(String name) {
        return !name.isEmpty() && !name.equals(".") && !name.equals("..") && name.indexOf('/') < 0 && name.indexOf('\\') < 0
            && name.indexOf('\0') < 0;
    }

    static ModuleSource parse(String file_name, String text) {
        Matcher m = BLOCK.matcher(text);
        int start = -1;
        String resource = null, defined = null;
        while (m.find()) {
            start = m.start();
            resource = m.group(1);
            defined = m.group(2);
        }
        if (start < 0) return new ModuleSource(file_name, text);
        String code = text.substring(0, start);
        if (code.endsWith("\r\n")) code = code.substring(0, code.length() - 2);
        return new ModuleSource(module_name(file_name, resource, defined), code);
    }

    private static String module_name(String file_name, String resource, String defined) {
        switch (resource) {
            case "对象": return "公用模块代码";
            case "窗口": return (defined != null ? defined : file_name) + "代码";
            default: return defined != null ? defined : file_name;
        }
    }
}
