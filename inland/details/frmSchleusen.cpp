/*
 * Shows the details of a lock, a bridge, a berth or a weir, each in a window built on the same
 * base class. Each window passes its own descriptor to the base, creates its extra widgets and
 * then calls Form_Load. Where a window has values of its own, EigeneDaten writes them from the
 * record into the labels, and LayoutBlock puts their block under the panel and lines the labels
 * up. The lock window also opens the window with the operating times.
 */
#include "inland/details/frmSchleusen.h"

#include "config/clsZRM3Cfg.h"
#include "inland/details/frmSchleusenBZ.h"
#include "inland/details/ucZRMKanInfo.h"
#include "support/controls/PictureBox.h"
#include "support/controls/ucZRMButton.h"

#include <QLabel>

namespace zrm3kanal {

namespace {
const clsDetailFenster::Art kSchleuse{"frmSchleusen", "frmSchleusen", "Schleusen", "SchleusenID", 804, 530, true};
const clsDetailFenster::Art kBruecke{"frmBruecken", "frmBruecken", "Bruecken", "BrueckenID", 806, 520, true};
// The flag at the end is false here and for the weir, the two windows without phones and radio
// channel, and true for lock and bridge.
const clsDetailFenster::Art kLiegestelle{"frmLiegestellen", "frmLiefestellen", "Liegestellen", "LiegestellenID",
                                         805, 560, false};
const clsDetailFenster::Art kWehr{"frmWehre", "frmWehre", "Wehre", "WehreID", 807, 560, false};

QWidget* block(QWidget* parent, int hoehe)
{
    auto* b = new QWidget(parent);
    b->setObjectName(QStringLiteral("fraDaten"));
    // The height is given in twips, so 2895 makes 193 pixels and 2175 makes 145. The width is
    // provisional; LayoutBlock takes it from the panel.
    b->resize(100, hoehe / 15);
    return b;
}

// The value boxes stand at a quarter of the block's width less one pixel; the first one takes
// the rest of the width.
void werteSpalte(QWidget* fra, QLabel* breit, std::initializer_list<QLabel*> schmal)
{
    // A block 400 pixels wide gives left 99 and a first box of 400 - 99 - 5 = 296, which leaves 5
    // pixels free at the right. The other boxes keep their width, and all keep the height at which
    // datenZeile put them.
    const int left = fra->width() / 4 - 1;
    breit->setGeometry(left, breit->y(), fra->width() - left - 5, breit->height());
    for (QLabel* l : schmal)
        l->move(left, l->y());
}

}  // namespace

frmSchleusen::frmSchleusen(const DetailUmgebung& umgebung, QWidget* parent) : clsDetailFenster(umgebung, kSchleuse, parent)
{
    fraDaten_ = block(this, 2895);
    // The rows follow each other in steps of 480, from 0 to 2400; a further one needs a higher
    // block as well. Only the first row passes false at the end, and it is also the one
    // werteSpalte widens.
    lblTyp_ = datenZeile(fraDaten_, "lblTitelTyp", 855, "lblTyp", 0, false);
    lbAnzahlKammern_ = datenZeile(fraDaten_, "lblTitelAnzahlKammern", 856, "lbAnzahlKammern", 480, true);
    lblHubHoeheMax_ = datenZeile(fraDaten_, "lblTitelHubHoeheMax", 857, "lblHubHoeheMax", 960, true);
    lblBreite_ = datenZeile(fraDaten_, "lblTitelBreite", 858, "lblBreite", 1440, true);
    lblLaenge_ = datenZeile(fraDaten_, "lblTitelLaenge", 860, "lblLaenge", 1920, true);
    lblDurchgangszeit_ = datenZeile(fraDaten_, "lblTitelDurchgangszeit", 861, "lblDurchgangszeit", 2400, true);
    pbBZ_ = new helmui::ucZRMButton(this);
    pbBZ_->setObjectName(QStringLiteral("pbBZ"));
    connect(pbBZ_, &helmui::ucZRMButton::Click, this, &frmSchleusen::betriebszeiten);
    // Last, when all labels and the button exist, because the overrides of this class use them.
    Form_Load();
}

void frmSchleusen::EigenesLaden()
{
    // Without a configuration the picture comes from the static lookup by number.
    pbBZ_->Format_Button(144, 35, true, umgebung_.cfg ? umgebung_.cfg->ResourcePic(540) : clsZRM3Cfg::PictureByNumber(540),
                         true, Text(911));
}

void frmSchleusen::EigeneDaten(const modHVX::Recordset& rs)
{
    // The last argument is the unit that goes with the value; type and number of chambers have
    // none.
    setzeWert(lblTyp_, rs, "STypenID", {});
    setzeWert(lbAnzahlKammern_, rs, "AnzahlKammern", {});
    setzeWert(lblDurchgangszeit_, rs, "Durchgangszeit", QStringLiteral(" h"));
    setzeWert(lblBreite_, rs, "Breite", QStringLiteral(" m"));
    setzeWert(lblLaenge_, rs, "Laenge", QStringLiteral(" m"));
    setzeWert(lblHubHoeheMax_, rs, "HubHoeheMax", QStringLiteral(" m"));
}

void frmSchleusen::LayoutBlock()
{
    // Directly below the panel's content, as wide as the panel.
    fraDaten_->setGeometry(panel_->x(), panel_->y() + panel_->MaxHeight() / 15, panel_->width(), fraDaten_->height());
    fraDaten_->raise();
    werteSpalte(fraDaten_, lblTyp_, {lblDurchgangszeit_, lblBreite_, lblHubHoeheMax_, lblLaenge_, lbAnzahlKammern_});
}

void frmSchleusen::LayoutEigen()
{
    // Level with the back button, so that one must already have its place when this runs.
    pbBZ_->move(5, pbBack_->y());
}

void frmSchleusen::betriebszeiten()
{
    // Lives on the stack and ends with this call; the window's own back button merely hides it.
    frmSchleusenBZ bz(umgebung_.cfg, umgebung_.con, this);
    // Has to be set before Init, which may already report that the lock has no operating times.
    if (umgebung_.meldung)
        bz.SetMeldung(umgebung_.meldung);
    // The null date means that no day is emphasised. The window appears only if both of its grids
    // could be filled.
    if (bz.Init(lngObjektID_, QDateTime()))
        ZeigeModal(bz);
}

// ---- bridge ---------------------------------------------------------------------------------

frmBruecken::frmBruecken(const DetailUmgebung& umgebung, QWidget* parent) : clsDetailFenster(umgebung, kBruecke, parent)
{
    // Replaces the whole set of flags, so title bar and close box have to be named again beside
    // the minimise and maximise buttons. It comes before the window is shown, because changing the
    // flags hides a visible one.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    fraDaten_ = block(this, 2175);
    // Rows at 120 to 1560, again 480 apart, with the first one as the wide box.
    lblKategorie_ = datenZeile(fraDaten_, "lblTitelKategorie", 863, "lblKategorie", 120, false);
    lblDurchfHoehe_ = datenZeile(fraDaten_, "lblTitelDurchfHoehe", 859, "lblDurchfHoehe", 600, true);
    lblDurchBreite_ = datenZeile(fraDaten_, "lblTitelDurchBreite", 858, "lblDurchBreite", 1080, true);
    lblDurchgangszeit_ = datenZeile(fraDaten_, "lblTitelDurchgangszeit", 861, "lblDurchgangszeit", 1560, true);
    Form_Load();
}

void frmBruecken::EigeneDaten(const modHVX::Recordset& rs)
{
    // Each value goes to its label by field name, so the order here is free and needn't match the
    // rows.
    setzeWert(lblDurchBreite_, rs, "DurchBreite", QStringLiteral(" m"));
    setzeWert(lblDurchgangszeit_, rs, "Durchgangszeit", QStringLiteral(" h"));
    setzeWert(lblKategorie_, rs, "Kategorie", {});
    setzeWert(lblDurchfHoehe_, rs, "DurchfHoehe", QStringLiteral(" m"));
}

void frmBruecken::LayoutBlock()
{
    // Unlike in the lock window, 15 pixels are left between the panel's content and the block: the
    // same panel gives 220 instead of 205.
    fraDaten_->setGeometry(panel_->x(), panel_->y() + panel_->MaxHeight() / 15 + 15, panel_->width(),
                           fraDaten_->height());
    fraDaten_->raise();
    werteSpalte(fraDaten_, lblKategorie_, {lblDurchBreite_, lblDurchgangszeit_, lblDurchfHoehe_});
}

// ---- berth and weir -------------------------------------------------------------------------

frmLiegestellen::frmLiegestellen(const DetailUmgebung& umgebung, QWidget* parent)
    : clsDetailFenster(umgebung, kLiegestelle, parent)
{
    // Kept in a local of its real type, because SetBackColor isn't reachable through the QWidget
    // pointer of the member.
    auto* p = new helmui::PictureBox(this);
    p->setObjectName(QStringLiteral("picSportboote"));
    p->resize(525 / 15, 525 / 15);
    p->SetBackColor(helmui::kSysWindow);
    picSportboote_ = p;
    Form_Load();
}

void frmLiegestellen::EigeneDaten(const modHVX::Recordset& rs)
{
    // The pleasure-craft flag is read; no picture shows it.
    (void)feldJa(rs, "Sportboote");
}

void frmLiegestellen::LayoutBlock()
{
    // Only moved; the box keeps the 35 by 35 pixels from the constructor.
    picSportboote_->move(panel_->x(), panel_->y() + panel_->MaxHeight() / 15 + 15);
    picSportboote_->raise();
}

frmWehre::frmWehre(const DetailUmgebung& umgebung, QWidget* parent) : clsDetailFenster(umgebung, kWehr, parent)
{
    // Set before Form_Load, so anything sized by the font there already uses this one.
    setFont(KleineSchrift());
    Form_Load();
}

}  // namespace zrm3kanal
