/*
 * Shows the statistics of one logbook day in numbered value labels, with distances and speeds in
 * one of two units. The constructor creates the labels and the captions that do not depend on the
 * unit. setLogbuch then reads the day into statistik_ and sets bDatenvorhanden, which tells the
 * opener whether there is anything to show. A change of unit only writes the unit captions and
 * values anew from statistik_, without another read. With clientApp 1 the sail and motor frames
 * are hidden and the window is lower.
 */
#include "logbook/window/frmLogStatistik.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "logbook/window/LogFensterHilfe.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

namespace zrm3logbuch {

namespace {

const QString kModul = QStringLiteral("frmLogStatistik");

// The window was designed in twips; 15 twips make a pixel.
QRect Twips(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }

}  // namespace

frmLogStatistik::frmLogStatistik(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmLogStatistik"));
    setWindowTitle(QStringLiteral("Törnstatistik"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);

    frameAllgemein = new QGroupBox(QStringLiteral("Allgemein "), this);
    // In pixels this is 16, 16, 616, 235, each number divided by 15.
    frameAllgemein->setGeometry(Twips(240, 240, 9240, 3525));
    frameSegel = new QGroupBox(QStringLiteral("unter Segel "), this);
    frameSegel->setGeometry(Twips(240, 4200, 4365, 1785));
    frameMotor = new QGroupBox(QStringLiteral("unter Motor "), this);
    frameMotor->setGeometry(Twips(5040, 4200, 4395, 1785));

    // Sets a caption 30 twips, or 2 pixels, lower than the value box given the same y. The index i
    // fixes which text it gets later, so it has to fit the groups in einheitZeigen.
    const auto caption = [&](int i, QWidget* in, int x, int y, int w = 2300) {
        lbl[i] = new QLabel(in);
        lbl[i]->setGeometry(Twips(x, y + 30, w, 345));
    };
    // The index i is also the number einheitZeigen passes to statistik_.Label, so it decides which
    // value appears here. Each index below TagesStatistik::kLabels needs a label, or the loop
    // there would write through a null pointer.
    const auto wert = [&](int i, QWidget* in, int x, int y, int w, Qt::Alignment a = Qt::AlignCenter) {
        lblDat[i] = new QLabel(in);
        lblDat[i]->setObjectName(QStringLiteral("lblDat%1").arg(i));
        lblDat[i]->setGeometry(Twips(x, y, w, 345));
        lblDat[i]->setAlignment(a | Qt::AlignVCenter);
        lblDat[i]->setFrameShape(QFrame::Box);
        // A label does not paint its own background by default; without this the white set in the
        // palette would not show.
        lblDat[i]->setAutoFillBackground(true);
        QPalette p = lblDat[i]->palette();
        p.setColor(QPalette::Window, Qt::white);
        lblDat[i]->setPalette(p);
    };
    QWidget* a = frameAllgemein;
    caption(0, a, 150, 390);
    wert(0, a, 2490, 390, 1845);
    caption(2, a, 150, 810);
    wert(1, a, 2490, 810, 1845);
    caption(4, a, 150, 1290);
    wert(4, a, 2490, 1290, 375);
    wert(5, a, 2880, 1290, 1455, Qt::AlignRight);
    wert(6, a, 2490, 1650, 375);
    wert(7, a, 2880, 1650, 1455, Qt::AlignRight);
    caption(1, a, 5220, 390, 1800);
    wert(2, a, 7080, 390, 1965);
    caption(3, a, 5220, 840, 1800);
    wert(3, a, 7080, 840, 1965);
    caption(5, a, 5220, 1260, 1800);
    wert(8, a, 7080, 1260, 375);
    wert(9, a, 7560, 1260, 1455, Qt::AlignRight);
    wert(10, a, 7080, 1620, 375);
    wert(11, a, 7560, 1620, 1455, Qt::AlignRight);
    caption(8, a, 120, 2190, 2850);
    wert(12, a, 3030, 2190, 1305);
    caption(7, a, 150, 2580, 2850);
    wert(13, a, 3030, 2580, 1305);
    caption(6, a, 150, 2970, 2850);
    wert(14, a, 3030, 2970, 1305);
    // The button's index is cast to TagesStatistik::Einheit in obEinheit_Click, so the order of
    // the buttons must follow that enumeration.
    for (int i = 0; i < 2; ++i) {
        obEinheit[i] = new QRadioButton(a);
        obEinheit[i]->setObjectName(QStringLiteral("obEinheit%1").arg(i));
        obEinheit[i]->setGeometry(Twips(5250, 2340 + 360 * i, 2655, 315));
        obEinheit[i]->setLayoutDirection(Qt::RightToLeft);  // caption left of the button
        connect(obEinheit[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                obEinheit_Click(i);
        });
    }
    // Sail frame: speed, distance, time; the motor frame the same.
    const int segelLbl[3] = {10, 11, 9}, motorLbl[3] = {13, 12, 14};
    // Both frames are filled row by row: values 15 to 17 belong to sail and 18 to 20 to motor. The
    // caption numbers follow no such order and come from the two arrays.
    for (int r = 0; r < 3; ++r) {
        caption(segelLbl[r], frameSegel, 120, 420 + 390 * r, 2850);
        wert(15 + r, frameSegel, 3000, 420 + 390 * r, 1185);
        caption(motorLbl[r], frameMotor, 120, 420 + 390 * r, 2850);
        wert(18 + r, frameMotor, 3000, 420 + 390 * r, 1185);
    }

    cmdClose = new helmui::ucZRMButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->SetIsDefault(true);
    connect(cmdClose, &helmui::ucZRMButton::Click, this, &frmLogStatistik::cmdClose_Click);

    // Set-up: size, theme, captions, the close button, the layout.
    const bool variante = Global().clientApp == 1;
    if (variante) {
        frameSegel->hide();
        frameMotor->hide();
        // Room for the general frame with a margin above and below, 4005 twips or 267 pixels, plus
        // 60 for the close button: 327.
        setFixedSize(660, Twips(0, 0, 0, 240 + 3525 + 240).height() + 60);
    } else {
        setFixedSize(660, 500);
    }
    if (clsZRM3Cfg* cfg = Global().cfg) {
        cfg->FormatForm(this);
        cmdClose->SetAppTyp(cfg->AppTyp());
        if (variante) {
            cmdClose->LoadPicture(cfg->ResourcePic(102));
            cmdClose->SetText(QString());
        } else {
            cmdClose->SetText(Text(401, kModul));
        }
    }
    const QString blank = QStringLiteral(" ");
    // Only captions 0 to 5 get their text here; 6 to 14 are set by einheitZeigen.
    lbl[0]->setText(Text(1468, kModul) + blank + Text(1472, kModul));
    lbl[1]->setText(Text(1468, kModul) + blank + Text(1473, kModul));
    lbl[2]->setText(Text(1469, kModul) + blank + Text(1472, kModul));
    lbl[3]->setText(Text(1469, kModul) + blank + Text(1473, kModul));
    lbl[4]->setText(Text(1470, kModul) + blank + Text(1472, kModul));
    lbl[5]->setText(Text(1470, kModul) + blank + Text(1473, kModul));
    obEinheit[0]->setText(Text(1474, kModul) + blank + Text(1475, kModul));
    obEinheit[1]->setText(Text(1474, kModul) + blank + Text(1476, kModul));

    const int innen = width();
    const int links = (innen - frameAllgemein->width()) / 2;
    frameAllgemein->move(links, frameAllgemein->y());
    frameSegel->move(links, frameSegel->y());
    frameMotor->move(innen - links - frameMotor->width(), frameMotor->y());
    // The low window measures from its bottom edge, the full one uses the fixed place 6360 / 15 =
    // 424.
    const int knopfY = variante ? height() - 10 - cmdClose->height() : Twips(0, 6360, 0, 0).y();
    cmdClose->move((innen - cmdClose->width()) / 2, knopfY);
    new helmui::EscBeimLoslassen(this, [this] { cmdClose_Click(); });
    modHVX::CenterForm(this);
}

// Loads the day the logbook stands on. bDatenvorhanden is cleared first and becomes true only at
// the very end, so it stays false for a null logbook, a read error or a day without data. A read
// error brings no message from here, a day without data does.
void frmLogStatistik::setLogbuch(clsZRM3Logbuch* oLog)
{
    log_ = oLog;
    bDatenvorhanden = false;
    if (!oLog)
        return;
    modHVX::ShowHourglass();
    const QDate tag = oLog->dtLogbuchDatum.date();
    const TagesStatistik::Ergebnis e = statistik_.Lesen(oLog->conLog, tag);
    modHVX::HideHourglass();
    if (e == TagesStatistik::Ergebnis::Lesefehler)
        return;
    if (e == TagesStatistik::Ergebnis::KeineDaten) {
        Meldung(QMessageBox::Information,
                Text(1394, kModul).replace(QLatin1String("%1"), QLocale().toString(tag, QLocale::ShortFormat)),
                ApplTitle());
        return;
    }
    // A failed calculation is reported but does not stop the display: the labels are still filled
    // and bDatenvorhanden still becomes true.
    if (!statistik_.berechnungOk)
        Meldung(QMessageBox::Information, QStringLiteral("Fehler bei der Berechnung der Törnstatistik!"), ApplTitle());
    // While this is set, obEinheit_Click does not save: checking the button below fires its
    // toggled signal, which would write the unit just read straight back.
    fuellt_ = true;
    const TagesStatistik::Einheit einheit = GespeicherteEinheit();
    obEinheit[einheit]->setChecked(true);
    // Called directly because setChecked emits nothing if that button is already checked, as on a
    // second setLogbuch with the same unit; the labels would then keep the old day's values.
    einheitZeigen(einheit);
    fuellt_ = false;
    bDatenvorhanden = true;
}

void frmLogStatistik::obEinheit_Click(int index)
{
    const auto einheit = static_cast<TagesStatistik::Einheit>(index);
    if (!fuellt_)
        EinheitSpeichern(einheit);
    einheitZeigen(einheit);
}

// The captions go in groups of three, one each for the general, sail and motor frame: 7, 11 and 12
// for the distance, 8, 10 and 13 for the speed, 6, 9 and 14 for the time, whose text is the same
// in both units.
void frmLogStatistik::einheitZeigen(TagesStatistik::Einheit einheit)
{
    const bool km = einheit == TagesStatistik::Kilometer;
    for (int i : {7, 11, 12})
        lbl[i]->setText(Text(km ? 1417 : 1415, kModul));
    for (int i : {8, 10, 13})
        lbl[i]->setText(Text(km ? 1418 : 1416, kModul));
    for (int i : {6, 9, 14})
        lbl[i]->setText(Text(1471, kModul));
    for (int i = 0; i < TagesStatistik::kLabels; ++i)
        lblDat[i]->setText(statistik_.Label(i, einheit));
}

}  // namespace zrm3logbuch
