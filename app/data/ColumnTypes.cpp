/*
 * Implements the five column classes and a registry that maps each class to its stream type code
 * and factory. Each class stores one value per row in its own container, kept in step with the
 * TColumn base. InsertRows changes its own storage before calling the base, and DeleteRow calls
 * the base before erasing. Setters apply a value to every row of GroupRange(row) and notify the
 * rows whose value changed. WriteColumn and ReadColumn add each class's fields after the base
 * fields, in one fixed order that both must share. TTableColumn owns one row object per row, built
 * from the template picked by the row's choice in column 0.
 */
#include "data/ColumnTypes.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "data/ColumnStream.h"
#include "data/EntryValue.h"
#include "data/NumberFormat.h"

namespace {

// The column type registry: each column class with its type code in the column stream.
struct TColumnTypeStorage {
  const std::type_info* ColumnClass;
  TColumnFactory Factory;
  int index;
};

// Lookup is by exact dynamic class in both directions, so a class derived from one of these has no
// entry and gets -1 from ColumnTypeCode.
constexpr TColumnTypeStorage kColumnTypes[] = {
    {&typeid(TEnumColumn), &TEnumColumn::New, kChoiceColumn},
    {&typeid(TIntColumn), &TIntColumn::New, kIntegerColumn},
    {&typeid(TFloatColumn), &TFloatColumn::New, kRealColumn},
    {&typeid(TTableColumn), &TTableColumn::New, kTableColumn},
    {&typeid(TStringColumn), &TStringColumn::New, kTextColumn},
};

}  // namespace

// A blank or all-whitespace entry is refused before evaluation. The rest goes to
// EvaluateEntryValue, and a failure names the entry in its message.
double EntryNumber(const QString& text) {
  double value = 0;
  if (text.trimmed().isEmpty()) throw EEntryError("Entry cannot be blank.");
  if (!EvaluateEntryValue(text, value)) throw EEntryError(text + " is not a valid number.");
  return value;
}

int ColumnTypeCode(const TColumn& column) {
  for (const TColumnTypeStorage& type : kColumnTypes) {
    if (*type.ColumnClass == typeid(column)) return type.index;
  }
  return -1;
}

// Returns nullptr for an unknown code, so a caller reading a stream must check the result before
// calling the factory.
TColumnFactory ColumnClassOfCode(int code) {
  for (const TColumnTypeStorage& type : kColumnTypes) {
    if (type.index == code) return type.Factory;
  }
  return nullptr;
}

namespace {

// Clamps index to 0..size and treats a negative count as zero. Inserting 2 at index 10 into 3
// values appends them, giving 5.
template <class T>
void InsertValues(std::vector<T>& values, int index, int count, const T& value) {
  index = std::clamp(index, 0, static_cast<int>(values.size()));
  values.insert(values.begin() + index, static_cast<size_t>(std::max(count, 0)), value);
}

}  // namespace

// ---- TEnumColumn ------------------------------------------------------------------------

std::unique_ptr<TColumn> TEnumColumn::New(TGridTable* owner) {
  return std::make_unique<TEnumColumn>(owner);
}

void TEnumColumn::InsertRows(TGridTable* owner, int index, int count) {
  InsertValues(fIntValues, index, count, 1);
  TColumn::InsertRows(owner, index, count);
}

void TEnumColumn::DeleteRow(int index) {
  TColumn::DeleteRow(index);
  fIntValues.erase(fIntValues.begin() + index);
}

int TEnumColumn::GetIntValue(int row) const {
  CheckRow(row);
  return fIntValues[static_cast<size_t>(row)];
}

// Returns early when this row already holds the value, so other rows of its group keep their
// differing values; TIntColumn has no such early return.
void TEnumColumn::SetIntValue(int row, int value) {
  CheckRow(row);
  if (fIntValues[static_cast<size_t>(row)] == value) return;
  const auto [first, last] = GroupRange(row);
  for (int r = first; r < last; ++r) {
    if (fIntValues[static_cast<size_t>(r)] == value) continue;
    fIntValues[static_cast<size_t>(r)] = value;
    NotifyCellChange(r);
  }
}

QString TEnumColumn::GetStringValue(int row) const {
  return QString::number(GetIntValue(row));
}

// EntryValue has already refused fractions and values outside int, so the cast is exact. The
// number is not checked against the count of choice names.
void TEnumColumn::SetStringValue(int row, const QString& text) {
  SetIntValue(row, static_cast<int>(EntryValue(text)));
}

double TEnumColumn::EntryValue(const QString& text) const {
  const double value = EntryNumber(text);
  // NaN fails the trunc comparison and infinities fail the range test, so both are refused along
  // with "2.5", while "3" gives 3.
  if (value != std::trunc(value) || value < INT_MIN || value > INT_MAX) {
    throw EEntryError("Value must be an integer.");
  }
  return value;
}

int TEnumColumn::MinColWidth(int pixelsPerInch, int headingWidth) const {
  // One and a half inches: 96 pixels per inch gives at least 144.
  return std::max(headingWidth, pixelsPerInch * 3 / 2);
}

void TEnumColumn::WriteColumn(TValueWriter& writer) const {
  TColumn::WriteColumn(writer);
  writer.WriteStrings(fNames);
}

void TEnumColumn::ReadColumn(TValueReader& reader) {
  TColumn::ReadColumn(reader);
  fNames = reader.ReadStrings();
  NamesChanged();
}

// Copies the definition only, so the clone starts with no row values.
std::unique_ptr<TColumn> TEnumColumn::Clone(TGridTable* newOwner) const {
  auto column = std::make_unique<TEnumColumn>(newOwner);
  CopyBaseTo(*column);
  column->fNames = fNames;
  return column;
}

void TEnumColumn::NamesChanged() {
  if (fOnNamesChange) fOnNamesChange();
}

void TEnumColumn::SetEnumStr(int index, const QString& name) {
  if (index < 0 || index >= fNames.size()) throw ETableError("Index out of bounds");
  fNames[index] = name;
  NamesChanged();
}

void TEnumColumn::AddEnumStr(const QString& name) {
  fNames << name;
  NamesChanged();
}

void TEnumColumn::DelEnumStr(int index) {
  if (index < 0 || index >= fNames.size()) throw ETableError("Index out of bounds");
  fNames.removeAt(index);
  NamesChanged();
}

void TEnumColumn::ClearEnumStr() {
  fNames.clear();
  NamesChanged();
}

// ---- TIntColumn -------------------------------------------------------------------------

std::unique_ptr<TColumn> TIntColumn::New(TGridTable* owner) {
  return std::make_unique<TIntColumn>(owner);
}

void TIntColumn::InsertRows(TGridTable* owner, int index, int count) {
  InsertValues(fIntValues, index, count, Default);
  TColumn::InsertRows(owner, index, count);
}

void TIntColumn::DeleteRow(int index) {
  TColumn::DeleteRow(index);
  fIntValues.erase(fIntValues.begin() + index);
}

int TIntColumn::GetIntValue(int row) const {
  CheckRow(row);
  return fIntValues[static_cast<size_t>(row)];
}

void TIntColumn::SetIntValue(int row, int value) {
  CheckRow(row);
  // Every row of the group is set even when this row already holds the value; only changed rows
  // are notified.
  const auto [first, last] = GroupRange(row);
  for (int r = first; r < last; ++r) {
    if (fIntValues[static_cast<size_t>(r)] == value) continue;
    fIntValues[static_cast<size_t>(r)] = value;
    NotifyCellChange(r);
  }
}

QString TIntColumn::GetStringValue(int row) const {
  return QString::number(GetIntValue(row));
}

void TIntColumn::CheckWhole(double value) const {
  // The 1E-10 tolerance lets 3.00000000001 count as whole while 3.001 is refused. The limit check
  // comes second.
  if (std::fabs(value - std::trunc(value)) > 1E-10) throw EEntryError("Entry must be an integer.");
  if (value < Minimum || value > Maximum) {
    throw EEntryError(QString("Entry must be between %1 and %2.").arg(Minimum).arg(Maximum));
  }
}

void TIntColumn::CheckEntry(const QString& text) const {
  CheckWhole(EntryNumber(text));
}

void TIntColumn::SetStringValue(int row, const QString& text) {
  // Form() on the owner decides between refusing and rounding. With it, "2.5" is refused by
  // CheckWhole; without an owner or Form(), "2.5" becomes 2 through EntryValue.
  if (fOwner && fOwner->Form()) CheckEntry(text);
  SetIntValue(row, static_cast<int>(EntryValue(text)));
}

// For example, "1e12" clamps to 2147483647 before the cast in SetStringValue.
double TIntColumn::EntryValue(const QString& text) const {
  // Nearest whole number, halves to even, kept within the 32-bit range.
  return std::clamp(std::nearbyint(EntryNumber(text)), double(INT_MIN), double(INT_MAX));
}

int TIntColumn::MinColWidth(int pixelsPerInch, int headingWidth) const {
  return std::max(headingWidth, pixelsPerInch / 2);
}

void TIntColumn::WriteColumn(TValueWriter& writer) const {
  TColumn::WriteColumn(writer);
  // ReadColumn reads these three in the same order with ReadInt32, which fails on a stream value
  // outside the int range.
  writer.WriteInteger(Default);
  writer.WriteInteger(Minimum);
  writer.WriteInteger(Maximum);
}

void TIntColumn::ReadColumn(TValueReader& reader) {
  TColumn::ReadColumn(reader);
  Default = reader.ReadInt32();
  Minimum = reader.ReadInt32();
  Maximum = reader.ReadInt32();
}

std::unique_ptr<TColumn> TIntColumn::Clone(TGridTable* newOwner) const {
  auto column = std::make_unique<TIntColumn>(newOwner);
  CopyBaseTo(*column);
  column->Default = Default;
  column->Minimum = Minimum;
  column->Maximum = Maximum;
  return column;
}

// ---- TFloatColumn -----------------------------------------------------------------------

std::unique_ptr<TColumn> TFloatColumn::New(TGridTable* owner) {
  return std::make_unique<TFloatColumn>(owner);
}

void TFloatColumn::InsertRows(TGridTable* owner, int index, int count) {
  // Clamped here as well as in InsertValues, so the fill loop below walks the rows actually
  // inserted.
  index = std::clamp(index, 0, static_cast<int>(fFloatValues.size()));
  InsertValues(fFloatValues, index, count, Default);
  TColumn::InsertRows(owner, index, count);
  if (!owner) return;
  const int self = owner->IndexOf(this);
  if (self < 0) return;
  TFloatColumn* next = nullptr;
  // A TopDepth column must be followed by a float column. This check runs after this column and
  // the base have already taken the new rows.
  if (TopDepth) {
    next = self + 1 < owner->ColCount() ? dynamic_cast<TFloatColumn*>(owner->GetColumn(self + 1))
                                        : nullptr;
    if (!next) {
      throw ETableError("If column if a topdepth then the next column must be a float column");
    }
  }
  auto* previous = self > 0 ? dynamic_cast<TFloatColumn*>(owner->GetColumn(self - 1)) : nullptr;
  if (previous && !previous->TopDepth) previous = nullptr;
  // Each new row copies from the next column's row above when this column is TopDepth and r >= 1.
  // Otherwise it copies from row r + 1 of a preceding TopDepth float column that has that row, and
  // with neither source it keeps Default.
  for (int r = index; r < index + count; ++r) {
    double& value = fFloatValues[static_cast<size_t>(r)];
    if (next && r >= 1 && r - 1 < next->Count()) {
      // The next column has not received its new rows yet: r - 1 is the row above.
      value = next->fFloatValues[static_cast<size_t>(r - 1)];
    } else if (previous && r + 1 < previous->Count()) {
      value = previous->fFloatValues[static_cast<size_t>(r + 1)];
    }
  }
}

void TFloatColumn::DeleteRow(int index) {
  CheckRow(index);
  // Deleting an interior row of a TopDepth column first gives the row below the next column's
  // value from the row above. Deleting row 2 sets row 3 to next's row 1, and row 3 becomes row 2
  // after the erase. The first and last rows are removed without this.
  if (TopDepth && index > 0 && index + 1 < Count() && fOwner) {
    const int self = fOwner->IndexOf(this);
    auto* next = self >= 0 && self + 1 < fOwner->ColCount()
                     ? dynamic_cast<TFloatColumn*>(fOwner->GetColumn(self + 1))
                     : nullptr;
    if (next && index - 1 < next->Count()) {
      fFloatValues[static_cast<size_t>(index + 1)] =
          next->fFloatValues[static_cast<size_t>(index - 1)];
    }
  }
  TColumn::DeleteRow(index);
  fFloatValues.erase(fFloatValues.begin() + index);
}

QString TFloatColumn::GetDisplayHeadings(int line) const {
  QString heading = TColumn::GetDisplayHeadings(line);
  // Only the last heading line gets the units, named for the owner's unit system, or system 1
  // without an owner. The two trailing spaces are part of the heading.
  if (line == GetDisplayHeadingCount() - 1 && !UnitsString.isEmpty()) {
    heading =
        QString("%1 (%2)  ").arg(heading, UnitNames(UnitsString, fOwner ? fOwner->Units() : 1));
  }
  return heading;
}

double TFloatColumn::GetFloatValue(int row) const {
  CheckRow(row);
  return fFloatValues[static_cast<size_t>(row)];
}

void TFloatColumn::SetFloatValue(int row, double value) {
  CheckRow(row);
  const auto [first, last] = GroupRange(row);
  for (int r = first; r < last; ++r) {
    // The comparison is exact; a NaN never equals itself, so setting NaN always rewrites and
    // notifies.
    if (fFloatValues[static_cast<size_t>(r)] == value) continue;
    fFloatValues[static_cast<size_t>(r)] = value;
    NotifyCellChange(r);
  }
}

QString TFloatColumn::GetStringValue(int row) const {
  return FormatFloat8(GetFloatValue(row));
}

void TFloatColumn::SetStringValue(int row, const QString& text) {
  SetFloatValue(row, EntryValue(text));
}

double TFloatColumn::EntryValue(const QString& text) const {
  return EntryNumber(text);
}

int TFloatColumn::MinColWidth(int pixelsPerInch, int headingWidth) const {
  return std::max(headingWidth, pixelsPerInch / 2);
}

void TFloatColumn::ChangeUnits(int newUnits) {
  // The old units are read from the owner, so this must run while the owner still holds them. A
  // factor of exactly 1 changes nothing and notifies no row; otherwise every row is notified.
  const int oldUnits = fOwner ? fOwner->Units() : 1;
  const double factor = UnitConversionFactor(oldUnits, newUnits, UnitsString);
  if (factor == 1) return;
  for (double& value : fFloatValues) value *= factor;
  for (int r = 0; r < Count(); ++r) NotifyCellChange(r);
}

void TFloatColumn::WriteColumn(TValueWriter& writer) const {
  TColumn::WriteColumn(writer);
  writer.WriteBoolean(TopDepth);
  // The marker string lets ReadColumn tell this layout from the older one, which has the units
  // string straight after the boolean and no default.
  writer.WriteString("FLOATCOLUMN2");
  writer.WriteString(UnitsString);
  writer.WriteFloat(Default);
}

void TFloatColumn::ReadColumn(TValueReader& reader) {
  TColumn::ReadColumn(reader);
  TopDepth = reader.ReadBoolean();
  const QString first = reader.ReadString();
  if (first == "FLOATCOLUMN2") {
    UnitsString = reader.ReadString();
    Default = reader.ReadFloat();
  } else {
    UnitsString = first;  // older format: no default
    Default = 0;
  }
}

std::unique_ptr<TColumn> TFloatColumn::Clone(TGridTable* newOwner) const {
  auto column = std::make_unique<TFloatColumn>(newOwner);
  CopyBaseTo(*column);
  column->Default = Default;
  column->TopDepth = TopDepth;
  column->UnitsString = UnitsString;
  return column;
}

void TFloatColumn::FillToRowCount() {
  if (fOwner && Count() < fOwner->RowCount()) {
    // Calls the base InsertRows, not this class's, so no TopDepth copying happens. The vector is
    // then sized to the base's new count, and the added rows take Default.
    TColumn::InsertRows(fOwner, Count(), fOwner->RowCount() - Count());
    fFloatValues.resize(static_cast<size_t>(Count()), Default);
  }
}

// ---- TStringColumn ----------------------------------------------------------------------

std::unique_ptr<TColumn> TStringColumn::New(TGridTable* owner) {
  return std::make_unique<TStringColumn>(owner);
}

void TStringColumn::InsertRows(TGridTable* owner, int index, int count) {
  index = std::clamp(index, 0, static_cast<int>(fValues.size()));
  // Inserting Default repeatedly at the same index gives count copies; a count of zero or less
  // inserts nothing.
  for (int i = 0; i < count; ++i) fValues.insert(index, Default);
  TColumn::InsertRows(owner, index, count);
}

void TStringColumn::DeleteRow(int index) {
  TColumn::DeleteRow(index);
  fValues.removeAt(index);
}

QString TStringColumn::GetStringValue(int row) const {
  CheckRow(row);
  return fValues[row];
}

void TStringColumn::SetStringValue(int row, const QString& text) {
  CheckRow(row);
  const auto [first, last] = GroupRange(row);
  for (int r = first; r < last; ++r) {
    if (fValues[r] == text) continue;
    fValues[r] = text;
    NotifyCellChange(r);
  }
}

int TStringColumn::MinColWidth(int pixelsPerInch, int headingWidth) const {
  // MinWidth is in inches and the product is truncated, so 1.0 at 96 pixels per inch gives 96.
  return std::max(headingWidth, static_cast<int>(MinWidth * pixelsPerInch));
}

void TStringColumn::WriteColumn(TValueWriter& writer) const {
  TColumn::WriteColumn(writer);
  writer.WriteString(Default);
  writer.WriteFloat(MinWidth);
}

void TStringColumn::ReadColumn(TValueReader& reader) {
  TColumn::ReadColumn(reader);
  Default = reader.ReadString();
  MinWidth = reader.ReadFloat();
}

std::unique_ptr<TColumn> TStringColumn::Clone(TGridTable* newOwner) const {
  auto column = std::make_unique<TStringColumn>(newOwner);
  CopyBaseTo(*column);
  column->Default = Default;
  column->MinWidth = MinWidth;
  return column;
}

// ---- TTableColumn -----------------------------------------------------------------------

TTableColumn::TTableColumn(TGridTable* owner)
    : TColumn(owner), fTemplates(owner ? &owner->TableSet() : nullptr) {}

void TTableColumn::OwnerChanged() {
  // Templates resolve against the owner's table set, so they are rebound whenever the owner
  // changes, or set to none without an owner.
  fTemplates.SetTableSet(fOwner ? &fOwner->TableSet() : nullptr);
}

TTableColumn::~TTableColumn() {
  // Destroys the row objects in the body, before the members and the TColumn base are destroyed.
  fValues.clear();
}

std::unique_ptr<TColumn> TTableColumn::New(TGridTable* owner) {
  return std::make_unique<TTableColumn>(owner);
}

void TTableColumn::InsertRows(TGridTable* owner, int index, int count) {
  index = std::clamp(index, 0, static_cast<int>(fValues.size()));
  // Slots start empty. After the base call, CheckRow accepts the new rows and UpdateDataValue
  // fills each one when an owner is given. Renumber then fixes the shifted rows: inserting 2 at
  // index 1 among 4 rows moves old rows to indices 3 to 5, giving them IDs 4 to 6.
  for (int i = 0; i < count; ++i) fValues.insert(fValues.begin() + index, nullptr);
  TColumn::InsertRows(owner, index, count);
  if (owner) {
    for (int r = index; r < index + count; ++r) UpdateDataValue(owner, r);
  }
  Renumber(index + count);
}

void TTableColumn::DeleteRow(int index) {
  TColumn::DeleteRow(index);
  fValues.erase(fValues.begin() + index);
  Renumber(index);
}

void TTableColumn::Renumber(int fromRow) {
  // IDs are 1-based row numbers. Only nested tables get one; other row objects are left alone.
  for (int r = std::max(fromRow, 0); r < static_cast<int>(fValues.size()); ++r) {
    if (auto* table = dynamic_cast<TGridTable*>(fValues[static_cast<size_t>(r)].get())) {
      table->SetID(r + 1);
    }
  }
}

TGridTable* TTableColumn::GetDataValue(int row) const {
  CheckRow(row);
  return dynamic_cast<TGridTable*>(fValues[static_cast<size_t>(row)].get());
}

TRowObject* TTableColumn::GetObjValue(int row) const {
  CheckRow(row);
  return fValues[static_cast<size_t>(row)].get();
}

bool TTableColumn::GetChanged() const {
  // Empty slots are skipped. Nested tables report for themselves, other objects report through the
  // owner's fOnGetChanged callback, and the first changed one ends the search.
  for (const auto& value : fValues) {
    if (!value) continue;
    if (auto* table = dynamic_cast<TGridTable*>(value.get())) {
      if (table->Changed()) return true;
    } else if (fOwner && fOwner->fOnGetChanged && fOwner->fOnGetChanged(value.get())) {
      return true;
    }
  }
  return false;
}

void TTableColumn::HideTables() {
  for (const auto& value : fValues) {
    if (auto* table = dynamic_cast<TGridTable*>(value.get())) {
      table->Hide();
    } else if (value && fOwner && fOwner->fOnHide) {
      fOwner->fOnHide(value.get());
    }
  }
}

void TTableColumn::ResetChanged() {
  for (const auto& value : fValues) {
    if (auto* table = dynamic_cast<TGridTable*>(value.get())) {
      table->ResetChanged();
    } else if (value && fOwner && fOwner->fOnResetChanged) {
      fOwner->fOnResetChanged(value.get());
    }
  }
}

void TTableColumn::ChangeUnits(int newUnits) {
  for (const auto& value : fValues) {
    if (auto* table = dynamic_cast<TGridTable*>(value.get())) {
      table->SetUnits(newUnits);
    } else if (value && fOwner && fOwner->fOnSetUnits) {
      fOwner->fOnSetUnits(value.get(), newUnits);
    }
  }
}

int TTableColumn::MinColWidth(int pixelsPerInch, int headingWidth) const {
  return std::max(headingWidth, 2 * pixelsPerInch);
}

void TTableColumn::WriteColumn(TValueWriter& writer) const {
  TColumn::WriteColumn(writer);
  writer.WriteString("FLEXCOLUMN2");
  writer.WriteListBegin();
  // Writes one identifier per template slot. Entries held by identifier write it, with negatives
  // written as -1; resolved entries write their table's Identifier, or -1 when none is set.
  for (int i = 0; i < fTemplates.Count(); ++i) {
    const TGridTableList::TIntWrapper& element = fTemplates.Element(i);
    if (element.ByIdentifier) {
      writer.WriteInteger(element.value < 0 ? -1 : element.value);
    } else {
      const TGridTable* table = fTemplates.GetElements(i);
      writer.WriteInteger(table ? table->Identifier() : -1);
    }
  }
  writer.WriteListEnd();
}

void TTableColumn::ReadColumn(TValueReader& reader) {
  TColumn::ReadColumn(reader);
  // The FLEXCOLUMN2 layout gives the template list directly, so -2 marks that nothing waits for
  // ResizeTemplates. Any other string leaves one identifier pending.
  fTemplates.Clear();
  const QString format = reader.ReadString();
  if (format == "FLEXCOLUMN2") {
    for (int ident : reader.ReadInts()) fTemplates.AddByIdent(ident);
    fOldTemplate = -2;
  } else {
    // Older format: one template identifier, spread over the choices once the table knows
    // its choice column.
    fOldTemplate = reader.ReadInt32();
  }
}

void TTableColumn::ResizeTemplates(int choiceCount) {
  // A pending old identifier is spread once. Without a choice column there is one entry. With one,
  // there is an entry per choice: the same old template for a hardwired button, otherwise the
  // identifier equal to the choice number, so 3 choices give 1, 2 and 3. Resize runs on every
  // call.
  if (fOldTemplate != -2) {
    const bool hardwired = fOwner && fOwner->HardwiredButton;
    const bool hasChoice = fOwner && fOwner->ColCount() > 0 &&
                           dynamic_cast<TEnumColumn*>(fOwner->GetColumn(0)) != nullptr;
    fTemplates.Clear();
    if (!hasChoice) {
      if (hardwired) {
        fTemplates.Add(fOldTemplate);
      } else {
        fTemplates.AddByIdent(fOldTemplate);
      }
    } else {
      for (int choice = 1; choice <= choiceCount; ++choice) {
        if (hardwired) {
          fTemplates.Add(fOldTemplate);
        } else {
          fTemplates.AddByIdent(choice);
        }
      }
    }
    fOldTemplate = -2;
  }
  fTemplates.Resize(choiceCount);
}

std::unique_ptr<TColumn> TTableColumn::Clone(TGridTable* newOwner) const {
  auto column = std::make_unique<TTableColumn>(newOwner);
  CopyBaseTo(*column);
  column->fTemplates.AssignEntries(fTemplates);
  column->fOldTemplate = fOldTemplate;
  return column;
}

void TTableColumn::UpdateDataValue(TGridTable* owner, int iRow) {
  CheckRow(iRow);
  int choice = 1;
  // Without a choice column in column 0, or for a row that column lacks, the choice is 1.
  if (owner && owner->ColCount() > 0) {
    if (auto* choices = dynamic_cast<TEnumColumn*>(owner->GetColumn(0))) {
      if (iRow < choices->Count()) choice = choices->GetIntValue(iRow);
    }
  }
  auto& slot = fValues[static_cast<size_t>(iRow)];
  // Choices count from 1; anything below has no template.
  if (const TGridTable* source = choice >= 1 ? fTemplates.GetElements(choice - 1) : nullptr) {
    slot = TGridTable::CreateCopy(owner, *source, iRow + 1);
  } else if (owner && owner->fOnInitRow) {
    slot.reset();
    std::unique_ptr<TRowObject> object = owner->fOnInitRow(iRow, choice);
    if (object && owner->fOnSetRow) owner->fOnSetRow(object.get(), iRow);
    slot = std::move(object);
  } else {
    slot.reset();
  }
}

QString TTableColumn::ButtonCaption(int row) const {
  TRowObject* object = GetObjValue(row);
  // Row index 2 gives "3: " followed by the nested table's caption. Other objects use the owner's
  // caption callback, and an empty slot gives just "3: ".
  if (auto* table = dynamic_cast<TGridTable*>(object)) {
    return QString("%1: %2").arg(row + 1).arg(table->Caption);
  }
  if (object && fOwner && fOwner->fOnGetButtonCaption) {
    return QString("%1: %2").arg(row + 1).arg(fOwner->fOnGetButtonCaption(object, row));
  }
  return QString("%1: ").arg(row + 1);
}
