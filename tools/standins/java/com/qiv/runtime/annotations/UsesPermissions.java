package com.qiv.runtime.annotations;

import java.lang.annotation.*;

/** The Android permissions a class needs, comma separated. */
@Retention(RetentionPolicy.RUNTIME)
@Target(ElementType.TYPE)
public @interface UsesPermissions {
    String permissionNames() default "";
}
