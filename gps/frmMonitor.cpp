/*
 * Builds a fixed-size modal window of boxed fields and two pictures and keeps it in step with a
 * GPS component. The constructor creates the widgets without texts or pictures; Init has to
 * follow, since it fills them in, stores the start values and connects to the component's signals.
 * gpsDaten copies an incoming fix into letzte_ and judges the age of the satellite data; Redraw
 * passes both to MonitorBerechnen and writes the result into the labels. The ways out store a
 * number in the component's intFormularResult and hide the window, which ends exec in zeigeModal.
 */
#include "gps/frmMonitor.h"

#include "gps/GpsUhr.h"
#include "gps/frmMonitorLogik.h"
#include "posentry/interfaces/IPosEntryShell.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

namespace zrm3gps {

namespace {
const QColor Hintergrund(180, 180, 180);

QLabel* feld(QWidget* eltern, int x, int y, int w, int h, Qt::Alignment a)
{
    auto* l = new QLabel(eltern);
    l->setGeometry(x, y, w, h);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(a);
    return l;
}

void hintergrund(QLabel* l, const QColor& c)
{
    // A child label paints its Window colour only with this switch on; without it the palette
    // entry below would have no effect.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
}

void schrift(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}
}  // namespace

frmMonitor::frmMonitor(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    setFixedSize(544, 419);
    QFont gross(QStringLiteral("Arial"));
    gross.setPointSizeF(12);
    setFont(gross);

    auto* allgemein = new QFrame(this);
    allgemein->setGeometry(24, 12, 209, 155);
    allgemein->setFrameShape(QFrame::Box);
    auto* koordinaten = new QFrame(this);
    koordinaten->setGeometry(264, 12, 257, 155);
    koordinaten->setFrameShape(QFrame::Box);
    // Indices 0 to 3 and 10 belong to the left frame, 4 to 9 and 11 to the right one; the
    // coordinates below count from the corner of that parent frame.
    for (std::size_t i = 0; i < lbl.size(); ++i)
        lbl[i] = new QLabel(i < 4 || i == 10 ? allgemein : koordinaten);
    const int zeilen[] = {36, 68, 100, 130};
    for (int i = 0; i < 4; ++i) {
        lbl[static_cast<std::size_t>(i)]->setGeometry(8, zeilen[i], 92, 24);
        lbl[static_cast<std::size_t>(4 + i)]->setGeometry(8, zeilen[i], 84, 24);
    }
    // The two lower rows of the right frame have a label on both sides of the value: 6 and 8
    // before it, 7 and 9 from x 186 on, past the fields dfHoehe and dfGeschw that end at 96 + 86 =
    // 182.
    lbl[6]->setGeometry(8, 100, 84, 24);
    lbl[7]->setGeometry(186, 100, 66, 24);
    lbl[8]->setGeometry(8, 130, 84, 24);
    lbl[9]->setGeometry(186, 130, 66, 24);
    lbl[4]->setGeometry(8, 36, 84, 24);
    lbl[5]->setGeometry(8, 68, 84, 24);
    lbl[10]->setGeometry(8, 4, 190, 24);
    lbl[11]->setGeometry(8, 4, 240, 24);

    dfGueltig = feld(allgemein, 104, 36, 28, 24, Qt::AlignCenter);
    dfGueltig->setAutoFillBackground(true);
    df3D = feld(allgemein, 176, 36, 29, 24, Qt::AlignCenter);
    dfZeit = feld(allgemein, 104, 68, 102, 24, Qt::AlignCenter);
    dfDatum = feld(allgemein, 104, 100, 102, 24, Qt::AlignCenter);
    dfHDOP = feld(allgemein, 104, 130, 102, 24, Qt::AlignCenter);
    dfLatDir = feld(koordinaten, 96, 36, 28, 24, Qt::AlignCenter);
    dfLat = feld(koordinaten, 124, 36, 128, 24, Qt::AlignRight | Qt::AlignVCenter);
    dfLongDir = feld(koordinaten, 96, 68, 28, 24, Qt::AlignCenter);
    dfLong = feld(koordinaten, 124, 68, 128, 24, Qt::AlignRight | Qt::AlignVCenter);
    dfHoehe = feld(koordinaten, 96, 100, 86, 24, Qt::AlignCenter);
    dfGeschw = feld(koordinaten, 96, 130, 86, 24, Qt::AlignCenter);

    BildSat2 = new QLabel(this);
    BildSat2->setGeometry(27, 192, 200, 200);
    BildSat1 = new QLabel(this);
    BildSat1->setGeometry(313, 192, 200, 110);
    for (QLabel* b : {BildSat1, BildSat2}) {
        // Top-left alignment puts pixel 0,0 of the picture on the corner of its label, so the
        // places from MonitorBerechnen, which the child labels use, count in picture pixels.
        b->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        hintergrund(b, Hintergrund);
    }
    QFont klein(QStringLiteral("Arial"));
    klein.setPointSizeF(8.25);
    klein.setBold(true);
    for (std::size_t i = 0; i < 12; ++i) {
        lSats[i] = new QLabel(BildSat1);
        lSats2[i] = new QLabel(BildSat2);
        for (QLabel* l : {lSats[i], lSats2[i]}) {
            l->setFont(klein);
            l->setAttribute(Qt::WA_TranslucentBackground);
            l->setGeometry(0, 0, 12, 14);
        }
    }

    pbBack = new helmui::ucZRMButton(this);
    pbBack->setGeometry(513 - 144, 419 - 35 - 10, 144, 35);
    pbKoppel = new helmui::ucZRMButton(this);
    pbKoppel->setGeometry(513 - 144, 419 - 35 - 10 - 35 - 8, 144, 35);
    connect(pbBack, &helmui::ucZRMButton::Click, this, &frmMonitor::pbBack_Click);
    connect(pbKoppel, &helmui::ucZRMButton::Click, this, &frmMonitor::pbKoppel_Click);
    new helmui::EscBeimLoslassen(this, [this] { schliessen(0); });

    modHVX::CenterForm(this);
}

void frmMonitor::Init(clsZRM3Gps& gps, const QString& strSyst, helmshell::IPosEntry* oPosEntry,
                      double dblLg, double dblBg, double dblV, double dblK,
                      bool koppelnavigationLaeuft)
{
    blnInitKoppelNavAktiv_ = koppelnavigationLaeuft;
    IGpsKonfig* cfg = gps.konfig();
    auto text = [cfg](qint32 n) {
        return cfg ? cfg->ResourceString(QStringLiteral("ZRM3Gps"), QStringLiteral("frmMonitor"), n)
                   : QStringLiteral("?? ID=%1 ??").arg(n);
    };
    auto bild = [cfg](qint16 n) { return cfg ? cfg->ResourcePic(n) : QPixmap(); };
    if (cfg)
        cfg->FormatForm(this);
    BildSat1->setPixmap(bild(233));
    BildSat2->setPixmap(bild(234));

    setWindowTitle(text(593));
    const qint32 texte[] = {596, 597, 598, 599, 601, 602, 603, 604, 605, 606, 594, 595};
    for (std::size_t i = 0; i < lbl.size(); ++i) {
        lbl[i]->setText(text(texte[i]));
        if (i < 10)
            hintergrund(lbl[i], Hintergrund);
    }
    // A window used before may still carry satellite numbers, which would otherwise stand there
    // until the next redraw.
    for (std::size_t i = 0; i < 12; ++i) {
        lSats[i]->clear();
        lSats2[i]->clear();
    }
    const int app = gps.intClientApp();
    pbBack->SetAppTyp(app);
    pbKoppel->SetAppTyp(app);
    const QString koppelText = text(koppelnavigationLaeuft ? 407 : 406);
    if (app != 1) {
        pbBack->Format_Button(144, 35, true, bild(609), true, QString());
        pbKoppel->Format_Button(144, 35, true, bild(540), true, koppelText);
        // The shift uses the width as it is after Format_Button, so the right edges land on 313 +
        // 200 = 513.
        const int rechts = BildSat1->x() + BildSat1->width();
        pbBack->move(rechts - pbBack->width(), pbBack->y());
        pbKoppel->move(rechts - pbKoppel->width(), pbKoppel->y());
    } else {
        pbBack->Format_Button(144, 35, true, bild(102), true, QString());
        pbKoppel->Format_Button(144, 35, false, QPixmap(), true, koppelText);
    }
    pbKoppel->resize(pbBack->width(), pbKoppel->height());

    // Init may run again on the same window. Without this, a second connect would run gpsDaten
    // twice for one fix, and an earlier component would go on writing here.
    if (objGPS)
        disconnect(objGPS, nullptr, this, nullptr);
    objGPS = &gps;
    // A direct connection runs the slot inside the emit, so the reception tables are read as they
    // stand at that moment. It also runs in the emitting thread, and since the slot touches
    // widgets, the signal has to come from the GUI thread.
    connect(objGPS, &clsZRM3Gps::GPSDaten, this, &frmMonitor::gpsDaten, Qt::DirectConnection);
    // Loss of status empties the status letter, and MonitorBerechnen then leaves the fix fields
    // blank and the status red. A true status needs no action, as the next GPSDaten redraws.
    connect(objGPS, &clsZRM3Gps::GPSDatenStatus, this,
            [this](bool status, qint16) {
                if (!status) {
                    letzte_.strStatus.clear();
                    Redraw();
                }
            },
            Qt::DirectConnection);
    oPosEntry_ = oPosEntry;
    strSyst_ = strSyst;
    dblL_ = dblLg;
    dblB_ = dblBg;
    dblVueg_ = dblV;
    dblKueg_ = dblK;
}

void frmMonitor::gpsDaten(const QDateTime& datDatumZeit, double dblBreite, double dblLaenge,
                          const QString& strStatus, double dblKueg, double dblVueg,
                          double dblMagnVar, double dblHDOP, double dblHoehe,
                          const QString& strWindStatus, double dblWindv,
                          const QString& strWindvUnit, double dblWindDir, const QString& strWindRef,
                          double dblTiefe, double dblVdWasser, double dblSWR, double dblSWG,
                          double dblWWG, double dblWWR)
{
    typGPSDaten& d = letzte_;
    d.datDatumZeit = AusQDateTime(datDatumZeit);
    d.dblBreite = dblBreite;
    d.dblLaenge = dblLaenge;
    d.strStatus = strStatus.toLatin1().toStdString();
    d.dblKueg = dblKueg;
    d.dblVueg = dblVueg;
    d.dblMagnVar = dblMagnVar;
    d.dblHDOP = dblHDOP;
    d.dblHoehe = dblHoehe;
    d.strWindStatus = strWindStatus.toLatin1().toStdString();
    d.dblWindv = dblWindv;
    d.strWindvUnit = strWindvUnit.toLatin1().toStdString();
    d.dblWindDir = dblWindDir;
    d.strWindRef = strWindRef.toLatin1().toStdString();
    d.dblTiefe = dblTiefe;
    d.dblVdWasser = dblVdWasser;
    d.dblSWR = dblSWR;
    d.dblSWG = dblSWG;
    d.dblWWG = dblWWG;
    d.dblWWR = dblWWR;
    // The age is judged as data arrive and not in Redraw, so a redraw after a loss of status keeps
    // the last verdict on the satellites.
    if (objGPS) {
        const NmeaEmpfang& e = objGPS->empfang();
        blnSatDatenAktuell_ = SatDatenAktuell(e.datGSA, e.datGSV, objGPS->uhr().jetzt());
    }
    Redraw();
}

void frmMonitor::Redraw()
{
    if (!objGPS)
        return;
    NmeaEmpfang& e = objGPS->empfang();
    const MonitorBild b =
        MonitorBerechnen(letzte_, objGPS->GPSSignal(), blnSatDatenAktuell_, e.astrGSA, e.astrGSV);
    dfGueltig->setText(b.gueltig);
    hintergrund(dfGueltig, b.gruen ? QColor(Qt::green) : QColor(Qt::red));
    dfHoehe->setText(b.hoehe);
    dfHDOP->setText(b.hdop);
    dfZeit->setText(b.zeit);
    dfDatum->setText(b.datum);
    dfLat->setText(b.lat);
    dfLatDir->setText(b.latDir);
    dfLong->setText(b.lon);
    dfLongDir->setText(b.longDir);
    dfGeschw->setText(b.geschw);
    if (!b.satellitenSichtbar) {
        for (std::size_t i = 0; i < 12; ++i) {
            lSats[i]->hide();
            lSats2[i]->hide();
        }
        return;
    }
    // An empty string clears the field, an absent value keeps the last text.
    if (b.fixTyp)
        df3D->setText(*b.fixTyp);
    for (std::size_t i = 0; i < 12; ++i) {
        const MonitorSatellit& s = b.sat[i];
        // A satellite's two labels share number and colour. adjustSize fits them to the text, one
        // digit or two, and as the places are top-left corners, this does not shift them.
        for (QLabel* l : {lSats[i], lSats2[i]}) {
            l->setText(s.nummer);
            l->adjustSize();
            schrift(l, s.benutzt ? QColor(Qt::black) : QColor(Qt::white));
            l->show();
        }
        // Without an elevation the label keeps its last place; the same holds for the sky plot
        // without an azimuth.
        if (s.seite)
            lSats[i]->move(qRound(s.seite->x()), qRound(s.seite->y()));
        if (s.himmel)
            lSats2[i]->move(qRound(s.himmel->x()), qRound(s.himmel->y()));
    }
}

void frmMonitor::zeigeModal() { exec(); }

// Gives back the members that Init filled and that pbKoppel_Click hands to the position entry.
void frmMonitor::startwerte(double& dblLg, double& dblBg, double& dblV, double& dblK) const
{
    dblLg = dblL_;
    dblBg = dblB_;
    dblV = dblVueg_;
    dblK = dblKueg_;
}

void frmMonitor::schliessen(qint16 ergebnis)
{
    // The result is stored before hide, since hiding ends exec and the caller may read it straight
    // away.
    if (objGPS)
        objGPS->intFormularResult = ergebnis;
    hide();
}

void frmMonitor::pbKoppel_Click()
{
    // Dead reckoning was running when Init was called: result 1, with no position asked for.
    if (blnInitKoppelNavAktiv_) {
        schliessen(1);
        return;
    }
    // Without a position entry the result is 0, and the monitor stays open as it does for a 0 from
    // the entry itself.
    const qint16 r = oPosEntry_ ? oPosEntry_->PositionseingabeExt(true, strSyst_, dblL_, dblB_,
                                                                   dblVueg_, dblKueg_)
                                : 0;
    if (objGPS)
        objGPS->intFormularResult = r;
    if (r != 0)
        hide();
}

void frmMonitor::pbBack_Click() { schliessen(0); }

// QDialog calls this for Esc; the override sends that path through schliessen too, so the result
// is set to 0 and not left from an earlier run.
void frmMonitor::reject() { schliessen(0); }

// The close box and the system menu only hide the window with the result 0; the component
// ends the window by destroying it.
void frmMonitor::closeEvent(QCloseEvent* e)
{
    e->ignore();
    schliessen(0);
}

}  // namespace zrm3gps
