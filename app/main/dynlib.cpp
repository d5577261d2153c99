#include "main/dynlib.h"

#include <dlfcn.h>

#include <QFileInfo>

TDynamicLibrary::TDynamicLibrary(const QString& fileName, bool createOpened) : fFileName(fileName) {
  if (createOpened) Open();
}

TDynamicLibrary::~TDynamicLibrary() {
  Close();
}

void TDynamicLibrary::SetFileName(const QString& fileName) {
  Close();
  fFileName = fileName;
}

void TDynamicLibrary::Open() {
  if (IsOpen()) return;
  lastError_.clear();
  if (fFileName.isEmpty() || !QFileInfo(fFileName).isFile()) throw EFileNotFoundError();
  // A name with a folder is loaded from that file only, never searched for.
  const QByteArray path = QFileInfo(fFileName).absoluteFilePath().toLocal8Bit();
  dlerror();
  hLibModule = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!hLibModule) {
    const char* reason = dlerror();
    lastError_ = reason ? QString::fromLocal8Bit(reason) : QString();
    throw EInitError();
  }
}

void TDynamicLibrary::OpenFile(const QString& fileName) {
  SetFileName(fileName);
  Open();
}

void TDynamicLibrary::Close() {
  if (!hLibModule) return;
  dlclose(hLibModule);
  hLibModule = nullptr;
}

void* TDynamicLibrary::FindProcedure(const char* procName) const {
  if (!IsOpen()) throw EDLLNotOpenError();
  return dlsym(hLibModule, procName);
}
