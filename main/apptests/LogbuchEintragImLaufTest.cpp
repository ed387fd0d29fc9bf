// Nautical entries in the running demo, made as a skipper makes them: the entry is stored on the
// day its dialog shows, also when the logbook window was set to another day; and the warning that
// the boat moves while its status says "Ankern" can be closed by its OK while the logbook window
// stays open.
#include "FensterPruefung.h"
#include "Logbuchfenster.h"
#include "LaufendesProgramm.h"
#include "SchiffsMarke.h"
#include "TextraumBericht.h"

#include "logbook/window/LogbuchLayout.h"
#include "main/shell/MainLayout.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

namespace {

using apptest::Fenster;
using apptest::LaufendesProgramm;
using apptest::WarteBis;

class LogbuchEintragImLauf : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
            GTEST_SKIP() << "needs " << fehlt.toStdString();
        bericht_ = programm_.Ordner() + QStringLiteral("/textraum.tsv");
        LaufendesProgramm::Optionen o;
        o.umgebung << QStringLiteral("HELM_TEXTRAUM=") + bericht_;
        ASSERT_TRUE(programm_.Starten(o)) << programm_.Fehler().toStdString();
        // The receiver's fixes are in: the boat is marked on the chart.
        const helmshell::MainLayout haupt = helmshell::ComputeMainLayout(QSize(1920, 1200));
        ASSERT_TRUE(WarteBis(
            [&] { return apptest::MarkiertBei(programm_.Bild(), haupt.rect(QStringLiteral("pbKarte")).center()); },
            120000, 500));
        datei_ = programm_.Dokumente() + QStringLiteral("/DO_Vuraduvade/ZRMKanal/Logbuch/Log_Standard.mdb");
        ASSERT_TRUE(QFileInfo::exists(datei_)) << datei_.toStdString();
    }

    // The logbook window with its texts in the report (it has drawn itself).
    std::optional<Fenster> Logbuch()
    {
        const std::optional<Fenster> log = apptest::OeffneLogbuch(programm_);
        if (log && !apptest::TexteWennRuhig(bericht_, log->id, 60000))
            return std::nullopt;
        return log;
    }
    QPoint Knopf(const Fenster& log, int i) const
    {
        const zrm3logbuch::LogbuchLayoutErgebnis l = apptest::LogbuchLayoutVon(log);
        return log.rect.topLeft() + l.menu.topLeft() + l.knopf[static_cast<size_t>(i)].center();
    }
    // The nautical page's "Neu": the entry dialog, once its texts are in the report.
    std::optional<Fenster> NeuerNautikEintrag(const Fenster& log)
    {
        if (!programm_.Klick(Knopf(log, 1)))
            return std::nullopt;
        const zrm3logbuch::LogbuchLayoutErgebnis l = apptest::LogbuchLayoutVon(log);
        const QPoint neu = log.rect.topLeft() + l.knopfZeile.topLeft() + l.zeilenknopfNeu.center();
        // The page's buttons come with the page; the press is tried again until the dialog shows.
        std::optional<Fenster> dialog;
        WarteBis(
            [&] {
                const QSet<qulonglong> vorher = apptest::Ids(programm_.Fensterliste());
                programm_.Klick(neu);
                dialog = apptest::NeuesFenster(programm_, vorher, 5000);
                return dialog.has_value();
            },
            60000, 500);
        if (!dialog || dialog->name != QLatin1String("Nautischer Logbucheintrag")
            || !apptest::TexteWennRuhig(bericht_, dialog->id, 60000))
            return std::nullopt;
        return dialog;
    }
    // The date a window shows ("dd.MM.yyyy"), from the report.
    QDate GezeigtesDatum(qulonglong fenster) const
    {
        static const QRegularExpression datum(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
        const std::optional<std::vector<apptest::BerichtText>> texte = apptest::TexteWennRuhig(bericht_, fenster, 30000);
        for (const apptest::BerichtText& t : texte ? *texte : std::vector<apptest::BerichtText>{})
            if (datum.match(t.text.trimmed()).hasMatch())
                return QDate::fromString(t.text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        return {};
    }
    bool Zu(qulonglong fenster) const
    {
        return WarteBis([&] { return !apptest::Ids(programm_.Fensterliste()).contains(fenster); }, 30000, 250);
    }
    void Bild(const char* name) const
    {
        const QString ordner = qEnvironmentVariable("HELM_SHOTS");
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        programm_.Bild().save(ordner + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }

    LaufendesProgramm programm_;
    QString bericht_;
    QString datei_;
};

TEST_F(LogbuchEintragImLauf, StehtAufDemTagDenSeinDialogZeigt)
{
    ASSERT_TRUE(apptest::AufnahmeUmschalten(programm_));
    // The logbook set to the demo trip's day and closed; opened again it keeps that day.
    std::optional<Fenster> log = Logbuch();
    ASSERT_TRUE(log);
    const zrm3logbuch::LogbuchLayoutErgebnis l = apptest::LogbuchLayoutVon(*log);
    ASSERT_TRUE(programm_.Klick(log->rect.topLeft() + l.menu.topLeft() + l.datum.center()));
    programm_.Taste(QStringLiteral("ctrl+a"));
    for (const QChar c : QStringLiteral("20.06.2026"))
        programm_.Taste(c == QLatin1Char('.') ? QStringLiteral("period") : QString(c));
    programm_.Taste(QStringLiteral("Return"));
    ASSERT_TRUE(WarteBis([&] { return GezeigtesDatum(log->id) == QDate(2026, 6, 20); }, 30000, 500))
        << "the logbook did not go to 20.06.2026";
    ASSERT_TRUE(programm_.Taste(QStringLiteral("Escape"), log->id));
    ASSERT_TRUE(Zu(log->id));
    log = Logbuch();
    ASSERT_TRUE(log);
    EXPECT_EQ(GezeigtesDatum(log->id), QDate(2026, 6, 20));

    // "Neu": the dialog shows the fix's date and time; Motor, OK.
    const std::optional<Fenster> dialog = NeuerNautikEintrag(*log);
    ASSERT_TRUE(dialog) << "no nautical entry dialog";
    const QDate gezeigt = GezeigtesDatum(dialog->id);
    ASSERT_TRUE(gezeigt.isValid()) << "the dialog shows no date";
    EXPECT_NE(gezeigt, QDate(2026, 6, 20)) << "the demo's receiver plays its trip as today's";
    ASSERT_TRUE(apptest::KlickAufText(programm_, bericht_, dialog->id, QStringLiteral("Motor")));
    Bild("logbuch-eintrag-tag");
    ASSERT_TRUE(apptest::KlickAufText(programm_, bericht_, dialog->id, QStringLiteral("OK")));
    ASSERT_TRUE(Zu(dialog->id)) << "the entry dialog stayed open";

    const std::vector<QVariantList> z = apptest::LogbuchZeilen(
        datei_, QStringLiteral("SELECT Datum, Uhrzeit, Art, Bemerkung FROM Nautik WHERE TimeStamp IS NOT NULL "
                               "AND Art = 'M' AND Status = '0' ORDER BY ID DESC LIMIT 1"));
    ASSERT_EQ(z.size(), 1u) << "no entry stored";
    EXPECT_EQ(z[0][0].toString(), gezeigt.toString(QStringLiteral("yyyy-MM-dd")))
        << "the entry shown on " << gezeigt.toString(QStringLiteral("dd.MM.yyyy")).toStdString() << " was stored on "
        << z[0][0].toString().toStdString();
    std::cout << "entry \"" << z[0][3].toString().toStdString() << "\" stored on " << z[0][0].toString().toStdString()
              << " " << z[0][1].toString().toStdString() << std::endl;
    EXPECT_TRUE(apptest::EndetRegulaer(programm_));
}

TEST_F(LogbuchEintragImLauf, AnkernWarnungSchliesstMitOkBeiOffenemLogbuch)
{
    ASSERT_TRUE(apptest::AufnahmeUmschalten(programm_));
    const std::optional<Fenster> log = Logbuch();
    ASSERT_TRUE(log);
    const std::optional<Fenster> dialog = NeuerNautikEintrag(*log);
    ASSERT_TRUE(dialog) << "no nautical entry dialog";
    ASSERT_TRUE(apptest::KlickAufText(programm_, bericht_, dialog->id, QStringLiteral("Ankern")));
    const QSet<qulonglong> vorher = apptest::Ids(programm_.Fensterliste());
    ASSERT_TRUE(apptest::KlickAufText(programm_, bericht_, dialog->id, QStringLiteral("OK")));
    ASSERT_TRUE(Zu(dialog->id)) << "the entry dialog stayed open";

    // The boat goes on along the canal: the warning comes with the next stored point.
    std::optional<Fenster> warnung;
    ASSERT_TRUE(WarteBis(
        [&] {
            QSet<qulonglong> ohne = vorher;
            ohne.remove(dialog->id);
            const std::optional<Fenster> f = apptest::NeuesFenster(programm_, ohne, 1000);
            if (!f)
                return false;
            const std::optional<apptest::Textbericht> b = apptest::LiesTextbericht(bericht_);
            for (const apptest::BerichtText& t : b ? b->Von(f->id) : std::vector<apptest::BerichtText>{})
                if (t.text.contains(QStringLiteral("Ankern")) && t.text.contains(QStringLiteral("in Fahrt")))
                    warnung = f;
            return warnung.has_value();
        },
        180000, 500))
        << "no warning about the status while under way";
    Bild("logbuch-ankern-warnung");
    ASSERT_TRUE(apptest::KlickAufText(programm_, bericht_, warnung->id, QStringLiteral("OK")));
    EXPECT_TRUE(Zu(warnung->id)) << "the warning's OK did not close it";
    const QSet<qulonglong> danach = apptest::Ids(programm_.Fensterliste());
    EXPECT_TRUE(danach.contains(log->id)) << "the logbook window closed";
    // The logbook window still takes its keys: Esc closes it.
    EXPECT_TRUE(apptest::EscSchliesstNur(programm_, *log));
    EXPECT_TRUE(apptest::EndetRegulaer(programm_));
}

}  // namespace
