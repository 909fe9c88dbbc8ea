#!/usr/bin/env python3
"""Collects what the benchmarks of one run printed into one table.

Usage: table.py RESULTS_FOLDER

The folder holds, for each benchmark executable NAME, NAME.txt (its standard output) and,
for a Google Benchmark executable, NAME.json. Lines of the form

    bench <TAB> ROW <TAB> VALUE <TAB> UNIT [<TAB> PEER ROW]
    bench <TAB> ROW <TAB> skip <TAB> WHY

are figures; in the JSON, a benchmark named PEER/REST whose PEER is a program on PATH is a
peer measurement, and every other benchmark named X/REST of the same executable gets its
ratio against it. Slots for benchmarks that are not in this build yet say so.
"""
import json
import os
import shutil
import sys

TIME_UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
RATE_UNITS = ("MB/s", "x real time")

# Figures whose benchmark comes with a program that is not built in every tree: the row
# says "not built" until an executable of that name has run.
SLOTS = [
    ("artview", "ANSI_Render against ansilove (MB/s)", "the art browser is not in this build"),
    ("songintro", "module rendering against openmpt123 --render",
     "the music intro's player is not in this build"),
]


def shown(value, unit):
    """A figure as the table shows it: four digits, whole numbers from 10,000 up."""
    number = f"{value:,.0f}" if abs(value) >= 1e4 else f"{value:.4g}"
    return f"{number} {unit}"


def ratio(value, unit, peer_value, peer_unit):
    """How the row compares with its peer, in the words that fit the unit."""
    if unit in TIME_UNITS and peer_unit in TIME_UNITS:
        mine, theirs = value * TIME_UNITS[unit], peer_value * TIME_UNITS[peer_unit]
        if mine <= 0 or theirs <= 0:
            return "-"
        return f"{theirs / mine:.1f}x faster" if theirs >= mine else f"{mine / theirs:.1f}x slower"
    if unit != peer_unit:
        return "-"
    if unit in RATE_UNITS:
        if peer_value <= 0:
            return "-"
        r = value / peer_value
        return f"{r:.1f}x faster" if r >= 1 else f"{1 / r:.1f}x slower"
    if unit == "%":
        return f"{value - peer_value:+.2f} points"
    return f"{value / peer_value:.2f}x" if peer_value else "-"


def text_rows(path, source):
    rows = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 4 or parts[0] != "bench":
                continue
            if parts[2] == "skip":
                rows.append({"row": parts[1], "skip": parts[3], "source": source})
                continue
            try:
                value = float(parts[2])
            except ValueError:
                continue
            rows.append({"row": parts[1], "value": value, "unit": parts[3],
                         "peer": parts[4] if len(parts) > 4 else "", "source": source})
    return rows


# Parts Google Benchmark adds to a name for how it was run, left out when peers are matched.
RUN_SUFFIXES = ("manual_time", "real_time", "process_time", "iterations:", "repeats:",
                "threads:", "min_time:")


def matched_name(rest):
    parts = [p for p in rest.split("/") if not p.startswith(RUN_SUFFIXES)]
    return "/".join(parts)


def json_rows(path, source):
    with open(path, encoding="utf-8") as f:
        try:
            runs = json.load(f).get("benchmarks", [])
        except json.JSONDecodeError:
            return []
    rows, peers = [], {}
    for run in runs:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        name = run["name"]
        head, _, rest = name.partition("/")
        rest = matched_name(rest)
        row = {"row": f"{source}: {name}", "source": source}
        if run.get("error_occurred"):
            row["skip"] = run.get("error_message", "failed")
        elif "bytes_per_second" in run:
            row.update(value=run["bytes_per_second"] / 1e6, unit="MB/s")
        else:
            row.update(value=run["real_time"], unit=run.get("time_unit", "ns"))
        if rest and shutil.which(head):
            peers[rest] = row["row"]
        rows.append((row, rest))
    for row, rest in rows:
        if rest in peers and peers[rest] != row["row"]:
            row["peer"] = peers[rest]
    return [row for row, _ in rows]


def main():
    folder = sys.argv[1]
    rows, sources = [], set()
    for name in sorted(os.listdir(folder)):
        stem, extension = os.path.splitext(name)
        path = os.path.join(folder, name)
        if extension == ".json":
            rows += json_rows(path, stem)
            sources.add(stem)
        elif extension == ".txt":
            rows += text_rows(path, stem)
            sources.add(stem)
    for source in sorted(sources):
        if not any(r["source"] == source for r in rows):
            rows.append({"row": source, "source": source,
                         "skip": "ran, but printed no figures in the table's form"})
    for prefix, row, why in SLOTS:
        if not any(s.startswith(prefix) for s in sources):
            rows.append({"row": row, "skip": "not built: " + why, "source": prefix})

    by_name = {r["row"]: r for r in rows}
    table = [("figure", "value", "against", "peer's value", "ratio")]
    for r in rows:
        if "skip" in r:
            table.append((r["row"], "skipped", "", "", r["skip"]))
            continue
        figure = shown(r["value"], r["unit"])
        peer = by_name.get(r.get("peer", ""))
        if peer and "value" in peer:
            table.append((r["row"], figure, peer["row"], shown(peer["value"], peer["unit"]),
                          ratio(r["value"], r["unit"], peer["value"], peer["unit"])))
        elif r.get("peer"):
            table.append((r["row"], figure, r["peer"], "missing", "-"))
        elif not any(o.get("peer") == r["row"] for o in rows):
            table.append((r["row"], figure, "", "", ""))
    print("| " + " | ".join(table[0]) + " |")
    print("|" + "|".join(" --- " for _ in table[0]) + "|")
    for line in table[1:]:
        print("| " + " | ".join(line) + " |")


if __name__ == "__main__":
    main()
