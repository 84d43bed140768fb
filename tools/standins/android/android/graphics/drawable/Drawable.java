package android.graphics.drawable;

public abstract class Drawable {
    public static Drawable createFromStream(java.io.InputStream is, String srcName) { return null; }
}
