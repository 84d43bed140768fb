package com.qiv.runtime.annotations;

import java.lang.annotation.*;

/** Marks the interface of a component kind. */
@Retention(RetentionPolicy.RUNTIME)
@Target(ElementType.TYPE)
public @interface SimpleComponent {}
