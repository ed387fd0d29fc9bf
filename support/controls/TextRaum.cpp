#include "support/controls/TextRaum.h"

#include "support/DateiErsatz.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/fpBtn.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <cmath>
#include <functional>
#include <set>

namespace helmui {

namespace {

QRect imFenster(const QWidget* w, const QRect& r, const QWidget* fenster)
{
    return r.translated(w->mapTo(fenster, QPoint(0, 0)));
}

// What can be seen of a widget in the window: its rectangle cut by every parent.
QRect sichtbar(const QWidget* w, const QWidget* fenster)
{
    QRect r = imFenster(w, w->rect(), fenster);
    for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        r &= imFenster(p, p->rect(), fenster);
    return r & fenster->rect();
}

QString name(const QObject* o)
{
    if (!o->objectName().isEmpty())
        return o->objectName();
    QString k = QString::fromLatin1(o->metaObject()->className());
    const int n = k.lastIndexOf(QLatin1String("::"));
    return n >= 0 ? k.mid(n + 2) : k;
}

QString ort(const QWidget* w, const QWidget* fenster)
{
    QStringList teile;
    for (const QWidget* p = w; p && p != fenster; p = p->parentWidget())
        teile.prepend(name(p));
    return teile.join(QLatin1Char('/'));
}

bool istSteuerelement(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const fpBtn*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
           || qobject_cast<const QAbstractSlider*>(w);
}

// A widget that paints its whole rectangle, so that nothing below it shows through.
bool deckend(const QWidget* w)
{
    return istSteuerelement(w) || w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent);
}

// The letters of a label and the room they are drawn into (the way QLabel draws them), in
// pixels of the label.
bool labelText(const QLabel* l, QRect& buchstaben, QRect& raum, int& zeile)
{
    const QString text = l->text();
    if (text.isEmpty() || !l->pixmap().isNull() || l->movie())
        return false;
    QRect cr = l->contentsRect();
    const int m = l->margin();
    cr.adjust(m, m, -m, -m);
    const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    int einzug = l->indent();
    if (einzug < 0 && l->frameWidth())
        einzug = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - m;
    if (einzug > 0) {
        if (align & Qt::AlignLeft) cr.setLeft(cr.left() + einzug);
        if (align & Qt::AlignRight) cr.setRight(cr.right() - einzug);
        if (align & Qt::AlignTop) cr.setTop(cr.top() + einzug);
        if (align & Qt::AlignBottom) cr.setBottom(cr.bottom() - einzug);
    }
    raum = cr;
    const QFontMetrics fm(l->font());
    zeile = fm.height();
    const bool reich = l->textFormat() == Qt::RichText
                       || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!reich) {
        int flags = int(align) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        if (l->buddy())
            flags |= Qt::TextShowMnemonic;
        buchstaben = fm.boundingRect(cr, flags, text);
        if (!text.contains(QLatin1Char('\n')) && buchstaben.height() <= fm.height() + 1) {
            // One line: blanks before and after the letters take room but show nothing.
            const QString kern = text.trimmed();
            qsizetype blanks = 0;
            while (blanks < text.size() && text[blanks].isSpace())
                ++blanks;
            const int vorn = fm.horizontalAdvance(text.left(blanks));
            const int breite = fm.boundingRect(kern).width();
            if (!kern.isEmpty() && breite < buchstaben.width())
                buchstaben = QRect(buchstaben.left() + vorn, buchstaben.top(), breite, buchstaben.height());
        }
        return true;
    }
    QTextDocument doc;
    doc.setDefaultFont(l->font());
    doc.setDocumentMargin(0);
    doc.setHtml(text);
    if (l->wordWrap())
        doc.setTextWidth(cr.width());
    QSizeF s = doc.size();
    if (!l->wordWrap())
        s.setWidth(doc.idealWidth());
    buchstaben = QStyle::alignedRect(l->layoutDirection(), align, s.toSize(), cr);
    return true;
}

// The gap a label's letters keep from a control beside them.
constexpr int kAbstand = 6;

// How far beyond its own place a label may name a field beside it.
constexpr int kNeben = 40;

// A text as drawn with its access-key marks: "&&" shows one "&", a lone "&" nothing.
QString ohneMarken(const QString& text)
{
    QString aus;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        aus += text[i];
    }
    return aus;
}

// Where the glyphs of a text stand that a painter draws into `ort` with `flags` (its vertical
// alignment, word wrap at the width of `ort`, access-key marks), laid out as the painter lays
// it out: the first line at the top of the lines' block, each next one a line and the leading
// further down on a whole pixel, the block placed in `ort` by the alignment, each baseline
// its line's top and the font's ascent on the nearest pixel. From the highest glyph's top to
// the lowest glyph's bottom, across the width of `ort`; empty for a text without ink.
QRect tinteVon(const QString& text, const QFont& schrift, const QRect& ort, int flags)
{
    QString t = (flags & Qt::TextShowMnemonic) ? ohneMarken(text) : text;
    t.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    QTextLayout satz(t, schrift);
    QTextOption o;
    o.setWrapMode((flags & Qt::TextWordWrap) ? QTextOption::WordWrap : QTextOption::ManualWrap);
    satz.setTextOption(o);
    const QFontMetrics fm(schrift);
    const QFontMetricsF fmf(schrift);
    struct Zeile {
        qreal oben;
        QString text;
    };
    std::vector<Zeile> zeilen;
    qreal hoehe = 0;
    satz.beginLayout();
    for (QTextLine z = satz.createLine(); z.isValid(); z = satz.createLine()) {
        z.setLineWidth((flags & Qt::TextWordWrap) ? qreal(std::max(ort.width(), 0)) : qreal(0x01000000));
        if (!zeilen.empty())
            hoehe = std::ceil(hoehe + fmf.leading());
        zeilen.push_back({hoehe, t.mid(z.textStart(), z.textLength())});
        hoehe += z.ascent() + z.descent();   // unrounded, as the painter stacks them
    }
    satz.endLayout();
    qreal versatz = 0;
    if (flags & Qt::AlignBottom)
        versatz = ort.height() - hoehe;
    else if (flags & Qt::AlignVCenter)
        versatz = (ort.height() - hoehe) / 2;
    int hoch = 0, tief = -1;
    for (const Zeile& z : zeilen) {
        const QRect r = fm.tightBoundingRect(z.text);
        if (r.isEmpty())
            continue;
        const int grundlinie = qRound(ort.top() + versatz + z.oben + fmf.ascent());
        if (tief < hoch) {
            hoch = grundlinie + r.top();
            tief = grundlinie + r.bottom();
        } else {
            hoch = std::min(hoch, grundlinie + r.top());
            tief = std::max(tief, grundlinie + r.bottom());
        }
    }
    if (tief < hoch)
        return {};
    return QRect(ort.left(), hoch, ort.width(), tief - hoch + 1);
}

// A control that shows a value: one that takes typed or chosen values, or a framed label that
// shows one (a value field that cannot be typed into). What a plain label beside it names.
bool istFeld(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->frameWidth() > 0;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w);
}

// A part of the window that stands over the letters: its name and what of it can be seen.
struct Deckel {
    QString name;
    QRect flaeche;
    bool ganz = false;   // a part that paints its whole place (not the letters of another text)
    bool Da() const { return !name.isEmpty(); }
};

// What of `w` (or what it holds) stands over the letters; nothing when nothing does.
Deckel deckt(const QWidget* w, const QRect& buchstaben, const QWidget* fenster)
{
    if (!w->isVisible() || w->isWindow())
        return {};
    const QRect s = sichtbar(w, fenster);
    if (!s.intersects(buchstaben))
        return {};
    if (deckend(w))
        return {ort(w, fenster), s, true};
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        QRect b, r;
        int z = 0;
        if (labelText(l, b, r, z)) {
            const QRect andere = imFenster(l, b, fenster) & s;
            if (andere.intersects(buchstaben))
                return {ort(w, fenster), andere, false};
        }
        return {};
    }
    for (const QObject* c : w->children())
        if (const auto* k = qobject_cast<const QWidget*>(c))
            if (const Deckel d = deckt(k, buchstaben, fenster); d.Da())
                return d;
    return {};
}

// The first part of the window stacked above `w` (later siblings of it and of every parent)
// that stands over the letters.
Deckel ueberdeckt(const QWidget* w, const QRect& buchstaben, const QWidget* fenster)
{
    for (const QWidget* a = w; a && a != fenster; a = a->parentWidget()) {
        const QWidget* p = a->parentWidget();
        if (!p)
            break;
        const QObjectList& kinder = p->children();
        for (qsizetype j = kinder.indexOf(const_cast<QWidget*>(a)) + 1; j < kinder.size(); ++j)
            if (const auto* s = qobject_cast<const QWidget*>(kinder[j]))
                if (const Deckel d = deckt(s, buchstaben, fenster); d.Da())
                    return d;
    }
    return {};
}

// The controls beside a label that its letters run into (nearer than six pixels, a pixel above
// or below), whether stacked above or below it.
QString stoesstAn(const QWidget* w, const QRect& buchstaben, const QWidget* fenster)
{
    const QWidget* p = w->parentWidget();
    if (!p)
        return {};
    const QRect nah = buchstaben.adjusted(-kAbstand, -1, kAbstand, 1);
    std::function<QString(const QWidget*)> suche = [&](const QWidget* s) -> QString {
        if (s == w || !s->isVisible() || s->isWindow())
            return {};
        const QRect r = sichtbar(s, fenster);
        if (!r.intersects(nah))
            return {};
        if (istSteuerelement(s))
            return ort(s, fenster);
        if (qobject_cast<const QLabel*>(s) || deckend(s))
            return {};
        for (const QObject* c : s->children())
            if (const auto* k = qobject_cast<const QWidget*>(c))
                if (const QString d = suche(k); !d.isEmpty())
                    return d;
        return {};
    };
    for (const QObject* c : p->children())
        if (const auto* s = qobject_cast<const QWidget*>(c))
            if (const QString d = suche(s); !d.isEmpty())
                return d;
    return {};
}

// The input field a label names: among the fields in the label's panel, the nearest one beside
// its letters (their rows overlap) on the left or the right, at most kNeben pixels beyond the
// label's own place.
const QWidget* feldNeben(const QLabel* l, const QRect& buchstaben, const QWidget* fenster)
{
    const QWidget* p = l->parentWidget();
    if (!p)
        return nullptr;
    const QRect platz = imFenster(l, l->rect(), fenster);
    const QWidget* bester = nullptr;
    int naechster = 0;
    std::function<void(const QWidget*)> suche = [&](const QWidget* w) {
        for (const QObject* c : w->children()) {
            const auto* k = qobject_cast<const QWidget*>(c);
            if (!k || k == l || !k->isVisible() || k->isWindow())
                continue;
            if (!istFeld(k)) {
                if (!istSteuerelement(k) && !qobject_cast<const QLabel*>(k))
                    suche(k);
                continue;
            }
            const QRect r = imFenster(k, k->rect(), fenster);
            if (sichtbar(k, fenster).isEmpty() || r.top() > buchstaben.bottom() || r.bottom() < buchstaben.top())
                continue;
            int abstand = 0;
            if (r.left() >= buchstaben.right() && r.left() - platz.right() <= kNeben)
                abstand = r.left() - buchstaben.right();
            else if (r.right() <= buchstaben.left() && platz.left() - r.right() <= kNeben)
                abstand = buchstaben.left() - r.right();
            else
                continue;
            if (!bester || abstand < naechster) {
                bester = k;
                naechster = abstand;
            }
        }
    };
    suche(p);
    return bester;
}

// The level a text stands at, in pixels of the window: its first line (top, height, baseline)
// and twice the middle of its lines' block.
struct Ebene {
    int oben = 0, hoehe = 0, grundlinie = 0, mitte2 = 0;
};

Ebene ebeneVon(const QRect& buchstaben, const QFont& schrift)
{
    const QFontMetrics fm(schrift);
    return {buchstaben.top(), fm.height(), buchstaben.top() + fm.ascent(), buchstaben.top() + buchstaben.bottom()};
}

// A field's level: where a framed label's letters stand; the text of an input field stands
// centred in it.
Ebene ebeneDesFeldes(const QWidget* feld, const QWidget* fenster)
{
    if (const auto* l = qobject_cast<const QLabel*>(feld)) {
        QRect b, r;
        int z = 0;
        if (labelText(l, b, r, z))
            return ebeneVon(imFenster(l, b, fenster), l->font());
    }
    const QRect r = imFenster(feld, feld->rect(), fenster);
    const QFontMetrics ff(feld->font());
    const int oben = r.top() + (r.height() - ff.height()) / 2;
    return {oben, ff.height(), oben + ff.ascent(), r.top() + r.bottom()};
}

// How far a label's letters stand below (+) or above (-) the level of the field beside it:
// the nearest of their blocks' middles, their first lines' middles and their first baselines.
int versatzZu(const QLabel* l, const QRect& buchstaben, const QWidget* feld, const QWidget* fenster)
{
    const Ebene a = ebeneVon(buchstaben, l->font());
    const Ebene b = ebeneDesFeldes(feld, fenster);
    const int masse[] = {(a.mitte2 - b.mitte2) / 2, ((2 * a.oben + a.hoehe) - (2 * b.oben + b.hoehe)) / 2,
                        a.grundlinie - b.grundlinie};
    int v = masse[0];
    for (const int m : masse)
        if (std::abs(m) < std::abs(v))
            v = m;
    return v;
}

// Where a drop-down list draws its shown entry.
QRect listenRaum(const QComboBox* cb)
{
    QStyleOptionComboBox opt;
    opt.initFrom(cb);
    opt.editable = false;
    opt.frame = cb->hasFrame();
    opt.currentText = cb->currentText();
    opt.subControls = QStyle::SC_All;
    return cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb).adjusted(1, 0, -1, 0);
}

struct Sammler {
    const QWidget* fenster;
    std::vector<TextImRaum>& aus;

    // Notes what stands over the letters of `t` (a line's edges of a quarter of its height hold
    // no letters). False for a text that lies wholly under a part that paints its whole place:
    // it is not shown at all.
    bool bedeckt(const QWidget* w, TextImRaum& t, const QRect& sicht = QRect()) const
    {
        // The cells of a grid's fixed panes scroll beneath each other: what stands over them is
        // looked for above the grid.
        if (const auto* g = qobject_cast<const FlexGrid*>(w->parentWidget()))
            w = g;
        const int rand = t.zeilenhoehe / 4;
        QRect kern = (t.flaeche & t.raum).adjusted(0, rand, 0, -rand);
        if (sicht.isValid())
            kern &= sicht;
        if (kern.isEmpty())
            return true;
        const Deckel d = ueberdeckt(w, kern, fenster);
        if (d.Da() && d.ganz && d.flaeche.contains(kern))
            return false;
        t.stoesst = d.name;
        return true;
    }

    // A text drawn by `w` into `raum` (pixels of w), its letters at `buchstaben`; painted in
    // `schrift` into `malort` (pixels of w) with the painter's `flags`. The finding, or nothing
    // for a text that is not shown.
    TextImRaum* text(const QWidget* w, const QString& art, const QString& wo, const QString& text,
                     const QRect& buchstaben, const QRect& raum, int zeile, bool anstossen, const QFont& schrift,
                     const QRect& malort, int flags)
    {
        TextImRaum t;
        t.art = art;
        t.ort = wo;
        t.text = text;
        t.flaeche = imFenster(w, buchstaben, fenster);
        t.raum = imFenster(w, raum, fenster) & sichtbar(w, fenster);
        t.zeilenhoehe = zeile;
        t.tinte = tinteVon(text, schrift, imFenster(w, malort, fenster), flags);
        if (!bedeckt(w, t))
            return nullptr;
        if (t.stoesst.isEmpty() && anstossen)
            if (const QString d = stoesstAn(w, t.flaeche, fenster); !d.isEmpty())
                t.stoesst = QStringLiteral("stößt an ") + d;
        aus.push_back(t);
        return &aus.back();
    }

    void label(const QLabel* l)
    {
        QRect b, r;
        int z = 0;
        if (!labelText(l, b, r, z))
            return;
        const bool reich = l->textFormat() == Qt::RichText
                           || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        QString gezeigt = l->text();
        if (reich) {
            QTextDocument doc;
            doc.setHtml(gezeigt);
            gezeigt = doc.toPlainText();
        }
        // Plain text is drawn into the label's room with its alignment; rich text where the
        // document's block stands.
        const int flags = (l->wordWrap() ? Qt::TextWordWrap : 0) | (l->buddy() && !reich ? Qt::TextShowMnemonic : 0)
                          | (reich ? int(Qt::AlignVCenter) : int(l->alignment() & Qt::AlignVertical_Mask));
        TextImRaum* t = text(l, QStringLiteral("Label"), ort(l, fenster), l->text(), b, r, z, true, l->font(),
                             reich ? b : r, flags);
        if (!t)
            return;
        // A framed label is a field itself; a plain one names the field beside it.
        if (const QWidget* f = l->frameWidth() > 0 ? nullptr : feldNeben(l, t->flaeche, fenster)) {
            t->feld = ort(f, fenster);
            t->versatz = versatzZu(l, t->flaeche, f, fenster);
        }
    }

    void knopf(const QAbstractButton* b)
    {
        if (b->text().isEmpty() || qobject_cast<const QToolButton*>(b))
            return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const QFontMetrics fm(b->font());
        const bool wahl = qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b);
        QRect raum;
        int flags = Qt::TextShowMnemonic;
        if (wahl) {
            raum = b->style()->subElementRect(qobject_cast<const QCheckBox*>(b) ? QStyle::SE_CheckBoxContents
                                                                              : QStyle::SE_RadioButtonContents,
                                              &opt, b);
            flags |= int(QStyle::visualAlignment(b->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter));
        } else {
            raum = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            flags |= Qt::AlignCenter;
        }
        QRect buchstaben = fm.boundingRect(raum, flags, opt.text);
        if (!opt.icon.isNull() && !wahl) {
            const int breite = buchstaben.width() + opt.iconSize.width() + 4;
            buchstaben = QStyle::alignedRect(b->layoutDirection(), Qt::AlignCenter,
                                             QSize(breite, buchstaben.height()), raum);
        }
        text(b, wahl ? QStringLiteral("Wahl") : QStringLiteral("Knopf"), ort(b, fenster), opt.text, buchstaben, raum,
             fm.height(), wahl, b->font(), raum, flags);
    }

    void zellen(const fpBtn* b)
    {
        const int n = b->CellCount();
        for (int i = n == 0 ? -1 : 0; i < std::max(n, 0); ++i) {
            const fpBtn::Caption c = b->CellCaption(i);
            if (c.text.isEmpty())
                continue;
            const QFontMetrics fm(c.font);
            const QString wo = ort(b, fenster) + (n == 0 ? QString() : QStringLiteral("[%1]").arg(i));
            text(b, QStringLiteral("Knopf"), wo, c.text, fm.boundingRect(c.room, c.flags, c.text), c.room, fm.height(),
                 false, c.font, c.room, c.flags);
        }
    }

    void liste(const QComboBox* cb)
    {
        if (cb->isEditable() || cb->currentText().isEmpty())
            return;
        const QRect raum = listenRaum(cb);
        QStyleOptionComboBox opt;
        opt.currentText = cb->currentText();
        const QFontMetrics fm(cb->font());
        QRect b = fm.boundingRect(raum, Qt::AlignLeft | Qt::AlignVCenter, opt.currentText);
        if (!cb->itemIcon(cb->currentIndex()).isNull())
            b.setWidth(b.width() + cb->iconSize().width() + 4);
        text(cb, QStringLiteral("Liste"), ort(cb, fenster), opt.currentText, b, raum, fm.height(), false, cb->font(), raum,
             Qt::AlignVCenter);
    }

    void feld(const QLineEdit* le)
    {
        const QString t = le->displayText();
        if (t.isEmpty())
            return;
        QStyleOptionFrame opt;
        opt.initFrom(le);
        opt.rect = le->contentsRect();
        opt.lineWidth = le->hasFrame() ? le->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, le) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        QRect raum = le->style()->subElementRect(QStyle::SE_LineEditContents, &opt, le);
        raum = raum.marginsRemoved(le->textMargins()).adjusted(2, 1, -2, -1);
        const QFontMetrics fm(le->font());
        const Qt::Alignment a = QStyle::visualAlignment(le->layoutDirection(), le->alignment());
        const QRect b = QStyle::alignedRect(le->layoutDirection(), a,
                                            QSize(fm.horizontalAdvance(t), fm.height()), raum);
        text(le, QStringLiteral("Feld"), ort(le, fenster), t, b, raum, fm.height(), false, le->font(), b,
             Qt::AlignVCenter);
    }

    void rahmen(const QGroupBox* g)
    {
        if (g->title().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        opt.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        const QRect b = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        text(g, QStringLiteral("Rahmen"), ort(g, fenster), opt.text, b, g->rect(), g->fontMetrics().height(), false,
             g->font(), b, Qt::AlignVCenter | Qt::TextShowMnemonic);
    }

    // One cell or entry of a view: the size the view's delegate asks for it against its place.
    void eintrag(const QAbstractItemView* v, const QModelIndex& i, const QString& art, const QString& wo,
                 std::set<std::pair<int, int>>& gesehen)
    {
        const QString t = i.data(Qt::DisplayRole).toString();
        if (t.isEmpty())
            return;
        const QRect r = v->visualRect(i);
        if (r.isEmpty() || !r.intersects(v->viewport()->rect()))
            return;
        if (!gesehen.insert({r.x() * 65536 + r.y(), r.width() * 65536 + r.height()}).second)
            return;   // a cell under a merged one
        QStyleOptionViewItem opt;
        opt.initFrom(v);
        opt.font = v->font();
        opt.fontMetrics = QFontMetrics(opt.font);
        opt.widget = v;
        opt.rect = r;
        opt.decorationSize = v->iconSize().isValid() ? v->iconSize()
                                                     : QSize(v->style()->pixelMetric(QStyle::PM_SmallIconSize),
                                                             v->style()->pixelMetric(QStyle::PM_SmallIconSize));
        if (const auto* tv = qobject_cast<const QTableView*>(v); tv && tv->wordWrap())
            opt.features |= QStyleOptionViewItem::WrapText;
        // A styled delegate tells the size it draws in; the list of a drop-down list draws its
        // entries as menu entries, whose size also holds room for marks they do not show: there
        // the text with its margins counts.
        const QAbstractItemDelegate* d = v->itemDelegateForIndex(i);
        QSize noetig;
        if (qobject_cast<const QStyledItemDelegate*>(d)) {
            noetig = d->sizeHint(opt, i);
        } else {
            const QVariant f = i.data(Qt::FontRole);
            const QFontMetrics fm(f.isValid() ? f.value<QFont>() : opt.font);
            noetig = QSize(fm.horizontalAdvance(t) + 12, fm.height());
        }
        const QVariant ausrichtung = i.data(Qt::TextAlignmentRole);
        const Qt::Alignment a = ausrichtung.isValid() ? Qt::Alignment(ausrichtung.toInt())
                                                      : Qt::AlignLeft | Qt::AlignVCenter;
        const QRect b = QStyle::alignedRect(v->layoutDirection(), a, noetig, r);
        const QVariant schrift = i.data(Qt::FontRole);
        TextImRaum e;
        e.art = art;
        e.ort = wo + QStringLiteral("[%1,%2]").arg(i.row()).arg(i.column());
        e.text = t;
        const QWidget* vp = v->viewport();
        e.flaeche = imFenster(vp, b, fenster);
        // An entry of a list that scrolls is cut only where its own place is too small.
        e.raum = imFenster(vp, r, fenster);
        e.zeilenhoehe = opt.fontMetrics.height();
        // The delegate draws the text into the cell's whole height.
        e.tinte = tinteVon(t, schrift.isValid() ? schrift.value<QFont>() : opt.font, imFenster(vp, r, fenster),
                           int(a & Qt::AlignVertical_Mask)
                               | ((opt.features & QStyleOptionViewItem::WrapText) ? Qt::TextWordWrap : 0));
        // What is scrolled out of the view is not on the screen: only what shows can be covered.
        if (bedeckt(v, e, sichtbar(vp, fenster)))
            aus.push_back(e);
    }

    void gitter(const FlexGrid* g)
    {
        const FlexGridModel* m = g->Model();
        const int fr = g->FixedRows(), fc = g->FixedCols();
        struct Bereich {
            const QTableView* pane;
            int r0, r1, c0, c1;
        };
        const Bereich bereiche[] = {
            {g->FixedRowsPane(), 0, fr, fc, g->Cols()},
            {g->FixedColsPane(), fr, g->Rows(), 0, fc},
            {g->FixedCornerPane(), 0, fr, 0, fc},
        };
        for (const Bereich& b : bereiche) {
            if (!b.pane || !b.pane->isVisible())
                continue;
            std::set<std::pair<int, int>> gesehen;
            for (int r = b.r0; r < b.r1 && r < 400; ++r) {
                if (g->RowHidden(r) || !g->RowVisible(r))
                    continue;
                for (int c = b.c0; c < b.c1; ++c)
                    if (!g->ColHidden(c))
                        eintrag(b.pane, m->index(r, c), QStringLiteral("Titel"), ort(g, fenster), gesehen);
            }
        }
        // The cells below the titles, in view.
        std::set<std::pair<int, int>> gesehen;
        for (int r = fr; r < g->Rows() && r < 400; ++r) {
            if (g->RowHidden(r) || !g->RowVisible(r))
                continue;
            for (int c = fc; c < g->Cols(); ++c)
                if (!g->ColHidden(c))
                    eintrag(g, m->index(r, c), QStringLiteral("Zelle"), ort(g, fenster), gesehen);
        }
    }

    void ansicht(const QAbstractItemView* v)
    {
        const QAbstractItemModel* m = v->model();
        if (!m)
            return;
        const auto* tabelle = qobject_cast<const QTableView*>(v);
        const auto* baum = qobject_cast<const QTreeView*>(v);
        std::set<std::pair<int, int>> gesehen;
        const QModelIndex wurzel = v->rootIndex();
        for (int r = 0; r < m->rowCount(wurzel) && r < 400; ++r)
            for (int c = 0; c < m->columnCount(wurzel); ++c) {
                if ((tabelle && (tabelle->isColumnHidden(c) || tabelle->isRowHidden(r)))
                    || (baum && baum->isColumnHidden(c)))
                    continue;
                eintrag(v, m->index(r, c, wurzel), QStringLiteral("Eintrag"), ort(v, fenster), gesehen);
            }
    }

    void kopf(const QHeaderView* h)
    {
        const QAbstractItemModel* m = h->model();
        if (!m)
            return;
        for (int s = 0; s < h->count(); ++s) {
            if (h->isSectionHidden(s) || h->sectionSize(s) <= 0)
                continue;
            const QString t = m->headerData(s, h->orientation(), Qt::DisplayRole).toString();
            if (t.isEmpty())
                continue;
            QStyleOptionHeader opt;
            opt.initFrom(h);
            opt.section = s;
            opt.text = t;
            opt.orientation = h->orientation();
            opt.textAlignment = h->defaultAlignment();
            if (h->isSortIndicatorShown() && h->sortIndicatorSection() == s)
                opt.sortIndicator = QStyleOptionHeader::SortDown;
            const QSize noetig = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h);
            const int pos = h->sectionViewportPosition(s);
            const QRect r = h->orientation() == Qt::Horizontal ? QRect(pos, 0, h->sectionSize(s), h->height())
                                                               : QRect(0, pos, h->width(), h->sectionSize(s));
            if (!r.intersects(h->viewport()->rect()))
                continue;
            const QWidget* vp = h->viewport();
            TextImRaum e;
            e.art = QStringLiteral("Titel");
            e.ort = ort(h, fenster) + QStringLiteral("[%1]").arg(s);
            e.text = t;
            e.flaeche = imFenster(vp, QStyle::alignedRect(h->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                                         QSize(noetig.width(), std::min(noetig.height(), r.height())), r),
                                  fenster);
            e.raum = imFenster(vp, r, fenster);
            e.zeilenhoehe = h->fontMetrics().height();
            e.tinte = tinteVon(t, h->font(), e.raum, int(h->defaultAlignment() & Qt::AlignVertical_Mask));
            aus.push_back(e);
        }
    }

    void alles(const QWidget* w)
    {
        for (const QObject* c : w->children()) {
            const auto* k = qobject_cast<const QWidget*>(c);
            if (!k || k->isWindow() || !k->isVisible() || sichtbar(k, fenster).isEmpty())
                continue;
            if (const auto* l = qobject_cast<const QLabel*>(k))
                label(l);
            else if (const auto* b = qobject_cast<const QAbstractButton*>(k))
                knopf(b);
            else if (const auto* f = qobject_cast<const fpBtn*>(k))
                zellen(f);
            else if (const auto* cb = qobject_cast<const QComboBox*>(k))
                liste(cb);
            else if (const auto* le = qobject_cast<const QLineEdit*>(k))
                feld(le);
            else if (const auto* g = qobject_cast<const QGroupBox*>(k))
                rahmen(g);
            if (const auto* g = qobject_cast<const FlexGrid*>(k)) {
                gitter(g);
                continue;   // its panes are done with it
            }
            if (const auto* h = qobject_cast<const QHeaderView*>(k))
                kopf(h);
            else if (const auto* v = qobject_cast<const QAbstractItemView*>(k))
                ansicht(v);
            alles(k);
        }
    }
};

QString rechteck(const QRect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString ohneTabs(QString s)
{
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return s;
}

}  // namespace

bool TextImRaum::Passt() const
{
    if (!Befund().isEmpty())
        return false;
    const int rand = zeilenhoehe / 4;
    return flaeche.left() >= raum.left() && flaeche.right() <= raum.right()
           && flaeche.top() >= raum.top() - rand && flaeche.bottom() <= raum.bottom() + rand;
}

QString TextImRaum::Befund() const
{
    QStringList b;
    if (!stoesst.isEmpty())
        b << stoesst;
    if (!tinte.isEmpty() && tinte.bottom() > raum.bottom())
        b << QStringLiteral("unten %1 px abgeschnitten").arg(tinte.bottom() - raum.bottom());
    if (!tinte.isEmpty() && tinte.top() < raum.top())
        b << QStringLiteral("oben %1 px abgeschnitten").arg(raum.top() - tinte.top());
    if (!feld.isEmpty() && std::abs(versatz) > kEbenToleranz)
        b << QStringLiteral("steht %1 px %2 %3").arg(std::abs(versatz))
                 .arg(versatz > 0 ? QStringLiteral("unter") : QStringLiteral("über"), feld);
    return b.join(QStringLiteral("; "));
}

std::vector<TextImRaum> TexteImFenster(QWidget* fenster)
{
    std::vector<TextImRaum> aus;
    if (!fenster || !fenster->isVisible())
        return aus;
    Sammler s{fenster, aus};
    if (const auto* l = qobject_cast<const QLabel*>(fenster))   // a tool tip, a lone label
        s.label(l);
    s.alles(fenster);
    return aus;
}

QString TextraumZeile(const QWidget* fenster, const TextImRaum& t)
{
    return QStringList{QString::number(fenster->effectiveWinId() ? qulonglong(fenster->effectiveWinId()) : 0),
                       ohneTabs(fenster->windowTitle()),
                       t.art,
                       ohneTabs(t.ort),
                       ohneTabs(t.text),
                       rechteck(t.flaeche),
                       rechteck(t.raum),
                       ohneTabs(t.Befund()),
                       t.Passt() ? QStringLiteral("1") : QStringLiteral("0")}
        .join(QLatin1Char('\t'));
}

TextraumBericht::TextraumBericht(const QString& datei, int ms, QObject* parent)
    : QObject(parent), datei_(datei), takt_(new QTimer(this))
{
    connect(takt_, &QTimer::timeout, this, &TextraumBericht::Schreiben);
    takt_->start(ms);
}

void TextraumBericht::Schreiben()
{
    QStringList zeilen{QStringLiteral("#stand\t%1").arg(++stand_)};
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->isMinimized() || !w->effectiveWinId())
            continue;
        zeilen << QStringLiteral("#fenster\t%1\t%2\t%3")
                      .arg(qulonglong(w->effectiveWinId()))
                      .arg(ohneTabs(w->windowTitle()), rechteck(w->geometry()));
        for (const TextImRaum& t : TexteImFenster(w))
            zeilen << TextraumZeile(w, t);
    }
    DateiErsatz::Ersetzen(datei_, (zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

int ListenBreite(const QComboBox* liste)
{
    const QFontMetrics fm(liste->font());
    int text = 0;
    for (int i = 0; i < liste->count(); ++i)
        text = std::max(text, fm.boundingRect(QRect(), Qt::AlignLeft, liste->itemText(i)).width()
                                  + (liste->itemIcon(i).isNull() ? 0 : liste->iconSize().width() + 4));
    return text + liste->width() - listenRaum(liste).width();
}

Einpassung TextEinpassen(const QFont& schrift, const QString& text, const QSize& raum, double eineZeile,
                         double zweiZeilen)
{
    const auto passt = [&](const QFont& f, bool umbruch) {
        const QRect b = QFontMetrics(f).boundingRect(QRect(0, 0, raum.width(), 10000),
                                                     Qt::AlignLeft | Qt::AlignTop | (umbruch ? Qt::TextWordWrap : 0), text);
        return b.width() <= raum.width() && b.height() <= raum.height();
    };
    if (text.isEmpty() || passt(schrift, false))
        return {schrift, false};
    const double gross = schrift.pointSizeF() > 0 ? schrift.pointSizeF() : 12;
    QFont f = schrift;
    for (double pt = gross - 0.5; pt >= eineZeile; pt -= 0.5) {
        f.setPointSizeF(pt);
        if (passt(f, false))
            return {f, false};
    }
    for (double pt = std::min(gross, eineZeile); pt >= zweiZeilen; pt -= 0.5) {
        f.setPointSizeF(pt);
        if (passt(f, true))
            return {f, true};
    }
    f.setPointSizeF(zweiZeilen);
    return {f, true};
}

void StarteTextraumBericht(QObject* parent)
{
    const QString datei = qEnvironmentVariable("HELM_TEXTRAUM");
    if (!datei.isEmpty())
        new TextraumBericht(datei, 500, parent);
}

}  // namespace helmui
