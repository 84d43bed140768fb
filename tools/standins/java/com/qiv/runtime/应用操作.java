package com.qiv.runtime;

/** App helpers the interface functions may call. */
public final class 应用操作 {
    public static void 弹出提示(String text) {}
}
