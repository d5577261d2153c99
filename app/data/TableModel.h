// Item models over the project's tables as their editing grid shows them: TGridTableModel over
// the cells of a typed-column table (the soil layer table, a layer's parameter table), and
// TTzDepthModel over the project's depths of additional t-z curves, whose columns the t-z
// depth table defines.
//
// One model row per table row, one model column per visible table column. The horizontal
// headings are the heading lines of the column with the units of the table's unit system
// (HeadingLinesRole gives them line by line); the vertical headings are the row group numbers.
// Cells give the text the grid shows: the number of a real or integer cell, the chosen name of
// a choice cell (ChoiceNamesRole lists the names, EditRole gives the choice from 1), the
// button caption of a nested-table cell. Entries go through setData with the checks of the
// grid: a refused entry keeps the value held and its message is kept in LastError() and sent
// with entryRefused.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <vector>

class TGridTable;

class TGridTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Role {
    HeadingLinesRole = Qt::UserRole + 1,  // header: the heading lines as a QStringList
    ChoiceNamesRole,                      // cell of a choice column: the names
  };

  // A model over `table`, which must outlive it.
  explicit TGridTableModel(TGridTable& table, QObject* parent = nullptr);

  // The table that defines the columns (headings, units, choices, limits, defaults, row
  // counts, comments) and, for this model, holds the cells.
  TGridTable& Table() const { return fTable; }
  // The table column shown in a model column, or -1.
  int TableColumnOf(int modelColumn) const;
  // The nested table of a cell of a nested-table column, or nullptr.
  TGridTable* NestedTable(const QModelIndex& index) const;
  // Largest number of heading lines among the visible columns, and the text over the row
  // numbers.
  int HeadingRows() const;
  QString TopLeft() const;
  // Message of the entry that setData refused last; empty after an accepted one.
  const QString& LastError() const { return fLastError; }

  // Re-reads the table after changes made to it directly (rows, columns shown, units).
  void Refresh();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Text entries are checked as the grid checks them (numbers and expressions, whole numbers
  // and their limits); a choice also takes its number from 1. Marks the table changed.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  // Whole row groups within MinRows and MaxRows; marks the table changed.
  bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
  bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

 signals:
  void entryRefused(const QString& message);

 protected:
  // Where the cells are held: the table's own cells here; a model over values held elsewhere
  // overrides these (its table then only defines the columns).
  virtual int Rows() const;
  virtual int CellChoice(int column, int row) const;
  virtual void SetCellChoice(int column, int row, int choice);
  virtual QString CellText(int column, int row) const;
  // Stores a text entry; raises EEntryError when it cannot be stored.
  virtual void SetCellText(int column, int row, const QString& text);
  virtual void InsertRowGroup(int row);
  virtual void DeleteRowGroup(int row);

 private:
  void ReadColumns();
  void CellsChanged();

  TGridTable& fTable;
  std::vector<int> fColumns;  // table column of each model column
  QString fLastError;
};

class TProgramData;

// The depths of additional t-z curves of a project (TProgramData::TzDepths), one row per depth,
// with the column of the project's t-z depth table: its heading and unit, the entry checks of
// a real cell, the default of a new row and the row limits. Edits mark that table changed.
class TTzDepthModel : public TGridTableModel {
  Q_OBJECT
 public:
  // The project must outlive the model.
  explicit TTzDepthModel(TProgramData& project, QObject* parent = nullptr);

 protected:
  int Rows() const override;
  QString CellText(int column, int row) const override;
  void SetCellText(int column, int row, const QString& text) override;
  void InsertRowGroup(int row) override;
  void DeleteRowGroup(int row) override;

 private:
  TProgramData& fProject;
};
