"""Reads the game's accessible tree over AT-SPI as a screen reader does, fires a shot with
xdotool, and checks what a reader speaks for the counters (their names, which hold their
numbers), the gauge (its name, which holds its heading and percentage, and its value), the play
area's object, the one event a reader speaks on a shot, and that the keypad's Enter presses no
button."""
import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
from webpage import wait_until  # noqa: E402

SHOT_AT = sys.argv[1:3]  # screen position of a press on the bare play area


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def find_app(name):
    # In a list: an application without children yet would be false itself.
    def on_bus():
        return [app for app in pyatspi.Registry.getDesktop(0)
                if app is not None and app.name.lower() == name][:1]
    return wait_until(f"an application named {name} on the bus", on_bus, timeout=10,
                      interval=0.1)[0]


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    out.append((depth, node))
    for child in node:
        if child is not None:
            walk(child, depth + 1, out)
    return out


def value(node):
    try:
        return node.queryValue().currentValue
    except NotImplementedError:
        return None


app = find_app("varko")
nodes = walk(app)
for depth, node in nodes:
    print("%s[%s] '%s' %s" % ("  " * depth, node.getRoleName(), node.name,
                              "" if value(node) is None else "value=%g" % value(node)))

windows = [n for d, n in nodes if d == 1]
# A frame, the role of a main window; a reader treats a dialog as a box awaiting an answer.
if not windows or windows[0].getRoleName() != "frame" or windows[0].name != "Varko":
    fail("the main window is %s" % [(w.getRoleName(), w.name) for w in windows])


def named(name, role="label"):
    found = [n for _, n in nodes if n.name == name and n.getRoleName() == role]
    if len(found) != 1:
        fail("%d objects named %r: %s" % (len(found), name, [n.name for _, n in nodes]))
    return found[0]


scores, shots = named("Scores 0"), named("Shots 0")
gauge = named("Ready 100 percent", "progress bar")
if value(gauge) != 100:
    fail("at start the gauge reads %s" % value(gauge))
# The play area is drawn, not a control: its own object names and describes it, where it is.
play = named("Play area", "canvas")
if play.parent != windows[0] or "fire" not in play.description:
    fail("the play area is under %r, described %r" % (play.parent.name, play.description))
extents = play.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
hit = windows[0].queryComponent().getAccessibleAtPoint(extents.x + 224, extents.y + 300,
                                                       pyatspi.DESKTOP_COORDS)
if (extents.x + 224, extents.y + 300, extents.width, extents.height) != \
        (*map(int, SHOT_AT), 448, 328) or hit is None or hit.name != "Play area":
    fail("the play area stands at %s; at its foot is %r" % (extents, hit and hit.name))
if [n.name for _, n in nodes if n.getRoleName() == "label" and n.name == "0"]:
    fail("a label is still announced as a bare '0'")

events = []


def listen(event):
    events.append((event.type, event.source.getRoleName(), event.source.name, value(event.source)))


# What Orca speaks of a change: a progress bar's new value ("75 percent"), and a notification
# by its name when it shows. A shot is told once, by the notification alone. Orca speaks
# neither a label's new value nor the new name of an object without focus, so those events are
# not checked here.
pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-value",
                                       "object:state-changed:showing")
loop = GLib.MainLoop()


def shoot():
    subprocess.run(["xdotool", "mousemove", "--sync", *SHOT_AT, "click", "1"], check=True)
    return False


GLib.timeout_add(300, shoot)
GLib.timeout_add(2000, loop.quit)
loop.run()
print("events:", events)
if (shots.name, scores.name) != ("Shots 1", "Scores 0"):
    fail("after a shot the counters read %r and %r" % (shots.name, scores.name))
if gauge.name != "Ready 75 percent" or value(gauge) != 75:
    fail("after a shot the gauge reads %r, value %s" % (gauge.name, value(gauge)))
told = [(kind.split(":", 1)[1], role, name) for kind, role, name, _ in events
        if role in ("progress bar", "notification")]
if told != [("state-changed:showing", "notification", "Ready 75 percent")]:
    fail("the gauge's change was told as %s" % told)

# The keypad is a screen reader's: its Enter ("where am I" in Orca) must not press the focused
# button, which Qt hands the game whenever the reader does not answer it at once (no reader
# listens here, so it always does). Tab after it moves the focus on; by then no box is open.
focused = [n for _, n in nodes if n.getState().contains(pyatspi.STATE_FOCUSED)]
if [n.name for n in focused] != ["Exit"]:
    fail("before the keypad's Enter the focus is on %s" % [n.name for n in focused])
moves = []
pyatspi.Registry.registerEventListener(
    lambda event: event.detail1 and moves.append(event.source.name),
    "object:state-changed:focused")


def press_keys():
    subprocess.run(["xdotool", "key", "KP_Enter", "Tab"], check=True)
    return False


def focus_moved():
    if moves:
        loop.quit()
    return not moves


GLib.timeout_add(100, press_keys)
GLib.timeout_add(50, focus_moved)
GLib.timeout_add(5000, loop.quit)
loop.run()
windows = [(w.getRoleName(), w.name) for w in app]
if not moves or windows != [("frame", "Varko")]:
    fail("after the keypad's Enter and Tab the focus went to %s; the windows are %s"
         % (moves, windows))
