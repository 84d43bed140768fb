package com.wanpu.pay;

/** Stand-in of the Wanpu payment service's WeChat activity, which the app's entry class extends. */
public class WXActivity extends android.app.Activity {}
