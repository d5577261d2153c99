// A randomized harness for the window program's project file reader: every
// truncation of every example project and deterministic random damage, each
// read into a fresh project. No file may crash the reader or make it allocate
// without bound; a file that cannot be read must say so; a file that reads
// without complaint must save and read back to the same project.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FuzzSupport.h"
#include "app/main/MainTestSupport.h"
#include "data/DataUnit.h"

namespace {

using namespace kelda_fuzz;

class TMessageHost : public TProjectHost {
 public:
  void ShowInformation(const QString& text) override { messages << text; }
  QStringList messages;
};

class ProjectFileFuzz : public ::testing::Test {
 protected:
  ProjectFileFuzz() { kelda_test::application(); }

  struct Outcome {
    bool failed = false;  // the reader showed a message
    std::string saved;    // the file text of what was read
  };

  // Reads text through the reader chosen by filter into a fresh project and
  // checks what every read must leave behind.
  Outcome Read(const QByteArray& text, int filter) {
    WriteAll(path, text);
    TMessageHost host;
    const auto project = TProgramData::CreateFromFile(tables, &host, path, filter);
    Outcome outcome;
    EXPECT_LE(host.messages.size(), 1);
    outcome.failed = !host.messages.isEmpty();
    if (outcome.failed) {
      EXPECT_FALSE(host.messages.front().isEmpty());
    }
    // The soil layers and the t-z depths keep their minimum rows and never more rows than the
    // file has lines; the tables only define the columns.
    const int lines = static_cast<int>(text.count('\n') + text.count('\r')) + 1;
    const int layers = static_cast<int>(project->SoilLayers.size());
    EXPECT_GE(layers, project->LayerMinRows());
    EXPECT_LE(layers, std::max(lines, project->LayerMinRows()));
    for (TGridTable* table : tables.All()) EXPECT_EQ(table->RowCount(), 0);
    const int depths = static_cast<int>(project->TzDepths.size());
    EXPECT_GE(depths, project->TzDepthMinRows());
    EXPECT_LE(depths, std::max(lines, project->TzDepthMinRows()));
    outcome.saved = project->FileText();
    return outcome;
  }

  // A file read without complaint is saved and read back: the reread must
  // succeed and save the same text (nothing read is lost or unreadable).
  void ExpectRoundTrip(const Outcome& first, const QByteArray& source) {
    if (first.failed) return;
    const Outcome again = Read(QByteArray::fromStdString(first.saved), 1);
    EXPECT_FALSE(again.failed) << "source:\n" << Shown(source);
    EXPECT_EQ(again.saved, first.saved) << "source:\n" << Shown(source);
  }

  QTemporaryDir dir{ScratchTemplate()};
  QString path = dir.filePath("fuzz.kd8d");
  TProjectTables tables;
};

TEST_F(ProjectFileFuzz, EveryTruncationOfEveryExample) {
  for (const NamedText& example : ExampleProjects()) {
    SCOPED_TRACE(example.name.toStdString());
    const Outcome whole = Read(example.text, 1);
    ASSERT_FALSE(whole.failed);
    ExpectRoundTrip(whole, example.text);
    const int words = WordCount(example.text);
    for (qsizetype n = 0; n < example.text.size(); ++n) {
      const QByteArray cut = example.text.left(n);
      const Outcome outcome = Read(cut, 1);
      // Only the two optional resistance factors at the end of a row line
      // may be missing from a file that reads.
      if (WordCount(cut) < words - 2) {
        EXPECT_TRUE(outcome.failed) << "cut at " << n;
      }
      ExpectRoundTrip(outcome, cut);
    }
  }
}

TEST_F(ProjectFileFuzz, DamagedExamplesThroughEveryReader) {
  const long iterations = Iterations(3000);
  const auto examples = ExampleProjects();
  ASSERT_FALSE(examples.empty());
  std::mt19937 random(20170806);
  int failed = 0;
  int read = 0;
  for (long i = 0; i < iterations; ++i) {
    const QByteArray text = Mutated(examples[i % examples.size()].text, random);
    // Mostly the current layout; every fourth file through a previous one.
    const int filter = i % 4 == 3 ? 2 + static_cast<int>(i / 4 % 2) : 1;
    const Outcome outcome = Read(text, filter);
    ExpectRoundTrip(outcome, text);
    ++(outcome.failed ? failed : read);
    if (HasFailure()) {
      ADD_FAILURE() << "iteration " << i << ", filter " << filter;
      break;
    }
  }
  // The damage reaches both the readable and the unreadable paths.
  if (iterations >= 100) {
    EXPECT_GT(failed, 0);
    EXPECT_GT(read, 0);
  }
}

// Damage the random runs found: each must be refused with a message or read
// to a project that saves and reads back.
TEST_F(ProjectFileFuzz, RegressionCases) {
  struct Case {
    const char* what;
    QByteArray text;
    bool fails;
  };
  const QByteArray head = "T\r\n1 \r\n1 1 1 1 1 2 0 0 0 0 0\r\n0 0 0 0 0 0 0\r\n";
  const Case cases[] = {
      {"overflowing real", head + "1 0 1e400 2.5 3\r\n1 0 \r\n", true},
      {"lowest soil type", head + "1 0 0 2.5 3\r\n-2147483648 10 \r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = Read(c.text, 1);
    EXPECT_EQ(outcome.failed, c.fails);
    ExpectRoundTrip(outcome, c.text);
  }
}

}  // namespace
