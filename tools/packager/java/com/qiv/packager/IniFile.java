package com.qiv.packager;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.Locale;
import java.util.Map;

/** A GBK INI file read the Windows way: case-insensitive names, trimmed values, first key wins. */
final class IniFile {
    private final Map<String, String> values = new HashMap<>();

    static IniFile read(Path path) throws IOException {
        IniFile ini = new IniFile();
        String text = new String(Files.readAllBytes(path), Console.GBK);
        if (text.startsWith("\uFEFF")) text = text.substring(1);
        String section = "";
        for (String raw : text.split("\r\n|\n|\r")) {
            String line = raw.trim();
            if (line.isEmpty() || line.startsWith(";")) continue;
            if (line.startsWith("[")) {
                int close = line.indexOf(']');
                if (close > 0) section = line.substring(1, close).trim();
                continue;
            }
            int eq = line.indexOf('=');
            if (eq <= 0) continue;
            ini.values.putIfAbsent(key(section, line.substring(0, eq).trim()), line.substring(eq + 1).trim());
        }
        return ini;
    }

    String value(String section, String name, String fallback) {
        return values.getOrDefault(key(section, name), fallback);
    }

    private static String key(String section, String name) {
        return section.toLowerCase(Locale.ROOT) + "\u0000" + name.toLowerCase(Locale.ROOT);
    }
}
