/*
 * Runs the dialog that exchanges waypoints and routes with a chosen folder, using wegpunkt/wp.txt
 * and the files in routen/ below it. The check boxes choose a direction, and export and import
 * exclude each other; each click refills the two shared lists, from the database for an export and
 * from the folder for an import. The two buttons then act on the checked kinds through the
 * dialog's own clsRoute and clsWegpunkt, waypoints before routes. During an import routenDateien_
 * holds the file name for each row of listRoute, so the two must be filled and cleared together.
 */
#include "main/routes/frmImportExport.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/clsZRM3Cfg.h"
#include "main/routes/clsRoute.h"
#include "main/routes/clsWegpunkt.h"
#include "support/controls/VolumeFolderView.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"
#include "support/modZRMConst.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QStorageInfo>
#include <QStringDecoder>

#include <algorithm>

namespace routes {

namespace {

// The export's own messages on a route that is not written, and its count.
constexpr int kRouteOhnePunkte = 1920;
// In this text and the next two, %1 stands for the route's name.
constexpr int kRouteZuLang = 1921;
constexpr int kRouteNichtGeladen = 1922;
constexpr int kRouteNichtGeschrieben = 1923;
// Here %1 is the number of routes written and %2 the number chosen.
constexpr int kRoutenGeschrieben = 1924;

// The prefixes end in a slash so that "/mntx" doesn't match; the second test adds the slash to the
// root and so accepts "/mnt" itself.
bool Wechselmedium(const QString& root)
{
    for (const char* p : {"/media/", "/run/media/", "/mnt/"})
        if (root.startsWith(QLatin1String(p)) || root + QLatin1Char('/') == QLatin1String(p))
            return true;
    return false;
}

// Whether the folder can be listed (a folder the user may not read cannot).
bool Lesbar(const QString& folder)
{
    // A folder needs the execute right as well, or its names could be listed but its files not
    // opened.
    QFileInfo fi(folder);
    return fi.isDir() && fi.isReadable() && fi.isExecutable();
}

}  // namespace

// The order within both groups is kept: "/", "/media/a", "/home", "/mnt" becomes "/media/a",
// "/mnt", "/", "/home".
std::vector<helmui::Volume> RemovableFirst(std::vector<helmui::Volume> volumes)
{
    std::stable_partition(volumes.begin(), volumes.end(),
                          [](const helmui::Volume& v) { return Wechselmedium(v.rootPath); });
    return volumes;
}

// Gives the folder without a slash at its end, so that callers can append "/routen/" and the like.
// "/media/usb/" becomes "/media/usb" and "/" becomes empty, which is why callers that need the
// folder itself put "/" for an empty base.
QString ExchangeBase(const QString& folder)
{
    QString b = QDir::cleanPath(folder);
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return b;
}

frmImportExport::frmImportExport(const RouteDialogEnv& env, QWidget* parent)
    : RouteDialog(env, QStringLiteral("frmImportExport"), parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    setFont(f);
    setFixedSize(759, 441);
    setWindowTitle(text(1313));

    lblLaufwerke = new QLabel(text(1311), this);
    lblLaufwerke->setGeometry(10, 10, 240, 22);
    ordner = new helmui::VolumeFolderView(this);
    ordner->setGeometry(10, 34, 240, 340);
    ordner->setVolumes(RemovableFirst(helmui::VolumeFolderView::MountedVolumes()));

    // Builds one direction's frame. Index 0 is waypoints and index 1 is routes in both pairs of
    // boxes, and the click handlers rely on that.
    const auto gruppe = [this](int i, int titel, int y, QCheckBox** boxes, helmui::ucZRMButton*& knopf) {
        frameOpt[i] = new QGroupBox(text(titel), this);
        frameOpt[i]->setGeometry(262, y, 230, 170);
        boxes[0] = new QCheckBox(text(1305), frameOpt[i]);
        boxes[0]->setGeometry(15, 30, 200, 26);
        boxes[1] = new QCheckBox(text(1307), frameOpt[i]);
        boxes[1]->setGeometry(15, 62, 200, 26);
        // Beside the frame, not in it; placed over it once the theme is applied.
        knopf = new helmui::ucZRMButton(this);
    };
    gruppe(0, 1309, 10, chkExport, pbExport);
    gruppe(1, 1310, 200, chkImport, pbImport);

    lblWegpunkte = new QLabel(QStringLiteral("gespeicherte Wegpunkte"), this);
    lblWegpunkte->setGeometry(504, 10, 245, 22);
    listWegpunkt = new QListWidget(this);
    listWegpunkt->setGeometry(504, 34, 245, 150);
    listWegpunkt->setSelectionMode(QAbstractItemView::SingleSelection);
    lblRouten = new QLabel(QStringLiteral("gespeicherte Routen"), this);
    lblRouten->setGeometry(504, 200, 245, 22);
    listRoute = new QListWidget(this);
    listRoute->setGeometry(504, 224, 245, 150);
    listRoute->setSelectionMode(QAbstractItemView::MultiSelection);

    pbCancel = new helmui::ucZRMButton(this);
    modHVX::CenterFormBesideMenu(this);
    formatieren();
    // After the theme, which gives every menu button the plain face: the pictures of these.
    const struct { helmui::ucZRMButton* knopf; int bild; } bilder[] = {{pbExport, 672}, {pbImport, 673}};
    for (int i = 0; i < 2; ++i) {
        helmui::ucZRMButton* b = bilder[i].knopf;
        b->Format_Button(144, 35, true, clsZRM3Cfg::PictureByNumber(bilder[i].bild), true, QString());
        const QRect rahmen = frameOpt[i]->geometry();
        // The button is a child of the dialog, so the frame's own position is added: the export
        // button lands at x = 262 + (230 - 144) / 2 = 305, y = 10 + 112 = 122. raise then keeps it
        // above the frame.
        b->move(rahmen.x() + (rahmen.width() - 144) / 2, rahmen.y() + 112);
        b->raise();
    }
    pbCancel->Format_Button(144, 35, true, clsZRM3Cfg::PictureByNumber(609), true, QString());
    pbCancel->move((759 - 144) / 2, 441 - 35 - 15);

    // Working objects for the transfers. They get the connection before anything is loaded or
    // saved, since the waypoint's export and import return false without one.
    auto r = std::make_unique<clsRoute>(env.objects);
    r->setConDB(env.con);
    r->Create(3, QStringLiteral("TEMP"), false);
    route_ = std::move(r);
    auto w = std::make_unique<clsWegpunkt>(env.objects);
    w->setConDB(env.con);
    w->Create(false);
    wegpunkt_ = std::move(w);

    // clicked is emitted for the user's clicks but not for setChecked. The handlers can therefore
    // clear other boxes without calling each other; toggled would make them re-enter.
    for (int i = 0; i < 2; ++i) {
        connect(chkExport[i], &QCheckBox::clicked, this, [this, i] { chkExport_Click(i); });
        connect(chkImport[i], &QCheckBox::clicked, this, [this, i] { chkImport_Click(i); });
    }
    connect(pbExport, &helmui::ucZRMButton::Click, this, &frmImportExport::pbExport_Click);
    connect(pbImport, &helmui::ucZRMButton::Click, this, &frmImportExport::pbImport_Click);
    connect(pbCancel, &helmui::ucZRMButton::Click, this, &frmImportExport::pbCancel_Click);
    // Waypoints are not chosen singly, as the file is written and read as a whole; a click on an
    // entry just shows this text.
    connect(listWegpunkt, &QListWidget::itemClicked, this,
            [this] { melde(QMessageBox::Information, 526, text(1304)); });
    connect(ordner, &helmui::VolumeFolderView::pathChanged, this, [this](const QString& p) {
        ordner_ = p;
        ordnerGewechselt();
    });
    // The volumes were set before pathChanged was connected, so the starting folder has to be
    // fetched here.
    ordner_ = ordner->path();
}

// Empties both working tracks, whatever the last transfer left in them.
frmImportExport::~frmImportExport()
{
    if (route_)
        route_->Reset();
    if (wegpunkt_)
        wegpunkt_->Reset();
}

// Stores the folder and refreshes the import list itself, so it doesn't depend on the view
// emitting pathChanged.
void frmImportExport::setOrdner(const QString& folder)
{
    ordner_ = folder;
    ordner->setPath(folder);
    ordnerGewechselt();
}

QString frmImportExport::basis() const
{
    return ExchangeBase(ordner_);
}

// Sets the captions for an export and empties the list of each kind that is not checked. A checked
// kind keeps its list, so both can stand filled side by side.
void frmImportExport::exportLabels()
{
    if (chkExport[0]->isChecked()) {
        lblWegpunkte->setText(text(1602) + QLatin1Char(' ') + text(1601));
    } else {
        lblWegpunkte->setText(text(1601));
        listWegpunkt->clear();
    }
    if (chkExport[1]->isChecked()) {
        lblRouten->setText(text(1602) + QLatin1Char(' ') + text(1603));
    } else {
        lblRouten->setText(text(1603));
        listRoute->clear();
        routenDateien_.clear();
    }
}

// The counterpart for an import. With neither import box checked it empties both lists, which
// listenFehler uses to clear the view.
void frmImportExport::importLabels()
{
    if (chkImport[0]->isChecked()) {
        lblWegpunkte->setText(text(1306));
    } else {
        lblWegpunkte->setText(text(1305));
        listWegpunkt->clear();
    }
    if (chkImport[1]->isChecked()) {
        lblRouten->setText(text(1308));
    } else {
        lblRouten->setText(text(1307));
        listRoute->clear();
        routenDateien_.clear();
    }
}

void frmImportExport::chkExport_Click(int i)
{
    modHVX::ShowHourglass();
    // The import boxes go off before exportLabels runs, and the lists of unchecked export kinds
    // are emptied there. The clicked kind is filled anew below, so rows from an import don't
    // remain in it.
    chkImport[0]->setChecked(false);
    chkImport[1]->setChecked(false);
    exportLabels();
    // Rows that come from the database have no file behind them.
    routenDateien_.clear();
    if (chkExport[i]->isChecked()) {
        modHVX::RecordsetPtr rs;
        if (i == 0) {
            listWegpunkt->clear();
            if (modHVX::ADO_Open_RecordsetExt(env().con, rs,
                                              QStringLiteral("SELECT wp_name FROM Wegpunkte WHERE wp_selbst <> 0 AND wp_eigene <> 0 ORDER BY wp_nummer"),
                                              true) && rs)
                for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                    listWegpunkt->addItem(modHVX::FieldText(rs->Value(0)));
        } else {
            listRoute->clear();
            if (modHVX::ADO_Open_RecordsetExt(env().con, rs,
                                              QStringLiteral("SELECT bezeichnung, ID FROM Routen ORDER BY Stand"), true) && rs)
                for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                    auto* item = new QListWidgetItem(modHVX::FieldText(rs->Value(0)), listRoute);
                    // The route's ID travels with the row; pbExport_Click loads the route by it,
                    // so equal names don't matter.
                    item->setData(Qt::UserRole, rs->Value(1).toInt());
                }
        }
    }
    pbExport->SetEnabled(listWegpunkt->count() > 0 || listRoute->count() > 0);
    modHVX::HideHourglass();
}

void frmImportExport::importKnopf()
{
    pbImport->SetEnabled(listWegpunkt->count() > 0 || listRoute->count() > 0);
}

// Reports that the folder can't be used and gives up the whole choice: all four boxes go off and
// both lists are emptied. keineImportdatei, by contrast, clears just the one box whose files are
// missing.
void frmImportExport::listenFehler(int textId)
{
    importKnopf();
    // Taken back before the message, which would otherwise wait for an answer under an hourglass.
    modHVX::HideHourglass();
    QString t = text(textId);
    // Text 1302 names the volume: %1 becomes the root of the storage that holds the folder.
    if (textId == 1302)
        t.replace(QStringLiteral("%1"), QStorageInfo(basis().isEmpty() ? QStringLiteral("/") : basis()).rootPath());
    melde(QMessageBox::Critical, 529, t);
    for (int i = 0; i < 2; ++i) {
        chkExport[i]->setChecked(false);
        chkImport[i]->setChecked(false);
    }
    // Must follow the unchecking, as it empties the lists by the state of the boxes; the button is
    // then set from the empty lists.
    importLabels();
    importKnopf();
}

void frmImportExport::keineImportdatei(int clickedBox)
{
    modHVX::HideHourglass();
    melde(QMessageBox::Critical, 529, text(1301));
    chkImport[clickedBox]->setChecked(false);
    importLabels();
    importKnopf();
}

void frmImportExport::fillImportRoutes()
{
    modHVX::ShowHourglass();
    listRoute->clear();
    routenDateien_.clear();
    const QString b = basis();
    const QString dir = b + QStringLiteral("/routen/");
    // The checks run from the outside in: a missing base folder is reported with text 1303, a
    // routen folder that can't be listed with 1302, and an absent or empty one with 1301 further
    // down. Without the second check an unreadable folder would yield no names and be reported as
    // having no files.
    if (!QFileInfo(b.isEmpty() ? QStringLiteral("/") : b).isDir())
        return listenFehler(1303);
    if (QFileInfo(dir).isDir() && !Lesbar(dir))
        return listenFehler(1302);
    // Exported names begin with the time of writing, so sorting by name puts them in that order.
    const QStringList files = QDir(dir).entryList(QDir::Files, QDir::Name);
    if (files.isEmpty())
        return keineImportdatei(1);
    for (const QString& name : files) {
        QString title;
        // The row is added whatever the call returns, and the file name with it, so both lists
        // keep the same index.
        modZRMConst::ReadFileTitle(dir + name, title);
        listRoute->addItem(title);
        routenDateien_ << name;
    }
    modHVX::HideHourglass();
}

// Fills the list as a preview from the raw text. It doesn't decode the waypoints, so a file that
// shows names here can still be turned down by ImportFromFile.
void frmImportExport::fillImportWegpunkte()
{
    modHVX::ShowHourglass();
    listWegpunkt->clear();
    const QString b = basis();
    const QString file = b + QStringLiteral("/wegpunkt/wp.txt");
    if (!QFileInfo(b.isEmpty() ? QStringLiteral("/") : b).isDir())
        return listenFehler(1303);
    if (!modHVX::FileExists(file))
        return keineImportdatei(0);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return listenFehler(1302);
    const QByteArray bytes = f.readAll();
    // The file's text as its reader takes it: UTF-8 when valid, else the Windows code page.
    QStringDecoder utf8(QStringConverter::Utf8);
    // The decoder returns a lazy object and does its work on the conversion to QString. With auto
    // here, hasError below would be asked before anything was decoded.
    QString inhalt = utf8(bytes);
    if (utf8.hasError())
        inhalt = QString::fromLatin1(bytes);
    // The name is the second field: "a;b;c" shows "b". A line without a semicolon shows as an
    // empty entry.
    for (const QString& zeile : inhalt.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        listWegpunkt->addItem(zeile.section(QLatin1Char(';'), 1, 1));
    modHVX::HideHourglass();
}

void frmImportExport::chkImport_Click(int i)
{
    chkExport[0]->setChecked(false);
    chkExport[1]->setChecked(false);
    importLabels();
    if (chkImport[i]->isChecked()) {
        if (i == 1)
            fillImportRoutes();
        else
            fillImportWegpunkte();
    }
    // A successful fill doesn't set the button itself, so it is done here for every outcome,
    // unchecking included.
    importKnopf();
}

// Refills the list of an import for the new folder. Export lists come from the database and don't
// depend on the folder.
void frmImportExport::ordnerGewechselt()
{
    if (chkImport[0]->isChecked())
        fillImportWegpunkte();
    else if (chkImport[1]->isChecked())
        fillImportRoutes();
    importKnopf();
}

// Writes the waypoints first and then the chosen routes. A failed waypoint file ends the export
// before any route is touched, while a failed route is collected and the rest go on.
void frmImportExport::pbExport_Click()
{
    const Sanduhr sanduhr;
    if (!chkExport[0]->isChecked() && !chkExport[1]->isChecked()) {
        melde(QMessageBox::Information, 524, text(1609));
        return;
    }
    const QString b = basis();
    if (chkExport[0]->isChecked()) {
        // The result isn't looked at: if the folder can't be made, writing the file fails and that
        // is reported.
        QDir().mkpath(b + QStringLiteral("/wegpunkt"));
        if (!wegpunkt_->ExportToFile(b + QStringLiteral("/wegpunkt/wp.txt"))) {
            melde(QMessageBox::Critical, 529, text(1601) + QLatin1Char('-') + text(1614));
            return;
        }
    }
    QDir().mkpath(b + QStringLiteral("/routen"));
    if (chkExport[1]->isChecked()) {
        // Without a chart automat the lengths keep the factor 1.0 and this unit name; with one,
        // the call supplies the factor and is given the name to change.
        QString einheit = modZRMConst::UnitName(modZRMConst::EinheitSm);
        double faktor = 1.0;
        if (ka_)
            faktor = ka_->SmInLaengenwert(1.0, &einheit);
        // Every chosen route is written or named in the closing message; one that cannot be
        // written stops nothing, and the files written before and after it stay.
        int gewaehlt = 0;
        int geschrieben = 0;
        QStringList fehler;
        for (int i = 0; i < listRoute->count(); ++i) {
            QListWidgetItem* item = listRoute->item(i);
            // A list with a single route needs no selection; in a longer one only selected rows
            // count.
            if (!item->isSelected() && listRoute->count() != 1)
                continue;
            ++gewaehlt;
            const QString routenName = item->text().trimmed();
            // Clears the working route first, so that a failed load can't leave the previous
            // route's points to be written under this name.
            route_->Reset();
            if (!route_->LoadDB(item->data(Qt::UserRole).toInt(), false)) {
                fehler << text(kRouteNichtGeladen).replace(QStringLiteral("%1"), routenName);
                continue;
            }
            const qint32 punkte = route_->NoPoint();
            // Checked before the file name is made, so a route with no points or more than
            // kMaxRoutePoints leaves no file behind.
            if (punkte < 1 || punkte > kMaxRoutePoints) {
                fehler << text(punkte < 1 ? kRouteOhnePunkte : kRouteZuLang).replace(QStringLiteral("%1"), routenName);
                continue;
            }
            // Twelve digits of date and time, then the list row as the extension: row 2 gives
            // ".002". The row keeps routes written within the same second apart.
            const QString name = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss")) +
                                 QStringLiteral(".%1").arg(i, 3, 10, QLatin1Char('0'));
            if (!route_->ExportToFile(b + QStringLiteral("/routen/") + name, faktor, einheit)) {
                fehler << text(kRouteNichtGeschrieben).replace(QStringLiteral("%1"), routenName);
                continue;
            }
            ++geschrieben;
        }
        route_->Reset();
        // Waypoints checked along with the routes have already been written when this message
        // appears.
        if (gewaehlt == 0) {
            melde(QMessageBox::Information, 524, text(1610));
            return;
        }
        const QString anzahl = text(kRoutenGeschrieben)
                                   .replace(QStringLiteral("%1"), QString::number(geschrieben))
                                   .replace(QStringLiteral("%2"), QString::number(gewaehlt));
        if (fehler.isEmpty()) {
            melde(QMessageBox::Information, 526, text(1611) + QLatin1Char('\n') + anzahl);
        } else {
            melde(QMessageBox::Critical, 529,
                  text(1603) + QLatin1Char('-') + text(1614) + QLatin1Char('\n') + fehler.join(QLatin1Char('\n'))
                      + QLatin1Char('\n') + anzahl);
        }
        return;
    }
    // Reached when waypoints alone were exported; the branch for routes returns with its own
    // message.
    melde(QMessageBox::Information, 526, text(1611));
}

void frmImportExport::pbImport_Click()
{
    const Sanduhr sanduhr;
    if (!chkImport[0]->isChecked() && !chkImport[1]->isChecked()) {
        melde(QMessageBox::Information, 524, text(1605));
        return;
    }
    const QString b = basis();
    if (chkImport[0]->isChecked()) {
        // This replaces all own waypoints at once. If it fails, the routes are not started.
        if (!wegpunkt_->ImportFromFile(b + QStringLiteral("/wegpunkt/wp.txt"))) {
            melde(QMessageBox::Critical, 529, text(1601) + QLatin1Char('-') + text(1615));
            return;
        }
    }
    if (chkImport[1]->isChecked()) {
        int gelesen = 0;
        // Bounded by both lists, because each row is turned into a file name by its index.
        for (int i = 0; i < listRoute->count() && i < routenDateien_.size(); ++i) {
            QListWidgetItem* item = listRoute->item(i);
            if (!item->isSelected() && listRoute->count() != 1)
                continue;
            route_->Reset();
            // The first file that fails ends the import, unlike in the export: the message names
            // its title and later files are not read. Waypoints imported above stay.
            if (!route_->ImportFromFile(b + QStringLiteral("/routen/") + routenDateien_[i], false)) {
                melde(QMessageBox::Critical, 529,
                      text(1603) + QLatin1Char('-') + text(1615) + QLatin1Char('\n') +
                          text(1606).replace(QStringLiteral("%1"), item->text()));
                return;
            }
            ++gelesen;
        }
        // No row was selected in a list of several; a single row would have been taken without
        // selection.
        if (gelesen == 0)
            melde(QMessageBox::Information, 524, text(1613));
        else
            melde(QMessageBox::Information, 526, text(1607));
        return;
    }
    melde(QMessageBox::Information, 526, text(1607));
}

void frmImportExport::pbCancel_Click()
{
    reject();
}

}  // namespace routes
