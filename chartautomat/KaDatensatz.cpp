/*
 * Fetches one chart's row by its name and lists its columns as text pairs, closing the recordset
 * whether or not a row was found.
 */
#include "chartautomat/KaDatensatz.h"

namespace ka {

DatensatzErgebnis KartenDatensatzLesen(const modHVX::ConnectionPtr& con, const QString& kartenName,
                                       std::vector<DatensatzFeld>& felder)
{
    // Cleared before the query, so the list is empty after Fehler and Leer and holds no fields of
    // an earlier chart.
    felder.clear();
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(con, rs, QStringLiteral("Karten"), QStringLiteral("*"),
                                    QStringLiteral("KartenName = ?"), QString(), false,
                                    {kartenName}))
        return DatensatzErgebnis::Fehler;
    if (rs->Eof()) {
        modHVX::AdoCloseRecordset(rs, true);
        return DatensatzErgebnis::Leer;
    }
    rs->MoveFirst();
    for (int i = 1; i < rs->FieldCount(); ++i)
        felder.push_back({rs->FieldName(i), modHVX::FieldText(rs->Value(i))});
    modHVX::AdoCloseRecordset(rs, true);
    return DatensatzErgebnis::Gefunden;
}

}  // namespace ka
