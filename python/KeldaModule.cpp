// The Python module kelda: the engine's library for scripts.
#include <pybind11/stl.h>

#include "Bindings.h"

namespace kelda::python {

namespace {

const char* const kModuleDoc = R"doc(
KELDA: analysis of single drilled shafts (bored piles) under axial load.

    import kelda
    project = kelda.read_project("pier.kd8d")     # or kelda.Project(...)
    results = kelda.analyse(project)
    for case in results.cases:
        print(case.shaft.stem_diameter_ft, case.design_length_ft, case.rows["total_tons"][-1])

Projects. read_project(path) and parse_project(text) read the project data
file (.kd8d); Project(**fields) and Layer(code, bottom, **fields) build one.
A Project holds its values in its own units (Units.ENGLISH: ft, tons, lb/sq ft,
lb/cu ft, moduli in lb/sq in; Units.SI: m, kN, kN/sq m, kN/cu m).

Results. analyse(project) returns Results: per case the shaft, the capacity
rows as a NumPy structured array, the design length, the load-settlement
lines, the t-z and q-w curves, the design-chart values and the notes in order.
The analysis works in English units and the results keep them, named in every
field (length_ft, total_tons, depth_in, t_psi); the load-settlement lines and
design-chart settlements are in report units (tons and in, or kN and m for an
SI project: Results.load_unit, Results.movement_unit).

Errors. A project file that cannot be read, or a project with a value that
is not a finite number or that no shaft can have, raises ProjectError (its
code: 12 no file, 13 the file ends early, 14 a word that is not a number, 15 a
value or count out of range).
Everything the analysis itself finds is in Results.code and the notes: 0
completed, 2 or 4 the load-settlement range checks stopped a line, 7 the soil
profile ended before the analysis needed it (the cases up to then are kept).
Results.ok is code == 0 with every analysed case's load-settlement lines
computed (EPILE 0 leaves them uncomputed). The writers raise WriteError (an OSError) when a file
cannot be written completely.

Threads. analyse() releases the GIL: analyses run in parallel from a
concurrent.futures.ThreadPoolExecutor. Give each thread its own Project (or
do not change a project while it is being analysed).
)doc";

// kelda.ProjectError and kelda.WriteError, created with the module, which
// holds them for as long as the interpreter runs.
py::handle projectErrorType;
// The handles keep the references released from their py::object, so they are never decremented
// and stay valid alongside the module attributes.
py::handle writeErrorType;

// PyErr_NewExceptionWithDoc returns a new reference, which is stolen here; null means a Python
// error is already set, which is rethrown. The "kelda." prefix makes the type report itself as
// part of the module.
py::handle newExceptionType(py::module_& m, const char* name, PyObject* base, const char* doc) {
  const std::string qualified = std::string("kelda.") + name;
  py::object type = py::reinterpret_steal<py::object>(
      PyErr_NewExceptionWithDoc(qualified.c_str(), doc, base, nullptr));
  if (!type) throw py::error_already_set();
  m.attr(name) = type;
  return type.release();
}

void raiseProjectError(int code, const std::string& message) {
  // The instance is built by calling the type with the message, given its code and meaning, and
  // then set as the pending error. A translator must leave an error set rather than return a
  // value.
  py::object error = projectErrorType(message);
  error.attr("code") = code;
  error.attr("meaning") = resultMeaning(code);
  PyErr_SetObject(projectErrorType.ptr(), error.ptr());
}

void translateExceptions() {
  // Rethrowing dispatches on the C++ type. Any other exception escapes this lambda, and pybind11
  // then hands it to the translators registered before this one.
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const ProjectError& e) {
      raiseProjectError(e.result, e.what());
    } catch (const WriteError& e) {
      PyErr_SetString(writeErrorType.ptr(), e.what());
    }
  });
}

// Analyses a copy of the project without the GIL. A project with a value no
// shaft can have raises ProjectError (15).
Results analyseProject(const ProjectObject& project, bool loadSettlement, bool curvesOfEveryCase) {
  // toProject reads Python lists, so it runs while the GIL is still held. The analysis works on
  // this local copy, so later changes to the Python project do not reach it.
  const Project values = toProject(project);
  AnalysisOptions options;
  options.loadSettlement = loadSettlement;
  options.curvesOfEveryCase = curvesOfEveryCase;
  Results results;
  {
    py::gil_scoped_release released;
    results = analyse(values, options);
  }
  // Only a value out of range becomes an exception, and the throw comes after the GIL is back.
  // Codes 2, 4 and 7 stay in Results.code.
  if (results.code == kProjectValueOutOfRange) throw ProjectError(results.code, results.error);
  return results;
}

using PathWriter = void (*)(const Results&, const std::string&);

// A writer to a path, without the GIL.
void writeTo(PathWriter writer, const Results& results, const std::string& path) {
  // If the writer throws WriteError, unwinding destroys the release guard and retakes the GIL
  // before the translator builds the Python error.
  py::gil_scoped_release released;
  writer(results, path);
}

// These wrappers give each writer the PathWriter signature, so that writeTo can take it as a plain
// function pointer.
void writeReportTo(const Results& r, const std::string& path) {
  writeReport(r, path);
}
void writeListingTo(const Results& r, const std::string& path) {
  writeListing(r, path);
}
void writePlotDataTo(const Results& r, const std::string& path) {
  writePlotData(r, path);
}
void writeRuntimeNotesTo(const Results& r, const std::string& path) {
  writeRuntimeNotes(r, path);
}

// A path given as str or os.PathLike.
std::string pathText(py::handle path) {
  // os.fspath accepts str and os.PathLike and raises TypeError for anything else.
  return py::cast<std::string>(py::module_::import("os").attr("fspath")(path));
}

void bindFunctions(py::module_& m) {
  m.def(
      "read_project",
      [](py::handle path) {
        // The path is turned into text before the GIL is released, because pathText calls into
        // Python.
        const std::string file = pathText(path);
        Project project;
        {
          py::gil_scoped_release released;
          project = readProject(file);
        }
        // fromProject builds Python lists, so it runs after the GIL is taken back.
        return fromProject(project);
      },
      py::arg("path"), R"doc(
Reads the project data file (.kd8d) at path. Returns a Project.
Raises ProjectError: code 12 when the file cannot be read, else as
parse_project.
)doc");
  // parse_project holds the GIL for the whole parse.
  m.def(
      "parse_project", [](const std::string& text) { return fromProject(parseProject(text)); },
      py::arg("text"), R"doc(
Reads a project from the text of a project data file. Returns a Project (the
defaults of PDMIN, PDINCR and DIAMINCR filled in).
Raises ProjectError: code 13 when the text ends early, 14 for a word that is
not a number where a number is read, 15 for a count or size the engine cannot
take.
)doc");
  m.def("analyse", &analyseProject, py::arg("project"), py::arg("load_settlement") = true,
        py::arg("curves_of_every_case") = false, R"doc(
Analyses every shaft case of the project. Returns Results.

load_settlement=False gives the capacity tables alone; curves_of_every_case
keeps the t-z curves and load distribution of every case (else of the first).
Raises ProjectError (code 15) for a project with a value no shaft can have (a
stem diameter of 0 or less, lengths or depths beyond reach, more than 40
layers); TypeError for a layer list holding something else than Layer. What
the analysis finds (codes 2, 4, 7) is in Results.code, not raised. The GIL is
released while it runs.
)doc");

  // The helper captures m by reference and uses it only while bindFunctions runs. Each bound
  // lambda copies the function pointer because it outlives this call.
  const auto writer = [&m](const char* name, PathWriter write, const char* doc) {
    m.def(
        name,
        [write](const Results& results, py::handle path) {
          // pathText runs under the GIL before writeTo releases it for the write.
          writeTo(write, results, pathText(path));
        },
        py::arg("results"), py::arg("path"), doc);
  };
  writer("write_report", writeReportTo,
         "Writes the report (.kd8o) of the results to path, as the engine's run writes it (the "
         "header shows no file names and the current time). Raises WriteError.");
  writer("write_plot_data", writePlotDataTo,
         "Writes the plot data file (.kd8p) of the results to path. Raises WriteError.");
  writer("write_runtime_notes", writeRuntimeNotesTo,
         "Writes the run notes (.kd8r) of the results to path. Raises WriteError.");
  writer("write_listing", writeListingTo,
         "Writes the t-z and q-w listing (.kd8z) of the results to path. Raises WriteError.");
  m.def("result_meaning", &resultMeaning, py::arg("code"),
        "What a result code means, in one line.");
}

}  // namespace

}  // namespace kelda::python

PYBIND11_MODULE(kelda, m) {
  namespace kp = kelda::python;
  m.doc() = kp::kModuleDoc;
  m.attr("VERSION") = kelda::kVersion;
  // Both exception types are created and stored before the translator is registered, because the
  // translator raises through these handles.
  kp::projectErrorType = kp::newExceptionType(
      m, "ProjectError", PyExc_Exception,
      "A project file that cannot be read, or a project that cannot be analysed. code: the "
      "result code (12, 13, 14, 15); meaning: what it means; str(): the value and its line, as "
      "the run notes say it.");
  kp::writeErrorType = kp::newExceptionType(m, "WriteError", PyExc_OSError,
                                            "A file that could not be written completely.");
  kp::translateExceptions();
  kp::bindProject(m);
  kp::bindResults(m);
  kp::bindFunctions(m);
}
