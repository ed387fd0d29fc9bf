// What the route and waypoint dialogs share: the objects they are given (configuration object,
// chart automat, GPS component, the waypoint and route database, the main window's automatic
// sending fields, message routing and the yes/no question), and a dialog base that reads the
// dialog's texts, formats it in the colour theme, gives its menu buttons the client code and
// the button face, and makes Esc (on its release, wherever the focus is) its cancel.
#pragma once

#include "main/routes/RouteObjectEnv.h"
#include "support/Database.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class clsZRM3Cfg;
namespace helmui {
class ucZRMButton;
}
namespace helmshell {
class IKartenautomat;
class IZRM3Gps;
}  // namespace helmshell

namespace routes {

struct RouteDialogEnv {
    // Configuration object, chart automat, messages and question; also what the dialogs' own
    // route and waypoint objects are made with.
    RouteObjectEnv objects;
    helmshell::IZRM3Gps* gps = nullptr;
    modHVX::ConnectionPtr con;  // the waypoint and route database
    // The main window's automatic sending of the active route point (-1 off / none).
    qint32* lngWPNummerImmerSenden = nullptr;
    qint32* lngWPNummerZuletztGesendet = nullptr;
};

// The hourglass pointer while the object lives.
struct Sanduhr {
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

// The current catalogue of the chart automat: its number and name; 0 and "" without one.
struct Katalog {
    qint32 nummer = 0;
    QString name;
};
Katalog AktuellerKatalog(helmshell::IKartenautomat* ka);

// The left edges of a row of n buttons of width w that fills the width between two margins
// of `rand`: the first at the margin, the gaps equal and rounded to whole pixels.
std::vector<int> ButtonReihe(int innenBreite, int rand, int n, int w);

class RouteDialog : public QDialog {
    Q_OBJECT
public:
    RouteDialog(const RouteDialogEnv& env, const QString& module, QWidget* parent,
                Qt::WindowFlags flags);

    const RouteDialogEnv& env() const { return env_; }
    // The dialog's text `id` (component "ZRM3", the dialog's module).
    QString text(int id) const;
    // A message box through the configuration object's routing (QMessageBox icon values).
    void melde(int icon, int titleId, const QString& message) const;
    void meldeMitTitel(int icon, const QString& title, const QString& message) const;
    // The program's title (the title of some messages).
    QString applTitle() const;
    // The edition's settings file ("" without a configuration object).
    QString iniDatei() const;
    // Remembers the numbers sent to the GPS device (keys of the section "GPS") in the settings
    // file, all in one write; when that fails, a box says so with the reason. false then.
    bool GpsNummernSpeichern(const std::vector<std::pair<QString, QString>>& werte) const;

protected:
    // Colour theme and key preview; call at the end of the derived constructor.
    void formatieren();
    // Client code and button face 543 for the buttons.
    void knoepfe(std::initializer_list<helmui::ucZRMButton*> buttons);
    // Esc released anywhere in the window (not the release of a key stroke that a window above or
    // an open list took).
    virtual void escape() {}

private:
    RouteDialogEnv env_;
    QString module_;
};

}  // namespace routes
