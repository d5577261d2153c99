// Typed-column tables: rows with nested tables, units, identifiers, entries and the column
// stream.
#include <gtest/gtest.h>

#include "data/ColumnStream.h"
#include "data/ColumnTypes.h"
#include "data/DataUnit.h"
#include "data/Table.h"

namespace {

// Each test gets a fresh TProjectTables, and d is bound to its D table when the fixture is
// constructed. Members are initialised in declaration order, so tables must stay declared before
// d.
class TableTest : public ::testing::Test {
 protected:
  TProjectTables tables;
  TGridTable& d = *tables.D;
};

// Pins the fixed definition of the soil-layer table D: its identifier, caption, row limits of 1 to
// 40, seven columns, the ten-entry choice in column 0, the hidden column 5 and the templates
// behind the nested-table column 2.
TEST_F(TableTest, SoilLayerTableDefinition) {
  EXPECT_EQ(d.Identifier(), 21);
  EXPECT_EQ(d.Caption, "Soil Layer Data");
  EXPECT_EQ(d.MinRows(), 1);
  EXPECT_EQ(d.MaxRows(), 40);
  EXPECT_EQ(d.TopLeft, "Layer");
  ASSERT_EQ(d.ColCount(), 7);
  EXPECT_EQ(d.GetColumn(0)->GetEnumCount(), 10);
  EXPECT_EQ(d.GetColumn(0)->GetEnumStr(3), "strong rock (FHWA - use either side friction or end ");
  EXPECT_EQ(d.GetColumn(1)->GetDisplayHeadings(1), "of each Layer (ft)  ");
  EXPECT_EQ(d.GetColumn(3)->GetDisplayHeadings(1), "Friction (lbs/ft^2)  ");
  EXPECT_FALSE(d.GetColumn(5)->Visible);
  auto* layers = d.Column<TTableColumn>(2);
  ASSERT_NE(layers, nullptr);
  // Expected template identifier for each of the ten choices. The -1 stands for a choice whose
  // template element is null, which the loop maps to -1 before comparing.
  const int identifiers[] = {1, 2, 3, 4, 5, 6, 7, 31, 32, -1};
  ASSERT_EQ(layers->Templates().Count(), 10);
  for (int i = 0; i < 10; ++i) {
    const TGridTable* table = layers->Templates().GetElements(i);
    EXPECT_EQ(table ? table->Identifier() : -1, identifiers[i]) << i;
  }
  EXPECT_EQ(tables.TblTZDepth->Identifier(), 10);
  EXPECT_EQ(tables.TblTZDepth->Caption, "Generated t-z curves");
  EXPECT_EQ(tables.TblTZDepth->MaxRows(), 50);
  EXPECT_EQ(tables.tblDataSand->GetColumn(7)->Heading, QStringList{"OCR"});
  EXPECT_EQ(tables.tblDataGravellysand->TopLeft, "");
  EXPECT_EQ(tables.tblDataWeakRock->TopLeft, "Location, 1=Top, 2=Bottom");
}

// Growing the row count gives every row its own nested table in column 2. Each is numbered row +
// 1, starts with two rows and is built from the sand template, since a fresh choice cell reads 1.
TEST_F(TableTest, RowsCarryNestedTablesNumberedByRow) {
  d.SetRowCount(3);
  for (int r = 0; r < 3; ++r) {
    TGridTable* layer = d.GetDataValue(2, r);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->ID(), r + 1);
    EXPECT_EQ(layer->RowCount(), 2);
    EXPECT_EQ(layer->Caption, "Sand (FHWA Spec.)");
    EXPECT_EQ(layer->GetIntValue(5, 0), 1);  // sand method default
    EXPECT_DOUBLE_EQ(d.GetFloatValue(5, r), 1.0);
  }
  d.SetFloatValue(1, 2, 30);
  d.GetDataValue(2, 2)->SetFloatValue(0, 0, 120);
  // Inserting a group at row 1 shifts later rows down and renumbers their nested tables. The old
  // row 2 (ID 3, values 120 and 30) becomes row 3 with ID 4 and keeps both values.
  d.InsertRowGroup(1);
  ASSERT_EQ(d.RowCount(), 4);
  EXPECT_EQ(d.GetDataValue(2, 3)->ID(), 4);
  EXPECT_DOUBLE_EQ(d.GetDataValue(2, 3)->GetFloatValue(0, 0), 120);
  EXPECT_DOUBLE_EQ(d.GetFloatValue(1, 3), 30);
  // Deleting row 0 moves that row back up to index 2, and its nested table is renumbered to ID 3
  // with 120 kept.
  d.DeleteRowGroup(0);
  EXPECT_EQ(d.GetDataValue(2, 2)->ID(), 3);
  EXPECT_DOUBLE_EQ(d.GetDataValue(2, 2)->GetFloatValue(0, 0), 120);
  // A negative count ends at zero rows, not at MinRows (1), and the nested-table column is emptied
  // with the rows.
  d.SetRowCount(-4);
  EXPECT_EQ(d.RowCount(), 0);
  EXPECT_EQ(d.GetColumn(2)->Count(), 0);
}

// Writing the same choice keeps the existing nested table object and its values. A different
// choice discards it for a fresh table from that choice's template, with the row's ID kept and
// values zeroed. Choice n uses template n - 1, so choice 8 takes the gravelly-sand template.
// Choice 10 takes the -1 element and gets no table; choice 0 is outside 1..10 and also gets none.
TEST_F(TableTest, ChoiceChangeReplacesNestedTable) {
  d.SetRowCount(2);
  TGridTable* sand = d.GetDataValue(2, 1);
  sand->SetFloatValue(0, 0, 110);
  d.SetIntValue(0, 1, 1);  // same choice: table kept with its values
  EXPECT_EQ(d.GetDataValue(2, 1), sand);
  d.SetIntValue(0, 1, 2);
  TGridTable* clay = d.GetDataValue(2, 1);
  ASSERT_NE(clay, nullptr);
  EXPECT_EQ(clay->Caption, "Clay (FHWA Spec.)");
  EXPECT_EQ(clay->ID(), 2);
  EXPECT_EQ(clay->RowCount(), 2);
  EXPECT_DOUBLE_EQ(clay->GetFloatValue(0, 0), 0);
  d.SetIntValue(0, 1, 8);
  EXPECT_EQ(d.GetDataValue(2, 1)->Caption, "Gravelly Sand (Rollins et al)");
  d.SetIntValue(0, 1, 10);  // template -1: no table
  EXPECT_EQ(d.GetDataValue(2, 1), nullptr);
  d.SetIntValue(0, 1, 0);
  EXPECT_EQ(d.GetDataValue(2, 1), nullptr);
}

// When a choice has no template (10 here), the row object comes from fOnInitRow, which receives
// the choice, and fOnSetRow is called once for the row.
TEST_F(TableTest, InitRowSuppliesObjectsWithoutTemplate) {
  struct Marker : TRowObject {
    int choice;
    explicit Marker(int c) : choice(c) {}
  };
  int setRows = 0;
  d.fOnInitRow = [](int, int choice) { return std::make_unique<Marker>(choice); };
  d.fOnSetRow = [&](TRowObject*, int) { ++setRows; };
  d.SetRowCount(1);
  d.SetIntValue(0, 0, 10);
  // The row object is read back through column 2, and dynamic_cast confirms it is the Marker built
  // by the callback.
  auto* marker = dynamic_cast<Marker*>(d.GetColumn(2)->GetObjValue(0));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->choice, 10);
  EXPECT_EQ(setRows, 1);
  d.fOnInitRow = nullptr;
}

// Switching to system 2 converts every stored value with units, including values in nested tables,
// and renames the headings. For example, 100 ft becomes 30.48 m and 2000 lb/ft^2 is divided by
// 20.885434. The unitless factor in column 5 is left alone. Asking for the active system again
// must not convert a second time, and switching back restores the inputs within 1e-9.
TEST_F(TableTest, UnitsRoundTripAndAlreadyActiveSystem) {
  d.SetRowCount(1);
  d.SetFloatValue(1, 0, 100);   // ft
  d.SetFloatValue(3, 0, 2000);  // lb/ft2
  d.SetFloatValue(5, 0, 0.7);   // factor, no units
  TGridTable* sand = d.GetDataValue(2, 0);
  sand->SetFloatValue(0, 0, 120);  // lb/ft3
  d.SetUnits(2);
  EXPECT_EQ(sand->Units(), 2);
  EXPECT_NEAR(d.GetFloatValue(1, 0), 30.48, 1e-9);
  EXPECT_NEAR(d.GetFloatValue(3, 0), 2000 / 20.885434, 1e-4);
  EXPECT_NEAR(sand->GetFloatValue(0, 0), 120 / 6.365880, 1e-4);
  EXPECT_DOUBLE_EQ(d.GetFloatValue(5, 0), 0.7);
  EXPECT_EQ(d.GetColumn(3)->GetDisplayHeadings(1), "Friction (kN/m^2)  ");
  d.SetUnits(2);
  EXPECT_NEAR(d.GetFloatValue(1, 0), 30.48, 1e-9);
  d.SetUnits(1);
  EXPECT_NEAR(d.GetFloatValue(1, 0), 100, 1e-9);
  EXPECT_NEAR(d.GetFloatValue(3, 0), 2000, 1e-9);
  EXPECT_NEAR(sand->GetFloatValue(0, 0), 120, 1e-9);
}

// UnitConversionFactor(2, 1, code) gives English units per SI unit, the reverse direction gives
// the reciprocal, and the same system gives exactly 1. Composite codes multiply or divide the base
// factors. For example, "F/L2^2" is 224.8089237 / 3.280839895^2 ≈ 20.885, the stress factor used
// in the units test above.
TEST(UnitConversion, FactorsFromUnitCodes) {
  const struct {
    const char* units;
    double englishPerSi;
  } cases[] = {
      {"", 1},
      {"L2", 3.280839895},
      {"L", 39.37007874},
      {"F/L2^2", 224.8089237 / (3.280839895 * 3.280839895)},
      {"F/L2^3", 224.8089237 / (3.280839895 * 3.280839895 * 3.280839895)},
      {"F/L^2", 224.8089237 / (39.37007874 * 39.37007874)},
      {"F2", 0.1124044745},
      {"F1-L2", 0.2248089237 * 3.280839895},
  };
  for (const auto& c : cases) {
    // The tolerance is relative (1e-9 of the expected factor), so small and large factors are
    // checked equally tightly.
    EXPECT_NEAR(UnitConversionFactor(2, 1, c.units), c.englishPerSi, 1e-9 * c.englishPerSi)
        << c.units;
    EXPECT_NEAR(UnitConversionFactor(1, 2, c.units), 1 / c.englishPerSi, 1e-9 / c.englishPerSi)
        << c.units;
    EXPECT_EQ(UnitConversionFactor(1, 1, c.units), 1);
  }
  EXPECT_EQ(UnitNames("F/L2^2", 1), "lbs/ft^2");
  EXPECT_EQ(UnitNames("F/L2^2", 2), "kN/m^2");
  EXPECT_EQ(UnitNames("F/L^2", 1), "lbs/in^2");
}

// Within one TTableSet identifiers stay unique. Giving b the identifier a holds moves a off it
// instead of leaving two tables with one identifier, and the set then finds b by it.
TEST(GridTable, IdentifiersSwapInsteadOfDuplicating) {
  TTableSet set;
  TGridTable a(set);
  TGridTable b(set);
  const int previous = a.Identifier();
  EXPECT_NE(previous, b.Identifier());
  b.SetIdentifier(previous);
  EXPECT_EQ(b.Identifier(), previous);
  EXPECT_NE(a.Identifier(), previous);
  EXPECT_EQ(set.FindByIdentifier(previous), &b);
  // A negative identifier is refused and b keeps the one it had.
  b.SetIdentifier(-5);
  EXPECT_EQ(b.Identifier(), previous);
  // A table of another set may hold the same identifier.
  TGridTable other;
  other.SetIdentifier(previous);
  EXPECT_EQ(other.Identifier(), previous);
  EXPECT_EQ(b.Identifier(), previous);
  EXPECT_EQ(other.TableSet().FindByIdentifier(previous), &other);
}

// With row groups of 2 and SameGroup set, writing row 3 also writes its partner. Row 3 lies in
// group 3 / 2 = 1, which spans rows 2 and 3, so row 1 stays 0. OnCellChange fires once per written
// row, in ascending row order.
TEST(GridTable, SameGroupSetsEveryRowOfTheGroup) {
  TGridTable table;
  table.SetRowGroup(2);
  auto* column = dynamic_cast<TFloatColumn*>(table.AddColumn(&TFloatColumn::New));
  column->SameGroup = true;
  table.SetRowCount(4);
  std::vector<int> notices;
  table.OnCellChange = [&](int, int row) { notices.push_back(row); };
  table.SetFloatValue(0, 3, 7);
  EXPECT_EQ(table.GetFloatValue(0, 2), 7);
  EXPECT_EQ(table.GetFloatValue(0, 3), 7);
  EXPECT_EQ(table.GetFloatValue(0, 1), 0);
  EXPECT_EQ(notices, (std::vector<int>{2, 3}));
}

// Reading an enum cell as a float throws "Data of wrong type". Column index 3 is out of range with
// one column, and a minimum of 0 rows is refused. A fresh enum cell reads as the string "1".
TEST(GridTable, WrongTypeAndBadIndex) {
  TGridTable table;
  table.AddColumn(&TEnumColumn::New);
  table.SetRowCount(1);
  try {
    table.GetFloatValue(0, 0);
    FAIL();
  } catch (const ETableError& e) {
    EXPECT_EQ(e.Message(), "Data of wrong type");
  }
  EXPECT_THROW(table.GetColumn(3), ETableError);
  EXPECT_THROW(table.SetMinRows(0), ETableError);
  EXPECT_EQ(table.GetStringValue(0, 0), "1");
}

// Column 0 holds interval tops and column 1 bottoms, starting from the rows [0,10] and [10,25]. An
// inserted row starts at top 10 and bottom 10, so no gap opens. After its bottom is changed to 15
// and it is deleted, the following row's top is 10 again.
TEST(GridTable, TopDepthRowsKeepIntervalsContinuous) {
  TGridTable table;
  auto* top = dynamic_cast<TFloatColumn*>(table.AddColumn(&TFloatColumn::New));
  top->TopDepth = true;
  table.AddColumn(&TFloatColumn::New);
  table.SetRowCount(2);
  table.SetFloatValue(0, 0, 0);
  table.SetFloatValue(1, 0, 10);
  table.SetFloatValue(0, 1, 10);
  table.SetFloatValue(1, 1, 25);
  table.InsertRowGroup(1);
  EXPECT_EQ(table.GetFloatValue(0, 1), 10);
  EXPECT_EQ(table.GetFloatValue(1, 1), 10);
  table.SetFloatValue(1, 1, 15);
  table.DeleteRowGroup(1);
  EXPECT_EQ(table.GetFloatValue(0, 1), 10);
}

// SetStringValue reports bad text as EEntryError with a user-facing message. Number columns
// evaluate expressions, and a division by zero is reported as an invalid number. Enum columns
// accept only integers.
TEST(GridTable, TextEntryMessages) {
  TGridTable table;
  table.AddColumn(&TFloatColumn::New);
  table.AddColumn(&TEnumColumn::New);
  auto* counts = dynamic_cast<TIntColumn*>(table.AddColumn(&TIntColumn::New));
  counts->Minimum = 0;
  counts->Maximum = 100;
  table.SetRowCount(1);
  // Returns the entry's error message, or an empty string when the entry was accepted.
  auto message = [&](int col, const QString& text) -> QString {
    try {
      table.SetStringValue(col, 0, text);
    } catch (const EEntryError& e) {
      return e.Message();
    }
    return QString();
  };
  EXPECT_EQ(message(0, ""), "Entry cannot be blank.");
  EXPECT_EQ(message(0, "abc"), "abc is not a valid number.");
  EXPECT_EQ(message(0, "2.5"), "");
  EXPECT_EQ(table.GetFloatValue(0, 0), 2.5);
  EXPECT_EQ(message(0, "2*(1+2)"), "");  // expressions are evaluated
  EXPECT_EQ(table.GetFloatValue(0, 0), 6);
  EXPECT_EQ(message(0, "1/0"), "1/0 is not a valid number.");
  EXPECT_EQ(message(1, "2.5"), "Value must be an integer.");
  EXPECT_EQ(message(1, "3"), "");
  EXPECT_EQ(table.GetIntValue(1, 0), 3);
  // Without a window the integer limits are not checked; halves round to even.
  EXPECT_EQ(message(2, "12.5"), "");
  EXPECT_EQ(table.GetIntValue(2, 0), 12);
  EXPECT_EQ(message(2, "13.5"), "");
  EXPECT_EQ(table.GetIntValue(2, 0), 14);
}

// ---- column stream ----------------------------------------------------------------------

TEST_F(TableTest, ResourceRoundTripsThroughTheColumnStream) {
  // Writes every project table to one text, so D's columns have to be found inside it.
  const QString written = tables.WriteResource();
  TValueReader reader(written);
  // Reading what was written and writing again gives the same text.
  TGridTable copy;
  // Skips past the first "Col" marker and its three characters so the reader starts at D's column
  // data.
  TValueReader dReader(written.mid(written.indexOf("Col") + 3));
  copy.ReadColumns(dReader);
  TValueWriter original;
  d.WriteColumns(original);
  TValueWriter again;
  copy.WriteColumns(again);
  // The copy read back must write exactly the same text as the original, which proves nothing is
  // lost in the round trip.
  EXPECT_EQ(again.Text(), original.Text());
  EXPECT_EQ(copy.GetColumn(0)->GetEnumCount(), 10);
  EXPECT_EQ(copy.Column<TFloatColumn>(5)->Default, 1.0);
  EXPECT_FALSE(copy.GetColumn(5)->Visible);
}

// Each value type must read back unchanged. The checks cover 0.1 and 1/3 exactly, an integral
// float still tagged as a real, a string with quotes, a carriage return, a backslash and a
// non-ASCII character, and a list with an empty element.
TEST(ColumnStream, ValuesRoundTrip) {
  TValueWriter writer;
  writer.WriteInteger(-42);
  writer.WriteFloat(0.1);
  writer.WriteFloat(3);
  writer.WriteFloat(1.0 / 3);
  writer.WriteString("a \"quoted\"\r\\ line \u00B7");
  writer.WriteBoolean(true);
  writer.WriteStrings({"x", ""});
  TValueReader reader(writer.Text());
  EXPECT_EQ(reader.ReadInteger(), -42);
  EXPECT_EQ(reader.ReadFloat(), 0.1);
  // NextValue only peeks at the type tag; the following ReadFloat still gets the 3.
  EXPECT_EQ(reader.NextValue(), TValueType::vaReal);
  EXPECT_EQ(reader.ReadFloat(), 3);
  EXPECT_EQ(reader.ReadFloat(), 1.0 / 3);
  EXPECT_EQ(reader.ReadString(), QString("a \"quoted\"\r\\ line \u00B7"));
  EXPECT_TRUE(reader.ReadBoolean());
  EXPECT_EQ(reader.ReadStrings(), (QStringList{"x", ""}));
  EXPECT_TRUE(reader.AtEnd());
  TValueReader wrong("\"text\"");
  // Reading an integer where a string is stored throws EStreamError.
  EXPECT_THROW(wrong.ReadInteger(), EStreamError);
}

// Older column formats are still read. The old nested-table column expands to one template per
// choice of the choice column (three here), each referring to identifier i + 1. The old real
// column gets default 0 and grows to the table's two rows. Writing always uses the current
// FLOATCOLUMN2 and FLEXCOLUMN2 forms.
TEST(ColumnStream, OlderFormatsAreReadAndCurrentOnesWritten) {
  TGridTable table;
  table.SetRowCount(2);
  // A choice column, an old real column (units only, no default) and an old nested-table
  // column (one template identifier).
  TValueReader reader(
      "3 0 (\"Kind\") true false (\"a\" \"b\" \"c\")"
      " 2 (\"Depth\") true false false \"L2\""
      " 3 (\"Data\") true false \"\" 7");
  table.ReadColumns(reader);
  auto* depth = table.Column<TFloatColumn>(1);
  EXPECT_EQ(depth->UnitsString, "L2");
  EXPECT_EQ(depth->Default, 0);
  EXPECT_EQ(depth->Count(), 2);  // grown to the table's rows
  auto* nested = table.Column<TTableColumn>(2);
  ASSERT_EQ(nested->Templates().Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(nested->Templates().Element(i).ByIdentifier);
    EXPECT_EQ(nested->Templates().Element(i).value, i + 1);
  }
  TValueWriter writer;
  table.WriteColumns(writer);
  EXPECT_NE(writer.Text().find("\"FLOATCOLUMN2\" \"L2\" 0.0"), std::string::npos);
  EXPECT_NE(writer.Text().find("\"FLEXCOLUMN2\" (1 2 3)"), std::string::npos);

  // With HardwiredButton set, the old text with two choices and template 4 yields two templates.
  // Element 1 refers to table index 4 rather than to an identifier.
  TGridTable hardwired;
  hardwired.HardwiredButton = true;
  TValueReader old("2 0 (\"Kind\") true false (\"a\" \"b\") 3 (\"Data\") true false \"\" 4");
  hardwired.ReadColumns(old);
  const auto& templates = hardwired.Column<TTableColumn>(1)->Templates();
  ASSERT_EQ(templates.Count(), 2);
  EXPECT_FALSE(templates.Element(1).ByIdentifier);
  EXPECT_EQ(templates.GetTableIndex(1), 4);
}

// Stream errors name what failed. A non-number count is reported as such, an unknown column class
// 9 fails creating column 0, and a truncated second column fails with the column 1 prefix.
TEST(ColumnStream, ReadErrorsNameTheColumn) {
  auto error = [](const char* text) -> QString {
    TGridTable table;
    TValueReader reader(text);
    try {
      table.ReadColumns(reader);
    } catch (const EStreamError& e) {
      return e.Message();
    }
    return QString();
  };
  EXPECT_EQ(error("x"), "Error reading column count");
  EXPECT_EQ(error("1 9"), "Error occured when creating column 0: Error Column Class not defined");
  EXPECT_TRUE(error("2 1 (\"a\") true false 0 0 1 1 (\"b\") true")
                  .startsWith("Error occured when creating column 1: "));
}

}  // namespace
