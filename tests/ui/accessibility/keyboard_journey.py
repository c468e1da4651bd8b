#!/usr/bin/env python3
"""The monitor as a screen reader meets it and a keyboard user drives it.

A private desktop: a virtual display, a session bus with the accessibility bus, a private
wlandrv and the monitor with accessibility on. The accessibility tree (AT-SPI, what every
Linux screen reader reads) finds and checks controls; every action is a key sent to the
window, no pointer. On every page: no control shown without a name, and the names a
person reads on the screen. The journey: Site Survey, a WEP network chosen with the
arrows, Return, its key typed into the prompt, and the Link page's status names the
network; then a profile made with the wizard to its end and activated from the list.

Usage: keyboard_journey.py PROGRAM_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

PROGRAM_DIR = sys.argv[1]
WINDOW_NAME = "Wireless LAN Monitor"

# What a person can see or reach; fillers, panels and the cells inside a list are not controls.
CONTROL_ROLES = {
    "push button", "page tab", "radio button", "check box", "combo box", "text", "password text", "label",
    "tree", "tree table", "table", "list", "progress bar", "status bar", "image", "icon", "spin button",
}


class Desktop:
    """The processes of the private desktop, ended in reverse order."""

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="a11y-journey-")
        self.procs = []
        self.env = dict(os.environ)

    def start(self, args, **kwargs):
        proc = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL, **kwargs)
        self.procs.append(proc)
        return proc

    def close(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
        shutil.rmtree(self.work, ignore_errors=True)


def pump_events():
    """Delivers the accessibility events that arrived (a screen reader's main loop)."""
    if "gi.repository.GLib" in sys.modules:
        context = sys.modules["gi.repository.GLib"].MainContext.default()
        while context.pending():
            context.iteration(False)


def wait_for(what, probe, timeout=30.0):
    end = time.monotonic() + timeout
    while True:
        pump_events()
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.2)


def set_up(desk):
    work = desk.work
    program = os.path.join(work, "bin")
    os.mkdir(program)
    # The monitor finds its folder through its own file: a copy; the rest it only reads.
    shutil.copy2(os.path.join(PROGRAM_DIR, "qrx72db"), program)
    shutil.copy2(os.path.join(PROGRAM_DIR, "WLAN.INI"), program)
    for name in os.listdir(PROGRAM_DIR):
        if name.endswith(".so") or ".so." in name or name == "Sound":
            os.symlink(os.path.join(PROGRAM_DIR, name), os.path.join(program, name))
    for folder in ("runtime", "state"):
        os.mkdir(os.path.join(work, folder), 0o700)
    desk.env.update({
        "HOME": work, "XDG_RUNTIME_DIR": os.path.join(work, "runtime"), "XDG_STATE_HOME": os.path.join(work, "state"),
        "XDG_CONFIG_HOME": os.path.join(work, "config"),
        "WLAN_REGISTRY": os.path.join(work, "state", "registry.db"),
        "WLAN_DRIVER": os.path.join(work, "runtime", "driver.sock"),
        "ASAN_OPTIONS": "detect_leaks=0", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
        "QT_QPA_PLATFORM": "xcb",
    })
    desk.env.pop("WAYLAND_DISPLAY", None)
    # Xvfb picks a free display and names it once it listens: a display number of our own
    # choosing may be another test's server, which goes away under us.
    # Without -noreset it resets when its last client (a probe) leaves and drops a client
    # connecting just then.
    ready, announce = os.pipe()
    desk.start(["Xvfb", "-displayfd", str(announce), "-noreset", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
               stderr=subprocess.DEVNULL, pass_fds=(announce,))
    os.close(announce)
    with os.fdopen(ready) as named:
        number = named.readline().strip()
    if not number:
        raise AssertionError("the virtual display did not start")
    desk.env["DISPLAY"] = ":" + number
    wait_for("the virtual display", lambda: subprocess.run(["xdotool", "getdisplaygeometry"], env=desk.env,
                                                           capture_output=True).returncode == 0)
    bus = desk.start(["dbus-daemon", "--session", "--nofork", "--print-address"], stdout=subprocess.PIPE, text=True)
    desk.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    desk.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], stderr=subprocess.DEVNULL)
    os.environ.update(desk.env) # pyatspi connects with this process's environment
    drv = os.path.join(PROGRAM_DIR, "wlandrv")
    desk.start([drv, "serve", "--join-delay", "500"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("wlandrv", lambda: subprocess.run([drv, "ctl", "status"], env=desk.env,
                                               capture_output=True).returncode == 0)
    desk.start([os.path.join(program, "qrx72db")], stdout=subprocess.DEVNULL)


class Screen:
    """What the tree shows of the monitor, and the keyboard."""

    def __init__(self, desk, pyatspi):
        self.desk = desk
        self.at = pyatspi
        self.app = wait_for("the monitor on the accessibility bus", self.find_app)
        # What a screen reader would say as things change: the names announced, by role.
        self.announced = []
        pyatspi.Registry.registerEventListener(self.heard, "object:property-change:accessible-name")

    def heard(self, event):
        try:
            self.announced.append((event.source.getRoleName(), event.source.name))
        except Exception:  # the source may be gone by now
            pass

    def was_announced(self, role, name_start):
        pump_events()
        return any(r == role and n.startswith(name_start) for r, n in self.announced)

    def find_app(self):
        for app in self.at.Registry.getDesktop(0):
            if app is not None and app.name == WINDOW_NAME:
                return app
        return None

    def windows(self):
        return [w for w in self.app if w is not None and self.showing(w)]

    def showing(self, node):
        states = node.getState()
        return states.contains(self.at.STATE_SHOWING) and states.contains(self.at.STATE_VISIBLE)

    def walk(self, node, inside_list=False):
        """Every node shown below `node`, with whether it lies in a list."""
        for child in node:
            if child is None or not self.showing(child):
                continue
            yield child, inside_list
            role = child.getRoleName()
            yield from self.walk(child, inside_list or role in ("tree", "tree table", "table", "list", "combo box"))

    def name_of(self, node):
        """A drop-down list reads its choice as its name; a screen reader names it by its label."""
        if node.getRoleName() == "combo box":
            for relation in node.getRelationSet():
                if relation.getRelationType() == self.at.RELATION_LABELLED_BY and relation.getNTargets():
                    return relation.getTarget(0).name
        return node.name

    def controls(self):
        return [(n.getRoleName(), self.name_of(n)) for w in self.windows() for n, inside in self.walk(w)
                if not inside and n.getRoleName() in CONTROL_ROLES]

    def focused(self):
        for window in self.windows():
            for node, _ in self.walk(window):
                if node.getState().contains(self.at.STATE_FOCUSED):
                    return node
        return None

    def find(self, role, name_start):
        for window in self.windows():
            for node, _ in self.walk(window):
                if node.getRoleName() == role and self.name_of(node).startswith(name_start):
                    return node
        return None

    def all_named(self, page):
        unnamed = [role for role, name in self.controls() if not name.strip()]
        assert not unnamed, "%s: shown without a name: %s" % (page, unnamed)

    def shows(self, page, *expected):
        # A page's controls reach the accessibility tree one by one after it is shown.
        end = time.monotonic() + 10
        names = self.controls()
        while any(control not in names for control in expected) and time.monotonic() < end:
            time.sleep(0.2)
            pump_events()
            names = self.controls()
        for role, name in expected:
            assert (role, name) in names, "%s: no %s named %r among %s" % (page, role, name, names)

    def window_id(self, title):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=self.desk.env,
                             capture_output=True, text=True).stdout.split()
        return out[0] if out else None

    def focus_window(self, title):
        """What a window manager does for a new window: it gets the keyboard."""
        window = wait_for("the window " + title, lambda: self.window_id(title))
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.desk.env, check=True)
        time.sleep(0.3)

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "120"] + list(keys), env=self.desk.env, check=True)
        time.sleep(0.3)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "80", text], env=self.desk.env, check=True)
        time.sleep(0.3)

    def tab_to(self, what, matches, limit=40):
        """Tab until the focus is on the control `matches` accepts; fails after `limit` keys."""
        for _ in range(limit):
            node = self.focused()
            if node is not None and matches(node):
                return node
            self.key("Tab")
        raise AssertionError("Tab never reached " + what)

    def tab_to_named(self, role, name):
        return self.tab_to("the %s %r" % (role, name), lambda n: n.getRoleName() == role and self.name_of(n) == name)

    def selected_row(self, table):
        for cell in table:
            if cell is not None and cell.getState().contains(self.at.STATE_SELECTED) and cell.name:
                return cell.name
        return None

    def arrow_to_row(self, table, name, limit=20):
        for _ in range(limit):
            if self.selected_row(table) == name:
                return
            self.key("Down")
        raise AssertionError("the arrows never selected the row %r" % name)

    def selected_tabs(self):
        return [n.name for w in self.windows() for n, _ in self.walk(w)
                if n.getRoleName() == "page tab" and n.getState().contains(self.at.STATE_SELECTED)]

    def status(self):
        node = self.find("status bar", "")
        return node.name if node is not None else ""


def journey(screen):
    screen.focus_window(WINDOW_NAME)
    wait_for("the link's status", lambda: screen.status().startswith(("Connected", "Scanning")))
    screen.shows("Link page", ("page tab", "Link"), ("page tab", "Site Survey"), ("page tab", "Profiles"),
                 ("push button", "Hide"), ("push button", "More Info"))
    screen.all_named("Link page")
    assert screen.selected_tabs() == ["Link"], "the Link tab is not the selected one"

    # The detail view: every value with its caption.
    screen.tab_to_named("push button", "More Info")
    screen.key("space")
    wait_for("the detail view", lambda: screen.find("label", "Network: "))
    screen.shows("Link page, details", ("push button", "Back"), ("push button", "Save to Profile"))
    wait_for("the levels", lambda: screen.find("progress bar", "Signal Strength"))
    screen.all_named("Link page, details")

    # Site Survey: a WEP network picked with the arrows, joined with Return, its key typed.
    screen.key("ctrl+Tab")
    table = wait_for("the survey list's rows", lambda: (lambda t: t if t is not None and t.childCount > 0 else None)(
        screen.find("tree", "") or screen.find("tree table", "") or screen.find("table", "")), 40)
    screen.shows("Site Survey page", ("push button", "Refresh"), ("push button", "Connect"))
    screen.all_named("Site Survey page")
    screen.tab_to("the survey list", lambda n: n.getRoleName() in ("tree", "tree table", "table"))
    screen.arrow_to_row(table, "Lab-WEP64")
    wait_for("the selected row's details", lambda: screen.find("label", "Security: WEP Enabled"))
    screen.key("Return")
    screen.focus_window("Network key")
    wait_for("the key prompt", lambda: screen.find("combo box", "Key length"))
    screen.shows("WEP prompt", ("password text", "Pass phrase"), ("password text", "First key"),
                 ("check box", "Show"), ("push button", "OK"),
                 ("push button", "Cancel"))
    screen.all_named("WEP prompt")
    screen.tab_to_named("password text", "First key")
    screen.type("1A2B3C4D5E")
    screen.key("Return")
    screen.focus_window(WINDOW_NAME)
    # Joining shows the Link page, and the change is announced.
    wait_for("the Link page", lambda: screen.selected_tabs() == ["Link"])
    wait_for("the new link announced", lambda: screen.was_announced("status bar", "Connected to Lab-WEP64"))
    wait_for("the Link page naming the WEP network",
             lambda: screen.status().startswith("Connected to Lab-WEP64"), 45)

    # Profiles, backwards past the first tab: a profile made with the wizard to its end.
    screen.key("ctrl+shift+Tab")
    wait_for("the Profiles page", lambda: screen.find("push button", "New"))
    screen.all_named("Profiles page")
    screen.tab_to_named("push button", "New")
    screen.key("space")
    wait_for("the name page", lambda: screen.find("text", "Profile name"))
    screen.shows("wizard, name and band", ("radio button", "Both bands (802.11a at 5 GHz and 802.11b/g at 2.4 GHz)"),
                 ("radio button", "5 GHz only (802.11a)"), ("push button", "Next"), ("push button", "Cancel"))
    screen.all_named("wizard, name and band")
    screen.tab_to_named("text", "Profile name")
    screen.type("Office")
    steps = [("wizard, TCP/IP", ("radio button", "Obtain an IP address automatically (DHCP)")),
             ("wizard, network and mode", ("text", "Network name (SSID)")),
             ("wizard, WEP", ("combo box", "Key length")),
             ("wizard, summary", ("push button", "Save"))]
    for page, control in steps:
        screen.tab_to_named("push button", "Next")
        screen.key("Return")
        wait_for(page, lambda: screen.find(*control))
        screen.all_named(page)
        if control[1] == "Network name (SSID)":
            screen.tab_to_named(*control)
            screen.type("Harbor-G")
    wait_for("the summary naming the network", lambda: screen.find("label", "Network name: Harbor-G"))
    screen.tab_to_named("push button", "Save")
    screen.key("Return")
    wait_for("the activation page", lambda: screen.find("push button", "Activate later"))
    screen.all_named("wizard, activate")
    screen.tab_to_named("push button", "Activate later")
    screen.key("Return")

    # Return on the new profile's row edits it (Cancel goes back); Ctrl+Return activates it.
    def to_profile_row():
        profiles = wait_for("the profile list", lambda: screen.find("tree", "") or screen.find("tree table", "")
                            or screen.find("table", ""))
        screen.tab_to("the profile list", lambda n: n.getRoleName() in ("tree", "tree table", "table"))
        screen.arrow_to_row(profiles, "Office")

    to_profile_row()
    screen.key("Return")
    wait_for("the edited profile's name page", lambda: screen.find("text", "Profile name"))
    screen.tab_to_named("push button", "Cancel")
    screen.key("Return")
    to_profile_row()
    pump_events()
    screen.announced.clear()
    screen.key("ctrl+Return")
    screen.key("ctrl+Tab")
    wait_for("the Link page naming the profile's network",
             lambda: screen.status().startswith("Connected to Harbor-G"), 60)
    wait_for("the link announced", lambda: screen.was_announced("status bar", "Connected to Harbor-G"))
    screen.all_named("Link page, after the profile")


def main():
    desk = Desktop()
    screen = None
    try:
        set_up(desk)
        import pyatspi  # after the environment names the private buses
        screen = Screen(desk, pyatspi)
        journey(screen)
    except AssertionError as failure:
        print("FAILED:", failure)
        if screen is not None:
            print("shown then:", [w.name for w in screen.windows()], screen.controls())
        return 1
    finally:
        desk.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
