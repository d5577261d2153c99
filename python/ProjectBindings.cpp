// kelda.Project, kelda.Layer and the codes of the project data file.
#include <pybind11/stl.h>

#include <sstream>

#include "Bindings.h"

namespace kelda::python {

namespace {

// Builds the Python (top, bottom) tuple by indexing with kTop and kBottom, so the tuple is top
// first whatever those indices are. Every pair getter here returns this shape, including
// interface_angle and the read-only fields filled by the analysis.
py::tuple pairTuple(const EndPair& pair) {
  return py::make_tuple(pair[kTop], pair[kBottom]);
}

// An int, or an enum of the module, as an int.
int wholeNumber(py::handle value) {
  // Passes the value through Python's int(). That accepts a plain int and also the members of this
  // module's enums, which are bound with py::arithmetic(). A float is truncated as int() does, so
  // 2.9 becomes 2, and a value int() rejects raises a Python error.
  return py::cast<int>(py::int_(py::reinterpret_borrow<py::object>(value)));
}

// A property that the constructor also sets by keyword.
template <class T, class Get>
void keywordProperty(py::class_<T>& cls, KeywordSetters<T>& setters, const char* name, Get get,
                     std::function<void(T&, py::handle)> set, const char* doc) {
  // The property's setter lambda copies set before the std::move below hands set to the registry;
  // doing these two steps the other way round would leave the property with an empty function.
  // Storing the same setter under name lets the constructors convert a keyword exactly as an
  // attribute assignment would. Registering a name a second time replaces the first setter.
  cls.def_property(
      name, get, [set](T& object, py::handle value) { set(object, value); }, doc);
  setters[name] = std::move(set);
}

// A layer's (top, bottom) pair field.
void pairField(py::class_<SoilLayer>& cls, KeywordSetters<SoilLayer>& setters, const char* name,
               EndPair SoilLayer::*member, const char* doc) {
  // The getter returns a tuple. The setter goes through toEndPair with the field name, so an error
  // about a bad value names the Python attribute, and one number sets both ends: 120 gives (120.0,
  // 120.0).
  keywordProperty<SoilLayer>(
      cls, setters, name, [member](const SoilLayer& layer) { return pairTuple(layer.*member); },
      [member, name](SoilLayer& layer, py::handle value) {
        layer.*member = toEndPair(value, name);
      },
      doc);
}

// For layer fields that hold one value. The setter's py::cast<double> also takes a Python int, so
// bottom=30 stores 30.0.
void scalarField(py::class_<SoilLayer>& cls, KeywordSetters<SoilLayer>& setters, const char* name,
                 double SoilLayer::*member, const char* doc) {
  keywordProperty<SoilLayer>(
      cls, setters, name, [member](const SoilLayer& layer) { return layer.*member; },
      [member](SoilLayer& layer, py::handle value) { layer.*member = py::cast<double>(value); },
      doc);
}

// An int field given as an int or as an enum of the module.
void wholeNumberField(py::class_<SoilLayer>& cls, KeywordSetters<SoilLayer>& setters,
                      const char* name, int SoilLayer::*member, py::object (*get)(int),
                      const char* doc) {
  // The setter stores any value int() accepts. The getter hands the stored int to get, which
  // decides whether Python sees an enum member or a plain number.
  keywordProperty<SoilLayer>(
      cls, setters, name, [member, get](const SoilLayer& layer) { return get(layer.*member); },
      [member](SoilLayer& layer, py::handle value) { layer.*member = wholeNumber(value); }, doc);
}

// A soil code as the enum when it is one of the nine, else as the number.
py::object soilCodeObject(int code) {
  // Only codes inside the Soil range come back as members: kClay reads as Soil.CLAY, while 0 or a
  // code above kGravel reads as a plain int. This way the property and the repr show only values
  // the module declared.
  if (code >= kSand && code <= kGravel) return py::cast(static_cast<SoilCode>(code));
  return py::int_(code);
}

// Sand gives its interface friction angle in the slot where clay gives su.
EndPair SoilLayer::*interfaceAngleSlot(const SoilLayer& layer) {
  // Returns a pointer to member chosen by the layer's current code. The interface_angle getter and
  // setter both use shearStrength for a sand layer and interfaceAngle for any other. A value set
  // before the code changes stays in the slot that was chosen at that time.
  return layer.isSand() ? &SoilLayer::shearStrength : &SoilLayer::interfaceAngle;
}

// One registry per class, built on the first call and kept for the rest of the process. The bind
// functions fill it while they define properties, and the Layer constructor reads it on each call,
// so after binding it holds every keyword.
KeywordSetters<SoilLayer>& layerSetters() {
  static KeywordSetters<SoilLayer> setters;
  return setters;
}

// The same pattern for Project keywords. Each projectField and listField call adds to it, as do
// the title and units properties.
KeywordSetters<ProjectObject>& projectSetters() {
  static KeywordSetters<ProjectObject> setters;
  return setters;
}

void bindLayer(py::module_& m) {
  py::class_<SoilLayer> layer(m, "Layer", R"doc(
One soil layer of a project.

Layer(code, bottom, **fields): code is a Soil (or its number 1 to 9), bottom
the depth of the layer's bottom; every other field may be given by keyword.
Values are in the project's units: ft or m, lb/cu ft or kN/cu m, lb/sq ft or
kN/sq m (strengths, su, maximum resistances), moduli in lb/sq in or kN/sq m,
slump in in or m, angles in degrees. A (top, bottom) field takes a pair, or one
number for both ends, and varies linearly over the layer. Fields that do not
belong to the layer's soil model are ignored; zeros mean "not given" (the
analysis estimates what it can: friction angle, alpha, beta, Nc).

In Results.problem the layers are as analysed: internal English units, the
estimated values filled in and marked in `estimated`.
)doc");
  KeywordSetters<SoilLayer>& setters = layerSetters();

  // The constructor sets code and bottom before any keyword, so interface_angle and the other
  // keywords see the right soil model. Because code goes through wholeNumber, both Soil.GRAVEL and
  // its number are accepted.
  layer.def(py::init([](py::object code, double bottom, const py::kwargs& fields) {
              SoilLayer l;
              l.code = wholeNumber(code);
              l.bottom = bottom;
              // The beta default for gravel-type layers is written before the keywords are
              // applied, so an explicit sand_method keyword still overrides it.
              if (l.isGravelType()) l.sandMethod = kBetaMethod;
              // The remaining keywords go through the same setters as the properties, so
              // Layer(..., unit_weight=120) and layer.unit_weight = 120 store the same pair.
              applyKeywords(l, fields, layerSetters(), "Layer");
              return l;
            }),
            py::arg("code"), py::arg("bottom"));
  // Reads back as a Soil member or an int through soilCodeObject. Assigning a new code later does
  // not move values already stored, such as a sand interface angle held in shearStrength.
  wholeNumberField(
      layer, setters, "code", &SoilLayer::code, soilCodeObject,
      "Soil model (Soil); a number outside 1 to 9 is kept as given and has no parameters.");
  // There is no setter, so top is not registered as a keyword and only a file reader fills it.
  layer.def_property_readonly(
      "top", [](const SoilLayer& l) { return l.top; },
      "Depth of the top (ft or m): the bottom of the layer above, as read from a file. A layer "
      "built in Python keeps 0: the analysis takes each top from the layer above (see "
      "Results.problem).");
  scalarField(layer, setters, "bottom", &SoilLayer::bottom, "Depth of the bottom (ft or m).");

  pairField(layer, setters, "unit_weight", &SoilLayer::unitWeight,
            "Total unit weight (lb/cu ft or kN/cu m): sand, clay, clay-shale, decomposed rock, "
            "gravelly sand, gravel.");
  pairField(layer, setters, "blow_count", &SoilLayer::blowCount, "SPT N (blows per foot).");
  pairField(layer, setters, "friction_angle", &SoilLayer::frictionAngle,
            "Friction angle phi (degrees): sand.");
  // Both directions go through interfaceAngleSlot, so reading back after setting gives the same
  // pair even for sand. For a sand layer, interface_angle and shear_strength therefore read and
  // write the same field.
  keywordProperty<SoilLayer>(
      layer, setters, "interface_angle",
      [](const SoilLayer& l) { return pairTuple(l.*interfaceAngleSlot(l)); },
      [](SoilLayer& l, py::handle v) {
        l.*interfaceAngleSlot(l) = toEndPair(v, "interface_angle");
      },
      "Interface friction angle (degrees) as given: sand (0: the friction angle is taken) and "
      "weak rock. A sand layer holds it where the project data file does, so give the code "
      "first.");
  pairField(layer, setters, "shear_strength", &SoilLayer::shearStrength,
            "Undrained shear strength su (lb/sq ft or kN/sq m): clay, clay-shale.");
  pairField(layer, setters, "nc", &SoilLayer::Nc,
            "Bearing capacity factor Nc: clay, clay-shale (0: estimated).");
  // The getter returns the stored int as a SandMethod member. The setter accepts a SandMethod
  // member or its number.
  wholeNumberField(
      layer, setters, "sand_method", &SoilLayer::sandMethod,
      [](int method) { return py::cast(static_cast<SandMethod>(method)); },
      "Side-friction method of a sand layer (SandMethod); method_parameter holds its Ko, beta "
      "or exponent m.");
  pairField(layer, setters, "method_parameter", &SoilLayer::methodParameter,
            "Sand: Ko (KO), beta (BETA) or the exponent m (KULHAWY_CHEN); 0: estimated where the "
            "method allows.");
  pairField(layer, setters, "alpha", &SoilLayer::alpha,
            "Adhesion factor alpha: clay, clay-shale (0 at both ends: estimated from su).");
  pairField(layer, setters, "beta", &SoilLayer::beta, "Beta: gravelly sand, gravel (0: computed).");
  pairField(layer, setters, "rock_strength", &SoilLayer::rockStrength,
            "Uniaxial compressive strength of rock (lb/sq ft or kN/sq m): strong and weak rock.");
  pairField(layer, setters, "concrete_strength", &SoilLayer::concreteStrength,
            "Uniaxial compressive strength of concrete (lb/sq ft or kN/sq m): strong rock.");
  pairField(layer, setters, "discontinuity_spacing", &SoilLayer::discontinuitySpacing,
            "Spacing of discontinuities (ft or m): strong rock.");
  pairField(layer, setters, "discontinuity_thickness", &SoilLayer::discontinuityThickness,
            "Thickness of discontinuities (ft or m): strong rock.");
  pairField(layer, setters, "socket_diameter", &SoilLayer::socketDiameter,
            "Socket diameter (ft or m): rock and decomposed rock.");
  pairField(layer, setters, "rock_modulus", &SoilLayer::rockModulus,
            "Modulus of the intact rock or rock core (lb/sq in or kN/sq m): strong and weak rock.");
  pairField(layer, setters, "rqd", &SoilLayer::RQD, "RQD (percent): strong and weak rock.");
  pairField(layer, setters, "interface_condition", &SoilLayer::interfaceCondition,
            "Interface condition 1 to 4: weak rock.");
  pairField(layer, setters, "slump", &SoilLayer::slump, "Concrete slump (in or m): weak rock.");
  pairField(layer, setters, "poisson_ratio", &SoilLayer::poissonRatio,
            "Poisson's ratio: decomposed rock or gravel.");
  pairField(layer, setters, "youngs_modulus", &SoilLayer::youngsModulus,
            "Young's modulus (lb/sq in or kN/sq m): decomposed rock or gravel.");
  scalarField(layer, setters, "max_side_resistance", &SoilLayer::maxSideResistance,
              "Largest unit side resistance (lb/sq ft or kN/sq m); 0: no limit.");
  scalarField(layer, setters, "max_end_bearing", &SoilLayer::maxEndBearing,
              "Largest unit end bearing (lb/sq ft or kN/sq m); 0: no limit.");
  scalarField(layer, setters, "lrfd_side_factor", &SoilLayer::lrfdSideFactor,
              "Resistance factor of side resistance (LRFD).");
  scalarField(layer, setters, "lrfd_tip_factor", &SoilLayer::lrfdTipFactor,
              "Resistance factor of end bearing (LRFD).");

  // What the analysis filled in (Results.problem).
  layer.def_property_readonly(
      "estimated",
      [](const SoilLayer& l) {
        // The names are indexed by the estimated-parameter index, so their order must match the
        // index of each parameter in estimates. The array length is tied to
        // kEstimatedParameterCount, so a new estimated parameter needs its name here.
        static const char* const kNames[kEstimatedParameterCount] = {
            "beta", "friction_angle", "interface_angle", "alpha", "nc", "exponent_m"};
        py::dict marks;
        // A parameter is listed only when at least one end is marked. For example, alpha estimated
        // at the top only gives an "alpha" entry whose second item is the unset bottom mark. A
        // layer with nothing estimated gives an empty dict.
        for (int p = 0; p < kEstimatedParameterCount; ++p)
          if (l.estimates[p][kTop] || l.estimates[p][kBottom])
            marks[kNames[p]] = py::make_tuple(l.estimates[p][kTop], l.estimates[p][kBottom]);
        return marks;
      },
      "Results.problem: the parameters the analysis estimated, {name: (at top, at bottom)}; the "
      "report marks them (*).");
  layer.def_property_readonly(
      "working_alpha", [](const SoilLayer& l) { return pairTuple(l.workingAlpha); },
      "Results.problem, clay and clay-shale: the alpha the analysis used at the ends (given, or "
      "estimated from su).");
  layer.def_property_readonly(
      "echoed_beta", [](const SoilLayer& l) { return pairTuple(l.echoedBeta); },
      "Results.problem, beta-method sand: the beta given, or its estimate.");
  layer.def_property_readonly(
      "interface_angle_used", [](const SoilLayer& l) { return pairTuple(l.interfaceAngle); },
      "Results.problem: the interface friction angle the analysis used (degrees; sand: the one "
      "given, else phi).");
  // Returning the SoilLayer by value makes pybind11 wrap a new C++ copy, so changes to the copy
  // leave this layer untouched. __copy__ and __deepcopy__ below do the same, and the memo dict is
  // ignored.
  layer.def(
      "copy", [](const SoilLayer& l) { return l; }, "A copy of the layer.");
  layer.def("__copy__", [](const SoilLayer& l) { return l; });
  layer.def("__deepcopy__", [](const SoilLayer& l, py::dict) { return l; });
  // The code is shown through soilCodeObject's repr, so a known code appears as the enum and any
  // other as its number. bottom uses the stream's default formatting, so 12.5 prints as 12.5 and
  // 30.0 as 30.
  layer.def("__repr__", [](const SoilLayer& l) {
    std::ostringstream text;
    text << "Layer(" << py::cast<std::string>(py::repr(soilCodeObject(l.code)))
         << ", bottom=" << l.bottom << ")";
    return text.str();
  });
}

// Value is deduced from the member pointer, so the setter casts to the field's own C++ type. Every
// scalar lives in values, the Project that toProject starts from.
template <class Value>
void projectField(py::class_<ProjectObject>& cls, const char* name, Value Project::*member,
                  const char* doc) {
  keywordProperty<ProjectObject>(
      cls, projectSetters(), name, [member](const ProjectObject& p) { return p.values.*member; },
      [member](ProjectObject& p, py::handle value) { p.values.*member = py::cast<Value>(value); },
      doc);
}

// A list field: read as the list itself (changes stay in the project), set
// from any iterable.
void listField(py::class_<ProjectObject>& cls, const char* name, py::list ProjectObject::*member,
               const char* doc) {
  // The getter returns a handle to the stored list itself, so project.layers.append(...) changes
  // the project. The setter copies any iterable into a new list, so later changes to the object
  // passed in are not seen, and a non-iterable raises a Python error. Items are not checked here;
  // toProject checks them.
  keywordProperty<ProjectObject>(
      cls, projectSetters(), name, [member](const ProjectObject& p) { return p.*member; },
      [member](ProjectObject& p, py::handle value) {
        p.*member = py::list(py::reinterpret_borrow<py::iterable>(value));
      },
      doc);
}

void bindProjectClass(py::module_& m) {
  py::class_<ProjectObject> project(m, "Project", R"doc(
A project: what the project data file holds, in the project's own units
(units: Units.ENGLISH, ft, tons, lb/sq ft ...; or Units.SI, m, kN, kN/sq m ...).

Project(**fields) builds one; read_project(path) and parse_project(text) read
one. The control values keep the names of the project data file and the report
(METHOD, DSTART, LPD, ...). layers is a list of Layer from the surface down;
PDSETT and tz_depths are lists of numbers. The lists are the project's own:
append to them or change a layer in place. copy() gives an independent copy
(for instance one per thread).
)doc");
  // Every Project field is keyword-only. A new ProjectObject starts from its defaults, and each
  // keyword goes through projectSetters, just like the property of the same name.
  project.def(py::init([](const py::kwargs& fields) {
    ProjectObject p;
    applyKeywords(p, fields, projectSetters(), "Project");
    return p;
  }));
  keywordProperty<ProjectObject>(
      project, projectSetters(), "title", [](const ProjectObject& p) { return p.values.Title; },
      [](ProjectObject& p, py::handle v) { p.values.Title = py::cast<std::string>(v); },
      "Title (the report shows its first 72 characters).");
  // units reads back as an enum chosen only by isSI, so any stored fUnits that isSI rejects reads
  // back as ENGLISH. The setter stores whatever whole number it is given.
  keywordProperty<ProjectObject>(
      project, projectSetters(), "units",
      [](const ProjectObject& p) { return p.values.isSI() ? kSI : kEnglish; },
      [](ProjectObject& p, py::handle v) { p.values.fUnits = wholeNumber(v); },
      "Unit system of every value: Units.ENGLISH or Units.SI.");
  project.def_property_readonly(
      "is_si", [](const ProjectObject& p) { return p.values.isSI(); }, "units is Units.SI.");

  projectField(project, "METHOD", &Project::METHOD,
               "1: the design load LPD is given (the analysis finds the length); 2: the design "
               "depth PD is given.");
  projectField(project, "KCYCL", &Project::KCYCL, "1: compression; 2: uplift.");
  projectField(project, "RCYCL", &Project::RCYCL, "Reduction factor of side resistance in uplift.");
  projectField(project, "PINC", &Project::PINC,
               "Printing increment of the results table (ft or m).");
  projectField(project, "IMOD", &Project::IMOD,
               "1: reduce the base resistance of wide and shallow sand bases.");
  projectField(project, "NLRFD", &Project::NLRFD,
               "1: LRFD (resistance factors of the layers); else ASD (FST, FSB).");
  projectField(project, "IPENT", &Project::IPENT,
               "> 0: vary the length for the first diameter (PDMIN, PDINCR).");
  projectField(project, "IChart", &Project::IChart,
               "> 0: design charts (PDMIN, PDINCR, DIAMINCR, PDSETT).");
  projectField(project, "UseElevation", &Project::UseElevation,
               "1: the report shows elevations from ValElevation.");
  projectField(project, "ValElevation", &Project::ValElevation,
               "Elevation of the ground surface (ft or m).");
  projectField(project, "PrintTZCurves", &Project::PrintTZCurves,
               "1: additional t-z curves at tz_depths.");
  projectField(project, "DSTART", &Project::DSTART,
               "Smallest stem diameter (ft or m); must be positive.");
  projectField(project, "DIALIM", &Project::DIALIM, "Largest stem diameter (ft or m).");
  projectField(project, "RATIO", &Project::RATIO,
               "Base diameter over stem diameter; 0 or 1: straight shaft.");
  projectField(project, "BELANGL", &Project::BELANGL, "Bell angle from the vertical (degrees).");
  projectField(project, "TOPLENG", &Project::TOPLENG,
               "Top portion without side resistance (ft or m).");
  projectField(project, "BS", &Project::BS, "Bottom portion without side resistance (ft or m).");
  projectField(project, "EPILE", &Project::EPILE,
               "Elastic modulus of the concrete (lb/sq in or kN/sq m).");
  projectField(project, "WTD", &Project::WTD, "Depth of the water table (ft or m).");
  projectField(project, "LPD", &Project::LPD, "Design load (tons or kN), METHOD 1.");
  projectField(project, "PD", &Project::PD, "Design depth (ft or m), METHOD 2.");
  projectField(project, "FST", &Project::FST, "Factor of safety of side resistance (ASD).");
  projectField(project, "FSB", &Project::FSB, "Factor of safety of base resistance (ASD).");
  projectField(project, "PDMIN", &Project::PDMIN,
               "Shortest length of the length variation (ft or m); 0: the default.");
  projectField(project, "PDINCR", &Project::PDINCR,
               "Length increment of the length variation (ft or m); 0: the default.");
  projectField(project, "DIAMINCR", &Project::DIAMINCR,
               "Diameter increment of the design charts (ft or m); 0: the default.");
  // Items are not checked on assignment. A non-Layer item is accepted here and raises TypeError
  // only when toProject runs, for example in copy().
  listField(project, "layers", &ProjectObject::layers,
            "The soil layers from the surface down: a list of Layer (at most 40).");
  listField(project, "PDSETT", &ProjectObject::PDSETT,
            "Design-chart settlements (in or m): a list of at most 10 numbers.");
  listField(project, "tz_depths", &ProjectObject::tzDepths,
            "Depths of the additional t-z curves (ft or m), PrintTZCurves 1: a list of numbers.");

  // copy converts to a C++ Project and back, so the new object gets new lists and a new Layer for
  // each layer. The round trip also checks the items, so a layers list that holds a non-Layer
  // raises TypeError here.
  project.def(
      "copy", [](const ProjectObject& p) { return fromProject(toProject(p)); },
      "An independent copy: its lists and layers are new objects.");
  project.def("__copy__", [](const ProjectObject& p) { return fromProject(toProject(p)); });
  project.def("__deepcopy__",
              [](const ProjectObject& p, py::dict) { return fromProject(toProject(p)); });
  // The title goes through py::str and repr, so quotes and escapes show as Python prints them. The
  // count is the current length of the layers list.
  project.def("__repr__", [](const ProjectObject& p) {
    return "Project(title=" + py::cast<std::string>(py::repr(py::str(p.values.Title))) + ", " +
           std::to_string(py::len(p.layers)) + " layers)";
  });
}

}  // namespace

// Any sequence other than str is taken as a pair: (10, 20) gives top 10 and bottom 20, while [1,
// 2, 3] raises ValueError naming the field. A str is excluded because it is itself a sequence and
// would otherwise be checked by its length. Like every other non-sequence, a str goes to the
// number cast below.
EndPair toEndPair(py::handle value, const char* name) {
  if (py::isinstance<py::sequence>(value) && !py::isinstance<py::str>(value)) {
    const py::sequence pair = py::reinterpret_borrow<py::sequence>(value);
    if (py::len(pair) != 2)
      throw py::value_error(std::string(name) + " takes a number or a (top, bottom) pair");
    return {py::cast<double>(pair[0]), py::cast<double>(pair[1])};
  }
  // A single number fills both ends, so 0.5 gives {0.5, 0.5}: a constant value over the whole
  // layer.
  const double both = py::cast<double>(value);
  return {both, both};
}

// Starts from the scalars in values and discards its vectors, then rebuilds layers, PDSETT and
// tzDepths from the Python lists in list order. This is the point where changes made through the
// lists reach the C++ Project.
Project toProject(const ProjectObject& project) {
  Project p = project.values;
  p.layers.clear();
  // Each item must be a bound Layer. A dict in the list, for example, raises TypeError
  // "Project.layers holds a dict, not a Layer".
  for (py::handle item : project.layers) {
    if (!py::isinstance<SoilLayer>(item))
      throw py::type_error("Project.layers holds a " +
                           py::cast<std::string>(py::str(item.get_type().attr("__name__"))) +
                           ", not a Layer");
    // Copies the layer by value, so the returned Project shares no layer with the Python objects.
    p.layers.push_back(py::cast<const SoilLayer&>(item));
  }
  p.PDSETT.clear();
  // Each PDSETT and tz_depths item is cast to double. An int is accepted, and a non-number raises
  // a cast error.
  for (py::handle item : project.PDSETT) p.PDSETT.push_back(py::cast<double>(item));
  p.tzDepths.clear();
  for (py::handle item : project.tzDepths) p.tzDepths.push_back(py::cast<double>(item));
  return p;
}

// The inverse of toProject. The vectors in values are emptied so that, while the object lives in
// Python, the Python lists are the only holders of layers, settlements and depths.
ProjectObject fromProject(const Project& project) {
  ProjectObject p;
  p.values = project;
  p.values.layers.clear();
  p.values.PDSETT.clear();
  p.values.tzDepths.clear();
  // py::cast of a const reference copies the layer, so each new Python Layer is independent of
  // project.
  for (const SoilLayer& layer : project.layers) p.layers.append(py::cast(layer));
  for (double s : project.PDSETT) p.PDSETT.append(s);
  for (double d : project.tzDepths) p.tzDepths.append(d);
  return p;
}

// The enums are bound with py::arithmetic(), which lets wholeNumber turn a member into its number
// and lets members compare with ints.
void bindProject(py::module_& m) {
  py::enum_<SoilCode>(m, "Soil", py::arithmetic(), "Soil model codes of the project data file.")
      .value("SAND", kSand)
      .value("CLAY", kClay)
      .value("CLAY_SHALE", kClayShale)
      .value("STRONG_ROCK", kStrongRock, "strong rock, side friction or end bearing")
      .value("DECOMPOSED_ROCK", kDecomposedRock, "decomposed rock or gravel")
      .value("WEAK_ROCK", kWeakRock)
      .value("STRONG_ROCK_SIDE_AND_END", kStrongRockSideAndEnd,
             "strong rock, side friction and end bearing")
      .value("GRAVELLY_SAND", kGravellySand)
      .value("GRAVEL", kGravel);
  py::enum_<SandMethod>(m, "SandMethod", py::arithmetic(), "Side-friction methods of sand.")
      .value("KO", kKoMethod)
      .value("BETA", kBetaMethod)
      .value("KULHAWY_CHEN", kKulhawyChenMethod);
  py::enum_<Units>(m, "Units", py::arithmetic(), "Unit system of a project (fUnits).")
      .value("ENGLISH", Units::kEnglish)
      .value("SI", Units::kSI);
  bindLayer(m);
  bindProjectClass(m);
}

}  // namespace kelda::python
