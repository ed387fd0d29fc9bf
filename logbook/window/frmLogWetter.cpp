/*
 * Lays out the weather entry dialog at fixed positions and moves values between its controls and a
 * WetterLogik object, which supplies the display texts and stores the entry. The constructor only
 * creates and connects the controls; Init has to follow, because it creates logik_, and until then
 * the handlers find no object to work on. Wind speed and direction go into logik_ as soon as the
 * user changes them and come back as texts and as a line for the compass. The other editable
 * fields are copied into it only by cmdSave_Click. A successful save ends in accept, the close
 * button and Esc end in reject.
 */
#include "logbook/window/frmLogWetter.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "logbook/window/LogFensterHilfe.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/NumberField.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>
#include <limits>

namespace zrm3logbuch {

namespace {

const QString kModul = QStringLiteral("frmLogWetter");
// The widget's size until a picture is loaded. The drawn rose has its centre at (88, 84) and
// radius 70, so it covers x 18 to 158 and y 14 to 154 and fits inside.
constexpr int kRoseBreite = 175;
constexpr int kRoseHoehe = 170;

// The whole-number fields take any 32-bit number; the save refuses what does not fit its
// column.
helmui::NumberFieldRules GanzeZahl()
{
    return helmui::NumberFieldRules(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), 0, true);
}

}  // namespace

// ------------------------------------------------------------------------------------------
KompassBild::KompassBild(QWidget* parent) : QWidget(parent) { setFixedSize(kRoseBreite, kRoseHoehe); }

// Loads into a local pixmap first, so a failed load leaves the present picture and size as they
// are. After a success the widget is as large as the picture, so the caller has to centre it
// again, as Init does.
bool KompassBild::BildLaden(const QString& pfad)
{
    QPixmap p;
    if (pfad.isEmpty() || !p.load(pfad))
        return false;
    bild_ = p;
    setFixedSize(p.size());
    update();
    return true;
}

// The line is in this widget's own pixels: paintEvent draws it as it is, without scaling it to a
// loaded picture.
void KompassBild::setLinie(const QLineF& linie)
{
    linie_ = linie;
    update();
}

void KompassBild::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!bild_.isNull()) {
        p.drawPixmap(0, 0, bild_);
    } else {
        // The window's own rose: north up, the cardinal points lettered, a white disc inside.
        const QPointF m(88, 84);
        p.setPen(QPen(QColor(0, 0, 128), 1));
        p.setBrush(QColor(230, 236, 248));
        p.drawEllipse(m, 70, 70);
        // Sixteen marks, 22.5 degrees apart, clockwise from north: sine goes to x and minus cosine
        // to y, because y grows downwards. For i = 4 the angle is 90 degrees and the mark runs
        // from (140, 84) to (158, 84), which is east.
        for (int i = 0; i < 16; ++i) {
            const double a = i * 22.5 * 3.14159265359 / 180;
            // The inner radius sets the length of a mark up to the circle at 70: 18 pixels for the
            // four cardinal points, 12 for the four points between them and 7 for the remaining
            // eight.
            const double innen = i % 4 == 0 ? 52 : (i % 2 == 0 ? 58 : 63);
            p.drawLine(QPointF(m.x() + innen * std::sin(a), m.y() - innen * std::cos(a)),
                       QPointF(m.x() + 70 * std::sin(a), m.y() - 70 * std::cos(a)));
        }
        p.setBrush(Qt::white);
        p.drawEllipse(m, 12, 12);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(10);
        f.setBold(true);
        p.setFont(f);
        const char* namen[4] = {"N", "O", "S", "W"};
        // The letters are centred 40 pixels from the middle in boxes of 20, so they end at 50,
        // just inside the cardinal marks that begin at 52.
        const QPointF orte[4] = {{m.x(), m.y() - 40}, {m.x() + 40, m.y()}, {m.x(), m.y() + 40}, {m.x() - 40, m.y()}};
        for (int i = 0; i < 4; ++i)
            p.drawText(QRectF(orte[i].x() - 10, orte[i].y() - 10, 20, 20), Qt::AlignCenter, QString::fromLatin1(namen[i]));
    }
    // Drawn last so that the direction lies over the picture or the rose.
    p.setPen(QPen(Qt::red, 3));
    p.drawLine(linie_);
}

// ------------------------------------------------------------------------------------------
frmLogWetter::frmLogWetter(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmLogWetter"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    setFixedSize(620, 500);

    using Rules = helmui::DateTimeFieldRules;
    int y = 16;
    // Places one row and moves y on by 36, so the order of the calls is the order on the screen.
    // Eight rows from y = 16 leave y at 304, where the remark's label goes; its memo then starts
    // at 328 and is 92 high, ending at 420.
    const auto zeile = [&](const QString& text, QWidget* feld, int breite, const QString& einheit = {}) {
        (new QLabel(text, this))->setGeometry(16, y + 2, 100, 24);
        feld->setGeometry(120, y, breite, 28);
        if (!einheit.isEmpty())
            (new QLabel(einheit, this))->setGeometry(126 + breite, y + 2, 50, 24);
        y += 36;
    };
    txtDatum = new helmui::DateTimeField(Rules(Rules::Kind::Date, QStringLiteral("Short Date")), this);
    txtDatum->setEnabled(false);  // shown only: the entry is stored on the day it shows
    zeile(QStringLiteral("Datum"), txtDatum, 130);
    txtUhrzeit = new helmui::DateTimeField(Rules(Rules::Kind::TimeOfDay, QStringLiteral("Long Time")), this);
    zeile(QStringLiteral("Uhrzeit"), txtUhrzeit, 130);
    txtLuftdruck = new helmui::NumberField(GanzeZahl(), this);
    zeile(QStringLiteral("Luftdruck"), txtLuftdruck, 80, QStringLiteral("mbar"));
    txtTemperatur = new helmui::NumberField(GanzeZahl(), this);
    zeile(QStringLiteral("Temperatur"), txtTemperatur, 80, QStringLiteral("°C"));
    txtLuftfeuchte = new helmui::NumberField(GanzeZahl(), this);
    zeile(QStringLiteral("Luftfeuchte"), txtLuftfeuchte, 80, QStringLiteral("%"));
    txtSeegang = new QLineEdit(this);
    zeile(QStringLiteral("Seegang"), txtSeegang, 100);
    txtSicht = new QLineEdit(this);
    zeile(QStringLiteral("Sicht"), txtSicht, 100);
    txtBewoelkung = new QLineEdit(this);
    zeile(QStringLiteral("Bewölkung"), txtBewoelkung, 100);
    // The limit also cuts texts that Init sets, because QLineEdit shortens a set text to its
    // maximum length.
    for (QLineEdit* e : {txtSeegang, txtSicht, txtBewoelkung})
        e->setMaxLength(WetterLogik::kTextMax);
    (new QLabel(QStringLiteral("Bemerkung:"), this))->setGeometry(16, y, 100, 22);
    memKommentar = new QPlainTextEdit(this);
    memKommentar->setGeometry(16, y + 24, 270, 420 - y - 24);

    auto* trenner = new QFrame(this);
    trenner->setFrameShape(QFrame::VLine);
    trenner->setGeometry(300, 10, 4, 410);

    frameWind = new QGroupBox(QStringLiteral("Windstärke "), this);
    frameWind->setGeometry(316, 12, 288, 400);
    const Qt::Alignment ausrichtung[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // Three labels of 88 pixels make up the 264 pixels of the scroll bar below, so the texts stand
    // over its left end, middle and right end.
    for (int i = 0; i < 3; ++i) {
        lblSpeed[i] = new QLabel(frameWind);
        lblSpeed[i]->setGeometry(12 + 88 * i, 26, 88, 22);
        lblSpeed[i]->setAlignment(ausrichtung[i] | Qt::AlignVCenter);
    }
    hscWindstaerke = new QScrollBar(Qt::Horizontal, frameWind);
    hscWindstaerke->setObjectName(QStringLiteral("hscWindstaerke"));
    hscWindstaerke->setGeometry(12, 54, 264, 22);
    hscWindstaerke->setRange(0, 400);
    hscWindstaerke->setSingleStep(1);
    hscWindstaerke->setPageStep(10);
    // The value then changes on release of the thumb; clicks on the arrows and the page area still
    // report at once.
    hscWindstaerke->setTracking(false);  // not while the thumb is dragged
    // While Init positions the bar, setzt_ is true and the value is not written back to logik_,
    // where it has just come from. The labels are refreshed in both cases.
    connect(hscWindstaerke, &QScrollBar::valueChanged, this, [this] {
        if (!setzt_ && logik_)
            logik_->SetSkala(hscWindstaerke->value());
        hscWindstaerke_Change();
    });
    QFont knopf(QStringLiteral("Arial"));
    knopf.setPointSize(12);
    knopf.setBold(true);
    pbMinus = new QPushButton(QStringLiteral("<"), frameWind);
    pbMinus->setFont(knopf);
    pbMinus->setGeometry(40, 100, 40, 30);
    lblWind = new QLabel(frameWind);
    lblWind->setGeometry(88, 100, 112, 30);
    lblWind->setAlignment(Qt::AlignCenter);
    lblWind->setFrameShape(QFrame::Box);
    QFont fett = font();
    fett.setBold(true);
    lblWind->setFont(fett);
    pbPlus = new QPushButton(QStringLiteral(">"), frameWind);
    pbPlus->setFont(knopf);
    pbPlus->setGeometry(208, 100, 40, 30);
    // Return is no key of this window: the direction buttons are no default buttons.
    for (QPushButton* b : {pbMinus, pbPlus})
        b->setAutoDefault(false);
    connect(pbMinus, &QPushButton::clicked, this, &frmLogWetter::pbMinus_Click);
    connect(pbPlus, &QPushButton::clicked, this, &frmLogWetter::pbPlus_Click);
    picWind = new KompassBild(frameWind);
    picWind->move((frameWind->width() - picWind->width()) / 2, 150);

    cmdSave = new helmui::ucZRMButton(this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new helmui::ucZRMButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (helmui::ucZRMButton* b : {cmdSave, cmdClose})
        b->SetIsDefault(true);
    cmdSave->move(width() / 2 - 10 - cmdSave->width(), 440);
    cmdClose->move(width() / 2 + 10, 440);

    DialogKnoepfe(this, cmdSave, cmdClose, kModul, 300, 402);
    setWindowTitle(Text(1419, kModul));
    connect(cmdSave, &helmui::ucZRMButton::Click, this, &frmLogWetter::cmdSave_Click);
    connect(cmdClose, &helmui::ucZRMButton::Click, this, &frmLogWetter::cmdClose_Click);
    new helmui::EscBeimLoslassen(this, [this] { cmdClose_Click(); });
    modHVX::CenterForm(this);
}

frmLogWetter::~frmLogWetter() = default;

// Replaces logik_ and fills the controls from it. If its Init returns false, the controls keep
// their contents, but the compass picture is still loaded and placed.
void frmLogWetter::Init(clsZRM3Logbuch& oLog, qint32 id)
{
    logik_ = std::make_unique<WetterLogik>(oLog, id);
    if (logik_->Init()) {
        const WetterLogik& l = *logik_;
        txtDatum->setDateTime(l.datum);
        txtUhrzeit->setTime(l.uhrzeit);
        const std::pair<helmui::NumberField*, QString> zahlen[] = {
            {txtLuftdruck, l.luftdruck}, {txtTemperatur, l.temperatur}, {txtLuftfeuchte, l.luftfeuchte}};
        for (const auto& [feld, text] : zahlen) {
            feld->setText(text);
            feld->takeText();
        }
        txtSeegang->setText(l.seegang);
        txtSicht->setText(l.sicht);
        txtBewoelkung->setText(l.bewoelkung);
        memKommentar->setPlainText(l.kommentar);
        // The flag must enclose setValue alone. If the new value equals the bar's present one, no
        // valueChanged comes, which is why the labels are also refreshed explicitly afterwards.
        setzt_ = true;
        hscWindstaerke->setValue(l.Skala());
        setzt_ = false;
        hscWindstaerke_Change();
        ShowWindDirection();
    }
    if (Global().cfg)
        picWind->BildLaden(Global().cfg->strBilderpfad + QStringLiteral("Kompass.bmp"));
    // BildLaden may have changed the width, so the compass is centred again: a picture 200 pixels
    // wide goes to x = (288 - 200) / 2 = 44.
    picWind->move((frameWind->width() - picWind->width()) / 2, 150);
}

// Reads the texts from logik_ and not from the bar, so SetSkala has to run before this.
void frmLogWetter::hscWindstaerke_Change()
{
    if (!logik_)
        return;
    lblSpeed[0]->setText(logik_->MsText());
    lblSpeed[1]->setText(logik_->KnText());
    lblSpeed[2]->setText(logik_->BftText());
}

void frmLogWetter::ShowWindDirection()
{
    if (!logik_)
        return;
    lblWind->setText(logik_->RichtungText());
    lblWind->repaint();
    picWind->setLinie(logik_->WindLinie());
}

void frmLogWetter::pbMinus_Click()
{
    if (logik_)
        logik_->Minus();
    ShowWindDirection();
}

void frmLogWetter::pbPlus_Click()
{
    if (logik_)
        logik_->Plus();
    ShowWindDirection();
}

void frmLogWetter::cmdSave_Click()
{
    if (!logik_)
        return;
    WetterLogik& l = *logik_;
    // A field that cannot take what was typed says so; nothing is stored.
    if (!helmui::TakeTypedFields(this, [](const QString& grund) { Meldung(QMessageBox::Warning, grund, ApplTitle()); }))
        return;
    // Date and wind are not copied here: the date field is disabled, and the wind values have been
    // in logik_ since they were changed.
    l.uhrzeit = txtUhrzeit->time();
    const std::pair<helmui::NumberField*, QString*> zahlen[] = {
        {txtLuftdruck, &l.luftdruck}, {txtTemperatur, &l.temperatur}, {txtLuftfeuchte, &l.luftfeuchte}};
    // An empty field becomes an empty text and not "0", so a missing reading stays different from
    // a measured zero. The integer form of number writes 1234567 in full, where the form for
    // doubles would give 1.23457e+06.
    for (const auto& [feld, text] : zahlen)
        *text = feld->isEmpty() ? QString() : QString::number(qint64(feld->value()));
    l.seegang = txtSeegang->text();
    l.sicht = txtSicht->text();
    l.bewoelkung = txtBewoelkung->text();
    l.kommentar = memKommentar->toPlainText();
    SpeicherFehler fehler;
    // On failure the dialog stays open with everything typed, so the user can try again.
    if (!l.Speichern(fehler)) {
        Meldung(QMessageBox::Critical, FehlerText(1395, kModul, fehler.nummer, fehler.text), ApplTitle());
        return;
    }
    // The entry itself is stored by now; this only warns about the settings, and the dialog still
    // closes with accept.
    if (!l.einstellungenNichtGespeichert.isEmpty())
        Meldung(QMessageBox::Warning, l.einstellungenNichtGespeichert, ApplTitle());
    accept();
}

}  // namespace zrm3logbuch
