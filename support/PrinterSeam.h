// The program's one way to a printer.
//
// Whether a printer is installed and which printer a print job gets both come from one printer
// factory. The default factory answers "installed" when the system lists at least one printer
// (QPrinterInfo) and makes the system's default printer; tests replace it by one that prints
// into a PDF file.
//
// A PrintJob is one printout: it starts the printer, hands out the painter, moves to new pages
// and ends the job. Whatever fails on the way (the start, a new page, the end) aborts the whole
// job: the painter is closed and a file that the job itself created is removed, so that a failed
// printout never leaves half a document behind; a file that existed before the job (one that a
// printer prints into) stays. The job shows no messages; its caller reports
// the failure.
//
// Positions are given in millimetres from the paper's top left edge (the job prints on the full
// page); fonts keep their point sizes.
#pragma once

#include <QPageLayout>
#include <QPainter>
#include <QString>

#include <memory>

class QFont;
class QPrinter;

namespace helmprint {

class PrinterFactory {
public:
    virtual ~PrinterFactory() = default;
    // Whether a printer is installed at all.
    virtual bool PrinterVorhanden() const;
    // A printer for one job; null when none can be had.
    virtual std::unique_ptr<QPrinter> MakePrinter();
};

// Replaces the program's printer factory; null puts the default factory back.
void SetPrinterFactory(std::unique_ptr<PrinterFactory> factory);
PrinterFactory& CurrentPrinterFactory();

// Whether the program can print: the current factory's answer.
bool PrinterVorhanden();

class PrintJob {
public:
    explicit PrintJob(QPageLayout::Orientation orientation = QPageLayout::Portrait,
                      const QString& documentName = {});
    // A job that was neither ended nor aborted is aborted.
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Starts the job; false (nothing left behind) when there is no printer or it does not start.
    bool Begin();
    // The painter of the running job, in the printer's device units.
    QPainter& painter() { return painter_; }
    QPrinter* printer() const { return printer_.get(); }
    bool Active() const { return active_; }
    // False once something failed; the job is then aborted.
    bool Ok() const { return !failed_; }

    // A new page; false when that failed (the job is aborted, every later call does nothing).
    bool NewPage();
    // Ends the job; false when it failed now or earlier (the job is aborted).
    bool End();
    // Drops the job and the file it created.
    void Abort();

    // ---- millimetres -------------------------------------------------------------------------
    // Millimetres in device units across and down.
    double MmX(double mm) const;
    double MmY(double mm) const;
    // Prints the text with its top left corner at (x, y) millimetres in the painter's font.
    void TextAt(double xMm, double yMm, const QString& text);
    // The width of the text in the painter's font, millimetres.
    double TextWidthMm(const QString& text) const;

private:
    void fail();

    QPageLayout::Orientation orientation_;
    QString documentName_;
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QString outputFile_;
    bool outputFileOurs_ = false;
    bool active_ = false;
    bool failed_ = false;
};

}  // namespace helmprint
