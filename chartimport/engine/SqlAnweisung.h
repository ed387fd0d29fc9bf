// One prepared SQLite statement with bound values, run many times (the row loops of the
// reconciliation steps), and the column list of a table for a copy by field name.
#pragma once

#include "support/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

struct sqlite3_stmt;

namespace ChartImport {

class SqlAnweisung {
public:
    SqlAnweisung(const modHVX::ConnectionPtr& conn, const QString& sql);
    ~SqlAnweisung();
    SqlAnweisung(const SqlAnweisung&) = delete;
    SqlAnweisung& operator=(const SqlAnweisung&) = delete;

    bool Bereit() const { return stmt_ != nullptr; }
    // Runs the statement with the values; the rows (when it returns any) go into `zeilen`.
    bool Ausfuehren(const QVariantList& werte = {}, std::vector<QVariantList>* zeilen = nullptr,
                    qint64* geaendert = nullptr);
    // The first column of the first row (a null QVariant when there is none); ok false on error.
    QVariant Wert(const QVariantList& werte, bool* ok = nullptr);

    int FehlerNummer() const { return fehlerNr_; }
    QString FehlerText() const { return fehlerText_; }

private:
    void fehler();
    modHVX::ConnectionPtr conn_;
    sqlite3_stmt* stmt_ = nullptr;
    int fehlerNr_ = 0;
    QString fehlerText_;
};

// A table's columns in their order; `ohneZaehler` leaves out an INTEGER PRIMARY KEY column (the
// target numbers the copied rows itself). Empty when the table does not exist.
QStringList TabellenSpalten(const modHVX::ConnectionPtr& conn, const QString& tabelle,
                            bool ohneZaehler);

// A name quoted for SQL.
QString Quote(const QString& name);

}  // namespace ChartImport
