package com.tencent.mm.sdk.modelmsg;

import com.tencent.mm.sdk.constants.ConstantsAPI;

public final class SendAuth {
    private SendAuth() {}

    public static class Req extends com.tencent.mm.sdk.modelbase.BaseReq {
        public String scope;
        public String state;
        @Override public int getType() { return ConstantsAPI.COMMAND_SENDAUTH; }
    }

    public static class Resp extends com.tencent.mm.sdk.modelbase.BaseResp {
        public String code;
        public String state;
        @Override public int getType() { return ConstantsAPI.COMMAND_SENDAUTH; }
    }
}
