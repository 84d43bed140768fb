package com.tencent.mm.sdk.modelmsg;

public class WXWebpageObject implements WXMediaMessage.IMediaObject {
    public String webpageUrl;
    public WXWebpageObject() {}
    public WXWebpageObject(String url) { webpageUrl = url; }
}
