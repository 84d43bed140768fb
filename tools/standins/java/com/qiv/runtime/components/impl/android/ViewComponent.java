package com.qiv.runtime.components.impl.android;

import android.view.View;
import com.qiv.runtime.components.ComponentContainer;
import com.qiv.runtime.components.VisibleComponent;
import com.qiv.runtime.components.impl.ComponentImpl;

/** Stand-in: the base of a visible component's implementation, holding its view. */
public abstract class ViewComponent extends ComponentImpl implements VisibleComponent {
    private View view;

    protected ViewComponent(ComponentContainer container) {
        super(container);
    }

    protected abstract View createView();

    public View getView() {
        if (view == null) view = createView();
        return view;
    }
}
