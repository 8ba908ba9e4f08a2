#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the goals of every benchmark program of a run in one table and writes them to goals.json.

usage: summary.py RESULTS_DIR   (the folder of <program>.json files that run-benchmarks writes)
Exits 1 when a goal failed.
"""
import json
import pathlib
import sys


def main() -> int:
    folder = pathlib.Path(sys.argv[1])
    goals = []
    for path in sorted(folder.glob("bench_*.json")):
        for goal in json.loads(path.read_text()):
            goal["program"] = path.stem
            goals.append(goal)
    (folder / "goals.json").write_text(json.dumps(goals, indent=2) + "\n")
    print(f"\n{'Goal':<46} {'Value':>12}  {'Floor':<42} {'Floor value':>12} {'Ratio':>7}  {'Limit':<10} Result")
    for g in goals:
        unit = g["unit"]
        print(f"{g['goal']:<46} {g['value']:>9.2f} {unit:<3} {g['floor_name']:<42} {g['floor']:>9.2f} {unit:<3}"
              f" {g['ratio']:>6.2f}x  {g['limit']:<10} {'PASS' if g['pass'] else 'FAIL'}")
    failed = [g for g in goals if not g["pass"]]
    print(f"\n{len(goals) - len(failed)} of {len(goals)} goals pass" + (f"; failed: {', '.join(g['goal'] for g in failed)}" if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
