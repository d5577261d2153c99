// Every example and every project file of the older layouts, read and written back: the text
// written (and any message shown while reading) must stay exactly as recorded in
// projects/expected. KELDA_RECORD_ROUND_TRIP=1 records them anew.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/DataUnit.h"

namespace {

class TMessages : public TProjectHost {
 public:
  void ShowInformation(const QString& text) override { shown += text.toStdString() + "\n"; }
  std::string shown;
};

// The filter of the Open dialog that reads a file of this name.
int FilterOf(const QString& name) {
  if (name.startsWith("layout60")) return 3;
  if (name.startsWith("layout2012")) return 2;
  return 1;
}

std::string ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// What reading and saving a project file gives: the messages, then the file text.
std::string RoundTrip(const QString& path) {
  TProjectTables tables;
  TMessages host;
  auto project =
      TProgramData::CreateFromFile(tables, &host, path, FilterOf(QFileInfo(path).fileName()));
  return "messages:\n" + host.shown + "file:\n" + project->FileText();
}

TEST(ProjectRoundTripTest, ExamplesAndOlderLayoutsWriteBackAsRecorded) {
  const QDir projects(KELDA_SOURCE_DIR "/tests/app/data/projects");
  const QDir examples(KELDA_SOURCE_DIR "/examples");
  QStringList files;
  for (const QString& name : examples.entryList({"*.kd8d"}, QDir::Files))
    files << examples.filePath(name);
  for (const QString& name : projects.entryList({"*.kd8d", "*.kdd"}, QDir::Files))
    files << projects.filePath(name);
  ASSERT_GE(files.size(), 15);
  const bool record = qEnvironmentVariableIntValue("KELDA_RECORD_ROUND_TRIP") == 1;
  for (const QString& file : files) {
    const QString expected = projects.filePath("expected/" + QFileInfo(file).fileName() + ".txt");
    const std::string written = RoundTrip(file);
    if (record) {
      QDir().mkpath(projects.filePath("expected"));
      QFile out(expected);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(written.data(), static_cast<qint64>(written.size()));
      continue;
    }
    EXPECT_EQ(written, ReadAll(expected)) << file.toStdString();
  }
}

// The column definitions of the program's tables, read from the resource and written back in
// the current stream formats.
TEST(ProjectRoundTripTest, TableResourceWritesBackAsRecorded) {
  const QString expected =
      KELDA_SOURCE_DIR "/tests/app/data/projects/expected/ProjectTables.written.ktb";
  TProjectTables tables;
  const std::string written = tables.WriteResource().toStdString();
  if (qEnvironmentVariableIntValue("KELDA_RECORD_ROUND_TRIP") == 1) {
    QFile out(expected);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(written.data(), static_cast<qint64>(written.size()));
    return;
  }
  EXPECT_EQ(written, ReadAll(expected));
}

}  // namespace
