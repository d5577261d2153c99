#include "main/ManualWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "main/InstallPaths.h"

namespace kelda {
namespace {

constexpr const char* kWindowName = "ManualWindow";

}  // namespace

TManualWindow::TManualWindow(const QString& indexFile, const QString& page, QWidget* parent)
    : QWidget(parent, Qt::Window), folder(QFileInfo(indexFile).absolutePath()) {
  setObjectName(kWindowName);
  setAttribute(Qt::WA_DeleteOnClose);
  resize(940, 720);

  auto* back = new QPushButton("&Back", this);
  auto* forward = new QPushButton("&Forward", this);
  auto* contents = new QPushButton("&Contents", this);
  auto* methods = new QPushButton("&Methods", this);
  findField = new QLineEdit(this);
  findField->setPlaceholderText("Find in page (Ctrl+F)");
  findField->setClearButtonEnabled(true);
  auto* previous = new QPushButton("&Previous", this);
  auto* next = new QPushButton("&Next", this);
  auto* external = new QPushButton("Open in &Browser", this);
  external->setToolTip("Show this page in the desktop's web browser");

  browser = new QTextBrowser(this);
  browser->setOpenExternalLinks(true);
  browser->setSearchPaths({folder});

  auto* bar = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(back), static_cast<QWidget*>(forward),
                     static_cast<QWidget*>(contents), static_cast<QWidget*>(methods)})
    bar->addWidget(w);
  bar->addSpacing(12);
  bar->addWidget(findField, 1);
  bar->addWidget(previous);
  bar->addWidget(next);
  bar->addSpacing(12);
  bar->addWidget(external);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(browser, 1);

  back->setEnabled(false);
  forward->setEnabled(false);
  connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser, &QTextBrowser::forward);
  connect(browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
  connect(contents, &QPushButton::clicked, this, [this] { Open(kManualContentsPage); });
  connect(methods, &QPushButton::clicked, this, [this] { Open(kManualMethodsPage); });
  connect(next, &QPushButton::clicked, this, [this] { FindText(false); });
  connect(previous, &QPushButton::clicked, this, [this] { FindText(true); });
  connect(findField, &QLineEdit::returnPressed, this, [this] { FindText(false); });
  connect(external, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(Source()); });
  connect(browser, &QTextBrowser::sourceChanged, this, [this] { ShowTitle(); });
  auto* find = new QShortcut(QKeySequence::Find, this);
  connect(find, &QShortcut::activated, this, [this] {
    findField->setFocus();
    findField->selectAll();
  });
  auto* findNext = new QShortcut(QKeySequence::FindNext, this);
  connect(findNext, &QShortcut::activated, this, [this] { FindText(false); });
  auto* findPrevious = new QShortcut(QKeySequence::FindPrevious, this);
  connect(findPrevious, &QShortcut::activated, this, [this] { FindText(true); });

  Open(page);
}

TManualWindow* TManualWindow::ShowPage(QWidget* parent, const QString& indexFile,
                                       const QString& page) {
  const QString& index = indexFile;
  if (!QFileInfo(index).isFile()) {
    QMessageBox::information(parent, "Information",
                             "The user's manual was not found.\nIt is looked for in " + index +
                                 ".\nReinstall the program to restore it.");
    return nullptr;
  }
  TManualWindow* window =
      parent ? parent->findChild<TManualWindow*>(kWindowName, Qt::FindDirectChildrenOnly) : nullptr;
  // A window that shows another installation's manual is replaced.
  if (window && window->folder != QFileInfo(index).absolutePath()) {
    window->close();
    window = nullptr;
  }
  if (!window) {
    window = new TManualWindow(index, page, parent);
  } else {
    window->Open(page);
  }
  window->show();
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
  return window;
}

void TManualWindow::Open(const QString& page) {
  const QUrl base = QUrl::fromLocalFile(QDir(folder).filePath("index.html"));
  browser->setSource(base.resolved(QUrl(page)));
}

QUrl TManualWindow::Source() const {
  return browser->source();
}

void TManualWindow::FindText(bool backward) {
  const QString text = findField->text();
  if (text.isEmpty()) return;
  const QTextDocument::FindFlags flags =
      backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (browser->find(text, flags)) return;
  // Once round the page: from the other end.
  QTextCursor cursor = browser->textCursor();
  cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
  browser->setTextCursor(cursor);
  browser->find(text, flags);
}

void TManualWindow::ShowTitle() {
  const QString title = browser->documentTitle();
  setWindowTitle(title.isEmpty() ? QString("KELDA User's Manual")
                                 : "KELDA User's Manual - " + title);
}

}  // namespace kelda
