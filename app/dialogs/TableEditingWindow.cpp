#include "dialogs/TableEditingWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "data/ColumnTypes.h"
#include "data/Table.h"
#include "data/TableModel.h"

namespace {

constexpr int kMaxVisibleRows = 10;

// The cell editor: Enter stores the entry and moves on like Enter in the grid; entries go to
// the table through the window, which keeps a refused one.
class TEntryDelegate : public QStyledItemDelegate {
 public:
  explicit TEntryDelegate(TTableEditingWindow* form) : QStyledItemDelegate(form), fForm(form) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* editor = qobject_cast<QWidget*>(object);
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        QMetaObject::invokeMethod(
            fForm,
            [form = QPointer<TTableEditingWindow>(fForm)] {
              if (form) form->MoveNext();
            },
            Qt::QueuedConnection);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (const std::optional<QString> entry = fForm->TakeReopenedEntry(index); entry && line) {
      line->setText(*entry);
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) fForm->StoreEntry(index, line->text());
  }

 private:
  TTableEditingWindow* fForm;
};

}  // namespace

// ---- TTableEditingWindows
// ------------------------------------------------------------------------

void TTableEditingWindows::ShowTable(TGridTable& table, bool modal) {
  Show(new TTableEditingWindow(&table, fParent, modal), table, modal);
}

void TTableEditingWindows::ShowModel(TGridTableModel* model, bool modal) {
  TGridTable& table = model->Table();
  if (table.Form()) table.Hide();
  Show(new TTableEditingWindow(model, fParent, modal), table, modal);
}

void TTableEditingWindows::Show(TTableEditingWindow* window, TGridTable& table, bool modal) {
  QPointer<TTableEditingWindow> form = window;
  table.SetForm(form);
  if (!modal) {
    form->show();
    return;
  }
  form->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
  form->show();
  loop.exec();
}

// ---- TTableEditingWindow
// -------------------------------------------------------------------------

TTableEditingWindow::TTableEditingWindow(TGridTable* table, QWidget* parent, bool modal)
    : TTableEditingWindow(new TGridTableModel(*table), parent, modal) {}

TTableEditingWindow::TTableEditingWindow(TGridTableModel* model, QWidget* parent, bool modal)
    : QWidget(parent, Qt::Window), fTable(&model->Table()), fModel(model), fModal(modal) {
  fModel->setParent(this);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(fModel->WindowTitle());
  connect(fModel, &TGridTableModel::titleChanged, this,
          [this] { setWindowTitle(fModel->WindowTitle()); });
  connect(fModel, &TGridTableModel::modelClosed, this, [this] {
    // Nothing left to store: the window goes once the model's signal has returned.
    if (fTable) fTable->SetForm(nullptr);
    fTable = nullptr;
    hide();
    deleteLater();
  });
  const int margin = logicalDpiX() / 20;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(margin);
  fGrid = new QTableView(this);
  fGrid->setModel(fModel);
  fGrid->setItemDelegate(new TEntryDelegate(this));
  // An editor opens when a cell becomes current (CurrentChanged), once the entry of the cell
  // left has been stored.
  fGrid->setEditTriggers(QAbstractItemView::AllEditTriggers &
                         ~QAbstractItemView::EditTriggers(QAbstractItemView::CurrentChanged));
  fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  fGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
  fGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  fGrid->horizontalHeader()->setHighlightSections(false);
  fGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  fGrid->verticalHeader()->setHighlightSections(false);
  fGrid->installEventFilter(this);
  // The top-left text over the row numbers, on the grid's corner (which selects nothing in a
  // grid of single cells).
  fTopLeft = new QLabel;
  fTopLeft->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (auto* corner = fGrid->findChild<QAbstractButton*>()) {
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(2, 0, 0, 0);
    cornerLayout->addWidget(fTopLeft, 0, Qt::AlignLeft | Qt::AlignTop);
  } else {
    fTopLeft->setParent(this);
    fTopLeft->hide();
  }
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
  connect(fAdd, &QPushButton::clicked, this, &TTableEditingWindow::AddRowClick);
  connect(fInsert, &QPushButton::clicked, this, &TTableEditingWindow::InsertRowClick);
  connect(fDelete, &QPushButton::clicked, this, &TTableEditingWindow::DeleteRowClick);
  connect(fGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TTableEditingWindow::CurrentChanged);
  connect(fModel, &QAbstractItemModel::dataChanged, this, &TTableEditingWindow::RefreshCellWidgets);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // Leaving the grid of a modeless window stores the cell being edited.
    if (fModal || fBusy || !fTable || !old || !now) return;
    const bool wasInGrid = old == fGrid || fGrid->isAncestorOf(old);
    const bool isInGrid = now == fGrid || fGrid->isAncestorOf(now);
    if (wasInGrid && !isInGrid) CommitCell();
  });
  fVisibleRows = std::min(fModel->rowCount(), kMaxVisibleRows);
  Rebuild();
}

TTableEditingWindow::~TTableEditingWindow() {
  if (fTable) fTable->SetForm(nullptr);
}

void TTableEditingWindow::Detach() {
  fTable = nullptr;
}

TTableEditingWindow* TTableEditingWindow::Of(const TGridTable& table) {
  return dynamic_cast<TTableEditingWindow*>(table.Form());
}

void TTableEditingWindow::RaiseWindow() {
  show();
  raise();
  activateWindow();
}

void TTableEditingWindow::CloseWindow() {
  close();
}

void TTableEditingWindow::DeleteWindow() {
  Detach();
  delete this;
}

int TTableEditingWindow::TableColumnOf(int gridColumn) const {
  return fModel->TableColumnOf(gridColumn);
}

void TTableEditingWindow::Rebuild() {
  if (!fTable) return;
  const QModelIndex current = fGrid->currentIndex();
  const int currentRow = current.row();
  const int currentColumn = current.column();
  fBusy = true;
  fRefused.reset();
  fModel->Refresh();
  const QFontMetrics metrics = fontMetrics();
  const int dpi = logicalDpiX();
  const int space = metrics.horizontalAdvance("  ");
  fTopLeft->setText(fTable->TopLeft);
  fGrid->verticalHeader()->setFixedWidth(
      std::max(dpi / 3, metrics.horizontalAdvance(fTable->TopLeft) + space));
  for (int g = 0; g < fModel->columnCount(); ++g) {
    int headingWidth = 0;
    for (const QString& line :
         fModel->headerData(g, Qt::Horizontal, TGridTableModel::HeadingLinesRole).toStringList())
      headingWidth = std::max(headingWidth, metrics.horizontalAdvance(line) + space);
    fGrid->setColumnWidth(g, fTable->GetColumn(TableColumnOf(g))->MinColWidth(dpi, headingWidth));
  }
  CreateCellWidgets();
  fComments->setText(QString(fTable->Comments).replace('\r', '\n'));
  fComments->setVisible(!fTable->Comments.isEmpty());
  const QPixmap picture = fTable->HelpPicture.isEmpty() ? QPixmap() : QPixmap(fTable->HelpPicture);
  fPicture->setPixmap(picture);
  fPicture->setVisible(!picture.isNull());
  fBusy = false;
  if (currentRow >= 0 && currentRow < fModel->rowCount() && currentColumn >= 0 &&
      currentColumn < fModel->columnCount()) {
    fGrid->setCurrentIndex(fModel->index(currentRow, currentColumn));
  } else if (fModel->rowCount() > 0 && fModel->columnCount() > 0) {
    fGrid->setCurrentIndex(fModel->index(0, 0));
  }
  UpdateButtons();
  SizeToContent();
}

void TTableEditingWindow::CreateCellWidgets() {
  for (int g = 0; g < fModel->columnCount(); ++g) {
    const int c = TableColumnOf(g);
    TColumn* column = fTable->GetColumn(c);
    for (int r = 0; r < fModel->rowCount(); ++r) {
      const QModelIndex index = fModel->index(r, g);
      if (column->TypeCode() == kChoiceColumn) {
        auto* combo = new QComboBox;
        combo->addItems(fModel->data(index, TGridTableModel::ChoiceNamesRole).toStringList());
        combo->setMaxVisibleItems(11);
        combo->setCurrentIndex(fModel->data(index, Qt::EditRole).toInt() - 1);
        connect(combo, &QComboBox::activated, this, [this, g, r](int item) {
          if (fTable) fModel->setData(fModel->index(r, g), item + 1);
        });
        fGrid->setIndexWidget(index, combo);
      } else if (column->TypeCode() == kTableColumn) {
        auto* button = new QPushButton(fModel->data(index).toString());
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, g, r] {
          if (!fTable || r >= fModel->rowCount()) return;
          fModel->OpenNested(fModel->index(r, g), fModal);
        });
        fGrid->setIndexWidget(index, button);
      }
    }
  }
}

void TTableEditingWindow::RefreshCellWidgets() {
  if (!fTable) return;
  for (int g = 0; g < fModel->columnCount(); ++g) {
    for (int r = 0; r < fModel->rowCount(); ++r) {
      const QModelIndex index = fModel->index(r, g);
      if (auto* combo = qobject_cast<QComboBox*>(fGrid->indexWidget(index))) {
        combo->setCurrentIndex(fModel->data(index, Qt::EditRole).toInt() - 1);
      } else if (auto* button = qobject_cast<QPushButton*>(fGrid->indexWidget(index))) {
        button->setText(fModel->data(index).toString());
      }
    }
  }
}

void TTableEditingWindow::UpdateButtons() {
  const bool fixedRows = fTable->MinRows() == fTable->MaxRows();
  for (QPushButton* button : {fAdd, fInsert, fDelete}) button->setVisible(!fixedRows);
  fAdd->setEnabled(fModel->rowCount() != fTable->MaxRows());
  fInsert->setEnabled(fModel->rowCount() != fTable->MaxRows());
  fDelete->setEnabled(fModel->rowCount() > fTable->MinRows());
}

void TTableEditingWindow::SizeToContent() {
  const QHeaderView* rowNumbers = fGrid->verticalHeader();
  const QHeaderView* headings = fGrid->horizontalHeader();
  int width = 2 * fGrid->frameWidth() +
              std::max(rowNumbers->minimumWidth(), rowNumbers->sizeHint().width());
  for (int c = 0; c < fModel->columnCount(); ++c) width += fGrid->columnWidth(c);
  int height = 2 * fGrid->frameWidth() + headings->sizeHint().height();
  for (int r = 0; r < fVisibleRows && r < fModel->rowCount(); ++r) height += fGrid->rowHeight(r);
  if (fModel->rowCount() > fVisibleRows) {
    width += fGrid->verticalScrollBar()->sizeHint().width();
  }
  fGrid->setMinimumSize(width, height);
  fGrid->setMaximumHeight(height);
  adjustSize();
}

void TTableEditingWindow::ShowMessage(const QString& text) {
  QMessageBox box(QMessageBox::Information, "Information", QString(text).replace('\r', '\n'),
                  QMessageBox::Ok, this);
  box.exec();
}

void TTableEditingWindow::StoreEntry(const QModelIndex& index, const QString& text) {
  // While a message is shown the entry is already held; the cell is entered again after.
  if (!fTable || fBusy) return;
  if (!fModel->setData(index, text)) fRefused = TRefusedEntry{index, text, fModel->LastError()};
}

std::optional<QString> TTableEditingWindow::TakeReopenedEntry(const QModelIndex& index) {
  if (!fReopen || fReopen->index != index) return std::nullopt;
  const QString text = fReopen->text;
  fReopen.reset();
  return text;
}

bool TTableEditingWindow::ReportRefused() {
  if (!fRefused) return true;
  const TRefusedEntry entry = *fRefused;
  fRefused.reset();
  fBusy = true;  // the editor closing under the message box stores nothing
  ShowMessage(entry.message);
  fBusy = false;
  if (!fTable || !entry.index.isValid()) return false;
  // Back to the cell, with the entry in its editor.
  fRestoring = true;
  fGrid->setCurrentIndex(entry.index);
  fRestoring = false;
  if (!fGrid->indexWidget(entry.index)) {
    fReopen = entry;
    fGrid->edit(entry.index);
    fReopen.reset();
  }
  return false;
}

bool TTableEditingWindow::CommitCell() {
  if (!fTable || fBusy) return true;
  if (QWidget* editor = fGrid->indexWidget(fGrid->currentIndex())) {
    // An open editor gives its entry to the cell.
    if (qobject_cast<QLineEdit*>(editor))
      emit static_cast<QAbstractItemDelegate*>(fGrid->itemDelegate())->commitData(editor);
  }
  return ReportRefused();
}

void TTableEditingWindow::CurrentChanged(const QModelIndex& current, const QModelIndex&) {
  if (fBusy || fRestoring) return;
  // The entry of the cell left is refused: back to that cell.
  if (!ReportRefused()) return;
  if (current.isValid() && fGrid->isVisible()) fGrid->edit(current);
}

void TTableEditingWindow::MoveNext() {
  if (!fTable || !ReportRefused()) return;
  if (fModel->columnCount() == 0 || fModel->rowCount() == 0) return;
  const QModelIndex current = fGrid->currentIndex();
  if (!current.isValid()) {
    fGrid->setCurrentIndex(fModel->index(0, 0));
    return;
  }
  int row = current.row();
  int column = current.column();
  if (row + 1 < fModel->rowCount()) {
    ++row;
  } else {
    row = 0;
    column = column + 1 < fModel->columnCount() ? column + 1 : 0;
  }
  fGrid->setCurrentIndex(fModel->index(row, column));
}

void TTableEditingWindow::AddRowClick() {
  if (!fTable || !CommitCell()) return;
  fModel->insertRows(fModel->rowCount(), fTable->RowGroup());
  fVisibleRows = std::min(std::max(fVisibleRows, fModel->rowCount()), kMaxVisibleRows);
  Rebuild();
  if (fModel->columnCount() > 0) fGrid->setCurrentIndex(fModel->index(fModel->rowCount() - 1, 0));
  fGrid->scrollToBottom();
}

void TTableEditingWindow::InsertRowClick() {
  if (!fTable || !CommitCell()) return;
  const QModelIndex current = fGrid->currentIndex();
  const int row = current.isValid() ? std::clamp(current.row(), 0, fModel->rowCount()) : 0;
  fModel->insertRows(row - row % fTable->RowGroup(), fTable->RowGroup());
  fVisibleRows = std::min(std::max(fVisibleRows, fModel->rowCount()), kMaxVisibleRows);
  Rebuild();
}

void TTableEditingWindow::DeleteRowClick() {
  if (!fTable || !CommitCell()) return;
  const QModelIndex current = fGrid->currentIndex();
  if (!current.isValid() || current.row() >= fModel->rowCount()) {
    ShowMessage("Grid.Row not in valid range");
    return;
  }
  const int group = fTable->RowGroup();
  const int first = current.row() - current.row() % group;
  fModel->removeRows(first, std::min(group, fModel->rowCount() - first));
  Rebuild();
}

void TTableEditingWindow::closeEvent(QCloseEvent* event) {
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

void TTableEditingWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !fBusy && fTable) {
    CommitCell();
  }
}

bool TTableEditingWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fGrid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      MoveNext();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
