// The running program records a trip while its documents folder lies on a small filesystem of
// the test's own (a tmpfs, mounted as root; the test skips where mounting is refused). The disk
// fills up during the recording: the program says so in a box and stores nothing meanwhile; the
// space comes back and points are stored again by themselves; the recording is switched off and
// every point stored before the disk filled is still there, the run closed with its end mark.
#include "FensterPruefung.h"
#include "Logbuchfenster.h"
#include "LaufendesProgramm.h"
#include "SchiffsMarke.h"

#include "logbook/window/LogbuchLayout.h"
#include "main/shell/MainLayout.h"
#include "support/Database.h"
#include "support/IniFile.h"
#include "testing/KleinesDateisystem.h"
#include "testing/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using apptest::Fenster;
using apptest::Ids;
using apptest::LaufendesProgramm;
using apptest::WarteBis;


// The track points as text, one "rowid time latitude longitude mark" each.
QStringList track(const QString& logbuch)
{
    QStringList t;
    for (const QVariantList& z : apptest::LogbuchZeilen(logbuch, QStringLiteral("SELECT rowid, TimeStamp, Breite, Laenge, TrackKennung "
                                                                 "FROM GPRMC ORDER BY rowid"))) {
        QStringList felder;
        for (const QVariant& v : z)
            felder << v.toString();
        t << felder.join(QLatin1Char(' '));
    }
    return t;
}

int punkte(const QString& logbuch)
{
    const auto z = apptest::LogbuchZeilen(logbuch, QStringLiteral("SELECT COUNT(*) FROM GPRMC"));
    return z.empty() ? -1 : z[0][0].toInt();
}

QStringList bemerkungen(const QString& logbuch)
{
    QStringList b;
    for (const QVariantList& z : apptest::LogbuchZeilen(logbuch, QStringLiteral("SELECT Bemerkung FROM Nautik ORDER BY ID")))
        b << z[0].toString();
    return b;
}

qint64 ordnerGroesse(const QString& ordner)
{
    qint64 summe = 0;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        summe += QFileInfo(it.next()).size();
    return summe;
}

void bild(const LaufendesProgramm& p, const QString& name)
{
    const QString ordner = qEnvironmentVariable("HELM_SHOTS");
    if (ordner.isEmpty())
        return;
    QDir().mkpath(ordner);
    p.Bild().save(QStringLiteral("%1/%2.png").arg(ordner, name));
}

TEST(AufzeichnungVollerDatentraeger, SagtEsSpeichertWiederUndVerliertNichts)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    QString warum;
    const QString vorlage = apptest::DemoVorlage(&warum);
    ASSERT_FALSE(vorlage.isEmpty()) << warum.toStdString();
    // Room for the demo documents and a few megabytes more, which the test fills up.
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    helmtest::KleinesDateisystem platte(ordnerGroesse(vorlage + QStringLiteral("/Dokumente")) + 8 * 1024 * 1024,
                                        ordner.filePath(QStringLiteral("Dokumente")));
    HELM_KLEINES_DATEISYSTEM_ODER_UEBERSPRINGEN(platte);

    // The canal trip from where the boat has left the lock and keeps going, played faster, so
    // that points come all the time.
    QByteArray fahrt = helmtest::readFileBytes(QStringLiteral(HELM_SOURCE_DIR "/data/demo/nord-ostsee-kanal.nmea"));
    const qsizetype ab = fahrt.indexOf("\n$GPRMC,063000");
    ASSERT_GT(ab, 0);
    const QString empfaengerLog = ordner.filePath(QStringLiteral("kanal-in-fahrt.nmea"));
    ASSERT_TRUE(helmtest::writeTextFile(empfaengerLog, fahrt.mid(ab + 1)));

    LaufendesProgramm programm;
    LaufendesProgramm::Optionen o;
    o.dokumente = platte.Pfad();
    o.empfaengerLog = empfaengerLog;
    o.empfaengerOptionen = {QStringLiteral("--speed"), QStringLiteral("3")};
    ASSERT_TRUE(programm.Starten(o)) << programm.Fehler().toStdString();
    const QString logbuch = programm.Dokumente() + QStringLiteral("/DO_Vuraduvade/ZRMKanal/Logbuch/")
                            + IniFile::readValue(programm.Benutzerini(), QStringLiteral("Allgemein"),
                                                 QStringLiteral("Logbuch"), QStringLiteral("Log_Standard.mdb"));
    ASSERT_TRUE(QFileInfo::exists(logbuch)) << logbuch.toStdString();

    const helmshell::MainLayout haupt = helmshell::ComputeMainLayout(QSize(1920, 1200));
    const QPoint boot = haupt.rect(QStringLiteral("pbKarte")).center();
    ASSERT_TRUE(WarteBis([&] { return apptest::MarkiertBei(programm.Bild(), boot); }, 120000, 500));
    const QPoint logbuchKnopf = apptest::LogbuchZelle();

    // The logbook window from the menu column, and its record button (button 0): pressed as the
    // skipper does it, until the logbook window closes with the recording switched over.
    const auto fenster = [&](const QString& name) -> std::optional<Fenster> {
        for (const Fenster& f : programm.Fensterliste())
            if (f.name == name)
                return f;
        return std::nullopt;
    };
    const auto aufnahmeKnopf = [&](const Fenster& lb) { return apptest::LogbuchKnopf(lb, 0).center(); };
    const auto aufnahmeUmschalten = [&](const QString& bemerkung, int anzahl) {
        return WarteBis(
            [&] {
                if (bemerkungen(logbuch).count(bemerkung) >= anzahl)
                    return true;
                if (const auto info = fenster(QStringLiteral("Information")))
                    programm.Taste(QStringLiteral("Return"), info->id);   // before a valid fix
                else if (const auto lb = fenster(QStringLiteral("Logbuch")))
                    programm.Klick(aufnahmeKnopf(*lb));
                else
                    programm.Klick(logbuchKnopf);
                QThread::msleep(2500);
                return bemerkungen(logbuch).count(bemerkung) >= anzahl;
            },
            180000, 100);
    };
    const int vorAnzahl = bemerkungen(logbuch).count(QStringLiteral("Aufzeichnung beendet"));
    ASSERT_TRUE(aufnahmeUmschalten(QStringLiteral("Aufzeichnung gestartet"),
                                   bemerkungen(logbuch).count(QStringLiteral("Aufzeichnung gestartet")) + 1))
        << bemerkungen(logbuch).join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(WarteBis([&] { return !fenster(QStringLiteral("Logbuch")); }, 60000));
    const int start = punkte(logbuch);
    ASSERT_TRUE(WarteBis([&] { return punkte(logbuch) >= start + 5; }, 120000, 500)) << "no points stored";

    // The disk fills: a box says so, and nothing is stored while it lasts.
    const QSet<qulonglong> ohneMeldung = Ids(programm.Fensterliste());
    const QStringList vorDerFuellung = track(logbuch);
    // The logs of the program and of the logbook, from here on.
    const QString logbuchLog = QFileInfo(programm.Logdatei()).absolutePath() + QStringLiteral("/ZRM3LogBuch.log");
    const qint64 programmLogVorher = QFileInfo(programm.Logdatei()).size();
    const qint64 logbuchLogVorher = QFileInfo(logbuchLog).size();
    const auto neueZeilen = [](const QString& datei, qint64 ab) {
        return QString::fromUtf8(helmtest::readFileBytes(datei).mid(ab)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    };
    ASSERT_TRUE(platte.Fuellen());
    const std::optional<Fenster> meldung = apptest::NeuesFenster(programm, ohneMeldung, 60000);
    ASSERT_TRUE(meldung) << "no message on the full disk";
    std::cout << "message on the full disk: " << meldung->Bezeichnung().toStdString() << std::endl;
    bild(programm, QStringLiteral("aufzeichnung-platte-voll"));
    const int waehrend = punkte(logbuch);
    QThread::msleep(8000);
    EXPECT_EQ(punkte(logbuch), waehrend) << "points stored on a full disk";
    EXPECT_TRUE(programm.Laeuft());
    programm.Taste(QStringLiteral("Return"), meldung->id);
    EXPECT_TRUE(WarteBis([&] { return !Ids(programm.Fensterliste()).contains(meldung->id); }, 30000));

    // Room again: points are stored again without anyone's doing.
    ASSERT_TRUE(platte.Freigeben());
    EXPECT_TRUE(WarteBis([&] { return punkte(logbuch) >= waehrend + 3; }, 120000, 500)) << "no points after the space came back";
    bild(programm, QStringLiteral("aufzeichnung-platte-frei"));
    // The outage in the logs: one line when storing stopped and one when it resumed, in each
    // log, however many statements failed meanwhile (two a second).
    const QStringList programmLog = neueZeilen(programm.Logdatei(), programmLogVorher);
    const QStringList logbuchZeilen = neueZeilen(logbuchLog, logbuchLogVorher);
    EXPECT_EQ(programmLog.filter(QStringLiteral("der Datenträger ist voll")).size(), 1) << programmLog.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(programmLog.filter(QStringLiteral("nimmt wieder Daten auf")).size(), 1) << programmLog.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(logbuchZeilen.filter(QStringLiteral("der Datenträger ist voll")).size(), 1) << logbuchZeilen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(logbuchZeilen.filter(QStringLiteral("Die Aufzeichnung speichert wieder")).size(), 1) << logbuchZeilen.join(QLatin1Char('\n')).toStdString();

    // Switched off: the run ends with its end mark, and what was stored before the disk filled
    // is all there as it was.
    ASSERT_TRUE(aufnahmeUmschalten(QStringLiteral("Aufzeichnung beendet"), vorAnzahl + 1))
        << bemerkungen(logbuch).join(QStringLiteral(" | ")).toStdString();
    const QStringList alle = track(logbuch);
    ASSERT_GE(alle.size(), vorDerFuellung.size());
    EXPECT_EQ(alle.mid(0, vorDerFuellung.size()).join(QLatin1Char('\n')).toStdString(),
              vorDerFuellung.join(QLatin1Char('\n')).toStdString());
    // This run: its start mark, points, its end mark.
    QStringList marken;
    for (const QString& z : alle)
        marken << z.section(QLatin1Char(' '), -1);
    const qsizetype anfang = marken.lastIndexOf(QStringLiteral("1"));
    ASSERT_GE(anfang, 0);
    QStringList lauf = marken.mid(anfang);
    EXPECT_EQ(lauf.takeLast(), QStringLiteral("-1"));
    lauf.removeFirst();
    EXPECT_EQ(lauf.join(QString()), QString(lauf.size(), QLatin1Char('0'))) << lauf.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(apptest::EndetRegulaer(programm));
}

}  // namespace
