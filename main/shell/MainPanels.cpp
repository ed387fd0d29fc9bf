/*
 * Builds the floating panels of the main window, with all their controls, and later puts them into
 * their start state. CreateMainPanels makes each panel and its contents, mostly through the helper
 * Maker. Each widget is a Qt child of its panel or window, which therefore deletes it, and is
 * entered in MainControls by name, the key by which later steps find it. Creation leaves the
 * panels hidden. ApplyPanelStartVisibility then walks MainPanelTable and looks the panels up by
 * name, so it has to run after CreateMainPanels.
 */
#include "main/shell/MainPanels.h"

#include "support/controls/DateTimeField.h"
#include "support/controls/PictureBox.h"
#include "support/controls/PressButton.h"
#include "support/controls/fpBtn.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include <optional>

namespace helmshell {

using helmui::OleColor;
using helmui::RGB;

// Built on the first call and kept until the program ends, so references into it stay valid.
// CreateMainPanels does not read this table but repeats names and sizes as literals, so a change
// has to be made in both places. The flags follow the member order of PanelInfo: true, true,
// false, false for the cross bearing means twip scale, placed by the layout, not raised, not
// visible at start.
const std::vector<PanelInfo>& MainPanelTable()
{
    static const std::vector<PanelInfo> table = {
        {"pbKreuzpeilung", {537, 113}, true, true, false, false, "cross bearing"},
        {"pbKoppelNav", {582, 76}, false, true, true, false, "dead reckoning"},
        {"pbPlandaten", {489, 81}, false, true, true, false, "plan data"},
        {"pbFilm", {433, 65}, false, true, true, false, "replay"},
        {"pbKartenwarnung", {281, 97}, false, true, false, false, "chart-datum warning"},
        {"pbRouteEdit", {345, 81}, false, true, false, false, "route edit"},
        {"pbPlandatenfeld(3)", {161, 49}, false, false, false, false, "measuring point"},
    };
    return table;
}

namespace {

// Sizes are in points and may be fractional, as with 9.75, hence setPointSizeF instead of the
// integer setter.
QFont arial(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Starts from the widget's own palette, so a colour that is not given keeps its present value. The
// text colour goes into three roles because different widget kinds read different ones. A plain
// child widget does not paint its Window colour unless autoFillBackground is on, so a given
// background switches that on too.
void setColours(QWidget* w, std::optional<OleColor> fore, std::optional<OleColor> back)
{
    QPalette pal = w->palette();
    if (fore) {
        pal.setColor(QPalette::WindowText, helmui::ToQColor(*fore));
        pal.setColor(QPalette::ButtonText, helmui::ToQColor(*fore));
        pal.setColor(QPalette::Text, helmui::ToQColor(*fore));
    }
    if (back) {
        pal.setColor(QPalette::Window, helmui::ToQColor(*back));
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

struct Maker {
    MainControls& c;

    // Sets a size but no position; the panels get their place later. The 2-pixel frame lies inside
    // the given size.
    helmui::PictureBox* box(QWidget* parent, const char* name, QSize size,
                            std::optional<OleColor> back = std::nullopt)
    {
        auto* b = new helmui::PictureBox(parent);
        b->setFrameStyle(QFrame::Box | QFrame::Plain);
        b->setLineWidth(2);
        b->resize(size);
        if (back)
            b->SetBackColor(*back);
        c.add(QString::fromLatin1(name), b);
        return b;
    }

    // Without a background of its own the label is marked transparent; with one, setColours has
    // already made it fill itself. The border keeps QFrame's default line width, thinner than the
    // 2 pixels of the panels.
    QLabel* label(QWidget* parent, const char* name, QRect r, const QString& caption,
                  const QFont& font, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                  std::optional<OleColor> fore = std::nullopt,
                  std::optional<OleColor> back = std::nullopt, bool border = false)
    {
        auto* l = new QLabel(caption, parent);
        l->setGeometry(r);
        l->setFont(font);
        l->setAlignment(align);
        setColours(l, fore, back);
        if (!back)
            MarkTransparent(l);  // labels without a colour of their own show the panel
        if (border)
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
        c.add(QString::fromLatin1(name), l);
        return l;
    }

    // The button gets neither cells nor texts here, so SetControlTexts can address its cells only
    // once a grid has been laid out.
    helmui::fpBtn* button(QWidget* parent, const char* name, QSize size)
    {
        auto* b = new helmui::fpBtn(parent);
        b->SetNoPointerFocus(true);
        b->resize(size);
        c.add(QString::fromLatin1(name), b);
        return b;
    }

    // Both ends of the range can be reached, as is usual for Qt scroll bars. The page step stays
    // at Qt's default until the caller sets it through the returned pointer.
    QScrollBar* scroll(QWidget* parent, const char* name, QRect r, int min, int max)
    {
        auto* s = new QScrollBar(Qt::Horizontal, parent);
        s->setGeometry(r);
        s->setRange(min, max);
        s->setSingleStep(1);
        c.add(QString::fromLatin1(name), s);
        return s;
    }
};

}  // namespace

// With a null window nothing is created or registered. Existing panels are not looked for, so one
// call per window is expected.
void CreateMainPanels(QWidget* window, MainControls& controls)
{
    if (!window)
        return;
    Maker m{controls};
    const QFont f12 = arial(12);
    const QFont f975b = arial(9.75, true);

    // Cross bearing (twip scale; contents keep their design places).
    {
        auto* p = m.box(window, "pbKreuzpeilung", {537, 113});
        p->SetScaleMode(helmui::PictureBox::ScaleTwips);
        m.label(p, "lblPeilung", {0, 0, 115, 25}, QStringLiteral("--Kreuzpeilung "), f12,
                Qt::AlignCenter, RGB(0, 0, 0));
        m.label(p, "lblWinkel", {8, 24, 115, 17}, QStringLiteral("--Winkel"), f12,
                Qt::AlignCenter, RGB(0, 0, 0));
        auto* hsc = m.scroll(p, "hscPeilWinkel", {8, 46, 113, 19}, 0, 360);
        hsc->setPageStep(10);
        // Both option buttons have the panel as parent, so Qt makes them exclusive: choosing one
        // clears the other. They are registered as optPeilPkt(0) and optPeilPkt(1), the names the
        // text table uses.
        for (int i = 0; i < 2; ++i) {
            auto* o = new QRadioButton(i == 0 ? QStringLiteral("--1. Peilung")
                                              : QStringLiteral("--2. Peilung"),
                                       p);
            o->setGeometry(i == 0 ? QRect(128, 26, 103, 17) : QRect(264, 26, 103, 19));
            o->setFont(f12);
            setColours(o, RGB(255, 255, 255), std::nullopt);
            controls.add(QStringLiteral("optPeilPkt(%1)").arg(i), o);
        }
        m.label(p, "lblKPMeldung", {128, 0, 403, 19}, QString(), arial(12, true),
                Qt::AlignRight | Qt::AlignVCenter);
        // The bearing labels hold up to four lines (the last one the distance to the fix), as
        // many as their room inside the border takes: the lines stand centred in it, from just
        // under the border down to just above it, a few pixels in from its left side.
        m.label(p, "lblPeil(0)", {128, 46, 129, 62}, QString(), f12, Qt::AlignLeft | Qt::AlignVCenter,
                RGB(255, 255, 255), RGB(0, 0, 255), true);
        m.label(p, "lblPeil(1)", {264, 46, 129, 62}, QString(), f12, Qt::AlignLeft | Qt::AlignVCenter,
                RGB(255, 255, 255), RGB(255, 0, 0), true);
        m.label(p, "lblPeilPos", {400, 46, 130, 46}, QString(), f12, Qt::AlignLeft | Qt::AlignTop,
                std::nullopt, RGB(255, 255, 0), true);
        auto* chk = new QCheckBox(QStringLiteral("-Koppelpos"), p);
        chk->setGeometry(400, 24, 115, 19);
        chk->setFont(f12);
        setColours(chk, std::nullopt, RGB(255, 255, 0));
        // Hidden by its own call, so it stays hidden when the panel is shown; a child without such
        // a call would appear together with its parent.
        chk->hide();
        controls.add(QStringLiteral("chkPos"), chk);
        // An explicit hide also keeps the panel from appearing when the window itself is shown.
        // The other panels end the same way.
        p->hide();
    }

    // Dead reckoning.
    {
        auto* p = m.box(window, "pbKoppelNav", {582, 76});
        auto* prb = new helmui::PressButton(p);
        controls.add(QStringLiteral("prbKoppelnav"), prb);
        m.button(p, "cmdKoppelNav_Pos", {144, 35});
        m.button(p, "cmdKoppelNav_Ende", {144, 35});
        m.label(p, "lblKoppelNav_Vueg", {0, 45, 144, 20}, QStringLiteral("Vueg"), f975b,
                Qt::AlignCenter);
        m.label(p, "lblKoppelNav_Kueg", {145, 45, 289, 20}, QStringLiteral("Kueg"), f975b,
                Qt::AlignCenter);
        p->hide();
    }

    // Plan data with its three yellow fields.
    {
        auto* p = m.box(window, "pbPlandaten", {489, 81});
        const char* titles[3][3] = {{"lblPlanort", "lblPlanortBg", "lblPlanortLg"},
                                    {"lblMesspunkt", "lblMesspunktBg", "lblMesspunktLg"},
                                    {nullptr, nullptr, nullptr}};
        const QString captions[2] = {QStringLiteral("Planort:"), QStringLiteral("Messpunkt:")};
        // Fields 0 and 1 hold a title and two value lines. Field 2 has a different pair of labels,
        // so the null names in the third row of titles are not read, and captions needs just two
        // entries.
        for (int i = 0; i < 3; ++i) {
            const QByteArray name = QStringLiteral("pbPlandatenfeld(%1)").arg(i).toLatin1();
            auto* field = m.box(p, name.constData(), {160, 77}, RGB(255, 255, 0));
            // Takes away the frame that box() has just set, leaving the border to the outer panel.
            // The field height of 77 is the panel's 81 less its two frame lines of 2 pixels.
            field->setFrameStyle(QFrame::NoFrame);
            if (i < 2) {
                m.label(field, titles[i][0], {8, 0, 129, 25}, captions[i], f12);
                m.label(field, titles[i][1], {8, 24, 129, 25}, QStringLiteral("YYYYYYY"), f12,
                        Qt::AlignRight | Qt::AlignVCenter);
                m.label(field, titles[i][2], {8, 48, 129, 25}, QStringLiteral("XXXXXXX"), f12,
                        Qt::AlignRight | Qt::AlignVCenter);
            } else {
                m.label(field, "lblMessfeld", {0, 0, 64, 81}, QStringLiteral("Messfeld"), f12,
                        Qt::AlignLeft | Qt::AlignTop);
                m.label(field, "lblMessValue", {64, 0, 96, 81}, QStringLiteral("Value"), f12,
                        Qt::AlignLeft | Qt::AlignTop);
            }
        }
        p->hide();
    }

    // Replay.
    {
        auto* p = m.box(window, "pbFilm", {433, 65});
        auto* date = new helmui::DateTimeField(helmui::DateTimeFieldRules(
                                                   helmui::DateTimeFieldRules::Kind::Date,
                                                   QStringLiteral("Short Date")),
                                               p);
        date->setGeometry(0, 1, 145, 25);
        date->setFont(f12);
        controls.add(QStringLiteral("fpFilmdatum"), date);
        m.label(p, "lblFilmzeit", {146, 1, 105, 25}, QStringLiteral("--------"), f12,
                Qt::AlignCenter, std::nullopt, RGB(255, 255, 128), true);
        m.label(p, "lblFilminfo", {264, 4, 161, 25}, QString(), f975b, Qt::AlignCenter);
        m.button(p, "cmdFilm", {145, 33});
        m.scroll(p, "hscrFilmpos", {146, 27, 201, 33}, 1, 20)->setPageStep(5);
        // This range starts at 0, that of hscrFilmpos above at 1.
        m.scroll(p, "hscrFilmtakt", {347, 27, 81, 33}, 0, 20)->setPageStep(5);
        p->hide();
    }

    // Chart-datum warning.
    {
        auto* p = m.box(window, "pbKartenwarnung", {281, 97});
        // Tags: the colour theme keeps the size and boldness ("S", "B") or the red ("F").
        m.label(p, "lblWarnungInfo", {8, 8, 265, 25},
                QStringLiteral("Achtung: Wechsel des Kartendatums"), f975b)
            ->setProperty("Tag", QStringLiteral("SB"));
        // The text table has no row for the three warning labels, so SetControlTexts does not
        // overwrite the tags set here.
        m.label(p, "lblWarnungKartendatum", {8, 32, 225, 17}, QStringLiteral("Kartendatum"),
                arial(12, true), Qt::AlignLeft | Qt::AlignVCenter, RGB(255, 0, 0))
            ->setProperty("Tag", QStringLiteral("F"));
        m.label(p, "lblWarnungProjektion", {8, 56, 225, 17}, QStringLiteral("Projektion"),
                arial(12, true), Qt::AlignLeft | Qt::AlignVCenter, RGB(255, 0, 0))
            ->setProperty("Tag", QStringLiteral("F"));
        m.button(p, "cmdCloseKartenwarnung", {138, 32});
        p->hide();
    }

    // Route edit.
    {
        auto* p = m.box(window, "pbRouteEdit", {345, 81});
        m.label(p, "lblRouteEdit", {2, 2, 217, 25}, QString(), f12,
                Qt::AlignLeft | Qt::AlignVCenter, std::nullopt, RGB(224, 224, 224), true);
        auto* chk = new QCheckBox(p);
        chk->setGeometry(232, 0, 97, 25);
        // Not hidden here by itself: the row for chkAutoPilot in the text table hides it when
        // SetControlTexts runs.
        controls.add(QStringLiteral("chkAutoPilot"), chk);
        m.button(p, "cmdRouteEdit", {341, 35});
        p->hide();
    }

    // The floating measuring-point field, a child of the window itself.
    {
        // Continues the numbering of the three fields inside pbPlandaten, but keeps the panel
        // frame because no NoFrame call follows.
        auto* p = m.box(window, "pbPlandatenfeld(3)", {161, 49}, RGB(255, 255, 0));
        m.label(p, "lblMessfeld2", {0, 0, 65, 41}, QStringLiteral("Messfeld"), f12,
                Qt::AlignLeft | Qt::AlignTop);
        m.label(p, "lblMessValue2", {72, 0, 81, 41}, QStringLiteral("Value"), f12,
                Qt::AlignLeft | Qt::AlignTop);
        p->hide();
    }
}

// As the table stands, visibleAtStart is false in each row, so this hides all registered panels.
// Raising changes only the stacking among the window's children and works on hidden widgets too.
// It follows table order, so of the raised panels the last, pbFilm, ends on top.
void ApplyPanelStartVisibility(MainControls& controls)
{
    for (const PanelInfo& info : MainPanelTable()) {
        QWidget* w = controls.widget(QString::fromLatin1(info.name));
        // A panel that is not registered is skipped without a report.
        if (!w)
            continue;
        w->setVisible(info.visibleAtStart);
        if (info.broughtToFront)
            w->raise();
    }
}

}  // namespace helmshell
