#!/usr/bin/env python3
"""Start-up and peak memory of a few programs, measured in alternation as `make bench` measures
the whole program (a fresh Xvfb each run, no window manager): for trying one change against
another. Usage:
    bench/compare.py BUILD_DIR [--runs N] [--bus] NAME=COMMAND ...
COMMAND is a program with its arguments, split at spaces; a bare name is looked up in the build,
then in bench/ of the build, then on PATH. Example, a build of a changed copy against ours:
    bench/compare.py build/bench --runs 11 text='varko_floor --text' now=varko \
        before=../old/varko"""

import argparse
import shutil
import statistics
import sys
import tempfile

import measure
import report
import table


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--bus", action="store_true", help="a session bus for each program")
    parser.add_argument("--hold", type=float, default=measure.PEAK_AT_S,
                        help="seconds from the start to the reading of the peak memory")
    parser.add_argument("programs", nargs="+", metavar="NAME=COMMAND")
    args = parser.parse_args()
    programs = []
    for argument in args.programs:
        name, _, command = argument.partition("=")
        if not command:
            sys.exit(f"not NAME=COMMAND: {argument}")
        programs.append((name, command.split(), None, {}))
    measure.PEAK_AT_S = args.hold
    home = tempfile.mkdtemp(prefix="varko-bench-home-")
    try:
        runs = measure.alternate(args.build, programs, args.runs, args.bus, home)["runs"]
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
                      table.ratio(statistics.median(values), base)]
        rows.append(tuple(cells))
    print(table.render(f"median [range] of {args.runs} runs in alternation"
                       f"{', session bus each' if args.bus else ''}; ratios to {first}", rows,
                       ("Program", "To window mapped", "ratio", "CPU to mapped", "ratio",
                        f"Peak RSS at {args.hold:g} s", "ratio"), (0,)))


if __name__ == "__main__":
    main()
