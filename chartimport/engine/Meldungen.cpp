/*
 * Shows message boxes and turns the answer into a bool. Melden and Fragen both end in zeigen,
 * which asks the hook first and builds a modal box only when none is set.
 */
#include "chartimport/engine/Meldungen.h"

#include "support/modHVX.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

namespace ChartImport {

namespace {
// A local static is constructed on first use, so the hook can be set even during static
// initialisation elsewhere.
MeldungsHook& hook()
{
    static MeldungsHook h;
    return h;
}

QMessageBox::Icon icon(Symbol s)
{
    switch (s) {
    case Symbol::Information: return QMessageBox::Information;
    case Symbol::Frage: return QMessageBox::Question;
    case Symbol::Ausrufezeichen: return QMessageBox::Warning;
    case Symbol::Fehler: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

bool zeigen(Symbol symbol, const QString& titel, const QString& text, Knoepfe knoepfe)
{
    if (hook())
        return hook()(symbol, titel, text, knoepfe);
    QMessageBox box(icon(symbol), titel.isEmpty() ? modHVX::ApplTitle() : titel, text,
                    knoepfe == Knoepfe::JaNein ? QMessageBox::Yes | QMessageBox::No
                                               : QMessageBox::Ok,
                    modHVX::MeldungsFenster());
    if (knoepfe == Knoepfe::JaNein) {
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    }
    const int antwort = box.exec();
    // An OK box counts as true however it is closed; a question is true only for Yes, so Escape
    // means No.
    return knoepfe == Knoepfe::Ok || antwort == QMessageBox::Yes;
}
}  // namespace

// Returns the previous hook so that the caller can put it back; an empty one brings the real boxes
// back.
MeldungsHook SetMeldungsHook(MeldungsHook h)
{
    MeldungsHook alt = std::move(hook());
    hook() = std::move(h);
    return alt;
}

void Melden(Symbol symbol, const QString& titel, const QString& text)
{
    zeigen(symbol, titel, text, Knoepfe::Ok);
}

bool Fragen(Symbol symbol, const QString& titel, const QString& text)
{
    return zeigen(symbol, titel, text, Knoepfe::JaNein);
}

}  // namespace ChartImport
