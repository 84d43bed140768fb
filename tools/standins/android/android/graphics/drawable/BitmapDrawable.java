package android.graphics.drawable;

public class BitmapDrawable extends Drawable {}
