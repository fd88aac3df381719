#!/usr/bin/env python3
"""Cold start to the first frame shown, in a real window (DISPLAY set), with the present shim:
runs each program N times, alternating, and prints the median in ms from launch.

    cold_start.py [--runs N] [--fresh DIR] -- PROGRAM ARGS... [-- PROGRAM ARGS...]

--fresh DIR removes DIR before every run, so each is a first start on a data folder that does
not exist yet."""
import os, re, shutil, statistics, subprocess, sys, time

args = sys.argv[1:]
runs = 7
fresh = None
while args[:1] in (["--runs"], ["--fresh"]):
    if args[0] == "--runs": runs = int(args[1])
    else: fresh = args[1]
    args = args[2:]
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
        if fresh: shutil.rmtree(fresh, ignore_errors=True)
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
