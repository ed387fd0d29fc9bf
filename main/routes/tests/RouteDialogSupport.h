// The pieces the tests of the route and waypoint dialogs share: a configuration object of the
// inland edition with the program's texts (its messages collected), German number format, a
// chart automat that measures legs and names its unit and catalogue, the waypoint and route
// database the configuration created, and a route object on it.
#pragma once

#include "config/testing/CfgTestFixture.h"
#include "main/routes/RouteDialog.h"
#include "main/routes/clsRoute.h"
#include "main/routes/tests/RouteTestSupport.h"
#include "support/Database.h"
#include "support/DateiErsatz.h"
#include "support/FehlerGrund.h"
#include "testing/TestSupport.h"

#include <QFileInfo>
#include <QLocale>
#include <QWidget>

#include <cerrno>
#include <functional>
#include <memory>

namespace routetest {

class DialogKartenautomat : public GeoKartenautomat {
public:
    double SmInLaengenwert(double v, QString* unit) override
    {
        if (unit)
            *unit = einheit;
        return v * faktor;
    }
    bool KatalogkartenParameter(int32_t& nr, QString&, QString&, double&, double&, int32_t&,
                                QString* name) override
    {
        if (!katalogDa)
            return false;
        nr = katalogNr;
        if (name)
            *name = katalogName;
        return true;
    }
    QString Katalogname() override { return katalogDa ? katalogName : QString(); }
    int32_t Katalognummer() override { return katalogDa ? katalogNr : -1; }

    QString einheit = QStringLiteral("sm");
    double faktor = 1.0;
    bool katalogDa = true;
    int32_t katalogNr = 3;
    QString katalogName = QStringLiteral("Kieler Bucht");
};

class RouteDialogFixture : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        CfgFixture::SetUp();
        saved_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        ASSERT_TRUE(modHVX::AdoOpenConnection(cfg->strDBWPRouten, con, QString(), QString(),
                                              QString(), false));
        env = GeoEnv(ka);
        env.cfg = cfg.get();
        env.message = [this](int icon, const QString& title, const QString& text) {
            messages.push_back({icon, title, text});
        };
        env.warn = [this](const QString& title, const QString& text) {
            messages.push_back({2, title, text});
        };
        env.askYesNo = [this](const QString&, const QString& text) {
            questions << text;
            return answerYes;
        };
        denv.objects = env;
        denv.con = con;
    }
    void TearDown() override
    {
        con.reset();
        QLocale::setDefault(saved_);
    }
    // A route of the dialogs on the database (no scene).
    std::unique_ptr<clsRoute> makeRoute(int nr = 0)
    {
        auto r = std::make_unique<clsRoute>(env);
        r->setConDB(con);
        r->Create(nr, QStringLiteral("SEE"), false);
        return r;
    }
    // Appends n points north-east of Kiel, named "P1" ...
    static void addPoints(clsRoute& r, int n)
    {
        for (int i = 0; i < n; ++i)
            r.AddPoint(10.15 + 0.01 * i, 54.35 + 0.02 * i, -1, QStringLiteral("P%1").arg(i + 1));
    }
    QStringList messageTexts() const
    {
        QStringList l;
        for (const auto& m : messages)
            l << m.text;
        return l;
    }
    QString text(int id) const { return cfg->ResourceString(QStringLiteral("ZRM3"), QStringLiteral("test"), id); }
    // The window as a picture file in the folder HELM_SHOTS names, for looking at (nothing
    // when it is not set).
    static void screenshot(QWidget& w, const QString& name);

    // The settings file on a full disk while `tat` runs (every replacing write of it fails);
    // true when the file is byte for byte as before afterwards.
    bool EinstellungenVoll(const std::function<void()>& tat)
    {
        const QString ini = QFileInfo(cfg->strIniDatei).canonicalFilePath();
        const QByteArray vorher = helmtest::readFileBytes(ini);
        const auto alt = DateiErsatz::SetFehlerEinspeisung([ini](DateiErsatz::Schritt s, const QString& ziel) {
            return s == DateiErsatz::Schritt::Schreiben && QFileInfo(ziel).canonicalFilePath() == ini ? ENOSPC : 0;
        });
        tat();
        DateiErsatz::SetFehlerEinspeisung(alt);
        return helmtest::readFileBytes(ini) == vorher;
    }
    // The box that says the numbers sent to the device were not remembered on a full disk.
    QString NummernNichtGespeichert() const
    {
        return text(1869).arg(fehlergrund::MitRat(DateiErsatz::Grund(ENOSPC)));
    }

    DialogKartenautomat ka;
    routes::RouteObjectEnv env;
    // What the dialogs get: env, the database (tests add the GPS component and fields).
    routes::RouteDialogEnv denv;
    modHVX::ConnectionPtr con;
    QStringList questions;
    bool answerYes = true;

private:
    QLocale saved_;
};

inline void RouteDialogFixture::screenshot(QWidget& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("HELM_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace routetest
