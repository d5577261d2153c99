// The main window's menus, toolbars and actions, and the numbering of the
// Graphics menu's graphs and of the 3D view's display options: what the main
// window's units (its menus, dialogs, results, views and child windows) share.
// The main window makes and owns them; tests trigger the actions.
#pragma once

#include <array>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QToolBar;

// The graphs shown by the Graphics menu, in menu order. The design charts
// follow the load-settlement graphs; the t-z group comes last.
enum TGraphIndex {
  pltSkinIndex,
  pltTipIndex,
  pltTotalIndex,
  pltCombineIndex,
  FSpltSkinIndex,
  FSpltTipIndex,
  FSpltTotalIndex,
  pltCombineDIndex,
  pltAxialIndex,
  pltUpperIndex,
  pltLowerIndex,
  pltCombinedSettleIndex,
  PltChart1Index,  // PltChart1 .. PltChart10 are consecutive
  PltChart10Index = PltChart1Index + 9,
  pltTzIndex,
  pltQwIndex,
  pltTzAddIndex,
  pltLoadIndex,
  GraphCount
};

// Display options of the 3D view reached through the "Show 3D View" menu.
enum T3DOption {
  Show3DShaft,
  Show3DWaterLevel,
  Show3DSoilLayers,
  Show3DLayerLabels,
  Show3DLayerDepths,
  Show3DGlobalAxes,
  Show3DSkinFriction,   // hidden item
  Show3DTipResistance,  // hidden item
  Show3DTotalCapacity,  // hidden item
  Show3DOptionCount
};

struct MainActions {
  // The menus.
  QMenu *FileMenu, *DataMenu, *CompMenu, *GraphicsMenu, *WindowMenu, *View3DMenu, *HelpMenu;
  QMenu *UnitsMenu, *DesignMethodMenu, *CompMethodsMenu;

  // File.
  QAction *FileNewItem, *FileOpenItem, *FileSaveItem, *FileSaveAsItem, *FilePrintItem,
      *FileRecentSeparator, *FileExitItem;
  std::array<QAction*, 10> FileRecentItems;

  // "Specify the design load" and "Specify the shaft length" are exclusive;
  // the Computation Methods menu also holds the multiple-lengths and
  // design-charts items of the Data menu.
  QActionGroup* MethodGroup;
  // The computation method, shown in the status bar.
  QLabel* MethodLabel;

  // Data, with the units, the design method and the computation methods.
  QAction *DataTitleItem, *UnitsEnglishItem, *UnitsSIItem, *ASDItem, *LRFDItem, *DataShaftItem,
      *DataSoilLayersItem, *DataFSItem, *MethodLengthItem, *MethodLoadItem, *DataWaterTableItem,
      *DataVaryLengthItem, *DataDesignChartsItem, *DataTZPrintItem, *DataOptionsItem;

  // Computation, the text files and the views.
  QAction *CompRunItem, *EditInputItem, *EditRunNotesItem, *EditOutputItem, *ViewElevationItem,
      *View3DItem;
  QAction* ResultsSummaryItem;

  // Graphics: one item per graph (TGraphIndex), then export.
  std::array<QAction*, GraphCount> GraphItems;
  QAction *ChartSeparator, *ExportItem;

  // Window.
  QAction *CascadeItem, *TileItem, *ArrangeIconsItem, *WindowListSeparator;
  std::array<QAction*, 50> WindowListItems;

  // "Show 3D View": one item per display option (T3DOption).
  std::array<QAction*, Show3DOptionCount> View3DItems;
  QAction* View3DCombinedItem;

  // Help.
  QAction *UsersManualItem, *TechnicalManualItem, *ContentsItem, *AboutItem;

  // The toolbar and the 3D view's buttons.
  QToolBar* ToolBar;
  QToolBar* View3DToolBar;  // the 3D view's buttons, shown while the view exists
  QAction *NewButton, *OpenButton, *SaveButton, *PrintButton, *TitleButton, *ShaftButton,
      *SoilLayersButton, *FSButton, *RunButton, *ViewOutputButton, *SoilProfileButton,
      *View3DButton, *CombineUltButton, *CombineDesignButton, *LoadSettleButton, *TzButton,
      *QwButton;
  QAction *PanButton, *ZoomButton, *RotateButton, *ZoomWindowButton, *ZoomInButton, *ZoomOutButton,
      *RestartViewButton;
  QActionGroup* MouseModeGroup;
};
