// The editing window of a typed-column table: a grid over the table's item model with the
// heading lines of the visible columns, the row numbers under the top-left text, a drop-down
// list in each cell of a choice column and a button in each cell of a nested-table column,
// the row buttons, the comments and the help picture under the grid.
#pragma once

#include <QModelIndex>
#include <QString>
#include <QWidget>
#include <optional>

#include "data/Table.h"

class QLabel;
class QPushButton;
class QTableView;
class TGridTableModel;
class TTableEditingWindow;

// Opens the editing windows of a table set's tables as windows of one parent (the main
// window), a modal one with an event loop of its own.
class TTableEditingWindows : public TTableWindows {
 public:
  explicit TTableEditingWindows(QWidget* parent = nullptr) : fParent(parent) {}
  void ShowTable(TGridTable& table, bool modal) override;
  void ShowModel(TGridTableModel* model, bool modal) override;

 private:
  void Show(TTableEditingWindow* form, TGridTable& table, bool modal);
  QWidget* fParent;
};

class TTableEditingWindow : public QWidget, public TTableWindow {
  Q_OBJECT
 public:
  // A window over the cells of `table`.
  TTableEditingWindow(TGridTable* table, QWidget* parent, bool modal);
  // A window over `model` (which it takes), registered with the model's table.
  TTableEditingWindow(TGridTableModel* model, QWidget* parent, bool modal);
  ~TTableEditingWindow() override;
  // The window of a table, or nullptr.
  static TTableEditingWindow* Of(const TGridTable& table);

  TGridTable* Table() const { return fTable; }
  bool IsModal() const override { return fModal; }
  bool WindowShown() const override { return isVisible(); }
  void RaiseWindow() override;
  void CloseWindow() override;
  void DeleteWindow() override;
  // Disconnects the window from its table (the table is closing it).
  void Detach();

  // Stores the entry being edited in the table. An entry that cannot be stored is shown in a
  // message box and false is returned; its cell stays selected and keeps the entry.
  bool CommitCell();
  // Rebuilds the grid from the table.
  void Rebuild();
  // Moves as the Enter key does: one row down, from the last row to the first row of the next
  // column, from the last column back to the first.
  void MoveNext();

  QTableView* Grid() const { return fGrid; }
  TGridTableModel* Model() const { return fModel; }
  QPushButton* AddButton() const { return fAdd; }
  QPushButton* InsertButton() const { return fInsert; }
  QPushButton* DeleteButton() const { return fDelete; }
  QLabel* CommentsLabel() const { return fComments; }
  QLabel* TopLeftLabel() const { return fTopLeft; }
  int VisibleRowCount() const { return fVisibleRows; }
  // The table column shown in a grid column (from 0), or -1.
  int TableColumnOf(int gridColumn) const;

  // Used by the grid's cell editor: the entry of a cell left or committed goes to the model;
  // a refused one is kept to be shown and entered again.
  void StoreEntry(const QModelIndex& index, const QString& text);
  // The entry to put into an editor opened on index instead of the value held, if any.
  std::optional<QString> TakeReopenedEntry(const QModelIndex& index);

 public slots:
  void AddRowClick();
  void InsertRowClick();
  void DeleteRowClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TRefusedEntry {
    QModelIndex index;
    QString text;
    QString message;
  };
  void CurrentChanged(const QModelIndex& current, const QModelIndex& previous);
  // Shows the refused entry, if any, and goes back to its cell with the entry in its editor;
  // false when there was one.
  bool ReportRefused();
  void CreateCellWidgets();
  void RefreshCellWidgets();
  void UpdateButtons();
  void SizeToContent();
  void ShowMessage(const QString& text);

  TGridTable* fTable;
  TGridTableModel* fModel;
  bool fModal;
  bool fBusy = false;       // a message box is shown or the grid is being rebuilt
  bool fRestoring = false;  // going back to the cell of a refused entry
  int fVisibleRows = 0;
  std::optional<TRefusedEntry> fRefused;
  std::optional<TRefusedEntry> fReopen;
  QTableView* fGrid;
  QLabel* fTopLeft;
  QPushButton* fAdd;
  QPushButton* fInsert;
  QPushButton* fDelete;
  QLabel* fComments;
  QLabel* fPicture;
};
