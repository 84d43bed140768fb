package android.content.res;

public class Resources {
    public AssetManager getAssets() { return new AssetManager(); }
}
