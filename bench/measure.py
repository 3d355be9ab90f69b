#!/usr/bin/env python3
"""Runs every measurement of bench/ once, in a fixed order, and prints the tables on stdout
(progress goes to stderr). With --compare it measures only start-up and peak memory of a few
programs in alternation, as the whole-program runs do (a fresh Xvfb each run, no window
manager), for trying one change against another. COMMAND is a program with its arguments,
split at spaces; a bare name is looked up in the build, then in bench/ of the build, then on
PATH. Usage:
    bench/measure.py BUILD_DIR
    bench/measure.py BUILD_DIR --compare [--runs N] [--bus] [--hold S] NAME=COMMAND ...
for example a build of a changed copy against ours:
    bench/measure.py build/bench --compare --runs 11 text='varko_floor --text' now=varko \
        before=../old/varko"""

import argparse
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import report
from xsession import XSession, cpu_ns, peak_resident_kib, sample, webpage

RUNS = 5  # whole-program runs of every program, in alternation
# Start-ups of the game and its floors: a few milliseconds among tens that vary with the load of
# a shared machine, so after the RUNS whole runs more rounds time the start-up alone.
STARTUP_RUNS = 21
STARTUP_HOLD_S = 0.3  # how long a start-up-only run keeps the program after its window maps
PEAK_AT_S = 3  # after the program is started, the peak memory compared between programs
IDLE_S = 10
PEER_IDLE_S = 5  # the peers' idle period (the table with a session bus)
RUNNING_S = 10
CLICK_EVERY_MS = 200  # a bullet flies 850 ms: four stay in flight
START_BUTTON = webpage.BUTTONS["Start"]  # Command3's centre in the game window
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


def whole_run(build, command, title, phases, bus=False, home=None, hold_s=None):
    """One run of a program in a fresh X server: start-up (and the CPU time spent until then),
    the peak memory hold_s (default PEAK_AT_S) after the start, then the phases asked for
    ({"idle": seconds, "running": seconds}) and the peak memory at the end."""
    with XSession(build, bus=bus, home=home) as x:
        started = time.monotonic_ns()
        process = x.start(*command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        mapped, window = x.wait_mapped(title, process)
        result = {"startup_ms": (mapped - started) / 1e6,
                  "startup_cpu_ms": cpu_ns(process.pid) / 1e6}
        hold_s = PEAK_AT_S if hold_s is None else hold_s
        time.sleep(max(0.0, started / 1e9 + hold_s - time.monotonic()))
        result["peak_mib"] = peak_resident_kib(process.pid) / 1024
        if "idle" in phases:
            result.update(idle(process.pid, phases["idle"]))
        if "running" in phases:
            result.update(running(x, process.pid, window, phases["running"],
                                  check_lanes=title == "Varko"))
        result["end_peak_mib"] = peak_resident_kib(process.pid) / 1024
        if process.poll() is not None:
            raise RuntimeError(f"{command[0]} ended during its run")
        return result


def idle(pid, seconds):
    before = sample(pid)
    time.sleep(seconds)
    spent = sample(pid) - before
    return {"idle_cpu_ms": spent.cpu_s * 1000, "idle_switches": spent.switches}


def running(x, pid, window, seconds, check_lanes):
    # Every program gets the same input: a click where Start is, then steady clicks.
    x.click(window, *START_BUTTON)
    clicker = x.keep_clicking(window, *PLAY_POINT, seconds * 1000 // CLICK_EVERY_MS,
                              CLICK_EVERY_MS)
    before, begun = sample(pid), time.monotonic()
    time.sleep(seconds)
    spent = sample(pid) - before
    elapsed = time.monotonic() - begun
    clicker.wait()
    if check_lanes and x.colour_share(window, LANES, PLAY_GREY) > 0.98:
        raise RuntimeError("the game did not run: the lanes show no targets")
    return {"running_pct": 100 * spent.cpu_s / elapsed}


# The game against the floors, with the session bus disabled: key, command, window title (None:
# the first window of at least 200 x 200), phases after start-up.
PROGRAMS = (("varko", ["varko"], "Varko", {"idle": IDLE_S, "running": RUNNING_S}),
            ("floor", ["varko_floor"], "Floor", {"idle": IDLE_S, "running": RUNNING_S}),
            ("text", ["varko_floor", "--text"], "Floor", {}),
            ("animate", ["varko_floor", "--animate"], "Floor", {"running": RUNNING_S}))

# The same and the games a player might pick instead, each program with a session bus of its own.
PEER_PHASES = {"idle": PEER_IDLE_S}
BUS_PROGRAMS = (("varko", ["varko"], "Varko", PEER_PHASES),
                ("floor", ["varko_floor"], "Floor", PEER_PHASES),
                ("text", ["varko_floor", "--text"], "Floor", PEER_PHASES),
                ("kbounce", ["kbounce"], None, PEER_PHASES),
                ("bomber", ["bomber"], None, PEER_PHASES),
                ("gnome-mines", ["gnome-mines"], None, PEER_PHASES),
                ("xbill", ["xbill"], None, PEER_PHASES))
PEERS = {"kbounce": "KBounce (KDE)", "bomber": "Bomber (KDE)",
         "gnome-mines": "GNOME Mines (GTK)", "xbill": "xbill (Xaw)"}


def alternate(build, programs, runs, bus, home, startup_runs=0, hold_s=None):
    """Each program once unmeasured (a warm file cache, its settings written), then `runs`
    rounds in alternation, then start-up-only rounds of the game and the floors up to
    `startup_runs` start-ups each. A peer that fails is recorded with the reason instead of
    figures; the game and the floors must not fail. Returns the runs, every start-up of each
    program (those of the whole runs too), and the failures."""
    results = {key: [] for key, *_ in programs}
    failed = {}
    for n in range(runs + 1):
        for key, command, title, phases in programs:
            if key in failed:
                continue
            progress(f"whole program{' with a session bus' if bus else ''}, "
                     f"{'warming up' if n == 0 else f'run {n} of {runs}'}: {' '.join(command)} ...")
            try:
                if n == 0:
                    with XSession(build, bus=bus, home=home) as x:
                        x.wait_mapped(title, x.start(*command, stdout=subprocess.DEVNULL,
                                                     stderr=subprocess.DEVNULL))
                else:
                    results[key].append(
                        whole_run(build, command, title, phases, bus, home, hold_s))
            except (RuntimeError, OSError) as error:
                if key not in PEERS:
                    raise
                failed[key] = str(error)
                progress(f"  {command[0]} failed: {error}")
    starts = {key: list(results[key]) for key in results}
    ours = [program for program in programs if program[0] not in PEERS]
    for n in range(runs, startup_runs):
        progress(f"start-up{' with a session bus' if bus else ''}, run {n + 1} of {startup_runs}"
                 " of the game and the floors ...")
        for key, command, title, _ in ours:
            starts[key].append(whole_run(build, command, title, {}, bus, home, STARTUP_HOLD_S))
    return {"runs": results, "starts": starts, "failed": failed}


def whole_program(build):
    home = tempfile.mkdtemp(prefix="varko-bench-home-")
    try:
        return {"no_bus": alternate(build, PROGRAMS, RUNS, False, home, STARTUP_RUNS),
                "bus": alternate(build, BUS_PROGRAMS, RUNS, True, home, STARTUP_RUNS)}
    finally:
        shutil.rmtree(home, ignore_errors=True)


def harness(build, command, clicks, delay_ms, title="Varko"):
    """Runs a timing harness in its own X server while clicking its play area."""
    with XSession(build) as x:
        process = x.start(*command, stdout=subprocess.PIPE, text=True)
        _, window = x.wait_mapped(title, process)
        x.keep_clicking(window, *PLAY_POINT, clicks, delay_ms)
        out, _ = process.communicate(timeout=60)
        if process.returncode != 0:
            raise RuntimeError(f"{command[0]} failed with status {process.returncode}")
        return json.loads(out)


WEB_RUNS = 5


def web_page():
    """The web page's figures (bench/web.py, with the Python that has Debian's selenium), or
    None without a page in build/web."""
    page = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "build",
                        "web")
    if not os.path.isfile(os.path.join(page, "index.html")):
        progress("no web page in build/web (make web builds it): its figures are left out")
        return None
    out = subprocess.run(["/usr/bin/python3", "-B", os.path.join(os.path.dirname(__file__),
                                                                 "web.py"),
                          page, os.path.join(os.path.dirname(page), "bench", "web"),
                          str(WEB_RUNS)], check=True, stdout=subprocess.PIPE, text=True).stdout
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
               "whole": whole_program(build)}
    progress("clock quality (200 ticks) ...")
    results["clock"] = harness(build, ["varko_bench_clock"], 60, CLICK_EVERY_MS)
    results["bare_clock"] = harness(build, ["varko_bench_clock", "--bare"], 60, CLICK_EVERY_MS,
                                    "Floor")
    progress("input latency (20 presses) ...")
    results["latency"] = harness(build, ["varko_bench_latency"], 26, 310)
    web = web_page()
    title = (f"Varko bench, {time.strftime('%Y-%m-%d')}: "
             f"{machine(build, results['clock']['qt'])}")
    print(report.render(title, report.rows(results, RUNS, IDLE_S, RUNNING_S)))
    print()
    print(report.render(report.peers_title(RUNS, PEAK_AT_S, PEER_IDLE_S),
                       report.peer_rows(results["whole"]["bus"], PEERS), report.PEER_HEADINGS,
                       (0,)))
    if web is not None:
        print()
        print(report.render(report.web_title(WEB_RUNS, web["seconds"]),
                            report.web_rows(web, results["whole"], IDLE_S)))


def compare(build, argv):
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--bus", action="store_true", help="a session bus for each program")
    parser.add_argument("--hold", type=float, default=PEAK_AT_S,
                        help="seconds from the start to the reading of the peak memory")
    parser.add_argument("programs", nargs="+", metavar="NAME=COMMAND")
    args = parser.parse_args(argv)
    programs = []
    for argument in args.programs:
        name, _, command = argument.partition("=")
        if not command:
            sys.exit(f"not NAME=COMMAND: {argument}")
        programs.append((name, command.split(), None, {}))
    home = tempfile.mkdtemp(prefix="varko-bench-home-")
    try:
        runs = alternate(build, programs, args.runs, args.bus, home, hold_s=args.hold)["runs"]
    finally:
        shutil.rmtree(home, ignore_errors=True)
    first = programs[0][0]
    rows = []
    for name, *_ in programs:
        cells = [name]
        for field, unit in (("startup_ms", "ms"), ("startup_cpu_ms", "ms"), ("peak_mib", "MiB")):
            values = [run[field] for run in runs[name]]
            base = statistics.median(run[field] for run in runs[first])
            cells += [f"{report.spread(values, 2)} {unit}",
                      report.ratio(statistics.median(values), base)]
        rows.append(tuple(cells))
    print(report.render(f"median [range] of {args.runs} runs in alternation"
                        f"{', session bus each' if args.bus else ''}; ratios to {first}", rows,
                        ("Program", "To window mapped", "ratio", "CPU to mapped", "ratio",
                         f"Peak RSS at {args.hold:g} s", "ratio"), (0,)))


if __name__ == "__main__":
    if len(sys.argv) == 2:
        main(sys.argv[1])
    elif len(sys.argv) > 2 and sys.argv[2] == "--compare":
        compare(sys.argv[1], sys.argv[3:])
    else:
        sys.exit(__doc__)
