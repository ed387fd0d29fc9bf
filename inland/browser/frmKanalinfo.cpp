// The inland information window: its controls, load, layout and format, the contract with its
// caller, the view switch, the exits and the navigation in the objects view. The set-ups and
// fills of the four lists are in frmKanalinfoListen.cpp.
#include "inland/browser/frmKanalinfo.h"

#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "inland/browser/SchleusenKnopf.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "inland/planning/modZRM3Kanal.h"
#include "optimiser/interfaces/IZRM3KWSShell.h"
#include "support/EscBeimLoslassen.h"
#include "support/Database.h"
#include "support/controls/ButtonCellGrid.h"
#include "support/modHVX.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QScreen>

namespace zrm3kanal {

using helmui::FlexGrid;
using helmui::fpBtn;
using helmui::OleColor;

namespace {
constexpr OleColor kRot = helmui::RGB(255, 0, 0);
// An OLE colour holds red in the lowest byte and blue in the third, so this value is red plus
// green, which is yellow.
constexpr OleColor kGelb = 0x0000FFFF;   // &H0000FFFF

QPlainTextEdit* legende(QWidget* parent)
{
    // A multi-line text that behaves like a label: no frame, no scroll bars, no editing, and no
    // focus that could be taken from the lists.
    auto* t = new QPlainTextEdit(parent);
    t->setFrameShape(QFrame::NoFrame);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

helmui::PictureBox* bild(QWidget* parent, int scale)
{
    auto* b = new helmui::PictureBox(parent);
    b->SetScaleMode(scale);
    return b;
}

void setzeTextFarbe(QWidget* w, const QColor& c)
{
    // Labels, buttons and edit fields read their text colour from different palette roles, so all
    // three are set and one helper serves each kind of widget.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

void setzeHintergrund(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    // Edit fields paint the Base role themselves; a plain label shows its Window colour only with
    // automatic filling switched on.
    w->setAutoFillBackground(true);
}
}  // namespace

frmKanalinfo::frmKanalinfo(QWidget* parent) : QDialog(parent)
{
    // The controls are created first, then connected, and Form_Load comes after both, because the
    // layout touches nearly all of them and must not meet a pointer that is not set yet.
    setObjectName(QStringLiteral("frmKanalinfo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Arial"));   // resolves to Liberation Sans, of the same metrics
    f.setPointSizeF(9.75);
    setFont(f);
    const auto arial = [](double pt, bool bold = false) {
        QFont a(QStringLiteral("Arial"));
        a.setPointSizeF(pt);
        a.setBold(bold);
        return a;
    };
    const auto grid = [](QWidget* p) {
        auto* g = new FlexGrid(p);
        g->SetAuswahl(FlexGrid::Auswahl::Zeile);
        g->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        return g;
    };

    timerSucheAnimation = new QTimer(this);

    fraKanal = new QGroupBox(this);
    txtKanalName = new QLineEdit(fraKanal);
    txtKanalName->setFont(arial(14.25));
    setzeHintergrund(txtKanalName, QColor(255, 255, 0));
    // AktuelleMasse hands this height to the layout, so it has to be set before the first
    // Form_Resize.
    txtKanalName->resize(txtKanalName->width(), 32);
    grdKanal = grid(fraKanal);

    fraRoute = new QGroupBox(this);
    pbRoutenInfo = bild(fraRoute, helmui::PictureBox::ScaleTwips);
    lblRoutenInfo = new QLabel(pbRoutenInfo);
    lblRoutenInfo->move(8, 0);
    lblRoutenInfo->setFont(arial(9.75, true));
    grdRoute = grid(fraRoute);
    pbReport = new helmui::ucZRMButton(fraRoute);
    pbDetailRoute = new helmui::ucZRMButton(fraRoute);

    pbMenu = bild(this, helmui::PictureBox::ScalePixels);
    pbMenu->setFrameShape(QFrame::Box);
    pbMenu->setLineWidth(2);
    picNB = new QLabel(pbMenu);
    picSR = new QLabel(pbMenu);
    picNB->resize(25, 25);
    picSR->resize(25, 25);
    txtNB = legende(pbMenu);
    txtSR = legende(pbMenu);
    txtInfo = legende(pbMenu);
    for (fpBtn** b : {&fpKanal, &fpPunkte, &fpRoute, &fpSuche, &fpDetails, &fpRefBack, &fpBack, &fpRoutenInfo,
                      &fpQuickInfo, &fpDrucken})
        *b = new fpBtn(pbMenu);
    fpBlnTT = new helmui::fpBln(this);

    fraPunkte = new QGroupBox(this);
    pbSelect = bild(fraPunkte, helmui::PictureBox::ScalePixels);
    pbSelect->resize(pbSelect->width(), 65);
    // Three columns of two boxes and a seventh box at the right. The index is the type index
    // shared with astrTyp and with the captions from 801 on.
    const QPoint platz[7] = {{8, 8}, {8, 32}, {240, 8}, {240, 32}, {488, 8}, {488, 32}, {600, 8}};
    for (int i = 0; i < 7; ++i) {
        chkTyp[static_cast<size_t>(i)] = new QCheckBox(pbSelect);
        chkTyp[static_cast<size_t>(i)]->setGeometry(QRect(platz[i], QSize(145, 17)));
    }
    pbKein = new helmui::ucZRMButton(pbSelect);
    pbAlle = new helmui::ucZRMButton(pbSelect);
    pbInfo = bild(fraPunkte, helmui::PictureBox::ScalePixels);
    lblKanalBez = new QLabel(pbInfo);
    lblKanalBez->setFont(arial(9.75, true));
    grdPunkte = grid(fraPunkte);
    pbVorheriger = new helmui::ucZRMButton(fraPunkte);
    lblQuickInfo = new QLabel(fraPunkte);
    lblQuickInfo->setFrameShape(QFrame::Box);
    lblQuickInfo->setAlignment(Qt::AlignCenter);
    lblQuickInfo->setFont(arial(12, true));
    lblQuickInfo->setWordWrap(true);

    fraSuche = new QGroupBox(this);
    picSuche = bild(fraSuche, helmui::PictureBox::ScaleTwips);
    picSucheAnimation = bild(picSuche, helmui::PictureBox::ScalePixels);
    pbUmkreisSucheBreak = new helmui::ucZRMButton(picSuche);
    lblGefunden = new QLabel(picSuche);
    lblGefunden->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTitelSuche = new QLabel(picSuche);
    lblTitelSuche->setAlignment(Qt::AlignCenter);
    lblTitelSuche->setWordWrap(true);   // "<radius> km - Umkreissuche läuft..." is wider than its place
    lblZeit = new QLabel(picSuche);
    lblZeit->setAlignment(Qt::AlignCenter);
    lblGefundenTitel = new QLabel(picSuche);
    fraOpt = new QGroupBox(fraSuche);
    cmbUmkreis = new QComboBox(fraOpt);
    for (size_t i = 0; i < 3; ++i) {
        optSuche[i] = new QRadioButton(fraOpt);
        optSuche[i]->setFont(arial(12, true));
    }
    txtName = new QLineEdit(fraSuche);
    txtName->setFont(arial(14.25));
    setzeHintergrund(txtName, QColor(255, 255, 0));
    grdErgebniss = grid(fraSuche);
    pbUmkreisSuche = new helmui::ucZRMButton(fraSuche);

    // The view buttons switch the view when they become pressed; a release does nothing.
    const fpBtn* ansichten[4] = {fpKanal, fpPunkte, fpRoute, fpSuche};
    // i is the view number that lngAnsicht holds throughout: 0 waterways, 1 objects, 2 route, 3
    // search. SetValue(true) from code takes this path too, which is how Init_Position and
    // KanalGewaehlt switch the view.
    for (int i = 0; i < 4; ++i) {
        fpBtn* b = const_cast<fpBtn*>(ansichten[i]);
        connect(b, &fpBtn::Click, this, [this, b, i] {
            b->SetCellIndex(0);
            if (b->Value()) {
                lngAnsicht = i;
                ShowAnsicht();
            }
        });
    }
    connect(fpRefBack, &fpBtn::Click, this, &frmKanalinfo::Uebernehmen);
    connect(fpBack, &fpBtn::Click, this, &frmKanalinfo::Zurueck);
    connect(fpDetails, &fpBtn::Click, this, &frmKanalinfo::DetailsAktion);
    connect(fpQuickInfo, &fpBtn::Click, this, &frmKanalinfo::QuickInfoGeschaltet);
    connect(fpRoutenInfo, &fpBtn::Click, this, &frmKanalinfo::RoutenInfo);
    connect(pbReport, &helmui::ucZRMButton::Click, this, &frmKanalinfo::Report);
    connect(fpDrucken, &fpBtn::Click, this, [this] { PrintRoute(); });
    connect(grdRoute, &FlexGrid::BeforeCollapse, this, &frmKanalinfo::RouteVorAufklappen);
    // Cancelling each edit before it starts keeps the route list read-only.
    connect(grdRoute, &FlexGrid::BeforeEdit, this, [](int, int, bool& cancel) { cancel = true; });
    connect(grdRoute, &FlexGrid::RowActivated, this, [this](int) { RouteDoppelklick(); });
    connect(grdRoute, &FlexGrid::RowColChange, this, &frmKanalinfo::RouteZeileGewechselt);
    // Column 6 of the route list shows a button in the rows whose column 13 holds "S". The
    // delegate used so far is handed in along with the test.
    auto* knopf = new SchleusenKnopfDelegate(
        [this](int row) { return grdRoute->CellData(row, 13).toString() == QLatin1String("S"); },
        grdRoute->itemDelegate(), grdRoute);
    grdRoute->setItemDelegateForColumn(6, knopf);
    connect(knopf, &SchleusenKnopfDelegate::KnopfGeklickt, this, &frmKanalinfo::SchleusenZeiten);
    connect(grdKanal, &FlexGrid::RowActivated, this, &frmKanalinfo::KanalGewaehlt);
    connect(grdPunkte, &FlexGrid::RowActivated, this, [this](int) { PunkteDoppelklick(); });
    connect(grdPunkte, &FlexGrid::RowColChange, this, &frmKanalinfo::PunkteZeileGewechselt);
    connect(grdErgebniss, &FlexGrid::RowActivated, this, [this](int) { ErgebnisDoppelklick(); });
    connect(pbVorheriger, &helmui::ucZRMButton::Click, this, &frmKanalinfo::VorherigerPunkt);
    connect(pbAlle, &helmui::ucZRMButton::Click, this, &frmKanalinfo::AlleTypen);
    connect(pbKein, &helmui::ucZRMButton::Click, this, &frmKanalinfo::KeineTypen);
    // One handler serves the seven boxes. blnTypKlick is lowered while code changes them, so that
    // only a click of the user refills the list.
    for (QCheckBox* c : chkTyp)
        connect(c, &QCheckBox::toggled, this, [this] {
            if (blnTypKlick)
                FillGridPunkte(BuildSelection());
        });
    connect(txtKanalName, &QLineEdit::textChanged, this, &frmKanalinfo::KanalNameGeaendert);
    connect(txtName, &QLineEdit::textChanged, this, &frmKanalinfo::ErgebnisNameSuchen);
    connect(pbUmkreisSuche, &helmui::ucZRMButton::Click, this, &frmKanalinfo::UmkreisSuche);
    connect(pbUmkreisSucheBreak, &helmui::ucZRMButton::Click, this, &frmKanalinfo::UmkreisSucheAbbrechen);
    connect(timerSucheAnimation, &QTimer::timeout, this, &frmKanalinfo::AnimationsSchritt);
    // Changing the option fires toggled twice, once for the old button and once for the new; only
    // the one switched on counts.
    for (int i = 0; i < 3; ++i)
        connect(optSuche[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                SuchTypGeklickt(i);
        });
    connect(cmbUmkreis, &QComboBox::activated, this, &frmKanalinfo::UmkreisComboGeklickt);

    // Runs last, since it lays out the controls created above. There is no component yet, so what
    // needs one waits for Init.
    Form_Load();
    new helmui::EscBeimLoslassen(this, [this] { reject(); });
}

frmKanalinfo::~frmKanalinfo() = default;

// ---- load, layout and format ---------------------------------------------------------------

void frmKanalinfo::Form_Load()
{
    blnShow = true;
    // Full screen; each change of size runs the layout, so the menu column is at its width
    // before the menu rows are placed.
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a screen a fixed size of 1280 by 1024 stands in, so the layout still has something
    // to work with.
    const QRect scr = s ? s->geometry() : QRect(0, 0, 1280, 1024);
    setGeometry(scr);
    Form_Resize();   // a hidden window gets no resize event before it shows
    setWindowState(Qt::WindowMaximized);
    picSuche->hide();
    dblStartLg = 0;
    dblStartBg = 0;
    blnGueltig = false;
    // The caption, the tool-tip switch and the optimiser's radius-search events need the
    // component, which the window gets through Init right after the load.
    MenueAnordnen();
}

void frmKanalinfo::MenueAnordnen()
{
    const int innen = 144;   // the 148-pixel column inside its border
    const KanalinfoGeometrie g = KanalinfoMenue(innen, picNB->size(), picSR->size());
    // The names are the keys under which KanalinfoMenue returns the rectangles, so they have to be
    // spelt as they are there.
    const std::pair<const char*, QWidget*> teile[] = {
        {"fpKanal", fpKanal},   {"fpPunkte", fpPunkte},         {"fpRoute", fpRoute},
        {"fpSuche", fpSuche},   {"fpDetails", fpDetails},       {"txtInfo", txtInfo},
        {"fpQuickInfo", fpQuickInfo}, {"picNB", picNB},         {"txtNB", txtNB},
        {"picSR", picSR},       {"txtSR", txtSR},               {"fpRoutenInfo", fpRoutenInfo},
        {"fpDrucken", fpDrucken}};
    for (const auto& [name, w] : teile) {
        const QRect r = g[QString::fromLatin1(name)];
        // The menu column's border of 2 pixels: its inner area starts there.
        w->setGeometry(r.translated(2, 2));
        // Of these widgets only the menu buttons get a cell grid; texts and pictures are just
        // placed.
        if (auto* b = qobject_cast<fpBtn*>(w))
            modZRMConst::SetupButtonCellGrid(*b, 1, 1, 2);
    }
    for (fpBtn* b : {fpRefBack, fpBack}) {
        // The top of 0 is provisional: the place of the two exit buttons depends on the window
        // height, and Form_Resize moves them.
        b->setGeometry(2, 0, innen, 35);
        modZRMConst::SetupButtonCellGrid(*b, 1, 1, 2);
    }
}

KanalinfoMasse frmKanalinfo::AktuelleMasse() const
{
    // Gathers the current sizes as plain numbers for KanalinfoAnordnen. They are read from the
    // widgets, so a button that formatting has resized takes effect at the next layout.
    KanalinfoMasse m;
    m.W = width();
    m.H = height();
    m.pbAlle = pbAlle->size();
    m.pbKein = pbKein->size();
    m.pbVorheriger = pbVorheriger->size();
    m.pbReport = pbReport->size();
    m.pbDetailRoute = pbDetailRoute->size();
    m.pbUmkreisSuche = pbUmkreisSuche->size();
    m.pbUmkreisSucheBreak = pbUmkreisSucheBreak->size();
    m.txtKanalNameHoehe = txtKanalName->height();
    m.txtNameHoehe = 32;
    // Whether the quick information is pressed goes into the layout, so switching it calls for a
    // new one.
    m.fpQuickInfoGedrueckt = fpQuickInfo->Value();
    return m;
}

bool frmKanalinfo::Form_Resize()
{
    // Moving the children must not start a second layout inside the running one.
    if (inResize_)
        return false;
    if (!modHVX::FormMindestgroesse(this, kKanalinfoMinBreite, kKanalinfoMinHoehe))
        return false;   // minimised, or enlarged (which lays out again)
    // Set only after the minimum-size check: when that enlarges the window, the nested resize
    // event has to be free to do the layout, and this outer call then returns false.
    inResize_ = true;
    ++layoutDurchlaeufe;
    const KanalinfoGeometrie g = KanalinfoAnordnen(AktuelleMasse());
    const std::pair<const char*, QWidget*> teile[] = {
        {"pbRoutenInfo", pbRoutenInfo}, {"txtKanalName", txtKanalName}, {"pbSelect", pbSelect},
        {"pbInfo", pbInfo},             {"pbMenu", pbMenu},             {"fraKanal", fraKanal},
        {"fraPunkte", fraPunkte},       {"fraRoute", fraRoute},         {"fraSuche", fraSuche},
        {"grdPunkte", grdPunkte},       {"pbVorheriger", pbVorheriger}, {"lblQuickInfo", lblQuickInfo},
        {"grdKanal", grdKanal},         {"lblKanalBez", lblKanalBez},   {"pbReport", pbReport},
        {"pbDetailRoute", pbDetailRoute}, {"grdRoute", grdRoute},       {"fraOpt", fraOpt},
        {"txtName", txtName},           {"pbUmkreisSuche", pbUmkreisSuche}, {"optSuche(0)", optSuche[0]},
        {"optSuche(1)", optSuche[1]},   {"optSuche(2)", optSuche[2]},   {"cmbUmkreis", cmbUmkreis},
        {"grdErgebniss", grdErgebniss}, {"picSuche", picSuche},         {"picSucheAnimation", picSucheAnimation},
        {"pbUmkreisSucheBreak", pbUmkreisSucheBreak}, {"lblZeit", lblZeit}, {"lblTitelSuche", lblTitelSuche},
        {"lblGefundenTitel", lblGefundenTitel}, {"lblGefunden", lblGefunden}};
    for (const auto& [name, w] : teile)
        w->setGeometry(g[QString::fromLatin1(name)]);
    // The exit buttons are moved only and keep the size given in MenueAnordnen; the 2 is the
    // border of the menu column.
    for (fpBtn* b : {fpBack, fpRefBack}) {
        const QRect r = g[b == fpBack ? QStringLiteral("fpBack") : QStringLiteral("fpRefBack")];
        b->move(2 + r.left(), r.top());
    }
    // Two conditions have to meet: the layout grants the label a place, and the objects view is
    // showing.
    lblQuickInfo->setVisible(g.lblQuickInfoSichtbar && lngAnsicht == 1);
    pbDetailRoute->hide();
    inResize_ = false;
    return true;
}

void frmKanalinfo::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmKanalinfo::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        Form_Resize();
}

QString frmKanalinfo::T(qint32 id) const
{
    const clsZRM3Cfg* cfg = objKanal ? objKanal->objCfg() : nullptr;
    return cfg ? cfg->ResourceString(kLogName, QStringLiteral("frmKanalinfo"), id, QStringLiteral("x?x"))
               : clsZRM3Cfg::TextByNumber(id).value_or(QStringLiteral("?? ID=%1 ??").arg(id));
}

QPixmap frmKanalinfo::P(qint16 id) const
{
    const clsZRM3Cfg* cfg = objKanal ? objKanal->objCfg() : nullptr;
    return cfg ? cfg->ResourcePic(id) : clsZRM3Cfg::PictureByNumber(id);
}

OleColor frmKanalinfo::buttonFore() const
{
    const clsZRM3Cfg* cfg = objKanal ? objKanal->objCfg() : nullptr;
    // Without a configuration a fixed dark blue takes the place of the theme's colour.
    return cfg ? ZRM3Cfg::ButtonForeColor(*cfg) : helmui::RGB(0, 13, 132);
}

void frmKanalinfo::melde(const QString& text)
{
    // When a handler is set it gets the text and no message box opens, so the call does not wait
    // for the user.
    if (meldung)
        meldung(text);
    else
        QMessageBox::warning(this, QString(), text);
}

void frmKanalinfo::FormatiereFenster()
{
    // The order matters: the theme is applied to the whole window first, and the fonts, colours
    // and sizes that differ from it are set afterwards, since the theme could otherwise overwrite
    // them.
    const clsZRM3Cfg* cfg = objKanal ? objKanal->objCfg() : nullptr;
    // 1: the balloon on yellow.
    fpBlnTT->SetBackColor(kGelb);
    // 2: the theme.
    if (cfg)
        cfg->FormatForm(this);
    // 3-7
    for (QLabel* l : {lblTitelSuche, lblZeit}) {
        QFont f = l->font();
        f.setPointSizeF(14);
        l->setFont(f);
    }
    setzeHintergrund(lblQuickInfo, Qt::white);
    const OleColor menueFarbe = cfg ? ZRM3Cfg::ButtonBackColor(*cfg) : helmui::RGB(136, 161, 212);
    pbMenu->SetBackColor(menueFarbe);
    // The timer is stopped and set to one tick a second here; formatting does not start it.
    timerSucheAnimation->stop();
    timerSucheAnimation->setInterval(1000);
    for (QPlainTextEdit* t : {txtInfo, txtNB, txtSR}) {
        setzeHintergrund(t, helmui::ToQColor(menueFarbe));
        setzeTextFarbe(t, helmui::ToQColor(buttonFore()));
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        QFont f = t->font();
        f.setPointSizeF(10);
        f.setItalic(true);
        t->setFont(f);
    }
    for (QLabel* p : {picNB, picSR}) {
        p->setPixmap(P(p == picNB ? 615 : 616));
        // The label takes the size of its picture; when none was found it keeps the size it had,
        // so it does not shrink to nothing.
        if (!p->pixmap().isNull())
            p->resize(p->pixmap().size());
    }
    for (QGroupBox* g : {fraKanal, fraPunkte, fraRoute, fraSuche})
        g->setTitle(QString());
    // 8-9: the two selection buttons at the right end of the type strip.
    pbAlle->Format_Button(47, 34, true, P(613), true, QString());
    pbAlle->setProperty("Tag", T(939));
    pbAlle->setToolTip(QString());
    pbKein->Format_Button(47, 34, true, P(614), true, QString());
    pbKein->setProperty("Tag", T(940));
    const int selH = pbSelect->height(), selW = pbSelect->width();
    // Placed from the right: with both buttons 47 by 34 in a strip 700 wide and 65 high, pbKein
    // goes to (653, 15) and pbAlle to 653 - 47 - 5 = 601 in the same row.
    pbKein->move(selW - pbAlle->width(), (selH - pbAlle->height()) / 2);
    pbAlle->move(pbKein->x() - pbKein->width() - 5, pbKein->y());
    // 10-11
    pbUmkreisSuche->Format_Button(144, 35, true, P(540), true, T(925));
    pbVorheriger->SetText(T(401));
    // 12: the menu buttons.
    const auto knopf = [&](fpBtn* b, const QString* text, qint16 bild, const QString& tip, bool zweiStufig,
                           bool fett, bool farbe) {
        // The settings that follow go to the selected cell, so the cell is chosen first. A null
        // text leaves the caption alone, while an empty one clears it; the three flags only switch
        // something on and never off.
        b->SetCellIndex(0);
        if (text)
            b->SetText(*text);
        b->SetPicture(P(bild));
        b->SetCellTag(tip);
        if (zweiStufig)
            b->SetTwoState(true);
        if (fett)
            b->SetFontBold(true);
        if (farbe)
            b->SetForeColor(buttonFore());
    };
    const QString details = T(840), kanal = T(847), route = T(808), info = QStringLiteral("--INFO--"),
                  leer, suche = T(872), quick = T(920);
    QStringList buchstaben, namen;
    // The order of these letters and that of the names below belong together: 845 stands with 806
    // and 846 with 804, the same pairs that txtInfo shows. Changing one list means changing the
    // other.
    for (int id : {841, 842, 843, 844, 845, 846})
        buchstaben << T(id);
    for (int id : {801, 802, 803, 805, 806, 804})
        namen << EntferneAmpersand(T(id));
    const QString punkte = buchstaben.join(QLatin1Char('-'));
    knopf(fpBack, nullptr, 609, EntferneAmpersand(T(401)), false, false, false);
    knopf(fpDetails, &details, 540, T(942), false, true, true);
    knopf(fpKanal, &kanal, 540, T(826), true, true, true);
    knopf(fpPunkte, &punkte, 540, namen.join(QLatin1Char('-')) + QStringLiteral(": ") + T(941), true, true, true);
    knopf(fpRoute, &route, 540, T(827), true, true, true);
    knopf(fpRoutenInfo, &info, 540, info, false, true, true);
    knopf(fpDrucken, &leer, 554, EntferneAmpersand(T(429)), false, false, true);
    // A set druckerAnzahl replaces the question to the system. With a count of 0 the print button
    // is disabled.
    const int drucker = druckerAnzahl ? druckerAnzahl() : static_cast<int>(QPrinterInfo::availablePrinterNames().size());
    fpDrucken->SetEnabled(drucker > 0);
    knopf(fpSuche, &suche, 540, T(889), true, true, true);
    knopf(fpQuickInfo, &quick, 540, quick, true, true, true);
    // 13-15
    pbReport->SetText(T(904));
    txtInfo->setPlainText(T(894) + QStringLiteral("\r\n") + T(896) + QStringLiteral("\r\n") + T(846) +
                          QStringLiteral(" -  ") + EntferneAmpersand(T(804)) + QStringLiteral("\r\n") + T(845) +
                          QStringLiteral(" -  ") + EntferneAmpersand(T(806)));
    txtNB->setPlainText(T(916));
    txtSR->setPlainText(T(917));
    lblKanalBez->setText(QString());
    // 16-18: the type letters, the search options and the plain box captions.
    astrTyp = {QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("H"), QStringLiteral("S"),
               QStringLiteral("L"), QStringLiteral("B"), QStringLiteral("W")};
    // Index for index with optSuche and the captions below: "S" with 804, "H" with 803, "T" with
    // 802. These are also letters that SuchTabelle knows.
    astrSuchTyp = {QStringLiteral("S"), QStringLiteral("H"), QStringLiteral("T")};
    const int suchText[3] = {804, 803, 802};
    for (size_t i = 0; i < 3; ++i) {
        optSuche[i]->setText(T(suchText[i]));
        // The options can only all be cleared while they are not exclusive, as an exclusive group
        // holds on to its selected button.
        optSuche[i]->setAutoExclusive(false);
        optSuche[i]->setChecked(false);
        optSuche[i]->setAutoExclusive(true);
    }
    for (int i = 0; i < 7; ++i)
        chkTyp[static_cast<size_t>(i)]->setText(T(801 + i));
    // 19
    pbUmkreisSucheBreak->Format_Button(144, 35, true, P(540), true, T(402));
}

// ---- the contract -----------------------------------------------------------------------------

void frmKanalinfo::Init(clsZRM3Kanal& oKanal)
{
    // Only the address is kept, so the component has to outlive its use by this window. T, P and
    // buttonFore read the configuration through it from here on.
    objKanal = &oKanal;
    // The load's steps that need the component: the caption and the tool-tip switch.
    setWindowTitle(EntferneAmpersand(T(875)));
    const clsZRM3Cfg* cfg = oKanal.objCfg();
    fpBlnTT->ApplyToolTipSetting(cfg && cfg->blnToolTip);
    // The optimiser's count of found objects reaches the window during a radius search.
    disconnect(kwsGefunden_);
    // The earlier connection was cut just above, so a repeated Init does not leave the window
    // listening to two sources. Without an optimiser or an event source there is no connection,
    // and no count comes in this way.
    if (helmshell::IZRM3KWS* kws = oKanal.objKWS(); kws && kws->eventSource())
        kwsGefunden_ = connect(kws->eventSource(), &helmshell::KWSEvents::KWSUmkreisSucheObjGefunden, this,
                               [this](qint32 lngNum) { lngGefunden = lngNum; });
}

void frmKanalinfo::setzeRefBack(bool an)
{
    modZRMConst::SetButtonCellState(*fpRefBack, 0, an);
}

FlexGrid* frmKanalinfo::gridDerAnsicht(int ansicht) const
{
    // The default covers the search view and also any number outside 0 to 3, so the result is one
    // of the four lists in any case.
    switch (ansicht) {
    case 0: return grdKanal;
    case 1: return grdPunkte;
    case 2: return grdRoute;
    default: return grdErgebniss;
    }
}

void frmKanalinfo::fuelleUmkreisCombo()
{
    // The flag is down while the entries change and up again at the end, in the manner of
    // blnTypKlick for the type boxes.
    blnSucheKlick = false;
    cmbUmkreis->clear();
    cmbUmkreis->addItem(QStringLiteral("--Dummy--"));
    cmbUmkreis->addItem(T(929));
    cmbUmkreis->hide();
    blnSucheKlick = true;
}

// Prepares the window for one showing: reset the state, find the nearest waterway point, format,
// fill the lists, then choose the view. Init has to come first, as the point search and the
// configured texts need the component. The start view is the route if asked for and present,
// otherwise the objects if a point was found, otherwise the waterways.
void frmKanalinfo::Init_Position(bool blnValid, double dblInitLg, double dblInitBg, bool blnAllowRefBack,
                                 bool& blnRouteExistInit, QString& strSelection, bool& blnRoutenPlanungInit,
                                 std::vector<typRouteOptimiert>& audtRouteInit, bool blnStartWithRoute,
                                 QDateTime& /*datRouteStartZeit*/, bool& /*blnGrob*/)
{
    // 1-3
    strSuchFilter = SuchFilter::alle();
    blnUmkreisErgebnis = false;
    dblStartLg = dblInitLg;
    dblStartBg = dblInitBg;
    blnGueltig = blnValid;
    blnRoutenPlanung = blnRoutenPlanungInit;
    modHVX::ShowHourglass();
    // The user cannot reach the seventh box; BuildSelection alone decides about it from the other
    // six.
    chkTyp[6]->hide();
    chkTyp[6]->setEnabled(false);
    // Stays down until the lists are filled, so that setting the boxes below does not start a
    // query for each change.
    blnTypKlick = false;
    blnPunktGefunden = false;
    blnRouteExist = blnRouteExistInit;
    if (objKanal)
        objKanal->lngUmkreis = 5;
    // The last entry of the history is the point being shown. One entry therefore means there is
    // nothing to go back to, and going back needs two.
    audtZurueck.assign(1, typVorheriger{});
    fpQuickInfo->SetCellIndex(0);
    fpQuickInfo->SetValue(false);
    udtAktuell.lngRoutenMarke = -1;
    // 4-5: the nearest waterway point.
    if (blnValid && objKanal) {
        double entfernung = 0;
        blnPunktGefunden = SucheNaechstenPunkt(objKanal->conKanalDatabase(), dblInitLg, dblInitBg, 1.0,
                                               udtAktuell.lngKanalID, udtAktuell.strKanalBez,
                                               udtAktuell.lngPunkteID, udtAktuell.dblLg, udtAktuell.dblBg,
                                               entfernung);
        // Copied only after the search has filled udtAktuell, so that the history starts with the
        // point found.
        audtZurueck[0] = udtAktuell;
        lngStartPunkteID = udtAktuell.lngPunkteID;
    }
    pbVorheriger->SetEnabled(audtZurueck.size() > 1 && blnPunktGefunden);
    // 6-8
    ZeigeTypAnzahl(udtAktuell.lngKanalID);
    FormatiereFenster();
    SetupGridPunkte();
    SetupGridKanal();
    SetupGridSuche();
    // While a route is being planned, an existing one is neither listed nor offered: the flag is
    // cleared and its button hidden.
    if (blnRoutenPlanung) {
        blnRouteExist = false;
        fpRoute->hide();
    }
    // 9-11: the lists, each view pressed in turn (the last press wins).
    blnNeuFuellen = true;
    // With blnNeuFuellen up, each SetValue(true) below runs ShowAnsicht by way of Click, and that
    // fills the list of the pressed view.
    FillGridKanal();
    fpKanal->SetCellIndex(0);
    fpKanal->SetValue(true);
    audtRoutenMarke.assign(1, typRouteGrob{});
    strRoutenPunkte.clear();
    // A route without any record counts as no route (its last record would not exist).
    if (blnRouteExist && audtRouteInit.empty())
        blnRouteExist = false;
    if (blnRouteExist) {
        audtRouteOpt = audtRouteInit;
        // Collects the ids of the points marked blnPunktRouteGrob as one text, for example "12,
        // 7"; the other route records are left out.
        QStringList ids;
        for (const typRouteOptimiert& r : audtRouteOpt)
            if (r.blnPunktRouteGrob)
                ids << QString::number(r.lngPunkteID);
        strRoutenPunkte = ids.join(QStringLiteral(", "));
        SetupGridRoute();
        // The distance and duration of the last record are shown as those of the whole route.
        // back() needs a record, which the check for an empty route above ensures.
        const typRouteOptimiert& letzter = audtRouteOpt.back();
        lblRoutenInfo->setText(T(810) + QStringLiteral(":  ") + QString::number(letzter.dblStrecke, 'f', 1) +
                               QStringLiteral(" km     ") + T(830) + QStringLiteral(":  ") +
                               QString::number(letzter.dblDauer, 'f', 1) + QStringLiteral(" h "));
        // QString::number writes a point whatever the locale, so it is exchanged afterwards: with
        // a German locale 12.5 is shown as "12,5".
        lblRoutenInfo->setText(lblRoutenInfo->text().replace(QLatin1Char('.'), QLocale().decimalPoint()));
        lblRoutenInfo->adjustSize();
        FillGridRouteOpt();
        if (blnStartWithRoute) {
            fpRoute->SetCellIndex(0);
            fpRoute->SetValue(true);
        }
    } else {
        fpRoute->hide();
    }
    // 12: the boxes of the kept selection.
    for (size_t i = 0; i < 7; ++i)
        chkTyp[i]->setChecked(strSelection.contains(astrTyp[i]));
    // 13-15
    pbUmkreisSuche->SetEnabled(blnValid && blnPunktGefunden);
    // Without a valid position and a point near it there are no objects to list, and the waterway
    // view pressed above stays. With them the objects come to the front, unless the route was
    // asked for and exists.
    if (blnValid && blnPunktGefunden) {
        FillGridPunkte(strSelection);
        if (!(blnStartWithRoute && blnRouteExist)) {
            fpPunkte->SetCellIndex(0);
            fpPunkte->SetValue(true);
        }
    } else {
        // Called for its effect on the seventh box, which has to match the other six; the text is
        // not needed here.
        BuildSelection();
    }
    // Lowered before the closing ShowAnsicht, which then only arranges the view and does not query
    // again.
    blnNeuFuellen = false;
    // 16: the take-over cell.
    fpRefBack->SetCellIndex(0);
    fpRefBack->SetText(T(blnRoutenPlanung ? 897 : 898));
    fpRefBack->SetCellTag(EntferneAmpersand(T(blnRoutenPlanung ? 874 : 899)));
    fpRefBack->SetPicture(P(540));
    fpRefBack->SetForeColor(kGelb);
    fpRefBack->SetFontBold(true);
    // 17-20
    blnTypKlick = true;
    modHVX::HideHourglass();
    // The view switches above ran without this permission, so ShowAnsicht is called once more to
    // apply it.
    blnRefBackErlaubt = blnAllowRefBack;
    ShowAnsicht();
    fuelleUmkreisCombo();
    // This has the last word over what ShowAnsicht has just decided from the list; the next view
    // switch decides by the list again.
    setzeRefBack(blnAllowRefBack);
}

void frmKanalinfo::ZeigeModal()
{
    // Returns once one of the exits hides the window. The lists keep their current rows, and the
    // Get_ methods read those afterwards.
    exec();
}

void frmKanalinfo::Get_Position(bool& blnValid, double& dblLg, double& dblBg)
{
    // After "back" the flag is false and the caller's coordinates stay untouched. Otherwise
    // validity is decided anew below: it becomes true only when the current view really yields a
    // position.
    blnValid = blnGueltig;
    if (!blnGueltig)
        return;
    blnValid = false;
    const auto ausZellen = [&](FlexGrid* g, int colLg, int colBg) {
        const int r = g->Row();
        // No row selected, or a heading row: there is nothing to read, and the result stays
        // invalid.
        if (r < g->FixedRows() || r >= g->Rows())
            return;
        const QVariant lg = g->CellData(r, colLg), bg = g->CellData(r, colBg);
        if (!lg.isValid() || !bg.isValid())
            return;   // a total or placeholder row has no position
        dblLg = lg.toDouble();
        dblBg = bg.toDouble();
        blnValid = true;
    };
    // Each list keeps longitude and latitude in columns of its own, longitude named first here.
    // The waterway view has no point in its rows, so ErsterPunkt supplies one.
    switch (lngAnsicht) {
    case 1: ausZellen(grdPunkte, 5, 4); break;
    case 2: ausZellen(grdRoute, 11, 10); break;
    case 3: ausZellen(grdErgebniss, 4, 3); break;
    default: {
        qint32 id = -1;
        double lg = 0, bg = 0;
        if (ErsterPunkt(id, lg, bg)) {
            dblLg = lg;
            dblBg = bg;
            blnValid = true;
        }
    }
    }
}

void frmKanalinfo::Get_PunkteID(qint32& lngPunkteID)
{
    // -1 stands for no point and remains when the result is not valid or no data row is selected.
    lngPunkteID = -1;
    if (!blnGueltig)
        return;
    const auto ausZeile = [&](FlexGrid* g) {
        const int r = g->Row();
        if (r >= g->FixedRows() && r < g->Rows())
            lngPunkteID = g->RowData(r).toInt();
    };
    switch (lngAnsicht) {
    case 1: ausZeile(grdPunkte); break;
    case 3: ausZeile(grdErgebniss); break;
    // The route view gives no point id, although Get_Position does return coordinates for it.
    case 2: break;
    default: {
        double lg = 0, bg = 0;
        qint32 id = -1;
        if (ErsterPunkt(id, lg, bg))
            lngPunkteID = id;
    }
    }
}

void frmKanalinfo::Get_Selection(QString& strSelection)
{
    strSelection = BuildSelection();
}

// ---- views ------------------------------------------------------------------------------------

void frmKanalinfo::ShowAnsicht()
{
    // 1: the refill of a nested switch.
    if (blnNeuFuellen) {
        // Only the first three views are refilled here; the search list is left as it is.
        switch (lngAnsicht) {
        case 0: FillGridKanal(); break;
        case 1: FillGridPunkte(BuildSelection()); break;
        case 2: FillGridRouteOpt(); break;
        default: break;
        }
    }
    // 2: the take-over cell follows the view's list.
    FlexGrid* g = gridDerAnsicht(lngAnsicht);
    // Nothing can be taken over from a list without data rows, whatever the caller allowed. The
    // objects view also needs a selected row.
    bool erlaubt = g->Rows() > g->FixedRows() ? blnRefBackErlaubt : false;
    if (lngAnsicht == 1 && grdPunkte->Row() < grdPunkte->FixedRows())
        erlaubt = false;
    setzeRefBack(erlaubt);
    // 3: the legend stays hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{txtInfo, txtSR, txtNB, picSR, picNB})
        w->hide();
    // 4: the menu column and the frames.
    fpRoutenInfo->hide();
    fpDrucken->setVisible(lngAnsicht == 2);
    fpQuickInfo->setVisible(lngAnsicht == 1);
    fpBtn* knoepfe[4] = {fpKanal, fpPunkte, fpRoute, fpSuche};
    QGroupBox* rahmen[4] = {fraKanal, fraPunkte, fraRoute, fraSuche};
    // The clamp keeps the index inside the array. The frames below compare with the unclamped
    // number, so an unknown view would show none of them.
    fpBtn* eigener = knoepfe[std::clamp(lngAnsicht, 0, 3)];
    eigener->SetCellIndex(0);
    eigener->SetForeColor(kRot);
    // The button of the current view is disabled so that a second click cannot release it and
    // leave no view pressed.
    eigener->SetButtonEnabled(false);
    for (int i = 0; i < 4; ++i)
        rahmen[i]->setVisible(i == lngAnsicht);
    fpDetails->setVisible(lngAnsicht != 0);
    for (fpBtn* b : knoepfe)
        if (b != eigener) {
            b->SetCellIndex(0);
            b->SetForeColor(buttonFore());
        }
    for (fpBtn* b : knoepfe) {
        if (b == eigener)
            continue;
        if (lngAnsicht == 2)
            b->SetButtonEnabled(true);
        b->SetCellIndex(0);
        b->SetValue(false);   // its Click comes and does nothing
        b->SetButtonEnabled(true);
    }
    // Same rule as in Form_Resize without the question of room: the label belongs to the objects
    // view and to the pressed button.
    lblQuickInfo->setVisible(lngAnsicht == 1 && fpQuickInfo->Value());
    // 5: the focus (ignored when it cannot be set).
    if (lngAnsicht == 0)
        modHVX::SafeSetFocus(txtKanalName);
    else if (lngAnsicht == 3)
        modHVX::SafeSetFocus(txtName);
}

QString frmKanalinfo::BuildSelection()
{
    // Gives the checked letters as a quoted list, for example "'A', 'S'" for the first and fourth
    // box, or an empty text when none is checked. It may change the seventh box on the way.
    QString s;
    int k = 0;
    const auto setzeWehr = [&](bool an) {
        // The earlier value is restored, not simply true, because Init_Position gets here with the
        // flag down and needs it to stay down.
        const bool vorher = blnTypKlick;
        blnTypKlick = false;
        chkTyp[6]->setChecked(an);
        blnTypKlick = vorher;
    };
    // k counts the checked boxes. "W" is listed exactly when the six others are: with those six
    // checked it is added even if its own box was clear, and with only three of them checked k is
    // 4 at the seventh box, which is then cleared and left out.
    for (size_t i = 0; i < 7; ++i) {
        if (!astrTyp[i].isEmpty() && chkTyp[i]->isChecked()) {
            ++k;
            if (i == 6 && k != 7)
                setzeWehr(false);
            else
                s += (s.isEmpty() ? QStringLiteral("'") : QStringLiteral(", '")) + astrTyp[i] + QLatin1Char('\'');
        } else if (k == 6) {
            setzeWehr(true);
            s += QStringLiteral(", '") + astrTyp[6] + QLatin1Char('\'');
        }
    }
    return s;
}

// ---- exits -----------------------------------------------------------------------------------

void frmKanalinfo::Uebernehmen()
{
    fpRefBack->SetCellIndex(0);
    // The exit is refused while the cell is disabled, as it is for an empty list, so that hiding
    // the window cannot pass for a result.
    if (!fpRefBack->Enabled())
        return;
    // Set even when the window was opened without a valid position: from now on the selected row
    // counts, and Get_Position checks whether it holds coordinates.
    blnGueltig = true;
    blnShow = false;
    hide();
}

void frmKanalinfo::Zurueck()
{
    // With the flag down Get_Position reports invalid and Get_PunkteID gives -1, whatever row is
    // selected.
    blnGueltig = false;
    blnShow = false;
    hide();
}

bool frmKanalinfo::SchliessfeldGedrueckt()
{
    // isHidden asks for the panel's own state; isVisible would also be false whenever a parent is
    // hidden, for instance in another view.
    if (blnSucheLaeuft || !picSuche->isHidden())
        return false;   // refused from a radius search's start to its end
    // Kept as the window has always done it: the close box leaves the result flag as it is, so
    // after a start with a valid position the caller gets the current row as a valid result.
    blnShow = false;
    hide();
    return true;
}

void frmKanalinfo::closeEvent(QCloseEvent* e)
{
    // Qt must not close the window itself, since the request may be refused; an accepted one hides
    // it.
    e->ignore();
    SchliessfeldGedrueckt();
}

void frmKanalinfo::reject()
{
    SchliessfeldGedrueckt();   // Escape acts as the close box
}

// ---- moving in the objects view ---------------------------------------------------------------

void frmKanalinfo::KanalGewaehlt(int row)
{
    if (row < grdKanal->FixedRows())
        return;
    // Choosing a waterway starts a new history, so there is no way back into the one shown before.
    blnTypKlick = true;
    audtZurueck.assign(1, typVorheriger{});
    // The selected row takes precedence over the row reported; the reported one serves only when
    // no data row is selected.
    const int r = grdKanal->Row() >= grdKanal->FixedRows() ? grdKanal->Row() : row;
    udtAktuell.lngKanalID = grdKanal->RowData(r).toInt();
    udtAktuell.strKanalBez = grdKanal->TextMatrix(r, 0);
    // 0 stands for no particular point, because only the waterway was chosen; -1 below means no
    // route marker.
    udtAktuell.lngPunkteID = 0;
    udtAktuell.lngRoutenMarke = -1;
    audtZurueck[0] = udtAktuell;
    // Up for this one press only: ShowAnsicht then fills the objects of the new waterway, while a
    // later plain switch of view keeps the list as it is.
    blnNeuFuellen = true;
    fpPunkte->SetCellIndex(0);
    fpPunkte->SetValue(true);
    blnNeuFuellen = false;
}

bool frmKanalinfo::AbzweigFolgen()
{
    // Only a row of type "A" leads on to another waterway; columns 7 and 6 hold the waterway and
    // the point it leads to. False tells the caller that the view has not moved.
    const int r = grdPunkte->Row();
    if (r < grdPunkte->FixedRows() || grdPunkte->CellData(r, 2).toString().trimmed() != QLatin1String("A"))
        return false;
    // Kept for the case that the target cannot be listed: the old place is then restored and its
    // list filled again.
    const typVorheriger vorher = udtAktuell;
    udtAktuell.lngKanalID = grdPunkte->TextMatrix(r, 7).toInt();
    udtAktuell.lngPunkteID = grdPunkte->TextMatrix(r, 6).toInt();
    udtAktuell.lngRoutenMarke = RoutenMarkeAusZelle(grdPunkte->CellData(r, 1));
    if (!FillGridPunkte(BuildSelection())) {
        udtAktuell = vorher;
        FillGridPunkte(BuildSelection());
        return false;
    }
    // Entered only after the list has been filled, so the history holds no place that could not be
    // shown.
    audtZurueck.push_back(udtAktuell);
    pbVorheriger->SetEnabled(audtZurueck.size() >= 2 && blnPunktGefunden);
    return true;
}

void frmKanalinfo::VorherigerPunkt()
{
    // The history has to hold at least the current point, which Init_Position and KanalGewaehlt
    // see to. With two entries top is 1: the first becomes current, the second is dropped, and the
    // button goes off.
    const size_t top = audtZurueck.size() - 1;
    if (!blnPunktGefunden || top < 1)
        return;
    udtAktuell = audtZurueck[top - 1];
    if (FillGridPunkte(BuildSelection())) {
        audtZurueck.pop_back();
    } else {
        // The step back failed, so the present place is shown again and the history keeps its
        // length.
        udtAktuell = audtZurueck[top];
        FillGridPunkte(BuildSelection());
    }
    pbVorheriger->SetEnabled(audtZurueck.size() >= 2 && blnPunktGefunden);
}

void frmKanalinfo::KanalNameGeaendert(const QString& text)
{
    NameSuchen(grdKanal, text);
}

void frmKanalinfo::NameSuchen(FlexGrid* grid, const QString& text)
{
    const int r = grid->FindRowText(text, grid->FixedRows(), 0, false, false);
    // When no name matches, the list stays where it is, so a mistyped letter does not lose the row
    // reached so far.
    if (r > 0) {
        grid->SetRow(r);
        grid->SetTopRow(r);
    }
}

void frmKanalinfo::AlleTypen()
{
    // With the flag down the list is filled once at the end instead of after each box. Only six
    // boxes are set, since BuildSelection then adds the seventh by its own rule.
    blnTypKlick = false;
    for (size_t i = 0; i < 6; ++i)
        chkTyp[i]->setChecked(true);
    blnTypKlick = true;
    FillGridPunkte(BuildSelection());
}

void frmKanalinfo::KeineTypen()
{
    blnTypKlick = false;
    for (QCheckBox* c : chkTyp)
        c->setChecked(false);
    blnTypKlick = true;
    // The empty text is what BuildSelection would return with no box checked, so it is passed
    // directly.
    FillGridPunkte(QString());
}

}  // namespace zrm3kanal
