#!/usr/bin/env python3
"""Peak RSS of a played stretch in a real window (DISPLAY set): runs each program on a fresh copy
of a data folder, clicks its way through (screen coordinates, each click then a wait), and reads
the peak RSS (VmHWM) before closing it. Alternates the programs, prints the medians.

    journey_rss.py [--runs N] --data TEMPLATE_DIR --clicks X,Y[,WAIT_S] ... -- PROGRAM ARGS...
        [-- PROGRAM ARGS...]

In each program's arguments {data} is replaced by the copy of the data folder. A program given
without {data} (the bare window) gets no clicks and is measured after the same time."""
import argparse, os, shutil, statistics, subprocess, tempfile, time

ap = argparse.ArgumentParser()
ap.add_argument("--runs", type=int, default=3)
ap.add_argument("--data", required=True)
ap.add_argument("--clicks", nargs="*", default=[])
ap.add_argument("--start-wait", type=float, default=3)
ap.add_argument("rest", nargs=argparse.REMAINDER)
a = ap.parse_args()
programs, cur = [], None
for x in a.rest:
    if x == "--":
        cur = []
        programs.append(cur)
    else:
        cur.append(x)
clicks = []
for c in a.clicks:
    p = c.split(",")
    clicks.append((p[0], p[1], float(p[2]) if len(p) > 2 else 2))

def peak_kb(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0

peaks = [[] for _ in programs]
for _ in range(a.runs):
    for k, cmd in enumerate(programs):
        tmp = tempfile.mkdtemp(prefix="journey-rss-")
        data = os.path.join(tmp, "data")
        shutil.copytree(a.data, data)
        played = any("{data}" in x for x in cmd)
        argv = [x.replace("{data}", data) for x in cmd]
        p = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(a.start_wait)
        for x, y, wait in clicks:
            if played:
                subprocess.run(["xdotool", "mousemove", x, y, "click", "1"])
            time.sleep(wait)
        peaks[k].append(peak_kb(p.pid))
        p.terminate()
        try:
            p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        shutil.rmtree(tmp, ignore_errors=True)
for k, cmd in enumerate(programs):
    print("%-60s peak rss median %d kB (min %d, max %d)"
          % (" ".join(cmd)[:60], statistics.median(peaks[k]), min(peaks[k]), max(peaks[k])))
