// Every text a window shows or keeps for its tool tips: label and button captions, the caption
// and tag of every cell of its multi-cell buttons, tool tips and "Tag" properties. Tests look
// through them for texts the text table lacks ("?? ID=n ??").
#pragma once

#include "support/controls/fpBtn.h"

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <vector>

namespace shelltest {

struct ShownText {
    QString where;   // object name, with the cell for a button cell
    QString text;
};

inline std::vector<ShownText> WindowTexts(QWidget* window)
{
    std::vector<ShownText> out;
    auto add = [&out](const QObject* o, const QString& text, const QString& what) {
        if (!text.isEmpty())
            out.push_back({o->objectName() + what, text});
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        add(w, w->toolTip(), QStringLiteral(" tool tip"));
        add(w, w->property("Tag").toString(), QStringLiteral(" tag"));
        if (auto* l = qobject_cast<QLabel*>(w))
            add(w, l->text(), QString());
        else if (auto* a = qobject_cast<QAbstractButton*>(w))
            add(w, a->text(), QString());
        else if (auto* b = qobject_cast<helmui::fpBtn*>(w)) {
            const int keep = b->CellIndex();
            for (int c = 0; c < std::max(b->CellCount(), 1); ++c) {
                b->SetCellIndex(c);
                add(b, b->Text(), QStringLiteral(" cell %1").arg(c));
                add(b, b->CellTag(), QStringLiteral(" cell %1 tip").arg(c));
            }
            b->SetCellIndex(keep);
        }
    }
    return out;
}

// The texts that read "?? ID=" (a number the text table lacks), one per line.
inline QString MissingTexts(QWidget* window)
{
    QString out;
    for (const ShownText& t : WindowTexts(window))
        if (t.text.contains(QLatin1String("?? ID=")))
            out += t.where + QStringLiteral(": ") + t.text + QLatin1Char('\n');
    return out;
}

}  // namespace shelltest
