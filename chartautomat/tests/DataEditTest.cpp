// The record editor on the demo chart set: the names and values of the reference tile's row,
// edits only of values and only in the grid, the rows that are not there, the minimum size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "KaFensterSupport.h"
#include "KaTestSupport.h"
#include "chartautomat/KaDatensatz.h"
#include "chartautomat/frmDataEdit.h"
#include "support/controls/FlexGrid.h"
#include "testing/TestSupport.h"

namespace {

// Runs one statement over its own read-write connection, apart from the automat's. False means
// that either the open or the statement failed; after a successful open the connection is closed
// in both cases.
bool Ausfuehren(const QString& db, const QString& sql, const QVariantList& werte = {})
{
    modHVX::Connection con;
    if (!con.Open(db, modHVX::OpenMode::ReadWrite))
        return false;
    const bool ok = con.Execute(sql, werte);
    con.Close();
    return ok;
}

// The automat on the demo set with a field loaded in the middle of chart KMI050.
class DataEditTest : public AutomatTest {
protected:
    // The base set-up comes first, then the start on the demo set, then the loading of a field. If
    // the load yields no positive result, the assertion ends SetUp before referenz is set, and
    // googletest skips the test body.
    void SetUp() override
    {
        AutomatTest::SetUp();
        Starte(demo::MercatorSet());
        double lg = 0, bg = 0;
        TileMitte(QStringLiteral("KMI050.0202"), lg, bg);
        ASSERT_GT(Lade(lg, bg, 50000).ergebnis, 0);
        referenz = automat_->Referenzkachel();
    }
    // Shows the editor on a tile and lets `act` look at it.
    bool Zeige(const QString& kachel, const std::function<void(frmDataEdit&)>& act,
               clsZRM3Cfg* cfg = nullptr)
    {
        // An ASSERT that fails inside act leaves only that lambda, so w.close() still runs and the
        // editor doesn't stay open.
        return ka::EditParameter(automat_->conZRM(), kachel, cfg, [&](frmDataEdit& w) {
            w.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
            act(w);
            w.close();
        });
    }
    // Returns the first row whose name cell equals the name exactly, case included, or -1. Callers
    // check for -1 before they use the row as an index.
    int Zeile(helmui::FlexGrid* g, const QString& name)
    {
        for (int r = 0; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == name)
                return r;
        return -1;
    }
    // Name of the tile the automat took as its reference after the load in SetUp; it serves as the
    // KartenName key in the queries below.
    QString referenz;
};

}  // namespace

TEST_F(DataEditTest, NamenUndWerteDerReferenzkachel)
{
    ASSERT_TRUE(referenz.startsWith(QStringLiteral("KMI050."))) << referenz.toStdString();
    // A Null field shows as an empty value.
    ASSERT_TRUE(Ausfuehren(dbPfad_, QStringLiteral("UPDATE Karten SET Quellkarte = NULL WHERE KartenName = ?"),
                           {referenz}));
    // Owned here until the end of the test, because the editor only gets the raw pointer.
    const auto cfg = FensterKonfiguration(path(QStringLiteral("cfg")));
    ASSERT_TRUE(cfg);
    // Proves that the callback ran. Without it, an editor that never opened would skip every check
    // inside unnoticed.
    bool gezeigt = false;
    EXPECT_TRUE(Zeige(referenz, [&](frmDataEdit& w) {
        gezeigt = true;
        EXPECT_TRUE(w.property("KeyPreview").toBool()) << "formatted";
        EXPECT_EQ(w.windowTitle(), QStringLiteral("frmDataEdit"));
        EXPECT_EQ(w.cmdSave->text(), QStringLiteral("Speichern"));
        EXPECT_EQ(w.cmdClose->text(), QStringLiteral("Schließen"));
        EXPECT_TRUE(w.cmdSave->isEnabled());
        EXPECT_EQ(w.size(), QSize(380, 530));
        helmui::FlexGrid* g = w.grdKarte;
        // The grid leaves 4 pixels of the window's width and 60 of its height: 380 - 4 = 376 and
        // 530 - 60 = 470.
        EXPECT_EQ(g->geometry(), QRect(2, 5, 376, 470));
        EXPECT_EQ(w.cmdSave->pos(), QPoint(2, 490));
        // QRect::right() is the last pixel inside the rectangle, so 374 in a window 380 wide
        // leaves pixels 375 to 379 free, a margin of 5.
        EXPECT_EQ(w.cmdClose->geometry().right(), 380 - 1 - 5);
        EXPECT_EQ(g->Cols(), 2);
        EXPECT_EQ(g->FixedCols(), 1);
        EXPECT_EQ(g->FixedRows(), 0);

        // Every field of the row but its first (the identifier), in the table's order.
        modHVX::RecordsetPtr rs;
        ASSERT_TRUE(modHVX::ADO_Open_Recordset(automat_->conZRM(), rs, QStringLiteral("Karten"),
                                               QStringLiteral("*"), QString(), QString(), true));
        // Grid row r stands for field r + 1, since the identifier is left out. The count has to
        // match before the loop, or FieldName could be asked for a field past the end.
        ASSERT_EQ(g->Rows(), rs->FieldCount() - 1);
        for (int r = 0; r < g->Rows(); ++r)
            EXPECT_EQ(g->TextMatrix(r, 0), rs->FieldName(r + 1)) << r;
        EXPECT_EQ(Zeile(g, QStringLiteral("ID")), -1);

        const struct { const char* name; QString wert; } werte[] = {
            {"KartenName", referenz},
            {"GesamtkartenName", QStringLiteral("KMI050")},
            {"Maßstab", QStringLiteral("50000")},
            {"KarteAktiv", QStringLiteral("1")},
            {"GroesseXinPix", QStringLiteral("512")},
            {"Breitenberechnung", QStringLiteral("0")},
            {"Projektion", QStringLiteral("MERCATOR")},
            {"Kartendatum", QStringLiteral("WGS_84")},
            {"Laengeneinheit", QStringLiteral("SM")},
            {"Kartensatz", QStringLiteral("NOK")},
            {"Quellkarte", QString()},
        };
        for (const auto& e : werte) {
            // The names are plain char strings, and "Maßstab" holds a non-ASCII letter, hence the
            // UTF-8 conversion.
            const int r = Zeile(g, QString::fromUtf8(e.name));
            ASSERT_GE(r, 0) << e.name;
            EXPECT_EQ(g->TextMatrix(r, 1), e.wert) << e.name;
        }
        const int ol = Zeile(g, QStringLiteral("GeoLaengeOL"));
        // Reads the same column directly from the table, so the expected text comes from the
        // stored number through FieldText and not from a literal.
        modHVX::RecordsetPtr eigene;
        ASSERT_TRUE(modHVX::ADO_Open_Recordset(automat_->conZRM(), eigene, QStringLiteral("Karten"),
                                               QStringLiteral("GeoLaengeOL"),
                                               QStringLiteral("KartenName = ?"), QString(), true,
                                               {referenz}));
        const double x = eigene->Value(0).toDouble();
        EXPECT_GT(x, 9.0);
        EXPECT_EQ(g->TextMatrix(ol, 1), modHVX::FieldText(x)) << "the number as text";
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(g->CellAlignment(0, c), Qt::AlignLeft | Qt::AlignVCenter);
            EXPECT_GE(g->ColWidth(c), g->fontMetrics().horizontalAdvance(g->TextMatrix(ol, c)));
        }
        helmtest::saveShot(w.grab().toImage(), QStringLiteral("frmDataEdit.png"));
    }, cfg.get()));
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(dbMeldungen_->isEmpty());
}

TEST_F(DataEditTest, NurWerteLassenSichUeberschreibenUndNichtsWirdGespeichert)
{
    // Uses EXPECT because a fatal assertion can't be used in a lambda that returns a value.
    const auto ausDerDatenbank = [&] {
        std::vector<ka::DatensatzFeld> f;
        EXPECT_EQ(ka::KartenDatensatzLesen(automat_->conZRM(), referenz, f),
                  ka::DatensatzErgebnis::Gefunden);
        return f;
    };
    const std::vector<ka::DatensatzFeld> vorher = ausDerDatenbank();
    Zeige(referenz, [&](frmDataEdit& w) {
        helmui::FlexGrid* g = w.grdKarte;
        const int r = Zeile(g, QStringLiteral("Projektion"));
        ASSERT_GE(r, 0);

        // The name cell refuses: neither the edit call nor a double click opens an editor.
        EXPECT_FALSE(g->EditCell(r, 0));
        // Item views take mouse events on their viewport, and visualRect gives the cell in
        // viewport coordinates.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {},
                           g->visualRect(g->Model()->index(r, 0)).center());
        EXPECT_FALSE(g->Editing());
        EXPECT_EQ(g->TextMatrix(r, 0), QStringLiteral("Projektion"));
        EXPECT_FALSE(ka::DatensatzZelleBearbeitbar(0));

        // The value cell takes typing.
        ASSERT_TRUE(g->SetCursor(r, 1));
        // The first key both opens the editor and counts as input: "l" replaces the old text and
        // "inear" follows, which gives "linear".
        QTest::keyClick(g, Qt::Key_L);
        ASSERT_TRUE(g->Editing());
        // The in-place editor is looked up as a child of the grid, so this has to wait until
        // editing has begun.
        auto* editor = g->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("inear"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The commit after Return may be queued, so pending events run before the cell is read.
        QApplication::processEvents();
        EXPECT_EQ(g->TextMatrix(r, 1), QStringLiteral("linear"));

        // "Speichern" keeps the grid and the database as they are.
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_EQ(g->TextMatrix(r, 1), QStringLiteral("linear"));
        EXPECT_TRUE(w.isVisible());
    });
    const std::vector<ka::DatensatzFeld> nachher = ausDerDatenbank();
    // The loop indexes both lists with the same i, so their sizes must agree first.
    ASSERT_EQ(nachher.size(), vorher.size());
    for (size_t i = 0; i < vorher.size(); ++i)
        EXPECT_EQ(nachher[i].wert, vorher[i].wert) << vorher[i].name.toStdString();
}

TEST_F(DataEditTest, OhneZeileBleibtDasGitterLeer)
{
    // No field loaded yet gives the empty name; a name with a quote is just a name.
    for (const QString& name : {QString(), QStringLiteral("NICHTDA.0101"),
                                QStringLiteral("KMI050.0202' OR '1'='1")}) {
        Zeige(name, [&](frmDataEdit& w) {
            // Pasted into the SQL text, the third name would make the condition true for every
            // row; no rows here shows it is compared as a value.
            EXPECT_EQ(w.grdKarte->Rows(), 0) << name.toStdString();
            EXPECT_FALSE(w.cmdSave->isEnabled());
            // Filling again reports the missing row through its return value.
            EXPECT_FALSE(w.FillGrid());
        });
    }
    EXPECT_TRUE(dbMeldungen_->isEmpty());
}

TEST_F(DataEditTest, OhneVerbindungBleibtDasGitterUnberuehrt)
{
    frmDataEdit w;
    w.Init(automat_->conZRM(), referenz);
    ASSERT_GT(w.grdKarte->Rows(), 0);
    const int zeilen = w.grdKarte->Rows();
    ASSERT_TRUE(automat_->ChangeDatabaseState(false));
    // This name has no row, and with a working connection it would empty the grid, as the test
    // above shows. An unchanged row count therefore tells a failed read apart from a row that
    // isn't there.
    w.Init(automat_->conZRM(), QStringLiteral("NICHTDA.0101"));
    EXPECT_EQ(w.grdKarte->Rows(), zeilen) << "the grid keeps what it showed";
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_EQ(dbMeldungen_->size(), 1) << "the shared routine says why";
}

TEST_F(DataEditTest, KleinerAlsDieMindestgroesseSchnapptZurueck)
{
    Zeige(referenz, [&](frmDataEdit& w) {
        w.resize(200, 300);
        // The size is checked only after pending events have run, so a correction made in response
        // to the resize has taken effect.
        QApplication::processEvents();
        EXPECT_EQ(w.size(), QSize(frmDataEdit::kMinBreite, frmDataEdit::kMinHoehe));
        // The margins of 4 and 60 hold here too: 296 by 390 fits a window of 300 by 450.
        EXPECT_EQ(w.grdKarte->geometry(), QRect(2, 5, 296, 390));
        // Above the minimum the requested size stands and the grid grows with it, to 500 - 4 = 496
        // by 600 - 60 = 540.
        w.resize(500, 600);
        QApplication::processEvents();
        EXPECT_EQ(w.grdKarte->geometry(), QRect(2, 5, 496, 540));
        EXPECT_EQ(w.cmdClose->geometry().right(), 500 - 1 - 5);
    });
}
