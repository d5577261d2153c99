// The five column classes of the typed-column tables, with their stream type codes:
// 0 choice, 1 integer, 2 real, 3 nested table, 4 text.
#pragma once

#include <climits>

#include "data/Table.h"

// A typed entry as a number (a number or an expression); raises EEntryError with the entry
// messages of a real cell ("Entry cannot be blank.", "... is not a valid number.").
double EntryNumber(const QString& text);

// Choice column: one 1-based index into the choice names per row; new rows get 1.
class TEnumColumn : public TColumn {
 public:
  using TColumn::TColumn;
  static std::unique_ptr<TColumn> New(TGridTable* owner);
  int TypeCode() const override { return 0; }
  void InsertRows(TGridTable* owner, int index, int count) override;
  void DeleteRow(int index) override;
  int GetIntValue(int row) const override;
  void SetIntValue(int row, int value) override;
  QString GetStringValue(int row) const override;
  void SetStringValue(int row, const QString& text) override;
  // A choice's number; raises "Value must be an integer." for any other entry.
  double EntryValue(const QString& text) const override;
  bool HasControl() const override { return true; }
  int MinColWidth(int pixelsPerInch, int headingWidth) const override;
  void WriteColumn(TValueWriter& writer) const override;
  void ReadColumn(TValueReader& reader) override;
  std::unique_ptr<TColumn> Clone(TGridTable* newOwner) const override;
  int GetEnumCount() const override { return static_cast<int>(fNames.size()); }
  QString GetEnumStr(int index) const override { return fNames.value(index); }
  void SetEnumStr(int index, const QString& name) override;
  void AddEnumStr(const QString& name) override;
  void DelEnumStr(int index) override;
  void ClearEnumStr() override;

  std::function<void()> fOnNamesChange;

 private:
  void NamesChanged();
  QStringList fNames;
  std::vector<int> fIntValues;
};

// Integer column with entry limits.
class TIntColumn : public TColumn {
 public:
  using TColumn::TColumn;
  static std::unique_ptr<TColumn> New(TGridTable* owner);
  int TypeCode() const override { return 1; }
  void InsertRows(TGridTable* owner, int index, int count) override;
  void DeleteRow(int index) override;
  int GetIntValue(int row) const override;
  void SetIntValue(int row, int value) override;
  QString GetStringValue(int row) const override;
  // While the table's window exists, entries with a fraction or outside the limits are
  // refused; otherwise they are rounded to the nearest whole number (halves to even).
  void SetStringValue(int row, const QString& text) override;
  void CheckEntry(const QString& text) const override;
  // The nearest whole number (halves to even) within the 32-bit range.
  double EntryValue(const QString& text) const override;
  int MinColWidth(int pixelsPerInch, int headingWidth) const override;
  void WriteColumn(TValueWriter& writer) const override;
  void ReadColumn(TValueReader& reader) override;
  std::unique_ptr<TColumn> Clone(TGridTable* newOwner) const override;

  int Default = 0;
  int Minimum = INT_MIN;
  int Maximum = INT_MAX;

 private:
  // Raises the entry messages of a value with a fraction or outside the limits.
  void CheckWhole(double value) const;
  std::vector<int> fIntValues;
};

// Real column in the table's unit system; UnitsString holds the unit codes.
class TFloatColumn : public TColumn {
 public:
  using TColumn::TColumn;
  static std::unique_ptr<TColumn> New(TGridTable* owner);
  int TypeCode() const override { return 2; }
  void InsertRows(TGridTable* owner, int index, int count) override;
  void DeleteRow(int index) override;
  QString GetDisplayHeadings(int line) const override;
  double GetFloatValue(int row) const override;
  void SetFloatValue(int row, double value) override;
  QString GetStringValue(int row) const override;
  void SetStringValue(int row, const QString& text) override;
  double EntryValue(const QString& text) const override;
  int MinColWidth(int pixelsPerInch, int headingWidth) const override;
  void ChangeUnits(int newUnits) override;
  void WriteColumn(TValueWriter& writer) const override;
  void ReadColumn(TValueReader& reader) override;
  std::unique_ptr<TColumn> Clone(TGridTable* newOwner) const override;
  // Grows the column to the owner's row count, new rows taking the default.
  void FillToRowCount() override;

  double Default = 0;
  bool TopDepth = false;
  QString UnitsString;

 private:
  std::vector<double> fFloatValues;
};

// Text column.
class TStringColumn : public TColumn {
 public:
  using TColumn::TColumn;
  static std::unique_ptr<TColumn> New(TGridTable* owner);
  int TypeCode() const override { return 4; }
  void InsertRows(TGridTable* owner, int index, int count) override;
  void DeleteRow(int index) override;
  QString GetStringValue(int row) const override;
  void SetStringValue(int row, const QString& text) override;
  int MinColWidth(int pixelsPerInch, int headingWidth) const override;
  void WriteColumn(TValueWriter& writer) const override;
  void ReadColumn(TValueReader& reader) override;
  std::unique_ptr<TColumn> Clone(TGridTable* newOwner) const override;

  QString Default;
  double MinWidth = 1.0;  // inches

 private:
  QStringList fValues;
};

// Nested-table column: each row holds an object, normally a copy of the template table of
// the row's choice in column 0.
class TTableColumn : public TColumn {
 public:
  explicit TTableColumn(TGridTable* owner);
  ~TTableColumn() override;
  static std::unique_ptr<TColumn> New(TGridTable* owner);
  int TypeCode() const override { return 3; }
  void InsertRows(TGridTable* owner, int index, int count) override;
  void DeleteRow(int index) override;
  TGridTable* GetDataValue(int row) const override;
  TRowObject* GetObjValue(int row) const override;
  bool GetChanged() const override;
  void HideTables() override;
  void ResetChanged() override;
  void ChangeUnits(int newUnits) override;
  bool HasControl() const override { return true; }
  int MinColWidth(int pixelsPerInch, int headingWidth) const override;
  void WriteColumn(TValueWriter& writer) const override;
  void ReadColumn(TValueReader& reader) override;
  std::unique_ptr<TColumn> Clone(TGridTable* newOwner) const override;

  // Gives row iRow a fresh copy of the template of its choice (or an object from
  // fOnInitRow when the template does not resolve).
  void UpdateDataValue(TGridTable* owner, int iRow) override;
  // Caption of the row's button: "%d: %s" with the row from 1 and the nested table's caption.
  QString ButtonCaption(int row) const;
  TGridTableList& Templates() { return fTemplates; }
  const TGridTableList& Templates() const { return fTemplates; }
  // Old stream format: the single template identifier, spread by ResizeTemplates.
  void ResizeTemplates(int choiceCount) override;

 protected:
  void OwnerChanged() override;

 private:
  void Renumber(int fromRow);
  TGridTableList fTemplates;
  std::vector<std::unique_ptr<TRowObject>> fValues;
  int fOldTemplate = -2;  // template identifier read in the old format, until spread
};
