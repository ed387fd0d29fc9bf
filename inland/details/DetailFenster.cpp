/*
 * Fills a detail window from one database record and arranges its parts. Form_Load prepares
 * captions and buttons from the art_ description; Init then stores the point's key, lets ShowDaten
 * read the record and lays the window out. Derived windows join in through the virtual hooks,
 * which supply their own condition, fields and layout steps. The picture names read by ShowDaten
 * stay in members, where the picture buttons find them later. Init returns false when the query
 * fails, no record matches or a field is missing.
 */
#include "inland/details/DetailFenster.h"

#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "inland/details/DetailTexte.h"
#include "inland/details/KISBilder.h"
#include "inland/details/frmBild.h"
#include "inland/details/ucZRMKanInfo.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "inland/planning/modZRM3Kanal.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace zrm3kanal {

namespace {
// The error number of a field the record lacks (the data-access layer's "not in the collection").
constexpr int kFehlerFeldFehlt = 3265;
}  // namespace

DetailUmgebung DetailUmgebungVon(const clsZRM3Kanal& kanal)
{
    // meldung and zeigeModal stay empty here, so the windows fall back on message boxes and exec()
    // unless the caller sets them.
    DetailUmgebung u;
    u.cfg = kanal.objCfg();
    u.con = kanal.conKanalDatabase();
    u.qgf = kanal.objQGF();
    return u;
}

QFont KleineSchrift()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    return f;
}

clsDetailFenster::clsDetailFenster(const DetailUmgebung& umgebung, const Art& art, QWidget* parent)
    : QDialog(parent), umgebung_(umgebung), art_(art)
{
    // Text() uses the object name as the module of its texts, so it has to be set before the first
    // text is fetched.
    setObjectName(QString::fromLatin1(art.fenster));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 12));
    panel_ = new ucZRMKanInfo(this);
    panel_->setObjectName(QStringLiteral("ucZRMKanInfo"));
    panel_->SetCfg(umgebung_.cfg);
    panel_->ReadProperties({{QStringLiteral("Font"), QFont(QStringLiteral("Arial"), 12)}});
    pbBack_ = new helmui::ucZRMButton(this);
    pbBack_->setObjectName(QStringLiteral("pbBack"));
    pbBack_->SetButtonFont(KleineSchrift());
    connect(pbBack_, &helmui::ucZRMButton::Click, this, &QWidget::hide);
    // The name is read at the click, not now, so the buttons follow whatever record the last Init
    // loaded.
    connect(panel_, &ucZRMKanInfo::Bild1Click, this, [this] { ZeigeBild(strBild1_); });
    connect(panel_, &ucZRMKanInfo::Bild2Click, this, [this] { ZeigeBild(strBild2_); });
    // The sizes in art are outer ones: 760 less the frame of 10 leaves 750 for the inner width.
    resize(760 - kFensterRahmenBreite, art.hoehe - kFensterRahmenHoehe);
    new helmui::EscBeimLoslassen(this, [this] { reject(); });
}

QString clsDetailFenster::Text(int id) const
{
    return DetailText(umgebung_.cfg, objectName(), id);
}

// Calls virtual hooks, so it must run once the base constructor is done, at the earliest in the
// derived constructor; called from the base constructor, it would reach only the empty versions.
void clsDetailFenster::Form_Load()
{
    if (umgebung_.cfg)
        umgebung_.cfg->FormatForm(this);
    // Without a configuration the colour comes from theme 2.
    const helmui::OleColor back =
        umgebung_.cfg ? ZRM3Cfg::FormBackcolor(*umgebung_.cfg) : ZRM3Cfg::ColourThemeFor(2).FormBackcolor;
    panel_->SetBackcolor(back);
    setWindowTitle(EntferneAmpersand(Text(art_.captionText)));
    pbBack_->Format_Button(144, 35, true,
                           umgebung_.cfg ? umgebung_.cfg->ResourcePic(609) : clsZRM3Cfg::PictureByNumber(609), true, {});
    panel_->SetCaption_Bild1({});
    panel_->SetCaption_Bild2({});
    panel_->SetCaption_InfoText(Text(852));
    panel_->SetCaption_Telefon(Text(853));
    panel_->SetCaption_UKWKanal(Text(854));
    EigenesLaden();
    Layout();
}

bool clsDetailFenster::Init(qint32 lngPunkteIDInit)
{
    modHVX::ShowHourglass();
    lngPunkteID_ = lngPunkteIDInit;
    VorShowDaten();
    const bool ok = ShowDaten();
    if (ok) {
        move(40, 40);
        resize(760 - kFensterRahmenBreite, art_.hoehe - kFensterRahmenHoehe);
        // Called directly because resize() to the size the window already has brings no resize
        // event, and the new record may need other places.
        Layout();
    }
    modHVX::HideHourglass();
    return ok;
}

QString clsDetailFenster::Bedingung(QVariantList& werte) const
{
    // An override must supply one value for each question mark, in the same order.
    werte = {lngPunkteID_};
    return QStringLiteral("PunkteID = ? AND Aktiv <> 0");
}

QVariant clsDetailFenster::feld(const modHVX::Recordset& rs, const char* name) const
{
    const QString n = QString::fromLatin1(name);
    // Throwing lets ShowDaten handle a missing field in one place, however deep in EigeneDaten it
    // is noticed.
    if (!rs.HasField(n))
        throw FeldFehlt(n);
    return rs.Value(n);
}

QString clsDetailFenster::feldText(const modHVX::Recordset& rs, const char* name) const
{
    return modHVX::FieldText(feld(rs, name));
}

bool clsDetailFenster::feldJa(const modHVX::Recordset& rs, const char* name) const
{
    const QVariant v = feld(rs, name);
    return !v.isNull() && v.toLongLong() != 0;
}

void clsDetailFenster::setzeWert(QLabel* l, const modHVX::Recordset& rs, const char* name, const QString& einheit) const
{
    QString t = feldText(rs, name);
    // "12" with the unit " m" becomes "12 m", while an empty field stays empty instead of showing
    // a lone unit.
    if (!t.trimmed().isEmpty())
        t += einheit;
    l->setText(t);
}

QLabel* clsDetailFenster::datenZeile(QWidget* block, const char* titelName, int titelText, const char* wertName,
                                     int wertTop, bool rechts)
{
    // The title stands level with its field: in the field's row, its text centred as the
    // field's is.
    auto* titel = new QLabel(Text(titelText), block);
    titel->setObjectName(QString::fromLatin1(titelName));
    // Division by 15 turns twips into pixels: the title is 169 wide, the field 97, and both are 25
    // high.
    titel->setGeometry(0, wertTop / 15, 2535 / 15, 375 / 15);
    titel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* wert = new QLabel(block);
    wert->setObjectName(QString::fromLatin1(wertName));
    wert->setFrameShape(QFrame::Box);
    wert->setGeometry(0, wertTop / 15, 1455 / 15, 375 / 15);
    wert->setAlignment((rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return wert;
}

bool clsDetailFenster::ShowDaten()
{
    modHVX::RecordsetPtr rs;
    QVariantList werte;
    const QString bedingung = Bedingung(werte);
    if (!modHVX::ADO_Open_Recordset(umgebung_.con, rs, QString::fromLatin1(art_.tabelle), QStringLiteral("*"),
                                    bedingung, QString::fromLatin1(art_.schluessel), true, werte))
        return false;
    if (rs->Eof() || rs->Bof()) {
        // Every way out after a successful open closes the recordset, and a new early return must
        // do so too.
        modHVX::AdoCloseRecordset(rs, true);
        return false;
    }
    try {
        SetzeObjektID(static_cast<qint32>(feld(*rs, art_.schluessel).toLongLong()));
        panel_->SetText_Bezeichnung(feldText(*rs, "Bezeichnung"));
        // Trimmed before the test below, so a text of blanks alone counts as none; the picture
        // names are treated likewise.
        strInfoText_ = ObjektText(feldText(*rs, "InfoText")).trimmed();
        strBild1_ = feldText(*rs, "Bild1").trimmed();
        strBild2_ = feldText(*rs, "Bild2").trimmed();
        panel_->SetVisible_Bild1(!strBild1_.isEmpty());
        panel_->SetVisible_Bild2(!strBild2_.isEmpty());
        if (strInfoText_.isEmpty())
            panel_->SetVisible_InfoText(false);
        if (art_.telefone) {
            panel_->SetText_Telefon1(feldText(*rs, "Telefon1"));
            panel_->SetText_Telefon2(feldText(*rs, "Telefon2"));
            panel_->SetText_UKWKanal(feldText(*rs, "UKWKanal"));
        } else {
            panel_->SetVisible_Telefon1(false);
            panel_->SetVisible_Telefon2(false);
            panel_->SetVisible_UKWKanal(false);
        }
        panel_->SetText_InfoText(strInfoText_);
        // Runs inside the try block, so a field missing from a derived window's own data ends in
        // the same error box.
        EigeneDaten(*rs);
    } catch (const FeldFehlt& f) {
        // Closed before the message, since the box is modal and would otherwise hold the recordset
        // open until it is dismissed. The panel may be partly filled by now, which is why the
        // result is false.
        modHVX::AdoCloseRecordset(rs, true);
        Meldung(QString::fromLatin1(art_.fehlerTitel) + QStringLiteral(".ShowDaten"),
                QString::number(kFehlerFeldFehlt) + QStringLiteral("  ") + Text(1751).arg(f.feld));
        return false;
    }
    modHVX::AdoCloseRecordset(rs, true);
    return true;
}

void clsDetailFenster::Layout()
{
    // The limits are 570 by 420 inside the frame. On false nothing is moved in this pass.
    if (!modHVX::FormMindestgroesse(this, 580 - kFensterRahmenBreite, 450 - kFensterRahmenHoehe))
        return;
    panel_->setGeometry(5, 5, width() - 2 * 5, height() - PanelAbstandUnten());
    // Follows the panel, so the block can be placed by the panel's new geometry; LayoutEigen
    // likewise finds the back button already in place.
    LayoutBlock();
    pbBack_->move(width() - pbBack_->width() - 5, height() - pbBack_->height() - 10);
    LayoutEigen();
}

void clsDetailFenster::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Layout();
}

void clsDetailFenster::ZeigeModal(QDialog& fenster) const
{
    if (umgebung_.zeigeModal)
        umgebung_.zeigeModal(fenster);
    else
        fenster.exec();
}

void clsDetailFenster::Meldung(const QString& title, const QString& text, bool kritisch) const
{
    if (umgebung_.meldung) {
        umgebung_.meldung(title, text);
        return;
    }
    // A message box needs a QApplication; without one and without a meldung callback the message
    // is dropped.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // The method is const, but a message box wants a non-const parent.
    auto* eltern = const_cast<clsDetailFenster*>(this);
    if (kritisch)
        QMessageBox::critical(eltern, title, text);
    else
        QMessageBox::information(eltern, title, text);
}

void clsDetailFenster::ZeigeBild(const QString& strBildname)
{
    // The window lives only as long as this call, so a zeigeModal callback must not keep a pointer
    // to it.
    frmBild bild(umgebung_.cfg, umgebung_.qgf, this);
    const QString pfad = umgebung_.cfg ? KISBilderPfad(*umgebung_.cfg) : kKISBilder;
    if (bild.Init(panel_->Text_Bezeichnung(), strBildname, pfad))
        ZeigeModal(bild);
}

}  // namespace zrm3kanal
