"""What the kernel counts for a running process: CPU time, context switches, peak memory."""

import glob
import os
from dataclasses import dataclass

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
