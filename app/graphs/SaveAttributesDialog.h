// "Save Attributes": the size, resolution and colour depth of a picture saved
// from a graph window.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

class QRadioButton;
namespace kelda {
class NumberEdit;
}

enum class TColorDepth { BlackAndWhite, Colors16, Colors256, HighColor, TrueColor };

class TSaveAttributesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TSaveAttributesDialog(QWidget* parent = nullptr);

  double HeightInches() const;
  double WidthInches() const;
  int PixelsPerInch() const;
  TColorDepth ColorDepth() const;
  void SetValues(double heightInches, double widthInches, int ppi, TColorDepth depth);

  kelda::NumberEdit* HeightField() const { return height_; }
  kelda::NumberEdit* WidthField() const { return width_; }
  kelda::NumberEdit* PpiField() const { return ppi_; }
  // "OK": every field is checked; the dialog closes only when all hold
  // valid entries.
  void OKClick();

 private:
  kelda::NumberEdit* height_;
  kelda::NumberEdit* width_;
  kelda::NumberEdit* ppi_;
  QRadioButton* depth_[5];
};

// "Save To Disk" of a graph or a view: asks for the file (PNG or bitmap,
// starting in `folder`), then for the picture's size, resolution and colours
// (TSaveAttributesDialog); `render` draws the picture of height x width inches at the
// resolution, a null image when it cannot. Failures are shown over `parent`.
void SavePictureToDisk(
    QWidget* parent, const QString& folder,
    const std::function<QImage(double heightInches, double widthInches, int ppi)>& render);

// The picture in the chosen colour depth (black-and-white, 16 or 256 colours
// with a palette that holds the curve colours, 16-bit or 24-bit colour).
QImage ApplyColorDepth(const QImage& image, TColorDepth depth);
