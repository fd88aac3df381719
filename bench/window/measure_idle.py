#!/usr/bin/env python3
"""Runs a program in a real window (DISPLAY must be set, e.g. Xvfb with llvmpipe), optionally
clicks its way to a screen, then measures a quiet stretch: CPU of all threads (from /proc),
frames presented and clock reads (from the present shim, preloaded), peak RSS.

    measure_idle.py [--clicks X,Y[,WAIT_S] ...] [--settle S] [--seconds S] -- PROGRAM ARGS...

Clicks are in window points; each waits WAIT_S (default 2) after it."""
import argparse, os, re, signal, subprocess, sys, time

here = os.path.dirname(os.path.abspath(__file__))
ap = argparse.ArgumentParser()
ap.add_argument("--shim", default=os.path.join(os.getcwd(), "build/bench/libpresent_shim.so"))
ap.add_argument("--clicks", nargs="*", default=[])
ap.add_argument("--settle", type=float, default=3)
ap.add_argument("--seconds", type=float, default=20)
ap.add_argument("cmd", nargs=argparse.REMAINDER)
a = ap.parse_args()
cmd = a.cmd[1:] if a.cmd and a.cmd[0] == "--" else a.cmd
out = "/tmp/present-shim-%d.log" % os.getpid()
if os.path.exists(out): os.remove(out)
env = dict(os.environ, LD_PRELOAD=a.shim, PRESENT_SHIM_OUT=out)
t0 = time.monotonic() * 1000
p = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
ticks = os.sysconf("SC_CLK_TCK")

def cpu_ms():
    f = open("/proc/%d/stat" % p.pid).read().rsplit(")", 1)[1].split()
    return (int(f[11]) + int(f[12])) * 1000.0 / ticks

def snapshot():
    p.send_signal(signal.SIGUSR1)
    time.sleep(0.2)
    lines = open(out).read().strip().splitlines()
    return lines[-1]

def field(line, name):
    return float(re.search(name + r" ([-\d.]+)", line).group(1))

time.sleep(2)
if a.clicks:
    wid = subprocess.run(["xdotool", "search", "--sync", "--pid", str(p.pid)],
                         capture_output=True, text=True).stdout.split()
    wid = wid[-1] if wid else None
    for c in a.clicks:
        parts = c.split(",")
        x, y = parts[0], parts[1]
        wait = float(parts[2]) if len(parts) > 2 else 2
        subprocess.run(["xdotool", "mousemove", "--window", wid, x, y, "click", "1"])
        time.sleep(wait)
time.sleep(a.settle)
s0, c0, w0 = snapshot(), cpu_ms(), time.monotonic()
time.sleep(a.seconds)
s1, c1, w1 = snapshot(), cpu_ms(), time.monotonic()
# A program run with --frame-stats ends by itself and prints its figures.
try:
    rest, _ = p.communicate(timeout=8)
except subprocess.TimeoutExpired:
    p.send_signal(signal.SIGTERM)
    try:
        rest, _ = p.communicate(timeout=5)
    except subprocess.TimeoutExpired:
        p.kill(); rest, _ = p.communicate()
dt = w1 - w0
presents = field(s1, "presents") - field(s0, "presents")
reads = field(s1, "main thread") - field(s0, "main thread")
print("window %.1f s: cpu %.1f %% (all threads), presents %d (%.1f/s), clock reads %.1f per 1/60 s, "
      "peak_rss %d kB, first frame %.0f ms after launch"
      % (dt, 100 * (c1 - c0) / 1000 / dt, presents, presents / dt, reads / (dt * 60),
         field(s1, "peak_rss"), field(s0, "first_present") - t0))
for l in (rest or "").splitlines():
    if l.startswith("frame-stats") or l.startswith("  "): print(l)
