#include "main/TextPrinting.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

bool RunPrintDialog(QPrinter& printer, QWidget* parent, const QString& suggestedPdf) {
  if (QPrinterInfo::availablePrinters().isEmpty() && !suggestedPdf.isEmpty() &&
      printer.outputFileName().isEmpty())
    printer.setOutputFileName(suggestedPdf);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}
