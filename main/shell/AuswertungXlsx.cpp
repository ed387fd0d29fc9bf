#include "main/shell/AuswertungXlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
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
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1 (%2).xlsx").arg(stamm).arg(n));
    return path;
}

QString SchreibeAuswertungXlsx(const QString& path, const AuswertungExport& d)
{
    if (QFileInfo::exists(path))
        return QStringLiteral("Die Datei %1 ist schon vorhanden.").arg(QDir::toNativeSeparators(path));
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb)
        return QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(path));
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
    const auto name = [&](const QString& n, int row) {
        const QByteArray formula = QStringLiteral("=Auswertung!$B$%1").arg(row + 1).toUtf8();
        workbook_define_name(wb, n.toUtf8().constData(), formula.constData());
    };
    text(0, 0, QStringLiteral("Datenbasis"), fett);
    text(0, 1, d.datenbasis, fett);
    name(QStringLiteral("See"), 0);
    text(1, 0, QStringLiteral("Datum"));
    text(1, 1, QLocale().toString(d.zeitpunkt.date(), QLocale::ShortFormat));
    name(QStringLiteral("ADatum"), 1);
    text(2, 0, QStringLiteral("Zeit"));
    text(2, 1, d.zeitpunkt.time().toString(QStringLiteral("HH:mm")));
    name(QStringLiteral("AZeit"), 2);
    int row = 4;
    for (const AuswertungExport::Zeile& z : d.zeilen) {
        text(row, 0, z.label);
        worksheet_write_number(ws, static_cast<lxw_row_t>(row), 1, z.wert, zahl);
        name(z.name, row);
        ++row;
    }
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        QFile::remove(path);
        return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (%2).")
            .arg(QDir::toNativeSeparators(path), QString::fromLatin1(lxw_strerror(e)));
    }
    return {};
}

}  // namespace helmshell
