#include "dialogs/NumberEdit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <cmath>
#include <cstdint>

#include "data/ExpressionEvaluator.h"
#include "data/InputRanges.h"

namespace kelda {
namespace {

constexpr long double kSmallestInteger = -2147483648.0L;
constexpr long double kLargestInteger = 2147483647.0L;

struct UnitName {
  const char* code;
  const char* english;
  const char* si;
};

// Force codes are tried longest first, then the plain "F"; likewise lengths.
const UnitName kForceCodes[] = {{"F6", "slug", "Mg"},
                                {"F5", "sec", "sec"},
                                {"F4", "lb-sec2/in", "Mg"},
                                {"F2", "tons", "kN"},
                                {"F1", "kips", "kN"}};
const UnitName kForce = {"F", "lbs", "kN"};
const UnitName kLengthCodes[] = {{"L2", "ft", "m"}, {"L1", "in", "mm"}, {"L3", "rad", "rad"}};
const UnitName kLength = {"L", "in", "m"};

template <std::size_t N>
void ReplaceFirstPresent(QString& text, const UnitName (&codes)[N], const UnitName& plain,
                         int units) {
  for (const UnitName& code : codes) {
    if (text.contains(QLatin1String(code.code))) {
      text.replace(QLatin1String(code.code), QLatin1String(units == 1 ? code.english : code.si));
      return;
    }
  }
  text.replace(QLatin1String(plain.code), QLatin1String(units == 1 ? plain.english : plain.si));
}

}  // namespace

QString BoundsMessage(const TEntryBounds& bounds, long double value,
                      const std::function<QString(long double)>& display) {
  if (bounds.zeroAllowed && value == 0) return QString();
  if (bounds.minExclusive ? value <= bounds.min : value < bounds.min) {
    if (bounds.minExclusive) return "Entry must be greater than " + display(bounds.min);
    return QString(bounds.zeroAllowed ? "Entry must be 0 or greater than or equal to "
                                      : "Entry must be greater than or equal to ") +
           display(bounds.min);
  }
  if (value > bounds.max) return "Entry must be less than or equal to " + display(bounds.max);
  return QString();
}

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent) {
  setText(QStringLiteral("0"));
  connect(this, &QLineEdit::textChanged, this, [this] { fStoredValueShown = false; });
}

char NumberEdit::DecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  if (point.size() == 1 && point[0].unicode() < 128) return static_cast<char>(point[0].unicode());
  return '.';
}

QString NumberEdit::UnitNames(const QString& unitsString, int units) {
  QString text = unitsString;
  if (units == 3) return text;
  ReplaceFirstPresent(text, kForceCodes, kForce, units);
  ReplaceFirstPresent(text, kLengthCodes, kLength, units);
  return text;
}

QString NumberEdit::LabelText(const QString& caption, const QString& unitsString, int units) {
  if (unitsString.isEmpty()) return caption;
  return caption + QStringLiteral(" (") + UnitNames(unitsString, units) + QStringLiteral(")");
}

QString NumberEdit::DisplayText(long double value) const {
  if (fHex) {
    const auto whole = static_cast<std::int64_t>(std::llround(value));
    // Negative whole numbers show their 32-bit two's complement.
    const auto bits = (whole < 0 && whole >= INT32_MIN) ? static_cast<std::uint32_t>(whole)
                                                        : static_cast<std::uint64_t>(whole);
    return QStringLiteral("$") + QString::number(bits, 16).toUpper().rightJustified(4, '0');
  }
  return QString::fromStdString(FormatGeneral(value, 8, DecimalSeparator()));
}

long double NumberEdit::Number() const {
  return EvaluateExpression(text().toStdString(), DecimalSeparator());
}

void NumberEdit::SetNumber(long double value) {
  if (!(fZeroAllowed && value == 0)) {
    if (value < fMinVal) value = fMinVal;
    if (value > fMaxVal) value = fMaxVal;
  }
  setText(DisplayText(value));
}

void NumberEdit::ShowValue(long double value) {
  setText(DisplayText(value));
  fStoredValueShown = true;
}

void NumberEdit::SetRange(const TValueRange& range) {
  SetIntegerOnly(range.whole);
  fMinExclusive = !range.minIncluded;
  fZeroAllowed = range.zeroAllowed;
  // Unbounded ends keep the field's widest bounds.
  SetMaxVal(std::isfinite(range.max) ? range.max : kDefaultMaxVal);
  SetMinVal(std::isfinite(range.min) ? range.min : kDefaultMinVal);
}

long double NumberEdit::ClampToIntegerRange(long double value) const {
  if (!fIntegerOnly) return value;
  if (value < kSmallestInteger) return kSmallestInteger;
  if (value > kLargestInteger) return kLargestInteger;
  return value;
}

void NumberEdit::SetMinVal(long double value) {
  if (value > fMaxVal) value = fMaxVal;
  value = ClampToIntegerRange(value);
  fMinVal = value;
  try {
    const long double current = Number();
    if (value > current && !(fZeroAllowed && current == 0)) SetNumber(value);
  } catch (const std::exception&) {
    // A text that cannot be evaluated is left for the next validation.
  }
}

void NumberEdit::SetMaxVal(long double value) {
  if (value < fMinVal) value = fMinVal;
  value = ClampToIntegerRange(value);
  fMaxVal = value;
  try {
    if (value < Number()) SetNumber(value);
  } catch (const std::exception&) {
  }
}

void NumberEdit::SetIntegerOnly(bool value) {
  fIntegerOnly = value;
  if (value) {
    SetMaxVal(fMaxVal);
    SetMinVal(fMinVal);
  }
}

void NumberEdit::SetHex(bool value) {
  fHex = value;
}

void NumberEdit::SetCaption(const QString& caption) {
  fCaption = caption;
  RefreshLabel();
}

void NumberEdit::SetUnitsString(const QString& unitsString) {
  fUnitsString = unitsString;
  RefreshLabel();
}

void NumberEdit::SetUnits(int units) {
  fUnits = units < 1 ? 1 : (units > 3 ? 3 : units);
  RefreshLabel();
}

void NumberEdit::SetEditLabel(QLabel* label) {
  fEditLabel = label;
  if (label) label->setBuddy(this);
  RefreshLabel();
}

QLabel* NumberEdit::CreateLabel() {
  auto* label = new QLabel(parentWidget());
  SetEditLabel(label);
  return label;
}

void NumberEdit::RefreshLabel() {
  if (!fEditLabel) return;
  fEditLabel->setText(LabelText(fCaption, fUnitsString, fUnits));
  fEditLabel->setEnabled(isEnabled());
}

void NumberEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && fEditLabel) fEditLabel->setEnabled(isEnabled());
}

void NumberEdit::Validate() {
  fOK = false;
  QString message;
  try {
    const long double value = Number();
    if (fIntegerOnly && value != std::trunc(value)) throw EIntError("Entry must be an integer.");
    // The bounds judge entries; a stored value shown as it is (perhaps from an
    // older file) is left to the check before a run, so that passing through
    // its field does not stop the user.
    const bool typed = !fStoredValueShown;
    const QString bounds =
        typed ? BoundsMessage({fMinVal, fMaxVal, fMinExclusive, fZeroAllowed}, value,
                              [this](long double bound) { return DisplayText(bound); })
              : QString();
    if (!bounds.isEmpty()) {
      // The field shows the bound it passed; a refused minimum keeps the entry.
      if (value > fMaxVal) {
        SetNumber(fMaxVal);
        throw EMaxError(bounds.toStdString());
      }
      if (!fMinExclusive) SetNumber(fMinVal);
      throw EMinError(bounds.toStdString());
    }
    if (fRule && typed) {
      const QString refused = fRule(value);
      if (!refused.isEmpty()) throw ERuleError(refused.toStdString());
    }
    setText(DisplayText(value));
    fOK = true;
    emit Validated();
    return;
  } catch (const EAssignError& error) {
    message = fIntegerOnly ? QStringLiteral("Entry must be a valid integer.")
                           : QString::fromStdString(error.what());
  } catch (const std::exception& error) {
    // EMathError, EIntError, EMinError, EMaxError carry their own text.
    message = QString::fromStdString(error.what());
  }
  message.replace('\r', '\n');
  fShowingMessage = true;
  QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), message, QMessageBox::Ok,
                  window());
  box.exec();
  fShowingMessage = false;
  if (isVisible()) setFocus(Qt::OtherFocusReason);
}

bool NumberEdit::CloseQuery() {
  Validate();
  return fOK;
}

void NumberEdit::Evaluate() {
  Validate();
}

void NumberEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Validate();
    selectAll();
    event->accept();
    return;
  }
  const QString typed = event->text();
  if (typed.size() == 1 && QStringLiteral("+-/*^=%!").contains(typed[0]) && hasSelectedText() &&
      selectedText() == text()) {
    deselect();
    end(false);
  }
  QLineEdit::keyPressEvent(event);
}

void NumberEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Reached from the keyboard (also inside a grid, which moves the focus
  // itself): the value is selected so that typing replaces it.
  if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::ActiveWindowFocusReason &&
      event->reason() != Qt::PopupFocusReason) {
    selectAll();
  }
}

void NumberEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (fShowingMessage || !isVisible()) return;
  // Turning to another window is handled by the dialog's own deactivation,
  // which checks the focused field before writing anything back.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
    return;
  }
  Validate();
}

}  // namespace kelda
