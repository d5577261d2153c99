#include "core/PlotDataFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "Units.h"
#include "capacity/CapacityReport.h"
#include "capacity/DiameterCases.h"
#include "run/Format.h"
#include "settlement/SettlementReport.h"

namespace kelda::core {

namespace {

// Curves and points beyond these counts are taken as a damaged file.
constexpr int kMaxCurves = 100000;
constexpr int kMaxPoints = 1000000;

constexpr const char* kDamaged = "This file either invalid or incomplete.";

class PlotReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A number in the plain decimal or exponent form, whatever the locale.
bool parseNumber(std::string_view word, double& value) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

// A value converted to report units as the file shows it: 15 significant
// digits take away the last bits of a round trip between units (a value of
// the file converted into the record's units and back).
double shown(double value) {
  if (!std::isfinite(value) || value == 0.0) return value;
  char text[32];
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
  double rounded = value;
  if (ec == std::errc()) std::from_chars(text, end, rounded);
  return rounded;
}

bool isInteger(std::string_view word) {
  double v = 0;
  return parseNumber(word, v) && v == std::floor(v);
}

// The plot data file as a stream of blank-separated words, with the one
// line-oriented step of the layout: moving to the line after the last value.
// Words are kept as places in the text, with the first word of every line.
class PlotWords {
 public:
  explicit PlotWords(std::string_view text) : text_(text) {
    const char* p = text_.data();
    const size_t n = text_.size();
    firstWord_.push_back(0);
    for (size_t i = 0; i < n;) {
      const char c = p[i];
      if (c == '\n') {
        firstWord_.push_back(words_.size());
        ++i;
      } else if (isBlank(c)) {
        ++i;
      } else {
        const size_t start = i;
        while (i < n && p[i] != '\n' && !isBlank(p[i])) ++i;
        words_.push_back(std::string_view(p + start, i - start));
      }
    }
    firstWord_.push_back(words_.size());
  }

  std::string_view readWord() {
    if (next_ >= words_.size()) throw PlotReadError(kDamaged);
    last_ = next_++;
    lastLine_ = lineOf(last_, lastLine_);
    return words_[last_];
  }

  double readFloat() {
    double v = 0;
    if (!parseNumber(readWord(), v))
      throw expected("A floating point number was expected but not found.");
    return v;
  }

  int readInteger() {
    double v = 0;
    if (!parseNumber(readWord(), v) || v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0)
      throw expected("An integer was expected but not found.");
    return static_cast<int>(v);
  }

  // Moves to the start of the line after the one that held the last value.
  void nextLine() {
    if (last_ == kNone) return;
    next_ = std::max(next_, firstWord_[lastLine_ + 1]);
  }

  // True when no value follows the position.
  bool atEnd() const { return next_ >= words_.size(); }
  // The number of values after the position, and in the whole file.
  size_t wordsLeft() const { return words_.size() - std::min(next_, words_.size()); }
  size_t wordCount() const { return words_.size(); }

  // True when the next value starts a line.
  bool atLineStart() const {
    if (atEnd()) return true;
    return firstWord_[lineOf(next_, lastLine_)] == next_;
  }

  // True when the next line is a case header as the engine writes it: three
  // integers alone on their line, followed by the fixed first row of zeros.
  bool atCaseHeader() const {
    if (atEnd() || !atLineStart()) return false;
    size_t line = lineOf(next_, lastLine_);
    if (wordCount(line) != 3) return false;
    for (size_t w = firstWord_[line]; w < firstWord_[line + 1]; ++w)
      if (!isInteger(words_[w])) return false;
    ++line;
    while (line + 1 < firstWord_.size() && wordCount(line) == 0) ++line;
    if (line + 1 >= firstWord_.size()) return false;
    if (wordCount(line) != 7 && wordCount(line) != 5) return false;
    for (size_t w = firstWord_[line]; w < firstWord_[line + 1]; ++w) {
      double v = 1;
      if (!parseNumber(words_[w], v) || v != 0) return false;
    }
    return true;
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  static bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
  }

  size_t wordCount(size_t line) const { return firstWord_[line + 1] - firstWord_[line]; }

  // The line that holds word w, searching forward from line `from`.
  size_t lineOf(size_t w, size_t from) const {
    size_t line = from;
    while (firstWord_[line + 1] <= w) ++line;
    return line;
  }

  PlotReadError expected(const char* what) const {
    return PlotReadError("Error on Line " + std::to_string(lastLine_ + 1) + " Item " +
                         std::to_string(last_ - firstWord_[lastLine_] + 1) + "\r" + what);
  }

  std::string_view text_;
  std::vector<std::string_view> words_;
  std::vector<size_t> firstWord_;  // per line the index of its first word; one more at the end
  size_t next_ = 0;
  size_t last_ = kNone;
  size_t lastLine_ = 0;
};

// A count of items of which each takes at least `wordsPerItem` values of the
// rest of the file: a count the file cannot hold is damage, refused before
// anything is allocated for it.
int readCount(PlotWords& in, int limit, size_t wordsPerItem = 1) {
  const int n = in.readInteger();
  if (n < 0 || n > limit || static_cast<size_t>(n) > in.wordsLeft() / wordsPerItem)
    throw PlotReadError(kDamaged);
  return n;
}

// Values in report units converted into the record's units with the factors
// of the engine's writers, inverted.
class RecordUnits {
 public:
  explicit RecordUnits(bool si) : si_(si) {}
  double length(double v) const { return si_ ? v * kFeetPerMetre : v; }
  double force(double v) const { return si_ ? v * kTonsPerKilonewton : v; }
  double curveDepth(double v) const { return si_ ? v / kMetresPerInch : v * kInchesPerFoot; }
  double movement(double v) const { return si_ ? v / kMetresPerInch : v; }
  double transfer(double v) const { return si_ ? v / kKPaPerPsi : v; }
  double baseLoad(double v) const {
    return si_ ? v * kPoundsPerKip / kKilonewtonsPerKip : tonsToPounds(v);
  }
  double shaftLoad(double v) const { return si_ ? v * kPoundsPerKilonewton : tonsToPounds(v); }
  double chartDiameter(double v) const { return si_ ? v * kInchesPerMetre : v; }

 private:
  bool si_;
};

// Where the values of a case's row go: the design side, base and total of a
// row of seven values are the LRFD factored values or the ASD values (QS /
// FST, QB / FSB, QDN).
void storeRow(CapacityRow& row, const double (&v)[7], bool rowsHoldDesignValues, bool lrfd,
              const RecordUnits& u) {
  row.length = u.length(v[0]);
  row.side = u.force(v[1]);
  row.base = u.force(v[2]);
  row.total = u.force(v[3]);
  if (!rowsHoldDesignValues) return;
  double& side = lrfd ? row.lrfdSide : row.sideOverSafetyFactor;
  double& base = lrfd ? row.lrfdBase : row.baseOverSafetyFactor;
  double& total = lrfd ? row.lrfdTotal : row.allowable;
  side = u.force(v[4]);
  base = u.force(v[5]);
  total = u.force(v[6]);
}

struct CaseHeader {
  int rows = 0;
  int indicator = 0;
};

// One case: its depth rows (the rows without capacity that open it, then the
// computed lengths) and its load-settlement blocks.
void readCase(PlotWords& in, CaseResult& c, std::vector<double>& openingRows,
              const CaseHeader& header, bool rowsHoldDesignValues, bool lrfd,
              const RecordUnits& u) {
  c.rows.reserve(std::min<size_t>(std::max(header.rows - 2, 0), in.wordsLeft() / 5));
  for (int j = 0; j < header.rows; ++j) {
    double v[7] = {};
    v[0] = in.readFloat();
    if (rowsHoldDesignValues) {
      for (int k = 1; k < 7; ++k) v[k] = in.readFloat();
    } else {
      for (int k = 1; k < 4; ++k) v[k] = in.readFloat();
      in.readFloat();
    }
    // The rows without capacity that open the case stand for the unloaded
    // top and the shortest length; the record holds the computed lengths.
    if (j < 2 && c.rows.empty() && std::all_of(v + 1, v + 7, [](double x) { return x == 0.0; })) {
      openingRows.push_back(v[0]);
      continue;
    }
    storeRow(c.rows.emplace_back(), v, rowsHoldDesignValues, lrfd, u);
  }
  const int lines = header.indicator > 2 ? 3 : 1;
  if (lines == 3) c.settlementMethod = SettlementMethod::kLoadTransfer;
  for (int b = 0; b < lines; ++b) {
    LoadSettlementCurve& curve = c.curves.emplace_back();
    for (LoadSettlementPoint& p : curve) {
      p.topLoad = in.readFloat();
      p.topMovement = in.readFloat();
      p.tipLoad = in.readFloat();
      p.tipMovement = in.readFloat();
    }
  }
}

// The trend line of a case, made when missing.
LoadTransferLine& trendLine(CaseResult& c) {
  if (c.lines.empty() || c.lines.front().line != kTrendLine)
    c.lines.insert(c.lines.begin(), LoadTransferLine{});
  return c.lines.front();
}

// The design charts: the head loads (lb) of every settlement, diameter (in)
// and length (in). The diameters and lengths are those of the first chart.
void readDesignCharts(PlotWords& in, DesignChart& chart, const RecordUnits& u) {
  const int settlements = readCount(in, kMaxCurves);
  const int diameters = readCount(in, kMaxCurves);
  const int lengths = readCount(in, kMaxPoints);
  chart.computed = true;
  chart.diameters.assign(static_cast<size_t>(diameters), 0.0);
  chart.lengths.assign(static_cast<size_t>(lengths), 0.0);
  for (int k = 0; k < kChartSettlements && k < settlements; ++k) {
    // The settlement, then per diameter the diameter and its pairs.
    if (1 + static_cast<unsigned long long>(diameters) *
                (1 + 2ULL * static_cast<unsigned>(lengths)) >
        in.wordsLeft())
      throw PlotReadError(kDamaged);
    chart.settlements.push_back(in.readFloat());
    auto& loads = chart.headLoads.emplace_back(static_cast<size_t>(diameters),
                                               std::vector<double>(static_cast<size_t>(lengths)));
    for (int d = 0; d < diameters; ++d) {
      const double diameter = u.chartDiameter(in.readFloat());
      if (k == 0) chart.diameters[static_cast<size_t>(d)] = diameter;
      for (int l = 0; l < lengths; ++l) {
        const double length = in.readFloat();
        if (k == 0 && d == 0) chart.lengths[static_cast<size_t>(l)] = length;
        loads[static_cast<size_t>(d)][static_cast<size_t>(l)] = in.readFloat();
      }
    }
  }
}

// A block of t-z curves: the count, then per curve its number, its count of
// points and its depth, and the pairs (t, z). A curve holds kCurvePoints
// points; further pairs are read past.
void readTzCurves(PlotWords& in, std::vector<TzCurve>& curves, const RecordUnits& u) {
  const int n = readCount(in, kMaxCurves, 3);
  curves.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    TzCurve& curve = curves.emplace_back();
    curve.number = in.readInteger();
    const int points = readCount(in, kMaxPoints, 2);
    curve.depth = u.curveDepth(in.readFloat());
    for (int k = 0; k < points; ++k) {
      const double t = in.readFloat();
      const double z = in.readFloat();
      if (k >= kCurvePoints) continue;
      curve.t[k] = u.transfer(t);
      curve.z[k] = u.movement(z);
    }
  }
}

// The q-w curves: per curve the diameter case, the diameter, the count of
// points and the pairs (Q, w). Each goes to the trend line of its diameter
// case of the first length (a curve of no such case is read past).
void readQwCurves(PlotWords& in, std::vector<CaseResult>& cases, const RecordUnits& u) {
  const int n = readCount(in, kMaxCurves, 3);
  for (int i = 0; i < n; ++i) {
    const int diameterCase = in.readInteger();
    in.readFloat();  // the case's stem diameter, to two decimals
    const int points = readCount(in, kMaxPoints, 2);
    // The cases run through the diameters of the first length first.
    CaseResult* owner = nullptr;
    if (diameterCase >= 1 && static_cast<size_t>(diameterCase) <= cases.size())
      owner = &cases[static_cast<size_t>(diameterCase) - 1];
    if (owner && (owner->lengthCase != 1 || owner->diameterCase != diameterCase ||
                  (!owner->lines.empty() && owner->lines.front().line == kTrendLine &&
                   owner->lines.front().baseCurveBuilt)))
      owner = nullptr;
    QwCurve unused;
    QwCurve* curve = &unused;
    if (owner) {
      LoadTransferLine& line = trendLine(*owner);
      line.baseCurveBuilt = true;
      curve = &line.baseCurve;
    }
    for (int k = 0; k < points; ++k) {
      const double q = in.readFloat();
      const double w = in.readFloat();
      if (k >= kCurvePoints) continue;
      curve->q[k] = u.baseLoad(q);
      curve->w[k] = u.movement(w);
    }
  }
}

void readSections(PlotWords& in, const ProjectFile& file, PlotDataRead& read) {
  const Project& project = file.project;
  const RecordUnits u(project.isSI());
  const bool lrfd = project.NLRFD == 1;
  Results& results = read.results;
  read.reached = PlotSection::kHeader;
  read.curveCount = readCount(in, kMaxCurves);
  read.firstCaseRows = readCount(in, kMaxPoints);
  read.indicator = in.readInteger();

  // Every case of the run wrote a block with its own header: a run over
  // lengths and diameters writes one block per pair. The blocks are read
  // while a header follows (the count in the first header is not relied on:
  // files of earlier versions count only the diameters or only the lengths).
  read.reached = PlotSection::kCases;
  const std::vector<double> stems = stemDiameters(project);
  const size_t nd = std::max<size_t>(stems.size(), 1);
  CaseHeader header{read.firstCaseRows, read.indicator};
  // A case takes at least its 15 load-settlement rows of 4 values.
  results.cases.reserve(std::min<size_t>(std::max(read.curveCount, 1), in.wordsLeft() / 60 + 1));
  while (true) {
    const size_t k = results.cases.size();
    CaseResult& c = results.cases.emplace_back();
    c.number = static_cast<int>(k) + 1;
    c.lengthCase = static_cast<int>(k / nd) + 1;
    c.diameterCase = static_cast<int>(k % nd) + 1;
    c.shaft.stemDiameter = stems.empty() ? 0.0 : stems[k % nd];
    readCase(in, c, read.openingRows.emplace_back(), header, read.rowsHoldDesignValues, lrfd, u);
    c.completed = true;
    if (results.cases.size() >= static_cast<size_t>(kMaxCurves)) break;
    // A header on its own line, or, in a file whose numbers do not follow
    // the engine's lines, wherever the first header says more cases follow.
    if (!in.atCaseHeader() &&
        !(results.cases.size() < static_cast<size_t>(read.curveCount) && !in.atLineStart()))
      break;
    in.readInteger();  // the count of cases still to come
    header.rows = readCount(in, kMaxPoints);
    header.indicator = in.readInteger();
  }

  if (project.IChart == 1) {
    read.reached = PlotSection::kDesignCharts;
    readDesignCharts(in, results.designChart, u);
  }

  in.nextLine();
  if (in.atEnd()) return;
  read.reached = PlotSection::kCurves;
  CaseResult& first = results.cases.front();
  if (project.PrintTZCurves == 1) {
    AdditionalTzCurves& additional = first.additionalTzCurves.emplace_back();
    readTzCurves(in, additional.curves, u);
  }
  readTzCurves(in, trendLine(first).tzCurves, u);
  readQwCurves(in, results.cases, u);
  read.curvesRead = true;

  in.nextLine();
  if (in.atEnd()) return;
  read.reached = PlotSection::kLoadDistribution;
  LoadTransferLine& line = trendLine(first);
  line.segments = std::max(read.firstCaseRows - 2, 0);
  line.loadDistribution.reserve(static_cast<size_t>(kTipSteps) * line.segments);
  for (int k = 0; k < kTipSteps * line.segments; ++k) {
    SegmentRecord& segment = line.loadDistribution.emplace_back();
    segment.midDepth = u.curveDepth(in.readFloat());
    segment.averageLoad = u.shaftLoad(in.readFloat());
    segment.midMovement = in.readFloat();
  }
  read.loadDistributionRead = true;
}

}  // namespace

double PlotUnits::length(double feet) const {
  return si ? shown(ReportUnits{si}.length(feet)) : feet;
}
double PlotUnits::force(double tons) const {
  return si ? shown(ReportUnits{si}.force(tons)) : tons;
}
double PlotUnits::curveDepth(double inches) const {
  return shown(ListingUnits{si}.depthOf(inches));
}
double PlotUnits::movement(double inches) const {
  return si ? shown(ListingUnits{si}.listedLength(inches)) : inches;
}
double PlotUnits::transfer(double psi) const {
  return si ? shown(ListingUnits{si}.transferOf(psi)) : psi;
}
double PlotUnits::baseLoad(double pounds) const {
  return shown(ListingUnits{si}.loadOf(pounds));
}
double PlotUnits::shaftLoad(double pounds) const {
  return shown(si ? pounds / kPoundsPerKilonewton : poundsToTons(pounds));
}
double PlotUnits::chartDiameter(double inches) const {
  return si ? shown(inches / kInchesPerMetre) : inches;
}

double PlotUnits::curveDiameter(double feet) const {
  const double diameter = si ? feet * kMetresPerFoot : feet;
  const std::string field = fixedField(diameter, 10, 2);
  const size_t start = field.find_first_not_of(' ');
  double shown = diameter;
  if (start != std::string::npos && parseNumber(std::string_view(field).substr(start), shown))
    return shown;
  return diameter;
}

std::vector<double> stemDiameters(const Project& project) {
  const double toFeet = project.isSI() ? kFeetPerMetre : 1.0;
  const bool charts = project.IChart > 0;
  const double increment =
      project.DIAMINCR != 0.0 ? project.DIAMINCR : (project.isSI() ? 0.15 : 0.5);
  const double step = diameterStep(charts, increment * toFeet);
  const double limit = std::max(project.DIALIM, project.DSTART) * toFeet;
  const size_t most = charts ? kMaxChartDiameters : kMaxCurves;
  double d = project.DSTART * toFeet;
  std::vector<double> diameters{d};
  while (anotherDiameterCase(d, step, limit) && diameters.size() < most) {
    d += step;
    diameters.push_back(d);
  }
  return diameters;
}

PlotDataRead readPlotDataText(std::string_view text, const ProjectFile& project) {
  PlotDataRead read;
  read.results.project = project.project;
  read.rowsHoldDesignValues = project.newVersion != 0;
  PlotWords in(text);
  read.wordCount = in.wordCount();
  try {
    readSections(in, project, read);
    read.complete = true;
  } catch (const PlotReadError& e) {
    read.error = e.what();
  }
  return read;
}

PlotDataRead readPlotDataFile(const std::string& path, const ProjectFile& project) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
  std::unique_ptr<char[]> text;
  if (size >= 0) {
    text = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(size));
    file.seekg(0);
    file.read(text.get(), size);
  }
  if (size < 0 || !file) {
    PlotDataRead read;
    read.results.project = project.project;
    read.error = "Cannot open " + path;
    return read;
  }
  return readPlotDataText(std::string_view(text.get(), static_cast<size_t>(size)), project);
}

}  // namespace kelda::core
