package com.qiv.runtime.components;

/** Stand-in: every component of the runtime. */
public interface Component {}
