package com.tencent.mm.sdk.modelmsg;

public class WXTextObject implements WXMediaMessage.IMediaObject {
    public String text;
    public WXTextObject() {}
    public WXTextObject(String text) { this.text = text; }
}
