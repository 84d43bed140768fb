package com.tencent.mm.sdk.openapi;

public interface IWXAPIEventHandler {
    void onReq(com.tencent.mm.sdk.modelbase.BaseReq req);
    void onResp(com.tencent.mm.sdk.modelbase.BaseResp resp);
}
