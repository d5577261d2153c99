#include "data/TableModel.h"

#include <algorithm>

#include "data/ColumnTypes.h"
#include "data/DataUnit.h"
#include "data/NumberFormat.h"

TGridTableModel::TGridTableModel(TGridTable& table, QObject* parent)
    : QAbstractTableModel(parent), fTable(table) {
  ReadColumns();
}

void TGridTableModel::ReadColumns() {
  fColumns.clear();
  for (int c = 0; c < fTable.ColCount(); ++c) {
    if (fTable.GetColumn(c)->Visible) fColumns.push_back(c);
  }
}

void TGridTableModel::Refresh() {
  beginResetModel();
  ReadColumns();
  endResetModel();
}

int TGridTableModel::TableColumnOf(int modelColumn) const {
  if (modelColumn < 0 || modelColumn >= static_cast<int>(fColumns.size())) return -1;
  return fColumns[static_cast<size_t>(modelColumn)];
}

TGridTable* TGridTableModel::NestedTable(const QModelIndex& index) const {
  const int col = TableColumnOf(index.column());
  if (!index.isValid() || col < 0 || index.row() >= Rows()) return nullptr;
  const TColumn* column = fTable.GetColumn(col);
  return column->TypeCode() == kTableColumn ? column->GetDataValue(index.row()) : nullptr;
}

int TGridTableModel::HeadingRows() const {
  return fTable.HeadingRows();
}

QString TGridTableModel::TopLeft() const {
  return fTable.TopLeft;
}

int TGridTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Rows();
}

int TGridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(fColumns.size());
}

QVariant TGridTableModel::data(const QModelIndex& index, int role) const {
  const int col = TableColumnOf(index.column());
  if (!index.isValid() || col < 0 || index.row() >= Rows()) return {};
  const TColumn* column = fTable.GetColumn(col);
  const int row = index.row();
  switch (column->TypeCode()) {
    case kChoiceColumn: {
      const int choice = CellChoice(col, row);
      if (role == Qt::DisplayRole) return column->GetEnumStr(choice - 1);
      if (role == Qt::EditRole) return choice;
      if (role == ChoiceNamesRole) {
        QStringList names;
        for (int n = 0; n < column->GetEnumCount(); ++n) names << column->GetEnumStr(n);
        return names;
      }
      return {};
    }
    case kTableColumn:
      if (role == Qt::DisplayRole)
        return static_cast<const TTableColumn*>(column)->ButtonCaption(row);
      return {};
    default:
      if (role == Qt::DisplayRole || role == Qt::EditRole) return CellText(col, row);
      return {};
  }
}

QVariant TGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (role != Qt::DisplayRole || section < 0 || section >= Rows()) return {};
    return QString::number(section / fTable.RowGroup() + 1);
  }
  const int col = TableColumnOf(section);
  if (col < 0) return {};
  const TColumn* column = fTable.GetColumn(col);
  QStringList lines;
  for (int line = 0; line < column->GetDisplayHeadingCount(); ++line)
    lines << column->GetDisplayHeadings(line);
  if (role == HeadingLinesRole) return lines;
  if (role == Qt::DisplayRole) return lines.join('\n');
  return {};
}

Qt::ItemFlags TGridTableModel::flags(const QModelIndex& index) const {
  const int col = TableColumnOf(index.column());
  if (!index.isValid() || col < 0) return Qt::NoItemFlags;
  const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return fTable.GetColumn(col)->TypeCode() == kTableColumn ? flags : flags | Qt::ItemIsEditable;
}

bool TGridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const int col = TableColumnOf(index.column());
  if (role != Qt::EditRole || !index.isValid() || col < 0 || index.row() >= Rows()) return false;
  TColumn* column = fTable.GetColumn(col);
  const int row = index.row();
  if (column->TypeCode() == kTableColumn) return false;
  try {
    if (column->TypeCode() == kChoiceColumn && value.typeId() == QMetaType::Int) {
      // A choice picked from the list: stored even when it is the one held.
      SetCellChoice(col, row, value.toInt());
    } else {
      const QString text = value.toString();
      if (text == CellText(col, row)) {
        fLastError.clear();
        return true;
      }
      column->CheckEntry(text);
      SetCellText(col, row, text);
    }
  } catch (const EEntryError& error) {
    fLastError = error.Message();
    emit entryRefused(fLastError);
    return false;
  }
  fLastError.clear();
  fTable.SetChanged(true);
  CellsChanged();
  return true;
}

void TGridTableModel::CellsChanged() {
  // One entry may change others: the rows of its group, the nested table of a new choice.
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool TGridTableModel::insertRows(int row, int count, const QModelIndex& parent) {
  const int group = fTable.RowGroup();
  if (parent.isValid() || count <= 0 || count % group != 0 || row < 0 || row > Rows() ||
      row % group != 0)
    return false;
  if (fTable.MaxRows() > 0 && Rows() + count > fTable.MaxRows()) return false;
  beginInsertRows(QModelIndex(), row, row + count - 1);
  for (int i = 0; i < count / group; ++i) InsertRowGroup(row);
  endInsertRows();
  fTable.SetChanged(true);
  CellsChanged();
  return true;
}

bool TGridTableModel::removeRows(int row, int count, const QModelIndex& parent) {
  const int group = fTable.RowGroup();
  if (parent.isValid() || count <= 0 || count % group != 0 || row < 0 || row + count > Rows() ||
      row % group != 0 || Rows() - count < fTable.MinRows())
    return false;
  beginRemoveRows(QModelIndex(), row, row + count - 1);
  for (int i = 0; i < count / group; ++i) DeleteRowGroup(row);
  endRemoveRows();
  fTable.SetChanged(true);
  CellsChanged();
  return true;
}

int TGridTableModel::Rows() const {
  return fTable.RowCount();
}

int TGridTableModel::CellChoice(int column, int row) const {
  return fTable.GetIntValue(column, row);
}

void TGridTableModel::SetCellChoice(int column, int row, int choice) {
  fTable.SetIntValue(column, row, choice);
}

QString TGridTableModel::CellText(int column, int row) const {
  return fTable.GetColumn(column)->GetStringValue(row);
}

void TGridTableModel::SetCellText(int column, int row, const QString& text) {
  fTable.GetColumn(column)->SetStringValue(row, text);
}

void TGridTableModel::InsertRowGroup(int row) {
  fTable.InsertRowGroup(row);
}

void TGridTableModel::DeleteRowGroup(int row) {
  fTable.DeleteRowGroup(row);
}

// ---- TTzDepthModel ----------------------------------------------------------------------

TTzDepthModel::TTzDepthModel(TProgramData& project, QObject* parent)
    : TGridTableModel(*project.Tables().TblTZDepth, parent), fProject(project) {}

int TTzDepthModel::Rows() const {
  return static_cast<int>(fProject.TzDepths.size());
}

QString TTzDepthModel::CellText(int, int row) const {
  return FormatFloat8(fProject.TzDepths[static_cast<size_t>(row)]);
}

void TTzDepthModel::SetCellText(int, int row, const QString& text) {
  fProject.TzDepths[static_cast<size_t>(row)] = EntryNumber(text);
}

void TTzDepthModel::InsertRowGroup(int row) {
  const size_t at = std::min(static_cast<size_t>(std::max(row, 0)), fProject.TzDepths.size());
  fProject.TzDepths.insert(fProject.TzDepths.begin() + static_cast<std::ptrdiff_t>(at),
                           fProject.TzDepthDefault());
}

void TTzDepthModel::DeleteRowGroup(int row) {
  fProject.TzDepths.erase(fProject.TzDepths.begin() + row);
}
