// The item model of a table: headings with units, choice names, values as the grid shows
// them, entries through setData with the grid's checks, and rows added and removed.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "data/ColumnTypes.h"
#include "data/DataUnit.h"
#include "data/TableModel.h"

namespace {

class TableModelTest : public ::testing::Test {
 protected:
  TProjectTables tables;
  TProgramData project{tables};
  TGridTable& d = *tables.D;
};

QStringList HeadingLines(const TGridTableModel& model, int column) {
  return model.headerData(column, Qt::Horizontal, TGridTableModel::HeadingLinesRole).toStringList();
}

TEST_F(TableModelTest, SoilLayersAsTheGridShowsThem) {
  TSoilLayerModel model(project);
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.columnCount(), 5);  // resistance factors hidden with ASD
  EXPECT_EQ(model.HeadingRows(), 2);
  EXPECT_EQ(model.TopLeft(), "Layer");
  EXPECT_EQ(HeadingLines(model, 1), (QStringList{"Depth at Bottom ", "of each Layer (ft)  "}));
  EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Max. Side \nFriction (lbs/ft^2)  ");
  EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), "1");
  const QModelIndex type = model.index(0, 0);
  EXPECT_EQ(model.data(type).toString(), "sand (FHWA Spec.)");
  EXPECT_EQ(model.data(type, Qt::EditRole).toInt(), 1);
  const QStringList names = model.data(type, TGridTableModel::ChoiceNamesRole).toStringList();
  ASSERT_EQ(names.size(), 10);
  EXPECT_EQ(names[3], "strong rock (FHWA - use either side friction or end ");
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "0");
  const QModelIndex layerData = model.index(0, 2);
  EXPECT_EQ(model.data(layerData).toString(), "1: Sand (FHWA Spec.)");
  EXPECT_FALSE(model.flags(layerData) & Qt::ItemIsEditable);
  EXPECT_FALSE(model.setData(layerData, "1"));

  // A choice from the list gives the layer the new soil's default parameters; its depth,
  // limits and factors stay.
  project.SoilLayers[0].bottom = 20;
  project.SoilLayers[0].unitWeight = {110, 115};
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  EXPECT_TRUE(model.setData(type, 2));
  const TProjectLayer& clay = project.SoilLayers[0];
  EXPECT_EQ(clay.code, kelda::kClay);
  EXPECT_EQ(clay.bottom, 20);
  EXPECT_EQ(clay.unitWeight, (kelda::EndPair{0, 0}));
  EXPECT_EQ(model.data(layerData).toString(), "1: Clay (FHWA Spec.)");
  EXPECT_EQ(model.NestedTable(layerData), nullptr);  // no table holds the layer's values
  EXPECT_EQ(changed.size(), 1);
  EXPECT_TRUE(d.Changed());

  // Units and design method reach the headings and the columns shown.
  project.SetUnits(2);
  project.SetDesignMethod(1);
  model.Refresh();
  EXPECT_EQ(HeadingLines(model, 1).value(1), "of each Layer (m)  ");
  EXPECT_EQ(HeadingLines(model, 3).value(1), "Friction (kN/m^2)  ");
  ASSERT_EQ(model.columnCount(), 7);
  EXPECT_EQ(HeadingLines(model, 6), (QStringList{"LRFD Resistance Factor", "(End Bearing)"}));
  EXPECT_EQ(model.data(model.index(0, 6)).toString(), "1");
  EXPECT_TRUE(model.setData(model.index(0, 1), "2*3.5"));
  EXPECT_EQ(project.SoilLayers[0].bottom, 7);
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "7");
}

TEST_F(TableModelTest, RefusedEntriesKeepTheValueHeld) {
  TLayerParameterModel model(project, 0);
  const TGridTable& sand = model.Table();
  const TProjectLayer& layer = project.SoilLayers[0];
  EXPECT_EQ(model.WindowTitle(), "Sand (FHWA Spec.)  1");
  EXPECT_EQ(model.columnCount(), 8);
  EXPECT_EQ(model.TopLeft(), "Location, 1=Top, 2=Bottom");
  EXPECT_EQ(HeadingLines(model, 0).last(), sand.GetColumn(0)->GetDisplayHeadings(1));
  EXPECT_TRUE(HeadingLines(model, 0).last().endsWith(" (lbs/ft^3)  "));
  const QModelIndex weight = model.index(0, 0);
  const QModelIndex blows = model.index(1, 2);
  EXPECT_TRUE(model.setData(weight, "2*60"));  // expressions are evaluated
  EXPECT_EQ(layer.unitWeight[kelda::kTop], 120);
  EXPECT_EQ(model.data(weight).toString(), "120");
  EXPECT_TRUE(model.setData(blows, "2*25"));
  EXPECT_EQ(layer.blowCount[kelda::kBottom], 50);
  EXPECT_TRUE(d.Changed());

  QSignalSpy refused(&model, &TGridTableModel::entryRefused);
  const struct {
    QModelIndex index;
    const char* entry;
    const char* message;
  } cases[] = {
      {weight, "", "Entry cannot be blank."},
      {weight, "abc", "abc is not a valid number."},
      {weight, "1/0", "1/0 is not a valid number."},
      {blows, "12.5", "Entry must be an integer."},
      {blows, "150", "Entry must be between 0 and 100."},
      {blows, "-1", "Entry must be between 0 and 100."},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(model.setData(c.index, QString(c.entry))) << c.entry;
    EXPECT_EQ(model.LastError(), c.message) << c.entry;
  }
  ASSERT_EQ(refused.size(), 6);
  EXPECT_EQ(refused.last().at(0).toString(), "Entry must be between 0 and 100.");
  EXPECT_EQ(layer.unitWeight[kelda::kTop], 120);
  EXPECT_EQ(layer.blowCount[kelda::kBottom], 50);
  EXPECT_EQ(model.data(blows).toString(), "50");
  // A whole number within a hair of an integer is taken as that integer.
  EXPECT_TRUE(model.setData(blows, "20.00000000001"));
  EXPECT_EQ(layer.blowCount[kelda::kBottom], 20);
  EXPECT_TRUE(model.setData(blows, "50"));
  EXPECT_TRUE(model.setData(blows, "50"));  // the value held: nothing to check
  EXPECT_TRUE(model.LastError().isEmpty());

  // The two rows of a parameter table are fixed.
  EXPECT_FALSE(model.insertRows(2, 1));
  EXPECT_FALSE(model.removeRows(0, 1));
  EXPECT_EQ(model.rowCount(), 2);
}

// The choice of a parameter grid (the weak rock interface condition) and the sand method.
TEST_F(TableModelTest, ParameterChoicesAndWholeNumbers) {
  project.ChangeSoilModel(0, kelda::kWeakRock);
  TLayerParameterModel weakRock(project, 0);
  const QModelIndex condition = weakRock.index(1, 1);
  // A new soil model carries no interface condition: none is chosen.
  EXPECT_EQ(weakRock.data(condition, Qt::EditRole).toInt(), 0);
  EXPECT_TRUE(weakRock.setData(condition, 3));
  EXPECT_EQ(project.SoilLayers[0].interfaceCondition[kelda::kBottom], 3);
  EXPECT_EQ(weakRock.data(condition).toString(), "Rough Surface w/open joints");
  EXPECT_FALSE(weakRock.setData(condition, "2.5"));
  EXPECT_EQ(weakRock.LastError(), "Value must be an integer.");

  // The layer given another soil model: the grid shows nothing and closes.
  TSoilLayerModel layers(project);
  layers.setData(layers.index(0, 0), 1);
  EXPECT_EQ(weakRock.rowCount(), 0);  // its layer is sand now

  TLayerParameterModel sand(project, 0);
  EXPECT_TRUE(sand.setData(sand.index(0, 5), "2"));  // the side-friction method at the top
  EXPECT_EQ(project.SoilLayers[0].sideFrictionMethod, (kelda::EndPair{2, 1}));
  EXPECT_EQ(project.Layers()[0].sandMethod, kelda::kKoMethod);  // the bottom's is the layer's
}

TEST_F(TableModelTest, RowsInsertedAndRemovedWithinTheLimits) {
  TSoilLayerModel model(project);
  project.SoilLayers[0].bottom = 10;
  d.ResetChanged();
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  ASSERT_TRUE(model.insertRows(0, 1));
  ASSERT_EQ(inserted.size(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 0);
  EXPECT_EQ(inserted[0][2].toInt(), 0);
  EXPECT_TRUE(d.Changed());
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), "10");
  EXPECT_EQ(model.data(model.index(1, 2)).toString(), "2: Sand (FHWA Spec.)");
  EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), "2");
  EXPECT_FALSE(model.insertRows(3, 1));  // beyond the last row
  ASSERT_TRUE(model.removeRows(0, 1));
  ASSERT_EQ(removed.size(), 1);
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "10");
  EXPECT_EQ(model.data(model.index(0, 2)).toString(), "1: Sand (FHWA Spec.)");
  EXPECT_FALSE(model.removeRows(0, 1));  // MinRows 1
  ASSERT_TRUE(model.insertRows(1, 39));
  EXPECT_EQ(project.SoilLayers.size(), 40u);
  EXPECT_FALSE(model.insertRows(40, 1));  // MaxRows 40
  EXPECT_EQ(inserted.size(), 2);
  EXPECT_EQ(removed.size(), 1);
}

// The depths of additional t-z curves are the project's values; the table gives the column.
TEST_F(TableModelTest, TzDepthsOfTheProjectWithTheColumnOfTheirTable) {
  TTzDepthModel model(project);
  TGridTable& depths = *tables.TblTZDepth;
  EXPECT_EQ(&model.Table(), &depths);
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(HeadingLines(model, 0), QStringList{"Depth (ft)  "});
  const QModelIndex first = model.index(0, 0);
  EXPECT_TRUE(model.setData(first, "2*6.25"));
  EXPECT_EQ(project.TzDepths, std::vector<double>{12.5});
  EXPECT_EQ(model.data(first).toString(), "12.5");
  EXPECT_TRUE(depths.Changed());
  EXPECT_FALSE(model.setData(first, "abc"));
  EXPECT_EQ(model.LastError(), "abc is not a valid number.");
  EXPECT_EQ(project.TzDepths, std::vector<double>{12.5});

  ASSERT_TRUE(model.insertRows(0, 1));  // a new depth takes the column's default
  EXPECT_EQ(project.TzDepths, (std::vector<double>{0, 12.5}));
  ASSERT_TRUE(model.insertRows(2, 48));
  EXPECT_FALSE(model.insertRows(50, 1));  // MaxRows 50
  ASSERT_TRUE(model.removeRows(0, 49));
  EXPECT_EQ(project.TzDepths, std::vector<double>{0});
  EXPECT_FALSE(model.removeRows(0, 1));  // MinRows 1
  EXPECT_EQ(depths.RowCount(), 0);       // the table holds no depths

  // A unit switch converts the depths as the column's unit (ft to m) and back.
  project.TzDepths = {10, 33.3};
  project.SetUnits(2);
  model.Refresh();
  EXPECT_EQ(HeadingLines(model, 0), QStringList{"Depth (m)  "});
  EXPECT_EQ(project.TzDepths[0], 10 * UnitConversionFactor(1, 2, "L2"));
  EXPECT_NEAR(project.TzDepths[1], 10.14984, 1e-9);
  project.SetUnits(1);
  EXPECT_NEAR(project.TzDepths[1], 33.3, 1e-12);
}

TEST(TableModel, RowGroupsAreInsertedAndRemovedWhole) {
  TGridTable table;
  table.SetRowGroup(2);
  table.AddColumn(&TFloatColumn::New);
  table.SetRowCount(2);
  TGridTableModel model(table);
  EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), "1");
  EXPECT_FALSE(model.insertRows(1, 2));  // inside a group
  EXPECT_FALSE(model.insertRows(2, 1));  // part of a group
  ASSERT_TRUE(model.insertRows(2, 2));
  EXPECT_EQ(table.RowCount(), 4);
  EXPECT_EQ(model.headerData(2, Qt::Vertical).toString(), "2");
  EXPECT_EQ(model.headerData(3, Qt::Vertical).toString(), "2");
  EXPECT_FALSE(model.removeRows(1, 2));
  ASSERT_TRUE(model.removeRows(0, 2));
  EXPECT_EQ(table.RowCount(), 2);
}

}  // namespace
