// Loading a shared library at run time and finding its procedures.
#pragma once

#include <QString>
#include <stdexcept>

// Errors of the library loader.
class EDLLError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The library was found but could not be loaded or initialised.
class EInitError : public EDLLError {
 public:
  EInitError() : EDLLError("Library failed to properly initialize") {}
};
// No library file of that name.
class EFileNotFoundError : public EDLLError {
 public:
  EFileNotFoundError() : EDLLError("Library could not be located") {}
};
// A procedure was asked for while no library is loaded.
class EDLLNotOpenError : public EDLLError {
 public:
  EDLLNotOpenError() : EDLLError("Library is not open") {}
};

class TDynamicLibrary {
 public:
  TDynamicLibrary() = default;
  // Sets the file name and, with createOpened, loads the library.
  explicit TDynamicLibrary(const QString& fileName, bool createOpened = false);
  ~TDynamicLibrary();
  TDynamicLibrary(const TDynamicLibrary&) = delete;
  TDynamicLibrary& operator=(const TDynamicLibrary&) = delete;

  const QString& FileName() const { return fFileName; }
  // Closes an open library first.
  void SetFileName(const QString& fileName);
  bool IsOpen() const { return hLibModule != nullptr; }

  // Loads the library (nothing when open). Throws EFileNotFoundError when the
  // file does not exist, EInitError when it cannot be loaded; the loader's
  // own explanation is then in LastError().
  void Open();
  void OpenFile(const QString& fileName);
  // Unloads the library if one is loaded.
  void Close();
  // Address of an exported procedure, or nullptr when the library has none of
  // that name. Throws EDLLNotOpenError when no library is loaded.
  void* FindProcedure(const char* procName) const;
  const QString& LastError() const { return lastError_; }

 private:
  QString fFileName;
  void* hLibModule = nullptr;
  QString lastError_;
};
