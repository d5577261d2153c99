#include "dialogs/ShafLoad.h"

#include "data/DataUnit.h"

namespace kelda {

TfrmDesignLoad::TfrmDesignLoad(QWidget* parent)
    : TLoadingDialog(parent, "Specification of Design Load", "Enter the &design load", "F2",
                     &TProgramData::LPD, &TProgramData::PD) {}

}  // namespace kelda
