package com.tencent.mm.sdk.modelmsg;

public class WXImageObject implements WXMediaMessage.IMediaObject {
    public byte[] imageData;
    public String imagePath;
    public String imageUrl;
    public WXImageObject() {}
    public WXImageObject(byte[] imageData) { this.imageData = imageData; }
    public WXImageObject(android.graphics.Bitmap bitmap) {}
    public void setImagePath(String path) { imagePath = path; }
}
