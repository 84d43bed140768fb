package com.qiv.packager;

import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.PrintStream;
import java.nio.charset.Charset;

/** The program's output: GBK bytes, lines ending in LF, as the IDE reads them. */
final class Console {
    static final Charset GBK = Charset.forName("GBK");
    private final PrintStream out;

    Console() {
        out = new PrintStream(new FileOutputStream(FileDescriptor.out), true, GBK);
        // Uncaught exceptions end up in the same stream and encoding.
        System.setErr(out);
    }

    void line(String text) {
        out.print(text);
        out.print('\n');
        out.flush();
    }
}
