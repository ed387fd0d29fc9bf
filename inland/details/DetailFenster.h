// The frame of the six object detail windows: the information panel across the top, a block of
// the object's own data below it, the back button at the bottom right. One active record of one
// point ("PunkteID = ? AND Aktiv <> 0", the lowest own key first), the picture buttons opening
// the picture window, the error box "<window>.ShowDaten". Calling contract: construct (the load
// step), Init, show modally on true, delete in every case; the back button hides the window.
#pragma once

#include "support/Database.h"

#include <QDialog>
#include <QFont>
#include <QString>

#include <functional>
#include <stdexcept>

class QLabel;
class clsZRM3Cfg;

namespace helmshell {
class IZRM3QGF;
}
namespace helmui {
class ucZRMButton;
}

namespace zrm3kanal {

class ucZRMKanInfo;
class clsZRM3Kanal;

// "Arial" 9.75, the font of the back button and of the fuel-station and weir windows.
QFont KleineSchrift();

// The frame of a fixed dialog that the windows' outer sizes include (pixels).
constexpr int kFensterRahmenBreite = 10;
constexpr int kFensterRahmenHoehe = 30;

// What the detail windows get from the inland component.
struct DetailUmgebung {
    const clsZRM3Cfg* cfg = nullptr;
    modHVX::ConnectionPtr con;
    helmshell::IZRM3QGF* qgf = nullptr;
    // Messages of the windows (title, text); message boxes without one.
    std::function<void(const QString& title, const QString& text)> meldung;
    // Shows a window modally; exec() without one. Tests record instead.
    std::function<void(QDialog& fenster)> zeigeModal;
};

// The configuration, the inland connection and the picture loader the inland component keeps.
DetailUmgebung DetailUmgebungVon(const clsZRM3Kanal& kanal);

class clsDetailFenster : public QDialog {
    Q_OBJECT
public:
    struct Art {
        const char* fenster;      // window name, the texts' module
        const char* fehlerTitel;  // name in the error box's title
        const char* tabelle;
        const char* schluessel;   // own key
        int captionText;
        int hoehe;                // outer height (px)
        bool telefone;            // phones and radio channel shown
    };

    clsDetailFenster(const DetailUmgebung& umgebung, const Art& art, QWidget* parent = nullptr);

    virtual bool Init(qint32 lngPunkteIDInit);

    qint32 lngPunkteID() const { return lngPunkteID_; }
    qint32 lngObjektID() const { return lngObjektID_; }
    QString strInfoText() const { return strInfoText_; }
    QString strBild1() const { return strBild1_; }
    QString strBild2() const { return strBild2_; }
    ucZRMKanInfo* Panel() const { return panel_; }
    helmui::ucZRMButton* pbBack() const { return pbBack_; }

protected:
    // A field of the record the window needs; a missing one ends ShowDaten in the error box.
    struct FeldFehlt : std::runtime_error {
        explicit FeldFehlt(const QString& f) : std::runtime_error(f.toStdString()), feld(f) {}
        QString feld;
    };
    QVariant feld(const modHVX::Recordset& rs, const char* name) const;
    QString feldText(const modHVX::Recordset& rs, const char* name) const;
    // A flag counts only when set; NULL counts as no.
    bool feldJa(const modHVX::Recordset& rs, const char* name) const;
    // A value label: the field's text, with the unit when it is not blank.
    void setzeWert(QLabel* l, const modHVX::Recordset& rs, const char* name, const QString& einheit) const;
    // A row of a data block: its title and its framed value field, level with each other.
    QLabel* datenZeile(QWidget* block, const char* titelName, int titelText, const char* wertName, int wertTop,
                       bool rechts);

    // The load step: theme, panel colour and captions, caption, back button; then the window's.
    void Form_Load();
    virtual void EigenesLaden() {}
    // Before the query (the harbour makes its icons visible).
    virtual void VorShowDaten() {}
    bool ShowDaten();
    // The condition and its values (the fuel station chooses by key).
    virtual QString Bedingung(QVariantList& werte) const;
    // The window's own fields, after the panel's.
    virtual void EigeneDaten(const modHVX::Recordset& rs) {}
    // Own key from the record (the fuel station keeps its own name for it).
    virtual void SetzeObjektID(qint32 id) { lngObjektID_ = id; }
    // Resize steps of the window after the panel and before/after the back button.
    virtual int PanelAbstandUnten() const { return 100; }
    virtual void LayoutBlock() {}
    virtual void LayoutEigen() {}
    void resizeEvent(QResizeEvent* e) override;
    void Layout();

    void ZeigeModal(QDialog& fenster) const;
    // A message box: critical for the error report, information otherwise.
    void Meldung(const QString& title, const QString& text, bool kritisch = true) const;
    void ZeigeBild(const QString& strBildname);
    QString Text(int id) const;
    int AussenBreite() const { return width() + kFensterRahmenBreite; }

    DetailUmgebung umgebung_;
    Art art_;
    qint32 lngPunkteID_ = -1;
    qint32 lngObjektID_ = -1;
    QString strInfoText_, strBild1_, strBild2_;
    ucZRMKanInfo* panel_;
    helmui::ucZRMButton* pbBack_;
};

}  // namespace zrm3kanal
