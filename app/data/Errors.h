// Failures of the window program's data layer. Each carries the message text that is shown
// to the user in an information box.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

class EKeldaError : public std::exception {
 public:
  explicit EKeldaError(QString message) : fMessage(std::move(message)), fUtf8(fMessage.toUtf8()) {}
  const QString& Message() const { return fMessage; }
  const char* what() const noexcept override { return fUtf8.constData(); }

 private:
  QString fMessage;
  QByteArray fUtf8;
};

// Wrong use of a table: wrong cell type, bad index, broken column definitions.
class ETableError : public EKeldaError {
 public:
  using EKeldaError::EKeldaError;
};

// An entry typed into a table cell cannot be stored; the editing window shows it and keeps
// the cell selected.
class EEntryError : public ETableError {
 public:
  using ETableError::ETableError;
};

// A column stream or table resource that cannot be read.
class EStreamError : public EKeldaError {
 public:
  using EKeldaError::EKeldaError;
};

// A file that cannot be opened, read or written.
class EInOutError : public EKeldaError {
 public:
  using EKeldaError::EKeldaError;
};
