"""A private X server for one measured run: programs started in it, the moment their window is
mapped, and the pointer driven with xdotool. No window manager runs, so a window's client area
sits where the program put it and nothing else wakes the programs up."""

import os
import shutil
import subprocess
import tempfile
import time


class XSession:
    def __init__(self, bin_dir):
        self.bin_dir = bin_dir
        self.scratch = tempfile.mkdtemp(prefix="varko-bench-")
        self.processes = []
        display_file = os.path.join(self.scratch, "display")
        with open(display_file, "w") as out:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", "1024x768x24",
                 "-nolisten", "tcp"],
                pass_fds=(out.fileno(),), stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not open(display_file).read().strip():
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                raise RuntimeError("Xvfb did not start")
            time.sleep(0.01)
        runtime_dir = os.path.join(self.scratch, "runtime")
        os.mkdir(runtime_dir, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR")}
        self.env.update(DISPLAY=":" + open(display_file).read().strip(),
                        XDG_RUNTIME_DIR=runtime_dir,
                        DBUS_SESSION_BUS_ADDRESS="disabled:")
        self.watch = self.start("varko_mapwatch", stdout=subprocess.PIPE, text=True)
        if self.watch.stdout.readline().strip() != "ready":
            raise RuntimeError("varko_mapwatch could not watch the display")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes + [self.xvfb]):
            if process.poll() is None:
                process.kill()
            process.wait()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def program(self, name):
        path = os.path.join(self.bin_dir, name)
        return path if os.path.exists(path) else os.path.join(self.bin_dir, "bench", name)

    def start(self, name, *args, **popen_args):
        process = subprocess.Popen([self.program(name), *args], env=self.env, **popen_args)
        self.processes.append(process)
        return process

    def wait_mapped(self, title):
        """Waits for a window titled `title`; returns (steady ns when mapped, window id)."""
        for line in self.watch.stdout:
            stamp, window, name = (line.rstrip("\n").split(" ", 2) + [""])[:3]
            if name == title:
                return int(stamp), int(window)
        raise RuntimeError(f"no window titled {title!r} was mapped")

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
        subprocess.run(["import", "-window", "root", shot], env=self.env, check=True)
        out = subprocess.run(
            ["convert", shot, "-crop", f"{w}x{h}+{left + x}+{top + y}", "+repage",
             "-fill", "white", "+opaque", "rgb(%d,%d,%d)" % rgb, "-fill", "black", "-opaque",
             "rgb(%d,%d,%d)" % rgb, "-negate", "-format", "%[fx:mean]", "info:"],
            env=self.env, check=True, capture_output=True, text=True).stdout
        return float(out)
