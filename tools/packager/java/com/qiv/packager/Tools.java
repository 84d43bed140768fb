package com.qiv.packager;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/**
 * The outside tools: each found through its own variable (QIV_AAPT, QIV_ZIPALIGN, QIV_APKSIGNER,
 * QIV_SMALI, QIV_KEYTOOL), else on PATH, and run with an argument list and an environment of its
 * own. The signing password is never an argument; it reaches only the child that needs it.
 */
final class Tools {
    /** The variable of the release password; taken out of every child's environment by default. */
    static final String PASSWORD_VARIABLE = "STOREPASS";

    /** The options that make a JDK tool (keytool) speak Chinese, in the UTF-8 that run reads. */
    static final List<String> CHINESE_JDK_OPTIONS = List.of("-J-Duser.language=zh", "-J-Duser.region=CN", "-J-Dfile.encoding=UTF-8");

    record Result(boolean started, int exit, List<String> lines) {
        boolean ok() { return started && exit == 0; }
    }

    private final Map<String, String> env;

    Tools(Map<String, String> env) { this.env = env; }

    /** The tool's path, or null when it is nowhere to be found. */
    String find(String name) {
        String own = env.get("QIV_" + name.toUpperCase(java.util.Locale.ROOT));
        if (own != null && !own.isEmpty()) return own;
        String path = env.get("PATH");
        if (path != null)
            for (String dir : path.split(File.pathSeparator)) {
                if (dir.isEmpty()) continue;
                Path p = Path.of(dir, name);
                if (Files.isRegularFile(p) && Files.isExecutable(p)) return p.toString();
            }
        // keytool also comes with the Java this program runs on.
        Path jdk = Path.of(System.getProperty("java.home"), "bin", name);
        return Files.isExecutable(jdk) ? jdk.toString() : null;
    }

    /** Runs the tool; secrets maps the names of variables to add to its environment only. */
    Result run(String name, List<String> args, Path folder, Map<String, String> secrets) {
        String program = find(name);
        List<String> lines = new ArrayList<>();
        if (program == null) {
            lines.add(name + ": not found");
            return new Result(false, -1, lines);
        }
        List<String> command = new ArrayList<>();
        command.add(program);
        command.addAll(args);
        ProcessBuilder pb = new ProcessBuilder(command).directory(folder.toFile()).redirectErrorStream(true);
        pb.environment().remove(PASSWORD_VARIABLE);
        pb.environment().putAll(secrets);
        try {
            Process p = pb.start();
            p.getOutputStream().close();
            byte[] out = read_all(p.getInputStream());
            int exit = p.waitFor();
            for (String l : new String(out, StandardCharsets.UTF_8).split("\r\n|\n")) if (!l.isEmpty()) lines.add(l);
            return new Result(true, exit, lines);
        } catch (IOException e) {
            lines.add(name + ": " + e.getMessage());
            return new Result(false, -1, lines);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return new Result(false, -1, lines);
        }
    }

    Result run(String name, List<String> args, Path folder) { return run(name, args, folder, Map.of()); }

    private static byte[] read_all(InputStream in) throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        in.transferTo(out);
        return out.toByteArray();
    }
}
