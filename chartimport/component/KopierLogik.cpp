/*
 * Holds the calculations behind the installation window: bar width and percentage, the position of
 * the hint pictures, when the next one is due, the log line and the close rule. Apart from writing
 * the log and reading the default clock, the functions work on their arguments and the state of
 * Hinweisuhr. There Starten sets the reference time that each Tick compares with the present.
 */
#include "chartimport/component/KopierLogik.h"

#include "support/AppTitle.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace ChartImport {

std::optional<Fortschritt> StatusWertRechnen(qint32 lMax, qint32 lWert)
{
    if (lMax == 0)
        return std::nullopt;
    Fortschritt f;
    // Computed in double, so the product cannot overflow 32 bits. For lWert 1 of lMax 8 the width
    // is 639.375, rounded to 639, and the percentage 12.5, rounded to the even 12.
    f.breiteTwips = int(std::nearbyint(double(lWert) * kBalkenTwips / double(lMax)));
    f.text = QString::number(qint64(std::nearbyint(double(lWert) * 100.0 / double(lMax))))
             + QStringLiteral(" %");
    return f;
}

QRect HinweisPlatz(const QSize& hintergrund, const QSize& bild, const QRect& fenster)
{
    constexpr int rand = 5;
    constexpr int rahmen = 2;
    const auto platz = [&](const QSize& groesse) {
        const QSize mitRahmen = groesse + QSize(rahmen, rahmen);
        return QRect(QPoint(hintergrund.width() - rand - mitRahmen.width(),
                            hintergrund.height() - rand - mitRahmen.height()),
                     mitRahmen);
    };
    const QRect voll = platz(bild);
    if (!fenster.isValid() || !voll.intersects(fenster))
        return voll;
    // The added 1 is needed because QRect::bottom() is the last row inside the window. On a 1000 x
    // 800 background with the window ending at 650, the room is 988 x 138; an overlapping 300 x
    // 200 picture shrinks to 207 x 138 and its frame starts at 655, 5 pixels below the window.
    const QSize raum(hintergrund.width() - 2 * rand - rahmen,
                     hintergrund.height() - rand - (fenster.bottom() + 1) - rand - rahmen);
    if (raum.width() <= 0 || raum.height() <= 0)
        return voll;  // no room below the window: the picture stays as it is
    // boundedTo keeps a small picture from being enlarged to fill the room.
    return platz(bild.scaled(raum.boundedTo(bild), Qt::KeepAspectRatio));
}

Hinweisuhr::Hinweisuhr(Uhr uhr) : uhr_(std::move(uhr))
{
    if (!uhr_)
        uhr_ = [] { return QDateTime::currentDateTime(); };
}

void Hinweisuhr::Starten()
{
    datInfobild_ = uhr_();
    intInfobild_ = 0;
}

qint64 MinutenGrenzen(const QDateTime& von, const QDateTime& bis)
{
    const auto minute = [](const QDateTime& t) {
        // Each time is rounded down before the subtraction, so 12:00:59 to 12:01:00 counts as one
        // boundary and 12:00:00 to 12:00:59 as none.
        return std::floor(double(t.toSecsSinceEpoch()) / 60.0);
    };
    return qint64(minute(bis) - minute(von));
}

std::optional<QString> Hinweisuhr::Tick()
{
    const QDateTime jetzt = uhr_();
    // After a start at 12:00:59 or at 12:00:00 the picture is due at 12:02:00, 61 or 120 seconds
    // later. The absolute value lets a clock that was set back by two minutes trigger one too,
    // instead of blocking the pictures until it catches up.
    if (std::llabs(MinutenGrenzen(datInfobild_, jetzt)) <= 1)
        return std::nullopt;
    datInfobild_ = jetzt;
    static const QString namen[] = {QStringLiteral("InfoKit.bmp"), QStringLiteral("InfoScan.bmp"),
                                    QStringLiteral("InfoWetter.bmp")};
    const QString name = namen[intInfobild_ % 3];
    ++intInfobild_;
    return name;
}

QString LogZeile(const QDateTime& wann, const QString& text)
{
    return wann.toString(QStringLiteral("dd.MM.yy hh:mm:ss")) + QLatin1Char('\t') + text;
}

void LogSchreiben(const QString& text)
{
    QFile f(QDir(modHVX::LogFolder()).filePath(QStringLiteral("ChartImport.log")));
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    f.write((LogZeile(QDateTime::currentDateTime(), text) + QLatin1Char('\n')).toUtf8());
}

bool SchliessenZulassen(bool vomBenutzer, bool systemEndet)
{
    return !vomBenutzer || systemEndet;
}

}  // namespace ChartImport
