/*
 * A dialog for the size, resolution and colour depth of a saved picture, plus the conversion of a
 * rendered picture to the chosen depth. The caller can preset the fields with SetValues. After the
 * dialog is accepted, the caller reads HeightInches, WidthInches, PixelsPerInch and ColorDepth,
 * then hands the picture and the depth to ApplyColorDepth.
 */
#include "graphs/SaveAttb.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

TdlgFormat::TdlgFormat(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Save Attributes");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  height_ = new QDoubleSpinBox(this);
  // The spin box clamps any typed or set value to 2..1000 inches, including values set through
  // SetValues.
  height_->setRange(2, 1000);
  height_->setDecimals(2);
  height_->setValue(4);
  width_ = new QDoubleSpinBox(this);
  width_->setRange(2, 1000);
  width_->setDecimals(2);
  width_->setValue(6);
  ppi_ = new QSpinBox(this);
  ppi_->setRange(10, INT_MAX);
  ppi_->setValue(72);
  // Given a caption string, QFormLayout creates the label and makes the field its buddy, so Alt
  // with the underlined letter moves focus to that field.
  form->addRow("&Height (in)", height_);
  form->addRow("&Width (in)", width_);
  form->addRow("&Pixels Per Inch", ppi_);
  layout->addLayout(form);
  auto* group = new QGroupBox("Colors", this);
  auto* groupLayout = new QVBoxLayout(group);
  // The five buttons follow TColorDepth order, so button i stands for depth value i in ColorDepth
  // and SetValues; sharing the group box as parent makes them mutually exclusive.
  const char* captions[5] = {"Black and White", "16 Colors", "256 Colors", "High Color (16 bit)",
                             "True Color (24 bit)"};
  for (int i = 0; i < 5; ++i) {
    depth_[i] = new QRadioButton(captions[i], group);
    groupLayout->addWidget(depth_[i]);
  }
  depth_[1]->setChecked(true);
  layout->addWidget(group);
  auto* ok = new QPushButton("OK", this);
  auto* cancel = new QPushButton("Cancel", this);
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

double TdlgFormat::HeightInches() const {
  return height_->value();
}
double TdlgFormat::WidthInches() const {
  return width_->value();
}
int TdlgFormat::PixelsPerInch() const {
  return ppi_->value();
}

TColorDepth TdlgFormat::ColorDepth() const {
  for (int i = 0; i < 5; ++i)
    if (depth_[i]->isChecked()) return static_cast<TColorDepth>(i);
  // Reached only when no button is checked, and it returns the same preset the constructor checks.
  return TColorDepth::Colors16;
}

void TdlgFormat::SetValues(double heightInches, double widthInches, int ppi, TColorDepth depth) {
  height_->setValue(heightInches);
  width_->setValue(widthInches);
  ppi_->setValue(ppi);
  depth_[static_cast<int>(depth)]->setChecked(true);
}

QImage ApplyColorDepth(const QImage& image, TColorDepth depth) {
  // The sixteen basic colours: every curve colour and white are among them,
  // so a 16-colour picture loses nothing.
  static const QList<QRgb> basic = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
      qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  switch (depth) {
    case TColorDepth::BlackAndWhite: {
      // Everything that is not white is drawn black, so light curve colours
      // (yellow, aqua) stay visible.
      const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
      QImage mono(rgb.size(), QImage::Format_Mono);
      mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
      // Index 0 is white, so the picture starts blank; the loop then sets index 1 (black) on every
      // pixel whose RGB, with alpha masked off, is not 0xFFFFFF, so yellow 0xFFFF00 becomes black.
      mono.fill(0);
      for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
          if ((line[x] & 0xFFFFFF) != 0xFFFFFF) mono.setPixel(x, y, 1);
      }
      return mono;
    }
    case TColorDepth::Colors16:
      // Each pixel is mapped to a colour of the table above, one colour per pixel with no dither
      // pattern.
      return image.convertToFormat(QImage::Format_Indexed8, basic, Qt::ThresholdDither);
    case TColorDepth::Colors256:
      // Without a colour table, Qt builds the 256-entry palette from the picture itself.
      return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    case TColorDepth::HighColor:
      return image.convertToFormat(QImage::Format_RGB16);
    case TColorDepth::TrueColor:
      break;
  }
  // True colour, and any value outside the enumeration, end here as 24-bit RGB.
  return image.convertToFormat(QImage::Format_RGB888);
}
