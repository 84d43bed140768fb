package com.tencent.mm.sdk.openapi;

public final class WXAPIFactory {
    private WXAPIFactory() {}
    public static IWXAPI createWXAPI(android.content.Context context, String appId) { return null; }
    public static IWXAPI createWXAPI(android.content.Context context, String appId, boolean checkSignature) { return null; }
}
