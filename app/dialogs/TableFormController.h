// The editing window of a typed-column table: a grid with the heading lines of the visible
// columns, one row per table row, a drop-down list in each cell of a choice column and a
// button in each cell of a nested-table column, the row buttons, the comments and the help
// picture under the grid.
#pragma once

#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TGridTable;

class TTableForm : public QWidget {
  Q_OBJECT
 public:
  TTableForm(TGridTable* table, QWidget* parent, bool modal);
  ~TTableForm() override;

  TGridTable* Table() const { return fTable; }
  bool IsModal() const { return fModal; }
  // Disconnects the window from its table (the table is closing it).
  void Detach();

  // Stores the text of the current cell in the table. An entry that cannot be stored is shown
  // in a message box and false is returned; the cell stays selected.
  bool CommitCell();
  // Rebuilds the grid from the table.
  void Rebuild();
  // Moves as the Enter key does: one row down, from the last row to the first row of the next
  // column, from the last column back to the first.
  void MoveNext();

  QTableWidget* Grid() const { return fGrid; }
  QPushButton* AddButton() const { return fAdd; }
  QPushButton* InsertButton() const { return fInsert; }
  QPushButton* DeleteButton() const { return fDelete; }
  QLabel* CommentsLabel() const { return fComments; }
  int HeadingRowCount() const { return fHeadingRows; }
  int VisibleRowCount() const { return fVisibleRows; }
  // The table column shown in a grid column (from 1), or -1.
  int TableColumnOf(int gridColumn) const;

 public slots:
  void AddRowClick();
  void InsertRowClick();
  void DeleteRowClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CurrentCellChanged(int row, int column, int previousRow, int previousColumn);
  bool CommitAt(int gridRow, int gridColumn);
  void RefreshCells();
  void UpdateButtons();
  void SizeToContent();
  void ShowMessage(const QString& text);
  int DataRow(int gridRow) const { return gridRow - fHeadingRows; }

  TGridTable* fTable;
  bool fModal;
  bool fBusy = false;  // a commit or its message box is under way
  int fHeadingRows = 0;
  int fVisibleRows = 0;
  std::vector<int> fColumns;  // table column of each grid column after the fixed one
  QTableWidget* fGrid;
  QPushButton* fAdd;
  QPushButton* fInsert;
  QPushButton* fDelete;
  QLabel* fComments;
  QLabel* fPicture;
};
