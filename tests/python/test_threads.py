"""Analyses on several threads at once."""
import sys
import threading
from concurrent.futures import ThreadPoolExecutor

import kelda
from conftest import BUILT, assert_same_results


def test_a_thread_pool_gives_the_results_of_one_analysis_after_the_other(examples):
    projects = []
    for name in sorted(BUILT):
        for diameter_step in range(4):
            project = kelda.read_project(examples / f"{name}.kd8d")
            project.DSTART += 0.5 * diameter_step if not project.is_si else 0.15 * diameter_step
            project.DIALIM = project.DSTART
            projects.append(project)
    serial = [kelda.analyse(p) for p in projects]
    with ThreadPoolExecutor(max_workers=4) as pool:
        parallel = list(pool.map(kelda.analyse, projects))
    for one, other in zip(serial, parallel):
        assert_same_results(other, one)
    assert len({r.cases[0].rows["total_tons"][-1] for r in serial}) > 3


def turns_while_running(call, *arguments):
    """Turns of a loop in this thread while call(*arguments) runs on another:
    none (apart from a switch interval's worth) when the call holds the
    interpreter."""
    entered = threading.Event()

    def started():
        entered.set()
        return call(*arguments)

    previous = sys.getswitchinterval()
    sys.setswitchinterval(1e-4)
    try:
        with ThreadPoolExecutor(max_workers=1) as pool:
            running = pool.submit(started)
            entered.wait()
            turns = 0
            while not running.done():
                turns += 1
            running.result()
    finally:
        sys.setswitchinterval(previous)
    return turns


def test_other_python_threads_run_while_an_analysis_runs(examples):
    project = kelda.read_project(examples / "benchmark-design-charts.kd8d")
    assert turns_while_running(lambda: [kelda.analyse(project) for _ in range(3)]) > 100000
