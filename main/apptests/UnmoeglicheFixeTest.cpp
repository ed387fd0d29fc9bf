// The running program with a receiver that turns to sentences of impossible positions while the
// logbook records: good fixes along the canal, REC in the logbook, then a receiver whose RMC,
// GGA and GLL sentences say "A" with empty, "nan", off-the-globe and garbled positions. The chart
// stays at the last good fix (drawn around the boat and standing still), and no point at
// 0° N 0° E (nor any other impossible one) is in the logbook afterwards.
#include "FensterPruefung.h"
#include "Logbuchfenster.h"
#include "LaufendesProgramm.h"
#include "SchiffsMarke.h"

#include "logbook/window/LogbuchLayout.h"
#include "main/shell/MainLayout.h"
#include "support/Database.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace {

using apptest::LaufendesProgramm;

QByteArray Satz(const QByteArray& koerper)
{
    unsigned char x = 0;
    for (const char c : koerper)
        x ^= static_cast<unsigned char>(c);
    return "$" + koerper + "*" + QByteArray::number(x, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

QByteArray GradMinuten(double grad, int gradStellen)
{
    const double a = std::abs(grad);
    const int g = static_cast<int>(a);
    return QByteArray::number(g).rightJustified(gradStellen, '0')
           + QByteArray::number((a - g) * 60.0, 'f', 4).rightJustified(7, '0');
}

bool Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

// A minute of good fixes from now on, once a second: the boat at 8 kn on 37.5° from the canal's
// Brunsbüttel end (covered by the demo charts), with today's date.
QByteArray GuteFixe(const QDateTime& ab)
{
    QByteArray log;
    const double kurs = 37.5 * M_PI / 180.0;
    for (int s = 0; s < 60; ++s) {
        const double breite = 53 + 53.333 / 60 + s * 8.0 / 3600 * std::cos(kurs) / 60;
        const double laenge = 9 + 7.8664 / 60 + s * 8.0 / 3600 * std::sin(kurs) / std::cos(breite * M_PI / 180) / 60;
        const QDateTime t = ab.addSecs(s);
        const QByteArray zeit = t.toString(QStringLiteral("HHmmss")).toLatin1() + ".00";
        const QByteArray pos = GradMinuten(breite, 2) + ",N," + GradMinuten(laenge, 3) + ",E";
        log += Satz("GPRMC," + zeit + ",A," + pos + ",8.0,37.5," + t.toString(QStringLiteral("ddMMyy")).toLatin1() + ",1.9,E,A");
        log += Satz("GPGGA," + zeit + "," + pos + ",1,09,0.9,2.0,M,41.5,M,,");
    }
    return log;
}

// Half a minute of sentences that say "A" with positions that are none, once a second.
QByteArray UnmoeglicheFixe(const QDateTime& ab)
{
    const QByteArray positionen[] = {",,,",
                                     "nan,N,nan,E",
                                     "9100.0000,N,00908.0000,E",
                                     "5354.0000,N,18100.0000,E",
                                     "5360.0000,N,00908.0000,E",
                                     "53x3.3330,N,00908.0000,E",
                                     "99999999999999999999.9,N,00908.0000,E"};
    QByteArray log;
    for (int s = 0; s < 30; ++s) {
        const QDateTime t = ab.addSecs(s);
        const QByteArray zeit = t.toString(QStringLiteral("HHmmss")).toLatin1() + ".00";
        const QByteArray& pos = positionen[s % std::size(positionen)];
        log += Satz("GPRMC," + zeit + ",A," + pos + ",8.0,37.5," + t.toString(QStringLiteral("ddMMyy")).toLatin1() + ",1.9,E,A");
        log += Satz("GPGGA," + zeit + "," + pos + ",1,09,0.9,2.0,M,41.5,M,,");
        log += Satz("GPGLL," + pos + "," + zeit + ",A,A");
    }
    return log;
}

// The chart's pixels around the point between the two radii (the boat's mark left out).
std::vector<QRgb> KarteRing(const QImage& bild, QPoint mitte, int innen, int aussen)
{
    std::vector<QRgb> r;
    for (int y = mitte.y() - aussen; y <= mitte.y() + aussen; ++y)
        for (int x = mitte.x() - aussen; x <= mitte.x() + aussen; ++x) {
            const int d = (x - mitte.x()) * (x - mitte.x()) + (y - mitte.y()) * (y - mitte.y());
            if (d >= innen * innen && d <= aussen * aussen && bild.valid(x, y))
                r.push_back(bild.pixel(x, y));
        }
    return r;
}

double Anteil(const std::vector<QRgb>& a, const std::vector<QRgb>& b)
{
    if (a.size() != b.size() || a.empty())
        return 1.0;
    std::size_t anders = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        anders += a[i] != b[i];
    return double(anders) / double(a.size());
}

// The recorded points of every logbook database of the documents folder.
struct Punkte {
    int alle = 0;
    int unmoeglich = 0;   // at 0° N 0° E, or beyond 90° / 180°, or minutes of 60 or more
    std::vector<QString> beispiele;
};

Punkte LogbuchPunkte(const QString& dokumente)
{
    Punkte p;
    QDirIterator it(dokumente, {QStringLiteral("*.mdb")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        if (!pfad.contains(QLatin1String("/Logbuch/")))
            continue;
        auto c = std::make_shared<modHVX::Connection>();
        if (!c->Open(pfad, modHVX::OpenMode::ReadOnly))
            continue;
        modHVX::RecordsetPtr rs;
        if (!modHVX::ADO_Open_RecordsetExt(c, rs, QStringLiteral("SELECT Breite, BreiteDir, Laenge, LaengeDir, TimeStamp FROM GPRMC"),
                                           true)
            || !rs)
            continue;
        for (const QVariantList& z : rs->Rows()) {
            ++p.alle;
            // Stored as text: a value that is no number, none at all, or not finite is as impossible
            // as one off the globe.
            bool bOk = false, lOk = false;
            const double b = z.value(0).toString().toDouble(&bOk), l = z.value(2).toString().toDouble(&lOk);
            const QString bDir = z.value(1).toString(), lDir = z.value(3).toString();
            const bool zahlen = bOk && lOk && std::isfinite(b) && std::isfinite(l) && b >= 0 && l >= 0;
            const double bGrad = std::floor(b / 100) + std::fmod(b, 100) / 60, lGrad = std::floor(l / 100) + std::fmod(l, 100) / 60;
            if (!zahlen || (bDir != QLatin1String("N") && bDir != QLatin1String("S"))
                || (lDir != QLatin1String("E") && lDir != QLatin1String("W")) || (b == 0 && l == 0) || bGrad > 90
                || lGrad > 180 || std::fmod(b, 100) >= 60 || std::fmod(l, 100) >= 60) {
                ++p.unmoeglich;
                if (p.beispiele.size() < 5)
                    p.beispiele.push_back(z.value(4).toString() + " " + z.value(0).toString() + z.value(1).toString() + " "
                                          + z.value(2).toString() + z.value(3).toString());
            }
        }
        c->Close();
    }
    return p;
}

TEST(UnmoeglicheFixe, KarteBleibtAmLetztenGutenFixUndDasLogbuchOhne0Grad0Grad)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    LaufendesProgramm programm;
    const QString gut = programm.Ordner() + QStringLiteral("/gute-fixe.nmea");
    const QString schlecht = programm.Ordner() + QStringLiteral("/unmoegliche-fixe.nmea");
    ASSERT_TRUE(Schreiben(gut, GuteFixe(QDateTime::currentDateTimeUtc())));
    LaufendesProgramm::Optionen o;
    o.empfaengerLog = gut;
    ASSERT_TRUE(programm.Starten(o)) << programm.Fehler().toStdString();
    const Punkte vorher = LogbuchPunkte(programm.Dokumente());
    ASSERT_EQ(vorher.unmoeglich, 0) << vorher.beispiele.front().toStdString();

    const helmshell::MainLayout haupt = helmshell::ComputeMainLayout(QSize(1920, 1200));
    const QPoint boot = haupt.rect(QStringLiteral("pbKarte")).center();
    ASSERT_TRUE(apptest::WarteBis([&] { return apptest::MarkiertBei(programm.Bild(), boot); }, 120000, 500))
        << "no chart at the boat";

    // REC in the logbook: the window closes itself and the recording runs.
    ASSERT_TRUE(apptest::AufnahmeUmschalten(programm)) << "REC did not start a recording";
    // Good fixes go into the recording.
    ASSERT_TRUE(apptest::WarteBis([&] { return LogbuchPunkte(programm.Dokumente()).alle >= vorher.alle + 3; }, 90000, 1000))
        << "the recording stores no points";
    ASSERT_TRUE(apptest::MarkiertBei(programm.Bild(), boot)) << "no chart at the boat";

    // From now on the receiver sends only impossible positions.
    ASSERT_TRUE(Schreiben(schlecht, UnmoeglicheFixe(QDateTime::currentDateTimeUtc())));
    ASSERT_TRUE(programm.EmpfaengerWechseln(schlecht)) << programm.Fehler().toStdString();
    // The port finds the new receiver after the old one's end; the chart settles at the last
    // good fix.
    ASSERT_TRUE(apptest::WarteBis([&] { return programm.EmpfaengerOffen(); }, 90000, 500))
        << "the program did not open the new receiver";
    QImage stand;
    std::vector<QRgb> ring;
    int gleich = 0;
    apptest::WarteBis(
        [&] {
            const QImage bild = programm.Bild();
            const std::vector<QRgb> jetzt = KarteRing(bild, boot, 20, 200);
            gleich = Anteil(jetzt, ring) < 0.02 ? gleich + 1 : 0;
            stand = bild;
            ring = jetzt;
            return gleich >= 3;
        },
        30000, 1000);
    const QString ordner = qEnvironmentVariable("HELM_SHOTS");
    for (int i = 0; i < 15; ++i) {
        QThread::sleep(2);  // the receiver sends on meanwhile: 3 impossible sentences a second
        const QImage bild = programm.Bild();
        SCOPED_TRACE(i);
        EXPECT_TRUE(apptest::KarteUm(bild, boot, 40, 70)) << "no chart around the boat";
        // The chart stands still at the last good fix.
        EXPECT_LT(Anteil(KarteRing(bild, boot, 20, 200), ring), 0.02);
        if (i == 14 && !ordner.isEmpty()) {
            QDir().mkpath(ordner);
            bild.save(ordner + QStringLiteral("/unmoegliche-fixe.png"));
        }
        if (HasFailure())
            break;
    }
    ASSERT_TRUE(apptest::EndetRegulaer(programm));

    const Punkte nachher = LogbuchPunkte(programm.Dokumente());
    std::cout << "logbook points: " << vorher.alle << " before, " << nachher.alle << " after" << std::endl;
    EXPECT_GT(nachher.alle, vorher.alle) << "the recording stored no point";
    EXPECT_EQ(nachher.unmoeglich, 0) << (nachher.beispiele.empty() ? std::string() : nachher.beispiele.front().toStdString());
}

}  // namespace
