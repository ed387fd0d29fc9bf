/*
 * Lets the user choose a start day and time and shows on a bar which part of that day has records.
 * StartZeit binds the logbook and sets the fields. After that a change of date goes through
 * tagZeichnen, which looks up the recorded span and updates the bar and the OK button, while a
 * change of time only moves the line through linieSetzen. OK hands the moment to the caller's
 * target, and bStart tells whether it was confirmed.
 */
#include "logbook/window/frmLogFilmstart.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "logbook/window/LogFensterHilfe.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace zrm3logbuch {

namespace {
const QString kModul = QStringLiteral("frmLogFilmstart");
// Twips of the layout to pixels.
constexpr int px(int twips) { return twips / 15; }
}  // namespace

// update() only schedules the painting, so a new span followed directly by a new start minute
// normally costs one repaint.
void LogTagesbalken::setSpanne(const Tagesspanne& s)
{
    spanne_ = s;
    update();
}

// A negative minute means no line; tagZeichnen uses -1 to remove it.
void LogTagesbalken::setStartMinute(int minute)
{
    start_ = minute;
    update();
}

void LogTagesbalken::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!spanne_.vorhanden) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("keine Aufzeichnung vorhanden"));
    } else {
        // Minutes are mapped onto the current width. A QRect made from two points includes both,
        // so a span whose ends fall on the same pixel still shows as one column.
        const int x0 = PixelX(spanne_.vonMinute, width()), x1 = PixelX(spanne_.bisMinute, width());
        p.fillRect(QRect(QPoint(x0, 0), QPoint(x1, height() - 1)), QColor(20, 250, 20));
        // Drawn after the green fill, which would otherwise cover the line.
        if (start_ >= 0) {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            const int x = PixelX(start_, width());
            p.drawLine(x, 0, x, height() - 1);
        }
    }
    // The picture box's border, drawn over the day's first and last pixel column.
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges just outside the given rectangle, so it is
    // made one pixel smaller to keep them within the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

frmLogFilmstart::frmLogFilmstart(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmLogFilmstart"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    QFont gross(QStringLiteral("Arial"));
    gross.setPointSize(12);
    const char* titel[] = {"Uhrzeit", "Datum", "Startzeitpunkt:"};
    const int titelY[] = {1320, 780, 240};
    for (int i = 0; i < 3; ++i) {
        lblTitel[i] = new QLabel(QString::fromUtf8(titel[i]), this);
        lblTitel[i]->setFont(gross);
        // Its letters from the top of its place, as the place was laid out: level with the
        // field beside it.
        lblTitel[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The first two titles are 73 pixels wide and end at 97, just before the fields at 100;
        // the third has its row to itself and gets the full width of the bar.
        lblTitel[i]->setGeometry(px(360), px(titelY[i]), i == 2 ? px(4455) : px(1100), 26);
    }
    txtDatum = new helmui::DateTimeField(helmui::DateTimeFieldRules(helmui::DateTimeFieldRules::Kind::Date), this);
    txtDatum->setObjectName(QStringLiteral("txtDatum"));
    txtDatum->setGeometry(px(1500), px(720), px(2115), px(375));
    txtUhrzeit =
        new helmui::DateTimeField(helmui::DateTimeFieldRules(helmui::DateTimeFieldRules::Kind::TimeOfDay), this);
    txtUhrzeit->setObjectName(QStringLiteral("txtUhrzeit"));
    txtUhrzeit->setGeometry(px(1500), px(1260), px(2115), px(375));
    pb = new LogTagesbalken(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setGeometry(px(360), px(2040), px(4455), px(555));
    pb->setAutoFillBackground(false);
    const char* zeiten[] = {"00:00", "24:00"};
    const int zeitX[] = {180, 4500};
    for (int i = 0; i < 2; ++i) {
        lblZeit[i] = new QLabel(QString::fromLatin1(zeiten[i]), this);
        lblZeit[i]->setGeometry(px(zeitX[i]), px(2700), 44, 20);
    }
    cmdOk = new helmui::ucZRMButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdClose = new helmui::ucZRMButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    DialogKnoepfe(this, cmdOk, cmdClose, kModul);
    // OK under the bar's left edge, Zurück ending at its right edge (after the theme's sizes).
    cmdOk->setGeometry(pb->x(), px(3480), px(1800), px(600));
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. The bar covers 24 to
    // 320, so a button of 120 starts at 201 and ends at 320 too.
    cmdClose->setGeometry(pb->geometry().right() + 1 - px(1800), px(3480), px(1800), px(600));
    setFixedSize(px(5175), px(4365));
    setWindowTitle(Text(1422, kModul));
    modHVX::CenterFormBesideMenu(this);

    // Set before the signals are connected, so these starting values trigger no handler.
    txtDatum->setDateTime(QDateTime::currentDateTime());
    txtUhrzeit->setDateTime(QDateTime::currentDateTime());
    bStart = false;

    // Until StartZeit has set gesetzt_, changes of either field are ignored, as no logbook is
    // bound to look the day up in.
    connect(txtDatum, &helmui::DateTimeField::changed, this, [this] {
        if (gesetzt_)
            tagZeichnen();
    });
    connect(txtUhrzeit, &helmui::DateTimeField::changed, this, [this] {
        if (gesetzt_)
            linieSetzen();
    });
    connect(txtDatum, &helmui::DateTimeField::spin, this, &frmLogFilmstart::txtDatum_Spin);
    connect(txtUhrzeit, &helmui::DateTimeField::spin, this, &frmLogFilmstart::txtUhrzeit_Spin);
    connect(cmdOk, &helmui::ucZRMButton::Click, this, &frmLogFilmstart::cmdOk_Click);
    connect(cmdClose, &helmui::ucZRMButton::Click, this, &frmLogFilmstart::cmdClose_Click);
    new helmui::EscBeimLoslassen(this, [this] { cmdClose_Click(); });
}

// Keeps the address of oLog, which must outlive the dialog's use. The closing tagZeichnen draws
// the day whether or not the setters above reported a change.
void frmLogFilmstart::StartZeit(clsZRM3Logbuch& oLog)
{
    log_ = &oLog;
    gesetzt_ = true;
    txtDatum->setDate(oLog.dtLogbuchDatum.date());
    txtUhrzeit->setTime(QTime(0, 0));
    tagZeichnen();
}

void frmLogFilmstart::tagZeichnen()
{
    // Without a logbook an empty span is used in place of a look-up.
    const Tagesspanne s = log_ ? LogFilmstartLogik::Spanne(log_->conLog, txtDatum->date()) : Tagesspanne{};
    pb->setSpanne(s);
    // OK can be pressed only for a day with records; for clientApp 1 its picture changes along
    // with that state.
    cmdOk->SetEnabled(s.vorhanden);
    if (Global().clientApp == 1 && Global().cfg)
        cmdOk->LoadPicture(Global().cfg->ResourcePic(s.vorhanden ? 300 : 305));
    // The line is set again here because its visibility depends on the day: a day without records
    // clears it, and the next recorded day brings it back at the time still in the field.
    if (s.vorhanden)
        linieSetzen();
    else
        pb->setStartMinute(-1);
}

void frmLogFilmstart::linieSetzen()
{
    // Keeps a change of time from putting a line on a day without records.
    if (pb->spanne().vorhanden)
        pb->setStartMinute(LogFilmstartLogik::Minuten(txtUhrzeit->time()));
}

void frmLogFilmstart::txtDatum_Spin(int richtung)
{
    const QDate neu = LogFilmstartLogik::DatumSpin(txtDatum->date(), richtung);
    // An unchanged date is not set again. Nothing is redrawn here, as that is left to the field's
    // changed signal.
    if (neu != txtDatum->date())
        txtDatum->setDate(neu);
}

void frmLogFilmstart::txtUhrzeit_Spin(int richtung)
{
    const QTime neu = LogFilmstartLogik::StundeSpin(txtUhrzeit->time(), richtung);
    if (neu != txtUhrzeit->time())
        txtUhrzeit->setTime(neu);
}

void frmLogFilmstart::cmdOk_Click()
{
    const auto start = LogFilmstartLogik::Startzeit(txtDatum->date(), txtUhrzeit->time());
    // Without a valid start moment the warning appears and the dialog stays open; neither the
    // target nor bStart has been touched.
    if (!start) {
        Meldung(QMessageBox::Warning, Text(1410, kModul), ApplTitle());
        return;
    }
    // The target is optional. It is written before accept(), so the caller finds the value in
    // place once the dialog has closed.
    if (ziel_)
        *ziel_ = *start;
    bStart = true;
    accept();
}

void frmLogFilmstart::cmdClose_Click()
{
    // Also reached through the Esc helper set up in the constructor, so both ways out leave the
    // same state.
    bStart = false;
    reject();
}

}  // namespace zrm3logbuch
