// The logbook window of the running program as the tests drive it: opened from the menu column,
// the places of its buttons from the window's own layout.
#pragma once

#include "FensterPruefung.h"
#include "Hauptmenue.h"
#include "LaufendesProgramm.h"

#include "logbook/window/LogbuchLayout.h"
#include "support/Database.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace apptest {

// The place of the logbook's cell in the menu column.
inline QPoint LogbuchZelle() { return ZellenMitte(Hauptlayout(), QStringLiteral("cmdLogbuch"), 0); }

// The layout of a shown logbook window (the weekday label at the width the window gives it).
inline zrm3logbuch::LogbuchLayoutErgebnis LogbuchLayoutVon(const Fenster& logbuch, int bildschirmBreite = 1920)
{
    zrm3logbuch::LogbuchLayoutEingabe e;
    e.breite = logbuch.rect.width();
    e.hoehe = logbuch.rect.height();
    e.lblDatumBreite = 300;
    e.bildschirmBreite = bildschirmBreite;
    return zrm3logbuch::LayoutLogbuch(e);
}

// A menu button of the logbook window (0: the record button), on the screen.
inline QRect LogbuchKnopf(const Fenster& logbuch, int i)
{
    const zrm3logbuch::LogbuchLayoutErgebnis l = LogbuchLayoutVon(logbuch);
    return l.knopf[static_cast<size_t>(i)].translated(logbuch.rect.topLeft() + l.menu.topLeft());
}

// Presses the logbook's cell and waits for the logbook window (up to ms).
inline std::optional<Fenster> OeffneLogbuch(const LaufendesProgramm& p, int ms = 90000)
{
    const QSet<qulonglong> ohne = Ids(p.Fensterliste());
    if (!p.Klick(LogbuchZelle()))
        return std::nullopt;
    const std::optional<Fenster> logbuch = NeuesFenster(p, ohne, ms);
    if (!logbuch || logbuch->name != QLatin1String("Logbuch"))
        return std::nullopt;
    return logbuch;
}

// Opens the logbook from the menu column and presses its record button once the window has drawn
// it (its picture holds still); the logbook window then closes itself.
inline ::testing::AssertionResult AufnahmeUmschalten(const LaufendesProgramm& p)
{
    const std::optional<Fenster> logbuch = OeffneLogbuch(p);
    if (!logbuch)
        return ::testing::AssertionFailure() << "no logbook window";
    const QRect rec = LogbuchKnopf(*logbuch, 0);
    QImage letztes;
    int gleich = 0;
    if (!WarteBis(
            [&] {
                const QImage jetzt = p.Bild().copy(rec);
                gleich = jetzt == letztes ? gleich + 1 : 0;
                letztes = jetzt;
                return gleich >= 3;
            },
            60000, 300))
        return ::testing::AssertionFailure() << "the record button was not drawn";
    if (!p.Klick(rec.center()))
        return ::testing::AssertionFailure() << "no press";
    if (!WarteBis([&] { return !Ids(p.Fensterliste()).contains(logbuch->id); }, 60000))
        return ::testing::AssertionFailure() << "the logbook window stayed open";
    return ::testing::AssertionSuccess();
}

// The rows of a query on a logbook file, read through a connection of the test's own.
inline std::vector<QVariantList> LogbuchZeilen(const QString& datei, const QString& sql)
{
    modHVX::ConnectionPtr con;
    if (!modHVX::AdoOpenConnection(datei, con, {}, {}, {}, true))
        return {};
    modHVX::RecordsetPtr rs;
    std::vector<QVariantList> z;
    if (modHVX::ADO_Open_RecordsetExt(con, rs, sql, true) && rs)
        z = rs->Rows();
    con->Close();
    return z;
}

}  // namespace apptest
