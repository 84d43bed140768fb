package com.tencent.mm.sdk.openapi;

/** Stand-in of the WeChat client's API object: the signatures the entry activities call. */
public interface IWXAPI {
    boolean registerApp(String appId);
    void unregisterApp();
    boolean isWXAppInstalled();
    boolean handleIntent(android.content.Intent intent, IWXAPIEventHandler handler);
    boolean sendReq(com.tencent.mm.sdk.modelbase.BaseReq req);
}
