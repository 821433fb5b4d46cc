#include "records/db/registercheck.h"

#include "platform/loderaerror.h"
#include "records/db/connection.h"
#include "records/db/schema.h"
#include "records/db/sqlstatement.h"

#include <QFileInfo>

namespace db {
namespace {

const QString What = QStringLiteral("Kayıt dosyası denetlenemedi");

// A read that failed inside an opened file: the file is damaged. The
// database layer's text names the file only for some faults; this one always does.
QString unreadable(const QString &name, const LoderaError &error)
{
    if (error.message().contains(QLatin1Char('\'') + name + QLatin1Char('\'')))
        return error.message();
    return QStringLiteral("'%1' dosyası bozuk ya da okunamıyor (%2).").arg(name, error.message());
}

} // namespace

RegisterReport RegisterCheck::check(const QString &file)
{
    RegisterReport report;
    report.file = file;
    const QString name = QFileInfo(file).fileName();
    auto fault = [&](const QString &text) {
        if (report.fault.isEmpty())
            report.fault = text;
    };

    Connection connection;
    try {
        connection.open(file);
    } catch (const LoderaError &e) {
        fault(e.message());
        return report;
    }

    try {
        SqlStatement integrity(connection, QStringLiteral("PRAGMA integrity_check"), What);
        QStringList lines;
        while (integrity.step())
            lines << integrity.value(0).toString();
        report.integrity = lines.join(QLatin1Char('\n'));
        if (lines != QStringList{QStringLiteral("ok")})
            fault(QStringLiteral("'%1' dosyası bozuk: %2")
                      .arg(name, lines.isEmpty() ? QStringLiteral("bütünlük denetimi yanıt vermedi") : lines.first()));
    } catch (const LoderaError &e) {
        fault(unreadable(name, e));
        return report;
    }

    try {
        Schema::verify(connection);
    } catch (const LoderaError &e) {
        fault(e.message());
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
        fault(unreadable(name, e));
    }
    return report;
}

void RegisterCheck::require(const QString &file)
{
    const RegisterReport report = check(file);
    if (!report.ok())
        throw LoderaError(report.fault);
}

} // namespace db
