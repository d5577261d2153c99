// NumberEdit: the numeric entry field of every dialog.
//
// The user types a number or an arithmetic expression ("2*12.5", "sqrt(2)");
// on leaving the field or pressing Enter the entry is evaluated, checked
// against the field's bounds (and the whole-number rule when set) and
// replaced by its value. An attached label shows the field's caption with
// its unit in the project's unit system.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <functional>
#include <stdexcept>

namespace kelda {

struct TValueRange;

// Raised by the field's own checks; each carries the message shown to the user.
class EIntError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EMinError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EMaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A rule of the dialog that relates the entry to other entries was broken.
class ERuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bounds of an entry: [min, max], or (min, max] with `minExclusive`; with
// `zeroAllowed`, 0 ("not given") is accepted besides them.
struct TEntryBounds {
  long double min;
  long double max;
  bool minExclusive = false;
  bool zeroAllowed = false;
};

// The message for a value outside its bounds ("Entry must be greater than 0"), or an
// empty text when the value lies inside. `display` writes a bound as the field shows it.
QString BoundsMessage(const TEntryBounds& bounds, long double value,
                      const std::function<QString(long double)>& display);

class NumberEdit : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr long double kDefaultMinVal = -1.18973149535723176E+100L;
  static constexpr long double kDefaultMaxVal = 1.18973149535723176E+100L;

  explicit NumberEdit(QWidget* parent = nullptr);

  // The value of the current text; throws the evaluator's exceptions
  // (EAssignError, EMathError) when the text cannot be evaluated.
  long double Number() const;
  // Shows `value`, clamped to [MinVal, MaxVal] (0 stays 0 when it is allowed).
  void SetNumber(long double value);
  // Shows a stored value as it is, even outside the bounds, so that loading a
  // project never changes a value unseen; leaving the field then checks it.
  void ShowValue(long double value);

  long double MinVal() const { return fMinVal; }
  void SetMinVal(long double value);
  long double MaxVal() const { return fMaxVal; }
  void SetMaxVal(long double value);
  bool IntegerOnly() const { return fIntegerOnly; }
  void SetIntegerOnly(bool value);
  bool Hex() const { return fHex; }
  void SetHex(bool value);
  // The minimum itself is refused ("greater than"); the value is not set to it.
  bool MinExclusive() const { return fMinExclusive; }
  void SetMinExclusive(bool value) { fMinExclusive = value; }
  // 0 is accepted besides [MinVal, MaxVal] (it stands for "not given").
  bool ZeroAllowed() const { return fZeroAllowed; }
  void SetZeroAllowed(bool value) { fZeroAllowed = value; }
  // A further rule, checked after the bounds: returns the message for a value
  // it refuses, or an empty text. The entry then stays as typed.
  void SetRule(std::function<QString(long double)> rule) { fRule = std::move(rule); }
  // Bounds, whole-number rule and zero rule of a range of the project's input.
  void SetRange(const TValueRange& range);

  QString Caption() const { return fCaption; }
  void SetCaption(const QString& caption);
  QString UnitsString() const { return fUnitsString; }
  void SetUnitsString(const QString& unitsString);
  // 1 English, 2 SI, 3 unit codes shown as written; other values are clamped.
  int Units() const { return fUnits; }
  void SetUnits(int units);
  QLabel* EditLabel() const { return fEditLabel; }
  // Attaches a label: its buddy becomes this field, its text the caption with
  // the unit, and it is enabled and disabled with the field.
  void SetEditLabel(QLabel* label);
  // Creates a label beside this field (same parent) and attaches it.
  QLabel* CreateLabel();

  // True after the last validation succeeded.
  bool OK() const { return fOK; }
  // Validates as on leaving the field and returns OK.
  bool CloseQuery();
  // Validates as on leaving the field.
  void Evaluate();

  // The text of a value as the field shows it.
  QString DisplayText(long double value) const;
  // The label text for a caption and unit codes in a unit system:
  // "Caption (lbs/ft^2)", or the caption alone without unit codes.
  static QString LabelText(const QString& caption, const QString& unitsString, int units);
  // The unit codes expanded into unit names ("F/L2^2" reads "lbs/ft^2").
  static QString UnitNames(const QString& unitsString, int units);
  // The decimal separator of the user's locale.
  static char DecimalSeparator();

 signals:
  // The entry was evaluated and accepted.
  void Validated();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Validate();
  void RefreshLabel();
  long double ClampToIntegerRange(long double value) const;

  long double fMinVal = kDefaultMinVal;
  long double fMaxVal = kDefaultMaxVal;
  bool fIntegerOnly = false;
  bool fHex = false;
  bool fMinExclusive = false;
  bool fZeroAllowed = false;
  std::function<QString(long double)> fRule;
  bool fStoredValueShown = false;  // the text is a value shown by ShowValue, unchanged since
  QString fCaption;
  QString fUnitsString;
  int fUnits = 1;
  QPointer<QLabel> fEditLabel;
  bool fOK = false;
  bool fShowingMessage = false;
};

}  // namespace kelda
