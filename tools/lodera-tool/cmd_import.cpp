// `lodera-tool import FILE DIR [--dry-run]`: imports a staff list (.csv, .xlsx
// or .ods, told apart by content) into DIR/Data.ssd, as the staff page's
// "Dışarıdan Al…" does with the columns it matches by itself. Every skipped
// row is printed with its number in the file and why; then the counts. With
// --dry-run everything is checked and nothing is stored. Exit 0 when the
// import ran (skipped rows included), 1 when the file or the register could
// not be read or the register refused the store (nothing is stored then), 2
// for wrong usage.
#include "toolcommand.h"

#include "records/db/connection.h"
#include "records/db/schema.h"
#include "records/import/staffimport.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char *const kUsage =
    "FILE DIR [--dry-run]\n"
    "      Personel listesini (.csv, .xlsx, .ods) DIR/Data.ssd içine aktarır; --dry-run yalnızca denetler.";

int importStaff(const QStringList &args)
{
    QStringList positional = args;
    const bool dryRun = positional.removeAll(QStringLiteral("--dry-run")) > 0;
    if (positional.size() != 2 || positional[0].startsWith(QLatin1String("--"))
        || positional[1].startsWith(QLatin1String("--"))) {
        tool::err(QStringLiteral("kullanım: lodera-tool import %1").arg(QString::fromUtf8(kUsage)));
        return 2;
    }
    const QString file = positional[0];
    const QString registerFile = QDir(positional[1]).filePath(db::Connection::defaultFileName());
    if (!QFileInfo::exists(registerFile)) {
        tool::err(QStringLiteral("Veritabanı bulunamadı: %1").arg(QDir::toNativeSeparators(registerFile)));
        return 1;
    }

    const staffimport::StaffImport import = staffimport::StaffImport::fromFile(file);
    QStringList matched, unmatched;
    const QList<staffimport::StaffColumn> &columns = staffimport::staffColumns();
    for (int c = 0; c < columns.size(); ++c) {
        const int source = import.sources()[c];
        if (source >= 0)
            matched << QStringLiteral("%1 <- '%2'").arg(columns[c].label, import.table().header[source]);
        else
            unmatched << columns[c].label;
    }
    tool::out(QStringLiteral("Sütunlar: %1").arg(matched.isEmpty() ? QStringLiteral("(yok)") : matched.join(QStringLiteral(", "))));
    if (!unmatched.isEmpty())
        tool::out(QStringLiteral("Dosyada olmayan: %1").arg(unmatched.join(QStringLiteral(", "))));

    db::Connection connection;
    connection.open(registerFile);
    db::Schema::verify(connection);
    const staffimport::Outcome outcome = import.store(connection, dryRun);
    for (const staffimport::RowCheck &row : outcome.skipped)
        tool::out(QStringLiteral("Satır %1 atlandı (%2): %3")
                      .arg(row.line)
                      .arg(row.displayName().trimmed(), row.problems.join(QStringLiteral("; "))));
    if (dryRun)
        tool::out(QStringLiteral("Deneme: %1 kişi eklenecekti, %2 satır atlanacaktı; hiçbir şey kaydedilmedi.")
                      .arg(outcome.stored)
                      .arg(outcome.skipped.size()));
    else
        tool::out(QStringLiteral("Eklenen: %1, atlanan: %2").arg(outcome.stored).arg(outcome.skipped.size()));
    return 0;
}

} // namespace

LODERA_TOOL_COMMAND("import", kUsage, importStaff);
