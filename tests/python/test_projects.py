"""Projects read from a file and built in Python."""
import pytest

import kelda
from conftest import BUILT, assert_same_results


@pytest.mark.parametrize("name", sorted(BUILT))
def test_a_project_built_in_python_gives_the_results_of_its_file(examples, name, tmp_path):
    read = kelda.analyse(kelda.read_project(examples / f"{name}.kd8d"))
    built = kelda.analyse(BUILT[name]())
    assert read.ok, read.meaning
    assert_same_results(built, read)
    # The plot data file holds every number the graphs show.
    kelda.write_plot_data(read, tmp_path / "read.kd8p")
    kelda.write_plot_data(built, tmp_path / "built.kd8p")
    assert (tmp_path / "read.kd8p").read_bytes() == (tmp_path / "built.kd8p").read_bytes()


def test_read_project_gives_the_values_and_layers_of_the_file(examples):
    project = kelda.read_project(str(examples / "sand-over-clay.kd8d"))
    assert project.units == kelda.Units.ENGLISH and not project.is_si
    assert (project.METHOD, project.DSTART, project.DIALIM, project.LPD) == (1, 3.0, 4.0, 100.0)
    sand, clay = project.layers
    assert sand.code == kelda.Soil.SAND and sand.sand_method == kelda.SandMethod.BETA
    assert (sand.top, sand.bottom, sand.unit_weight, sand.blow_count) == (0, 20, (115, 120), (12, 20))
    assert clay.code == kelda.Soil.CLAY and clay.top == 20 and clay.shear_strength == (1500, 3000)


def test_parse_project_reads_the_text_of_a_file(examples):
    text = (examples / "rock-socket.kd8d").read_text()
    project = kelda.parse_project(text)
    assert project.layers[1].code == kelda.Soil.STRONG_ROCK_SIDE_AND_END
    assert project.layers[1].rqd == (80, 80)


def test_the_lists_of_a_project_are_its_own():
    project = kelda.Project(DSTART=3)
    project.layers.append(kelda.Layer(kelda.Soil.CLAY, 40, shear_strength=1000))
    project.layers[0].bottom = 50
    project.PDSETT.append(0.5)
    assert project.layers[0].bottom == 50 and list(project.PDSETT) == [0.5]
    copy = project.copy()
    copy.layers[0].bottom = 60
    copy.DSTART = 4
    assert project.layers[0].bottom == 50 and project.DSTART == 3


def test_a_sand_layer_keeps_its_interface_angle_where_the_file_gives_it():
    sand = kelda.Layer(kelda.Soil.SAND, 10, interface_angle=(28, 30))
    assert sand.interface_angle == (28, 30)
    assert sand.shear_strength == (28, 30)  # the slot the file gives it in
    rock = kelda.Layer(kelda.Soil.WEAK_ROCK, 10, interface_angle=25)
    assert rock.interface_angle == (25, 25) and rock.shear_strength == (0, 0)


@pytest.mark.parametrize("build, message", [
    (lambda: kelda.Layer(kelda.Soil.CLAY, 10, cohesion=5), "cohesion"),
    (lambda: kelda.Project(diameter=3), "diameter"),
    (lambda: kelda.Layer(kelda.Soil.CLAY, 10, unit_weight=(1, 2, 3)), "unit_weight"),
])
def test_a_field_the_classes_do_not_have_is_refused(build, message):
    with pytest.raises((TypeError, ValueError), match=message):
        build()


def test_a_layer_list_holding_something_else_is_refused():
    project = kelda.Project(DSTART=3, LPD=100, layers=[kelda.Layer(kelda.Soil.CLAY, 40), "sand"])
    with pytest.raises(TypeError, match="not a Layer"):
        kelda.analyse(project)
