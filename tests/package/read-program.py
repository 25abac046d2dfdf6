"""Reads the running program through the accessibility bus, as a screen
reader does.

    read-program.py wait-for-bus   waits until the accessibility bus runs
    read-program.py dictionaries   prints the entries of the main window's
                                   dictionary list, one a line
    read-program.py warning        prints the text of the open "Warnung" box

Run with Debian's python3, which has pyatspi. Ends with status 1 and says
why when there is nothing to read."""

import sys
import time

CAPTION = "Merkulon 1.02a - 04.06.2005"


def wait_for(what, condition, seconds=15.0):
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
            raise SystemExit(f"read-program: gave up waiting for {what}")
        time.sleep(0.1)


def wait_for_bus():
    from gi.repository import Gio, GLib

    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def owned():
        reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)), None,
                                  Gio.DBusCallFlags.NONE, 1000, None)
        return reply.unpack()[0]

    wait_for("the accessibility bus launcher", owned)


def objects(root):
    """root and everything below it, depth first."""
    yield root
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is not None:
            yield from objects(child)


def window_named(name):
    """The program's shown window with the caption name."""
    import pyatspi
    from gi.repository import Atspi

    desktop = pyatspi.Registry.getDesktop(0)
    desktop.set_cache_mask(Atspi.Cache.NONE)  # the program changes while it is read

    def application():
        return next((a for a in desktop if a is not None and a.name == "Merkulon"), None)

    def window():
        app = application()
        return next((w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                     if w and w.name == name and w.getState().contains(pyatspi.STATE_SHOWING)), None)

    wait_for("the program on the accessibility bus", application)
    return wait_for(f"the window {name!r}", window)


def dictionaries():
    window = window_named(CAPTION)
    combo = wait_for("the dictionary list", lambda: next(
        (o for o in objects(window) if o.getRoleName() == "combo box" and o.name == "Wörterbuch"), None))
    # The start-up timer fills the list 100 ms after the start.
    items = wait_for("the dictionaries in the list", lambda: [
        o.name for o in objects(combo) if o.getRoleName() == "list item"])
    print("\n".join(items))


def warning():
    box = window_named("Warnung")
    texts = wait_for("the warning's text", lambda: [
        o.name for o in objects(box) if o.getRoleName() == "label" and o.name.strip()])
    print("\n".join(texts))


if __name__ == "__main__":
    commands = {"wait-for-bus": wait_for_bus, "dictionaries": dictionaries, "warning": warning}
    if len(sys.argv) != 2 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]]()
