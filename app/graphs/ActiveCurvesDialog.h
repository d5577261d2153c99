// "Active Curves": which curves of a graph window are drawn, a flag per curve.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QListWidget;

class TActiveCurvesDialog : public QDialog {
  Q_OBJECT
 public:
  TActiveCurvesDialog(const QStringList& names, const std::vector<bool>& active,
                  QWidget* parent = nullptr);

  std::vector<bool> Active() const { return active_; }
  QListWidget* List() const { return list_; }

  // Toggles the selected entries (or the current one when none is selected).
  void ToggleSelected();
  void SetAll(bool active);

 private:
  void Refresh();

  QStringList names_;
  std::vector<bool> active_;
  QListWidget* list_;
};
