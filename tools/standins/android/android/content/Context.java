package android.content;

public abstract class Context {
    public static final int MODE_PRIVATE = 0;
    public Context getApplicationContext() { return this; }
    public android.content.res.Resources getResources() { return new android.content.res.Resources(); }
    public String getPackageName() { return null; }
    public void sendBroadcast(Intent intent) {}
    public SharedPreferences getSharedPreferences(String name, int mode) { return null; }
}
