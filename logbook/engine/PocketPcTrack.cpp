/*
 * Turns the bytes of a track file into lines and a line into a point. Zeilen settles the encoding
 * for the whole file; ZeileLesen then splits one line at ";" and passes its fields to Zahl,
 * uhrzeit and datum. These refuse a doubtful text instead of reading part of it, and ZeileLesen
 * turns the refusal into its result code. Nothing is kept between lines.
 */
#include "logbook/engine/PocketPcTrack.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace zrm3logbuch::ppc {

namespace {

// Takes plain digits only, so the signs and spaces that toInt would accept are refused. The
// callers allow at most four digits, which cannot overflow. `wert` is unchanged on a refusal.
bool ganz(const QString& t, int stellenMin, int stellenMax, int& wert)
{
    if (t.size() < stellenMin || t.size() > stellenMax)
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    wert = t.toInt();
    return true;
}

QTime uhrzeit(const QString& text)
{
    const QStringList t = text.trimmed().split(QLatin1Char(':'));
    int h = 0, m = 0, s = 0;
    // "9:05" gives 09:05:00, while "9:5" fails. A value out of range such as "25:00" passes here
    // but makes an invalid QTime.
    if ((t.size() != 2 && t.size() != 3) || !ganz(t[0], 1, 2, h) || !ganz(t[1], 2, 2, m)
        || (t.size() == 3 && !ganz(t[2], 2, 2, s)))
        return {};
    return QTime(h, m, s);
}

QDate datum(const QString& text)
{
    const QString d = text.trimmed();
    int j = 0, m = 0, t = 0;
    QStringList teile = d.split(QLatin1Char('-'));
    // Three parts around "-" settle the order year, month, day; a fault in them is final and the
    // dotted form is not tried.
    if (teile.size() == 3) {
        if (!ganz(teile[0], 4, 4, j) || !ganz(teile[1], 1, 2, m) || !ganz(teile[2], 1, 2, t))
            return {};
        return QDate(j, m, t);
    }
    teile = d.split(QLatin1Char('.'));
    if (teile.size() != 3 || !ganz(teile[0], 1, 2, t) || !ganz(teile[1], 1, 2, m))
        return {};
    if (ganz(teile[2], 4, 4, j))
        return QDate(j, m, t);
    if (ganz(teile[2], 2, 2, j))
        return QDate(JahrAusZweiStellen(j, QDate::currentDate().year()), m, t);
    return {};
}

}  // namespace

int JahrAusZweiStellen(int zweiStellen, int aktuellesJahr)
{
    // The window runs from 80 years before the reference to 19 after it, 100 years in all. With
    // 2026, 45 becomes 2045 and 46 becomes 1946; with 2090, 05 becomes 2105. The lower limit keeps
    // a clock set too early from moving the window back.
    const int bezug = std::max(aktuellesJahr, 2026);
    int jahr = bezug - bezug % 100 + zweiStellen;
    if (jahr > bezug + 19)
        jahr -= 100;
    else if (jahr < bezug - 80)
        jahr += 100;
    return jahr;
}

QStringList Zeilen(const QByteArray& daten)
{
    // Stateless, so a sequence cut off at the end counts as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(daten);
    if (utf8.hasError()) {
        QStringDecoder cp1252("windows-1252");
        text = cp1252.isValid() ? cp1252.decode(daten) : QString::fromLatin1(daten);
    }
    // A byte order mark left in place would make the first field of the first line fail as a
    // number.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList zeilen = text.split(QLatin1Char('\n'));
    // The text after the last line end is a line only when it holds something.
    if (!zeilen.isEmpty() && zeilen.back().isEmpty())
        zeilen.removeLast();
    for (QString& z : zeilen)
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
    return zeilen;
}

bool Zahl(const QString& text, double& wert)
{
    // One separator at most, point or comma: "12,5", "5." and ".5" pass, "1.234,5" and "1e3" do
    // not.
    static const QRegularExpression muster(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    QString t = text.trimmed();
    if (!muster.match(t).hasMatch())
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    wert = t.toDouble(&ok);
    return ok && std::isfinite(wert);
}

Ergebnis ZeileLesen(const QString& zeile, Punkt& p, QString* feld)
{
    if (zeile.trimmed().isEmpty())
        return Ergebnis::Leer;
    if (zeile.size() > kMaxZeile)
        return Ergebnis::Beschaedigt;
    for (const QChar c : zeile)
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\t'))
            return Ergebnis::Beschaedigt;
    const QStringList f = zeile.split(QLatin1Char(';'));
    if (f.size() < 9)
        return Ergebnis::Beschaedigt;
    // Cleared only from here on: an earlier return leaves the caller's point as it was, a later
    // one leaves it partly filled. It is complete only with Ergebnis::Ok.
    p = {};
    double v = 0;
    // The limit keeps the rounded value well within an int.
    if (!Zahl(f[0], v) || std::fabs(v) > 1e6)
        return Ergebnis::Beschaedigt;
    p.kennung = static_cast<int>(std::nearbyint(v));
    const QTime zeit = uhrzeit(f[1]);
    const QDate tag = datum(f[2]);
    if (!zeit.isValid() || !tag.isValid()) {
        // When both are unreadable, the time is the one reported.
        if (feld)
            *feld = zeit.isValid() ? f[2] : f[1];
        return Ergebnis::ZeitFehler;
    }
    p.zeit = QDateTime(tag, zeit);
    p.status = f[3];
    if (!Zahl(f[4], p.breite) || std::fabs(p.breite) > 90 || !Zahl(f[5], p.laenge) || std::fabs(p.laenge) > 180
        || !Zahl(f[6], p.speed) || !Zahl(f[7], p.kurs) || !Zahl(f[8], v) || std::fabs(v) > 1e6)
        return Ergebnis::Beschaedigt;
    p.gps = std::nearbyint(v) == 1;
    return Ergebnis::Ok;
}

}  // namespace zrm3logbuch::ppc
