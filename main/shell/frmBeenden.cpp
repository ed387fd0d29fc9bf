/*
 * Displays a small shut-down window and runs its progress bar once. Show centres it and brings it
 * to the front; ShowProgress then steps the bar, waiting through the IStartupUi passed in, and
 * closes the window. A flag shared by all instances keeps a second run from starting.
 */
#include "main/shell/frmBeenden.h"

#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace helmshell {

namespace {
// Set at the first run and not reset afterwards, so it means "running or already run".
bool blnLaeuft = false;

// Converts to pixels at 15 units each, rounded to the nearest for positive values: 22 gives 1, 23
// gives 2, 1245 gives 83.
int twips(int t)
{
    return (t + 7) / 15;
}
}  // namespace

bool frmBeenden::laeuftSchon()
{
    return blnLaeuft;
}

frmBeenden::frmBeenden(IStartupUi* ui, const clsZRM3Cfg* cfg, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool),
      ui_(ui)
{
    setObjectName(QStringLiteral("frmBeenden"));
    setWindowTitle(QString());
    setFixedSize(twips(7380), twips(1245));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    setFont(f);
    if (cfg) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, helmui::ToQColor(ZRM3Cfg::FormBackcolor(*cfg)));
        setPalette(pal);
    }

    QString text = cfg ? cfg->ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmBeenden"),
                                             1300, QStringLiteral("x?x"))
                       : QStringLiteral("%1 wird beendet ...");
    // Fills the placeholder of the resource text and of the default wording alike.
    text.replace(QStringLiteral("%1"), QStringLiteral("Programm"));
    lblInfo = new QLabel(text, this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    QFont lf(QStringLiteral("Arial"));
    lf.setPointSizeF(15.75);
    lf.setBold(true);
    lblInfo->setFont(lf);
    QPalette lp = lblInfo->palette();
    lp.setColor(QPalette::WindowText, QColor(0, 0, 0x40));
    lblInfo->setPalette(lp);
    lblInfo->move(twips(315), twips(210));
    lblInfo->adjustSize();

    progBar = new QProgressBar(this);
    progBar->setObjectName(QStringLiteral("progBar"));
    progBar->setGeometry(twips(105), twips(840), twips(7155), twips(330));
    progBar->setRange(0, 100);
    progBar->setValue(0);
    progBar->setTextVisible(false);
}

void frmBeenden::Show()
{
    modHVX::CenterForm(this);
    show();
    raise();
}

void frmBeenden::ShowProgress()
{
    if (blnLaeuft)
        return;
    blnLaeuft = true;
    // Both ends are included, so there are 21 steps and about 840 ms of waiting; without ui_ the
    // bar runs through with no pause.
    for (int value = 0; value <= 100; value += 5) {
        progBar->setValue(value);
        progBar->repaint();
        if (ui_) {
            ui_->DoEvents();
            ui_->WaitPumping(40, QStringLiteral("ProgressBeenden"));
        }
    }
    hide();
    close();
}

}  // namespace helmshell
