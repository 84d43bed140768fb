package android.content;

public class Intent {
    public Intent() {}
    public Intent(String action) {}
    public android.os.Bundle getExtras() { return null; }
    public Intent setPackage(String packageName) { return this; }
    public Intent putExtra(String name, int value) { return this; }
    public Intent putExtra(String name, boolean value) { return this; }
    public Intent putExtra(String name, String value) { return this; }
}
