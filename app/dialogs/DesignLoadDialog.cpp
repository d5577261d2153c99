#include "dialogs/DesignLoadDialog.h"

#include "data/DataUnit.h"

namespace kelda {

DesignLoadDialog::DesignLoadDialog(TProgramData& project, QWidget* parent)
    : LoadingDialog(project, parent, "Specification of Design Load", "Enter the &design load", "F2",
                    &TProgramData::LPD, &TProgramData::PD) {}

}  // namespace kelda
