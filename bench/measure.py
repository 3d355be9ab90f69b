#!/usr/bin/env python3
"""Runs every measurement of bench/ once, in a fixed order, and prints one table on stdout
(progress goes to stderr). Usage: bench/measure.py BUILD_DIR"""

import json
import os
import platform
import re
import statistics
import subprocess
import sys
import time

import procstat
import report
import table
from xsession import XSession

RUNS = 5  # whole-program runs of the game and of the floor, in alternation
REFERENCE_RUNS = 3  # of the second floors, in the first rounds of the alternation
SETTLE_S = 0.5  # after the window is mapped, before the idle period starts
IDLE_S = 10
RUNNING_S = 10
CLICK_EVERY_MS = 200  # a bullet flies 850 ms: four stay in flight
START_BUTTON = (360, 356)  # Command3's centre in the game window
PLAY_POINT = (224, 320)  # below the lanes, where no target can swallow a press
LANES = (448, 256, 0, 0)  # w, h, x, y of the eight lanes
PLAY_GREY = (128, 128, 128)


def progress(message):
    print(message, file=sys.stderr, flush=True)


def google_benchmark(path, env=None):
    """Each benchmark's median over 10 repetitions: its entry, with real_time in ns."""
    out = subprocess.run(
        [path, "--benchmark_repetitions=10", "--benchmark_min_time=0.05",
         "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
        env=env, check=True, capture_output=True, text=True).stdout
    medians = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("error_occurred"):
            raise RuntimeError(f"{entry['name']}: {entry['error_message']}")
        if entry.get("aggregate_name") == "median":
            entry["real_time"] *= {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[entry["time_unit"]]
            medians[entry["run_name"]] = entry
    return medians


def engine(build):
    progress("engine ...")
    return google_benchmark(os.path.join(build, "bench", "varko_bench_engine"))


def paint(build, scale):
    """Microseconds for one repaint at the display scale."""
    progress(f"painting at scale {scale} ...")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_SCALE_FACTOR=str(scale))
    entry = google_benchmark(os.path.join(build, "bench", "varko_bench_paint"), env)[
        "BM_RepaintPlayArea"]
    if entry["dpr"] != scale:
        raise RuntimeError(f"painted at device pixel ratio {entry['dpr']}, not {scale}")
    return entry["real_time"] / 1000


def whole_run(build, command, title, phases):
    """One run of a program in a fresh X server: start-up, the phases asked for ("idle",
    "running"), and the peak memory at the end."""
    with XSession(build) as x:
        started = time.monotonic_ns()
        process = x.start(*command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        mapped, window = x.wait_mapped(title)
        result = {"startup_ms": (mapped - started) / 1e6}
        time.sleep(SETTLE_S)
        if "idle" in phases:
            result.update(idle(process.pid))
        if "running" in phases:
            result.update(running(x, process.pid, window, check_lanes=title == "Varko"))
        result["peak_mib"] = procstat.peak_resident_kib(process.pid) / 1024
        if process.poll() is not None:
            raise RuntimeError(f"{command[0]} ended during its run")
        return result


def idle(pid):
    before = procstat.sample(pid)
    time.sleep(IDLE_S)
    spent = procstat.sample(pid) - before
    return {"idle_cpu_ms": spent.cpu_s * 1000, "idle_switches": spent.switches}


def running(x, pid, window, check_lanes):
    # Every program gets the same input: a click where Start is, then steady clicks.
    x.click(window, *START_BUTTON)
    clicker = x.keep_clicking(window, *PLAY_POINT, RUNNING_S * 1000 // CLICK_EVERY_MS,
                              CLICK_EVERY_MS)
    before, begun = procstat.sample(pid), time.monotonic()
    time.sleep(RUNNING_S)
    spent = procstat.sample(pid) - before
    elapsed = time.monotonic() - begun
    clicker.wait()
    if check_lanes and x.colour_share(window, LANES, PLAY_GREY) > 0.98:
        raise RuntimeError("the game did not run: the lanes show no targets")
    return {"running_pct": 100 * spent.cpu_s / elapsed}


# key, command, window title, phases measured after start-up, runs
PROGRAMS = (("varko", ["varko"], "Varko", ("idle", "running"), RUNS),
            ("floor", ["varko_floor"], "Floor", ("idle", "running"), RUNS),
            ("label", ["varko_floor", "--label"], "Floor", (), REFERENCE_RUNS),
            ("animate", ["varko_floor", "--animate"], "Floor", ("running",), REFERENCE_RUNS))


def whole_program(build):
    with XSession(build) as x:  # once each unmeasured, so all start from a warm file cache
        for _, command, title, *_ in PROGRAMS:
            x.start(*command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            x.wait_mapped(title)
    runs = {key: [] for key, *_ in PROGRAMS}
    for n in range(RUNS):
        for key, command, title, phases, count in PROGRAMS:
            if n < count:
                progress(f"whole program, run {n + 1} of {count}: {' '.join(command)} ...")
                runs[key].append(whole_run(build, command, title, phases))
    return runs


def harness(build, command, clicks, delay_ms, title="Varko"):
    """Runs a timing harness in its own X server while clicking its play area."""
    with XSession(build) as x:
        process = x.start(*command, stdout=subprocess.PIPE, text=True)
        _, window = x.wait_mapped(title)
        x.keep_clicking(window, *PLAY_POINT, clicks, delay_ms)
        out, _ = process.communicate(timeout=60)
        if process.returncode != 0:
            raise RuntimeError(f"{command[0]} failed with status {process.returncode}")
        return json.loads(out)


def machine(build, qt):
    cpu = next((line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo")
                if line.startswith("model name")), platform.processor())
    memory = next(int(line.split()[1]) for line in open("/proc/meminfo")
                  if line.startswith("MemTotal:"))
    compiler = "unknown compiler"
    for root, _, files in os.walk(os.path.join(build, "CMakeFiles")):
        if "CMakeCXXCompiler.cmake" in files:
            text = open(os.path.join(root, "CMakeCXXCompiler.cmake")).read()
            found = re.search(
                r'CMAKE_CXX_COMPILER_ID "(\w+)".*?CMAKE_CXX_COMPILER_VERSION "([^"]+)"', text, re.S)
            compiler = f"{found[1]} {found[2]}" if found else compiler
            break
    return (f"{os.cpu_count()} CPUs ({cpu}), {memory / 2**20:.1f} GiB, Linux "
            f"{platform.release()}, Qt {qt}, {compiler}")


def main(build):
    results = {"engine": engine(build),
               "paint_us": {scale: paint(build, scale) for scale in (1, 2)},
               "runs": whole_program(build)}
    progress("clock quality (200 ticks) ...")
    results["clock"] = harness(build, ["varko_bench_clock"], 60, CLICK_EVERY_MS)
    results["bare_clock"] = harness(build, ["varko_bench_clock", "--bare"], 60, CLICK_EVERY_MS,
                                    "Floor")
    progress("input latency (20 presses) ...")
    results["latency"] = harness(build, ["varko_bench_latency"], 26, 310)
    title = (f"Varko bench, {time.strftime('%Y-%m-%d')}: "
             f"{machine(build, results['clock']['qt'])}")
    print(table.render(title, report.rows(results, RUNS, IDLE_S, RUNNING_S)))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
