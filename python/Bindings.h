// The Python module kelda: what its binding units share.
//
// A project in Python is a ProjectObject: the scalar values in a
// kelda::Project and the layers, the design-chart settlements and the t-z
// depths in Python lists, so that appending to them or changing a layer in
// place changes the project. toProject() turns it into the engine's Project
// (the GIL held); analyse() then runs without the GIL.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kelda/kelda.h"

namespace kelda::python {

namespace py = pybind11;

// Unit system of a project (Project::fUnits).
enum Units : int { kEnglish = 1, kSI = 2 };

struct ProjectObject {
  Project values;     // everything but the three lists below
  py::list layers;    // of Layer (kelda::SoilLayer)
  py::list PDSETT;    // of float
  py::list tzDepths;  // of float
};

// The engine's project of a Python one. Throws TypeError or ValueError for a
// list that holds something else than layers or numbers.
Project toProject(const ProjectObject& project);
// A Python project holding copies of the project's values and layers.
ProjectObject fromProject(const Project& project);

// Setters by keyword for the constructors: Layer(code, bottom, unit_weight=...).
template <class T>
using KeywordSetters = std::map<std::string, std::function<void(T&, py::handle)>>;

// Applies every keyword through its setter; an unknown keyword raises
// TypeError naming it and the class.
template <class T>
void applyKeywords(T& object, const py::kwargs& keywords, const KeywordSetters<T>& setters,
                   const char* className) {
  for (const auto& [key, value] : keywords) {
    const std::string name = py::cast<std::string>(key);
    const auto setter = setters.find(name);
    if (setter == setters.end())
      throw py::type_error(std::string(className) + "() got an unexpected keyword argument '" +
                           name + "'");
    setter->second(object, value);
  }
}

// A (top, bottom) pair from one number (both ends) or a sequence of two.
EndPair toEndPair(py::handle value, const char* name);

// A one-dimensional float64 array holding a copy of values.
py::array_t<double> toArray(const double* values, size_t count);

// A structured array (one float64 field per name) of count records, each the
// `names.size()` doubles from record(i).
py::array toRecords(const std::vector<const char*>& names, size_t count,
                    const std::function<void(size_t, double*)>& record);

void bindProject(py::module_& m);
void bindResults(py::module_& m);

}  // namespace kelda::python
