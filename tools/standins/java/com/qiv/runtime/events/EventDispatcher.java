package com.qiv.runtime.events;

import com.qiv.runtime.components.Component;

/** Stand-in: hands a component's event to the language's handler. */
public final class EventDispatcher {
    private EventDispatcher() {}

    public static boolean dispatchEvent(Component component, String eventName, Object... args) {
        return false;
    }
}
