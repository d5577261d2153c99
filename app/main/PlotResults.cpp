// The main window's result graphs and the loading of the plot data file.
#include "main/PlotResults.h"

#include <QFile>
#include <QMessageBox>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "capacity/DiameterCases.h"

namespace {

struct TGraphSetup {
  const char* caption;
  const char* xCaption;
  const char* xUnits;
  const char* yCaption;
  const char* yUnits;
  bool xOnTop;
};

void Setup(TGraphPlot& g, const TGraphSetup& s) {
  g.Caption = s.caption;
  g.XCaption = s.xCaption;
  g.XUnits = s.xUnits;
  g.YCaption = s.yCaption;
  g.YUnits = s.yUnits;
  g.XOnTop = s.xOnTop;
}

// Curves and points beyond these counts are taken as a damaged file.
constexpr int kMaxCurves = 100000;
constexpr int kMaxPoints = 1000000;

class TPlotReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A number in the plain decimal or exponent form, whatever the locale.
bool ParseNumber(std::string_view word, double& value) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool IsInteger(std::string_view word) {
  double v = 0;
  return ParseNumber(word, v) && v == std::floor(v);
}

// The plot data file as a stream of blank-separated words, with the one
// line-oriented step of the layout: moving to the line after the last value.
// The file is read at once; words are kept as places in its text, with the
// first word of every line.
class TPlotWords {
 public:
  explicit TPlotWords(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      throw TPlotReadError(("Cannot open " + path).toStdString());
    text_ = file.readAll();
    const char* p = text_.constData();
    const size_t n = static_cast<size_t>(text_.size());
    firstWord_.push_back(0);
    for (size_t i = 0; i < n;) {
      const char c = p[i];
      if (c == '\n') {
        firstWord_.push_back(words_.size());
        ++i;
      } else if (IsBlank(c)) {
        ++i;
      } else {
        const size_t start = i;
        while (i < n && p[i] != '\n' && !IsBlank(p[i])) ++i;
        words_.push_back(std::string_view(p + start, i - start));
      }
    }
    firstWord_.push_back(words_.size());
  }

  std::string_view ReadWord() {
    if (next_ >= words_.size()) throw TPlotReadError("This file either invalid or incomplete.");
    last_ = next_++;
    lastLine_ = LineOf(last_, lastLine_);
    return words_[last_];
  }

  long double ReadFloat() {
    double v = 0;
    if (!ParseNumber(ReadWord(), v))
      throw Expected("A floating point number was expected but not found.");
    return v;
  }

  int ReadInteger() {
    double v = 0;
    if (!ParseNumber(ReadWord(), v) || v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0)
      throw Expected("An integer was expected but not found.");
    return static_cast<int>(v);
  }

  // Moves to the start of the line after the one that held the last value.
  void NextLine() {
    if (last_ == kNone) return;
    next_ = std::max(next_, firstWord_[lastLine_ + 1]);
  }

  // True when no value follows the position.
  bool AtEnd() const { return next_ >= words_.size(); }
  // The number of values after the position, and in the whole file.
  size_t WordsLeft() const { return words_.size() - std::min(next_, words_.size()); }
  size_t WordCount() const { return words_.size(); }

  // True when the next value starts a line.
  bool AtLineStart() const {
    if (AtEnd()) return true;
    return firstWord_[LineOf(next_, lastLine_)] == next_;
  }

  // True when the next line is a case header as the engine writes it: three
  // integers alone on their line, followed by the fixed first row of zeros.
  bool AtCurveHeader() const {
    if (AtEnd() || !AtLineStart()) return false;
    size_t line = LineOf(next_, lastLine_);
    if (WordCount(line) != 3) return false;
    for (size_t w = firstWord_[line]; w < firstWord_[line + 1]; ++w)
      if (!IsInteger(words_[w])) return false;
    ++line;
    while (line + 1 < firstWord_.size() && WordCount(line) == 0) ++line;
    if (line + 1 >= firstWord_.size()) return false;
    if (WordCount(line) != 7 && WordCount(line) != 5) return false;
    for (size_t w = firstWord_[line]; w < firstWord_[line + 1]; ++w) {
      double v = 1;
      if (!ParseNumber(words_[w], v) || v != 0) return false;
    }
    return true;
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  static bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
  }

  size_t WordCount(size_t line) const { return firstWord_[line + 1] - firstWord_[line]; }

  // The line that holds word w, searching forward from line `from`.
  size_t LineOf(size_t w, size_t from) const {
    size_t line = from;
    while (firstWord_[line + 1] <= w) ++line;
    return line;
  }

  TPlotReadError Expected(const char* what) const {
    return TPlotReadError(QString("Error on Line %1 Item %2\r%3")
                              .arg(lastLine_ + 1)
                              .arg(last_ - firstWord_[lastLine_] + 1)
                              .arg(what)
                              .toStdString());
  }

  QByteArray text_;
  std::vector<std::string_view> words_;
  std::vector<size_t> firstWord_;  // per line the index of its first word; one more at the end
  size_t next_ = 0;
  size_t last_ = kNone;
  size_t lastLine_ = 0;
};

// A count of items of which each takes at least `wordsPerItem` values of the
// rest of the file: a count the file cannot hold is damage, refused before
// anything is allocated for it.
int ReadCount(TPlotWords& in, int limit, size_t wordsPerItem = 1) {
  const int n = in.ReadInteger();
  if (n < 0 || n > limit || static_cast<size_t>(n) > in.WordsLeft() / wordsPerItem)
    throw TPlotReadError("This file either invalid or incomplete.");
  return n;
}

// Empties a graph and gives it n curves.
void ResetCurves(TGraphPlot& g, int n) {
  g.SetLineCount(0);
  g.SetLineCount(n);
}

void NameLoadDistribution(TResultGraphs& g, int units);

QString UnitName(const TPlotReadSettings& s) {
  return s.fUnits == 2 ? " m" : " ft";
}

// A block of t-z or q-w curves: the count, then per curve its header and its
// pairs; the first value of each pair is the ordinate.
void ReadCurveBlock(TPlotWords& in, TGraphPlot& g, const TPlotReadSettings& s, bool qw) {
  const int n = ReadCount(in, kMaxCurves, 3);
  ResetCurves(g, n);
  for (int i = 0; i < n; ++i) {
    TLine& line = g.Lines(i);
    in.ReadInteger();
    int points;
    if (qw) {
      const long double d = in.ReadFloat();
      points = ReadCount(in, kMaxPoints, 2);
      line.Name = "Dia=" + FormatGeneral(d, 15) + UnitName(s);
    } else {
      points = ReadCount(in, kMaxPoints, 2);
      const long double h = in.ReadFloat();
      line.Name = "H=" + FormatGeneral(h, 15) + UnitName(s);
    }
    line.SetCount(points);
    for (int j = 0; j < points; ++j) {
      line.Data(j).y = in.ReadFloat();
      line.Data(j).x = in.ReadFloat();
    }
  }
}

// One design chart: the settlement, then per diameter its length/load pairs,
// converted to feet and tons or metres and kilonewtons.
void ReadPltChart(TPlotWords& in, TGraphPlot& g, int nd, int np, const TPlotReadSettings& s) {
  // The settlement, then per diameter the diameter and np pairs.
  if (1 + static_cast<unsigned long long>(nd) * (1 + 2ULL * static_cast<unsigned>(np)) >
      in.WordsLeft())
    throw TPlotReadError("This file either invalid or incomplete.");
  ResetCurves(g, nd);
  g.SetCount(np);
  const bool si = s.fUnits == 2;
  const long double settlement = in.ReadFloat();
  g.Caption = "Design Chart (" + FormatGeneral(settlement, 15) + (si ? "-m" : "-in") + " movement)";
  g.UserCaption = g.Caption;
  for (int i = 0; i < nd; ++i) {
    TLine& line = g.Lines(i);
    const long double d = in.ReadFloat();
    line.Name =
        si ? "Dia=" + FormatGeneral(d, 15) + " m" : "Dia=" + FormatGeneral(d / 12, 15) + " ft";
    for (int j = 0; j < np; ++j) {
      line.Data(j).y = in.ReadFloat();
      line.Data(j).x = in.ReadFloat();
    }
    for (TFloatPoint& p : line.Points()) {
      if (si) {
        p.y /= 39.37L;
        p.x /= 224.82014388489208633L;
      } else {
        p.y /= 12;
        p.x /= 2000;
      }
    }
  }
}

void CopyCurve(const TGraphPlot& from, TGraphPlot& to, int curve) {
  if (from.LineCount() > 0) to.Lines(curve).Points() = from.Lines(0).Points();
}

}  // namespace

TResultGraphs::TResultGraphs(QObject* owner) : QObject(owner) {
  const char* depth = "Depth ";
  Setup(pltSkin,
        {"Ultimate Skin Friction vs Depth", "Ultimate Skin Friction ", "F2", depth, "L2", true});
  Setup(pltTip,
        {"Ultimate Tip Resistance vs Depth", "Ultimate Tip Resistance ", "F2", depth, "L2", true});
  Setup(pltTotal,
        {"Ultimate Total Capacity vs Depth", "Ultimate Total Capacity ", "F2", depth, "L2", true});
  Setup(pltAxial,
        {"Axial Load vs Settlement (averaged)", "Axial Load ", "F2", "Settlement ", "L", true});
  Setup(pltLoad, {"Load Distribution", "Total Capacity ", "F2", depth, "L2", true});
  Setup(pltCombine, {"Combined Plots vs Depth (ultimate)", "Ultimate Axial Capacity", "F2", "Depth",
                     "L2", true});
  Setup(pltCombineD, {"Combined Plots vs Depth (ASD/LRFD)", "Axial Capacity w/F. S.", "F2", "Depth",
                      "L2", true});
  Setup(FSpltSkin,
        {"ASD/LRFD Skin Friction vs Depth ", "Skin Friction w/F.S.", "F2", "Depth", "L2", true});
  Setup(FSpltTip,
        {"ASD/LRFD Tip Resistance vs Depth ", "Tip Resistance w/F.S.", "F2", "Depth", "L2", true});
  Setup(FSpltTotal,
        {"ASD/LRFD Total Capacity vs Depth", "Total Capacity w/F.S.", "F2", "Depth", "L2", true});
  Setup(pltUpper, {"Axial Load vs Settlement (upper bound)", "Axial Load (upper bound)", "F2",
                   "Settlement", "L", true});
  Setup(pltLower, {"Axial Load vs Settlement (lower bound)", "Axial Load (lower bound)", "F2",
                   "Settlement", "L", true});
  Setup(pltCombinedSettle,
        {"Combined Plots of Load vs Settlement", "Axial Load", "F2", "Settlement", "L", true});
  for (int k = 0; k < 10; ++k) {
    const QByteArray caption = k < 9 ? QByteArray("Design Chart ") + QByteArray::number(k + 1)
                                     : QByteArray("Design Chart  10");
    Setup(PltChart[k], {caption.constData(), "Axial Capacity", "F2", "Depth", "L2", true});
  }
  Setup(pltQw, {"Q-w curves (averaged)", "Tip Displacement, w", "L", "Tip Load, Q", "F2", false});
  Setup(pltTz, {"t-z curves (averaged)", "Axial Displacement, z", "L", "Unit Load Transfer, t",
                "F/L^2", false});
  Setup(pltTzAdd, {"Additional t-z curves (averaged)", "Axial Displacement, z", "L",
                   "Unit Load Transfer, t", "F/L^2", false});
}

std::vector<TGraphPlot*> TResultGraphs::All() {
  std::vector<TGraphPlot*> all = {
      &pltSkin,   &pltTip,   &pltTotal,   &pltAxial, &pltLoad,  &pltCombine,       &pltCombineD,
      &FSpltSkin, &FSpltTip, &FSpltTotal, &pltUpper, &pltLower, &pltCombinedSettle};
  for (TGraphPlot& g : PltChart) all.push_back(&g);
  all.push_back(&pltQw);
  all.push_back(&pltTz);
  all.push_back(&pltTzAdd);
  return all;
}

std::vector<TGraphPlot*> TResultGraphs::DepthGraphs() {
  return {&FSpltSkin, &FSpltTip, &FSpltTotal, &pltSkin,
          &pltTip,    &pltTotal, &pltCombine, &pltCombineD};
}

void TResultGraphs::SetWorkspace(QMdiArea* workspace) {
  workspace_ = workspace;
  for (TGraphPlot* g : All()) g->Workspace = workspace;
  for (auto& [index, g] : caseGraphs_) g->Workspace = workspace;
}

void TResultGraphs::SetSaveFolder(const std::function<QString()>& folder) {
  saveFolder_ = folder;
  for (TGraphPlot* g : All()) g->SaveFolder = folder;
  for (auto& [index, g] : caseGraphs_) g->SaveFolder = folder;
}

TGraphPlot* TResultGraphs::CaseSettlementGraph(size_t index) {
  if (index >= Cases.size()) return nullptr;
  std::unique_ptr<TGraphPlot>& graph = caseGraphs_[index];
  if (graph) return graph.get();
  const TPlotCase& c = Cases[index];
  const int units = pltAxial.Units();
  const QString length = units == 2 ? " m" : " ft";
  graph = std::make_unique<TGraphPlot>();
  Setup(*graph, {"", "Axial Load ", "F2", "Settlement ", "L", true});
  graph->Caption = "Axial Load vs Settlement, Case " + QString::number(c.number) +
                   " (Dia=" + FormatGeneral(c.stemDiameter, 4) + length +
                   ", L=" + FormatGeneral(c.designRow[0], 15) + length + ")";
  // The case is named on the picture too, printed or saved.
  graph->UserCaption = graph->Caption;
  static const char* const names[3] = {"  Trend (Averaged)", "  Upper Bound", "  Lower Bound"};
  const int lines = c.settlement[1].empty() ? 1 : 3;
  graph->SetLineCount(lines);
  graph->SetCount(16);
  for (int line = 0; line < lines; ++line) {
    graph->Lines(line).Name = names[line];
    const std::vector<TFloatPoint>& curve = c.settlement[line];
    for (size_t k = 0; k < curve.size() && k < 15; ++k)
      graph->Data(line, static_cast<int>(k) + 1) = curve[k];
  }
  graph->SetUnits(units);
  graph->Workspace = workspace_;
  graph->SaveFolder = saveFolder_;
  return graph.get();
}

void TResultGraphs::ClearCaseGraphs() {
  caseGraphs_.clear();
}

TGraphPlot* TResultGraphs::ByMenuIndex(int index) {
  TGraphPlot* order[] = {&pltSkin,   &pltTip,   &pltTotal,   &pltCombine,
                         &FSpltSkin, &FSpltTip, &FSpltTotal, &pltCombineD,
                         &pltAxial,  &pltUpper, &pltLower,   &pltCombinedSettle};
  if (index >= 0 && index < 12) return order[index];
  if (index >= 12 && index < 22) return &PltChart[index - 12];
  TGraphPlot* last[] = {&pltTz, &pltQw, &pltTzAdd, &pltLoad};
  if (index >= 22 && index < 26) return last[index - 22];
  return nullptr;
}

void TResultGraphs::HideAll() {
  for (TGraphPlot* g : All()) g->Hide();
  for (auto& [index, g] : caseGraphs_) g->Hide();
}

void AddLayersGraphPlot(TGraphPlot& graph, const TPlotReadSettings& s) {
  if (graph.LineCount() == 0 || graph.Count() == 0) return;
  const bool elevation = s.UseElevation == 1;
  const long double E = elevation ? s.ValElevation : 0;
  graph.SetLayerLineCount(0);
  graph.SetLayerLineCount(static_cast<int>(s.layers.size()));
  graph.SetLayerCount(1);
  graph.LayersTop = E;
  struct Kind {
    const char* name;
    int pattern;
  };
  static const Kind kinds[] = {{" SAND ", 7}, {" CLAY ", 1}, {" SHALE ", 8},
                               {" ROCK ", 9}, {" GW ", 12},  {" WEAK ROCK ", 10},
                               {" ROCK ", 9}, {" GW ", 11},  {" GRAVEL ", 12}};
  for (size_t r = 0; r < s.layers.size(); ++r) {
    TLine& line = graph.LayerLines(static_cast<int>(r));
    const int type = s.layers[r].soilType;
    if (type >= 1 && type <= 9) {
      line.Name = kinds[type - 1].name;
      line.Data(0).x = kinds[type - 1].pattern;
    } else {
      line.Name = "LAYER " + QString::number(r + 1);
      line.Data(0).x = 0;
    }
    line.Data(0).y = elevation ? E - s.layers[r].bottom : s.layers[r].bottom;
  }
}

namespace {

// The plot records of one case: its header, its depth rows (the depth as
// written and the six capacity values) and its load-settlement blocks (load
// and movement at the top).
struct TCaseBlock {
  int count = 0;
  int rows = 0;
  int indicator = 0;
  std::vector<std::array<long double, 7>> depthRows;
  std::vector<TFloatPoint> settlement[3];
};

void ReadCaseBlock(TPlotWords& in, TCaseBlock& block, const TPlotReadSettings& s) {
  const bool uplift = s.KCYCL > 1;
  const long double fst = s.FST > 0 ? s.FST : 1;
  const long double fsb = s.FSB > 0 ? s.FSB : 1;
  for (int j = 0; j < block.rows; ++j) {
    std::array<long double, 7> row;
    row[0] = in.ReadFloat();
    long double* x = row.data() + 1;
    if (s.Yesnewversion != 0) {
      for (int c = 0; c < 6; ++c) x[c] = in.ReadFloat();
      if (uplift) x[4] = x[1];
    } else {
      x[0] = in.ReadFloat();
      x[1] = in.ReadFloat();
      x[2] = in.ReadFloat();
      in.ReadFloat();
      x[3] = x[0] / fst;
      x[4] = uplift ? x[1] : x[1] / fsb;
      x[5] = x[3] + x[4];
    }
    block.depthRows.push_back(row);
  }
  const int lines = block.indicator > 2 ? 3 : 1;
  for (int b = 0; b < lines; ++b) {
    for (int k = 1; k <= 15; ++k) {
      TFloatPoint p;
      p.x = in.ReadFloat();
      p.y = in.ReadFloat();
      in.ReadFloat();
      in.ReadFloat();
      block.settlement[b].push_back(p);
    }
  }
}

// The capacity and load-settlement graphs from the chosen cases. Every curve
// gets as many points as the longest case has rows; a shorter one repeats
// its last row.
bool FillCurves(TResultGraphs& g, const std::vector<const TCaseBlock*>& cases,
                const TPlotReadSettings& s, size_t fileWords) {
  TGraphPlot* capacity[6] = {&g.pltSkin,   &g.pltTip,   &g.pltTotal,
                             &g.FSpltSkin, &g.FSpltTip, &g.FSpltTotal};
  TGraphPlot* settle[3] = {&g.pltAxial, &g.pltUpper, &g.pltLower};
  const bool elevation = s.UseElevation == 1;
  const long double E = elevation ? s.ValElevation : 0;
  const int n = static_cast<int>(cases.size());
  int points = 0;
  for (const TCaseBlock* b : cases)
    points = std::max(points, static_cast<int>(b->depthRows.size()));
  // Every curve is padded to the longest: a file whose cases differ wildly in
  // length (one long case among many short ones) would need far more points
  // than it has values. The engine's cases never come near this.
  if (static_cast<unsigned long long>(n) * static_cast<unsigned>(points) > 4 * fileWords + 1000)
    return false;
  for (TGraphPlot* c : capacity) {
    ResetCurves(*c, n);
    c->SetCount(points);
  }
  for (TGraphPlot* c : settle) {
    ResetCurves(*c, n);
    c->SetCount(16);
  }
  g.pltCombine.SetCount(points);
  g.pltCombineD.SetCount(points);
  g.pltCombinedSettle.SetCount(16);
  for (int i = 0; i < n; ++i) {
    const auto& rows = cases[i]->depthRows;
    for (int j = 0; j < points; ++j) {
      if (j >= static_cast<int>(rows.size())) {
        if (j > 0)
          for (TGraphPlot* c : capacity) c->Data(i, j) = c->Data(i, j - 1);
        continue;
      }
      const long double y = elevation ? E - rows[j][0] : rows[j][0];
      for (int c = 0; c < 6; ++c) capacity[c]->Data(i, j) = TFloatPoint{rows[j][c + 1], y};
    }
    if (points > 0) {
      TFloatPoint& tip = g.pltTip.Data(i, points - 1);
      if (tip.x < 0.0001L) tip.x = 0.00001L;
    }
    for (int b = 0; b < 3; ++b) {
      const auto& curve = cases[i]->settlement[b];
      for (size_t k = 0; k < curve.size() && k < 15; ++k) settle[b]->Data(i, int(k) + 1) = curve[k];
    }
  }
  return true;
}

// The stem diameters of the diameter cases of each length case, in project
// units, stepped as the analysis steps them in feet (capacity/DiameterCases.h),
// from DSTART by DIAMINCR with design charts (0.15 m or 0.5 ft when none is
// given) and by 0.5 ft otherwise.
std::vector<long double> DiameterCases(const TPlotReadSettings& s) {
  const long double toFeet = s.fUnits == 2 ? 3.2808L : 1;
  const bool charts = s.IChart > 0;
  const long double increment = s.DIAMINCR != 0 ? s.DIAMINCR : (s.fUnits == 2 ? 0.15L : 0.5L);
  const long double step = kelda::diameterStep(charts, increment * toFeet);
  const long double limit = std::max(s.DIALIM, s.DSTART) * toFeet;
  const size_t most = charts ? kelda::kMaxChartDiameters : kMaxCurves;
  long double d = s.DSTART * toFeet;
  std::vector<long double> diameters{s.DSTART};
  while (kelda::anotherDiameterCase(d, step, limit) && diameters.size() < most) {
    d += step;
    diameters.push_back(d / toFeet);
  }
  return diameters;
}

// Every case block as a case of the run: the diameter cases of the first
// length case, then those of the next, as the engine runs them.
std::vector<TPlotCase> PlotCases(const std::vector<TCaseBlock>& blocks,
                                 const std::vector<long double>& diameters) {
  std::vector<TPlotCase> cases;
  cases.reserve(blocks.size());
  const size_t nd = std::max<size_t>(diameters.size(), 1);
  for (size_t k = 0; k < blocks.size(); ++k) {
    const TCaseBlock& b = blocks[k];
    TPlotCase c;
    c.number = static_cast<int>(k) + 1;
    c.lengthCase = static_cast<int>(k / nd) + 1;
    c.diameterCase = static_cast<int>(k % nd) + 1;
    c.stemDiameter = diameters.empty() ? 0 : diameters[k % nd];
    c.indicator = b.indicator;
    if (!b.depthRows.empty()) c.designRow = b.depthRows.back();
    for (int line = 0; line < 3; ++line) c.settlement[line] = b.settlement[line];
    cases.push_back(std::move(c));
  }
  return cases;
}

void ReadPlotSections(TPlotWords& in, TResultGraphs& g, const TPlotReadSettings& s,
                      TPlotReadResult& result) {
  const bool elevation = s.UseElevation == 1;
  const bool uplift = s.KCYCL > 1;
  const long double E = elevation ? s.ValElevation : 0;
  for (TGraphPlot* d : g.DepthGraphs()) {
    d->YCaption = elevation ? "Elevation" : "Depth";
    d->Yreversed = elevation;
  }
  TGraphPlot* capacity[6] = {&g.pltSkin,   &g.pltTip,   &g.pltTotal,
                             &g.FSpltSkin, &g.FSpltTip, &g.FSpltTotal};
  TGraphPlot* settle[3] = {&g.pltAxial, &g.pltUpper, &g.pltLower};

  // No more curves than the file can hold (a case holds at least its 15
  // load-settlement rows of 4 values), however large the count.
  const int N = ReadCount(in, kMaxCurves);
  const int curvesHeld = static_cast<int>(std::min<size_t>(N, in.WordsLeft() / 60));
  for (TGraphPlot* c : capacity) ResetCurves(*c, curvesHeld);
  for (TGraphPlot* c : settle) ResetCurves(*c, curvesHeld);
  ResetCurves(g.pltLoad, 15);
  ResetCurves(g.pltCombine, 3);
  ResetCurves(g.pltCombineD, 3);
  ResetCurves(g.pltCombinedSettle, 3);

  if (s.NLRFD == 1) {
    g.FSpltSkin.XCaption = "LRFD Side Resistance ";
    g.FSpltTip.XCaption = "LRFD Tip Resistance ";
    g.FSpltTotal.XCaption = "LRFD Total Resistance ";
    g.pltCombineD.XCaption = "LRFD Resistance ";
  } else if (s.NLRFD == 2) {
    g.FSpltSkin.XCaption = "Side Resistance/F.S. ";
    g.FSpltTip.XCaption = "Tip Resistance/F.S. ";
    g.FSpltTotal.XCaption = "Total Resistance/F.S. ";
    g.pltCombineD.XCaption = "Resistance/F.S. ";
  }
  if (uplift) g.FSpltTip.XCaption = "Self-Weight";
  for (TGraphPlot* c : {&g.pltCombine, &g.pltCombineD}) {
    c->Lines(0).Name = "  Skin Friction";
    c->Lines(1).Name = uplift ? "  Self-Weight" : "  Tip Resistance";
    c->Lines(2).Name = "  Total Capacity";
  }
  g.pltCombinedSettle.Lines(0).Name = "  Trend (Averaged)";
  g.pltCombinedSettle.Lines(1).Name = "  Upper Bound";
  g.pltCombinedSettle.Lines(2).Name = "  Lower Bound";

  const int P = ReadCount(in, kMaxPoints);
  const int B = in.ReadInteger();
  result.ID2 = B;
  // The load distribution has P - 2 rows per block, no more than the file
  // has values.
  g.pltLoad.SetCount(static_cast<int>(std::min<size_t>(std::max(P - 2, 0), in.WordsLeft())));
  for (TGraphPlot* c : capacity) c->SetUnits(s.fUnits);
  for (TGraphPlot* c : settle) c->SetUnits(s.fUnits);

  // Every case of the run wrote a block with its own header: a run over
  // lengths and diameters writes one block per pair. The blocks are read
  // while a header follows (the count in the first header is not relied on:
  // files of earlier versions count only the diameters or only the lengths),
  // and the curves are chosen after.
  std::vector<TCaseBlock> blocks;
  try {
    TCaseBlock first;
    first.count = N;
    first.rows = P;
    first.indicator = B;
    blocks.push_back(std::move(first));
    while (true) {
      ReadCaseBlock(in, blocks.back(), s);
      if (blocks.size() >= static_cast<size_t>(kMaxCurves)) break;
      TCaseBlock next;
      if (in.AtCurveHeader()) {
        next.count = in.ReadInteger();
        next.rows = ReadCount(in, kMaxPoints);
        next.indicator = in.ReadInteger();
      } else if (blocks.size() < static_cast<size_t>(N) && !in.AtLineStart()) {
        // A file whose numbers do not follow the engine's lines: the header
        // says how many curves there are.
        next.count = in.ReadInteger();
        next.rows = ReadCount(in, kMaxPoints);
        next.indicator = in.ReadInteger();
      } else {
        break;
      }
      blocks.push_back(std::move(next));
    }
  } catch (const TPlotReadError&) {
    // The graphs keep what was read before the failure.
    std::vector<const TCaseBlock*> all;
    for (const TCaseBlock& b : blocks) all.push_back(&b);
    FillCurves(g, all, s, in.WordCount());
    throw;
  }

  for (int k = 0; k < 10; ++k) ResetCurves(g.PltChart[k], 0);
  int chartDiameters = 0;
  if (s.IChart == 1) {
    const int T = ReadCount(in, kMaxCurves);
    chartDiameters = ReadCount(in, kMaxCurves);
    const int NP = ReadCount(in, kMaxPoints);
    for (int k = 0; k < 10 && k < T; ++k) ReadPltChart(in, g.PltChart[k], chartDiameters, NP, s);
  }

  // The curves: with the variation of length, the first diameter of each
  // length case; otherwise the diameter cases of the first length case (as
  // many as the design charts have diameters when there are charts).
  std::vector<const TCaseBlock*> curves;
  const std::vector<long double> stems = DiameterCases(s);
  const size_t diameters = stems.size();
  if (s.IPENT != 0) {
    for (size_t k = 0; k < blocks.size(); k += diameters) curves.push_back(&blocks[k]);
  } else {
    size_t n = blocks.size();
    if (s.IChart == 1)
      n = std::min(n, chartDiameters > 0 ? static_cast<size_t>(chartDiameters) : diameters);
    for (size_t k = 0; k < n; ++k) curves.push_back(&blocks[k]);
  }
  if (!FillCurves(g, curves, s, in.WordCount()))
    throw TPlotReadError("This file either invalid or incomplete.");
  g.Cases = PlotCases(blocks, stems);
  const int curveCount = static_cast<int>(curves.size());

  // Curve names: by length with the variation of length, else by diameter.
  const bool si = s.fUnits == 2;
  const long double step = s.IChart > 0 ? s.DIAMINCR : (si ? 0.152L : 0.5L);
  for (int i = 0; i < curveCount; ++i) {
    QString name;
    if (s.IPENT != 0) {
      const TLine& skin = g.pltSkin.Lines(i);
      const long double y = skin.Count() > 0 ? skin.Data(skin.Count() - 1).y : 0;
      name = "L =" + FormatGeneral(elevation ? E - y : y, 15) + UnitName(s);
    } else {
      name = "Dia=" + FormatGeneral(s.DSTART + i * step, 15) + UnitName(s);
    }
    for (TGraphPlot* c : capacity) c->Lines(i).Name = name;
    for (TGraphPlot* c : settle) c->Lines(i).Name = name;
  }

  for (int c = 0; c < 3; ++c) {
    CopyCurve(*capacity[c], g.pltCombine, c);
    CopyCurve(*capacity[c + 3], g.pltCombineD, c);
    CopyCurve(*settle[c], g.pltCombinedSettle, c);
  }
  for (TGraphPlot* d : g.DepthGraphs()) AddLayersGraphPlot(*d, s);

  ResetCurves(g.pltTzAdd, 0);
  ResetCurves(g.pltTz, 0);
  ResetCurves(g.pltQw, 0);
  in.NextLine();
  if (in.AtEnd()) return;
  if (s.PrintTZCurves == 1) ReadCurveBlock(in, g.pltTzAdd, s, false);
  ReadCurveBlock(in, g.pltTz, s, false);
  ReadCurveBlock(in, g.pltQw, s, true);
  result.showtzcurves = true;

  in.NextLine();
  if (in.AtEnd()) return;
  const int segments = g.pltLoad.Count();
  for (int k = 0; k < 15; ++k) {
    TLine& line = g.pltLoad.Lines(k);
    for (int r = 0; r < segments; ++r) {
      line.Data(r).y = in.ReadFloat();
      line.Data(r).x = in.ReadFloat();
      in.ReadFloat();
    }
  }
  NameLoadDistribution(g, s.fUnits);
  result.showloadcurves = true;
}

// Each load distribution belongs to one step of the trend line of the first
// case: its curve is named by the load on the shaft head at that step (point
// k + 1 of the first averaged load-settlement curve, whose point 0 is the
// unloaded head). Without that curve the load of the top segment stands in.
void NameLoadDistribution(TResultGraphs& g, int units) {
  const TGraphPlot& trend = g.pltAxial;
  for (int k = 0; k < g.pltLoad.LineCount(); ++k) {
    TLine& line = g.pltLoad.Lines(k);
    long double head = 0;
    if (trend.LineCount() > 0 && trend.Lines(0).Count() > k + 1)
      head = trend.Data(0, k + 1).x;
    else if (line.Count() > 0)
      head = line.Data(line.Count() - 1).x;
    line.Name = HeadLoadName(head, units);
  }
}

}  // namespace

QString HeadLoadName(long double load, int units) {
  // Whole tons or kilonewtons from 100 up; smaller loads keep four
  // significant digits, without trailing zeros.
  const double v = static_cast<double>(load);
  QString number;
  if (!std::isfinite(v))
    number = QString::number(v);
  else if (std::fabs(v) >= 100)
    number = QString::number(std::nearbyint(v), 'f', 0);
  else
    number = FormatGeneral(load, 4);
  if (number == "-0") number = "0";
  return "P = " + number + (units == 2 ? " kN" : " tons");
}

bool ReadPlotData(TResultGraphs& graphs, const QString& plotFile, const TPlotReadSettings& settings,
                  TPlotReadResult& result, bool reportErrors, QWidget* parent) {
  result = TPlotReadResult{};
  graphs.ClearCaseGraphs();
  graphs.Cases.clear();
  graphs.CaseSettings = settings;
  try {
    TPlotWords in(plotFile);
    ReadPlotSections(in, graphs, settings, result);
    result.ok = true;
  } catch (const TPlotReadError& e) {
    result.error = QString::fromStdString(e.what());
    if (reportErrors)
      QMessageBox::information(parent, "KELDA", "An error occured in running the main program.");
  }
  for (TGraphPlot* g : graphs.All()) g->SetUnits(settings.fUnits);
  return result.ok;
}
