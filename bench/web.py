"""What the web page costs a visitor, in headless Chromium with SwiftShader and a fresh profile:
the bytes of a first visit as a compressing host sends them, the time from navigation to the
first frame that shows the panel, and the browser's CPU (every process of it) while the game
waits, runs and has ended, at a few window sizes, beside its floor: the same browser showing
bench/web-floor.html, a canvas of the game's size whose play area changes 20 times a second.
Used by tools/web-measure and bench/measure.py."""

import gzip
import os
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import webpage as w  # noqa: E402

FILES = ("index.html", "manifest.webmanifest", "favicon.png", "qtloader.js", "varko.js",
         "varko.wasm", "service-worker.js")
WINDOW_SIZES = ((800, 600), (1280, 800), (1920, 1080))
PHASE_S = 10
CLICK_EVERY_S = 0.2  # as the desktop's figures: four bullets stay in flight
START, FINISH = w.BUTTONS["Start"], w.BUTTONS["Finish"]
PLAY_POINT = (224, 320)  # below the lanes, where no target can swallow a press
LANES = (0, 0, 448, 256)
FLOOR_PAGE = "web-floor.html"  # in bench/, served from there


def transfer(page):
    """Each file's (name, bytes, bytes gzipped) and the first visit's total gzipped."""
    files, total = [], 0
    for name in FILES:
        with open(os.path.join(page, name), "rb") as f:
            data = f.read()
        packed = min(len(data), len(gzip.compress(data, 9)))  # hosts send PNG as it is
        files.append((name, len(data), packed))
        total += packed
    return files, total


def _children():
    """Each process's parent, from /proc."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                pass
    return parents


def browser_pids(browser):
    """Chromium's processes: everything below the driver that started it."""
    parents = _children()
    found, frontier = set(), {browser.driver.service.process.pid}
    while frontier:
        frontier = {pid for pid, parent in parents.items() if parent in frontier} - found
        found |= frontier
    return found


def cpu_s(pids):
    """User and system time of the processes, in seconds (those that ended are left out)."""
    ticks = os.sysconf("SC_CLK_TCK")
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / ticks


def _share(browser, seconds, during=None):
    """The browser's CPU over `seconds`, as a share of one core; `during` runs meanwhile."""
    pids = browser_pids(browser)
    before, begun = cpu_s(pids), time.monotonic()
    while time.monotonic() - begun < seconds:
        if during:
            during()
        time.sleep(CLICK_EVERY_S if during else seconds)
    elapsed = time.monotonic() - begun
    return 100 * (cpu_s(pids) - before) / elapsed


def cpu(address, scratch, size, seconds=PHASE_S):
    """CPU shares at one window size: waiting (not started), running (Start, then a press on
    the field every 200 ms) and ended (Finish and its box closed)."""
    with w.browser("chromium", scratch) as browser:
        browser.driver.set_window_size(*size)  # the window itself, not an emulated viewport
        page = w.Page(browser, address)
        time.sleep(1)  # the load's own work is done
        shares = {"idle": _share(browser, seconds)}
        page.click(*START)
        shares["running"] = _share(browser, seconds, lambda: page.click(*PLAY_POINT))
        lanes = page.screen().crop(*LANES)
        if len(lanes.colours()) < 2:
            raise RuntimeError("the game did not run: the lanes show no targets")
        page.click(*FINISH)
        time.sleep(1)
        page.key("\n")  # the Good luck box
        time.sleep(1)
        shares["ended"] = _share(browser, seconds)
        return shares


def floor_cpu(address, scratch, size, seconds=PHASE_S):
    """The floor page's CPU share at one window size, pressed on as the game is."""
    with w.browser("chromium", scratch) as browser:
        browser.driver.set_window_size(*size)
        browser.open(address + "/" + FLOOR_PAGE)
        time.sleep(1)
        drawn = browser.script("return window.framesDrawn")
        width, height = browser.script("return [innerWidth, innerHeight]")
        share = _share(browser, seconds, lambda: browser.perform(
            w.pointer("mouse", width // 2, height // 2 + 100)))
        drawn = browser.script("return window.framesDrawn") - drawn
        if drawn < 15 * seconds:  # 20 a second, less a browser's lateness
            raise RuntimeError(f"the floor page drew {drawn} frames in {seconds} s")
        return share


def first_frame(address, scratch, runs):
    """Seconds from navigation to the first screenshot that shows the panel, each run."""
    times = []
    for _ in range(runs):
        with w.browser("chromium", scratch) as browser:
            browser.open("about:blank")
            start = time.monotonic()
            browser.open(address)
            page = w.Page.__new__(w.Page)  # only its screenshots: the game is not there yet
            page.browser, page.console, page.scale, page.fit = browser, [], 1, 1
            w.wait_until("the panel", page._find_game, timeout=30, interval=0)
            times.append(time.monotonic() - start)
    return times


def measure(page, scratch, runs=5, sizes=WINDOW_SIZES, seconds=PHASE_S, progress=print):
    """Every figure of the page: {"files", "total", "first_frame", "cpu": {size: shares}}."""
    os.makedirs(scratch, exist_ok=True)
    files, total = transfer(page)
    result = {"files": files, "total": total, "cpu": {}, "floor": {}, "seconds": seconds}
    with w.served(page) as server, w.served(os.path.join(ROOT, "bench")) as floor:
        address = server.address
        progress(f"web page: first frame ({runs} runs) ...")
        result["first_frame"] = first_frame(address, scratch, runs)
        for size in sizes:
            progress(f"web page: CPU at {size[0]} x {size[1]} ...")
            result["cpu"][size] = cpu(address, scratch, size, seconds)
            result["floor"][size] = floor_cpu(floor.address, scratch, size, seconds)
    return result


def median_ms(times):
    return statistics.median(times) * 1000


def main():
    """bench/web.py PAGE SCRATCH [RUNS]: every figure as JSON on stdout, progress on stderr."""
    import json
    page, scratch = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    result = measure(page, scratch, runs, progress=lambda m: print(m, file=sys.stderr, flush=True))
    for figure in ("cpu", "floor"):
        result[figure] = {f"{w_} x {h}": value for (w_, h), value in result[figure].items()}
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main()
