#include "dialogs/DesignLoadDialog.h"

#include "data/DataUnit.h"

namespace kelda {

DesignLoadDialog::DesignLoadDialog(QWidget* parent)
    : LoadingDialog(parent, "Specification of Design Load", "Enter the &design load", "F2",
                    &TProgramData::LPD, &TProgramData::PD) {}

}  // namespace kelda
