// "Export to Excel": chooses result graphs and writes them into a spreadsheet
// workbook, one data sheet and one chart sheet per graph.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "graphs/ExportWorkbook.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TGraphPlot;

// One graph in the export order, with whether its Graphics menu item is enabled.
struct TExportSource {
  const TGraphPlot* graph = nullptr;
  bool available = false;
};

// A graph as the workbook shows it: captions, axis titles with expanded
// units ("Load (tons)"), the axis orientation and every curve.
kelda::xlsx::ExportGraph GraphForExport(const TGraphPlot& graph);

class TSpreadsheetExportDialog : public QDialog {
  Q_OBJECT
 public:
  // `sources` gives the 26 graphs in the export order each time the dialog is shown.
  explicit TSpreadsheetExportDialog(std::function<std::vector<TExportSource>()> sources,
                      QWidget* parent = nullptr);

  // Where the workbook goes: asked with a save dialog that starts at
  // DefaultPath(); an empty answer cancels. Replaceable for automation.
  std::function<QString(const QString& proposed)> AskPath;
  // The project's folder and name with the extension .xlsx.
  std::function<QString()> DefaultPath;
  // Open the written workbook with the desktop's default application.
  bool OpenWhenWritten = true;

  QListWidget* CheckListBoxPlots() const { return list_; }
  QCheckBox* MarkersBox() const { return markers_; }
  QPushButton* GenerateButton() const { return generate_; }
  const std::vector<int>& Indices() const { return indices_; }
  // The file the last export wrote; empty when none was written.
  QString LastWritten() const { return lastWritten_; }

  void FormActivate();
  void Button1Click();  // select all
  void Button2Click();  // unselect all
  void Button3Click();  // generate
  void Button4Click();  // close

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetAllChecked(bool checked);
  void UpdateGenerate();

  std::function<std::vector<TExportSource>()> sources_;
  std::vector<const TGraphPlot*> graphs_;  // by list entry
  std::vector<int> indices_;               // graph number (1..26) by list entry
  QListWidget* list_;
  QCheckBox* markers_;
  QPushButton* generate_;
  QLabel* written_;
  QString lastWritten_;
};
