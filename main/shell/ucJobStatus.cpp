/*
 * Builds a small panel of one button and three labels and keeps it current. Counts and time stamps
 * come in through UpdateStatus, while a click travels the other way, through onJobClick into the
 * StatusButtonChange signal. Captions come from the configuration once setConfig has supplied one.
 * The setters and the click handler select cell 0 before they touch the button, so that they work
 * on the cell that setConfig prepared.
 */
#include "main/shell/ucJobStatus.h"

#include "config/clsZRM3Cfg.h"
#include "support/controls/ButtonCellGrid.h"
#include "support/controls/fpBtn.h"

#include <QLabel>
#include <QPalette>

namespace helmshell {

namespace {

constexpr int kButtonHeight = 35;
// Red sits in the lowest byte and blue in the third, so blue is 255 * 65536 = 16711680.
constexpr helmui::OleColor kRed = 255;          // RGB(255, 0, 0)
constexpr helmui::OleColor kGreen = 65280;      // RGB(0, 255, 0)
constexpr helmui::OleColor kBlue = 16711680;    // RGB(0, 0, 255)
constexpr helmui::OleColor kFace = 11842740;    // RGB(180, 180, 180)

QLabel* makeLabel(QWidget* parent, helmui::OleColor colour, bool bold)
{
    auto* l = new QLabel(parent);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(bold);
    l->setFont(f);
    l->setProperty("BackStyle", 0);  // transparent: the colour theme leaves no fill
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, helmui::ToQColor(colour));
    l->setPalette(pal);
    return l;
}

}  // namespace

ucJobStatus::ucJobStatus(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    setFont(f);

    lblOffen_ = makeLabel(this, kBlue, true);
    lblFehler_ = makeLabel(this, kRed, true);
    lblZeitstempel_ = makeLabel(this, helmui::RGB(0, 0, 0), false);
    cmdJob_ = new helmui::fpBtn(this);
    cmdJob_->resize(width(), kButtonHeight);
    connect(cmdJob_, &helmui::fpBtn::Click, this, &ucJobStatus::onJobClick);

    lblOffen_->setText(QStringLiteral("--"));
    lblFehler_->setText(QStringLiteral("--"));
    lblZeitstempel_->clear();
    // Starting from the present moment keeps job time stamps older than this control from adding
    // an asterisk.
    last_ = QDateTime::currentDateTime();
    resize(144, 89);
}

QString ucJobStatus::text(int number, const QString& fallback) const
{
    // The fallback serves just the time without a configuration; with one, "x?x" is passed along
    // instead.
    if (!config_)
        return fallback;
    return config_->ResourceString(QStringLiteral("ZRM3"), QStringLiteral("ucJobStatus"), number,
                                   QStringLiteral("x?x"));
}

void ucJobStatus::setConfig(clsZRM3Cfg* config)
{
    config_ = config;
    if (!config_)
        return;
    // The grid comes first, since the colours, the two-state mode and the caption below are set on
    // its cell.
    modZRMConst::SetupButtonCellGrid(*cmdJob_, 1, 1, config_->AppTyp());
    cmdJob_->SetCellIndex(-1);
    cmdJob_->SetBackColor(kFace);
    cmdJob_->SetForeColor(kRed);
    cmdJob_->SetCellIndex(0);
    cmdJob_->SetBackColor(kFace);
    cmdJob_->SetForeColor(kRed);
    cmdJob_->SetTwoState(true);
    cmdJob_->SetText(text(1500, QStringLiteral("Betrieb")));
}

void ucJobStatus::UpdateStatus(qint32 nOffen, qint32 nFehler, const QDateTime& datZeitstempel)
{
    lblOffen_->setText(text(1501, QStringLiteral("Offen:")) + QLatin1Char(' ')
                       + QString::number(nOffen));
    lblFehler_->setText(text(1502, QStringLiteral("Fehler:")) + QLatin1Char(' ')
                        + QString::number(nFehler));
    if (datZeitstempel.isValid() && datZeitstempel > last_) {
        // The counter runs from 0 to 20: after 20 the next newer stamp makes it 21, which wraps to
        // 0 and shows an empty row. An invalid, equal or older stamp leaves row and counter alone.
        ++counter_;
        if (counter_ > kMaxHeartbeat)
            counter_ = 0;
        lblZeitstempel_->setText(QString(counter_, QLatin1Char('*')));
        last_ = datZeitstempel;
    }
    // Paints at once instead of waiting for the event loop.
    lblZeitstempel_->repaint();
}

void ucJobStatus::SetButtonStatus(bool pressed)
{
    if (cmdJob_->CellCount() > 0)
        cmdJob_->SetCellIndex(0);
    cmdJob_->SetValue(pressed);
}

bool ucJobStatus::ButtonStatus() const
{
    return cmdJob_->Value();
}

void ucJobStatus::SetButtonEnabled(bool enabled)
{
    if (cmdJob_->CellCount() > 0)
        cmdJob_->SetCellIndex(0);
    cmdJob_->SetEnabled(enabled);
}

void ucJobStatus::onJobClick()
{
    if (cmdJob_->CellCount() > 0)
        cmdJob_->SetCellIndex(0);
    // The value is read after the click has switched it, so it is the new state.
    const bool pressed = cmdJob_->Value();
    cmdJob_->SetForeColor(pressed ? kGreen : kRed);
    emit StatusButtonChange(pressed);
}

void ucJobStatus::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const int h = height();
    // The button keeps its height and sticks to the bottom edge: at height 89 and button height 35
    // its top is 89 - 35 - 1 = 53, below the asterisks, which end at 44.
    cmdJob_->setGeometry(1, h - cmdJob_->height() - 1, w - 2, cmdJob_->height());
    lblOffen_->setGeometry(3, 4, w / 2, 20);
    lblFehler_->setGeometry(w / 2, 4, w / 2, 20);
    lblZeitstempel_->setGeometry(3, 26, w - 6, 18);
}

}  // namespace helmshell
