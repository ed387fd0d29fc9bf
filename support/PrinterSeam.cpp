/*
 * Runs a printout from choosing the printer to closing or discarding the document. A replaceable
 * factory, held in one slot for the whole program, supplies the printer; a job then owns that
 * printer and paints on it. Begin() must succeed before pages or text have an effect, and End()
 * completes the output. Failures after a printer was obtained go through one cleanup routine,
 * which the destructor also reaches for a job still running.
 */
#include "support/PrinterSeam.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>

namespace helmprint {

namespace {

std::unique_ptr<PrinterFactory>& factorySlot()
{
    static std::unique_ptr<PrinterFactory> factory = std::make_unique<PrinterFactory>();
    return factory;
}

}  // namespace

bool PrinterFactory::PrinterVorhanden() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::unique_ptr<QPrinter> PrinterFactory::MakePrinter()
{
    if (!PrinterVorhanden())
        return nullptr;
    return std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
}

void SetPrinterFactory(std::unique_ptr<PrinterFactory> factory)
{
    // The slot is never left null, so CurrentPrinterFactory() can dereference it unchecked. The
    // previous factory is destroyed here; a reference to it must not be kept across this call.
    factorySlot() = factory ? std::move(factory) : std::make_unique<PrinterFactory>();
}

PrinterFactory& CurrentPrinterFactory()
{
    return *factorySlot();
}

bool PrinterVorhanden()
{
    return CurrentPrinterFactory().PrinterVorhanden();
}

// ---- print job -------------------------------------------------------------------------------

PrintJob::PrintJob(QPageLayout::Orientation orientation, const QString& documentName)
    : orientation_(orientation), documentName_(documentName)
{
}

// Members are destroyed in reverse order of declaration, so painter_ goes before the printer_ it
// paints on.
PrintJob::~PrintJob()
{
    if (active_)
        Abort();
}

bool PrintJob::Begin()
{
    // A failed job cannot be started again; another attempt needs a new PrintJob.
    if (active_ || failed_)
        return false;
    printer_ = CurrentPrinterFactory().MakePrinter();
    if (!printer_) {
        failed_ = true;
        return false;
    }
    printer_->setFullPage(true);
    printer_->setPageOrientation(orientation_);
    if (!documentName_.isEmpty())
        printer_->setDocName(documentName_);
    // Must be settled before painter_.begin(), which may create the file and make it look like one
    // that was there before.
    outputFile_ = printer_->outputFileName();
    // A file that was there before the job (the file a printer prints into) is the user's: an
    // aborted job leaves it alone and removes only a file it created itself.
    outputFileOurs_ = !outputFile_.isEmpty() && !QFile::exists(outputFile_);
    if (!painter_.begin(printer_.get())) {
        // A printer that does not start may still have created its output file.
        fail();
        return false;
    }
    active_ = true;
    return true;
}

bool PrintJob::NewPage()
{
    if (!active_)
        return false;
    if (!printer_->newPage()) {
        fail();
        return false;
    }
    return true;
}

bool PrintJob::End()
{
    if (!active_)
        return false;
    active_ = false;
    if (!painter_.end()) {
        fail();
        return false;
    }
    return !failed_;
}

void PrintJob::Abort()
{
    fail();
}

void PrintJob::fail()
{
    failed_ = true;
    // Abort comes before the painter's end, which would otherwise finish the document normally.
    // The file is removed last, when both are done with it.
    if (printer_)
        printer_->abort();
    if (painter_.isActive())
        painter_.end();
    active_ = false;
    if (outputFileOurs_)
        QFile::remove(outputFile_);
    outputFileOurs_ = false;
}

double PrintJob::MmX(double mm) const
{
    // 25.4 mm are one inch: at 600 dpi, 10 mm give about 236.2 units. Without a printer the result
    // is 0.
    return printer_ ? mm * printer_->logicalDpiX() / 25.4 : 0.0;
}

double PrintJob::MmY(double mm) const
{
    return printer_ ? mm * printer_->logicalDpiY() / 25.4 : 0.0;
}

void PrintJob::TextAt(double xMm, double yMm, const QString& text)
{
    if (!active_)
        return;
    const QFontMetricsF fm(painter_.font(), printer_.get());
    // drawText() takes the baseline, so the ascent, measured at the printer's resolution, moves
    // the text's top edge to yMm.
    painter_.drawText(QPointF(MmX(xMm), MmY(yMm) + fm.ascent()), text);
}

double PrintJob::TextWidthMm(const QString& text) const
{
    if (!printer_)
        return 0.0;
    const QFontMetricsF fm(painter_.font(), printer_.get());
    return fm.horizontalAdvance(text) * 25.4 / printer_->logicalDpiX();
}

}  // namespace helmprint
