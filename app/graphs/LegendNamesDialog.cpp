/*
 * A dialog lets the user rename curves one at a time. The list holds the names, and choosing a row
 * copies its name into the line edit, tinted in that row's curve colour. The edit text is written
 * back to the chosen row on Return, when focus leaves the edit, and on OK. An empty text is
 * refused with a message and the old name is put back. The refusing_ flag then keeps OK from
 * closing the dialog, and Names reads the list back afterwards.
 */
#include "graphs/LegendNamesDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "graphs/GraphModel.h"


TLegendNamesDialog::TLegendNamesDialog(const QStringList& names, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Legend");
  setMinimumSize(195, 167);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(new QLabel("Select line to modify:", this));
  list_ = new QListWidget(this);
  list_->addItems(names);
  layout->addWidget(list_, 1);
  layout->addWidget(new QLabel("Type new legend below:", this));
  edit_ = new QLineEdit(this);
  edit_->installEventFilter(this);
  layout->addWidget(edit_);
  auto* ok = new QPushButton("&OK", this);
  auto* cancel = new QPushButton("&Cancel", this);
  // With auto-default off, Return in the edit does not also press a button; returnPressed only
  // stores the name.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(10, 0, 10, 0);
  buttons->addWidget(ok);
  buttons->addStretch();
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] {
    StoreEdit();
    // The dialog closes only when this latest StoreEdit accepted the text.
    if (!refusing_) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListWidget::currentRowChanged, this, &TLegendNamesDialog::SelectionChanged);
  connect(edit_, &QLineEdit::returnPressed, this, &TLegendNamesDialog::StoreEdit);
  // With no names the current row stays -1, so the edit stays empty and StoreEdit does nothing.
  if (list_->count() > 0) list_->setCurrentRow(0);
  SelectionChanged();
}

QStringList TLegendNamesDialog::Names() const {
  QStringList names;
  for (int i = 0; i < list_->count(); ++i) names << list_->item(i)->text();
  return names;
}

void TLegendNamesDialog::SelectionChanged() {
  const int row = list_->currentRow();
  if (row < 0) return;
  edit_->setText(list_->item(row)->text());
  QPalette pal = edit_->palette();
  // The row index picks the colour: row 3 gets CurveColor(3).
  pal.setColor(QPalette::Text, CurveColor(row));
  edit_->setPalette(pal);
}

void TLegendNamesDialog::StoreEdit() {
  // The flag is cleared on every call, so only the latest store's refusal counts.
  refusing_ = false;
  const int row = list_->currentRow();
  if (row < 0) return;
  if (edit_->text().isEmpty()) {
    refusing_ = true;
    // The name is restored first, so that the message box taking the focus
    // finds a valid text.
    edit_->setText(list_->item(row)->text());
    QMessageBox::information(this, windowTitle(), "The line must have a name!");
    return;
  }
  list_->item(row)->setText(edit_->text());
}

bool TLegendNamesDialog::eventFilter(QObject* watched, QEvent* event) {
  // Storing on focus loss keeps a typed name when the user moves to another widget. The base
  // filter's result is returned, so the edit still gets the event.
  if (watched == edit_ && event->type() == QEvent::FocusOut) StoreEdit();
  return QDialog::eventFilter(watched, event);
}
