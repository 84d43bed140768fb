package com.qiv.runtime.components;

/** Stand-in: a component shown on a window. */
public interface VisibleComponent extends Component {}
