// Painting a graph of 20 curves of 100 points into a 1600 x 1000 picture.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "graphs/GraphWindow.h"

static void BM_PaintTwentyCurves(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  TGraphPlot g;
  g.SetLineCount(20);
  g.SetCount(100);
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 100; ++j)
      g.Data(i, j) = TFloatPoint{j * (1000.0 + 50 * i) / 99, 120 * std::sqrt(j / 99.0)};
  QImage image(1600, 1000, QImage::Format_RGB32);
  TFloatRect range;
  ComputeAxisRange(g, range);
  for (auto _ : state) {
    QPainter p(&image);
    TDrawArea area;
    area.Canvas = &p;
    area.Bounds = TPixelRect{0, 0, 1600, 1000};
    LayoutDrawArea(g, area, TDrawTarget::Window);
    PaintGraph(g, area, range);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PaintTwentyCurves)->Unit(benchmark::kMillisecond);
