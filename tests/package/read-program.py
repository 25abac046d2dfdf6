"""Reads the running program through the accessibility bus, as a screen
reader does.

    read-program.py wait-for-bus   waits until the accessibility bus runs
    read-program.py dictionaries   prints the entries of the main window's
                                   dictionary list, one a line
    read-program.py warning        prints the text of the open "Warnung" box

Run with Debian's python3, which has pyatspi. Ends with status 1 and says
why when there is nothing to read."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import atspi_reading  # noqa: E402
from atspi_reading import objects  # noqa: E402

CAPTION = "Merkulon 1.02a - 04.06.2005"


def wait_for(what, condition, seconds=15.0):
    return atspi_reading.wait_for(what, condition, seconds, who="read-program")


def wait_for_bus():
    atspi_reading.wait_for_bus(who="read-program")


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
