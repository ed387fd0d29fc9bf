/*
 * Picks the position for a man-over-board point, has the target set and store it, and holds the
 * key rules of the main window. MobController::Run merges its own guard flag into the inputs, asks
 * DecideMob, and calls the target only when a source was chosen. The key rules keep no state; the
 * one for M asks TakesTextInput about the focus.
 */
#include "main/shell/ManOverBoard.h"

#include "config/clsZRM3Cfg.h"
#include "main/shell/MainTexts.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace helmshell {

MobDecision DecideMob(const MobInputs& in)
{
    MobDecision d;
    if (in.blnInMob) {
        d.refusal = MobDecision::Busy;
        return d;
    }
    if (in.intBetriebsart != 0) {
        d.refusal = MobDecision::Planning;
        return d;
    }
    if (in.intNavStatus == 3) {
        d.refusal = MobDecision::Replay;
        return d;
    }
    // Dead reckoning comes first only in status 1. With status 4 and both positions known, this
    // test fails and the GPS fix is taken; with status 1 and no dead-reckoning position yet, the
    // fix is taken too.
    if (in.intNavStatus == 1 && in.deadReckoning) {
        d.source = MobDecision::DeadReckoning;
        d.position = *in.deadReckoning;
    } else if (in.lastGpsFix) {
        d.source = MobDecision::GpsFix;
        d.position = *in.lastGpsFix;
    } else if (in.deadReckoning) {
        d.source = MobDecision::DeadReckoning;
        d.position = *in.deadReckoning;
    } else {
        d.source = MobDecision::Planort;
        d.position = in.planort;
    }
    return d;
}

MobDecision MobController::Run(MobInputs in, IMobTarget& target, const QString& name)
{
    // A call that comes in while Save is still running sees inMob_ set, is answered Busy and
    // returns before the line that clears the flag.
    in.blnInMob = in.blnInMob || inMob_;
    const MobDecision d = DecideMob(in);
    if (!d.set())
        return d;
    inMob_ = true;
    if (target.SetPoint(d.position.lg, d.position.bg, name)) {
        const bool gespeichert = target.Save(name, 0, QStringLiteral("MOB-Funktion"), true);
        target.ShowCoursePilot();
        if (!gespeichert)
            target.NotStored();
    }
    inMob_ = false;
    return d;
}

QString MobName(const clsZRM3Cfg& cfg)
{
    return MainText(cfg, 1);
}

bool TakesTextInput(const QWidget* w)
{
    if (!w)
        return false;
    if (const auto* le = qobject_cast<const QLineEdit*>(w))
        return !le->isReadOnly();
    if (const auto* te = qobject_cast<const QTextEdit*>(w))
        return !te->isReadOnly();
    if (const auto* pe = qobject_cast<const QPlainTextEdit*>(w))
        return !pe->isReadOnly();
    if (qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    if (const auto* cb = qobject_cast<const QComboBox*>(w))
        return cb->isEditable();
    return false;
}

bool IsMobKey(int qtKey, Qt::KeyboardModifiers mods, const QWidget* focusWidget, bool autoRepeat)
{
    if (autoRepeat)
        return false;
    // Masking drops the keypad and group-switch flags, so those do not stop the key from counting.
    const Qt::KeyboardModifiers held =
        mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return qtKey == Qt::Key_M && held == Qt::NoModifier && !TakesTextInput(focusWidget);
}

bool IsProtocolKey(int qtKey, Qt::KeyboardModifiers mods)
{
    const Qt::KeyboardModifiers held =
        mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return qtKey == Qt::Key_F7 && held == Qt::ControlModifier;
}

}  // namespace helmshell
