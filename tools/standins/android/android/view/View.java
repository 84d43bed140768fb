package android.view;

public class View {
    public interface OnClickListener {
        void onClick(View v);
    }

    public View(android.content.Context context) {}
    public void setVisibility(int visibility) {}
    public void setOnClickListener(OnClickListener listener) {}
}
