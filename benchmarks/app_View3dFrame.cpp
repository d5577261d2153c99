// One frame of the 3D view of a 40-layer project with diagrams, rendered by
// OpenGL (run under a display, e.g. xvfb-run). Rotating repaints only: the
// display lists are built once per set-up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include "views/View3dCanvas.h"
#include "views/View3dWindow.h"

using namespace kelda::views;

namespace {

FixedViewSource fortyLayers() {
  FixedViewSource source;
  ShaftViewInput& in = source.input;
  in.diameter = 3;
  in.bellRatio = 2.5;
  in.bellAngle = 30;
  in.topExclusion = 5;
  in.bottomExclusion = 3;
  in.shaftLength = 110;
  in.waterDepth = 12;
  for (int i = 1; i <= 40; ++i) in.layers.push_back({1 + i % 9, 3.0 * i});
  for (int k = 0; k < 3; ++k)
    for (int d = 0; d <= 110; ++d) source.curves[0][k].push_back({(k + 1) * 10.0 * d, double(d)});
  return source;
}

void BM_View3dFrame(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  FixedViewSource source = fortyLayers();
  View3dWindow view(&source);
  view.resize(800, 600);
  view.show();
  view.FormActivate();
  view.options().showUltimateEffects = true;
  view.options().showSoilLayerDepthLabels = true;
  view.options().showSoilLayerLabels = true;
  view.RedrawComplete();
  view.GL()->grabFramebuffer();
  view.GL()->setMeasureFrames(true);
  double angle = 0, total = 0;
  for (auto _ : state) {
    view.controller().state().rotZ = (angle += 3);
    view.GL()->grabFramebuffer();
    total += view.GL()->lastFrameMilliseconds();
  }
  // The frame itself (GL work and labels), without reading the picture back.
  state.counters["frame_ms"] = total / double(state.iterations());
}
BENCHMARK(BM_View3dFrame)->Unit(benchmark::kMillisecond);

}  // namespace
