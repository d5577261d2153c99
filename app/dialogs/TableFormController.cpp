#include "dialogs/TableFormController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/ColumnTypes.h"
#include "data/Table.h"

namespace {

constexpr int kMaxVisibleRows = 10;

// Enter in a cell editor stores the entry and moves on like Enter in the grid.
class TEnterDelegate : public QStyledItemDelegate {
 public:
  TEnterDelegate(TTableForm* form) : QStyledItemDelegate(form), fForm(form) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* editor = qobject_cast<QWidget*>(object);
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        QMetaObject::invokeMethod(
            fForm,
            [form = QPointer<TTableForm>(fForm)] {
              if (form) form->MoveNext();
            },
            Qt::QueuedConnection);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  TTableForm* fForm;
};

QString WindowCaption(const TGridTable* table) {
  QString ids;
  for (const TGridTable* t = table; t; t = t->OwnerTable()) {
    if (t->ID() != 0) ids.prepend(QString(" %1").arg(t->ID()));
  }
  return table->Caption + " " + ids;
}

}  // namespace

// ---- TGridTable window operations -------------------------------------------------------

void TGridTable::Show() {
  if (fForm) {
    fForm->show();
    fForm->raise();
    fForm->activateWindow();
    return;
  }
  if (fRowCount < fMinRows) SetRowCount(fMinRows);
  fForm = new TTableForm(this, FormParent ? FormParent : fSet->FormParent(), false);
  fForm->show();
}

void TGridTable::ShowModal() {
  if (fForm) Hide();
  if (fRowCount < fMinRows) SetRowCount(fMinRows);
  QPointer<TTableForm> form =
      new TTableForm(this, FormParent ? FormParent : fSet->FormParent(), true);
  fForm = form;
  form->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
  form->show();
  loop.exec();
}

void TGridTable::Hide() {
  for (auto& column : fColumns) column->HideTables();
  if (fForm) {
    TTableForm* form = fForm;
    fForm = nullptr;
    form->Detach();
    delete form;
  }
}

bool TGridTable::IsModal() const {
  return fForm && fForm->IsModal();
}
bool TGridTable::FormVisible() const {
  return fForm && fForm->isVisible();
}

void TGridTable::Update() {
  if (fForm) {
    const bool modal = fForm->IsModal();
    Hide();
    if (!modal) Show();
  }
}

void TGridTable::Updater() {
  if (fForm) fForm->close();
}

// ---- TTableForm -------------------------------------------------------------------------

TTableForm::TTableForm(TGridTable* table, QWidget* parent, bool modal)
    : QWidget(parent, parent && table->FormParent == parent ? Qt::Widget : Qt::Window),
      fTable(table),
      fModal(modal) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(WindowCaption(table));
  const int margin = logicalDpiX() / 20;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(margin);
  fGrid = new QTableWidget(this);
  fGrid->horizontalHeader()->hide();
  fGrid->verticalHeader()->hide();
  fGrid->setItemDelegate(new TEnterDelegate(this));
  fGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  fGrid->installEventFilter(this);
  layout->addWidget(fGrid);
  auto* buttons = new QHBoxLayout;
  fAdd = new QPushButton("&Add Row", this);
  fInsert = new QPushButton("&Insert Row", this);
  fDelete = new QPushButton("&Delete Row", this);
  for (QPushButton* button : {fAdd, fInsert, fDelete}) {
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);  // the button commits the cell itself
    buttons->addWidget(button);
  }
  buttons->addStretch();
  layout->addLayout(buttons);
  fComments = new QLabel(this);
  fComments->setWordWrap(false);
  layout->addWidget(fComments);
  fPicture = new QLabel(this);
  layout->addWidget(fPicture);
  connect(fAdd, &QPushButton::clicked, this, &TTableForm::AddRowClick);
  connect(fInsert, &QPushButton::clicked, this, &TTableForm::InsertRowClick);
  connect(fDelete, &QPushButton::clicked, this, &TTableForm::DeleteRowClick);
  connect(fGrid, &QTableWidget::currentCellChanged, this, &TTableForm::CurrentCellChanged);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // Leaving the grid of a modeless window stores the cell being edited.
    if (fModal || fBusy || !fTable || !old || !now) return;
    const bool wasInGrid = old == fGrid || fGrid->isAncestorOf(old);
    const bool isInGrid = now == fGrid || fGrid->isAncestorOf(now);
    if (wasInGrid && !isInGrid) CommitCell();
  });
  fVisibleRows = std::min(table->RowCount(), kMaxVisibleRows);
  Rebuild();
}

TTableForm::~TTableForm() {
  if (fTable) fTable->SetForm(nullptr);
}

void TTableForm::Detach() {
  fTable = nullptr;
}

int TTableForm::TableColumnOf(int gridColumn) const {
  if (gridColumn < 1 || gridColumn > static_cast<int>(fColumns.size())) return -1;
  return fColumns[static_cast<size_t>(gridColumn - 1)];
}

void TTableForm::Rebuild() {
  if (!fTable) return;
  const QSignalBlocker blocker(fGrid);
  const int currentRow = fGrid->currentRow();
  const int currentColumn = fGrid->currentColumn();
  fGrid->clear();
  fColumns.clear();
  for (int c = 0; c < fTable->ColCount(); ++c) {
    if (fTable->GetColumn(c)->Visible) fColumns.push_back(c);
  }
  fHeadingRows = fTable->HeadingRows();
  const int rows = fTable->RowCount();
  fGrid->setRowCount(fHeadingRows + rows);
  fGrid->setColumnCount(1 + static_cast<int>(fColumns.size()));
  const QColor fixedColor = palette().color(QPalette::Button);
  auto fixedItem = [&](const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(fixedColor);
    return item;
  };
  // Fixed column: the top-left text, then the row group number.
  for (int r = 0; r < fHeadingRows; ++r) {
    fGrid->setItem(r, 0, fixedItem(r == 0 ? fTable->TopLeft : QString()));
  }
  for (int r = 0; r < rows; ++r) {
    fGrid->setItem(fHeadingRows + r, 0, fixedItem(QString::number(r / fTable->RowGroup() + 1)));
  }
  const QFontMetrics metrics = fontMetrics();
  const int dpi = logicalDpiX();
  const int space = metrics.horizontalAdvance("  ");
  int firstWidth = std::max(dpi / 3, metrics.horizontalAdvance(fTable->TopLeft) + space);
  fGrid->setColumnWidth(0, firstWidth);
  for (size_t i = 0; i < fColumns.size(); ++i) {
    const int g = static_cast<int>(i) + 1;
    TColumn* column = fTable->GetColumn(fColumns[i]);
    int headingWidth = 0;
    for (int line = 0; line < fHeadingRows; ++line) {
      const QString text =
          line < column->GetDisplayHeadingCount() ? column->GetDisplayHeadings(line) : QString();
      headingWidth = std::max(headingWidth, metrics.horizontalAdvance(text) + space);
      fGrid->setItem(line, g, fixedItem(text));
    }
    fGrid->setColumnWidth(g, column->MinColWidth(dpi, headingWidth));
    for (int r = 0; r < rows; ++r) {
      const int gridRow = fHeadingRows + r;
      if (auto* choice = dynamic_cast<TEnumColumn*>(column)) {
        auto* combo = new QComboBox;
        for (int n = 0; n < choice->GetEnumCount(); ++n) combo->addItem(choice->GetEnumStr(n));
        combo->setMaxVisibleItems(11);
        combo->setCurrentIndex(choice->GetIntValue(r) - 1);
        connect(combo, &QComboBox::activated, this, [this, c = fColumns[i], r](int index) {
          if (!fTable) return;
          fTable->SetIntValue(c, r, index + 1);
          fTable->SetChanged(true);
          RefreshCells();
        });
        fGrid->setCellWidget(gridRow, g, combo);
      } else if (auto* nested = dynamic_cast<TTableColumn*>(column)) {
        auto* button = new QPushButton(nested->ButtonCaption(r));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, c = fColumns[i], r] {
          if (!fTable || r >= fTable->RowCount()) return;
          TColumn* column = fTable->GetColumn(c);
          if (TGridTable* child = column->GetDataValue(r)) {
            if (fModal) {
              child->ShowModal();
            } else {
              child->Show();
            }
          } else if (column->GetObjValue(r) && fTable->fOnButtonClick) {
            fTable->fOnButtonClick(fTable, c, r);
          }
        });
        fGrid->setCellWidget(gridRow, g, button);
      } else {
        fGrid->setItem(gridRow, g, new QTableWidgetItem(column->GetStringValue(r)));
      }
    }
  }
  fComments->setText(QString(fTable->Comments).replace('\r', '\n'));
  fComments->setVisible(!fTable->Comments.isEmpty());
  const QPixmap picture = fTable->HelpPicture.isEmpty() ? QPixmap() : QPixmap(fTable->HelpPicture);
  fPicture->setPixmap(picture);
  fPicture->setVisible(!picture.isNull());
  if (currentRow >= fHeadingRows && currentRow < fGrid->rowCount() && currentColumn >= 1 &&
      currentColumn < fGrid->columnCount()) {
    fGrid->setCurrentCell(currentRow, currentColumn);
  } else if (rows > 0 && !fColumns.empty()) {
    fGrid->setCurrentCell(fHeadingRows, 1);
  }
  UpdateButtons();
  SizeToContent();
}

void TTableForm::RefreshCells() {
  if (!fTable) return;
  const QSignalBlocker blocker(fGrid);
  for (size_t i = 0; i < fColumns.size(); ++i) {
    const int g = static_cast<int>(i) + 1;
    TColumn* column = fTable->GetColumn(fColumns[i]);
    for (int r = 0; r < fTable->RowCount() && fHeadingRows + r < fGrid->rowCount(); ++r) {
      const int gridRow = fHeadingRows + r;
      if (auto* combo = qobject_cast<QComboBox*>(fGrid->cellWidget(gridRow, g))) {
        combo->setCurrentIndex(column->GetIntValue(r) - 1);
      } else if (auto* button = qobject_cast<QPushButton*>(fGrid->cellWidget(gridRow, g))) {
        button->setText(static_cast<TTableColumn*>(column)->ButtonCaption(r));
      } else if (QTableWidgetItem* item = fGrid->item(gridRow, g)) {
        item->setText(column->GetStringValue(r));
      }
    }
  }
}

void TTableForm::UpdateButtons() {
  const bool fixedRows = fTable->MinRows() == fTable->MaxRows();
  for (QPushButton* button : {fAdd, fInsert, fDelete}) button->setVisible(!fixedRows);
  fAdd->setEnabled(fTable->RowCount() != fTable->MaxRows());
  fInsert->setEnabled(fTable->RowCount() != fTable->MaxRows());
  fDelete->setEnabled(fTable->RowCount() > fTable->MinRows());
}

void TTableForm::SizeToContent() {
  int width = 2 * fGrid->frameWidth();
  for (int c = 0; c < fGrid->columnCount(); ++c) width += fGrid->columnWidth(c);
  int height = 2 * fGrid->frameWidth();
  for (int r = 0; r < fHeadingRows + fVisibleRows && r < fGrid->rowCount(); ++r) {
    height += fGrid->rowHeight(r);
  }
  if (fGrid->rowCount() > fHeadingRows + fVisibleRows) {
    width += fGrid->verticalScrollBar()->sizeHint().width();
  }
  fGrid->setMinimumSize(width, height);
  fGrid->setMaximumHeight(height);
  adjustSize();
}

void TTableForm::ShowMessage(const QString& text) {
  QMessageBox box(QMessageBox::Information, "Information", QString(text).replace('\r', '\n'),
                  QMessageBox::Ok, this);
  box.exec();
}

bool TTableForm::CommitAt(int gridRow, int gridColumn) {
  if (!fTable || fBusy) return true;
  const int row = DataRow(gridRow);
  const int col = TableColumnOf(gridColumn);
  if (row < 0 || row >= fTable->RowCount() || col < 0) return true;
  TColumn* column = fTable->GetColumn(col);
  if (column->HasControl()) return true;
  QTableWidgetItem* item = fGrid->item(gridRow, gridColumn);
  if (!item) return true;
  fBusy = true;
  bool stored = true;
  try {
    const QString text = item->text();
    if (text != column->GetStringValue(row)) {
      column->SetStringValue(row, text);
      fTable->SetChanged(true);
    }
  } catch (const EEntryError& error) {
    ShowMessage(error.Message());
    stored = false;
  }
  fBusy = false;
  if (stored) RefreshCells();
  return stored;
}

bool TTableForm::CommitCell() {
  if (QWidget* editor = fGrid->indexWidget(fGrid->currentIndex())) {
    // An open editor gives its text to the cell first.
    emit static_cast<QAbstractItemDelegate*>(fGrid->itemDelegate())->commitData(editor);
  }
  return CommitAt(fGrid->currentRow(), fGrid->currentColumn());
}

void TTableForm::CurrentCellChanged(int, int, int previousRow, int previousColumn) {
  if (fBusy || previousRow < 0) return;
  if (!CommitAt(previousRow, previousColumn)) {
    // The entry is refused: back to the cell that holds it.
    const QSignalBlocker blocker(fGrid);
    fGrid->setCurrentCell(previousRow, previousColumn);
    fGrid->editItem(fGrid->item(previousRow, previousColumn));
  }
}

void TTableForm::MoveNext() {
  if (!fTable || fColumns.empty() || fTable->RowCount() == 0) return;
  int row = fGrid->currentRow();
  int column = fGrid->currentColumn();
  if (row < fHeadingRows || column < 1) {
    fGrid->setCurrentCell(fHeadingRows, 1);
    return;
  }
  if (row + 1 < fGrid->rowCount()) {
    ++row;
  } else {
    row = fHeadingRows;
    column = column + 1 < fGrid->columnCount() ? column + 1 : 1;
  }
  fGrid->setCurrentCell(row, column);
}

void TTableForm::AddRowClick() {
  if (!fTable || !CommitCell()) return;
  fTable->AddRowGroup();
  fTable->SetChanged(true);
  fVisibleRows = std::min(std::max(fVisibleRows, fTable->RowCount()), kMaxVisibleRows);
  Rebuild();
  fGrid->setCurrentCell(fGrid->rowCount() - 1, std::min(1, fGrid->columnCount() - 1));
  fGrid->scrollToBottom();
}

void TTableForm::InsertRowClick() {
  if (!fTable || !CommitCell()) return;
  const int row = std::clamp(DataRow(fGrid->currentRow()), 0, fTable->RowCount());
  fTable->InsertRowGroup(row);
  fTable->SetChanged(true);
  fVisibleRows = std::min(std::max(fVisibleRows, fTable->RowCount()), kMaxVisibleRows);
  Rebuild();
}

void TTableForm::DeleteRowClick() {
  if (!fTable || !CommitCell()) return;
  const int row = DataRow(fGrid->currentRow());
  if (row < 0 || row >= fTable->RowCount()) {
    ShowMessage("Grid.Row not in valid range");
    return;
  }
  fTable->DeleteRowGroup(row);
  fTable->SetChanged(true);
  Rebuild();
}

void TTableForm::closeEvent(QCloseEvent* event) {
  if (fTable && !CommitCell()) {
    event->ignore();
    return;
  }
  if (fTable) {
    fTable->SetForm(nullptr);
    fTable = nullptr;
  }
  event->accept();
}

void TTableForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !fBusy && fTable) {
    CommitCell();
  }
}

bool TTableForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fGrid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      MoveNext();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
