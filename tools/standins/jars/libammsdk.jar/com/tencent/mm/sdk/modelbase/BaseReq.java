package com.tencent.mm.sdk.modelbase;

public abstract class BaseReq {
    public String transaction;
    public String openId;
    public abstract int getType();
}
