/*
 * Turns the text of the settings file into the GPS settings and links port numbers with device
 * paths. ReadGPSEinstellungen runs every key through one Leser, which converts the text and falls
 * back to the default when that fails. The Leser writes its first failure into the result that
 * ReadGPSEinstellungen returns, so a bad key never stops the reading. The port functions work on
 * the table alone and share no state with this: PortTabellenEintrag reads one entry, PortPfad goes
 * from number to path, and PortNummerInTabelle searches the other way.
 */
#include "gps/GpsEinstellungen.h"

#include "gps/NmeaEmpfang.h"
#include "support/IniFile.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace zrm3gps {

namespace {

const QString Allgemein = QStringLiteral("Allgemein");
const QString Gps = QStringLiteral("GPS");
const QString Schnittstellen = QStringLiteral("Schnittstellen");

std::optional<double> volleZahl(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The whole text must be a decimal number with "." (as the keys are written).
    bool ok = false;
    const double w = t.toDouble(&ok);
    if (!ok || !std::isfinite(w))
        return std::nullopt;
    return w;
}

// Reads the keys one by one; a bad one keeps its default and the first is remembered.
class Leser {
public:
    // Both references are kept, so the settings file and the result must outlive the reader.
    Leser(const IniFile& ini, EinstellungenLesen& ergebnis) : ini_(ini), erg_(ergebnis) {}

    QString text(const QString& sektion, const QString& schluessel, const QString& vorgabe) const
    {
        return ini_.readString(sektion, schluessel, vorgabe);
    }
    void fehler(const QString& sektion, const QString& schluessel, const QString& wert)
    {
        // Only the first failure is stored. Later ones leave key and text as they are, so the
        // report names the earliest bad key in reading order.
        if (erg_.ok) {
            erg_.ok = false;
            erg_.ersterFehler = sektion + QLatin1Char('/') + schluessel;
            erg_.wert = wert;
        }
    }
    int ganz(const QString& sektion, const QString& schluessel, int vorgabe)
    {
        // The default goes in as text and passes through the same conversion as a value from the
        // file, so a missing key needs no path of its own.
        const QString t = text(sektion, schluessel, QString::number(vorgabe));
        const QByteArray b = t.toLatin1();
        const auto w = GanzeZahl(std::string_view(b.constData(), b.size()));
        if (!w) {
            fehler(sektion, schluessel, t);
            return vorgabe;
        }
        return *w;
    }
    double zahl(const QString& sektion, const QString& schluessel, const QString& vorgabe)
    {
        // The byte array must stay a named variable, because the string_view in the next line only
        // points into it.
        const QByteArray b = text(sektion, schluessel, vorgabe).toLatin1();
        const auto w = FeldZahl(std::string_view(b.constData(), b.size()));
        if (!w) {
            fehler(sektion, schluessel, QString::fromLatin1(b));
            return FeldZahl(vorgabe.toStdString()).value_or(0);
        }
        return *w;
    }
    bool boolesch(const QString& sektion, const QString& schluessel, bool vorgabe)
    {
        const QString t = text(sektion, schluessel, vorgabe ? QStringLiteral("-1") : QStringLiteral("0"));
        const auto w = BoolWert(t);
        if (!w) {
            fehler(sektion, schluessel, t);
            return vorgabe;
        }
        return *w;
    }

private:
    const IniFile& ini_;
    EinstellungenLesen& erg_;
};

}  // namespace

std::optional<bool> BoolWert(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Any number other than zero counts as true: "-1" and "2.5" give true, "0" and "0.0" give
    // false. Empty text is no number and gives nullopt.
    const auto z = volleZahl(t);
    if (!z)
        return std::nullopt;
    return *z != 0;
}

EinstellungenLesen ReadGPSEinstellungen(const IniFile& ini, GpsEinstellungen& e)
{
    EinstellungenLesen erg;
    Leser l(ini, erg);
    e.intCommPort = l.ganz(Allgemein, QStringLiteral("Port"), 0);
    e.intEmpfaengerTyp = l.ganz(Gps, QStringLiteral("Typ"), 0);
    {
        const double baud = l.zahl(Gps, QStringLiteral("Baudrate"), QStringLiteral("4800"));
        const double r = std::nearbyint(baud);
        // The range is checked before the cast, since converting a double that does not fit into
        // qint32 is undefined. The check works on the rounded value: "0.4" becomes 0, is reported
        // as a bad key and gives 4800.
        if (r < 1 || r > std::numeric_limits<qint32>::max()) {
            l.fehler(Gps, QStringLiteral("Baudrate"), QString::number(baud));
            e.lngBaudrate = 4800;
        } else {
            e.lngBaudrate = static_cast<qint32>(r);
        }
    }
    e.intWPAlarm = l.ganz(Gps, QStringLiteral("WPAlarm"), 185);
    e.blnAutopilot = l.boolesch(Gps, QStringLiteral("Autopilot"), false);
    e.sngSFaktor = static_cast<float>(l.zahl(Gps, QStringLiteral("SFaktor"), QStringLiteral("1")));
    e.sngSKorXTE = static_cast<float>(l.zahl(Gps, QStringLiteral("SKorXTE"), QStringLiteral("1")));
    e.blnAPA = l.boolesch(Gps, QStringLiteral("APA"), false);
    e.blnAPB = l.boolesch(Gps, QStringLiteral("APB"), false);
    e.blnXTE = l.boolesch(Gps, QStringLiteral("XTE"), false);
    e.blnMWV = l.boolesch(Gps, QStringLiteral("MWV"), false);
    e.blnBWC = l.boolesch(Gps, QStringLiteral("BWC"), false);
    e.blnRMB = l.boolesch(Gps, QStringLiteral("RMB"), false);
    e.blnRMC = l.boolesch(Gps, QStringLiteral("RMC"), false);
    e.blnImmerSenden = l.boolesch(Gps, QStringLiteral("ImmerSenden"), false);
    return erg;
}

QString CommSettings(const GpsEinstellungen& e)
{
    return QString::number(e.lngBaudrate)
           + (e.intEmpfaengerTyp == 7 ? QStringLiteral(",n,8,2") : QStringLiteral(",n,8,1"));
}

QString PortTabellenEintrag(const IniFile& ini, int nummer)
{
    if (nummer < 1)
        return {};
    // Trimming makes an entry of nothing but blanks count as no entry.
    return ini.readString(Schnittstellen, QStringLiteral("COM%1").arg(nummer)).trimmed();
}

QString PortPfad(const IniFile& ini, int nummer)
{
    if (nummer < 1)
        return {};
    const QString eintrag = PortTabellenEintrag(ini, nummer);
    if (!eintrag.isEmpty())
        return eintrag;
    // Port 3 without a table entry is /dev/ttyS2, because the system counts its serial ports from
    // 0.
    return QStringLiteral("/dev/ttyS%1").arg(nummer - 1);
}

int PortNummerInTabelle(const IniFile& ini, const QString& pfad)
{
    const QString gesucht = QFileInfo(pfad).canonicalFilePath();
    for (int n = 1; n <= MaxPortNummer; ++n) {
        const QString eintrag = PortTabellenEintrag(ini, n);
        if (eintrag.isEmpty())
            continue;
        // Comparing the plain text first lets an entry be found even while its device is absent
        // and has no canonical path.
        if (eintrag == pfad)
            return n;
        const QString kanonisch = QFileInfo(eintrag).canonicalFilePath();
        // canonicalFilePath is empty for a path that does not exist. Without the test of gesucht,
        // two absent devices would count as the same one. The lowest matching number wins: if COM2
        // is a link to /dev/ttyUSB0 and COM5 names /dev/ttyUSB0 itself, a search for /dev/ttyUSB0
        // gives 2.
        if (!gesucht.isEmpty() && kanonisch == gesucht)
            return n;
    }
    return 0;
}

}  // namespace zrm3gps
