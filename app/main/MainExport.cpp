// Export of the result graphs to a spreadsheet workbook.
#include <QPointer>

#include "graphs/SpreadsheetExportDialog.h"
#include "main/MainWindow.h"
#include "main/PlotResults.h"

namespace {

// The graphs in the order of the export, by their position in the Graphics menu.
constexpr int kExportOrder[GraphCount] = {
    pltSkinIndex,       pltTipIndex,        pltTotalIndex,      FSpltSkinIndex,
    FSpltTipIndex,      FSpltTotalIndex,    pltCombineIndex,    pltCombineDIndex,
    pltAxialIndex,      pltUpperIndex,      pltLowerIndex,      pltCombinedSettleIndex,
    pltTzIndex,         pltQwIndex,         pltTzAddIndex,      pltLoadIndex,
    PltChart1Index,     PltChart1Index + 1, PltChart1Index + 2, PltChart1Index + 3,
    PltChart1Index + 4, PltChart1Index + 5, PltChart1Index + 6, PltChart1Index + 7,
    PltChart1Index + 8, PltChart10Index};

}  // namespace

void MainWindow::ExportPlotsClick() {
  auto* dialog = qobject_cast<TSpreadsheetExportDialog*>(exportDialog.data());
  if (!dialog) {
    dialog = new TSpreadsheetExportDialog(
        [this] {
          GraphicsMenuShow();  // a graph is available when its menu item is enabled
          std::vector<TExportSource> sources;
          for (int index : kExportOrder)
            sources.push_back(
                {Graphs().ByMenuIndex(index), actions.GraphItems[index]->isEnabled()});
          return sources;
        },
        this);
    dialog->DefaultPath = [this] { return ProjectFileWithExtension(".xlsx"); };
    exportDialog = dialog;
  }
  dialog->exec();
}
