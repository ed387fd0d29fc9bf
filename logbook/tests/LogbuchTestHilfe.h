// The logbook tests' fixture: a configuration object on fresh temporary folders (with the
// logbook files its Init makes), the logbook component initialised on it, the messages it would
// show collected, and readers of the logbook's rows.
#pragma once

#include "config/testing/CfgTestFixture.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "support/Database.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

#include <memory>
#include <vector>

namespace logbuchtest {

struct Meldung {
    QMessageBox::Icon icon;
    QString text;
    QString titel;
    bool blockierend;
};

class LogbuchFixture : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        cfgtest::CfgFixture::SetUp();
        zrm3logbuch::Global().meldung = [this](QMessageBox::Icon i, const QString& t, const QString& ti, bool b) {
            meldungen.push_back({i, t, ti, b});
        };
        modHVX::SetDbMessageHook([this](const QString& t) { meldungen.push_back({QMessageBox::Warning, t, {}, true}); });
    }
    void TearDown() override
    {
        log.reset();
        zrm3logbuch::Global() = {};
        modHVX::SetDbMessageHook({});
        modHVX::SetDbFaultHook({});
    }

    // Configuration of the edition and the logbook initialised on it.
    bool starte(qint16 code = 2)
    {
        if (!initConfig(code))
            return false;
        log = std::make_unique<zrm3logbuch::clsZRM3Logbuch>();
        return log->Init(*cfg, code);
    }

    QString logbuchPfad() const { return cfg->strLogbuchpfad + log->strDBName; }

    // A fix handed over as the main program does (receiver fix unless told).
    bool fix(const QDateTime& t, double bg, double lg, const QString& status = QStringLiteral("A"),
             double kueg = 45, double vueg = 5, double magnVar = 1.5)
    {
        return log->NavDataAnnehmen(t, bg, lg, status, kueg, vueg, magnVar, 1.0, 2.0, 3.0, 180, 4.5);
    }

    // Rows of a query on the open logbook.
    std::vector<QVariantList> zeilen(const QString& sql)
    {
        modHVX::RecordsetPtr rs;
        if (!modHVX::ADO_Open_RecordsetExt(log->conLog, rs, sql, true))
            return {};
        return rs->Rows();
    }
    int anzahl(const QString& tabelle)
    {
        const auto z = zeilen(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle);
        return z.empty() ? -1 : z[0][0].toInt();
    }

    static QDateTime zeit(int sekunden)
    {
        return QDateTime(QDate(2026, 6, 20), QTime(6, 0)).addSecs(sekunden);
    }

    std::unique_ptr<zrm3logbuch::clsZRM3Logbuch> log;
    std::vector<Meldung> meldungen;
};

// A picture of the window into the folder HELM_SHOTS names (none without it).
inline bool fensterBild(QWidget& w, const QString& name)
{
    const QString ziel = qEnvironmentVariable("HELM_SHOTS");
    if (ziel.isEmpty())
        return true;
    w.show();
    QApplication::processEvents();
    return w.grab().save(ziel + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The same for tests that only look: a failed save counts as a failure.
inline void bild(QWidget& w, const QString& name)
{
    EXPECT_TRUE(fensterBild(w, name));
}

// Degrees north of a point `meter` north of latitude bg (the flat-earth rule's inverse).
inline double nordVersatz(double meter) { return meter / 1852.0 / 60.0; }

}  // namespace logbuchtest
