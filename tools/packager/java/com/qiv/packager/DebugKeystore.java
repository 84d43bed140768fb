package com.qiv.packager;

import java.io.IOException;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.SecureRandom;
import java.util.ArrayList;
import java.util.HexFormat;
import java.util.List;
import java.util.Map;

/**
 * The keystore that signs debug builds: made once with keytool in the program folder's
 * workspace, with a random password kept beside it in a file only its owner can read.
 */
final class DebugKeystore {
    static final String ALIAS = "qivdebug";
    private static final String KEYTOOL_VARIABLE = "QIV_KEYSTORE_PASSWORD";

    final Path keystore;
    final String password;

    private DebugKeystore(Path keystore, String password) { this.keystore = keystore; this.password = password; }

    /** The workspace's debug keystore, made when it or its password file is missing. */
    static DebugKeystore open(Path workspace, Tools tools) throws IOException {
        Files.createDirectories(workspace);
        Path keystore = workspace.resolve("qiv_debug.keystore");
        Path secret = workspace.resolve("qiv_debug.keystore.password");
        // Two builds at once must not both make one.
        // The lock is held for the whole block; it need not be referenced.
        try (FileChannel ch = FileChannel.open(workspace.resolve("qiv_debug.keystore.lock"), StandardOpenOption.CREATE,
                                               StandardOpenOption.WRITE);
             FileLock held = ch.lock()) {
            if (Files.isRegularFile(keystore) && Files.isRegularFile(secret)) {
                String password = Files.readString(secret, StandardCharsets.US_ASCII).trim();
                if (!password.isEmpty()) {
                    ownerOnly(keystore, "rw-------");  // one an earlier version left readable
                    return new DebugKeystore(keystore, password);
                }
            }
            return make(workspace, keystore, secret, tools);
        }
    }

    private static DebugKeystore make(Path workspace, Path keystore, Path secret, Tools tools) throws IOException {
        byte[] bytes = new byte[18];
        new SecureRandom().nextBytes(bytes);
        String password = HexFormat.of().formatHex(bytes);
        // keytool writes the new keystore into a folder only its owner may enter, so that no one
        // else can open it while it is written; it is made owner-only before it leaves the folder.
        Path folder = workspace.resolve("qiv_debug.keystore.new.d");
        removeFolder(folder);
        try {
            Files.createDirectory(folder, PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rwx------")));
        } catch (UnsupportedOperationException e) {
            Files.createDirectory(folder);
        }
        Path made = folder.resolve("qiv_debug.keystore");
        try {
            return makeIn(keystore, secret, made, password, workspace, tools);
        } finally {
            removeFolder(folder);
        }
    }

    private static DebugKeystore makeIn(Path keystore, Path secret, Path made, String password, Path workspace, Tools tools)
            throws IOException {
        List<String> args = new ArrayList<>(Tools.CHINESE_JDK_OPTIONS);
        args.addAll(List.of("-genkeypair", "-noprompt", "-keystore", made.toString(), "-storetype", "PKCS12",
                "-storepass:env", KEYTOOL_VARIABLE, "-keypass:env", KEYTOOL_VARIABLE, "-alias", ALIAS, "-keyalg", "RSA",
                "-keysize", "2048", "-validity", "10950", "-dname", "CN=Qiv Debug, O=Qiv, C=CN"));
        Tools.Result r = tools.run("keytool", args, workspace, Map.of(KEYTOOL_VARIABLE, password));
        if (!r.ok() || !Files.isRegularFile(made)) {
            Files.deleteIfExists(made);
            throw new IOException("keytool: " + String.join(" ", r.lines()));
        }
        Path written = workspace.resolve("qiv_debug.keystore.password.new");
        Files.deleteIfExists(written);
        try {
            Files.createFile(written, PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rw-------")));
        } catch (UnsupportedOperationException e) {
            Files.createFile(written);
        }
        Files.writeString(written, password, StandardCharsets.US_ASCII);
        ownerOnly(made, "rw-------");
        Files.move(made, keystore, StandardCopyOption.REPLACE_EXISTING);
        Files.move(written, secret, StandardCopyOption.REPLACE_EXISTING);
        return new DebugKeystore(keystore, password);
    }

    /** Gives the file these POSIX permissions where the file system has them. */
    private static void ownerOnly(Path file, String permissions) throws IOException {
        try {
            Files.setPosixFilePermissions(file, PosixFilePermissions.fromString(permissions));
        } catch (UnsupportedOperationException e) {
            // no POSIX permissions here
        }
    }

    /** Removes the folder and the files in it, when it exists. */
    private static void removeFolder(Path folder) throws IOException {
        if (!Files.isDirectory(folder, java.nio.file.LinkOption.NOFOLLOW_LINKS)) {
            Files.deleteIfExists(folder);
            return;
        }
        try (var files = Files.list(folder)) {
            for (Path p : (Iterable<Path>) files::iterator) Files.deleteIfExists(p);
        }
        Files.delete(folder);
    }
}
