#!/usr/bin/env python3
"""Prints the benchmarks' table from Google Benchmark JSON files: every
benchmark with its time, rate and counters. Exits 1, naming them, when a
benchmark skipped or failed, or a file holds no results (its program
aborted).

    report.py RESULTS.json...
"""
import json
import sys

# Fields every run has; the rest are the benchmark's own counters.
STANDARD = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
    "items_per_second", "bytes_per_second", "label", "error_occurred", "error_message",
    "aggregate_name", "aggregate_unit", "skipped", "skip_message",
}


def figure(value):
    if isinstance(value, float) and not value.is_integer():
        return f"{value:.4g}" if abs(value) < 1e4 else f"{value:.0f}"
    return str(int(value)) if isinstance(value, float) else str(value)


def main(paths):
    failed = []
    rates = {}
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                runs = json.load(f).get("benchmarks", [])
        except (OSError, ValueError) as e:
            failed.append(f"{path}: no results ({e})")
            continue
        if not runs:
            failed.append(f"{path}: no results")
        for run in runs:
            name = run.get("name", "?")
            if run.get("error_occurred") or run.get("skipped"):
                message = run.get("error_message") or run.get("skip_message") or "skipped"
                failed.append(f"{name}: {message}")
                print(f"{name:<44} FAILED: {message}")
                continue
            line = f"{name:<44} {run['real_time']:12.3f} {run['time_unit']:<2} real {run['cpu_time']:12.3f} cpu"
            if "items_per_second" in run:
                line += f" {run['items_per_second']:14.1f} items/s"
                rates[name] = run["items_per_second"]
            counters = [f"{k}={figure(v)}" for k, v in sorted(run.items()) if k not in STANDARD]
            if counters:
                line += "  " + " ".join(counters)
            print(line)
    copy, dispatch = rates.get("BM_CopyFrame", 0), rates.get("BM_DecodeAndDispatch", 0)
    if copy > 0 and dispatch > 0:
        print(f"\ndecode+dispatch: {dispatch / 1e6:.2f} million frames/s (goal 5), "
              f"{100 * dispatch / copy:.1f}% of a plain copy")
    if failed:
        print("\nbenchmarks that did not report:", file=sys.stderr)
        for f in failed:
            print("  " + f, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
