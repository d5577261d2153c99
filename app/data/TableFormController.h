// The editing window of a typed-column table.
#pragma once

#include <QWidget>

class TGridTable;

class TTableForm : public QWidget {
  Q_OBJECT
 public:
  TTableForm(TGridTable* table, QWidget* parent, bool modal);
  ~TTableForm() override;
  TGridTable* Table() const { return fTable; }
  bool IsModal() const { return fModal; }
  // Disconnects the window from its table (the table is going away).
  void Detach();

 private:
  TGridTable* fTable;
  bool fModal;
};
