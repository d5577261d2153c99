// "Output Text" (and "Input Text", "Processor-Run Notes"): a text file of the
// project, above all the output report, shown whole in a fixed-width font
// inside the program, with find (Ctrl+F, F3 and Shift+F3 for the next and
// previous match), go to a case or another section of the report, copy,
// print through the print dialog, and "Open in Editor" for the configured
// external editor.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;

class TReportViewer : public QWidget {
  Q_OBJECT
 public:
  explicit TReportViewer(QWidget* parent = nullptr);

  // Reads `path` and shows it under the window caption `caption` followed by
  // the file's name. When the file cannot be read, returns false with the
  // reason in `error` and keeps what was shown.
  bool LoadFile(const QString& path, const QString& caption, QString* error = nullptr);
  const QString& FilePath() const { return path_; }
  QPlainTextEdit* Text() const { return text_; }
  QLineEdit* FindField() const { return findField_; }
  QComboBox* SectionBox() const { return sections_; }
  // The message under the find field ("Not found", "Search wrapped", ...).
  QString FindStatus() const;

  // A place of the report one can go to: its caption, its line (from 0) and,
  // for a case heading, the case number (else 0).
  struct TSection {
    QString caption;
    int line = 0;
    int caseNumber = 0;
  };
  const std::vector<TSection>& Sections() const { return sectionList_; }
  // The sections of a text: its beginning, the computation results, every
  // case heading ("- CASE ANALYZED"), every most efficient shaft, the design
  // chart curves, the additional t-z curves and the note of a missing layer.
  static std::vector<TSection> FindSections(const QString& text);

  // Finds `text` (without regard to case) after the cursor, or before it
  // when `backwards`, starting again at the other end when it is not found
  // on the way; selects the match and returns true when there is one.
  bool Find(const QString& text, bool backwards = false);
  void FindNext();
  void FindPrevious();
  // Shows the heading of case `number` (from 1) at the top of the view;
  // false when the text has no such case.
  bool GoToCase(int number);
  // Shows section `index` of Sections() at the top of the view.
  void GoToSection(int index);
  // The line (from 0) at the top of the view.
  int FirstVisibleLine() const;

  // Copies the selection, or the whole text when nothing is selected.
  void CopyClick();
  // The print dialog, then printing (also the main window's Print of the
  // active window).
  Q_INVOKABLE void Print();
  // Prints the whole text in a fixed-width font on a printer that is set up.
  void PrintTo(QPrinter& printer) const;
  void EditorClick();

  // Opens the file in the external editor ("Open in Editor").
  std::function<void(const QString& path)> OpenInEditor;
  // The PDF file proposed when no printer is installed.
  std::function<QString()> SuggestedPdf;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showLine(int line);
  void setFindStatus(const QString& text);

  QString path_;
  QPlainTextEdit* text_;
  QLineEdit* findField_;
  QLabel* findStatus_;
  QLabel* sectionLabel_;
  QComboBox* sections_;
  std::vector<TSection> sectionList_;
};
