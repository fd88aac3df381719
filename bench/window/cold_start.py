#!/usr/bin/env python3
"""Cold start to the first frame shown, in a real window (DISPLAY set), with the present shim:
runs each program N times, alternating, and prints the median in ms from launch.

    cold_start.py [--runs N] -- PROGRAM ARGS... [-- PROGRAM ARGS...]"""
import os, re, statistics, subprocess, sys, time

args = sys.argv[1:]
runs = 7
if args[:1] == ["--runs"]:
    runs, args = int(args[1]), args[2:]
programs, cur = [], None
for a in args:
    if a == "--":
        cur = []
        programs.append(cur)
    else:
        cur.append(a)
shim = os.path.join(os.getcwd(), "build/bench/libpresent_shim.so")
times = [[] for _ in programs]
rss = [[] for _ in programs]
for _ in range(runs):
    for k, cmd in enumerate(programs):
        out = "/tmp/cold-start-%d.log" % os.getpid()
        if os.path.exists(out): os.remove(out)
        env = dict(os.environ, LD_PRELOAD=shim, PRESENT_SHIM_OUT=out)
        t0 = time.monotonic() * 1000
        subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        line = open(out).read().splitlines()[-1]
        times[k].append(float(re.search(r"first_present ([\d.]+)", line).group(1)) - t0)
        rss[k].append(int(re.search(r"peak_rss (\d+)", line).group(1)))
for k, cmd in enumerate(programs):
    print("%-60s first frame median %.0f ms (min %.0f, max %.0f), peak rss median %d kB"
          % (" ".join(cmd)[:60], statistics.median(times[k]), min(times[k]), max(times[k]),
             statistics.median(rss[k])))
