// The route table on paper (clsRoute::Drucken).
#include "main/routes/clsRoute.h"
#include "main/routes/modRouten.h"

#include "support/PrinterSeam.h"

#include <QMessageBox>

#include <array>
#include <cmath>

namespace {

// Left edges of the six columns, millimetres.
constexpr std::array<int, 6> kSpalteX = {10, 25, 45, 75, 110, 145};
constexpr int kTitelY = 20;
constexpr int kErsteKopfzeileY = 35;
constexpr int kZeilenabstand = 6;
constexpr int kSeitenende = 190;

int Ganz(double mm)
{
    return static_cast<int>(std::nearbyint(mm));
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
        const qint32 n = NoPoint();
        for (qint32 i = 0; i < n; ++i) {
            if (y > kSeitenende) {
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
            std::array<QString, 6> cells;
            if (routes::RouteCells(*this, env_.ka, i, cells)) {
                // The number centred under the heading "WP".
                job.TextAt(10 + Ganz((wpBreite - job.TextWidthMm(cells[0])) / 2.0), y, cells[0]);
                for (size_t c = 1; c < cells.size(); ++c)
                    job.TextAt(kSpalteX[c], y, cells[c]);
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
