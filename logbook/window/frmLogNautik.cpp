/*
 * Shows one nautical logbook entry for editing and writes the fields back through NautikLogik.
 * Init creates the logic object for a component and an entry ID, reads it and fills the controls;
 * cmdSave_Click collects the controls again and closes the dialog only after a successful store.
 * Until Init has run logik_ is null, and the click and key handlers check for that. Motor and sail
 * each have their own frame with a copy of the position, course and speed labels, and only the
 * frame of the chosen kind is visible.
 */
#include "logbook/window/frmLogNautik.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "logbook/window/LogFensterHilfe.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace zrm3logbuch {

namespace {

const QString kModul = QStringLiteral("frmLogNautik");
constexpr int kBreite = 640;
constexpr int kHoehe = 440;

QLabel* Wert(QWidget* in, int x, int y, int w)
{
    auto* l = new QLabel(in);
    l->setGeometry(x, y, w, 24);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

frmLogNautik::frmLogNautik(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmLogNautik"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    setFixedSize(kBreite, kHoehe);

    using Rules = helmui::DateTimeFieldRules;
    (new QLabel(QStringLiteral("Datum"), this))->setGeometry(16, 18, 70, 24);
    txtDatum = new helmui::DateTimeField(Rules(Rules::Kind::Date, QStringLiteral("Short Date")), this);
    txtDatum->setGeometry(90, 16, 130, 28);
    txtDatum->setEnabled(false);  // shown only: the entry is stored on the day it shows
    (new QLabel(QStringLiteral("Uhrzeit"), this))->setGeometry(16, 56, 70, 24);
    txtUhrzeit = new helmui::DateTimeField(Rules(Rules::Kind::TimeOfDay, QStringLiteral("Long Time")), this);
    txtUhrzeit->setObjectName(QStringLiteral("txtUhrzeit"));
    txtUhrzeit->setGeometry(90, 54, 130, 28);

    frameMS = new QGroupBox(QStringLiteral("Fahrt unter"), this);
    frameMS->setGeometry(16, 96, 320, 130);
    const char* arten[2] = {"Motor", "Segel"};
    for (int i = 0; i < 2; ++i) {
        obArt[i] = new QRadioButton(QString::fromLatin1(arten[i]), frameMS);
        obArt[i]->setGeometry(10 + 180 * i, 24, 120, 26);
        // toggled also fires for the button being switched off; passing on only the checked one
        // runs obArt_Click once per change, with the new kind.
        connect(obArt[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                obArt_Click(i);
        });
    }
    const QString status[4] = {QStringLiteral("Warten"), QStringLiteral("Ankern"),
                               QStringLiteral("Liegeplatz/Anlegen"), QStringLiteral("Sonstiges")};
    for (int i = 0; i < 4; ++i) {
        cbArt[i] = new QCheckBox(status[i], frameMS);
        // The second column clear of the longest text of the first ("Liegeplatz/Anlegen").
        cbArt[i]->setGeometry(10 + 180 * (i % 2), 60 + 32 * (i / 2), i % 2 ? 125 : 168, 26);
        // Bound to clicked, which setChecked does not emit, so cbArt_Click can clear the other
        // boxes and anzeigen can fill them without coming back here.
        connect(cbArt[i], &QCheckBox::clicked, this, [this, i] { cbArt_Click(i); });
    }

    // The two kind frames at the same place; the sail frame also holds the sails text.
    frameMotor = new QGroupBox(this);
    frameSegel = new QGroupBox(this);
    // index is the frame's place in the label arrays: 0 for motor, 1 for sail. anzeigen writes the
    // same values to both.
    int index = 0;
    for (QGroupBox* fr : {frameMotor, frameSegel}) {
        fr->setGeometry(0, 0, 280, 210);
        dfLatDir[index] = Wert(fr, 10, 20, 24);
        dfLat[index] = Wert(fr, 38, 20, 120);
        (new QLabel(QStringLiteral("KüG :"), fr))->setGeometry(164, 20, 44, 24);
        dfKueG[index] = Wert(fr, 208, 20, 62);
        dfLongDir[index] = Wert(fr, 10, 52, 24);
        dfLong[index] = Wert(fr, 38, 52, 120);
        (new QLabel(QStringLiteral("VüG :"), fr))->setGeometry(164, 52, 44, 24);
        dfVueG[index] = Wert(fr, 208, 52, 62);
        for (QLabel* l : {dfLatDir[index], dfLongDir[index]})
            l->setAlignment(Qt::AlignCenter);
        ++index;
    }
    (new QLabel(QStringLiteral("Segel / Segelstellung"), frameSegel))->setGeometry(10, 86, 200, 22);
    dfSegel = new QPlainTextEdit(frameSegel);
    dfSegel->setObjectName(QStringLiteral("dfSegel"));
    dfSegel->setGeometry(10, 110, 260, 90);
    dfSegel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Keeps the sails text within kSegelMax by cutting off its end. setPlainText fires textChanged
    // again, but the nested call finds the text at the limit and does nothing. The cursor is put
    // at the end afterwards, because replacing the text would leave it at the start.
    connect(dfSegel, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = dfSegel->toPlainText();
        if (t.size() > NautikLogik::kSegelMax) {
            QTextCursor c = dfSegel->textCursor();
            dfSegel->setPlainText(t.left(NautikLogik::kSegelMax));
            c.movePosition(QTextCursor::End);
            dfSegel->setTextCursor(c);
        }
    });

    (new QLabel(QStringLiteral("Bemerkung:"), this))->setGeometry(16, 240, 120, 22);
    memKommentar = new QPlainTextEdit(this);
    memKommentar->setObjectName(QStringLiteral("memKommentar"));
    cmdSave = new helmui::ucZRMButton(this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new helmui::ucZRMButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (helmui::ucZRMButton* b : {cmdSave, cmdClose})
        b->SetIsDefault(true);

    // Load: theme, buttons, layout.
    DialogKnoepfe(this, cmdSave, cmdClose, kModul, 300, 401);
    // Lines up the bottom edges of the taller kind frames and frameMS: 96 + 130 - 210 gives y 16,
    // and 640 - 16 - 280 gives x 344.
    const int oben = frameMS->y() + frameMS->height() - frameSegel->height();
    const int links = width() - 16 - frameSegel->width();
    frameSegel->move(links, oben);
    frameMotor->move(links, oben);
    memKommentar->setGeometry(16, 264, width() - 32, 100);
    cmdSave->move(memKommentar->x(), 376);
    cmdClose->move(memKommentar->x() + memKommentar->width() - cmdClose->width(), 376);
    connect(cmdSave, &helmui::ucZRMButton::Click, this, &frmLogNautik::cmdSave_Click);
    connect(cmdClose, &helmui::ucZRMButton::Click, this, &frmLogNautik::cmdClose_Click);
    // findChildren sees only what exists now, so this has to stay behind the creation of the
    // controls; a widget added later would not pass its F1 to the dialog.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    new helmui::EscBeimLoslassen(this, [this] { cmdClose_Click(); });
    modHVX::CenterForm(this);
}

frmLogNautik::~frmLogNautik() = default;

// Starts afresh with a new logic object, dropping the one of an earlier call. If reading fails,
// the fields are left as they are, while the frame state and the caption are still set.
void frmLogNautik::Init(clsZRM3Logbuch& oLog, qint32 id)
{
    logik_ = std::make_unique<NautikLogik>(oLog, id);
    const bool gelesen = logik_->Init();
    obArt[1]->setVisible(logik_->segelErlaubt);
    if (gelesen)
        anzeigen();
    // Kind of propulsion and voyage status can be changed only while the entry is new; for a
    // stored one the whole group is locked.
    frameMS->setEnabled(logik_->Neu());
    ShowCaption();
}

void frmLogNautik::anzeigen()
{
    const NautikLogik& l = *logik_;
    txtDatum->setDateTime(l.datum);
    txtUhrzeit->setTime(l.uhrzeit);
    for (int i = 0; i < 2; ++i) {
        dfLatDir[i]->setText(l.latDir);
        dfLat[i]->setText(l.lat);
        dfLongDir[i]->setText(l.lonDir);
        dfLong[i]->setText(l.lon);
        dfKueG[i]->setText(l.kueg);
        dfVueG[i]->setText(l.vueg);
    }
    memKommentar->setPlainText(l.bemerkung);
    dfSegel->setPlainText(l.segel);
    const int art = l.motor ? 0 : 1;
    obArt[art]->setChecked(true);
    // setChecked emits toggled only when the state changes. The direct call makes sure the
    // matching frame shows even if the button was already checked.
    obArt_Click(art);
    // The status counts from 1 while the boxes count from 0, so status 3 checks cbArt[2] and
    // status 0 leaves all four empty.
    for (int i = 0; i < 4; ++i)
        cbArt[i]->setChecked(l.status == i + 1);
}

void frmLogNautik::obArt_Click(int index)
{
    frameMotor->setVisible(index == 0);
    frameSegel->setVisible(index == 1);
    if (logik_)
        logik_->motor = index == 0;
}

// Makes the check boxes exclusive yet still allows none: checking one clears the other three, and
// unchecking it leaves no status. Radio buttons could not be emptied again by a click.
void frmLogNautik::cbArt_Click(int index)
{
    const bool an = cbArt[index]->isChecked();
    if (an)
        for (int i = 0; i < 4; ++i)
            if (i != index)
                cbArt[i]->setChecked(false);
    if (logik_)
        logik_->StatusBox(index, an);
}

void frmLogNautik::cmdSave_Click()
{
    if (!logik_)
        return;
    NautikLogik& l = *logik_;
    txtUhrzeit->takeText();
    l.uhrzeit = txtUhrzeit->time();
    l.motor = obArt[0]->isChecked();
    l.status = 0;
    // Runs downwards so that the lowest checked box would win: with boxes 1 and 3 checked,
    // l.status becomes 4 and then 2. With none checked it stays 0.
    for (int i = 3; i >= 0; --i)
        if (cbArt[i]->isChecked())
            l.status = i + 1;
    l.segel = dfSegel->toPlainText();
    l.bemerkung = memKommentar->toPlainText();
    SpeicherFehler fehler;
    // After a failed store the dialog stays open with the input intact, so the user can try again
    // or leave.
    if (!l.Speichern(fehler)) {
        Meldung(QMessageBox::Critical, FehlerText(1395, kModul, fehler.nummer, fehler.text), ApplTitle());
        return;
    }
    // At this point the entry itself is stored; settings that could not be saved only bring a
    // warning, and the dialog still closes.
    if (!l.einstellungenNichtGespeichert.isEmpty())
        Meldung(QMessageBox::Warning, l.einstellungenNichtGespeichert, ApplTitle());
    accept();
}

void frmLogNautik::ShowCaption()
{
    if (logik_)
        setWindowTitle(logik_->Caption());
}

void frmLogNautik::keyReleaseEvent(QKeyEvent* event)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+F1 goes on to QDialog. The caption comes
    // from logik_ and is fetched anew after the switch.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::ControlModifier && logik_) {
        logik_->DistanzUmschalten();
        ShowCaption();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

bool frmLogNautik::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees the keys first.
    if (event->type() == QEvent::KeyRelease && watched != this) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Handles an F1 release at the dialog even when a child has the focus. Returning true ends
        // the event there; if it went on, an ignoring child would pass it up to the dialog and the
        // distance lock would be switched twice, back to where it was.
        if (key->key() == Qt::Key_F1) {
            keyReleaseEvent(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zrm3logbuch
