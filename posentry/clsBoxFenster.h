// The common part of the entry windows with rows of one-character boxes: it creates the boxes,
// passes typed characters and keys to the box model, shows the model's texts and focus, and
// runs the window's OK and cancel actions (OK and cancel buttons, Esc released, a close
// request from the window frame).
#pragma once

#include "posentry/clsZeichenfelder.h"

#include <QDialog>

#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class clsZRM3Cfg;

namespace helmui {
class ucZRMButton;
}

namespace modPosEntry {

// Window measures are laid out in twips, 15 to a pixel.
constexpr int Px(int twips) { return (twips + 7) / 15; }

// A label placed in twips.
QLabel* TwipsLabel(const QString& text, int links, int oben, int breite, int hoehe,
                   QWidget* parent);

class clsBoxFenster : public QDialog {
    Q_OBJECT
public:
    ~clsBoxFenster() override;
    // Where a rejection message goes (title, text). Default: a message box with an exclamation
    // icon and a single OK button; the window stays open.
    using Meldung = std::function<void(const QString& titel, const QString& text)>;
    void setMeldungsAnzeige(Meldung anzeige) { meldung_ = std::move(anzeige); }

    QLineEdit* box(Feld zeile, int index) const;
    helmui::ucZRMButton* okButton() const { return pbOk_; }
    helmui::ucZRMButton* abbrechenButton() const { return pbCancel_; }
    // The widget that stands for a focus target of the model (nullptr when there is none).
    QWidget* widgetFuer(Fokus ziel) const;

protected:
    clsBoxFenster(const QString& fensterName, QWidget* parent);

    // The box model of the window; set first in the derived window's constructor.
    void verbinde(clsZeichenfelder& felder) { felder_ = &felder; }

    // The boxes of a row at the given left positions (twips, one per box) and top.
    void baueZeile(Feld zeile, std::initializer_list<int> linksTwips, int obenTwips);
    void baueButtons(int okLinks, int okOben, int okBreite, int okHoehe, int abLinks, int abOben,
                     int abBreite, int abHoehe);
    // Sets the tab order of the widgets as listed (a button takes its inner button's place).
    void tabFolge(std::initializer_list<QWidget*> widgets);
    // A further widget that can hold the focus and stands for a model target.
    void registriere(QWidget* widget, Fokus ziel);
    // Texts, visibility and focus of the boxes from the model.
    void zeigeModell();
    // Shows text `nummer` under the title 1101.
    void zeigeMeldung(int nummer);
    // Caption 500, button texts 400 and 401, and the edition on both buttons.
    void setzeGrundtexte(clsZRM3Cfg* cfg);
    QString text(int nummer) const;

    virtual void okAktion() = 0;
    virtual void abbrechenAktion() = 0;

    // A close request from the window frame is refused and counts as cancel.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    clsZRM3Cfg* cfg_ = nullptr;

private:
    void beiFokuswechsel(QWidget* alt, QWidget* neu);
    bool boxTaste(Fokus box, QKeyEvent* e);

    clsZeichenfelder* felder_ = nullptr;
    QString fensterName_;
    std::map<std::pair<Feld, int>, QLineEdit*> boxen_;
    std::vector<std::pair<QWidget*, Fokus>> ziele_;
    helmui::ucZRMButton* pbOk_ = nullptr;
    helmui::ucZRMButton* pbCancel_ = nullptr;
    Meldung meldung_;
};

}  // namespace modPosEntry
