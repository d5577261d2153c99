#include "data/DataUnit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/ColumnStream.h"
#include "data/ColumnTypes.h"
#include "data/NumberFormat.h"
#include "data/WordRead.h"

namespace {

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
  double L, S, F, T;
};

// The file that writing `fileName` replaces: the file itself, or for a symbolic link the file
// it leads to (through any chain of links), which need not exist yet. A chain that does not
// end (a loop) is written in place of its first link.
QString WrittenPath(const QString& fileName) {
  QString path = QFileInfo(fileName).absoluteFilePath();
  for (int hops = 0; hops < 40; ++hops) {
    const QFileInfo link(path);
    if (!link.isSymLink()) return path;
    path = link.symLinkTarget();
  }
  return QFileInfo(fileName).absoluteFilePath();
}

// The row count of a table as the file gives it: a count the table cannot hold (more than
// its maximum, or below 0) refuses the file with the reason.
int ReadRowCount(TWordReader& reader, const TGridTable* table, const char* what) {
  const int count = reader.ReadInteger();
  const int most = table->MaxRows();
  if (count < 0 || (most > 0 && count > most)) {
    reader.RefuseValue(
        QString("The project has %1 %2; from 0 to %3 are allowed.").arg(count).arg(what).arg(most));
  }
  return count;
}

TUnitFactors FactorsTo(int units) {
  const TUnitFactors english{3.280839895, 39.37007874, 224.8089237, 0.1124044745};
  if (units == 1) return english;
  return {1 / english.L, 1 / english.S, 1 / english.F, 1 / english.T};
}

constexpr double kInchesPerMetre = 39.37007874;
const std::array<double, 10> kDefaultSettlements = {0.1, 0.25, 0.5, 0.75, 1, 1, 1, 1, 1, 1};

}  // namespace

// ---- TProjectTables ---------------------------------------------------------------------

static void InitTableResource() {
  Q_INIT_RESOURCE(tables);
}

TProjectTables::TProjectTables() {
  Load(ResourceText());
}

TProjectTables::~TProjectTables() {
  // The soil layer table first: its rows hold copies of the templates.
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
    if (reader.ReadName() != "object") throw EStreamError("\"object\" expected");
    const QString name = reader.ReadName();
    auto table = std::make_unique<TGridTable>();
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
        throw EStreamError(QString("Unknown table property %1").arg(property));
      }
    }
    table->SetLoading(false);
    TGridTable* raw = table.get();
    fTables.push_back(std::move(table));
    fNames.push_back(name);
    fAll.push_back(raw);
    TGridTable** slot = nullptr;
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
  for (TGridTable* table :
       {D, tblDataSand, tblDataClay, tblDataShale, tblDataStrongRock, tblDataGravel,
        tblDataWeakRock, tblNewStrongRock, tblDataGravellysand, tblRollinsGravel, TblTZDepth}) {
    if (!table) throw EStreamError("A table of the project is missing from its definitions");
  }
}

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

void TProjectTables::ResetRows() {
  for (TGridTable* table : fAll) table->SetRowCount(0);
  for (TGridTable* table : fAll) table->SetRowCount(table->MinRows());
}

void TProjectTables::FillToMinRows() {
  for (TGridTable* table : fAll) {
    if (table->RowCount() < table->MinRows()) table->SetRowCount(table->MinRows());
  }
}

void TProjectTables::ApplyDesignMethod(int nlrfd) {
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
  // Empty tables take the project's unit system without converting anything.
  for (TGridTable* table : fTables.All()) {
    table->SetRowCount(0);
    table->SetUnits(fUnits);
  }
  fTables.ResetRows();
  MarkUnchanged();
}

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
  units = std::clamp(units, 1, 2);
  if (units == fUnits) return;
  const TUnitFactors f = FactorsTo(units);
  fUnits = units;
  for (TGridTable* table : fTables.All()) table->SetUnits(units);
  for (double* length :
       {&PINC, &DSTART, &DIALIM, &TOPLENG, &BS, &PD, &PDMIN, &PDINCR, &DIAMINCR, &WTD}) {
    *length *= f.L;
  }
  EPILE *= f.F / (f.S * f.S);
  LPD *= f.T;
  for (int i = 0; i < std::clamp(NPOINTPD, 0, 10); ++i) PDSETT[static_cast<size_t>(i)] *= f.S;
  if (fHost) fHost->RefreshInputDialogs();
}

void TProgramData::InitPDSET() {
  PDSETT = kDefaultSettlements;
  if (fUnits == 2) {
    for (double& settlement : PDSETT) settlement /= kInchesPerMetre;
  }
}

void TProgramData::SetDesignMethod(int nlrfd) {
  NLRFD = nlrfd;
  fTables.ApplyDesignMethod(nlrfd);
}

// ---- TProgramData: project data file ----------------------------------------------------

namespace {

// Builds the file text line by line; every line ends with CR LF.
class TLineWriter {
 public:
  void Int(int value) {
    Separate();
    fText += std::to_string(value);
  }
  void Real(double value) {
    Separate();
    AppendFloat8(fText, value);
  }
  void Text(const QString& text) {
    Separate();
    const QByteArray latin = text.toLatin1();
    fText.append(latin.constData(), static_cast<size_t>(latin.size()));
  }
  void Word(const char* word) {
    Separate();
    fText += word;
  }
  // Ends the line; with a trailing space after its last value when asked.
  void EndLine(bool trailingSpace) {
    if (trailingSpace && fLineHasValues) fText += ' ';
    fText += "\r\n";
    fLineHasValues = false;
  }
  std::string& Result() { return fText; }

 private:
  void Separate() {
    if (fLineHasValues) fText += ' ';
    fLineHasValues = true;
  }
  std::string fText;
  bool fLineHasValues = false;
};

// Column numbers of the per-layer parameter tables.
enum { M0, M1, M2, M3, M4, M5, M6, M7 };

}  // namespace

std::string TProgramData::FileText() {
  TLineWriter w;
  w.Text(Title);
  w.EndLine(false);
  w.Int(fUnits);
  w.EndLine(true);
  // The design mode follows from the data: a shaft length given, or a design load.
  METHOD = PD > 0 ? 2 : 1;
  if (METHOD == 1) {
    PD = 0;
    IPENT = 0;
    IChart = 0;
  } else {
    LPD = 0;
  }
  for (int value : {METHOD, KCYCL}) w.Int(value);
  w.Real(RCYCL);
  w.Real(PINC);
  for (int value : {IMOD, NLRFD, IPENT, IChart, UseElevation}) w.Int(value);
  w.Real(ValElevation);
  w.Int(PrintTZCurves);
  w.EndLine(false);
  Yesnewversion = 1;
  if (IPENT == 1) DIALIM = DSTART;
  for (double value : {DSTART, DIALIM, RATIO, BELANGL, TOPLENG, BS, EPILE}) w.Real(value);
  w.EndLine(false);
  TGridTable* d = fTables.D;
  w.Int(d->RowCount());
  for (double value : {WTD, METHOD == 1 ? LPD : PD, FST, FSB}) w.Real(value);
  w.EndLine(false);
  if (IPENT > 0) {
    w.Real(PDMIN);
    w.Real(PDINCR);
    w.EndLine(false);
  }
  if (IChart > 0) {
    for (double value : {PDMIN, PDINCR, DIAMINCR}) w.Real(value);
    w.Int(NPOINTPD);
    w.EndLine(false);
    for (int i = 0; i < std::clamp(NPOINTPD, 0, 10); ++i) w.Real(PDSETT[static_cast<size_t>(i)]);
    w.EndLine(true);
  }

  for (int r = 0; r < d->RowCount(); ++r) {
    const int type = d->GetIntValue(kSoilType, r);
    w.Int(type);
    w.Real(d->GetFloatValue(kBottomDepth, r));
    w.EndLine(true);
    if (type >= 4 && type <= 7) ID2 = 0;
    TGridTable* layer = type >= 1 && type <= 9 ? d->GetDataValue(kLayerData, r) : nullptr;
    if (!layer || layer->RowCount() < 2) continue;
    auto m = [&](int col, int row) { w.Text(layer->GetStringValue(col, row)); };
    auto dv = [&](int col) { w.Real(d->GetFloatValue(col, r)); };
    for (int row = 0; row < 2; ++row) {
      switch (type) {
        case 1:
          w.Word("0.0");
          for (int col : {M0, M1, M6, M2}) m(col, row);
          for (int col :
               {kMaxSideFriction, kMaxEndBearing, kSideResistanceFactor, kEndResistanceFactor}) {
            dv(col);
          }
          break;
        case 2:
        case 3:
          m(M4, row);
          m(M0, row);
          w.Word("0.0");
          m(M1, row);
          m(M2, row);
          for (int col :
               {kMaxSideFriction, kMaxEndBearing, kSideResistanceFactor, kEndResistanceFactor}) {
            dv(col);
          }
          break;
        case 4:
        case 6:
        case 7:
          for (int col : {M0, M1, M2, M3, M4}) m(col, row);
          dv(kMaxSideFriction);
          m(M5, row);
          m(M6, row);
          for (int col : {kMaxEndBearing, kSideResistanceFactor, kEndResistanceFactor}) dv(col);
          break;
        case 5:
          for (int col : {M0, M1, M2, M3, M4}) m(col, row);
          for (int col :
               {kMaxSideFriction, kMaxEndBearing, kSideResistanceFactor, kEndResistanceFactor}) {
            dv(col);
          }
          break;
        case 8:
        case 9:
          for (int col : {M0, M1, M2}) m(col, row);
          for (int col :
               {kMaxSideFriction, kMaxEndBearing, kSideResistanceFactor, kEndResistanceFactor}) {
            dv(col);
          }
          break;
      }
      w.EndLine(true);
    }
    if (type == 1) {
      const int method = layer->GetIntValue(M5, 1);
      w.Int(method == 1 ? 1 : method == 2 ? 2 : 3);
      w.EndLine(true);
      const int column = method == 1 ? M3 : method == 2 ? M4 : M7;
      m(column, 0);
      m(column, 1);
      w.EndLine(true);
    } else if (type == 2 || type == 3) {
      m(M3, 0);
      m(M3, 1);
      w.EndLine(false);
    }
  }

  if (PrintTZCurves == 1) {
    TGridTable* depths = fTables.TblTZDepth;
    w.Int(depths->RowCount());
    w.EndLine(false);
    for (int r = 0; r < depths->RowCount(); ++r) {
      w.Real(depths->GetFloatValue(0, r));
      w.EndLine(false);
    }
  }
  return std::move(w.Result());
}

void TProgramData::Save() {
  const std::string text = FileText();
  // The project file is replaced only by a completely written file: write a temporary file in
  // the same folder, then rename it over the project (atomic on one file system). A project
  // reached through a symbolic link is written where the link points.
  const QFileInfo target(WrittenPath(FileName));
  QTemporaryFile file(target.absoluteDir().filePath("." + target.fileName() + ".XXXXXX"));
  if (!target.absoluteDir().exists() || !file.open()) {
    throw EInOutError(QString("Cannot create file \"%1\".\r%2")
                          .arg(FileName, target.absoluteDir().exists()
                                             ? file.errorString()
                                             : "The folder does not exist."));
  }
  const bool written = file.write(text.data(), static_cast<qint64>(text.size())) ==
                           static_cast<qint64>(text.size()) &&
                       file.flush();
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
  file.setAutoRemove(false);  // renamed: nothing left to remove
  MarkUnchanged();
}

void TProgramData::BeginRead(const QString& fileName) {
  if (fHost) fHost->HideAll();
  FileName = fileName;
  fUnits = 1;
  // Empty tables take the project's unit system without converting anything.
  for (TGridTable* table : fTables.All()) {
    table->SetRowCount(0);
    table->SetUnits(1);
  }
}

void TProgramData::EndRead() {
  fTables.FillToMinRows();
  MarkUnchanged();
}

bool TProgramData::ReadVersion8(const QString& fileName) {
  BeginRead(fileName);
  bool complete = true;
  try {
    TWordReader reader(fileName);
    Title = reader.ReadLine();
    SetUnits(reader.ReadInteger());
    METHOD = reader.ReadInteger();
    KCYCL = reader.ReadInteger();
    RCYCL = reader.ReadFloat();
    PINC = reader.ReadFloat();
    IMOD = 1;
    Yesnewversion = 1;
    IMOD = reader.ReadInteger();
    NLRFD = reader.ReadInteger();
    IPENT = reader.ReadInteger();
    IChart = reader.ReadInteger();
    UseElevation = reader.ReadInteger();
    ValElevation = reader.ReadFloat();
    if (reader.CurrentLineWordCount() == 11) PrintTZCurves = reader.ReadInteger();
    for (double* value : {&DSTART, &DIALIM, &RATIO, &BELANGL, &TOPLENG, &BS, &EPILE}) {
      *value = reader.ReadFloat();
    }
    const int layers = ReadRowCount(reader, fTables.D, "soil layers");
    // A layer needs at least one line: more rows than lines left could never be filled.
    fTables.D->SetRowCount(std::min(layers, reader.LineCount() - reader.CurrentLine()));
    WTD = reader.ReadFloat();
    if (METHOD == 1) {
      LPD = reader.ReadFloat();
      PD = 0;
    } else {
      PD = reader.ReadFloat();
      LPD = 0;
    }
    FST = reader.ReadFloat();
    FSB = reader.ReadFloat();
    if (IPENT > 0) {
      PDMIN = reader.ReadFloat();
      PDINCR = reader.ReadFloat();
    }
    InitPDSET();
    if (IChart > 0) {
      PDMIN = reader.ReadFloat();
      PDINCR = reader.ReadFloat();
      DIAMINCR = reader.ReadFloat();
      NPOINTPD = reader.ReadInteger();
      // At most 10 settlements are kept; surplus values are read and dropped.
      for (int i = 0; i < NPOINTPD; ++i) {
        const double settlement = reader.ReadFloat();
        if (i < 10) PDSETT[static_cast<size_t>(i)] = settlement;
      }
      NPOINTPD = std::clamp(NPOINTPD, 0, 10);
      // No settlements: line 8 is empty.
      if (NPOINTPD == 0) reader.SkipEmptyLines();
    }
    ReadLayers(reader, true);
    if (PrintTZCurves == 1) {
      TGridTable* depths = fTables.TblTZDepth;
      const int count = ReadRowCount(reader, depths, "depths of additional t-z curves");
      depths->SetRowCount(std::min(count, reader.LineCount() - reader.CurrentLine()));
      for (int r = 0; r < depths->RowCount(); ++r) depths->SetFloatValue(0, r, reader.ReadFloat());
    }
  } catch (const EInOutError& error) {
    complete = false;
    if (fHost) fHost->ShowInformation(error.Message());
  }
  EndRead();
  return complete;
}

bool TProgramData::ReadPrevVersions(const QString& fileName, bool isNewVer) {
  BeginRead(fileName);
  bool complete = true;
  try {
    TWordReader reader(fileName);
    Title = reader.ReadLine();
    SetUnits(reader.ReadInteger());
    METHOD = reader.ReadInteger();
    KCYCL = reader.ReadInteger();
    RCYCL = reader.ReadFloat();
    PINC = reader.ReadFloat();
    Yesnewversion = isNewVer ? 1 : 0;
    IMOD = 1;
    if (isNewVer) {
      IMOD = reader.ReadInteger();
      NLRFD = reader.ReadInteger();
    } else if (reader.CurrentLineWordCount() == 5) {
      IMOD = reader.ReadInteger();
    }
    for (double* value : {&DSTART, &DIALIM, &RATIO, &BELANGL, &TOPLENG, &BS, &EPILE}) {
      *value = reader.ReadFloat();
    }
    const int layers = ReadRowCount(reader, fTables.D, "soil layers");
    fTables.D->SetRowCount(std::min(layers, reader.LineCount() - reader.CurrentLine()));
    WTD = reader.ReadFloat();
    if (METHOD == 1) {
      LPD = reader.ReadFloat();
      PD = 0;
    } else {
      PD = reader.ReadFloat();
      LPD = 0;
    }
    FST = reader.ReadFloat();
    FSB = reader.ReadFloat();
    ReadLayers(reader, false);
  } catch (const EInOutError& error) {
    complete = false;
    if (fHost) fHost->ShowInformation(error.Message());
  }
  EndRead();
  return complete;
}

void TProgramData::ReadLayers(TWordReader& reader, bool currentLayout) {
  TGridTable* d = fTables.D;
  for (int r = 0; r < d->RowCount(); ++r) {
    const int type = reader.ReadInteger();
    d->SetIntValue(kSoilType, r, type);
    d->SetFloatValue(kBottomDepth, r, reader.ReadFloat());
    if (type < 1 || type > 9) continue;
    TGridTable* layer = d->GetDataValue(kLayerData, r);
    if (!layer) continue;
    layer->SetID(r + 1);
    layer->SetRowCount(layer->MinRows());
    auto real = [&](int col, int row) { layer->SetFloatValue(col, row, reader.ReadFloat()); };
    auto whole = [&](int col, int row) { layer->SetIntValue(col, row, reader.ReadInteger()); };
    auto dv = [&](int col) { d->SetFloatValue(col, r, reader.ReadFloat()); };
    // The resistance factors are optional: read only when the row line has its full count.
    auto factors = [&](int fullCount) {
      if (reader.CurrentLineWordCount() == fullCount) {
        dv(kSideResistanceFactor);
        dv(kEndResistanceFactor);
      }
    };
    for (int row = 0; row < 2; ++row) {
      switch (type) {
        case 1:
          reader.ReadWord();
          real(M0, row);
          real(M1, row);
          if (currentLayout) {
            real(M6, row);
          } else {
            reader.ReadFloat();  // no interface angle in the previous layouts
          }
          whole(M2, row);
          dv(kMaxSideFriction);
          dv(kMaxEndBearing);
          factors(9);
          break;
        case 2:
        case 3:
          real(M4, row);
          real(M0, row);
          reader.ReadWord();
          real(M1, row);
          whole(M2, row);
          dv(kMaxSideFriction);
          dv(kMaxEndBearing);
          factors(9);
          break;
        case 4:
        case 6:
        case 7:
          real(M0, row);
          if (type == 6) {
            whole(M1, row);
          } else {
            real(M1, row);
          }
          for (int col : {M2, M3, M4}) real(col, row);
          dv(kMaxSideFriction);
          real(M5, row);
          real(M6, row);
          dv(kMaxEndBearing);
          factors(11);
          break;
        case 5:
          real(M0, row);
          whole(M1, row);
          for (int col : {M2, M3, M4}) real(col, row);
          dv(kMaxSideFriction);
          dv(kMaxEndBearing);
          factors(9);
          break;
        case 8:
        case 9:
          real(M0, row);
          whole(M1, row);
          real(M2, row);
          dv(kMaxSideFriction);
          dv(kMaxEndBearing);
          factors(7);
          break;
      }
    }
    if (type == 1) {
      const int method = reader.ReadInteger();
      layer->SetIntValue(M5, 0, method);
      layer->SetIntValue(M5, 1, method);
      const int column = currentLayout ? (method == 1   ? M3
                                          : method == 2 ? M4
                                                        : M7)
                                       : (method == 1 ? M3 : M4);
      real(column, 0);
      real(column, 1);
    } else if (type == 2 || type == 3) {
      real(M3, 0);
      real(M3, 1);
    }
  }
}
