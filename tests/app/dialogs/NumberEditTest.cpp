// The numeric entry field driven through the keyboard: messages, key
// handling, the unit label and the bounds.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "DialogTestSupport.h"
#include "dialogs/NumberEdit.h"

namespace kelda {
namespace {

using testing::MessageBoxAnswerer;

// A dialog with two fields and a default button, as the input dialogs have.
class DataEditTest : public ::testing::Test {
 protected:
  // SetUp gives the dialog a second field so that Tab has a place to move to, and a default button
  // whose clicks are counted. Focus is put in `field` after the dialog is shown active, so every
  // test's keystrokes start there.
  void SetUp() override {
    auto* layout = new QVBoxLayout(&dialog);
    field = new NumberEdit(&dialog);
    next = new NumberEdit(&dialog);
    auto* button = new QPushButton("Close", &dialog);
    button->setDefault(true);
    // The Enter test expects this count to stay at 0. That shows Return is used up by the field
    // and never reaches the dialog's default button.
    QObject::connect(button, &QPushButton::clicked, [this] { ++defaultClicks; });
    layout->addWidget(field);
    layout->addWidget(next);
    layout->addWidget(button);
    testing::ShowActive(&dialog);
    field->setFocus();
  }

  // Type selects everything and deletes it before typing. The new entry therefore replaces
  // whatever an earlier case left behind, including a value that was set to a bound.
  void Type(const QString& entry) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, entry);
  }

  QDialog dialog;
  NumberEdit* field = nullptr;
  NumberEdit* next = nullptr;
  int defaultClicks = 0;
};

TEST_F(DataEditTest, EnterShowsTheMessageAndKeepsTheFocus) {
  struct Case {
    bool integerOnly;
    long double minVal;
    long double maxVal;
    const char* entry;
    const char* message;  // empty: accepted
    const char* shown;
  } const cases[] = {
      {false, -1e100L, 1e100L, "2*3+1", "", "7"},
      {false, -1e100L, 1e100L, "1/3", "", "0.33333333"},
      {false, -1e100L, 1e100L, "2+", "Entry could not be evaluated:\ninvalid expression", "2+"},
      {false, -1e100L, 1e100L, "1/0", "Entry could not be evaluated:\ndivision by zero", "1/0"},
      {false, -1e100L, 1e100L, "sqrt(-4)",
       "Entry could not be evaluated:\nsquare root of a negative number", "sqrt(-4)"},
      {true, -1e100L, 1e100L, "2.5", "Entry must be an integer.", "2.5"},
      {true, -1e100L, 1e100L, "x", "Entry must be a valid integer.", "x"},
      {true, -1e100L, 1e100L, "5/2*2", "", "5"},
      {false, 2, 1e100L, "1", "Entry must be greater than or equal to 2", "2"},
      {false, 0, 30, "31", "Entry must be less than or equal to 30", "30"},
      {false, 0, 0.5L, "0.75", "Entry must be less than or equal to 0.5", "0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    field->SetIntegerOnly(c.integerOnly);
    // The maximum is raised before the minimum is set, because a minimum above the current maximum
    // is lowered to that maximum (see the bounds test). Without this line, the case with minimum 2
    // that follows a case with maximum 0.5 would end up with minimum 0.5.
    field->SetMaxVal(1e100L);
    field->SetMinVal(c.minVal);
    field->SetMaxVal(c.maxVal);
    MessageBoxAnswerer answerer;
    Type(c.entry);
    QTest::keyClick(field, Qt::Key_Return);
    // An empty message means the entry is accepted. Then no box appears, OK() is true and the text
    // is replaced by the result: "2*3+1" shows "7", and "1/3" shows eight decimals. A refused
    // entry that fails to evaluate keeps its text. An entry refused for a bound is replaced by
    // that bound, so "31" under maximum 30 shows "30".
    if (*c.message) {
      ASSERT_EQ(answerer.Texts().size(), 1);
      EXPECT_EQ(answerer.Texts()[0], c.message);
      EXPECT_FALSE(field->OK());
    } else {
      EXPECT_TRUE(answerer.Texts().isEmpty());
      EXPECT_TRUE(field->OK());
    }
    EXPECT_EQ(field->text(), c.shown);
    // Focus stays in the field whether the entry was accepted or refused, so the user can go on
    // typing or correct it.
    EXPECT_EQ(dialog.focusWidget(), field);
  }
  EXPECT_EQ(defaultClicks, 0) << "Enter in a field must not press the default button";
}

// After Return the value is left selected. An operator typed over the selection extends the value,
// so "*3" makes "4*3", which evaluates to 12. A digit replaces the selection.
TEST_F(DataEditTest, OperatorTypedOverTheSelectedValueExtendsIt) {
  Type("4");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(field->selectedText(), "4");
  QTest::keyClicks(field, "*3");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(field->text(), "12");
  // A digit typed over the selection replaces it.
  QTest::keyClicks(field, "7");
  EXPECT_EQ(field->text(), "7");
}

// Leaving with Tab evaluates the entry: "2^10" becomes 1024 and focus moves to `next`. A refused
// entry shows its message, keeps its text and takes focus back. CloseQuery then returns false, so
// the dialog cannot close over it.
TEST_F(DataEditTest, LeavingTheFieldEvaluatesOrReturnsWithTheMessage) {
  Type("2^10");
  QTest::keyClick(field, Qt::Key_Tab);
  EXPECT_EQ(field->text(), "1024");
  EXPECT_EQ(dialog.focusWidget(), next);

  field->setFocus();
  MessageBoxAnswerer answerer;
  Type("(2");
  QTest::keyClick(field, Qt::Key_Tab);
  ASSERT_EQ(answerer.Texts().size(), 1);
  EXPECT_EQ(answerer.Texts()[0],
            "Entry could not be evaluated:\ninvalid character(s) in expression");
  EXPECT_EQ(field->text(), "(2");
  EXPECT_EQ(dialog.focusWidget(), field);
  EXPECT_FALSE(field->CloseQuery());
}

// The label is built from the caption and the unit string for the current unit system. System 0 is
// raised to 1 and 7 is lowered to 3. System 3 shows the unit string as it is, and an empty unit
// string shows the caption with no brackets.
TEST(DataEditLabel, ShowsTheCaptionWithUnitNames) {
  struct {
    const char* units;
    int system;
    const char* label;
  } const cases[] = {
      {"F/L2^2", 1, "Cohesion (lbs/ft^2)"},
      {"F/L2^2", 2, "Cohesion (kN/m^2)"},
      {"F/L2^3", 1, "Cohesion (lbs/ft^3)"},
      {"F/L^2", 1, "Cohesion (lbs/in^2)"},
      {"F/L^2", 2, "Cohesion (kN/m^2)"},
      {"F2", 1, "Cohesion (tons)"},
      {"F2", 2, "Cohesion (kN)"},
      {"F1-L1", 2, "Cohesion (kN-mm)"},
      {"F4", 1, "Cohesion (lb-sec2/in)"},
      {"L", 1, "Cohesion (in)"},
      {"Deg", 2, "Cohesion (Deg)"},
      {"F/L2^2", 3, "Cohesion (F/L2^2)"},
      {"", 1, "Cohesion"},
  };
  QWidget parent;
  NumberEdit field(&parent);
  // The label is created before the caption is set, and it is checked after each change. The test
  // therefore expects every setter to rewrite the label text.
  QLabel* label = field.CreateLabel();
  field.SetCaption("Cohesion");
  for (const auto& c : cases) {
    field.SetUnitsString(c.units);
    field.SetUnits(c.system);
    EXPECT_EQ(label->text(), c.label);
  }
  EXPECT_EQ(label->buddy(), &field);
  field.SetUnits(0);
  EXPECT_EQ(field.Units(), 1);
  field.SetUnits(7);
  EXPECT_EQ(field.Units(), 3);
  field.setEnabled(false);
  EXPECT_FALSE(label->isEnabled());
  field.setEnabled(true);
  EXPECT_TRUE(label->isEnabled());
}

// The bounds are kept consistent with each other and with the value. The field starts at "0".
// SetNumber(25) under maximum 10 shows 10, and a minimum above the maximum is lowered to it.
// Lowering the maximum to 4 pulls the value down to 4. Integer-only fields get the 32-bit int
// range, and raising the minimum to 3 above the value 0 moves the value to 3. Hex fields show "$"
// and four hex digits, but Number() still returns 255.
TEST(DataEditBounds, SettersKeepBoundsAndValueConsistent) {
  NumberEdit field;
  EXPECT_EQ(field.text(), "0");
  field.SetMaxVal(10);
  field.SetNumber(25);
  EXPECT_EQ(field.text(), "10");
  field.SetMinVal(20);  // above the maximum: lowered to it
  EXPECT_EQ(field.MinVal(), 10);
  field.SetMinVal(-5);
  field.SetMaxVal(4);  // below the current value: the value follows
  EXPECT_EQ(field.text(), "4");
  field.SetMinVal(6);  // above the maximum: lowered to it
  EXPECT_EQ(field.MinVal(), 4);

  NumberEdit whole;
  whole.SetIntegerOnly(true);
  EXPECT_EQ(whole.MaxVal(), 2147483647.0L);
  EXPECT_EQ(whole.MinVal(), -2147483648.0L);
  whole.SetMinVal(3);
  EXPECT_EQ(whole.text(), "3");

  NumberEdit hex;
  hex.SetHex(true);
  hex.SetNumber(255);
  EXPECT_EQ(hex.text(), "$00FF");
  EXPECT_EQ(hex.Number(), 255);
}

}  // namespace
}  // namespace kelda
