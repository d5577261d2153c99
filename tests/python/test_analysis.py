"""Results of the analysis: SI projects, rock sockets, numbers checked by hand,
and the errors."""
import math

import numpy as np
import pytest

import kelda


def uniform_clay(**fields):
    """A 3 ft straight shaft 30 ft deep in one clay layer of su 1000 lb/sq ft,
    alpha 0.5 and Nc 9."""
    values = dict(METHOD=2, PD=30, DSTART=3, DIALIM=3, RATIO=1, BELANGL=45, EPILE=3600000,
                  WTD=100, FST=2, FSB=2.5,
                  layers=[kelda.Layer(kelda.Soil.CLAY, 80, unit_weight=120, shear_strength=1000,
                                      alpha=0.5, nc=9, lrfd_side_factor=0.45,
                                      lrfd_tip_factor=0.4)])
    values.update(fields)
    return kelda.Project(**values)


def test_clay_side_and_base_resistance_follow_the_alpha_method():
    results = kelda.analyse(uniform_clay())
    assert results.ok, results.meaning
    (case,) = results.cases
    rows = case.rows
    assert case.design_length_ft == 30
    # f = alpha su = 0.5 x 1000 lb/sq ft = 0.25 tons/sq ft on a perimeter of
    # pi D = 3.142 x 3 ft: 2.3565 tons for every foot of length.
    deep = rows[rows["length_ft"] >= 10]
    np.testing.assert_allclose(deep["unit_side_tsf"], 0.25)
    np.testing.assert_allclose(np.diff(deep["side_tons"]), 0.25 * 3.142 * 3, rtol=1e-9)
    # Base: Nc su = 9 x 0.5 tons/sq ft on 3.142 x 3^2 / 4 sq ft.
    np.testing.assert_allclose(deep["base_tons"], 9 * 0.5 * 3.142 * 9 / 4, rtol=1e-9)
    np.testing.assert_allclose(deep["total_tons"], deep["side_tons"] + deep["base_tons"])
    np.testing.assert_allclose(deep["allowable_tons"],
                               deep["side_tons"] / 2 + deep["base_tons"] / 2.5)
    assert case.shaft.base_area_sqft == pytest.approx(3.142 * 9 / 4)


def test_lrfd_rows_carry_the_resistance_factors_of_the_layers():
    results = kelda.analyse(uniform_clay(NLRFD=1))
    rows = results.cases[0].rows
    np.testing.assert_allclose(rows["lrfd_side_tons"], 0.45 * rows["side_tons"], rtol=1e-12)
    deep = rows[rows["length_ft"] >= 10]
    np.testing.assert_allclose(deep["lrfd_base_tons"], 0.4 * deep["base_tons"], rtol=1e-12)


def test_an_si_project_gives_its_curves_in_kn_and_metres(examples):
    results = kelda.analyse(kelda.read_project(examples / "si-sand-lrfd.kd8d"))
    assert results.ok, results.meaning
    assert (results.load_unit, results.movement_unit) == ("kN", "m")
    assert results.project.is_si and results.project.LPD == 2000
    # The analysis works in ft and tons: 0.9 m is 0.9 x 3.2808 ft.
    assert results.problem.DSTART == pytest.approx(0.9 * 3.2808)
    for case in results.cases:
        rows, si = case.rows, case.rows_si
        np.testing.assert_allclose(si["length_m"], rows["length_ft"] / 3.2808)
        np.testing.assert_allclose(si["total_kN"], rows["total_tons"] / 0.1124)
        # The design length is the first whose QDN exceeds the design load of
        # 2000 kN (under LRFD as under ASD).
        assert case.design_load_reached
        assert si["allowable_kN"][-1] > 2000 >= si["allowable_kN"][-2]
        trend = case.load_settlement[0]
        assert trend.line == kelda.Line.TREND
        assert np.all(np.diff(trend.head_load) > 0)
        # Movements in metres: well below the diameter.
        assert 0 < trend.head_movement[-1] < 0.9
        # The SI curves are the load-transfer steps converted: lb to kN, in to m.
        steps = case.load_transfer[0].steps
        np.testing.assert_allclose(trend.head_load, steps["head_load_lb"] * 4.448 / 1000,
                                   rtol=1e-9)
        np.testing.assert_allclose(trend.head_movement, steps["head_movement_in"] / 39.37,
                                   rtol=1e-9)


def test_a_rock_socket_is_analysed_by_the_rock_socket_method(examples):
    results = kelda.analyse(kelda.read_project(examples / "rock-socket.kd8d"))
    assert results.ok, results.meaning
    (case,) = results.cases
    assert case.design_length_ft == 30
    assert case.tip_code == kelda.Soil.STRONG_ROCK_SIDE_AND_END and case.tip_layer == 1
    assert case.settlement_method == kelda.SettlementMethod.STRONG_ROCK
    (trend,) = case.load_settlement
    assert np.all(np.diff(trend.head_load) >= 0) and np.all(np.diff(trend.head_movement) >= 0)
    # The head load rises to the ultimate capacity of the design length.
    assert trend.head_load.max() == pytest.approx(case.rows["total_tons"][-1])
    assert case.load_transfer == []
    assert case.strong_rock_socket_ft == 4
    # The clay above the rock carries alpha su: alpha estimated from su < 1.5 pa.
    clay = results.problem.layers[0]
    assert clay.working_alpha == (0.55, 0.55) and "alpha" in clay.estimated
    assert results.most_efficient.length_ft == 30


def test_a_profile_too_short_for_the_design_load_is_result_7():
    project = uniform_clay(METHOD=1, LPD=5000,
                           layers=[kelda.Layer(kelda.Soil.CLAY, 25, unit_weight=120,
                                               shear_strength=1000)])
    results = kelda.analyse(project)
    assert results.code == kelda.Result.NEED_ANOTHER_SOIL_LAYER == 7
    assert not results.ok and not results.completed
    assert "NEED ANOTHER SOIL LAYER" in results.meaning
    kinds = [note.kind for note in results.all_notes]
    assert kelda.NoteKind.NEED_ANOTHER_SOIL_LAYER in kinds
    # The case analysed up to then is kept; it found no design length.
    assert len(results.cases[0].rows) > 0
    assert results.cases[0].design_length_ft is None


@pytest.mark.parametrize("text, code", [
    ("Title\n1 \n1 1 0.7 1 1 0 0 0 0 0 0\n", 13),
    ("Title\n1 \n1 1 0.7 1 1 0 0 0 0 0 0\nthree 4 1 45 5 0 3600000\n", 14),
    ("Title\n1 \n1 1 0.7 1 1 0 0 0 0 0 0\n3 4 1 45 5 0 3600000\n41 12 100 2 2.5\n", 15),
])
def test_a_text_the_engine_cannot_read_raises_project_error(text, code):
    with pytest.raises(kelda.ProjectError) as error:
        kelda.parse_project(text)
    assert error.value.code == code
    assert error.value.meaning == kelda.result_meaning(code)


def test_a_missing_file_raises_project_error(tmp_path):
    with pytest.raises(kelda.ProjectError) as error:
        kelda.read_project(tmp_path / "missing.kd8d")
    assert error.value.code == 12 and "missing.kd8d" in str(error.value)


def test_a_project_no_shaft_can_have_raises_project_error():
    with pytest.raises(kelda.ProjectError) as error:
        kelda.analyse(uniform_clay(DSTART=0))
    assert error.value.code == 15


@pytest.mark.parametrize("fields, message", [
    (dict(EPILE=math.nan), "THE ELASTIC MODULUS OF THE SHAFT EPILE = NaN LB/SQ IN IS NOT A FINITE"),
    (dict(DSTART=math.inf), "THE MINIMUM SHAFT DIAMETER DSTART = Infinity FT IS NOT A FINITE"),
    (dict(layers=[kelda.Layer(kelda.Soil.CLAY, 80, unit_weight=120, shear_strength=math.nan)]),
     "THE UNDRAINED SHEAR STRENGTH OF LAYER 1 AT THE TOP = NaN LB/SQ FT IS NOT A FINITE"),
    (dict(layers=[kelda.Layer(kelda.Soil.CLAY, 80, unit_weight=120, shear_strength=1e308)]),
     "THE UNDRAINED SHEAR STRENGTH OF LAYER 1 AT THE TOP = 1E+308 LB/SQ FT IS BEYOND"),
])
def test_a_value_that_is_not_a_number_or_impossible_raises_project_error(fields, message):
    with pytest.raises(kelda.ProjectError) as error:
        kelda.analyse(uniform_clay(**fields))
    assert error.value.code == 15
    assert str(error.value).startswith(message)


def test_a_shaft_without_modulus_is_no_success():
    results = kelda.analyse(uniform_clay(EPILE=0))
    assert results.code == 0 and not results.ok
    assert [case.load_settlement_computed for case in results.cases] == [False]
    assert kelda.analyse(uniform_clay()).cases[0].load_settlement_computed


def test_writers_write_the_files_of_the_run(tmp_path, examples):
    results = kelda.analyse(kelda.read_project(examples / "sand-over-clay.kd8d"))
    kelda.write_report(results, tmp_path / "p.kd8o")
    kelda.write_listing(results, str(tmp_path / "p.kd8z"))
    kelda.write_runtime_notes(results, tmp_path / "p.kd8r")
    report = (tmp_path / "p.kd8o").read_text()
    assert "COMPUTATION RESULTS" in report
    assert (tmp_path / "p.kd8z").stat().st_size > 0
    with pytest.raises(kelda.WriteError):
        kelda.write_report(results, tmp_path / "no-such-folder" / "p.kd8o")
    assert issubclass(kelda.WriteError, OSError)


def test_design_charts_hold_the_load_at_every_settlement_of_every_case(examples):
    results = kelda.analyse(kelda.read_project(examples / "benchmark-design-charts.kd8d"))
    chart = results.design_chart
    assert chart.computed
    np.testing.assert_array_equal(chart.settlements, [0.25, 0.5, 1])
    assert chart.head_loads_lb.shape == (3, len(chart.diameters_in), len(chart.lengths_in))
    assert chart.diameters_in[0] == 24 and chart.lengths_in[0] == 1200
    for case in results.cases:
        points = case.defined_settlements
        # A larger settlement takes a larger head load.
        assert all(a.head_load < b.head_load for a, b in zip(points, points[1:]))
        for s, point in enumerate(points):
            assert point.settlement == chart.settlements[s]
            assert chart.head_loads_lb[s, case.diameter_case - 1, case.length_case - 1] == \
                point.average_load_lb
