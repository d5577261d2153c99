#include "graphs/GraphCaptionDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TGraphCaptionDialog::TGraphCaptionDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Graph Caption");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Enter Graph Caption", this));
  edit_ = new QLineEdit(this);
  edit_->setMinimumWidth(320);
  layout->addWidget(edit_);
  auto* group = new QGroupBox("Caption Location", this);
  auto* groupLayout = new QHBoxLayout(group);
  top_ = new QRadioButton("Top", group);
  bottom_ = new QRadioButton("Bottom", group);
  bottom_->setChecked(true);
  groupLayout->addWidget(top_);
  groupLayout->addWidget(bottom_);
  layout->addWidget(group);
  auto* ok = new QPushButton("&OK", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  layout->addLayout(buttons);
}

void TGraphCaptionDialog::SetCaptionText(const QString& text) {
  edit_->setText(text);
}
QString TGraphCaptionDialog::CaptionText() const {
  return edit_->text();
}
void TGraphCaptionDialog::SetOnTop(bool onTop) {
  (onTop ? top_ : bottom_)->setChecked(true);
}
bool TGraphCaptionDialog::OnTop() const {
  return top_->isChecked();
}
