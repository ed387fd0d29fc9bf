// Texts and pictures by number: the look-ups, the tables, and the numbers the code uses.
#include "config/clsZRM3Cfg.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

namespace {

QString resourceString(const clsZRM3Cfg& cfg, qint32 id, const QString& def = QStringLiteral("x?x"))
{
    return cfg.ResourceString(QStringLiteral("ZRM3Cfg"), QStringLiteral("Test"), id, def);
}

// One look-up and its answer. The language goes into intSprache before the call, and both texts
// are read as UTF-8. A null def is not the same as an empty one: it makes the test leave the
// fourth argument out altogether.
struct LookupCase {
    const char* name;
    qint16 language;
    qint32 id;
    const char* def;       // nullptr: the parameter's default "x?x"
    const char* expected;
};
using helmtest::PrintTo;   // the cases print as their names

const LookupCase kLookups[] = {
    {"Text400Language0", 0, 400, nullptr, "&OK"},
    {"Text400Language1", 1, 400, nullptr, "?? ID=400 ??"},
    {"HashPBecomesLineBreak", 0, 1151, nullptr, "Die Kartendatenbank %1\nexistiert nicht im angegebenen Verzeichnis!"},
    {"PercentAndLoneHashStay", 0, 1156, nullptr,
     "Es ist keine Kanaldatenbank angebunden#oder die Kanaldatenbank %1\nexistiert nicht im angegebenen Verzeichnis!"},
    {"DoubleAmpersandStays", 0, 425, nullptr, "Laden && zum &GPS"},
    {"CallersDefaultWithHashP", 0, 9999, "Zeile 1#pZeile 2", "Zeile 1\nZeile 2"},
    {"CallersDefaultForMissing", 0, 1699, "eigener Text", "eigener Text"},
    {"CallersDefaultNotUsedWhenFound", 0, 400, "eigener Text", "&OK"},
    {"Number0", 0, 0, nullptr, "?? ID=0 ??"},
    {"NumberMinus1", 0, -1, nullptr, "?? ID=-1 ??"},
    {"Number1617", 0, 1617, nullptr, "?? ID=1617 ??"},
    {"Number1999", 0, 1999, nullptr, "?? ID=1999 ??"},
    {"Number9999", 0, 9999, nullptr, "?? ID=9999 ??"},
    {"Language16", 16, 400, nullptr, "?? ID=400 ??"},
    {"Language17", 17, 400, nullptr, "?? ID=400 ??"},
    {"LanguageMinus17", -17, 400, nullptr, "?? ID=400 ??"},
    {"Language17CallersDefault", 17, 400, "Vorgabe", "Vorgabe"},
    {"HugeNumber", 0, 2147483647, nullptr, "?? ID=2147483647 ??"},
    {"HugeNumberLanguage1", 1, 2147483647, nullptr, "?? ID=2147483647 ??"},
};

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

}  // namespace

// Each case builds its own clsZRM3Cfg, so a language set by one row cannot reach the next.
TEST_P(LookupTest, ResourceString)
{
    const LookupCase& c = GetParam();
    clsZRM3Cfg cfg;
    cfg.intSprache = c.language;
    // With a def the helper passes it on; without one the call has three arguments, which puts the
    // method's own default parameter to the test. The two branches also give different window
    // names, yet number 400 must come back as "&OK" through both.
    const QString got = c.def ? resourceString(cfg, c.id, QString::fromUtf8(c.def))
                              : cfg.ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmMain"), c.id);
    EXPECT_EQ(got, QString::fromUtf8(c.expected));
}

// The row's name becomes the last part of the test's name, so GoogleTest needs it to be unique and
// made of letters and digits. A new row with a blank or a hyphen in its name would stop the suite
// from registering.
INSTANTIATE_TEST_SUITE_P(Cases, LookupTest, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

// A number without a picture must give a null pixmap, whatever the reason: a gap, a negative
// number or another language. QPixmap needs a running QGuiApplication, so these checks cannot run
// under a bare test main.
TEST(ResourcePic, PicturesByNumberAndLanguage)
{
    clsZRM3Cfg cfg;
    const QPixmap face = cfg.ResourcePic(543);
    ASSERT_FALSE(face.isNull());
    EXPECT_EQ(face.size(), QSize(120, 40));
    EXPECT_EQ(cfg.ResourcePic(678).size(), QSize(120, 40));
    // 100 and 683 lie one step outside the first and last group of the picture table (101 to 185
    // and 540 to 682). -543 makes sure that the sign is not dropped on the way to the existing
    // picture 543.
    EXPECT_TRUE(cfg.ResourcePic(100).isNull());
    EXPECT_TRUE(cfg.ResourcePic(0).isNull());
    EXPECT_TRUE(cfg.ResourcePic(-543).isNull());
    EXPECT_TRUE(cfg.ResourcePic(683).isNull());
    EXPECT_EQ(cfg.ResourcePic(621).size(), QSize(47, 34));
    // These three are the exceptions among the numbers 200 to 280; PictureTable expects 35 x 36
    // for the others and leaves these out.
    EXPECT_EQ(cfg.ResourcePic(233).size(), QSize(200, 100));
    EXPECT_EQ(cfg.ResourcePic(234).size(), QSize(200, 200));
    EXPECT_EQ(cfg.ResourcePic(235).size(), QSize(299, 235));
    // The same object is used on purpose: the language must be read at each call, not once at the
    // start. The number 32543 named below is 543 + 16 * 2000, so a language shifts the number
    // instead of choosing another table, and no picture of language 0 may show through.
    cfg.intSprache = 1;
    EXPECT_TRUE(cfg.ResourcePic(543).isNull());
    cfg.intSprache = 17;
    EXPECT_TRUE(cfg.ResourcePic(543).isNull());
    cfg.intSprache = 16;  // number 32543: in range, but no picture there
    EXPECT_TRUE(cfg.ResourcePic(543).isNull());
    EXPECT_FALSE(clsZRM3Cfg::WindowIcon().isNull());
    // value(0) gives an invalid QSize when the icon has no sizes, so an empty icon fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(clsZRM3Cfg::WindowIcon().availableSizes().value(0), QSize(32, 32));
}

// The count is fixed exactly, so adding or removing a picture means changing 287 here, the count
// of its group, and the row count in PicturesMatchTheirTable.
TEST(PictureTable, GroupsSizesAndCount)
{
    const std::vector<qint32> numbers = clsZRM3Cfg::PictureNumbers();
    EXPECT_EQ(numbers.size(), 287u);
    // Bounds are inclusive and the groups may have gaps: 101 to 185 spans 85 numbers but holds 84
    // pictures, while 300 to 315 is full with 16. The counts add up to 84 + 49 + 16 + 138 = 287.
    struct Group { int lo, hi; size_t count; } groups[] = {{101, 185, 84}, {200, 280, 49}, {300, 315, 16}, {540, 682, 138}};
    size_t total = 0;
    for (const Group& g : groups) {
        size_t n = 0;
        for (qint32 v : numbers)
            n += (v >= g.lo && v <= g.hi);
        EXPECT_EQ(n, g.count) << g.lo << "-" << g.hi;
        total += n;
    }
    // The groups do not overlap, so an equal sum proves that no picture number lies outside them.
    EXPECT_EQ(total, numbers.size());
    // the small pictograms of the harbour and fuel-station windows
    for (qint32 v : numbers) {
        if (v >= 200 && v <= 280 && v != 233 && v != 234 && v != 235) {
            EXPECT_EQ(clsZRM3Cfg::PictureByNumber(v).size(), QSize(35, 36)) << v;
        }
    }
}

TEST(TextTable, EveryTextFitsTheLimitAndTheNumberRange)
{
    const std::vector<qint32> numbers = clsZRM3Cfg::TextNumbers();
    // A lower bound only, so texts can be added without touching this test, unlike the pictures
    // with their exact count.
    EXPECT_GE(numbers.size(), 700u);
    for (qint32 n : numbers) {
        // 0 and negative numbers must stay free, because kLookups expects them to be missing. The
        // same holds for 1999: the range below allows it, but a text put there would break the
        // case Number1999.
        EXPECT_GE(n, 1);
        // The product's texts end at 1616; texts of our own take 1700 to 1999.
        EXPECT_TRUE(n <= 1616 || (n >= 1700 && n <= 1999)) << n;
        const QString t = clsZRM3Cfg::TextByNumber(n).value_or(QString());
        // size() counts UTF-16 units, not bytes, so an umlaut counts as one here although it takes
        // two bytes in the UTF-8 file.
        EXPECT_LE(t.size(), 222) << n;
        // The tab separates the columns of texts.tsv, so one inside a text would mean that a
        // column boundary was read as wording.
        EXPECT_FALSE(t.contains(QLatin1Char('\t'))) << n;
    }
}

// Works on the raw lines of the table and not on TextNumbers(), because the mark in the second
// column and a number given twice can be seen directly there.
TEST(TextTable, EveryLineIsMarkedQuotedOrOursAndOursInItsRange)
{
    // The ":/" path is a Qt resource built into the program, so an edit of texts.tsv shows up here
    // only after a rebuild.
    QFile f(QStringLiteral(":/ZRM3Cfg/texts/texts.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::set<int> seen;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // Splitting at line breaks leaves an empty last piece when the file ends with one. A "#"
        // marks a comment only at the start of a line; within a text it belongs to the wording.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        // This must be an ASSERT: it leaves the test before cols[1] is read from a line that has
        // too few columns.
        ASSERT_GE(cols.size(), 3) << line.toStdString();
        bool ok = false;
        const int n = cols[0].toInt(&ok);
        EXPECT_TRUE(ok) << line.toStdString();
        EXPECT_TRUE(cols[1] == QLatin1String("quoted") || cols[1] == QLatin1String("ours")) << line.toStdString();
        // Texts of our own have numbers of their own, so they never take one the product uses.
        if (cols[1] == QLatin1String("ours")) {
            EXPECT_TRUE(n >= 1700 && n <= 1999) << line.toStdString();
        }
        // insert() reports false when the number is already in the set, which is how a second line
        // with the same number is found.
        EXPECT_TRUE(seen.insert(n).second) << "number twice: " << n;
    }
}

// The wording of numbers spread over every block of the table, umlauts included.
TEST(TextTable, QuotedWordingOverAllBlocks)
{
    // The wording is given as stored, with "#p" still in it. The loop below derives the displayed
    // form from it, so a new row needs the table's spelling and not a line break.
    const struct { qint32 id; const char* text; } quoted[] = {
    {50, "10° nach Backbord"},
    {75, "Karten-Import"},
    {110, "Kanal Info System: In diesem Werkzeug können sie Informationen zu den Streckenabschnitten, Häfen, Liegestellen, Tankstellen, Schleusen, Brücken und Wehren nachschlagen."},
    {129, "Schiffsort"},
    {401, "&Zurück"},
    {407, "&GPS-Navigation"},
    {416, "Ü&berschreiben"},
    {500, "Positionseingabe"},
    {504, "Route zum GPS senden"},
    {579, "Größe des Schiffssymbols"},
    {594, "Allgemeines"},
    {631, "nur bei aktivem Autopiloten senden"},
    {656, "Route speichern"},
    {703, "Uhrzeit"},
    {704, "Kurs über Grund"},
    {717, "Errechnete Ankunftszeit am letzten Wegpunkt"},
    {750, "Auswahl der Datenbasis"},
    {753, "%1-mal"},
    {754, "Berechnung läuft. Dies kann einige Minuten in Anspruch nehmen."},
    {842, "T"},
    {852, "Info"},
    {870, "Parameter"},
    {935, "Wirklich überschreiben?"},
    {1015, "Fehler beim Löschen alter Häfen."},
    {1068, "Fehler beim Öffnen der Datenbank"},
    {1074, "Fehler beim Eintragen der Nachbarschaftsbeziehungen!"},
    {1077, "Die CD-ROM konnte nicht als Kartensatz-CD erkannt werden!"},
    {1100, "Sie haben eine ungültige Breite angegeben.#pBitte wiederholen Sie die Eingabe."},
    {1101, "Falsche Eingabe"},
    {1104, "Sie haben eine ungültige Geschwindigkeit über Grund angegeben.#pBitte wiederholen Sie die Eingabe."},
    {1151, "Die Kartendatenbank %1#pexistiert nicht im angegebenen Verzeichnis!"},
    {1154, "Die Wegpunkt-/Routendatenbank %1#pexistiert nicht im angegebenen Verzeichnis!"},
    {1212, "Übersteuerungsfaktor muß zwischen 1 und 100 liegen."},
    {1224, "Der K I S - Katalogwechsel wird beim nächsten Programmstart wirksam. Das Programm wird jetzt beendet."},
    {1300, "%1 wird beendet ..."},
    {1303, "Keine Daten auf eingelegtem Datenträger!"},
    {1313, "Datenimport / -export"},
    {1359, "Keilriemen"},
    {1372, "Neuer#pBestand"},
    {1384, "Es sind keine Eintragungen für den '%1' vorhanden."},
    {1393, "Fehler bei der Komprimierung des Logbuchs!"},
    {1465, "Bitte zunächst einen Namen eingeben!"},
    {1466, "Bitte zunächst eine Bezeichnung eingeben!"},
    {1477, "Routenpunkt"},
    {1500, "Betrieb"},
    {1502, "Fehler:"},
    {1603, "Routen"},
    {1609, "Bitte wählen Sie die Informationen, die Sie exportieren wollen!"},
    {1614, "Export fehlgeschlagen!"},
    };
    clsZRM3Cfg cfg;
    for (const auto& q : quoted) {
        const QString expected = QString::fromUtf8(q.text);
        EXPECT_EQ(clsZRM3Cfg::TextByNumber(q.id).value_or(QStringLiteral("<fehlt>")), expected) << q.id;
        // The replacement works in place, hence the copy of expected. Number 1372, stored as
        // "Neuer#pBestand", must arrive as two lines. No language is set, so this also relies on a
        // fresh clsZRM3Cfg finding the texts of language 0.
        EXPECT_EQ(resourceString(cfg, q.id), QString(expected).replace(QStringLiteral("#p"), QStringLiteral("\n"))) << q.id;
    }
}

namespace {

// Names of the functions in `src` that look texts up themselves (their body calls
// ResourceString): the wrappers through which windows fetch their texts.
std::set<QString> textWrappers(const QString& src)
{
    std::set<QString> names;
    // Matches a name, a parameter list without inner parentheses, an optional const or noexcept,
    // and the opening brace. The search goes on right after that brace, so functions inside a
    // class or another body are found as well.
    static const QRegularExpression def(QStringLiteral(R"(\b(\w+)\s*\(([^()]*)\)\s*(?:const\s*)?(?:noexcept\s*)?\{)"));
    for (auto m = def.globalMatch(src); m.hasNext();) {
        const auto match = m.next();
        const QString name = match.captured(1);
        // Control statements have the same shape as a function definition and would otherwise
        // count as wrappers. ResourceString itself is left out because its number is the third
        // argument, not the last, and has its own pattern.
        if (name == QLatin1String("if") || name == QLatin1String("for") || name == QLatin1String("while")
            || name == QLatin1String("switch") || name == QLatin1String("ResourceString"))
            continue;
        // the body up to its matching brace
        int depth = 0;
        // Starts on the opening brace, the last character of the match, so the first step raises
        // depth to 1. For "{a{b}c}" depth runs 1, 2, 1, 0 and the loop stops at the outer closing
        // brace. If the braces never balance, end reaches the end of the source and the body is
        // all that remains.
        qsizetype end = match.capturedEnd(0) - 1;
        for (; end < src.size(); ++end) {
            if (src.at(end) == QLatin1Char('{'))
                ++depth;
            else if (src.at(end) == QLatin1Char('}') && --depth == 0)
                break;
        }
        const QStringView body = QStringView(src).mid(match.capturedEnd(0), end - match.capturedEnd(0));
        // Only a direct call counts: a function that merely calls another wrapper is not taken up
        // itself.
        if (body.contains(QLatin1String("ResourceString(")) || body.contains(QLatin1String("TextByNumber(")))
            names.insert(name);
    }
    return names;
}

}  // namespace

// Every text and picture number that the program's code asks for by a constant must be in the
// tables: direct look-ups (ResourceString with a number as third argument, TextByNumber,
// ResourcePic, PictureByNumber), the lines of the number tables (TxtNum, PicOwn, PicPad,
// PicCfg), named text numbers ("kTextName = n") and calls of the text wrappers that the code
// defines (a function whose body calls ResourceString) with a number as last argument. Wrappers count in
// their own file, and everywhere when their name is specific (longer than six letters). Tests
// are left out: they ask for missing numbers on purpose.
TEST(TextTable, EveryNumberTheCodeUsesExists)
{
    // The macro must be a string literal with the path of the source tree. The sources are read
    // while the test runs, so the tree has to be in place then.
    const QString root = QStringLiteral(HELM_SOURCE_DIR);
    struct Source { QString rel, text; };
    std::vector<Source> sources;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        // The checks use the path relative to the root, so a checkout that itself lies below a
        // folder named "build" or "tests" is still read in full.
        if (rel.startsWith(QLatin1String("build")) || rel.contains(QLatin1String("/tests/"))
            || rel.startsWith(QLatin1String("tools/")) || rel.startsWith(QLatin1String("testing/"))
            || rel.startsWith(QLatin1String("bench/")) || rel.startsWith(QLatin1String("fuzz/")))
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            sources.push_back({rel, QString::fromUtf8(f.readAll())});
    }
    std::set<QString> globalWrappers;
    // Runs parallel to sources: each file adds one set, even an empty one, so localWrappers[i]
    // belongs to sources[i] in the loop below.
    std::vector<std::set<QString>> localWrappers;
    for (const Source& s : sources) {
        localWrappers.push_back(textWrappers(s.text));
        for (const QString& n : localWrappers.back())
            if (n.size() > 6)
                globalWrappers.insert(n);
    }

    // The pattern ends at the number, so it does not matter whether a default follows. The first
    // two arguments may contain no comma and no parentheses, which keeps the count of arguments
    // right.
    const QRegularExpression direct(QStringLiteral(R"(\bResourceString\s*\(\s*[^,;()]*,\s*[^,;()]*,\s*(\d+))"));
    // The closing parenthesis must follow the number, so a computed argument such as "400 + i" is
    // not taken for text 400.
    const QRegularExpression byNumber(QStringLiteral(R"(\bTextByNumber\s*\(\s*(\d+)\s*\))"));
    const QRegularExpression pic(QStringLiteral(R"(\b(?:ResourcePic|PictureByNumber)\s*\(\s*(\d+)\s*\))"));
    // The tables of numbered texts and pictures (the main window's TxtNum / PicOwn / PicPad /
    // PicCfg lines) and named text numbers (enumerators and constants "kTextName = n").
    const QRegularExpression tableText(QStringLiteral(R"(\bTxtNum\s*\(\s*(\d+))"));
    const QRegularExpression namedText(QStringLiteral(R"(\bkText[A-Z]\w*\s*=\s*(\d+))"));
    const QRegularExpression tablePic(QStringLiteral(R"(\bPic(?:Own|Pad|Cfg)\s*\(\s*(\d+))"));
    const auto texts = clsZRM3Cfg::TextNumbers();
    const auto pics = clsZRM3Cfg::PictureNumbers();
    const std::set<qint32> textSet(texts.begin(), texts.end()), picSet(pics.begin(), pics.end());
    QStringList missing;
    int uses = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        const Source& s = sources[i];
        // Built anew for each file, since the wrapper patterns added below depend on the file's
        // own wrappers.
        std::vector<QRegularExpression> textRes = {direct, byNumber, tableText, namedText};
        // Joining both sets drops doubles: a name that is local and global gives one pattern, so
        // its calls are not counted twice.
        std::set<QString> wrappers = globalWrappers;
        wrappers.insert(localWrappers[i].begin(), localWrappers[i].end());
        // The look-behind rejects the tail of a longer name and calls through ".", "->" or "::".
        // The number must be the last argument and have at most four digits: for a wrapper w,
        // "w(a, 1300)" gives 1300 and "w(1300, a)" gives nothing.
        for (const QString& w : wrappers)
            textRes.emplace_back(QStringLiteral(R"((?<![\w:.>])%1\s*\(\s*(?:[^();]*,\s*)?(\d{1,4})\s*\))")
                                     .arg(QRegularExpression::escape(w)));
        for (const QRegularExpression& re : textRes) {
            for (auto m = re.globalMatch(s.text); m.hasNext();) {
                const qint32 n = m.next().captured(1).toInt();
                ++uses;
                if (!textSet.count(n))
                    missing << QStringLiteral("text %1 in %2").arg(n).arg(s.rel);
            }
        }
        for (const QRegularExpression* re : {&pic, &tablePic}) {
            for (auto m = re->globalMatch(s.text); m.hasNext();) {
                const qint32 n = m.next().captured(1).toInt();
                ++uses;
                if (!picSet.count(n))
                    missing << QStringLiteral("picture %1 in %2").arg(n).arg(s.rel);
            }
        }
    }
    // Without sources the list of missing numbers would be empty too, and the next check would
    // pass without having looked at anything.
    EXPECT_FALSE(sources.empty());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
    // Nothing checks the number of uses, so this line is the place to see that a changed pattern
    // or call style no longer matches. A number used twice counts twice.
    std::printf("numbers used by the code: %d in %zu files; text wrappers: %s\n", uses, sources.size(),
                qPrintable(QStringList(globalWrappers.begin(), globalWrappers.end()).join(QStringLiteral(", "))));
}

// The drawn pictures match their table (regenerate with the "pictures" target after a change).
TEST(PictureTable, PicturesMatchTheirTable)
{
    QFile f(QStringLiteral(":/ZRM3Cfg/pictures/pictures.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    int rows = 0;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        // Number, width and height are read from the first three columns; the ASSERT protects
        // these accesses and also demands a fourth.
        ASSERT_GE(cols.size(), 4) << line.toStdString();
        const int n = cols[0].toInt();
        EXPECT_EQ(clsZRM3Cfg::PictureByNumber(n).size(), QSize(cols[1].toInt(), cols[2].toInt())) << n;
        ++rows;
    }
    // Must agree with the count in GroupsSizesAndCount. It also keeps an empty table from passing,
    // since the loop would then compare nothing.
    EXPECT_EQ(rows, 287);
}

// The plain pictures that the windows load by file name from the program's picture folder.
TEST(PictureFolder, FilesTheWindowsLoadArePresentAndReadable)
{
    // The spelling matters, including upper and lower case as in "TITEL.BMP": on a case-sensitive
    // file system another spelling is another file.
    const char* names[] = {"windzeig.bmp", "ablage.bmp", "TITEL.BMP", "Kompass.bmp", "InfoKit.bmp",
                           "InfoScan.bmp", "InfoWetter.bmp", "copy.bmp", "TonFeu.bmp", "trennung.bmp",
                           "VerGeb.bmp", "warn1.bmp", "warn2.bmp", "Hinweise.bmp", "fisch.bmp", "wind.bmp",
                           "seegang.bmp", "flaggena.bmp", "picmenu.bmp", "pichafen.bmp", "ZeiSym.bmp",
                           "SkipperWWW.bmp", "wetter.bmp", "sender.bmp", "sender2.bmp", "ij_wett1.bmp", "ij_send.bmp"};
    const QString folder = QStringLiteral(HELM_SOURCE_DIR "/data/pictures/Bilder/");
    for (const char* name : names) {
        // A QImage is null both when the file is missing and when it cannot be decoded, so one
        // check covers both.
        const QImage img(folder + QLatin1String(name));
        EXPECT_FALSE(img.isNull()) << name;
    }
    EXPECT_EQ(QImage(folder + "Kompass.bmp").size(), QSize(175, 170));
    for (const char* page : {"TonFeu.bmp", "VerGeb.bmp", "Hinweise.bmp", "picmenu.bmp", "ZeiSym.bmp", "SkipperWWW.bmp"})
        EXPECT_EQ(QImage(folder + QLatin1String(page)).size(), QSize(800, 600)) << page;
}
