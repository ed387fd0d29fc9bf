/*
 * Edits the chart display settings: line colours and widths, distance rings, reference speed, time
 * zone, ship scale, scroll speed and switches. The constructor builds the controls, gives them
 * texts and fills them from the values model_.Load returns, which stay in pending_. While the
 * dialog is open, moves of the ring and scroll sliders go to the model at once, whereas the other
 * choices wait for OK. OK gathers everything in Werte and hands it to the model; leaving through
 * reject calls the model's Cancel instead.
 */
#include "main/shell/frmKonfig.h"

#include "config/clsZRM3Cfg.h"
#include "main/shell/frmFarbauswahl.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

namespace helmshell {

namespace {

// Creates a horizontal scroll bar with its range already set, so a value assigned later is held
// within lo and hi.
QScrollBar* slider(QWidget* parent, const char* name, int lo, int hi, int page, QRect r)
{
    auto* s = new QScrollBar(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(lo, hi);
    s->setPageStep(page);
    s->setGeometry(r);
    return s;
}

QLabel* label(QWidget* parent, const QString& name, QRect r, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    return l;
}

QGroupBox* frame(QWidget* parent, const QString& name, QRect r)
{
    auto* g = new QGroupBox(parent);
    g->setObjectName(name);
    g->setGeometry(r);
    return g;
}

}  // namespace

frmKonfig::frmKonfig(clsZRM3Cfg& cfg, IKartenautomat* automat, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      cfg_(cfg), model_(cfg, automat)
{
    // The order matters: SetControlTexts looks up the widgets by the object names that build
    // assigns.
    build();
    SetControlTexts();
    cfg_.FormatForm(this);
    // The longest switch text fits its frame only a size smaller.
    QFont klein = cbKartenDatumWechsel->font();
    // Scales the font the switch has after FormatForm, so a font set there is taken into account.
    klein.setPointSizeF(klein.pointSizeF() * 0.85);
    cbKartenDatumWechsel->setFont(klein);
    modHVX::CenterForm(this);

    // Opens the colour dialog for one line kind and writes the result back through the references.
    // The result of exec is not needed, because after a cancel the dialog's fields still hold what
    // Init set.
    chooseColour = [this](int, qint32& dicke, qint32& farbe) {
        frmFarbauswahl f(&cfg_, this);
        f.Init(dicke, farbe);
        f.exec();
        dicke = f.lDicke;
        farbe = f.lFarbe;
    };

    // Marks the values set from here on as loaded ones, not as moves by the user. The slots are
    // connected only further down, so labels that depend on a slider must be filled by hand in
    // this block.
    laden_ = true;
    pending_ = model_.Load();
    hsVScroll->setValue(pending_.scroll);
    obDistanz[0]->setChecked(pending_.distanzring);
    obDistanz[1]->setChecked(!pending_.distanzring);
    obDistanzArt[0]->setChecked(pending_.distanzArt);
    obDistanzArt[1]->setChecked(!pending_.distanzArt);
    // Must follow the setting of obDistanzArt, since the ring label is worded for the kind that is
    // checked.
    showRing(pending_.ringSlider);
    cbVorausP->setChecked(pending_.vorausPeilung);
    cbToolTip->setChecked(pending_.toolTip);
    cbKartenDatumWechsel->setChecked(pending_.kartenDatumWechsel);
    cbWendewinkel->setChecked(pending_.wendewinkel);
    cbWindlupe->setChecked(pending_.windlupe);
    for (int i = 0; i < 3; ++i)
        ShowSampleLine(i);
    hscVueG->setValue(pending_.vuegSlider);
    lblVueg->setText(QString::number(hscVueG->value()));
    // The time zone is used directly as an index, so it has to be 0, 1 or 2.
    cbZeit[pending_.zeitzone]->setChecked(true);
    hscSchiffGroesse->setValue(pending_.schiffScale);
    lblScale->setText(QStringLiteral("%1 %").arg(pending_.schiffScale));
    laden_ = false;

    // The label follows every change of the slider, but the model hears of it only when laden_ is
    // false, that is, when the user moved it. The kind of ring is passed along because the model
    // handles both kinds with this one slider.
    connect(hscDistanzGroesse, &QScrollBar::valueChanged, this, [this](int v) {
        lblDistanzGroesse->setText(model_.RingLabel(obDistanzArt[0]->isChecked(), v));
        if (!laden_)
            model_.RingSliderMoved(obDistanzArt[0]->isChecked(), v);
    });
    connect(hsVScroll, &QScrollBar::valueChanged, this, [this](int v) {
        if (!laden_)
            model_.ScrollMoved(v);
    });
    connect(hscVueG, &QScrollBar::valueChanged, this,
            [this](int v) { lblVueg->setText(QString::number(v)); });
    connect(hscSchiffGroesse, &QScrollBar::valueChanged, this,
            [this](int v) { lblScale->setText(QStringLiteral("%1 %").arg(v)); });
    // Uses clicked, which Qt emits for user actions but not for setChecked, so loading the values
    // does not trigger it.
    for (QRadioButton* o : obDistanzArt)
        connect(o, &QRadioButton::clicked, this, &frmKonfig::obDistanzArt_Click);
    for (int i = 0; i < 3; ++i)
        connect(sscChange[i], &helmui::ucZRMButton::Click, this, [this, i] { sscChange_Click(i); });
    connect(pbOk, &helmui::ucZRMButton::Click, this, &frmKonfig::pbOk_Click);
    connect(pbCancel, &helmui::ucZRMButton::Click, this, &frmKonfig::pbCancel_Click);
    new helmui::EscBeimLoslassen(this, [this] { pbCancel_Click(); });
}

// Creates the widgets with fixed positions and gives them the object names by which
// SetControlTexts finds them. Values are not set here; ranges are, so that the loading step can
// assign values afterwards.
void frmKonfig::build()
{
    setObjectName(QStringLiteral("frmKonfig"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    setFixedSize(852, 430);

    // Left: the three line kinds.
    QGroupBox* fraColor = frame(this, QStringLiteral("fraColor"), {8, 8, 220, 410});
    for (int i = 0; i < 3; ++i) {
        // The three blocks are 130 pixels apart and start at 24, 154 and 284; a dividing line
        // follows the first two only.
        const int top = 24 + i * 130;
        label(fraColor, QStringLiteral("lblColName(%1)").arg(i), {12, top, 196, 20});
        linBSP[i] = new QFrame(fraColor);
        linBSP[i]->setObjectName(QStringLiteral("linBSP(%1)").arg(i));
        linBSP[i]->setGeometry(12, top + 34, 196, 6);
        sscChange[i] = new helmui::ucZRMButton(fraColor);
        sscChange[i]->setObjectName(QStringLiteral("sscChange(%1)").arg(i));
        sscChange[i]->setGeometry(50, top + 56, 120, 40);
        if (i < 2) {
            auto* div = new QFrame(fraColor);
            div->setObjectName(QStringLiteral("fraDiv(%1)").arg(i));
            div->setFrameShape(QFrame::HLine);
            div->setGeometry(8, top + 112, 204, 2);
        }
    }

    // Middle: rings, reference speed, time zone, ship symbol.
    QGroupBox* frameDistanz = frame(this, QStringLiteral("frameDistanz"), {240, 8, 260, 130});
    for (int i = 0; i < 2; ++i) {
        obDistanz[i] = new QRadioButton(frameDistanz);
        obDistanz[i]->setObjectName(QStringLiteral("obDistanz(%1)").arg(i));
        obDistanz[i]->setGeometry(12, 22 + i * 24, 110, 22);
    }
    // Radio buttons exclude each other within one parent. This inner frame keeps the ring kind a
    // separate choice from the on/off pair beside it; placed directly in frameDistanz, all four
    // buttons would form one group.
    QFrame* fraDistanzArt = new QFrame(frameDistanz);
    fraDistanzArt->setObjectName(QStringLiteral("fraDistanzArt"));
    fraDistanzArt->setGeometry(130, 18, 120, 52);
    for (int i = 0; i < 2; ++i) {
        obDistanzArt[i] = new QRadioButton(fraDistanzArt);
        obDistanzArt[i]->setObjectName(QStringLiteral("obDistanzArt(%1)").arg(i));
        obDistanzArt[i]->setGeometry(4, 4 + i * 24, 112, 22);
    }
    hscDistanzGroesse = slider(frameDistanz, "hscDistanzGroesse", 0, 100, 10, {12, 80, 160, 18});
    lblDistanzGroesse = label(frameDistanz, QStringLiteral("lblDistanzGroesse"), {180, 78, 76, 22});

    QGroupBox* vueg = frame(this, QStringLiteral("frameOpt(1)"), {240, 146, 260, 70});
    label(vueg, QStringLiteral("lbl(4)"), {12, 30, 30, 18});
    hscVueG = slider(vueg, "hscVueG", 1, 50, 10, {46, 30, 116, 18});
    label(vueg, QStringLiteral("lbl(5)"), {168, 30, 36, 18});
    lblVueg = label(vueg, QStringLiteral("lblVueg"), {212, 28, 44, 22});

    QGroupBox* zeit = frame(this, QStringLiteral("frameOpt(5)"), {240, 224, 260, 56});
    for (int i = 0; i < 3; ++i) {
        cbZeit[i] = new QRadioButton(zeit);
        cbZeit[i]->setObjectName(QStringLiteral("cbZeit(%1)").arg(i));
        cbZeit[i]->setGeometry(12 + i * 82, 24, 78, 22);
    }

    QGroupBox* schiff = frame(this, QStringLiteral("frameOpt(6)"), {240, 288, 260, 70});
    label(schiff, QStringLiteral("lbl(0)"), {8, 30, 36, 18}, QStringLiteral("0 %"));
    hscSchiffGroesse = slider(schiff, "hscSchiffGroesse", 0, 200, 10, {46, 30, 140, 18});
    label(schiff, QStringLiteral("lbl(3)"), {192, 30, 60, 18}, QStringLiteral("200 %"));
    lblScale = label(schiff, QStringLiteral("lblScale"), {100, 50, 60, 18});

    // Right: switches, scroll speed, buttons.
    QGroupBox* allg = frame(this, QStringLiteral("frameOpt(2)"), {512, 8, 332, 110});
    cbVorausP = new QCheckBox(allg);
    cbToolTip = new QCheckBox(allg);
    cbKartenDatumWechsel = new QCheckBox(allg);
    cbWendewinkel = new QCheckBox(allg);
    cbWindlupe = new QCheckBox(allg);
    cbVorausP->setObjectName(QStringLiteral("cbVorausP"));
    cbToolTip->setObjectName(QStringLiteral("cbToolTip"));
    cbKartenDatumWechsel->setObjectName(QStringLiteral("cbKartenDatumWechsel"));
    cbWendewinkel->setObjectName(QStringLiteral("cbWendewinkel"));
    cbWindlupe->setObjectName(QStringLiteral("cbWindlupe"));
    cbVorausP->setGeometry(12, 22, 220, 22);
    cbToolTip->setGeometry(12, 46, 220, 22);
    cbKartenDatumWechsel->setGeometry(12, 70, 316, 22);
    // Both switches are hidden yet still loaded and read back in Werte, so their stored settings
    // survive an OK unchanged.
    cbWendewinkel->hide();
    cbWindlupe->hide();

    QGroupBox* scroll = frame(this, QStringLiteral("frameOpt(0)"), {512, 126, 332, 70});
    label(scroll, QStringLiteral("lbl(1)"), {8, 30, 30, 18});
    hsVScroll = slider(scroll, "hsVScroll", 1, 100, 10, {44, 30, 200, 18});
    hsVScroll->setInvertedAppearance(true);   // slow (100) at the left, fast (1) at the right
    label(scroll, QStringLiteral("lbl(2)"), {252, 30, 40, 18});

    pbOk = new helmui::ucZRMButton(this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbOk->setGeometry(724, 326, 120, 40);
    pbCancel = new helmui::ucZRMButton(this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setGeometry(724, 376, 120, 40);
}

void frmKonfig::SetControlTexts()
{
    const auto text = [this](int id) {
        return cfg_.ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmKonfig"), id, QStringLiteral("x?x"));
    };
    // Finds a widget at any depth by its object name and sets the title or text according to its
    // type. An unknown name is skipped silently, so names here and in build must agree exactly.
    const auto set = [this](const QString& name, const QString& t) {
        QWidget* w = findChild<QWidget*>(name);
        if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(t);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(t);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(t);
    };
    setWindowTitle(text(565));
    pbOk->SetText(text(400));
    pbCancel->SetText(text(402));
    set(QStringLiteral("fraColor"), text(561));
    set(QStringLiteral("lblColName(0)"), text(562));
    set(QStringLiteral("lblColName(1)"), text(563));
    set(QStringLiteral("lblColName(2)"), text(757));
    const QPixmap face = clsZRM3Cfg::PictureByNumber(543);
    for (helmui::ucZRMButton* b : {sscChange[0], sscChange[1], sscChange[2], pbOk, pbCancel}) {
        b->SetAppTyp(cfg_.AppTyp());
        b->LoadPicture(face);
    }
    for (helmui::ucZRMButton* b : sscChange)
        b->SetText(text(405));
    set(QStringLiteral("frameDistanz"), text(566));
    obDistanz[0]->setText(text(567));
    obDistanz[1]->setText(text(568));
    obDistanzArt[0]->setText(text(685));
    obDistanzArt[1]->setText(text(686));
    set(QStringLiteral("frameOpt(5)"), text(569));
    for (int i = 0; i < 3; ++i)
        cbZeit[i]->setText(text(570 + i));
    set(QStringLiteral("frameOpt(2)"), text(573));
    cbVorausP->setText(text(574));
    cbToolTip->setText(text(575));
    cbWendewinkel->setText(text(684));
    set(QStringLiteral("frameOpt(0)"), text(576));
    for (const char* n : {"lbl(1)", "lbl(4)"})
        set(QString::fromLatin1(n), text(577));
    for (const char* n : {"lbl(2)", "lbl(5)"})
        set(QString::fromLatin1(n), text(578));
    set(QStringLiteral("frameOpt(6)"), text(579));
    set(QStringLiteral("frameOpt(1)"), QStringLiteral("Bezugsgeschwindigkeit (VüG)"));
    cbKartenDatumWechsel->setText(QStringLiteral("Kartendatumwechsel nicht mehr anzeigen"));
    cbWindlupe->setText(QStringLiteral("Multifunktionsanzeige"));
}

// Shows a ring size without reporting it to the model as a move by the user.
void frmKonfig::showRing(int s)
{
    // The old state is restored at the end instead of plain false, because the constructor calls
    // this in the middle of its own loading phase.
    const bool alt = laden_;
    laden_ = true;
    hscDistanzGroesse->setValue(s);
    // Set explicitly because valueChanged is not emitted when the slider already stands at s,
    // while the label may still need the wording of the other ring kind.
    lblDistanzGroesse->setText(model_.RingLabel(obDistanzArt[0]->isChecked(), s));
    laden_ = alt;
}

// Draws the sample as a frame as high as the line is wide, at least 1 pixel. The colour value has
// red in the low byte, so it is taken apart from there: 12582912 is hexadecimal C00000 and gives
// rgb(0,0,192).
void frmKonfig::ShowSampleLine(int i)
{
    const qint32 c = pending_.farbe[i];
    const int w = pending_.dicke[i] > 0 ? pending_.dicke[i] : 1;
    linBSP[i]->setFixedHeight(w);
    linBSP[i]->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3); border: none;")
                                 .arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF));
}

// One slider serves both ring kinds, so after a switch the model supplies the position that
// belongs to the kind now checked.
void frmKonfig::obDistanzArt_Click() { showRing(model_.RingSliderFor(obDistanzArt[0]->isChecked())); }

// The choice goes into pending_ and the sample line only; the model receives it with OK. Without a
// chooseColour function the line is merely redrawn.
void frmKonfig::sscChange_Click(int i)
{
    if (chooseColour)
        chooseColour(i, pending_.dicke[i], pending_.farbe[i]);
    ShowSampleLine(i);
}

// Returns the settings as the controls show them now, without changing the dialog or the model.
KonfigWerte frmKonfig::Werte() const
{
    // Starting from pending_ carries over the line widths and colours, which have no control of
    // their own to be read from.
    KonfigWerte w = pending_;
    w.distanzring = obDistanz[0]->isChecked();
    w.distanzArt = obDistanzArt[0]->isChecked();
    w.ringSlider = hscDistanzGroesse->value();
    w.vuegSlider = hscVueG->value();
    // The third zone is the fallback: if neither of the first two buttons is checked, the result
    // is 2.
    w.zeitzone = cbZeit[0]->isChecked() ? 0 : cbZeit[1]->isChecked() ? 1 : 2;
    w.vorausPeilung = cbVorausP->isChecked();
    w.toolTip = cbToolTip->isChecked();
    w.kartenDatumWechsel = cbKartenDatumWechsel->isChecked();
    w.wendewinkel = cbWendewinkel->isChecked();
    w.windlupe = cbWindlupe->isChecked();
    w.scroll = hsVScroll->value();
    w.schiffScale = hscSchiffGroesse->value();
    return w;
}

// The values are passed on before the dialog closes; accept does not run through reject, so the
// model's Cancel is not called on this path.
void frmKonfig::pbOk_Click()
{
    model_.Ok(Werte());
    accept();
}

void frmKonfig::pbCancel_Click() { reject(); }

// Overridden so that the Cancel button, the Esc handler and Qt's own closing of the dialog, which
// calls reject, all tell the model before the window goes. Code that should leave the dialog
// without saving has to come through here, otherwise the model is not told that the slider moves
// it received were abandoned.
void frmKonfig::reject()
{
    model_.Cancel();
    QDialog::reject();
}

}  // namespace helmshell
