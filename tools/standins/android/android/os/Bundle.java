package android.os;

public final class Bundle {
    public String getString(String key) { return null; }
    public int getInt(String key) { return 0; }
    public byte[] getByteArray(String key) { return null; }
    public void putString(String key, String value) {}
}
