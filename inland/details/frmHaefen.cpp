/*
 * Shows one harbour: its facilities as icons in three group frames, a button to its fuel station
 * and one to its plan. The constructor creates the widgets and then starts the base class's
 * Form_Load; the rest are overrides of base class hooks. EigeneDaten takes plan, station number
 * and flags from the record, and LayoutEigen places frames and button by the sizes the icons and
 * the button have by then. The two click handlers use the plan and the number stored from the
 * record.
 */
#include "inland/details/frmHaefen.h"

#include "config/clsZRM3Cfg.h"
#include "inland/details/frmTankstellen.h"
#include "inland/details/ucZRMKanInfo.h"
#include "support/controls/PictureBox.h"
#include "support/controls/ucZRMButton.h"

#include <QGroupBox>
#include <QPainter>

namespace zrm3kanal {

namespace {

const clsDetailFenster::Art kArt{"frmHaefen", "frmHaefen", "Haefen", "HaefenID", 803, 490, true};

// The fourteen facilities: field, group (0 Am Steg, 1 Im Hafen, 2 Hafennähe), box, yes and no
// pictures.
struct Einrichtung {
    const char* feld;
    int gruppe;
    int box;
    int ja;
    int nein;
};
// The box number is the index into the group's array and decides the place in the frame; it must
// stay below 2, 9 and 3 for groups 0, 1 and 2, as nothing checks it. IH_Kran, for instance, goes
// to picIH_[4] with picture 210 for yes and 260 for no. Both numbers are stored because the usual
// distance of 50 doesn't hold for IH_Trockner (279, 280) and IH_Skipanlage (216, 278).
constexpr Einrichtung kEinrichtungen[] = {
    {"AS_wasser", 0, 0, 224, 274},          {"AS_strom", 0, 1, 218, 268},     {"IH_WC", 1, 0, 225, 275},
    {"IH_Dusche", 1, 1, 202, 252},          {"IH_Gastliegeplaetze", 1, 2, 212, 262},
    {"IH_Waschmaschine", 1, 3, 223, 273},   {"IH_Kran", 1, 4, 210, 260},      {"IH_Werft", 1, 5, 226, 276},
    {"IH_Restaurant", 1, 6, 214, 264},      {"IH_Trockner", 1, 7, 279, 280},  {"IH_Skipanlage", 1, 8, 216, 278},
    {"IN_Restaurant", 2, 0, 214, 264},      {"IN_Apotheke", 2, 1, 200, 250},  {"IN_Post", 2, 2, 213, 263},
};

}  // namespace

frmHaefen::frmHaefen(const DetailUmgebung& umgebung, QWidget* parent) : clsDetailFenster(umgebung, kArt, parent)
{
    auto rahmen = [this](const char* name, const QString& titel) {
        auto* f = new QGroupBox(titel, this);
        f->setObjectName(QString::fromLatin1(name));
        // The width of 100 is provisional; LayoutEigen sets the real one together with the
        // position.
        f->resize(100, 1215 / 15);
        return f;
    };
    fraFrameIH_ = rahmen("fraFrameIH", QStringLiteral("Im Hafen"));
    fraFrameIN_ = rahmen("fraFrameIN", QStringLiteral("Hafennähe"));
    fraFrameAS_ = rahmen("fraFrameAS", QStringLiteral("Am Steg"));
    auto box = [](QGroupBox* f, const QString& name) {
        auto* p = new helmui::PictureBox(f);
        p->setObjectName(name);
        // 35 pixels square, 32 below the frame's top. All boxes start at x 0 on top of each other
        // until LayoutEigen spreads them, and stay hidden until VorShowDaten.
        p->setGeometry(0, 480 / 15, 525 / 15, 525 / 15);
        p->SetBackColor(helmui::kSysWindow);
        p->hide();
        return p;
    };
    for (int i = 0; i < 9; ++i)
        picIH_[size_t(i)] = box(fraFrameIH_, QStringLiteral("picIH_%1").arg(i));
    for (int i = 0; i < 3; ++i)
        picIN_[size_t(i)] = box(fraFrameIN_, QStringLiteral("picIN_%1").arg(i));
    for (int i = 0; i < 2; ++i)
        picAS_[size_t(i)] = box(fraFrameAS_, QStringLiteral("picAS_%1").arg(i));
    pbTankstelle_ = new helmui::ucZRMButton(this);
    pbTankstelle_->setObjectName(QStringLiteral("pbTankstelle"));
    connect(pbTankstelle_, &helmui::ucZRMButton::Click, this, &frmHaefen::tankstelleKlick);
    // The plan's name is read at the click, so the button follows the record loaded last.
    connect(panel_, &ucZRMKanInfo::ButtonClick, this, [this] { ZeigeBild(strPlan_); });
    // Comes last, because the overrides work on the widgets created above. It also can't move into
    // the base constructor, from where virtual calls would not reach this class.
    Form_Load();
}

void frmHaefen::EigenesLaden()
{
    panel_->SetCaption_Button(Text(945));
    // Without a configuration the picture comes from the static lookup by number.
    const QPixmap pumpe = umgebung_.cfg ? umgebung_.cfg->ResourcePic(621) : clsZRM3Cfg::PictureByNumber(621);
    pbTankstelle_->Format_Button(47, 34, true, pumpe, false, {});
    pbTankstelle_->SetText({});
}

void frmHaefen::VorShowDaten()
{
    // Ends the hidden state the boxes have had since the constructor.
    for (auto* p : picIH_)
        p->show();
    for (auto* p : picIN_)
        p->show();
    for (auto* p : picAS_)
        p->show();
}

bool frmHaefen::ShowIcon(bool blnFlag, helmui::PictureBox& pic, int lngYes, int lngNo)
{
    const auto bild = [this](int id) {
        // The narrowing to 16 bits is harmless for the numbers of kEinrichtungen, the highest
        // being 280.
        return umgebung_.cfg ? umgebung_.cfg->ResourcePic(static_cast<qint16>(id)) : clsZRM3Cfg::PictureByNumber(id);
    };
    if (blnFlag) {
        // -1 means no picture number: the box keeps the picture it has and only takes its size. No
        // row of kEinrichtungen uses it.
        if (lngYes != -1)
            pic.SetPicture(bild(lngYes));
        pic.resize(pic.Picture().size());
        return true;
    }
    // A copy, so the line is drawn on this pixmap alone and the source picture stays as it was. If
    // it is null, the box is left untouched.
    QPixmap p = lngNo != -1 ? bild(lngNo) : pic.Picture();
    if (!p.isNull()) {
        // The pale symbol crossed out from near the top left to near the bottom right corner
        // (30 twips in from each).
        QPainter maler(&p);
        maler.setPen(QPen(QColor(200, 200, 200), 3, Qt::SolidLine));
        // On a picture of 35 by 35 pixels the line runs from (2, 2) to (33, 33).
        maler.drawLine(QPointF(2, 2), QPointF(p.width() - 2, p.height() - 2));
        // The painter has to let go of the pixmap before it is handed on.
        maler.end();
        pic.SetPicture(p);
        pic.resize(p.size());
    }
    return false;
}

void frmHaefen::EigeneDaten(const modHVX::Recordset& rs)
{
    strPlan_ = feldText(rs, "Plan").trimmed();
    bool zahl = false;
    const qlonglong id = feldText(rs, "TankstellenID").trimmed().toLongLong(&zahl);
    // An empty field or one that isn't a number gives -1, the mark for no fuel station, which also
    // hides the button below.
    lngTankstellenID_ = zahl ? static_cast<qint32>(id) : -1;
    panel_->SetVisible_Button(!strPlan_.isEmpty());
    pbTankstelle_->setVisible(lngTankstellenID_ != -1);
    for (const Einrichtung& e : kEinrichtungen) {
        helmui::PictureBox* p = e.gruppe == 0 ? picAS_[size_t(e.box)] : e.gruppe == 1 ? picIH_[size_t(e.box)]
                                                                                       : picIN_[size_t(e.box)];
        ShowIcon(feldJa(rs, e.feld), *p, e.ja, e.nein);
    }
}

void frmHaefen::LayoutEigen()
{
    const QPixmap pumpe = umgebung_.cfg ? umgebung_.cfg->ResourcePic(621) : clsZRM3Cfg::PictureByNumber(621);
    // Formatted again before its width is measured for the row.
    pbTankstelle_->Format_Button(47, 34, true, pumpe, false, {});
    reihe_.fensterBreite = Px(AussenBreite());
    // The first icon's width stands for all of them.
    reihe_.iconBreite = Px(picIH_[0]->width());
    reihe_.tankBreite = Px(pbTankstelle_->width());
    // isHidden rather than isVisible: the latter is false for every child as long as the window
    // itself isn't shown, and the button would then get no room.
    reihe_.tankSichtbar = !pbTankstelle_->isHidden();
    reihe_.Berechne(Px(panel_->x()));
    // The boxes are children of their frames, so the same offsets serve all three groups.
    const auto lefts = [this](const auto& boxen) {
        for (size_t i = 0; i < boxen.size(); ++i)
            boxen[i]->move(reihe_.IconLeft(int(i)) / kTwipsProPixel, 480 / kTwipsProPixel);
    };
    lefts(picAS_);
    lefts(picIN_);
    lefts(picIH_);
    // MaxHeight is in twips, the rest in pixels: a panel at y 5 with 3000 twips, at 15 to the
    // pixel, gives 5 + 200 + 15 = 220.
    const int top = panel_->y() + panel_->MaxHeight() / kTwipsProPixel + 15;
    fraFrameIH_->setGeometry(reihe_.leftIH / kTwipsProPixel, top, reihe_.breiteIH / kTwipsProPixel, 1215 / kTwipsProPixel);
    fraFrameIN_->setGeometry(reihe_.leftIN / kTwipsProPixel, top, reihe_.breiteIN / kTwipsProPixel, 1215 / kTwipsProPixel);
    fraFrameAS_->setGeometry(reihe_.leftAS / kTwipsProPixel, top, reihe_.breiteAS / kTwipsProPixel, 1215 / kTwipsProPixel);
    // Centred on the frames' height: with a frame of 81 pixels and a button of 34 it stands 23
    // below their top. The frame must be placed first.
    pbTankstelle_->move(reihe_.leftTank / kTwipsProPixel,
                        fraFrameIH_->y() + (fraFrameIH_->height() - pbTankstelle_->height()) / 2);
}

void frmHaefen::tankstelleKlick()
{
    frmTankstellen tank(umgebung_, this);
    // Init gets local variables, so the stored number of the harbour isn't the one handed over.
    qint32 punkt = -1, schluessel = lngTankstellenID_;
    if (tank.Init(punkt, schluessel))
        ZeigeModal(tank);
    else
        // A missing or inactive fuel station is said, not passed over in silence.
        Meldung(windowTitle(), Text(834), false);
}

}  // namespace zrm3kanal
