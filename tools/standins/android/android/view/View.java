package android.view;

public class View {
    public View(android.content.Context context) {}
    public void setVisibility(int visibility) {}
}
