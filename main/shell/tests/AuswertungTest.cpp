// The area evaluation: the grid after a calculation from the chart automat's areas, the export
// button's state, and the spreadsheet it writes, read back from its XML with the defined names
// and the values; a second export beside the first keeps both files; a failing export says so,
// and neither a failed write nor a file that takes the name meanwhile loses anything.
#include "main/shell/AuswertungXlsx.h"
#include "main/shell/frmAuswertung.h"
#include "main/shell/tests/MainWindowFixture.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"
#include "testing/Dateigrenze.h"
#include "testing/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/resource.h>

using namespace shelltest;

namespace {

class AreaAutomat : public FakeKartenautomat {
public:
    using FakeKartenautomat::FakeKartenautomat;
    bool ok = true;
    std::vector<double> areas;
    double scan = 0.0;
    bool FlaecheCalc(std::vector<double>& a, double& s) override
    {
        if (!ok)
            return false;
        a = areas;
        s = scan;
        return true;
    }
};

// A member of the .xlsx archive as text ("" when it cannot be read).
QString zipEntry(const QString& xlsx, const QString& entry)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, entry});
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class AuswertungTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        start();
        cfg = win->state.objConfig;
        ASSERT_TRUE(out.isValid());
        automat.areas = {1000.0, 200.0, 30.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.5};   // 9 entries
        automat.scan = 1234.5;
    }
    std::unique_ptr<frmAuswertung> window()
    {
        auto w = std::make_unique<frmAuswertung>(*cfg, &automat);
        w->Init(QStringLiteral("Ostsee Nord"));
        w->exportFolder = out.path();
        w->now = [] { return QDateTime(QDate(2024, 5, 17), QTime(14, 30, 5)); };
        w->openFile = [this](const QString& path) {
            opened << path;
            return true;
        };
        w->message = [this](int nr, const QString&) { messages << nr; };
        w->waitPumping = [this](int ms, const QString& label) { waits << QStringLiteral("%1:%2").arg(ms).arg(label); };
        return w;
    }

    clsZRM3Cfg* cfg = nullptr;
    Recorder r;
    AreaAutomat automat{r};
    QTemporaryDir out;
    QStringList opened;
    QList<int> messages;
    QStringList waits;
};

TEST_F(AuswertungTest, CalculationFillsTheGridAndEnablesTheExport)
{
    auto w = window();
    EXPECT_FALSE(w->cmdExcel->Enabled());
    // The three buttons share the window's font (the long caption takes two lines instead).
    EXPECT_EQ(w->cmdCalc->FontSize(), w->cmdOk->FontSize());
    EXPECT_EQ(w->cmdExcel->FontSize(), w->cmdOk->FontSize());
    w->cmdCalc_Click();
    EXPECT_EQ(waits, QStringList{"10:AuswCalc"});
    EXPECT_TRUE(w->cmdExcel->Enabled());
    helmui::FlexGrid& g = *w->gridAuswertung;
    ASSERT_EQ(g.Rows(), 11);
    const QString m2 = QStringLiteral(" m²");
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("1234") + QLocale().decimalPoint() + QStringLiteral("50") + m2);
    EXPECT_EQ(g.CellData(0, 1).toString(), QStringLiteral("1234.50"));
    const char* rows[] = {"1000.00", "200.00", "30.00", "4.00", "5.00", "6.00", "7.00"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(g.CellData(i + 2, 1).toString(), QString::fromLatin1(rows[i])) << i;
    EXPECT_EQ(g.CellData(9, 1).toString(), QStringLiteral("8.00"));      // entry 8 (the last) ignored
    EXPECT_EQ(g.CellData(10, 1).toString(), QStringLiteral("1260.00"));
    // The heading row holds no value; its value field has the labels' colour, not that of an
    // empty value.
    EXPECT_TRUE(g.TextMatrix(1, 1).isEmpty());
    const QPalette pal = g.palette();
    EXPECT_EQ(g.CellBackColor(1, 1), helmui::ToQColor(static_cast<helmui::OleColor>(g.BackColorFixed()), &pal));

    // A failed calculation keeps the values and disables the export again.
    automat.ok = false;
    w->CalculateAreas();
    EXPECT_FALSE(w->cmdExcel->Enabled());
    EXPECT_TRUE(w->cmdCalc->Enabled());
    EXPECT_EQ(g.CellData(10, 1).toString(), QStringLiteral("1260.00"));
}

TEST_F(AuswertungTest, ExportWritesANewWorkbookWithTheNamedCellsAndOpensIt)
{
    auto w = window();
    w->CalculateAreas();
    const QString path = w->cmdExcel_Click();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Auswertung Ostsee Nord 20240517_143005.xlsx"));
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_TRUE(messages.isEmpty());

    const QString workbook = zipEntry(path, QStringLiteral("xl/workbook.xml"));
    const QString sheet = zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = zipEntry(path, QStringLiteral("xl/sharedStrings.xml"));
    ASSERT_FALSE(workbook.isEmpty()) << "unzip missing?";
    // name -> cell, and the value in that cell.
    const std::pair<const char*, const char*> names[] = {
        {"See", "B1"}, {"ADatum", "B2"}, {"AZeit", "B3"}, {"Ages", "B5"}, {"A1x", "B6"}, {"A2x", "B7"},
        {"A3x", "B8"}, {"A4x", "B9"}, {"A5x", "B10"}, {"A6x", "B11"}, {"A7x", "B12"}, {"A8x", "B13"},
        {"ASee", "B14"}};
    for (const auto& [name, cell] : names) {
        SCOPED_TRACE(name);
        const QString col = QString::fromLatin1(cell).left(1), row = QString::fromLatin1(cell).mid(1);
        EXPECT_TRUE(workbook.contains(QStringLiteral("<definedName name=\"%1\">Auswertung!$%2$%3</definedName>")
                                          .arg(QLatin1String(name), col, row)))
            << workbook.toStdString();
    }
    const auto number = [&](const char* cell) {
        const QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]*><v>([^<]*)</v></c>").arg(QLatin1String(cell)));
        const QRegularExpressionMatch m = re.match(sheet);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("<none>");
    };
    EXPECT_EQ(number("B5"), QStringLiteral("1234.5"));
    EXPECT_EQ(number("B6"), QStringLiteral("1000"));
    EXPECT_EQ(number("B13"), QStringLiteral("8"));
    EXPECT_EQ(number("B14"), QStringLiteral("1260"));
    EXPECT_TRUE(strings.contains(QStringLiteral("Ostsee Nord")));
    EXPECT_TRUE(strings.contains(QStringLiteral("14:30")));
    // The date is a date value (the day's serial number) in a German date format, not a text.
    EXPECT_EQ(number("B2"), QStringLiteral("45429"));
    const QString styles = zipEntry(path, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"dd.mm.yyyy\""))) << styles.toStdString();
    EXPECT_FALSE(strings.contains(QStringLiteral("2024")));
    // Nothing but the workbook is left in the folder.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});

    // A second export in the same second goes beside the first; both stay.
    const QByteArray first = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const QString second = w->cmdExcel_Click();
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Auswertung Ostsee Nord 20240517_143005 (2).xlsx"));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(second));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), first);
}

TEST_F(AuswertungTest, FailuresAreReported)
{
    auto w = window();
    w->CalculateAreas();
    // Written but the desktop cannot open it.
    w->openFile = [](const QString&) { return false; };
    EXPECT_FALSE(w->cmdExcel_Click().isEmpty());
    EXPECT_EQ(messages, QList<int>{1706});
    // A folder that cannot take the file: nothing opened, the failure shown.
    messages.clear();
    opened.clear();
    w->openFile = [this](const QString& path) {
        opened << path;
        return true;
    };
    QFile blocker(out.path() + "/keinOrdner");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    w->exportFolder = blocker.fileName();   // a file where the folder should be
    EXPECT_TRUE(w->cmdExcel_Click().isEmpty());
    EXPECT_EQ(messages, QList<int>{1705});
    EXPECT_TRUE(opened.isEmpty());

    // A file that holds the name is neither replaced nor removed.
    const QString taken = out.path() + "/vergeben.xlsx";
    ASSERT_TRUE(helmtest::writeTextFile(taken, "Datei des Skippers"));
    AuswertungExport daten;
    daten.zeitpunkt = QDateTime(QDate(2024, 5, 17), QTime(14, 30, 5));
    EXPECT_FALSE(SchreibeAuswertungXlsx(taken, daten).isEmpty());
    EXPECT_EQ(helmtest::readFileBytes(taken), QByteArray("Datei des Skippers"));
    const QStringList left = QDir(out.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : left)
        EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
}

TEST_F(AuswertungTest, Screenshot)
{
    const QString dir = qEnvironmentVariable("HELM_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "HELM_SHOTS not set";
    auto w = window();
    w->CalculateAreas();
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(dir + "/frmAuswertung.png"));
}

using helmtest::Dateigrenze;

// The workbook goes in beside its name and takes it only when complete: a file that takes the
// name while the workbook is written (another program, a second export) stays byte for byte, a
// write that fails leaves nothing behind, and either is said.
struct Schreibfehler {
    const char* name;
    bool nameVergeben;   // another file takes the name once it was found free
    bool platteVoll;     // no write gets through
};
void PrintTo(const Schreibfehler& f, std::ostream* os) { *os << f.name; }

class AuswertungSchreibfehler : public ::testing::TestWithParam<Schreibfehler> {};

TEST_P(AuswertungSchreibfehler, FremdeDateiBleibtNichtsBleibtLiegenUndDerFehlerWirdGesagt)
{
    const Schreibfehler& f = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ziel = dir.filePath(QStringLiteral("Auswertung Ostsee Nord 20240517_143005.xlsx"));
    AuswertungExport daten;
    daten.datenbasis = QStringLiteral("Ostsee Nord");
    daten.zeitpunkt = QDateTime(QDate(2024, 5, 17), QTime(14, 30, 5));
    daten.zeilen = {{QStringLiteral("A1x"), QStringLiteral("Fläche 1"), 1000.0}};
    const QByteArray fremd = "Tabelle eines anderen Programms";
    std::optional<Dateigrenze> grenze;
    const QString fehler = SchreibeAuswertungXlsx(ziel, daten, [&] {
        if (f.nameVergeben)
            ASSERT_TRUE(helmtest::writeTextFile(ziel, fremd));
        if (f.platteVoll)
            grenze.emplace(0);
    });
    grenze.reset();
    EXPECT_TRUE(fehler.contains(QDir::toNativeSeparators(ziel))) << fehler.toStdString();
    if (f.nameVergeben) {
        const QByteArray inhalt = helmtest::readFileBytes(ziel);
        EXPECT_TRUE(inhalt == fremd) << "the other file now holds " << inhalt.size() << " other bytes";
    } else {
        EXPECT_FALSE(QFileInfo::exists(ziel));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).join(QStringLiteral(", ")),
              f.nameVergeben ? QFileInfo(ziel).fileName() : QString());
}

INSTANTIATE_TEST_SUITE_P(AuswertungTest, AuswertungSchreibfehler,
                         ::testing::Values(Schreibfehler{"NameVergeben", true, false},
                                           Schreibfehler{"PlatteVoll", false, true},
                                           Schreibfehler{"NameVergebenUndPlatteVoll", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
