package com.qiv.runtime;

/** The app's global context, set by its application class. */
public final class 上下文操作 {
    private static Object 全局上下文;
    public static void 置全局上下文(Object context) { 全局上下文 = context; }
    public static Object 取全局上下文() { return 全局上下文; }
}
