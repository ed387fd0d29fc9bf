// Printing in tests: a printer factory that prints into a PDF file (optionally failing at a
// chosen page, or standing for "no printer installed"), put in place for one test's lifetime,
// and the words of a printed PDF with their positions, read back by pdftotext -bbox
// (poppler-utils).
#pragma once

#include "support/PrinterSeam.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <memory>
#include <vector>

namespace helmtest {

class PdfPrinterFactory : public helmprint::PrinterFactory {
public:
    struct Options {
        QString file;            // the PDF written
        int failAtPage = 0;      // the new page that fails (2 = the move to page 2); 0 none
        bool installed = true;   // false: no printer is installed
    };
    explicit PdfPrinterFactory(Options o) : o_(std::move(o)) {}

    bool PrinterVorhanden() const override { return o_.installed; }
    std::unique_ptr<QPrinter> MakePrinter() override
    {
        if (!o_.installed)
            return nullptr;
        auto p = std::make_unique<FailingPrinter>(o_.failAtPage);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(o_.file);
        p->setPageSize(QPageSize(QPageSize::A4));
        return p;
    }

private:
    class FailingPrinter : public QPrinter {
    public:
        explicit FailingPrinter(int failAt) : QPrinter(QPrinter::HighResolution), failAt_(failAt) {}
        bool newPage() override
        {
            ++page_;
            if (failAt_ > 0 && page_ >= failAt_)
                return false;
            return QPrinter::newPage();
        }

    private:
        int failAt_;
        int page_ = 1;
    };
    Options o_;
};

// Puts a PDF printer factory in place and the default one back at its end.
class ScopedPdfPrinter {
public:
    explicit ScopedPdfPrinter(PdfPrinterFactory::Options o)
    {
        helmprint::SetPrinterFactory(std::make_unique<PdfPrinterFactory>(std::move(o)));
    }
    ~ScopedPdfPrinter() { helmprint::SetPrinterFactory(nullptr); }
    ScopedPdfPrinter(const ScopedPdfPrinter&) = delete;
    ScopedPdfPrinter& operator=(const ScopedPdfPrinter&) = delete;
};

// One printed word: its page (from 1) and its box in millimetres from the page's top left.
struct PdfWord {
    int page = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    QString text;
};

// The words of a PDF in reading order; empty when the file cannot be read.
inline std::vector<PdfWord> PdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression token(
        QStringLiteral(R"re(<page\b|<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    constexpr double mm = 25.4 / 72.0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.push_back({page, m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm,
                         m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm, text});
    }
    return words;
}

}  // namespace helmtest
