#include "main/ReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include "main/TextPrinting.h"

namespace {

// The text of a file: UTF-8 when it reads as such, else Latin-1 (the engine
// writes plain ASCII); line ends as "\n".
QString DecodeText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  text.replace("\r\n", "\n");
  return text;
}

QFont FixedFont(int pointSize = 0) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  if (pointSize > 0) font.setPointSize(pointSize);
  return font;
}

// The integer after the colon of a report line such as
// "     - CASE ANALYZED      :     3"; 0 when there is none.
int NumberAfterColon(const QString& line) {
  const int colon = line.indexOf(':');
  if (colon < 0) return 0;
  bool ok = false;
  const int n = line.mid(colon + 1).trimmed().toInt(&ok);
  return ok ? n : 0;
}

}  // namespace

TReportViewer::TReportViewer(QWidget* parent) : QWidget(parent) {
  setObjectName("ReportViewer");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);

  auto* bar = new QHBoxLayout;
  findField_ = new QLineEdit(this);
  findField_->setPlaceholderText("Find (Ctrl+F)");
  findField_->setClearButtonEnabled(true);
  findField_->setMinimumWidth(findField_->fontMetrics().horizontalAdvance(QString(24, 'x')));
  findField_->installEventFilter(this);
  auto* next = new QPushButton("&Next", this);
  auto* previous = new QPushButton("Pre&vious", this);
  next->setToolTip("Find the next match (F3)");
  previous->setToolTip("Find the previous match (Shift+F3)");
  findStatus_ = new QLabel(this);
  findStatus_->setMinimumWidth(110);
  sectionLabel_ = new QLabel("&Go to:", this);
  sections_ = new QComboBox(this);
  sections_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  sectionLabel_->setBuddy(sections_);
  auto* copy = new QPushButton("&Copy", this);
  copy->setToolTip("Copy the selection, or the whole text when nothing is selected");
  auto* print = new QPushButton("&Print...", this);
  auto* editor = new QPushButton("Open in &Editor", this);
  editor->setToolTip("Open the file in the external editor set in the Control Options");
  bar->addWidget(findField_, 1);
  bar->addWidget(next);
  bar->addWidget(previous);
  bar->addWidget(findStatus_);
  bar->addSpacing(8);
  bar->addWidget(sectionLabel_);
  bar->addWidget(sections_);
  bar->addSpacing(8);
  bar->addWidget(copy);
  bar->addWidget(print);
  bar->addWidget(editor);
  for (QPushButton* b : {next, previous, copy, print, editor}) b->setAutoDefault(false);
  layout->addLayout(bar);

  text_ = new QPlainTextEdit(this);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(FixedFont());
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // The match found stays marked while the find field has the focus.
  QPalette palette = text_->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  text_->setPalette(palette);
  layout->addWidget(text_, 1);

  connect(next, &QPushButton::clicked, this, &TReportViewer::FindNext);
  connect(previous, &QPushButton::clicked, this, &TReportViewer::FindPrevious);
  connect(findField_, &QLineEdit::returnPressed, this, &TReportViewer::FindNext);
  connect(findField_, &QLineEdit::textChanged, this, [this] { setFindStatus(QString()); });
  connect(sections_, &QComboBox::activated, this, &TReportViewer::GoToSection);
  connect(copy, &QPushButton::clicked, this, &TReportViewer::CopyClick);
  connect(print, &QPushButton::clicked, this, &TReportViewer::Print);
  connect(editor, &QPushButton::clicked, this, &TReportViewer::EditorClick);

  auto addShortcut = [this](const QKeySequence& keys, auto slot) {
    auto* action = new QAction(this);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
  };
  addShortcut(QKeySequence::Find, [this] {
    findField_->setFocus(Qt::ShortcutFocusReason);
    findField_->selectAll();
  });
  addShortcut(QKeySequence::FindNext, &TReportViewer::FindNext);
  addShortcut(QKeySequence::FindPrevious, &TReportViewer::FindPrevious);
  resize(820, 560);
}

bool TReportViewer::LoadFile(const QString& path, const QString& caption, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = "The file " + path + " cannot be read: " + file.errorString();
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    if (error) *error = "The file " + path + " cannot be read: " + file.errorString();
    return false;
  }
  path_ = path;
  const QString text = DecodeText(bytes);
  text_->setPlainText(text);
  setWindowTitle(caption + " - " + QFileInfo(path).fileName());
  sectionList_ = FindSections(text);
  sections_->clear();
  for (const TSection& s : sectionList_) sections_->addItem(s.caption);
  const bool several = sectionList_.size() > 1;
  sections_->setVisible(several);
  sectionLabel_->setVisible(several);
  setFindStatus(QString());
  return true;
}

std::vector<TReportViewer::TSection> TReportViewer::FindSections(const QString& text) {
  std::vector<TSection> found{{"Beginning", 0, 0}};
  const QStringList lines = text.split('\n');
  struct TTitle {
    const char* text;
    const char* caption;
  };
  static const TTitle titles[] = {{"COMPUTATION RESULTS", "Computation results"},
                                  {"THE MOST EFFICIENT SHAFT", "Most efficient shaft"},
                                  {"DESIGN CHART CURVES", "Design chart curves"},
                                  {"ADDITIONAL TZ CURVES", "Additional t-z curves"},
                                  {"NEED ANOTHER SOIL LAYER", "Need another soil layer"}};
  for (int k = 0; k < lines.size(); ++k) {
    const QString& line = lines[k];
    if (line.contains("- CASE ANALYZED")) {
      TSection s;
      s.line = k;
      s.caseNumber = NumberAfterColon(line);
      s.caption = "Case " + QString::number(s.caseNumber);
      const int length = k + 1 < lines.size() && lines[k + 1].contains("VARIATION LENGTH")
                             ? NumberAfterColon(lines[k + 1])
                             : 0;
      const int diameter = k + 2 < lines.size() && lines[k + 2].contains("VARIATION DIAMETER")
                               ? NumberAfterColon(lines[k + 2])
                               : 0;
      if (length > 0 && diameter > 0)
        s.caption +=
            " (length " + QString::number(length) + ", diameter " + QString::number(diameter) + ")";
      // The run notes repeat the heading line: one entry per case.
      if (found.back().caseNumber != s.caseNumber || s.caseNumber == 0) found.push_back(s);
      continue;
    }
    // A heading may stand between asterisks.
    QString head = line.trimmed();
    while (head.startsWith('*')) head.remove(0, 1);
    head = head.trimmed();
    for (const TTitle& t : titles) {
      if (head.startsWith(QLatin1String(t.text))) {
        found.push_back({t.caption, k, 0});
        break;
      }
    }
  }
  return found;
}

QString TReportViewer::FindStatus() const {
  return findStatus_->text();
}

void TReportViewer::setFindStatus(const QString& text) {
  findStatus_->setText(text);
}

bool TReportViewer::Find(const QString& text, bool backwards) {
  if (text.isEmpty()) {
    setFindStatus(QString());
    return false;
  }
  const QTextDocument::FindFlags flags =
      backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  // The match is shown in the middle of the view, with the lines around it.
  if (text_->find(text, flags)) {
    text_->centerCursor();
    setFindStatus(QString());
    return true;
  }
  // Start again at the other end.
  const QTextCursor before = text_->textCursor();
  QTextCursor from(text_->document());
  from.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
  text_->setTextCursor(from);
  if (text_->find(text, flags)) {
    text_->centerCursor();
    setFindStatus(backwards ? "Search wrapped to the end" : "Search wrapped to the beginning");
    return true;
  }
  text_->setTextCursor(before);
  setFindStatus("Not found");
  return false;
}

void TReportViewer::FindNext() {
  Find(findField_->text(), false);
}

void TReportViewer::FindPrevious() {
  Find(findField_->text(), true);
}

void TReportViewer::showLine(int line) {
  const QTextBlock block = text_->document()->findBlockByNumber(line);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  text_->setTextCursor(cursor);
  // Without line wrapping one block is one line, and the scroll bar counts
  // lines: the heading goes to the top of the view.
  text_->verticalScrollBar()->setValue(line);
}

int TReportViewer::FirstVisibleLine() const {
  return text_->verticalScrollBar()->value();
}

bool TReportViewer::GoToCase(int number) {
  for (size_t k = 0; k < sectionList_.size(); ++k) {
    if (sectionList_[k].caseNumber == number && number > 0) {
      GoToSection(static_cast<int>(k));
      return true;
    }
  }
  return false;
}

void TReportViewer::GoToSection(int index) {
  if (index < 0 || index >= static_cast<int>(sectionList_.size())) return;
  if (sections_->currentIndex() != index) sections_->setCurrentIndex(index);
  showLine(sectionList_[static_cast<size_t>(index)].line);
  text_->setFocus(Qt::OtherFocusReason);
}

void TReportViewer::CopyClick() {
  const QTextCursor cursor = text_->textCursor();
  QString text = cursor.hasSelection() ? cursor.selection().toPlainText() : text_->toPlainText();
  QApplication::clipboard()->setText(text);
}

void TReportViewer::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QFileInfo(path_).fileName());
  if (RunPrintDialog(printer, this, SuggestedPdf ? SuggestedPdf() : QString())) PrintTo(printer);
}

void TReportViewer::PrintTo(QPrinter& printer) const {
  // A copy in a fixed-width font of 8 points, so that the report's lines of
  // up to about a hundred characters fit the width of a page; the document
  // numbers the pages.
  QTextDocument document;
  document.setDefaultFont(FixedFont(8));
  document.setPlainText(text_->toPlainText());
  document.print(&printer);
}

void TReportViewer::EditorClick() {
  if (OpenInEditor && !path_.isEmpty()) OpenInEditor(path_);
}

bool TReportViewer::eventFilter(QObject* watched, QEvent* event) {
  // Shift+Return in the find field looks backwards.
  if (watched == findField_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & Qt::ShiftModifier)) {
      FindPrevious();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
