/*
 * Reads a project data file into a Project and writes the current layout back out. Reader walks a
 * WordReader over the text in one fixed order: the title line, the option words, the seven shaft
 * values, the layer count with the water table and safety factors, the variation and chart lines,
 * each layer's rows, and then the t-z depths. It writes each value straight into the
 * ProjectFileRead it was given, so when readProjectText catches a ReadError, everything read
 * before the failure stays in the result. projectFileText emits the same order for
 * ProjectLayout::kCurrent. Reader and writer both take the place of each layer value from
 * layout::rowValues and layout::coefficientLine.
 */
#include "core/ProjectFile.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/NumberFormat.h"
#include "core/WordReader.h"
#include "run/ProjectLayout.h"

namespace kelda::core {

namespace {

// A count of rows that the file gives: one the program cannot hold (below 0
// or above `most`) refuses the file with the reason.
int readRowCount(WordReader& in, int most, const char* what) {
  // readInteger has already refused any word that is not a whole number inside the int range, so
  // only the count's own bounds remain to check.
  const int count = in.readInteger();
  // With `most` set to kMaxTzDepths, for example, 50 depths pass and 51 throw, with the position
  // pointing at this word.
  if (count < 0 || count > most)
    in.refuseValue("The project has " + std::to_string(count) + " " + what + "; from 0 to " +
                   std::to_string(most) + " are allowed.");
  return count;
}

// Rows the file can fill: each needs at least one line of those left.
int rowsHeld(const WordReader& in, int count) {
  return std::min(count, in.lineCount() - in.currentLine());
}

// p_ is an alias of out_.file.project, so every value read lands in the result immediately.
// defaultLayer_ is held by reference, so the Reader must not outlive the caller's function.
class Reader {
 public:
  Reader(std::string_view text, ProjectLayout layout, ProjectFileRead& out,
         const std::function<SoilLayer(int)>& defaultLayer)
      : in_(text), layout_(layout), out_(out), p_(out.file.project), defaultLayer_(defaultLayer) {}

  void read() {
    // The whole raw line is taken, so the title may contain blanks.
    p_.Title = in_.readLine();
    p_.fUnits = in_.readInteger();
    p_.METHOD = in_.readInteger();
    p_.KCYCL = in_.readInteger();
    p_.RCYCL = in_.readFloat();
    p_.PINC = in_.readFloat();
    if (layout_ == ProjectLayout::kCurrent)
      readOptions();
    else
      readEarlierOptions();
    // These seven values need not share a line, because nextWord moves on once the current line is
    // used up.
    for (double* value : {&p_.DSTART, &p_.DIALIM, &p_.RATIO, &p_.BELANGL, &p_.TOPLENG, &p_.BS,
                          &p_.EPILE})
      *value = in_.readFloat();
    // layerRows is set before any layer is read, so a caller still learns the count when a later
    // layer fails.
    const int layers = readRowCount(in_, kMaxLayers, "soil layers");
    out_.layerRows = rowsHeld(in_, layers);
    // Layers in the start project are dropped so they cannot mix with the ones read.
    p_.layers.clear();
    p_.WTD = in_.readFloat();
    // Only the quantity that METHOD selects is on the file; the other is zeroed. projectFileText
    // chooses by the same test.
    if (p_.METHOD == 1) {
      p_.LPD = in_.readFloat();
      p_.PD = 0;
    } else {
      p_.PD = in_.readFloat();
      p_.LPD = 0;
    }
    p_.FST = in_.readFloat();
    p_.FSB = in_.readFloat();
    if (layout_ == ProjectLayout::kCurrent) readVariations();
    // Only layerRows layers are read, not the count the file gave.
    for (int r = 0; r < out_.layerRows; ++r) readLayer();
    // In earlier layouts, and when a 10-word option line left PrintTZCurves at its start value
    // other than 1, no depths are read.
    if (layout_ == ProjectLayout::kCurrent && p_.PrintTZCurves == 1) {
      const int count = readRowCount(in_, kMaxTzDepths, "depths of additional t-z curves");
      out_.tzDepthRows = rowsHeld(in_, count);
      p_.tzDepths.clear();
      for (int r = 0; r < out_.tzDepthRows; ++r) p_.tzDepths.push_back(in_.readFloat());
    }
  }

 private:
  // Line 3 of the current layout after PINC; a line of 10 words has no
  // PrintTZCurves.
  void readOptions() {
    p_.IMOD = 1;
    out_.file.newVersion = 1;
    p_.IMOD = in_.readInteger();
    p_.NLRFD = in_.readInteger();
    p_.IPENT = in_.readInteger();
    p_.IChart = in_.readInteger();
    p_.UseElevation = in_.readInteger();
    p_.ValElevation = in_.readFloat();
    // The line holds METHOD, KCYCL, RCYCL and PINC (4 words), then six option words (10 in all);
    // an 11th word is PrintTZCurves. The check is valid here because the cursor is still on that
    // line.
    if (in_.currentLineWordCount() == 11) p_.PrintTZCurves = in_.readInteger();
  }

  // Line 3 of the earlier layouts after PINC: IMOD and NLRFD (2012), IMOD
  // alone when the line has 5 words (6.0).
  void readEarlierOptions() {
    const bool layout2012 = layout_ == ProjectLayout::kVersion2012;
    // The flag is 1 for the 2012 layout and 0 for 6.0. In both, IPENT, IChart and the values after
    // them keep their start values.
    out_.file.newVersion = layout2012 ? 1 : 0;
    p_.IMOD = 1;
    if (layout2012) {
      p_.IMOD = in_.readInteger();
      p_.NLRFD = in_.readInteger();
    } else if (in_.currentLineWordCount() == 5) {
      p_.IMOD = in_.readInteger();
    }
  }

  // Lines 6 to 8: the length variation and the design charts.
  void readVariations() {
    if (p_.IPENT > 0) {
      p_.PDMIN = in_.readFloat();
      p_.PDINCR = in_.readFloat();
    }
    // This is set whether or not IChart asks for charts.
    out_.settlementsReached = true;
    if (p_.IChart <= 0) return;
    // When both IPENT and IChart are positive, these chart-line values overwrite the ones just
    // read.
    p_.PDMIN = in_.readFloat();
    p_.PDINCR = in_.readFloat();
    p_.DIAMINCR = in_.readFloat();
    int& count = out_.file.settlementCount;
    // A negative count reads no values and clamps to 0. A count of 12 reads all 12 values, keeps
    // the first kChartSettlements and clamps to that.
    count = in_.readInteger();
    // At most 10 settlements are kept; surplus values are read and dropped.
    p_.PDSETT.clear();
    for (int i = 0; i < count; ++i) {
      const double settlement = in_.readFloat();
      if (i < kChartSettlements) p_.PDSETT.push_back(settlement);
    }
    count = std::clamp(count, 0, kChartSettlements);
    // No settlements: line 8 is empty.
    if (count == 0) in_.skipEmptyLines();
  }

  void readLayer() {
    const int code = in_.readInteger();
    // Starting from defaultLayer(code) gives any value the file does not reach that code's
    // default, rather than zero.
    p_.layers.push_back(defaultLayer_ ? defaultLayer_(code) : SoilLayer());
    SoilLayer& layer = p_.layers.back();
    layer.code = code;
    layer.bottom = in_.readFloat();
    const auto slots = layout::rowValues(code);
    // A code with no row values has only the line of code and bottom.
    if (slots.empty()) return;
    const bool current = layout_ == ProjectLayout::kCurrent;
    for (int row : {kTop, kBottom}) {
      for (size_t k = 0; k < slots.size(); ++k) {
        const layout::RowValue& slot = slots[k];
        // The resistance factors are read only when the row line has them.
        if (slot.resistanceFactor &&
            in_.currentLineWordCount() != static_cast<int>(slots.size()))
          break;
        // The word is consumed without parsing, so any text there is accepted.
        if (slot.unused) {
          in_.readWord();
        } else if (!current && code == kSand && slot.pair == &SoilLayer::shearStrength) {
          in_.readFloat();  // no interface angle in the earlier layouts
        } else {
          // Whole-number slots go through readInteger, so 2.5 there is refused.
          const double value = slot.wholeNumber ? in_.readInteger() : in_.readFloat();
          layout::setRowValue(layer, slot, row, value);
        }
      }
    }
    if (code == kSand) {
      layer.sandMethod = in_.readInteger();
      // The earlier layouts know Ko (1) and beta (any other method); a
      // coefficient of a method they do not know is dropped.
      const bool known = current || layer.sandMethod == kKoMethod || layer.sandMethod == kBetaMethod;
      for (int end : {kTop, kBottom}) {
        const double value = in_.readFloat();
        if (known) layer.methodParameter[end] = value;
      }
    } else if (EndPair SoilLayer::*coefficient = layout::coefficientLine(code)) {
      for (int end : {kTop, kBottom}) (layer.*coefficient)[end] = in_.readFloat();
    }
  }

  // These fields are bound once in the constructor and used by every read step.
  WordReader in_;
  ProjectLayout layout_;
  ProjectFileRead& out_;
  Project& p_;
  const std::function<SoilLayer(int)>& defaultLayer_;
};

// Builds the file text line by line; every line ends with CR LF.
class LineWriter {
 public:
  void whole(long long value) {
    separate();
    text_ += std::to_string(value);
  }
  void real(double value) {
    separate();
    // appendFloat8 appends the text form of the real.
    appendFloat8(text_, value);
  }
  void word(std::string_view word) {
    separate();
    text_ += word;
  }
  // Ends the line; with a blank after its last value when asked.
  void endLine(bool trailingBlank) {
    // A line with no values gets no blank, so an empty settlements line stays empty.
    if (trailingBlank && lineHasValues_) text_ += ' ';
    text_ += "\r\n";
    lineHasValues_ = false;
  }
  // A non-const reference is returned so projectFileText can move the text out.
  std::string& text() { return text_; }

 private:
  void separate() {
    // Values are separated by one blank; the first value on a line gets none.
    if (lineHasValues_) text_ += ' ';
    lineHasValues_ = true;
  }
  std::string text_;
  bool lineHasValues_ = false;
};

// A value the program keeps as a whole number, as it is written.
long long wholeNumber(double value) {
  // NaN and infinities become 0.
  if (!std::isfinite(value)) return 0;
  // nearbyint rounds in the current mode (ties to even by default, so 2.5 gives 2), and then the
  // value is clamped. For example, 3e10 becomes INT_MAX.
  return static_cast<long long>(std::clamp(std::nearbyint(value), double(INT_MIN), double(INT_MAX)));
}

// Writes a layer in the order readLayer consumes it: code and bottom, a top row and a bottom row
// of slots, then the sand method line and its two parameters, or one coefficient line.
void writeLayer(LineWriter& w, const SoilLayer& layer) {
  w.whole(layer.code);
  w.real(layer.bottom);
  w.endLine(true);
  const auto slots = layout::rowValues(layer.code);
  if (slots.empty()) return;
  for (int row : {kTop, kBottom}) {
    for (const layout::RowValue& slot : slots) {
      // The unused slot is written as the literal "0.0"; readLayer skips that word.
      if (slot.unused)
        w.word("0.0");
      else if (slot.wholeNumber)
        w.whole(wholeNumber(layout::rowValue(layer, slot, row)));
      else
        w.real(layout::rowValue(layer, slot, row));
    }
    w.endLine(true);
  }
  if (layer.code == kSand) {
    const int method = layer.sandMethod;
    // A method other than kKoMethod or kBetaMethod is written as kKulhawyChenMethod.
    w.whole(method == kKoMethod || method == kBetaMethod ? method : kKulhawyChenMethod);
    w.endLine(true);
    w.real(layer.methodParameter[kTop]);
    w.real(layer.methodParameter[kBottom]);
    w.endLine(true);
  } else if (EndPair SoilLayer::*coefficient = layout::coefficientLine(layer.code)) {
    w.real((layer.*coefficient)[kTop]);
    w.real((layer.*coefficient)[kBottom]);
    // Unlike the other layer lines, this one ends without a trailing blank.
    w.endLine(false);
  }
}

}  // namespace

ProjectFileRead readProjectText(std::string_view text, ProjectLayout layout,
                                const ProjectFile& start,
                                const std::function<SoilLayer(int code)>& defaultLayer) {
  ProjectFileRead result;
  // Copying start first means any value the read does not reach keeps its start value.
  result.file = start;
  // Only ReadError is caught; any other exception reaches the caller.
  try {
    Reader(text, layout, result, defaultLayer).read();
  } catch (const ReadError& error) {
    result.complete = false;
    result.error = error.what();
  }
  return result;
}

std::string projectFileText(const ProjectFile& file) {
  const Project& p = file.project;
  LineWriter w;
  // The title is the first item on its line, so no blank precedes it.
  w.word(p.Title);
  w.endLine(false);
  w.whole(p.fUnits);
  w.endLine(true);
  w.whole(p.METHOD);
  w.whole(p.KCYCL);
  w.real(p.RCYCL);
  w.real(p.PINC);
  for (int value : {p.IMOD, p.NLRFD, p.IPENT, p.IChart, p.UseElevation}) w.whole(value);
  w.real(p.ValElevation);
  w.whole(p.PrintTZCurves);
  w.endLine(false);
  for (double value : {p.DSTART, p.DIALIM, p.RATIO, p.BELANGL, p.TOPLENG, p.BS, p.EPILE})
    w.real(value);
  w.endLine(false);
  // The layer count is the vector's size and shares the line with WTD, where Reader reads it
  // before WTD.
  w.whole(static_cast<long long>(p.layers.size()));
  for (double value : {p.WTD, p.METHOD == 1 ? p.LPD : p.PD, p.FST, p.FSB}) w.real(value);
  w.endLine(false);
  if (p.IPENT > 0) {
    w.real(p.PDMIN);
    w.real(p.PDINCR);
    w.endLine(false);
  }
  if (p.IChart > 0) {
    for (double value : {p.PDMIN, p.PDINCR, p.DIAMINCR}) w.real(value);
    w.whole(file.settlementCount);
    w.endLine(false);
    // The values written are bounded by both the clamped count and PDSETT's length; the count word
    // itself is written as stored.
    const size_t count = static_cast<size_t>(std::clamp(file.settlementCount, 0, kChartSettlements));
    for (size_t i = 0; i < count && i < p.PDSETT.size(); ++i) w.real(p.PDSETT[i]);
    // With no values written, this line is empty; Reader skips it with skipEmptyLines.
    w.endLine(true);
  }
  for (const SoilLayer& layer : p.layers) writeLayer(w, layer);
  if (p.PrintTZCurves == 1) {
    // Each depth goes on its own line after the count line. Reader refuses a count above
    // kMaxTzDepths.
    w.whole(static_cast<long long>(p.tzDepths.size()));
    w.endLine(false);
    for (double depth : p.tzDepths) {
      w.real(depth);
      w.endLine(false);
    }
  }
  // Moving out of the writer avoids copying the whole file text.
  return std::move(w.text());
}

}  // namespace kelda::core
