#!/usr/bin/python3
"""A person's first minutes with the monitor on a desktop with a notification area.

One run per desktop: --desktop x11 (Xvfb with an X11 tray, trayer) or --desktop wayland
(a headless sway with its bar's StatusNotifier tray, run as an unprivileged user, since
sway refuses root). The person clicks the tray icon, finds the window, drags it by a bare
point of its face, opens Site Survey, hides the window with Escape, sees the tray icon
change and a notification when the link is lost, opens the window again from the tray and quits. Every look
is a screenshot; nothing may appear on the monitor's standard error.
"""

import argparse
import glob
import json
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TITLE = "Wireless LAN Monitor"
APPLICATION = "VURA_Vir"  # the toolkit's application name, the X11 windows' class
APP_ID = "org.wlanmonitor.qrx72db"  # the desktop entry's name, the Wayland windows' app id
WINDOW = (580, 435)
BARE_POINT = (200, 40)  # on the face, above the tabs: no control there
DRAG = (120, 80)
SURVEY_TAB = (188, 138)
SURVEY_LIST = (40, 237, 179, 100)
SCENARIO = """card variant=4 mac=00:0C:41:5A:10:01
tcpip dhcp
network "Harbor-G"    bssid=00:0C:41:A0:00:01 channel=6  rssi=-48 subnet=192.168.10.0/24
network "Lab-WEP64"   bssid=00:0C:41:A0:00:02 channel=11 rssi=-61 wep=1A2B3C4D5E subnet=192.168.20.0/24
network "Atrium-A128" bssid=00:0C:41:A0:00:03 channel=44 rssi=-55 wep=00112233445566778899AABBCC
network "Peer-Cell"   bssid=02:0C:41:B0:00:06 channel=1  rssi=-70 mode=adhoc rates=1,2,5.5,11
"""
NETWORKS = 4  # Harbor-G is the only one the card joins without a key
ADAPTER_KEY = r"HKLM\System\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0001"
JOURNEY_USER = "wlanjourney"


class Failure(Exception):
    pass


def wait_for(what, check, timeout=20.0, step=0.05):
    """Polls `check` until it gives something true, for at most `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(step)


SHOTS = None  # a folder that keeps the screenshots (--shots)


class Picture:
    """A screenshot in binary PPM."""

    def __init__(self, data):
        self.data = data
        fields, offset = [], 0
        while len(fields) < 4:
            while data[offset:offset + 1].isspace():
                offset += 1
            if data[offset:offset + 1] == b"#":
                offset = data.index(b"\n", offset)
                continue
            end = offset
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[offset:end])
            offset = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("not a binary PPM screenshot")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[offset + 1:]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def crop(self, x, y, w, h):
        return [self.pixels[((y + row) * self.width + x) * 3:((y + row) * self.width + x + w) * 3] for row in range(h)]


def text_rows(picture, x, y, w, h):
    """Rows of a white list that carry anything (text, icons, the selection), counted as
    lines apart."""
    lines, in_line = 0, False
    for row in picture.crop(x, y, w, h):
        dark = any(sum(row[i:i + 3]) < 600 for i in range(0, len(row), 3))
        if dark and not in_line:
            lines += 1
        in_line = dark
    return lines


class Session:
    """Processes of the journey, run as one user, ended at the close."""

    def __init__(self, work, user=None):
        self.work = work
        self.user = user
        self.env = {"PATH": "/usr/bin:/bin", "HOME": work, "LANG": "C.UTF-8"}
        self.processes = []

    def _ids(self):
        if self.user is None:
            return {}
        return {"user": self.user.pw_uid, "group": self.user.pw_gid, "extra_groups": []}

    def start(self, args, log=None, **kwargs):
        out = open(os.path.join(self.work, log), "wb") if log else subprocess.DEVNULL
        process = subprocess.Popen(args, env=self.env, cwd=self.work, stdout=kwargs.pop("stdout", out),
                                   stderr=kwargs.pop("stderr", out), start_new_session=True, **self._ids(), **kwargs)
        self.processes.append(process)
        return process

    def run(self, args, timeout=20, check=True):
        result = subprocess.run(args, env=self.env, cwd=self.work, capture_output=True, timeout=timeout,
                                **self._ids())
        if check and result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(args), result.stderr.decode(errors="replace")))
        return result.stdout

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()


class X11Desktop:
    """Xvfb with trayer as the notification area; the pointer and keys through XTEST."""

    def __init__(self, session):
        self.s = session

    def start(self):
        # Xvfb picks a free display and names it once it listens: a display number of our own
        # choosing may be another test's server, which goes away under us.
        # Without -noreset it resets when its last client (a probe) leaves and drops a client
        # connecting just then.
        ready, announce = os.pipe()
        self.s.start(["Xvfb", "-displayfd", str(announce), "-noreset", "-screen", "0", "1024x768x24", "-nolisten",
                      "tcp"], log="xvfb.log", pass_fds=(announce,))
        os.close(announce)
        with os.fdopen(ready) as named:
            number = named.readline().strip()
        if not number:
            raise Failure("the virtual display did not start")
        self.s.env["DISPLAY"] = ":" + number
        wait_for("the X server", lambda: self.s.run(["xdotool", "getdisplaygeometry"], check=False))
        self.s.start(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                      "--tint", "0x202020", "--transparent", "true", "--alpha", "0", "--SetDockType", "false"],
                     log="trayer.log")
        self.s.env["QT_QPA_PLATFORM"] = "xcb"

    def tray_ready(self):
        return bool(self.s.run(["xdotool", "search", "--name", "^panel$"], check=False).strip())

    def tray_icon(self):
        # trayer is as wide as the icons it holds: with one, its window is the icon's place.
        ids = self.s.run(["xdotool", "search", "--onlyvisible", "--name", "^panel$"], check=False).split()
        rect = self._geometry(ids[0]) if ids else None
        return rect if rect and rect[2] > 4 else None

    def _geometry(self, window):
        shell = self.s.run(["xdotool", "getwindowgeometry", "--shell", window]).decode()
        values = dict(line.split("=", 1) for line in shell.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def screenshot(self):
        return Picture(self.s.run(["import", "-window", "root", "-depth", "8", "ppm:-"]))

    def window_rect(self):
        ids = self.s.run(["xdotool", "search", "--onlyvisible", "--name", "^" + TITLE], check=False).split()
        return self._geometry(ids[0]) if ids else None

    def move(self, x, y):
        self.s.run(["xdotool", "mousemove", str(x), str(y)])

    def press(self):
        self.s.run(["xdotool", "mousedown", "1"])

    def release(self):
        self.s.run(["xdotool", "mouseup", "1"])

    def key(self, name):
        self.s.run(["xdotool", "key", name])

    def notification(self):
        """Where the tray icon's balloon is shown: a window of the program's besides the icon
        (and the main window, which is hidden), drawn on the screen."""
        ids = self.s.run(["xdotool", "search", "--onlyvisible", "--class", APPLICATION], check=False).split()
        for rect in (self._geometry(window) for window in ids):
            if rect[2] > 32 and rect[3] > 32:
                picture = self.screenshot()
                drawn = picture.crop(rect[0] + 2, rect[1] + 2, rect[2] - 4, rect[3] - 4)
                background = picture.at(rect[0] - 2, rect[1] + rect[3] // 2)
                if sum(1 for row in drawn for i in range(0, len(row), 3) if tuple(row[i:i + 3]) != background):
                    return rect
        return None

    def open_from_tray(self, x, y):
        # An X11 tray icon opens the window with a double click.
        self.move(x, y)
        self.s.run(["xdotool", "click", "--repeat", "2", "--delay", "80", "1"])


class WaylandDesktop:
    """A headless sway with its bar's tray; the pointer through the virtual-pointer
    protocol, keys through wtype with a keyboard held on the seat."""

    def __init__(self, session, pointer_tool):
        self.s = session
        self.pointer_tool = pointer_tool
        self.pointer = None

    def start(self):
        work = self.s.work
        runtime = os.path.join(work, "runtime")
        bus = "unix:path=" + os.path.join(runtime, "bus")
        self.s.env.update({"XDG_RUNTIME_DIR": runtime, "DBUS_SESSION_BUS_ADDRESS": bus})
        self.s.start(["dbus-daemon", "--session", "--nofork", "--address=" + bus], log="dbus.log")
        wait_for("the session bus", lambda: os.path.exists(os.path.join(runtime, "bus")))
        with open(os.path.join(work, "sway.conf"), "w") as config:
            config.write("output HEADLESS-1 mode 1024x768\nbar {\n  position top\n  tray_output *\n}\n")
        sway_env = {"WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        self.s.env.update(sway_env)
        self.s.start(["sway", "--config", os.path.join(work, "sway.conf")], log="sway.log")
        sockets = wait_for("sway's socket", lambda: glob.glob(os.path.join(runtime, "sway-ipc.*.sock")))
        self.s.env.update({"SWAYSOCK": sockets[0], "WAYLAND_DISPLAY": "wayland-1", "QT_QPA_PLATFORM": "wayland"})
        for name in sway_env:
            del self.s.env[name]
        wait_for("the output", lambda: self.s.run(["swaymsg", "-t", "get_outputs"], check=False).strip() != b"[]")
        self.pointer = self.s.start([self.pointer_tool], log=None, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=None, text=True)
        self._pointer("size 1024 768")
        self.s.start(["wtype", "-s", "3600000", ""], log="keyboard.log")  # the seat's keyboard
        self.notifications = os.path.join(work, "notifications.log")
        self.s.start([PYTHON, "-m", "dbusmock", "--session", "-t", "notification_daemon", "-l", self.notifications],
                     log="notification-daemon.log")

    def tray_ready(self):
        watcher = self._bus_property("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                                     "org.kde.StatusNotifierWatcher", "IsStatusNotifierHostRegistered")
        notify = self.s.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                             "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.Notifications"],
                            check=False)
        return watcher is not None and b"true" in watcher and b"true" in notify

    def _bus_property(self, service, path, interface, name):
        out = self.s.run(["dbus-send", "--session", "--print-reply", "--dest=" + service, path,
                          "org.freedesktop.DBus.Properties.Get", "string:" + interface, "string:" + name], check=False)
        return out or None

    def _pointer(self, command):
        self.pointer.stdin.write(command + "\n")
        self.pointer.stdin.flush()
        if self.pointer.stdout.readline().strip() != "ok":
            raise Failure("the virtual pointer refused: " + command)

    def screenshot(self):
        return Picture(self.s.run(["grim", "-t", "ppm", "-"]))

    def tray_icon(self):
        return bar_icon(self.screenshot())

    def _window_node(self):
        def find(node):
            if node.get("type") == "floating_con" and str(node.get("name", "")).startswith(TITLE):
                return node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = find(child)
                if found:
                    return found
            return None

        return find(json.loads(self.s.run(["swaymsg", "-t", "get_tree"])))

    def app_id(self):
        """The compositor matches this to the desktop entry for the window's icon and name."""
        node = self._window_node()
        return node.get("app_id") if node else None

    def window_rect(self):
        node = self._window_node()
        if not node or not node.get("visible"):
            return None
        rect = node["rect"]
        return rect["x"], rect["y"], rect["width"], rect["height"]

    def move(self, x, y):
        self._pointer("move %d %d" % (x, y))

    def press(self):
        self._pointer("press")

    def release(self):
        self._pointer("release")

    def key(self, name):
        self.s.run(["wtype", "-k", name])

    def open_from_tray(self, x, y):
        # A StatusNotifier host turns one click into Activate.
        self.move(x, y)
        self.press()
        self.release()

    def notification(self):
        """The Notify calls the notification service has had, as its log shows them."""
        if not os.path.exists(self.notifications):
            return None
        with open(self.notifications) as log:
            calls = [line for line in log if " Notify " in line]
        return "".join(calls) or None

    def _tray_item(self):
        items = self._bus_property("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                                   "org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems")
        names = [word.strip('"') for word in items.decode().split() if word.startswith('"')]
        if len(names) != 1:
            raise Failure("expected one tray item, the watcher has %s" % names)
        service, _, path = names[0].partition("/")
        return service, "/" + (path or "StatusNotifierItem")

    def tooltip(self):
        """The tray icon's tooltip as the host reads it."""
        service, path = self._tray_item()
        return self._bus_property(service, path, "org.kde.StatusNotifierItem", "ToolTip").decode()

    def menu_labels(self):
        """The labels of the tray icon's menu as the host would read them over D-Bus."""
        service, path = self._tray_item()
        menu = self._bus_property(service, path, "org.kde.StatusNotifierItem", "Menu").decode()
        menu_path = menu.split("object path")[1].split('"')[1]
        layout = self.s.run(["dbus-send", "--session", "--print-reply", "--dest=" + service, menu_path,
                             "com.canonical.dbusmenu.GetLayout", "int32:0", "int32:-1", "array:string:label"])
        return layout.decode()


def bar_icon(picture):
    """The bounding box of what sway's bar shows at its right end (the tray: no status line)."""
    background = picture.at(picture.width - 120, 1)
    height = next(y for y in range(picture.height) if picture.at(picture.width - 120, y) != background)
    xs, ys = [], []
    for y in range(height):
        for x in range(picture.width - 120, picture.width):
            if max(abs(a - b) for a, b in zip(picture.at(x, y), background)) > 40:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def window_pixel_problem(desktop, rect):
    """What is wrong with the window on screen: its face must be drawn where the window
    is, and its rounded corners must show the desktop behind."""
    picture = desktop.screenshot()
    x, y, w, h = rect
    desktop_colour = picture.at(x - 3, y + h // 2)
    face = picture.crop(x + 20, y + 20, 200, 80)
    same = sum(1 for row in face for i in range(0, len(row), 3) if tuple(row[i:i + 3]) == desktop_colour)
    if same > 20:
        return "the window's face shows the desktop colour %s at %d points" % (desktop_colour, same)
    for cx, cy in ((x + 1, y + 1), (x + w - 2, y + 1)):
        if picture.at(cx, cy) != desktop_colour:
            return "the corner at %d,%d shows %s, not the desktop %s" % (cx, cy, picture.at(cx, cy), desktop_colour)
    return None


def check_window_pixels(desktop, rect):
    problem = []

    def drawn():
        problem[:] = [window_pixel_problem(desktop, rect)]
        return problem[0] is None

    try:
        wait_for("the window's pixels", drawn, timeout=10, step=0.2)
    except Failure:
        raise Failure(problem[0])


def keep(desktop, name):
    if SHOTS:
        with open(os.path.join(SHOTS, name + ".ppm"), "wb") as out:
            out.write(desktop.screenshot().data)


def settled(desktop, rect):
    """The window looks the same for a second (the survey has marked the joined network)."""
    x, y, w, h = rect
    first = desktop.screenshot().crop(x, y, w, h)
    time.sleep(1)
    return desktop.screenshot().crop(x, y, w, h) == first


def at_place(desktop, place):
    rect = desktop.window_rect()
    return rect if rect and rect[:2] == place else None


def journey(desktop, monitor, drv):
    wait_for("the notification area", desktop.tray_ready)
    log = "qrx72db.log"
    monitor_process = monitor.start([monitor.program], log=log)
    icon = wait_for("the tray icon", desktop.tray_icon, timeout=30)
    wait_for("the link", lambda: b"connected to" in drv(["status"]), timeout=30)
    # The monitor's first poll with the link stores the "Default" profile: it has started.
    wlanreg = os.path.join(os.path.dirname(monitor.program), "wlanreg")
    wait_for("the monitor's start", lambda: b"Default" in monitor.run([wlanreg, "query", ADAPTER_KEY, "ProfileList"],
                                                                      check=False), timeout=30, step=0.2)
    if desktop.window_rect():
        raise Failure("the window is shown at start although there is a notification area")

    print("open from the tray icon at", icon)
    centre = (icon[0] + icon[2] // 2, icon[1] + icon[3] // 2)
    desktop.open_from_tray(*centre)
    rect = wait_for("the window", desktop.window_rect)
    if isinstance(desktop, WaylandDesktop) and desktop.app_id() != APP_ID:
        raise Failure("the window's app id is %r, not the desktop entry's %r" % (desktop.app_id(), APP_ID))
    if rect[2:] != WINDOW:
        raise Failure("the window is %dx%d" % rect[2:])
    check_window_pixels(desktop, rect)
    keep(desktop, "1-opened")

    print("drag by a bare point from", rect[:2])
    start = (rect[0] + BARE_POINT[0], rect[1] + BARE_POINT[1])
    desktop.move(*start)
    desktop.press()
    time.sleep(0.3)  # a person holds the button a moment before moving
    steps = 12
    for step in range(1, steps + 1):
        desktop.move(start[0] + DRAG[0] * step // steps, start[1] + DRAG[1] * step // steps)
    desktop.release()
    expected = (rect[0] + DRAG[0], rect[1] + DRAG[1])
    moved = wait_for("the window at %s" % (expected,), lambda: at_place(desktop, expected), timeout=5)
    check_window_pixels(desktop, moved)
    keep(desktop, "2-dragged")

    print("Site Survey")
    desktop.move(moved[0] + SURVEY_TAB[0], moved[1] + SURVEY_TAB[1])
    desktop.press()
    desktop.release()
    lx, ly, lw, lh = SURVEY_LIST
    wait_for("%d networks in the list" % NETWORKS,
             lambda: text_rows(desktop.screenshot(), moved[0] + lx + 4, moved[1] + ly + 3, lw - 8, lh - 6)
             >= NETWORKS, timeout=20, step=0.25)
    keep(desktop, "3-survey")
    wait_for("the survey to settle", lambda: settled(desktop, moved), timeout=15, step=0)

    print("Escape hides the window")
    desktop.key("Escape")
    wait_for("the window to go", lambda: desktop.window_rect() is None, timeout=5)

    print("the link is lost")
    if isinstance(desktop, WaylandDesktop) and "Connect to:Harbor-G" not in desktop.tooltip():
        raise Failure("the tray tooltip does not name the network: " + desktop.tooltip())
    icon = desktop.tray_icon()
    linked = desktop.screenshot().crop(*icon)
    drv(["network", "remove", "Harbor-G"])
    wait_for("the tray icon to change", lambda: desktop.screenshot().crop(*icon) != linked, timeout=10, step=0.2)
    keep(desktop, "4-link-lost")
    shown = wait_for("the notification", desktop.notification, timeout=10)
    if isinstance(desktop, WaylandDesktop):
        for word in ('"Wireless LAN Monitor"', '"qrx72db"', '"Wireless link lost"'):
            if word not in shown:
                raise Failure("the notification lacks %s: %s" % (word, shown))
        wait_for("the tooltip to say so", lambda: "Scanning" in desktop.tooltip(), timeout=5)
        labels = desktop.menu_labels()
        for label in ("Open WLAN Moniter", "Exit"):
            if label not in labels:
                raise Failure("the exported menu lacks %r: %s" % (label, labels))

    print("open again from the tray icon")
    desktop.open_from_tray(*centre)
    wait_for("the window", desktop.window_rect)
    keep(desktop, "5-reopened")

    monitor.run([monitor.program, "-q"])
    monitor_process.wait(timeout=20)
    errors = open(os.path.join(monitor.work, log), "rb").read()
    if errors:
        raise Failure("the monitor wrote on standard error:\n" + errors.decode(errors="replace"))


def journey_user():
    try:
        return pwd.getpwnam(JOURNEY_USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", "--home-dir", "/nonexistent", "--shell",
                        "/usr/sbin/nologin", JOURNEY_USER], check=True)
        return pwd.getpwnam(JOURNEY_USER)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--desktop", choices=["x11", "wayland"], required=True)
    parser.add_argument("--programs", required=True, help="the build's program folder")
    parser.add_argument("--pointer", help="the virtual pointer tool (Wayland)")
    parser.add_argument("--shots", help="a folder to keep the screenshots in")
    args = parser.parse_args()
    global SHOTS
    SHOTS = args.shots and os.path.abspath(args.shots)

    user = journey_user() if args.desktop == "wayland" else None
    work = tempfile.mkdtemp(prefix="journey-")
    os.chmod(work, 0o755)
    programs = os.path.join(work, "bin")
    shutil.copytree(args.programs, programs, symlinks=True)
    if args.pointer:
        shutil.copy(args.pointer, os.path.join(work, "virtual_pointer"))
    with open(os.path.join(work, "scenario"), "w") as scenario:
        scenario.write(SCENARIO)
    for folder in ("runtime", "state"):
        os.mkdir(os.path.join(work, folder), 0o700)
    if user:
        for root, dirs, files in os.walk(work):
            for name in [root] + [os.path.join(root, n) for n in dirs + files]:
                os.lchown(name, user.pw_uid, user.pw_gid)

    session = Session(work, user)
    session.env.update({"XDG_RUNTIME_DIR": os.path.join(work, "runtime"), "XDG_STATE_HOME": os.path.join(work, "state"),
                        "WLAN_REGISTRY": os.path.join(work, "state", "registry.db"),
                        "WLAN_DRIVER": os.path.join(work, "runtime", "driver.sock"),
                        "ASAN_OPTIONS": "detect_leaks=0"})
    session.program = os.path.join(programs, "qrx72db")
    desktop = (WaylandDesktop(session, os.path.join(work, "virtual_pointer")) if args.desktop == "wayland"
               else X11Desktop(session))
    try:
        desktop.start()
        session.start([os.path.join(programs, "wlandrv"), "serve", "--scenario", os.path.join(work, "scenario"),
                       "--join-delay", "300"], log="wlandrv.log")
        drv = lambda words: session.run([os.path.join(programs, "wlandrv"), "ctl"] + words, check=words != ["status"])
        wait_for("wlandrv", lambda: drv(["status"]))
        journey(desktop, session, drv)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print("FAILED:", failure, file=sys.stderr)
        try:
            keep(desktop, "failed")
        except (Failure, subprocess.SubprocessError):
            pass
        for name in sorted(os.listdir(work)):
            if name.endswith(".log"):
                print("== %s\n%s" % (name, open(os.path.join(work, name), errors="replace").read()[-3000:]),
                      file=sys.stderr)
        return 1
    finally:
        session.close()
        shutil.rmtree(work, ignore_errors=True)
    print("journey on %s: passed" % args.desktop)
    return 0


PYTHON = "/usr/bin/python3"

if __name__ == "__main__":
    sys.exit(main())
