/*
 * Edits the settings of a GPS component: receiver, port, baud rate, sentence boxes, autopilot
 * options and alarm distance. The constructor builds and labels the widgets; Init then loads them
 * from the settings, closing an open port and opening the stored one once the port list is filled.
 * The click handlers keep autopilot options and sentence boxes consistent, and Init calls them
 * itself because setChecked does not emit clicked. pbOk_Click checks the input, stores the
 * settings in the component and the ini file, then switches the port. ports_ links the two ends,
 * its entries standing in the order of the port box.
 */
#include "gps/frmNMEA.h"

#include "gps/clsZRM3Gps.h"
#include "gps/frmGpsPropLogik.h"
#include "support/EscBeimLoslassen.h"
#include "support/IniFile.h"
#include "support/controls/TextRaum.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace zrm3gps {

namespace {
constexpr int InnenBreite = 616;
constexpr int InnenHoehe = 446;
constexpr int KnopfHoehe = 40;
constexpr int MinAlarm = 1;
constexpr int MaxAlarm = 1852;

// A factor field's text as a number from 1 to 100, else nothing.
bool faktorGueltig(const QString& t)
{
    bool ok = false;
    const double w = t.trimmed().toDouble(&ok);
    return ok && w >= 1 && w <= 100;
}
}  // namespace

frmNMEA::frmNMEA(clsZRM3Gps& gps, QWidget* parent) : QDialog(parent), gps_(gps)
{
    setModal(true);
    // CustomizeWindowHint drops the default title bar hints, so title and close box are named
    // explicitly.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(InnenBreite, InnenHoehe);

    fraGPS = new QGroupBox(this);
    fraGPS->setGeometry(12, 12, 290, 130);
    cbGPSListe = new QComboBox(fraGPS);
    cbGPSListe->setGeometry(12, 26, 266, 26);
    // The labels take their text in the theme's bold font with room to spare before the box.
    lbl[4] = new QLabel(fraGPS);
    lbl[4]->setGeometry(12, 60, 126, 26);
    cboxPort = new QComboBox(fraGPS);
    cboxPort->setGeometry(144, 60, 134, 26);
    lbl[5] = new QLabel(fraGPS);
    lbl[5]->setGeometry(12, 94, 126, 26);
    cboxBaud = new QComboBox(fraGPS);
    cboxBaud->setGeometry(144, 94, 134, 26);

    fraWPAlarm = new QGroupBox(this);
    fraWPAlarm->setGeometry(314, 12, 290, 130);
    hscWPAlarm = new QScrollBar(Qt::Horizontal, fraWPAlarm);
    hscWPAlarm->setGeometry(16, 36, 258, 20);
    hscWPAlarm->setRange(MinAlarm, MaxAlarm);
    lbl[0] = new QLabel(fraWPAlarm);
    lbl[0]->setGeometry(16, 60, 70, 20);
    lbl[1] = new QLabel(fraWPAlarm);
    lbl[1]->setGeometry(204, 60, 70, 20);
    lbl[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblWPAlarm = new QLabel(fraWPAlarm);
    lblWPAlarm->setGeometry(16, 88, 258, 24);
    lblWPAlarm->setAlignment(Qt::AlignCenter);
    connect(hscWPAlarm, &QScrollBar::valueChanged, this,
            [this](int v) { lblWPAlarm->setText(QString::number(v) + QStringLiteral(" m")); });

    fraNMEA = new QGroupBox(this);
    fraNMEA->setGeometry(12, 154, 290, 180);
    for (int i = 0; i < 5; ++i) {
        cbNMEA[static_cast<std::size_t>(i)] = new QCheckBox(fraNMEA);
        // Boxes 0 to 2 fill the left column, 3 and 4 the right one: box 4 stands at x 150, y 26 +
        // 24 = 50.
        cbNMEA[static_cast<std::size_t>(i)]->setGeometry(i < 3 ? 16 : 150, 26 + (i % 3) * 24, 120, 22);
    }
    grpImmer_ = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        obImmerSenden[static_cast<std::size_t>(i)] = new QRadioButton(fraNMEA);
        obImmerSenden[static_cast<std::size_t>(i)]->setGeometry(16, 110 + i * 26, 270, 22);
        grpImmer_->addButton(obImmerSenden[static_cast<std::size_t>(i)], i);
    }

    fraAP0 = new QGroupBox(this);
    fraAP0->setGeometry(314, 154, 290, 180);
    grpAP_ = new QButtonGroup(this);
    obAP[0] = new QRadioButton(fraAP0);
    obAP[0]->setGeometry(16, 26, 120, 22);
    obAP[1] = new QRadioButton(fraAP0);
    obAP[1]->setGeometry(140, 26, 140, 22);
    fraAP1 = new QFrame(fraAP0);
    fraAP1->setGeometry(10, 54, 270, 118);
    grpSatz_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        obSatz[static_cast<std::size_t>(i)] = new QRadioButton(fraAP1);
        obSatz[static_cast<std::size_t>(i)]->setGeometry(6, 4 + i * 24, 200, 22);
        grpSatz_->addButton(obSatz[static_cast<std::size_t>(i)], i);
    }
    lbl[2] = new QLabel(fraAP1);
    lbl[2]->setGeometry(6, 78, 170, 22);
    txtKorFakt = new QLineEdit(fraAP1);
    txtKorFakt->setGeometry(180, 78, 60, 22);
    lbl[3] = new QLabel(fraAP1);
    lbl[3]->setGeometry(6, 100, 170, 22);
    txtKorFaktXTE = new QLineEdit(fraAP1);
    txtKorFaktXTE->setGeometry(180, 100, 60, 22);
    for (int i = 0; i < 2; ++i) {
        grpAP_->addButton(obAP[static_cast<std::size_t>(i)], i);
        connect(obAP[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { obAP_Click(i); });
    }
    for (int i = 0; i < 3; ++i)
        connect(obSatz[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { obSatz_Click(i); });

    pbOk = new helmui::ucZRMButton(this);
    pbOk->setGeometry(180, InnenHoehe - KnopfHoehe - 10, 120, KnopfHoehe);
    pbCancel = new helmui::ucZRMButton(this);
    pbCancel->setGeometry(316, InnenHoehe - KnopfHoehe - 10, 120, KnopfHoehe);
    connect(pbOk, &helmui::ucZRMButton::Click, this, &frmNMEA::pbOk_Click);
    connect(pbCancel, &helmui::ucZRMButton::Click, this, &frmNMEA::pbCancel_Click);

    // Client application 1: the GPS frame and the two buttons only.
    if (gps_.intClientApp() == 1) {
        fraNMEA->hide();
        fraAP0->hide();
        fraWPAlarm->hide();
        // Leaves a window of 314 x 196 with the buttons at y 146, just below the frame that ends
        // at 142.
        const int hoehe = InnenHoehe - 250;
        const int breite = 2 * fraGPS->x() + fraGPS->width();
        setFixedSize(breite, hoehe);
        const int oben = hoehe - KnopfHoehe - 10;
        pbOk->move(fraGPS->x(), oben);
        pbCancel->move(fraGPS->x() + fraGPS->width() - pbCancel->width(), oben);
    }
    modHVX::CenterForm(this);
    if (gps_.konfig())
        gps_.konfig()->FormatForm(this);

    setWindowTitle(text(620));
    fraGPS->setTitle(text(621));
    fraNMEA->setTitle(text(622));
    fraWPAlarm->setTitle(text(623));
    fraAP0->setTitle(text(624));
    lbl[0]->setText(text(625));
    lbl[1]->setText(text(626));
    lbl[2]->setText(text(627));
    lbl[3]->setText(text(628));
    lbl[4]->setText(text(629));
    lbl[5]->setText(QStringLiteral("Baud-Rate:"));
    obImmerSenden[0]->setText(text(630));
    obImmerSenden[1]->setText(text(631));
    obAP[0]->setText(text(632));
    obAP[1]->setText(text(633));
    for (int i = 0; i < 5; ++i)
        cbNMEA[static_cast<std::size_t>(i)]->setText(text(634 + i));
    for (int i = 0; i < 3; ++i)
        obSatz[static_cast<std::size_t>(i)]->setText(text(639 + i));
    pbOk->SetText(text(409));
    pbCancel->SetText(text(402));
    pbOk->SetAppTyp(gps_.intClientApp());
    pbCancel->SetAppTyp(gps_.intClientApp());
    // Esc released anywhere in the window cancels, Return or Enter released is OK; not a key
    // that an open list took.
    auto* tasten = new helmui::EscBeimLoslassen(this, [this] { pbCancel_Click(); });
    tasten->setBestaetigen([this] { pbOk_Click(); });
}

QString frmNMEA::text(qint32 nummer) const
{
    if (!gps_.konfig())
        return QStringLiteral("?? ID=%1 ??").arg(nummer);
    return gps_.konfig()->ResourceString(QStringLiteral("ZRM3Gps"), QStringLiteral("frmNMEA"), nummer);
}

void frmNMEA::meldung(const QString& t, const QString& titel, QMessageBox::Icon icon)
{
    // The callback, when set, replaces the message box. Mind the order: it takes text before
    // title, QMessageBox title before text.
    if (gps_.meldung)
        gps_.meldung(icon, t, titel);
    else
        QMessageBox(icon, titel, t, QMessageBox::Ok, this).exec();
}

void frmNMEA::waehle(QRadioButton* option, bool an)
{
    if (an)
        option->setChecked(true);
}

void frmNMEA::leere(QButtonGroup* gruppe)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is off while the
    // buttons are cleared.
    gruppe->setExclusive(false);
    for (QAbstractButton* b : gruppe->buttons())
        b->setChecked(false);
    gruppe->setExclusive(true);
}

void frmNMEA::Init()
{
    GpsEinstellungen& e = gps_.einstellungen();
    cbGPSListe->clear();
    cbGPSListe->addItems(EmpfaengerListe());
    cboxBaud->clear();
    cboxBaud->addItems(BaudratenListe());

    // The port stays shut while the list of ports is built, and is opened again further down when
    // a port number is stored.
    if (gps_.CommPortOpen())
        gps_.CloseCommPort();

    cbGPSListe->setCurrentIndex(e.intEmpfaengerTyp >= 0 && e.intEmpfaengerTyp < cbGPSListe->count()
                                    ? e.intEmpfaengerTyp
                                    : -1);
    cboxBaud->setCurrentIndex(ComboFindText(*cboxBaud, QString::number(e.lngBaudrate), 0));

    if (!e.blnAutopilot) {
        obAP[1]->setChecked(true);
        obAP_Click(1);
        for (QRadioButton* o : obSatz)
            o->setEnabled(false);
        leere(grpSatz_);
    } else {
        obAP[0]->setChecked(true);
        obAP_Click(0);
        // Option 2 is the default and the flags then override it. With both flags set the later
        // call wins, so blnAPB takes option 1. Each button is checked before its handler runs,
        // because obSatz_Click looks at the buttons and not at its argument.
        obSatz[2]->setChecked(true);
        obSatz_Click(2);
        if (e.blnAPA) {
            obSatz[0]->setChecked(true);
            obSatz_Click(0);
        }
        if (e.blnAPB) {
            obSatz[1]->setChecked(true);
            obSatz_Click(1);
        }
    }

    const bool flags[] = {e.blnXTE, e.blnMWV, e.blnBWC, e.blnRMB, e.blnRMC};
    // Has to follow the handler calls: obSatz_Click ticks boxes 0, 2 and 4 for option 2, and the
    // stored flags then replace those ticks.
    for (std::size_t i = 0; i < 5; ++i)
        cbNMEA[i]->setChecked(flags[i]);
    (e.blnImmerSenden ? obImmerSenden[0] : obImmerSenden[1])->setChecked(true);

    // A stored distance outside the scroll bar's range is held to it, so the window still
    // opens and the port is opened again below.
    hscWPAlarm->setSingleStep(1);
    hscWPAlarm->setPageStep(50);
    const int alarm = std::clamp(e.intWPAlarm, MinAlarm, MaxAlarm);
    hscWPAlarm->setValue(alarm);
    // Set by hand because the bar emits valueChanged only on a change: it already stands at 1
    // after setRange in the constructor, so a stored 1 would leave the label empty.
    lblWPAlarm->setText(QString::number(alarm) + QStringLiteral(" m"));

    // Both factors are fixed at 1 and their fields hidden, so the texts below read 1.0 and pass
    // the range check in pbOk_Click.
    e.sngSFaktor = 1;
    e.sngSKorXTE = 1;
    for (QWidget* w : {static_cast<QWidget*>(lbl[2]), static_cast<QWidget*>(txtKorFakt),
                       static_cast<QWidget*>(lbl[3]), static_cast<QWidget*>(txtKorFaktXTE)})
        w->hide();
    txtKorFakt->setText(QString::number(std::clamp(e.sngSFaktor, 1.0f, 100.0f), 'f', 1));
    txtKorFaktXTE->setText(QString::number(std::clamp(e.sngSKorXTE, 1.0f, 100.0f), 'f', 1));

    IniFile ini;
    ini.load(gps_.iniDatei());
    // ports_ is kept beyond Init, as pbOk_Click uses the index of the box to find number and path
    // in it.
    ports_ = EnumerateComPorts(ini, e.intCommPort);
    cboxPort->clear();
    for (const PortEintrag& p : ports_.eintraege)
        cboxPort->addItem(p.text, p.nummer);
    cboxPort->setCurrentIndex(ports_.index);
    PortlisteAnpassen();

    if (e.intCommPort > 0)
        gps_.OpenCommPort();

    // The options in the hidden frames still count, because pbOk_Click reads them; so the
    // autopilot is switched off and option 1 of obImmerSenden chosen. With the GPS frame ending at
    // 142 and buttons 40 high, the window becomes 142 + 120 = 262 high.
    if (gps_.konfig() && gps_.konfig()->AppTyp() == 2) {
        fraNMEA->hide();
        fraAP0->hide();
        obAP[1]->setChecked(true);
        obAP_Click(1);
        obImmerSenden[1]->setChecked(true);
        setFixedSize(width(), fraGPS->y() + fraGPS->height() + 3 * pbOk->height());
    }
}

void frmNMEA::PortlisteAnpassen()
{
    // Extra pixels the list needs: 200 for the list and 134 for the box give 66. A second Init
    // starts from the widened box, so the same list does not widen it twice.
    int mehr = helmui::ListenBreite(cboxPort) - cboxPort->width();
    if (const QScreen* schirm = screen())
        mehr = std::min(mehr, schirm->availableGeometry().width() - frameGeometry().width());
    if (mehr <= 0)
        return;
    cboxPort->resize(cboxPort->width() + mehr, cboxPort->height());
    fraGPS->resize(fraGPS->width() + mehr, fraGPS->height());
    for (QWidget* w : {static_cast<QWidget*>(fraWPAlarm), static_cast<QWidget*>(fraAP0)})
        w->move(w->x() + mehr, w->y());
    fraNMEA->resize(fraNMEA->width() + mehr, fraNMEA->height());
    // isHidden tells a frame hidden on purpose from one whose window has not been shown yet;
    // isVisible would be false for both.
    if (fraWPAlarm->isHidden()) {
        // Cut down to the GPS frame: the buttons stand at its two edges.
        pbCancel->move(pbCancel->x() + mehr, pbCancel->y());
    } else {
        // Half the growth keeps the pair centred: it spans 180 to 436 with its middle at 308, half
        // of 616.
        for (QWidget* w : {static_cast<QWidget*>(pbOk), static_cast<QWidget*>(pbCancel)})
            w->move(w->x() + mehr / 2, w->y());
    }
    setFixedSize(width() + mehr, height());
    modHVX::CenterForm(this);
}

void frmNMEA::obAP_Click(int index)
{
    // Index 1 is autopilot off: no sentence option may remain selected, and boxes 0, 2 and 4,
    // which obSatz_Click may have locked, are freed. Their ticks stay as they are.
    if (index == 1) {
        for (QRadioButton* o : obSatz)
            o->setEnabled(false);
        leere(grpSatz_);
        for (std::size_t i : {0u, 2u, 4u})
            cbNMEA[i]->setEnabled(true);
        lbl[2]->setEnabled(false);
        txtKorFakt->setEnabled(false);
    } else {
        for (QRadioButton* o : obSatz)
            o->setEnabled(true);
        lbl[2]->setEnabled(true);
        txtKorFakt->setEnabled(true);
    }
}

void frmNMEA::obSatz_Click(int index)
{
    (void)index;
    // Option 2 forces the three boxes on and locks them; another option unlocks them but does not
    // remove the ticks. Boxes 1 and 3 are left alone.
    const bool sonstige = obSatz[2]->isChecked();
    for (std::size_t i : {0u, 2u, 4u}) {
        if (sonstige)
            cbNMEA[i]->setChecked(true);
        cbNMEA[i]->setEnabled(!sonstige);
    }
}

void frmNMEA::pbCancel_Click() { reject(); }

void frmNMEA::pbOk_Click()
{
    // Without a chosen port nothing is stored and the window stays open; the check also keeps the
    // index inside ports_.eintraege.
    const int auswahl = cboxPort->currentIndex();
    if (auswahl < 0 || auswahl >= static_cast<int>(ports_.eintraege.size()))
        return;
    // Both factors are checked before anything is stored, so a refused text leaves settings, file
    // and port untouched.
    if (!faktorGueltig(txtKorFakt->text())) {
        if (gps_.meldung)
            gps_.meldung(QMessageBox::Information, text(1212), text(1210));
        else
            QMessageBox(QMessageBox::Information, text(1210), text(1212), QMessageBox::Ok, this).exec();
        return;
    }
    if (!faktorGueltig(txtKorFaktXTE->text())) {
        if (gps_.meldung)
            gps_.meldung(QMessageBox::Information, text(1213), text(1210));
        else
            QMessageBox(QMessageBox::Information, text(1210), text(1213), QMessageBox::Ok, this).exec();
        return;
    }

    // The settings are stored before the port is switched, so the port opens with the baud
    // rate and receiver type just chosen.
    GpsEinstellungen& e = gps_.einstellungen();
    const PortEintrag& port = ports_.eintraege[static_cast<std::size_t>(auswahl)];
    e.intEmpfaengerTyp = cbGPSListe->currentIndex();
    e.lngBaudrate = cboxBaud->currentIndex() >= 0 ? cboxBaud->currentText().toInt() : 4800;
    e.blnAutopilot = obAP[0]->isChecked();
    e.blnAPA = obSatz[0]->isChecked();
    e.blnAPB = obSatz[1]->isChecked();
    e.blnXTE = cbNMEA[0]->isChecked();
    e.blnMWV = cbNMEA[1]->isChecked();
    e.blnBWC = cbNMEA[2]->isChecked();
    e.blnRMB = cbNMEA[3]->isChecked();
    e.blnRMC = cbNMEA[4]->isChecked();
    e.blnImmerSenden = obImmerSenden[0]->isChecked();
    e.intWPAlarm = hscWPAlarm->value();
    e.sngSFaktor = 1;
    e.sngSKorXTE = 1;
    e.intCommPort = port.nummer;

    // The new port path goes into the port table before the port is opened by its number.
    IniFile ini;
    ini.load(gps_.iniDatei());
    GpsPropSchreiben(ini, e, port.neu ? port.pfad : QString());
    // A failed save is remembered and reported after the port switch, so the new port is still
    // tried for this run.
    const bool gespeichert = ini.save();

    if (gps_.CommPortOpen())
        gps_.CloseCommPort();
    // With number 0 no port is opened. A failure to open is reported, but the settings stay stored
    // and the window still closes.
    if (e.intCommPort > 0 && !gps_.CommPortOpen() && !gps_.OpenCommPort())
        meldung(text(1211), text(524));

    if (!gespeichert) {
        // They hold until the end of the program; the next start does not know them.
        meldung(text(1864).arg(ini.lastError()), text(529), QMessageBox::Critical);
    } else {
        QString fertig = text(1214);
        // The resource text marks line breaks with #.
        fertig.replace(QLatin1Char('#'), QLatin1Char('\n'));
        meldung(fertig, text(1215));
    }
    accept();
}

void frmNMEA::resizeEvent(QResizeEvent* e)
{
    // Sets only the y of the buttons, so the x places given elsewhere stay. Qt holds back the
    // resize event of a window not yet shown, so the setFixedSize early in the constructor does
    // not arrive here before the buttons exist.
    QDialog::resizeEvent(e);
    const int oben = height() - pbOk->height() - 10;
    pbOk->move(pbOk->x(), oben);
    pbCancel->move(pbCancel->x(), oben);
}

}  // namespace zrm3gps
