/*
 * Satisfies the declaration with an empty body that ignores both arguments.
 */
#include "pdf_printer.h"

void printToPdf(QPrinter*, const QString&) {}
