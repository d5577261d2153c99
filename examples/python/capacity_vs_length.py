#!/usr/bin/python3
"""Capacity against length for a range of shaft diameters.

    PYTHONPATH=build/python python3 examples/python/capacity_vs_length.py capacity.png
    python3 capacity_vs_length.py out.png --project pier.kd8d --diameters 2.5 3 3.5 4

Analyses the project (by default examples/sand-over-clay.kd8d) once for every
stem diameter as a straight shaft, with the design depth at the deepest length
the soil profile allows, on a thread pool, and plots the ultimate and the
allowable capacity of every whole-foot length against the length.
"""
import argparse
import os
import pathlib
import sys
from concurrent.futures import ThreadPoolExecutor

import matplotlib

if not os.environ.get("DISPLAY"):
    matplotlib.use("Agg")
import matplotlib.pyplot as plt

import kelda

EXAMPLE = pathlib.Path(__file__).resolve().parent.parent / "sand-over-clay.kd8d"


def shaft_of_diameter(project, diameter):
    """A copy of the project: one straight shaft of the given stem diameter
    (in the project's units), analysed down to the deepest length for which
    two base diameters of soil remain below the base."""
    shaft = project.copy()
    shaft.DSTART = shaft.DIALIM = diameter
    shaft.RATIO = 0
    shaft.IPENT = shaft.IChart = 0
    shaft.METHOD = 2
    shaft.PD = shaft.layers[-1].bottom - 2 * diameter - (0.3 if shaft.is_si else 1)
    return shaft


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("png", help="the picture to write (PNG)")
    parser.add_argument("--project", default=str(EXAMPLE), help="project data file (.kd8d)")
    parser.add_argument("--diameters", type=float, nargs="+",
                        help="stem diameters (ft, or m for an SI project); default: five "
                             "from the project's smallest diameter up")
    args = parser.parse_args(argv)

    project = kelda.read_project(args.project)
    step = 0.15 if project.is_si else 0.5
    diameters = args.diameters or [project.DSTART + k * step for k in range(5)]
    with ThreadPoolExecutor() as pool:
        results = list(pool.map(
            lambda d: kelda.analyse(shaft_of_diameter(project, d), load_settlement=False),
            diameters))

    si = project.is_si
    unit = "m" if si else "ft"
    length, ultimate, allowable = (("length_m", "total_kN", "allowable_kN") if si else
                                   ("length_ft", "total_tons", "allowable_tons"))
    figure, axes = plt.subplots(figsize=(8, 6))
    for diameter, result in zip(diameters, results):
        if not result.cases or len(result.cases[0].rows) == 0:
            print(f"D = {diameter:g}: {result.meaning}", file=sys.stderr)
            continue
        case = result.cases[0]
        rows = case.rows_si if si else case.rows
        line, = axes.plot(rows[length], rows[ultimate], label=f"D = {diameter:g} {unit}")
        axes.plot(rows[length], rows[allowable], linestyle="--", color=line.get_color())
        if not result.ok:
            print(f"D = {diameter:g}: {result.meaning}", file=sys.stderr)
    axes.set_xlabel("shaft length (m)" if si else "shaft length (ft)")
    axes.set_ylabel("capacity (kN)" if si else "capacity (tons)")
    axes.set_title(f"{project.title}\nultimate (solid) and allowable (dashed) capacity")
    axes.grid(True, alpha=0.3)
    axes.legend()
    figure.tight_layout()
    figure.savefig(args.png, dpi=100)
    print(args.png)
    return 0


if __name__ == "__main__":
    sys.exit(main())
