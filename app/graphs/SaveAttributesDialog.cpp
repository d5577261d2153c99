/*
 * The Save Attributes dialog built on NumberEdit fields, the colour-depth conversion, and the
 * whole Save To Disk sequence. SavePictureToDisk asks for a file, then shows the dialog, calls the
 * render callback with the accepted height, width and resolution, converts the picture with
 * ApplyColorDepth and writes it. The dialog accepts only through OKClick, after every field passes
 * CloseQuery, and its getters read the fields afterwards.
 */
#include "graphs/SaveAttributesDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <climits>

#include "dialogs/NumberEdit.h"

using kelda::NumberEdit;

TSaveAttributesDialog::TSaveAttributesDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Save Attributes");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  height_ = new NumberEdit(this);
  height_->SetMinVal(2);
  height_->SetNumber(4);
  width_ = new NumberEdit(this);
  width_->SetMinVal(2);
  width_->SetNumber(6);
  ppi_ = new NumberEdit(this);
  ppi_->SetIntegerOnly(true);
  ppi_->SetMinVal(10);
  // Height and width get only a lower bound of 2, while the resolution is limited to whole numbers
  // from 10 to INT_MAX.
  ppi_->SetMaxVal(INT_MAX);
  ppi_->SetNumber(72);
  const std::pair<const char*, NumberEdit*> fields[] = {
      {"&Height (in)", height_}, {"&Width (in)", width_}, {"&Pixels Per Inch", ppi_}};
  // setBuddy lets the & mnemonic in each caption move focus to its field.
  for (const auto& [caption, field] : fields) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    form->addRow(label, field);
  }
  layout->addLayout(form);
  auto* group = new QGroupBox("Colors", this);
  auto* groupLayout = new QVBoxLayout(group);
  const char* captions[5] = {"Black and White", "16 Colors", "256 Colors", "High Color (16 bit)",
                             "True Color (24 bit)"};
  for (int i = 0; i < 5; ++i) {
    depth_[i] = new QRadioButton(captions[i], group);
    groupLayout->addWidget(depth_[i]);
  }
  // The buttons follow TColorDepth order, so button i is depth i in ColorDepth and SetValues, and
  // 16 colours is preselected.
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
  // OK goes through OKClick rather than straight to accept, so an invalid entry keeps the dialog
  // open.
  connect(ok, &QPushButton::clicked, this, &TSaveAttributesDialog::OKClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSaveAttributesDialog::OKClick() {
  // Fields are checked in the order height, width, resolution; the first whose CloseQuery returns
  // false stops the check, and accept is never reached.
  for (NumberEdit* field : {height_, width_, ppi_})
    if (!field->CloseQuery()) return;
  accept();
}

namespace {

// The value of a field, or its lower bound while its entry is not a number.
long double FieldValue(const NumberEdit* field) {
  try {
    // When Number throws, the bound set in the constructor is returned, so the getters never
    // throw: height and width give 2 and resolution gives 10.
    return field->Number();
  } catch (const std::exception&) {
    return field->MinVal();
  }
}

}  // namespace

double TSaveAttributesDialog::HeightInches() const {
  return static_cast<double>(FieldValue(height_));
}
double TSaveAttributesDialog::WidthInches() const {
  return static_cast<double>(FieldValue(width_));
}
int TSaveAttributesDialog::PixelsPerInch() const {
  return static_cast<int>(FieldValue(ppi_));
}

TColorDepth TSaveAttributesDialog::ColorDepth() const {
  for (int i = 0; i < 5; ++i)
    if (depth_[i]->isChecked()) return static_cast<TColorDepth>(i);
  return TColorDepth::Colors16;
}

void TSaveAttributesDialog::SetValues(double heightInches, double widthInches, int ppi, TColorDepth depth) {
  height_->SetNumber(heightInches);
  width_->SetNumber(widthInches);
  ppi_->SetNumber(ppi);
  depth_[static_cast<int>(depth)]->setChecked(true);
}

QImage ApplyColorDepth(const QImage& image, TColorDepth depth) {
  // Sixteen colours: every curve colour and white are among them, so a
  // 16-colour picture loses nothing.
  static const QList<QRgb> basic = {
      qRgb(0, 0, 0),      qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),    qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
      qRgb(106, 90, 205), qRgb(255, 0, 0),   qRgb(192, 80, 0),  qRgb(184, 134, 11),
      qRgb(0, 0, 255),    qRgb(255, 0, 255), qRgb(0, 128, 192), qRgb(255, 255, 255)};
  switch (depth) {
    case TColorDepth::BlackAndWhite: {
      // Everything that is not white is drawn black, so light colours stay
      // visible.
      const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
      QImage mono(rgb.size(), QImage::Format_Mono);
      mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
      // The picture starts all white (index 0); the loop sets index 1 (black) on each pixel whose
      // RGB, with alpha masked off, is not 0xFFFFFF.
      mono.fill(0);
      for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
          if ((line[x] & 0xFFFFFF) != 0xFFFFFF) mono.setPixel(x, y, 1);
      }
      return mono;
    }
    case TColorDepth::Colors16:
      // Each pixel takes a colour from the table above, with no dither pattern.
      return image.convertToFormat(QImage::Format_Indexed8, basic, Qt::ThresholdDither);
    case TColorDepth::Colors256:
      return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    case TColorDepth::HighColor:
      return image.convertToFormat(QImage::Format_RGB16);
    case TColorDepth::TrueColor:
      break;
  }
  // True colour, and any value outside the enumeration, end here.
  return image.convertToFormat(QImage::Format_RGB888);
}

void SavePictureToDisk(QWidget* parent, const QString& folder,
                       const std::function<QImage(double, double, int)>& render) {
  const QString png = "PNG image (*.png)";
  const QString bmp = "Bitmap (*.bmp)";
  QString filter = png;
  QString file =
      QFileDialog::getSaveFileName(parent, "Save To Disk", folder, png + ";;" + bmp, &filter);
  // An empty name means the file dialog was cancelled, and nothing more is asked.
  if (file.isEmpty()) return;
  // A name typed without a suffix takes the suffix of the chosen filter, so "chart" with the
  // bitmap filter becomes "chart.bmp".
  if (QFileInfo(file).suffix().isEmpty()) file += filter == bmp ? ".bmp" : ".png";
  TSaveAttributesDialog dlg(parent);
  if (dlg.exec() != QDialog::Accepted) return;
  // The picture is drawn only after both dialogs are accepted, at the size and resolution the
  // second one holds.
  const QImage image = render(dlg.HeightInches(), dlg.WidthInches(), dlg.PixelsPerInch());
  const QString title = parent ? parent->windowTitle() : QString();
  if (image.isNull()) {
    QMessageBox::information(parent, title, "There is not enough memory to complete this task.");
    return;
  }
  const QString format =
      QFileInfo(file).suffix().compare("bmp", Qt::CaseInsensitive) == 0 ? "BMP" : "PNG";
  // The colour-depth conversion applies only to the saved copy; a failed save is reported with the
  // file name.
  if (!ApplyColorDepth(image, dlg.ColorDepth()).save(file, format.toLatin1().constData()))
    QMessageBox::information(parent, title, "The picture could not be saved to " + file);
}
