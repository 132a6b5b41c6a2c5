#!/usr/bin/python3
"""The desktop environment under a real X server (run inside xvfb-run).

Starts tarvo with a private registry and home, waits until its main window is mapped
and has answered a _NET_WM_PING (so it has handled its first expose), takes a
screenshot of the screen, asks the window to close with WM_DELETE_WINDOW, and checks
that the program exits with 0 and leaves its bar layout and settings in the registry.

Usage: XSmokeTest.py <tarvo> <work-folder> <screenshot.png>
Every wait has a deadline; a hung program is killed and the test fails.
"""
import os
import select
import shutil
import struct
import subprocess
import sys
import time
import zlib

from Xlib import X, Xatom, display, error, protocol

WINDOW_DEADLINE = 60  # seconds for the main window to appear and answer
EXIT_DEADLINE = 30    # seconds for the program to end after the close request


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def write_png(path, width, height, bgrx):
    """Writes 32-bit BGRX pixels (the server's ZPixmap of a 24-bit screen) as RGB PNG."""
    rows = bytearray()
    stride = width * 4
    for y in range(height):
        row = bgrx[y * stride:(y + 1) * stride]
        rgb = bytearray(width * 3)
        rgb[0::3] = row[2::4]
        rgb[1::3] = row[1::4]
        rgb[2::3] = row[0::4]
        rows += b"\x00" + rgb

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 6))
                  + chunk(b"IEND", b""))


def read_hive(path):
    """The hive's keys (lower case, one backslash between names) with their values' names
    (lower case) and stored texts."""
    keys = {}
    values = None
    with open(path, encoding="utf-8") as stored:
        for line in stored:
            line = line.rstrip("\n")
            if line.startswith('["') and line.endswith('"]'):
                values = keys.setdefault(line[2:-2].replace("\\\\", "\\").lower(), {})
            elif values is not None and line.startswith('"') and '"=' in line:
                name, text = line[1:].split('"=', 1)
                values[name.lower()] = text
    return keys


class Screen:
    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        # Top-level windows report their mapping to the root's substructure listeners; a
        # client answers _NET_WM_PING to the root's structure listeners.
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
        self.display.sync()
        self.atom = lambda name: self.display.intern_atom(name)

    def next_event(self, deadline, process):
        """The next X event, or None when the deadline passed or the program ended."""
        while True:
            if self.display.pending_events():
                return self.display.next_event()
            if process.poll() is not None:
                return None
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.display.fileno()], [], [], min(left, 0.5))

    def is_main_window(self, window, pid):
        try:
            pids = window.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL)
            name = window.get_wm_name()
            attributes = window.get_attributes()
        except error.XError:
            return False
        return (pids is not None and pid in pids.value and attributes.map_state == X.IsViewable
                and isinstance(name, (str, bytes)) and (name if isinstance(name, str) else name.decode()).startswith("Tarvolex"))

    def find_main_window(self, pid):
        for window in self.root.query_tree().children:
            if self.is_main_window(window, pid):
                return window
        return None

    def ping(self, window, deadline, process):
        """Sends _NET_WM_PING and waits for the program to answer it."""
        stamp = int(time.monotonic() * 1000) & 0x7FFFFFFF
        event = protocol.event.ClientMessage(window=window, client_type=self.atom("WM_PROTOCOLS"),
                                             data=(32, [self.atom("_NET_WM_PING"), stamp, window.id, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.display.flush()
        while True:
            answer = self.next_event(deadline, process)
            if answer is None:
                return False
            if answer.type == X.ClientMessage and answer.window == self.root:
                kind, data = answer.data
                if kind == 32 and data[0] == self.atom("_NET_WM_PING") and data[1] == stamp:
                    return True

    def close(self, window):
        event = protocol.event.ClientMessage(window=window, client_type=self.atom("WM_PROTOCOLS"),
                                             data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.display.flush()

    def screenshot(self, path):
        geometry = self.root.get_geometry()
        image = self.root.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        write_png(path, geometry.width, geometry.height, image.data)


def main():
    if len(sys.argv) != 4:
        fail(__doc__)
    tarvo, work, screenshot_path = sys.argv[1:]
    shutil.rmtree(work, ignore_errors=True)
    registry = os.path.join(work, "registry")
    for folder in (registry, os.path.join(work, "home"), os.path.join(work, "config")):
        os.makedirs(folder)
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", TARVOLEX_REGISTRY_DIR=registry,
                       HOME=os.path.join(work, "home"), XDG_CONFIG_HOME=os.path.join(work, "config"))

    screen = Screen()  # listening before the program starts, so no map is missed
    process = subprocess.Popen([tarvo], env=environment)
    try:
        deadline = time.monotonic() + WINDOW_DEADLINE
        window = screen.find_main_window(process.pid)
        while window is None:
            event = screen.next_event(deadline, process)
            if event is None and process.poll() is not None:
                fail("tarvo ended with %d before its main window appeared" % process.returncode)
            if event is None:
                fail("no main window within %d s" % WINDOW_DEADLINE)
            if event.type == X.MapNotify and screen.is_main_window(event.window, process.pid):
                window = event.window
        # Two round trips: the first expose and its painting come before the answers.
        if not (screen.ping(window, deadline, process) and screen.ping(window, deadline, process)):
            fail("the main window does not answer _NET_WM_PING")
        screen.screenshot(screenshot_path)
        print("screenshot: " + screenshot_path)

        screen.close(window)
        try:
            code = process.wait(timeout=EXIT_DEADLINE)
        except subprocess.TimeoutExpired:
            fail("tarvo did not end within %d s of WM_DELETE_WINDOW" % EXIT_DEADLINE)
        if code != 0:
            fail("tarvo ended with %d" % code)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()

    hive = os.path.join(registry, "user.reg")
    if not os.path.isfile(hive):
        fail("no user hive was written: " + hive)
    keys = read_hive(hive)
    layout = keys.get("software\\brindlecote\\tarvolex\\profuis\\profiles\\tarvolex\\controlbar", {})
    for name in ("state", "placement"):
        if not layout.get(name, "").startswith("hex:") or len(layout[name]) < 10:
            fail("the bar layout lacks its %r value: %r" % (name, layout))
    properties = keys.get("software\\brindlecote\\tarvolex\\properties", {})
    if "projectsrootfolder" not in properties:
        fail("the settings were not saved: %r" % properties)
    print("ok: tarvo closed with 0 and saved its settings")


if __name__ == "__main__":
    main()
