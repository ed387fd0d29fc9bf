/*
 * Prepares one SQL text on an open connection and runs it as often as needed with fresh values.
 * The constructor compiles the text, Ausfuehren binds the values, steps through the result and
 * collects rows as QVariant lists, and Wert builds on it for single values. A failing step puts
 * code and text into fehlerNr_ and fehlerText_, which stay until the next failure overwrites them,
 * so the bool result decides and not the stored number. TabellenSpalten uses the same class to
 * read a table's column list.
 */
#include "chartimport/engine/SqlAnweisung.h"

#include "support/Database.h"

#include <sqlite3.h>

namespace ChartImport {

// After a failed prepare stmt_ is null, Bereit gives false and Ausfuehren returns false at once.
// SQLite compiles just the first statement of the text; anything after it is ignored.
SqlAnweisung::SqlAnweisung(const modHVX::ConnectionPtr& conn, const QString& sql) : conn_(conn)
{
    if (!conn_ || !conn_->Handle()) {
        fehlerNr_ = SQLITE_MISUSE;
        fehlerText_ = QStringLiteral("Die Datenbankverbindung ist nicht geöffnet.");
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(conn_->Handle(), text.constData(), int(text.size()), &stmt_, nullptr)
        != SQLITE_OK) {
        // The error is read before any further SQLite call, because the connection keeps only the
        // latest one.
        fehler();
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

// Finalizing a null statement is a harmless no-op, so a failed prepare needs no special case.
SqlAnweisung::~SqlAnweisung() { sqlite3_finalize(stmt_); }

// Must follow the failing call directly. The extended code is finer than the basic one: a broken
// UNIQUE constraint gives 2067 instead of 19.
void SqlAnweisung::fehler()
{
    sqlite3* db = conn_ ? conn_->Handle() : nullptr;
    fehlerNr_ = db ? sqlite3_extended_errcode(db) : SQLITE_MISUSE;
    fehlerText_ = modHVX::DbFehlerText(conn_ ? conn_->Path() : QString(), fehlerNr_,
                                       db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString());
}

namespace {
// Parameter numbers start at 1. Types without a case of their own, such as dates, are bound as
// their text form.
bool binden(sqlite3_stmt* s, int i, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(s, i) == SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(s, i, v.toBool() ? 1 : 0) == SQLITE_OK;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(s, i, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(s, i, v.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy, since the byte array is gone before the
        // statement runs.
        return sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

QVariant spalte(sqlite3_stmt* s, int c)
{
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(s, c)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, c));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                          sqlite3_column_bytes(s, c)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)),
                                   sqlite3_column_bytes(s, c)));
    default: return QVariant();
    }
}
}  // namespace

// Rows are appended to zeilen without clearing it, and rows read before an error stay there.
bool SqlAnweisung::Ausfuehren(const QVariantList& werte, std::vector<QVariantList>* zeilen,
                              qint64* geaendert)
{
    if (!stmt_)
        return false;
    // SQLite refuses to bind to a statement that is still running, and a reset alone keeps the old
    // values; after clearing, a parameter without a value is NULL.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    for (int i = 0; i < werte.size(); ++i) {
        if (!binden(stmt_, i + 1, werte.at(i))) {
            fehler();
            return false;
        }
    }
    const int n = sqlite3_column_count(stmt_);
    for (;;) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            fehler();
            sqlite3_reset(stmt_);
            return false;
        }
        if (zeilen) {
            QVariantList z;
            z.reserve(n);
            for (int c = 0; c < n; ++c)
                z.append(spalte(stmt_, c));
            zeilen->push_back(std::move(z));
        }
    }
    // SQLite counts the last INSERT, UPDATE or DELETE of the connection, so the number has no
    // meaning after a SELECT.
    if (geaendert)
        *geaendert = sqlite3_changes64(conn_->Handle());
    sqlite3_reset(stmt_);
    return true;
}

// Runs the statement to its end even though one value is returned. A null result can mean no row
// or a NULL field; ok separates both from an error.
QVariant SqlAnweisung::Wert(const QVariantList& werte, bool* ok)
{
    std::vector<QVariantList> z;
    const bool gut = Ausfuehren(werte, &z);
    if (ok)
        *ok = gut;
    if (!gut || z.empty() || z.front().isEmpty())
        return QVariant();
    return z.front().front();
}

QStringList TabellenSpalten(const modHVX::ConnectionPtr& conn, const QString& tabelle,
                            bool ohneZaehler)
{
    SqlAnweisung info(conn, QStringLiteral("PRAGMA table_info(") + Quote(tabelle)
                                + QLatin1Char(')'));
    std::vector<QVariantList> zeilen;
    if (!info.Ausfuehren({}, &zeilen))
        return {};
    // table_info: cid, name, type, notnull, dflt_value, pk
    int pkAnzahl = 0;
    // The pk field holds the column's position in the primary key, so a key over two columns gives
    // 1 and 2. An INTEGER column in such a key is ordinary data and has to be copied.
    for (const QVariantList& z : zeilen)
        if (z.value(5).toInt() > 0)
            ++pkAnzahl;
    QStringList namen;
    for (const QVariantList& z : zeilen) {
        // SQLite numbers a key column by itself only when its type is exactly INTEGER, not INT.
        const bool zaehler = pkAnzahl == 1 && z.value(5).toInt() > 0
                             && z.value(2).toString().compare(QStringLiteral("INTEGER"),
                                                              Qt::CaseInsensitive) == 0;
        if (ohneZaehler && zaehler)
            continue;
        namen << z.value(1).toString();
    }
    return namen;
}

// Inner quotes are doubled: a"b becomes "a""b".
QString Quote(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

}  // namespace ChartImport
