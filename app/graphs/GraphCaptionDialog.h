// "Graph Caption": the title of a graph window, its text and its place.
#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

class TGraphCaptionDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TGraphCaptionDialog(QWidget* parent = nullptr);

  void SetCaptionText(const QString& text);
  QString CaptionText() const;
  void SetOnTop(bool onTop);
  bool OnTop() const;

  QLineEdit* Edit() const { return edit_; }

 private:
  QLineEdit* edit_;
  QRadioButton* top_;
  QRadioButton* bottom_;
};
