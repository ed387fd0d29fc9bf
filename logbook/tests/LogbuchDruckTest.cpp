// The printed logbook day, printed into PDF files (one per print job) and read back with
// pdftotext -bbox: the frame, the tables and their continuation sheets, the statistics block,
// the weather table's limit, the technical blocks and the events box; and the word wrap.
// Pages rendered from the PDFs go to HELM_SHOTS when that folder is named.
#include "LogbuchTestHilfe.h"

#include "logbook/window/LogbuchDruck.h"
#include "logbook/window/modLogPrint.h"
#include "testing/PdfPrint.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

using namespace logbuchtest;
using zrm3logbuch::LogbuchDruckTag;

namespace {

// Each print job gets its own PDF file: job_1.pdf, job_2.pdf, ...
class JobPdfFactory : public helmprint::PrinterFactory {
public:
    JobPdfFactory(QString ordner, int failAtPage) : ordner_(std::move(ordner)), failAtPage_(failAtPage) {}
    bool PrinterVorhanden() const override { return true; }
    std::unique_ptr<QPrinter> MakePrinter() override
    {
        ++jobs;
        helmtest::PdfPrinterFactory f({ordner_ + QStringLiteral("/job_%1.pdf").arg(jobs), failAtPage_, true});
        return f.MakePrinter();
    }
    int jobs = 0;

private:
    QString ordner_;
    int failAtPage_;
};

class Druck : public LogbuchFixture {
protected:
    void SetUp() override
    {
        LogbuchFixture::SetUp();
        alt_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(starte());
        ASSERT_TRUE(dir_.isValid());
        drucker(0);
        tag.logbuchName = QStringLiteral("Log_Standard.mdb");
        tag.bootName = QStringLiteral("Kanalfee");
        tag.datum = QStringLiteral("20.06.26");
    }
    void TearDown() override
    {
        helmprint::SetPrinterFactory(nullptr);
        QLocale::setDefault(alt_);
        LogbuchFixture::TearDown();
    }
    void drucker(int failAtPage)
    {
        auto f = std::make_unique<JobPdfFactory>(dir_.path(), failAtPage);
        factory_ = f.get();
        helmprint::SetPrinterFactory(std::move(f));
    }
    QString pdf(int job) const { return dir_.path() + QStringLiteral("/job_%1.pdf").arg(job); }
    std::vector<helmtest::PdfWord> woerter(int job) const { return helmtest::PdfWords(pdf(job)); }
    static const helmtest::PdfWord* finde(const std::vector<helmtest::PdfWord>& w, const QString& text, int seite = 0,
                                          int nr = 0)
    {
        for (const auto& x : w)
            if (x.text == text && (seite == 0 || x.page == seite) && nr-- == 0)
                return &x;
        return nullptr;
    }
    static int seiten(const std::vector<helmtest::PdfWord>& w)
    {
        int n = 0;
        for (const auto& x : w)
            n = std::max(n, x.page);
        return n;
    }
    static int anzahl(const std::vector<helmtest::PdfWord>& w, const QString& text)
    {
        return int(std::count_if(w.begin(), w.end(), [&](const auto& x) { return x.text == text; }));
    }
    void bilder(int job, const QString& name)
    {
        const QString ziel = qEnvironmentVariable("HELM_SHOTS");
        if (ziel.isEmpty())
            return;
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf(job), ziel + QLatin1Char('/') + name});
    }
    static QStringList nautikZeile(int i, const QString& segel = QStringLiteral("Groß"), const QString& bem = {})
    {
        return {QStringLiteral("20.06.2026"), QStringLiteral("%1:00:00").arg(6 + i / 4, 2, 10, QLatin1Char('0')),
                QStringLiteral("N 53° 53.5000'  E 009° 08.2500'"), QStringLiteral("5.5"), QStringLiteral("123"),
                QString(), QStringLiteral("M"), segel, bem.isEmpty() ? QStringLiteral("Eintrag %1").arg(i) : bem};
    }
    LogbuchDruckTag tag;
    QTemporaryDir dir_;
    JobPdfFactory* factory_ = nullptr;
    QLocale alt_;
};

// Millimetres of the PDF against centimetres of the page.
constexpr double kTol = 1.5;

TEST_F(Druck, RahmenUndLeererEreignisKasten)
{
    ASSERT_TRUE(zrm3logbuch::PrintEventsPage(tag));
    const auto w = woerter(1);
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(seiten(w), 1);
    const auto* titel = finde(w, QStringLiteral("Ereignisse/Allgemeines"));
    ASSERT_TRUE(titel);
    EXPECT_NEAR(titel->x0, 10, kTol);
    EXPECT_NEAR(titel->y1, 24, kTol);
    const auto* boot = finde(w, QStringLiteral("Kanalfee"));
    ASSERT_TRUE(boot);
    EXPECT_NEAR(boot->x1, 275, kTol);
    const auto* name = finde(w, QStringLiteral("Log_Standard.mdb"));
    ASSERT_TRUE(name);
    EXPECT_NEAR(name->x0, 110, kTol);
    const auto* datum = finde(w, QStringLiteral("Datum:"));
    ASSERT_TRUE(datum);
    EXPECT_NEAR(datum->x0, 10, kTol);
    EXPECT_NEAR(datum->y0, 184, kTol);
    ASSERT_TRUE(finde(w, QStringLiteral("20.06.26")));
    EXPECT_NEAR(finde(w, QStringLiteral("Reisetag:"))->x0, 70, kTol);
    EXPECT_NEAR(finde(w, QStringLiteral("Skipper:"))->x0, 120, kTol);
    EXPECT_NEAR(finde(w, QStringLiteral("Seiten"))->x1, 275, kTol);
    EXPECT_EQ(w.size(), 10u);  // the frame alone: nothing in the empty box
}

TEST_F(Druck, LangerEreignisTextGehtAufsZweiteBlatt)
{
    QStringList absaetze;
    for (int i = 1; i <= 40; ++i)
        absaetze << QStringLiteral("Ereignis%1 am Kanal").arg(i);
    tag.ereignisse = absaetze.join(QStringLiteral("\r\n"));
    ASSERT_TRUE(zrm3logbuch::PrintEventsPage(tag));
    const auto w = woerter(1);
    EXPECT_EQ(seiten(w), 2);
    const auto* erstes = finde(w, QStringLiteral("Ereignis1"));
    ASSERT_TRUE(erstes);
    EXPECT_NEAR(erstes->x0, 12, kTol);
    EXPECT_NEAR(erstes->y0, 32, kTol);
    double tiefste = 0;
    for (const auto& x : w)
        if (x.text.startsWith(QLatin1String("Ereignis")) && x.page == 1)
            tiefste = std::max(tiefste, x.y1);
    EXPECT_LT(tiefste, 183);
    const auto* weiter = finde(w, QStringLiteral("Ereignis40"));
    ASSERT_TRUE(weiter);
    EXPECT_EQ(weiter->page, 2);
    EXPECT_EQ(finde(w, QStringLiteral("Ereignisse/Allgemeines"), 2) != nullptr, true);
    bilder(1, QStringLiteral("druck_ereignisse_lang"));
}

TEST_F(Druck, NautikFortsetzungsblattUndStatistik)
{
    for (int i = 0; i < 25; ++i)
        tag.nautik.push_back(nautikZeile(i));
    tag.hatTrack = true;
    tag.summen.dMotorWeg = 12.345;
    tag.summen.sMotorZeit = 3725.4f;
    tag.summen.sSegelZeit = 0;
    tag.summen.sRuheZeit = 86400 - 3725.4f;
    tag.beginnDatum = QStringLiteral("20.06.26");
    tag.beginnZeit = QStringLiteral("06:00:00");
    ASSERT_TRUE(zrm3logbuch::PrintNauticalPage(tag));
    const auto w = woerter(1);
    EXPECT_EQ(seiten(w), 2);
    const auto* kopf1 = finde(w, QStringLiteral("Zeit"), 1);
    ASSERT_TRUE(kopf1);
    EXPECT_NEAR(kopf1->y0, 40, kTol);
    EXPECT_NEAR(kopf1->x0, 12, kTol);
    // After the 25th row y passed 17 cm: a continuation sheet with its heading band at 3.5 cm and
    // the statistics at 5.2 cm.
    const auto* kopf2 = finde(w, QStringLiteral("Zeit"), 2);
    ASSERT_TRUE(kopf2);
    EXPECT_NEAR(kopf2->y0, 35, kTol);
    EXPECT_TRUE(finde(w, QStringLiteral("Nautisches"), 2));
    const auto* statistik = finde(w, QStringLiteral("Statistik:"));
    ASSERT_TRUE(statistik);
    EXPECT_EQ(statistik->page, 2);
    EXPECT_NEAR(statistik->y0, 52, kTol);
    EXPECT_TRUE(finde(w, QStringLiteral("1:02:05")));
    EXPECT_TRUE(finde(w, QStringLiteral("24:00:00")));
    EXPECT_TRUE(finde(w, QStringLiteral("12,35")));
    const auto* motorV = finde(w, QStringLiteral("0,00"));  // no sail time
    ASSERT_TRUE(motorV);
    EXPECT_NEAR(motorV->x0, 202, kTol);
    EXPECT_TRUE(finde(w, QStringLiteral("123")) && finde(w, QStringLiteral("°")));
    bilder(1, QStringLiteral("druck_nautik_fortsetzung"));
}

TEST_F(Druck, NautikOhneEintraegeUndOhneAufzeichnung)
{
    ASSERT_TRUE(zrm3logbuch::PrintNauticalPage(tag));
    const auto w = woerter(1);
    EXPECT_EQ(seiten(w), 1);
    const auto* statistik = finde(w, QStringLiteral("Statistik:"));
    ASSERT_TRUE(statistik);
    EXPECT_NEAR(statistik->y0, 57, kTol);
    const auto* keine = finde(w, QStringLiteral("Keine"));
    ASSERT_TRUE(keine);
    EXPECT_NEAR(keine->x0, 177, kTol);
    EXPECT_NEAR(keine->y0, 57 + 15.5, kTol);
    EXPECT_FALSE(finde(w, QStringLiteral("0:00:00")));
}

// A row that would run over the footer goes on a new sheet; its sails and remark are wrapped,
// and a word wider than its column is cut.
TEST_F(Druck, NautikHoheZeileUndLangesWort)
{
    for (int i = 0; i < 20; ++i)
        tag.nautik.push_back(nautikZeile(i));
    QStringList lang;
    for (int i = 0; i < 14; ++i)
        lang << QStringLiteral("Zeile%1").arg(i);
    tag.nautik.push_back(nautikZeile(20, QStringLiteral("Vorsegelschotwinschenkurbel Groß"), lang.join(QStringLiteral("\r\n"))));
    ASSERT_TRUE(zrm3logbuch::PrintNauticalPage(tag));
    const auto w = woerter(1);
    const auto* erste = finde(w, QStringLiteral("Zeile0"));
    ASSERT_TRUE(erste);
    EXPECT_EQ(erste->page, 2);
    EXPECT_NEAR(erste->y0, 42, kTol);
    // Nothing but the footer below its rule on the first sheet.
    const QStringList fuss = {QStringLiteral("Datum:"), QStringLiteral("20.06.26"), QStringLiteral("Reisetag:"),
                              QStringLiteral("Skipper:"), QStringLiteral("Seite"), QStringLiteral("von"),
                              QStringLiteral("Seiten")};
    for (const auto& x : w) {
        if (x.page == 1 && !fuss.contains(x.text)) {
            EXPECT_LT(x.y1, 183) << x.text.toStdString();
        }
    }
    // The long word is cut into pieces no wider than the column.
    bool stueck = false;
    for (const auto& x : w)
        if (x.text.startsWith(QLatin1String("Vorsegel"))) {
            stueck = true;
            EXPECT_LT(x.text.size(), 27);
            EXPECT_LT(x.x1 - x.x0, 39.5);
        }
    EXPECT_TRUE(stueck);
}

TEST_F(Druck, WetterAchtUndZwoelfEintraege)
{
    for (int n : {8, 12}) {
        SCOPED_TRACE(n);
        tag.wetter.clear();
        for (int i = 1; i <= n; ++i)
            tag.wetter.push_back({QStringLiteral("20.06.2026"), QStringLiteral("%1:00").arg(i, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("225,0"), QStringLiteral("5,4"), QStringLiteral("1013"),
                                  QStringLiteral("18"), QStringLiteral("70"), QStringLiteral("ruhig"),
                                  QStringLiteral("gut"), QStringLiteral("4/8"), QStringLiteral("W%1").arg(i)});
        tag.kontrolle = {{QStringLiteral("Motoröl"), true}, {QStringLiteral("Batterie"), false}};
        tag.betrieb = {{QStringLiteral("Diesel"), QStringLiteral("120"), QStringLiteral("15"), QString(),
                        QStringLiteral("105")}};
        factory_->jobs = 0;
        ASSERT_TRUE(zrm3logbuch::PrintWeatherTechnikPage(tag));
        const auto w = woerter(1);
        EXPECT_EQ(seiten(w), 1);
        EXPECT_TRUE(finde(w, QStringLiteral("W8")));
        EXPECT_FALSE(finde(w, QStringLiteral("W9")));
        EXPECT_EQ(finde(w, QStringLiteral("(...)")) != nullptr, n > 8);
        EXPECT_TRUE(finde(w, QStringLiteral("Ok")));
        EXPECT_TRUE(finde(w, QStringLiteral("--")));
        EXPECT_TRUE(finde(w, QStringLiteral("105")));
        const auto* kontrolle = finde(w, QStringLiteral("Kontrolle"));
        ASSERT_TRUE(kontrolle);
        EXPECT_NEAR(kontrolle->x0, 12, kTol);
        EXPECT_NEAR(kontrolle->y0, (3.5 + 0.7 + 8 * 0.5 + (n > 8 ? 0.5 : 0) + 0.8) * 10, kTol);
    }
}

// The horizontal rules of a printed page, rendered at 300 dpi: each a run of dark pixels at
// least 1 cm long, as its middle in millimetres from the page's top and its ends from the left.
struct Linie {
    double y, x0, x1;
};
std::vector<Linie> Waagerechte(const QString& pdf, const QString& stamm)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"),
                                         QStringLiteral("300"), QStringLiteral("-f"), QStringLiteral("1"),
                                         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, stamm});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QImage bild = QImage(stamm + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    constexpr double mm = 25.4 / 300;
    const int lang = int(10 / mm);
    // Dark runs per pixel row; a rule a few pixels thick gives one line at its middle.
    std::vector<Linie> linien;
    std::vector<std::pair<int, std::pair<int, int>>> laeufe;   // row, run
    for (int y = 0; y < bild.height(); ++y) {
        const uchar* z = bild.constScanLine(y);
        for (int x = 0; x < bild.width();) {
            if (z[x] >= 128) {
                ++x;
                continue;
            }
            const int a = x;
            while (x < bild.width() && z[x] < 128)
                ++x;
            if (x - a >= lang)
                laeufe.push_back({y, {a, x}});
        }
    }
    for (size_t i = 0; i < laeufe.size();) {
        size_t j = i + 1;
        while (j < laeufe.size() && laeufe[j].first - laeufe[j - 1].first <= 1
               && std::abs(laeufe[j].second.first - laeufe[i].second.first) < 4)
            ++j;
        linien.push_back({(laeufe[i].first + laeufe[j - 1].first) / 2.0 * mm, laeufe[i].second.first * mm,
                          laeufe[i].second.second * mm});
        i = j;
    }
    return linien;
}

// Every text of the ruled tables stands inside its row: no rule runs through a word's box (from
// the font's ascent to its descent), so that no row looks underlined and no descender is cut.
TEST_F(Druck, TexteStehenInIhrenZeilen)
{
    for (int i = 0; i < 4; ++i)
        tag.nautik.push_back(nautikZeile(i, QStringLiteral("Genua"), QStringLiteral("Schleuse Brunsbüttel, gelegt")));
    tag.wetter.push_back({QStringLiteral("20.06.2026"), QStringLiteral("08:00"), QStringLiteral("225,0"),
                          QStringLiteral("5,4"), QStringLiteral("1013"), QStringLiteral("18"), QStringLiteral("70"),
                          QStringLiteral("ruhig"), QStringLiteral("gut"), QStringLiteral("4/8"), QStringLiteral("Regen, gyp")});
    tag.kontrolle = {{QStringLiteral("Getriebeöl"), true}, {QStringLiteral("Keilriemen"), false}};
    tag.betrieb = {{QStringLiteral("Diesel"), QStringLiteral("120"), QStringLiteral("15"), QString(), QStringLiteral("105")}};
    ASSERT_TRUE(zrm3logbuch::PrintNauticalPage(tag));
    ASSERT_TRUE(zrm3logbuch::PrintWeatherTechnikPage(tag));
    for (int job = 1; job <= 2; ++job) {
        SCOPED_TRACE(job == 1 ? "Nautik" : "Wetter und Technik");
        const std::vector<Linie> linien = Waagerechte(pdf(job), dir_.path() + QStringLiteral("/seite_%1").arg(job));
        ASSERT_GT(linien.size(), 8u) << "no rules found";
        int geprueft = 0;
        for (const auto& w : woerter(job)) {
            if (w.page != 1)
                continue;
            ++geprueft;
            for (const Linie& l : linien)
                if (l.x0 < w.x1 && w.x0 < l.x1)
                    EXPECT_FALSE(l.y > w.y0 + 0.1 && l.y < w.y1 - 0.1)
                        << "the rule at " << l.y << " mm runs through \"" << w.text.toStdString() << "\" ("
                        << w.y0 << " to " << w.y1 << " mm)";
        }
        EXPECT_GT(geprueft, 20);
        bilder(job, job == 1 ? QStringLiteral("druck_zeilen_nautik") : QStringLiteral("druck_zeilen_wetter"));
    }
}

TEST_F(Druck, DruckBeendetNurWennAllesGedrucktIst)
{
    tag.ereignisse = QStringLiteral("Schleuse Brunsbüttel");
    ASSERT_TRUE(zrm3logbuch::PrintLogbook(tag));
    EXPECT_EQ(factory_->jobs, 3);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Druck beendet!"));
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Information"));
    for (int j = 1; j <= 3; ++j)
        EXPECT_TRUE(QFile::exists(pdf(j))) << j;

    // A nautical page whose continuation sheet fails: the job ends, nothing of it is left, the
    // other pages print, and the end is not reported as done. (The files of the first print go
    // first: an aborted job removes only a file it created itself.)
    for (int j = 1; j <= 3; ++j)
        QFile::remove(pdf(j));
    meldungen.clear();
    drucker(2);
    for (int i = 0; i < 25; ++i)
        tag.nautik.push_back(nautikZeile(i));
    EXPECT_FALSE(zrm3logbuch::PrintLogbook(tag));
    EXPECT_EQ(factory_->jobs, 3);
    EXPECT_FALSE(QFile::exists(pdf(1)));
    EXPECT_TRUE(QFile::exists(pdf(3)));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Fehler beim Ausdruck!"));

    // Without a printer every page fails on its own, and nothing is reported as printed.
    meldungen.clear();
    helmprint::SetPrinterFactory(std::make_unique<helmtest::PdfPrinterFactory>(
        helmtest::PdfPrinterFactory::Options{pdf(9), 0, false}));
    EXPECT_FALSE(zrm3logbuch::PrintLogbook(tag));
    ASSERT_EQ(meldungen.size(), 3u);
    for (const auto& m : meldungen)
        EXPECT_EQ(m.text, QStringLiteral("Fehler beim Ausdruck!"));
    EXPECT_FALSE(QFile::exists(pdf(9)));
}

// The word wrap over a measure of 0.25 cm a character, in a column of 1.9 cm (7 letters fit).
TEST(PrintWrapped, Tabelle)
{
    const auto mass = [](const QString& s) { return 0.25 * s.size(); };
    struct Fall {
        const char* text;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"kurz", {"kurz"}},
        {"", {""}},
        {"ab cd", {"ab cd"}},
        {"eins\r\nzwei", {"eins", "zwei"}},
        {"eins zwei drei", {"eins ", "zwei ", "drei"}},
        {"abcdefghijk", {"abcdefg", "hijk"}},
        {"ab abcdefghij", {"ab ", "abcdefg", "hij"}},
        {"abcdefgh\r\nx", {"abcdefg", "h", "x"}},
        {"sieben7", {"sieben7"}},
        {"achtacht", {"achtach", "t"}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zrm3logbuch::PrintWrapped(QString::fromLatin1(f.text), 1.9, mass), f.zeilen) << f.text;
}

}  // namespace
