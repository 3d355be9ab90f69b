"""The rows of the table, from the results of one run of every measurement."""

import statistics

from table import number, ratio

FRAME_MS = 1000 / 60


def met(ok):
    return "yes" if ok else "NO"


def spread(values, digits=1):
    """Median with the range of the runs."""
    return (f"{number(statistics.median(values), digits)} "
            f"[{number(min(values), digits)}-{number(max(values), digits)}]")


def rows(results, runs, idle_s, running_s):
    return (engine_rows(results["engine"]) + paint_rows(results["paint_us"])
            + whole_program_rows(results["runs"], runs, idle_s, running_s)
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


# The second floors a figure is also compared with: run key, short name, description.
REFERENCES = {
    "startup_ms": (("label", "floor+text", "a floor with a label"),),
    "peak_mib": (("label", "floor+text", "a floor with a label"),),
    "running_pct": (("animate", "floor+20 Hz", "a floor repainting at 20 Hz"),),
}


def whole_program_rows(runs, count, idle_s, running_s):
    out = [f"Whole program under Xvfb: median [range] of {count} runs each, in alternation "
           f"(second floors: {len(runs['label'])} runs)"]
    figures = (("startup_ms", "start-up to window mapped", "ms", 1),
               ("peak_mib", "peak resident memory (VmHWM)", "MiB", 1),
               ("idle_cpu_ms", f"CPU over {idle_s} s idle, game stopped", "ms", 0),
               ("idle_switches", f"wake-ups over {idle_s} s idle", "", 0),
               ("running_pct", f"CPU over {running_s} s running, 4 bullets", "%", 2))
    for key, label, unit, digits in figures:
        ours = [run[key] for run in runs["varko"]]
        floor = [run[key] for run in runs["floor"]]
        mine, base = statistics.median(ours), statistics.median(floor)
        if key in ("startup_ms", "peak_mib"):
            goal, ok = "<= 1.2 x floor", mine <= 1.2 * base
        elif key == "running_pct":
            # Judged as shown: the kernel counts CPU time in 10 ms ticks.
            goal, ok = "< 2 % of a core", round(mine, digits) < 2
        else:
            goal, ok = "<= floor", mine <= base
        out.append((label, f"{spread(ours, digits)} {unit}".rstrip(),
                    f"floor {spread(floor, digits)} {unit}".rstrip(), ratio(mine, base), goal,
                    met(ok)))
        for reference, name, what in REFERENCES.get(key, ()):
            theirs = [run[key] for run in runs[reference]]
            out.append((f"  the same against {what}", "", f"{name} {spread(theirs, digits)} {unit}",
                        ratio(mine, statistics.median(theirs)), "(reference)", ""))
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
