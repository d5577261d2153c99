// Reading and writing a project of 40 layers (target: under 2 ms each).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "data/DataUnit.h"

namespace {

struct TFortyLayers {
  // project is built from tables, so tables must stay declared before project for it to be
  // constructed first.
  TFortyLayers() : project(tables) {
    project.FileName = dir.filePath("forty.kd8d");
    project.PD = 80;
    project.IChart = 1;
    TGridTable* d = tables.D;
    d->SetRowCount(40);
    // Soil types cycle 1 to 9, and each layer's table gets two values in column 0 (layer 0: 110
    // and 110.125).
    for (int l = 0; l < 40; ++l) {
      d->SetIntValue(kSoilType, l, l % 9 + 1);
      d->SetFloatValue(kBottomDepth, l, 2.5 * (l + 1));
      TGridTable* layer = d->GetDataValue(kLayerData, l);
      for (int r = 0; r < 2; ++r) layer->SetFloatValue(0, r, 110 + l + 0.125 * r);
    }
    // Saved once here so that the file already exists before BM_ReadFortyLayers reads it.
    project.Save();
  }
  QTemporaryDir dir;
  TProjectTables tables;
  TProgramData project;
};

TFortyLayers& Fixture() {
  static TFortyLayers fixture;
  return fixture;
}

void BM_SaveFortyLayers(benchmark::State& state) {
  TFortyLayers& f = Fixture();
  for (auto _ : state) f.project.Save();
}
BENCHMARK(BM_SaveFortyLayers)->Unit(benchmark::kMicrosecond);

void BM_ReadFortyLayers(benchmark::State& state) {
  TFortyLayers& f = Fixture();
  for (auto _ : state) {
    auto project = TProgramData::CreateFromFile(f.tables, nullptr, f.project.FileName, 1);
    // Keeps the read project from being optimised away.
    benchmark::DoNotOptimize(project.get());
  }
  // The check uses the shared tables passed to every read.
  if (f.tables.D->RowCount() != 40) state.SkipWithError("project not read back");
}
BENCHMARK(BM_ReadFortyLayers)->Unit(benchmark::kMicrosecond);

}  // namespace
