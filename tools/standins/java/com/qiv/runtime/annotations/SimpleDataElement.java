package com.qiv.runtime.annotations;

import java.lang.annotation.*;

/** Marks a field the language sees as a data element. */
@Retention(RetentionPolicy.RUNTIME)
@Target(ElementType.FIELD)
public @interface SimpleDataElement {}
