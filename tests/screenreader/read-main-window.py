"""Reads the running program's main window as a screen reader does, through
the accessibility bus, and uses it without a mouse.

    read-main-window.py wait-for-bus   waits until the accessibility bus runs
    read-main-window.py check          reads and uses the main window

Run with Debian's python3, which has pyatspi. Ends with status 1 and says
what is wrong when the window does not read as it should."""

import subprocess
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import atspi_reading  # noqa: E402
from atspi_reading import objects  # noqa: E402

CAPTION = "Merkulon 1.02a - 04.06.2005"
CONTAINER_ROLES = {"panel", "filler", "frame", "grouping", "scroll pane", "viewport"}
failures = []


def fail(message):
    failures.append(message)
    print("screenreader: " + message, file=sys.stderr)


def wait_for(what, condition, seconds=15.0):
    return atspi_reading.wait_for(what, condition, seconds, who="screenreader")


def wait_for_bus():
    atspi_reading.wait_for_bus(who="screenreader")


def describe(o):
    return f"[{o.getRoleName()}] {o.name!r}"


def has_state(o, state):
    return o.getState().contains(state)


def check():
    import pyatspi
    from gi.repository import Atspi

    desktop = pyatspi.Registry.getDesktop(0)
    desktop.set_cache_mask(Atspi.Cache.NONE)  # names and states change as the program runs

    def application():
        return next((a for a in desktop if a is not None and a.name == "Merkulon"), None)

    app = wait_for("the program on the accessibility bus", application)
    window = wait_for("the main window", lambda: next(
        (w for w in (app.getChildAtIndex(i) for i in range(app.childCount)) if w and w.name == CAPTION), None))
    if window.getRoleName() != "frame":
        fail(f"the main window reads as {describe(window)}, not as a frame with its caption")

    def named(role, name):
        return next((o for o in objects(window) if o.getRoleName() == role and o.name == name), None)

    def named_start(role, start):
        return next((o for o in objects(window) if o.getRoleName() == role and o.name.startswith(start)), None)

    def focused():
        return next((o for o in objects(window) if has_state(o, pyatspi.STATE_FOCUSED)), None)

    def every_focusable_named(when):
        for o in objects(window):
            if has_state(o, pyatspi.STATE_FOCUSABLE) and not o.name.strip():
                fail(f"{when}: a focusable {o.getRoleName()} has no name")

    # The list is filled 100 ms after the start; Down picks its first entry.
    combo = wait_for("the dictionary list", lambda: named("combo box", "Wörterbuch"))
    wait_for("the dictionaries in the list", lambda: any(o.getRoleName() == "list item" for o in objects(combo)))
    every_focusable_named("at start")
    x_window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + CAPTION + "$"],
                              capture_output=True, text=True).stdout.split()
    if not x_window:
        raise SystemExit("screenreader: no X window with the caption")
    subprocess.run(["xdotool", "windowfocus", "--sync", x_window[0]], check=False)
    wait_for("the focus on the dictionary list", lambda: focused() and focused().name == "Wörterbuch")
    subprocess.run(["xdotool", "key", "Down"], check=True)
    count = wait_for("the entry count", lambda: named_start("label", "Wörterbuch: ") and
                     not named_start("label", "Wörterbuch: - -") and named_start("label", "Wörterbuch: "))
    if not count.name.endswith(" Einträge"):
        fail(f"the entry count reads {count.name!r}")

    # starten by its action, as a screen reader's command does.
    starten = named("push button", "starten")
    actions = starten.queryAction()
    actions.doAction([actions.getName(i) for i in range(actions.nActions)].index("Press"))
    antwort = wait_for("the quiz", lambda: (lambda o: o if o and has_state(o, pyatspi.STATE_SHOWING) else None)(
        named("text", "Ihre Antwort")))
    every_focusable_named("during the quiz")

    # The statistics read with what they count, and are labelled by it.
    for caption in ("richtig:", "falsch:", "Leistung:", "Wörterbuch:"):
        value = named_start("label", caption + " ")
        if value is None:
            fail(f"no number reads with its caption {caption!r}")
            continue
        labels = [r.getTarget(i).name for r in value.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]
        if caption not in labels:
            fail(f"{describe(value)} is not labelled by {caption!r} (labelled by {labels})")
    gauge = named("progress bar", "Fortschritt")
    if gauge is None:
        fail("no progress bar named Fortschritt")
    else:
        value = gauge.queryValue()
        if (value.minimumValue, value.currentValue, value.maximumValue) != (0.0, 0.0, 100.0):
            fail(f"the progress bar reads {value.currentValue} of {value.minimumValue} to {value.maximumValue}, "
                 "not 0 of 0 to 100 as its text 0%")
        shown = gauge.queryText().getText(0, -1)
        if shown != "0%":
            fail(f"the progress bar's text reads {shown!r}, not 0%")

    # Tab goes round the quiz panel and stops only at named controls, among
    # them the picture, between abbrechen and the help text.
    wait_for("the focus in the answer", lambda: focused() and focused().name == antwort.name)
    stops = []
    for _ in range(6):
        before = describe(focused())
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        now = wait_for("the focus to move on", lambda: (lambda o: o if o and describe(o) != before else None)(
            focused()), 5.0)
        stops.append(describe(now))
        if not now.name.strip() or now.getRoleName() in CONTAINER_ROLES:
            fail(f"Tab stops at {describe(now)}")
    print("screenreader: Tab stops at " + ", ".join(stops))
    expected = ["[push button] 'abbrechen'", "[image] 'Bild zur Frage'"]
    if not any(stops[i:i + 2] == expected for i in range(len(stops))):
        fail("the picture does not come after abbrechen in the keyboard order")

    # The picture's default action opens the viewer.
    picture = named("image", "Bild zur Frage")
    actions = picture.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if "Press" not in names:
        fail(f"the picture offers {names}, not Press")
    else:
        actions.doAction(names.index("Press"))
        viewer = wait_for("the picture viewer", lambda: next(
            (w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
             if w and " - dagestellt: " in w.name and has_state(w, pyatspi.STATE_SHOWING)), None), 10.0)
        print("screenreader: the picture's action opened " + describe(viewer))

    if failures:
        sys.exit(1)
    print("screenreader: the main window reads as it should")


if __name__ == "__main__":
    if sys.argv[1:] == ["wait-for-bus"]:
        wait_for_bus()
    elif sys.argv[1:] == ["check"]:
        check()
    else:
        sys.exit(__doc__)
