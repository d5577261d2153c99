// The JSON document of the results (writeJson, kelda --json): its numbers are
// those of the plot data file, its keys name the project's units, it stays
// valid JSON for any value and text, and it is written whole or not at all.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <locale>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/run/RunFixture.h"
#include "kelda/kelda.h"

namespace kelda {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::ProjectFolder;
using testing_support::readText;

const std::string kRunner = KELDA_BIN_DIR "/kelda";
const fs::path kExamples = KELDA_SOURCE_DIR "/examples";

std::string jsonText(const Results& results) {
  std::ostringstream out;
  writeJson(results, out);
  return out.str();
}

Json document(const Results& results) {
  return Json::parse(jsonText(results));
}

// The words of a plot data file, read in order.
class PlotWords {
 public:
  explicit PlotWords(const std::string& text) : in_(text) {}
  std::string word() {
    std::string w;
    in_ >> w;
    return w;
  }
  double number() { return std::stod(word()); }
  int integer() { return static_cast<int>(number()); }
  // A value of a scientific field (0.123E+02) with half a unit of its last
  // printed digit, or of a free-format one with a relative millionth.
  void expectNear(double actual, const std::string& what) {
    const std::string w = word();
    const double printed = std::stod(w);
    const size_t e = w.find_first_of("Ee");
    const double allowed = e == std::string::npos
                               ? 1e-6 * std::max(1.0, std::fabs(printed))
                               : 0.5e-3 * std::pow(10.0, std::stoi(w.substr(e + 1))) * 1.000001;
    EXPECT_NEAR(actual, printed, allowed) << what << " printed as " << w;
  }

 private:
  std::istringstream in_;
};

// The unit words that end the keys of the other unit system.
const std::vector<std::string> kEnglishUnits = {"_ft",   "_in",  "_tons", "_cuyd", "_sqft",
                                                "_sqin", "_pcf", "_psf",  "_psi",  "_tsf"};
const std::vector<std::string> kSiUnits = {"_m", "_kN", "_m3", "_m2", "_kN_per_m3", "_kPa"};

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void collectKeys(const Json& value, std::vector<std::string>& keys) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      keys.push_back(it.key());
      collectKeys(it.value(), keys);
    }
  } else if (value.is_array()) {
    for (const Json& element : value) collectKeys(element, keys);
  }
}

class EveryExample : public testing::TestWithParam<std::string> {};

// Case by case, the capacity rows, the design length and the load-settlement
// points of the document agree with the plot data file within its printed
// precision, and so do the design charts.
TEST_P(EveryExample, AgreesWithThePlotDataFile) {
  const Results results = analyse(readProject((kExamples / GetParam()).string()));
  ASSERT_EQ(results.code, kRunCompleted);
  const Json doc = document(results);
  std::ostringstream plotText;
  writePlotData(results, plotText);
  PlotWords plot(plotText.str());

  const bool si = doc["unit_system"] == "SI";
  const std::string L = si ? "_m" : "_ft", F = si ? "_kN" : "_tons", M = si ? "_m" : "_in";
  int compared = 0;
  for (const Json& c : doc["cases"]) {
    if (!c["completed"].get<bool>()) continue;
    const std::string at = "case " + std::to_string(c["number"].get<int>());
    plot.integer();
    const Json& rows = c["rows"];
    ASSERT_EQ(plot.integer(), static_cast<int>(rows.size()) + 2) << at;
    plot.integer();
    for (int i = 0; i < 14; ++i) plot.word();  // the two fixed rows
    for (const Json& row : rows) {
      plot.expectNear(row["length" + L], at + " length");
      plot.expectNear(row["side" + F], at + " QS");
      plot.expectNear(row["base" + F], at + " QB");
      plot.expectNear(row["total" + F], at + " QU");
      for (int i = 0; i < 3; ++i) plot.word();
    }
    EXPECT_EQ(c["design_length" + L], rows.back()["length" + L]) << at;
    for (const Json& line : c["load_settlement"]) {
      for (const Json& point : line["points"]) {
        plot.expectNear(point["head_load" + F], at + " head load");
        plot.expectNear(point["head_movement" + M], at + " head movement");
        plot.expectNear(point["tip_load" + F], at + " tip load");
        plot.expectNear(point["tip_movement" + M], at + " tip movement");
      }
    }
    ++compared;
  }
  EXPECT_GT(compared, 0);

  if (doc["design_chart"].is_null()) return;
  // Lengths in inches and loads in lb in the plot data file.
  const Json& chart = doc["design_chart"];
  const int settlements = plot.integer(), diameters = plot.integer(), lengths = plot.integer();
  ASSERT_EQ(static_cast<int>(chart.size()), settlements * diameters);
  const double inches = si ? 39.37 : 12.0, pounds = si ? 224.82014 : 2000.0;
  for (const Json& curve : chart) {
    if (curve["diameter_case"] == 1) plot.expectNear(curve["settlement" + M], "settlement");
    plot.expectNear(curve["stem_diameter" + L].get<double>() * (si ? 1.0 : inches), "diameter");
    ASSERT_EQ(static_cast<int>(curve["points"].size()), lengths);
    for (const Json& point : curve["points"]) {
      plot.expectNear(point["length" + L].get<double>() * inches, "chart length");
      plot.expectNear(point["head_load" + F].get<double>() * pounds, "chart load");
    }
  }
}

// The keys name the project's units: an SI project has no English unit in
// any key and an English project no SI unit.
TEST_P(EveryExample, KeysNameTheProjectsUnits) {
  const Results results = analyse(readProject((kExamples / GetParam()).string()));
  const Json doc = document(results);
  const bool si = results.project.isSI();
  EXPECT_EQ(doc["unit_system"], si ? "SI" : "English");
  std::vector<std::string> keys;
  collectKeys(doc, keys);
  for (const std::string& k : keys)
    for (const std::string& unit : si ? kEnglishUnits : kSiUnits)
      EXPECT_FALSE(endsWith(k, unit)) << k;
  const Json& row = doc["cases"][0]["rows"][0];
  EXPECT_TRUE(row.contains(si ? "length_m" : "length_ft"));
  EXPECT_TRUE(row.contains(si ? "total_kN" : "total_tons"));
  EXPECT_TRUE(doc["cases"][0]["load_settlement"][0]["points"][0].contains(si ? "head_movement_m"
                                                                             : "head_movement_in"));
}

INSTANTIATE_TEST_SUITE_P(Examples, EveryExample,
                         testing::Values("belled-clay.kd8d", "sand-over-clay.kd8d",
                                         "rock-socket.kd8d", "si-sand-lrfd.kd8d",
                                         "benchmark-design-charts.kd8d"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param.substr(0, info.param.find('.'));
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

// A case of one row whose values are given, for the number formats.
Results resultsWithRow(const CapacityRow& row) {
  Results results;
  results.project.Title = "numbers";
  CaseResult c;
  c.number = 1;
  c.rows.push_back(row);
  results.cases.push_back(c);
  return results;
}

TEST(JsonNumbers, ReadBackToTheSameDoubles) {
  std::mt19937_64 random(17);
  std::uniform_int_distribution<int> exponent(-300, 300);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  Results results;
  CaseResult c;
  std::vector<double> values;
  for (int i = 0; i < 2000; ++i) {
    CapacityRow row;
    row.volume = mantissa(random) * std::pow(10.0, exponent(random));
    values.push_back(row.volume);
    c.rows.push_back(row);
  }
  results.cases.push_back(c);
  const Json doc = document(results);
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(doc["cases"][0]["rows"][i]["volume_cuyd"].get<double>(), values[i]) << i;
}

TEST(JsonNumbers, AreWrittenInTheirShortestForm) {
  CapacityRow row;
  row.length = 0.1 + 0.2;
  row.side = 2.5;
  row.base = 1e-7;
  row.total = 40.0;
  const std::string text = jsonText(resultsWithRow(row));
  EXPECT_NE(text.find("\"length_ft\": 0.30000000000000004,"), std::string::npos);
  EXPECT_NE(text.find("\"side_tons\": 2.5,"), std::string::npos);
  EXPECT_NE(text.find("\"base_tons\": 1e-07,"), std::string::npos);
  EXPECT_NE(text.find("\"total_tons\": 40,"), std::string::npos);
}

// A decimal comma and thousands separators of the caller's locale.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(JsonNumbers, IgnoreTheLocaleOfTheStreamAndOfTheProgram) {
  CapacityRow row;
  row.length = 1234567.25;
  row.volume = 0.5;
  const std::string classic = jsonText(resultsWithRow(row));
  EXPECT_NE(classic.find("\"length_ft\": 1234567.25, \"volume_cuyd\": 0.5,"), std::string::npos);
  const std::locale comma(std::locale::classic(), new CommaDecimal);
  const std::locale previous = std::locale::global(comma);
  std::ostringstream out;
  out.imbue(comma);
  writeJson(resultsWithRow(row), out);
  std::locale::global(previous);
  EXPECT_EQ(out.str(), classic);
}

TEST(JsonNumbers, NotFiniteAreNull) {
  CapacityRow row;
  row.side = std::numeric_limits<double>::quiet_NaN();
  row.base = std::numeric_limits<double>::infinity();
  row.total = -std::numeric_limits<double>::infinity();
  const Json doc = document(resultsWithRow(row));  // throws on invalid JSON
  const Json& written = doc["cases"][0]["rows"][0];
  EXPECT_TRUE(written["side_tons"].is_null());
  EXPECT_TRUE(written["base_tons"].is_null());
  EXPECT_TRUE(written["total_tons"].is_null());
  EXPECT_EQ(written["length_ft"], 0.0);
}

TEST(JsonText, TextThatIsNotUtf8StaysValidJson) {
  Results results = resultsWithRow({});
  results.project.Title = "Caf\xe9 \"quoted\" \\ tab\t";
  const Json doc = document(results);
  EXPECT_EQ(doc["project"]["title"], "Caf\xef\xbf\xbd \"quoted\" \\ tab\t");
}

TEST(JsonText, UnreadProjectIsNullAndTheResultSaysWhy) {
  Results results;
  results.code = kProjectFileTruncated;
  results.error = "THE PROJECT DATA FILE ENDS";
  const Json doc = document(results);
  EXPECT_TRUE(doc["project"].is_null());
  EXPECT_TRUE(doc["unit_system"].is_null());
  EXPECT_EQ(doc["result"]["code"], 13);
  EXPECT_EQ(doc["result"]["meaning"], resultMeaning(13));
  EXPECT_EQ(doc["result"]["error"], "THE PROJECT DATA FILE ENDS");
  EXPECT_TRUE(doc["cases"].empty());
}

TEST(JsonText, ProfileTooShortKeepsItsCasesAndNotesInOrder) {
  // A design load the 40 ft of clay cannot carry: result 7.
  Project project = parseProject(testing_support::kClayProject);
  project.METHOD = 1;
  project.LPD = 5000.0;
  const Results results = analyse(project);
  ASSERT_EQ(results.code, kNeedAnotherSoilLayer);
  const Json doc = document(results);
  EXPECT_EQ(doc["result"]["code"], 7);
  EXPECT_FALSE(doc["completed"].get<bool>());
  EXPECT_FALSE(doc["ok"].get<bool>());
  ASSERT_FALSE(doc["cases"].empty());
  EXPECT_FALSE(doc["cases"].back()["completed"].get<bool>());
  // The case that never reached the design load has no design length.
  EXPECT_TRUE(doc["cases"].back()["design_length_ft"].is_null());
  // Every note, run-wide first, then the cases', in order.
  std::vector<std::string> kinds;
  for (const Note& note : results.notes)
    if (note.kind != NoteKind::kWeakStrongRock) kinds.push_back("run");
  for (const CaseResult& c : results.cases)
    for (size_t i = 0; i < c.notes.size(); ++i) kinds.push_back("case");
  ASSERT_EQ(doc["notes"].size(), kinds.size());
  bool sawNeedAnotherLayer = false;
  for (const Json& note : doc["notes"])
    sawNeedAnotherLayer |= note["kind"] == "need_another_soil_layer";
  EXPECT_TRUE(sawNeedAnotherLayer);
}

TEST(JsonText, ShaftWithoutModulusIsNoSuccessInEveryCase) {
  Project project = parseProject(testing_support::kClayProject);
  project.EPILE = 0.0;
  const Json doc = document(analyse(project));
  EXPECT_EQ(doc["result"]["code"], 0);
  EXPECT_FALSE(doc["ok"].get<bool>());
  ASSERT_FALSE(doc["cases"].empty());
  for (const Json& c : doc["cases"]) EXPECT_FALSE(c["load_settlement_computed"].get<bool>());
  const Json sound = document(analyse(parseProject(testing_support::kClayProject)));
  EXPECT_TRUE(sound["ok"].get<bool>());
  EXPECT_TRUE(sound["cases"][0]["load_settlement_computed"].get<bool>());
}

// ---- The file form: whole or not at all ----

using JsonFile = ProjectFolder;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(JsonFile, ReplacesTheFileWithTheWholeDocument) {
  const Results results = analyse(readProject((kExamples / "belled-clay.kd8d").string()));
  const fs::path path = folder_ / "r.json";
  std::ofstream(path) << "old";
  writeJson(results, path.string());
  EXPECT_EQ(readText(path), jsonText(results));
  EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"r.json"});
}

TEST_F(JsonFile, MissingFolderThrowsAndWritesNothing) {
  const Results results = resultsWithRow({});
  EXPECT_THROW(writeJson(results, (folder_ / "absent" / "r.json").string()), WriteError);
  EXPECT_TRUE(namesIn(folder_).empty());
}

// A disk that fills up while the document is written (a file size limit)
// leaves the earlier file as it was and no temporary file.
TEST_F(JsonFile, FailedWriteKeepsTheEarlierFile) {
  const Results results = analyse(readProject((kExamples / "sand-over-clay.kd8d").string()));
  const fs::path path = folder_ / "r.json";
  std::ofstream(path) << "earlier";
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  bool thrown = false;
  try {
    writeJson(results, path.string());
  } catch (const WriteError& error) {
    thrown = true;
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_TRUE(thrown);
  EXPECT_EQ(readText(path), "earlier");
  EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"r.json"});
}

// A link is followed to the file it names, which is replaced (and keeps its
// permissions); a device is written directly, its failure reported.
TEST_F(JsonFile, ALinkIsFollowedAndADeviceIsWrittenDirectly) {
  const Results results = resultsWithRow({});
  fs::create_directory(folder_ / "kept");
  std::ofstream(folder_ / "kept" / "r.json") << "old";
  fs::permissions(folder_ / "kept" / "r.json", fs::perms(0640));
  fs::create_symlink("kept/r.json", folder_ / "r.json");
  fs::create_symlink("kept/new.json", folder_ / "new.json");
  writeJson(results, (folder_ / "r.json").string());
  writeJson(results, (folder_ / "new.json").string());
  for (const char* name : {"r.json", "new.json"}) {
    EXPECT_TRUE(fs::is_symlink(folder_ / name)) << name;
    EXPECT_EQ(readText(folder_ / "kept" / name), jsonText(results)) << name;
  }
  EXPECT_EQ(fs::status(folder_ / "kept" / "r.json").permissions(), fs::perms(0640));
  EXPECT_EQ(namesIn(folder_ / "kept"), (std::vector<std::string>{"new.json", "r.json"}));

  try {
    writeJson(results, "/dev/full");
    ADD_FAILURE() << "a full device took the document";
  } catch (const WriteError& error) {
    EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos)
        << error.what();
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  writeJson(results, "/dev/null");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// ---- The runner ----

int shell(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The text of a file of the run with its date and time line left out.
std::string withoutDateLine(const fs::path& path) {
  std::string kept;
  for (const std::string& line : testing_support::linesOf(readText(path)))
    if (line.rfind("               Date:  ", 0) != 0) kept += line + "\n";
  return kept;
}

using RunnerJson = ProjectFolder;

TEST_F(RunnerJson, LeavesTheOtherFilesAsTheyWere) {
  const char* outputs[] = {".kd8o", ".kd8p", ".kd8r", ".kd8z"};
  for (const char* example : {"sand-over-clay.kd8d", "rock-socket.kd8d", "si-sand-lrfd.kd8d"}) {
    const fs::path project = folder_ / example;
    fs::copy_file(kExamples / example, project, fs::copy_options::overwrite_existing);
    ASSERT_EQ(shell(kRunner + " " + project.string()), 0) << example;
    std::vector<std::string> without;
    for (const char* extension : outputs)
      without.push_back(withoutDateLine(fs::path(project).replace_extension(extension)));
    const fs::path json = folder_ / "results" / "r.json";
    fs::create_directories(json.parent_path());
    ASSERT_EQ(shell(kRunner + " --json " + json.string() + " " + project.string()), 0) << example;
    for (size_t i = 0; i < std::size(outputs); ++i)
      EXPECT_EQ(withoutDateLine(fs::path(project).replace_extension(outputs[i])), without[i])
          << example << outputs[i];
    // The document is the library's for the same project.
    EXPECT_EQ(readText(json), jsonText(analyse(readProject(project.string())))) << example;
  }
}

TEST_F(RunnerJson, RelativeNameIsTakenFromTheCallersFolder) {
  fs::create_directory(folder_ / "jobs");
  fs::copy_file(kExamples / "rock-socket.kd8d", folder_ / "jobs" / "p.kd8d");
  ASSERT_EQ(shell("cd '" + folder_.string() + "' && " + kRunner + " --json out.json jobs/p.kd8d"),
            0);
  const Json doc = Json::parse(readText(folder_ / "out.json"));
  EXPECT_EQ(doc["result"]["code"], 0);
  EXPECT_FALSE(fs::exists(folder_ / "jobs" / "out.json"));
}

TEST_F(RunnerJson, FailedWriteIsAnErrorAndLeavesNoFile) {
  fs::copy_file(kExamples / "sand-over-clay.kd8d", folder_ / "b.kd8d");
  const std::string project = (folder_ / "b.kd8d").string();
  // A folder that does not exist: the run's files are written, the document
  // is not, and the exit status says so.
  EXPECT_EQ(shell(kRunner + " --json " + (folder_ / "absent" / "r.json").string() + " " + project),
            11);
  EXPECT_TRUE(fs::exists(folder_ / "b.kd8o"));
  EXPECT_FALSE(fs::exists(folder_ / "absent"));
  // A file size limit that the run's files fit in and the document does not:
  // the earlier document stays, no temporary file is left.
  const fs::path json = folder_ / "r.json";
  std::ofstream(json) << "earlier";
  std::uintmax_t largest = 0;
  for (const char* name : {"b.kd8o", "b.kd8p", "b.kd8r", "b.kd8z", "CHART.DAT"}) {
    std::error_code error;
    const auto size = fs::file_size(folder_ / name, error);
    if (!error) largest = std::max(largest, size);
  }
  const size_t documentSize = jsonText(analyse(readProject(project))).size();
  ASSERT_GT(documentSize, largest + 4096) << "the document must outgrow the run's files";
  // ulimit -f counts blocks of 512 bytes in the POSIX shell; with SIGXFSZ
  // ignored a write beyond the limit fails as on a full disk.
  const std::uintmax_t blocks = (largest + 4096) / 512 + 1;
  EXPECT_EQ(shell("trap '' XFSZ; ulimit -f " + std::to_string(blocks) + " && " + kRunner +
                  " --json " + json.string() + " " + project),
            11);
  EXPECT_EQ(readText(json), "earlier");
  EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"CHART.DAT", "b.kd8d", "b.kd8o", "b.kd8p",
                                                        "b.kd8r", "b.kd8z", "r.json"}));
}

// A device or a pipe is written directly: a full one is an error, and the
// document reaches the standard output through a pipe.
TEST_F(RunnerJson, ADeviceOrAPipeIsWrittenDirectly) {
  fs::copy_file(kExamples / "belled-clay.kd8d", folder_ / "b.kd8d");
  const std::string project = (folder_ / "b.kd8d").string();
  EXPECT_EQ(shell(kRunner + " --json /dev/full " + project), 11);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  const fs::path piped = folder_ / "piped.txt";
  EXPECT_EQ(shell("bash -c 'set -o pipefail; " + kRunner + " --json /dev/stdout " + project +
                  " | cat > " + piped.string() + "'"),
            0);
  EXPECT_NE(readText(piped).find(jsonText(analyse(readProject(project)))), std::string::npos);
}

TEST_F(RunnerJson, RefusesToReplaceTheProjectOrAFileOfTheRun) {
  fs::copy_file(kExamples / "belled-clay.kd8d", folder_ / "b.kd8d");
  const std::string project = (folder_ / "b.kd8d").string();
  for (const char* name : {"b.kd8d", "b.kd8o", "b.kd8p", "names.dat"}) {
    EXPECT_EQ(shell(kRunner + " --json " + (folder_ / name).string() + " " + project), 64) << name;
  }
  EXPECT_EQ(shell(kRunner + " --json " + folder_.string() + " " + project), 64);
  EXPECT_EQ(shell(kRunner + " " + project + " --json"), 64);
  EXPECT_FALSE(fs::exists(folder_ / "b.kd8o"));
  EXPECT_EQ(readText(folder_ / "b.kd8d"), readText(kExamples / "belled-clay.kd8d"));
}

TEST_F(RunnerJson, AProjectThatCannotBeReadGivesADocumentOfItsResult) {
  std::ofstream(folder_ / "empty.kd8d").close();
  EXPECT_EQ(shell(kRunner + " --json " + (folder_ / "r.json").string() + " " +
                  (folder_ / "empty.kd8d").string()),
            13);
  const Json doc = Json::parse(readText(folder_ / "r.json"));
  EXPECT_EQ(doc["result"]["code"], 13);
  EXPECT_TRUE(doc["project"].is_null());
  EXPECT_FALSE(doc["result"]["error"].get<std::string>().empty());
}

TEST(RunnerHelp, ListsTheJsonOption) {
  const std::string out = (fs::temp_directory_path() / "kelda-help.txt").string();
  ASSERT_EQ(std::system((kRunner + " --help > " + out).c_str()), 0);
  const std::string help = readText(out);
  fs::remove(out);
  EXPECT_NE(help.find("--json FILE"), std::string::npos) << help;
  EXPECT_NE(help.find("kelda-results.schema.json"), std::string::npos);
}

}  // namespace
}  // namespace kelda
