/*
 * Lets the user pick one of several data bases and turns the choice into paths in the shared
 * configuration object. `AuswahlDatenbasis` opens the dialog only for client application 1: `Init`
 * fills the grid, a button or an activated row ends in `choose`, which writes the row's folder
 * into the configuration, and the caller then reads `intResult`. Afterwards the chart folder and
 * chart-database path are rebuilt from `strSubDir`. The check that the chart database exists runs
 * for the other applications too.
 */
#include "config/frmDatenbasis.h"

#include "config/FormatForm.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

constexpr int kTwipsPerPixel = 15;
// Rounds to the nearest pixel for sizes from 0 up: 1150 twips give (1150 + 7) / 15 = 77, where
// plain division would give 76.
int px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

QString text(const clsZRM3Cfg& cfg, int number)
{
    return cfg.ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmDatenbasis"), number);
}

}  // namespace

frmDatenbasis::frmDatenbasis(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDatenbasis"));
    setModal(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    setFont(f);
    setFixedSize(px(8235), px(4695));

    fgSubDir = new helmui::FlexGrid(this);
    fgSubDir->setObjectName(QStringLiteral("fgSubDir"));
    fgSubDir->setGeometry(px(480), px(360), px(4935), px(3855));
    fgSubDir->SetCols(1);
    fgSubDir->SetExtendLastCol(true);
    fgSubDir->SetAuswahl(helmui::FlexGrid::Auswahl::Zeile);

    // Holds the addresses of the member pointers, so the loop below fills the members themselves;
    // the `connect` calls further down need them set.
    const struct { helmui::ucZRMButton** button; const char* name; int top; } buttons[] = {
        {&cmdWeiter, "cmdWeiter", 350},          {&cmdAuswertung, "cmdAuswertung", 1150},
        {&cmdArchivierung, "cmdArchivierung", 1950}, {&cmdArchivLoad, "cmdArchivLoad", 2750},
        {&cmdCancel, "cmdCancel", 3550}};
    QWidget* previous = fgSubDir;
    for (const auto& b : buttons) {
        auto* btn = new helmui::ucZRMButton(this);
        btn->setObjectName(QString::fromLatin1(b.name));
        btn->setGeometry(px(5640), px(b.top), px(2175), px(675));
        btn->SetText(QString());
        setTabOrder(previous, btn);
        previous = btn;
        *b.button = btn;
    }
    // Closes the ring: Tab leads from the last button back to the grid.
    setTabOrder(cmdCancel, fgSubDir);
    modHVX::CenterForm(this);

    connect(cmdWeiter, &helmui::ucZRMButton::Click, this, [this] { choose(1, false); });
    connect(cmdAuswertung, &helmui::ucZRMButton::Click, this, [this] { choose(2, true); });
    connect(cmdArchivierung, &helmui::ucZRMButton::Click, this, [this] { choose(3, true); });
    connect(cmdArchivLoad, &helmui::ucZRMButton::Click, this, [this] { choose(4, true); });
    // Bypasses `choose`, so it works without any rows and leaves the configuration's `strSubDir`
    // unchanged.
    connect(cmdCancel, &helmui::ucZRMButton::Click, this, [this] {
        intResult = -1;
        accept();
    });
    // A double click or Return on a row goes on with it.
    connect(fgSubDir, &helmui::FlexGrid::RowActivated, this, [this](int) { choose(1, false); });
    // `reject()` does not touch `intResult`, so a fresh dialog left this way reports 0.
    new helmui::EscBeimLoslassen(this, [this] { reject(); });
}

void frmDatenbasis::Init(clsZRM3Cfg* oCfg, const std::vector<typDatenbasis>& audtDaten)
{
    cfg_ = oCfg;
    daten_ = audtDaten;
    // Without a configuration object the captions stay empty; the grid is still filled, but
    // `choose` then does nothing.
    if (cfg_) {
        ZRM3Cfg::FormatForm(*cfg_, this);
        setWindowTitle(text(*cfg_, 750));
        cmdWeiter->SetText(text(*cfg_, 430));
        cmdCancel->SetText(text(*cfg_, 522));
        cmdAuswertung->SetText(text(*cfg_, 96));
        cmdArchivierung->SetText(text(*cfg_, 97));
        cmdArchivLoad->SetText(text(*cfg_, 100));
    }

    fgSubDir->SetRows(0);
    for (const typDatenbasis& d : daten_) {
        const int row = fgSubDir->AddItem(QString());
        fgSubDir->SetTextMatrix(row, 0, d.strBasis);
        // The folder travels as row data behind the visible name; `choose` reads it back from
        // there.
        fgSubDir->SetRowData(row, d.strSubDir);
    }
    if (daten_.empty())
        return;
    // The data base chosen before (the first row when there is none or no row carries it).
    const QString current = cfg_ ? cfg_->strSubDir : QString();
    const int found = current.isEmpty() ? -1 : fgSubDir->FindRow(current);
    const int select = found >= 0 ? found : 0;
    fgSubDir->SetRow(select);
}

int frmDatenbasis::CurrentRow() const
{
    if (fgSubDir->Rows() == 0)
        return -1;
    const int row = fgSubDir->Row();
    // A grid with rows but no current one falls back to its first row.
    return row >= 0 ? row : 0;
}

void frmDatenbasis::choose(qint16 result, bool withName)
{
    const int row = CurrentRow();
    if (row < 0 || !cfg_)
        return;  // nothing to choose from
    cfg_->strSubDir = fgSubDir->RowData(row).toString();
    // Only results 2 to 4 store the display name; going on with 1 leaves `strDatenbasis` as it
    // was.
    if (withName)
        cfg_->strDatenbasis = fgSubDir->TextMatrix(row, 0);
    intResult = result;
    accept();
}

namespace ZRM3Cfg {

qint16 AuswahlDatenbasis(clsZRM3Cfg& cfg, const DatenbasisHooks& hooks)
{
    qint16 result = 1;
    if (cfg.AppTyp() == 1) {
        const std::vector<typDatenbasis>& list = cfg.Datenbasisliste();
        if (list.empty())
            return -1;
        {
            frmDatenbasis chooser;
            chooser.Init(&cfg, list);
            if (hooks.showModal)
                hooks.showModal(chooser);
            else
                chooser.exec();
            // Taken from the field because the return value of `exec()` cannot tell the buttons
            // apart: all of them accept, even the one for -1.
            result = chooser.intResult;
        }
        // With user data in `/d/ZRM3/` and `strSubDir` `Nord` this gives `/d/ZRM3/Nord/`; the
        // closing slash lets the file name be appended directly.
        const QString folder = cfg.ApplDaten_Pfad() + cfg.strSubDir + QLatin1Char('/');
        cfg.setKartenpfad(folder);
        cfg.strDBKarten = folder + cfg.KartenDBName();
    }
    if (!modHVX::FileExists(cfg.strDBKarten)) {
        const QString msg =
            cfg.ResourceString(QStringLiteral("ZRM3Cfg"), QStringLiteral("clsZRM3Cfg"), 1151)
                .replace(QLatin1String("%1"), QDir::toNativeSeparators(cfg.strDBKarten));
        if (hooks.message)
            hooks.message(cfg.ApplTitle(), msg);
        else
            cfg.message(QMessageBox::Critical, cfg.ApplTitle(), msg);
    }
    return result;
}

}  // namespace ZRM3Cfg
