// A written workbook as an independent reader sees it: sheets, cells and
// charts, read by readback.py (openpyxl and the chart parts) into JSON.
#pragma once

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>

inline QJsonObject ReadWorkbook(const QString& path) {
  QProcess reader;
  reader.start("/usr/bin/python3",
               {QString(KELDA_SOURCE_DIR) + "/tests/app/export/readback.py", path});
  EXPECT_TRUE(reader.waitForFinished(60000));
  EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// The value of one cell ("A1") of a sheet; undefined when the cell is empty.
inline QJsonValue Cell(const QJsonObject& book, const QString& sheet, const QString& ref) {
  return book.value("cells").toObject().value(sheet).toObject().value(ref).toObject().value("v");
}
