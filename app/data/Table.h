// Typed-column tables: the grids of the project's tabular input (the soil layer table, the
// parameter table of each soil model, the depths of additional t-z curves) are defined by
// them: headings, units, choices, entry limits, defaults and row limits. A table can also
// hold cells of its own, nested tables among them.
//
// A TGridTable is a list of typed columns (TColumn and the five classes of ColumnTypes.h)
// with a common row count. Every cell is reached through a TData handle, or directly by
// (column, row) through the table. Column definitions are read from the program's table
// resource through the column stream (ColumnStream.h). The tables of a project belong to a
// table set (TTableSet) of their own; item models over them, and over the project's values
// with their columns, are in TableModel.h.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "data/Errors.h"

class TColumn;
class TData;
class TGridTable;
class TGridTableModel;
class TTableWindows;
class TValueReader;
class TValueWriter;

// Anything a nested-table cell can hold; normally a TGridTable.
class TRowObject {
 public:
  virtual ~TRowObject() = default;
};

// Unit names of a unit-code string for a unit system (1 English, 2 SI), as column headings
// show them: F2, F1, F4, F5, F6, F, L3, L2, L1, L replaced in this order.
QString UnitNames(const QString& unitsString, int units);

// Factor that converts a value with the given unit codes from one unit system to another
// (1 English, 2 SI): "F/L2^2" from 1 to 2 is 1/20.885 (lb/ft2 to kN/m2). Empty codes give 1.
double UnitConversionFactor(int fromUnits, int toUnits, const QString& unitsString);

// ---- cell handle ------------------------------------------------------------------------

// The handle of one cell. It does not store its row: the row is its position in the
// column's handle list.
class TData {
 public:
  explicit TData(TColumn* column) : BaseCol(column) {}
  int Row() const;
  int Int() const;
  void SetInt(int value);
  double Float() const;
  void SetFloat(double value);
  QString Value() const;
  void SetValue(const QString& text);
  TGridTable* Data() const;

  TColumn* BaseCol;
};

// ---- columns ----------------------------------------------------------------------------

using TColumnFactory = std::unique_ptr<TColumn> (*)(TGridTable* owner);

// The type codes of the column stream.
enum TColumnTypeCode { kChoiceColumn = 0, kIntegerColumn, kRealColumn, kTableColumn, kTextColumn };

class TColumn {
 public:
  explicit TColumn(TGridTable* owner);
  virtual ~TColumn();
  TColumn(const TColumn&) = delete;
  TColumn& operator=(const TColumn&) = delete;

  // Type code of the column stream: 0 choice, 1 integer, 2 real, 3 nested table, 4 text.
  virtual int TypeCode() const = 0;
  // A nested-table column: gives its template list one entry per choice of the table's
  // first column; gives row iRow a fresh copy of the template of its choice. Other
  // columns do nothing.
  virtual void ResizeTemplates(int /*choiceCount*/) {}
  virtual void UpdateDataValue(TGridTable* /*owner*/, int /*iRow*/) {}
  // A real column: grows to the owner's row count, new rows taking the default.
  virtual void FillToRowCount() {}

  // Rows. InsertRows inserts count rows (with their defaults) before index.
  virtual void InsertRows(TGridTable* owner, int index, int count);
  virtual void DeleteRow(int index);
  int Count() const { return static_cast<int>(fData.size()); }
  TData* Data(int row) const;
  int IndexOfData(const TData* data) const;

  // Headings as shown (a real column appends its units to the last line).
  virtual int GetDisplayHeadingCount() const;
  virtual QString GetDisplayHeadings(int line) const;

  // Values. The base class raises "Data of wrong type" for every typed access; a text
  // access gives "" and ignores the text.
  virtual TGridTable* GetDataValue(int row) const;
  virtual double GetFloatValue(int row) const;
  virtual void SetFloatValue(int row, double value);
  virtual int GetIntValue(int row) const;
  virtual void SetIntValue(int row, int value);
  virtual TRowObject* GetObjValue(int row) const;
  virtual QString GetStringValue(int row) const;
  // Stores an entry typed by the user; raises EEntryError when it cannot be stored.
  virtual void SetStringValue(int row, const QString& text);
  // Raises EEntryError when an editing window would refuse the entry before storing it
  // (whole numbers and their limits); other columns leave the checks to SetStringValue.
  virtual void CheckEntry(const QString& /*text*/) const {}
  // The value an entry stores in a numeric column (a choice's number, a whole number, a real
  // value); raises EEntryError when it cannot be stored, and "Data of wrong type" for a column
  // without numbers.
  virtual double EntryValue(const QString& text) const;

  virtual bool GetChanged() const { return false; }
  virtual void HideTables() {}
  virtual void ResetChanged() {}
  virtual void ChangeUnits(int newUnits);
  virtual bool HasControl() const { return false; }
  // Smallest useful width of the column in pixels for a screen of the given pixels per inch
  // and the width of the widest heading line plus two spaces.
  virtual int MinColWidth(int pixelsPerInch, int headingWidth) const;

  // Column stream: the base part (headings, Visible, SameGroup), then the class part.
  virtual void WriteColumn(TValueWriter& writer) const;
  virtual void ReadColumn(TValueReader& reader);
  // A new column of the same class for newOwner with the same definitions, without rows.
  virtual std::unique_ptr<TColumn> Clone(TGridTable* newOwner) const;

  // Choice names; other columns have none.
  virtual int GetEnumCount() const { return 0; }
  virtual QString GetEnumStr(int) const { return QString(); }
  virtual void SetEnumStr(int, const QString&) {}
  virtual void AddEnumStr(const QString&) {}
  virtual void DelEnumStr(int) {}
  virtual void ClearEnumStr() {}

  TGridTable* Owner() const { return fOwner; }
  void SetOwner(TGridTable* owner) {
    fOwner = owner;
    OwnerChanged();
  }
  int RowGroup() const;
  bool Changed() const { return GetChanged(); }

  QStringList Heading;
  bool SameGroup = false;
  bool Visible = true;

 protected:
  // Calls the cell-change notice of the owner for one row.
  void NotifyCellChange(int row);
  // Rows of the group that holds row when SameGroup is set, else row alone.
  std::pair<int, int> GroupRange(int row) const;
  void CheckRow(int row) const;
  [[noreturn]] static void WrongType();
  void CopyBaseTo(TColumn& target) const;
  virtual void OwnerChanged() {}

  std::vector<std::unique_ptr<TData>> fData;
  TGridTable* fOwner;
};

// ---- column type registry -----------------------------------------------------------------

// Type code of a column's class (-1 if the class is not registered) and the factory of a
// type code (nullptr if no class has it).
int ColumnTypeCode(const TColumn& column);
TColumnFactory ColumnClassOfCode(int code);

// ---- table set --------------------------------------------------------------------------

// The live tables of one project (or of one standalone table) in creation order, with the
// next automatic Identifier. Identifiers are unique within a set and templates are found by
// their Identifier within their set, so every project has its own tables and several projects
// can live at once. A set must outlive its tables.
class TTableSet {
 public:
  TTableSet() = default;
  TTableSet(const TTableSet&) = delete;
  TTableSet& operator=(const TTableSet&) = delete;

  // The tables in creation order.
  const std::vector<TGridTable*>& Tables() const { return fTables; }
  // First table holding the identifier, or nullptr.
  TGridTable* FindByIdentifier(int identifier) const;
  // Position of a table in creation order, or -1; the table at a position, or nullptr.
  int IndexOf(const TGridTable* table) const;
  TGridTable* At(int index) const;

  // What opens the editing windows of these tables (nullptr: no windows are opened).
  TTableWindows* Windows() const { return fWindows; }
  void SetWindows(TTableWindows* windows) { fWindows = windows; }

 private:
  friend class TGridTable;
  // Appends a new table and returns its automatic Identifier, which skips values that a
  // table of the set already holds.
  int Register(TGridTable* table);
  void Unregister(const TGridTable* table);

  std::vector<TGridTable*> fTables;
  int fNextIdentifier = 0;
  TTableWindows* fWindows = nullptr;
};

// ---- table list -------------------------------------------------------------------------

// An ordered list of table references within a set: each either a position in the set or a
// table Identifier that is looked up each time it is read.
class TGridTableList {
 public:
  struct TIntWrapper {
    bool ByIdentifier = false;
    int value = -1;
  };
  explicit TGridTableList(const TTableSet* set = nullptr) : fSet(set) {}
  // The set the references resolve in.
  void SetTableSet(const TTableSet* set) { fSet = set; }
  // Takes the references of another list, keeping this list's set.
  void AssignEntries(const TGridTableList& other) { fElements = other.fElements; }
  void Clear() { fElements.clear(); }
  void Add(int tableIndex);
  void Add(const TGridTable* table);
  void AddByIdent(int ident);
  void Insert(int index, int tableIndex);
  void Insert(int index, const TGridTable* table);
  void InsertByIdent(int index, int ident);
  void Delete(int index);
  int GetTableIndex(int index) const;
  void SetTableIndex(int index, int tableIndex);
  // The table of an entry, or nullptr when it does not resolve.
  TGridTable* GetElements(int index) const;
  void SetElements(int index, const TGridTable* table);
  const TIntWrapper& Element(int index) const { return fElements.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(fElements.size()); }
  void Resize(int count);  // pads with empty references or drops entries from the end

 private:
  std::vector<TIntWrapper> fElements;
  const TTableSet* fSet;
};

// ---- editing windows --------------------------------------------------------------------

// The editing window of a table as the table sees it; the window program's dialogs make it.
class TTableWindow {
 public:
  virtual ~TTableWindow() = default;
  virtual bool IsModal() const = 0;
  virtual bool WindowShown() const = 0;
  // Shows the window again and brings it to the front.
  virtual void RaiseWindow() = 0;
  // Closes the window as the user does; the window may refuse (an entry it cannot store).
  virtual void CloseWindow() = 0;
  // Frees the window at once, without storing anything (the table is closing it).
  virtual void DeleteWindow() = 0;
};

// Opens editing windows for the tables of a set.
class TTableWindows {
 public:
  virtual ~TTableWindows() = default;
  // Opens the window of a table that has none and gives it to the table (SetForm); a modal
  // window is closed again when this returns.
  virtual void ShowTable(TGridTable& table, bool modal) = 0;
  // Opens a window over `model` (which it takes), whose table defines the columns; the window
  // is given to that table, whose own window, if any, is closed first.
  virtual void ShowModel(TGridTableModel* model, bool modal) = 0;
};

// ---- table ------------------------------------------------------------------------------

class TGridTable : public TRowObject {
 public:
  // A table owned by ownerTable: it joins its owner's set and starts in its owner's unit
  // system. Without an owner, a standalone table in a set of its own (English units).
  // A table registers itself with its set under the set's next automatic Identifier.
  explicit TGridTable(TGridTable* ownerTable = nullptr);
  // A top-level table of a set (English units).
  explicit TGridTable(TTableSet& set);
  ~TGridTable() override;
  TGridTable(const TGridTable&) = delete;
  TGridTable& operator=(const TGridTable&) = delete;

  // A table with the caption, comments, top-left text, help picture, MinRows and MaxRows of
  // source, a clone of each of its columns, ID = id, and MinRows rows.
  static std::unique_ptr<TGridTable> CreateCopy(TGridTable* owner, const TGridTable& source,
                                                int id);

  // Columns.
  TColumn* AddColumn(TColumnFactory columnClass);
  TColumn* InsertColumn(int iColumn, TColumnFactory columnClass);
  void DeleteColumn(int iColumn);
  // A column of another class that keeps the headings, Visible and SameGroup of the old one.
  TColumn* ReplaceColumn(int iColumn, TColumnFactory newClass);
  TColumn* GetColumn(int index) const;  // raises "Index out of bounds"
  int IndexOf(const TColumn* column) const;
  int ColCount() const { return static_cast<int>(fColumns.size()); }
  template <class C>
  C* Column(int index) const {
    return dynamic_cast<C*>(GetColumn(index));
  }

  // Rows. Setting RowCount adds or removes rows at the end of every column (never below 0).
  int RowCount() const { return fRowCount; }
  void SetRowCount(int count);
  void AddRowGroup();
  void InsertRowGroup(int iRow);
  void DeleteRowGroup(int index);
  bool CellExists(int iCol, int iRow) const;
  int HeadingRows() const;

  // Cells by (column, row).
  TData* GetData(int col, int row) const;
  double GetFloatValue(int col, int row) const;
  void SetFloatValue(int col, int row, double value);
  int GetIntValue(int col, int row) const;
  void SetIntValue(int col, int row, int value);
  QString GetStringValue(int col, int row) const;
  void SetStringValue(int col, int row, const QString& text);
  TGridTable* GetDataValue(int col, int row) const;

  // Change tracking: own flag (set by edits through the editing window) or any column's.
  bool Changed() const;
  void SetChanged(bool value);
  void ResetChanged();

  // Unit system of the real values; setting another one converts every real column.
  int Units() const { return fUnits; }
  void SetUnits(int units);

  int ID() const { return fID; }
  void SetID(int id) { fID = id; }
  int Identifier() const { return fIdentifier; }
  // Values >= 0 that another table of the set holds swap with it; negative values are ignored.
  void SetIdentifier(int identifier);

  int MinRows() const { return fMinRows; }
  void SetMinRows(int rows);  // raises "Value must be greater than 0" for rows <= 0
  int MaxRows() const { return fMaxRows; }
  void SetMaxRows(int rows) { fMaxRows = rows; }
  int RowGroup() const { return fRowGroup; }
  void SetRowGroup(int rows) { fRowGroup = rows < 1 ? 1 : rows; }

  QString Caption;
  QString Comments;
  QString TopLeft;
  QString HelpPicture;  // resource path of a picture shown under the grid, or empty
  bool HardwiredButton = false;
  TGridTable* OwnerTable() const { return fOwnerTable; }
  // The set the table belongs to.
  TTableSet& TableSet() const { return *fSet; }

  // Events: structure changed; one cell changed (column index, row).
  std::function<void()> OnMajorChange;
  std::function<void(int col, int row)> OnCellChange;
  // Forwarded from nested-table columns for rows that hold objects other than tables.
  std::function<void(TGridTable* table, int col, int row)> fOnButtonClick;
  std::function<QString(TRowObject* object, int row)> fOnGetButtonCaption;
  std::function<bool(TRowObject* object)> fOnGetChanged;
  std::function<void(TRowObject* object)> fOnHide;
  std::function<std::unique_ptr<TRowObject>(int row, int choice)> fOnInitRow;
  std::function<void(TRowObject* object)> fOnResetChanged;
  std::function<void(TRowObject* object, int row)> fOnSetRow;
  std::function<void(TRowObject* object, int units)> fOnSetUnits;

  // Column stream: the column count, then every column with its type code.
  void WriteColumns(TValueWriter& writer) const;
  void ReadColumns(TValueReader& reader);
  // Loading state: MinRows <= 0 becomes 1 while set.
  void SetLoading(bool loading) { fLoading = loading; }

  // Editing window, opened by the set's TTableWindows.
  void Show();       // modeless; an open window comes to the front
  void ShowModal();  // returns when the window is closed
  void Hide();       // frees the window and hides every nested-table window
  bool IsModal() const;
  bool FormVisible() const;
  void Update();   // if the window exists: hide and show again
  void Updater();  // if the window exists: close it
  TTableWindow* Form() const { return fForm; }
  void SetForm(TTableWindow* form) { fForm = form; }

  // Called by a column when one of its cells changed.
  void ColumnCellChanged(TColumn* column, int row);
  void RaiseMajorChange();

 private:
  void ResizeTemplateLists();
  TColumn* Attach(std::unique_ptr<TColumn> column, int index);

  int fID = 0;
  bool fChanged = false;
  int fIdentifier = 0;
  int fMinRows = 1;
  int fMaxRows = 0;
  int fRowCount = 0;
  int fRowGroup = 1;
  int fUnits = 1;
  bool fLoading = false;
  TGridTable* fOwnerTable = nullptr;
  std::unique_ptr<TTableSet> fOwnSet;  // a standalone table's set
  TTableSet* fSet = nullptr;
  std::vector<std::unique_ptr<TColumn>> fColumns;
  TTableWindow* fForm = nullptr;
};
