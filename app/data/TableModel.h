// Item models as the editing grid shows them: TGridTableModel over the cells of a typed-column
// table, and over the values of a project whose columns a table of the project defines: the
// soil layers (TSoilLayerModel, the soil layer table's columns), the parameters of one layer
// (TLayerParameterModel, the columns of its soil model's parameter table) and the depths of
// additional t-z curves (TTzDepthModel, the t-z depth table's column).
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
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TGridTable;
struct TProjectLayer;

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
  // Opens the editing window of what a cell of a nested-table column holds (the nested table,
  // a layer's parameters); an open one comes to the front.
  virtual void OpenNested(const QModelIndex& index, bool modal);
  // The title of the model's editing window: the caption of its table with the numbers of the
  // table and of the tables it is nested in ("Sand (FHWA Spec.)  2").
  virtual QString WindowTitle() const;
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
  // The window title changed (a layer renumbered).
  void titleChanged();
  // What the model shows is gone (its layer deleted or given another soil model): its window
  // closes without storing anything.
  void modelClosed();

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
  // The caption of the button of a nested-table cell.
  virtual QString ButtonCaption(int column, int row) const;
  // Marks what holds the values changed after an edit.
  virtual void MarkChanged();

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

class TLayerParameterModel;

// The soil layers of a project (TProgramData::SoilLayers), one row per layer, with the columns
// of the project's soil layer table: the soil model as a choice, the layer data button, the
// depth at bottom, the limits and the LRFD resistance factors. A new row is a new sand layer;
// another soil model gives the layer the new model's default parameters. The layer data button
// opens the layer's parameters (TLayerParameterModel), one window per layer, renumbered and
// closed with its layer. Edits mark the soil layer table changed.
class TSoilLayerModel : public TGridTableModel {
  Q_OBJECT
 public:
  // The project must outlive the model.
  explicit TSoilLayerModel(TProgramData& project, QObject* parent = nullptr);
  // Closes the parameter windows opened through the model.
  ~TSoilLayerModel() override;

  void OpenNested(const QModelIndex& index, bool modal) override;

 protected:
  int Rows() const override;
  int CellChoice(int column, int row) const override;
  void SetCellChoice(int column, int row, int choice) override;
  QString CellText(int column, int row) const override;
  void SetCellText(int column, int row, const QString& text) override;
  void InsertRowGroup(int row) override;
  void DeleteRowGroup(int row) override;
  QString ButtonCaption(int column, int row) const override;

 private:
  // The open parameter model of a layer, or nullptr; closes it.
  TLayerParameterModel* ParameterModelOf(int row) const;
  void CloseParameterModel(int row);

  TProgramData& fProject;
  std::vector<QPointer<TLayerParameterModel>> fParameterModels;
};

// The parameters of one soil layer of a project at its top (row 1) and bottom (row 2), with the
// columns of the parameter table of its soil model (a copy the model owns, numbered with the
// layer). Whole-number columns round entries to the nearest whole number. Edits mark the soil
// layer table changed.
class TLayerParameterModel : public TGridTableModel {
  Q_OBJECT
 public:
  // Layer `row` of the project, which must outlive the model and hold that layer.
  TLayerParameterModel(TProgramData& project, int row, QObject* parent = nullptr);
  ~TLayerParameterModel() override;

  int LayerRow() const { return fRow; }
  // The layer moved to another row: the window title follows.
  void SetLayerRow(int row);
  // The layer is gone or has another soil model: the model shows no rows and closes.
  void Close();

 protected:
  int Rows() const override;
  int CellChoice(int column, int row) const override;
  void SetCellChoice(int column, int row, int choice) override;
  QString CellText(int column, int row) const override;
  void SetCellText(int column, int row, const QString& text) override;
  void MarkChanged() override;

 private:
  TLayerParameterModel(TProgramData& project, int row, std::unique_ptr<TGridTable> columns,
                       QObject* parent);
  // The layer shown, or nullptr once it is gone.
  TProjectLayer* Layer() const;
  double* Value(int column, int row) const;

  TProgramData& fProject;
  int fRow;
  int fCode;
  bool fClosed = false;
  std::unique_ptr<TGridTable> fColumns;
};
