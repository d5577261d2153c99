/*
 * Ties a grid table to its editing window: the window deletes itself on close and then hands its
 * table nullptr as its form, while Hide first hides the tables of its columns, then clears its own
 * link and detaches the window before deleting it, so the window's destructor no longer reaches
 * the table.
 */
#include "data/TableFormController.h"

#include "data/ColumnTypes.h"
#include "data/Table.h"

TTableForm::TTableForm(TGridTable* table, QWidget* parent, bool modal)
    : QWidget(parent, Qt::Window), fTable(table), fModal(modal) {
  setAttribute(Qt::WA_DeleteOnClose);
}

TTableForm::~TTableForm() {
  if (fTable) fTable->SetForm(nullptr);
}

void TTableForm::Detach() {
  fTable = nullptr;
}

QWidget*& TGridTable::DefaultFormParent() {
  static QWidget* parent = nullptr;
  return parent;
}

void TGridTable::Show() {}
void TGridTable::ShowModal() {}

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
  Hide();
}
