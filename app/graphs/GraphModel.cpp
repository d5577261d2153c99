// The graph model: curves, soil-layer curves, names, unit codes and colours.
#include "graphs/GraphModel.h"

#include <cmath>

TLine::TLine(TGraphPlot* owner) : owner_(owner) {}

void TLine::SetCount(int n) {
  points_.resize(static_cast<size_t>(std::max(n, 0)));
}

QString TLine::LineName() const {
  if (!Name.isEmpty()) return Name;
  if (owner_) {
    int i = -1;
    for (int k = 0; k < owner_->LineCount(); ++k)
      if (&owner_->Lines(k) == this) i = k;
    if (i >= 0 && i < owner_->DefLineNames.size()) return owner_->DefLineNames[i];
    return owner_->CurveName + FormatGeneral(Value, 15);
  }
  return FormatGeneral(Value, 15);
}

TGraphPlot::TGraphPlot(QObject* owner) : QObject(owner) {}

TGraphPlot::~TGraphPlot() {
  Hide();
}

void TGraphPlot::SetUnits(int u) {
  units_ = std::clamp(u, 1, 3);
}

void TGraphPlot::Resize(std::vector<std::unique_ptr<TLine>>& lines, int n, int points,
                        TGraphPlot* owner) {
  n = std::max(n, 0);
  if (static_cast<int>(lines.size()) > n) lines.resize(static_cast<size_t>(n));
  while (static_cast<int>(lines.size()) < n) {
    auto line = std::make_unique<TLine>(owner);
    line->Value = static_cast<long double>(lines.size()) + 1;
    line->SetCount(points);
    lines.push_back(std::move(line));
  }
}

void TGraphPlot::SetLineCount(int n) {
  Resize(lines_, n, Count(), this);
}

void TGraphPlot::SetCount(int n) {
  for (auto& line : lines_) line->SetCount(n);
}

void TGraphPlot::SetLayerLineCount(int n) {
  Resize(layerLines_, n, LayerCount(), this);
}

void TGraphPlot::SetLayerCount(int n) {
  for (auto& line : layerLines_) line->SetCount(n);
}

QString ExpandUnits(const QString& codes, int units) {
  if (units != 1 && units != 2) return codes;
  const bool english = units == 1;
  QString s = codes;
  if (s.contains("F2"))
    s.replace("F2", english ? "tons" : "kN");
  else if (s.contains("F1"))
    s.replace("F1", english ? "kips" : "kN");
  else
    s.replace("F", english ? "lbs" : "kN");
  if (s.contains("L2"))
    s.replace("L2", english ? "ft" : "m");
  else if (s.contains("L1"))
    s.replace("L1", english ? "in" : "mm");
  else
    s.replace("L", english ? "in" : "m");
  return s;
}

QColor CurveColor(int k) {
  // Every colour reads on white paper and screens (a contrast of at least 3
  // to 1): orange, slate blue (twice, as the list repeats), dark gold and a
  // deep sky blue stand where lime, silver, yellow and aqua would fade into
  // the background.
  static const QRgb colours[kCurveColorCount] = {
      0x000000, 0x0000FF, 0xFF0000, 0x008000, 0x800080, 0x800000, 0x000080, 0xFF00FF, 0x808000,
      0x008080, 0x808080, 0xC05000, 0x808080, 0x6A5ACD, 0x6A5ACD, 0xB8860B, 0x0080C0};
  const int i = ((k % kCurveColorCount) + kCurveColorCount) % kCurveColorCount;
  return QColor(colours[i]);
}

QString FormatGeneral(long double value, int digits) {
  if (!std::isfinite(static_cast<double>(value))) return QString::number(double(value));
  if (value == 0) return "0";
  QString s = QString::number(static_cast<double>(value), 'g', digits);
  // Scientific form as "1.5E-6" rather than "1.5e-06".
  const int e = s.indexOf('e');
  if (e >= 0) {
    QString mantissa = s.left(e);
    QString exponent = s.mid(e + 1);
    const bool negative = exponent.startsWith('-');
    exponent.remove(0, exponent.startsWith('-') || exponent.startsWith('+') ? 1 : 0);
    while (exponent.size() > 1 && exponent.startsWith('0')) exponent.remove(0, 1);
    s = mantissa + "E" + (negative ? "-" : "") + exponent;
  }
  return s;
}

int RoundEven(long double v) {
  // Pixels far outside any device are clamped, so a deep zoom cannot overflow.
  const double d = std::clamp(static_cast<double>(v), -1e8, 1e8);
  return static_cast<int>(std::nearbyint(d));
}
