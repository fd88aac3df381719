#!/usr/bin/env python3
"""The frame table of the measured screens in a real window (DISPLAY set, e.g. Xvfb with
llvmpipe): each screen RUNS times through minigame_window's --frame-stats, alternating with the
bare 60 Hz window under measure_idle.py, and one line per run with the frame median and 99th
percentile, frames presented, pixels of the frames shown and CPU. Run from the source root.
Given --program more than once (two builds of the tool), each run runs them one after the
other, so a busy machine weighs on both alike.

    screen_table.py [--runs N] [--seconds S] [--program PATH ...] [SCREEN ...]

SCREEN is a name minigame_window takes (default: house coinstore energystore dinner chat start).
QUIVERA_ASSET_DIR defaults to build/assets."""
import argparse, os, re, statistics, subprocess, sys

ap = argparse.ArgumentParser()
ap.add_argument("--runs", type=int, default=3)
ap.add_argument("--seconds", type=float, default=12)
ap.add_argument("--program", action="append")
ap.add_argument("screens", nargs="*",
                default=["house", "coinstore", "energystore", "dinner", "chat", "start"])
a = ap.parse_args()
a.program = a.program or ["build/bench/minigame_window"]
env = dict(os.environ, SDL_AUDIODRIVER="dummy")
env.setdefault("QUIVERA_ASSET_DIR", os.path.join(os.getcwd(), "build/assets"))
here = os.path.dirname(os.path.abspath(__file__))


def stats(text):
    f = lambda pat: float(re.search(pat, text).group(1))
    return {"median": f(r"frame\s+median ([\d.]+)"), "p99": f(r"frame\s+median [\d.]+ ms\s+p99 ([\d.]+)"),
            "presented": f(r"presented (\d+)"), "screens": f(r"pixels ([\d.]+) screens"),
            "cpu": f(r"cpu ([\d.]+) %")}


def bare():
    out = subprocess.run([sys.executable, os.path.join(here, "measure_idle.py"), "--seconds",
                          str(a.seconds), "--", "build/bench/bare_window", "--seconds",
                          str(a.seconds + 8)], env=env, capture_output=True, text=True).stdout
    m = re.search(r"cpu ([\d.]+) %", out)
    return float(m.group(1)) if m else float("nan")


rows = {}
for screen in a.screens:
    for run in range(a.runs):
        bare_cpu = bare()
        for program in a.program:
            out = subprocess.run([program, screen, "--frame-stats", str(a.seconds)], env=env,
                                 capture_output=True, text=True, timeout=a.seconds + 60).stdout
            try:
                s = stats(out)
            except AttributeError:
                print("%s: no figures\n%s" % (screen, out))
                continue
            s["bare"] = bare_cpu
            key = screen if len(a.program) == 1 else "%s %s" % (screen, program)
            rows.setdefault(key, []).append(s)
            print("%-12s run %d: frame median %.2f ms, p99 %.2f ms, presented %d, %.2f screens, "
                  "cpu %.1f %% (bare window %.1f %%)%s"
                  % (screen, run + 1, s["median"], s["p99"], s["presented"], s["screens"],
                     s["cpu"], s["bare"], "" if len(a.program) == 1 else "  " + program),
                  flush=True)
print()
for key, rs in rows.items():
    med = lambda k: statistics.median(r[k] for r in rs)
    print("%s: medians of %d: frame %.2f / p99 %.2f ms (%s), %.2f screens, cpu %.1f %%, bare %.1f %%"
          % (key, len(rs), med("median"), med("p99"), ", ".join("%.2f" % r["p99"] for r in rs),
             med("screens"), med("cpu"), med("bare")))
