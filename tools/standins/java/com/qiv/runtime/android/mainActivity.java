package com.qiv.runtime.android;

/** Stand-in of the runtime's main activity: the build only moves it around. */
public class mainActivity extends android.app.Activity {
    private static android.content.Context context;
    public static android.content.Context getContext() { return context; }
}
