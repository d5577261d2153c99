// The user's manual: its links and pictures resolve, the program's viewer
// shows every page, the ranges it gives are the fields' ranges, and every
// number of its worked examples is what a run of the example gives (or what
// the hand calculation beside it gives).
//
// Marks in the HTML, read here:
//  - <span class="num" data-example="E" data-file="kd8o" data-line="TEXT" data-col="N">V</span>:
//    V is, to its shown decimals, a number on a line of example E's file (kd8d, kd8o,
//    kd8p, kd8r, kd8z, or stdout of the runner) that contains TEXT (blanks simplified);
//    with data-col, the N-th word of that line.
//  - <span class="num" data-expr="X">V</span>: V is the value of the expression X.
//  - <pre class="excerpt" data-example="E" data-file="kd8o">: every line of it is a line
//    of that file, in order.
//  - <td data-range="FIELD" data-units="1|2">TEXT</td>: TEXT is what the field accepts.
//  - In a <div class="example">, every number of the text is one of the above, or part
//    of a <span class="formula"> (a method's formula) or <span class="ui"> (a caption).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTimer>
#include <cmath>
#include <map>
#include <memory>

#include "data/ExpressionEvaluator.h"
#include "data/InputRanges.h"
#include "main/MainWindow.h"
#include "main/ManualWindow.h"

namespace {

// Creates the single QApplication that the widget tests need on the first call and returns it on
// every later call. argc and argv are static because QApplication must be able to use them for its
// whole lifetime, and the object is never deleted, so it outlives every test in the process.
QApplication& application() {
  static int argc = 1;
  static char name[] = "test_app_manual";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The folder of the manual's HTML sources, built from the KELDA_SOURCE_DIR path given at compile
// time. Every page lookup, and every relative path that the link test records, is taken against
// this folder.
const QString kManualFolder = QStringLiteral(KELDA_SOURCE_DIR "/doc/manual");

// Returns the whole file decoded as UTF-8, or an empty string when the file cannot be opened. A
// missing file therefore reads as empty text rather than stopping the test, and a comparison
// against it simply fails.
QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// Lists only the top-level .html files of the manual folder, sorted by name, and turns each entry
// into a full path. Subfolders are not searched, so pictures kept in them are never taken for
// pages.
QStringList Pages() {
  QStringList pages = QDir(kManualFolder).entryList({"*.html"}, QDir::Files, QDir::Name);
  for (QString& page : pages) page = QDir(kManualFolder).filePath(page);
  return pages;
}

// Undoes the four entities that the marks use. "&amp;" is replaced last, so a source text of
// "&amp;lt;" becomes "&lt;" rather than "<".
QString Decode(QString text) {
  text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
  return text;
}

// The attributes of a tag's text: data-line="..." and so on.
QHash<QString, QString> Attributes(const QString& tag) {
  // Each name="value" pair found anywhere in the tag text is kept, with its value decoded. Because
  // insert replaces an existing key, a name given twice keeps its later value.
  QHash<QString, QString> attributes;
  // Names may hold word characters and hyphens, so data-line and data-col match whole. A value
  // cannot hold a double quote, so quotes inside values must be written as entities, which is why
  // Decode is applied afterwards.
  static const QRegularExpression attribute("([\\w-]+)=\"([^\"]*)\"");
  for (const QRegularExpressionMatch& m : attribute.globalMatch(tag))
    attributes.insert(m.captured(1), Decode(m.captured(2)));
  return attributes;
}

// A whole word read as a number (a trailing comma or colon dropped).
bool NumberOf(QString word, double* value) {
  while (!word.isEmpty() && QString(",;:").contains(word.back())) word.chop(1);
  bool ok = false;
  *value = word.toDouble(&ok);
  return ok && std::isfinite(*value);
}

// `shown` is `value` written with as many decimals as `shown` has.
bool Shows(const QString& shown, double value) {
  // A shown text that is not a number never matches, so a span holding words fails its check.
  double number = 0;
  if (!NumberOf(shown, &number)) return false;
  const int point = shown.indexOf('.');
  // Decimals are counted after the point: "3.11" has 2 and "468" has 0.
  const int decimals = point < 0 ? 0 : static_cast<int>(shown.size()) - point - 1;
  // The tolerance is half a unit in the last shown place, widened by a relative 1e-9 and an
  // absolute 1e-12 so that a value lying exactly on a rounding boundary still counts. For example,
  // "3.11" accepts values from 3.105 to 3.115, and "468" accepts 467.5 to 468.5.
  return std::fabs(value - number) <= 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + 1e-12;
}

// The files of one run of an example through the runner.
class ExampleRun {
 public:
  // Copies the example's project into a fresh temporary folder and runs the built program on it,
  // waiting up to two minutes. It then keeps the exit code and the standard output. The output
  // files are later found beside the copy, named after the example with their own extension.
  explicit ExampleRun(const QString& example) {
    const QString project = dir_.filePath(example + ".kd8d");
    QFile::copy(QStringLiteral(KELDA_SOURCE_DIR "/examples/") + example + ".kd8d", project);
    QProcess runner;
    runner.start(QStringLiteral(KELDA_BIN_DIR "/kelda"), {project});
    runner.waitForFinished(120000);
    // A crash is recorded as -1, so the callers' check that Result is 0 fails both for a crash and
    // for a nonzero exit code.
    result_ = runner.exitStatus() == QProcess::NormalExit ? runner.exitCode() : -1;
    stdout_ = QString::fromLocal8Bit(runner.readAllStandardOutput());
    base_ = dir_.filePath(example);
  }
  int Result() const { return result_; }
  // The name "stdout" gives the captured standard output; any other name is read as the file with
  // that extension. Carriage returns and trailing blanks are removed from each line, so CRLF files
  // and padded columns compare equal to the manual's text. A missing file yields one empty line.
  QStringList Lines(const QString& file) const {
    const QString text = file == "stdout" ? stdout_ : ReadText(base_ + "." + file);
    QStringList lines = text.split('\n');
    for (QString& line : lines) {
      line.remove('\r');
      while (line.endsWith(' ')) line.chop(1);
    }
    return lines;
  }

 private:
  // The QTemporaryDir removes its folder, and with it the run's files, when the ExampleRun is
  // destroyed.
  QTemporaryDir dir_;
  QString base_;
  QString stdout_;
  // Stays -1 until the constructor has read the run's exit status.
  int result_ = -1;
};

// Caches runs by example name, so each example runs at most once in the process, however many
// marks or tests refer to it. For a new name, operator[] creates an empty pointer, which the next
// line fills. The map is static, so the runs and their folders last until the program exits.
const ExampleRun& RunOf(const QString& example) {
  static std::map<QString, std::unique_ptr<ExampleRun>> runs;
  auto& run = runs[example];
  if (!run) run = std::make_unique<ExampleRun>(example);
  return *run;
}

// Where a mark was found, for the failure messages.
QString Where(const QString& page, const QString& tag) {
  // Prefixes the mark with its page's file name, so a failure message shows where to look.
  return QFileInfo(page).fileName() + ": " + tag;
}

// The first pass gathers every name and id on every page, so that a link to an anchor on a later
// page can still be checked. The second pass resolves each local href and src, while links to web
// addresses and mail addresses are skipped.
TEST(ManualPages, LinksAndPicturesResolveAndEveryPageAndPictureIsUsed) {
  static const QRegularExpression link("(href|src)=\"([^\"]*)\"");
  static const QRegularExpression anchor("(?:name|id)=\"([^\"]*)\"");
  QSet<QString> used;
  QHash<QString, QSet<QString>> anchors;
  for (const QString& page : Pages())
    for (const QRegularExpressionMatch& m : anchor.globalMatch(ReadText(page)))
      anchors[QFileInfo(page).fileName()].insert(m.captured(1));
  ASSERT_TRUE(anchors.contains("index.html"));
  for (const QString& page : Pages()) {
    const QString text = ReadText(page);
    for (const QRegularExpressionMatch& m : link.globalMatch(text)) {
      const QString target = Decode(m.captured(2));
      if (target.startsWith("http:") || target.startsWith("https:") || target.startsWith("mailto:"))
        continue;
      // "files.html#kd8d" splits into "files.html" and "kd8d". A bare "#kd8d" gives an empty file
      // name, which resolves to the current page.
      const QString file = target.section('#', 0, 0);
      const QString fragment = target.section('#', 1);
      const QString path =
          file.isEmpty() ? page : QDir::cleanPath(QFileInfo(page).dir().filePath(file));
      EXPECT_TRUE(QFileInfo(path).isFile()) << Where(page, target).toStdString();
      if (!fragment.isEmpty()) {
        EXPECT_TRUE(anchors[QFileInfo(path).fileName()].contains(fragment))
            << Where(page, target).toStdString();
      }
      // Recorded relative to the manual folder, so it compares directly with the names produced by
      // the directory walk below.
      used.insert(QDir(kManualFolder).relativeFilePath(path));
    }
  }
  // Walks subfolders too, so unused pictures are caught as well as unused pages. index.html is the
  // entry point and needs no link to it.
  QDirIterator files(kManualFolder, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString file = QDir(kManualFolder).relativeFilePath(files.next());
    if (file == "index.html") continue;
    EXPECT_TRUE(used.contains(file)) << file.toStdString() << " is not linked from any page";
  }
}

// Each page is loaded into a QTextBrowser whose search path is the manual folder. The page must
// have a title and more than 200 characters of text, and each of its image fragments must load as
// a non-null picture.
TEST(ManualPages, TheProgramsViewerShowsEveryPageWithItsPictures) {
  application();
  QTextBrowser browser;
  browser.setSearchPaths({kManualFolder});
  for (const QString& page : Pages()) {
    browser.setSource(QUrl::fromLocalFile(page));
    QTextDocument* document = browser.document();
    EXPECT_FALSE(browser.documentTitle().isEmpty()) << page.toStdString();
    EXPECT_GT(document->characterCount(), 200) << page.toStdString();
    int pictures = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (!format.isImageFormat()) continue;
        ++pictures;
        const QString name = format.toImageFormat().name();
        // The resource is resolved against the page's own URL. It may come back as a QImage or as
        // raw bytes, so both forms are turned into an image.
        const QVariant data =
            browser.loadResource(QTextDocument::ImageResource, browser.source().resolved(name));
        const QImage picture = data.typeId() == QMetaType::QImage
                                   ? data.value<QImage>()
                                   : QImage::fromData(data.toByteArray());
        EXPECT_FALSE(picture.isNull()) << Where(page, name).toStdString();
      }
    }
    // Counting "<img " in the source checks that every img tag became an image in the document,
    // and not only that the loaded ones are valid.
    const int sources = static_cast<int>(ReadText(page).count("<img "));
    EXPECT_EQ(pictures, sources) << page.toStdString();
  }
}

// A data-expr span is checked against the evaluated expression, and an evaluation error is
// reported as a failure for that mark alone. Any other span must name an example, a file and a
// line. The example is run, and the number is looked for on the lines that contain the key text.
TEST(ManualNumbers, WorkedExamplesAgreeWithARunAndTheirHandCalculations) {
  static const QRegularExpression number("<span class=\"num\"([^>]*)>([^<]*)</span>");
  int checked = 0;
  for (const QString& page : Pages()) {
    for (const QRegularExpressionMatch& m : number.globalMatch(ReadText(page))) {
      const QHash<QString, QString> a = Attributes(m.captured(1));
      const QString shown = m.captured(2).trimmed();
      const std::string where = Where(page, m.captured(0)).toStdString();
      ++checked;
      if (a.contains("data-expr")) {
        double value = 0;
        try {
          value = static_cast<double>(kelda::EvaluateExpression(a["data-expr"].toStdString()));
        } catch (const std::exception& e) {
          ADD_FAILURE() << where << ": " << e.what();
          continue;
        }
        EXPECT_TRUE(Shows(shown, value)) << where << " is " << value;
        continue;
      }
      // ASSERT stops the whole test at the first malformed mark, since its example cannot be
      // looked up.
      ASSERT_TRUE(a.contains("data-example") && a.contains("data-file") && a.contains("data-line"))
          << where;
      const ExampleRun& run = RunOf(a["data-example"]);
      ASSERT_EQ(run.Result(), 0) << a["data-example"].toStdString();
      const QString key = a["data-line"].simplified();
      // Columns count from 1, and a missing data-col gives 0, which means any word of the line.
      // With data-col="3", only words[2] is checked.
      const int column = a.value("data-col", "0").toInt();
      bool lineFound = false, found = false;
      // The search goes on through later lines that hold the key, until one of them shows the
      // value. A key that appears on several lines therefore passes if any one of them matches.
      for (const QString& line : run.Lines(a["data-file"])) {
        if (!line.simplified().contains(key)) continue;
        lineFound = true;
        const QStringList words = line.simplified().split(' ');
        for (int w = 0; w < words.size() && !found; ++w) {
          if (column > 0 && w != column - 1) continue;
          double value = 0;
          found = NumberOf(words[w], &value) && Shows(shown, value);
        }
        if (found) break;
      }
      EXPECT_TRUE(lineFound) << where << ": no line holds the text";
      EXPECT_TRUE(found) << where << ": no such number on the line";
    }
  }
  // Guards against the pattern matching nothing at all, in which case the loop would pass without
  // checking anything.
  EXPECT_GT(checked, 50);
}

// Each non-blank quoted line must appear in the run's file, in the same order as in the excerpt.
// The search for each line starts where the previous one matched. After the first line that is not
// found, the rest of that excerpt is skipped, so each excerpt reports at most one failure.
TEST(ManualNumbers, ExcerptsOfOutputAreLinesOfARun) {
  static const QRegularExpression excerpt("<pre class=\"excerpt\"([^>]*)>(.*?)</pre>",
                                          QRegularExpression::DotMatchesEverythingOption);
  for (const QString& page : Pages()) {
    for (const QRegularExpressionMatch& m : excerpt.globalMatch(ReadText(page))) {
      const QHash<QString, QString> a = Attributes(m.captured(1));
      const ExampleRun& run = RunOf(a["data-example"]);
      const QStringList lines = run.Lines(a["data-file"]);
      int at = 0;
      for (QString quoted : Decode(m.captured(2)).split('\n')) {
        while (quoted.endsWith(' ')) quoted.chop(1);
        if (quoted.isEmpty()) continue;
        while (at < lines.size() && lines[at] != quoted) ++at;
        EXPECT_LT(at, lines.size()) << Where(page, quoted).toStdString() << " (in order)";
        if (at == lines.size()) break;
      }
    }
  }
}

// Inside each example div, pre blocks, marked spans and all remaining tags are removed. Any number
// still left in the text is reported as an unchecked number.
TEST(ManualNumbers, EveryNumberOfAWorkedExampleIsChecked) {
  static const QRegularExpression example("<div class=\"example\">(.*?)</div>",
                                          QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression pre("<pre.*?</pre>",
                                      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression marked("<span class=\"(num|formula|ui)\"[^>]*>.*?</span>",
                                         QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tag("<[^>]*>");
  // A number counts only when no word character or point comes before it and no word character
  // follows it. So "kd8d" and "E1" are not counted, while "3.5" counts as one number.
  static const QRegularExpression bare("(?<![\\w.])\\d+(?:\\.\\d+)?(?![\\w])");
  int examples = 0;
  for (const QString& page : Pages()) {
    for (const QRegularExpressionMatch& m : example.globalMatch(ReadText(page))) {
      ++examples;
      QString text = m.captured(1);
      text.remove(pre).remove(marked).remove(tag);
      for (const QRegularExpressionMatch& n : bare.globalMatch(text)) {
        // Shows up to 30 characters on each side of the number as context in the failure message.
        const QString around = text.mid(std::max<qsizetype>(0, n.capturedStart() - 30), 60);
        ADD_FAILURE() << Where(page, n.captured(0)).toStdString() << " is not checked: ..."
                      << around.simplified().toStdString() << "...";
      }
    }
  }
  EXPECT_GT(examples, 0);
}

// The field names of the range marks.
const std::map<QString, kelda::TInputField>& FieldsByName() {
  using F = kelda::TInputField;
  // Built once on first use. Every entry must have a documented range for both unit systems, which
  // the range test checks.
  static const std::map<QString, F> fields = {{"MinimumDiameter", F::MinimumDiameter},
                                              {"MaximumDiameter", F::MaximumDiameter},
                                              {"BellRatio", F::BellRatio},
                                              {"BellAngle", F::BellAngle},
                                              {"TopExclusion", F::TopExclusion},
                                              {"BottomExclusion", F::BottomExclusion},
                                              {"ShaftModulus", F::ShaftModulus},
                                              {"WaterDepth", F::WaterDepth},
                                              {"ShaftLength", F::ShaftLength},
                                              {"DesignLoad", F::DesignLoad},
                                              {"UpliftReduction", F::UpliftReduction},
                                              {"FactorOfSafety", F::FactorOfSafety},
                                              {"MinimumLength", F::MinimumLength},
                                              {"LengthIncrement", F::LengthIncrement},
                                              {"DiameterIncrement", F::DiameterIncrement},
                                              {"ChartPoints", F::ChartPoints},
                                              {"Settlement", F::Settlement},
                                              {"OutputIncrement", F::OutputIncrement},
                                              {"ShaftHeadElevation", F::ShaftHeadElevation},
                                              {"TzDepth", F::TzDepth},
                                              {"LayerBottom", F::LayerBottom},
                                              {"MaxSideFriction", F::MaxSideFriction},
                                              {"MaxEndBearing", F::MaxEndBearing},
                                              {"ResistanceFactor", F::ResistanceFactor},
                                              {"UnitWeight", F::UnitWeight},
                                              {"FrictionAngle", F::FrictionAngle},
                                              {"BlowCounts", F::BlowCounts},
                                              {"Ko", F::Ko},
                                              {"Beta", F::Beta},
                                              {"OcrExponent", F::OcrExponent},
                                              {"InterfaceAngle", F::InterfaceAngle},
                                              {"Cohesion", F::Cohesion},
                                              {"Alpha", F::Alpha},
                                              {"Nc", F::Nc},
                                              {"RockStrength", F::RockStrength},
                                              {"ConcreteStrength", F::ConcreteStrength},
                                              {"Spacing", F::Spacing},
                                              {"Thickness", F::Thickness},
                                              {"SocketDiameter", F::SocketDiameter},
                                              {"RockModulus", F::RockModulus},
                                              {"YoungModulus", F::YoungModulus},
                                              {"Rqd", F::Rqd},
                                              {"PoissonRatio", F::PoissonRatio},
                                              {"Slump", F::Slump}};
  return fields;
}

// Each data-range cell must name a known field and give units 1 or 2. Its text, after decoding and
// whitespace simplification, must equal what RangeOf reports as allowed for that field and unit
// system.
TEST(ManualRanges, AreTheRangesTheFieldsAcceptAndCoverEveryField) {
  static const QRegularExpression cell("<td([^>]*data-range=[^>]*)>([^<]*)</td>");
  QSet<QString> documented;
  for (const QString& page : Pages()) {
    for (const QRegularExpressionMatch& m : cell.globalMatch(ReadText(page))) {
      const QHash<QString, QString> a = Attributes(m.captured(1));
      const auto field = FieldsByName().find(a["data-range"]);
      ASSERT_NE(field, FieldsByName().end()) << Where(page, m.captured(0)).toStdString();
      const int units = a["data-units"].toInt();
      ASSERT_TRUE(units == 1 || units == 2) << Where(page, m.captured(0)).toStdString();
      EXPECT_EQ(Decode(m.captured(2)).simplified().toStdString(),
                kelda::RangeOf(field->second, units).Allowed(units).toStdString())
          << Where(page, m.captured(0)).toStdString();
      // Recorded as the field name plus the unit number, for example "BellAngle2", so that the
      // loop below can require both systems.
      documented.insert(a["data-range"] + QString::number(units));
    }
  }
  for (const auto& [name, field] : FieldsByName()) {
    EXPECT_TRUE(documented.contains(name + "1") && documented.contains(name + "2"))
        << name.toStdString() << " has no range in the manual for both unit systems";
  }
}

// Each source page must equal its copy under the build's manual folder. A missing copy reads as
// empty, so it fails unless the page is empty as well.
TEST(ManualInTheProgram, TheBuildPutsTheManualBesideTheProgram) {
  for (const QString& page : Pages()) {
    const QString copy = QStringLiteral(KELDA_BIN_DIR "/manual/") + QFileInfo(page).fileName();
    EXPECT_EQ(ReadText(copy), ReadText(page)) << copy.toStdString();
  }
}

// Gives each test a fresh MainWindow whose manual index points at the source folder's index.html.
class ManualWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    form = std::make_unique<MainWindow>();
    form->SetManualIndexFile(kManualFolder + "/index.html");
  }
  void TearDown() override { form.reset(); }
  // The manual window among the main window's children, or nullptr while none has been created.
  kelda::TManualWindow* Window() const { return form->findChild<kelda::TManualWindow*>(); }

  std::unique_ptr<MainWindow> form;
};

// Both Help items must use one manual window: the second item reuses it and shows capacity.html in
// it. The test also checks that the browser history leads back from a followed link.
TEST_F(ManualWindowTest, HelpItemsOpenTheContentsAndTheMethodsInOneWindow) {
  EXPECT_EQ(form->Actions().UsersManualItem->shortcut(), QKeySequence(QKeySequence::HelpContents));
  form->Actions().UsersManualItem->trigger();
  kelda::TManualWindow* window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Source().fileName(), "index.html");
  EXPECT_TRUE(window->windowTitle().contains("KELDA User's Manual"));
  EXPECT_TRUE(window->Browser()->toPlainText().contains("Contents"));

  form->Actions().TechnicalManualItem->trigger();
  EXPECT_EQ(Window(), window);
  EXPECT_EQ(window->Source().fileName(), "capacity.html");
  EXPECT_EQ(form->findChildren<kelda::TManualWindow*>().size(), 1);

  // A link leads to its page; Back returns.
  window->Open("files.html#kd8d");
  EXPECT_EQ(window->Source().fileName(), "files.html");
  window->Browser()->backward();
  EXPECT_EQ(window->Source().fileName(), "capacity.html");
}

TEST_F(ManualWindowTest, AMissingManualIsNamedWhereItWasLookedFor) {
  QTemporaryDir empty;
  const QString missing = empty.filePath("manual/index.html");
  form->SetManualIndexFile(missing);
  QString shown;
  // If the window shows a modal box, this zero-delay timer fires inside that box's own event loop.
  // It reads the box's text and accepts it, so the trigger call can return.
  QTimer::singleShot(0, [&shown] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        shown = box->text();
        box->accept();
      }
    }
  });
  form->Actions().UsersManualItem->trigger();
  EXPECT_EQ(Window(), nullptr);
  // The message must name the full path where the missing index was looked for.
  EXPECT_TRUE(shown.contains(missing)) << shown.toStdString();
}

}  // namespace
