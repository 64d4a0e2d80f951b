#pragma once

#include <QString>

class QPrinter;

// Sets the printer up as a user choosing a PDF file of A5 pages in the print dialog would. Where
// this Qt has no printing there is no printer to set up, and nothing is done.
void printToPdf(QPrinter* printer, const QString& file);
