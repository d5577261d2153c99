#include "main/ResultsSummary.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>

#include "graphs/ResultGraphsBuilder.h"
#include "main/TextPrinting.h"

namespace {

// The engine's constants: feet per metre, cubic yards per cubic metre, and
// pi as the capacity analysis takes it.
constexpr double kFeetPerMetre = 3.2808;
constexpr double kCubicYardsPerCubicMetre = 1.3078;
constexpr double kPi = 3.142;

enum TColumn {
  kCase,
  kStem,
  kBase,
  kLength,
  kSide,
  kBaseResistance,
  kTotal,
  kDesign,
  kVolume,
  kPerVolume,
  kTrend,
  kUpper,
  kLower,
  kColumnCount
};

// The movement at the load of a line as a cell.
QString MovementCell(const TSummaryRow& row, int line) {
  if (!row.computed[line]) return QString();
  if (row.movement[line]) return SummaryFigure(*row.movement[line]);
  return row.beyond[line] ? QStringLiteral("beyond curve") : QString();
}

QString Escaped(const QString& text) {
  return text.toHtmlEscaped();
}

}  // namespace

QString SummaryFigure(double value) {
  if (!std::isfinite(value)) return QString();
  if (value == 0) return QStringLiteral("0");
  const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(value))));
  const int decimals = std::max(0, 2 - magnitude);
  QString text = QString::number(value, 'f', decimals);
  if (text.startsWith("-") && text.toDouble() == 0) text.remove(0, 1);
  return text;
}

double ConcreteVolume(double stem, double length, double ratio, double bellAngle) {
  double bellHeight = 0, bellVolume = 0;
  if (ratio != 0 && ratio != 1) {
    const double base = stem * ratio;
    const double toe = stem <= 3.52 ? 0.25 : 0.5;
    const bool flared = bellAngle > 0 && bellAngle <= 90;
    bellHeight = (flared ? (base - stem) / (2 * std::tan(bellAngle / 57.29)) : 0) + toe;
    const double baseArea = kPi / 4 * base * base;
    bellVolume = (baseArea * toe + kPi / 3 * (bellHeight - toe) *
                                       (stem * stem / 4 + base * base / 4 + stem * base / 4)) /
                 27;
  }
  return (length - bellHeight) * kPi / 4 * stem * stem / 27 + bellVolume;
}

std::optional<double> MovementAtLoad(const std::vector<TFloatPoint>& curve, double load) {
  double previousLoad = 0, previousMovement = 0;
  if (load <= 0) return 0.0;
  for (const TFloatPoint& p : curve) {
    const double pointLoad = static_cast<double>(p.x);
    const double pointMovement = static_cast<double>(p.y);
    if (pointLoad >= load && pointLoad > previousLoad)
      return previousMovement + (load - previousLoad) * (pointMovement - previousMovement) /
                                    (pointLoad - previousLoad);
    if (pointLoad > previousLoad) {
      previousLoad = pointLoad;
      previousMovement = pointMovement;
    }
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

TResultsSummary::TResultsSummary(const kelda::core::PlotDataRead& results, const QString& title)
    : project_(results.results.project), title_(title) {
  const bool si = project_.fUnits == 2;
  const kelda::core::PlotUnits report{si};
  const double toFeet = si ? kFeetPerMetre : 1;
  const double ratio = static_cast<double>(project_.RATIO);
  const double bellAngle = static_cast<double>(project_.BELANGL);
  const double designLoad = static_cast<double>(project_.LPD);
  const bool belled = ratio != 0 && ratio != 1;
  double best = 0;
  for (const kelda::CaseResult& c : results.results.cases) {
    TSummaryRow row;
    row.caseNumber = c.number;
    row.lengthCase = c.lengthCase;
    row.diameterCase = c.diameterCase;
    row.stemDiameter = report.length(c.shaft.stemDiameter);
    row.baseDiameter = belled ? row.stemDiameter * ratio : row.stemDiameter;
    // The design length: the last computed row.
    if (!c.rows.empty()) {
      const kelda::CapacityRow& design = c.rows.back();
      row.designLength = report.length(design.length);
      row.QS = report.force(design.side);
      row.QB = report.force(design.base);
      row.QU = report.force(design.total);
      row.designCapacity =
          static_cast<double>(DesignValues(design, results.rowsHoldDesignValues, project_)[2]);
    }
    const double cubicYards =
        ConcreteVolume(row.stemDiameter * toFeet, row.designLength * toFeet, ratio, bellAngle);
    row.volume = si ? cubicYards / kCubicYardsPerCubicMetre : cubicYards;
    row.perVolume = row.volume > 0 ? row.QU / row.volume : 0;
    // Under the design-load method the movements are read at that load;
    // under the shaft-length method at the case's own design capacity.
    row.designLoad = project_.METHOD == 1 && designLoad > 0 ? designLoad : row.designCapacity;
    for (int line = 0; line < 3; ++line) {
      row.computed[line] = static_cast<size_t>(line) < c.curves.size();
      if (!row.computed[line]) continue;
      std::vector<TFloatPoint> curve;
      for (const kelda::LoadSettlementPoint& p : c.curves[static_cast<size_t>(line)])
        curve.push_back(TFloatPoint{p.topLoad, p.topMovement});
      row.movement[line] = MovementAtLoad(curve, row.designLoad);
      row.beyond[line] = !row.movement[line];
    }
    if (row.computed[1]) hasBounds_ = true;
    if (row.perVolume > best) {
      best = row.perVolume;
      mostEfficient_ = static_cast<int>(rows_.size());
    }
    rows_.push_back(row);
  }
  for (int c = 0; c < kColumnCount; ++c)
    if (hasBounds_ || (c != kUpper && c != kLower)) columns_.push_back(c);
}

int TResultsSummary::ColumnCount() const {
  return static_cast<int>(columns_.size());
}

QString TResultsSummary::Header(int column) const {
  if (column < 0 || column >= ColumnCount()) return QString();
  const bool si = project_.fUnits == 2;
  const QString length = si ? "(m)" : "(ft)";
  const QString force = si ? "(kN)" : "(tons)";
  const QString movement = si ? "(m)" : "(in)";
  switch (columns_[static_cast<size_t>(column)]) {
    case kCase:
      return "Case";
    case kStem:
      return "Stem\ndiameter\n" + length;
    case kBase:
      return "Base\ndiameter\n" + length;
    case kLength:
      return "Design\nlength\n" + length;
    case kSide:
      return "QS\n" + force;
    case kBaseResistance:
      return (project_.KCYCL > 1 ? "WT\n" : "QB\n") + force;
    case kTotal:
      return "QU\n" + force;
    case kDesign:
      return (project_.NLRFD == 1 ? "LRFD QU\n" : "QDN\n") + force;
    case kVolume:
      return si ? "Volume\n(cu m)" : "Volume\n(cu yd)";
    case kPerVolume:
      return si ? "QU/Volume\n(kN/cu m)" : "QU/Volume\n(tons/cu yd)";
    case kTrend:
      return "Movement,\ntrend\n" + movement;
    case kUpper:
      return "Movement,\nupper bound\n" + movement;
    case kLower:
      return "Movement,\nlower bound\n" + movement;
  }
  return QString();
}

QString TResultsSummary::HeaderLine(int column) const {
  return Header(column).replace('\n', ' ');
}

QString TResultsSummary::Cell(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= ColumnCount())
    return QString();
  const TSummaryRow& r = rows_[static_cast<size_t>(row)];
  switch (columns_[static_cast<size_t>(column)]) {
    case kCase:
      return QString::number(r.caseNumber);
    case kStem:
      return FormatGeneral(r.stemDiameter, 4);
    case kBase:
      return FormatGeneral(r.baseDiameter, 4);
    case kLength:
      return SummaryFigure(r.designLength);
    case kSide:
      return SummaryFigure(r.QS);
    case kBaseResistance:
      return SummaryFigure(r.QB);
    case kTotal:
      return SummaryFigure(r.QU);
    case kDesign:
      return SummaryFigure(r.designCapacity);
    case kVolume:
      return SummaryFigure(r.volume);
    case kPerVolume:
      return SummaryFigure(r.perVolume);
    case kTrend:
      return MovementCell(r, 0);
    case kUpper:
      return MovementCell(r, 1);
    case kLower:
      return MovementCell(r, 2);
  }
  return QString();
}

QStringList TResultsSummary::Notes() const {
  QStringList notes;
  const bool si = project_.fUnits == 2;
  const QString force = si ? " kN" : " tons";
  const QString length = si ? " m" : " ft";
  if (!title_.trimmed().isEmpty()) notes << title_.trimmed();
  if (project_.METHOD == 1 && project_.LPD > 0)
    notes << "Head movements at the design load of " +
                 SummaryFigure(static_cast<double>(project_.LPD)) + force +
                 ", read on each case's load-settlement curves.";
  else if (project_.NLRFD == 1)
    notes << "Head movements at each case's factored capacity LRFD QU, read on its "
             "load-settlement curves.";
  else
    notes << "Head movements at each case's allowable capacity QDN, read on its "
             "load-settlement curves.";
  if (mostEfficient_ >= 0) {
    const TSummaryRow& r = rows_[static_cast<size_t>(mostEfficient_)];
    notes << "Most efficient shaft (largest QU per volume of concrete), highlighted: case " +
                 QString::number(r.caseNumber) + ", stem diameter " +
                 FormatGeneral(r.stemDiameter, 4) + length + ", design length " +
                 SummaryFigure(r.designLength) + length + ".";
  }
  notes << "Figures as the plot data file holds them, to three significant digits; the "
           "report gives them in full.";
  return notes;
}

QString TResultsSummary::TabSeparated(const std::vector<int>& rows) const {
  const int columnCount = ColumnCount();
  QStringList header;
  for (int c = 0; c < columnCount; ++c) header << HeaderLine(c);
  QString text = header.join('\t') + '\n';
  std::vector<int> chosen = rows;
  if (chosen.empty())
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) chosen.push_back(r);
  for (int r : chosen) {
    QStringList cells;
    for (int c = 0; c < columnCount; ++c) cells << Cell(r, c);
    text += cells.join('\t') + '\n';
  }
  return text;
}

QString TResultsSummary::Html() const {
  QString html = "<html><body>";
  const QStringList notes = Notes();
  html += "<h3>Results Summary</h3>";
  for (const QString& n : notes) html += "<p>" + Escaped(n) + "</p>";
  html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>";
  const int columnCount = ColumnCount();
  for (int c = 0; c < columnCount; ++c)
    html += "<th>" + Escaped(Header(c)).replace("\n", "<br>") + "</th>";
  html += "</tr>";
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    const bool best = r == mostEfficient_;
    html += best ? "<tr style=\"background-color:#d8efd8; font-weight:bold\">" : "<tr>";
    for (int c = 0; c < columnCount; ++c)
      html += "<td align=\"right\">" + Escaped(Cell(r, c)) + "</td>";
    html += "</tr>";
  }
  html += "</table></body></html>";
  return html;
}

// ---------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------

TResultsSummaryWindow::TResultsSummaryWindow(QWidget* parent) : QWidget(parent) {
  setObjectName("ResultsSummary");
  setWindowTitle("Results Summary");
  auto* layout = new QVBoxLayout(this);
  notes_ = new QLabel(this);
  notes_->setWordWrap(true);
  notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(notes_);

  table_ = new QTableWidget(this);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  table_->setWordWrap(false);
  table_->setAlternatingRowColors(false);
  layout->addWidget(table_, 1);
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (OpenCaseGraph) OpenCaseGraph(row);
  });

  buttonRow_ = new QWidget(this);
  auto* buttons = new QHBoxLayout(buttonRow_);
  buttons->setContentsMargins(0, 0, 0, 0);
  auto* hint = new QLabel("Double-click a case for its load-settlement graph.", buttonRow_);
  buttons->addWidget(hint, 1);
  graphButton_ = new QPushButton("Load-Settlement &Graph", buttonRow_);
  reportButton_ = new QPushButton("Show in &Report", buttonRow_);
  auto* copyButton = new QPushButton("&Copy", buttonRow_);
  auto* printButton = new QPushButton("&Print...", buttonRow_);
  for (QPushButton* b : {graphButton_, reportButton_, copyButton, printButton}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addWidget(buttonRow_);
  connect(graphButton_, &QPushButton::clicked, this, &TResultsSummaryWindow::GraphClick);
  connect(reportButton_, &QPushButton::clicked, this, &TResultsSummaryWindow::ReportClick);
  connect(copyButton, &QPushButton::clicked, this, &TResultsSummaryWindow::CopyClick);
  connect(printButton, &QPushButton::clicked, this, &TResultsSummaryWindow::Print);

  // Ctrl+C copies the table rows, not one cell.
  auto* copy = new QAction(this);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copy, &QAction::triggered, this, &TResultsSummaryWindow::CopyClick);
  addAction(copy);
  resize(1000, 420);
}

void TResultsSummaryWindow::SetSummary(const TResultsSummary& summary) {
  summary_ = summary;
  notes_->setText(summary_.Notes().join('\n'));
  const int columns = summary_.ColumnCount();
  const int rows = static_cast<int>(summary_.Rows().size());
  table_->clear();
  table_->setColumnCount(columns);
  table_->setRowCount(rows);
  QStringList headers;
  for (int c = 0; c < columns; ++c) headers << summary_.Header(c);
  table_->setHorizontalHeaderLabels(headers);
  QFont bold = table_->font();
  bold.setBold(true);
  const QColor highlight(216, 239, 216);
  for (int r = 0; r < rows; ++r) {
    const bool best = r == summary_.MostEfficient();
    for (int c = 0; c < columns; ++c) {
      auto* item = new QTableWidgetItem(summary_.Cell(r, c));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (best) {
        item->setFont(bold);
        item->setBackground(highlight);
        item->setToolTip("Most efficient shaft: the largest QU per volume of concrete");
      }
      table_->setItem(r, c, item);
    }
  }
  table_->resizeColumnsToContents();
  if (summary_.MostEfficient() >= 0)
    table_->scrollToItem(table_->item(summary_.MostEfficient(), 0));
  graphButton_->setEnabled(rows > 0);
  reportButton_->setEnabled(rows > 0);
}

QSize TResultsSummaryWindow::PreferredSize() const {
  const QMargins margins = layout()->contentsMargins();
  const int spacing = layout()->spacing();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int frame = 2 * table_->frameWidth();
  const int width = std::max(table_->horizontalHeader()->length() + frame + scrollBar + 4,
                             buttonRow_->sizeHint().width()) +
                    margins.left() + margins.right();
  int rows = 0;
  for (int r = 0; r < std::min(table_->rowCount(), 12); ++r) rows += table_->rowHeight(r);
  const int tableHeight =
      table_->horizontalHeader()->sizeHint().height() + rows + frame + scrollBar;
  const int notesHeight = notes_->heightForWidth(width - margins.left() - margins.right());
  const int height = margins.top() + notesHeight + spacing + tableHeight + spacing +
                     buttonRow_->sizeHint().height() + margins.bottom();
  return {width, height};
}

std::vector<int> TResultsSummaryWindow::selectedRows() const {
  std::set<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows())
    rows.insert(index.row());
  return {rows.begin(), rows.end()};
}

int TResultsSummaryWindow::currentRow() const {
  const std::vector<int> rows = selectedRows();
  if (!rows.empty()) return rows.front();
  if (table_->currentRow() >= 0) return table_->currentRow();
  return summary_.MostEfficient() >= 0 ? summary_.MostEfficient() : 0;
}

void TResultsSummaryWindow::CopyClick() {
  QApplication::clipboard()->setText(summary_.TabSeparated(selectedRows()));
}

void TResultsSummaryWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName("Results Summary");
  if (RunPrintDialog(printer, this, SuggestedPdf ? SuggestedPdf() : QString())) PrintTo(printer);
}

void TResultsSummaryWindow::PrintTo(QPrinter& printer) const {
  QTextDocument document;
  QFont font = document.defaultFont();
  font.setPointSize(8);
  document.setDefaultFont(font);
  document.setHtml(summary_.Html());
  document.print(&printer);
}

void TResultsSummaryWindow::GraphClick() {
  if (OpenCaseGraph && !summary_.Rows().empty()) OpenCaseGraph(currentRow());
}

void TResultsSummaryWindow::ReportClick() {
  if (!ShowCaseInReport || summary_.Rows().empty()) return;
  ShowCaseInReport(summary_.Rows()[static_cast<size_t>(currentRow())].caseNumber);
}
