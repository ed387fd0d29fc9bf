/*
 * Asks for an object type and a radius and keeps the answer for the caller. The constructor builds
 * and formats the controls, Init writes in the texts, the position and the presets, and showing
 * the dialog selects the preset type, which enables Start. StartKlick checks the radius, stores
 * the choice and sets blnOK; cancel, Escape and the close box clear blnOK instead. Each of these
 * ends in hide(), which also ends a modal exec(), so the object and its results stay readable. A
 * radius refused on losing the focus travels from eventFilter to StartKlick in abgelehnt_.
 */
#include "inland/browser/frmKISUmkreisSuche.h"

#include "inland/details/DetailFenster.h"
#include "inland/planning/KanalFensterBasis.h"
#include "inland/planning/modZRM3Kanal.h"
#include "support/EscBeimLoslassen.h"
#include "support/NmeaText.h"
#include "support/controls/NumberField.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include <cmath>

#include <algorithm>

namespace zrm3kanal {

namespace {
constexpr double kUmkreisMax = 2147483647;   // the radius is a Long
constexpr int kTwipsProPixel = 15;   // the design's twips on a standard screen
// Rounds each measure on its own: a position box of 315 by 360 twips becomes 21 by 24 pixels.
int px(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsProPixel))); }
QRect tw(int l, int t, int w, int h) { return QRect(px(l), px(t), px(w), px(h)); }

QFont arial12(bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(bold);
    return f;
}

QLineEdit* zeichenFeld(QWidget* parent, int left, int top)
{
    auto* e = new QLineEdit(parent);
    e->setGeometry(tw(left, top, 315, 360));
    e->setEnabled(false);
    e->setMaxLength(1);
    e->setAlignment(Qt::AlignCenter);
    e->setFont(arial12(true));
    e->setTextMargins(0, 0, 0, 0);
    return e;
}
void lesbar(QLineEdit* e)
{
    // Copies the active colours into the disabled group. It takes the palette as it is now, so it
    // has to run after the theme has been applied.
    QPalette pal = e->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Active, QPalette::Base));
    e->setPalette(pal);
}
}  // namespace

frmKISUmkreisSuche::frmKISUmkreisSuche(const clsZRM3Cfg* cfg, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cfg_(cfg)
{
    setObjectName(QStringLiteral("frmKISUmkreisSuche"));
    setFont(arial12(false));
    setFixedSize(px(8520) - kFensterRahmenBreite, px(4155) - kFensterRahmenHoehe);
    fraOpt = new QGroupBox(this);
    fraOpt->setGeometry(tw(120, 120, 8295, 615));
    // The frame inside the window with the same margin on both sides (its design width reaches
    // a few pixels past the window's inner width, which would cut its right edge off).
    fraOpt->resize(std::min(fraOpt->width(), width() - 2 * fraOpt->x()), fraOpt->height());
    const int breiten[3] = {2055, 1935, 1935};
    for (size_t i = 0; i < 3; ++i) {
        optSuche[i] = new QRadioButton(fraOpt);
        optSuche[i]->setGeometry(tw(0, 240, breiten[i], 300));
        optSuche[i]->setFont(arial12(true));
        // Both signals are needed: clicked also comes for an option that is already selected,
        // toggled also when code selects it, as Form_Activate does with the preset.
        connect(optSuche[i], &QRadioButton::clicked, this, [this] { pbStart->SetEnabled(true); });
        connect(optSuche[i], &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                pbStart->SetEnabled(true);
        });
    }
    const int linksB[10] = {2400, 3180, 3480, 3780, 4080, 4380, 4680, 4980, 5310, 5640};
    for (size_t i = 0; i < dfBreite.size(); ++i)
        dfBreite[i] = zeichenFeld(this, linksB[i], 1200);
    const int linksL[11] = {2400, 2880, 3180, 3480, 3780, 4080, 4380, 4680, 4980, 5310, 5640};
    for (size_t i = 0; i < dfLaenge.size(); ++i)
        dfLaenge[i] = zeichenFeld(this, linksL[i], 1710);
    dfBreite[0]->setText(QStringLiteral("N"));
    dfBreite[5]->setText(QStringLiteral("."));
    dfLaenge[0]->setText(QStringLiteral("E"));
    dfLaenge[6]->setText(QStringLiteral("."));
    lblTitelUmkreis = new QLabel(this);
    lblTitelUmkreis->setGeometry(tw(240, 2400, 1815, 255));
    // Whole kilometres, 0 up to the largest Long; the field is never empty.
    fpUmkreis = new helmui::NumberField(helmui::NumberFieldRules(0, kUmkreisMax, 0, false), this);
    fpUmkreis->setGeometry(tw(2880, 2280, 2055, 495));
    fpUmkreis->setMaxLength(10);
    // The filter sees the loss of focus before the field itself does, while the typed text is
    // still there.
    fpUmkreis->installEventFilter(this);
    // textEdited comes for typing only, not for setText, so a refused text is forgotten as soon as
    // the user types something new.
    connect(fpUmkreis, &QLineEdit::textEdited, this, [this] { abgelehnt_.clear(); });
    lblKm = new QLabel(QStringLiteral("km"), this);
    lblKm->setGeometry(tw(5160, 2400, 735, 255));
    chkAlle = new QCheckBox(this);
    chkAlle->setGeometry(tw(6000, 2400, 1935, 270));
    connect(chkAlle, &QCheckBox::toggled, this, [this](bool an) { fpUmkreis->setEnabled(!an); });
    pbStart = new helmui::ucZRMButton(this);
    pbCancel = new helmui::ucZRMButton(this);
    connect(pbStart, &helmui::ucZRMButton::Click, this, &frmKISUmkreisSuche::StartKlick);
    connect(pbCancel, &helmui::ucZRMButton::Click, this, &frmKISUmkreisSuche::Abbrechen);
    // Load: the theme (which gives both buttons their size), the caption, centred.
    KanalFormat(cfg_, this);
    // The position boxes are disabled but show the position for reading: their characters in
    // the theme's text colour on the boxes' own white, not greyed out.
    for (QLineEdit* e : dfBreite)
        lesbar(e);
    for (QLineEdit* e : dfLaenge)
        lesbar(e);

    pbStart->Format_Button(144, 35, true, KanalBild(cfg_, 540), true, QString());
    pbCancel->Format_Button(144, 35, true, KanalBild(cfg_, 540), true, QString());
    setWindowTitle(EntferneAmpersand(T(925, "Umkreis-Suche")));
    modHVX::CenterForm(this);
    // The buttons are placed from their own sizes, so the layout runs after they have been
    // formatted.
    Form_Resize();
    new helmui::EscBeimLoslassen(this, [this] { reject(); });
}

QString frmKISUmkreisSuche::T(qint32 nr, const char* deutsch) const
{
    return KanalText(cfg_, objectName(), nr, QString::fromUtf8(deutsch));
}

bool frmKISUmkreisSuche::Init(int intTypInit, double dblInitLg, double dblInitBg, qint32 lngUmkreis)
{
    // Clears an earlier result, so that Start() is false until StartKlick has accepted a choice.
    blnOK = false;
    pbStart->SetEnabled(false);
    intTyp = intTypInit;
    if (lngUmkreis <= 0) {
        chkAlle->setChecked(true);
    } else {
        fpUmkreis->setValue(lngUmkreis);
        chkAlle->setChecked(false);
    }
    fpUmkreis->setEnabled(!chkAlle->isChecked());
    dblPosLg = dblInitLg;
    dblPosBg = dblInitBg;
    const QString bg = modZRMConst::NmeaLatitudeText(dblInitBg), lg = modZRMConst::NmeaLongitudeText(dblPosLg);
    // The loops below fill exactly 10 and 11 boxes with one character each. A position text of any
    // other length ends Init with false, before the captions are set and with Start still
    // disabled.
    if (bg.size() != 10 || lg.size() != 11)
        return false;
    for (qsizetype i = 0; i < 10; ++i)
        dfBreite[size_t(i)]->setText(bg.mid(i, 1));
    for (qsizetype j = 0; j < 11; ++j)
        dfLaenge[size_t(j)]->setText(lg.mid(j, 1));
    lblTitelUmkreis->setText(T(926, "Umkreis"));
    pbStart->SetText(T(92, "Start"));
    pbCancel->SetText(T(402, "&Abbrechen"));
    chkAlle->setText(T(929, "Alle"));
    const int texte[3] = {804, 803, 802};
    const char* deutsch[3] = {"&Schleusen", "&Häfen", "&Tankstellen"};
    for (size_t i = 0; i < 3; ++i) {
        optSuche[i]->setText(T(texte[i], deutsch[i]));
        // An exclusive group does not let its selected button be switched off, so exclusivity is
        // lifted while the option is cleared.
        optSuche[i]->setAutoExclusive(false);
        optSuche[i]->setChecked(false);
        optSuche[i]->setAutoExclusive(true);
    }
    pbStart->SetEnabled(false);
    return true;
}

void frmKISUmkreisSuche::GetSuchParam(qint32& lngUmkreisRet, int& intTypRet) const
{
    // The radius is the one stored by the last accepted Start; the type is still the preset until
    // StartKlick has read the options.
    lngUmkreisRet = lngUmkreisWahl;
    intTypRet = intTyp;
}

void frmKISUmkreisSuche::Form_Resize()
{
    // Every layout arms the preset again, so the next Form_Activate selects it.
    blnErsteAktivierung = true;
    const int h = height(), w = width();
    pbStart->move(5, h - pbStart->height() - 10);
    pbCancel->move(w - pbCancel->width() - 5, h - pbCancel->height() - 10);
    // The options at equal distances: the step in whole twips, the lefts in whole pixels.
    const int schritt = static_cast<int>(std::lround((8295 - 3 * 2055) / 2.0 + 2055));
    // The step is (8295 - 6165) / 2 + 2055 = 3120 twips, or 208 pixels, which puts the options at
    // 5, 213 and 421.
    double p = 5;
    for (size_t i = 0; i < 3; ++i) {
        optSuche[i]->move(static_cast<int>(p), optSuche[i]->y());
        p = std::round(p + schritt / double(kTwipsProPixel));
    }
}

void frmKISUmkreisSuche::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmKISUmkreisSuche::Form_Activate()
{
    // Selecting the option fires toggled, which enables Start. A preset of -1 fails the range test
    // and leaves Start disabled until the user chooses.
    if (blnErsteAktivierung && intTyp >= 0 && intTyp < 3)
        optSuche[size_t(intTyp)]->setChecked(true);
    blnErsteAktivierung = false;
}

void frmKISUmkreisSuche::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

void frmKISUmkreisSuche::StartKlick()
{
    if (!pbStart->Enabled())
        return;
    for (size_t i = 0; i < 3; ++i)
        if (optSuche[i]->isChecked()) {
            // The index is the type handed to the caller: 0 locks, 1 harbours, 2 fuel stations, in
            // the order of the captions set in Init.
            intTyp = int(i);
            break;
        }
    // A radius that the field cannot take is said, and the dialog stays open for another one.
    const QString getippt = abgelehnt_.isEmpty() ? fpUmkreis->text() : abgelehnt_;
    if (!chkAlle->isChecked() && !fpUmkreis->rules().read(getippt).accepted) {
        KanalDialoge::Hinweis(this, windowTitle(),
                              T(1884, "Der Umkreis „%1“ ist keine ganze Zahl von 0 bis %2 km. Bitte geben Sie einen "
                                      "anderen Umkreis ein.")
                                  .arg(getippt, QLocale().toString(qint64(kUmkreisMax))));
        // By now the field may show its old value again, so the refused text is put back for
        // correction. setText fires no textEdited, hence the explicit clear below; the next Start
        // reads the text from the field itself.
        fpUmkreis->setText(getippt);
        fpUmkreis->setFocus();
        fpUmkreis->selectAll();
        abgelehnt_.clear();
        return;
    }
    fpUmkreis->takeText();
    // The upper limit of the field is the largest qint32, so the rounded value fits. -1 cannot be
    // mistaken for a radius, as the field starts at 0.
    lngUmkreisWahl = chkAlle->isChecked() ? -1 : static_cast<qint32>(std::lround(fpUmkreis->value()));
    blnOK = true;
    hide();
}

void frmKISUmkreisSuche::Abbrechen()
{
    blnOK = false;
    hide();
}

void frmKISUmkreisSuche::closeEvent(QCloseEvent* e)
{
    // Ignoring the event keeps Qt from closing the dialog itself; Abbrechen hides it and records
    // the cancel.
    e->ignore();
    Abbrechen();
}

bool frmKISUmkreisSuche::eventFilter(QObject* watched, QEvent* event)
{
    // The field gives back its old value when it loses the focus with a text it refuses; the
    // text is kept here first, so that Start can say it instead of searching with the old one.
    if (watched == fpUmkreis && event->type() == QEvent::FocusOut && !chkAlle->isChecked()) {
        const QString t = fpUmkreis->text();
        if (!fpUmkreis->rules().read(t).accepted)
            abgelehnt_ = t;
    }
    // The event is passed on in either case, so the field still does its own work on losing the
    // focus.
    return QDialog::eventFilter(watched, event);
}

void frmKISUmkreisSuche::reject()
{
    Abbrechen();
}

}  // namespace zrm3kanal
