#include "graphs/ActiveCurvesDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Flag(bool active) {
  return active ? " yes : " : " no  : ";
}
}  // namespace

TActiveCurvesDialog::TActiveCurvesDialog(const QStringList& names, const std::vector<bool>& active,
                                 QWidget* parent)
    : QDialog(parent), names_(names), active_(active) {
  active_.resize(static_cast<size_t>(names_.size()), true);
  setWindowTitle("Active Curves");
  setMinimumSize(190, 234);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(10);
  layout->addWidget(new QLabel("Select Curve to Active/Desactive", this));
  auto* heads = new QHBoxLayout;
  heads->addWidget(new QLabel("Active :", this));
  heads->addWidget(new QLabel("Curve", this));
  heads->addStretch();
  layout->addLayout(heads);
  list_ = new QListWidget(this);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  QFont mono("Monospace");
  mono.setStyleHint(QFont::TypeWriter);
  list_->setFont(mono);
  layout->addWidget(list_, 1);
  auto* toggle = new QPushButton("Activate/Deactivate Selected", this);
  auto* all = new QPushButton("Activate All", this);
  auto* none = new QPushButton("Deactivate All", this);
  layout->addWidget(toggle);
  layout->addWidget(all);
  layout->addWidget(none);
  auto* ok = new QPushButton("&OK", this);
  auto* cancel = new QPushButton("&Cancel", this);
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addStretch();
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(toggle, &QPushButton::clicked, this, &TActiveCurvesDialog::ToggleSelected);
  connect(all, &QPushButton::clicked, this, [this] { SetAll(true); });
  connect(none, &QPushButton::clicked, this, [this] { SetAll(false); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const int row = list_->row(item);
    if (row >= 0) {
      active_[static_cast<size_t>(row)] = !active_[static_cast<size_t>(row)];
      Refresh();
    }
  });
  for (int i = 0; i < names_.size(); ++i) list_->addItem(QString());
  Refresh();
}

void TActiveCurvesDialog::ToggleSelected() {
  const auto selected = list_->selectedItems();
  if (selected.isEmpty()) {
    const int row = list_->currentRow();
    if (row >= 0) active_[static_cast<size_t>(row)] = !active_[static_cast<size_t>(row)];
  } else {
    for (QListWidgetItem* item : selected) {
      const size_t row = static_cast<size_t>(list_->row(item));
      active_[row] = !active_[row];
    }
  }
  Refresh();
}

void TActiveCurvesDialog::SetAll(bool active) {
  std::fill(active_.begin(), active_.end(), active);
  Refresh();
}

void TActiveCurvesDialog::Refresh() {
  for (int i = 0; i < names_.size(); ++i)
    list_->item(i)->setText(Flag(active_[static_cast<size_t>(i)]) + "   " + names_[i]);
}
