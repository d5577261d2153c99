// The editing window of a table, driven through its real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "data/ColumnTypes.h"
#include "data/DataUnit.h"
#include "dialogs/TableFormController.h"

namespace {

// Answers every message box that opens with OK and keeps its text.
class MessageAnswerer {
 public:
  // Every 5 ms the active modal message box, if any, has its text kept and its OK clicked.
  MessageAnswerer() {
    QObject::connect(&fTimer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts << box->text();
        box->button(QMessageBox::Ok)->click();
      }
    });
    fTimer.start(5);
  }
  QStringList texts;

 private:
  QTimer fTimer;
};

class TableFormTest : public ::testing::Test {
 protected:
  // The same two-column table as the other window test, but no windows registry is set: Show opens
  // the form and table.Form() returns it.
  void SetUp() override {
    table.Caption = "Counts";
    table.SetMaxRows(5);
    auto* counts = dynamic_cast<TIntColumn*>(table.AddColumn(&TIntColumn::New));
    counts->Heading = QStringList{"Count"};
    counts->Minimum = 0;
    counts->Maximum = 100;
    auto* depth = dynamic_cast<TFloatColumn*>(table.AddColumn(&TFloatColumn::New));
    depth->Heading = QStringList{"Depth", "below top"};
    depth->UnitsString = "L2";
    table.Show();
    form = table.Form();
    ASSERT_NE(form, nullptr);
    grid = form->Grid();
  }
  void TearDown() override { table.Hide(); }
  // Types text into a data cell (row and table column from 0).
  void Type(int row, int col, const QString& text) {
    // Grid rows start with HeadingRowCount heading rows and grid column 0 holds row numbers, so
    // table cell (row, col) is grid cell (HeadingRowCount + row, col + 1). Setting the item text
    // changes only the grid; leaving the cell checks and stores it.
    grid->setCurrentCell(form->HeadingRowCount() + row, col + 1);
    grid->item(form->HeadingRowCount() + row, col + 1)->setText(text);
  }

  TGridTable table;
  TTableForm* form = nullptr;
  QTableWidget* grid = nullptr;
};

TEST_F(TableFormTest, LayoutOfTheGrid) {
  EXPECT_EQ(table.RowCount(), 1);  // raised to MinRows when shown
  EXPECT_EQ(form->windowTitle(), "Counts ");
  EXPECT_EQ(form->HeadingRowCount(), 2);
  // Row 1 holds the second heading line and column 2 is Depth.
  EXPECT_EQ(grid->item(1, 2)->text(), "below top (ft)  ");
  // Row 2, the first data row, shows its number 1 in column 0.
  EXPECT_EQ(grid->item(2, 0)->text(), "1");
  EXPECT_FALSE(form->CommentsLabel()->isVisible());
  EXPECT_TRUE(form->DeleteButton()->isVisibleTo(form));
  EXPECT_FALSE(form->DeleteButton()->isEnabled());
}

TEST_F(TableFormTest, IntegerEntriesAreCheckedBeforeLeavingTheCell) {
  MessageAnswerer answers;
  Type(0, 0, "2.5");
  // Grid cell (2, 2) is data row 0 of Depth; moving there checks the Count entry.
  grid->setCurrentCell(2, 2);
  EXPECT_EQ(answers.texts, QStringList{"Entry must be an integer."});
  // Grid column 1 is Count, table column 0.
  EXPECT_EQ(grid->currentColumn(), 1);  // the cell could not be left
  Type(0, 0, "150");
  grid->setCurrentCell(2, 2);
  EXPECT_EQ(answers.texts.value(1), "Entry must be between 0 and 100.");
  Type(0, 0, "2*25");
  grid->setCurrentCell(2, 2);
  EXPECT_EQ(answers.texts.size(), 2);
  EXPECT_EQ(table.GetIntValue(0, 0), 50);
  EXPECT_TRUE(table.Changed());
  Type(0, 1, "");
  EXPECT_FALSE(form->CommitCell());
  EXPECT_EQ(answers.texts.value(2), "Entry cannot be blank.");
  Type(0, 1, "12.5");
  EXPECT_TRUE(form->close());
  EXPECT_EQ(table.Form(), nullptr);
  EXPECT_EQ(table.GetFloatValue(1, 0), 12.5);
}

TEST_F(TableFormTest, RowButtonsAndEnterKey) {
  form->AddRowClick();
  form->AddRowClick();
  EXPECT_EQ(table.RowCount(), 3);
  EXPECT_EQ(form->VisibleRowCount(), 3);
  Type(2, 0, "7");
  // Data row 0 of Count, so the insert goes above the first row.
  grid->setCurrentCell(form->HeadingRowCount(), 1);
  form->InsertRowClick();
  EXPECT_EQ(table.RowCount(), 4);
  EXPECT_EQ(table.GetIntValue(0, 3), 7);
  // Enter: down one row; from the last row to the first row of the next column.
  grid->setCurrentCell(form->HeadingRowCount() + 3, 1);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(grid, &enter);
  // Data row 0 of grid column 2, Depth: the wrap to the next column.
  EXPECT_EQ(grid->currentRow(), form->HeadingRowCount());
  EXPECT_EQ(grid->currentColumn(), 2);
  form->AddRowClick();
  EXPECT_EQ(table.RowCount(), 5);
  EXPECT_FALSE(form->AddButton()->isEnabled());  // MaxRows reached
  EXPECT_FALSE(form->InsertButton()->isEnabled());
  grid->setCurrentCell(form->HeadingRowCount() + 3, 1);
  form->DeleteRowClick();
  EXPECT_EQ(table.RowCount(), 4);
  EXPECT_EQ(table.GetIntValue(0, 2), 0);
  MessageAnswerer answers;
  // Grid row 0 is a heading row, not a data row, so deleting is refused.
  grid->setCurrentCell(0, 1);  // a heading row
  form->DeleteRowClick();
  EXPECT_EQ(answers.texts, QStringList{"Grid.Row not in valid range"});
}

// Shows the soil layer table directly, with no windows registry set.
TEST(TableFormSoilLayers, ChoiceListsAndNestedTableButtons) {
  TProjectTables tables;
  TProgramData project(tables);
  TGridTable* d = tables.D;
  d->Show();
  TTableForm* form = d->Form();
  ASSERT_NE(form, nullptr);
  QTableWidget* grid = form->Grid();
  const int first = form->HeadingRowCount();
  EXPECT_EQ(form->windowTitle(), "Soil Layer Data ");
  // Six grid columns: the row numbers plus the five shown.
  EXPECT_EQ(grid->columnCount(), 6);  // resistance factors hidden with ASD
  EXPECT_TRUE(form->CommentsLabel()->isVisibleTo(form));
  auto* combo = qobject_cast<QComboBox*>(grid->cellWidget(first, 1));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 10);
  EXPECT_EQ(combo->currentIndex(), 0);
  // Grid column 3 is table column 2, the layer data button.
  auto* button = qobject_cast<QPushButton*>(grid->cellWidget(first, 3));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "1: Sand (FHWA Spec.)");
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  // Combo index 1 is stored as soil type 2.
  EXPECT_EQ(d->GetIntValue(kSoilType, 0), 2);
  EXPECT_EQ(button->text(), "1: Clay (FHWA Spec.)");
  button->click();
  // The layer's values live in a nested table held in the kLayerData cell; the button opened that
  // table's own form.
  TGridTable* clay = d->GetDataValue(kLayerData, 0);
  ASSERT_NE(clay->Form(), nullptr);
  EXPECT_EQ(clay->Form()->windowTitle(), "Clay (FHWA Spec.)  1");
  EXPECT_FALSE(clay->Form()->AddButton()->isVisibleTo(clay->Form()));  // 2 rows fixed
  d->Hide();  // closes the nested window too
  EXPECT_EQ(clay->Form(), nullptr);
  EXPECT_EQ(d->Form(), nullptr);
  // The soil type choice marked the table changed.
  EXPECT_TRUE(d->Changed());
}

}  // namespace
