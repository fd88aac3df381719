#!/usr/bin/env python3
"""Peak RSS of a played stretch in a real window (DISPLAY set): runs each program on a fresh copy
of a data folder (or an empty one), plays its way through with the mouse and the keyboard, and
reads the peak RSS (VmHWM) before closing it. Alternates the programs, prints the medians.

    journey_rss.py [--runs N] [--data TEMPLATE_DIR] [--trace [--smaps DIR]]
        (--clicks X,Y[,WAIT_S] ... | --journey FILE) -- PROGRAM ARGS... [-- PROGRAM ARGS...]

A journey file has one step a line (window pixels; WAIT_S is the pause after it, 2 by default;
'#' starts a comment):

    click X Y [WAIT_S]
    drag X1 Y1 X2 Y2 [WAIT_S]
    type TEXT [WAIT_S]
    key NAME [WAIT_S]          (xdotool's key names: Return, Escape, ...)
    wait WAIT_S
    mark NAME                  (names the RSS sampled here in --trace)
    shot FILE                  (with --trace, the first run saves the screen there)

Without --data each run starts from an empty data folder (a first start). In each program's
arguments {data} is replaced by the data folder. A program given without {data} (the bare
window) gets no input and is measured after the same time. --trace prints, for the first run,
the RSS and peak at each mark."""
import argparse, os, shlex, shutil, statistics, subprocess, tempfile, time

ap = argparse.ArgumentParser()
ap.add_argument("--runs", type=int, default=3)
ap.add_argument("--data")
ap.add_argument("--clicks", nargs="*", default=[])
ap.add_argument("--journey")
ap.add_argument("--start-wait", type=float, default=3)
ap.add_argument("--trace", action="store_true")
ap.add_argument("--smaps", help="with --trace, copy the first run's /proc/PID/smaps at each mark into this folder")
ap.add_argument("rest", nargs=argparse.REMAINDER)
a = ap.parse_args()
programs, cur = [], None
for x in a.rest:
    if x == "--":
        cur = []
        programs.append(cur)
    else:
        cur.append(x)

steps = []  # (kind, args, wait)
for c in a.clicks:
    p = c.split(",")
    steps.append(("click", p[:2], float(p[2]) if len(p) > 2 else 2))
if a.journey:
    arity = {"click": 2, "drag": 4, "type": 1, "key": 1, "wait": 0, "mark": 1, "shot": 1}
    for n, line in enumerate(open(a.journey), 1):
        words = shlex.split(line, comments=True)
        if not words:
            continue
        kind, args = words[0], words[1:]
        if kind not in arity or len(args) not in (arity[kind], arity[kind] + 1):
            raise SystemExit("%s:%d: cannot read '%s'" % (a.journey, n, line.strip()))
        if kind in ("mark", "shot"):
            steps.append((kind, args, 0))
        else:
            wait = float(args[arity[kind]]) if len(args) > arity[kind] else 2
            steps.append((kind, args[: arity[kind]], wait))


def status_kb(pid, key):
    for line in open("/proc/%d/status" % pid):
        if line.startswith(key + ":"):
            return int(line.split()[1])
    return 0


def play(kind, args):
    xdo = ["xdotool"]
    if kind == "click":
        subprocess.run(xdo + ["mousemove", args[0], args[1], "click", "1"])
    elif kind == "drag":
        x1, y1, x2, y2 = (int(v) for v in args)
        moves = []
        for i in range(1, 4):
            moves += ["mousemove", str(x1 + (x2 - x1) * i // 3), str(y1 + (y2 - y1) * i // 3)]
        subprocess.run(xdo + ["mousemove", str(x1), str(y1), "mousedown", "1"] + moves +
                       ["mouseup", "1"])
    elif kind == "type":
        subprocess.run(xdo + ["type", "--delay", "80", args[0]])
    elif kind == "key":
        subprocess.run(xdo + ["key", args[0]])


peaks = [[] for _ in programs]
for run in range(a.runs):
    for k, cmd in enumerate(programs):
        tmp = tempfile.mkdtemp(prefix="journey-rss-")
        data = os.path.join(tmp, "data")
        if a.data:
            shutil.copytree(a.data, data)
        else:
            os.mkdir(data)
        played = any("{data}" in x for x in cmd)
        argv = [x.replace("{data}", data) for x in cmd]
        p = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(a.start_wait)
        for kind, args, wait in steps:
            if kind == "mark":
                if a.trace and run == 0 and played:
                    print("  %-20s rss %7d kB (anon %7d, files %6d, shared %5d)  peak %7d kB"
                          % (args[0], status_kb(p.pid, "VmRSS"), status_kb(p.pid, "RssAnon"),
                             status_kb(p.pid, "RssFile"), status_kb(p.pid, "RssShmem"),
                             status_kb(p.pid, "VmHWM")))
                    if a.smaps:
                        os.makedirs(a.smaps, exist_ok=True)
                        shutil.copyfile("/proc/%d/smaps" % p.pid,
                                        os.path.join(a.smaps, args[0] + ".smaps"))
                continue
            if kind == "shot":
                if a.trace and run == 0 and played:
                    subprocess.run(["import", "-window", "root", args[0]])
                continue
            if played:
                play(kind, args)
            time.sleep(wait)
        peaks[k].append(status_kb(p.pid, "VmHWM"))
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
