#include "chartimport/component/frmCDSelect.h"

#include "chartimport/engine/Meldungen.h"
#include "config/clsZRM3Cfg.h"
#include "support/controls/DateiDialog.h"
#include "support/controls/TextRaum.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

namespace ChartImport {

namespace {
constexpr int px(int twips) { return twips / 15; }
// The list holds paths, so it is three times as wide as a drive letter needs.
constexpr int kListenBreite = 3 * 1575;
}  // namespace

QString& frmCDSelect::letzterOrdner()
{
    static QString ordner;
    return ordner;
}

void frmCDSelect::MerkeOrdner(const QString& datei)
{
    if (!datei.isEmpty())
        letzterOrdner() = QFileInfo(datei).absolutePath();
}

QString frmCDSelect::StartOrdner(const clsZRM3Cfg& cfg)
{
    // The folder of the last file chosen in this run, else the user's documents folder; never
    // the working folder the program happened to be started in.
    if (!letzterOrdner().isEmpty() && QFileInfo(letzterOrdner()).isDir())
        return letzterOrdner();
    return helmui::StartOrdner(cfg.DokumentePfad());
}

frmCDSelect::frmCDSelect(clsZRM3Cfg& cfg, bool cdOnly, CDSelectLogik::Hooks hooks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      cfg_(cfg),
      logik_([&] {
          if (!hooks.quellen)
              hooks.quellen = [this] { return QuellenSuchen(cfg_.strIniDatei); };
          if (!hooks.warnung)
              hooks.warnung = [this](qint32 id) {
                  Melden(Symbol::Ausrufezeichen, cfg_.ApplTitle(), Text(id));
              };
          if (!hooks.dateiWaehlen)
              hooks.dateiWaehlen = [this]() -> std::optional<QString> {
                  const QString datei = helmui::DateiOeffnen(this, QString(), StartOrdner(cfg_));
                  if (datei.isEmpty())
                      return std::nullopt;
                  MerkeOrdner(datei);
                  return datei;
              };
          if (!hooks.verbergen)
              hooks.verbergen = [this] { done(0); };
          return hooks;
      }())
{
    setObjectName(QStringLiteral("frmCDSelect"));
    setModal(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    setFixedSize(px(6255), px(3435));

    lblCD_ = new QLabel(this);
    lblCD_->setObjectName(QStringLiteral("lblCD"));
    lblCD_->setFont(QFont(QStringLiteral("Arial"), 12));
    lblCD_->setAutoFillBackground(false);
    lblCD_->move(px(240), px(240));
    comboLw_ = new QComboBox(this);
    comboLw_->setObjectName(QStringLiteral("ComboLw"));
    QFont fett(QStringLiteral("Arial"), 12);
    fett.setBold(true);
    comboLw_->setFont(fett);
    comboLw_->setGeometry(px(600), px(1440), px(kListenBreite), px(405));
    cmdOk_ = new helmui::ucZRMButton(this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdOk_->setGeometry(px(600), px(2520), px(1935), px(615));
    cmdOk_->SetText(QStringLiteral("Weiter"));
    cmdCancel_ = new helmui::ucZRMButton(this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(px(3600), px(2520), px(1935), px(615));
    cmdCancel_->SetText(QStringLiteral("Abbrechen"));

    cfg_.FormatForm(this);
    setWindowTitle(Text(1064));
    lblCD_->setText(Text(1065));
    lblCD_->adjustSize();
    modHVX::CenterForm(this);

    connect(cmdOk_, &helmui::ucZRMButton::Click, this, [this] { logik_.Ok(); });
    connect(cmdCancel_, &helmui::ucZRMButton::Click, this, [this] { logik_.Abbrechen(); });
    connect(comboLw_, &QComboBox::currentIndexChanged, this, [this](int i) { logik_.setAuswahl(i); });

    logik_.Laden(cdOnly, cfg_.blnDebugModus);
    listeZeigen();
}

QString frmCDSelect::Text(qint32 id) const
{
    return cfg_.ResourceString(QStringLiteral("ChartImport"), QStringLiteral("frmCDSelect"), id);
}

void frmCDSelect::listeZeigen()
{
    const QSignalBlocker sperre(comboLw_);
    comboLw_->clear();
    for (const Quelle& q : logik_.Liste()) {
        comboLw_->addItem(q.anzeige);
        comboLw_->setItemData(comboLw_->count() - 1, q.anzeige, Qt::ToolTipRole);
    }
    comboLw_->setCurrentIndex(logik_.Auswahl());
    comboLw_->setEnabled(logik_.ListeAktiv());
    // The sources are folders with long paths: the list grows to the widest, the window with it
    // (never beyond the screen), the cancel button keeping its place at the right.
    int mehr = helmui::ListenBreite(comboLw_) - comboLw_->width();
    if (const QScreen* schirm = screen())
        mehr = std::min(mehr, schirm->availableGeometry().width() - frameGeometry().width());
    if (mehr > 0) {
        comboLw_->resize(comboLw_->width() + mehr, comboLw_->height());
        cmdCancel_->move(cmdCancel_->x() + mehr, cmdCancel_->y());
        setFixedSize(width() + mehr, height());
        modHVX::CenterForm(this);
    }
}

bool frmCDSelect::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) {
        // After the window is on screen: the file dialog opens over it.
        QTimer::singleShot(0, this, [this] {
            logik_.Aktivieren();
            listeZeigen();
        });
    }
    return QDialog::event(e);
}

void frmCDSelect::reject()
{
    // The dialog has no close box: only its two buttons end it.
}

}  // namespace ChartImport
