package com.qiv.runtime.annotations;

import java.lang.annotation.*;

/** Marks an event the language can handle. */
@Retention(RetentionPolicy.RUNTIME)
@Target(ElementType.METHOD)
public @interface SimpleEvent {}
