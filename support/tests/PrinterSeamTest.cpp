// The printer seam: "no printer", a job printed into a PDF and read back, and the failures that
// abort a job (a printer that does not start, a failing page, a job dropped unfinished), none
// of which leaves a file of its own behind, nor removes a file that was there before.
#include "support/PrinterSeam.h"
#include "testing/PdfPrint.h"
#include "testing/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <gtest/gtest.h>

namespace {

using helmprint::PrintJob;
using helmtest::PdfPrinterFactory;
using helmtest::ScopedPdfPrinter;

class PrinterSeamTest : public helmtest::TempDirTest {
protected:
    QString pdf() const { return path(QStringLiteral("job.pdf")); }
    // A job of `pages` pages with one word on each, at (10 + page, 20) mm.
    bool printPages(int pages, bool& newPageFailed)
    {
        PrintJob job(QPageLayout::Landscape, QStringLiteral("Probe"));
        if (!job.Begin())
            return false;
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(12);
        job.painter().setFont(f);
        newPageFailed = false;
        for (int page = 1; page <= pages; ++page) {
            if (page > 1 && !job.NewPage()) {
                newPageFailed = true;
                EXPECT_FALSE(job.Ok());
                EXPECT_FALSE(job.Active());
                return job.End();
            }
            job.TextAt(10 + page, 20, QStringLiteral("Seite%1").arg(page));
        }
        return job.End();
    }
};

}  // namespace

TEST_F(PrinterSeamTest, NoPrinterInstalledStartsNoJob)
{
    ScopedPdfPrinter printer({pdf(), 0, false});
    EXPECT_FALSE(helmprint::PrinterVorhanden());
    PrintJob job;
    EXPECT_FALSE(job.Begin());
    EXPECT_FALSE(job.Ok());
    EXPECT_FALSE(job.End());
    EXPECT_FALSE(QFileInfo::exists(pdf()));
}

TEST_F(PrinterSeamTest, PrintsPagesInMillimetresFromThePaperEdge)
{
    ScopedPdfPrinter printer({pdf()});
    ASSERT_TRUE(helmprint::PrinterVorhanden());
    bool failed = true;
    ASSERT_TRUE(printPages(2, failed));
    EXPECT_FALSE(failed);
    const auto words = helmtest::PdfWords(pdf());
    ASSERT_EQ(words.size(), 2u) << "pdftotext (poppler-utils) reads the file";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(words[i].page, i + 1);
        EXPECT_EQ(words[i].text, QStringLiteral("Seite%1").arg(i + 1));
        EXPECT_NEAR(words[i].x0, 11 + i, 0.5);
        EXPECT_NEAR(words[i].y0, 20, 0.5);
    }
}

TEST_F(PrinterSeamTest, TextWidthIsMeasuredInTheFontInMillimetres)
{
    ScopedPdfPrinter printer({pdf()});
    PrintJob job(QPageLayout::Landscape);
    ASSERT_TRUE(job.Begin());
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    job.painter().setFont(f);
    const double wp = job.TextWidthMm(QStringLiteral("WP"));
    EXPECT_GT(wp, 4.0);
    EXPECT_LT(wp, 9.0);
    EXPECT_NEAR(job.TextWidthMm(QStringLiteral("WPWP")), 2 * wp, 0.2);
    // Landscape A4: 297 mm across.
    EXPECT_NEAR(job.MmX(297) / job.printer()->logicalDpiX() * 25.4, 297, 1e-9);
    EXPECT_TRUE(job.End());
}

// Every failure aborts the whole job, and the file it was writing is gone.
TEST_F(PrinterSeamTest, AFailedJobLeavesNoFile)
{
    {
        SCOPED_TRACE("the move to page 2 fails");
        ScopedPdfPrinter printer({pdf(), 2});
        bool failed = false;
        EXPECT_FALSE(printPages(3, failed));
        EXPECT_TRUE(failed);
        EXPECT_FALSE(QFileInfo::exists(pdf()));
    }
    {
        SCOPED_TRACE("a job dropped before its end");
        ScopedPdfPrinter printer({pdf()});
        {
            PrintJob job;
            ASSERT_TRUE(job.Begin());
            job.TextAt(10, 10, QStringLiteral("halb"));
        }
        EXPECT_FALSE(QFileInfo::exists(pdf()));
    }
    {
        SCOPED_TRACE("a printer that cannot start");
        const QString missing = path(QStringLiteral("fehlt/job.pdf"));
        ScopedPdfPrinter printer({missing});
        PrintJob job;
        EXPECT_FALSE(job.Begin());
        EXPECT_FALSE(job.NewPage());
        EXPECT_FALSE(job.End());
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
    {
        // The file a printer prints into was there before the job: it is the user's and stays.
        SCOPED_TRACE("an aborted job on a file that existed before");
        {
            QFile f(pdf());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("vorher");
        }
        ScopedPdfPrinter printer({pdf(), 2});
        bool failed = false;
        EXPECT_FALSE(printPages(3, failed));
        EXPECT_TRUE(failed);
        EXPECT_TRUE(QFileInfo::exists(pdf()));
        QFile::remove(pdf());
    }
    {
        SCOPED_TRACE("the next job after a failure prints again");
        ScopedPdfPrinter printer({pdf()});
        bool failed = true;
        EXPECT_TRUE(printPages(1, failed));
        EXPECT_TRUE(QFileInfo::exists(pdf()));
    }
}
