// The check of a whole project before a run: each impossible value is one problem
// "dialog - field - value - what is allowed"; unusual values are warnings.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "data/DataUnit.h"
#include "data/ProjectCheck.h"

using kelda::CheckProject;

namespace {

// Loads bundled example projects and edits single values in them, so that each test can compare
// CheckProject's lists of problems and warnings line by line.
class ProjectCheckTest : public ::testing::Test {
 protected:
  // Reads a fresh copy from KELDA_SOURCE_DIR/examples on each call, built on the fixture's tables
  // and with no host, so one case's edit never reaches the next.
  std::unique_ptr<TProgramData> Example(const char* name) {
    return TProgramData::CreateFromFile(tables, nullptr,
                                        QString(KELDA_SOURCE_DIR "/examples/") + name, 1);
  }
  // A value of a layer's parameter grid: column `column` at `end` (0 top, 1 bottom).
  double& Parameter(TProgramData& p, int row, int column, int end) {
    // Here row is the layer's index in SoilLayers; the returned reference lets a case write into
    // the project directly.
    return *ParameterValue(p.SoilLayers[static_cast<size_t>(row)], column, end);
  }
  TProjectTables tables;
};

// The examples are the clean baselines the other tests edit: a case can expect exactly one line
// only because its example starts with none.
TEST_F(ProjectCheckTest, BundledExamplesAreAcceptedAsTheyAre) {
  for (const QString& name : QDir(KELDA_SOURCE_DIR "/examples").entryList({"*.kd8d"})) {
    auto project = Example(name.toLatin1().constData());
    const kelda::TProjectCheck check = CheckProject(*project);
    // join puts every reported line in the failure message, with the example's name in front.
    EXPECT_TRUE(check.problems.isEmpty())
        << name.toStdString() << ": " << check.problems.join("\n").toStdString();
    EXPECT_TRUE(check.warnings.isEmpty())
        << name.toStdString() << ": " << check.warnings.join("\n").toStdString();
  }
}

// One impossible value in an otherwise sound project (sand over clay under a
// design load of 100 tons; B = 3 ft, layers to 20 and 70 ft) gives exactly its line.
TEST_F(ProjectCheckTest, EachImpossibleValueIsOneProblemWithWhatIsAllowed) {
  struct Case {
    std::function<void(TProgramData&)> change;
    const char* line;
  };
  // Each case changes one value of sand-over-clay.kd8d. METHOD = 2 switches to a given shaft
  // length, which the example leaves at 0 ft; the comma operator sets KCYCL and RCYCL in one
  // statement.
  const Case cases[] = {
      {[](TProgramData& p) { p.DSTART = -3; },
       "Drilled-Shaft Properties - Minimum Shaft Diameter, B, to be Considered - -3 ft - "
       "greater than 0 ft and at most 30 ft"},
      {[](TProgramData& p) { p.DIALIM = 2; },
       "Drilled-Shaft Properties - Maximum Shaft Diameter, B, to be Considered - 2 ft - "
       "0 (same as the minimum) or at least the minimum diameter, 3 ft"},
      {[](TProgramData& p) { p.RATIO = 0.5; },
       "Drilled-Shaft Properties - Ratio of Base Diameter to Shaft Diameter, Bb/B - 0.5 - "
       "0 or from 1 to 10"},
      {[](TProgramData& p) { p.EPILE = -1; },
       "Drilled-Shaft Properties - Modulus of Elasticity of Drilled Shaft - -1 lbs/in^2 - "
       "from 0 lbs/in^2 to 3E8 lbs/in^2"},
      {[](TProgramData& p) { p.WTD = -2; },
       "Water Table - Depth of water table - -2 ft - from 0 ft to 1000 ft"},
      {[](TProgramData& p) { p.LPD = 1e7; },
       "Specification of Design Load - Enter the design load - 10000000 tons - "
       "greater than 0 tons and at most 100000 tons"},
      {[](TProgramData& p) { p.LPD = 0; },
       "Specification of Design Load - Enter the design load - 0 tons - "
       "greater than 0 tons and at most 100000 tons"},
      {[](TProgramData& p) { p.METHOD = 2; },
       "Drilled Shaft Length - Enter the proposed length - 0 ft - "
       "greater than 0 ft and at most 1000 ft"},
      {[](TProgramData& p) { p.KCYCL = 2, p.RCYCL = 0; },
       "Specification of Design Load - Reduction factor for uplift loading - 0 - "
       "greater than 0 and at most 1"},
      {[](TProgramData& p) { p.FST = 0; },
       "Factor of Safety (F.S.) - The F.S. applied to the ultimate side friction - 0 - "
       "at least 1"},
      {[](TProgramData& p) { p.FSB = 0.5; },
       "Factor of Safety (F.S.) - The F.S. applied to the ultimate base capacity - 0.5 - "
       "at least 1"},
      {[](TProgramData& p) { p.PINC = 0; },
       "Control Options - Output Increment - 0 ft - from 0.1 ft to 1000 ft"},
      {[](TProgramData& p) { p.SoilLayers[1].bottom = 15; },
       "Soill Layers - Layer 2 Depth at Bottom - 15 ft - deeper than the bottom of layer 1, "
       "20 ft"},
      {[](TProgramData& p) { p.SoilLayers[0].bottom = 100000; },
       "Soill Layers - Layer 1 Depth at Bottom - 100000 ft - greater than 0 ft and at most "
       "1000 ft"},
      {[](TProgramData& p) { p.SoilLayers[1].maxEndBearing = -10; },
       "Soill Layers - Layer 2 Max. End Bearing - -10 lbs/ft^2 - at least 0 lbs/ft^2"},
      {[](TProgramData& p) { p.SoilLayers.clear(); },
       "Soill Layers - Layers - 0 - at least one soil layer"},
      {[this](TProgramData& p) { Parameter(p, 0, 0, 0) = 0; },
       "Data for Layer 1 - 1. Total Unit Weight, Top of Layer - 0 lbs/ft^3 - "
       "greater than 0 lbs/ft^3 and at most 200 lbs/ft^3"},
      {[this](TProgramData& p) { Parameter(p, 0, 2, 1) = 150; },
       "Data for Layer 1 - 5. Blow Counts from SPT, Bottom of Layer - 150 - from 0 to 100"},
      {[this](TProgramData& p) { Parameter(p, 1, 1, 1) = -1500; },
       "Data for Layer 2 - 2. Cohesion, Bottom of Layer - -1500 lbs/ft^2 - at least 0 lbs/ft^2"},
      {[this](TProgramData& p) {
         // Column 5 is the sand layer's side-friction method; 1 at both ends selects Ko, and the
         // example's Ko of 0 becomes the single problem.
         Parameter(p, 0, 5, 0) = 1;
         Parameter(p, 0, 5, 1) = 1;
       },
       "Data for Layer 1 - 2. Coefficient of Lateral Earth Pressure, Ko - 0 - greater than 0 "
       "at the top or the bottom of the layer with the Ko method"},
  };
  for (const Case& c : cases) {
    auto project = Example("sand-over-clay.kd8d");
    c.change(*project);
    const kelda::TProjectCheck check = CheckProject(*project);
    // Comparing with a one-element list demands the exact wording and that no other problem is
    // found, such as a layer-order line, which the 100000 ft case does not add although layer 2's
    // bottom of 70 ft then lies above it.
    EXPECT_EQ(check.problems, QStringList{c.line});
  }
}

// The same check on rock, LRFD and SI examples. Limits follow the project's units: the water table
// may reach 1000 ft but only 300 m, while the diameter bound is 30 in both.
TEST_F(ProjectCheckTest, RockLayersLrfdAndLengthVariation) {
  struct Case {
    const char* example;
    std::function<void(TProgramData&)> change;
    const char* line;
  };
  // Column 6 of a rock grid is RQD and column 5 the elastic modulus; IPENT = 1 turns on multiple
  // shaft lengths, so PDMIN is compared with the 40 ft maximum. Settlements are counted from 1 in
  // the text, so PDSETT[1] is Settlement 2.
  const Case cases[] = {
      {"rock-socket.kd8d", [this](TProgramData& p) { Parameter(p, 1, 6, 0) = 150; },
       "Data for Layer 2 - 7. RQD, %, Top of Layer - 150 - from 0 to 100"},
      {"rock-socket.kd8d", [this](TProgramData& p) { Parameter(p, 1, 5, 1) = 0; },
       "Data for Layer 2 - 6. Elastic Modulus, Bottom of Layer - 0 lbs/in^2 - "
       "greater than 0 lbs/in^2"},
      {"rock-socket.kd8d", [](TProgramData& p) { p.SoilLayers[0].code = 12; },
       "Soill Layers - Layer 1 Soil Type - 12 - a soil type 1 to 9"},
      {"si-sand-lrfd.kd8d", [](TProgramData& p) { p.SoilLayers[1].lrfdTipFactor = 1.5; },
       "Soill Layers - Layer 2 LRFD Res. Factor (End Bearing) - 1.5 - greater than 0 and at "
       "most 1"},
      {"si-sand-lrfd.kd8d", [](TProgramData& p) { p.DSTART = -1; },
       "Drilled-Shaft Properties - Minimum Shaft Diameter, B, to be Considered - -1 m - "
       "greater than 0 m and at most 30 m"},
      {"si-sand-lrfd.kd8d", [](TProgramData& p) { p.WTD = 400; },
       "Water Table - Depth of water table - 400 m - from 0 m to 300 m"},
      {"belled-clay.kd8d", [](TProgramData& p) { p.IPENT = 1, p.PDMIN = 45; },
       "Multiple Shaft Lengths - Minimum shaft length - 45 ft - less than the maximum shaft "
       "length, 40 ft (or 0 for the default)"},
      {"benchmark-design-charts.kd8d", [](TProgramData& p) { p.PDSETT[1] = 0; },
       "ASD/LRFD Design Charts - Settlement 2 - 0 in - greater than 0 in and at most 24 in"},
      {"benchmark-design-charts.kd8d", [](TProgramData& p) { p.NPOINTPD = 0; },
       "ASD/LRFD Design Charts - Number of Points - 0 - a whole number from 1 to 10"},
  };
  for (const Case& c : cases) {
    auto project = Example(c.example);
    c.change(*project);
    // The example name in the failure message tells which file the case used.
    EXPECT_EQ(CheckProject(*project).problems, QStringList{c.line}) << c.example;
  }
}

// Several impossible values are all reported, each once.
TEST_F(ProjectCheckTest, EveryProblemIsListed) {
  // Three unrelated changes to one project, each of which alone gives one problem.
  auto project = Example("sand-over-clay.kd8d");
  project->DSTART = -3;
  project->FST = 0;
  project->SoilLayers[1].bottom = 10;
  const kelda::TProjectCheck check = CheckProject(*project);
  // ASSERT stops the test before problems[2] is indexed when fewer lines came back. The expected
  // order follows the dialogs: shaft properties, factors of safety, then soil layers.
  ASSERT_EQ(check.problems.size(), 3) << check.problems.join("\n").toStdString();
  EXPECT_TRUE(check.problems[0].contains("Minimum Shaft Diameter"));
  EXPECT_TRUE(check.problems[1].contains("The F.S. applied to the ultimate side friction"));
  // Layer 2 now ends at 10 ft, above layer 1's 20 ft bottom.
  EXPECT_TRUE(check.problems[2].startsWith("Soill Layers - Layer 2 Depth at Bottom - 10 ft"));
}

// For these values problems stay empty and the one warning carries the text.
TEST_F(ProjectCheckTest, UnusualValuesAreWarnings) {
  struct Case {
    const char* example;
    std::function<void(TProgramData&)> change;
    const char* line;
  };
  // The worked numbers: layer 2 from 20 ft to 250 ft is 230 ft thick; belled-clay's 58 ft shaft
  // plus two diameters (6 ft here) needs 64 ft of profile but the profile ends at 60 ft; lengths
  // from 10 ft to the 40 ft maximum in 0.25 ft steps give 30 / 0.25 + 1 = 121; and a TOPLENG of 30
  // ft covers all of rock-socket's 30 ft shaft.
  const Case cases[] = {
      {"sand-over-clay.kd8d", [](TProgramData& p) { p.FSB = 1.5; },
       "Factor of Safety (F.S.) - The F.S. applied to the ultimate base capacity - 1.5 - a "
       "factor of safety below 2 is unusual"},
      {"sand-over-clay.kd8d", [](TProgramData& p) { p.SoilLayers[1].bottom = 250; },
       "Soill Layers - Layer 2 Depth at Bottom - 250 ft - the layer is 230 ft thick; more than "
       "200 ft is unusual"},
      {"sand-over-clay.kd8d", [](TProgramData& p) { p.EPILE = 0; },
       "Drilled-Shaft Properties - Modulus of Elasticity of Drilled Shaft - 0 lbs/in^2 - "
       "without it the settlements of the shaft cannot be computed"},
      {"belled-clay.kd8d", [](TProgramData& p) { p.PD = 58; },
       "Soill Layers - Layer 2 Depth at Bottom - 60 ft - the profile should reach the shaft "
       "bottom plus two diameters, 64 ft"},
      {"belled-clay.kd8d", [](TProgramData& p) { p.IPENT = 1, p.PDMIN = 10, p.PDINCR = 0.25; },
       "Multiple Shaft Lengths - Shaft length increment - 0.25 ft - gives 121 shaft lengths; "
       "only the first 100 are analysed"},
      {"rock-socket.kd8d", [](TProgramData& p) { p.TOPLENG = 30; },
       "Drilled-Shaft Properties - Lue + Lle + bell height - 30 ft - no side resistance is left "
       "on the shaft length of 30 ft"},
  };
  // Each case reloads its example, so the warning seen comes from that change alone.
  for (const Case& c : cases) {
    auto project = Example(c.example);
    c.change(*project);
    const kelda::TProjectCheck check = CheckProject(*project);
    // Problems must stay empty, which shows each value is still allowed: FSB 1.5 passes the
    // at-least-1 rule yet is below 2, and EPILE 0 lies in the 0 to 3E8 range.
    EXPECT_TRUE(check.problems.isEmpty()) << check.problems.join("\n").toStdString();
    EXPECT_EQ(check.warnings, QStringList{c.line}) << c.example;
  }
}

}  // namespace
