// Printing of the program's text windows (the report viewer, the results
// summary) through the print dialog.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

// Shows the print dialog for `printer` over `parent` and returns true when the
// user chose to print. With no printer installed the dialog proposes the PDF
// file `suggestedPdf` (when given), so that there is always somewhere to print.
bool RunPrintDialog(QPrinter& printer, QWidget* parent, const QString& suggestedPdf);
