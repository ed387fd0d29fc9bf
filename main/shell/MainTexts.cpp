/*
 * Holds the texts, tool tips and pictures of the main window as one table and writes them into the
 * registered controls. buildTable lists the rows; SetControlTexts walks them in order, finds each
 * control by name and passes the row to applyToButton or applyToWidget. These resolve numbers
 * through ResolveText and ResolvePicture at that moment, so the table itself holds no
 * configuration data. Controls must be registered and buttons must have their cell grids
 * beforehand, otherwise rows are reported as missing or land on the whole button.
 */
#include "main/shell/MainTexts.h"

#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "support/controls/ButtonCellGrid.h"
#include "support/controls/PressButton.h"
#include "support/controls/fpBln.h"
#include "support/controls/fpBtn.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>

namespace helmshell {

using helmui::RGB;
using CT = ControlText;

namespace {

// Its kind is Literal, so an empty text is actually written and replaces what was there. An empty
// {} has the kind NotWritten and leaves the present text alone.
constexpr TextRef kEmpty = TxtLit("");
constexpr helmui::OleColor kBlack = RGB(0, 0, 0);

// Row order matters to SetControlTexts: rows of one control stand together so that a missing
// control is reported once, and the rows of prbKoppelnav run from cell 0 to cell 5, where extra
// settings are attached.
std::vector<ControlText> buildTable()
{
    std::vector<ControlText> t;
    // The returned reference points into the vector, and the next call may move the rows. Extra
    // fields therefore have to be set before cell() is called again.
    auto cell = [&t](const char* control, int c, TextRef tip, PicRef pic = {},
                     TextRef caption = {}) -> ControlText& {
        ControlText row;
        row.control = control;
        row.cell = c;
        row.tip = tip;
        row.picture = pic;
        row.caption = caption;
        t.push_back(row);
        return t.back();
    };

    // The measuring-point label of the plan-data panel.
    cell("lblMesspunkt", -1, {}, {}, TxtNum(130, ":"));

    // 3D view pad: tilt, zoom, turn; top row down, bottom row up.
    cell("pb3d", 0, TxtNum(90), PicPad(571));
    cell("pb3d", 3, TxtNum(90), PicPad(572));
    cell("pb3d", 1, TxtNum(35), PicPad(607));
    cell("pb3d", 4, TxtNum(37), PicPad(606));
    cell("pb3d", 2, TxtNum(91), PicPad(582));
    cell("pb3d", 5, TxtNum(91), PicPad(583));

    // Scale button: its captions come with every chart load.
    for (const auto& [c, tip, fore] : {std::tuple{0, 40, kBlack}, std::tuple{1, 39, RGB(0, 0, 255)},
                                       std::tuple{2, 38, kBlack}}) {
        ControlText& r = cell("cmdMassstab", c, TxtNum(tip), PicOwn(540), kEmpty);
        r.bold = true;
        r.fontSize = 12;
        r.foreColor = fore;
    }

    // Plan-location pad: eight directions share one tool tip, the middle has its own.
    const int arrows[9] = {564, 573, 577, 566, 679, 579, 565, 600, 578};
    // The array is indexed by cell number, so cell 3 gets picture 566. Cell 4 is left out here and
    // gets its row below, with its own tip.
    for (int c : {0, 1, 2, 3, 5, 6, 7, 8})
        cell("cmdPlanort", c, TxtNum(43), PicPad(arrows[c]));
    cell("cmdPlanort", 4, TxtNum(136), PicPad(679));

    // Planning functions.
    cell("cmdPlanfkt", 0, TxtLit("Kanal-Routen-Planung"), PicOwn(622));
    cell("cmdPlanfkt", 1, TxtNum(13), PicOwn(619));
    cell("cmdPlanfkt", 2, TxtNum(14), PicOwn(620));
    cell("cmdPlanfkt", 3, TxtNum(15), PicOwn(558));

    // Bearing line functions: placeholders without pictures; cell 2 has no function.
    for (int c : {0, 1, 3, 4, 5})
        cell("cmdPeilung", c, TxtLit("----"), PicNone());
    cell("cmdPeilung", 2, {}).state = CT::Disable;

    // Route editing functions. Cell 6 opens the route list for loading, cell 7 for saving.
    cell("cmdRouten", 0, TxtNum(23), PicOwn(589));
    cell("cmdRouten", 1, TxtNum(24), PicOwn(588));
    cell("cmdRouten", 2, TxtNum(25), PicOwn(587));
    cell("cmdRouten", 3, TxtNum(26), PicOwn(586));
    cell("cmdRouten", 4, TxtNum(14), PicOwn(575));
    cell("cmdRouten", 5, TxtNum(27), PicOwn(591));
    cell("cmdRouten", 6, TxtNum(29), PicOwn(581));
    cell("cmdRouten", 7, TxtNum(28), PicOwn(590));
    cell("cmdRouten", 8, kEmpty, PicNone()).state = CT::Disable;
    cell("cmdRouten", 9, TxtNum(30), PicOwn(585));

    // Waypoint functions: no texts or pictures at all.
    cell("cmdWegpunkte", 0, {}).state = CT::Disable;
    cell("cmdWegpunkte", 2, {}).state = CT::Disable;
    // These rows write nothing, but applyToButton still checks that the cells exist and reports
    // those that do not.
    for (int c : {1, 3, 4, 5})
        cell("cmdWegpunkte", c, {});
    cell("cmdWegpunkte", 6, kEmpty).state = CT::Disable;
    cell("cmdWegpunkte", 7, kEmpty).state = CT::Disable;

    // Information chest.
    cell("cmdSchatztruheFkt(0)", 0, TxtNum(118), PicCfg(625));
    cell("cmdSchatztruheFkt(0)", 1, TxtNum(119), PicCfg(626));
    cell("cmdSchatztruheFkt(0)", 2, TxtNum(120), PicCfg(627));
    cell("cmdSchatztruheFkt(0)", 3, TxtNum(121), PicCfg(628));
    for (int c : {4, 5, 6, 7})
        cell("cmdSchatztruheFkt(0)", c, {}, PicNone()).state = CT::Disable;
    cell("cmdSchatztruheFkt(0)", 8, TxtNum(67), PicCfg(633));
    cell("cmdSchatztruheFkt(0)", 9, TxtNum(137), PicCfg(680));
    cell("cmdSchatztruheFkt(0)", 10, TxtNum(69), PicCfg(639));
    cell("cmdSchatztruheFkt(0)", 11, TxtNum(70), PicCfg(637));
    cell("cmdSchatztruheFkt(0)", 12, kEmpty, PicNone()).state = CT::Disable;
    // Keeps its tag although it is disabled and has no picture, unlike cell 12, whose tag is
    // written empty.
    cell("cmdSchatztruheFkt(0)", 13, TxtNum(72), PicNone()).state = CT::Disable;
    for (const auto& [c, tip, caption] : {std::tuple{0, 117, 75}, std::tuple{1, 123, 122}}) {
        ControlText& r = cell("cmdSchatztruheFkt(1)", c, TxtNum(tip), PicOwn(540), TxtNum(caption));
        r.bold = true;
        // Asks for the configured label colour when the row is applied, so it is not fixed in the
        // table as foreColor is.
        r.foreLabelColor = true;
        r.state = CT::Enable;
    }
    cell("cmdSchatztruheFkt(1)", 2, TxtNum(73), PicCfg(618));

    // Route-point stepper of the route-edit panel.
    cell("cmdRouteEdit", 0, {}, PicCfg(541), TxtNum(414)).bold = true;
    // Cell 1 has no row, so SetControlTexts leaves it as it is.
    cell("cmdRouteEdit", 2, {}, PicCfg(541), TxtNum(415)).bold = true;
    {
        ControlText& r = cell("cmdRouteEdit", 3, {});
        r.bold = true;
        r.state = CT::Disable;
    }
    cell("chkAutoPilot", -1, {}, {}, kEmpty).hide = true;

    // Upper menu buttons.
    cell("cmdMob", 0, TxtNum(110), PicOwn(677), kEmpty);
    cell("cmdLogbuch", 0, kEmpty, PicNone());
    cell("cmdPlanung", 0, TxtNum(3), PicOwn(603));
    cell("cmdKurspilot", 0, TxtNum(4), PicOwn(561));
    cell("cmdKreuzpeilung", 0, TxtNum(5), PicOwn(574));
    cell("cmdGPS", 0, TxtNum(6), PicOwn(592));
    cell("cmdSchatztruhe", 0, TxtNum(7), PicOwn(599));
    cell("cmdInfoFrms(0)", 0, kEmpty, PicNone());
    cell("cmdInfoFrms(0)", 1, kEmpty, PicNone());
    {
        ControlText& r = cell("cmdInfoFrms(2)", 0, TxtNum(133), PicOwn(682), kEmpty);
        r.bold = true;
        r.toFront = true;
    }
    cell("cmdInfoFrms(1)", 0, TxtNum(112), PicOwn(623)).secondPicture = PicOwn(624);

    // Lower menu buttons.
    cell("cmdEinstell", 0, TxtNum(34), PicOwn(562));
    for (const auto& [c, caption] : {std::pair{1, "+"}, std::pair{3, "-"}}) {
        // Both fields of r are set before the nested cell() call for cell 2, which may invalidate
        // the reference. The nesting gives the cell order 1, 2, 3.
        ControlText& r = cell("cmdEinstell", c, TxtNum(32), PicOwn(541), TxtLit(caption));
        r.bold = true;
        r.fontSize = 10;
        if (c == 1)
            cell("cmdEinstell", 2, TxtNum(36), PicOwn(563));
    }
    cell("cmdDrehen", 0, TxtNum(76), PicCfg(667));
    cell("cmdRouteWPEdit", 0, TxtNum(95), PicCfg(585));
    {
        ControlText& r = cell("cmdStandby", 0, TxtNum(41), PicOwn(540), TxtNum(77));
        r.bold = true;
        r.fontSize = 12;
        r.foreColor = RGB(255, 255, 0);
    }
    cell("cmdKatalog", 0, TxtNum(124), PicOwn(560));
    cell("cmdKatalog", 1, TxtNum(125), PicOwn(674));
    cell("cmdKatalog", 2, TxtNum(126), PicOwn(675));
    cell("cmdEnde", 0, TxtNum(42), PicOwn(608));

    // Dead-reckoning panel.
    const char* steps[6] = {"-", "+", "<<", "<", ">", ">>"};
    const int stepTips[6] = {49, 47, 50, 51, 52, 53};
    // Cells 0 and 5 also trigger the pad's bold font and timer interval in SetControlTexts;
    // without these rows those settings would not be made.
    for (int c = 0; c < 6; ++c)
        cell("prbKoppelnav", c, TxtNum(stepTips[c]), PicPad(541), TxtLit(steps[c]));
    cell("lblKoppelNav_Kueg", -1, TxtNum(55));
    cell("lblKoppelNav_Vueg", -1, TxtNum(48));
    cell("cmdKoppelNav_Pos", 0, TxtNum(57), PicOwn(540), TxtNum(78));
    cell("cmdKoppelNav_Ende", 0, TxtNum(58), PicOwn(540), TxtNum(79));

    // Replay and chart-datum warning.
    cell("cmdFilm", 0, TxtNum(93), PicOwn(629), TxtNum(93)).foreColor = RGB(255, 0, 0);
    cell("cmdFilm", 1, TxtNum(92), PicOwn(629), TxtNum(92)).foreColor = RGB(0, 255, 0);
    cell("cmdCloseKartenwarnung", 0, {}, PicOwn(540), TxtNum(89));

    // Cross-bearing panel.
    cell("lblPeilung", -1, {}, {}, TxtNum(556));
    cell("lblWinkel", -1, {}, {}, TxtNum(557));
    cell("optPeilPkt(0)", -1, {}, {}, TxtNum(558));
    cell("optPeilPkt(1)", -1, {}, {}, TxtNum(559));
    cell("chkPos", -1, {}, {}, TxtNum(560));
    return t;
}

// Used for labels and plain Qt buttons; applyToButton passes its texts on with their line ends
// unchanged. A single carriage return or line feed is left as it is.
QString crlfToNewline(QString s)
{
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

// Built on the first call and then shared, so pointers from FindControlText stay valid until the
// program ends.
const std::vector<ControlText>& MainTextTable()
{
    static const std::vector<ControlText> table = buildTable();
    return table;
}

// Searches from the top and compares names exactly, including case. A control without cells has to
// be asked for with cell -1, not 0.
const ControlText* FindControlText(const QString& control, int cell)
{
    for (const ControlText& r : MainTextTable())
        if (QLatin1String(r.control) == control && r.cell == cell)
            return &r;
    return nullptr;
}

QString MainText(const clsZRM3Cfg& cfg, int number)
{
    return cfg.ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmMain"), number,
                              QStringLiteral("x?x"));
}

// A numbered text gets its suffix appended: TxtNum(130, ":") gives text 130 followed by a colon.
// NotWritten gives an empty string, which looks the same as an empty literal, so callers test the
// kind before they write.
QString ResolveText(const clsZRM3Cfg& cfg, const TextRef& ref)
{
    switch (ref.kind) {
    case TextRef::Number: return MainText(cfg, ref.number) + QString::fromUtf8(ref.literal);
    case TextRef::Literal: return QString::fromUtf8(ref.literal);
    case TextRef::NotWritten: break;
    }
    return QString();
}

QPixmap ResolvePicture(const clsZRM3Cfg& cfg, const PicRef& ref)
{
    switch (ref.route) {
    // The number is narrowed to 16 bits, so numbers on this route must not exceed 32767.
    case PicRef::Cfg: return cfg.ResourcePic(static_cast<qint16>(ref.number));
    case PicRef::Own:
    case PicRef::Pad: return clsZRM3Cfg::PictureByNumber(ref.number);
    case PicRef::NoPicture:
    case PicRef::NotWritten: break;
    }
    return QPixmap();
}

// Example: a 72 x 36 face for a 144 x 40 cell passes the tests, as 36 is not below 32 and 72 is
// below 115.2. It is scaled to 80 x 40. The 3-pixel edges go to x = 0 and x = 141, the face column
// at x = 3 is stretched over the 138 pixels between, and the 74-pixel middle is drawn at x = 35.
QPixmap FitFaceToCell(const QPixmap& pic, QSize cell)
{
    if (pic.isNull() || cell.width() <= 0 || cell.height() <= 0)
        return pic;
    QPixmap src = pic;
    const QSize ps = src.size() / src.devicePixelRatio();
    // The two limits also keep the middle inside the cell: at a pixel ratio of 1 a face grows by a
    // factor of at most 1.25, and from under 0.8 of the cell width that does not exceed the full
    // width.
    if (ps.height() < cell.height() * 0.8 || ps.width() >= cell.width() * 0.8)
        return pic;  // a small symbol, or a face the button stretches well by itself
    if (ps.height() != cell.height())
        src = src.scaledToHeight(cell.height(), Qt::SmoothTransformation);
    const int w = src.width();
    const int h = src.height();
    constexpr int kEdge = 3;  // the bevel and its anti-aliased seam
    // At least 8 pixels are needed, two edges of 3 and a middle of 2; a narrower face is returned
    // in its original size.
    if (w <= 2 * kEdge + 1)
        return pic;
    QPixmap out(QSize(cell.width(), h));
    // A new pixmap has undefined contents, which would show through transparent parts of the face.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap(QRect(0, 0, kEdge, h), src, QRect(0, 0, kEdge, h));
    p.drawPixmap(QRect(kEdge, 0, cell.width() - 2 * kEdge, h), src, QRect(kEdge, 0, 1, h));
    p.drawPixmap(QRect(cell.width() - kEdge, 0, kEdge, h), src, QRect(w - kEdge, 0, kEdge, h));
    const int middle = w - 2 * kEdge;
    // Drawn last, because it has to cover the stretched column in the centre.
    p.drawPixmap(QRect((cell.width() - middle) / 2, 0, middle, h), src,
                 QRect(kEdge, 0, middle, h));
    // Painting has to be finished before the pixmap is returned.
    p.end();
    return out;
}

namespace {

void applyToButton(helmui::fpBtn& b, const ControlText& r, const clsZRM3Cfg& cfg,
                   ControlTextsResult& result)
{
    // A button without a grid is addressed as -1, which passes the check below because -1 is not
    // >= 0. Several rows for such a button would all go to that one index, the later overwriting
    // the earlier.
    const int cell = b.CellCount() == 0 ? -1 : r.cell;
    // A cell beyond the grid drops the whole row: for a button of two cells, a row for cell 2 is
    // reported as the control name followed by "cell 2".
    if (cell >= b.CellCount()) {
        result.missingControls.push_back(QStringLiteral("%1 cell %2")
                                             .arg(QLatin1String(r.control))
                                             .arg(r.cell));
        return;
    }
    if (r.state != CT::KeepState)
        modZRMConst::SetButtonCellState(b, cell, r.state == CT::Enable);
    // The setters below take no cell number, so the cell has to be selected before them.
    b.SetCellIndex(cell);
    if (r.tip.kind != TextRef::NotWritten)
        b.SetCellTag(ResolveText(cfg, r.tip));
    if (r.caption.kind != TextRef::NotWritten)
        b.SetText(ResolveText(cfg, r.caption));
    // Only pictures from the program's own table count as missing; a null picture from the
    // configuration passes silently. A number used in several rows is listed once for each use.
    auto picture = [&](const PicRef& ref) {
        const QPixmap pic = ResolvePicture(cfg, ref);
        if ((ref.route == PicRef::Own || ref.route == PicRef::Pad) && pic.isNull())
            result.missingOwnPictures.push_back(ref.number);
        return pic;
    };
    const QSize cellSize = b.CellRect(cell).size();
    // NoPicture passes a null pixmap on to the button, while NotWritten keeps the picture it has.
    if (r.picture.route != PicRef::NotWritten)
        b.SetPicture(FitFaceToCell(picture(r.picture), cellSize));
    if (r.secondPicture.route != PicRef::NotWritten)
        b.SetPictureDown(FitFaceToCell(picture(r.secondPicture), cellSize));
    if (r.bold)
        b.SetFontBold(*r.bold);
    if (r.fontSize > 0)
        b.SetFontSize(r.fontSize);
    if (r.foreColor)
        b.SetForeColor(*r.foreColor);
    // Comes after foreColor, so it wins if a row sets both.
    if (r.foreLabelColor)
        b.SetForeColor(ZRM3Cfg::LabelForeColor(cfg));
    if (r.toFront)
        b.raise();
}

// Applies just the tip, the caption and hide; pictures, fonts, colours and cell states in such a
// row have no effect. A widget that is neither a label nor a Qt button gets no caption.
void applyToWidget(QWidget& w, const ControlText& r, const clsZRM3Cfg& cfg)
{
    if (r.tip.kind != TextRef::NotWritten)
        w.setProperty("Tag", ResolveText(cfg, r.tip));
    if (r.caption.kind != TextRef::NotWritten) {
        const QString text = crlfToNewline(ResolveText(cfg, r.caption));
        if (auto* l = qobject_cast<QLabel*>(&w))
            l->setText(text);
        else if (auto* a = qobject_cast<QAbstractButton*>(&w))
            a->setText(text);
    }
    if (r.hide)
        w.hide();
}

}  // namespace

// The balloon may be null, in which case only its set-up is skipped. Missing controls or pictures
// do not stop the walk; the caller has to look at the result.
ControlTextsResult SetControlTexts(MainControls& controls, const clsZRM3Cfg& cfg,
                                   helmui::fpBln* balloon)
{
    ControlTextsResult result;
    if (balloon) {
        balloon->SetBackColor(RGB(255, 255, 0));
        balloon->SetUseTagProp(true);
        balloon->SetScanAllDescendants(true);
    }
    QString lastControl;
    for (const ControlText& r : MainTextTable()) {
        const QString name = QString::fromLatin1(r.control);
        QWidget* w = controls.widget(name);
        if (!w) {
            // Compares with the previous row only, which is enough because the rows of one control
            // are adjacent.
            if (name != lastControl)
                result.missingControls.push_back(name);
            lastControl = name;
            continue;
        }
        // A pad is asked for first, since its cells belong to its inner button, reached through
        // cmd().
        helmui::PressButton* pad = controls.pad(name);
        if (pad && name == QLatin1String("prbKoppelnav") && r.cell == 0)
            pad->SetFontBold(true);  // every cell of the dead-reckoning pad, before its cell 0
        if (pad)
            applyToButton(*pad->cmd(), r, cfg, result);
        else if (helmui::fpBtn* b = controls.button(name))
            applyToButton(*b, r, cfg, result);
        else
            applyToWidget(*w, r, cfg);
        // Cell 5 is the pad's last row, so the interval is set once its cells are filled.
        if (pad && name == QLatin1String("prbKoppelnav") && r.cell == 5)
            pad->SetTimerInterval(150);
        lastControl = name;
    }
    return result;
}

// Balloon and pad are switched separately, and either may be absent. The pad is found by name, so
// it must already be registered.
void ApplyToolTipSetting(MainControls& controls, helmui::fpBln* balloon, bool blnToolTip)
{
    if (balloon)
        balloon->ApplyToolTipSetting(blnToolTip);
    if (helmui::PressButton* pad = controls.pad(QStringLiteral("prbKoppelnav")))
        pad->SetToolTip(blnToolTip);
}

}  // namespace helmshell
