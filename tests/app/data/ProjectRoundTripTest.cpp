// Every example and every project file of the older layouts, read and written back: the text
// written (and any message shown while reading) must stay exactly as recorded in
// projects/expected. KELDA_RECORD_ROUND_TRIP=1 records them anew.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "data/DataUnit.h"
#include "data/TableModel.h"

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

// The file that saving the project as `savedAs` writes.
std::string Saved(TProgramData& project, const QString& savedAs) {
  project.FileName = savedAs;
  project.Save();
  return ReadAll(savedAs);
}

// Two projects live at once, each with its own tables: each writes what it writes alone, and
// editing one leaves the other as it was.
TEST(ProjectRoundTripTest, TwoProjectsLiveSideBySide) {
  const QString english = KELDA_SOURCE_DIR "/examples/sand-over-clay.kd8d";
  const QString si = KELDA_SOURCE_DIR "/examples/si-sand-lrfd.kd8d";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::string englishAlone, siAlone;
  {
    TProjectTables tables;
    auto project = TProgramData::CreateFromFile(tables, nullptr, english, 1);
    englishAlone = Saved(*project, dir.filePath("english-alone.kd8d"));
  }
  {
    TProjectTables tables;
    auto project = TProgramData::CreateFromFile(tables, nullptr, si, 1);
    siAlone = Saved(*project, dir.filePath("si-alone.kd8d"));
  }
  ASSERT_NE(englishAlone, siAlone);

  TProjectTables englishTables;
  TProjectTables siTables;
  auto first = TProgramData::CreateFromFile(englishTables, nullptr, english, 1);
  auto second = TProgramData::CreateFromFile(siTables, nullptr, si, 1);
  EXPECT_EQ(Saved(*first, dir.filePath("english.kd8d")), englishAlone);
  EXPECT_EQ(Saved(*second, dir.filePath("si.kd8d")), siAlone);
  // Each project's tables are its own.
  EXPECT_EQ(englishTables.D->Identifier(), 21);
  EXPECT_EQ(siTables.D->Identifier(), 21);
  EXPECT_EQ(englishTables.TableSet().FindByIdentifier(21), englishTables.D);
  EXPECT_EQ(siTables.TableSet().FindByIdentifier(21), siTables.D);

  // Edits of the first project through its grids: a soil type, a parameter, a layer, the unit
  // system.
  TSoilLayerModel layers(*first);
  ASSERT_TRUE(layers.setData(layers.index(0, 0), 2));  // clay
  TLayerParameterModel clay(*first, 0);
  ASSERT_TRUE(clay.setData(clay.index(0, 0), "125"));  // unit weight at the top
  ASSERT_TRUE(layers.insertRows(layers.rowCount(), 1));
  first->SetUnits(2);
  first->SetDesignMethod(1);
  EXPECT_NE(Saved(*first, dir.filePath("english.kd8d")), englishAlone);
  EXPECT_EQ(second->SoilLayers[0].code, kelda::kSand);
  EXPECT_EQ(siTables.D->Units(), 2);
  EXPECT_EQ(Saved(*second, dir.filePath("si.kd8d")), siAlone);
  // The first project's edits stay its own once the second is gone.
  second.reset();
  EXPECT_EQ(first->SoilLayers[0].code, kelda::kClay);
  EXPECT_NEAR(first->SoilLayers[0].unitWeight[kelda::kTop], 125 * 0.1570875, 1e-5);
  EXPECT_EQ(englishTables.D->Units(), 2);
}

}  // namespace
