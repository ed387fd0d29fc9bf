/*
 * Writes an evaluation as a new .xlsx workbook with libxlsxwriter. A caller first gets a free path
 * from AuswertungDateiname() and passes it to SchreibeAuswertungXlsx(), which checks the name
 * again, because another program may have taken it in between. The writer fills a temporary file
 * in the target's folder and renames it as its last step, so the target name never shows a
 * half-written workbook. Failures come back as a German sentence for the user, and an empty string
 * means success.
 */
#include "main/shell/AuswertungXlsx.h"

#include "support/FehlerGrund.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QRegularExpression>

#include <xlsxwriter.h>

namespace helmshell {

QString AuswertungDateiname(const QString& folder, const QString& datenbasis, const QDateTime& t)
{
    // Characters a file name cannot hold become "_".
    QString basis = datenbasis;
    basis.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QString stamm = QStringLiteral("Auswertung %1 %2").arg(basis, t.toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString path = QDir(folder).filePath(stamm + QStringLiteral(".xlsx"));
    // Counting starts at 2 because the name without a number is the first one: with "X.xlsx" and
    // "X (2).xlsx" taken, the result is "X (3).xlsx".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1 (%2).xlsx").arg(stamm).arg(n));
    return path;
}

QString SchreibeAuswertungXlsx(const QString& path, const AuswertungExport& d,
                               const std::function<void()>& nachPruefung)
{
    const QString shown = QDir::toNativeSeparators(path);
    // exists() follows a link and is false when its destination is gone, so the link itself is
    // tested too.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return QStringLiteral("Die Datei %1 ist schon vorhanden.").arg(shown);
    if (nachPruefung)
        nachPruefung();
    // Written beside the target under a name of its own, and given the target's name only when
    // complete: a failed write leaves nothing, and a file that took the name meanwhile stays.
    const QFileInfo target(path);
    // In the target's own folder, so that the final rename stays within one file system. Until
    // auto-removal is switched off, each early return deletes this file.
    QTemporaryFile tmp(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                       + QStringLiteral(".XXXXXX"));
    if (!tmp.open())
        return QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(shown);
    // Closed but not deleted: the library opens the file itself by its name.
    tmp.close();
    const QByteArray file = QFile::encodeName(tmp.fileName());
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb)
        return QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(shown);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Auswertung");
    lxw_format* fett = workbook_add_format(wb);
    format_set_bold(fett);
    lxw_format* zahl = workbook_add_format(wb);
    format_set_num_format(zahl, "0.00 \"m²\"");
    worksheet_set_column(ws, 0, 0, 24, nullptr);
    worksheet_set_column(ws, 1, 1, 18, nullptr);

    const auto text = [&](int row, int col, const QString& s, lxw_format* f = nullptr) {
        worksheet_write_string(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), s.toUtf8().constData(), f);
    };
    // Rows are counted from 0 here but from 1 in a formula, so row 0 becomes "=Auswertung!$B$1".
    // The sheet name must match the one given to workbook_add_worksheet().
    const auto name = [&](const QString& n, int row) {
        const QByteArray formula = QStringLiteral("=Auswertung!$B$%1").arg(row + 1).toUtf8();
        workbook_define_name(wb, n.toUtf8().constData(), formula.constData());
    };
    text(0, 0, QStringLiteral("Datenbasis"), fett);
    text(0, 1, d.datenbasis, fett);
    name(QStringLiteral("See"), 0);
    text(1, 0, QStringLiteral("Datum"));
    // The date as a date value, shown in the German form whatever the machine's locale.
    lxw_format* datum = workbook_add_format(wb);
    format_set_num_format(datum, "dd.mm.yyyy");
    format_set_align(datum, LXW_ALIGN_LEFT);
    const QDate tag = d.zeitpunkt.date();
    lxw_datetime dt{tag.year(), tag.month(), tag.day(), 0, 0, 0.0};
    worksheet_write_datetime(ws, 1, 1, &dt, datum);
    name(QStringLiteral("ADatum"), 1);
    text(2, 0, QStringLiteral("Zeit"));
    text(2, 1, d.zeitpunkt.time().toString(QStringLiteral("HH:mm")));
    name(QStringLiteral("AZeit"), 2);
    // Index 4 is the fifth sheet row, which leaves one row blank below the three heading rows.
    int row = 4;
    for (const AuswertungExport::Zeile& z : d.zeilen) {
        text(row, 0, z.label);
        worksheet_write_number(ws, static_cast<lxw_row_t>(row), 1, z.wert, zahl);
        name(z.name, row);
        ++row;
    }
    // Cleared first, so that a value found afterwards comes from the close. workbook_close()
    // writes the whole file and frees the workbook, so wb, ws and the formats must not be used
    // after it. If it fails without setting errno, EIO supplies the text.
    errno = 0;
    const lxw_error e = workbook_close(wb);
    const int systemFehler = errno;
    if (e != LXW_NO_ERROR)
        return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (%2).")
            .arg(shown, fehlergrund::System(systemFehler != 0 ? systemFehler : EIO).text);
    // Never over a file that took the name meanwhile.
    if (!QFile::rename(tmp.fileName(), path))
        return QStringLiteral("Die Datei %1 ist schon vorhanden.").arg(shown);
    // The file now bears the target's name, so the destructor has nothing left to delete under the
    // old one.
    tmp.setAutoRemove(false);
    return {};
}

}  // namespace helmshell
