// The graph-title dialog of a graph window: the title text and its place.
#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

class TfrmGraphCaption : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmGraphCaption(QWidget* parent = nullptr);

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
