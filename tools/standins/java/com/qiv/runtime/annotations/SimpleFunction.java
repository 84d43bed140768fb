package com.qiv.runtime.annotations;

import java.lang.annotation.*;

/** Marks a method the language can call. */
@Retention(RetentionPolicy.RUNTIME)
@Target(ElementType.METHOD)
public @interface SimpleFunction {}
