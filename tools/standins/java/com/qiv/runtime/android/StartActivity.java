package com.qiv.runtime.android;

/** Stand-in of the runtime's start activity. */
public class StartActivity extends android.app.Activity {}
