// The text files of the project in the program's own viewer and in the
// external editor, and the results summary, opened from the main window.
#include <QFileInfo>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <algorithm>

#include "data/DataUnit.h"
#include "main/MainWindow.h"
#include "main/PlotResults.h"
#include "main/ReportViewer.h"
#include "main/ResultsSummary.h"

namespace {

const char* const kEditorError = "An error occurred in running the Word Processor";

// The viewer's caption of a project file by its extension.
QString TextFileCaption(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == "kd8o") return "Output Text";
  if (suffix == "kd8r") return "Processor-Run Notes";
  return "Input Text";
}

// The PDF file proposed for printing a text file of the project when no
// printer is installed: beside it, named after it.
QString PdfBeside(const QString& path, const QString& what) {
  const QFileInfo info(path);
  return info.absolutePath() + "/" + info.completeBaseName() + "-" + what + ".pdf";
}

}  // namespace

void MainWindow::FitChild(QWidget* widget, const QSize& size) {
  auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
  if (!sub || sub->isMaximized()) return;
  // The frame and title bar of the child window come on top of its widget.
  sub->resize(size + (sub->size() - widget->size()));
  FitIntoWorkspace(sub, false);
}

TReportViewer* MainWindow::ShowTextFile(const QString& path, QString* error) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  TReportViewer* viewer = nullptr;
  for (QMdiSubWindow* sub : MdiArea()->subWindowList()) {
    auto* v = qobject_cast<TReportViewer*>(sub->widget());
    if (v && v->FilePath() == absolute) viewer = v;
  }
  const bool created = !viewer;
  if (created) {
    viewer = new TReportViewer(this);
    viewer->OpenInEditor = [this](const QString& file) { RunWordProcessor(file); };
    const QString suffix = QFileInfo(absolute).suffix().toLower();
    const QString what = suffix == "kd8o" ? "report" : suffix == "kd8r" ? "notes" : "input";
    viewer->SuggestedPdf = [absolute, what] { return PdfBeside(absolute, what); };
  }
  QString reason;
  if (!viewer->LoadFile(absolute, TextFileCaption(absolute), &reason)) {
    if (created) delete viewer;
    if (error)
      *error = reason;
    else
      ShowInformation(reason);
    return nullptr;
  }
  if (created) AddChild(viewer);
  ShowChild(viewer);
  // Room for a hundred characters of the report, and half a page of it.
  if (created) {
    const QFontMetrics metrics(viewer->Text()->font());
    const int width = metrics.horizontalAdvance(QString(104, 'x')) + 40;
    FitChild(viewer, QSize(std::max(width, viewer->minimumSizeHint().width()),
                           metrics.lineSpacing() * 36 + 60));
  }
  return viewer;
}

bool MainWindow::RunWordProcessor(const QString& path) {
  const QString file = QFileInfo(path).absoluteFilePath();
  // When the editor fails, the file is shown here and the message says why:
  // nothing the user asked for disappears without a word.
  QPointer<MainWindow> window(this);
  auto fallBack = [window, file](const QString& reason) {
    if (!window) return;
    QString unread;
    const bool shown = window->ShowTextFile(file, &unread) != nullptr;
    window->ShowInformation(QString(kEditorError) + "\n" + reason + "\n" +
                            (shown ? "The file is shown in the program's own viewer." : unread));
  };
  // The editor command is split into its program and arguments and the file
  // path is passed as an argument of its own: no shell ever sees the name.
  QStringList words = QProcess::splitCommand(wordProcessor);
  if (words.isEmpty()) {
    fallBack("No editor is set in the Control Options.");
    return false;
  }
  const QString program = words.takeFirst();
  words << file;
  // The process is not owned by any window: an editor still open when the
  // program ends goes on running. Its output goes nowhere.
  auto* editor = new QProcess;
  editor->setProgram(program);
  editor->setArguments(words);
  editor->setStandardInputFile(QProcess::nullDevice());
  editor->setStandardOutputFile(QProcess::nullDevice());
  editor->setStandardErrorFile(QProcess::nullDevice());
  editor->start();
  if (!editor->waitForStarted(5000)) {
    const QString reason =
        "The editor \"" + program + "\" cannot be started: " + editor->errorString() + ".";
    delete editor;
    fallBack(reason);
    return false;
  }
  // A launcher such as xdg-open ends at once with a nonzero code when the
  // desktop has nothing to open the file with.
  QObject::connect(editor, &QProcess::finished, this,
                   [fallBack, program](int code, QProcess::ExitStatus status) {
                     if (status == QProcess::NormalExit && code == 0) return;
                     fallBack(status == QProcess::CrashExit
                                  ? "The editor \"" + program + "\" stopped unexpectedly."
                                  : "The editor \"" + program + "\" ended with code " +
                                        QString::number(code) +
                                        ": it found nothing to open the file with.");
                   });
  QObject::connect(editor, &QProcess::finished, editor, &QObject::deleteLater);
  return true;
}

void MainWindow::ShowResultsSummary() {
  TResultGraphs& graphs = Graphs();
  auto* window = FindChild<TResultsSummaryWindow>();
  if (!resultsShown || !graphs.HasCases()) {
    if (window) closeChildOf(window);
    return;
  }
  if (!window) {
    window = new TResultsSummaryWindow(this);
    window->OpenCaseGraph = [this](int row) {
      if (TGraphPlot* g = Graphs().CaseSettlementGraph(static_cast<size_t>(row))) {
        g->Workspace = MdiArea();
        g->Show();
      }
    };
    window->ShowCaseInReport = [this](int caseNumber) {
      if (TReportViewer* viewer = ShowTextFile(ProjectFileWithExtension(".kd8o")))
        viewer->GoToCase(caseNumber);
    };
    window->SuggestedPdf = [this] { return PdfBeside(ProjectFilePath(), "summary"); };
    AddChild(window);
  }
  window->SetSummary(TResultsSummary(graphs.Results, Project()->Title));
  ShowChild(window);
  FitChild(window, window->PreferredSize());
}
