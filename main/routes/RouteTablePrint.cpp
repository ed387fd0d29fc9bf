// The route table on paper (clsRoute::Drucken).
#include "main/routes/clsRoute.h"
#include "main/routes/modRouten.h"

#include "support/PrinterSeam.h"

#include <QMessageBox>
#include <QPrinter>
#include <QStringList>

#include <array>
#include <cmath>

namespace {

// Left edges of the six columns, millimetres.
constexpr std::array<int, 6> kSpalteX = {10, 25, 45, 75, 110, 145};
constexpr int kTitelY = 20;
constexpr int kErsteKopfzeileY = 35;
constexpr int kZeilenabstand = 6;
constexpr int kSeitenende = 190;

constexpr double kRandRechts = 10.0;

int Ganz(double mm)
{
    return static_cast<int>(std::nearbyint(mm));
}

// The text in lines no wider than the width: broken between words, and a word wider than the
// column within the word. Never empty (an empty text gives one empty line).
QStringList Umbrechen(const helmprint::PrintJob& job, const QString& text, double breiteMm)
{
    QStringList zeilen;
    QString zeile;
    const auto passt = [&](const QString& t) { return job.TextWidthMm(t) <= breiteMm; };
    for (const QString& wort : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString mit = zeile.isEmpty() ? wort : zeile + QLatin1Char(' ') + wort;
        if (passt(mit)) {
            zeile = mit;
            continue;
        }
        if (!zeile.isEmpty())
            zeilen << zeile;
        zeile.clear();
        for (const QChar c : wort) {
            if (!zeile.isEmpty() && !passt(zeile + c)) {
                zeilen << zeile;
                zeile.clear();
            }
            zeile += c;
        }
    }
    if (!zeile.isEmpty() || zeilen.isEmpty())
        zeilen << zeile;
    return zeilen;
}

}  // namespace

bool clsRoute::Drucken()
{
    if (!helmprint::PrinterVorhanden())
        return false;
    const auto text = [this](int id) { return routes::RouteText(env_, id, QStringLiteral("x?x")); };
    const auto melden = [this](int icon, const QString& title, const QString& t) {
        if (env_.message)
            env_.message(icon, title, t);
    };

    if (strRoutenName_.isEmpty())
        strRoutenName_ = QStringLiteral("nichtgespeicherte Route");

    helmprint::PrintJob job(QPageLayout::Landscape, strRoutenName_);
    const bool gedruckt = [&] {
        if (!job.Begin())
            return false;
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(12);
        font.setBold(true);
        font.setUnderline(true);
        job.painter().setFont(font);
        job.TextAt(10, kTitelY, strRoutenName_);
        font.setUnderline(false);
        job.painter().setFont(font);

        int y = kErsteKopfzeileY;
        const int wpBreite = Ganz(job.TextWidthMm(text(routes::kRoutenSpaltenTexte[0])));
        // The name column reaches to the right margin; a longer name wraps within it, and its
        // row takes a line of 6 mm for every line of the name.
        const double papierBreite = job.printer()->pageLayout().fullRect(QPageLayout::Millimeter).width();
        const double nameBreite = papierBreite - kRandRechts - kSpalteX[5];
        const qint32 n = NoPoint();
        for (qint32 i = 0; i < n; ++i) {
            std::array<QString, 6> cells;
            const bool punkt = routes::RouteCells(*this, env_.ka, i, cells);
            const QStringList name = punkt ? Umbrechen(job, cells[5], nameBreite) : QStringList();
            const int weitere = name.isEmpty() ? 0 : int(name.size()) - 1;
            // A row that would run past the page end starts a new page (a one-line row: as
            // soon as its y lies beyond 190).
            if (y > kSeitenende || (y + weitere * kZeilenabstand > kSeitenende && y > kTitelY + kZeilenabstand)) {
                if (!job.NewPage())
                    return false;
                y = kTitelY;
            }
            if (y == kTitelY || i == 0) {
                font.setBold(true);
                job.painter().setFont(font);
                for (size_t c = 0; c < kSpalteX.size(); ++c)
                    job.TextAt(kSpalteX[c], y, text(routes::kRoutenSpaltenTexte[c]));
                font.setBold(false);
                job.painter().setFont(font);
                y += kZeilenabstand;
            }
            if (punkt) {
                // The number centred under the heading "WP".
                job.TextAt(10 + Ganz((wpBreite - job.TextWidthMm(cells[0])) / 2.0), y, cells[0]);
                for (size_t c = 1; c < 5; ++c)
                    job.TextAt(kSpalteX[c], y, cells[c]);
                for (const QString& zeile : name) {
                    job.TextAt(kSpalteX[5], y, zeile);
                    y += kZeilenabstand;
                }
                y -= kZeilenabstand;
            }
            y += kZeilenabstand;
        }
        return job.End();
    }();

    if (!gedruckt) {
        // Whatever failed, the job was aborted as a whole: nothing half printed stays behind.
        job.Abort();
        melden(QMessageBox::Critical, text(541), text(1720));
        return false;
    }
    melden(QMessageBox::Information, text(541), text(540));
    return true;
}
