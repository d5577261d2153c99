/*
 * Holds the typed-column grid tables, the sets that register them and lists that refer to them,
 * plus unit naming and conversion for column units. A TGridTable owns its columns, and each column
 * owns one TData handle per row. Value access passes from table to column to row, and the base
 * TColumn throws on every typed access a subclass does not override. Tables register with a
 * TTableSet, which hands out unique identifiers that TGridTableList entries can resolve later.
 * Structural edits resize the nested-table templates and raise OnMajorChange. Cell edits come back
 * through ColumnCellChanged.
 */
#include "data/Table.h"

#include <algorithm>
#include <cmath>

#include "data/ColumnStream.h"

// ---- TTableSet --------------------------------------------------------------------------

TGridTable* TTableSet::FindByIdentifier(int identifier) const {
  // This is a linear search, and the first match wins. SetIdentifier and Register keep identifiers
  // unique, so only one table can match.
  for (TGridTable* table : fTables) {
    if (table->Identifier() == identifier) return table;
  }
  return nullptr;
}

int TTableSet::IndexOf(const TGridTable* table) const {
  auto it = std::find(fTables.begin(), fTables.end(), table);
  return it == fTables.end() ? -1 : static_cast<int>(it - fTables.begin());
}

TGridTable* TTableSet::At(int index) const {
  if (index < 0 || index >= static_cast<int>(fTables.size())) return nullptr;
  return fTables[static_cast<size_t>(index)];
}

int TTableSet::Register(TGridTable* table) {
  // Automatic identifiers skip values that a table already holds, so identifiers stay unique
  // even after tables were given fixed ones.
  while (FindByIdentifier(fNextIdentifier)) ++fNextIdentifier;
  fTables.push_back(table);
  return fNextIdentifier++;
}

void TTableSet::Unregister(const TGridTable* table) {
  fTables.erase(std::remove(fTables.begin(), fTables.end(), table), fTables.end());
}

// ---- units ------------------------------------------------------------------------------

QString UnitNames(const QString& unitsString, int units) {
  // Longer codes come before their one-letter prefixes, so "F" never eats the F of "F2" and "L"
  // never eats "L3". For example, "F/L2^2" reads "kN/m^2" in SI and "lbs/ft^2" in English.
  static const char* const codes[] = {"F2", "F1", "F4", "F5", "F6", "F", "L3", "L2", "L1", "L"};
  static const char* const english[] = {"tons", "kips", "lb-sec2/in", "sec", "slug",
                                        "lbs",  "rad",  "ft",         "in",  "in"};
  static const char* const si[] = {"kN", "kN", "Mg", "sec", "Mg", "kN", "rad", "m", "mm", "m"};
  QString text = unitsString;
  for (int i = 0; i < 10; ++i) {
    // Any unit system other than 2 gets the English names.
    text.replace(QLatin1String(codes[i]), QLatin1String(units == 2 ? si[i] : english[i]));
  }
  return text;
}

namespace {

// The digit after F picks the factor. A missing digit reads as 0 and digits 2, 3, 7, 8 and 9 fall
// to the default.
double ForceFactor(int digit) {
  switch (digit) {
    case 0:
      return 224.8089237;  // lb per kN
    case 1:
      return 0.2248089237;  // kip per kN
    case 4:
      return 5.7101483;
    case 5:
      return 1;
    case 6:
      return 68.364249;
    default:
      return 0.1124044745;  // ton per kN
  }
}

// The digit after L picks the factor, with a missing digit reading as 0. Only 0, 1 and 3 have
// their own case, so L2 gets the default.
double LengthFactor(int digit) {
  switch (digit) {
    case 0:
      return 39.37007874;  // inch per metre
    case 1:
      return 0.03937007874;  // inch per millimetre
    case 3:
      return 1;
    default:
      return 3.280839895;  // foot per metre
  }
}

// One term: the code letter, a digit (missing: 0) and "^" with one exponent digit (missing: 1).
double TermValue(const QString& side, int& pos, QChar letter, double (*factor)(int)) {
  // With no matching letter the term contributes 1 and pos does not move, so an absent F or L
  // leaves the product unchanged.
  if (pos >= side.size() || side[pos] != letter) return 1;
  ++pos;
  int digit = 0;
  if (pos < side.size() && side[pos].isDigit()) digit = side[pos++].digitValue();
  int power = 1;
  // The exponent is a single digit, so "^12" is read as power 1 and its characters are not
  // consumed.
  if (pos + 1 < side.size() && side[pos] == '^' && side[pos + 1].isDigit()) {
    power = side[pos + 1].digitValue();
    pos += 2;
  }
  return std::pow(factor(digit), power);
}

double SideValue(const QString& side) {
  int pos = 0;
  double value = TermValue(side, pos, 'F', ForceFactor);
  // After an F term, one character that is not 'L', such as '-', is skipped so the L term can
  // start.
  if (pos > 0 && pos < side.size() && side[pos] != 'L') ++pos;  // separating character
  value *= TermValue(side, pos, 'L', LengthFactor);
  return value;
}

}  // namespace

// Worked case "F/L2^2": the numerator F gives 224.8089237 and the denominator L2^2 gives
// 3.280839895^2 = 10.7639, so r = 20.885. From units 1 to 2 the result is 1/r, and from 2 to 1 it
// is r.
double UnitConversionFactor(int fromUnits, int toUnits, const QString& unitsString) {
  // With no slash the denominator is empty and SideValue gives it 1.
  if (unitsString.isEmpty()) return 1;
  const int slash = unitsString.indexOf('/');
  const QString numerator = slash < 0 ? unitsString : unitsString.left(slash);
  const QString denominator = slash < 0 ? QString() : unitsString.mid(slash + 1);
  const double r = SideValue(numerator) / SideValue(denominator);
  if (fromUnits == 1 && toUnits == 2) return 1 / r;
  if (fromUnits == 2 && toUnits == 1) return r;
  // The same system, or any pair other than 1 and 2, converts by 1.
  return 1;
}

// ---- TData ------------------------------------------------------------------------------

int TData::Row() const {
  // The row is found by a linear search of the column's handles on every call. A handle not in its
  // column gives -1.
  return BaseCol->IndexOfData(this);
}
int TData::Int() const {
  return BaseCol->GetIntValue(Row());
}
void TData::SetInt(int value) {
  BaseCol->SetIntValue(Row(), value);
}
double TData::Float() const {
  return BaseCol->GetFloatValue(Row());
}
void TData::SetFloat(double value) {
  BaseCol->SetFloatValue(Row(), value);
}
QString TData::Value() const {
  return BaseCol->GetStringValue(Row());
}
void TData::SetValue(const QString& text) {
  BaseCol->SetStringValue(Row(), text);
}
TGridTable* TData::Data() const {
  return BaseCol->GetDataValue(Row());
}

// ---- TColumn ----------------------------------------------------------------------------

TColumn::TColumn(TGridTable* owner) : fOwner(owner) {}
TColumn::~TColumn() = default;

// Declared noreturn, so the typed getters below need no return statement after calling it.
void TColumn::WrongType() {
  throw ETableError("Data of wrong type");
}

void TColumn::CheckRow(int row) const {
  if (row < 0 || row >= Count()) throw ETableError("Index out of bounds");
}

TData* TColumn::Data(int row) const {
  CheckRow(row);
  return fData[static_cast<size_t>(row)].get();
}

int TColumn::IndexOfData(const TData* data) const {
  for (size_t i = 0; i < fData.size(); ++i) {
    if (fData[i].get() == data) return static_cast<int>(i);
  }
  return -1;
}

void TColumn::InsertRows(TGridTable*, int index, int count) {
  // An out-of-range index is clamped, so rows are inserted at the start or end. A count of 0 or
  // less inserts nothing.
  index = std::clamp(index, 0, Count());
  for (int i = 0; i < count; ++i) {
    fData.insert(fData.begin() + index + i, std::make_unique<TData>(this));
  }
}

void TColumn::DeleteRow(int index) {
  CheckRow(index);
  fData.erase(fData.begin() + index);
}

int TColumn::GetDisplayHeadingCount() const {
  return static_cast<int>(Heading.size());
}
QString TColumn::GetDisplayHeadings(int line) const {
  return Heading.value(line);
}

TGridTable* TColumn::GetDataValue(int) const {
  WrongType();
}
double TColumn::GetFloatValue(int) const {
  WrongType();
}
void TColumn::SetFloatValue(int, double) {
  WrongType();
}
int TColumn::GetIntValue(int) const {
  WrongType();
}
void TColumn::SetIntValue(int, int) {
  WrongType();
}
TRowObject* TColumn::GetObjValue(int) const {
  WrongType();
}
// Text access on the base class gives an empty string and drops stores, rather than throwing like
// the typed accessors.
QString TColumn::GetStringValue(int) const {
  return QString();
}
void TColumn::SetStringValue(int, const QString&) {}

double TColumn::EntryValue(const QString&) const {
  WrongType();
}
void TColumn::ChangeUnits(int) {}

int TColumn::MinColWidth(int, int headingWidth) const {
  return headingWidth;
}

int TColumn::RowGroup() const {
  // Without an owner, groups are one row long.
  return fOwner ? fOwner->RowGroup() : 1;
}

std::pair<int, int> TColumn::GroupRange(int row) const {
  // Example with groups of 3 and SameGroup set: row 7 gives [6, 9), cut back to Count() when the
  // last group is short.
  if (!SameGroup) return {row, row + 1};
  const int group = RowGroup();
  const int first = row - row % group;
  return {first, std::min(first + group, Count())};
}

void TColumn::NotifyCellChange(int row) {
  if (fOwner) fOwner->ColumnCellChanged(this, row);
}

// The order written here is the order ReadColumn reads back, so the two must change together.
void TColumn::WriteColumn(TValueWriter& writer) const {
  writer.WriteStrings(Heading);
  writer.WriteBoolean(Visible);
  writer.WriteBoolean(SameGroup);
}

void TColumn::ReadColumn(TValueReader& reader) {
  Heading = reader.ReadStrings();
  Visible = reader.ReadBoolean();
  SameGroup = reader.ReadBoolean();
}

void TColumn::CopyBaseTo(TColumn& target) const {
  target.Heading = Heading;
  target.Visible = Visible;
  target.SameGroup = SameGroup;
}

std::unique_ptr<TColumn> TColumn::Clone(TGridTable* newOwner) const {
  // Only the base fields are copied here. A subclass that holds more definitions has to copy them
  // in its own Clone.
  std::unique_ptr<TColumn> column = ColumnClassOfCode(TypeCode())(newOwner);
  CopyBaseTo(*column);
  return column;
}

// ---- TGridTableList ---------------------------------------------------------------------

void TGridTableList::Add(int tableIndex) {
  fElements.push_back({false, tableIndex});
}
void TGridTableList::Add(const TGridTable* table) {
  // Without a set the table cannot be located, and the entry stores position -1.
  Add(fSet ? fSet->IndexOf(table) : -1);
}
void TGridTableList::AddByIdent(int ident) {
  fElements.push_back({true, ident});
}

void TGridTableList::Insert(int index, int tableIndex) {
  index = std::clamp(index, 0, Count());
  fElements.insert(fElements.begin() + index, {false, tableIndex});
}
void TGridTableList::Insert(int index, const TGridTable* table) {
  Insert(index, fSet ? fSet->IndexOf(table) : -1);
}
void TGridTableList::InsertByIdent(int index, int ident) {
  index = std::clamp(index, 0, Count());
  fElements.insert(fElements.begin() + index, {true, ident});
}

void TGridTableList::Delete(int index) {
  if (index < 0 || index >= Count()) throw ETableError("Index out of bounds");
  fElements.erase(fElements.begin() + index);
}

int TGridTableList::GetTableIndex(int index) const {
  if (index < 0 || index >= Count()) return -1;
  const TIntWrapper& element = fElements[static_cast<size_t>(index)];
  if (!element.ByIdentifier) return element.value;
  // An identifier entry is resolved again on every read. An identifier no table holds makes
  // IndexOf(nullptr), which gives -1.
  return fSet ? fSet->IndexOf(fSet->FindByIdentifier(element.value)) : -1;
}

void TGridTableList::SetTableIndex(int index, int tableIndex) {
  if (index < 0 || index >= Count()) throw ETableError("Index out of bounds");
  fElements[static_cast<size_t>(index)] = {false, tableIndex};
}

TGridTable* TGridTableList::GetElements(int index) const {
  if (!fSet || index < 0 || index >= Count()) return nullptr;
  const TIntWrapper& element = fElements[static_cast<size_t>(index)];
  // Negative identifiers, such as the padding Resize adds, read as empty without a lookup.
  if (element.ByIdentifier)
    return element.value < 0 ? nullptr : fSet->FindByIdentifier(element.value);
  return fSet->At(element.value);
}

void TGridTableList::SetElements(int index, const TGridTable* table) {
  SetTableIndex(index, fSet ? fSet->IndexOf(table) : -1);
}

void TGridTableList::Resize(int count) {
  // Padding entries are identifier references to -1, which GetElements and GetTableIndex treat as
  // unresolved. A negative count empties the list.
  fElements.resize(static_cast<size_t>(std::max(count, 0)), TIntWrapper{true, -1});
}

// ---- TGridTable -------------------------------------------------------------------------

TGridTable::TGridTable(TGridTable* ownerTable) : fOwnerTable(ownerTable) {
  // A nested table shares its owner's set, so its identifier is unique among the whole project's
  // tables.
  if (ownerTable) {
    fSet = ownerTable->fSet;
    fUnits = ownerTable->Units();
  } else {
    // A standalone table owns its set. fOwnSet is destroyed only after the destructor body, so the
    // Unregister call there still reaches a live set.
    fOwnSet = std::make_unique<TTableSet>();
    fSet = fOwnSet.get();
  }
  fIdentifier = fSet->Register(this);
}

TGridTable::TGridTable(TTableSet& set) : fSet(&set) {
  fIdentifier = fSet->Register(this);
}

TGridTable::~TGridTable() {
  // The window is freed before the columns go, so it never shows a table without columns.
  Hide();
  // With the handlers cleared, no change notice reaches outside code while the rows are torn down.
  OnMajorChange = nullptr;
  OnCellChange = nullptr;
  // Removing the rows frees the nested tables.
  for (auto& column : fColumns) {
    while (column->Count() > 0) column->DeleteRow(column->Count() - 1);
  }
  fColumns.clear();
  // Unregistering comes last so the set drops this table only after its columns and nested tables
  // are gone.
  fSet->Unregister(this);
}

std::unique_ptr<TGridTable> TGridTable::CreateCopy(TGridTable* owner, const TGridTable& source,
                                                   int id) {
  // The copy gets a fresh automatic Identifier in the owner's set, with the owner's units. The
  // source's Identifier, HardwiredButton and handlers are not copied.
  auto table = std::make_unique<TGridTable>(owner);
  table->Caption = source.Caption;
  table->Comments = source.Comments;
  table->TopLeft = source.TopLeft;
  table->HelpPicture = source.HelpPicture;
  table->fMinRows = source.fMinRows;
  table->fMaxRows = source.fMaxRows;
  table->fRowGroup = source.fRowGroup;
  // The new table has 0 rows at this point, so Attach adds no rows to the clones.
  for (const auto& column : source.fColumns) table->Attach(column->Clone(table.get()), -1);
  table->ResizeTemplateLists();
  table->fID = id;
  // Rows are added only after the templates are sized, so the new rows of nested-table columns
  // find their templates.
  table->SetRowCount(table->fMinRows);
  return table;
}

TColumn* TGridTable::Attach(std::unique_ptr<TColumn> column, int index) {
  column->SetOwner(this);
  // A shorter column is padded to the table's row count. A longer one is not cut.
  if (column->Count() < fRowCount)
    column->InsertRows(this, column->Count(), fRowCount - column->Count());
  TColumn* raw = column.get();
  if (index < 0 || index >= ColCount()) {
    fColumns.push_back(std::move(column));
  } else {
    fColumns.insert(fColumns.begin() + index, std::move(column));
  }
  return raw;
}

TColumn* TGridTable::AddColumn(TColumnFactory columnClass) {
  return InsertColumn(ColCount(), columnClass);
}

TColumn* TGridTable::InsertColumn(int iColumn, TColumnFactory columnClass) {
  // Templates are resized because the column count and the first column's choice count can change
  // the number of templates each column needs.
  TColumn* column = Attach(columnClass(this), std::clamp(iColumn, 0, ColCount()));
  ResizeTemplateLists();
  RaiseMajorChange();
  return column;
}

void TGridTable::DeleteColumn(int iColumn) {
  // This call is made only for its bounds check, which throws before erase can get a bad index.
  GetColumn(iColumn);
  fColumns.erase(fColumns.begin() + iColumn);
  ResizeTemplateLists();
  RaiseMajorChange();
}

TColumn* TGridTable::ReplaceColumn(int iColumn, TColumnFactory newClass) {
  TColumn* old = GetColumn(iColumn);
  std::unique_ptr<TColumn> column = newClass(this);
  column->Heading = old->Heading;
  column->Visible = old->Visible;
  column->SameGroup = old->SameGroup;
  column->SetOwner(this);
  // The new column starts with fresh default rows. The old column's values and choice names are
  // lost when it is replaced on the next line.
  column->InsertRows(this, 0, fRowCount);
  TColumn* raw = column.get();
  fColumns[static_cast<size_t>(iColumn)] = std::move(column);
  ResizeTemplateLists();
  RaiseMajorChange();
  return raw;
}

TColumn* TGridTable::GetColumn(int index) const {
  if (index < 0 || index >= ColCount()) throw ETableError("Index out of bounds");
  return fColumns[static_cast<size_t>(index)].get();
}

int TGridTable::IndexOf(const TColumn* column) const {
  for (int i = 0; i < ColCount(); ++i) {
    if (fColumns[static_cast<size_t>(i)].get() == column) return i;
  }
  return -1;
}

void TGridTable::ResizeTemplateLists() {
  int choices = 1;
  // Example: a choice column first with 3 names gives every column 3 templates. Any other first
  // column, or none, gives 1.
  if (!fColumns.empty() && fColumns.front()->TypeCode() == kChoiceColumn) {
    choices = fColumns.front()->GetEnumCount();
  }
  for (auto& column : fColumns) column->ResizeTemplates(choices);
}

void TGridTable::SetRowCount(int count) {
  count = std::max(count, 0);
  if (count == fRowCount) return;
  if (count > fRowCount) {
    const int first = fRowCount;
    // The count is raised before the columns insert and lowered only after they delete, so
    // fRowCount follows the columns in both directions.
    fRowCount = count;
    for (auto& column : fColumns) column->InsertRows(this, first, count - first);
  } else {
    for (auto& column : fColumns) {
      while (column->Count() > count) column->DeleteRow(column->Count() - 1);
    }
    fRowCount = count;
  }
  RaiseMajorChange();
}

void TGridTable::AddRowGroup() {
  const int first = fRowCount;
  fRowCount += fRowGroup;
  for (auto& column : fColumns) column->InsertRows(this, first, fRowGroup);
  RaiseMajorChange();
}

void TGridTable::InsertRowGroup(int iRow) {
  // The insert point is moved back to the start of its group: with groups of 3, iRow 7 inserts
  // before row 6.
  const int first = std::clamp(iRow - iRow % fRowGroup, 0, fRowCount);
  fRowCount += fRowGroup;
  for (auto& column : fColumns) column->InsertRows(this, first, fRowGroup);
  RaiseMajorChange();
}

void TGridTable::DeleteRowGroup(int index) {
  if (index < 0 || index >= fRowCount) throw ETableError("Index out of bounds");
  const int first = index - index % fRowGroup;
  // A short last group is removed only as far as it goes. For example, with groups of 3, 8 rows
  // and index 7, rows 6 and 7 go.
  const int count = std::min(fRowGroup, fRowCount - first);
  for (auto& column : fColumns) {
    // Each delete at first shifts the next row of the group into that place.
    for (int i = 0; i < count; ++i) column->DeleteRow(first);
  }
  fRowCount -= count;
  RaiseMajorChange();
}

bool TGridTable::CellExists(int iCol, int iRow) const {
  return iCol >= 0 && iCol < ColCount() && iRow >= 0 && iRow < fRowCount;
}

int TGridTable::HeadingRows() const {
  int rows = 0;
  for (const auto& column : fColumns) {
    // Hidden columns do not add heading lines.
    if (column->Visible) rows = std::max(rows, column->GetDisplayHeadingCount());
  }
  return rows;
}

TData* TGridTable::GetData(int col, int row) const {
  return GetColumn(col)->Data(row);
}
double TGridTable::GetFloatValue(int col, int row) const {
  return GetColumn(col)->GetFloatValue(row);
}
void TGridTable::SetFloatValue(int col, int row, double value) {
  GetColumn(col)->SetFloatValue(row, value);
}
int TGridTable::GetIntValue(int col, int row) const {
  return GetColumn(col)->GetIntValue(row);
}
void TGridTable::SetIntValue(int col, int row, int value) {
  GetColumn(col)->SetIntValue(row, value);
}
QString TGridTable::GetStringValue(int col, int row) const {
  return GetColumn(col)->GetStringValue(row);
}
void TGridTable::SetStringValue(int col, int row, const QString& text) {
  GetColumn(col)->SetStringValue(row, text);
}
TGridTable* TGridTable::GetDataValue(int col, int row) const {
  return GetColumn(col)->GetDataValue(row);
}

bool TGridTable::Changed() const {
  if (fChanged) return true;
  for (const auto& column : fColumns) {
    if (column->GetChanged()) return true;
  }
  return false;
}

void TGridTable::SetChanged(bool value) {
  // Setting only marks the table itself, while clearing also clears every column.
  if (value) {
    fChanged = true;
  } else {
    ResetChanged();
  }
}

void TGridTable::ResetChanged() {
  fChanged = false;
  for (auto& column : fColumns) column->ResetChanged();
}

void TGridTable::SetUnits(int units) {
  if (units == fUnits) return;
  // fUnits still holds the old system while the columns convert and is updated afterwards. A
  // repeated call with the same system converts nothing.
  for (auto& column : fColumns) column->ChangeUnits(units);
  fUnits = units;
}

void TGridTable::SetIdentifier(int identifier) {
  if (identifier < 0 || identifier == fIdentifier) return;
  // Identifiers are swapped to keep them unique. If A holds 2 and B holds 5, A.SetIdentifier(5)
  // leaves A with 5 and B with 2.
  if (TGridTable* other = fSet->FindByIdentifier(identifier)) other->fIdentifier = fIdentifier;
  fIdentifier = identifier;
}

void TGridTable::SetMinRows(int rows) {
  if (rows <= 0) {
    // Outside loading a bad value throws. While loading it is raised to 1 so old data still loads.
    if (!fLoading) throw ETableError("Value must be greater than 0");
    rows = 1;
  }
  fMinRows = rows;
}

void TGridTable::ColumnCellChanged(TColumn* column, int row) {
  const int index = IndexOf(column);
  // A new choice in a first choice column rebuilds that row's object in the first nested-table
  // column only.
  if (index == 0 && column->TypeCode() == kChoiceColumn) {
    for (auto& other : fColumns) {
      if (other->TypeCode() == kTableColumn) {
        other->UpdateDataValue(this, row);
        break;
      }
    }
  }
  // A column not found in this table is reported as column -1.
  if (OnCellChange) OnCellChange(index, row);
}

void TGridTable::RaiseMajorChange() {
  if (OnMajorChange) OnMajorChange();
}

void TGridTable::WriteColumns(TValueWriter& writer) const {
  writer.WriteInteger(ColCount());
  for (const auto& column : fColumns) {
    writer.NewLine();
    // The type code comes from the registry and ReadColumns looks it up again, so an unregistered
    // class is written as -1.
    writer.WriteInteger(ColumnTypeCode(*column));
    column->WriteColumn(writer);
  }
}

void TGridTable::ReadColumns(TValueReader& reader) {
  int count = 0;
  try {
    count = reader.ReadInt32();
  } catch (const EKeldaError&) {
    throw EStreamError("Error reading column count");
  }
  for (int i = 0; i < count; ++i) {
    try {
      const TColumnFactory factory = ColumnClassOfCode(reader.ReadInt32());
      if (!factory) throw EStreamError("Error Column Class not defined");
      std::unique_ptr<TColumn> column = factory(this);
      column->ReadColumn(reader);
      Attach(std::move(column), -1);
      ResizeTemplateLists();
    } catch (const EKeldaError& error) {
      // Any failure is rewrapped with the column's position, so a caller sees which column of the
      // stream broke.
      throw EStreamError(
          QString("Error occured when creating column %1: %2").arg(i).arg(error.Message()));
    }
  }
  RaiseMajorChange();
  // Columns that stopped short of the row count are filled with defaults.
  for (auto& column : fColumns) column->FillToRowCount();
}

// ---- editing window ---------------------------------------------------------------------

void TGridTable::Show() {
  if (fForm) {
    fForm->RaiseWindow();
    return;
  }
  // A table below its minimum is grown before its window opens.
  if (fRowCount < fMinRows) SetRowCount(fMinRows);
  // Without a TTableWindows in the set, nothing opens and no window is attached.
  if (TTableWindows* windows = fSet->Windows()) windows->ShowTable(*this, false);
}

void TGridTable::ShowModal() {
  // An open window is freed first, so the modal window opens in its place.
  if (fForm) Hide();
  if (fRowCount < fMinRows) SetRowCount(fMinRows);
  if (TTableWindows* windows = fSet->Windows()) windows->ShowTable(*this, true);
}

void TGridTable::Hide() {
  for (auto& column : fColumns) column->HideTables();
  if (fForm) {
    TTableWindow* form = fForm;
    // fForm is cleared before the window is freed, so a call that comes back into Hide during
    // DeleteWindow finds no window and does not free it twice.
    fForm = nullptr;
    form->DeleteWindow();
  }
}

bool TGridTable::IsModal() const {
  return fForm && fForm->IsModal();
}

bool TGridTable::FormVisible() const {
  return fForm && fForm->WindowShown();
}

void TGridTable::Update() {
  if (fForm) {
    const bool modal = fForm->IsModal();
    Hide();
    // A modal window is only closed, because reopening it would block. A modeless one is rebuilt.
    if (!modal) Show();
  }
}

void TGridTable::Updater() {
  // Unlike Hide, this lets the window refuse to close and store its entries.
  if (fForm) fForm->CloseWindow();
}
