/*
 * A dialog lists the graphs a caller offers, lets the user tick them, and writes the ticked ones
 * to an Excel workbook through kelda::xlsx::WriteExportWorkbook. Each time the dialog is shown,
 * FormActivate rebuilds the list from the sources callback and keeps graphs_ parallel to the list
 * rows, while the check boxes decide whether Generate is enabled. Generate converts the ticked
 * graphs with GraphForExport, asks for a path through the AskPath and DefaultPath callbacks, and
 * reports progress, cancel, failure or success.
 */
#include "graphs/SpreadsheetExportDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "graphs/GraphModel.h"

namespace {

// An axis title: the caption, then its unit codes expanded, in brackets.
std::string AxisTitle(const QString& caption, const QString& units, int system) {
  // A caption without units stays bare; otherwise its unit codes, expanded for the graph's unit
  // system, follow in brackets.
  if (units.isEmpty()) return caption.toStdString();
  return (caption + " (" + ExpandUnits(units, system) + ")").toStdString();
}

}  // namespace

kelda::xlsx::ExportGraph GraphForExport(const TGraphPlot& graph) {
  kelda::xlsx::ExportGraph out;
  out.caption = graph.Caption.toStdString();
  out.xTitle = AxisTitle(graph.XCaption, graph.XUnits, graph.Units());
  out.yTitle = AxisTitle(graph.YCaption, graph.YUnits, graph.Units());
  out.xOnTop = graph.XOnTop;
  out.curves.reserve(static_cast<size_t>(graph.LineCount()));
  for (int i = 0; i < graph.LineCount(); ++i) {
    const TLine& line = graph.Lines(i);
    kelda::xlsx::ExportCurve curve;
    curve.name = line.LineName().toStdString();
    // The curve's colour in the graph window, when every curve is active.
    curve.color = static_cast<long>(CurveColor(i).rgb() & 0xFFFFFF);
    // Points are copied as x, y pairs in the line's own order.
    curve.points.reserve(line.Points().size());
    for (const TFloatPoint& p : line.Points()) curve.points.push_back({p.x, p.y});
    out.curves.push_back(std::move(curve));
  }
  return out;
}

TSpreadsheetExportDialog::TSpreadsheetExportDialog(std::function<std::vector<TExportSource>()> sources, QWidget* parent)
    : QDialog(parent), sources_(std::move(sources)) {
  setWindowTitle("Export to Excel");
  auto* group = new QGroupBox("Available Plots", this);
  list_ = new QListWidget(group);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(list_);

  markers_ = new QCheckBox("Add markers in plots", this);
  markers_->setChecked(true);
  auto* selectAll = new QPushButton("Select All", this);
  auto* unselectAll = new QPushButton("Unselect All", this);
  generate_ = new QPushButton("Generate Excel File", this);
  auto* close = new QPushButton("Close Window", this);

  auto* texts = new QLabel(
      "An Excel instance (if available) will open. \n"
      "Please wait until all the data has been exported to Excel.",
      this);
  written_ = new QLabel(this);
  written_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  written_->setWordWrap(true);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(markers_);
  buttons->addWidget(selectAll);
  buttons->addWidget(unselectAll);
  buttons->addStretch();
  buttons->addWidget(generate_);
  buttons->addWidget(close);
  auto* top = new QHBoxLayout;
  top->addWidget(group, 1);
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(texts);
  layout->addWidget(written_);
  resize(560, 460);

  // Ticking or unticking an item re-evaluates whether Generate is enabled.
  connect(list_, &QListWidget::itemChanged, this, [this] { UpdateGenerate(); });
  connect(selectAll, &QPushButton::clicked, this, &TSpreadsheetExportDialog::Button1Click);
  connect(unselectAll, &QPushButton::clicked, this, &TSpreadsheetExportDialog::Button2Click);
  connect(generate_, &QPushButton::clicked, this, &TSpreadsheetExportDialog::Button3Click);
  connect(close, &QPushButton::clicked, this, &TSpreadsheetExportDialog::Button4Click);

  // These default callbacks open a save dialog proposing "plots.xlsx"; Button3Click uses each one
  // only when it is set.
  AskPath = [this](const QString& proposed) {
    return QFileDialog::getSaveFileName(this, "Export to Excel", proposed,
                                        "Excel workbook (*.xlsx);;All files (*)");
  };
  DefaultPath = [] { return QString("plots.xlsx"); };
}

void TSpreadsheetExportDialog::showEvent(QShowEvent* event) {
  // The list is rebuilt before the base class shows the dialog.
  FormActivate();
  QDialog::showEvent(event);
}

void TSpreadsheetExportDialog::FormActivate() {
  // Signals are blocked so that clearing and adding checked items does not fire itemChanged for
  // each row; UpdateGenerate runs once at the end.
  const QSignalBlocker blocker(list_);
  list_->clear();
  graphs_.clear();
  indices_.clear();
  // Without a sources callback the list stays empty and Generate is disabled.
  const std::vector<TExportSource> all = sources_ ? sources_() : std::vector<TExportSource>{};
  for (size_t n = 0; n < all.size(); ++n) {
    // Unavailable sources and null graphs are skipped, so list row i always matches graphs_[i],
    // which Button3Click relies on.
    if (!all[n].available || !all[n].graph) continue;
    auto* item = new QListWidgetItem(all[n].graph->Caption, list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    graphs_.push_back(all[n].graph);
    // indices_ keeps the 1-based position in the full source list: if source 0 is skipped and
    // source 1 is listed, row 0 records 2.
    indices_.push_back(static_cast<int>(n) + 1);
  }
  UpdateGenerate();
}

void TSpreadsheetExportDialog::UpdateGenerate() {
  bool any = false;
  // Generate is enabled only while at least one row is checked, and an empty list disables it.
  for (int i = 0; i < list_->count(); ++i) any = any || list_->item(i)->checkState() == Qt::Checked;
  generate_->setEnabled(any);
}

void TSpreadsheetExportDialog::SetAllChecked(bool checked) {
  const QSignalBlocker blocker(list_);
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    // Every item FormActivate adds is enabled, so this test passes for all the rows it creates.
    if (item->flags() & Qt::ItemIsEnabled)
      item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
  UpdateGenerate();
}

void TSpreadsheetExportDialog::Button1Click() {
  SetAllChecked(true);
}
void TSpreadsheetExportDialog::Button2Click() {
  SetAllChecked(false);
}
void TSpreadsheetExportDialog::Button4Click() {
  close();
}

void TSpreadsheetExportDialog::Button3Click() {
  std::vector<kelda::xlsx::ExportGraph> chosen;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->checkState() == Qt::Checked)
      chosen.push_back(GraphForExport(*graphs_[static_cast<size_t>(i)]));
  // Nothing is asked for or written when no row is ticked.
  if (chosen.empty()) return;

  QString path = AskPath ? AskPath(DefaultPath ? DefaultPath() : QString()) : QString();
  if (path.isEmpty()) return;
  // A path without a suffix gets .xlsx, so "report" becomes "report.xlsx".
  if (QFileInfo(path).suffix().isEmpty()) path += ".xlsx";

  QProgressDialog progress("Exporting plots...", "Cancel", 0, static_cast<int>(chosen.size()),
                           this);
  progress.setWindowTitle("Export to Excel");
  progress.setWindowModality(Qt::WindowModal);
  // The window-modal progress dialog appears only if the export lasts longer than 300 ms.
  progress.setMinimumDuration(300);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const kelda::xlsx::ExportOutcome outcome = kelda::xlsx::WriteExportWorkbook(
      path.toStdString(), chosen, markers_->isChecked(), [&](int k, const std::string& caption) {
        // k is treated as 1-based: "plot 1 of 3" sets the bar to 0, and the bar is filled only
        // after the writer returns.
        progress.setValue(k - 1);
        progress.setLabelText(QString("Writing plot %1 of %2: %3")
                                  .arg(k)
                                  .arg(chosen.size())
                                  .arg(QString::fromStdString(caption)));
        // Processing events here lets a click on Cancel be seen, and the callback returns false
        // from then on.
        QApplication::processEvents();
        return !progress.wasCanceled();
      });
  progress.setValue(static_cast<int>(chosen.size()));
  // The wait cursor is restored before any message box below appears.
  QApplication::restoreOverrideCursor();

  // A cancelled export ends silently, leaving lastWritten_ and the label as they were.
  if (outcome.cancelled) return;
  if (!outcome.written) {
    QMessageBox::critical(
        this, "Export to Excel",
        QString("The workbook could not be written to\n%1\n\n%2")
            .arg(QDir::toNativeSeparators(path), QString::fromStdString(outcome.error)));
    return;
  }
  lastWritten_ = path;
  written_->setText("Last workbook written: " + QDir::toNativeSeparators(path));
  // The workbook is opened with the system's handler only when OpenWhenWritten is set.
  if (OpenWhenWritten) QDesktopServices::openUrl(QUrl::fromLocalFile(path));

  QString message = "Export to Excel Completed\rThe workbook was written to " +
                    QDir::toNativeSeparators(path) + "\r";
  // When more255 is set, the message adds a note that some plots show only 255 series.
  if (outcome.more255)
    message += "Some plots show only 255 series because Excel limitation \rPlease check \r";
  QMessageBox::information(this, "Export to Excel", message);
}
