#!/usr/bin/env python3
"""Reads the per-frame lines a --frame-stats run writes with QUIVERA_FRAME_TRACE=FILE and sets
the slowest frames beside the median one: what each column holds in the slowest share (2 % by
default) against all the frames, and how the slow ones went out.
    frame_trace.py FILE [FILE...] [--share 0.02] [--list N]"""
import argparse
import statistics


def read(path):
    with open(path) as f:
        head = f.readline().lstrip("# ").split()
        rows = []
        for line in f:
            parts = line.split()
            if len(parts) != len(head):
                continue
            row = {}
            for k, v in zip(head, parts):
                try:
                    row[k] = float(v)
                except ValueError:
                    row[k] = v
            row["frame_ms"] = row["update_ms"] + row["walk_ms"] + row["send_ms"] + row["present_ms"]
            rows.append(row)
    return head, rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("files", nargs="+")
    ap.add_argument("--share", type=float, default=0.02)
    ap.add_argument("--list", type=int, default=0, help="print the N slowest frames")
    a = ap.parse_args()
    rows, head = [], []
    for p in a.files:
        head, r = read(p)
        rows += r
    shown = [r for r in rows if r["way"] != "-"]
    if not shown:
        print("no frame shown")
        return
    shown.sort(key=lambda r: r["frame_ms"])
    n = max(1, int(round(len(shown) * a.share)))
    slow = shown[-n:]
    cols = ["frame_ms", "late_ms", "update_ms", "walk_ms", "send_ms", "present_ms", "boxes",
            "screens", "calls", "commands", "texts", "textures", "particles", "timers", "tweens"]
    print(f"{len(rows)} frames, {len(shown)} shown; slowest {n} against all shown")
    print(f"{'':12}{'median':>9}{'slow mean':>11}{'slow min':>10}")
    for c in cols:
        allv = [r[c] for r in shown]
        sv = [r[c] for r in slow]
        print(f"{c:12}{statistics.median(allv):9.3f}{statistics.mean(sv):11.3f}{min(sv):10.3f}")
    ways = {}
    for r in shown:
        ways.setdefault(r["way"], [0, 0])[0] += 1
    for r in slow:
        ways[r["way"]][1] += 1
    print("way  all  slow   (w whole via the kept frame, d whole straight, b boxes)")
    for w, (k, s) in sorted(ways.items()):
        print(f"  {w} {k:5} {s:5}")
    with_text = [r["frame_ms"] for r in shown if r["texts"] > 0]
    without = [r["frame_ms"] for r in shown if r["texts"] == 0]
    if with_text:
        print(f"frames with a text made: {len(with_text)}, median {statistics.median(with_text):.3f}"
              f" ms; without: median {statistics.median(without):.3f} ms")
    if a.list:
        print("slowest:")
        print("  " + " ".join(head))
        for r in shown[-a.list:]:
            print("  " + " ".join(str(r[k]) for k in head))


if __name__ == "__main__":
    main()
