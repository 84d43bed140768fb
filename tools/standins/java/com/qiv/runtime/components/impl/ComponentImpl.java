package com.qiv.runtime.components.impl;

import com.qiv.runtime.components.Component;
import com.qiv.runtime.components.ComponentContainer;

/** Stand-in: the base of a component's implementation. */
public abstract class ComponentImpl implements Component {
    protected ComponentImpl(ComponentContainer container) {}
}
