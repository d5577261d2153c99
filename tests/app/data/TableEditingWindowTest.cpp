// The editing window of a table, driven through its real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "data/ColumnTypes.h"
#include "data/DataUnit.h"
#include "data/TableModel.h"
#include "dialogs/TableEditingWindow.h"

namespace {

// Answers every message box that opens with OK and keeps its text.
class MessageAnswerer {
 public:
  // A QTimer fires only while an event loop runs, so a modal message box is answered from inside
  // its own loop and the test call that raised it can return.
  MessageAnswerer() {
    QObject::connect(&fTimer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts << box->text();
        box->button(QMessageBox::Ok)->click();
      }
    });
    fTimer.start(5);
  }
  // Texts in the order the boxes opened; tests read them with value(n), which gives an empty
  // string when fewer have opened.
  QStringList texts;

 private:
  QTimer fTimer;
};

class TableEditingWindowTest : public ::testing::Test {
 protected:
  // Builds a table of at most 5 rows with an integer Count limited to 0 to 100 and a float Depth
  // with two heading lines. The registry is set before Show, so Show opens the window where
  // TTableEditingWindow::Of finds it.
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
    table.TableSet().SetWindows(&forms);
    table.Show();
    form = TTableEditingWindow::Of(table);
    ASSERT_NE(form, nullptr);
    grid = form->Grid();
    model = form->Model();
  }
  // Closes the window while the table and the registry still exist.
  void TearDown() override { table.Hide(); }
  // Types text into the editor of a data cell (row and table column from 0).
  void Type(int row, int col, const QString& text) {
    const QModelIndex cell = model->index(row, col);
    grid->setCurrentIndex(cell);
    // A refused entry leaves its editor open, so an editor is opened only when the cell has none.
    if (!grid->indexWidget(cell)) grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    // Setting the text stores nothing: the entry is checked and stored only when the cell is left,
    // Enter is pressed or CommitCell runs.
    editor->setText(text);
  }
  // Makes a data cell current.
  void Select(int row, int col) { grid->setCurrentIndex(model->index(row, col)); }
  // The display text joins the heading lines with a newline, as in "Depth\nbelow top (ft)  ".
  QString Heading(int column) const {
    return grid->model()->headerData(column, Qt::Horizontal).toString();
  }

  TTableEditingWindows forms;
  TGridTable table;
  TTableEditingWindow* form = nullptr;
  QTableView* grid = nullptr;
  TGridTableModel* model = nullptr;
};

TEST_F(TableEditingWindowTest, LayoutOfTheGrid) {
  EXPECT_EQ(table.RowCount(), 1);  // raised to MinRows when shown
  EXPECT_EQ(form->windowTitle(), "Counts ");
  EXPECT_EQ(model->HeadingRows(), 2);
  EXPECT_EQ(Heading(0), "Count");
  EXPECT_EQ(Heading(1), "Depth\nbelow top (ft)  ");
  EXPECT_EQ(grid->model()->headerData(0, Qt::Vertical).toString(), "1");
  EXPECT_FALSE(form->CommentsLabel()->isVisible());
  EXPECT_TRUE(form->DeleteButton()->isVisibleTo(form));
  EXPECT_FALSE(form->DeleteButton()->isEnabled());
}

TEST_F(TableEditingWindowTest, IntegerEntriesAreCheckedBeforeLeavingTheCell) {
  MessageAnswerer answers;
  Type(0, 0, "2.5");
  Select(0, 1);
  EXPECT_EQ(answers.texts, QStringList{"Entry must be an integer."});
  EXPECT_EQ(grid->currentIndex().column(), 0);  // the cell could not be left
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(model->index(0, 0)));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "2.5");  // it keeps the entry
  // GetIntValue and GetFloatValue take the column, then the row; the refused 2.5 left Count at 0.
  EXPECT_EQ(table.GetIntValue(0, 0), 0);
  Type(0, 0, "150");
  Select(0, 1);
  EXPECT_EQ(answers.texts.value(1), "Entry must be between 0 and 100.");
  // Entries are evaluated as expressions: 2*25 gives 50, within the limits, so no third message
  // opens.
  Type(0, 0, "2*25");
  Select(0, 1);
  EXPECT_EQ(answers.texts.size(), 2);
  EXPECT_EQ(table.GetIntValue(0, 0), 50);
  EXPECT_TRUE(table.Changed());
  Type(0, 1, "");
  // CommitCell checks the open editor in place and returns false when its entry, here a blank
  // Depth, is refused.
  EXPECT_FALSE(form->CommitCell());
  EXPECT_EQ(answers.texts.value(2), "Entry cannot be blank.");
  Type(0, 1, "12.5");
  // Closing commits the pending 12.5 to Depth row 0 and detaches the window from the table.
  EXPECT_TRUE(form->close());
  EXPECT_EQ(table.Form(), nullptr);
  EXPECT_EQ(table.GetFloatValue(1, 0), 12.5);
}

TEST_F(TableEditingWindowTest, RowButtonsAndEnterKey) {
  form->AddRowClick();
  form->AddRowClick();
  EXPECT_EQ(table.RowCount(), 3);
  EXPECT_EQ(form->VisibleRowCount(), 3);
  // The 7 is stored when Select leaves the cell; InsertRowClick then adds a row above row 0,
  // pushing the 7 from row 2 to row 3.
  Type(2, 0, "7");
  Select(0, 0);
  form->InsertRowClick();
  EXPECT_EQ(table.RowCount(), 4);
  EXPECT_EQ(table.GetIntValue(0, 3), 7);
  // Enter: down one row; from the last row to the first row of the next column.
  Select(3, 0);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(grid, &enter);
  EXPECT_EQ(grid->currentIndex().row(), 0);
  EXPECT_EQ(grid->currentIndex().column(), 1);
  form->AddRowClick();
  EXPECT_EQ(table.RowCount(), 5);
  EXPECT_FALSE(form->AddButton()->isEnabled());  // MaxRows reached
  EXPECT_FALSE(form->InsertButton()->isEnabled());
  Select(3, 0);
  form->DeleteRowClick();
  EXPECT_EQ(table.RowCount(), 4);
  EXPECT_EQ(table.GetIntValue(0, 2), 0);
  MessageAnswerer answers;
  grid->setCurrentIndex(QModelIndex());  // no data row
  form->DeleteRowClick();
  EXPECT_EQ(answers.texts, QStringList{"Grid.Row not in valid range"});
}

TEST_F(TableEditingWindowTest, EnterInTheEditorStoresTheEntryOrKeepsARefusedOne) {
  MessageAnswerer answers;
  form->AddRowClick();
  Type(0, 1, "abc");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(grid->indexWidget(model->index(0, 1)), &enter);
  QApplication::processEvents();  // the move to the next cell is queued
  EXPECT_EQ(answers.texts, QStringList{"abc is not a valid number."});
  EXPECT_EQ(grid->currentIndex(), model->index(0, 1));
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(model->index(0, 1)));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "abc");
  // With a valid entry the same Enter stores 4.5 in Depth row 0 and moves down to row 1 of the
  // same column, with no further message.
  editor->setText("4.5");
  QApplication::sendEvent(editor, &enter);
  QApplication::processEvents();
  EXPECT_EQ(table.GetFloatValue(1, 0), 4.5);
  EXPECT_EQ(grid->currentIndex(), model->index(1, 1));
  EXPECT_EQ(answers.texts.size(), 1);
}

// The open editing windows titled `title`.
QList<TTableEditingWindow*> WindowsTitled(const QString& title) {
  // Only visible editing windows with exactly this title count, so a size of 1 shows a window
  // opened once.
  QList<TTableEditingWindow*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<TTableEditingWindow*>(widget);
    if (window && window->isVisible() && window->windowTitle() == title) windows << window;
  }
  return windows;
}

TEST(TableEditingWindowSoilLayers, ChoiceListsAndLayerParameterWindows) {
  TTableEditingWindows forms;
  TProjectTables tables;
  tables.SetWindows(&forms);
  TProgramData project(tables);
  TGridTable* d = tables.D;
  forms.ShowModel(new TSoilLayerModel(project), false);
  TTableEditingWindow* form = TTableEditingWindow::Of(*d);
  ASSERT_NE(form, nullptr);
  QTableView* grid = form->Grid();
  const QAbstractItemModel* model = grid->model();
  EXPECT_EQ(form->windowTitle(), "Soil Layer Data ");
  EXPECT_EQ(form->TopLeftLabel()->text(), "Layer");
  EXPECT_EQ(model->columnCount(), 5);  // resistance factors hidden with ASD
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(),
            "Depth at Bottom \nof each Layer (ft)  ");
  EXPECT_TRUE(form->CommentsLabel()->isVisibleTo(form));
  auto* combo = qobject_cast<QComboBox*>(grid->indexWidget(model->index(0, 0)));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 10);
  // The combo index is the soil code less one: index 0 is sand, code 1, and index 1 is clay, code
  // 2.
  EXPECT_EQ(combo->currentIndex(), 0);
  auto* button = qobject_cast<QPushButton*>(grid->indexWidget(model->index(0, 2)));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "1: Sand (FHWA Spec.)");
  combo->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt sends for a user's choice, so the test emits
  // it to make the window take the choice.
  emit combo->activated(1);
  EXPECT_EQ(project.SoilLayers[0].code, kelda::kClay);
  EXPECT_EQ(button->text(), "1: Clay (FHWA Spec.)");

  // The layer data button opens the layer's own parameter window, once.
  button->click();
  button->click();
  const QList<TTableEditingWindow*> clayWindows = WindowsTitled("Clay (FHWA Spec.)  1");
  ASSERT_EQ(clayWindows.size(), 1);
  QPointer<TTableEditingWindow> clayForm = clayWindows[0];
  EXPECT_FALSE(clayForm->AddButton()->isVisibleTo(clayForm));  // 2 rows fixed
  // Row 1 is the bottom and column 1 the clay's cohesion; the entry goes straight into the
  // project's layer.
  EXPECT_TRUE(clayForm->Model()->setData(clayForm->Model()->index(1, 1), "1500"));
  EXPECT_EQ(project.SoilLayers[0].shearStrength[kelda::kBottom], 1500);  // cohesion at the bottom

  // A layer inserted above renumbers the window; deleting its layer closes it.
  grid->setCurrentIndex(model->index(0, 1));
  // Inserting above layer 1 makes the clay layer 2; the new layer 1 is sand and the clay window's
  // title takes the new number.
  form->InsertRowClick();
  ASSERT_EQ(project.SoilLayers.size(), 2u);
  EXPECT_EQ(project.SoilLayers[0].code, kelda::kSand);
  EXPECT_EQ(clayForm->windowTitle(), "Clay (FHWA Spec.)  2");
  grid->setCurrentIndex(model->index(1, 1));
  // Deleting the clay layer closes its window with a deferred delete, so posted DeferredDelete
  // events are sent before the QPointer is read.
  form->DeleteRowClick();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(clayForm.isNull());
  ASSERT_EQ(project.SoilLayers.size(), 1u);

  // Closing the soil layer window closes the parameter windows of its layers.
  qobject_cast<QPushButton*>(grid->indexWidget(model->index(0, 2)))->click();
  QPointer<TTableEditingWindow> sandForm = WindowsTitled("Sand (FHWA Spec.)  1").value(0);
  ASSERT_FALSE(sandForm.isNull());
  // Hiding the soil layer table closes its window and, once deferred deletes are sent, the
  // parameter window of its remaining layer.
  d->Hide();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(sandForm.isNull());
  EXPECT_EQ(d->Form(), nullptr);
  EXPECT_TRUE(d->Changed());
}

}  // namespace
