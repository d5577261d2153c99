// The project data model: the project's settings, soil layers and depths of additional t-z
// curves (TProgramData), with the project data file's reader and writer, and the typed-column
// tables that define how the grids show them (TProjectTables).
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "core/ProjectFile.h"
#include "data/LayerColumns.h"
#include "data/Table.h"

// The column definitions of a project's grids, created from the program's table resource: the
// soil layer table D, the parameter tables of the nine soil models, and the table of the depths
// of additional t-z curves. They hold no rows: the values are the project's (TProgramData).
// They define the headings in the project's unit system, the units of each value, the choices,
// entry limits, defaults and row limits. The tables belong to a table set of their own, in
// which templates are found by their Identifier, so several projects can live at once.
class TProjectTables {
 public:
  TProjectTables();  // raises EStreamError if the resource cannot be read
  ~TProjectTables();
  TProjectTables(const TProjectTables&) = delete;
  TProjectTables& operator=(const TProjectTables&) = delete;

  TGridTable* D = nullptr;                    // Identifier 21, soil layers (LayerColumns.h)
  TGridTable* tblDataSand = nullptr;          // 1: soil type 1
  TGridTable* tblDataClay = nullptr;          // 2: soil type 2
  TGridTable* tblDataShale = nullptr;         // 3: soil type 3
  TGridTable* tblDataStrongRock = nullptr;    // 4: soil type 4
  TGridTable* tblDataGravel = nullptr;        // 5: soil type 5
  TGridTable* tblDataWeakRock = nullptr;      // 6: soil type 6
  TGridTable* tblNewStrongRock = nullptr;     // 7: soil type 7
  TGridTable* tblDataGravellysand = nullptr;  // 31: soil type 8
  TGridTable* tblRollinsGravel = nullptr;     // 32: soil type 9
  // Identifier 10: the column of the depths of additional t-z curves.
  TGridTable* TblTZDepth = nullptr;

  // The parameter table of soil code 1..9, or nullptr.
  const TGridTable* ParameterTable(int code) const;

  // The set the tables belong to, their nested tables included.
  TTableSet& TableSet() { return fSet; }
  const TTableSet& TableSet() const { return fSet; }
  // What opens the tables' editing windows (the main window's).
  void SetWindows(TTableWindows* windows) { fSet.SetWindows(windows); }

  // Every table, in resource order.
  const std::vector<TGridTable*>& All() const { return fAll; }
  TGridTable* ByName(const QString& name) const;
  bool AnyChanged() const;
  void ResetChanged();
  // Every table's headings and units in the unit system (1 English, 2 SI).
  void SetUnits(int units);

  // Columns 5 and 6 of D (the LRFD resistance factors) shown for nlrfd = 1, hidden for 2, with
  // the matching comment text; any other value changes nothing.
  void ApplyDesignMethod(int nlrfd);

  // Reads tables from a resource text (the program's own resource by default).
  static QString ResourceText();
  void Load(const QString& text);
  // Writes the column definitions back in the current stream formats.
  QString WriteResource() const;

 private:
  TTableSet fSet;  // declared first: it outlives the tables
  std::vector<std::unique_ptr<TGridTable>> fTables;
  std::vector<QString> fNames;
  std::vector<TGridTable*> fAll;
};

// What the project needs from the main window. The defaults do nothing, so a project can live
// without a window (tests, tools).
class TProjectHost {
 public:
  virtual ~TProjectHost() = default;
  // Closes every child window (dialogs, graphs, views).
  virtual void HideAll() {}
  // The main window's own changed flag (dialog edits); false also clears the tables' flags.
  virtual void SetDataChanged(bool) {}
  // An information message box with one OK button.
  virtual void ShowInformation(const QString&) {}
  // Re-runs the activation handler of every open input dialog (after a unit switch).
  virtual void RefreshInputDialogs() {}
};

class TProgramData {
 public:
  // A new project with the default values: closes all child windows, gives the tables the
  // project's unit system, gives the project the fewest layers and t-z depths it has, marks
  // the project unchanged.
  TProgramData(TProjectTables& tables, TProjectHost* host = nullptr);

  // A project read from a file: filter 1 reads the current layout, any other value one of the
  // previous layouts (filter 3 the 6.0 layout, others the 2012 layout). Read errors are shown
  // through the host; what was read is kept. `readComplete`, when given, tells whether the
  // whole file was read without an error.
  static std::unique_ptr<TProgramData> CreateFromFile(TProjectTables& tables, TProjectHost* host,
                                                      const QString& fileName, int filter,
                                                      bool* readComplete = nullptr);

  // Writes the whole project to FileName through a temporary file in the same folder, which
  // replaces the project file only when complete. Raises EInOutError with a message for the
  // user when the file cannot be written; the project then stays changed.
  void Save();
  // The file text that Save writes (normalises the design mode like Save).
  std::string FileText();

  // Both return false when a read error stopped them (it has been shown).
  bool ReadVersion8(const QString& fileName);
  bool ReadPrevVersions(const QString& fileName, bool isNewVer);
  // Reads the file in the given layout; false when a read error stopped it (it has been
  // shown). What was read is kept.
  bool ReadFile(const QString& fileName, kelda::core::ProjectLayout layout);

  // The soil layers, top down, as the engine and the project data file take them.
  std::vector<kelda::SoilLayer> Layers() const;
  // A new layer of soil code `code`: the defaults of the soil layer table's columns and of
  // the code's parameter table (a code outside 1..9 has no parameters).
  TProjectLayer NewLayer(int code) const;
  // Gives layer `row` the soil model `code`, carrying the parameters both models have
  // (ChangeSoilModel in LayerColumns.h).
  void ChangeSoilModel(int row, int code);
  // The fewest and the most layers a project has.
  int LayerMinRows() const;
  int LayerMaxRows() const;
  // Gives the shared tables this project's unit system (after another project used them).
  void ApplyUnitsToTables();

  // The project as the project data file holds it, and back (the tables are not set: the
  // reader sets them).
  kelda::core::ProjectFile ToProjectFile() const;

  int Units() const { return fUnits; }
  // Switches the unit system (clamped to 1..2) and converts every value, each layer value by
  // the units of its column.
  void SetUnits(int units);
  // The 10 default design-chart settlements in the project's unit system.
  void InitPDSET();
  // Sets NLRFD and applies it to D (columns 5 and 6 and comment).
  void SetDesignMethod(int nlrfd);

  // The value of a new depth of an additional t-z curve, and the fewest depths a project has.
  double TzDepthDefault() const;
  int TzDepthMinRows() const;

  TProjectTables& Tables() const { return fTables; }
  TProjectHost* Host() const { return fHost; }

  QString FileName = "NewKelda.kd8d";
  QString Title = "New Pile";
  double PINC = 1.0;
  int PrintTZCurves = 0;
  int METHOD = 2;
  int KCYCL = 1;
  double RCYCL = 1.0;
  double DSTART = 0;
  double DIALIM = 0;
  double RATIO = 0;
  double BELANGL = 0;
  double TOPLENG = 0;
  double BS = 0;
  double EPILE = 0;
  double WTD = 0;
  double PD = 0;
  double PDMIN = 0;
  double PDINCR = 0;
  double DIAMINCR = 0;
  int NPOINTPD = 5;
  std::array<double, 10> PDSETT = {0.1, 0.25, 0.5, 0.75, 1, 1, 1, 1, 1, 1};
  double FST = 2.5;
  double FSB = 3.0;
  double LPD = 0;
  double ValElevation = 0;
  int UseElevation = 0;
  int ID2 = 1;
  int IPENT = 0;
  int IChart = 0;
  int IMOD = 1;
  int Yesnewversion = 1;
  int NLRFD = 2;
  // The soil layers, top down, in the project's unit system.
  std::vector<TProjectLayer> SoilLayers;
  // Depths of the additional t-z curves, in the project's unit system.
  std::vector<double> TzDepths;

 private:
  struct TZeroed {};
  TProgramData(TProjectTables& tables, TProjectHost* host, TZeroed);
  void BeginRead(const QString& fileName);
  void EndRead();
  void FromProjectFile(const kelda::core::ProjectFile& file);
  void MarkUnchanged();

  int fUnits = 1;
  TProjectTables& fTables;
  TProjectHost* fHost;
};
