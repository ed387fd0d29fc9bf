// Printing of the logbook: one print job in centimetres on A4 landscape, measured from the
// printable area, with the frame, header and footer of every sheet, and the word wrap of the
// printed tables.
//
// Each job gets a printer of its own from the program's printer seam and gives it up at its
// end, so there is no shared printer whose settings a job would have to save and put back.
#pragma once

#include "support/PrinterSeam.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

namespace zrm3logbuch {

// The lines of a text wrapped to a width (cm) under a text-width measure (cm): the text's own
// line breaks end lines; a line is filled with whole words (each keeps its trailing blank) as
// long as it stays no wider than the width; a word that alone is too wide is cut after as many
// characters as letters "X" fit. At least one line.
QStringList PrintWrapped(QString text, double width, const std::function<double(const QString&)>& textWidth);

class LogDruckJob {
public:
    LogDruckJob();

    // Starts the job (A4 landscape, Arial) under the hourglass; false when there is no printer or
    // it does not start. PrintEnd ends the job and the hourglass in every case.
    bool PrintBegin();
    // The frame of a sheet: header rule, title, logbook name, boat name ending at 27.5 cm, the
    // footer rules and texts. Leaves size 11, not bold. False when the job has failed.
    bool PrintPageFrame(const QString& title, const QString& logName, const QString& boatName, const QString& date);
    // A new sheet; false when that failed.
    bool NewPage();
    // Ends the job; false when it failed now or earlier (then nothing is left behind).
    bool PrintEnd();
    bool Ok() const { return job_.Ok(); }

    void PrintAt(const QString& text, double x, double y, bool bold);
    void Linie(double x1, double y1, double x2, double y2);
    void SetFontSize(double points);
    void SetLineWidth(double width);  // in the printer's pixels of the old screen scale
    double TextWidth(const QString& text);
    double TextHeight(const QString& text);
    // The wrapped lines printed from (x, y) one line height apart; the line count.
    int PrintLines(const QStringList& lines, double x, double y, bool bold, double lineHeight);

private:
    QPointF punkt(double x, double y) const;
    helmprint::PrintJob job_;
    QFont font_;
    QPointF ursprung_;  // the printable area's top left, device units
};

}  // namespace zrm3logbuch
