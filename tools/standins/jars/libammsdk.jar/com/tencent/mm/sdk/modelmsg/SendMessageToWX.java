package com.tencent.mm.sdk.modelmsg;

import com.tencent.mm.sdk.constants.ConstantsAPI;

public final class SendMessageToWX {
    private SendMessageToWX() {}

    public static class Req extends com.tencent.mm.sdk.modelbase.BaseReq {
        public static final int WXSceneSession = 0;
        public static final int WXSceneTimeline = 1;
        public static final int WXSceneFavorite = 2;
        public WXMediaMessage message;
        public int scene;
        @Override public int getType() { return ConstantsAPI.COMMAND_SENDMESSAGE_TO_WX; }
    }

    public static class Resp extends com.tencent.mm.sdk.modelbase.BaseResp {
        @Override public int getType() { return ConstantsAPI.COMMAND_SENDMESSAGE_TO_WX; }
    }
}
