/*
 * Only configures the caller's printer; output starts later, when something paints on it.
 */
#include <QPageSize>
#include <QPrinter>

#include "pdf_printer.h"

void printToPdf(QPrinter* printer, const QString& file)
{
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A5));
}
