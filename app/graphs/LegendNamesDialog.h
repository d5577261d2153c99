// "Legend": the legend names of a graph window's curves, each edited in
// turn; an empty name is refused.
#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;

class TLegendNamesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TLegendNamesDialog(const QStringList& names, QWidget* parent = nullptr);

  // The names as edited.
  QStringList Names() const;

  QListWidget* List() const { return list_; }
  QLineEdit* Edit() const { return edit_; }
  // Stores the edit text as the selected name; refuses an empty text.
  void StoreEdit();

 private:
  void SelectionChanged();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QListWidget* list_;
  QLineEdit* edit_;
  bool refusing_ = false;
};
