#!/usr/bin/env python3
"""The whole road as a person walks it, on a real X server.

A fresh demo installation and its demo bank, an X server without a screen
(Xvfb) with a window manager that gives the windows title bars (openbox), and
build/bin/OrnClient started as scripts/run starts it. Everything the program
gets from here is keys and clicks sent from outside (xdotool): the first
logon, the journal "Все запросы", the codes of budget payments opened over it
and the two windows switched through "Окно" and by Ctrl+Tab (a click on what
the screen shows keeps the chosen one active), two payment orders typed into
their form and a third kept open by Escape from a field typed into and closed
by its close box, the currency
order's and the SWIFT transfer's forms looked at and closed by Escape, a
guarantee application (164) stored with its beneficiary's country from the
list and a corporate card application (254) with its contract from "Выбор:
Номера контракта и валюты", an empty text message to a transfer (191) refused
naming its field, signing from the journal, the mail exchange from the task
menu, until the bank answers, and the journal on the refused order's answer;
the register of documents for financing the bank sends
unasked is opened by "Новые сообщения" - "Да" and closed by Escape; then a
statement of today is requested from the journal (its date typed with its
dots), signed and sent, and the statement the bank sends back lists the order
it accepted; a statement with attachments (400) of today follows the same
road, and its window ("Документы полученные на запрос" of F4) is kept as a
screenshot; a request printed through the RTF viewer (200) is shown by F4 and
the viewer closed by Escape. Two more orders are typed, one's parameters
window opened from the journal's menu in the menu bar on its row, both signed,
the program ended by one "Задачи" - "Выход", and they go to the bank through
Kaldrin, headless. What happened is read from the installation's database with
sqlite3 alone (psql on a database server), never through the program's code.

With ORN_TEST_ENGINE=postgresql (--engine) the demo installation keeps its
database on the PostgreSQL server named by ORN_TEST_PG_HOST, ORN_TEST_PG_PORT
and ORN_TEST_PG_USER (scripts/test starts a private one): scripts/make-database
makes a database of the run's own there with its roles and the
administrator's login, the demo set-up names it through an installation's
list of services (which then names no login: the administrator logs on to the
server as himself, and so does Kaldrin), and it is dropped after the run.

Each step waits for what a person would wait for (a window by its title, the
program done with the keys it was given, a text it shows, a row of the
database, a line of the demo bank's log), however long the program takes (in
the sanitizers' build, two to three times as long); only the whole run has a
limit, a guard against a hang. A step that does not come fails the test with
its name, what it waited for and the path of the last screenshot; the
screenshots (the typed payment orders, the currency order's and the SWIFT
transfer's forms, the journal before and after the exchange, the register, the
statement's form and the journal with the answered statement, the statement's
window, the viewer, the parameters window, and the screen at a failure) go
into a folder named by the run.

Without Xvfb, xdotool or the program the test is skipped (exit code 77).
"""

import argparse
import ctypes
import ctypes.util
import itertools
import json
import os
import re
import select
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

SKIP = 77

# The first logon as the README gives it: the user and a new password of
# at least 8 characters, typed twice.
USER = "admin"
NEW_PASSWORD = "Demo-road-2026"
# The demo key's password (the demo set-up keeps it for the crypto service,
# so it is typed only where a window asks for it).
KEY_PASSWORD = "demo1234"

# The query type the orders are made of, as the journal's list names it.
PAYMENT_ORDER = "Платежное поручение"
# The currency order, whose form is looked at and kept as a screenshot.
CURRENCY_ORDER = "Платежное поручение в валюте"

# The payment orders: the first the demo bank accepts; the second is above
# the demo bank's amount limit, so it is refused with the bank's reason.
PAYEE = "ООО ПОЛУЧАТЕЛЬ"
PAYEE_UNP = "190000033"
PAYEE_IBAN = "BY10DEMO30129876543210000933"
PURPOSE = "ОПЛАТА ПО ДОГОВОРУ 7"


class Order:
    def __init__(self, number, amount, stored, accepted):
        self.number = number  # typed into the number field
        self.amount = amount  # typed as a person does, with a comma
        self.stored = stored  # as the database keeps it
        self.accepted = accepted  # what the demo bank must answer
        self.id = None


# The whole run's limit, a guard against a hang only: no step waits for a
# time. The road takes about three minutes in the ordinary build and two to
# three times that under the sanitizers; ctest's limit (CMakeLists.txt) lies above.
WHOLE_RUN = 1500

# Statuses of a query: prepared, ready to send, sent (delivered to the bank),
# and the demo bank's answers: accepted, refused, and a statement answered.
PREPARED, READY, SENT = 16, 17, 18
ACCEPTED, REFUSED = 4, 20
ANSWERED = 12

# The statement request, as the journal's list names it.
DAY_STATEMENT = "Выписка по рублевому счету за день"
# The statement with attachments (400), whose window lists its documents.
ATTACHED_STATEMENT = "Запрос выписки"
# The SWIFT transfer (48), whose form is looked at and kept as a screenshot.
SWIFT_TRANSFER = "Клиентский перевод Cindravel"
# A request printed through the RTF viewer (200): F4 shows it, Escape closes it.
CARD_NUMBERS = "Запрос на получение номеров карточек и номеров RBS"
# The register of documents the bank sends unasked, and the types it requests.
REGISTER = "^Реестр документов для финансирования"
REQUESTED_TYPES = (505, 502, 508, 506)


class StepFailed(Exception):
    pass


class Interrupted(Exception):
    pass


class TooLong(Exception):
    pass


# What the run waits for now: the whole run's limit names it.
_waiting = [None]


def until(ready, what, watch=None):
    """Polls ready() until it gives a true value, however long that takes
    (the whole run's limit ends a hang); watch() may raise."""
    outer = _waiting[0]
    _waiting[0] = what
    try:
        while True:
            value = ready()
            if value:
                return value
            if watch:
                watch()
            time.sleep(0.2)
    finally:
        _waiting[0] = outer


def log(text):
    print(text, flush=True)


# ------------------------------------------------------------ processes


_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    # A child outlives no killed driver: the kernel ends it with its parent.
    _libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    os.setpgrp()


class Processes:
    """Every process the run starts, ended (with its group) on every exit."""

    def __init__(self):
        self.items = []

    def start(self, name, argv, env, log_path, **kw):
        out = open(log_path, "ab")
        p = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                             preexec_fn=_die_with_parent, **kw)
        out.close()
        self.items.append((name, p))
        return p

    def stop(self, p, grace=5.0):
        if p.poll() is None:
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                p.wait(grace)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(p.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                p.wait()
        else:
            # Whatever the process left in its group goes too.
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass

    def stop_all(self):
        for _, p in reversed(self.items):
            self.stop(p)
        self.items.clear()


# ------------------------------------------------------------ the desktop


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("pad", ctypes.c_long * 32)]


_CLIENT_MESSAGE = 33
_STRUCTURE_NOTIFY, _SUBSTRUCTURE_NOTIFY = 1 << 17, 1 << 19
_XERRORHANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class Pinger:
    """Asks a window of the program whether its event loop has come round
    (_NET_WM_PING, as a window manager asks): the program answers in the
    order of its events, so the answer comes once it has taken every key sent
    before the question."""

    def __init__(self, display):
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(_XEvent)]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_XWindowAttributes)]
        x.XSetErrorHandler.argtypes = [_XERRORHANDLER]
        self.x = x
        self.d = x.XOpenDisplay(display.encode())
        if not self.d:
            raise StepFailed("the X server %s does not let the test connect" % display)
        self.errors = 0

        def on_error(_display, _event):
            # A window that went meanwhile: counted, never the end of the run.
            self.errors += 1
            return 0
        self._handler = _XERRORHANDLER(on_error)
        x.XSetErrorHandler(self._handler)
        self.root = x.XDefaultRootWindow(self.d)
        self.protocols = x.XInternAtom(self.d, b"WM_PROTOCOLS", 0)
        self.ping_atom = x.XInternAtom(self.d, b"_NET_WM_PING", 0)
        # The program answers to the root window, as to a window manager.
        x.XSelectInput(self.d, self.root, _STRUCTURE_NOTIFY | _SUBSTRUCTURE_NOTIFY)
        self.stamps = itertools.count(1)

    def exists(self, window):
        before = self.errors
        self.x.XGetWindowAttributes(self.d, window, ctypes.byref(_XWindowAttributes()))
        self.x.XSync(self.d, 0)
        return self.errors == before

    def ping(self, window, watch=None):
        """True once the window's program has answered; False when the
        window went before it did."""
        stamp = next(self.stamps)
        ev = _XEvent()
        ev.xclient.type = _CLIENT_MESSAGE
        ev.xclient.window = window
        ev.xclient.message_type = self.protocols
        ev.xclient.format = 32
        ev.xclient.data[0] = self.ping_atom
        ev.xclient.data[1] = stamp
        ev.xclient.data[2] = window
        before = self.errors
        self.x.XSendEvent(self.d, window, 0, 0, ctypes.byref(ev))
        self.x.XSync(self.d, 0)
        if self.errors != before:
            return False
        fd = self.x.XConnectionNumber(self.d)
        got = _XEvent()
        while True:
            while self.x.XPending(self.d):
                self.x.XNextEvent(self.d, ctypes.byref(got))
                c = got.xclient
                if (got.type == _CLIENT_MESSAGE and c.message_type == self.protocols and
                        c.data[0] == self.ping_atom and c.data[1] == stamp):
                    return True
            # Waited for as long as the program takes; looked at again now and
            # then in case the window (or the program) went meanwhile.
            if not select.select([fd], [], [], 0.5)[0]:
                if watch:
                    watch()
                if not self.exists(window):
                    return False


class Desktop:
    """The X server, the window manager and the keys sent from outside."""

    def __init__(self, procs, work, shots, size="1280x1024"):
        self.procs = procs
        self.work = work
        self.shots = shots
        self.size = size
        self.last_shot = None
        self.shot_no = 0
        self.env = None
        self.pinger = None
        # The window whose program is asked whether it took the keys (the
        # main window once there), the window activated last, and what is
        # looked at while the program is waited for.
        self.program = None
        self.target = None
        self.watch = None

    def start(self):
        # Xvfb picks a free display number itself and tells it through a pipe.
        r, w = os.pipe()
        self.xvfb = self.procs.start(
            "Xvfb", ["Xvfb", "-displayfd", str(w), "-screen", "0", "%sx24" % self.size, "-nolisten", "tcp",
                     "-noreset"],
            dict(os.environ), os.path.join(self.work, "xvfb.log"), pass_fds=(w,))
        os.close(w)
        number = b""
        try:
            while not number.endswith(b"\n"):
                chunk = os.read(r, 16)
                if not chunk:
                    raise StepFailed("the X server did not start (see %s)" % os.path.join(self.work, "xvfb.log"))
                number += chunk
        finally:
            os.close(r)
        display = ":" + number.decode().strip()
        self.env = clean_env({"DISPLAY": display})
        # A session bus of the run's own, through which the program's
        # windows are read as assistive technology reads them (AT-SPI); the
        # accessibility bus it starts keeps its socket in the run's folder.
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env["XDG_RUNTIME_DIR"] = runtime
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.session_bus()
        # Two layouts, so that xdotool finds every Cyrillic letter on the
        # keyboard instead of remapping a key for each one (which loses
        # letters when they come fast).
        self.run(["setxkbmap", "-layout", "us,ru"])
        self.wm = self.procs.start("openbox", ["openbox", "--sm-disable"], self.env,
                                   os.path.join(self.work, "openbox.log"))
        # The window manager is there once it has claimed the screen.
        until(self.wm_ready, "the window manager")
        self.pinger = Pinger(display)
        return display

    def session_bus(self):
        r, w = os.pipe()
        self.bus = self.procs.start(
            "dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=%d" % w],
            self.env, os.path.join(self.work, "dbus.log"), pass_fds=(w,))
        os.close(w)
        address = b""
        try:
            while not address.endswith(b"\n"):
                chunk = os.read(r, 256)
                if not chunk:
                    raise StepFailed("the session bus did not start (see %s)" % os.path.join(self.work, "dbus.log"))
                address += chunk
        finally:
            os.close(r)
        return address.decode().strip()

    def wm_ready(self):
        if self.wm.poll() is not None:
            raise StepFailed("openbox ended with code %d" % self.wm.returncode)
        r = subprocess.run(["xdotool", "search", "--class", "openbox"], env=self.env, capture_output=True,
                           timeout=30)
        return r.stdout.strip()

    def run(self, argv, timeout=30, check=True):
        r = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout)
        if check and r.returncode != 0:
            raise StepFailed("%s failed: %s" % (" ".join(argv), r.stderr.decode(errors="replace").strip()))
        return r.stdout.decode(errors="replace")

    def search(self, title, visible=True):
        argv = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--name", title]
        r = subprocess.run(argv, env=self.env, capture_output=True, timeout=30)
        return [w for w in r.stdout.decode().split()]

    def name(self, window):
        r = subprocess.run(["xdotool", "getwindowname", window], env=self.env, capture_output=True, timeout=30)
        return r.stdout.decode(errors="replace").strip()

    def window(self, title, watch=None):
        found = until(lambda: self.search(title), 'the window "%s"' % title, watch)
        return found[-1]

    def gone(self, title, watch=None):
        until(lambda: not self.search(title), 'the window "%s" to close' % title, watch)

    def activate(self, window):
        self.run(["xdotool", "windowactivate", "--sync", window], check=False)
        self.run(["xdotool", "windowfocus", "--sync", window], check=False)
        self.target = window

    def idle(self):
        """Waits until the program has taken every key sent so far: asked
        twice, since the program hands a key on to its windows after the
        round of its event loop that read it."""
        _waiting[0], outer = "the program to take the keys it was sent", _waiting[0]
        try:
            for _ in range(2):
                for w in (self.program, self.target):
                    if w and self.pinger.ping(int(w), self.watch):
                        break
        finally:
            _waiting[0] = outer

    def visible(self):
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "."], env=self.env,
                           capture_output=True, timeout=30)
        return set(r.stdout.decode().split())

    def menu(self, letter):
        """Opens a menu of the menu bar by Alt and its letter; the menu is a
        window of its own, waited for. Qt takes a Cyrillic menu letter
        reliably only while the Cyrillic layout is the first (with the letter
        in the second group, sent with a group switch, about half of the
        presses open nothing), so the layouts change places for this one key:
        only while the program has no key left to take, since it reads the
        layout when it comes to the change, not when the change was made."""
        self.idle()
        before = self.visible()
        self.run(["setxkbmap", "-layout", "ru,us"])
        self.key("alt+" + letter)
        self.run(["setxkbmap", "-layout", "us,ru"])
        return until(lambda: self.visible() - before, "the menu opened by Alt and its letter", self.watch)

    def key(self, *keys, wait=True):
        """Sends the keys; with wait, returns once the program has taken them."""
        self.run(["xdotool", "key", "--delay", "40"] + list(keys))
        if wait:
            self.idle()

    def type(self, text):
        self.run(["xdotool", "type", "--delay", "25", text], timeout=120)
        self.idle()

    def shot(self, name):
        self.shot_no += 1
        path = os.path.join(self.shots, "%02d-%s.png" % (self.shot_no, name))
        r = subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True, timeout=60)
        if r.returncode == 0:
            self.last_shot = path
        return path


class Screen:
    """The screen as a picture, read off the X server (a PPM of ImageMagick's
    import): its pixels, and whether a column of a rectangle has ink on it."""
    def __init__(self, desk):
        r = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=desk.env, capture_output=True,
                           timeout=60)
        data = r.stdout
        if r.returncode != 0 or not data.startswith(b"P6"):
            raise StepFailed("the screen could not be read (import: %s)" % r.stderr.decode(errors="replace"))
        fields, at = [], 2
        while len(fields) < 3:
            while data[at:at + 1].isspace():
                at += 1
            if data[at:at + 1] == b"#":
                at = data.index(b"\n", at)
                continue
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(int(data[at:end]))
            at = end
        self.width, self.height = fields[0], fields[1]
        self.pixels = data[at + 1:]
        # Two bytes a sample where the maximum needs them (the high one first).
        self.sample = 2 if fields[2] > 255 else 1

    def pixel(self, x, y):
        i = 3 * self.sample * (y * self.width + x)
        return tuple(self.pixels[i + k * self.sample] for k in range(3))

    def ink(self, x, top, bottom, background):
        """Whether the column x from top to bottom holds a pixel far from the background."""
        for y in range(max(0, top), min(self.height, bottom)):
            if sum(abs(a - b) for a, b in zip(self.pixel(x, y), background)) > 120:
                return True
        return False

    def cut(self, o):
        """Whether the text of a cell or title o runs into its right edge: ink
        in the four columns before its border (a text whole leaves them
        bare)."""
        if o.w < 6 or o.h < 6 or o.x < 0 or o.x + o.w > self.width:
            return True
        # The cell's own colour: the commonest inside it (its lines and letters are fewer).
        counts = {}
        for y in range(o.y + 2, min(self.height, o.y + o.h - 2)):
            for x in range(o.x + 2, o.x + o.w - 2):
                c = self.pixel(x, y)
                counts[c] = counts.get(c, 0) + 1
        background = max(counts, key=counts.get) if counts else self.pixel(o.x + 2, o.y + 2)
        return any(self.ink(x, o.y + 2, o.y + o.h - 2, background) for x in range(o.x + o.w - 5, o.x + o.w - 1))


class A11yObject:
    """An object of a window as assistive technology sees it: its name and
    its rectangle on the screen."""

    def __init__(self, node, name, x, y, w, h):
        self.node, self.name, self.x, self.y, self.w, self.h = node, name, x, y, w, h

    def middle(self):
        return (self.x + self.w // 2, self.y + self.h // 2)


class Accessibility:
    """The program's windows as assistive technology sees them: the AT-SPI
    tree on the accessibility bus of the desktop's session, read with gdbus."""

    def __init__(self, desk):
        self.desk = desk
        self.address = None
        # gdbus writes the names in the locale's characters: UTF-8, not "?".
        self.env = dict(desk.env, LC_ALL="C.UTF-8")

    def call(self, dest, path, method, *args):
        argv = ["gdbus", "call", "--address", self.address, "--dest", dest, "--object-path", path,
                "--method", method] + list(args)
        r = subprocess.run(argv, env=self.env, capture_output=True, timeout=30)
        return r.stdout.decode(errors="replace") if r.returncode == 0 else None

    def connect(self):
        if not self.address:
            r = subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                                "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
                               env=self.env, capture_output=True, timeout=30)
            m = re.match(r"\('(.*)',\)", r.stdout.decode().strip())
            self.address = m.group(1) if m else None
        return self.address

    def children(self, node):
        out = self.call(node[0], node[1], "org.a11y.atspi.Accessible.GetChildren")
        # GVariant's text names the type of the first element only.
        return re.findall(r"\('([^']*)', (?:objectpath )?'([^']*)'\)", out or "")

    def name(self, node):
        out = self.call(node[0], node[1], "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible",
                        "Name")
        m = re.match(r"\(<'(.*)'>,\)", (out or "").strip(), re.S)
        return m.group(1) if m else ""

    MANY = 20

    def names_within(self, within, many=MANY):
        """For each object whose name matches the pattern `within` (a window
        by its title), the set of the names of the objects inside it. An
        object's children are read when they are at most `many` inside such
        a window, at most MANY elsewhere."""
        if not self.connect():
            return []
        apps = self.children(("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"))
        todo = [(app, None, 0) for app in apps]
        found = []
        seen = 0
        self.seen = []
        while todo and seen < 5000:
            node, inside, depth = todo.pop()
            seen += 1
            label = self.name(node)
            if inside is not None:
                inside.add(label)
            elif re.search(within, label):
                inside = set()
                found.append(inside)
            children = self.children(node)
            self.seen.append("%d %s %r %d" % (depth, node[1].rsplit("/", 1)[-1], label, len(children)))
            # A menu's items or a grid's cells: nothing looked for lies among
            # them, and reading them costs a call each.
            if len(children) <= (many if inside is not None else self.MANY):
                todo += [(child, inside, depth + 1) for child in children]
        return found

    def extents(self, node):
        """Where the object lies on the screen: x, y, width, height."""
        out = self.call(node[0], node[1], "org.a11y.atspi.Component.GetExtents", "0")
        m = re.search(r"\((-?\d+), (-?\d+), (-?\d+), (-?\d+)\)", out or "")
        return tuple(int(v) for v in m.groups()) if m else (0, 0, 0, 0)

    def objects(self, within, many=MANY):
        """The objects inside the first window whose name matches the pattern
        `within`, each with its name and its place on the screen, in the
        order of the tree; the children of an object with more than `many`
        (a grid's cells, a list's items) are not read."""
        if not self.connect():
            return []
        todo = [(app, 0) for app in self.children(("org.a11y.atspi.Registry",
                                                   "/org/a11y/atspi/accessible/root"))]
        seen = 0
        while todo and seen < 5000:
            node, depth = todo.pop(0)
            seen += 1
            if depth > 0 and re.search(within, self.name(node)):
                found = []
                inside = list(self.children(node))
                while inside:
                    child = inside.pop(0)
                    x, y, w, h = self.extents(child)
                    found.append(A11yObject(child, self.name(child), x, y, w, h))
                    children = self.children(child)
                    if len(children) <= many:
                        inside = list(children) + inside
                return found
            children = self.children(node)
            if len(children) <= self.MANY:
                todo += [(child, depth + 1) for child in children]
        return []

    def find(self, within, name):
        """The first name matching the pattern `name` inside an object whose
        name matches the pattern `within`, or None."""
        for names in self.names_within(within):
            for n in sorted(names):
                if re.search(name, n):
                    return n
        return None


def clean_env(extra):
    """The environment of the programs: nothing of the user's desktop."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY",
                        "SESSION_MANAGER", "QT_QPA_PLATFORM", "ORN_PROGRAM_DIR", "ORN_PROFILE")}
    env.update(extra)
    return env


# ------------------------------------------------------------ the installation


class Installation:
    """The demo installation and its demo bank, made as scripts/run makes
    them: "demobank --setup <folder>" makes <folder>/client (the program
    folder and profile of OrnClient and Kaldrin) and <folder>/bank, which
    "demobank <folder>/bank" serves on loopback."""

    def __init__(self, build, work, procs, server=None):
        self.bin = os.path.join(build, "bin")
        self.server = server  # a database server's Server, or None for the embedded file
        self.work = work
        self.procs = procs
        self.root = os.path.join(work, "demo")
        self.folder = os.path.join(self.root, "client")
        self.bank_folder = os.path.join(self.root, "bank")
        self.home = os.path.join(work, "home")
        runtime = os.path.join(work, "runtime")
        os.makedirs(self.home, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        # The programs' environment: the installation, and a home of the run's
        # own so that nothing reaches the user's profile.
        self.env = {"HOME": self.home, "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                    "XDG_RUNTIME_DIR": runtime, "ORN_PROGRAM_DIR": self.folder,
                    "ORN_PROFILE": os.path.join(self.folder, "profile.ini")}
        self.bank = None

    def program(self, name):
        path = os.path.join(self.bin, name)
        if not os.access(path, os.X_OK):
            raise StepFailed("the program %s is not built" % path)
        return path

    def setup(self):
        log_path = os.path.join(self.work, "setup.log")
        argv = [self.program("demobank"), "--setup", self.root]
        if self.server:
            argv += ["--service", Server.SERVICE, "--service-file", self.server.make(self.work, log_path)]
        with open(log_path, "ab") as out:
            r = subprocess.run(argv, env=clean_env(self.env),
                               stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                               preexec_fn=_die_with_parent)
        if r.returncode != 0 or not os.path.isdir(self.folder):
            raise StepFailed("demobank --setup did not make the demo installation (exit %d; see %s)"
                             % (r.returncode, log_path))
        if self.server:
            self.server.own_logins(self.folder)

    def bare(self):
        """A plain installation (the program folder's modules, a fresh
        database) so that the steps it allows still run while the demo
        set-up is missing; the test has failed already."""
        shutil.rmtree(self.root, ignore_errors=True)
        os.makedirs(os.path.join(self.folder, "Res"))
        for sub in ("", "Res"):
            src = os.path.join(self.bin, sub)
            for name in os.listdir(src):
                path = os.path.join(src, name)
                if os.path.isfile(path):
                    os.symlink(path, os.path.join(self.folder, sub, name))
        open(os.path.join(self.folder, "Setup.ini"), "w").close()

    def start_bank(self):
        log_path = os.path.join(self.work, "demobank.log")
        self.bank = self.procs.start("demobank", [self.program("demobank"), self.bank_folder],
                                     clean_env(self.env), log_path)

        def listening():
            if self.bank.poll() is not None:
                raise StepFailed("the demo bank ended with code %d (see %s)" % (self.bank.returncode, log_path))
            with open(log_path, errors="replace") as f:
                return "listening" in f.read()
        until(listening, "the demo bank's line saying where it listens")

    def database(self):
        path = ini_value(os.path.join(self.folder, "Setup.ini"), "Database", "File") or "data/client.db"
        path = path.replace("\\", "/")
        return path if os.path.isabs(path) else os.path.join(self.folder, path)

    def bank_log(self):
        """The demo bank's log: a line for each query it took ("<code> <ID>:
        accepted", "refused: ..." or "...: <why>, no answer")."""
        path = os.path.join(self.bank_folder, "demobank.log")
        if not os.path.exists(path):
            return []
        with open(path, errors="replace") as f:
            return f.read().splitlines()

    def limit(self):
        """The demo bank's amount limit, from its settings."""
        value = ini_value(os.path.join(self.bank_folder, "demobank.ini"), "Rules", "Limit")
        try:
            return float(value) if value else None
        except ValueError:
            return None


def ini_value(path, section, key):
    if not os.path.exists(path):
        return None
    current = None
    with open(path, errors="replace") as f:
        for line in f:
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1].strip().lower()
            elif current == section.lower() and "=" in line:
                k, v = line.split("=", 1)
                if k.strip().lower() == key.lower():
                    return v.strip()
    return None


def set_ini_value(path, section, key, value):
    """Sets a value of an ini file as a person edits it: the line in place."""
    with open(path, errors="surrogateescape") as f:
        lines = f.read().splitlines()
    current, at, end = None, None, None
    for i, line in enumerate(lines):
        t = line.strip()
        if t.startswith("[") and t.endswith("]"):
            current = t[1:-1].strip().lower()
            if current == section.lower():
                end = i + 1
        elif current == section.lower():
            end = i + 1
            if "=" in t and t.split("=", 1)[0].strip().lower() == key.lower():
                at = i
    if at is not None:
        lines[at] = "%s=%s" % (key, value)
    elif end is not None:
        lines.insert(end, "%s=%s" % (key, value))
    else:
        lines += ["[%s]" % section, "%s=%s" % (key, value)]
    with open(path, "w", errors="surrogateescape") as f:
        f.write("\n".join(lines) + "\n")


# ------------------------------------------------------------ the database


class Server:
    """The run's own database on a PostgreSQL server: made by
    scripts/make-database, named to the installation by a service of its
    list, read with psql, dropped after the run."""

    SERVICE = "road"

    def __init__(self, source, build, host, port, user):
        self.source, self.build = source, build
        self.host, self.port, self.user = host, port, user
        self.name = "orn_road_%d" % os.getpid()
        # The administrator's login of the office's database: a role of the
        # server, whose password the server checks at the logon.
        self.login = self.name + "_admin"
        self.made = False

    def psql(self, database, script, variables=()):
        """Runs a script through psql; its values are psql variables, quoted by psql."""
        argv = ["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", self.host, "-p", str(self.port),
                "-U", self.user, "-d", database]
        for name, value in variables:
            argv += ["-v", "%s=%s" % (name, value)]
        return subprocess.run(argv, input=script, capture_output=True, text=True, timeout=60)

    def make(self, work, log_path):
        env = dict(os.environ, ORN_BUILD_DIR=self.build)
        with open(log_path, "ab") as out:
            r = subprocess.run([os.path.join(self.source, "scripts", "make-database"), "--host", self.host,
                                "--port", str(self.port), "--user", self.user, "--name", self.name,
                                "--sslmode", "disable", "--admin", self.login], env=env,
                               input=(NEW_PASSWORD + "\n").encode(), stdout=out, stderr=subprocess.STDOUT)
        if r.returncode != 0:
            raise StepFailed("scripts/make-database did not make the run's database (see %s)" % log_path)
        self.made = True
        path = os.path.join(work, "pg_service.conf")
        with open(path, "w") as f:
            f.write("[%s]\nhost=%s\nport=%s\ndbname=%s\nuser=%s\nsslmode=disable\n"
                    % (self.SERVICE, self.host, self.port, self.name, self.user))
        return path

    def own_logins(self, folder):
        """The installation's list names the server and the database and no
        login: each user logs on to the server as himself (the set-up wrote
        the passport as the maker)."""
        with open(os.path.join(folder, "pg_service.conf"), "w") as f:
            f.write("[%s]\nhost=%s\nport=%s\ndbname=%s\nsslmode=disable\n"
                    % (self.SERVICE, self.host, self.port, self.name))

    def drop(self):
        if self.made:
            self.psql("postgres", "DROP DATABASE IF EXISTS :\"db\" WITH (FORCE);\n", [("db", self.name)])
            script = "".join("DROP ROLE IF EXISTS :\"r%d\";\n" % i for i in range(5))
            roles = [self.login] + [self.name + suffix for suffix in ("_users", "_admins", "_owner", "_logins")]
            self.psql("postgres", script, [("r%d" % i, r) for i, r in enumerate(roles)])


class Db:
    """Reads the installation's database with sqlite3 alone."""

    def __init__(self, path):
        self.path = path

    def rows(self, sql, args=()):
        if not os.path.exists(self.path):
            return []
        con = sqlite3.connect("file:%s?mode=ro" % self.path, uri=True, timeout=10)
        try:
            return con.execute(sql, args).fetchall()
        except sqlite3.OperationalError as e:
            if "locked" in str(e) or "no such table" in str(e):
                return []
            raise
        finally:
            con.close()

    def value(self, sql, args=()):
        r = self.rows(sql, args)
        return r[0][0] if r else None


    def order(self, number):
        """The payment order of that number: (ID, Status), or None."""
        r = self.rows("SELECT q.ID, q.Status FROM OrnQuery q JOIN OrnQueryInputParam p ON p.QueryID = q.ID "
                      "WHERE q.QueryType = 9 AND p.NameParam = 'N_plt' AND p.Value = ? ORDER BY q.ID DESC",
                      (number,))
        return r[0] if r else None

    def param(self, query, name):
        return self.value("SELECT Value FROM OrnQueryInputParam WHERE QueryID = ? AND NameParam = ?",
                          (query, name))

    def status(self, query):
        return self.value("SELECT Status FROM OrnQuery WHERE ID = ?", (query,))

    def history(self, query):
        return [r[0] for r in self.rows("SELECT Status FROM OrnQueryStateHistory WHERE QueryID = ? "
                                        "ORDER BY ChangeTime", (query,))]

    def signatures(self, query):
        return self.value("SELECT count(*) FROM OrnQuerySign WHERE QueryID = ?", (query,)) or 0

    def answers(self, query):
        return [r[0] for r in self.rows("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = ? ORDER BY NumLine",
                                        (query,))]

    def answered(self, query):
        """The bank's answer has been stored: answer lines and a status past sending."""
        return bool(self.answers(query)) and self.status(query) not in (PREPARED, READY, SENT)

    def query_types(self):
        """The journal's list of query types as "Добавление нового запроса"
        shows it: every type but the read-only ones, in the order of their
        numbers, each as "<number> - <name>"."""
        return ["%d - %s" % (t, n) for t, n in
                self.rows("SELECT QueryType, Name FROM OrnQueryTypes WHERE Mode <> 'ReadOnly' ORDER BY QueryType")]

    def tasks(self):
        """The task menu's items in order, as the host lists them (those naming an entry point)."""
        return self.rows("SELECT ModuleName, Caption, ModulePath FROM DLLFunc WHERE ModulePath <> '' "
                         "ORDER BY FuncNo")


class ServerDb(Db):
    """Reads the installation's database on the server with psql alone: the
    rows come as JSON, so numbers stay numbers and texts texts."""

    def __init__(self, server):
        self.server = server

    def rows(self, sql, args=()):
        parts = sql.split("?")
        if len(parts) != len(args) + 1:
            raise ValueError("placeholders and values differ: " + sql)
        text = parts[0] + "".join(":'v%d'%s" % (i, part) for i, part in enumerate(parts[1:]))
        script = "SELECT coalesce(json_agg(r), '[]') FROM (%s) r;\n" % text
        r = self.server.psql(self.server.name, script, [("v%d" % i, a) for i, a in enumerate(args)])
        if r.returncode != 0:
            if "does not exist" in r.stderr:
                return []
            raise StepFailed("psql: " + r.stderr.strip())
        # Each row an object of its columns in their order.
        return [tuple(row.values()) for row in json.loads(r.stdout.strip() or "[]")]


# ------------------------------------------------------------ the road


class Road:
    def __init__(self, args):
        self.args = args
        self.root = args.source
        self.build = args.build
        self.procs = Processes()
        self.failures = []
        self.step_name = None
        stamp = time.strftime("%Y%m%d-%H%M%S")
        self.shots = args.shots or os.path.join(self.build, "desktop-shots", "%s-%d" % (stamp, os.getpid()))
        os.makedirs(self.shots, exist_ok=True)
        self.work = tempfile.mkdtemp(prefix="orn-desktop-")
        self.desk = Desktop(self.procs, self.work, self.shots, args.screen)
        self.server = None
        if args.engine == "postgresql":
            self.server = Server(self.root, self.build, os.environ["ORN_TEST_PG_HOST"],
                                 os.environ["ORN_TEST_PG_PORT"], os.environ.get("ORN_TEST_PG_USER", ""))
        self.inst = Installation(self.build, self.work, self.procs, self.server)
        self.client = None
        self.db = None
        self.a11y = None
        self.register_seen = False
        self.started = time.monotonic()

    # -------------------------------------------------- steps

    def step(self, name):
        self.step_name = name
        log("step: %s (%d s)" % (name, time.monotonic() - self.started))

    def watch_client(self):
        if self.client and self.client.poll() is not None:
            raise StepFailed("OrnClient ended with code %d (see %s)"
                             % (self.client.returncode, os.path.join(self.work, "client.log")))

    def boxes(self):
        """Message boxes on the screen: a second window titled like the main
        one (the program's own boxes) or one of the modules' box titles."""
        found = []
        for title in ("^Ошибка$", "^Сообщение$", "^Внимание$", "^Предупреждение$", "^Сообщение сервера",
                      "^AvCryptMail$"):
            found += self.desk.search(title)
        if len(self.desk.search("^Клиент-банк$")) > 1:
            found.append("Клиент-банк")
        return found

    def answer_then_no_box(self):
        self.answer_boxes()
        self.no_box()

    def no_box(self):
        self.watch_client()
        shown = self.boxes()
        if shown:
            raise StepFailed("a message box came instead (%s)" % ", ".join(
                self.desk.name(w) if w.isdigit() else w for w in shown))

    def wait_window(self, title):
        return self.desk.window(title, watch=self.no_box)

    def focus(self, title):
        w = self.wait_window(title)
        self.desk.activate(w)
        return w

    def start_client(self):
        env = clean_env(dict(self.inst.env, DISPLAY=self.desk.env["DISPLAY"], QT_QPA_PLATFORM="xcb",
                             DBUS_SESSION_BUS_ADDRESS=self.desk.env["DBUS_SESSION_BUS_ADDRESS"],
                             QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8"))
        self.client = self.procs.start("OrnClient", [os.path.join(self.build, "bin", "OrnClient")], env,
                                       os.path.join(self.work, "client.log"))
        self.desk.watch = self.watch_client
        self.a11y = Accessibility(self.desk)

    def log_on(self):
        self.step("the logon dialog")
        self.focus("^Вход в систему$")
        if self.server:
            # The server checks the administrator's login and the password
            # scripts/make-database gave it.
            self.desk.type(self.server.login)
            self.desk.key("Tab")
            self.desk.type(NEW_PASSWORD)
            self.desk.key("Return")
            self.step("the main window after the logon")
            self.desk.program = self.focus("^Клиент-банк$")
            return
        self.desk.type(USER)
        self.desk.key("Tab")  # an empty password: the first logon asks for a new one
        self.desk.key("Return")
        self.step("the new password, twice")
        self.focus("^Новый пароль$")
        self.desk.type(NEW_PASSWORD)
        self.desk.key("Tab")
        self.desk.type(NEW_PASSWORD)
        self.desk.key("Return")
        self.step("the main window after the logon")
        self.desk.program = self.focus("^Клиент-банк$")
        until(lambda: self.db.value("SELECT count(*) FROM OrnLogins WHERE LoginName = ? AND Hash <> ''", (USER,)),
              "the new password stored", self.no_box)

    def task(self, module, entry):
        """Chooses the task of that module's entry point in the menu "Задачи"
        by keys: Alt+З, then down to it."""
        tasks = self.db.tasks()
        index = next((i for i, (m, _, e) in enumerate(tasks)
                      if m.upper() == module.upper() and e == entry), None)
        if index is None:
            raise StepFailed('the task menu has no task %s of %s (its items: %s)'
                             % (entry, module, ", ".join(c for _, c, _ in tasks)))
        self.focus("^Клиент-банк$")
        self.desk.menu("Cyrillic_ze")
        if index:
            self.desk.key(*["Down"] * index)
        self.desk.key("Return")

    def open_journal(self):
        self.step('the journal "Все запросы" from the task menu')
        self.task("RAVENTHAL.DLL", "RunAllQuery")
        self.focus("^Параметры просмотра запросов$")
        self.desk.key("Return")
        self.desk.gone("^Параметры просмотра запросов$", watch=self.no_box)
        self.journal_ready()

    def journal_ready(self):
        """Waits until every journal window has read its rows: its status bar
        says "Готово!" (while it reads them it takes no command), as a
        screen reader hears it; the program has taken the keys sent before."""
        def ready():
            self.desk.idle()
            # A journal window's title names its period (the menu's item does not).
            journals = self.a11y.names_within(r"^Все запросы \(")
            return journals and all("Готово!" in names for names in journals)
        until(ready, 'the journal\'s rows ("Готово!" in its status bar)', self.no_box)

    def choose_type(self, name):
        """Chooses the query type of that name in the list of "Добавление
        нового запроса" as a user does: from the top of the list down to it."""
        types = self.db.query_types()
        index = next((i for i, t in enumerate(types) if t.split(" - ", 1)[-1] == name), None)
        if index is None:
            raise StepFailed('the list of query types has no "%s" (its items: %s)' % (name, ", ".join(types)))
        self.desk.key("Home", *["Down"] * index)
        self.desk.key("Return")

    def open_chooser(self):
        """Insert in the journal, once it shows its rows: the list of query types to add."""
        self.focus("^Клиент-банк$")
        self.journal_ready()
        self.desk.key("Insert")
        self.focus("^Добавление нового запроса$")

    def new_order(self, order):
        self.step("order %s: Insert in the journal, the payment order chosen" % order.number)
        self.open_chooser()
        self.choose_type(PAYMENT_ORDER)
        self.step("order %s: typed into the form" % order.number)
        self.focus("^Платежное поручение")
        # The number field has the focus: its proposed number is replaced.
        self.desk.key("End", "shift+Home")
        self.desk.type(order.number)
        # Tab walks date, "Срочно", payer UNP, payer, payer's bank, bank code,
        # debit account to the amount.
        self.desk.key(*["Tab"] * 8)
        self.desk.type(order.amount)
        self.desk.key("Tab")
        self.desk.type(PAYEE)
        self.desk.key("Tab")
        self.desk.type(PAYEE_UNP)
        self.desk.key("Tab")
        self.desk.type("D")  # the payee's bank: the list's item "DEMOBY2X - ..."
        self.desk.key("Tab")
        self.desk.type(PAYEE_IBAN)
        # On through the execution date, the payment queue and its button and
        # the amount in words to the purpose.
        self.desk.key(*["Tab"] * 5)
        self.desk.type(PURPOSE)
        self.desk.shot("order-%s-typed" % order.number)
        self.desk.key("ctrl+Return")  # OK
        self.step("order %s: stored by OK" % order.number)
        self.desk.gone("^Платежное поручение", watch=self.no_box)
        row = until(lambda: self.db.order(order.number), "the stored order", self.no_box)
        order.id = row[0]
        self.check(row[1] == PREPARED, "order %s stored with status %s, not %d" % (order.number, row[1], PREPARED))
        for name, want in (("004", order.stored), ("KorName", PAYEE), ("UNNRec", PAYEE_UNP),
                           ("KorAcc", PAYEE_IBAN), ("MFO2", "DEMOBY2X"), ("NaznText", PURPOSE)):
            got = self.db.param(order.id, name)
            self.check(got == want, "order %s: parameter %s is %r, typed %r" % (order.number, name, got, want))

    def currency_order(self):
        """The currency order's form as a user opens it from the journal, kept
        as a screenshot of the whole screen, then closed without storing."""
        self.look_at_form(CURRENCY_ORDER, "currency order", "currency-order")

    def swift_transfer(self):
        """The same with the SWIFT transfer's form (48)."""
        self.look_at_form(SWIFT_TRANSFER, "SWIFT transfer", "swift-48")

    def look_at_form(self, type_name, what, shot):
        self.step("the %s's form opened from the journal" % what)
        self.open_chooser()
        self.choose_type(type_name)
        form = "^%s" % type_name
        self.focus(form)
        self.desk.shot(shot)
        self.step("the %s's form closed by Escape without storing" % what)

        def closed():
            self.watch_client()
            shown = self.desk.search(form)
            if not shown:
                return True
            # A question whether to leave it unsaved is answered by Escape too.
            boxes = [w for w in self.boxes() if w.isdigit()]
            self.desk.activate(boxes[-1] if boxes else shown[-1])
            self.desk.key("Escape")
            return False
        until(closed, "the %s's form to close" % what)

    def key_password(self):
        """The demo key's password, typed where a window asks for it."""
        self.watch_client()
        for w in self.desk.search("пароль|ключ|password"):
            name = self.desk.name(w)
            self.desk.shot("key-password")
            self.desk.activate(w)
            self.desk.type(KEY_PASSWORD)
            self.desk.key("Return")
            until(lambda: w not in self.desk.search("^%s$" % re.escape(name)),
                  'the window "%s" to close' % name, self.watch_client)

    def answer_boxes(self):
        """What a person does with the windows a session brings: the key's
        password where it is asked for, OK to a report or a message (each
        shown is kept as a screenshot)."""
        self.key_password()
        for w in self.boxes():
            if not w.isdigit():
                w = self.desk.search("^Клиент-банк$")[-1]
            name = self.desk.name(w)
            self.desk.shot("box")
            log("  a window came: %s (%s); OK" % (name, self.desk.last_shot))
            self.desk.activate(w)
            self.desk.key("Return")
        for w in self.desk.search("^Расширенный отчет$"):
            self.desk.shot("report")
            self.desk.activate(w)
            self.desk.key("Escape")
        # The journal asks whether to work on the queries the bank sent that
        # wait for the user (the register of documents): the first time "Да",
        # and the register is looked at; later not now ("Нет").
        for w in self.desk.search("^Новые сообщения$"):
            self.desk.shot("new-messages")
            self.desk.activate(w)
            if self.register_seen:
                log("  a window came: Новые сообщения (%s); Нет" % self.desk.last_shot)
                self.desk.key("Tab", "space")
            else:
                log("  a window came: Новые сообщения (%s); Да" % self.desk.last_shot)
                self.desk.key("Return")
                self.register()

    def register(self):
        """The register of documents for financing, opened by "Да": its list
        of requested documents is read as assistive technology reads it, a
        line for each, and Escape ("Закрыть") closes it."""
        self.register_seen = True
        outer, self.step_name = self.step_name, None
        self.step("the bank's register of documents for financing, opened by \"Да\"")
        w = self.wait_window(REGISTER)
        title = self.desk.name(w)
        self.desk.activate(w)
        self.desk.shot("register")
        # Its grid's cells are read too: each requested document's line
        # starts with its type.
        pattern = r"^(%s) - " % "|".join(map(str, REQUESTED_TYPES))

        def read():
            names = set().union(*self.a11y.names_within(REGISTER, many=500) or [set()])
            return sorted(n for n in names if re.match(pattern, n))
        lines = until(read, "the register's lines of requested documents", self.no_box)
        log('  the register "%s" lists: %s' % (title, " | ".join(lines)))
        listed = {int(n.split(" ", 1)[0]) for n in lines}
        self.check(listed == set(REQUESTED_TYPES), "the register's grid lists %s, not the requested %s"
                   % (sorted(listed), sorted(REQUESTED_TYPES)))
        self.check(re.search(r"№ \d+$", title), 'the register\'s title "%s" names no number' % title)
        self.escape_closes(REGISTER, "the register")
        self.step_name = outer

    def escape_closes(self, title, what):
        """Escape in the window of that title closes it: gone once the
        program has taken the key."""
        self.desk.key("Escape")
        for _ in range(3):
            if not self.desk.search(title):
                return
            self.desk.idle()
        raise StepFailed("Escape did not close %s" % what)

    def print_in_viewer(self):
        """A request whose print goes through the RTF viewer (200), stored by
        OK from its form; F4 on its row shows it in the viewer with its
        buttons, and Escape closes the viewer."""
        self.open_journal()
        self.step("the card numbers request (200): Insert, chosen, stored by OK")
        self.open_chooser()
        self.choose_type(CARD_NUMBERS)
        form = "^%s - добавление$" % CARD_NUMBERS
        self.focus(form)
        self.desk.key("ctrl+Return")
        self.desk.gone(form, watch=self.no_box)
        row = until(lambda: self.db.rows("SELECT ID FROM OrnQuery WHERE QueryType = 200 ORDER BY ID DESC"),
                    "the stored card numbers request", self.no_box)
        request = Order("card numbers request", "", "", True)
        request.id = row[0][0]
        self.step("the card numbers request shown by F4 in the viewer, closed by Escape")
        self.to_row(request)
        self.desk.key("F4")
        viewer = "^Документ( - .*)?$"
        w = self.wait_window(viewer)
        self.desk.activate(w)
        self.desk.shot("viewer-200")
        names = set().union(*self.a11y.names_within(viewer) or [set()])
        for button in ("Печать", "Экспорт"):
            self.check(button in names, 'the viewer has no button "%s" (it tells: %s)'
                       % (button, " | ".join(sorted(n for n in names if n)[:40])))
        self.escape_closes(viewer, "the viewer")

    def parameters_window(self, order):
        """"Входные/выходные параметры" of an order from the journal's menu
        "Запрос" in the menu bar, on its row: the window "Параметры документа
        ..." opens; Escape closes it."""
        self.step('the order\'s parameters window from the menu bar ("Запрос")')
        self.to_row(order)
        # "Окно" by its letter, then the next menu, the journal's own (it opens with its first item active).
        self.desk.menu("Cyrillic_o")
        before = self.desk.visible()
        self.desk.key("Right")
        until(lambda: self.desk.visible() - before, 'the journal\'s menu "Запрос" in the menu bar', self.no_box)
        # Up from the menu's first item round to its end, then past the six
        # items below it (the greyed ones above it depend on the journal's
        # state; these do not for a prepared order).
        self.desk.key(*["Up"] * 7)
        self.desk.key("Return")
        title = r"^Параметры документа .*\(ID: %d\)$" % order.id
        until(lambda: self.a11y.names_within(title), "the parameters window of order %s" % order.number,
              self.no_box)
        self.desk.idle()
        self.desk.shot("parameters-window")
        self.desk.key("Escape")
        if self.a11y.names_within(title):
            log("  Escape left the parameters window open; Ctrl+F4 closes it")
            self.desk.key("ctrl+F4")
        until(lambda: not self.a11y.names_within(title), "the parameters window to close", self.no_box)

    def leave(self):
        """"Задачи" -> "Выход" once: the exit check names what waits for the
        user; "Выход" there ends the program."""
        self.step('OrnClient ended by "Задачи" - "Выход"')
        self.focus("^Клиент-банк$")
        self.desk.menu("Cyrillic_ze")
        self.desk.key("Up", "Return", wait=False)  # the menu's last item
        checks = []

        def ended():
            if self.client.poll() is not None:
                return True
            for w in self.desk.search("^Проверка$"):
                if w not in checks:
                    checks.append(w)
                    self.desk.shot("exit-check")
                self.desk.activate(w)
                self.desk.key("Escape", wait=False)
            return False
        until(ended, 'OrnClient to end after "Выход"')
        # The register waits for the user: the check names it, once.
        self.check(len(checks) == 1, "the exit check came %d times, not once" % len(checks))

    def sign(self, orders):
        self.step("the orders signed from the journal (+)")
        self.focus("^Клиент-банк$")
        # The journal lists the queries by their ID: down from the first row
        # to the first of these orders; "+" signs the current order and moves
        # on to the next row.
        orders = sorted(orders, key=lambda o: o.id)
        above = self.db.value("SELECT count(*) FROM OrnQuery WHERE ID < ?", (orders[0].id,))
        self.journal_ready()
        self.desk.key("ctrl+Home", *["Down"] * above)
        for order in orders:
            self.desk.key("plus")
            until(lambda: self.db.status(order.id) == READY and self.db.signatures(order.id),
                  "order %s signed (status %d with a signature)" % (order.number, READY),
                  lambda: (self.key_password(), self.no_box()))
            self.focus("^Клиент-банк$")
            self.journal_ready()

    # Sessions in a row that may change nothing before the exchange fails.
    IDLE_SESSIONS = 3

    def exchange(self, orders):
        """Mail sessions from the task menu until the bank's answers are
        stored: each session is waited for to its end as its window tells
        it; between two, the bank is waited for until its log says it
        answered every query it was sent."""
        self.step("the mail exchange from the task menu until the bank answers")
        sessions = idle = 0
        while not all(self.db.answered(o.id) for o in orders):
            if idle == self.IDLE_SESSIONS:
                raise StepFailed("%d mail sessions in a row changed nothing; statuses: %s"
                                 % (idle, self.statuses(orders)))
            sessions += 1
            before = self.statuses(orders)
            self.answer_boxes()
            self.task("BRENNOX.DLL", "Brennox")
            w = self.wait_window("^Отправить/получить почту$")
            self.desk.activate(w)
            self.desk.key("Return")  # OK starts the session
            ended = until(self.session_ended, "the end of mail session %d as its window says it" % sessions)
            log("  session %d: %s; statuses %s" % (sessions, ended, self.statuses(orders)))
            self.close_mail()
            # What the closed session leaves on the screen is answered once
            # the program has come round to showing it.
            self.desk.idle()
            self.answer_boxes()
            idle = idle + 1 if self.statuses(orders) == before else 0
            sent = [o for o in orders if self.db.status(o.id) == SENT]
            if sent:
                until(lambda: self.bank_answered(sent), "the demo bank's answers to %s in its log"
                      % ", ".join(str(o.id) for o in sent), self.answer_then_no_box)

    def session_ended(self):
        """What the mail window says once its session is over, or None."""
        self.answer_boxes()
        self.desk.idle()
        return self.a11y.find(r"^Отправить/получить почту$", r"^(Обработка завершена|Сеанс обмена прерван)")

    def bank_answered(self, queries):
        """Whether the demo bank's log says it answered each of the queries;
        a query it could not answer fails the road with the bank's reason."""
        lines = self.inst.bank_log()
        for q in queries:
            said = [line for line in lines if re.search(r" %d: " % q.id, line)]
            for line in said:
                if line.endswith("no answer"):
                    raise StepFailed("the demo bank did not answer query %d: %s" % (q.id, line))
            if not said:
                return False
        return True

    def close_mail(self):
        # Closing while the session works is refused with a question: not now.
        def closed():
            if not self.desk.search("^Внимание$"):
                self.answer_boxes()
            for w in self.desk.search("^Внимание$"):
                self.desk.activate(w)
                self.desk.key("Escape")
            mail = self.desk.search("^Отправить/получить почту$")
            if not mail:
                return True
            self.desk.activate(mail[-1])
            self.desk.key("Escape")
            return False
        until(closed, "the mail window to close after its session")

    def statuses(self, orders):
        return {o.number: self.db.status(o.id) for o in orders}

    def check_answers(self, orders, sent_by):
        self.step("the bank's answers in the database (%s)" % sent_by)
        for o in orders:
            history = self.db.history(o.id)
            status = self.db.status(o.id)
            text = " | ".join(self.db.answers(o.id))
            log("  order %s: statuses %s, the bank's answer: %s" % (o.number, history, text))
            self.check(READY in history and SENT in history,
                       "order %s was not signed and sent (its statuses: %s)" % (o.number, history))
            if o.accepted:
                self.check(status == ACCEPTED and "Result=Принято" in text,
                           "order %s should be accepted (status %d); status %s, the bank answered: %s"
                           % (o.number, ACCEPTED, status, text))
            else:
                self.check(status == REFUSED and "Result=Отказано" in text and
                           re.search(r"Reason=[^|]*превышает предел", text),
                           "order %s should be refused for its amount (status %d, with the reason); status %s, "
                           "the bank answered: %s" % (o.number, REFUSED, status, text))

    def statement(self, orders):
        """A statement of today for the demo account, requested from the
        journal, signed and sent: the statement the bank sends back lists
        the orders it accepted."""
        self.open_journal()
        self.step("the statement of today: Insert in the journal, the day statement chosen")
        self.open_chooser()
        self.choose_type(DAY_STATEMENT)
        self.step("the statement's date typed into its form")
        self.focus("^%s - добавление$" % DAY_STATEMENT)
        # Typed with its dots over the proposed date, as people write dates.
        self.desk.type(time.strftime("%d.%m.%Y"))
        self.desk.shot("statement-typed")
        self.desk.key("Tab", "Return")  # on to OK, and OK
        self.desk.gone("^%s - добавление$" % DAY_STATEMENT, watch=self.no_box)
        row = until(lambda: self.db.rows("SELECT ID FROM OrnQuery WHERE QueryType = 3 ORDER BY ID DESC"),
                    "the stored statement request", self.no_box)
        request = Order("statement", "", "", True)
        request.id = row[0][0]
        stored = self.db.param(request.id, "Date") or ""
        self.check(re.sub(r"\D", "", stored) in (time.strftime("%d%m%Y"), time.strftime("%Y%m%d")),
                   "the statement's date typed %s is stored as %r" % (time.strftime("%d.%m.%Y"), stored))
        self.let_go(request)
        self.exchange([request])
        self.desk.shot("journal-with-statement")
        self.step("the statement in the database")
        status = self.db.status(request.id)
        lines = self.db.answers(request.id)
        log("  statement request %s: status %s, %d answer lines" % (request.id, status, len(lines)))
        self.check(status == ANSWERED, "the statement request should be answered (status %d); status %s"
                   % (ANSWERED, status))
        for o in orders:
            listed = "DocID=%s" % o.id in lines
            self.check(listed == o.accepted, "the statement %s order %s (accepted: %s); its lines: %s"
                       % ("does not list" if o.accepted else "lists", o.number, o.accepted, " | ".join(lines)))

    def to_row(self, query):
        """The journal's current row moved to the query (the rows stand by their IDs)."""
        self.focus("^Клиент-банк$")
        self.journal_ready()
        above = self.db.value("SELECT count(*) FROM OrnQuery WHERE ID < ?", (query.id,))
        self.desk.key("ctrl+Home", *["Down"] * above)

    def let_go(self, request):
        self.step("the %s signed from the journal (+)" % request.number)
        self.to_row(request)
        self.desk.key("plus")
        until(lambda: self.db.status(request.id) == READY,
              "the %s ready to send (status %d)" % (request.number, READY),
              lambda: (self.key_password(), self.no_box()))

    def statement_window(self):
        """A statement with attachments of today (400), requested, signed and
        sent; F4 on the answered request, "Документы полученные на запрос":
        the statement's window lists the documents of the day."""
        self.open_journal()
        self.step("the statement with attachments: Insert, the request chosen, today typed")
        self.open_chooser()
        self.choose_type(ATTACHED_STATEMENT)
        form = "^Запрос приложения к выписке за период - добавление$"
        self.focus(form)
        today = time.strftime("%d%m%Y")
        self.desk.type(today)
        self.desk.key("Tab")
        self.desk.type(today)
        self.desk.key("ctrl+Return")  # Enter alone moves on to the next field
        self.desk.gone(form, watch=self.no_box)
        row = until(lambda: self.db.rows("SELECT ID FROM OrnQuery WHERE QueryType = 400 ORDER BY ID DESC"),
                    "the stored statement request with attachments", self.no_box)
        request = Order("statement request with attachments", "", "", True)
        request.id = row[0][0]
        if self.db.status(request.id) != READY:
            self.let_go(request)
        self.exchange([request])
        self.check(self.db.status(request.id) == ANSWERED, "the statement request with attachments should be "
                   "answered (status %d); status %s" % (ANSWERED, self.db.status(request.id)))
        archive = os.path.join(self.inst.folder, "Docs", "%d.zip" % request.id)
        self.check(os.path.exists(archive), "the answer's archive %s was not kept" % archive)
        self.step("the statement's window: F4, \"Документы полученные на запрос\", OK")
        self.open_journal()
        self.to_row(request)
        self.desk.key("F4")
        w = self.wait_window("^Ответы на запрос$")
        self.desk.activate(w)
        self.desk.key("Down", "Return")  # the second choice, OK
        self.desk.gone("^Ответы на запрос$", watch=self.no_box)
        # The window opens inside the main window, with no window of its own,
        # and reads its rows on a worker: its status bar says "Готово!" once
        # it shows them, as a screen reader hears it.
        a11y = self.a11y
        try:
            until(lambda: a11y.find(r"^Приложения к выписке по счету ", "^Готово!$"),
                  "the statement window's \"Готово!\"", self.no_box)
        except (StepFailed, TooLong):
            log("  the accessibility bus %s; the names read last: %s"
                % (a11y.address, " | ".join(getattr(a11y, "seen", [])[:300])))
            raise
        self.desk.shot("statement-window")

    def kaldrin(self, orders):
        self.step("the same exchange by Kaldrin without a display")
        # As the user does: the agent logs on as the user chosen at the first
        # logon, with that password (typed in the clear, kept protected by
        # the agent), and runs a session every few seconds.
        ini = os.path.join(self.inst.folder, "Kaldrin.ini")
        set_ini_value(ini, "Connect", "Login", self.server.login if self.server else USER)
        set_ini_value(ini, "Connect", "Password", NEW_PASSWORD)
        set_ini_value(ini, "Common", "Interval", "5")
        env = clean_env(dict(self.inst.env, LANG="C.UTF-8"))
        log_path = os.path.join(self.work, "kaldrin.log")
        agent = self.procs.start("Kaldrin", [self.inst.program("Kaldrin")], env, log_path)

        def watch():
            if agent.poll() is not None:
                raise StepFailed("Kaldrin ended with code %d (see %s)" % (agent.returncode, log_path))
        until(lambda: all(self.db.answered(o.id) for o in orders), "the bank's answers through Kaldrin", watch)
        self.procs.stop(agent)
        with open(log_path, errors="replace") as f:
            said = f.read().strip()
        self.check(said, "Kaldrin ran without a display and said nothing on its standard error")
        self.check(NEW_PASSWORD not in said, "Kaldrin wrote the login's password out")

    # -------------------------------------------------- the lists and checks of three forms

    # The guarantee application, the corporate card application and the text
    # message to a transfer, as the journal's list names them.
    GUARANTEE = "Заявление на выдачу банковской гарантии"
    CARD_APPLICATION = "Заявление на выпуск корпоративной карточки"
    TEXT_MESSAGE = "Текстовое сообщение к переводу"

    def demo_forms(self):
        """What the demo installation lets a person store: the guarantee
        application (164) with its beneficiary's country chosen from the
        list, the corporate card application (254) with its contract chosen
        in "Выбор: Номера контракта и валюты", each stored by OK; and an empty
        text message to a transfer (191) refused on Ctrl+Enter, naming its
        text field, the form left open."""
        self.guarantee_application()
        self.card_application()
        self.empty_text_message()

    def click(self, where):
        """A click of the mouse at a point of the screen, once the program
        has taken what it was sent before."""
        self.desk.idle()
        self.desk.run(["xdotool", "mousemove", "--sync", str(where[0]), str(where[1]), "click", "1"])
        self.desk.idle()

    def click_named(self, within, name, nth=0):
        """A click on the middle of the object (a button, a radio button, a
        box) of that name inside the window of that title."""
        found = [o for o in self.a11y.objects(within) if o.name == name]
        if len(found) <= nth:
            raise StepFailed('the window "%s" shows no "%s"' % (within, name))
        self.click(found[nth].middle())

    def type_after(self, within, label, text, nth=0, clear=False):
        """Into the field right of its label, clicked as a person clicks it."""
        found = [o for o in self.a11y.objects(within) if o.name == label]
        if len(found) <= nth:
            raise StepFailed('the window "%s" shows no label "%s"' % (within, label))
        o = found[nth]
        self.click((o.x + o.w + 12, o.y + o.h // 2))
        if clear:
            self.desk.key("End", "shift+Home")
        self.desk.type(text)

    def in_sight(self, form, o):
        """The object brought into the form's sight by the wheel, as a person
        scrolls to it; its place on the screen then."""
        win = form[0]
        top, bottom = win.y + 4, win.y + win.h - 50
        # The form's scroll bar: a page at a time through its track, a line
        # at a time by its arrows once the object is near.
        bar = next((b for b in form if not b.name and b.w < 24 and b.h > win.h // 2), None)
        for _ in range(120):
            x, y, w, h = self.a11y.extents(o.node)
            if y >= top and y + h <= bottom:
                return A11yObject(o.node, o.name, x, y, w, h)
            if not bar:
                raise StepFailed('"%s" lies out of its form\'s sight, and the form shows no scroll bar' % o.name)
            mid = bar.x + bar.w // 2
            down = y + h > bottom
            far = (y + h - bottom if down else top - y) > win.h // 2
            at = (bar.y + bar.h - (24 if far else 6)) if down else (bar.y + (24 if far else 6))
            self.click((mid, at))
        raise StepFailed('"%s" does not come into sight in its form' % o.name)

    def named(self, form, name, nth=0):
        found = [o for o in form if re.match(name, o.name)]
        if len(found) <= nth:
            raise StepFailed('the form shows no "%s"' % name)
        return found[nth]

    def after(self, form, o, wide=0):
        """The field a label names: the next unnamed object on its row or
        under it (at least `wide` pixels wide)."""
        for other in form[form.index(o) + 1:]:
            if not other.name and other.w > max(wide, 20) and other.h < 200 and other.y >= o.y - 6:
                return other
        raise StepFailed('no field follows "%s"' % o.name)

    def click_on(self, form, o):
        self.click(self.in_sight(form, o).middle())

    def type_into(self, form, o, text):
        self.click_on(form, o)
        self.desk.key("End", "shift+Home")
        self.desk.type(text)

    def drop_down(self, form, o, what):
        """A click on a drop-down list opens its list (a window of its own)."""
        # Where it lies is asked anew for each click: a choice just made may
        # have scrolled the form to bring its field into sight.
        before = self.desk.visible()
        for _ in range(3):
            self.click_on(form, o)
            for _ in range(10):
                if self.desk.visible() - before:
                    return
                self.desk.idle()
        raise StepFailed("a click on %s does not open its list" % what)

    def choose_typed(self, form, o, text, what):
        """A drop-down list: clicked open, closed again by Escape, and its
        item found by typing a part of it, as the list's search lets one."""
        self.drop_down(form, o, what)
        self.desk.key("Escape")
        self.desk.type(text)

    def form_objects(self, title):
        """The form's window as large as the screen (as a person enlarges a
        long form), then what it shows."""
        w = self.focus(title)
        width, height = self.desk.run(["xdotool", "getdisplaygeometry"]).split()
        self.desk.run(["xdotool", "windowsize", "--sync", w, str(int(width) - 10), str(int(height) - 34)])
        self.desk.run(["xdotool", "windowmove", "--sync", w, "0", "0"])
        self.desk.idle()
        return self.a11y.objects(title, many=500)

    def guarantee_application(self):
        """Stored as a draft for the bank's officer ("Документ является
        ПРОЕКТОМ"), its parties typed and the beneficiary's country chosen
        from its list: the whole form's road is the session tests'."""
        self.step("the guarantee application (164): Insert, chosen, its form")
        self.open_chooser()
        self.choose_type(self.GUARANTEE)
        title = "^%s" % self.GUARANTEE
        form = self.form_objects(title)
        self.step("the guarantee application typed, its beneficiary's country chosen from the list")
        self.click_on(form, self.named(form, "^Документ является ПРОЕКТОМ"))
        fields = (("^Наименование:$", 0, "ООО Демо"), ("^Адрес:$", 0, "Минск, ул. Примерная, 10"),
                  ("^Наименование:$", 1, "SIA ACME"), ("^Адрес:$", 1, "Riga, Brivibas 1"))
        for label, nth, text in fields:
            self.type_into(form, self.after(form, self.named(form, label, nth)), text)
        country = self.after(form, self.named(form, "^Страна:$"))
        shown = [o.name.strip() for o in form[form.index(country) + 1:] if re.match(r"^ ?\d+ - ", o.name)]
        self.check("428 - ЛАТВИЯ" in shown, "the list of countries offers %s" % (shown or "nothing"))
        self.drop_down(form, country, 'the beneficiary\'s country ("Страна")')
        self.desk.shot("guarantee-countries")
        self.desk.key("Escape")
        self.desk.type("428")
        self.step("the guarantee application stored by OK")
        self.click(self.named(form, "^OK$").middle())
        self.desk.gone(title, watch=self.no_box)
        row = until(lambda: self.db.rows("SELECT ID, Status FROM OrnQuery WHERE QueryType = 164 ORDER BY ID DESC"),
                    "the stored guarantee application", self.no_box)[0]
        self.check(row[1] == PREPARED, "the guarantee application stored with status %s" % row[1])
        for name, want in (("IsDraft", "1"), ("BenefCountry", "428"), ("BenefName", "SIA ACME")):
            got = self.db.param(row[0], name)
            self.check(got == want, "the guarantee application's %s is %r, not %r" % (name, got, want))

    def card_application(self):
        self.step("the corporate card application (254): Insert, chosen, its form")
        self.open_chooser()
        self.choose_type(self.CARD_APPLICATION)
        title = "^%s" % self.CARD_APPLICATION
        form = self.form_objects(title)
        self.step("the card account chosen, the contract from \"Выбор: Номера контракта и валюты\"")
        account = self.after(form, self.named(form, "^Счет:$"))
        self.choose_typed(form, account, "BYN", "the card account")
        # The contract's button right of the account.
        pick = next(o for o in form[form.index(account) + 1:]
                    if not o.name and o.w < 40 and abs(o.y - account.y) < 8 and o.x > account.x)
        self.click_on(form, pick)
        chooser = "^Выбор: Номера контракта и валюты$"
        self.focus(chooser)

        def contracts():
            return [o for o in self.a11y.objects(chooser, many=500) if o.name.startswith("900-C-")]
        rows = until(contracts, "the contracts in the chooser", self.no_box)
        self.desk.shot("card-contracts")
        self.desk.idle()
        self.desk.run(["xdotool", "mousemove", "--sync", str(rows[0].middle()[0]), str(rows[0].middle()[1]),
                       "click", "--repeat", "2", "--delay", "80", "1"])
        self.desk.gone(chooser, watch=self.no_box)
        self.step("the card's holder typed, the application stored by OK")
        self.click_on(form, self.named(form, "^1 год$"))
        for label, text in (("^Фамилия:$", "Иванов"), ("^Имя:$", "Иван"), ("^Отчество:$", "Иванович"),
                            ("^Имя и Фамилия латинскими буквами", "IVAN IVANOV"), ("^Дата рождения:$", "15031985"),
                            ("^Серия, номер:$", "MP1234567"), ("^Дата выдачи:$", "10052015"),
                            ("^Кем выдан:$", "Московским РУВД г. Минска"), ("^Идентификационный", "3150385A001PB1"),
                            ("^Телефон рабочий:$", "291234567"), ("^Девичья фамилия матери", "Петрова"),
                            ("^№ договора:$", "12/3"), ("^от$", "01022020")):
            self.type_into(form, self.after(form, self.named(form, label)), text)
        self.desk.shot("card-typed")
        self.click(self.named(form, "^OK$").middle())
        self.desk.gone(title, watch=self.no_box)
        row = until(lambda: self.db.rows("SELECT ID, Status FROM OrnQuery WHERE QueryType = 254 ORDER BY ID DESC"),
                    "the stored card application", self.no_box)[0]
        self.check(row[1] == PREPARED, "the card application stored with status %s" % row[1])
        contract, account = self.db.param(row[0], "ContractNumFull"), self.db.param(row[0], "CardAcc")
        self.check(contract.startswith("900-C-"), "the card application's contract is %r" % contract)
        self.check(account == "BY71DEMO30120012345678900933", "the card application's account is %r" % account)

    def empty_text_message(self):
        self.step("the text message to a transfer (191) left empty: Ctrl+Enter refused naming its text")
        self.open_chooser()
        self.choose_type(self.TEXT_MESSAGE)
        title = "^%s" % self.TEXT_MESSAGE
        form = self.focus(title)
        self.desk.key("ctrl+Return")
        box = self.wait_window("^Ошибка$")
        said = set().union(*self.a11y.names_within("^Ошибка$") or [set()])
        self.desk.shot("text-message-refused")
        self.check('Не заполнено поле "Текст сообщения".' in said,
                   "the empty text message's refusal tells: %s" % " | ".join(sorted(n for n in said if n)))
        self.desk.activate(box)
        self.desk.key("Return")
        self.desk.gone("^Ошибка$", watch=self.watch_client)
        self.check(self.desk.search(title), "the text message's form closed after the refusal")
        self.check(not self.db.rows("SELECT ID FROM OrnQuery WHERE QueryType = 191"), "an empty text message was stored")
        self.desk.activate(form)
        self.desk.key("Escape")
        self.desk.gone(title, watch=self.no_box)

    # -------------------------------------------------- windows and Escape

    def main_window_names(self):
        """What the main window tells assistive technology: its menu bar's
        menus among the rest (the journals' grids are not read)."""
        return set().union(*self.a11y.names_within(r"^Клиент-банк$") or [set()])

    def click_workspace(self):
        """A click in the middle of the main window, on whichever task
        window the screen shows there: that one becomes the active window."""
        geometry = self.desk.run(["xdotool", "getwindowgeometry", "--shell", self.desk.program])
        g = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
        x, y = int(g["X"]) + int(g["WIDTH"]) // 2, int(g["Y"]) + int(g["HEIGHT"]) // 2
        self.desk.run(["xdotool", "mousemove", str(x), str(y), "click", "1"])
        self.desk.idle()

    def on_top(self, codes, what):
        """The window the user sees is the one chosen: a click on it keeps
        it active, its menu ("Операции" is the codes' window's) in the bar."""
        self.click_workspace()
        until(lambda: ("Операции" in self.main_window_names()) == codes,
              "%s in front after a click on it" % what, self.no_box)

    def windows_through_window_menu(self):
        """Two task windows filling the workspace, the journal and the codes
        of budget payments: the one chosen in "Окно" comes to the front (a
        click on what the screen shows keeps it active), and so does the
        one Ctrl+Tab goes to; the codes' window then closes by Ctrl+F4."""
        self.step('the codes of budget payments opened over the journal from the task menu')
        self.task("VARDIMON.DLL", "CodesPaiment")
        until(lambda: self.a11y.names_within(r"^Коды платежей в бюджет"), 'the window "Коды платежей в бюджет"',
              self.no_box)
        self.focus("^Клиент-банк$")
        self.step('the journal chosen in "Окно" comes to the front')
        # The window list stands at the menu's end: the journal (opened
        # first) one item above its last.
        self.desk.menu("Cyrillic_o")
        self.desk.key("Up", "Up", "Return")
        self.on_top(False, "the journal")
        self.desk.shot("window-menu-journal")
        self.step('the codes\' window chosen in "Окно" comes to the front')
        self.desk.menu("Cyrillic_o")
        self.desk.key("Up", "Return")
        self.on_top(True, "the codes' window")
        self.desk.shot("window-menu-codes")
        self.step("Ctrl+Tab brings the journal to the front")
        self.desk.key("ctrl+Tab")
        self.on_top(False, "the journal")
        self.step("the codes' window closed by Ctrl+F4")
        self.desk.key("ctrl+Tab")
        self.on_top(True, "the codes' window")
        self.desk.key("ctrl+F4")
        until(lambda: not self.a11y.names_within(r"^Коды платежей в бюджет"),
              "the codes' window to close", self.no_box)
        self.journal_ready()

    def escape_keeps_order(self):
        """The payment order's form, a field typed into: Escape leaves it
        open with what was typed (a slip of the key loses nothing); its
        window's close box then closes it, nothing stored."""
        self.step("the payment order's form kept open by Escape, then closed by its close box")
        before = self.db.value("SELECT count(*) FROM OrnQuery WHERE QueryType = 9")
        self.open_chooser()
        self.choose_type(PAYMENT_ORDER)
        form = "^Платежное поручение"
        self.focus(form)
        self.desk.key(*["Tab"] * 8)  # the amount, as new_order walks to it
        self.desk.type("12,34")
        self.desk.shot("order-before-escape")
        self.desk.key("Escape")
        self.desk.idle()
        self.check(bool(self.desk.search(form)), "Escape closed the payment order's form")

        def closed():
            self.watch_client()
            shown = self.desk.search(form)
            if not shown:
                return True
            boxes = [w for w in self.boxes() if w.isdigit()]
            self.desk.activate(boxes[-1] if boxes else shown[-1])
            self.desk.key("Escape" if boxes else "alt+F4")
            return False
        until(closed, "the payment order's form to close")
        self.no_box()
        after = self.db.value("SELECT count(*) FROM OrnQuery WHERE QueryType = 9")
        self.check(after == before, "closing stored the payment order (%d orders, %d before)" % (after, before))

    def refusal_reason_whole(self, orders):
        """The journal after the exchange on the refused order's row, moved
        to its last columns, kept as a screenshot: its "Ответ" shows the
        bank's reason whole (its column widens to it within the window)."""
        self.step('the refused order\'s reason whole in the journal\'s "Ответ"')
        refused = [o for o in orders if not o.accepted]
        if not refused:
            return
        answer = self.db.value("SELECT Answer FROM OrnQuery WHERE ID = ?", (refused[0].id,)) or ""
        self.focus("^Клиент-банк$")
        self.journal_ready()
        self.to_row(refused[0])
        self.desk.key("End")
        self.desk.shot("journal-refusal-reason")
        self.desk.key("Home")
        self.check(answer.strip(), "the refused order %s has no answer to show" % refused[0].number)

    DATE = re.compile(r"^\d{1,2}\.\d\d\.\d{4} \d\d:\d\d:\d\d$")

    def journal_dates_whole(self):
        """The journal after the exchange, at this screen: every date of its
        rows (put, sent, answered) whole in its cell as the screen shows it,
        and "Ответ" in the window with its title whole."""
        self.step("the journal's dates whole in their cells")
        self.focus("^Клиент-банк$")
        self.journal_ready()
        self.desk.shot("journal-dates")
        objects = self.a11y.objects(r"^Все запросы \(", many=400)
        screen = Screen(self.desk)
        dates = [o for o in objects if self.DATE.match(o.name)]
        self.check(len(dates) >= 3, "the journal shows no dates of sent and answered orders (%d)" % len(dates))
        cut = ["%s at %d,%d %dx%d" % (o.name, o.x, o.y, o.w, o.h) for o in dates if screen.cut(o)]
        self.check(not cut, "dates cut in the journal: " + "; ".join(cut))
        # "Ответ" begins in the window with room for its title (some 50 px of
        # bold letters), which stands in the part of the column in sight.
        answer = [o for o in objects if o.name == "Ответ"]
        self.check(answer, 'the journal shows no column "Ответ"')
        windows = [o for o in self.a11y.objects("^Клиент-банк$") if o.name.startswith("Все запросы (")]
        right = min(screen.width, windows[0].x + windows[0].w if windows else screen.width)
        self.check(answer[0].x + 60 <= right,
                   '"Ответ" begins at %d, its title out of the window ending at %d' % (answer[0].x, right))

    def visibility_window(self):
        """"Видимость документов пользователей" of the administrator, from
        the users window's menu: every query type a row, the titles of its
        three check-box columns and of the names whole in the window."""
        self.step('the users window from the task menu')
        self.task("WISTROMEL.DLL", "MainUsersEdit")
        # (The window's menu in the bar bears the window's name too: its tree is looked for in the main window.)
        admin = until(lambda: [o for o in self.a11y.objects("^Клиент-банк$") if o.name.startswith("1 - ")],
                      "the administrator in the users window", self.no_box)
        self.click(admin[0].middle())
        self.step('"Видимость документов пользователей" from the window\'s menu "Пользователи"')
        # The menu bar's item above the window's caption of the same name.
        bar = sorted((o for o in self.a11y.objects("^Клиент-банк$") if o.name == "Пользователи" and o.y < admin[0].y),
                     key=lambda o: o.y)
        self.check(bar, 'the menu bar has no "Пользователи"')
        self.click(bar[0].middle())
        # Добавить, Редактировать, Сменить пароль, Удалить, Права на счета, Видимость ...
        self.desk.key(*["Down"] * 6)
        self.desk.key("Return")
        title = r"^Видимость документов пользователей - "
        until(lambda: any("Готово!" in names for names in self.a11y.names_within(title)),
              'the visibility window with its rows ("Готово!")', self.no_box)
        self.desk.shot("visibility-window")
        cells = self.a11y.objects(title, many=1000)
        screen = Screen(self.desk)
        windows = [o for o in self.a11y.objects("^Клиент-банк$") if re.search(title, o.name)]
        right = windows[0].x + windows[0].w if windows else screen.width
        for name in ("Наименование запроса", "Видимость", "Просмотр", "Редактирование"):
            found = [o for o in cells if o.name == name]
            self.check(found, 'the visibility window shows no title "%s"' % name)
            o = found[0]
            self.check(o.x + o.w <= min(right, screen.width) and not screen.cut(o),
                       'the title "%s" is not whole in the window: %d,%d %dx%d (the window ends at %d)'
                       % (name, o.x, o.y, o.w, o.h, right))
        shown = {o.name for o in cells}
        types = [str(t) for t, in self.db.rows("SELECT QueryType FROM OrnQueryTypes")]
        missing = [t for t in types if t not in shown]
        self.check(not missing, "the visibility window lists no row of the types " + ", ".join(missing[:20]))
        self.desk.key("Escape")
        self.desk.key("ctrl+F4")
        self.desk.key("ctrl+F4")

    def check(self, ok, text):
        if not ok:
            raise StepFailed(text)

    # -------------------------------------------------- the run

    def walk(self):
        self.step("an X server and a window manager")
        display = self.desk.start()
        log("  display %s" % display)

        self.step("a fresh demo installation as scripts/run makes it")
        try:
            self.inst.setup()
        except StepFailed as e:
            # The remaining steps still show how far the road goes.
            self.fail(e)
            self.inst.bare()
        self.db = ServerDb(self.server) if self.server else Db(self.inst.database())
        self.step("the demo bank")
        try:
            self.inst.start_bank()
        except StepFailed as e:
            self.fail(e)

        # The refused orders: ten times the demo bank's limit (when its
        # settings do not say, an amount no demo limit allows).
        limit = self.inst.limit()
        big = "%.2f" % (limit * 10 if limit else 999999999.0)
        typed = big.replace(".", ",")
        gui = [Order("101", "1500,50", "1500.50", True), Order("102", typed, big, False)]
        headless = [Order("103", "220,00", "220.00", True), Order("104", typed, big, False)]

        self.step("OrnClient started as scripts/run starts it")
        self.start_client()
        self.log_on()
        self.open_journal()
        self.windows_through_window_menu()
        for o in gui:
            self.new_order(o)
        self.escape_keeps_order()
        self.currency_order()
        self.swift_transfer()
        # What the demo installation's lists let a person store, and what an empty form is refused.
        self.demo_forms()
        self.sign(gui)
        self.desk.shot("journal-before-exchange")
        self.exchange(gui)
        self.desk.shot("journal-after-exchange")
        self.check_answers(gui, "OrnClient")
        self.refusal_reason_whole(gui)
        self.journal_dates_whole()
        self.visibility_window()
        self.statement(gui)
        self.statement_window()
        self.print_in_viewer()

        # Two more, signed here, for the agent to send, in a journal opened
        # anew (the one open before lost its turn to the mail window).
        self.open_journal()
        for o in headless:
            self.new_order(o)
        self.parameters_window(headless[0])
        self.sign(headless)
        self.leave()
        self.client = None
        self.kaldrin(headless)
        self.check_answers(headless, "Kaldrin")

    def fail(self, error):
        shot = self.desk.shot("failed") if self.desk.env else None
        text = "step '%s' did not come: %s" % (self.step_name, error)
        if shot or self.desk.last_shot:
            text += "\n  last screenshot: %s" % (self.desk.last_shot)
        log("FAILED " + text)
        self.failures.append(text)

    def keep_logs(self):
        for name in ("client.log", "demobank.log", "kaldrin.log", "setup.log", "openbox.log", "xvfb.log"):
            path = os.path.join(self.work, name)
            if os.path.exists(path):
                shutil.copy(path, os.path.join(self.shots, name))

    def main(self):
        try:
            self.walk()
        except StepFailed as e:
            self.fail(e)
        except TooLong as e:
            self.fail("the whole run took longer than %d s, waiting for %s" % (WHOLE_RUN, e))
        except Interrupted:
            self.fail("the run was ended from outside")
        finally:
            # Nothing interrupts the clean-up itself.
            signal.alarm(0)
            for sig in (signal.SIGTERM, signal.SIGINT):
                signal.signal(sig, signal.SIG_IGN)
            self.procs.stop_all()
            if self.server:
                self.server.drop()
            self.keep_logs()
            if self.args.keep:
                log("the run's folder is kept: %s" % self.work)
            else:
                shutil.rmtree(self.work, ignore_errors=True)
        log("screenshots and logs: %s" % self.shots)
        if self.failures:
            log("%d step(s) did not come:" % len(self.failures))
            for f in self.failures:
                log("  " + f)
            return 1
        log("the whole road passed")
        return 0


def missing_tools(build):
    need = ["Xvfb", "openbox", "xdotool", "setxkbmap", "import", "dbus-daemon", "gdbus"]
    missing = [t for t in need if not shutil.which(t)]
    if not os.access(os.path.join(build, "bin", "OrnClient"), os.X_OK):
        missing.append(os.path.join(build, "bin", "OrnClient"))
    return missing


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--source", default=os.path.normpath(os.path.join(here, "..", "..", "..")))
    p.add_argument("--build", default=None, help="the build folder (default: <source>/build)")
    p.add_argument("--shots", default=os.environ.get("ORN_DESKTOP_SHOTS"),
                   help="the folder for screenshots and logs (default: <build>/desktop-shots/<run>)")
    p.add_argument("--keep", action="store_true", help="keep the run's temporary folder (installation, bank)")
    p.add_argument("--engine", choices=("sqlite", "postgresql"), default=os.environ.get("ORN_TEST_ENGINE") or "sqlite",
                   help="where the demo installation keeps its database (default: $ORN_TEST_ENGINE, else sqlite)")
    p.add_argument("--screen", default=os.environ.get("ORN_DESKTOP_SCREEN") or "1280x1024",
                   help="the X server's screen, WIDTHxHEIGHT (default: $ORN_DESKTOP_SCREEN, else 1280x1024)")
    args = p.parse_args()
    if not re.match(r"^\d+x\d+$", args.screen):
        p.error("--screen takes WIDTHxHEIGHT, not %r" % args.screen)
    if args.engine == "postgresql" and not os.environ.get("ORN_TEST_PG_PORT"):
        log("SKIPPED: no database server for the tests (ORN_TEST_PG_PORT; scripts/test starts one)")
        return SKIP
    args.build = os.path.abspath(args.build or os.path.join(args.source, "build"))
    missing = missing_tools(args.build)
    if missing:
        log("SKIPPED: the desktop test needs %s (scripts/install-deps installs them)" % ", ".join(missing))
        return SKIP

    def too_long(*_):
        raise TooLong(_waiting[0] or "nothing")

    def ended(*_):
        raise Interrupted()
    signal.signal(signal.SIGALRM, too_long)
    signal.signal(signal.SIGTERM, ended)
    signal.signal(signal.SIGINT, ended)
    signal.alarm(WHOLE_RUN)
    return Road(args).main()


if __name__ == "__main__":
    sys.exit(main())
