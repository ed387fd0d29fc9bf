/*
 * Moves the boat data between the object's fields, a settings file and table Allgemein. The five
 * texts sit in the same order in the column list and in the pointer arrays of the load and save
 * methods, so one index links a key or column to its field. Einlesen and Speichern address the
 * same row, the one with the lowest rowid. The media travel only through the database; the
 * settings file carries the texts and the motor flag.
 */
#include "logbook/engine/clsBootdaten.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/modLogTool.h"
#include "support/modHVX.h"

namespace zrm3logbuch {

namespace {
const QString kModul = QStringLiteral("clsBootdaten");
// These names serve both as settings keys and as column names. Changing their order means changing
// the pointer arrays and the value list of Speichern as well.
const QStringList kTextSpalten = {QStringLiteral("Name"), QStringLiteral("Eigner"),
                                  QStringLiteral("Versicherung"), QStringLiteral("Yachtdaten"),
                                  QStringLiteral("Motor")};

// The word in was goes into the log line and tells a failed read from a failed write.
bool indexGueltig(int i, const char* was)
{
    if (i >= 0 && i < 7)
        return true;
    LogError(QStringLiteral("clsBootdaten.Medium"), 9,
             QStringLiteral("Index %1 außerhalb des gültigen Bereichs (%2)").arg(i).arg(QLatin1String(was)));
    return false;
}
}  // namespace

const std::array<QString, 7>& clsBootdaten::MediumSchluessel()
{
    // Built once on the first call, so the returned reference stays valid. The position is the
    // medium index: Diesel is 1 here and column Medium_2 in table Allgemein.
    static const std::array<QString, 7> k = {
        QStringLiteral("Wasser"),   QStringLiteral("Diesel"),    QStringLiteral("Gas"),
        QStringLiteral("Benzin"),   QStringLiteral("Spiritus"),  QStringLiteral("Petrolium"),
        QStringLiteral("Zweitaktoel")};
    return k;
}

// The index check must stand on the left: for a bad index the array is then not touched.
bool clsBootdaten::Medium(int i) const { return indexGueltig(i, "lesen") && medium_[i]; }

void clsBootdaten::setMedium(int i, bool an)
{
    if (indexGueltig(i, "setzen"))
        medium_[i] = an;
}

bool clsBootdaten::Read_ZRMIni(const QString& sIniFile)
{
    QString* ziele[] = {&sName, &sEigner, &sVersicherung, &sYachtdaten, &sMotor};
    for (int i = 0; i < 5; ++i)
        *ziele[i] = modHVX::ReadIniString(sIniFile, QStringLiteral("Daten"), kTextSpalten[i]);
    // A missing key reads as false. Upper-casing lets the "Wahr" written by Save_ZRMIni compare
    // equal; a value such as "TRUE" or "1" still gives false.
    bNurMotor = modHVX::ReadIniString(sIniFile, QStringLiteral("Allgemein"), QStringLiteral("Motor"),
                                      QStringLiteral("FALSE"))
                    .toUpper()
                == QLatin1String("WAHR");
    return false;
}

bool clsBootdaten::Save_ZRMIni(const QString&)
{
    if (!Global().cfg)
        return false;
    const QString ini = Global().cfg->strIniDatei;
    const QString* werte[] = {&sName, &sEigner, &sVersicherung, &sYachtdaten, &sMotor};
    for (int i = 0; i < 5; ++i)
        modHVX::WriteIniString(ini, QStringLiteral("Daten"), kTextSpalten[i], *werte[i]);
    // The Boolean as the German platform writes it.
    modHVX::WriteIniString(ini, QStringLiteral("Allgemein"), QStringLiteral("Motor"),
                           bNurMotor ? QStringLiteral("Wahr") : QStringLiteral("Falsch"));
    return false;
}

bool clsBootdaten::Speichern(const modHVX::ConnectionPtr& con)
{
    auto fehler = [](qint32 nr, const QString& text) {
        Meldung(QMessageBox::Critical, FehlerText(1379, kModul, nr, text), ApplTitle());
        return false;
    };
    if (!con || !con->IsOpen())
        return fehler(0, Text(1381, kModul));
    modHVX::Transaction t(con);
    // Thirteen values in placeholder order: five texts, the motor flag, seven media. UPDATE and
    // INSERT share the list, so both statements must keep this order.
    QVariantList werte = {sName, sEigner, sVersicherung, sYachtdaten, sMotor, bNurMotor ? 1 : 0};
    for (bool m : medium_)
        werte << (m ? 1 : 0);
    QString spalten = kTextSpalten.join(QStringLiteral(", ")) + QStringLiteral(", nurMotor");
    for (int i = 1; i <= 7; ++i)
        spalten += QStringLiteral(", Medium_%1").arg(i);
    qint64 geaendert = 0;
    // The first row is the boat's row; the table holds one.
    bool ok = con->Execute(QStringLiteral("UPDATE Allgemein SET Name = ?, Eigner = ?, Versicherung = ?, "
                                          "Yachtdaten = ?, Motor = ?, nurMotor = ?, Medium_1 = ?, "
                                          "Medium_2 = ?, Medium_3 = ?, Medium_4 = ?, Medium_5 = ?, "
                                          "Medium_6 = ?, Medium_7 = ? WHERE rowid = "
                                          "(SELECT MIN(rowid) FROM Allgemein)"),
                           werte, &geaendert);
    // On an empty table MIN(rowid) is NULL, so the UPDATE succeeds but changes no row. That zero
    // count, not an error, leads to the INSERT.
    if (ok && geaendert == 0)
        ok = con->Execute(QStringLiteral("INSERT INTO Allgemein (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                              .arg(spalten),
                          werte);
    // After a failed statement the commit is not attempted.
    if (!ok || !t.Commit())
        return fehler(con->LastErrorCode(), con->LastErrorText());
    return true;
}

bool clsBootdaten::Einlesen(const modHVX::ConnectionPtr& con)
{
    if (!con || !con->IsOpen())
        return false;
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(con, rs, QStringLiteral("SELECT * FROM Allgemein ORDER BY rowid LIMIT 1"),
                                       true))
        return false;
    if (rs->Eof())
        return false;
    // Fields are assigned only from here on, so the failure returns above leave the object as it
    // was.
    QString* ziele[] = {&sName, &sEigner, &sVersicherung, &sYachtdaten, &sMotor};
    for (int i = 0; i < 5; ++i)
        *ziele[i] = NullToEmpty(rs->Value(kTextSpalten[i]));
    bNurMotor = rs->Value(QStringLiteral("nurMotor")).toInt() != 0;
    // Columns count from 1, the array from 0: Medium_7 fills index 6.
    for (int i = 0; i < 7; ++i)
        medium_[i] = rs->Value(QStringLiteral("Medium_%1").arg(i + 1)).toInt() != 0;
    return true;
}

}  // namespace zrm3logbuch
