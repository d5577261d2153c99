#!/usr/bin/env python3
"""Writes the projects of the rock-tip run tests into this folder.

twin-*.kd8d: one project per rock-socket method in English units and its exact
SI twin (every value converted with the factors the engine converts back with).

The projects are committed; run this script again only to change them.
"""

import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

# SI value = English value / factor (the engine multiplies by the factor).
FACTOR = {
    "length": 3.2808,       # ft per m
    "weight": 6.3659,       # lb/cu ft per kN/cu m
    "stress": 20.885,       # lb/sq ft per kN/sq m
    "modulus": 20.885 / 144.0,  # lb/sq in per kN/sq m
    "slump": 1.0 / 0.0254,  # in per m
    "force": 0.1124,        # tons per kN
    None: 1.0,
}


def number(value):
    """A real as the project file holds it, exact to the last digit."""
    if value == int(value) and abs(value) < 1e15:
        return str(int(value))
    return repr(float(value))


def convert(value, kind, si):
    return value / FACTOR[kind] if si else value


def row(values, si):
    return " ".join(number(convert(v, k, si)) for v, k in values) + " "


def layer_lines(layer, si):
    """The lines of one layer block: header, two row lines and the extra line."""
    code = layer["code"]
    lines = [f"{code} {number(convert(layer['bottom'], 'length', si))} "]
    ends = (layer["top"], layer["bottom_values"])
    limits = [(0, "stress"), (0, "stress")]
    factors = [(0.55, None), (0.5, None)]
    for end in ends:
        if code in (1, 2, 3):
            lines.append(row([(end.get("Nc", 0), None), (end["gamma"], "weight"),
                              (end.get("phi", 0), None),
                              (end.get("cu", end.get("delta", 0)),
                               "stress" if code != 1 else None),
                              (end.get("N", 0), None)] + limits + factors, si))
        elif code in (4, 7):
            lines.append(row([(end["qu"], "stress"), (end["fc"], "stress"),
                              (end["s"], "length"), (end["td"], "length"),
                              (end["Ds"], "length"), limits[0], (end["E"], "modulus"),
                              (end["RQD"], None), limits[1]] + factors, si))
        elif code == 5:
            lines.append(row([(end["gamma"], "weight"), (end["N"], None),
                              (end["nu"], None), (end["E"], "modulus"),
                              (end["Ds"], "length")] + limits + factors, si))
        elif code == 6:
            lines.append(row([(end["qu"], "stress"), (end["interface"], None),
                              (end["slump"], "slump"), (end["delta"], None),
                              (end["Ds"], "length"), limits[0], (end["E"], "modulus"),
                              (end["RQD"], None), limits[1]] + factors, si))
        else:
            lines.append(row([(end["gamma"], "weight"), (end["N"], None),
                              (end.get("beta", 0), None)] + limits + factors, si))
    if code == 1:
        lines.append("2 ")
        lines.append("0 0")
    elif code in (2, 3):
        lines.append("0 0")
    return lines


def project(title, si, shaft, layers):
    """The text of a project; shaft values in English units."""
    s = dict(method=2, kcycl=1, ratio=0, angle=45, top=0, bs=0, ec=3.6e6, wtd=100,
             fst=2, fsb=2.5, ipent=0, pdmin=0, pdincr=0)
    s.update(shaft)
    lines = [title, "2 " if si else "1 ",
             f"{s['method']} {s['kcycl']} 0.7 1 1 0 {s['ipent']} 0 0 0 0",
             row([(s["dstart"], "length"), (s["dialim"], "length"), (s["ratio"], None),
                  (s["angle"], None), (s["top"], "length"), (s["bs"], "length"),
                  (s["ec"], "modulus")], si).strip(),
             row([(len(layers), None), (s["wtd"], "length"),
                  (s["target"], "length" if s["method"] == 2 else "force"),
                  (s["fst"], None), (s["fsb"], None)], si).strip()]
    if s["ipent"] > 0:
        lines.append(row([(s["pdmin"], "length"), (s["pdincr"], "length")], si).strip())
    for layer in layers:
        layer = dict(layer)
        layer.setdefault("bottom_values", layer["top"])
        lines += layer_lines(layer, si)
    return "\r\n".join(lines) + "\r\n"


def soil(code, rng):
    """Parameters (top and bottom) of a sand (1) or clay (2) layer, English units."""
    def pick(low, high):
        return round(rng.uniform(low, high), 1)

    if code == 1:
        phi = pick(30, 36)
        end = dict(gamma=pick(115, 125), phi=phi, N=int(pick(12, 30)))
        return end, dict(end, N=end["N"] + 5)
    cu = pick(1000, 2500)
    end = dict(gamma=pick(115, 125), cu=cu)
    return end, dict(end, cu=cu * 1.5)


def layer(code, bottom, rng):
    top, bottom_values = soil(code, rng)
    return dict(code=code, bottom=bottom, top=top, bottom_values=bottom_values)


def twin_projects():
    """A strong-rock, a weak-rock and a decomposed-rock socket below soil."""
    rng = random.Random(14)
    clay = layer(2, 10, rng)
    sand = layer(1, 10, rng)
    strong = dict(code=7, bottom=45, top=dict(qu=1500 * 144, fc=4000 * 144, s=3, td=0.01,
                                              Ds=3, E=5e5, RQD=70))
    weak = dict(code=6, bottom=45, top=dict(qu=200 * 144, interface=1, slump=6.0, delta=30,
                                            Ds=3, E=3e5, RQD=60))
    decomposed = dict(code=5, bottom=45, top=dict(gamma=125, N=70, nu=0.3, E=30000, Ds=3))
    shaft = dict(dstart=3, dialim=3, wtd=6, target=25, ec=3.6e6)
    projects = {}
    for name, profile in (("strong", [clay, strong]), ("weak", [sand, weak]),
                          ("decomposed", [sand, decomposed])):
        for si in (False, True):
            projects[f"twin-{name}-{'si' if si else 'en'}"] = project(
                f"Rock socket twin: {name}, {'SI' if si else 'English'}", si, shaft, profile)
    return projects


def main():
    for name, text in twin_projects().items():
        with open(os.path.join(HERE, name + ".kd8d"), "w", newline="") as out:
            out.write(text)


if __name__ == "__main__":
    main()
