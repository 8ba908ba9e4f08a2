#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the goals of every benchmark program of a run in one table and writes them to goals.json.

usage: summary.py RESULTS_DIR [--markdown]   (the folder of <program>.json files that run-benchmarks
writes; --markdown prints the table as the README shows it instead)
Exits 1 when a goal failed.
"""
import json
import pathlib
import sys


def number(value: float) -> str:
    if value >= 100:
        return f"{value:,.0f}"
    if value >= 10:
        return f"{value:.1f}"
    return f"{value:.2f}"


def markdown(goals: list) -> None:
    print("| Goal | Value | Floor | Floor value | Ratio | Limit | Result |")
    print("|---|---:|---|---:|---:|---|---|")
    for g in goals:
        unit = g["unit"]
        limit = g["limit"].replace("<=", "≤").replace("x", "×")
        result = "PASS" if g["pass"] else "**FAIL**"
        print(f"| {g['goal']} | {number(g['value'])} {unit} | {g['floor_name']} | {number(g['floor'])} {unit} |"
              f" {g['ratio']:.2f}× | {limit} | {result} |")


def main() -> int:
    folder = pathlib.Path(sys.argv[1])
    goals = []
    for path in sorted(folder.glob("bench_*.json")):
        for goal in json.loads(path.read_text()):
            goal["program"] = path.stem
            goals.append(goal)
    (folder / "goals.json").write_text(json.dumps(goals, indent=2) + "\n")
    failed = [g for g in goals if not g["pass"]]
    if "--markdown" in sys.argv[2:]:
        markdown(goals)
        return 1 if failed else 0
    print(f"\n{'Goal':<46} {'Value':>12}  {'Floor':<42} {'Floor value':>12} {'Ratio':>7}  {'Limit':<10} Result")
    for g in goals:
        unit = g["unit"]
        print(f"{g['goal']:<46} {g['value']:>9.2f} {unit:<3} {g['floor_name']:<42} {g['floor']:>9.2f} {unit:<3}"
              f" {g['ratio']:>6.2f}x  {g['limit']:<10} {'PASS' if g['pass'] else 'FAIL'}")
    print(f"\n{len(goals) - len(failed)} of {len(goals)} goals pass" + (f"; failed: {', '.join(g['goal'] for g in failed)}" if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
