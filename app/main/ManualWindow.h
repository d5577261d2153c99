// "KELDA User's Manual": the user's manual inside the program, a window that
// shows the HTML manual shipped with the program (manual/index.html beside the
// program, or in the installed shared folder), with back and forward, the
// contents, find, and the page in the desktop's browser.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QTextBrowser;

namespace kelda {

// The pages the Help menu opens.
inline constexpr const char* kManualContentsPage = "index.html";
inline constexpr const char* kManualMethodsPage = "capacity.html";

class TManualWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own above `parent` (closed with it); shows `page` of the
  // manual whose start page is `indexFile`.
  TManualWindow(const QString& indexFile, const QString& page, QWidget* parent = nullptr);

  // Shows `page` ("capacity.html", "input.html#water-table") of the manual
  // whose start page is `indexFile` in the one manual window of `parent`, creating the window when
  // there is none, and brings it to the front. When the manual is not installed, tells so in a
  // message box that names where it was looked for and returns null.
  static TManualWindow* ShowPage(QWidget* parent, const QString& indexFile, const QString& page);

  // Shows a page of the manual, given relative to the manual's folder.
  void Open(const QString& page);
  QTextBrowser* Browser() const { return browser; }
  // The page shown, as a file URL.
  QUrl Source() const;

 private:
  // Finds the text of the find field after (or, `backward`, before) the cursor,
  // going round the page once.
  void FindText(bool backward);
  void ShowTitle();

  QTextBrowser* browser;
  QLineEdit* findField;
  QString folder;
};

}  // namespace kelda
