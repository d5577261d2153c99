#include "dialogs/SoilLayers.h"

namespace kelda {

TDlgSoilLayers::TDlgSoilLayers(QWidget* parent) : TInputDialog(parent) {}
void TDlgSoilLayers::FormActivate() {}
void TDlgSoilLayers::WriteBack() {}

}  // namespace kelda
