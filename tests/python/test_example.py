"""The example script of the parametric study."""
import os
import pathlib
import subprocess
import sys

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "examples" / "python" / "capacity_vs_length.py"


def run(*arguments):
    environment = dict(os.environ, MPLBACKEND="Agg")
    environment.pop("DISPLAY", None)
    return subprocess.run([sys.executable, str(SCRIPT), *map(str, arguments)],
                          env=environment, capture_output=True, text=True, timeout=300)


def test_the_capacity_study_plots_capacity_against_length(tmp_path):
    picture = tmp_path / "capacity.png"
    finished = run(picture)
    assert finished.returncode == 0, finished.stderr
    assert picture.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def test_the_capacity_study_takes_an_si_project_and_diameters(tmp_path, examples):
    picture = tmp_path / "si.png"
    finished = run(picture, "--project", examples / "si-sand-lrfd.kd8d", "--diameters", 0.9, 1.2)
    assert finished.returncode == 0, finished.stderr
    assert picture.stat().st_size > 1000
