/*
 * Builds a dialog with two folder views, source on the left and target on the right, and runs
 * DatenArchiv between them in one of two directions. The constructor makes the controls and fills
 * hooks with callbacks for messages, progress and replace questions; Init then adds captions and
 * the mode, and SetArchiveMode turns the mode into start folders and locks one side. A click on
 * cmdStart hands the chosen folder and the hooks to DatenArchiv, and the callbacks share the one
 * progress window in fortschritt_.
 */
#include "main/shell/frmArchiv.h"

#include "config/clsZRM3Cfg.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/VolumeFolderView.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QComboBox>
#include <QTreeView>
#include <QGroupBox>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace helmshell {

namespace {
// Wide enough for "Datenarchivierung" and "Archiv laden" in the buttons' font.
constexpr int kStartBreite = 180;
}  // namespace

frmArchiv::frmArchiv(clsZRM3Cfg& cfg, IKartenautomat* automat, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      cfg_(cfg), automat_(automat)
{
    setObjectName(QStringLiteral("frmArchiv"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    setFont(f);
    setFixedSize(640, 420);

    // The frame and view arguments are references to the members, so one call fills both. Two
    // frames of 304 at 8 and 328 leave 16 between them and 8 at the right edge of the 640 wide
    // dialog.
    const auto side = [this](QGroupBox*& frame, helmui::VolumeFolderView*& view, const char* name,
                             const char* drive, const char* dir, int left) {
        frame = new QGroupBox(this);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setGeometry(left, 8, 304, 340);
        view = new helmui::VolumeFolderView(frame);
        view->volumeList()->setObjectName(QString::fromLatin1(drive));
        view->folderTree()->setObjectName(QString::fromLatin1(dir));
        auto* l = new QVBoxLayout(frame);
        l->addWidget(view);
    };
    side(fraVon, von, "fraVon", "driveVon", "dirVon", 8);
    side(fraNach, nach, "fraNach", "driveNach", "dirNach", 328);

    const auto button = [this](const char* name, int left, int width) {
        auto* b = new helmui::ucZRMButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 364, width, 44);
        return b;
    };
    cmdStart = button("cmdStart", 8, 240);
    cmdNeu = button("cmdNeu", 256, 120);
    cmdNeu->hide();
    cmdCancel = button("cmdCancel", 452, 180);
    connect(cmdStart, &helmui::ucZRMButton::Click, this, &frmArchiv::cmdStart_Click);
    connect(cmdCancel, &helmui::ucZRMButton::Click, this, &frmArchiv::cmdCancel_Click);
    new helmui::EscBeimLoslassen(this, [this] { cmdCancel_Click(); });
    modHVX::CenterForm(this);

    hooks.now = [] { return QDateTime::currentDateTime(); };
    hooks.message = [this](int nr, const QString& arg) {
        // A message ends the run: its progress window goes first.
        delete fortschritt_.data();
        QString t = text(nr).arg(arg);
        t.replace(QStringLiteral("#p"), QStringLiteral("\n"));
        QMessageBox::information(this, text(524), t);
    };
    hooks.progress = [this](int done, int total, const QString& file) {
        // The first call of a run makes the window and fixes its range to that call's total.
        // Nothing resets fortschritt_ by hand: it turns null when the window is deleted, which is
        // how the next run comes to make a new one.
        if (!fortschritt_) {
            fortschritt_ = new QProgressDialog(windowTitle(), text(402), 0, total, this);
            fortschritt_->setObjectName(QStringLiteral("Fortschritt"));
            fortschritt_->setWindowModality(Qt::WindowModal);
            fortschritt_->setMinimumDuration(300);
        }
        fortschritt_->setLabelText(file);
        fortschritt_->setValue(done);
        // Lets a click on the cancel button arrive while the run keeps this thread busy. Other
        // handlers may run here too, so the next line tests the pointer again before using it.
        QApplication::processEvents();
        const bool weiter = fortschritt_ && !fortschritt_->wasCanceled();
        if (done >= total || !weiter)
            delete fortschritt_.data();
        return weiter;
    };
    hooks.askReplace = [this](const QString& file) {
        // The question belongs to the progress window while that runs: it lies in front of it
        // and takes the keys. The progress window shows itself on a timer of its own, so it is
        // shown now rather than over the open question.
        QWidget* eltern = this;
        if (fortschritt_) {
            fortschritt_->show();
            eltern = fortschritt_;
        }
        QMessageBox box(QMessageBox::Question, windowTitle(),
                        QStringLiteral("Die Datei \"%1\" ist schon vorhanden. Soll sie ersetzt werden?").arg(file),
                        QMessageBox::NoButton, eltern);
        box.setObjectName(QStringLiteral("ErsetzenFrage"));
        QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        QPushButton* alle = box.addButton(QStringLiteral("Ja, &alle"), QMessageBox::YesRole);
        QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        box.addButton(text(402), QMessageBox::RejectRole);
        box.exec();
        if (box.clickedButton() == ja)
            return DatenArchiv::Replace::Yes;
        if (box.clickedButton() == alle)
            return DatenArchiv::Replace::YesAll;
        if (box.clickedButton() == nein)
            return DatenArchiv::Replace::No;
        // The cancel button is the only one with the reject role, so Qt also takes Esc or closing
        // the box as a click on it and ends up here.
        return DatenArchiv::Replace::Cancel;
    };
}

QString frmArchiv::text(int nr) const
{
    return cfg_.ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmArchiv"), nr, QStringLiteral("x?x"));
}

// The constructor leaves captions, mode and folders unset, so this has to run before the dialog is
// used. SetArchiveMode comes last because it reads subDir_ and modus_.
void frmArchiv::Init(const QString& strDatenbasis, const QString& strVonPfad, const QString& strModus)
{
    cfg_.FormatForm(this);
    for (helmui::ucZRMButton* b : {cmdStart, cmdNeu, cmdCancel}) {
        b->SetAppTyp(cfg_.AppTyp());
        b->LoadPicture(clsZRM3Cfg::PictureByNumber(543));
    }
    // "Datenarchivierung" is one word wider than the standard face: the start button gets a
    // wider face, and keeps the font of the other buttons.
    const QPixmap face = clsZRM3Cfg::PictureByNumber(543);
    cmdStart->Format_Button(kStartBreite, face.isNull() ? -1 : face.height(), true,
                            face.isNull() ? face
                                          : face.scaled(kStartBreite, face.height(), Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation),
                            false, QString());
    cmdCancel->SetText(text(401));
    // "Zurück" is as large as its face, at the right edge of its place: a button wider than its
    // face would draw the rest as an empty raised frame around it.
    if (!face.isNull()) {
        // QRect::right() is left + width - 1, hence the + 1 below. From 452 with width 180 it is
        // 631; a face 100 wide then starts at 532 and still ends at 631.
        const int rechts = cmdCancel->geometry().right();
        cmdCancel->Format_Button(face.width(), face.height(), false, QPixmap(), false, QString());
        cmdCancel->move(rechts + 1 - face.width(), cmdCancel->y());
    }
    fraVon->setTitle(text(104));
    fraNach->setTitle(text(105));
    datenbasis_ = strDatenbasis;
    subDir_ = strVonPfad;
    modus_ = strModus;
    SetArchiveMode();
}

void frmArchiv::SetArchiveMode()
{
    // Made only to ask for the two folders, so it gets empty hooks.
    const DatenArchiv a(automat_, cfg_.ApplDaten_Pfad(), subDir_, {});
    const bool laden = modus_ == QLatin1String("L");
    setWindowTitle(text(laden ? 100 : 97));
    cmdStart->SetText(text(laden ? 100 : 97));
    von->setPath(laden ? a.archiveRoot() : a.dataFolder());
    nach->setPath(laden ? a.dataFolder() : a.archiveRoot());
    // The fixed side is greyed (180, 180, 180).
    for (helmui::VolumeFolderView* v : {von, nach}) {
        // Loading ("L") fixes the target, every other mode the source: with laden true, von gives
        // true != true, so it stays open, and nach gives false != true, so it is fixed.
        const bool fest = (v == von) != laden;
        v->setEnabled(!fest);
        v->folderTree()->setStyleSheet(fest ? QStringLiteral("background-color: rgb(180,180,180);") : QString());
    }
}

void frmArchiv::cmdStart_Click()
{
    cmdStart->SetEnabled(false);
    cmdCancel->SetEnabled(false);
    // The destructor enables both buttons again on every way out, including the early return
    // below. They are off during the run because the progress callback processes events, and a
    // second click could otherwise start a run inside this one.
    struct Enable {
        frmArchiv* w;
        ~Enable()
        {
            w->cmdStart->SetEnabled(true);
            w->cmdCancel->SetEnabled(true);
        }
    } enable{this};
    if (DatenArchiv::SameFolder(von->path(), nach->path())) {
        if (hooks.message)
            hooks.message(529, QString());
        return;
    }
    DatenArchiv archiv(automat_, cfg_.ApplDaten_Pfad(), subDir_, hooks);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (modus_ == QLatin1String("L")) {
        archiv.LoadArchive(von->path());
    } else {
        QString pfad;
        archiv.ArchiveData(nach->path(), pfad);
        nach->refresh();
    }
    // Removes the window of a run that stopped before done reached total; deleting null does
    // nothing.
    delete fortschritt_.data();
    QApplication::restoreOverrideCursor();
}

}  // namespace helmshell
