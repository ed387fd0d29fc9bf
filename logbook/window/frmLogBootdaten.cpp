/*
 * Builds the boat-data dialog in code and carries the values between its fields and the logbook's
 * boat data. The constructor creates the controls, Init binds a logbook and fills them, and
 * cmdOk_Click writes them back and has them stored; closing leaves the data alone. binnen()
 * decides the layout and also whether the ship's dimensions are loaded and written, so these
 * places have to agree. Several parallel arrays tie fields to values by position alone.
 */
#include "logbook/window/frmLogBootdaten.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "logbook/window/LogFensterHilfe.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/NumberField.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zrm3logbuch {

namespace {
const QString kModul = QStringLiteral("frmLogBootdaten");
constexpr int kBreite = 600;
constexpr int kZeile = 36;
// Limits of height, draught, beam, length over all (m) and consumption (l/h).
constexpr double kMax[5] = {50, 20, 20, 100, 100};
}  // namespace

bool frmLogBootdaten::binnen() const { return Global().clientApp == 2; }

frmLogBootdaten::frmLogBootdaten(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmLogBootdaten"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    const bool inland = binnen();
    // These fixed captions are used outside the inland edition, which takes text numbers 584 to
    // 588 instead.
    const QStringList entwurf = {QStringLiteral("Names des Schiffes :"), QStringLiteral("Eigner :"),
                                 QStringLiteral("Versicherung :"), QStringLiteral("Yachtdaten :"),
                                 QStringLiteral("Motor und Ausrüstung:")};
    // The fifth row ends at 16 + 4 * 36 + 28 = 188, just above the frames that start at 200. A
    // further row or a larger kZeile would run into them.
    for (int i = 0; i < 5; ++i) {
        lbl[i] = new QLabel(inland ? Text(584 + i, kModul) : entwurf[i], this);
        lbl[i]->setGeometry(20, 18 + i * kZeile, 200, 26);
        dfInput[i] = new QLineEdit(this);
        dfInput[i]->setObjectName(QStringLiteral("dfInput%1").arg(i));
        dfInput[i]->setGeometry(230, 16 + i * kZeile, kBreite - 250, 28);
        dfInput[i]->setMaxLength(i == 0 ? 100 : 250);
    }
    fraFrame = new QGroupBox(this);
    fraFrame->setObjectName(QStringLiteral("fraFrame"));
    fraFrame->setGeometry(20, 200, kBreite - 40, 200);
    const int texte[5] = {937, 866, 858, 867, 869};
    const char* einheiten[5] = {"m", "m", "m", "m", "l"};
    // Each dimension takes two labels after the first five: the caption at 5 + 2i and the unit at
    // 6 + 2i. The last pair is 13 and 14, which fills lbl exactly.
    for (int i = 0; i < 5; ++i) {
        lbl[5 + 2 * i] = new QLabel(Text(texte[i], kModul), fraFrame);
        lbl[5 + 2 * i]->setGeometry(15, 16 + i * kZeile, 280, 26);
        fpFeld[i] = new helmui::NumberField(helmui::NumberFieldRules(0.1, kMax[i], 2, false), fraFrame);
        fpFeld[i]->setObjectName(QStringLiteral("fpFeld%1").arg(i));
        fpFeld[i]->setGeometry(300, 14 + i * kZeile, 110, 28);
        lbl[6 + 2 * i] = new QLabel(QString::fromLatin1(einheiten[i]), fraFrame);
        lbl[6 + 2 * i]->setGeometry(420, 16 + i * kZeile, 40, 26);
    }
    fraFrame2 = new QGroupBox(this);
    fraFrame2->setObjectName(QStringLiteral("fraFrame2"));
    // Outside the inland edition this frame moves up into the place of the hidden dimension frame,
    // and the window is 200 pixels lower to match.
    fraFrame2->setGeometry(20, inland ? 410 : 200, kBreite - 40, 260);
    gridTechnik = new helmui::FlexGrid(fraFrame2);
    gridTechnik->setObjectName(QStringLiteral("gridTechnik"));
    gridTechnik->setGeometry(15, 18, 346, 220);
    cbMotor[0] = new QRadioButton(Text(589, kModul), fraFrame2);
    cbMotor[1] = new QRadioButton(Text(590, kModul), fraFrame2);
    for (int i = 0; i < 2; ++i)
        cbMotor[i]->setGeometry(385, 20 + i * 34, 160, 28);
    cmdOk = new helmui::ucZRMButton(fraFrame2);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(395, 140, 140, 40);
    cmdClose = new helmui::ucZRMButton(fraFrame2);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(395, 192, 140, 40);
    // The dimension fields are created in either edition and merely hidden with their frame, so
    // the fpFeld pointers are set in both.
    fraFrame->setVisible(inland);
    setFixedSize(kBreite, inland ? 690 : 490);

    DialogKnoepfe(this, cmdOk, cmdClose, kModul);
    setWindowTitle(Text(1319, kModul));
    modHVX::CenterFormBesideMenu(this);
    connect(cmdOk, &helmui::ucZRMButton::Click, this, &frmLogBootdaten::cmdOk_Click);
    connect(cmdClose, &helmui::ucZRMButton::Click, this, &frmLogBootdaten::cmdClose_Click);
    new helmui::EscBeimLoslassen(this, [this] { cmdClose_Click(); });
}

// Keeps a pointer to oLog, not a copy, so the logbook must live until the dialog has been
// answered. The boat data are read again first, which means the fields show what is stored.
void frmLogBootdaten::Init(clsZRM3Logbuch& oLog)
{
    log_ = &oLog;
    clsBootdaten& b = oLog.oBootdaten;
    b.Einlesen(oLog.conLog);
    // The order matches dfInput and the array of the same name in cmdOk_Click; changing one alone
    // would save texts into the wrong members.
    const QString* texte[] = {&b.sName, &b.sEigner, &b.sVersicherung, &b.sYachtdaten, &b.sMotor};
    for (int i = 0; i < 5; ++i)
        dfInput[i]->setText(*texte[i]);
    // Button 0 stands for motor only and button 1 for a sailing yacht. They share a parent, so
    // checking one clears the other.
    cbMotor[b.bNurMotor ? 0 : 1]->setChecked(true);

    helmui::FlexGrid* g = gridTechnik;
    QFont gf = g->font();
    gf.setPointSize(12);
    g->setFont(gf);
    g->SetCols(2);
    g->SetRows(7);
    g->SetFixedRows(0);
    g->SetFixedCols(1);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(30);
    g->SetColWidth(0, 300);
    g->SetColWidth(1, 40);
    // Row r belongs to medium r and to text 1442 + r; cmdOk_Click reads the checks back by the
    // same row number.
    for (int r = 0; r < 7; ++r) {
        g->SetTextMatrix(r, 0, Text(1442 + r, kModul));
        g->SetCellCheck(r, 1, b.Medium(r) ? helmui::ZellenCheck::Ja : helmui::ZellenCheck::Nein);
        g->SetCellAlignment(r, 1, Qt::AlignCenter);
    }
    g->SetCheckToggle(true);
    // Seven rows of 30 pixels, the section size set above, plus 5 make 215; this replaces the
    // height given in the constructor.
    g->setFixedHeight(7 * 30 + 5);
    g->SetCursor(0, 1);
    // cmdOk_Click writes the dimensions under the same condition. If the two differed, fields
    // never filled here could overwrite the ship's parameters.
    if (!binnen() || !Global().cfg)
        return;
    const clsZRM3Cfg& c = *Global().cfg;
    // Same order as kMax, fpFeld and the targets in cmdOk_Click: height, draught, beam, length,
    // consumption.
    const double werte[5] = {c.dblDurchfHoehe, c.dblTauchtiefe, c.dblBreite, c.dblLaenge, c.dblVerbrauch};
    for (int i = 0; i < 5; ++i)
        fpFeld[i]->setValue(werte[i]);
}

void frmLogBootdaten::cmdOk_Click()
{
    // Without a preceding Init there is nowhere to store the input, so OK then acts like closing.
    if (!log_) {
        reject();
        return;
    }
    // Must stay ahead of the assignments: a false result leaves the dialog open while the boat
    // data and the configuration are still untouched.
    if (!helmui::TakeTypedFields(this))
        return;
    clsBootdaten& b = log_->oBootdaten;
    b.bNurMotor = cbMotor[0]->isChecked();
    QString* texte[] = {&b.sName, &b.sEigner, &b.sVersicherung, &b.sYachtdaten, &b.sMotor};
    for (int i = 0; i < 5; ++i)
        *texte[i] = dfInput[i]->text();
    // All seven media are written, so clearing a check removes a medium just as setting one adds
    // it.
    for (int r = 0; r < 7; ++r)
        b.setMedium(r, gridTechnik->CellCheck(r, 1) == helmui::ZellenCheck::Ja);
    // The dimensions exist only in the inland edition; elsewhere the ship parameters stay.
    if (binnen() && Global().cfg) {
        clsZRM3Cfg& c = *Global().cfg;
        double* ziele[5] = {&c.dblDurchfHoehe, &c.dblTauchtiefe, &c.dblBreite, &c.dblLaenge, &c.dblVerbrauch};
        for (int i = 0; i < 5; ++i)
            *ziele[i] = fpFeld[i]->value();
        // Set only together with the five dimensions, so outside the inland edition the flag keeps
        // its value.
        c.blnParamGesetzt = true;
    }
    b.Speichern(log_->conLog);
    accept();
}

void frmLogBootdaten::cmdClose_Click() { reject(); }

}  // namespace zrm3logbuch
