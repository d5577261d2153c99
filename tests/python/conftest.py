"""Shared fixtures of the Python module's tests: the example projects and the
same projects built field by field."""
import pathlib

import numpy as np
import pytest

import kelda

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"


@pytest.fixture
def examples():
    return EXAMPLES


def sand_over_clay():
    """examples/sand-over-clay.kd8d built in Python."""
    return kelda.Project(
        title="Sand over clay - straight shaft under a design load of 100 tons",
        units=kelda.Units.ENGLISH,
        METHOD=1, KCYCL=1, RCYCL=0.7, PINC=1, IMOD=1, NLRFD=0,
        DSTART=3, DIALIM=4, RATIO=1, BELANGL=45, TOPLENG=5, BS=0, EPILE=3600000,
        WTD=12, LPD=100, FST=2, FSB=2.5,
        layers=[
            kelda.Layer(kelda.Soil.SAND, 20, unit_weight=(115, 120), blow_count=(12, 20),
                        sand_method=kelda.SandMethod.BETA, lrfd_side_factor=1,
                        lrfd_tip_factor=1),
            kelda.Layer(kelda.Soil.CLAY, 70, unit_weight=(120, 125),
                        shear_strength=(1500, 3000), lrfd_side_factor=1, lrfd_tip_factor=1),
        ])


def si_sand_lrfd():
    """examples/si-sand-lrfd.kd8d built in Python (kN, m)."""
    project = kelda.Project(
        title="SI project - sand over gravelly sand, LRFD, design load 2000 kN",
        units=kelda.Units.SI, PINC=0.5, NLRFD=1,
        DSTART=0.9, DIALIM=1.2, RATIO=1, BELANGL=45, TOPLENG=1.5, EPILE=24800000,
        WTD=3, LPD=2000, FST=2, FSB=2.5)
    sand = kelda.Layer(kelda.Soil.SAND, 8)
    sand.unit_weight = (18, 19)
    sand.friction_angle = (30, 33)
    sand.blow_count = (10, 15)
    sand.sand_method = kelda.SandMethod.KO
    sand.method_parameter = (0.4, 0.35)
    sand.lrfd_side_factor, sand.lrfd_tip_factor = 0.55, 0.5
    project.layers.append(sand)
    project.layers.append(
        kelda.Layer(kelda.Soil.GRAVELLY_SAND, 25, unit_weight=(20, 21), blow_count=(30, 45),
                    lrfd_side_factor=0.55, lrfd_tip_factor=0.5))
    return project


def rock_socket():
    """examples/rock-socket.kd8d built in Python."""
    return kelda.Project(
        title="Rock socket - shaft through clay into sandstone",
        METHOD=2, DSTART=4, DIALIM=4, RATIO=1, BELANGL=45, TOPLENG=3, EPILE=3600000,
        WTD=8, PD=30, FST=2, FSB=2.5,
        layers=[
            kelda.Layer(kelda.Soil.CLAY, 20, unit_weight=(120, 125),
                        shear_strength=(2000, 2500), lrfd_side_factor=1, lrfd_tip_factor=1),
            kelda.Layer(kelda.Soil.STRONG_ROCK_SIDE_AND_END, 50, rock_strength=720000,
                        concrete_strength=576000, discontinuity_spacing=2,
                        discontinuity_thickness=0.01, socket_diameter=4, rock_modulus=1000000,
                        rqd=80, lrfd_side_factor=1, lrfd_tip_factor=1),
        ])


BUILT = {
    "sand-over-clay": sand_over_clay,
    "si-sand-lrfd": si_sand_lrfd,
    "rock-socket": rock_socket,
}


def assert_same_results(a, b):
    """Two results agree in every number an engineer reads."""
    assert a.code == b.code
    assert len(a.cases) == len(b.cases)
    assert [n.lines for n in a.all_notes] == [n.lines for n in b.all_notes]
    for x, y in zip(a.cases, b.cases):
        assert x.shaft.stem_diameter_ft == y.shaft.stem_diameter_ft
        assert x.shaft.base_diameter_ft == y.shaft.base_diameter_ft
        np.testing.assert_array_equal(x.rows, y.rows)
        assert x.design_length_ft == y.design_length_ft
        assert x.settlement_method == y.settlement_method
        assert len(x.load_settlement) == len(y.load_settlement)
        for p, q in zip(x.load_settlement, y.load_settlement):
            for column in ("head_load", "head_movement", "tip_load", "tip_movement"):
                np.testing.assert_array_equal(getattr(p, column), getattr(q, column))
        for p, q in zip(x.load_transfer, y.load_transfer):
            np.testing.assert_array_equal(p.steps, q.steps)
            assert [c.depth_in for c in p.tz_curves] == [c.depth_in for c in q.tz_curves]
            for c, d in zip(p.tz_curves, q.tz_curves):
                np.testing.assert_array_equal(c.t_psi, d.t_psi)
            np.testing.assert_array_equal(p.base_curve.q_lb, q.base_curve.q_lb)
    np.testing.assert_array_equal(a.design_chart.head_loads_lb, b.design_chart.head_loads_lb)
