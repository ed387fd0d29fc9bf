#include "config/frmDatenbasis.h"

#include "config/FormatForm.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTableWidget>

namespace {

constexpr int kTwipsPerPixel = 15;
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

    fgSubDir = new QTableWidget(this);
    fgSubDir->setObjectName(QStringLiteral("fgSubDir"));
    fgSubDir->setGeometry(px(480), px(360), px(4935), px(3855));
    fgSubDir->setColumnCount(1);
    fgSubDir->horizontalHeader()->hide();
    fgSubDir->verticalHeader()->hide();
    fgSubDir->horizontalHeader()->setStretchLastSection(true);
    fgSubDir->setSelectionBehavior(QAbstractItemView::SelectRows);
    fgSubDir->setSelectionMode(QAbstractItemView::SingleSelection);
    fgSubDir->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fgSubDir->setShowGrid(true);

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
    setTabOrder(cmdCancel, fgSubDir);
    modHVX::CenterForm(this);

    connect(cmdWeiter, &helmui::ucZRMButton::Click, this, [this] { choose(1, false); });
    connect(cmdAuswertung, &helmui::ucZRMButton::Click, this, [this] { choose(2, true); });
    connect(cmdArchivierung, &helmui::ucZRMButton::Click, this, [this] { choose(3, true); });
    connect(cmdArchivLoad, &helmui::ucZRMButton::Click, this, [this] { choose(4, true); });
    connect(cmdCancel, &helmui::ucZRMButton::Click, this, [this] {
        intResult = -1;
        accept();
    });
    // A double click or Return on a row goes on with it.
    connect(fgSubDir, &QTableWidget::cellDoubleClicked, this, [this](int, int) { choose(1, false); });
    connect(fgSubDir, &QTableWidget::cellActivated, this, [this](int, int) { choose(1, false); });
}

void frmDatenbasis::Init(clsZRM3Cfg* oCfg, const std::vector<typDatenbasis>& audtDaten)
{
    cfg_ = oCfg;
    daten_ = audtDaten;
    if (cfg_) {
        ZRM3Cfg::FormatForm(*cfg_, this);
        setWindowTitle(text(*cfg_, 750));
        cmdWeiter->SetText(text(*cfg_, 430));
        cmdCancel->SetText(text(*cfg_, 522));
        cmdAuswertung->SetText(text(*cfg_, 96));
        cmdArchivierung->SetText(text(*cfg_, 97));
        cmdArchivLoad->SetText(text(*cfg_, 100));
    }

    fgSubDir->clearContents();
    fgSubDir->setRowCount(static_cast<int>(daten_.size()));
    for (int row = 0; row < static_cast<int>(daten_.size()); ++row) {
        auto* item = new QTableWidgetItem(daten_[static_cast<size_t>(row)].strBasis);
        item->setData(Qt::UserRole, daten_[static_cast<size_t>(row)].strSubDir);
        fgSubDir->setItem(row, 0, item);
    }
    if (daten_.empty())
        return;
    int select = 0;
    const QString current = cfg_ ? cfg_->strSubDir : QString();
    if (!current.isEmpty()) {
        for (int row = 0; row < static_cast<int>(daten_.size()); ++row) {
            if (daten_[static_cast<size_t>(row)].strSubDir == current) {
                select = row;
                break;
            }
        }
    }
    fgSubDir->setCurrentCell(select, 0);
    fgSubDir->selectRow(select);
}

int frmDatenbasis::CurrentRow() const
{
    if (fgSubDir->rowCount() == 0)
        return -1;
    const int row = fgSubDir->currentRow();
    return row >= 0 ? row : 0;
}

void frmDatenbasis::choose(qint16 result, bool withName)
{
    const int row = CurrentRow();
    if (row < 0 || !cfg_)
        return;  // nothing to choose from
    const QTableWidgetItem* item = fgSubDir->item(row, 0);
    cfg_->strSubDir = item->data(Qt::UserRole).toString();
    if (withName)
        cfg_->strDatenbasis = item->text();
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
            result = chooser.intResult;
        }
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
