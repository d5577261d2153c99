// The graph window: legend and active curves, zooming with the mouse, the
// legend drag, printing to a PDF file and saving pictures.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QTemporaryDir>

#include "TestApp.h"
#include "dialogs/NumberEdit.h"
#include "graphs/GraphWindow.h"
#include "graphs/SaveAttributesDialog.h"

namespace {

// A graph of n straight curves over x 0..100 and y 0..50.
void Fill(TGraphPlot& g, int curves) {
  g.SetLineCount(curves);
  g.SetCount(2);
  for (int i = 0; i < curves; ++i) {
    g.Data(i, 0) = TFloatPoint{0, 0};
    g.Data(i, 1) = TFloatPoint{100.0 - i, 50};
  }
}

struct OpenForm {
  explicit OpenForm(TGraphPlot& g) : form(new TGraphWindow(&g)) {
    form->resize(900, 700);
    form->show();
    QApplication::processEvents();
  }
  ~OpenForm() { delete form; }
  TGraphWindow* form;
};

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Drag(QWidget* w, QPoint from, QPoint to) {
  Mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), w->mapToGlobal(QPointF(to)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  Mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton);
}

}  // namespace

TEST(GraphWindow, OnlyTwentyCurvesAreActiveAndEntriesFollowTheActiveCurves) {
  TestApp();
  TGraphPlot g;
  Fill(g, 25);
  OpenForm f(g);
  ASSERT_EQ(f.form->LegendEntries().size(), 20u);
  ASSERT_EQ(f.form->CurveItems().size(), 20u);
  EXPECT_FALSE(g.Lines(20).Active);

  // Deactivate curve 3 and activate curve 23: entry 3 is now curve 4.
  std::vector<bool> active(25, false);
  for (int i = 0; i < 20; ++i) active[i] = true;
  active[3] = false;
  active[22] = true;
  f.form->ApplyActiveFlags(active);
  ASSERT_EQ(f.form->LegendEntries().size(), 20u);
  EXPECT_EQ(f.form->LegendEntries()[3].curve, 4);
  EXPECT_EQ(f.form->LegendEntries()[19].curve, 22);
  EXPECT_EQ(f.form->CurveItems()[19]->text(), "Curve #23");
  EXPECT_EQ(f.form->CurveItems()[19]->data().toInt(), 22);

  // Renaming reaches the legend and the menu.
  QStringList names;
  for (int i = 0; i < 25; ++i) names << QString("pile %1").arg(i + 1);
  f.form->ApplyLineNames(names);
  EXPECT_EQ(f.form->LegendEntries()[3].text, "pile 5");
  EXPECT_EQ(f.form->CurveItems()[3]->text(), "pile 5");
  EXPECT_EQ(g.Lines(3).LineName(), "pile 4");

  // A new window activates the first twenty again.
  OpenForm again(g);
  EXPECT_TRUE(g.Lines(3).Active);
  EXPECT_FALSE(g.Lines(22).Active);
}

TEST(GraphWindow, DragZoomKeepsOneTwentiethAndRightClicksReturnToTheFullRange) {
  TestApp();
  TGraphPlot g;
  Fill(g, 1);
  OpenForm f(g);
  QWidget* canvas = f.form->Canvas();
  const TPixelRect G = f.form->DrawWindow().GraphArea;
  const TFloatRect full = f.form->MaxLogicBounds();
  ASSERT_EQ(double(full.Right), 100);
  ASSERT_EQ(double(full.Bottom), 50);

  // A release on the press row changes nothing.
  Drag(canvas, QPoint(G.left + 50, G.top + 50), QPoint(G.left + 200, G.top + 50));
  EXPECT_EQ(double(f.form->LogicBounds().Right), 100);

  // A narrow selection near the left edge: one twentieth (5 wide), moved
  // inside the full range; y spans the selection.
  const QPoint a(G.left + 1, G.top + G.Height() / 4);
  const QPoint b(G.left + 3, G.top + G.Height() / 2);
  Drag(canvas, a, b);
  const TFloatRect z = f.form->LogicBounds();
  EXPECT_NEAR(double(z.Left), 0, 1e-9);
  EXPECT_NEAR(double(z.Right), 5, 1e-9);
  EXPECT_NEAR(double(z.Top), 12.5, 0.2);
  EXPECT_NEAR(double(z.Bottom), 25, 0.2);

  // Right clicks double the shown extent until the full range is shown.
  for (int k = 0; k < 8; ++k)
    Mouse(canvas, QEvent::MouseButtonPress, QPoint(G.left + 10, G.top + 10), Qt::RightButton);
  const TFloatRect back = f.form->LogicBounds();
  EXPECT_NEAR(double(back.Left), 0, 1e-9);
  EXPECT_NEAR(double(back.Right), 100, 1e-9);
  EXPECT_NEAR(double(back.Top), 0, 1e-9);
  EXPECT_NEAR(double(back.Bottom), 50, 1e-9);

  // The pointer read-out names the graph and the values under the pointer.
  g.Caption = "Load";
  Mouse(canvas, QEvent::MouseMove, QPoint(G.left, G.bottom), Qt::NoButton);
  EXPECT_EQ(f.form->windowTitle(), "Load X: 0 Y: 50");
}

TEST(GraphWindow, ZoomOnAnElevationGraphKeepsTheLargerValueOnTop) {
  TestApp();
  TGraphPlot g;
  g.Yreversed = true;
  g.SetLineCount(1);
  g.SetCount(2);
  g.Data(0, 0) = TFloatPoint{0, 100};
  g.Data(0, 1) = TFloatPoint{50, 80};
  OpenForm f(g);
  const TPixelRect G = f.form->DrawWindow().GraphArea;
  ASSERT_EQ(double(f.form->LogicBounds().Top), 100);
  Drag(f.form->Canvas(), QPoint(G.left + 10, G.top + 10),
       QPoint(G.left + G.Width() / 2, G.top + G.Height() / 2));
  EXPECT_GT(f.form->LogicBounds().Top, f.form->LogicBounds().Bottom);
  EXPECT_NEAR(double(f.form->LogicBounds().Bottom), 90, 0.2);
}

namespace {

// The legend's rectangle lies within the frame and covers no end of a curve.
void ExpectLegendInFrameOffTheEnds(const TGraphWindow& form, const TGraphPlot& g) {
  const QRect legend = form.LegendWidget()->geometry();
  const TPixelRect G = form.DrawWindow().GraphArea;
  EXPECT_GE(legend.left(), G.left);
  EXPECT_GE(legend.top(), G.top);
  EXPECT_LE(legend.right() + 1, G.right);
  EXPECT_LE(legend.bottom() + 1, G.bottom);
  for (int i = 0; i < g.LineCount(); ++i)
    for (int j : {0, g.Lines(i).Count() - 1}) {
      const QPoint end = ValueToPixel(g, form.LogicBounds(), G, g.Data(i, j).x, g.Data(i, j).y);
      EXPECT_FALSE(legend.contains(end)) << "curve " << i << " point " << j;
    }
}

}  // namespace

TEST(GraphWindow, LegendDragsWithinTheWindowAndDoubledFontReplacesIt) {
  TestApp();
  TGraphPlot g;
  Fill(g, 3);  // the curves end in the lower right corner
  OpenForm f(g);
  QWidget* legend = f.form->LegendWidget();
  const TPixelRect G = f.form->DrawWindow().GraphArea;
  ASSERT_TRUE(legend->isVisible());
  ExpectLegendInFrameOffTheEnds(*f.form, g);

  const int height = legend->height();
  Drag(legend, QPoint(5, 5), QPoint(-2000, -2000));
  EXPECT_EQ(legend->pos(), QPoint(0, 0));

  // Double-clicking the second entry hides curve 2.
  Mouse(legend, QEvent::MouseButtonDblClick, QPoint(5, height / 3 + height / 6), Qt::LeftButton);
  EXPECT_FALSE(g.Lines(1).Visible);
  EXPECT_FALSE(f.form->CurveItems()[1]->isChecked());

  // A doubled font: a larger legend, back at its corner of the frame.
  f.form->SizeClick(20);
  EXPECT_GT(legend->height(), height + height / 2);
  ExpectLegendInFrameOffTheEnds(*f.form, g);
  EXPECT_GT(f.form->DrawWindow().GraphArea.left, G.left);
}

// Made small (as Cascade and Tile make windows), the window keeps its legend
// inside the frame, off the axes and their labels; one the user placed keeps
// its place relative to the frame.
TEST(GraphWindow, LegendStaysOffTheAxesAfterAResize) {
  TestApp();
  TGraphPlot g;
  Fill(g, 15);
  OpenForm f(g);
  for (QSize size : {QSize(420, 320), QSize(1300, 650), QSize(500, 900)}) {
    f.form->resize(size);
    QApplication::processEvents();
    ExpectLegendInFrameOffTheEnds(*f.form, g);
  }
  // Dragged to the middle of the frame's left edge, it stays at the left,
  // halfway down, however the window changes.
  QWidget* legend = f.form->LegendWidget();
  const TPixelRect G = f.form->DrawWindow().GraphArea;
  const QPoint target(G.left, G.top + (G.Height() - legend->height()) / 2);
  Drag(legend, QPoint(2, 2), target - legend->pos() + QPoint(2, 2));
  f.form->resize(900, 700);
  QApplication::processEvents();
  const TPixelRect G2 = f.form->DrawWindow().GraphArea;
  EXPECT_EQ(legend->x(), G2.left);
  EXPECT_NEAR(legend->y(), G2.top + (G2.Height() - legend->height()) / 2.0, 2);
}

TEST(GraphWindow, PrintsToAPdfFileAndSavesPicturesOfTheChosenSize) {
  TestApp();
  TGraphPlot g;
  g.Caption = "Ultimate Total Capacity vs Depth";
  Fill(g, 2);
  OpenForm f(g);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("graph.pdf");
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    f.form->PrintTo(printer);
  }
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(4) == "%PDF");
  EXPECT_GT(file.size(), 1000);

  QImage image;
  ASSERT_TRUE(f.form->RenderImage(image, 4, 6, 72));
  EXPECT_EQ(image.size(), QSize(432, 288));
  // Too large a picture is refused rather than allocated.
  EXPECT_FALSE(f.form->RenderImage(image, 4, 6, 2147483647));

  ASSERT_TRUE(f.form->RenderImage(image, 4, 6, 100));
  for (TColorDepth d :
       {TColorDepth::BlackAndWhite, TColorDepth::Colors16, TColorDepth::TrueColor}) {
    const QImage out = ApplyColorDepth(image, d);
    const QString path = dir.filePath(QString("graph%1.bmp").arg(int(d)));
    ASSERT_TRUE(out.save(path, "BMP"));
    QImage read(path);
    EXPECT_EQ(read.size(), QSize(600, 400));
  }
  // Sixteen colours keep the curve colours exactly.
  QImage swatches(kCurveColorCount, 1, QImage::Format_RGB32);
  for (int k = 0; k < kCurveColorCount; ++k) swatches.setPixel(k, 0, CurveColor(k).rgb());
  const QImage kept = ApplyColorDepth(swatches, TColorDepth::Colors16);
  for (int k = 0; k < kCurveColorCount; ++k)
    EXPECT_EQ(QColor(kept.pixel(k, 0)), CurveColor(k)) << "colour " << k;
  const QImage sixteen = ApplyColorDepth(image, TColorDepth::Colors16);
  int blue = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == qRgb(0, 0, 255)) {
        ++blue;
        ASSERT_EQ(sixteen.pixel(x, y), qRgb(0, 0, 255));
      }
  EXPECT_GT(blue, 0);
}

TEST(GraphWindow, PictureLegendBoxStaysInsideTheFrame) {
  TestApp();
  TGraphPlot g;
  Fill(g, 3);
  for (int i = 0; i < 3; ++i) g.Lines(i).Name = QString("A rather long curve name %1").arg(i);
  OpenForm f(g);  // the legend starts at the frame's lower right corner
  QImage image;
  ASSERT_TRUE(f.form->RenderImage(image, 4, 6, 100));
  TDrawArea area;
  area.Bounds = TPixelRect{0, 0, image.width(), image.height()};
  area.PixelsPerInchX = area.PixelsPerInchY = 100;
  area.FontHeight = BaseFontHeight(100);
  LayoutDrawArea(g, area, TDrawTarget::Bitmap);
  // Nothing is drawn right of the frame or below it, where the box would
  // stand at the window's ratios.
  for (int y = area.GraphArea.bottom + 2; y < image.height(); ++y)
    for (int x = area.GraphArea.right + 2; x < image.width(); ++x)
      ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
  // The box is there: its black outline crosses the frame's lower quarter.
  int black = 0;
  for (int x = area.GraphArea.left + area.GraphArea.Width() / 2; x < area.GraphArea.right; ++x)
    black += image.pixel(x, area.GraphArea.bottom - 3) == qRgb(0, 0, 0);
  EXPECT_GT(black, 0);
}

TEST(GraphWindow, SaveAttributesTakesExpressionsAndKeepsTheDialogOpenOnBadEntries) {
  TestApp();
  TSaveAttributesDialog dialog;
  EXPECT_EQ(dialog.HeightInches(), 4);
  EXPECT_EQ(dialog.WidthInches(), 6);
  EXPECT_EQ(dialog.PixelsPerInch(), 72);
  dialog.show();
  dialog.WidthField()->setText("2*4.5");
  dialog.PpiField()->setText("7");  // below the least resolution of 10
  kelda_test::DialogScript messages;
  messages.answer(QMessageBox::Ok);
  dialog.OKClick();
  EXPECT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  dialog.PpiField()->setText("150");
  dialog.OKClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.WidthInches(), 9);
  EXPECT_EQ(dialog.PixelsPerInch(), 150);
}
