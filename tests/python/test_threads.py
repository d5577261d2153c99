"""Analyses on several threads at once."""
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
