package com.qiv.runtime.android;

/** Stand-in of the runtime's application class. */
public class Zoravororudiru extends android.app.Application {
    @Override
    public void onCreate() {
        super.onCreate();
        com.qiv.runtime.上下文操作.置全局上下文(this);
    }
}
