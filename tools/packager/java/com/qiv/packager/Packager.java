package com.qiv.packager;

import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/** One run: the module check, classes.dex, the package, the signature and the delivered APK. */
final class Packager {
    private static final Pattern PACKAGE = Pattern.compile("[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*");
    private static final Pattern VERSION_CODE = Pattern.compile("[0-9]{1,10}");
    /** A tool's exception line: "java.io.IOException: keystore password was incorrect". */
    private static final Pattern EXCEPTION_LINE = Pattern.compile("(?:[A-Za-z_$][\\w$]*\\.)+[A-Za-z_$][\\w$]*(?:Exception|Error): (.+)");
    private static final String[] ABIS = {"armeabi", "armeabi-v7a", "arm64-v8a", "mips", "mips64", "x86", "x86_64"};

    /** A signature that could not be made: reported the way a Java program dies. */
    static final class SigningFailure extends Exception {
        private static final long serialVersionUID = 1L;
        SigningFailure(String message) { super(message); }
    }

    private final Console out;
    private final Map<String, String> env;
    private final String settings;
    private final String work_text;  // the settings file's folder as given, forward slashes: for messages
    private final Path program_folder;
    private final Tools tools;
    private Path work;

    Packager(Console out, Map<String, String> env, String settings, Path program_folder) {
        this.out = out;
        this.env = env;
        this.settings = settings;
        String s = settings.replace('\\', '/');
        int slash = s.lastIndexOf('/');
        this.work_text = slash >= 0 ? s.substring(0, slash) : ".";
        this.program_folder = program_folder;
        this.tools = new Tools(env);
    }

    int run() {
        IniFile ini;
        try {
            Path file = Path.of(settings).toAbsolutePath();
            work = file.getParent();
            ini = IniFile.read(file);
        } catch (IOException | InvalidPathException e) {
            return fail("错误：无法读取工程设置文件：" + settings);
        }
        String package_name = variable("NAMETAG", ini.value("工程属性", "英文包名", ""));
        // The name becomes a file name and the APK's package: nothing else gets through.
        if (!PACKAGE.matcher(package_name).matches()) return fail("错误：英文包名无效：" + package_name);
        String app_name = variable("APPNAME", ini.value("工程属性", "应用名称", ""));

        int errors = check_modules();
        if (errors > 0) {
            out.line("错误个数：" + errors);
            return 1;
        }
        Path stage = work.resolve("build").resolve("qiv_packager");
        try {
            delete_tree(stage);
            Files.createDirectories(stage);
            return pack(stage, ini, package_name, app_name);
        } catch (SigningFailure e) {
            out.line("Exception in thread \"main\" java.lang.SecurityException: " + e.getMessage());
            return 1;
        } catch (IOException e) {
            return fail("错误：" + e.getMessage());
        } finally {
            try {
                delete_tree(stage);
            } catch (IOException e) {
                // a leftover stage is replaced by the next run
            }
        }
    }

    private int pack(Path stage, IniFile ini, String package_name, String app_name) throws IOException, SigningFailure {
        out.line("正在生成文件：classes.dex");
        Path dex = make_dex(stage, app_name);
        if (dex == null) return fail("错误：生成classes.dex文件失败");

        out.line("正在打包工程：" + package_name);
        Path deploy = work.resolve("build").resolve("deploy");
        Path apk = deploy.resolve(package_name + ".apk");
        if (!can_deliver(deploy, apk)) return denied(package_name);
        Path aligned = package_apk(stage, dex, ini, package_name, app_name);
        if (aligned == null) return fail("错误：打包工程失败");

        out.line("正在执行签名：" + package_name + ".apk");
        Path signed = sign(stage, aligned);
        try {
            Files.move(signed, apk, StandardCopyOption.REPLACE_EXISTING);
        } catch (IOException e) {
            return denied(package_name);
        }
        return 0;
    }

    // ---- modules ----------------------------------------------------------------------------

    private int check_modules() {
        Path src = work.resolve("src");
        List<String> names;
        try {
            names = ModuleSource.file_names(env.get("SOURCELIST"), src);
        } catch (IOException e) {
            names = List.of();
        }
        if (names.isEmpty()) {
            out.line("错误：没有找到要编译的源文件");
            return 1;
        }
        int errors = 0;
        for (String name : names) {
            byte[] bytes = null;
            if (ModuleSource.is_plain_name(name)) {
                try {
                    bytes = Files.readAllBytes(src.resolve(name + ".cde"));
                } catch (IOException | InvalidPathException e) {
                    bytes = null;
                }
            }
            if (bytes == null) {
                out.line("错误：无法读取源文件：" + name + ".cde");
                ++errors;
                continue;
            }
            ModuleSource m = ModuleSource.parse(name, new String(bytes, Console.GBK));
            out.line("正在编译代码：" + m.module());
            for (BlockChecker.Fault f : BlockChecker.check(m.code())) {
                out.line("错误：" + m.module() + "：第" + f.line() + "行：" + f.message());
                ++errors;
            }
        }
        return errors;
    }

    // ---- classes.dex ------------------------------------------------------------------------

    private Path make_dex(Path stage, String app_name) throws IOException {
        Path smali = stage.resolve("mainActivity.smali");
        Files.writeString(smali, Launcher.activity_smali(app_name), StandardCharsets.UTF_8);
        Path dex = stage.resolve("classes.dex");
        Tools.Result r = tools.run("smali", List.of("assemble", "-o", dex.toString(), smali.toString()), stage);
        if (r.ok() && Files.isRegularFile(dex)) return dex;
        r.lines().forEach(out::line);
        return null;
    }

    // ---- the package ------------------------------------------------------------------------

    private boolean can_deliver(Path deploy, Path apk) {
        try {
            Files.createDirectories(deploy);
        } catch (IOException e) {
            return false;
        }
        return Files.isDirectory(deploy) && Files.isWritable(deploy) && !Files.isDirectory(apk);
    }

    private int denied(String package_name) {
        out.line("Failed to create '" + work_text + "/build/deploy/" + package_name + ".apk' : 拒绝访问。");
        return 1;
    }

    private Path package_apk(Path stage, Path dex, IniFile ini, String package_name, String app_name) throws IOException {
        Path manifest = stage.resolve("AndroidManifest.xml");
        if (variable("CUSTOMMANIFEST", "0").equals("1")) {
            Path own = work.resolve("AndroidManifest.xml");
            if (!Files.isRegularFile(own)) {
                out.line("错误：找不到自定义的AndroidManifest.xml");
                return null;
            }
            Files.copy(own, manifest, StandardCopyOption.REPLACE_EXISTING);
        } else {
            Launcher.Look look = look(ini);
            // The package's versionCode is an integer; aapt would refuse anything else with an English line.
            if (!is_version_code(look.version_code())) {
                out.line("错误：版本序号(versionCode)只能为整数：" + look.version_code());
                return null;
            }
            Files.writeString(manifest, Launcher.manifest(package_name, app_name, look), StandardCharsets.UTF_8);
        }
        Path android_jar = android_jar();
        if (!Files.isRegularFile(android_jar)) {
            out.line("错误：找不到" + android_jar);
            return null;
        }
        Path unaligned = stage.resolve("unaligned.apk");
        List<String> args = new ArrayList<>(List.of("package", "-f", "-M", manifest.toString()));
        if (Files.isDirectory(work.resolve("res"))) args.addAll(List.of("-S", work.resolve("res").toString()));
        if (Files.isDirectory(work.resolve("assets"))) args.addAll(List.of("-A", work.resolve("assets").toString()));
        args.addAll(List.of("-I", android_jar.toString(), "-F", unaligned.toString()));
        if (!ran(tools.run("aapt", args, stage)) || !Files.isRegularFile(unaligned)) return null;

        Path extra = stage.resolve("extra");
        Files.createDirectories(extra);
        Files.copy(dex, extra.resolve("classes.dex"));
        List<String> added = new ArrayList<>(List.of("classes.dex"));
        added.addAll(native_libraries(extra));
        added.addAll(runtime_resources(extra, entries_of(unaligned)));
        List<String> add = new ArrayList<>(List.of("add", unaligned.toString()));
        add.addAll(added);
        if (!ran(tools.run("aapt", add, extra))) return null;

        Path aligned = stage.resolve("aligned.apk");
        if (!ran(tools.run("zipalign", List.of("-f", "4", unaligned.toString(), aligned.toString()), stage))) return null;
        return Files.isRegularFile(aligned) ? aligned : null;
    }

    private Launcher.Look look(IniFile ini) {
        Path res = work.resolve("res");
        boolean icon = false;
        if (Files.isDirectory(res))
            try (DirectoryStream<Path> folders = Files.newDirectoryStream(res, "drawable*")) {
                for (Path f : folders)
                    for (String ext : new String[] {".png", ".jpg", ".9.png", ".xml"})
                        icon |= Files.isRegularFile(f.resolve("icon" + ext));
            } catch (IOException e) {
                icon = false;
            }
        String theme = env.get("THEMESTYLE");
        if (theme != null && !theme.startsWith("@")) theme = null;
        String orientation = env.get("SCREENORIENTATION");
        if (orientation != null && orientation.isEmpty()) orientation = null;
        return new Launcher.Look(variable("VERSIONCODE", ini.value("工程属性", "版本序号", "1")),
                                 variable("VERSIONNAME", ini.value("工程属性", "版本名称", "1.0")), theme, orientation, icon,
                                 env.get("PERMISSION"), env.get("MANIFEST"), env.get("MAINACTIVITY"));
    }

    private Path android_jar() {
        String sdk = env.get("ANDROID_HOME");
        Path base = sdk != null && !sdk.isEmpty() ? Path.of(sdk) : program_folder.resolve("sdk");
        return base.resolve("platforms").resolve("android-2.2").resolve("android.jar");
    }

    /** The .so files of the work folder's libs/<abi>, staged as lib/<abi>/<name>. */
    private List<String> native_libraries(Path extra) throws IOException {
        List<String> names = new ArrayList<>();
        String libso = env.get("LIBSO");
        if (libso == null || libso.isEmpty() || libso.equals("0")) return names;
        for (String abi : ABIS) {
            Path dir = Path.of(libso).resolve(abi);
            if (!Files.isDirectory(dir)) continue;
            try (DirectoryStream<Path> files = Files.newDirectoryStream(dir, "*.so")) {
                for (Path f : files) {
                    if (!Files.isRegularFile(f)) continue;
                    String name = "lib/" + abi + "/" + f.getFileName();
                    Files.createDirectories(extra.resolve("lib").resolve(abi));
                    Files.copy(f, extra.resolve(name), StandardCopyOption.REPLACE_EXISTING);
                    names.add(name);
                }
            }
        }
        return names;
    }

    /** The runtime library's files that are not classes (its resources), staged under their names. */
    private List<String> runtime_resources(Path extra, Set<String> present) throws IOException {
        List<String> names = new ArrayList<>();
        String home = env.get("SIMPLE_HOME");
        Path jar = (home != null && !home.isEmpty() ? Path.of(home) : work.resolve("runtime")).resolve("QivRuntime.jar");
        if (!Files.isRegularFile(jar)) return names;
        try (ZipFile zip = new ZipFile(jar.toFile())) {
            for (ZipEntry e : java.util.Collections.list(zip.entries())) {
                String name = e.getName();
                if (e.isDirectory() || name.endsWith(".class") || name.startsWith("META-INF/") || present.contains(name)) continue;
                Path target = extra.resolve(name).normalize();
                // Entry names come from an archive: none may lead out of the stage.
                if (!is_safe_entry(name) || !target.startsWith(extra) || Files.exists(target)) continue;
                Files.createDirectories(target.getParent());
                try (InputStream in = zip.getInputStream(e)) {
                    Files.copy(in, target);
                }
                names.add(name);
            }
        }
        return names;
    }

    static boolean is_version_code(String text) {
        return VERSION_CODE.matcher(text).matches() && Long.parseLong(text) <= Integer.MAX_VALUE;
    }

    static boolean is_safe_entry(String name) {
        if (name.isEmpty() || name.startsWith("/") || name.contains("\\") || name.contains(":") || name.indexOf('\0') >= 0) return false;
        for (String part : name.split("/", -1))
            if (part.isEmpty() || part.equals(".") || part.equals("..")) return false;
        return true;
    }

    private static Set<String> entries_of(Path apk) throws IOException {
        Set<String> names = new HashSet<>();
        try (ZipFile zip = new ZipFile(apk.toFile())) {
            zip.stream().forEach(e -> names.add(e.getName()));
        }
        return names;
    }

    // ---- the signature ----------------------------------------------------------------------

    private Path sign(Path stage, Path aligned) throws SigningFailure {
        String keystore, alias, password;
        String location = env.get("KEYLOCATION");
        if (location != null && !location.isEmpty() && !location.equals("0")) {
            keystore = location;
            alias = env.getOrDefault("KEYALIAS", "");
            password = env.getOrDefault(Tools.PASSWORD_VARIABLE, "");
        } else {
            try {
                DebugKeystore debug = DebugKeystore.open(program_folder.resolve("workspace"), tools);
                keystore = debug.keystore.toString();
                alias = DebugKeystore.ALIAS;
                password = debug.password;
            } catch (IOException e) {
                throw new SigningFailure("调试证书无法生成：" + e.getMessage());
            }
        }
        Path signed = stage.resolve("signed.apk");
        String pass = "env:" + Tools.PASSWORD_VARIABLE;
        Tools.Result r = tools.run("apksigner", List.of("sign", "--ks", keystore, "--ks-key-alias", alias, "--ks-pass", pass,
                                                        "--key-pass", pass, "--out", signed.toString(), aligned.toString()),
                                   stage, Map.of(Tools.PASSWORD_VARIABLE, password));
        if (r.ok() && Files.isRegularFile(signed)) return signed;
        // The signer's stack trace stays out of the output: its one-line reason is enough.
        String reason = "签名失败：" + signing_reason(r.lines());
        out.line(reason);
        throw new SigningFailure(reason);
    }

    /** The reason a signer's output gives: the message of its first exception line, else its first line. */
    static String signing_reason(List<String> lines) {
        for (String line : lines) {
            Matcher m = EXCEPTION_LINE.matcher(line.trim());
            if (m.matches()) return m.group(1);
        }
        return lines.isEmpty() ? "apksigner" : lines.get(0).trim();
    }

    // ---- helpers ----------------------------------------------------------------------------

    /** A tool run judged by its exit code; its output is shown when it failed. */
    private boolean ran(Tools.Result r) {
        if (!r.ok()) r.lines().forEach(out::line);
        return r.ok();
    }

    private String variable(String name, String fallback) {
        String v = env.get(name);
        return v != null && !v.isEmpty() ? v : fallback;
    }

    private int fail(String line) {
        out.line(line);
        out.line("错误个数：1");
        return 1;
    }

    private static void delete_tree(Path root) throws IOException {
        if (!Files.exists(root)) return;
        try (Stream<Path> all = Files.walk(root)) {
            for (Path p : all.sorted(Comparator.reverseOrder()).toList()) Files.delete(p);
        }
    }
}
