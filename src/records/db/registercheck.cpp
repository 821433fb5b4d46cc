#include "records/db/registercheck.h"

#include "platform/loderaerror.h"
#include "records/db/connection.h"
#include "records/db/schema.h"
#include "records/db/sqlstatement.h"

#include <QFileInfo>

namespace db {
namespace {

const QString What = QStringLiteral("Kayıt dosyası denetlenemedi");

// A fault of an opened file: the file is damaged, or the disk fails to read
// it. The database layer's text names the file only for the faults it knows;
// the clerk's text always does, and never carries SQLite's English.
QString unreadable(const QString &name, const LoderaError &error)
{
    if (error.message().contains(QLatin1Char('\'') + name + QLatin1Char('\'')))
        return error.message();
    return QStringLiteral("'%1' dosyası bozuk ya da okunamıyor.").arg(name);
}

} // namespace

RegisterReport RegisterCheck::check(const QString &file)
{
    RegisterReport report;
    report.file = file;
    const QString name = QFileInfo(file).fileName();
    auto fault = [&](const QString &text, const QString &detail = QString()) {
        if (report.fault.isEmpty()) {
            report.fault = text;
            report.detail = detail;
        }
    };

    Connection connection;
    try {
        connection.open(file);
    } catch (const LoderaError &e) {
        fault(unreadable(name, e), e.message());
        return report;
    }

    try {
        SqlStatement integrity(connection, QStringLiteral("PRAGMA integrity_check"), What);
        QStringList lines;
        while (integrity.step())
            lines << integrity.value(0).toString();
        report.integrity = lines.join(QLatin1Char('\n'));
        // SQLite's lines go to the detail: they are English, and a page the
        // disk failed to read shows there as well as a damaged one.
        if (lines != QStringList{QStringLiteral("ok")})
            fault(lines.isEmpty()
                      ? QStringLiteral("'%1' dosyası bozuk: bütünlük denetimi yanıt vermedi.").arg(name)
                      : QStringLiteral("'%1' dosyası bozuk ya da okunamıyor; bütünlük denetimi sorun buldu.").arg(name),
                  lines.mid(0, 5).join(QLatin1Char('\n')));
    } catch (const LoderaError &e) {
        fault(unreadable(name, e), e.message());
        return report;
    }

    try {
        Schema::verify(connection);
    } catch (const LoderaError &e) {
        fault(unreadable(name, e), e.message());
    }

    try {
        SqlStatement tables(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), What);
        QStringList present;
        while (tables.step())
            present << tables.value(0).toString();
        for (const QString &table : Schema::tableNames()) {
            if (!present.contains(table, Qt::CaseInsensitive))
                continue;
            report.tables << table;
            SqlStatement count(connection, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table), What);
            const qint64 rows = count.step() ? count.integer(0) : 0;
            report.rowCounts.append({table, rows});
            if (table == QLatin1String("Personel"))
                report.staff = rows;
        }
    } catch (const LoderaError &e) {
        fault(unreadable(name, e), e.message());
    }
    return report;
}

void RegisterCheck::require(const QString &file)
{
    const RegisterReport report = check(file);
    if (!report.ok())
        throw LoderaError(report.fault, report.detail);
}

} // namespace db
