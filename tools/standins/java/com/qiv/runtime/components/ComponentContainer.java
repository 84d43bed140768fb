package com.qiv.runtime.components;

/** Stand-in: what holds components (a window, a panel). */
public interface ComponentContainer {}
