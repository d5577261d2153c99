// The program's own viewer of the report: find, go to a case, copy, print to
// PDF; the Output and "Edit ... Text" commands open it; an external editor
// that fails leaves the file in it with a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>
#include <QTextBlock>

#include "MainTestSupport.h"
#include "main/MainWindow.h"
#include "main/ReportViewer.h"

using kelda_test::DialogScript;
using kelda_test::kCurrentLayout;

namespace {

using ReportViewerTest = kelda_test::MainWindowFixture;

// A report of two cases in the engine's layout, long enough to scroll.
QByteArray TwoCaseReport() {
  QByteArray text = "     Pier 7\n\n     COMPUTATION RESULTS\n     -------------------\n";
  for (int n = 1; n <= 2; ++n) {
    text += "\n\n\n     - CASE ANALYZED      :     " + QByteArray::number(n) +
            "\n       VARIATION LENGTH   :     1\n       VARIATION DIAMETER :     " +
            QByteArray::number(n) + "\n";
    for (int row = 0; row < 80; ++row)
      text += "     " + QByteArray::number(10 + row) + ".0     4.03     3.11   468.55\n";
  }
  text +=
      "\n\n\n THE MOST EFFICIENT SHAFT FOR THIS SOIL PROFILE APPEARS TO BE THE FOLLOWING ONE:\n";
  return text;
}

// The line (from 0) that holds `text` in the viewer.
int LineOf(const TReportViewer& viewer, const QString& text) {
  const QStringList lines = viewer.Text()->toPlainText().split('\n');
  for (int k = 0; k < lines.size(); ++k)
    if (lines[k].contains(text)) return k;
  return -1;
}

TEST_F(ReportViewerTest, FindsACaseHeadingGoesToItCopiesAndPrintsToPdf) {
  writeFile("pier.kd8o", TwoCaseReport());
  TReportViewer viewer;
  ASSERT_TRUE(viewer.LoadFile(path("pier.kd8o"), "Output Text"));
  viewer.resize(700, 300);
  viewer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  EXPECT_EQ(viewer.windowTitle(), "Output Text - pier.kd8o");
  EXPECT_TRUE(QFontInfo(viewer.Text()->font()).fixedPitch());
  EXPECT_EQ(viewer.Text()->toPlainText(), QString::fromLatin1(TwoCaseReport()));

  // The sections to go to, case headings with their variation numbers.
  QStringList captions;
  for (const auto& s : viewer.Sections()) captions << s.caption;
  EXPECT_EQ(captions,
            (QStringList{"Beginning", "Computation results", "Case 1 (length 1, diameter 1)",
                         "Case 2 (length 1, diameter 2)", "Most efficient shaft"}));
  EXPECT_EQ(viewer.SectionBox()->count(), 5);

  // Find selects the heading of case 2, without regard to case.
  const int heading2 = LineOf(viewer, "- CASE ANALYZED      :     2");
  ASSERT_GT(heading2, 80);
  ASSERT_TRUE(viewer.Find("case analyzed      :     2"));
  EXPECT_EQ(viewer.Text()->textCursor().selectedText(), "CASE ANALYZED      :     2");
  EXPECT_EQ(viewer.Text()->textCursor().blockNumber(), heading2);
  const QRect cursor = viewer.Text()->cursorRect();
  EXPECT_TRUE(viewer.Text()->viewport()->rect().contains(cursor.center()));
  // The next heading is case 1 again, found from the beginning.
  ASSERT_TRUE(viewer.Find("CASE ANALYZED"));
  EXPECT_EQ(viewer.Text()->textCursor().blockNumber(), LineOf(viewer, "ANALYZED      :     1"));
  EXPECT_EQ(viewer.FindStatus(), "Search wrapped to the beginning");
  // Backwards from case 1 goes round to case 2.
  ASSERT_TRUE(viewer.Find("CASE ANALYZED", true));
  EXPECT_EQ(viewer.Text()->textCursor().blockNumber(), heading2);
  // A text that is not there leaves the selection where it was.
  EXPECT_FALSE(viewer.Find("NEED ANOTHER SOIL LAYER"));
  EXPECT_EQ(viewer.FindStatus(), "Not found");
  EXPECT_EQ(viewer.Text()->textCursor().blockNumber(), heading2);

  // Ctrl+F goes to the find field; Return finds the next match.
  QApplication::setActiveWindow(&viewer);
  viewer.Text()->setFocus();
  QTest::keyClick(viewer.Text(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(viewer.FindField()->hasFocus());
  QTest::keyClicks(viewer.FindField(), "efficient");
  QTest::keyClick(viewer.FindField(), Qt::Key_Return);
  EXPECT_EQ(viewer.Text()->textCursor().blockNumber(), LineOf(viewer, "MOST EFFICIENT"));

  // Go to a case: its heading at the top of the view.
  EXPECT_TRUE(viewer.GoToCase(2));
  EXPECT_EQ(viewer.FirstVisibleLine(), heading2);
  EXPECT_EQ(viewer.SectionBox()->currentText(), "Case 2 (length 1, diameter 2)");
  EXPECT_TRUE(viewer.GoToCase(1));
  EXPECT_EQ(viewer.FirstVisibleLine(), LineOf(viewer, "ANALYZED      :     1"));
  EXPECT_FALSE(viewer.GoToCase(3));

  // Copy: the selection, or everything when nothing is selected.
  viewer.Find("Pier 7");
  viewer.CopyClick();
  EXPECT_EQ(QApplication::clipboard()->text(), "Pier 7");
  viewer.Text()->moveCursor(QTextCursor::Start);
  viewer.CopyClick();
  EXPECT_EQ(QApplication::clipboard()->text(), viewer.Text()->toPlainText());

  // Print to a PDF file: the whole report, its 180 lines in 8 points over
  // three pages.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path("pier.pdf"));
  viewer.PrintTo(printer);
  QFile pdf(path("pier.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_GE(
      bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 3);
}

TEST_F(ReportViewerTest, OutputAndTheEditTextItemsOpenTheViewer) {
  writeFile("job.kd8d", kCurrentLayout);
  writeFile("job.kd8o", TwoCaseReport());
  writeFile("job.kd8r", "     - CASE ANALYZED      :     1\n");
  ASSERT_TRUE(form->OpenFileName(path("job.kd8d"), 1));
  form->CompMenuShow();
  ASSERT_TRUE(form->Actions().EditOutputItem->isEnabled());
  form->Actions().EditOutputItem->trigger();
  auto* output = qobject_cast<TReportViewer*>(form->MdiArea()->activeSubWindow()->widget());
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->windowTitle(), "Output Text - job.kd8o");
  EXPECT_EQ(output->FilePath(), path("job.kd8o"));
  // File > Print prints the report.
  form->show();
  EXPECT_EQ(form->PrintableChild(), output);

  // The file's viewer is used again, not doubled.
  const int windows = int(form->MdiArea()->subWindowList().size());
  form->Actions().ViewOutputButton->setEnabled(true);
  form->Actions().ViewOutputButton->trigger();
  EXPECT_EQ(int(form->MdiArea()->subWindowList().size()), windows);
  EXPECT_EQ(form->MdiArea()->activeSubWindow()->widget(), output);

  form->Actions().EditRunNotesItem->trigger();
  auto* notes = qobject_cast<TReportViewer*>(form->MdiArea()->activeSubWindow()->widget());
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->windowTitle(), "Processor-Run Notes - job.kd8r");
  form->Actions().EditInputItem->trigger();
  auto* input = qobject_cast<TReportViewer*>(form->MdiArea()->activeSubWindow()->widget());
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->windowTitle(), "Input Text - job.kd8d");
  EXPECT_EQ(input->Text()->toPlainText(),
            QString::fromLatin1(kCurrentLayout).replace("\r\n", "\n"));
  // The project file has no sections to go to.
  EXPECT_TRUE(input->SectionBox()->isHidden());

  // A file that cannot be read: a message, no window.
  QFile::remove(path("job.kd8r"));
  dialogs.answer(QMessageBox::Ok);
  const int before = int(form->MdiArea()->subWindowList().size());
  notes->parentWidget()->close();
  EXPECT_EQ(form->ShowTextFile(path("job.kd8r")), nullptr);
  ASSERT_EQ(dialogs.texts.size(), 1);
  EXPECT_TRUE(dialogs.texts[0].startsWith("The file " + path("job.kd8r") + " cannot be read"));
  EXPECT_EQ(int(form->MdiArea()->subWindowList().size()), before - 1);
}

TEST_F(ReportViewerTest, AnEditorThatFailsLeavesTheFileInTheViewer) {
  writeFile("job.kd8o", TwoCaseReport());
  // An editor that cannot be started.
  form->SetWordProcessor(path("no-such-editor") + " --new");
  dialogs.answer(QMessageBox::Ok);
  EXPECT_FALSE(form->RunWordProcessor(path("job.kd8o")));
  ASSERT_EQ(dialogs.texts.size(), 1);
  EXPECT_TRUE(dialogs.texts[0].startsWith("An error occurred in running the Word Processor\n"));
  EXPECT_TRUE(dialogs.texts[0].contains("cannot be started"));
  EXPECT_TRUE(dialogs.texts[0].endsWith("The file is shown in the program's own viewer."));
  auto* viewer = form->FindChild<TReportViewer>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->FilePath(), path("job.kd8o"));
  viewer->parentWidget()->close();
  QApplication::processEvents();
  ASSERT_EQ(form->FindChild<TReportViewer>(), nullptr);

  // A launcher that starts but has nothing to open the file with (as
  // xdg-open ends with code 3 on a desktop without a text-file handler).
  writeFile("launcher.sh", "#!/bin/sh\nexit 3\n");
  QFile::setPermissions(path("launcher.sh"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  form->SetWordProcessor(path("launcher.sh"));
  dialogs.reset();
  dialogs.answer(QMessageBox::Ok);
  EXPECT_TRUE(form->RunWordProcessor(path("job.kd8o")));
  for (int i = 0; i < 500 && dialogs.texts.isEmpty(); ++i) QTest::qWait(10);
  ASSERT_EQ(dialogs.texts.size(), 1);
  EXPECT_TRUE(dialogs.texts[0].contains("ended with code 3")) << dialogs.texts[0].toStdString();
  viewer = form->FindChild<TReportViewer>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->FilePath(), path("job.kd8o"));

  // The viewer's "Open in Editor" starts the editor with the file.
  const QString record = path("args.txt");
  writeFile("editor.sh", ("#!/bin/sh\necho \"$1\" > '" + record + "'\n").toUtf8());
  QFile::setPermissions(path("editor.sh"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  form->SetWordProcessor(path("editor.sh"));
  viewer->EditorClick();
  for (int i = 0; i < 500 && !QFileInfo::exists(record); ++i) QTest::qWait(10);
  QTest::qWait(50);
  QFile f(record);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), path("job.kd8o") + "\n");
}

}  // namespace
