/*
 * Adapts typed-column tables to Qt's item model: TGridTableModel maps visible table columns to
 * model columns and sends every cell read and write through virtual hooks (Rows, CellText,
 * SetCellText, CellChoice and the rest), which by default use the table's own cells.
 * TTzDepthModel, TSoilLayerModel and TLayerParameterModel override those hooks to hold values in
 * project vectors, keeping the table only for column definitions. TSoilLayerModel keeps weak
 * pointers to the parameter models it opened and renumbers or closes them as layers are inserted,
 * deleted or given another soil model. A parameter model checks on each access that its row still
 * holds the soil model code it was opened with.
 */
#include "data/TableModel.h"

#include <algorithm>

#include "data/ColumnTypes.h"
#include "data/DataUnit.h"
#include "data/LayerColumns.h"
#include "data/NumberFormat.h"

TGridTableModel::TGridTableModel(TGridTable& table, QObject* parent)
    : QAbstractTableModel(parent), fTable(table) {
  ReadColumns();
}

// Rebuilds the model-to-table column map from the Visible flags; outside a model reset (as in
// Refresh) views would keep stale columns. Example: with table columns 0 and 2 visible, fColumns
// is {0, 2}, so model column 1 reads table column 2.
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
  // The -1 column of an invalid index also lands here and gives -1, which each caller checks
  // before GetColumn.
  if (modelColumn < 0 || modelColumn >= static_cast<int>(fColumns.size())) return -1;
  return fColumns[static_cast<size_t>(modelColumn)];
}

TGridTable* TGridTableModel::NestedTable(const QModelIndex& index) const {
  const int col = TableColumnOf(index.column());
  // A model over values held elsewhere has no nested tables.
  if (!index.isValid() || col < 0 || index.row() >= Rows() || index.row() >= fTable.RowCount())
    return nullptr;
  const TColumn* column = fTable.GetColumn(col);
  // Only nested-table columns are asked for a data value; other column types give nullptr.
  return column->TypeCode() == kTableColumn ? column->GetDataValue(index.row()) : nullptr;
}

void TGridTableModel::OpenNested(const QModelIndex& index, bool modal) {
  const int col = TableColumnOf(index.column());
  if (!index.isValid() || col < 0 || index.row() >= Rows()) return;
  const TColumn* column = fTable.GetColumn(col);
  if (column->TypeCode() != kTableColumn) return;
  // A cell holding a nested table opens it; a cell with only an object value calls the table's
  // button callback, passing the table column, not the model column.
  if (TGridTable* child = column->GetDataValue(index.row())) {
    if (modal) {
      child->ShowModal();
    } else {
      child->Show();
    }
  } else if (column->GetObjValue(index.row()) && fTable.fOnButtonClick) {
    fTable.fOnButtonClick(&fTable, col, index.row());
  }
}

QString TGridTableModel::WindowTitle() const {
  QString ids;
  // Walks out through the owning tables, prepending each nonzero ID so the outermost comes first.
  // Example: ID 3 nested in ID 1 gives " 1 3" and the title "Caption  1 3", with two spaces since
  // each ID brings its own.
  for (const TGridTable* t = &fTable; t; t = t->OwnerTable()) {
    if (t->ID() != 0) ids.prepend(QString(" %1").arg(t->ID()));
  }
  return fTable.Caption + " " + ids;
}

int TGridTableModel::HeadingRows() const {
  return fTable.HeadingRows();
}

QString TGridTableModel::TopLeft() const {
  return fTable.TopLeft;
}

int TGridTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent has no children.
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
      // Choices are stored from 1 while names are indexed from 0, so choice 2 shows GetEnumStr(1).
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
      if (role == Qt::DisplayRole) return ButtonCaption(col, row);
      return {};
    default:
      if (role == Qt::DisplayRole || role == Qt::EditRole) return CellText(col, row);
      return {};
  }
}

QVariant TGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (role != Qt::DisplayRole || section < 0 || section >= Rows()) return {};
    // The rows of a group share one number: with RowGroup 2, sections 0 and 1 show "1", sections 2
    // and 3 show "2".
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
  // Nested-table cells are selectable but not editable; they open through OpenNested instead.
  return fTable.GetColumn(col)->TypeCode() == kTableColumn ? flags : flags | Qt::ItemIsEditable;
}

bool TGridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const int col = TableColumnOf(index.column());
  if (role != Qt::EditRole || !index.isValid() || col < 0 || index.row() >= Rows()) return false;
  TColumn* column = fTable.GetColumn(col);
  const int row = index.row();
  if (column->TypeCode() == kTableColumn) return false;
  try {
    // An Int value is stored as a choice number without checks or comparison; any other value, a
    // choice's name included, takes the text path.
    if (column->TypeCode() == kChoiceColumn && value.typeId() == QMetaType::Int) {
      // A choice picked from the list: stored even when it is the one held.
      SetCellChoice(col, row, value.toInt());
    } else {
      const QString text = value.toString();
      // Text equal to what the cell shows is accepted without checking or marking the table
      // changed, so committing an untouched editor records no edit.
      if (text == CellText(col, row)) {
        fLastError.clear();
        return true;
      }
      // CheckEntry throws before anything is stored, so a refused entry leaves the cell as it was.
      column->CheckEntry(text);
      SetCellText(col, row, text);
    }
  } catch (const EEntryError& error) {
    // The message stays in fLastError until the next accepted entry clears it.
    fLastError = error.Message();
    emit entryRefused(fLastError);
    return false;
  }
  fLastError.clear();
  MarkChanged();
  CellsChanged();
  return true;
}

// Nothing is emitted for a grid with no rows or no columns, where index(rowCount() - 1, …) would
// be invalid.
void TGridTableModel::CellsChanged() {
  // One entry may change others: the rows of its group, the nested table of a new choice.
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool TGridTableModel::insertRows(int row, int count, const QModelIndex& parent) {
  // Row and count must be whole multiples of RowGroup: with RowGroup 2, insertRows(4, 2) adds one
  // group before row 4, while insertRows(3, 2) or insertRows(4, 3) is refused. Row may equal
  // Rows() to append; a MaxRows of 0 or less sets no upper limit.
  const int group = fTable.RowGroup();
  if (parent.isValid() || count <= 0 || count % group != 0 || row < 0 || row > Rows() ||
      row % group != 0)
    return false;
  if (fTable.MaxRows() > 0 && Rows() + count > fTable.MaxRows()) return false;
  beginInsertRows(QModelIndex(), row, row + count - 1);
  // Every group goes in at the same row, each pushing the ones inserted before it down.
  for (int i = 0; i < count / group; ++i) InsertRowGroup(row);
  endInsertRows();
  MarkChanged();
  CellsChanged();
  return true;
}

bool TGridTableModel::removeRows(int row, int count, const QModelIndex& parent) {
  const int group = fTable.RowGroup();
  // The rows removed must lie within the grid and leave at least MinRows.
  if (parent.isValid() || count <= 0 || count % group != 0 || row < 0 || row + count > Rows() ||
      row % group != 0 || Rows() - count < fTable.MinRows())
    return false;
  beginRemoveRows(QModelIndex(), row, row + count - 1);
  // Deleting at the same row removes successive groups, since each deletion shifts the next group
  // up to that row.
  for (int i = 0; i < count / group; ++i) DeleteRowGroup(row);
  endRemoveRows();
  MarkChanged();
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

QString TGridTableModel::ButtonCaption(int column, int row) const {
  // Called only from data for kTableColumn cells, which the cast relies on.
  return static_cast<const TTableColumn*>(fTable.GetColumn(column))->ButtonCaption(row);
}

void TGridTableModel::MarkChanged() {
  fTable.SetChanged(true);
}

// ---- TTzDepthModel ----------------------------------------------------------------------

TTzDepthModel::TTzDepthModel(TProgramData& project, QObject* parent)
    : TGridTableModel(*project.Tables().TblTZDepth, parent), fProject(project) {}

// Rows come from the TzDepths vector, not from the table's own row count.
int TTzDepthModel::Rows() const {
  return static_cast<int>(fProject.TzDepths.size());
}

// The column index is ignored: each row holds one depth.
QString TTzDepthModel::CellText(int, int row) const {
  return FormatFloat8(fProject.TzDepths[static_cast<size_t>(row)]);
}

void TTzDepthModel::SetCellText(int, int row, const QString& text) {
  // setData has already run CheckEntry, so EntryNumber receives accepted text.
  fProject.TzDepths[static_cast<size_t>(row)] = EntryNumber(text);
}

void TTzDepthModel::InsertRowGroup(int row) {
  // Clamps the position into 0..size, so a row past the end appends.
  const size_t at = std::min(static_cast<size_t>(std::max(row, 0)), fProject.TzDepths.size());
  fProject.TzDepths.insert(fProject.TzDepths.begin() + static_cast<std::ptrdiff_t>(at),
                           fProject.TzDepthDefault());
}

void TTzDepthModel::DeleteRowGroup(int row) {
  fProject.TzDepths.erase(fProject.TzDepths.begin() + row);
}

// ---- TSoilLayerModel -----------------------------------------------------------------------

TSoilLayerModel::TSoilLayerModel(TProgramData& project, QObject* parent)
    : TGridTableModel(*project.Tables().D, parent), fProject(project) {}

// QPointer entries are null for models already deleted with their windows.
TSoilLayerModel::~TSoilLayerModel() {
  for (const auto& model : fParameterModels) {
    if (model) model->Close();
  }
}

int TSoilLayerModel::Rows() const {
  return static_cast<int>(fProject.SoilLayers.size());
}

int TSoilLayerModel::CellChoice(int, int row) const {
  return fProject.SoilLayers[static_cast<size_t>(row)].code;
}

void TSoilLayerModel::SetCellChoice(int, int row, int choice) {
  TProjectLayer& layer = fProject.SoilLayers[static_cast<size_t>(row)];
  // Picking the held model again keeps the layer's parameters, although setData stores a picked
  // choice without comparing.
  if (layer.code == choice) return;
  // The layer keeps its depth, limits and factors and starts the new model's parameters.
  TProjectLayer fresh = fProject.NewLayer(choice);
  // Copies each layer column's value into the fresh layer through its member pointer, then closes
  // the parameter model whose code no longer matches.
  for (const TLayerColumn& c : LayerColumns()) fresh.*c.value = layer.*c.value;
  layer = fresh;
  CloseParameterModel(row);
}

QString TSoilLayerModel::CellText(int column, int row) const {
  const TLayerColumn* c = LayerColumnAt(column);
  // Table columns without a layer column, such as the choice and the button, show empty text.
  return c ? FormatFloat8(fProject.SoilLayers[static_cast<size_t>(row)].*c->value) : QString();
}

void TSoilLayerModel::SetCellText(int column, int row, const QString& text) {
  if (const TLayerColumn* c = LayerColumnAt(column))
    fProject.SoilLayers[static_cast<size_t>(row)].*c->value =
        Table().GetColumn(column)->EntryValue(text);
}

void TSoilLayerModel::InsertRowGroup(int row) {
  const size_t at = std::min(static_cast<size_t>(std::max(row, 0)), fProject.SoilLayers.size());
  // A new layer is made with soil model code 1.
  fProject.SoilLayers.insert(fProject.SoilLayers.begin() + static_cast<std::ptrdiff_t>(at),
                             fProject.NewLayer(1));
  // Models at or after the insertion point move down one: inserting at 2 moves the model of row 2
  // to row 3, and its title follows.
  for (const auto& model : fParameterModels) {
    if (model && model->LayerRow() >= static_cast<int>(at))
      model->SetLayerRow(model->LayerRow() + 1);
  }
}

void TSoilLayerModel::DeleteRowGroup(int row) {
  // Closing before the erase keeps the deleted row's model from being renumbered onto the layer
  // that moves up; later models then shift up one.
  CloseParameterModel(row);
  fProject.SoilLayers.erase(fProject.SoilLayers.begin() + row);
  for (const auto& model : fParameterModels) {
    if (model && model->LayerRow() > row) model->SetLayerRow(model->LayerRow() - 1);
  }
}

QString TSoilLayerModel::ButtonCaption(int, int row) const {
  const TGridTable* parameters =
      fProject.Tables().ParameterTable(fProject.SoilLayers[static_cast<size_t>(row)].code);
  // Example: row 2 gives "3: " followed by the parameter table's caption, or nothing after the
  // colon when the soil model has none.
  return QString("%1: %2").arg(row + 1).arg(parameters ? parameters->Caption : QString());
}

TLayerParameterModel* TSoilLayerModel::ParameterModelOf(int row) const {
  for (const auto& model : fParameterModels) {
    if (model && model->LayerRow() == row) return model;
  }
  return nullptr;
}

void TSoilLayerModel::CloseParameterModel(int row) {
  if (TLayerParameterModel* model = ParameterModelOf(row)) model->Close();
}

void TSoilLayerModel::OpenNested(const QModelIndex& index, bool modal) {
  const int row = index.row();
  // Only the kLayerData column opens parameters; the base class's nested tables are not used here.
  if (!index.isValid() || row >= Rows() || TableColumnOf(index.column()) != kLayerData) return;
  if (TLayerParameterModel* open = ParameterModelOf(row)) {
    if (TTableWindow* window = open->Table().Form()) {
      window->RaiseWindow();
      return;
    }
  }
  if (!fProject.Tables().ParameterTable(fProject.SoilLayers[static_cast<size_t>(row)].code)) return;
  TTableWindows* windows = Table().TableSet().Windows();
  if (!windows) return;
  // Drops pointers to models already deleted with their windows before adding one.
  std::erase_if(fParameterModels, [](const auto& model) { return !model; });
  // The model has no parent and fParameterModels holds only a QPointer, so the window that
  // ShowModel gives it owns it.
  auto* model = new TLayerParameterModel(fProject, row);
  fParameterModels.emplace_back(model);
  windows->ShowModel(model, modal);  // the window takes the model
}

// ---- TLayerParameterModel ------------------------------------------------------------------

TLayerParameterModel::TLayerParameterModel(TProgramData& project, int row, QObject* parent)
    : TLayerParameterModel(
          project, row,
          TGridTable::CreateCopy(
              nullptr,
              *project.Tables().ParameterTable(project.SoilLayers[static_cast<size_t>(row)].code),
              row + 1),
          parent) {}

// The base is bound to *columns before fColumns takes the pointer; the move keeps the table's
// address, so the base's reference stays valid. The delegating constructor needs a parameter table
// for the layer's code, which OpenNested checks.
TLayerParameterModel::TLayerParameterModel(TProgramData& project, int row,
                                           std::unique_ptr<TGridTable> columns, QObject* parent)
    : TGridTableModel(*columns, parent),
      fProject(project),
      fRow(row),
      fCode(project.SoilLayers[static_cast<size_t>(row)].code),
      fColumns(std::move(columns)) {
  fColumns->SetUnits(project.Units());
}

TLayerParameterModel::~TLayerParameterModel() = default;

void TLayerParameterModel::SetLayerRow(int row) {
  fRow = row;
  // The copied table's ID drives WindowTitle, so the title shows the new row from 1.
  fColumns->SetID(row + 1);
  emit titleChanged();
}

// The reset lets views see zero rows, since Layer() now gives nullptr, before modelClosed closes
// the window; a second call does nothing.
void TLayerParameterModel::Close() {
  if (fClosed) return;
  beginResetModel();
  fClosed = true;
  endResetModel();
  emit modelClosed();
}

TProjectLayer* TLayerParameterModel::Layer() const {
  if (fClosed || fRow < 0 || fRow >= static_cast<int>(fProject.SoilLayers.size())) return nullptr;
  TProjectLayer& layer = fProject.SoilLayers[static_cast<size_t>(fRow)];
  // A layer whose soil model changed gives nullptr even before Close is called.
  return layer.code == fCode ? &layer : nullptr;
}

double* TLayerParameterModel::Value(int column, int row) const {
  TProjectLayer* layer = Layer();
  return layer ? ParameterValue(*layer, column, row) : nullptr;
}

int TLayerParameterModel::Rows() const {
  return Layer() ? 2 : 0;
}

int TLayerParameterModel::CellChoice(int column, int row) const {
  const double* value = Value(column, row);
  // Choices are held as doubles and truncated; no layer gives 0.
  return value ? static_cast<int>(*value) : 0;
}

void TLayerParameterModel::SetCellChoice(int column, int row, int choice) {
  if (double* value = Value(column, row)) *value = choice;
}

QString TLayerParameterModel::CellText(int column, int row) const {
  const double* value = Value(column, row);
  if (!value) return QString();
  // Real columns are formatted as numbers; the others show the value truncated to a whole number.
  return Table().GetColumn(column)->TypeCode() == kRealColumn
             ? FormatFloat8(*value)
             : QString::number(static_cast<int>(*value));
}

void TLayerParameterModel::SetCellText(int column, int row, const QString& text) {
  if (double* value = Value(column, row)) *value = Table().GetColumn(column)->EntryValue(text);
}

void TLayerParameterModel::MarkChanged() {
  // Edits mark the project's soil layer table changed, not the copied table.
  fProject.Tables().D->SetChanged(true);
}
