package com.qiv.runtime.annotations;

import java.lang.annotation.*;

/** Marks a property getter or setter the language can use. */
@Retention(RetentionPolicy.RUNTIME)
@Target(ElementType.METHOD)
public @interface SimpleProperty {}
