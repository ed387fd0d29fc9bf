#include "posentry/clsBoxFenster.h"

#include <QLabel>

#include "posentry/PosEntryTexte.h"
#include "config/FormatForm.h"
#include "config/clsZRM3Cfg.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/NumberField.h"
#include "support/controls/ucZRMButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace modPosEntry {

QLabel* TwipsLabel(const QString& text, int links, int oben, int breite, int hoehe,
                   QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(Px(links), Px(oben), Px(breite), Px(hoehe));
    return l;
}


namespace {

// The one-character boxes of the model; the number fields of the windows edit themselves.
QLineEdit* boxEdit(QWidget* w)
{
    if (qobject_cast<helmui::NumberField*>(w))
        return nullptr;
    return qobject_cast<QLineEdit*>(w);
}

QFont boxSchrift()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

}  // namespace

clsBoxFenster::clsBoxFenster(const QString& fensterName, QWidget* parent)
    : QDialog(parent), fensterName_(fensterName)
{
    setObjectName(fensterName);
    connect(qApp, &QApplication::focusChanged, this, &clsBoxFenster::beiFokuswechsel);
    // Esc released anywhere in the window cancels; the release of the Esc that closed a
    // rejection message does not throw away what the user typed.
    new helmui::EscBeimLoslassen(this, [this] { abbrechenAktion(); });
}

clsBoxFenster::~clsBoxFenster()
{
    // The boxes are deleted after this destructor and their focus moves while they go: that
    // change must not reach a window that is already half destroyed.
    disconnect(qApp, &QApplication::focusChanged, this, &clsBoxFenster::beiFokuswechsel);
}

void clsBoxFenster::baueZeile(Feld zeile, std::initializer_list<int> linksTwips, int obenTwips)
{
    int index = 0;
    const int punkt = felder_->dezimalpunkt(zeile);
    for (const int links : linksTwips) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("df%1_%2").arg(int(zeile)).arg(index));
        edit->setGeometry(Px(links), Px(obenTwips), Px(315), Px(360));
        edit->setFont(boxSchrift());
        edit->setMaxLength(1);
        edit->setAlignment(Qt::AlignCenter);
        edit->setTextMargins(0, 0, 0, 0);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setText(felder_->text(zeile, index));
        if (index == punkt) {
            // The decimal point only shows "."; it never takes the focus.
            edit->setEnabled(false);
            edit->setFocusPolicy(Qt::NoFocus);
        } else {
            edit->installEventFilter(this);
            ziele_.emplace_back(edit, Fokus{zeile, index});
            // Edits the key filter does not see (a paste) still go through the change rules.
            connect(edit, &QLineEdit::textEdited, this, [this, zeile, index](const QString& t) {
                felder_->aendern({zeile, index}, t);
                zeigeModell();
            });
        }
        boxen_[{zeile, index}] = edit;
        ++index;
    }
}

void clsBoxFenster::baueButtons(int okLinks, int okOben, int okBreite, int okHoehe, int abLinks,
                                int abOben, int abBreite, int abHoehe)
{
    pbOk_ = new helmui::ucZRMButton(this);
    pbOk_->setObjectName(QStringLiteral("pbOk"));
    pbOk_->setGeometry(Px(okLinks), Px(okOben), Px(okBreite), Px(okHoehe));
    pbCancel_ = new helmui::ucZRMButton(this);
    pbCancel_->setObjectName(QStringLiteral("pbCancel"));
    pbCancel_->setGeometry(Px(abLinks), Px(abOben), Px(abBreite), Px(abHoehe));
    registriere(pbOk_, {Feld::Ok, 0});
    registriere(pbCancel_, {Feld::Abbrechen, 0});
    connect(pbOk_, &helmui::ucZRMButton::Click, this, [this] {
        if (helmui::TakeTypedFields(this))
            okAktion();
    });
    connect(pbCancel_, &helmui::ucZRMButton::Click, this, [this] { abbrechenAktion(); });
}

void clsBoxFenster::registriere(QWidget* widget, Fokus ziel) { ziele_.emplace_back(widget, ziel); }

void clsBoxFenster::tabFolge(std::initializer_list<QWidget*> widgets)
{
    QWidget* vorher = nullptr;
    for (QWidget* w : widgets) {
        if (auto* button = qobject_cast<helmui::ucZRMButton*>(w))
            w = button->fpb();
        if (vorher)
            setTabOrder(vorher, w);
        vorher = w;
    }
}

QLineEdit* clsBoxFenster::box(Feld zeile, int index) const
{
    const auto it = boxen_.find({zeile, index});
    return it == boxen_.end() ? nullptr : it->second;
}

QWidget* clsBoxFenster::widgetFuer(Fokus ziel) const
{
    for (const auto& [w, f] : ziele_)
        if (f == ziel)
            return w;
    return nullptr;
}

QString clsBoxFenster::text(int nummer) const { return PosEntryText(cfg_, fensterName_, nummer); }

void clsBoxFenster::setzeGrundtexte(clsZRM3Cfg* cfg)
{
    cfg_ = cfg;
    // The configuration object gives the window the colour theme of the edition.
    if (cfg)
        ZRM3Cfg::FormatForm(*cfg, this);
    // The decimal points are disabled boxes; they keep the look of the others so that the "."
    // reads as clearly as the digits.
    for (const auto& [schluessel, edit] : boxen_) {
        if (edit->isEnabled())
            continue;
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
        pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Active, QPalette::Base));
        edit->setPalette(pal);
    }
    setWindowTitle(text(kTextTitel));
    pbOk_->SetText(text(kTextOk));
    pbCancel_->SetText(text(kTextZurueck));
    if (cfg) {
        pbOk_->SetAppTyp(cfg->AppTyp());
        pbCancel_->SetAppTyp(cfg->AppTyp());
    }
}

void clsBoxFenster::zeigeModell()
{
    if (!felder_)
        return;
    for (const auto& [schluessel, edit] : boxen_) {
        const QString t = felder_->text(schluessel.first, schluessel.second);
        if (edit->text() != t)
            edit->setText(t);
        const bool positionszeile =
            schluessel.first == Feld::Breite || schluessel.first == Feld::Laenge;
        if (positionszeile)
            edit->setVisible(felder_->positionSichtbar());
    }
    if (QWidget* w = widgetFuer(felder_->fokus())) {
        if (w->isVisibleTo(this) && !w->hasFocus())
            w->setFocus(Qt::OtherFocusReason);
        if (auto* edit = boxEdit(w))
            edit->selectAll();
    }
}

void clsBoxFenster::beiFokuswechsel(QWidget* /*alt*/, QWidget* neu)
{
    if (!felder_ || !neu || neu->window() != this)
        return;
    for (QWidget* w = neu; w && w != this; w = w->parentWidget()) {
        for (const auto& [ziel, f] : ziele_) {
            if (ziel != w)
                continue;
            felder_->fokusErhalten(f);
            if (auto* edit = boxEdit(w)) {
                // Select the character once the click that brought the focus is done, so the
                // next key typed replaces it.
                QPointer<QLineEdit> p(edit);
                QTimer::singleShot(0, this, [p] {
                    if (p && p->hasFocus())
                        p->selectAll();
                });
                edit->selectAll();
            }
            return;
        }
    }
}

bool clsBoxFenster::boxTaste(Fokus box, QKeyEvent* e)
{
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return false;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // The key belongs to the box that has the focus in the window.
    felder_->fokusErhalten(box);
    Wirkung w = felder_->taste(e->key());
    if (w == Wirkung::Unbehandelt) {
        const QString t = e->text();
        if (t.isEmpty() || !t[0].isPrint())
            return false;
        w = felder_->tippen(t);
    }
    zeigeModell();
    if (w == Wirkung::OkAktion)
        okAktion();
    return true;
}

bool clsBoxFenster::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (const auto& [w, f] : ziele_)
            if (w == watched && boxEdit(w))
                return boxTaste(f, static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

void clsBoxFenster::reject() { abbrechenAktion(); }

void clsBoxFenster::zeigeMeldung(int nummer)
{
    const QString titel = text(kTextFalscheEingabe);
    const QString meldung = text(nummer);
    if (meldung_) {
        meldung_(titel, meldung);
        return;
    }
    QMessageBox box(QMessageBox::Warning, titel, meldung, QMessageBox::Ok, this);
    box.exec();
}

}  // namespace modPosEntry
