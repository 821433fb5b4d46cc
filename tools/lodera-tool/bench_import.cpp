// `lodera-tool bench import`: a staff list of 10 000 rows written as an .xlsx
// file (by the program's own table writer) in a temporary folder, imported
// into a fresh empty register. Figures, medians of five runs: reading the
// file, checking and storing the rows in one transaction, and both together,
// which the clerk waits for after "Aktar" (must stay well under 3 s).
#include "toolcommand.h"

#include "records/db/connection.h"
#include "records/db/schema.h"
#include "records/db/tckimlik.h"
#include "records/import/staffimport.h"
#include "sheets/sheetreader.h"
#include "sheets/sheetwriter.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

constexpr int kRows = 10000;
constexpr int kRuns = 5;

sheets::SheetTable staffList()
{
    static const char *const given[] = {"ahmet", "MEHMET ALİ", "Ayşe", "fatma nur", "İsmail", "ılgaz", "Şule", "Çağrı"};
    static const char *const surnames[] = {"yılmaz", "KAYA", "Demir", "şahin", "ÇELİK", "öztürk", "Işık", "Güneş"};
    static const char *const duties[] = {"Memur", "Şef", "Tekniker", "Veri Hazırlama"};
    sheets::SheetTable t;
    t.name = QStringLiteral("Personel");
    t.header = QStringList{QStringLiteral("Adı"), QStringLiteral("Soyadı"), QStringLiteral("Görevi"),
                           QStringLiteral("Sicil No"), QStringLiteral("Kadro Derecesi"), QStringLiteral("T.C. Kimlik No"),
                           QStringLiteral("Emekli Sicil No"), QStringLiteral("Sağlık Karne No")};
    for (int i = 0; i < kRows; ++i) {
        // Every hundredth number is wrong, so the check has rows to refuse.
        QString number = db::TcKimlik::fromNineDigits(100000000u + quint32(i) * 7919u);
        if (i % 100 == 99)
            number[10] = QChar(u'0' + (number[10].digitValue() + 1) % 10);
        t.rows << sheets::Row{QString::fromUtf8(given[i % 8]), QString::fromUtf8(surnames[(i / 8) % 8]),
                              QString::fromUtf8(duties[i % 4]), qlonglong(1000 + i), QStringLiteral("%1/%2").arg(i % 9 + 1).arg(i % 4 + 1),
                              number, qlonglong(50000000 + i), QStringLiteral("K-%1").arg(i)};
    }
    return t;
}

int benchImport(const QStringList &args)
{
    if (!args.isEmpty()) {
        tool::err(QStringLiteral("kullanım: lodera-tool bench import"));
        return 2;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("personel.xlsx"));
    sheets::writeSheetFile(file, staffList());
    tool::out(QStringLiteral("Dosya: %1 satırlık .xlsx").arg(kRows));

    std::vector<double> read, store, total;
    int stored = 0, skipped = 0;
    for (int run = 0; run < kRuns; ++run) {
        const QString registerFile = dir.filePath(QStringLiteral("Data%1.ssd").arg(run));
        db::Connection connection;
        connection.open(registerFile, db::Connection::defaultPassword(), db::OpenMode::CreateNew);
        db::Schema::create(connection);

        QElapsedTimer t;
        t.start();
        const staffimport::StaffImport import = staffimport::StaffImport::fromFile(file);
        const double readMs = double(t.nsecsElapsed()) / 1e6;
        const staffimport::Outcome outcome = import.store(connection);
        const double allMs = double(t.nsecsElapsed()) / 1e6;
        read.push_back(readMs);
        store.push_back(allMs - readMs);
        total.push_back(allMs);
        stored = outcome.stored;
        skipped = int(outcome.skipped.size());
    }
    tool::out(QStringLiteral("Eklenen: %1, atlanan: %2").arg(stored).arg(skipped));
    tool::figure(QStringLiteral("import.read_xlsx_ms"), tool::median(read));
    tool::figure(QStringLiteral("import.check_store_ms"), tool::median(store));
    tool::figure(QStringLiteral("import.total_ms"), tool::median(total));
    return stored == kRows - kRows / 100 && skipped == kRows / 100 ? 0 : 1;
}

} // namespace

LODERA_TOOL_BENCH("import", benchImport);
