#!/usr/bin/env python3
"""Reads Google Benchmark JSON, reports each path's time and its ratio to the
floor named in its label ("vs BM_Floor..."), the ratios at 10, 100 and 499
matches per player, and flags a ratio that grew past 1.5x the recorded one.

compare.py RESULT.json [--recorded bench/results.json] [--record] [--markdown FILE]
Exit code 1 when a regression is flagged.
"""
import argparse
import json
import re
import sys

LIMIT = 1.5
UNITS = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def load(path):
    with open(path) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = re.sub(r"(/real_time)?(_median)?$", "", b["name"])
        name = name.replace("/real_time", "")
        scale = UNITS[b.get("time_unit", "ns")]
        runs[name] = {"real": b["real_time"] * scale, "cpu": b["cpu_time"] * scale, "label": b.get("label", "")}
    return data.get("context", {}), runs


def ratios(runs):
    out = {}
    for name, r in runs.items():
        m = re.match(r"vs (\S+)", r["label"])
        if m and m.group(1) in runs:
            floor = runs[m.group(1)]
            out[name] = {"floor": m.group(1), "ratio": r["real"] / floor["real"],
                         "cpu_ratio": r["cpu"] / floor["cpu"] if floor["cpu"] > 0 else 0.0}
    return out


def fmt_time(us):
    return f"{us / 1000:.2f} ms" if us >= 1000 else f"{us:.1f} us"


def table(runs, rat, recorded):
    lines = ["| benchmark | time | CPU | floor | floor time | ratio | CPU ratio | recorded ratio |",
             "|---|---:|---:|---|---:|---:|---:|---:|"]
    flagged = []
    for name, r in runs.items():
        if name not in rat:
            lines.append(f"| {name} | {fmt_time(r['real'])} | {fmt_time(r['cpu'])} | | | | | |")
            continue
        q = rat[name]
        old = recorded.get(name)
        mark = ""
        if old and q["ratio"] > LIMIT * old:
            mark = " **REGRESSION**"
            flagged.append((name, q["ratio"], old))
        lines.append(f"| {name} | {fmt_time(r['real'])} | {fmt_time(r['cpu'])} | {q['floor']} | "
                     f"{fmt_time(runs[q['floor']]['real'])} | {q['ratio']:.2f}{mark} | {q['cpu_ratio']:.2f} | "
                     f"{old:.2f} |" if old else
                     f"| {name} | {fmt_time(r['real'])} | {fmt_time(r['cpu'])} | {q['floor']} | "
                     f"{fmt_time(runs[q['floor']]['real'])} | {q['ratio']:.2f} | {q['cpu_ratio']:.2f} | |")
    return lines, flagged


def linearity(runs):
    families = {}
    for name, r in runs.items():
        m = re.match(r"(.+)/(10|100|499)$", name)
        if m:
            families.setdefault(m.group(1), {})[int(m.group(2))] = r["real"]
    lines = ["| path | 10 matches | 100 matches | 499 matches | growth 100 to 499 (linear: 4.99) |",
             "|---|---:|---:|---:|---:|"]
    for fam, t in families.items():
        if len(t) == 3:
            lines.append(f"| {fam} | {fmt_time(t[10])} | {fmt_time(t[100])} | {fmt_time(t[499])} | "
                         f"{t[499] / t[100]:.2f} |")
    return lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("result")
    parser.add_argument("--recorded", default="bench/results.json")
    parser.add_argument("--record", action="store_true", help="write the ratios of this run as the recorded ones")
    parser.add_argument("--markdown", help="also write the tables to this file")
    args = parser.parse_args()
    context, runs = load(args.result)
    rat = ratios(runs)
    try:
        with open(args.recorded) as f:
            recorded = json.load(f)["ratios"]
    except (OSError, KeyError, ValueError):
        recorded = {}
    lines, flagged = table(runs, rat, recorded)
    lines += ["", "Time at 10, 100 and 499 matches per player:", ""] + linearity(runs)
    text = "\n".join(lines)
    print(text)
    if args.markdown:
        with open(args.markdown, "w") as f:
            f.write(text + "\n")
    if args.record:
        with open(args.recorded, "w") as f:
            json.dump({"date": context.get("date"), "host": context.get("host_name"),
                       "ratios": {k: round(v["ratio"], 3) for k, v in rat.items()}}, f, indent=1)
            f.write("\n")
    for name, now, old in flagged:
        print(f"REGRESSION: {name} ratio {now:.2f} is past {LIMIT}x the recorded {old:.2f}", file=sys.stderr)
    return 1 if flagged else 0


if __name__ == "__main__":
    sys.exit(main())
