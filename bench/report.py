"""The tables the measurements end in, and their rows from the results of one run of every
measurement."""

import statistics

HEADINGS = ("Measure", "Varko", "Compared with", "Ratio", "Goal", "Met")


def number(value, digits=1):
    return f"{value:,.{digits}f}".replace(",", " ")


def ratio(value, reference):
    if reference == 0:
        return "equal" if value == 0 else "n/a"
    return f"{value / reference:.3f}"


def render(title, rows, headings=HEADINGS, text_columns=(0, 2, 4)):
    """rows: tuples of one cell per heading, or a string for a section line. Text columns are
    aligned to the left, figures to the right."""
    cells = [r for r in rows if not isinstance(r, str)]
    widths = [max(len(str(row[i])) for row in cells + [headings]) for i in range(len(headings))]
    rule = "+".join("-" * (w + 2) for w in widths)
    lines = [title, rule, format_row(headings, widths, text_columns), rule]
    for row in rows:
        lines.append(f" {row}" if isinstance(row, str) else format_row(row, widths, text_columns))
    lines.append(rule)
    return "\n".join(lines)


def format_row(row, widths, text_columns):
    aligned = [str(cell).ljust(w) if i in text_columns else str(cell).rjust(w)
               for i, (cell, w) in enumerate(zip(row, widths))]
    return " " + " | ".join(aligned)


FRAME_MS = 1000 / 60


def met(ok):
    return "yes" if ok else "NO"


def spread(values, digits=1):
    """Median with the range of the runs."""
    return (f"{number(statistics.median(values), digits)} "
            f"[{number(min(values), digits)}-{number(max(values), digits)}]")


def rows(results, runs, idle_s, running_s):
    return (engine_rows(results["engine"]) + paint_rows(results["paint_us"])
            + whole_program_rows(results["whole"], runs, idle_s, running_s)
            + clock_rows(results["clock"], results["bare_clock"])
            + latency_rows(results["latency"]))


def engine_rows(engine):
    out = ["Engine: median of 10 repetitions, one call per iteration"]
    for name, label in (("BM_Tick", "TimerShot_Timer, 8 targets, 4 bullets"),
                        ("BM_Colision", "Colision, 4 armed bullets x 8 targets"),
                        ("BM_MouseDown", "Form_MouseDown, fires the 4th bullet")):
        ns = engine[name]["real_time"]
        out.append((label, f"{number(ns)} ns", "goal 1000 ns", ratio(ns, 1000), "< 1 us",
                    met(ns < 1000)))
    restore = engine["BM_Restore"]["real_time"]
    out.append(("  of which state restore (tick, press)", f"{number(restore)} ns", "", "", "", ""))
    return out


def paint_rows(paint_us):
    out = ["Painting: one repaint of the play area, 18 elements, offscreen"]
    for scale, us in paint_us.items():
        out.append((f"repaint at display scale {scale}", f"{number(us)} us", "goal 1000 us",
                    ratio(us, 1000), "< 1 ms", met(us < 1000)))
    return out


def whole_program_rows(whole, count, idle_s, running_s):
    runs, bus = whole["no_bus"]["runs"], whole["bus"]["runs"]
    starts, bus_starts = whole["no_bus"]["starts"], whole["bus"]["starts"]

    def row(label, group, field, unit, digits, base, goal="(reference)", limit=None):
        """The game against one floor; limit: the ratio the game may reach (None: shown only)."""
        name, key = base
        ours = [run[field] for run in group["varko"]]
        theirs = [run[field] for run in group[key]]
        mine, reference = statistics.median(ours), statistics.median(theirs)
        ok = "" if limit is None else met(mine <= limit * reference)
        return (label, f"{spread(ours, digits)} {unit}".rstrip() if not label.startswith(" ")
                else "", f"{name} {spread(theirs, digits)} {unit}".rstrip(),
                ratio(mine, reference), goal, ok)

    text, bare, animate = ("text floor", "text"), ("floor", "floor"), ("floor+20 Hz", "animate")
    out = [f"Whole program under Xvfb, session bus disabled: median [range] of {count} runs each, "
           f"in alternation (start-up: {len(starts['varko'])} runs)",
           row("start-up to window mapped", starts, "startup_ms", "ms", 1, text,
               "<= 1.10 x text floor", 1.10),
           row("  the same against the bare window", starts, "startup_ms", "ms", 1, bare),
           row("  CPU time until mapped, all threads", starts, "startup_cpu_ms", "ms", 1, text),
           row(f"peak resident memory (VmHWM) at {PEAK_AT_S} s", runs, "peak_mib", "MiB", 1, text,
               "<= 1.05 x text floor", 1.05),
           row("  the same against the bare window", runs, "peak_mib", "MiB", 1, bare),
           row("peak after the idle and running phases", runs, "end_peak_mib", "MiB", 1, bare)]
    for field, label, unit in (("idle_cpu_ms", f"CPU over {idle_s} s idle, game stopped", "ms"),
                               ("idle_switches", f"wake-ups over {idle_s} s idle", "")):
        out.append(row(label, runs, field, unit, 0, bare, "<= floor", 1.0))
    out += [row(f"CPU over {running_s} s running, 4 bullets", runs, "running_pct", "%", 2,
                animate, "<= 1.2 x floor+20 Hz", 1.2),
            row("  the same against the bare window clicked", runs, "running_pct", "%", 2, bare),
            f"The same, each program with a session bus of its own: median [range] of "
            f"{len(bus['varko'])} runs each, in alternation with the peers below (start-up: "
            f"{len(bus_starts['varko'])} runs)",
            row("start-up to window mapped, session bus", bus_starts, "startup_ms", "ms", 1, text,
                "<= 1.10 x text floor", 1.10),
            row("  the same against the bare window", bus_starts, "startup_ms", "ms", 1, bare),
            row("  CPU time until mapped, all threads", bus_starts, "startup_cpu_ms", "ms", 1,
                text),
            row(f"peak resident memory at {PEAK_AT_S} s, session bus", bus, "peak_mib", "MiB", 1,
                text, "<= 1.05 x text floor", 1.05)]
    return out


PEAK_AT_S = 3
PEER_HEADINGS = ("Program", "To window mapped", "x Varko", f"Peak RSS at {PEAK_AT_S} s",
                 "x Varko", "CPU idle", "Wake-ups")


def peers_title(count, peak_at_s, idle_s):
    return (f"Whole program beside the games a player might pick instead: each program in a fresh "
            f"Xvfb with a session bus of its own, no window manager; median [range] of {count} "
            f"runs in alternation; peak RSS {peak_at_s} s after the start; CPU and wake-ups over "
            f"{idle_s} s after that")


def peer_rows(bus, peers):
    runs, failed = bus["runs"], bus["failed"]
    game = {field: statistics.median(run[field] for run in runs["varko"])
            for field in ("startup_ms", "peak_mib")}
    names = {"varko": "Varko", "floor": "bare Qt 448 x 402 window",
             "text": "text floor (label and button)", **peers}
    out = []
    for key, name in names.items():
        if key in failed or not runs.get(key):
            out.append((name, "did not start: " + failed.get(key, "no run"), "", "", "", "", ""))
            continue
        cells = [name]
        for field, unit in (("startup_ms", "ms"), ("peak_mib", "MiB")):
            values = [run[field] for run in runs[key]]
            cells += [f"{spread(values)} {unit}", ratio(statistics.median(values), game[field])]
        cells += [f"{statistics.median(run['idle_cpu_ms'] for run in runs[key]):.0f} ms",
                  f"{statistics.median(run['idle_switches'] for run in runs[key]):.0f}"]
        out.append(tuple(cells))
    return out


def clock_rows(clock, bare):
    out = [f"Clock: 200 intervals of TimerShot, game running ({clock['shots']} shots, up to "
           f"{clock['max_in_flight']} in flight); floor: a bare 50 ms precise QTimer"]
    rate = clock["per_second"]
    out.append(("ticks per second", f"{rate:.3f} /s",
                f"nominal 20 /s (floor {bare['per_second']:.3f})", f"{rate / 20:.4f}",
                "20.0 +- 1 %", met(abs(rate / 20 - 1) <= 0.01)))
    for key, label in (("worst_interval_deviation_ms", "worst |interval - 50 ms|"),
                       ("worst_late_ms", "worst lateness against schedule")):
        ms = clock[key]
        out.append((label, f"{ms:.2f} ms", f"floor {bare[key]:.2f} ms", ratio(ms, bare[key]),
                    "<= 5 ms", met(ms <= 5)))
    return out


def latency_rows(latency):
    out = [f"Input: press to the end of the update that paints its bullet "
           f"({latency['presses']} presses, clock running)"]
    for key, label in (("median_ms", "press to frame, median"),
                       ("worst_ms", "press to frame, worst")):
        ms = latency[key]
        out.append((label, f"{ms:.2f} ms", "one 60 Hz frame 16.7 ms", ratio(ms, FRAME_MS),
                    "well under 16 ms", met(ms < FRAME_MS / 2)))
    late = latency["waited_for_tick"] + latency["unseen"]
    total = latency["presses"] + latency["unseen"]
    out.append(("frames that came after the next tick", f"{late} of {total}",
                f"closest press {latency['closest_to_tick_ms']:.1f} ms before it", "", "0",
                met(late == 0)))
    return out


# What the web page may cost: the first visit's bytes no more than before the canvas took the
# game's size (4.39 MB), the first frame, and the browser's CPU at any window size.
WEB_TRANSFER_GOAL = 4_390_000
WEB_FIRST_FRAME_GOAL_MS = 500
WEB_RUNNING_GOAL_PCT = 10
WEB_IDLE_GOAL_PCT = 1


def web_title(runs, seconds):
    return (f"The web page in headless Chromium with SwiftShader, a fresh profile each run: first "
            f"frame median [range] of {runs}; CPU of every browser process over {seconds} s")


def web_rows(web, whole, idle_s):
    """The web page's figures beside the desktop program's (the whole-program runs without a
    session bus)."""
    desktop = whole["no_bus"]["runs"]["varko"]
    start_ms = statistics.median(run["startup_ms"] for run in desktop)
    running = statistics.median(run["running_pct"] for run in desktop)
    idle_pct = statistics.median(run["idle_cpu_ms"] for run in desktop) / (10 * idle_s)
    first = [t * 1000 for t in web["first_frame"]]
    rows = [f"Web page: {len(web['cpu'])} window sizes, the game as on the desktop (Start, a "
            "press every 200 ms)",
            ("first visit, gzipped", f"{web['total'] / 1e6:.2f} MB", "", "",
             f"<= {WEB_TRANSFER_GOAL / 1e6:.2f} MB", met(web["total"] <= WEB_TRANSFER_GOAL)),
            ("first frame with the panel", f"{spread(first, 0)} ms",
             f"desktop mapped {start_ms:.0f} ms", ratio(statistics.median(first), start_ms),
             f"< {WEB_FIRST_FRAME_GOAL_MS} ms",
             met(statistics.median(first) < WEB_FIRST_FRAME_GOAL_MS))]
    for size, shares in web["cpu"].items():
        rows.append((f"CPU running, {size}", f"{shares['running']:.1f} %",
                     f"desktop {running:.2f} %", ratio(shares["running"], running),
                     f"<= {WEB_RUNNING_GOAL_PCT} %",
                     met(shares["running"] <= WEB_RUNNING_GOAL_PCT)))
        if size in web.get("floor", {}):
            floor = web["floor"][size]
            rows.append(("  the same against the browser's floor", "",
                         f"floor page {floor:.1f} %", ratio(shares["running"], floor),
                         "(reference)", ""))
        for phase, what in (("idle", "not started"), ("ended", "after Finish")):
            rows.append((f"  CPU {what}, {size}", f"{shares[phase]:.1f} %",
                         f"desktop {idle_pct:.2f} %", "", f"<= {WEB_IDLE_GOAL_PCT} %",
                         met(shares[phase] <= WEB_IDLE_GOAL_PCT)))
    return rows
