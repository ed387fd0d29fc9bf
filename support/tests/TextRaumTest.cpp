// The measure of whether a window's texts can be read whole: a text wider than its room, cut by
// the part it lies in, covered by a part stacked above it or run into a field beside it is
// found; a text that has its room is not. And the grid's titles get the room they need when the
// columns are fitted to their texts.
#include "support/controls/DateiDialog.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/TextRaum.h"
#include "support/controls/fpBtn.h"
#include "support/controls/ucZRMButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>
#include <QWidget>
#include <gtest/gtest.h>

#include "testing/TestSupport.h"

#include <algorithm>

namespace {

using helmui::TextImRaum;
using helmui::TexteImFenster;

class TextRaumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenster.setWindowTitle(QStringLiteral("Probe"));
        fenster.resize(600, 400);
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(12);
        f.setBold(true);
        fenster.setFont(f);
    }
    void zeigen()
    {
        fenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        QApplication::processEvents();
    }
    // The finding for the text of the control named `ort` (the first one).
    std::optional<TextImRaum> befund(const QString& ort)
    {
        for (const TextImRaum& t : TexteImFenster(&fenster))
            if (t.ort == ort || t.ort.startsWith(ort + QLatin1Char('[')))
                return t;
        return std::nullopt;
    }
    int breite(const QString& text, const QWidget* w) const { return w->fontMetrics().horizontalAdvance(text); }

    QWidget fenster;
};

// Labels: one line, wrapped, aligned; too narrow, too low, cut by the panel they lie in, covered
// by a panel above, running into the field beside them.
TEST_F(TextRaumTest, LabelsPassenNurMitIhremRaum)
{
    const QString lang = QStringLiteral("Marschgeschwindigkeit");
    auto* genug = new QLabel(lang, &fenster);
    genug->setObjectName(QStringLiteral("genug"));
    genug->setGeometry(10, 10, breite(lang, genug) + 4, 30);
    auto* schmal = new QLabel(lang, &fenster);
    schmal->setObjectName(QStringLiteral("schmal"));
    schmal->setGeometry(10, 50, breite(lang, schmal) - 10, 30);
    auto* rechts = new QLabel(lang, &fenster);
    rechts->setObjectName(QStringLiteral("rechts"));
    rechts->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rechts->setGeometry(10, 90, breite(lang, rechts) - 10, 30);
    // Two lines wrapped into a room of one.
    const QString zwei = QStringLiteral("Sie peilen in einem spitzen Winkel mit weniger als 30°.");
    auto* niedrig = new QLabel(zwei, &fenster);
    niedrig->setObjectName(QStringLiteral("niedrig"));
    niedrig->setWordWrap(true);
    niedrig->setGeometry(10, 130, 250, niedrig->fontMetrics().height());
    auto* hoch = new QLabel(zwei, &fenster);
    hoch->setObjectName(QStringLiteral("hoch"));
    hoch->setWordWrap(true);
    hoch->setGeometry(300, 130, 250, hoch->heightForWidth(250));
    // A label wider than the panel it lies in.
    auto* tafel = new QWidget(&fenster);
    tafel->setObjectName(QStringLiteral("tafel"));
    tafel->setGeometry(10, 200, 120, 40);
    auto* innen = new QLabel(lang, tafel);
    innen->setObjectName(QStringLiteral("innen"));
    innen->setGeometry(0, 0, breite(lang, innen) + 10, 40);
    // A label under a panel stacked above it.
    auto* unten = new QLabel(QStringLiteral("1. Peilung"), &fenster);
    unten->setObjectName(QStringLiteral("unten"));
    unten->setGeometry(300, 200, 200, 30);
    auto* deckel = new QWidget(&fenster);
    deckel->setObjectName(QStringLiteral("deckel"));
    deckel->setAutoFillBackground(true);
    deckel->setGeometry(310, 190, 60, 60);
    // A label wholly under a panel is not shown at all.
    auto* verborgen = new QLabel(QStringLiteral("2. Peilung"), &fenster);
    verborgen->setObjectName(QStringLiteral("verborgen"));
    verborgen->setGeometry(300, 250, 200, 30);
    auto* platte = new QWidget(&fenster);
    platte->setAutoFillBackground(true);
    platte->setGeometry(290, 245, 250, 40);
    // A label whose letters run up to the field beside it.
    auto* anstoss = new QLabel(lang, &fenster);
    anstoss->setObjectName(QStringLiteral("anstoss"));
    anstoss->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    anstoss->setGeometry(10, 300, breite(lang, anstoss) + 2, 30);
    auto* feld = new QLineEdit(QStringLiteral("8"), &fenster);
    feld->setObjectName(QStringLiteral("feld"));
    feld->setGeometry(anstoss->geometry().right() + 1, 300, 60, 30);
    zeigen();

    const struct {
        const char* ort;
        bool passt;
    } faelle[] = {{"genug", true},  {"schmal", false}, {"rechts", false}, {"niedrig", false}, {"hoch", true},
                  {"tafel/innen", false}, {"unten", false}, {"anstoss", false}, {"feld", true}};
    for (const auto& f : faelle) {
        const auto t = befund(QString::fromLatin1(f.ort));
        ASSERT_TRUE(t) << f.ort;
        EXPECT_EQ(t->Passt(), f.passt) << f.ort << ": " << helmui::TextraumZeile(&fenster, *t).toStdString();
    }
    EXPECT_EQ(befund(QStringLiteral("unten"))->stoesst, QStringLiteral("deckel"));
    EXPECT_EQ(befund(QStringLiteral("anstoss"))->stoesst, QStringLiteral("stößt an feld"));
    // A hidden label is no text on the screen, nor one that something covers whole.
    schmal->hide();
    EXPECT_FALSE(befund(QStringLiteral("schmal")));
    EXPECT_FALSE(befund(QStringLiteral("verborgen")));
}

// The captions of the menu buttons' cells, check boxes and the shown entry of a drop-down list.
TEST_F(TextRaumTest, KnoepfeZellenUndListen)
{
    auto* knopf = new helmui::fpBtn(&fenster);
    knopf->setObjectName(QStringLiteral("knopf"));
    knopf->setGeometry(10, 10, 144, 70);
    knopf->SetCellCount(2);
    for (int i = 0; i < 2; ++i) {
        knopf->SetCellIndex(i);
        knopf->SetCellLeft(0);
        knopf->SetCellTop(35 * i);
        knopf->SetCellWidth(144);
        knopf->SetCellHeight(35);
        knopf->SetText(i == 0 ? QStringLiteral("Standby") : QStringLiteral("Überschreibenüberschreiben"));
    }
    auto* wahl = new QCheckBox(QStringLiteral("Route umkehren"), &fenster);
    wahl->setObjectName(QStringLiteral("wahl"));
    wahl->setGeometry(10, 100, 80, 30);
    auto* liste = new QComboBox(&fenster);
    liste->setObjectName(QStringLiteral("liste"));
    liste->addItem(QStringLiteral("COM 1: /tmp/helmstation-test/gps"));
    liste->setGeometry(10, 150, 120, 30);
    auto* breit = new QComboBox(&fenster);
    breit->setObjectName(QStringLiteral("breit"));
    breit->addItem(QStringLiteral("4800"));
    breit->setGeometry(200, 150, 120, 30);
    zeigen();

    const struct {
        const char* ort;
        bool passt;
    } faelle[] = {{"knopf[0]", true}, {"knopf[1]", false}, {"wahl", false}, {"liste", false}, {"breit", true}};
    for (const auto& f : faelle) {
        std::optional<TextImRaum> t;
        for (const TextImRaum& x : TexteImFenster(&fenster))
            if (x.ort == QLatin1String(f.ort))
                t = x;
        ASSERT_TRUE(t) << f.ort;
        EXPECT_EQ(t->Passt(), f.passt) << f.ort << ": " << helmui::TextraumZeile(&fenster, *t).toStdString();
    }
}

// A dialog button of the standard size (120 x 40) keeps that size for a caption that fits and
// grows only as far as a longer caption needs, back again when the caption gets short.
TEST_F(TextRaumTest, StandardknopfWaechstNurFuerSeineBeschriftung)
{
    auto* knopf = new helmui::ucZRMButton(&fenster);
    knopf->setObjectName(QStringLiteral("knopf"));
    knopf->move(10, 10);
    knopf->SetFontSize(12);
    knopf->SetFontBold(true);
    knopf->SetIsDefault(true);
    zeigen();
    const struct {
        const char* text;
        bool breiter;
    } faelle[] = {{"&Zurück", false}, {"Ü&berschreiben und mehr", true}, {"S&peichern", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        knopf->SetText(QString::fromUtf8(f.text));
        QApplication::processEvents();
        EXPECT_EQ(knopf->height(), 40);
        if (f.breiter)
            EXPECT_GT(knopf->width(), 120);
        else
            EXPECT_EQ(knopf->width(), 120);
        const auto t = befund(QStringLiteral("knopf/fpBtn"));
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->Passt()) << helmui::TextraumZeile(&fenster, *t).toStdString();
        // Some air on both sides of the letters.
        EXPECT_GE(t->flaeche.left() - knopf->x(), 5);
        EXPECT_GE(knopf->geometry().right() - t->flaeche.right(), 5);
    }
    // Any other size still ends at the standard size.
    knopf->resize(300, 80);
    EXPECT_EQ(knopf->size(), QSize(120, 40));
}

// The titles of a grid in bold type over contents in plain type: fitted to their texts, every
// title has its room, in whatever column the widest text stands.
TEST_F(TextRaumTest, GitterTitelHabenNachDemAnpassenIhrenRaum)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    fenster.setFont(f);
    auto* grid = new helmui::FlexGrid(&fenster);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setGeometry(5, 5, 590, 200);
    const QStringList koepfe{QStringLiteral("Uhrzeit"), QStringLiteral("Position"), QStringLiteral("VüG"),
                             QStringLiteral("Temp."), QStringLiteral("Luftfeucht"), QStringLiteral("Bemerkung")};
    grid->SetCols(static_cast<int>(koepfe.size()));
    grid->SetRows(1);
    grid->SetFixedRows(1);
    for (int c = 0; c < koepfe.size(); ++c)
        grid->SetTextMatrix(0, c, koepfe[c]);
    grid->SetCellFontBold(0, 0, true, 0, static_cast<int>(koepfe.size()) - 1);
    grid->AddItem(QStringLiteral("06:40:18\tN 54° 12.3456' E 010° 05.5000' \t5,2\t18,5°C\t80 %\t"));
    grid->SetRowHeight(0, 30);
    zeigen();
    grid->AutoSize(0, grid->Cols() - 1);
    grid->SetExtendLastCol(true);
    QApplication::processEvents();

    int titel = 0;
    for (const TextImRaum& t : TexteImFenster(&fenster)) {
        if (t.art != QLatin1String("Titel"))
            continue;
        ++titel;
        EXPECT_TRUE(t.Passt()) << helmui::TextraumZeile(&fenster, t).toStdString();
    }
    EXPECT_EQ(titel, koepfe.size());
}

// The program's file dialog on a folder of the documents: the folder path and every entry
// with its size, kind and date stand whole.
TEST(DateiDialogTest, OrdnerUndEintraegeStehenGanz)
{
    QTemporaryDir dir;
    const QString ordner = dir.filePath(QStringLiteral("Dokumente/Seekarten"));
    ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("/Unterordner")));
    QFile datei(ordner + QStringLiteral("/NOK-KIS_Kanal_Datensatz.zip"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(QByteArray(5000, 'x'));
    datei.close();
    QFileDialog d(nullptr, QString(), ordner);
    helmui::DateiDialogEinrichten(d);
    d.setViewMode(QFileDialog::Detail);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The folder is read in the background; the columns follow once it is.
    std::vector<TextImRaum> texte;
    const bool gelesen = QTest::qWaitFor(
        [&] {
            texte = TexteImFenster(&d);
            int eintraege = 0;
            for (const TextImRaum& t : texte)
                eintraege += t.art == QLatin1String("Eintrag") ? 1 : 0;
            return eintraege >= 8;   // two entries of four columns
        },
        10000);
    ASSERT_TRUE(gelesen);
    // The columns are fitted once the folder has been read, a moment later.
    QTest::qWaitFor(
        [&] {
            const std::vector<TextImRaum> alle = TexteImFenster(&d);
            return std::all_of(alle.begin(), alle.end(), [](const TextImRaum& t) { return t.Passt(); });
        },
        10000);
    for (const TextImRaum& t : TexteImFenster(&d))
        EXPECT_TRUE(t.Passt()) << helmui::TextraumZeile(&d, t).toStdString();
}

// The date and size columns speak the program's German, also where the machine's locale (LANG)
// is another one: the file system model words them in the system's locale by itself.
TEST(DateiDialogTest, DatumUndGroesseAufDeutsch)
{
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("Logbuch_2026.mdb"));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(QByteArray(1536, 'x'));
    datei.close();
    const QDateTime wann(QDate(2026, 12, 28), QTime(14, 5));
    ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
    ASSERT_TRUE(datei.setFileTime(wann, QFileDevice::FileModificationTime));
    datei.close();
    QFileDialog d(nullptr, QString(), dir.path());
    helmui::DateiDialogEinrichten(d);
    d.setViewMode(QFileDialog::Detail);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QTreeView* liste = nullptr;
    for (QTreeView* v : d.findChildren<QTreeView*>())
        if (v->isVisible())
            liste = v;
    ASSERT_TRUE(liste);
    QModelIndex zeile;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QAbstractItemModel* m = liste->model();
            const QModelIndex wurzel = liste->rootIndex();
            for (int r = 0; m && r < m->rowCount(wurzel); ++r)
                if (m->index(r, 0, wurzel).data().toString() == QLatin1String("Logbuch_2026.mdb"))
                    zeile = m->index(r, 0, wurzel);
            return zeile.isValid();
        },
        10000));
    EXPECT_EQ(zeile.siblingAtColumn(3).data().toString().toStdString(), "28.12.26 14:05");
    EXPECT_EQ(zeile.siblingAtColumn(1).data().toString().toStdString(), "1,50 KiB");
    // The columns are fitted a moment after the folder was read.
    QTest::qWaitFor(
        [&] {
            const std::vector<TextImRaum> alle = TexteImFenster(&d);
            return std::all_of(alle.begin(), alle.end(), [](const TextImRaum& t) { return t.Passt(); });
        },
        10000);
    helmtest::saveShot(d.grab().toImage(), QStringLiteral("dateidialog-deutsch.png"));
    QLocale::setDefault(vorher);
}

// A dialog opens in the folder given when there is one, else in the documents folder, never in
// the working folder the program was started in.
TEST(DateiDialogTest, StartOrdner)
{
    QTemporaryDir dir;
    EXPECT_EQ(helmui::StartOrdner(dir.path()), dir.path());
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString ersatz = QFileInfo(dokumente).isDir() ? dokumente : QDir::homePath();
    EXPECT_EQ(helmui::StartOrdner(dir.filePath(QStringLiteral("fehlt"))), ersatz);
    EXPECT_EQ(helmui::StartOrdner(), ersatz);
}

// The report: a whole file of every shown window, its texts one per line.
TEST_F(TextRaumTest, BerichtSchreibtJedesFensterMitSeinenTexten)
{
    auto* l = new QLabel(QStringLiteral("Uhrzeit\tund Tab"), &fenster);
    l->setGeometry(10, 10, 10, 20);
    zeigen();
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("textraum.tsv"));
    helmui::TextraumBericht bericht(datei, 100000);
    bericht.Schreiben();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(zeilen.size(), 3);
    EXPECT_EQ(zeilen[0], QStringLiteral("#stand\t1"));
    bool fenster_ = false, label = false;
    for (const QString& z : zeilen) {
        const QStringList s = z.split(QLatin1Char('\t'));
        if (s[0] == QLatin1String("#fenster") && s.value(2) == QLatin1String("Probe"))
            fenster_ = true;
        if (s.size() == 9 && s[4] == QLatin1String("Uhrzeit\\tund Tab")) {
            label = true;
            EXPECT_EQ(s[1], QStringLiteral("Probe"));
            EXPECT_EQ(s[2], QStringLiteral("Label"));
            EXPECT_EQ(s[8], QStringLiteral("0"));
        }
    }
    EXPECT_TRUE(fenster_);
    EXPECT_TRUE(label);
}

}  // namespace
