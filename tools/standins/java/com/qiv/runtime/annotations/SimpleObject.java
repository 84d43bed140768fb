package com.qiv.runtime.annotations;

import java.lang.annotation.*;

/** Marks a class the language sees as an object. */
@Retention(RetentionPolicy.RUNTIME)
@Target(ElementType.TYPE)
public @interface SimpleObject {}
