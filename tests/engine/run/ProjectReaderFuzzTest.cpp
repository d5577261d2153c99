// A randomized harness for the project-file reader: truncated and mutated
// example projects must end in a documented result, never in a crash or a read
// out of bounds. Set KELDA_FUZZ_ITERATIONS for a longer session.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Problem.h"
#include "RunFixture.h"
#include "run/InputEcho.h"
#include "run/InputStage.h"

namespace kelda {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> exampleTexts() {
  std::vector<std::string> texts;
  for (const auto& entry : fs::directory_iterator(KELDA_SOURCE_DIR "/examples"))
    if (entry.path().extension() == ".kd8d")
      texts.push_back(testing_support::readText(entry.path()));
  return texts;
}

// Runs the input stage on text (reading, preparing and echoing the project);
// returns the result.
int inputStageResult(const std::string& text) {
  Results results;
  try {
    results.project = parseProject(text);
  } catch (const ProjectError& error) {
    EXPECT_TRUE(error.result == kProjectFileTruncated || error.result == kProjectFileNotANumber ||
                error.result == kProjectValueOutOfRange)
        << error.result;
    EXPECT_STRNE(error.what(), "");
    return error.result;
  }
  results.problem = prepareProblem(results.project, results.notes);
  RunOutputs out;
  writeInputSection(results, out);
  EXPECT_LE(results.problem.layers.size(), static_cast<size_t>(kMaxLayers));
  EXPECT_LE(results.problem.PDSETT.size(), 10u);
  return 0;
}

TEST(ProjectReaderFuzz, EveryTruncationEndsInAResult) {
  for (const std::string& text : exampleTexts()) {
    ASSERT_EQ(inputStageResult(text), 0);
    // Cut at every byte: the file ends early (13) or, cut inside the last
    // value's line, still holds all values.
    for (size_t n = 0; n < text.size(); ++n) {
      const int result = inputStageResult(text.substr(0, n));
      EXPECT_TRUE(result == kProjectFileTruncated || result == 0 ||
                  result == kProjectFileNotANumber)
          << "cut at " << n << ": " << result;
    }
  }
}

std::string mutated(std::string text, std::mt19937& random) {
  static const char* const kWords[] = {"-1",   "0",     "41",     "1e308", "1e400", "nan",  "inf",
                                       "-inf", "abc",   "2.5",    ",",     "\n",    "\r\n", "9",
                                       "7",    "1E-30", "-99999", "1.5",   "1d2",   "+3",   "."};
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int e = 0; e < edits && !text.empty(); ++e) {
    const size_t at = random() % text.size();
    switch (random() % 5) {
      case 0:  // flip a byte
        text[at] = static_cast<char>(random() % 256);
        break;
      case 1:  // delete a run of bytes
        text.erase(at, 1 + random() % 12);
        break;
      case 2:  // insert a word
        text.insert(at, std::string(" ") + kWords[random() % std::size(kWords)] + " ");
        break;
      case 3: {  // duplicate a line
        const size_t start = text.rfind('\n', at);
        const size_t begin = start == std::string::npos ? 0 : start + 1;
        const size_t end = text.find('\n', at);
        const std::string line =
            text.substr(begin, end == std::string::npos ? std::string::npos : end - begin + 1);
        text.insert(begin, line);
        break;
      }
      default:  // replace a word by a word
        text.replace(at, std::min<size_t>(3, text.size() - at),
                     kWords[random() % std::size(kWords)]);
        break;
    }
  }
  return text;
}

TEST(ProjectReaderFuzz, MutatedExamplesEndInAResult) {
  const char* env = std::getenv("KELDA_FUZZ_ITERATIONS");
  const long iterations = env ? std::atol(env) : 3000;
  const auto texts = exampleTexts();
  std::mt19937 random(20170806);
  int counts[16] = {};
  for (long i = 0; i < iterations; ++i) {
    const int result = inputStageResult(mutated(texts[i % texts.size()], random));
    ASSERT_TRUE(result >= 0 && result < 16);
    ++counts[result];
  }
  // The mutations reach both the readable and the unreadable paths.
  EXPECT_GT(counts[0], 0);
  EXPECT_GT(counts[kProjectFileNotANumber], 0);
  EXPECT_GT(counts[kProjectFileTruncated], 0);
}

}  // namespace
}  // namespace kelda
