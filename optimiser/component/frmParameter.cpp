/*
 * Builds the parameter dialog in code and carries its values from the configuration to the
 * optimiser. The constructor fills six number fields from the configuration and sets the start to
 * the current time; pbStart_Click reads them back, has PruefeStart judge them, and passes them on.
 * One index from 0 to 5 ties together field, title, unit, limit and ship value in both places, so
 * a change of order must be made in all of these lists at once.
 */
#include "optimiser/component/frmParameter.h"

#include "config/clsZRM3Cfg.h"
#include "optimiser/component/clsZRM3KWS.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/NumberField.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QResizeEvent>

#include <algorithm>

namespace zrm3kws {

namespace {

// Twips of the window's design at 15 twips per pixel.
constexpr int Px(int twips) { return twips / 15; }

// In pixels: fields start at 230 and are 130 wide, a row is 16 high. Titles start at 8 with a
// width of 220 and so end 2 pixels before the field.
constexpr int kFeldLinks = Px(3450), kFeldBreite = Px(1950), kZeile = Px(240);
constexpr int kButtonBreite = 115, kButtonHoehe = 38;

}  // namespace

QString frmParameter::Text(qint32 nr) const
{
    return cfg_.ResourceString(kKomponente, QStringLiteral("frmParameter"), nr, QStringLiteral("x?x"));
}

frmParameter::frmParameter(clsZRM3Cfg& cfg, clsZRM3KWS& kws, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cfg_(cfg), kws_(kws)
{
    setObjectName(QStringLiteral("frmParameter"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    // The design's client area is 8100 x 5820 twips; the window is never narrower than 550 pixels.
    resize(std::max(Px(8100), 550), Px(5820));

    fraFrame = new QGroupBox(this);
    fraFrame->setObjectName(QStringLiteral("fraFrame"));
    fraFrame->setGeometry(Px(315), Px(120), Px(7695), Px(4455));
    fraFrame->setTitle(QString());

    // The frame is the parent, so positions count from its corner and Qt deletes the labels with
    // it.
    auto label = [&](const QString& text, int links, int oben, int breite) {
        auto* l = new QLabel(text, fraFrame);
        l->setGeometry(links, oben, breite, kZeile + 4);
        return l;
    };
    label(Text(871), Px(120), Px(600), kFeldLinks - Px(150))->setObjectName(QStringLiteral("lblTitel0"));
    helmui::DateTimeFieldRules regeln(helmui::DateTimeFieldRules::Kind::DateAndTime,
                                      QStringLiteral("ddd dd.mm.yyyy hh:nn:ss"));
    // Short day names 1 (Sunday) to 7 (Saturday).
    const qint32 tage[7] = {1455, 1449, 1450, 1451, 1452, 1453, 1454};
    for (int t = 1; t <= 7; ++t)
        regeln.setShortDayName(t, Text(tage[t - 1]));
    fpStartDateTime = new helmui::DateTimeField(regeln, fraFrame);
    fpStartDateTime->setObjectName(QStringLiteral("fpStartDateTime"));
    fpStartDateTime->setGeometry(kFeldLinks, Px(600) - 6, kFeldBreite + Px(1200), kZeile + 12);
    // A spin moves the date by whole days and leaves the time of day as it is.
    connect(fpStartDateTime, &helmui::DateTimeField::spin, this, [this](int richtung) {
        fpStartDateTime->setDateTime(fpStartDateTime->dateTime().addDays(helmui::DateTimeFieldRules::stepOf(richtung)));
    });

    // Rows lie 480 twips apart, which is 32 pixels, enough for the 28 pixel high fields.
    const int oben[6] = {1560, 2040, 2520, 3000, 3480, 3960};
    const char* einheit[6] = {"m", "m", "m", "m", "km/h", "l"};
    const double konfig[6] = {cfg.dblDurchfHoehe, cfg.dblTauchtiefe, cfg.dblBreite,
                              cfg.dblLaenge,      cfg.dblMarschV,    cfg.dblVerbrauch};
    for (int i = 0; i < 6; ++i) {
        const ParameterFeld& p = kParameterFelder[i];
        titel[i] = label(Text(p.textNr), Px(120), Px(oben[i]), kFeldLinks - Px(150));
        label(QString::fromLatin1(einheit[i]), Px(5520), Px(oben[i]), Px(700));
        // The lower limit 0 lets an unset value show as 0; Start refuses it.
        felder[i] = new helmui::NumberField(helmui::NumberFieldRules(0.0, p.maximum, kParameterDezimalen, false),
                                            fraFrame);
        felder[i]->setObjectName(QLatin1String(p.name));
        felder[i]->setGeometry(kFeldLinks, Px(oben[i]) - 6, kFeldBreite, kZeile + 12);
        felder[i]->setValue(konfig[i]);
    }

    pbStart = new helmui::ucZRMButton(this);
    pbStart->setObjectName(QStringLiteral("pbStart"));
    pbCancel = new helmui::ucZRMButton(this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    const QPixmap face = clsZRM3Cfg::PictureByNumber(543);
    for (helmui::ucZRMButton* b : {pbStart, pbCancel}) {
        b->resize(kButtonBreite, kButtonHoehe);
        b->SetAppTyp(cfg.AppTyp());
        b->LoadPicture(face);
    }
    pbStart->SetText(Text(92));
    pbCancel->SetText(Text(402));
    setWindowTitle(Text(870));
    cfg.FormatForm(this);
    modHVX::CenterForm(this);
    fpStartDateTime->setDateTime(QDateTime::currentDateTime());
    // The buttons must exist and have their size by now, since their positions are worked out from
    // it. The resize at the top sends no event while the window is hidden, so resizeEvent does not
    // meet null buttons.
    Anordnen();
    connect(pbStart, &helmui::ucZRMButton::Click, this, &frmParameter::pbStart_Click);
    connect(pbCancel, &helmui::ucZRMButton::Click, this, &frmParameter::pbCancel_Click);
    // Esc is the window's own back button.
    new helmui::EscBeimLoslassen(this, [this] { pbCancel_Click(); });
}

void frmParameter::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // On false the buttons stay where they are until a later resize event passes the check.
    if (!modHVX::FormMindestgroesse(this, 550, 200))
        return;
    Anordnen();
}

void frmParameter::Anordnen()
{
    // Measured from the lower edge: at 550 x 388 pixels with buttons of 115 x 38, Start lies at y
    // 340 and Cancel at x 430.
    pbStart->move(fraFrame->x(), height() - pbStart->height() - 10);
    pbCancel->move(width() - pbCancel->width() - 5, pbStart->y());
}

void frmParameter::pbStart_Click()
{
    // Comes before any value() call; on false nothing is handed over and the window stays open.
    if (!helmui::TakeTypedFields(this, meldung_))
        return;
    ParameterWerte werte{};
    for (int i = 0; i < 6; ++i)
        werte[i] = felder[i]->value();
    // Read afresh at each Start, so the comparison is with the configuration as it is now, not as
    // it was when the window was built.
    const ParameterWerte konfig = {cfg_.dblDurchfHoehe, cfg_.dblTauchtiefe, cfg_.dblBreite,
                                   cfg_.dblLaenge,      cfg_.dblMarschV,    cfg_.dblVerbrauch};
    const StartEntscheidung e = PruefeStart(werte, konfig);
    if (e.ungueltigesFeld >= 0) {
        // The window stays open with the values typed; the field is named and gets the focus.
        const QString text = titel[e.ungueltigesFeld]->text() + QStringLiteral("!!!!");
        if (meldung_)
            meldung_(text);
        else
            QMessageBox::information(this, QString(), text);
        felder[e.ungueltigesFeld]->setFocus();
        felder[e.ungueltigesFeld]->selectAll();
        return;
    }
    const QDateTime start(fpStartDateTime->date(), fpStartDateTime->time());
    // Runs at every accepted Start, even with unchanged values, because the start time goes only
    // to the optimiser. The braces fill Schiffswerte by position: height, draught, breadth,
    // length, speed, consumption.
    kws_.SetzeParameter({werte[0], werte[1], werte[2], werte[3], werte[4], werte[5]}, start);
    if (e.konfigSchreiben) {
        cfg_.dblDurchfHoehe = werte[0];
        cfg_.dblTauchtiefe = werte[1];
        cfg_.dblBreite = werte[2];
        cfg_.dblLaenge = werte[3];
        cfg_.dblMarschV = werte[4];
        cfg_.dblVerbrauch = werte[5];
    }
    // Hiding ends a modal exec() without setting a result, so the caller cannot tell Start from
    // Cancel by the return code.
    hide();
}

void frmParameter::pbCancel_Click() { hide(); }

}  // namespace zrm3kws
