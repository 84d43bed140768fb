package com.qiv.packager;

import java.net.URISyntaxException;
import java.nio.file.Path;
import java.util.Map;

/**
 * The stand-in packaging program. Arguments: the project's 工程.ini in its work folder and the
 * fixed token the IDE also puts into DEZAVAR. It checks the block structure of every module
 * source, then packs and signs a launcher APK into build/deploy of the work folder.
 */
public final class Main {
    private Main() {}

    public static void main(String[] args) {
        Console out = new Console();
        Map<String, String> env = System.getenv();
        String token = env.get("DEZAVAR");
        if (args.length != 2 || token == null || token.isEmpty() || !args[1].equals(token)) {
            out.line("错误：打包程序的启动参数无效");
            System.exit(2);
        }
        System.exit(new Packager(out, env, args[0], program_folder(env)).run());
    }

    /** The program folder: this archive lies in its sdk/tools/lib. */
    static Path program_folder(Map<String, String> env) {
        try {
            Path jar = Path.of(Main.class.getProtectionDomain().getCodeSource().getLocation().toURI()).toAbsolutePath();
            Path lib = jar.getParent();
            if (lib != null && lib.endsWith(Path.of("sdk", "tools", "lib"))) return lib.getParent().getParent().getParent();
        } catch (URISyntaxException | SecurityException | IllegalArgumentException e) {
            // fall through to the SDK folder the build names
        }
        String sdk = env.get("ANDROID_HOME");
        if (sdk != null && !sdk.isEmpty() && Path.of(sdk).getParent() != null) return Path.of(sdk).getParent();
        return Path.of("").toAbsolutePath().getParent().getParent().getParent();
    }
}
