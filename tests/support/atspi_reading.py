"""What the scripts that read the running program through the accessibility
bus share: waiting for something to show, for the bus, and walking the tree
of accessible objects."""

import time


def wait_for(what, condition, seconds=15.0, who="read"):
    """The first true value of condition(), polled until seconds have passed."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = condition()
        except Exception:  # an object that went while it was read
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise SystemExit(f"{who}: gave up waiting for {what}")
        time.sleep(0.1)


def wait_for_bus(who="read"):
    """Waits until the session bus has the accessibility bus's launcher."""
    from gi.repository import Gio, GLib

    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def owned():
        reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)), None,
                                  Gio.DBusCallFlags.NONE, 1000, None)
        return reply.unpack()[0]

    wait_for("the accessibility bus launcher", owned, who=who)


def objects(root):
    """root and everything below it, depth first."""
    yield root
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is not None:
            yield from objects(child)
