// The project data file's reader and writer: the examples and the files of
// the older layouts written back as recorded, the engine's reader taking every
// value from the same place, and what a file read in part keeps.
#include "core/ProjectFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run/ProjectLayout.h"

namespace fs = std::filesystem;
using kelda::core::ProjectFile;
using kelda::core::ProjectLayout;

namespace {

// Every example, fixture and recording is found under the source folder.
const fs::path kSource(KELDA_SOURCE_DIR);

std::string readAll(const fs::path& path) {
  // The file is read as bytes, so the \r\n line ends reach the reader exactly as written.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A start as a new read has it: every value 0.
ProjectFile zeroed() {
  ProjectFile file;
  kelda::Project& p = file.project;
  // Fields a read may never set are zeroed here. AFileReadInPartKeepsWhatWasRead checks that
  // METHOD is still 0 after a failed integer.
  p.METHOD = p.KCYCL = p.IMOD = 0;
  p.RCYCL = p.PINC = 0;
  file.newVersion = 0;
  return file;
}

kelda::core::ProjectFileRead read(const std::string& text, ProjectLayout layout) {
  // The reader calls this lambda with a layer's code to get the values the new layer starts from:
  // factors 1, sand method 1, and an interface condition of 1 at both ends for weak rock. Values a
  // file does not reach keep these.
  return kelda::core::readProjectText(text, layout, zeroed(), [](int code) {
    kelda::SoilLayer layer;
    layer.code = code;
    layer.lrfdSideFactor = layer.lrfdTipFactor = 1;
    layer.sandMethod = 1;
    if (code == kelda::kWeakRock) layer.interfaceCondition = {1, 1};
    return layer;
  });
}

// The file part of a recorded round trip of the window program.
std::string recorded(const std::string& name) {
  // A recording holds other text before the marker "file:\n". Six characters past its start is the
  // written project file.
  const std::string text = readAll(kSource / "tests/app/data/projects/expected" / (name + ".txt"));
  return text.substr(text.find("file:\n") + 6);
}

TEST(ProjectFileTest, ExamplesAndFixturesWriteBackAsTheWindowProgramWritesThem) {
  std::vector<fs::path> files;
  // Every .kd8d example is collected, plus four fixtures. With at least nine files, an examples
  // folder of four or fewer fails the test instead of passing with nothing checked.
  for (const auto& entry : fs::directory_iterator(kSource / "examples"))
    if (entry.path().extension() == ".kd8d") files.push_back(entry.path());
  for (const char* name : {"every-soil-type.kd8d", "si-length-variation.kd8d",
                           "short-rows.kd8d", "many-settlements.kd8d"})
    files.push_back(kSource / "tests/app/data/projects" / name);
  ASSERT_GE(files.size(), 9u);
  for (const fs::path& path : files) {
    const auto result = read(readAll(path), ProjectLayout::kCurrent);
    ASSERT_TRUE(result.complete) << path << ": " << result.error;
    // Reading and writing back must reproduce, byte for byte, what the window program wrote for
    // the same file.
    EXPECT_EQ(kelda::core::projectFileText(result.file), recorded(path.filename().string()))
        << path;
  }
}

TEST(ProjectFileTest, TheEngineReadsEveryLayerValueFromTheSamePlace) {
  const fs::path path = kSource / "tests/app/data/projects/every-soil-type.kd8d";
  // Both readers take the same fixture, one through the core reader and one through the engine's
  // readProject.
  const auto ours = read(readAll(path), ProjectLayout::kCurrent);
  ASSERT_TRUE(ours.complete) << ours.error;
  const kelda::Project engine = kelda::readProject(path.string());
  const kelda::Project& p = ours.file.project;
  EXPECT_EQ(engine.DSTART, p.DSTART);
  EXPECT_EQ(engine.EPILE, p.EPILE);
  EXPECT_EQ(engine.PD, p.PD);
  EXPECT_EQ(engine.PDSETT, p.PDSETT);
  EXPECT_EQ(engine.tzDepths, p.tzDepths);
  ASSERT_EQ(engine.layers.size(), p.layers.size());
  for (size_t k = 0; k < p.layers.size(); ++k) {
    const kelda::SoilLayer& a = engine.layers[k];
    const kelda::SoilLayer& b = p.layers[k];
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.bottom, b.bottom);
    // rowValues lists the value slots each soil code's rows hold. Unused slots are skipped, and
    // each used slot is compared at the top and the bottom end.
    for (const auto& slot : kelda::layout::rowValues(b.code)) {
      if (slot.unused) continue;
      for (int end : {kelda::kTop, kelda::kBottom})
        EXPECT_EQ(kelda::layout::rowValue(a, slot, end), kelda::layout::rowValue(b, slot, end))
            << "layer " << k + 1;
    }
    EXPECT_EQ(a.methodParameter, b.methodParameter);
    EXPECT_EQ(a.alpha, b.alpha);
  }
  // Every code 1..9 is in the file, with its own values.
  EXPECT_EQ(p.layers[7].interfaceCondition[kelda::kBottom], 3);
  EXPECT_EQ(p.layers[6].youngsModulus[kelda::kTop], 2000);
  EXPECT_EQ(p.layers[0].shearStrength[kelda::kTop], 12);  // the sand's interface angle
  EXPECT_EQ(p.layers[2].sandMethod, 3);
  EXPECT_EQ(p.layers[2].methodParameter[kelda::kBottom], 0.75);
}

TEST(ProjectFileTest, OlderLayouts) {
  const fs::path folder = kSource / "tests/app/data/projects";
  // A 2012-layout file is read with newVersion 1. Its reading never reaches the settlements.
  const auto old2012 = read(readAll(folder / "layout2012.kdd"), ProjectLayout::kVersion2012);
  ASSERT_TRUE(old2012.complete) << old2012.error;
  const kelda::Project& p = old2012.file.project;
  EXPECT_EQ(old2012.file.newVersion, 1);
  EXPECT_EQ(p.IMOD, 0);
  EXPECT_EQ(p.NLRFD, 1);
  EXPECT_EQ(p.PD, 15);
  EXPECT_FALSE(old2012.settlementsReached);
  ASSERT_EQ(p.layers.size(), 3u);
  // The layer's top shear strength remains 0, unset by the 2012 reading.
  EXPECT_EQ(p.layers[0].shearStrength[kelda::kTop], 0);  // no interface angle then
  EXPECT_EQ(p.layers[0].methodParameter[kelda::kTop], 0.3);
  EXPECT_EQ(p.layers[0].lrfdSideFactor, 0.8);
  // The second layer's factors are still the lambda's 1, not values from its row.
  EXPECT_EQ(p.layers[1].lrfdSideFactor, 1);  // a short row line keeps the factors
  EXPECT_EQ(p.layers[2].Nc[kelda::kTop], 9);
  EXPECT_EQ(p.layers[2].alpha[kelda::kTop], 0.55);

  // A method the older layouts did not know drops its coefficient.
  const auto method3 =
      read(readAll(folder / "layout2012-method3.kdd"), ProjectLayout::kVersion2012);
  // The method is kept but its coefficient is read as zero at both ends.
  EXPECT_EQ(method3.file.project.layers[0].sandMethod, 3);
  EXPECT_EQ(method3.file.project.layers[0].methodParameter, (kelda::EndPair{0, 0}));

  const auto old60 = read(readAll(folder / "layout60.kdd"), ProjectLayout::kVersion60);
  ASSERT_TRUE(old60.complete) << old60.error;
  // The older layout-60 files set newVersion 0. IMOD depends on the file, 1 in one and 0 in the
  // other.
  EXPECT_EQ(old60.file.newVersion, 0);
  EXPECT_EQ(old60.file.project.IMOD, 1);
  EXPECT_EQ(old60.file.project.LPD, 100);
  EXPECT_EQ(read(readAll(folder / "layout60-imod.kdd"), ProjectLayout::kVersion60).file.project.IMOD,
            0);
}

TEST(ProjectFileTest, AFileReadInPartKeepsWhatWasRead) {
  const fs::path folder = kSource / "tests/app/data/projects";
  const auto truncated = read(readAll(folder / "truncated.kd8d"), ProjectLayout::kCurrent);
  EXPECT_FALSE(truncated.complete);
  EXPECT_EQ(truncated.error, "This file either invalid or incomplete.");
  // The three layer rows counted are kept, though only one layer was built before the text ended.
  EXPECT_EQ(truncated.layerRows, 3);
  ASSERT_EQ(truncated.file.project.layers.size(), 1u);
  const kelda::SoilLayer& sand = truncated.file.project.layers[0];
  EXPECT_EQ(sand.frictionAngle, (kelda::EndPair{30, 32}));
  // The blow count's top came from the file. Its bottom is still the 0 the lambda started with.
  EXPECT_EQ(sand.blowCount, (kelda::EndPair{10, 0}));  // not reached: as the layer began
  EXPECT_EQ(sand.lrfdSideFactor, 0.8);                // from the top row

  const auto tooMany = read("T\r\n1 \r\n2 1 1 1 1 2 0 0 0 0 0\r\n3 3 0 0 0 0 4000000\r\n41 5 40 2.5 3\r\n",
                            ProjectLayout::kCurrent);
  EXPECT_FALSE(tooMany.complete);
  EXPECT_EQ(tooMany.error,
            "Error on Line 5 Item 1\rThe project has 41 soil layers; from 0 to 40 are allowed.");
  EXPECT_EQ(tooMany.layerRows, -1);
  EXPECT_EQ(tooMany.file.project.EPILE, 4000000);

  // The third line starts with 2.5 where an integer is expected, so METHOD keeps the zero that
  // zeroed() gave it.
  const auto notWhole = read("T\r\n1 \r\n2.5", ProjectLayout::kCurrent);
  EXPECT_EQ(notWhole.error, "Error on Line 3 Item 1\rAn integer was expected but not found.");
  EXPECT_EQ(notWhole.file.project.METHOD, 0);  // as it started
}

}  // namespace
