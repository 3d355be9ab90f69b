"""A private X server for one measured run: programs started in it, the moment their window is
mapped, and the pointer driven with xdotool. No window manager runs, so a window's client area
sits where the program put it and nothing else wakes the programs up. With `bus`, the session
also has a session bus of its own (KDE programs refuse to start without one); without it the
bus is disabled, which Qt and GLib take as "no bus" at once. Below it, what the kernel counts
for a running process: CPU time, context switches, peak memory."""

import contextlib
import glob
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests", "web"))
import webpage  # noqa: E402


class XSession:
    def __init__(self, bin_dir, bus=False, home=None):
        """home: a folder for the programs' settings, caches and data, kept between sessions so
        that a program's first start (which writes them) can be left out of the measure."""
        self.bin_dir = bin_dir
        self.scratch = tempfile.mkdtemp(prefix="varko-bench-")
        self.processes = []
        self.groups = []
        self.servers = contextlib.ExitStack()
        try:
            self.open(bus, home)
        except BaseException:
            self.__exit__()
            raise

    def open(self, bus, home):
        display = self.servers.enter_context(webpage.xvfb(self.scratch))
        runtime_dir = os.path.join(self.scratch, "runtime")
        os.mkdir(runtime_dir, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR")}
        self.env.update(DISPLAY=display,
                        XDG_RUNTIME_DIR=runtime_dir,
                        DBUS_SESSION_BUS_ADDRESS="disabled:")
        if home is not None:
            for name in ("CONFIG", "DATA", "CACHE", "STATE"):
                folder = os.path.join(home, name.lower())
                os.makedirs(folder, exist_ok=True)
                self.env[f"XDG_{name}_HOME"] = folder
        if bus:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = self.start_bus(runtime_dir)
        self.watch = self.start("varko_mapwatch", stdout=subprocess.PIPE)
        self.watched = b""  # what the watch printed that is not a whole line yet
        if self.watch_line(time.monotonic() + 10) != "ready":
            raise RuntimeError("varko_mapwatch could not watch the display")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for group in self.groups:
            try:
                os.killpg(group, signal.SIGKILL)
            except ProcessLookupError:
                pass
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
            process.wait()
        self.servers.close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def start_bus(self, runtime_dir):
        bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
             f"--address=unix:dir={runtime_dir}"],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            start_new_session=True)
        # What the bus starts on demand (the accessibility bus, for one) is in its group: the
        # session ends them all together.
        self.groups.append(bus.pid)
        self.processes.append(bus)
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("dbus-daemon did not start")
        return address

    def program(self, name):
        """A program of the build (the game, or one in bench/), or else one on the system."""
        for path in (os.path.join(self.bin_dir, name), os.path.join(self.bin_dir, "bench", name)):
            if os.path.exists(path):
                return path
        return shutil.which(name, path=os.environ.get("PATH", "") + ":/usr/games") or name

    def start(self, name, *args, **popen_args):
        process = subprocess.Popen([self.program(name), *args], env=self.env, **popen_args)
        self.processes.append(process)
        return process

    def wait_mapped(self, title=None, process=None, min_size=(200, 200), timeout_s=20):
        """Waits for the first window of at least min_size (and titled `title`, when given);
        returns (steady ns when mapped, window id). Fails when `process` ends first or after
        timeout_s."""
        deadline = time.monotonic() + timeout_s
        while True:
            line = self.watch_line(deadline, process)
            stamp, window, width, height, name = (line.split(" ", 4) + [""])[:5]
            big = int(width) >= min_size[0] and int(height) >= min_size[1]
            if big and (title is None or name == title):
                return int(stamp), int(window)

    def watch_line(self, deadline, process=None):
        """The watch's next line, without waiting past the deadline or for a program that
        ended."""
        while b"\n" not in self.watched:
            ready, _, _ = select.select([self.watch.stdout], [], [], 0.05)
            if ready:
                chunk = os.read(self.watch.stdout.fileno(), 4096)
                if not chunk:
                    raise RuntimeError("varko_mapwatch ended")
                self.watched += chunk
            elif process is not None and process.poll() is not None:
                raise RuntimeError(f"ended with status {process.returncode} before it mapped "
                                   "a window")
            elif time.monotonic() > deadline:
                raise RuntimeError("mapped no window in time")
        line, _, self.watched = self.watched.partition(b"\n")
        return line.decode(errors="replace")

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True)

    def origin(self, window):
        info = subprocess.run(["xwininfo", "-id", str(window)], env=self.env, check=True,
                              capture_output=True, text=True).stdout
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])

    def click(self, window, x, y):
        left, top = self.origin(window)
        self.xdotool("mousemove", "--sync", left + x, top + y, "click", 1)

    def keep_clicking(self, window, x, y, count, delay_ms):
        """Points at (x, y) of the window and clicks `count` times, `delay_ms` apart, in the
        background; returns the clicking process."""
        left, top = self.origin(window)
        self.xdotool("mousemove", "--sync", left + x, top + y)
        clicker = subprocess.Popen(["xdotool", "click", "--repeat", str(count), "--delay",
                                    str(delay_ms), "1"], env=self.env)
        self.processes.append(clicker)
        return clicker

    def colour_share(self, window, region, rgb):
        """The share of pixels in `region` (w, h, x, y of the window) that have colour rgb."""
        left, top = self.origin(window)
        w, h, x, y = region
        shot = os.path.join(self.scratch, "shot.png")
        subprocess.run(["import", "-silent", "-window", "root", shot], env=self.env, check=True)
        out = subprocess.run(
            ["convert", shot, "-crop", f"{w}x{h}+{left + x}+{top + y}", "+repage",
             "-fill", "white", "+opaque", "rgb(%d,%d,%d)" % rgb, "-fill", "black", "-opaque",
             "rgb(%d,%d,%d)" % rgb, "-negate", "-format", "%[fx:mean]", "info:"],
            env=self.env, check=True, capture_output=True, text=True).stdout
        return float(out)

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


@dataclass
class Sample:
    cpu_s: float  # utime + stime of every thread, living or ended
    switches: int  # context switches of the living threads: each one is a wake-up or preemption

    def __sub__(self, earlier):
        return Sample(self.cpu_s - earlier.cpu_s, self.switches - earlier.switches)


def sample(pid):
    with open(f"/proc/{pid}/stat") as stat:
        # The command name may hold spaces: the fields start after its closing parenthesis;
        # utime and stime are fields 14 and 15.
        fields = stat.read().rpartition(")")[2].split()
    cpu = (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
    switches = 0
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(status) as lines:
                for line in lines:
                    key, _, value = line.partition(":")
                    if key in ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"):
                        switches += int(value)
        except FileNotFoundError:  # the thread ended meanwhile
            pass
    return Sample(cpu, switches)


def cpu_ns(pid):
    """CPU time of the living threads to the nanosecond (the scheduler's own count; utime and
    stime come in 10 ms ticks): a figure of the work done that waiting for a CPU does not
    change."""
    total = 0
    for schedstat in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(schedstat) as line:
                total += int(line.read().split()[0])
        except FileNotFoundError:  # the thread ended meanwhile
            pass
    return total


def peak_resident_kib(pid):
    with open(f"/proc/{pid}/status") as lines:
        for line in lines:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmHWM for process {pid}")
