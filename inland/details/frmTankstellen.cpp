/*
 * Shows one fuel station. Init stores the key and hands over to clsDetailFenster; the overrides
 * supply this window's share: Bedingung picks the row by key or point, EigeneDaten turns the
 * record into a fuel picture and a route text, LayoutBlock puts the picture frame under the panel.
 * The panel's button opens the route text.
 */
#include "inland/details/frmTankstellen.h"

#include "inland/planning/modZRM3Kanal.h"

#include "config/clsZRM3Cfg.h"
#include "inland/details/frmBild.h"
#include "inland/details/ucZRMKanInfo.h"
#include "support/controls/PictureBox.h"
#include "support/modHVX.h"

namespace zrm3kanal {

namespace {
const clsDetailFenster::Art kArt{"frmTankstellen", "frmTankstellen", "Tankstellen", "TankstellenID", 802, 420, true};
}  // namespace

frmTankstellen::frmTankstellen(const DetailUmgebung& umgebung, QWidget* parent) : clsDetailFenster(umgebung, kArt, parent)
{
    setFont(KleineSchrift());
    fraPic_ = new QWidget(this);
    fraPic_->setObjectName(QStringLiteral("fraPic"));
    fraPic_->resize(1455 / 15, 1095 / 15);
    picTankstelle_ = new helmui::PictureBox(fraPic_);
    picTankstelle_->setObjectName(QStringLiteral("picTankstelle"));
    picTankstelle_->setGeometry(120 / 15, 360 / 15, 525 / 15, 525 / 15);
    picTankstelle_->SetBackColor(helmui::kSysWindow);
    picAnLand_ = new helmui::PictureBox(fraPic_);
    picAnLand_->setObjectName(QStringLiteral("picAnLand"));
    picAnLand_->setGeometry(840 / 15, 360 / 15, 525 / 15, 525 / 15);
    picAnLand_->SetBackColor(helmui::kSysWindow);
    connect(panel_, &ucZRMKanInfo::ButtonClick, this, [this] {
        frmInfoText text(umgebung_.cfg, this);
        if (text.Init(panel_->Text_Bezeichnung(), strWegbeschreibung_))
            ZeigeModal(text);
    });
    Form_Load();
}

void frmTankstellen::EigenesLaden()
{
    panel_->SetCaption_Button(Text(862));
}

bool frmTankstellen::Init(qint32 lngPunkteIDInit)
{
    // A named variable, because the other overload takes its ids by non-const reference and a
    // literal -1 would not bind.
    qint32 keinSchluessel = -1;
    return Init(lngPunkteIDInit, keinSchluessel);
}

bool frmTankstellen::Init(qint32& lngPunkteIDInit, qint32& lngTankstellenIDInit)
{
    modHVX::ShowHourglass();
    if (lngPunkteIDInit == -1 && lngTankstellenIDInit == -1) {
        modHVX::HideHourglass();
        return false;
    }
    // Bedingung reads this key, so it is set first. The base call below stays qualified: a plain
    // one-argument Init would run the override above, which drops the key and calls back into this
    // method.
    lngObjektID_ = lngTankstellenIDInit;
    const bool ok = clsDetailFenster::Init(lngPunkteIDInit);
    return ok;
}

QString frmTankstellen::Bedingung(QVariantList& werte) const
{
    // The point counts only without a key: point 12 with key -1 takes the base condition, point 12
    // with key 7 gives TankstellenID = 7.
    if (lngPunkteID_ != -1 && lngObjektID_ == -1)
        return clsDetailFenster::Bedingung(werte);
    werte = {lngObjektID_};
    return QStringLiteral("TankstellenID = ? AND Aktiv <> 0");
}

void frmTankstellen::EigeneDaten(const modHVX::Recordset& rs)
{
    strWegbeschreibung_ = ObjektText(feldText(rs, "Wegbeschreibung")).trimmed();
    const bool benzin = feldJa(rs, "Benzin"), diesel = feldJa(rs, "Diesel");
    kraftstoffbild_ = benzin && diesel ? 221 : benzin ? 219 : diesel ? 220 : 0;
    picTankstelle_->SetPicture(kraftstoffbild_ == 0 ? QPixmap()
                               : umgebung_.cfg ? umgebung_.cfg->ResourcePic(static_cast<qint16>(kraftstoffbild_))
                                               : clsZRM3Cfg::PictureByNumber(kraftstoffbild_));
    // An empty pixmap measures 0 x 0 and would collapse the box.
    if (kraftstoffbild_ != 0)
        picTankstelle_->resize(picTankstelle_->Picture().size());
    // The on-land flag is read; no picture shows it.
    (void)feldJa(rs, "AnLand");
    if (!strWegbeschreibung_.isEmpty())
        panel_->SetVisible_Button(true);
}

void frmTankstellen::LayoutBlock()
{
    // MaxHeight is in twips, the added gap in pixels: y 10 and 3000 twips give 10 + 200 + 15 =
    // 225.
    fraPic_->move(panel_->x(), panel_->y() + panel_->MaxHeight() / 15 + 15);
}

}  // namespace zrm3kanal
