/*
 * Runs the logbook window: a menu column beside four pages, of which the active one shows the day
 * held in log_->dtLogbuchDatum. setLogbuch binds the component, and without it most handlers
 * return at once. A change of page or day first saves open edits through SpeichereOffenes, then
 * sets the new state, and ShowDayPages reads the active page from the database and ends in
 * UpdateButtons. That order matters, because the save methods take their day from log_ and a
 * refill replaces what stands in the controls. Two flags keep the program's own changes apart from
 * the user's: fuellt_ while a page is filled, bMenuGesperrt while menu buttons are set.
 */
#include "logbook/window/frmLogbuch.h"

#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "logbook/window/LogFensterHilfe.h"
#include "support/EscBeimLoslassen.h"
#include "logbook/window/LogbuchEintragFabrik.h"
#include "logbook/window/LogbuchKnoepfe.h"
#include "support/PrinterSeam.h"
#include "support/controls/ButtonCellGrid.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/PictureBox.h"
#include "support/controls/fpBln.h"
#include "support/controls/fpBtn.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace zrm3logbuch {
using helmui::OleColor;
using helmui::RGB;

namespace {
const QString kModul = QStringLiteral("frmLogbuch");
constexpr OleColor kBlau = RGB(0, 0, 192);
constexpr OleColor kRot = RGB(255, 0, 0);
constexpr OleColor kGelb = RGB(255, 255, 0);

void setzeFarbe(QWidget* w, OleColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, helmui::ToQColor(c));
    w->setPalette(p);
}

QFont arial(double punkte, bool fett)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}
}  // namespace

// One instance for the whole program, created at the first call. Its function members may be
// empty, so this window tests them before calling.
LogbuchEintragFabrik& LogbuchFabrik()
{
    static LogbuchEintragFabrik f;
    return f;
}

// The fuel grid's editing: the length check when an edit ends, and the save after an accepted
// one. Drawing stays with the grid's own delegate.
class TreibstoffDelegate : public QStyledItemDelegate {
public:
    // The grid is the QObject parent, so it must exist already, and the delegate is destroyed with
    // it.
    TreibstoffDelegate(frmLogbuch* frm, QAbstractItemDelegate* zeichner)
        : QStyledItemDelegate(frm->gridTechnik2), frm_(frm), zeichner_(zeichner)
    {
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        zeichner_->paint(p, o, i);
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        return zeichner_->sizeHint(o, i);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QWidget* e = QStyledItemDelegate::createEditor(parent, o, i);
        editor_ = e;
        return e;
    }
    // Runs when the view commits an edit; the length has been checked before this. editor_ is
    // cleared before the save, so if the save's error message moves the focus, eventFilter no
    // longer checks this editor as an open edit.
    void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        QStyledItemDelegate::setModelData(e, m, i);
        if (editor_ == e)
            editor_ = nullptr;
        frm_->treibstoffAngenommen();
    }
    QWidget* editor() const { return editor_; }
    // Ends the open edit as Return does; false when the text was refused.
    bool beenden()
    {
        // Kept in a local because committing leads to setModelData, which clears editor_, while
        // closeEditor still needs the widget.
        QWidget* e = editor_;
        if (!e)
            return true;
        if (!frm_->TreibstoffEditPruefen(textVon(e)))
            return false;
        // The view answers by calling setModelData, so the text is in the grid and the page is
        // saved before the editor is closed.
        emit commitData(e);
        emit closeEditor(e, QAbstractItemDelegate::NoHint);
        return true;
    }

protected:
    // The view installs the delegate as the event filter of its editors, so keys and focus changes
    // pass here before the base class would commit on them. Returning true swallows the event and
    // keeps the edit open.
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        auto* e = qobject_cast<QWidget*>(o);
        if (e && e == editor_) {
            if (ev->type() == QEvent::KeyPress) {
                const int k = static_cast<QKeyEvent*>(ev)->key();
                if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab)
                    && !frm_->TreibstoffEditPruefen(textVon(e)))
                    return true;
            } else if (ev->type() == QEvent::FocusOut) {
                const auto grund = static_cast<QFocusEvent*>(ev)->reason();
                // Switching to another window or opening a context menu does not end the edit, so
                // the base class must not see this event and commit.
                if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
                    return true;
                if (!frm_->TreibstoffEditPruefen(textVon(e))) {
                    QPointer<QWidget> p(e);
                    // The focus is still on its way to another widget here, so it is taken back
                    // only once the event loop runs again. The QPointer covers an editor that has
                    // been deleted by then.
                    QTimer::singleShot(0, e, [p] {
                        if (p)
                            p->setFocus();
                    });
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(o, ev);
    }

private:
    static QString textVon(QWidget* e)
    {
        // An editor that is no line edit is read through its "text" property; without such a
        // property the result is empty and passes the length check.
        if (auto* l = qobject_cast<QLineEdit*>(e))
            return l->text();
        return e->property("text").toString();
    }
    frmLogbuch* frm_;
    QAbstractItemDelegate* zeichner_;
    // Null while no edit is open. QPointer resets itself when the view deletes the editor, which
    // covers an edit abandoned without setModelData. It is mutable because createEditor and
    // setModelData are const.
    mutable QPointer<QWidget> editor_;
};

frmLogbuch::frmLogbuch(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmLogbuch"));
    setWindowTitle(QStringLiteral("Logbuch"));
    setFont(arial(9.75, false));
    setAutoFillBackground(true);

    pbMenu = new helmui::PictureBox(this);
    pbMenu->setObjectName(QStringLiteral("pbMenu"));
    pbMenu->SetScaleMode(helmui::PictureBox::ScalePixels);
    calDate = new helmui::DateTimeField(helmui::DateTimeFieldRules(helmui::DateTimeFieldRules::Kind::Date,
                                                                   QStringLiteral("dd.mm.yyyy")),
                                        pbMenu);
    calDate->setObjectName(QStringLiteral("calDate"));
    // The index decides the command in cmdMenu_Click: 0 starts and ends a trip, 1 to 4 choose the
    // page, 5 starts and ends a replay, 6 is statistics, 7 print, 8 service and 9 close. Buttons 0
    // to 5 stay down when pressed; the others only fire.
    for (int i = 0; i < 10; ++i) {
        cmdMenu[i] = new helmui::fpBtn(pbMenu);
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu%1").arg(i));
        cmdMenu[i]->SetTwoState(i <= 5);
        connect(cmdMenu[i], &helmui::fpBtn::Click, this, [this, i] { cmdMenu_Click(i); });
    }
    for (QLabel** l : {&lblNavart, &lblLogbuch}) {
        *l = new QLabel(pbMenu);
        (*l)->setFrameShape(QFrame::Box);
        (*l)->setAlignment(Qt::AlignCenter);
        (*l)->setWordWrap(true);
        (*l)->setFont(arial(9.75, true));
        (*l)->setAutoFillBackground(true);
    }
    lblNavart->setObjectName(QStringLiteral("lblNavart"));
    lblNavart->setText(QStringLiteral("Nav-Art"));
    lblLogbuch->setObjectName(QStringLiteral("lblLogbuch"));
    lblLogbuch->setText(QStringLiteral("Log-Name"));

    fraKopf = new QFrame(this);
    fraKopf->setObjectName(QStringLiteral("fraKopf"));
    fraKopf->setFrameShape(QFrame::StyledPanel);
    lblBuchtitel = new QLabel(QStringLiteral("Titel"), fraKopf);
    lblBuchtitel->setFont(arial(12, true));
    lblDatum = new QLabel(QStringLiteral("xx.yy.zzzz"), fraKopf);
    lblDatum->setFont(arial(12, true));
    lblDatum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fraButton = new QFrame(this);
    fraButton->setObjectName(QStringLiteral("fraButton"));
    pbIcon = new QLabel(fraButton);
    pbIcon->setObjectName(QStringLiteral("pbIcon"));
    for (helmui::ucZRMButton** b : {&pbNautikNeu, &pbNautikDel, &pbWetterNeu, &pbWetterDel})
        *b = new helmui::ucZRMButton(fraButton);
    pbNautikNeu->setObjectName(QStringLiteral("pbNautikNeu"));
    pbNautikDel->setObjectName(QStringLiteral("pbNautikDel"));
    pbWetterNeu->setObjectName(QStringLiteral("pbWetterNeu"));
    pbWetterDel->setObjectName(QStringLiteral("pbWetterDel"));

    for (int i = 0; i < 4; ++i) {
        fraView[i] = new QFrame(this);
        fraView[i]->setObjectName(QStringLiteral("fraView%1").arg(i));
        fraView[i]->setFrameShape(QFrame::StyledPanel);
    }
    gridNautik = new helmui::FlexGrid(fraView[0]);
    gridNautik->setObjectName(QStringLiteral("gridNautik"));
    gridWetter = new helmui::FlexGrid(fraView[1]);
    gridWetter->setObjectName(QStringLiteral("gridWetter"));
    gridTechnik1 = new helmui::FlexGrid(fraView[2]);
    gridTechnik1->setObjectName(QStringLiteral("gridTechnik1"));
    gridTechnik2 = new helmui::FlexGrid(fraView[2]);
    gridTechnik2->setObjectName(QStringLiteral("gridTechnik2"));
    lblTechnikKommentar = new QLabel(QStringLiteral("Technischer Kommentar:"), fraView[2]);
    lblTechnikKommentar->setFont(arial(9.75, true));
    lblTechnikKommentar->adjustSize();
    memTechnik = new QPlainTextEdit(fraView[2]);
    memTechnik->setObjectName(QStringLiteral("memTechnik"));
    pbTechnikSave = new helmui::ucZRMButton(fraView[2]);
    pbTechnikSave->setObjectName(QStringLiteral("pbTechnikSave"));
    memEreignisse = new QPlainTextEdit(fraView[3]);
    memEreignisse->setObjectName(QStringLiteral("memEreignisse"));
    LneEreignis = new QFrame(fraView[3]);
    LneEreignis->setFrameShape(QFrame::VLine);
    pbEreignisseSave = new helmui::ucZRMButton(fraView[3]);
    pbEreignisseSave->setObjectName(QStringLiteral("pbEreignisseSave"));
    for (helmui::ucZRMButton* b : {pbTechnikSave, pbEreignisseSave})
        b->SetIsDefault(true);
    fpTT = new helmui::fpBln(this);

    for (helmui::FlexGrid* g : {gridNautik, gridWetter})
        connect(g, &helmui::FlexGrid::RowActivated, this,
                [this, g](int row) { OeffneEintrag(g == gridNautik, row); });
    gridTechnik1->SetCheckToggle(true);
    // A toggled check is stored at once, together with the rest of the technical page, and does
    // not wait for the save button.
    connect(gridTechnik1, &helmui::FlexGrid::CheckToggled, this, [this] { SaveTechnik(); });
    // The grid's present delegate is fetched before it is replaced, because it goes on drawing the
    // cells. setItemDelegate does not delete the old one.
    treibstoffDelegate_ = new TreibstoffDelegate(this, gridTechnik2->itemDelegate());
    gridTechnik2->setItemDelegate(treibstoffDelegate_);

    connect(pbNautikNeu, &helmui::ucZRMButton::Click, this, [this] { NeuerEintrag(true); });
    connect(pbWetterNeu, &helmui::ucZRMButton::Click, this, [this] { NeuerEintrag(false); });
    connect(pbNautikDel, &helmui::ucZRMButton::Click, this, [this] { LoescheEintrag(true); });
    connect(pbWetterDel, &helmui::ucZRMButton::Click, this, [this] { LoescheEintrag(false); });
    connect(pbTechnikSave, &helmui::ucZRMButton::Click, this, &frmLogbuch::pbTechnikSave_Click);
    connect(pbEreignisseSave, &helmui::ucZRMButton::Click, this, &frmLogbuch::pbEreignisseSave_Click);
    // Only typing marks the text as changed. While ShowDayPages fills the page, fuellt_ is true
    // and the signal is ignored; the same holds for the technical remark below.
    connect(memEreignisse, &QPlainTextEdit::textChanged, this, [this] {
        if (!fuellt_)
            bEreignisseGeaendert = true;
    });
    connect(memTechnik, &QPlainTextEdit::textChanged, this, [this] {
        if (!fuellt_)
            bTechnikGeaendert = true;
    });
    // Needed for the FocusOut test in eventFilter. The loop below installs the same filter on
    // these memos again, but Qt keeps a filter object only once per watched object, so leaving a
    // memo is handled once.
    memEreignisse->installEventFilter(this);
    memTechnik->installEventFilter(this);
    connect(calDate, &helmui::DateTimeField::changed, this, &frmLogbuch::calDate_Change);
    connect(calDate, &helmui::DateTimeField::spin, this, &frmLogbuch::calDate_Spin);
    // The window sees every key first: the leaving of the memos here, Esc in its own watcher.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    installEventFilter(this);
    new helmui::EscBeimLoslassen(this, [this] { cmdMenu_Click(9); });

    // LoescheEintrag asks through this member and deletes only on true. Anything but Yes counts as
    // no, including closing the box.
    frage = [this](const QString& t, const QString& titel) {
        return QMessageBox::question(this, titel, t, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    laden();
}

frmLogbuch::~frmLogbuch() = default;

// With a configuration its AppTyp decides, without one the global clientApp. LayoutWindow uses
// this for the pictures of buttons 0 to 8, but clientApp() itself for button 9.
bool frmLogbuch::code1() const { return Global().cfg ? Global().cfg->AppTyp() == 1 : Global().clientApp == 1; }
int frmLogbuch::clientApp() const { return Global().clientApp; }

QPixmap frmLogbuch::bild(int nummer) const
{
    return Global().cfg ? Global().cfg->ResourcePic(static_cast<qint16>(nummer))
                        : clsZRM3Cfg::PictureByNumber(nummer);
}

QString frmLogbuch::text(int nummer) const { return Text(nummer, kModul); }

// Load handling: size, colours and texts of the buttons, no component, the pages hidden, the
// calendar names, the print button without a printer.
void frmLogbuch::laden()
{
    SizeFormPixels(this, 800, 540);
    modHVX::CenterForm(this);
    bMenuGesperrt = false;
    clsZRM3Cfg* cfg = Global().cfg;
    if (cfg)
        cfg->FormatForm(this);
    const OleColor knopfFarbe = cfg ? ZRM3Cfg::ButtonBackColor(*cfg) : helmui::kSysButtonFace;
    pbMenu->SetBackColor(knopfFarbe);
    for (helmui::fpBtn* b : cmdMenu) {
        b->SetCellIndex(-1);
        b->SetBackColor(knopfFarbe);
        b->SetForeColor(kBlau);
        b->SetText(QString());
    }
    for (helmui::ucZRMButton* b : {pbNautikNeu, pbNautikDel, pbWetterNeu, pbWetterDel, pbTechnikSave, pbEreignisseSave}) {
        b->SetBackcolor(knopfFarbe);
        b->SetForecolor(kBlau);
    }
    setzeFarbe(lblBuchtitel, kBlau);
    setzeFarbe(lblDatum, kBlau);
    pbNautikNeu->SetText(text(1335));
    pbWetterNeu->SetText(text(1335));
    pbNautikDel->SetText(text(1336));
    pbWetterDel->SetText(text(1336));
    for (helmui::ucZRMButton* b : {pbTechnikSave, pbEreignisseSave}) {
        b->SetText(text(1337));
        b->SetForecolor(kRot);
    }
    // Until setLogbuch sets a component, this null keeps the menu, the saving and the filling of
    // pages idle.
    log_ = nullptr;
    for (QFrame* f : fraView)
        f->hide();
    SetCalendarNames(calDate->rules());
    if (!helmprint::PrinterVorhanden())
        modZRMConst::SetButtonCellState(*cmdMenu[7], -1, false);
}

void frmLogbuch::Position(int x, int y, int w, int h)
{
    // The geometry has to be set before LayoutWindow, which works from width() and height().
    setGeometry(x, y, w, h);
    setFixedSize(w, h);
    LayoutWindow();
}

// Gathers the measurements, lets LayoutLogbuch compute the rectangles and hands them out to the
// controls. The result stays in layout_, because fuelleTechnik places the remark again from it; so
// this has to run before that page is filled.
void frmLogbuch::LayoutWindow()
{
    clsZRM3Cfg* cfg = Global().cfg;
    if (cfg)
        cfg->FormatForm(this);
    LogbuchLayoutEingabe e;
    e.breite = width();
    e.hoehe = height();
    // Wide enough for the longest sentence: another day, with the date.
    QString laengste = text(1325);
    // Text 1449 is the name for Monday, as in calDate_Change, where weekday 1 is added to 1448.
    laengste.replace(QStringLiteral("%1"), text(1449));
    // The date only serves as a sample for the width. A sentence measuring 250 pixels still gets
    // 300; one of 320 gets 328.
    e.lblDatumBreite = std::max(300, lblDatum->fontMetrics().horizontalAdvance(laengste + QStringLiteral(" 28.08.2026")) + 8);
    const QScreen* s = screen();
    e.bildschirmBreite = s ? s->geometry().width() : 1024;
    layout_ = LayoutLogbuch(e);
    const auto& l = layout_;

    pbMenu->setGeometry(l.menu);
    // The theme's fonts do not reach the texts of the pages.
    lblTechnikKommentar->setFont(arial(9.75, true));
    lblTechnikKommentar->adjustSize();
    for (QPlainTextEdit* m : {memTechnik, memEreignisse})
        m->setFont(arial(9.75, false));
    for (helmui::ucZRMButton* b : {pbWetterDel, pbWetterNeu, pbNautikDel, pbNautikNeu})
        b->Format_Button(148, 35, clientApp() != 1, bild(540), false, QString());
    calDate->setGeometry(l.datum);
    const bool drucker = helmprint::PrinterVorhanden();
    for (int i = 0; i < 10; ++i) {
        helmui::fpBtn* b = cmdMenu[i];
        b->setGeometry(l.knopf[i]);
        b->SetCellIndex(0);
        b->SetText(QString());
        StyleMenuButton(*b, clientApp());
        b->SetCellIndex(0);
        const bool c1 = i == 9 ? clientApp() == 1 : code1();
        b->SetPicture(bild(MenuBild(i, c1)));
        b->SetCellTag(text(MenuTipp(i, drucker)));
    }
    cmdMenu[7]->SetPictureDisabled(bild(kDruckenBildGesperrt));
    cmdMenu[0]->SetFontBold(true);
    QWidget::setTabOrder(cmdMenu[0], calDate);
    // Puts the date field between the first two buttons, so Tab goes from button 0 to the date and
    // then through buttons 1 to 9. For i = 1 the predecessor is therefore calDate.
    for (int i = 1; i < 10; ++i)
        QWidget::setTabOrder(i == 1 ? static_cast<QWidget*>(calDate) : cmdMenu[i - 1], cmdMenu[i]);
    for (QLabel* lb : {lblLogbuch, lblNavart}) {
        QPalette p = lb->palette();
        p.setColor(QPalette::Window, helmui::ToQColor(kGelb));
        lb->setPalette(p);
    }
    lblLogbuch->setGeometry(l.lblLogbuch);
    lblNavart->setGeometry(l.lblNavart);

    for (QFrame* f : fraView)
        f->setGeometry(l.seite);
    fraKopf->setGeometry(l.kopf);
    // The title gets the width that the date label leaves, so a longer date sentence shortens the
    // title.
    lblBuchtitel->setGeometry(12, 10, l.kopf.width() - l.lblDatum.width() - 30, 26);
    lblDatum->setGeometry(l.lblDatum);
    fraButton->setGeometry(l.knopfZeile);
    pbIcon->move(5, 5);
    pbWetterNeu->setGeometry(l.zeilenknopfNeu);
    pbWetterDel->setGeometry(l.zeilenknopfDel);
    pbNautikNeu->setGeometry(l.zeilenknopfNeu);
    pbNautikDel->setGeometry(l.zeilenknopfDel);
    gridNautik->setGeometry(l.gridListe);
    gridWetter->setGeometry(l.gridListe);
    gridTechnik1->setGeometry(l.gridTechnik1);
    gridTechnik2->setGeometry(l.gridTechnik2);
    memTechnik->setGeometry(l.memTechnik);
    lblTechnikKommentar->move(l.memTechnik.left(), l.memTechnik.top() - lblTechnikKommentar->height() - 3);
    pbTechnikSave->setGeometry(l.pbTechnikSave);
    memEreignisse->setGeometry(l.memEreignisse);
    pbEreignisseSave->setGeometry(l.pbEreignisseSave);
    // The mark keeps its place but is not drawn: over the events memo it is only a stray tick.
    LneEreignis->setGeometry(l.lneEreignis.left(), l.lneEreignis.top(), 1, l.lneEreignis.height());
    LneEreignis->hide();
    // For this client the pages for weather, technics and events as well as print and service have
    // no button; trip, nautical page, replay, statistics and close remain.
    if (clientApp() == 1)
        for (int i : {2, 3, 4, 7, 8})
            cmdMenu[i]->hide();
}

void frmLogbuch::zeigeLogbuchName()
{
    QString n = log_ ? log_->strDBName : QString();
    // Drops the last four characters, then the first four: "abcdName.xyz" becomes "abcdName" and
    // is shown as "Name". A name of eight characters or fewer gives an empty label.
    n.chop(4);
    lblLogbuch->setText(n.mid(4));
}

// The storage warning outranks the source: text 1941, white on red. Otherwise source 2 gives text
// 1326, source 1 gives 1327 and other values 1328, black on yellow. During a replay (status 1) the
// source can only come out as 1 or 0.
void frmLogbuch::zeigeNavart(bool speicherWarnung)
{
    if (!log_)
        return;
    // A replay is no receiver: meanwhile the label tells what the receiver delivers.
    const qint16 nav = log_->iLogStatus == 1 ? (log_->EmpfangGueltig() ? 1 : 0) : log_->NavDatenTyp();
    // The warning takes the label's place while it lasts (two lines are all the label holds).
    lblNavart->setText(text(speicherWarnung ? 1941 : nav == 2 ? 1326 : nav == 1 ? 1327 : 1328));
    QPalette p = lblNavart->palette();
    p.setColor(QPalette::Window, helmui::ToQColor(speicherWarnung ? kRot : kGelb));
    p.setColor(QPalette::WindowText, speicherWarnung ? Qt::white : Qt::black);
    lblNavart->setPalette(p);
}

void frmLogbuch::setzeSeitenIcon()
{
    const qint16 nr = SeitenIcon(aktiveSeite_, code1());
    // Zero means there is no icon for this page; the one shown before then stays.
    if (nr == 0)
        return;
    pbIcon->setPixmap(bild(nr));
    pbIcon->adjustSize();
}

void frmLogbuch::setLogbuch(clsZRM3Logbuch* log)
{
    // log must not be null, since it is used at once. The commands set below capture this pointer
    // and not log_, so binding another component has to set them anew, as happens here.
    log_ = log;
    befehle.fahrtStarten = [log] { return log->FahrtStarten(); };
    befehle.fahrtBeenden = [log] { log->FahrtBeenden(); };
    befehle.filmBeenden = [log] { log->FilmBeenden(); };
    // Only the active page's frame shows after the binding: the date change below fills the
    // page that is active now, and the page of the component follows.
    aktiveSeite_ = log->iActiveView >= 0 && log->iActiveView <= 3 ? log->iActiveView : 0;
    // If this raises a change, calDate_Change refreshes the date label and sets the component's
    // day to midnight. ShowDayPages at the end fills the page in either case.
    calDate->setText(log->dtLogbuchDatum.date().toString(QStringLiteral("dd.MM.yyyy")));
    zeigeLogbuchName();
    zeigeNavart();
    // Fixes that begin or end while the window is open change the label and the buttons, and
    // so does a recording that begins or ceases to fail to store its points.
    connect(log, &clsZRM3Logbuch::NavDatenTypGeaendert, this, &frmLogbuch::UpdateButtons, Qt::UniqueConnection);
    // UniqueConnection, here and above, keeps a repeated binding of the same component from
    // running UpdateButtons twice for one signal.
    connect(log, &clsZRM3Logbuch::SpeicherzustandGeaendert, this, &frmLogbuch::UpdateButtons, Qt::UniqueConnection);
    fpTT->SetUseTagProp(true);
    fpTT->SetBackColor(kGelb);
    const bool tipps = Global().cfg && Global().cfg->blnToolTip;
    fpTT->SetScanAllDescendants(tipps);
    fpTT->SetHideOnFocus(!tipps);
    fpTT->SetAutoScan(tipps ? 1 : 0);
    // With the lock set, cmdMenu_Click returns at once, so putting the buttons into their state
    // starts nothing. Status 2 or 3 shows button 0 pressed, a running trip, and status 1 shows
    // button 5 pressed, a replay.
    bMenuGesperrt = true;
    cmdMenu[0]->SetCellIndex(-1);
    cmdMenu[0]->SetValue(log->iLogStatus == 2 || log->iLogStatus == 3);
    cmdMenu[5]->SetCellIndex(-1);
    cmdMenu[5]->SetValue(log->iLogStatus == 1);
    for (int k = 1; k <= 4; ++k) {
        cmdMenu[k]->SetCellIndex(-1);
        // Page 0 belongs to button 1, so the pressed button is always the page number plus one.
        cmdMenu[k]->SetValue(k == aktiveSeite_ + 1);
    }
    setzeSeitenIcon();
    bMenuGesperrt = false;
    for (int i = 0; i < 4; ++i)
        fraView[i]->setVisible(i == aktiveSeite_);
    ShowDayPages();
}

// ---- pages --------------------------------------------------------------------------------------

void frmLogbuch::ShowDayPages()
{
    // Reloads only the active page, for the day in log_. Text on it that has not been saved is
    // replaced, so saving has to come before.
    if (!log_)
        return;
    pbNautikNeu->setVisible(aktiveSeite_ == 0);
    pbNautikDel->setVisible(aktiveSeite_ == 0);
    pbWetterNeu->setVisible(aktiveSeite_ == 1);
    pbWetterDel->setVisible(aktiveSeite_ == 1);
    // Setting the memos raises textChanged; with this flag the handlers do not take that for
    // typing and leave the changed marks alone.
    fuellt_ = true;
    switch (aktiveSeite_) {
    case 0: fuelleNautik(); break;
    case 1: fuelleWetter(); break;
    case 2: fuelleTechnik(); break;
    case 3: fuelleEreignisse(); break;
    default: break;
    }
    fuellt_ = false;
    if (aktiveSeite_ >= 0 && aktiveSeite_ <= 3)
        fraView[aktiveSeite_]->show();
    UpdateButtons();
}

// Rebuilds a list page from nothing: row 0 holds the headings, and the data rows follow in the
// order of zeilen. The first column is hidden.
void frmLogbuch::fuelleListe(helmui::FlexGrid* grid, const QList<QString>& koepfe,
                             const std::vector<SeitenZeile>& zeilen)
{
    grid->SetRedraw(false);
    grid->Clear();
    grid->SetCols(static_cast<int>(koepfe.size()));
    grid->SetRows(1);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    for (int c = 0; c < koepfe.size(); ++c)
        grid->SetTextMatrix(0, c, koepfe[c]);
    grid->SetCellFontBold(0, 0, true, 0, static_cast<int>(koepfe.size()) - 1);
    grid->SetAuswahl(helmui::FlexGrid::Auswahl::Zeile);
    grid->SetColHidden(0, true);
    for (const SeitenZeile& z : zeilen) {
        // The columns are joined with tabs, which AddItem spreads over the cells. The entry's id
        // goes into the row data, where OeffneEintrag and LoescheEintrag read it back.
        const int r = grid->AddItem(z.spalten.join(QLatin1Char('\t')));
        grid->SetRowData(r, z.id);
    }
    grid->SetRowHeight(0, 30);
    grid->AutoSize(0, grid->Cols() - 1);
    grid->SetExtendLastCol(true);
    grid->SetRedraw(true);
}

void frmLogbuch::fuelleNautik()
{
    lblBuchtitel->setText(text(1320));
    std::vector<SeitenZeile> zeilen;
    LeseNautik(log_->conLog, log_->dtLogbuchDatum.date(), zeilen);
    QList<QString> koepfe;
    for (qint32 k : NautikKoepfe())
        koepfe << text(k);
    fuelleListe(gridNautik, koepfe, zeilen);
    // Column settings follow fuelleListe, which clears the grid and sets its columns anew.
    gridNautik->SetColAlignment(5, Qt::AlignCenter);
    gridNautik->SetColAlignment(6, Qt::AlignCenter);
    gridNautik->SetColHidden(7, clientApp() == 1);
}

void frmLogbuch::fuelleWetter()
{
    lblBuchtitel->setText(text(1321));
    std::vector<SeitenZeile> zeilen;
    LeseWetter(log_->conLog, log_->dtLogbuchDatum.date(), zeilen);
    QList<QString> koepfe;
    for (qint32 k : WetterKoepfe())
        koepfe << text(k);
    fuelleListe(gridWetter, koepfe, zeilen);
}

// Works in two passes: first it builds both grids empty and collects the keys of the fuel rows in
// seite, then LeseTechnik fills seite for the day and the values are written into the cells.
void frmLogbuch::fuelleTechnik()
{
    lblBuchtitel->setText(text(1322));
    helmui::FlexGrid* g1 = gridTechnik1;
    g1->SetRedraw(false);
    g1->Clear();
    g1->SetCols(2);
    g1->SetRows(13);
    g1->SetFixedRows(1);
    g1->SetFixedCols(1);
    g1->SetTextMatrix(0, 0, text(1441));
    g1->SetCellFontBold(0, 0, true);
    g1->SetRowHeight(0, 25);
    for (int r = 1; r <= 12; ++r) {
        // Row 0 is the heading, so row r shows checklist item r - 1; technikAusFenster uses the
        // same offset when it reads the checks back.
        g1->SetTextMatrix(r, 0, text(Checkliste()[static_cast<size_t>(r - 1)].text));
        g1->SetCellCheck(r, 1, helmui::ZellenCheck::Nein);
        g1->SetRowHeight(r, 21);
    }
    g1->SetEditable(false);
    g1->SetAuswahl(helmui::FlexGrid::Auswahl::Zelle);
    g1->AutoSize(0, 1);
    // The text column takes the grid's width less 28: 24 for the check column and 4 to spare.
    g1->SetColWidth(0, g1->width() - 28);
    g1->SetColWidth(1, 24);
    g1->resize(g1->width(), kChecklisteHoehe);

    helmui::FlexGrid* g2 = gridTechnik2;
    g2->SetRedraw(false);
    g2->Clear();
    g2->SetCols(5);
    g2->SetRows(1);
    g2->SetFixedRows(1);
    g2->SetFixedCols(1);
    for (int c = 1; c <= 4; ++c) {
        // Columns 1 to 4 take texts 1369 to 1372, in which "#p" marks a line break. The heading
        // row is 40 high to hold such texts.
        QString kopf = text(1368 + c);
        kopf.replace(QStringLiteral("#p"), QStringLiteral("\n"));
        g2->SetTextMatrix(0, c, kopf);
    }
    g2->SetColAlignment(4, Qt::AlignLeft | Qt::AlignVCenter);
    g2->SetRowHeight(0, 40);
    g2->SetCellFontBold(0, 0, true, 0, 4);
    TechnikSeite seite;
    for (int m = 0; m < 7; ++m) {
        // Media absent from the boat's data get no row, so row and medium number can differ: with
        // only media 0 and 3 present, they stand in rows 1 and 2. That is why each row keeps its
        // key in the row data.
        if (!log_->oBootdaten.Medium(m))
            continue;
        const int r = g2->AddItem(text(MediumText(m)));
        g2->SetRowData(r, clsBootdaten::MediumSchluessel()[static_cast<size_t>(m)]);
        g2->SetRowHeight(r, 25);
        // Added in step with the grid rows, so entry i of seite.medien always belongs to row i +
        // 1. The value loop further down relies on this.
        seite.medien.push_back({clsBootdaten::MediumSchluessel()[static_cast<size_t>(m)], {}});
    }
    g2->SetAuswahl(helmui::FlexGrid::Auswahl::Zelle);
    g2->SetEditable(true);
    g2->AutoSize(0, 4);
    // The height follows the number of media: 40 for the heading, 25 per row and 5 to spare, so
    // three media give 120 pixels.
    g2->resize(g2->width(), 40 + 25 * (g2->Rows() - 1) + 5);

    // Uses the checklist's height, so it has to come after g1 has been resized.
    const auto t = LayoutTechnikMemo(layout_, g1->height(), lblTechnikKommentar->height());
    memTechnik->setGeometry(t.memTechnik);
    lblTechnikKommentar->move(t.lblKommentar);
    memTechnik->setPlainText(QString());

    LeseTechnik(log_->conLog, log_->dtLogbuchDatum.date(), seite);
    for (int r = 1; r <= 12; ++r)
        g1->SetCellCheck(r, 1, seite.checks[static_cast<size_t>(r - 1)] ? helmui::ZellenCheck::Ja
                                                                        : helmui::ZellenCheck::Nein);
    for (size_t i = 0; i < seite.medien.size(); ++i)
        for (int c = 1; c <= 4; ++c)
            g2->SetTextMatrix(static_cast<int>(i) + 1, c, seite.medien[i].werte[static_cast<size_t>(c - 1)]);
    memTechnik->setPlainText(seite.kommentar);
    // The controls now show what was read, so nothing is left to save.
    bTechnikGeaendert = false;
    g1->SetRedraw(true);
    g2->SetRedraw(true);
}

void frmLogbuch::fuelleEreignisse()
{
    lblBuchtitel->setText(text(1323));
    memEreignisse->setPlainText(QString());
    QString t;
    LeseEreignisse(log_->conLog, log_->dtLogbuchDatum.date(), t);
    memEreignisse->setPlainText(t);
    bEreignisseGeaendert = false;
}

void frmLogbuch::UpdateButtons()
{
    // Collects the state of component and grids, leaves the decisions to the free function of the
    // same name and applies its result. It also runs on signals of the component, so it must not
    // depend on a user action.
    if (!log_)
        return;
    KnopfZustandEingabe e;
    // While a replay runs nothing is fed for a recording or a nautical entry (its records are
    // not the boat's position).
    e.navDatenTyp = log_->iLogStatus == 1 ? 0 : log_->NavDatenTyp();
    e.iLogStatus = log_->iLogStatus;
    e.code1 = code1();
    cmdMenu[0]->SetCellIndex(-1);
    // The pressed state of button 0 is an input to the decision, so callers that release the
    // button do so before calling this.
    e.knopf0Gedrueckt = cmdMenu[0]->Value();
    // A grid holding only its heading counts as empty: with one row and one fixed row, 1 > 1 is
    // false.
    e.nautikHatZeilen = gridNautik->Rows() > gridNautik->FixedRows();
    e.wetterHatZeilen = gridWetter->Rows() > gridWetter->FixedRows();
    e.speicherGestoert = log_->SpeicherungGestoert();
    // The namespace is needed: without it the name would mean this method, which takes no
    // argument.
    const KnopfZustand z = zrm3logbuch::UpdateButtons(e);
    zeigeNavart(z.speicherWarnung);
    pbNautikNeu->SetEnabled(z.nautikNeu);
    pbNautikDel->SetEnabled(z.nautikDel);
    pbWetterDel->SetEnabled(z.wetterDel);
    modZRMConst::SetButtonCellState(*cmdMenu[8], -1, z.knopf8);
    cmdMenu[8]->SetPicture(bild(z.knopf8Bild));
    modZRMConst::SetButtonCellState(*cmdMenu[0], -1, z.knopf0);
    calDate->setEnabled(z.datum);
    modZRMConst::SetButtonCellState(*cmdMenu[5], -1, z.knopf5);
    // Without a value the picture of button 5 stays as it is.
    if (z.knopf5Bild) {
        cmdMenu[5]->SetCellIndex(z.knopf5Ganz ? -1 : 0);
        cmdMenu[5]->SetPicture(bild(*z.knopf5Bild));
    }
    cmdMenu[0]->SetCellIndex(0);
    cmdMenu[0]->SetPicture(bild(z.knopf0Bild));
    cmdMenu[0]->SetText(text(z.knopf0Text));
    cmdMenu[0]->SetForeColor(z.knopf0Farbe);
}

// ---- saving -------------------------------------------------------------------------------------

TechnikSeite frmLogbuch::technikAusFenster() const
{
    TechnikSeite s;
    // Item r - 1 belongs to row r, as in fuelleTechnik. The limit by Rows() covers a grid that has
    // not been filled yet; its checks then keep their defaults.
    for (int r = 1; r <= 12 && r < gridTechnik1->Rows(); ++r)
        s.checks[static_cast<size_t>(r - 1)] = gridTechnik1->CellCheck(r, 1) == helmui::ZellenCheck::Ja;
    for (int r = gridTechnik2->FixedRows(); r < gridTechnik2->Rows(); ++r) {
        TechnikSeite::Medium m;
        // The key comes from the row data and not from the row number, because absent media have
        // no row.
        m.schluessel = gridTechnik2->RowData(r).toString();
        for (int c = 1; c <= 4; ++c)
            m.werte[static_cast<size_t>(c - 1)] = gridTechnik2->TextMatrix(r, c);
        s.medien.push_back(m);
    }
    s.kommentar = memTechnik->toPlainText();
    return s;
}

void frmLogbuch::SaveTechnik()
{
    if (!log_)
        return;
    // Stores the whole page at once, checks, fuel values and remark, whichever of them caused the
    // save. On failure the changed mark stays, so SpeichereOffenes tries again later.
    SpeicherFehler f;
    if (!SpeichereTechnik(log_->conLog, log_->dtLogbuchDatum.date(), technikAusFenster(),
                          QDateTime::currentDateTime(), f)) {
        Meldung(QMessageBox::Critical, FehlerText(1331, kModul, f.nummer, f.text), ApplTitle());
        return;
    }
    bTechnikGeaendert = false;
}

void frmLogbuch::SaveEvents()
{
    if (!log_)
        return;
    SpeicherFehler f;
    if (!SpeichereEreignisse(log_->conLog, log_->dtLogbuchDatum.date(), memEreignisse->toPlainText(),
                             QDateTime::currentDateTime(), f)) {
        Meldung(QMessageBox::Critical, FehlerText(1331, kModul, f.nummer, f.text), ApplTitle());
        return;
    }
    // Cleared only after success; pbEreignisseSave_Click reads this mark to learn how the save
    // went, as nothing is returned.
    bEreignisseGeaendert = false;
}

void frmLogbuch::pbEreignisseSave_Click()
{
    QApplication::beep();
    SaveEvents();
    // After a failed save the typed text and its flag stay.
    if (!bEreignisseGeaendert)
        ShowDayPages();
}

void frmLogbuch::pbTechnikSave_Click() { SaveTechnik(); }

void frmLogbuch::SpeichereOffenes()
{
    // An open fuel edit goes first: committing it saves the whole technical page and, on success,
    // clears bTechnikGeaendert, so the next step has nothing left to do. The day in log_ must
    // still be the one the edits belong to.
    if (treibstoffDelegate_->editor())
        treibstoffDelegate_->beenden();
    if (bTechnikGeaendert)
        SaveTechnik();
    if (bEreignisseGeaendert)
        pbEreignisseSave_Click();
}

bool frmLogbuch::TreibstoffEditPruefen(const QString& t)
{
    // A text of exactly kTreibstoffLaenge characters is accepted. The message below takes the
    // focus from the editor, but with the reason of a window change, which the delegate's filter
    // passes over, so the check does not start again.
    if (t.size() <= kTreibstoffLaenge)
        return true;
    QString m = text(1334);
    m.replace(QStringLiteral("%1"), QString::number(kTreibstoffLaenge));
    Meldung(QMessageBox::Warning, m, ApplTitle());
    return false;
}

QWidget* frmLogbuch::TreibstoffEditor() const { return treibstoffDelegate_->editor(); }

void frmLogbuch::treibstoffAngenommen() { SaveTechnik(); }

// ---- entries ------------------------------------------------------------------------------------

void frmLogbuch::NeuerEintrag(bool nautik)
{
    if (!log_)
        return;
    const auto& f = nautik ? LogbuchFabrik().nautik : LogbuchFabrik().wetter;
    // -1 stands in the place of an entry's id. The page is read again afterwards, whatever the
    // call has done.
    if (f)
        f(*log_, -1);
    ShowDayPages();
}

void frmLogbuch::OeffneEintrag(bool nautik, int row)
{
    helmui::FlexGrid* g = nautik ? gridNautik : gridWetter;
    // Ignores the heading row and rows outside the grid, so the row data read below belongs to an
    // entry.
    if (!log_ || row < g->FixedRows() || row >= g->Rows())
        return;
    g->SetRow(row);
    const auto& f = nautik ? LogbuchFabrik().nautik : LogbuchFabrik().wetter;
    if (f)
        f(*log_, g->RowData(row).toLongLong());
    ShowDayPages();
}

void frmLogbuch::LoescheEintrag(bool nautik)
{
    helmui::FlexGrid* g = nautik ? gridNautik : gridWetter;
    const int row = g->Row();
    // Nothing is deleted when no data row is current or when only the heading exists.
    if (!log_ || row < g->FixedRows() || g->Rows() < 2)
        return;
    // Read before the question, so the answer applies to the entry that was current at the click.
    const qint64 id = g->RowData(row).toLongLong();
    if (!frage(text(1333), ApplTitle()))
        return;
    SpeicherFehler f;
    if (!zrm3logbuch::LoescheEintrag(log_->conLog, nautik, id, f))
        Meldung(QMessageBox::Critical, FehlerText(1707, kModul, f.nummer, f.text), ApplTitle());
    // Runs after a failed deletion too, so the list shows what the database really holds.
    ShowDayPages();
}

// ---- commands -----------------------------------------------------------------------------------

void frmLogbuch::schliessen() { done(0); }

// QDialog's accept and reject also end here, so closing by those ways saves open edits as well.
// The active page is left in the component, where setLogbuch finds it at the next opening.
void frmLogbuch::done(int r)
{
    SpeichereOffenes();
    if (log_)
        log_->iActiveView = static_cast<qint16>(aktiveSeite_);
    QDialog::done(r);
}

void frmLogbuch::cmdMenu_Click(int index)
{
    if (bMenuGesperrt || !log_ || index < 0 || index > 9)
        return;
    helmui::fpBtn* b = cmdMenu[index];
    b->SetCellIndex(-1);
    // A two-state button has already changed when the click arrives, so this is the new state:
    // true asks to start or select, false to end.
    const bool gedrueckt = b->Value();
    // Brings a pressed button back up when its command could not be carried out. The lock keeps
    // this from being handled as a click that ends something.
    auto loslassen = [this, b] {
        bMenuGesperrt = true;
        b->SetCellIndex(-1);
        b->SetValue(false);
        bMenuGesperrt = false;
    };
    switch (index) {
    case 0:
        if (gedrueckt) {
            // Without a valid position no trip starts; the button comes up again and nothing is
            // saved or closed.
            if (!log_->bGPSGueltig) {
                Meldung(QMessageBox::Information, text(1332), text(524));
                loslassen();
                UpdateButtons();
                return;
            }
            SpeichereOffenes();
            // Only a start that reports success closes the window. An empty command counts as a
            // failure.
            if (befehle.fahrtStarten && befehle.fahrtStarten()) {
                ShowDayPages();
                schliessen();
                return;
            }
            // Nothing records: the button and the states say so, and the next press tries again.
            loslassen();
            UpdateButtons();
        } else if (log_->iLogStatus == 2 || log_->iLogStatus == 3) {
            SpeichereOffenes();
            if (befehle.fahrtBeenden)
                befehle.fahrtBeenden();
            ShowDayPages();
            schliessen();
        }
        return;
    case 1:
    case 2:
    case 3:
    case 4: {
        if (!gedrueckt) {
            // A page button already down stays down: the page does not change.
            if (index == aktiveSeite_ + 1) {
                bMenuGesperrt = true;
                b->SetValue(true);
                bMenuGesperrt = false;
            }
            return;
        }
        // Has to precede the change of page: the edits are read from the controls, and the event
        // save refills the page that is active at that moment.
        SpeichereOffenes();
        bMenuGesperrt = true;
        // Makes buttons 1 to 4 act as a group with one pressed. The lock keeps the release of the
        // others from being handled as clicks.
        for (int k = 1; k <= 4; ++k)
            if (k != index) {
                cmdMenu[k]->SetCellIndex(-1);
                cmdMenu[k]->SetValue(false);
            }
        bMenuGesperrt = false;
        if (aktiveSeite_ >= 0 && aktiveSeite_ <= 3)
            fraView[aktiveSeite_]->hide();
        aktiveSeite_ = index - 1;
        ShowDayPages();
        fraView[aktiveSeite_]->show();
        setzeSeitenIcon();
        return;
    }
    case 5:
        if (gedrueckt) {
            SpeichereOffenes();
            std::optional<QDateTime> start;
            if (LogbuchFabrik().filmStartDialog)
                start = LogbuchFabrik().filmStartDialog(*log_);
            // No value means that no start was chosen, or that there is no dialog to choose one;
            // day and page stay unchanged.
            if (!start) {
                loslassen();
                UpdateButtons();
                return;
            }
            dtFilmstart = *start;
            // Set before the date field, so calDate_Change finds the same day and does not save
            // again. That handler then resets the component's day to midnight, so the start's time
            // of day is passed on through dtFilmstart.
            log_->dtLogbuchDatum = dtFilmstart;
            calDate->setText(dtFilmstart.date().toString(QStringLiteral("dd.MM.yyyy")));
            if (LogbuchFabrik().filmStarten && LogbuchFabrik().filmStarten(*log_, dtFilmstart)) {
                schliessen();
                return;
            }
            loslassen();
            UpdateButtons();
        } else if (log_->iLogStatus == 1) {
            if (befehle.filmBeenden)
                befehle.filmBeenden();
            ShowDayPages();
        }
        return;
    case 6:
        SpeichereOffenes();
        if (LogbuchFabrik().statistik)
            LogbuchFabrik().statistik(*log_);
        return;
    case 7:
        SpeichereOffenes();
        if (LogbuchFabrik().drucken)
            LogbuchFabrik().drucken(*this, *log_);
        return;
    case 8:
        SpeichereOffenes();
        if (LogbuchFabrik().service)
            LogbuchFabrik().service(*log_);
        zeigeLogbuchName();
        // The dialog may have set another day: the field shows the day the pages show.
        calDate->setText(log_->dtLogbuchDatum.date().toString(QStringLiteral("dd.MM.yyyy")));
        return;
    case 9:
        schliessen();
        return;
    default:
        return;
    }
}

void frmLogbuch::calDate_Change()
{
    if (!log_)
        return;
    const QDate tag = calDate->date();
    if (!tag.isValid())
        return;
    // Open edits belong to the day still in log_, so they are saved before the next statement
    // replaces it. If the day stays the same, nothing needs saving here.
    if (tag != log_->dtLogbuchDatum.date())
        SpeichereOffenes();
    log_->dtLogbuchDatum = QDateTime(tag, QTime(0, 0));
    const int wochentag = tag.dayOfWeek();  // Monday 1 .. Sunday 7
    const bool heute = tag == QDate::currentDate();
    QString t = text(heute ? 1324 : 1325);
    // The weekday names are texts 1449 for Monday to 1455 for Sunday; the chosen name replaces %1
    // in the sentence.
    t.replace(QStringLiteral("%1"), text(1448 + wochentag));
    // The date field stands in the menu column, apart from the header: the header's sentence
    // ends with the day itself.
    lblDatum->setText(t + QLatin1Char(' ') + tag.toString(QStringLiteral("dd.MM.yyyy")));
    setzeFarbe(lblDatum, heute ? kBlau : kRot);
    ShowDayPages();
}

void frmLogbuch::calDate_Spin(int code)
{
    SpeichereOffenes();
    const int schritt = helmui::DateTimeFieldRules::stepOf(code);
    // Codes that mean no step leave the date alone, though open edits have been saved by then.
    if (schritt == 0)
        return;
    // addDays carries over the ends of months and years. The new text reaches the pages through
    // calDate_Change.
    calDate->setText(calDate->date().addDays(schritt).toString(QStringLiteral("dd.MM.yyyy")));
}

bool frmLogbuch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == memEreignisse || watched == memTechnik)) {
        const auto grund = static_cast<QFocusEvent*>(event)->reason();
        // Leaving a memo for another control saves it at once, whether or not its changed mark is
        // set. Switching windows or opening a context menu is not leaving: the event save would
        // reload the text in the middle of typing.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            if (watched == memTechnik)
                SaveTechnik();
            else
                pbEreignisseSave_Click();
        }
    }
    // The event is passed on in every case, so the memo still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

}  // namespace zrm3logbuch
