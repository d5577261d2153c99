#!/usr/bin/env python3
"""Writes projects that between them take every branch of the engine's output.

    generate.py                 the committed set (projects/, a few dozen)
    generate.py --all FOLDER    the committed set and a few hundred random
                                projects more, into FOLDER
    generate.py --draw COUNT SEED FOLDER
                                COUNT random projects drawn with SEED, into
                                FOLDER (the generated-projects test draws them
                                at test time)

Every soil code at and above the tip, ASD and LRFD, compression and uplift,
English and SI units, straight and belled shafts, ignored top and bottom
portions, METHOD 1 and 2, length and diameter variations, design charts,
additional t-z curves, printing increments, the water table above, inside and
below the profile, missing parameters that the engine estimates, the warnings
of the echo and of the sweep, the results 2, 4 and 7, and files the engine
cannot read (results 13, 14 and 15).

The committed projects and their expected files (expected/, written by the
engine) are the regression test of this folder; run this script again only to
change them, and write the expected files anew with record_expected.sh.
"""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# SI value = English value / factor (the engine multiplies by the factor).
FACTOR = {
    "length": 3.2808,
    "weight": 6.3659,
    "stress": 20.885,
    "modulus": 20.885 / 144.0,
    "force": 0.1124,
    None: 1.0,
}


def number(value):
    """A real as the window program writes it: 8 significant digits."""
    if value == int(value) and abs(value) < 1e15:
        return str(int(value))
    text = "%.8g" % value
    if "e" in text:
        mantissa, exponent = text.split("e")
        text = mantissa + "E" + str(int(exponent))
    return text


def convert(value, kind, si):
    return value / FACTOR[kind] if si else value


def row(values, si, trailing=True):
    text = " ".join(number(convert(v, k, si)) for v, k in values)
    return text + " " if trailing else text


class Layer:
    """One layer: its code, bottom depth (ft) and top and bottom values."""

    def __init__(self, code, bottom, top, bottom_values, limits=(0, 0), factors=(1, 1),
                 method=2, coefficients=(0, 0), alpha=(0, 0)):
        self.code = code
        self.bottom = bottom
        self.ends = (top, bottom_values)
        self.limits = limits
        self.factors = factors
        self.method = method
        self.coefficients = coefficients
        self.alpha = alpha

    def lines(self, si):
        code = self.code
        out = [f"{code} {number(convert(self.bottom, 'length', si))} "]
        limits = [(self.limits[0], "stress"), (self.limits[1], "stress")]
        factors = [(self.factors[0], None), (self.factors[1], None)]
        for end in self.ends:
            if code == 1:
                out.append(row([(0, None), (end["gamma"], "weight"), (end.get("phi", 0), None),
                                (end.get("delta", 0), None), (end.get("N", 0), None)] +
                               limits + factors, si))
            elif code in (2, 3):
                out.append(row([(end.get("Nc", 0), None), (end["gamma"], "weight"), (0, None),
                                (end.get("cu", 0), "stress"), (end.get("N", 0), None)] +
                               limits + factors, si))
            elif code in (4, 7):
                out.append(row([(end["qu"], "stress"), (end["fc"], "stress"),
                                (end["s"], "length"), (end["td"], "length"),
                                (end["Ds"], "length"), limits[0], (end["E"], "modulus"),
                                (end["RQD"], None), limits[1]] + factors, si))
            elif code == 5:
                out.append(row([(end["gamma"], "weight"), (end["N"], None), (end["nu"], None),
                                (end["E"], "modulus"), (end["Ds"], "length")] +
                               limits + factors, si))
            elif code == 6:
                out.append(row([(end["qu"], "stress"), (end["interface"], None),
                                (end["slump"] * (0.0254 if si else 1.0), None),
                                (end["delta"], None), (end["Ds"], "length"), limits[0],
                                (end["E"], "modulus"), (end["RQD"], None), limits[1]] +
                               factors, si))
            elif code in (8, 9):
                out.append(row([(end["gamma"], "weight"), (end["N"], None),
                                (end.get("beta", 0), None)] + limits + factors, si))
        if code == 1:
            out.append(f"{self.method} ")
            out.append(row([(self.coefficients[0], None), (self.coefficients[1], None)], si,
                           False))
        elif code in (2, 3):
            out.append(row([(self.alpha[0], None), (self.alpha[1], None)], si, False))
        return out


def soil(code, rng, variant=None):
    """A layer of the code with random values (English units): top, bottom,
    and the keyword arguments of Layer."""
    def pick(low, high, digits=1):
        return round(rng.uniform(low, high), digits)

    extra = {}
    variant = variant or {}
    socket = variant.get("socket", rng.choice([0.0, 3.0, 3.0, 4.0]))
    if code == 1:
        phi = variant.get("phi", rng.choice([0, pick(29, 40)]))
        n = variant.get("N", rng.choice([0, int(pick(5, 60))]) if phi else int(pick(5, 60)))
        delta = variant.get("delta", rng.choice([0, 0, pick(25, 33)]))
        top = dict(gamma=variant.get("gamma", pick(105, 130)), phi=phi, N=n, delta=delta)
        bottom = dict(top, gamma=top["gamma"] + pick(0, 10),
                      phi=phi + (pick(0, 3) if phi else 0), N=n + int(pick(0, 10)) if n else 0)
        method = variant.get("method", rng.choice([1, 2, 3, 2]))
        if method == 1:
            coefficients = variant.get("coefficients", rng.choice([(0, 0), (0.4, 0.5), (1.0, 0.8)]))
        elif method == 2:
            coefficients = variant.get("coefficients", rng.choice([(0, 0), (0.6, 0.5), (0, 0.7)]))
        else:
            coefficients = variant.get("coefficients", rng.choice([(0, 0), (0.5, 0.6)]))
        extra = dict(method=method, coefficients=coefficients)
    elif code in (2, 3):
        if code == 2:
            cu = variant.get("cu", rng.choice([pick(400, 3000), pick(400, 3000), 0, 6000]))
        else:
            cu = variant.get("cu", rng.choice([pick(2000, 8000), 0]))
        n = variant.get("N", int(pick(5, 40)))
        nc = variant.get("Nc", rng.choice([0, 0, 9, 7.5]))
        top = dict(gamma=variant.get("gamma", pick(100, 130)), cu=cu, N=n, Nc=nc)
        bottom = dict(top, cu=cu * pick(1, 1.6, 2), N=n + int(pick(0, 10)),
                      Nc=variant.get("NcBottom", nc))
        extra = dict(alpha=variant.get("alpha", rng.choice([(0, 0), (0, 0), (0.55, 0.5),
                                                             (0.6, 0)])))
    elif code in (4, 7):
        qu = variant.get("qu", rng.choice([pick(200, 900), pick(1000, 4000)]) * 144)
        top = dict(qu=qu, fc=variant.get("fc", 4000) * 144, s=pick(1, 6),
                   td=rng.choice([0, 0.01, 0.05]), Ds=socket, E=pick(1e5, 2e6, 0),
                   RQD=pick(30, 100, 0))
        bottom = dict(top, RQD=min(100, top["RQD"] + pick(0, 20, 0)), qu=qu * pick(1, 1.3, 2))
    elif code == 5:
        top = dict(gamma=variant.get("gamma", pick(115, 135)), N=int(pick(30, 100)), nu=0.3,
                   E=variant.get("E", rng.choice([0, pick(10000, 50000, 0)])), Ds=socket)
        bottom = dict(top, N=top["N"] + int(pick(0, 20)),
                      E=top["E"] * pick(1, 1.5, 2) if top["E"] else 0)
    elif code == 6:
        top = dict(qu=pick(50, 600) * 144, interface=variant.get("interface",
                                                                 rng.choice([1, 2, 3, 4])),
                   slump=rng.choice([4.0, 6.0, 7.5, 9.0]), delta=pick(20, 35, 0), Ds=socket,
                   E=pick(2e4, 8e5, 0), RQD=pick(10, 100, 0))
        bottom = dict(top, RQD=min(100, top["RQD"] + pick(0, 10, 0)))
    else:
        n = variant.get("N", rng.choice([int(pick(10, 24)), int(pick(26, 50)),
                                         int(pick(51, 90))]))
        beta = variant.get("beta", rng.choice([0, 0, 0.9]))
        top = dict(gamma=variant.get("gamma", pick(115, 135)), N=n, beta=beta)
        bottom = dict(top, N=n + int(pick(0, 15)), beta=beta)
    limits = variant.get("limits", rng.choice([(0, 0), (0, 0), (0, 0), (3000, 60000),
                                               (1500, -30000)]))
    factors = variant.get("factors", rng.choice([(1, 1), (0.55, 0.5), (0.45, 0.6)]))
    return top, bottom, dict(extra, limits=limits, factors=factors)


def layer(code, bottom, rng, variant=None):
    top, bottom_values, extra = soil(code, rng, variant)
    return Layer(code, bottom, top, bottom_values, **extra)


def project(title, si, shaft, layers):
    """The text of a project; values in English units, converted for SI."""
    s = dict(method=2, kcycl=1, rcycl=0.7, pinc=1, imod=1, lrfd=0, ipent=0, chart=0,
             tz=None, ratio=0, angle=45, top=0, bs=0, ec=3.6e6, wtd=100, fst=2, fsb=2.5,
             pdmin=0, pdincr=0, diamincr=0, settlements=(), ten_words=False)
    s.update(shaft)
    options = [s["method"], s["kcycl"], s["rcycl"], s["pinc"], s["imod"], s["lrfd"],
               s["ipent"], s["chart"], 0, 0]
    if not s["ten_words"]:
        options.append(1 if s["tz"] else 0)
    lines = [title, "2 " if si else "1 ",
             " ".join(number(v) for v in options),
             row([(s["dstart"], "length"), (s["dialim"], "length"), (s["ratio"], None),
                  (s["angle"], None), (s["top"], "length"), (s["bs"], "length"),
                  (s["ec"], "modulus")], si, False),
             row([(len(layers), None), (s["wtd"], "length"),
                  (s["target"], "length" if s["method"] == 2 else "force"),
                  (s["fst"], None), (s["fsb"], None)], si, False)]
    if s["ipent"] > 0:
        lines.append(row([(s["pdmin"], "length"), (s["pdincr"], "length")], si, False))
    if s["chart"] > 0:
        lines.append(row([(s["pdmin"], "length"), (s["pdincr"], "length"),
                          (s["diamincr"], "length"), (len(s["settlements"]), None)], si, False))
        # Settlements in inches, or metres in SI.
        lines.append(" ".join(number(v * 0.0254 if si else v) for v in s["settlements"]) + " ")
    for l in layers:
        lines += l.lines(si)
    if s["tz"] and not s["ten_words"]:
        lines.append(str(len(s["tz"])))
        lines += [number(convert(d, "length", si)) for d in s["tz"]]
    return "\r\n".join(lines) + "\r\n"


def profile(codes, depths, rng, variants=None):
    variants = variants or {}
    return [layer(code, depth, rng, variants.get(i)) for i, (code, depth)
            in enumerate(zip(codes, depths))]


def chosen_projects():
    """Projects chosen to take the branches one by one."""
    rng = random.Random(2017086)
    p = {}
    # Every code at the tip, below a layer of another code, English and SI.
    for code in range(1, 10):
        above = [2, 1, 8, 1, 2, 1, 9, 3, 2][code - 1]
        p[f"tip-{code}"] = project(
            f"Tip in code {code} below code {above}", code % 3 == 0,
            dict(dstart=3, dialim=3, target=30, wtd=12, top=2, bs=1),
            profile([above, code, code], [10, 45, 80], rng, {1: dict(socket=3.0)}))
    # Every code above a sand or clay tip, with a bell.
    for code in range(1, 10):
        p[f"above-{code}"] = project(
            f"Code {code} above a clay tip, belled", code % 2 == 0,
            dict(dstart=2.5, dialim=2.5, ratio=2.5, angle=30, target=35, wtd=20),
            profile([1, code, 2, 2], [8, 25, 60, 90], rng))
    p["design-load-asd"] = project(
        "Design load, ASD, diameters varied", False,
        dict(method=1, dstart=2, dialim=4, target=150, pinc=2.5, wtd=15),
        profile([1, 2, 1], [20, 40, 90], rng))
    p["design-load-lrfd-si"] = project(
        "Design load, LRFD, SI", True,
        dict(method=1, lrfd=1, dstart=3, dialim=3.5, target=250, wtd=5),
        profile([2, 1, 8], [15, 35, 90], rng, {0: dict(factors=(0.45, 0.4))}))
    p["load-never-reached"] = project(
        "Design load that no length carries", False,
        dict(method=1, dstart=3, dialim=3, target=1e6),
        profile([2, 1], [20, 40], rng))
    p["uplift-asd"] = project(
        "Uplift, belled, water table", False,
        dict(kcycl=2, rcycl=0.75, ratio=2, angle=45, dstart=3, dialim=3, target=30, wtd=10,
             fsb=3),
        profile([1, 2, 1], [12, 30, 70], rng, {0: dict(method=1), 2: dict(method=3)}))
    p["uplift-lrfd-si"] = project(
        "Uplift, LRFD, SI", True,
        dict(kcycl=2, lrfd=1, dstart=2.5, dialim=2.5, target=28, wtd=0),
        profile([2, 7, 4], [10, 30, 70], rng))
    p["length-variation"] = project(
        "Lengths varied with printing increments", False,
        dict(ipent=1, pdmin=20, pdincr=4, pinc=5, dstart=3, dialim=3.5, target=36, wtd=30),
        profile([1, 2, 1], [10, 30, 80], rng))
    p["length-variation-si"] = project(
        "Lengths varied, SI, default increment", True,
        dict(ipent=1, pdmin=0, pdincr=0, pinc=2, dstart=3, dialim=3, target=40),
        profile([2, 3], [25, 90], rng))
    p["design-charts"] = project(
        "Design charts over diameters and lengths", False,
        dict(chart=1, pdmin=24, pdincr=6, diamincr=0.5, settlements=(0.25, 0.5, 1.0, 3.0),
             dstart=2.5, dialim=4, target=36, wtd=8),
        profile([1, 2, 8], [12, 30, 90], rng))
    p["design-charts-si"] = project(
        "Design charts with lengths varied, SI", True,
        dict(chart=1, ipent=1, pdmin=0, pdincr=0, diamincr=0, settlements=(0.1, 0.6),
             dstart=3, dialim=3.5, target=30, lrfd=1),
        profile([2, 1, 2], [10, 25, 80], rng))
    p["design-charts-rock"] = project(
        "Design charts, some diameters end in rock", False,
        dict(chart=1, pdmin=20, pdincr=10, diamincr=1, settlements=(0.5,), dstart=2,
             dialim=4, target=40),
        profile([1, 2, 7], [15, 38, 90], rng))
    p["tz-curves"] = project(
        "Additional t-z curves at chosen depths", False,
        dict(tz=[2, 11.5, 30, 55], dstart=3, dialim=3.5, target=35, top=3, bs=1),
        profile([1, 2, 1], [12, 30, 70], rng))
    p["tz-curves-si"] = project(
        "Additional t-z curves, SI, below the profile", True,
        dict(tz=[0, 20, 200], dstart=3, dialim=3, target=30),
        profile([2, 1], [20, 80], rng))
    p["tz-curves-rock-tip"] = project(
        "Additional t-z curves, rock tip", False,
        dict(tz=[10, 20], dstart=3, dialim=3, target=30),
        profile([1, 6], [15, 70], rng, {1: dict(interface=2)}))
    p["estimates"] = project(
        "Parameters the engine estimates", False,
        dict(dstart=2, dialim=2, target=40, wtd=6),
        profile([1, 1, 2, 3, 8, 9], [8, 16, 26, 36, 46, 90], rng,
                {0: dict(phi=0, N=15, method=2, coefficients=(0, 0)),
                 1: dict(phi=0, N=25, method=3, coefficients=(0, 0)),
                 2: dict(Nc=0, alpha=(0, 0), cu=800), 3: dict(Nc=0, alpha=(0, 0), cu=5000),
                 4: dict(beta=0, N=20), 5: dict(beta=0, N=70)}))
    p["warnings"] = project(
        "Echo and sweep warnings", False,
        dict(dstart=3, dialim=3, target=40, wtd=50, ec=0),
        profile([2, 1, 2, 8], [10, 20, 30, 38], rng,
                {0: dict(cu=0, gamma=40), 1: dict(phi=0, N=0), 2: dict(cu=7000),
                 3: dict(N=60)}))
    p["weak-rock-interfaces"] = project(
        "Weak rock with every interface condition", False,
        dict(dstart=2, dialim=3.5, target=40, wtd=5),
        profile([1, 6, 6, 6, 6], [10, 20, 30, 40, 90], rng,
                {1: dict(interface=1), 2: dict(interface=2), 3: dict(interface=3),
                 4: dict(interface=4, socket=1.2)}))
    p["code4-note"] = project(
        "Code 4 rock below 1000 psi over clay-shale", False,
        dict(dstart=3, dialim=3, target=30),
        profile([1, 4, 3], [10, 20, 90], rng, {1: dict(qu=600 * 144, fc=900)}))
    p["decomposed-gravel"] = project(
        "Decomposed rock with and without a modulus", True,
        dict(dstart=3, dialim=3.5, target=35, wtd=25),
        profile([8, 5, 5], [10, 40, 90], rng, {1: dict(E=0), 2: dict(E=30000)}))
    p["short-profile"] = project(
        "Design depth below the profile", False,
        dict(dstart=3, dialim=3, target=60),
        profile([1, 2], [20, 50], rng))
    p["range-2"] = project(
        "A t-z curve below the strength profile", False,
        dict(dstart=3, dialim=3, target=20, tz=[5, 500]),
        profile([1, 2], [10, 40], rng))
    p["range-4"] = project(
        "Tip below the profile in clay", False,
        dict(dstart=0.5, dialim=0.5, target=29.6),
        profile([1, 2], [10, 30.4], rng))
    p["options"] = project(
        "No sand base reduction, ratio 1, ten-word line 3", False,
        dict(imod=0, ratio=1, dstart=5, dialim=5, target=40, pinc=0.5, ten_words=True,
             fst=0, fsb=-1),
        profile([1, 9], [20, 90], rng))
    p["small-shaft"] = project(
        "A shaft below one foot", False,
        dict(dstart=0.75, dialim=1.25, target=20, ratio=2, angle=60),
        profile([1, 2], [10, 40], rng))
    p["no-length"] = project(
        "A profile too shallow for any length", False,
        dict(dstart=3, dialim=3, target=4),
        profile([2], [5], rng))
    p["unknown-code"] = project(
        "A layer of an unknown soil code and Nc at one end", False,
        dict(dstart=3, dialim=3, target=30),
        [layer(1, 10, rng), Layer(10, 20, {}, {}), layer(2, 80, rng, dict(Nc=9, NcBottom=0))])
    p["bad-word"] = "Not a number\r\n1 \r\n2 1 0.7 1 1 0 0 0 0 0 0\r\n3 3 x 45 0 0 3600000\r\n"
    p["truncated"] = "Ends early\r\n1 \r\n2 1 0.7 1 1 0 0 0 0 0 0\r\n3 3 0 45\r\n"
    p["too-many-layers"] = (
        "Too many layers\r\n1 \r\n2 1 0.7 1 1 0 0 0 0 0 0\r\n3 3 0 45 0 0 3600000\r\n"
        "41 10 20 2 2.5\r\n")
    return p


def random_project(name, rng):
    """A project with random options and profile."""
    si = rng.random() < 0.35
    method = rng.choice([1, 2, 2])
    layers = rng.randint(1, 6)
    codes = [rng.randint(1, 9) for _ in range(layers)]
    depths, depth = [], 0
    for _ in range(layers):
        depth += rng.choice([rng.uniform(3, 12), rng.uniform(10, 30)])
        depths.append(round(depth, 1))
    depths[-1] = max(depths[-1], rng.choice([40, 60, 90]))
    dstart = rng.choice([1.5, 2, 2.5, 3, 4, 6])
    shaft = dict(method=method, dstart=dstart,
                 dialim=rng.choice([dstart, dstart, dstart + 0.5, dstart + 1.0]),
                 kcycl=rng.choice([1, 1, 1, 2]), rcycl=rng.choice([0.7, 0.8]),
                 pinc=rng.choice([1, 1, 2, 5, 0.5]), imod=rng.choice([0, 1, 1]),
                 lrfd=rng.choice([0, 0, 1]), ratio=rng.choice([0, 0, 0, 1.5, 2.5]),
                 angle=rng.choice([30, 45, 60]),
                 # 0.9 m and 3.05 m: the side steps end between whole feet.
                 top=rng.choice([0, 0, 2, 5.5, 0.9 * 3.2808, 3.05 * 3.2808]),
                 bs=rng.choice([0, 0, 1, 2.5]), ec=rng.choice([3.6e6, 4.2e6, 2.9e6]),
                 wtd=rng.choice([0, 5, 15.5, 40, 200]), fst=rng.choice([2, 2.5, 3]),
                 fsb=rng.choice([2, 2.5, 3]))
    bottom = depths[-1]
    if method == 1:
        shaft["target"] = rng.choice([20, 60, 150, 400, 1500])
    else:
        shaft["target"] = round(rng.uniform(0.3, 0.8) * bottom, 1)
        if rng.random() < 0.25:
            shaft["ipent"] = 1
            shaft["pdmin"] = round(shaft["target"] * rng.uniform(0.4, 0.8), 1)
            shaft["pdincr"] = rng.choice([0, 3, 5])
        if rng.random() < 0.2:
            shaft["chart"] = 1
            shaft["pdmin"] = round(shaft["target"] * rng.uniform(0.5, 0.8), 1)
            shaft["pdincr"] = rng.choice([0, 4, 6])
            shaft["diamincr"] = rng.choice([0, 0.5, 1])
            shaft["settlements"] = tuple(sorted(rng.sample([0.1, 0.25, 0.5, 1, 2, 4],
                                                           rng.randint(1, 4))))
    if rng.random() < 0.15:
        shaft["tz"] = sorted(round(rng.uniform(0, bottom * 1.05), 1)
                             for _ in range(rng.randint(1, 4)))
    # Now and then a light layer: below a high water table its submerged
    # weight lowers the effective stress.
    variants = {i: dict(gamma=round(rng.uniform(30, 70), 1)) for i in range(layers)
                if rng.random() < 0.15}
    title = f"Random project {name}: codes {codes}"
    return project(title, si, shaft, profile(codes, depths, rng, variants))


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--draw":
        count, seed, folder = int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
        os.makedirs(folder, exist_ok=True)
        rng = random.Random(seed)
        projects = {f"drawn-{seed}-{i:03d}": random_project(f"{seed}-{i:03d}", rng)
                    for i in range(count)}
    elif len(sys.argv) == 3 and sys.argv[1] == "--all":
        folder = sys.argv[2]
        os.makedirs(folder, exist_ok=True)
        projects = dict(chosen_projects())
        rng = random.Random(86)
        for i in range(400):
            projects[f"random-{i:03d}"] = random_project(f"{i:03d}", rng)
    elif len(sys.argv) == 1:
        folder = os.path.join(HERE, "projects")
        os.makedirs(folder, exist_ok=True)
        projects = chosen_projects()
    else:
        sys.exit(__doc__)
    for name, text in projects.items():
        with open(os.path.join(folder, name + ".kd8d"), "w", newline="") as out:
            out.write(text)


if __name__ == "__main__":
    main()
