/*
 * Loads the grid-table definitions from the program's resource text into owned tables, fills the
 * named table pointers the project reads through, and can write the definitions back in the same
 * property order. TProgramData keeps the project's values outside those tables but takes its layer
 * and t-z depth defaults, row limits and column units from them, so it needs a loaded
 * TProjectTables in which every named table is present. A file read runs BeginRead, then the core
 * reader seeded with the current values by ToProjectFile, then FromProjectFile plus the copies of
 * settlements, layers and depths, then EndRead, which pads rows and marks the project unchanged.
 * Saving first normalises the design mode in FileText, then writes a temporary file and renames it
 * over the target. A unit switch converts each stored value, by the factors of FactorsTo or by the
 * units of its column.
 */
#include "data/DataUnit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/ProjectFile.h"
#include "data/ColumnStream.h"
#include "data/ColumnTypes.h"
#include "data/LayerColumns.h"
#include "data/NumberFormat.h"

namespace {

// D's comment text for design method 2, when the resistance factor columns are hidden;
// kLrfdComment, used for method 1, adds the paragraph on the LRFD factors.
const char* const kAsdComment =
    "Max. Side Friction and Max. End Bearing:\r\u00B7 If entries are left as zero, the program "
    "assumes no limits in side friction and end bearing computed by the program.";
const char* const kLrfdComment =
    "Max. Side Friction and Max. End Bearing:\r\u00B7 If entries are left as zero, the program "
    "assumes no limits in side friction and end bearing computed by the program.\rLRFD "
    "Resistance Factors\r\u00B7 Options for entering LRFD resistance factors for side friction "
    "and for for tip resistance in each layer.";

// Unit conversion factors to the target system: length (ft per m), small length (in per m),
// force (lb per kN), load (tons per kN).
struct TUnitFactors {
  // Each field multiplies a metric value into the English one; FactorsTo gives the reciprocals for
  // the other direction.
  double L, S, F, T;
};

// The file that writing `fileName` replaces: the file itself, or for a symbolic link the file
// it leads to (through any chain of links), which need not exist yet. A chain that does not
// end (a loop) is written in place of its first link.
QString WrittenPath(const QString& fileName) {
  QString path = QFileInfo(fileName).absoluteFilePath();
  // A chain longer than 40 links is taken as a loop, so a link that points at itself ends here
  // rather than spinning.
  for (int hops = 0; hops < 40; ++hops) {
    const QFileInfo link(path);
    if (!link.isSymLink()) return path;
    // symLinkTarget gives an absolute path, so a relative link is resolved against the link's own
    // folder. A dangling target is no link and is returned by the next pass.
    path = link.symLinkTarget();
  }
  return QFileInfo(fileName).absoluteFilePath();
}

// Units 1 gives the metric-to-English factors and any other value their reciprocals. For example,
// PINC of 10 m becomes 32.81 ft, and 10 ft times 1/3.2808 gives 3.048 m.
TUnitFactors FactorsTo(int units) {
  const TUnitFactors english{3.280839895, 39.37007874, 224.8089237, 0.1124044745};
  if (units == 1) return english;
  return {1 / english.L, 1 / english.S, 1 / english.F, 1 / english.T};
}

// The same number as the English small-length factor. InitPDSET uses it to turn the inch defaults
// into metres: 0.25 in / 39.37 ≈ 0.00635 m.
constexpr double kInchesPerMetre = 39.37007874;
// The soil model of a new layer: the first choice of the soil type column.
constexpr int kFirstSoilModel = 1;

// The value a new row of a column takes.
double ColumnDefault(const TGridTable& table, int column) {
  // Float and integer columns give their own Default. Any other column kind is taken as a choice.
  const TColumn* c = table.GetColumn(column);
  if (auto* real = dynamic_cast<const TFloatColumn*>(c)) return real->Default;
  if (auto* whole = dynamic_cast<const TIntColumn*>(c)) return whole->Default;
  return 1;  // a choice starts at its first name
}

// Converts every value of a layer that has units by the units of its column.
void ConvertLayerUnits(const TProjectTables& tables, TProjectLayer& layer, int from, int to) {
  // A column whose UnitsString makes the factor exactly 1 is skipped, so unitless columns and
  // integer columns are never touched.
  const auto factor = [&](const TGridTable& table, int column) {
    const auto* real = dynamic_cast<const TFloatColumn*>(table.GetColumn(column));
    return real ? UnitConversionFactor(from, to, real->UnitsString) : 1.0;
  };
  for (const TLayerColumn& c : LayerColumns()) {
    const double f = factor(*tables.D, c.column);
    if (f != 1) layer.*c.value *= f;
  }
  // A soil code outside 1..9 has no parameter table; only its D columns are converted.
  const TGridTable* parameters = tables.ParameterTable(layer.code);
  if (!parameters) return;
  for (const TParameterColumn& c : ParameterColumns(layer.code)) {
    const double f = factor(*parameters, c.column);
    if (f == 1) continue;
    // Every entry of the parameter's value list is scaled by the same factor.
    for (double& value : layer.*c.value) value *= f;
  }
}

// The design-chart settlements in inches, as the English system holds them.
const std::array<double, 10> kDefaultSettlements = {0.1, 0.25, 0.5, 0.75, 1, 1, 1, 1, 1, 1};

}  // namespace

// ---- TProjectTables ---------------------------------------------------------------------

static void InitTableResource() {
  // Kept in a global-scope function because the Qt resource macro cannot be used inside a
  // namespace.
  Q_INIT_RESOURCE(tables);
}

TProjectTables::TProjectTables() {
  // Throws EStreamError when the resource is missing or malformed, so a TProjectTables never
  // exists without its named tables.
  Load(ResourceText());
}

TProjectTables::~TProjectTables() {
  // In resource order: the soil layer table before the templates its column refers to.
  while (!fTables.empty()) fTables.erase(fTables.begin());
}

QString TProjectTables::ResourceText() {
  InitTableResource();
  QFile file(":/tables/ProjectTables.ktb");
  if (!file.open(QIODevice::ReadOnly)) throw EStreamError("Table definitions not found");
  return QString::fromUtf8(file.readAll());
}

void TProjectTables::Load(const QString& text) {
  TValueReader reader(text);
  while (!reader.AtEnd()) {
    // The text is a run of "object <name> <properties> end" blocks; anything else at a block start
    // throws.
    if (reader.ReadName() != "object") throw EStreamError("\"object\" expected");
    const QString name = reader.ReadName();
    // Each table joins this object's own set, where other tables find it as a template by
    // Identifier.
    auto table = std::make_unique<TGridTable>(fSet);
    table->SetLoading(true);
    while (true) {
      const QString property = reader.ReadName();
      if (property == "end") break;
      if (property == "Identifier") {
        table->SetIdentifier(reader.ReadInt32());
      } else if (property == "Caption") {
        table->Caption = reader.ReadString();
      } else if (property == "MinRows") {
        table->SetMinRows(reader.ReadInt32());
      } else if (property == "MaxRows") {
        table->SetMaxRows(reader.ReadInt32());
      } else if (property == "RowGroup") {
        table->SetRowGroup(reader.ReadInt32());
      } else if (property == "TopLeft") {
        table->TopLeft = reader.ReadString();
      } else if (property == "Comments") {
        table->Comments = reader.ReadString();
      } else if (property == "HelpPicture") {
        table->HelpPicture = reader.ReadString();
      } else if (property == "HardwiredButton") {
        table->HardwiredButton = reader.ReadBoolean();
      } else if (property == "Col") {
        table->ReadColumns(reader);
      } else {
        // An unknown property stops the whole load. Tables finished before it stay in fTables.
        throw EStreamError(QString("Unknown table property %1").arg(property));
      }
    }
    table->SetLoading(false);
    // fTables, fNames and fAll grow together, so one index names the same table in all three;
    // ByName and WriteResource rely on this.
    TGridTable* raw = table.get();
    fTables.push_back(std::move(table));
    fNames.push_back(name);
    fAll.push_back(raw);
    TGridTable** slot = nullptr;
    // If two objects share one of these names, the later one wins the pointer, while ByName finds
    // the earlier one.
    if (name == "D") slot = &D;
    if (name == "tblDataSand") slot = &tblDataSand;
    if (name == "tblDataClay") slot = &tblDataClay;
    if (name == "tblDataShale") slot = &tblDataShale;
    if (name == "tblDataStrongRock") slot = &tblDataStrongRock;
    if (name == "tblDataGravel") slot = &tblDataGravel;
    if (name == "tblDataWeakRock") slot = &tblDataWeakRock;
    if (name == "tblNewStrongRock") slot = &tblNewStrongRock;
    if (name == "tblDataGravellysand") slot = &tblDataGravellysand;
    if (name == "tblRollinsGravel") slot = &tblRollinsGravel;
    if (name == "TblTZDepth") slot = &TblTZDepth;
    if (slot) *slot = raw;
  }
  // Checked only after every object is read, so a definition text may list the tables in any
  // order.
  for (TGridTable* table :
       {D, tblDataSand, tblDataClay, tblDataShale, tblDataStrongRock, tblDataGravel,
        tblDataWeakRock, tblNewStrongRock, tblDataGravellysand, tblRollinsGravel, TblTZDepth}) {
    if (!table) throw EStreamError("A table of the project is missing from its definitions");
  }
}

// Writes the same property names that Load accepts, so the result loads back. Every property is
// written, defaults included; the NewLine calls only set the layout.
QString TProjectTables::WriteResource() const {
  TValueWriter writer;
  for (size_t i = 0; i < fTables.size(); ++i) {
    const TGridTable& table = *fTables[i];
    writer.WriteName("object");
    writer.WriteName(fNames[i]);
    writer.NewLine();
    writer.WriteName("Identifier");
    writer.WriteInteger(table.Identifier());
    writer.NewLine();
    writer.WriteName("Caption");
    writer.WriteString(table.Caption);
    writer.NewLine();
    writer.WriteName("MinRows");
    writer.WriteInteger(table.MinRows());
    writer.WriteName("MaxRows");
    writer.WriteInteger(table.MaxRows());
    writer.WriteName("RowGroup");
    writer.WriteInteger(table.RowGroup());
    writer.NewLine();
    writer.WriteName("TopLeft");
    writer.WriteString(table.TopLeft);
    writer.NewLine();
    writer.WriteName("Comments");
    writer.WriteString(table.Comments);
    writer.NewLine();
    writer.WriteName("HelpPicture");
    writer.WriteString(table.HelpPicture);
    writer.WriteName("HardwiredButton");
    writer.WriteBoolean(table.HardwiredButton);
    writer.NewLine();
    writer.WriteName("Col");
    table.WriteColumns(writer);
    writer.NewLine();
    writer.WriteName("end");
    writer.NewLine();
  }
  return QString::fromStdString(writer.Text());
}

TGridTable* TProjectTables::ByName(const QString& name) const {
  for (size_t i = 0; i < fNames.size(); ++i) {
    // The first table of that name wins.
    if (fNames[i] == name) return fAll[i];
  }
  return nullptr;
}

bool TProjectTables::AnyChanged() const {
  return std::any_of(fAll.begin(), fAll.end(), [](TGridTable* t) { return t->Changed(); });
}

void TProjectTables::ResetChanged() {
  for (TGridTable* table : fAll) table->ResetChanged();
}

void TProjectTables::SetUnits(int units) {
  for (TGridTable* table : fAll) table->SetUnits(units);
}

const TGridTable* TProjectTables::ParameterTable(int code) const {
  const TGridTable* tables[] = {tblDataSand,       tblDataClay,         tblDataShale,
                                tblDataStrongRock, tblDataGravel,       tblDataWeakRock,
                                tblNewStrongRock,  tblDataGravellysand, tblRollinsGravel};
  // The soil code is the array position plus one, so code 8 gives tblDataGravellysand. Codes 0, 10
  // or negative give nullptr.
  return code >= 1 && code <= 9 ? tables[code - 1] : nullptr;
}

void TProjectTables::ApplyDesignMethod(int nlrfd) {
  // Values other than 1 and 2 leave D as it is, including its visibility and comment.
  if (nlrfd != 1 && nlrfd != 2) return;
  D->GetColumn(kSideResistanceFactor)->Visible = nlrfd == 1;
  D->GetColumn(kEndResistanceFactor)->Visible = nlrfd == 1;
  D->Comments = QString::fromUtf8(nlrfd == 1 ? kLrfdComment : kAsdComment);
  D->Update();
}

// ---- TProgramData: model ----------------------------------------------------------------

TProgramData::TProgramData(TProjectTables& tables, TProjectHost* host)
    : fTables(tables), fHost(host) {
  if (fHost) fHost->HideAll();
  // The tables take the unit system (1 here) before the default rows are built from their columns.
  fTables.SetUnits(fUnits);
  // Every initial layer is a copy of one new soil model 1 layer.
  SoilLayers.assign(static_cast<size_t>(LayerMinRows()), NewLayer(kFirstSoilModel));
  TzDepths.assign(static_cast<size_t>(TzDepthMinRows()), TzDepthDefault());
  MarkUnchanged();
}

double TProgramData::TzDepthDefault() const {
  // The depth column is the table's column 0. Without a float column there, a new depth is 0.
  const auto* depth = dynamic_cast<const TFloatColumn*>(fTables.TblTZDepth->GetColumn(0));
  return depth ? depth->Default : 0;
}

int TProgramData::TzDepthMinRows() const {
  return fTables.TblTZDepth->MinRows();
}

// Zeroes the listed fields and leaves the rest at their member initialisers, with no tables
// touched, no host call and no rows. ReadFile's BeginRead and EndRead supply the rows.
TProgramData::TProgramData(TProjectTables& tables, TProjectHost* host, TZeroed)
    : FileName(),
      Title(),
      PINC(0),
      METHOD{0},
      KCYCL(0),
      RCYCL(0),
      NPOINTPD(0),
      PDSETT{},
      FST(0),
      FSB(0),
      ID2(0),
      IMOD(0),
      Yesnewversion(0),
      NLRFD(0),
      fTables(tables),
      fHost(host) {}

std::unique_ptr<TProgramData> TProgramData::CreateFromFile(TProjectTables& tables,
                                                           TProjectHost* host,
                                                           const QString& fileName, int filter,
                                                           bool* readComplete) {
  std::unique_ptr<TProgramData> project(new TProgramData(tables, host, TZeroed{}));
  bool complete = false;
  // Filter 3 reads the 6.0 layout and any other value except 1 the 2012 layout. Afterwards PDSETT
  // is set to the defaults of the project's unit system.
  if (filter == 1) {
    complete = project->ReadVersion8(fileName);
  } else {
    complete = project->ReadPrevVersions(fileName, filter != 3);
    project->InitPDSET();
  }
  if (readComplete) *readComplete = complete;
  return project;
}

void TProgramData::MarkUnchanged() {
  fTables.ResetChanged();
  if (fHost) fHost->SetDataChanged(false);
}

void TProgramData::SetUnits(int units) {
  // Out-of-range values are pulled in: 0 becomes 1 and 5 becomes 2. An unchanged system converts
  // nothing, so calling this twice cannot double-convert.
  units = std::clamp(units, 1, 2);
  if (units == fUnits) return;
  const TUnitFactors f = FactorsTo(units);
  const int oldUnits = fUnits;
  fUnits = units;
  // The tables switch first, so the headings match the values once the conversion below finishes.
  fTables.SetUnits(units);
  for (TProjectLayer& layer : SoilLayers) ConvertLayerUnits(fTables, layer, oldUnits, units);
  const auto* depth = dynamic_cast<const TFloatColumn*>(fTables.TblTZDepth->GetColumn(0));
  const double depthFactor = depth ? UnitConversionFactor(oldUnits, units, depth->UnitsString) : 1;
  if (depthFactor != 1) {
    for (double& value : TzDepths) value *= depthFactor;
  }
  for (double* length :
       {&PINC, &DSTART, &DIALIM, &TOPLENG, &BS, &PD, &PDMIN, &PDINCR, &DIAMINCR, &WTD}) {
    *length *= f.L;
  }
  // Modulus as force per small length squared: 224.81 / 39.37² ≈ 0.145, so 1000 kN/m² becomes
  // about 145 lb/in².
  EPILE *= f.F / (f.S * f.S);
  LPD *= f.T;
  // Only the first NPOINTPD settlements, capped to 0..10, are converted; the unused rest keep
  // their values.
  for (int i = 0; i < std::clamp(NPOINTPD, 0, 10); ++i) PDSETT[static_cast<size_t>(i)] *= f.S;
  if (fHost) fHost->RefreshInputDialogs();
}

void TProgramData::InitPDSET() {
  PDSETT = kDefaultSettlements;
  // All ten entries are reset. In SI each is divided into metres, so 0.5 in becomes 0.0127 m.
  if (fUnits == 2) {
    for (double& settlement : PDSETT) settlement /= kInchesPerMetre;
  }
}

void TProgramData::SetDesignMethod(int nlrfd) {
  NLRFD = nlrfd;
  fTables.ApplyDesignMethod(nlrfd);
}

// ---- TProgramData: project data file ----------------------------------------------------

std::vector<kelda::SoilLayer> TProgramData::Layers() const {
  std::vector<kelda::SoilLayer> layers;
  layers.reserve(SoilLayers.size());
  for (const TProjectLayer& layer : SoilLayers) layers.push_back(EngineLayer(layer));
  return layers;
}

TProjectLayer TProgramData::NewLayer(int code) const {
  TProjectLayer layer;
  layer.code = code;
  for (const TLayerColumn& c : LayerColumns()) layer.*c.value = ColumnDefault(*fTables.D, c.column);
  if (const TGridTable* parameters = fTables.ParameterTable(code)) {
    for (const TParameterColumn& c : ParameterColumns(code)) {
      const double value = ColumnDefault(*parameters, c.column);
      layer.*c.value = {value, value};
    }
  }
  return layer;
}

void TProgramData::ChangeSoilModel(int row, int code) {
  if (row < 0 || row >= static_cast<int>(SoilLayers.size())) return;
  ::ChangeSoilModel(SoilLayers[static_cast<size_t>(row)], NewLayer(code));
}

int TProgramData::LayerMinRows() const {
  return fTables.D->MinRows();
}

int TProgramData::LayerMaxRows() const {
  return fTables.D->MaxRows();
}

void TProgramData::ApplyUnitsToTables() {
  fTables.SetUnits(fUnits);
}

kelda::core::ProjectFile TProgramData::ToProjectFile() const {
  kelda::core::ProjectFile file;
  kelda::Project& p = file.project;
  // Title goes through Latin-1, so characters outside it do not survive into the file.
  const QByteArray title = Title.toLatin1();
  p.Title.assign(title.constData(), static_cast<size_t>(title.size()));
  p.fUnits = fUnits;
  p.METHOD = METHOD;
  p.KCYCL = KCYCL;
  p.RCYCL = RCYCL;
  p.PINC = PINC;
  p.IMOD = IMOD;
  p.NLRFD = NLRFD;
  p.IPENT = IPENT;
  p.IChart = IChart;
  p.UseElevation = UseElevation;
  p.ValElevation = ValElevation;
  p.PrintTZCurves = PrintTZCurves;
  p.DSTART = DSTART;
  p.DIALIM = DIALIM;
  p.RATIO = RATIO;
  p.BELANGL = BELANGL;
  p.TOPLENG = TOPLENG;
  p.BS = BS;
  p.EPILE = EPILE;
  p.WTD = WTD;
  p.LPD = LPD;
  p.PD = PD;
  p.FST = FST;
  p.FSB = FSB;
  p.PDMIN = PDMIN;
  p.PDINCR = PDINCR;
  p.DIAMINCR = DIAMINCR;
  // The count is stored as given, while PDSETT carries only its first NPOINTPD entries, capped to
  // 0..10.
  file.settlementCount = NPOINTPD;
  p.PDSETT.assign(PDSETT.begin(), PDSETT.begin() + std::clamp(NPOINTPD, 0, 10));
  file.newVersion = Yesnewversion;
  p.layers = Layers();
  p.tzDepths = TzDepths;
  return file;
}

void TProgramData::FromProjectFile(const kelda::core::ProjectFile& file) {
  const kelda::Project& p = file.project;
  Title = QString::fromLatin1(p.Title.data(), static_cast<qsizetype>(p.Title.size()));
  // Runs first: it converts the values held now, and the file's scalars then overwrite them
  // unconverted. Layers, depths and settlements are not taken from the file here; ReadFile copies
  // them.
  SetUnits(p.fUnits);
  METHOD = p.METHOD;
  KCYCL = p.KCYCL;
  RCYCL = p.RCYCL;
  PINC = p.PINC;
  IMOD = p.IMOD;
  NLRFD = p.NLRFD;
  IPENT = p.IPENT;
  IChart = p.IChart;
  UseElevation = p.UseElevation;
  ValElevation = p.ValElevation;
  PrintTZCurves = p.PrintTZCurves;
  DSTART = p.DSTART;
  DIALIM = p.DIALIM;
  RATIO = p.RATIO;
  BELANGL = p.BELANGL;
  TOPLENG = p.TOPLENG;
  BS = p.BS;
  EPILE = p.EPILE;
  WTD = p.WTD;
  LPD = p.LPD;
  PD = p.PD;
  FST = p.FST;
  FSB = p.FSB;
  PDMIN = p.PDMIN;
  PDINCR = p.PDINCR;
  DIAMINCR = p.DIAMINCR;
  NPOINTPD = file.settlementCount;
  Yesnewversion = file.newVersion;
}

std::string TProgramData::FileText() {
  // The design mode follows from the data: a shaft length given, or a design load.
  METHOD = PD > 0 ? 2 : 1;
  if (METHOD == 1) {
    PD = 0;
    IPENT = 0;
    IChart = 0;
  } else {
    LPD = 0;
  }
  Yesnewversion = 1;
  // IPENT can only still be 1 in mode 2, where the diameter limit is forced to the start diameter.
  if (IPENT == 1) DIALIM = DSTART;
  for (const kelda::SoilLayer& layer : Layers()) {
    // ID2 is cleared when any layer has code 4 to 7, and this method never sets it back to 1.
    if (layer.code >= 4 && layer.code <= 7) ID2 = 0;
  }
  return kelda::core::projectFileText(ToProjectFile());
}

void TProgramData::Save() {
  const std::string text = FileText();
  // The project file is replaced only by a completely written file: write a temporary file in
  // the same folder, then rename it over the project (atomic on one file system). A project
  // reached through a symbolic link is written where the link points.
  const QFileInfo target(WrittenPath(FileName));
  // The hidden temporary name sits in the target's folder, so the rename below stays on one file
  // system.
  QTemporaryFile file(target.absoluteDir().filePath("." + target.fileName() + ".XXXXXX"));
  if (!target.absoluteDir().exists() || !file.open()) {
    throw EInOutError(QString("Cannot create file \"%1\".\r%2")
                          .arg(FileName, target.absoluteDir().exists()
                                             ? file.errorString()
                                             : "The folder does not exist."));
  }
  // A short write or a failed flush both count as failure.
  const bool written = file.write(text.data(), static_cast<qint64>(text.size())) ==
                           static_cast<qint64>(text.size()) &&
                       file.flush();
  // Taken before close, which could change the device's error state.
  const QString reason = file.errorString();
  file.close();
  if (!written || file.error() != QFileDevice::NoError) {
    throw EInOutError(QString("Cannot write file \"%1\".\r%2").arg(FileName, reason));
  }
  // Keep the permissions of the file replaced; a new file gets the usual ones.
  file.setPermissions(target.exists() ? target.permissions()
                                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
  if (std::rename(QFile::encodeName(file.fileName()).constData(),
                  QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
    throw EInOutError(QString("Cannot write file \"%1\".\r%2")
                          .arg(FileName, QString::fromLocal8Bit(std::strerror(errno))));
  }
  // Before this point any exception lets QTemporaryFile delete the temporary file on destruction.
  file.setAutoRemove(false);  // renamed: nothing left to remove
  // Reached only on success, so any exception above leaves the project marked changed.
  MarkUnchanged();
}

void TProgramData::BeginRead(const QString& fileName) {
  if (fHost) fHost->HideAll();
  FileName = fileName;
  // Reset to 1 without conversion: the lists are empty, and FromProjectFile switches to the file's
  // own system.
  fUnits = 1;
  fTables.SetUnits(1);
  SoilLayers.clear();
  TzDepths.clear();
}

void TProgramData::EndRead() {
  // Pads short lists up to the minimum rows but never trims a list longer than the maximum.
  if (SoilLayers.size() < static_cast<size_t>(LayerMinRows()))
    SoilLayers.resize(static_cast<size_t>(LayerMinRows()), NewLayer(kFirstSoilModel));
  if (TzDepths.size() < static_cast<size_t>(TzDepthMinRows()))
    TzDepths.resize(static_cast<size_t>(TzDepthMinRows()), TzDepthDefault());
  MarkUnchanged();
}

bool TProgramData::ReadVersion8(const QString& fileName) {
  return ReadFile(fileName, kelda::core::ProjectLayout::kCurrent);
}

bool TProgramData::ReadPrevVersions(const QString& fileName, bool isNewVer) {
  return ReadFile(fileName, isNewVer ? kelda::core::ProjectLayout::kVersion2012
                                     : kelda::core::ProjectLayout::kVersion60);
}

bool TProgramData::ReadFile(const QString& fileName, kelda::core::ProjectLayout layout) {
  BeginRead(fileName);
  QFile file(fileName);
  QString failure;
  QByteArray text;
  if (!file.open(QIODevice::ReadOnly)) {
    failure = QString("Cannot open file \"%1\".\r%2").arg(fileName, file.errorString());
  } else {
    text = file.readAll();
    if (file.error() != QFileDevice::NoError)
      failure = QString("Cannot read file \"%1\".\r%2").arg(fileName, file.errorString());
  }
  // An open or read failure is shown, and the project still gets its minimum rows before false is
  // returned.
  if (!failure.isEmpty()) {
    if (fHost) fHost->ShowInformation(failure);
    EndRead();
    return false;
  }
  // The reader starts from the values ToProjectFile gives now, with no layers after BeginRead, and
  // builds any default layer it needs with the callback.
  const kelda::core::ProjectFileRead read = kelda::core::readProjectText(
      std::string_view(text.constData(), static_cast<size_t>(text.size())), layout, ToProjectFile(),
      [&](int code) { return EngineLayer(NewLayer(code)); });
  FromProjectFile(read.file);
  if (read.settlementsReached) {
    // Defaults first, so entries the file leaves out keep a default value in the project's units.
    InitPDSET();
    const std::vector<double>& settlements = read.file.project.PDSETT;
    std::copy(settlements.begin(), settlements.end(), PDSETT.begin());
  }
  if (read.layerRows >= 0) {
    // Rows the file announces but does not give are new layers.
    SoilLayers.assign(static_cast<size_t>(read.layerRows), NewLayer(kFirstSoilModel));
    const std::vector<kelda::SoilLayer>& layers = read.file.project.layers;
    for (size_t r = 0; r < layers.size() && r < SoilLayers.size(); ++r)
      SoilLayers[r] = ProjectLayerFrom(layers[r], NewLayer(layers[r].code));
  }
  if (read.tzDepthRows >= 0) {
    const std::vector<double>& values = read.file.project.tzDepths;
    // Depths follow the same pattern: the announced count is filled with the default, and the read
    // values overwrite the leading rows.
    TzDepths.assign(static_cast<size_t>(read.tzDepthRows), TzDepthDefault());
    std::copy_n(values.begin(), std::min(values.size(), TzDepths.size()), TzDepths.begin());
  }
  // A partial read is kept as read, and its error is shown before EndRead pads the rows.
  if (!read.complete && fHost) fHost->ShowInformation(QString::fromUtf8(read.error));
  EndRead();
  return read.complete;
}
