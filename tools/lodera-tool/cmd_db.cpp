// `lodera-tool init-db DIR`, `init-db --server URI`, `demo-db DIR [--staff N]
// [--stats M] [--today YYYY-MM-DD]` and `migrate --from A --to B`.
//
// init-db and demo-db make a new encrypted Data.ssd in DIR, empty or with a
// demo register; init-db --server makes the register's tables in an empty
// database on a PostgreSQL server. None of them ever overwrites an existing
// file or a database that already holds tables. The demo register is the same
// for the same options; its statistics rows fall in the two years before
// --today, or before the current date when it is not given, so only a register
// made with --today comes out the same on another day.
//
// migrate moves a whole register between a file and a server (or between two
// of either) into an empty target: every row of the six tables with every
// value, the keys included, in one transaction on the target, and the key
// counters, so a deleted staff member's number is not given again after the
// move either. A target that did not survive the copy is taken away again (the
// new file, or the tables made on the server), so the command can simply be
// run again.
#include "toolcommand.h"

#include "platform/loderaerror.h"
#include "records/db/connection.h"
#include "records/db/demoregister.h"
#include "records/db/fieldvalue.h"
#include "records/db/schema.h"
#include "records/db/serveraddress.h"
#include "records/db/sqlstatement.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <vector>

namespace {

// The options of demo-db, as the usage shows them.
const char *const kDemoArgs =
    "DIR [--staff N] [--stats M] [--today YYYY-MM-DD]\n"
    "      İstatistik satırları --today ile verilen günden önceki iki yıla, bu seçenek\n"
    "      verilmezse bugünden önceki iki yıla düşer; --today ile örnek kayıt her gün aynı olur.";

// DIR/Data.ssd, creating DIR when needed; empty when the arguments are wrong.
QString targetFile(const QStringList &args, const char *usage)
{
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) {
        tool::err(QStringLiteral("kullanım: lodera-tool %1").arg(QString::fromUtf8(usage)));
        return QString();
    }
    const QString dir = args.first();
    if (!QDir().mkpath(dir)) {
        tool::err(QStringLiteral("Klasör oluşturulamadı: %1").arg(dir));
        return QString();
    }
    return QDir(dir).filePath(db::Connection::defaultFileName());
}

// The usage of init-db: a folder, or a database on a server.
const char *const kInitArgs = "DIR\n  init-db --server postgresql://KULLANICI@SUNUCU/VERİTABANI";

const char *const kMigrateArgs =
    "--from KAYNAK --to HEDEF\n"
    "      KAYNAK ve HEDEF: bir klasör, bir Data.ssd dosyasının yolu ya da bir postgresql:// adresi.\n"
    "      Hedef boş olmalı: dosya yoksa oluşturulur, sunucudaki veritabanında tablo olmamalı.";

void usageOf(const char *command, const char *usage)
{
    tool::err(QStringLiteral("kullanım: lodera-tool %1 %2").arg(QString::fromUtf8(command), QString::fromUtf8(usage)));
}

// A database on a server takes the register's tables only while it has none:
// nothing of another program, or of an earlier register, is mixed in.
void refuseServerWithTables(db::Connection &connection, const QString &what)
{
    db::SqlStatement tables(connection,
                            QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"),
                            QStringLiteral("Veritabanı okunamadı"));
    if (tables.step() && tables.value(0).toLongLong() > 0)
        throw LoderaError(QStringLiteral("%1: %2 içinde zaten tablolar var; üzerine yazılmaz.")
                              .arg(what, connection.placeName()));
}

int initDb(const QStringList &args)
{
    if (args.size() == 2 && args.first() == QLatin1String("--server")) {
        db::Connection connection;
        connection.openServer(db::ServerAddress::fromUri(args[1]));
        refuseServerWithTables(connection, QStringLiteral("Veritabanı oluşturulamadı"));
        db::Schema::create(connection);
        tool::out(QStringLiteral("Boş veritabanı oluşturuldu: %1").arg(connection.placeName()));
        return 0;
    }
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) {
        usageOf("init-db", kInitArgs);
        return 2;
    }
    const QString path = targetFile(args, "init-db DIR");
    if (path.isEmpty())
        return 2;
    db::Connection connection;
    connection.open(path, db::Connection::defaultPassword(), db::OpenMode::CreateNew);
    db::Schema::create(connection);
    tool::out(QStringLiteral("Boş veritabanı oluşturuldu: %1").arg(QDir::toNativeSeparators(path)));
    return 0;
}

// --- migrate ---------------------------------------------------------------

// The file a register argument names: the Data.ssd of a folder, or the path
// itself when it names a .ssd file (or, for a source, anything but a folder).
QString registerFile(const QString &argument, bool target)
{
    const QFileInfo info(argument);
    if (info.isDir())
        return QDir(argument).filePath(db::Connection::defaultFileName());
    if (!target || argument.endsWith(QLatin1String(".ssd"), Qt::CaseInsensitive))
        return argument;
    return QDir(argument).filePath(db::Connection::defaultFileName());
}

// A date-time value as a file keeps it: a midnight as its day alone
// ("yyyy-MM-dd"), other times as "yyyy-MM-dd HH:mm:ss", which is also how the
// server gives its timestamp(0) values back. Worked on the text, not through
// the local time, so that no value moves on a day whose clock skipped an hour.
QVariant storedDate(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (text.size() == 19 && text.endsWith(QLatin1String(" 00:00:00"))
        && QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")).isValid())
        return text.left(10);
    return value;
}

qint64 rowCount(db::Connection &connection, const QString &table)
{
    db::SqlStatement count(connection, QStringLiteral("SELECT count(*) FROM %1").arg(table),
                           QStringLiteral("Veritabanı okunamadı"));
    return count.step() ? count.value(0).toLongLong() : 0;
}

// Copies the rows of `table`; gives their number.
qint64 copyTable(db::Connection &source, db::Connection &target, const QString &table)
{
    db::SqlStatement read(source, QStringLiteral("SELECT * FROM %1").arg(table),
                          QStringLiteral("Kayıt okunamadı"));
    std::vector<int> columns;
    std::vector<bool> dated;
    QStringList names, parameters;
    for (int c = 0; c < read.columnCount(); ++c) {
        if (read.isHidden(c))
            continue;
        int size = 0;
        columns.push_back(c);
        dated.push_back(db::FieldValue::typeOfDeclared(read.declaredType(c), &size) == db::FieldType::DateTime);
        names << read.columnName(c);
        parameters << QStringLiteral("?%1").arg(columns.size());
    }
    db::SqlStatement write(target,
                           QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, names.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", "))),
                           QStringLiteral("Kayıt yazılamadı"));
    qint64 rows = 0;
    while (read.step()) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const QVariant value = read.value(columns[i]);
            write.bind(int(i) + 1, dated[i] ? storedDate(value) : value);
        }
        write.step();
        write.reset();
        ++rows;
    }
    return rows;
}

struct Place {
    bool server = false;
    QString location; // the address, or the file's path
};

Place placeOf(const QString &argument, bool target)
{
    if (db::ServerAddress::isUri(argument))
        return {true, argument};
    return {false, registerFile(argument, target)};
}

int migrate(const QStringList &args)
{
    QString from, to;
    bool wellFormed = args.size() == 4;
    for (int i = 0; wellFormed && i < args.size(); i += 2) {
        QString *value = args[i] == QLatin1String("--from") ? &from
                         : args[i] == QLatin1String("--to") ? &to
                                                             : nullptr;
        wellFormed = value && value->isEmpty() && !args[i + 1].isEmpty();
        if (wellFormed)
            *value = args[i + 1];
    }
    if (!wellFormed) {
        usageOf("migrate", kMigrateArgs);
        return 2;
    }
    const Place sourcePlace = placeOf(from, false);
    const Place targetPlace = placeOf(to, true);

    db::Connection source;
    source.openAt(sourcePlace.location);
    db::Schema::verify(source);

    const QString refused = QStringLiteral("Kayıt taşınamadı");
    db::Connection target;
    if (targetPlace.server) {
        target.openServer(db::ServerAddress::fromUri(targetPlace.location));
        refuseServerWithTables(target, refused);
    } else {
        const QString folder = QFileInfo(targetPlace.location).absolutePath();
        if (!QDir().mkpath(folder))
            throw LoderaError(QStringLiteral("%1: klasör oluşturulamadı: %2").arg(refused, QDir::toNativeSeparators(folder)));
        if (QFileInfo::exists(targetPlace.location))
            throw LoderaError(QStringLiteral("%1: '%2' dosyası zaten var; üzerine yazılmaz.")
                                  .arg(refused, QDir::toNativeSeparators(targetPlace.location)));
        target.open(targetPlace.location, db::Connection::defaultPassword(), db::OpenMode::CreateNew);
    }
    const QString sourceName =
        sourcePlace.server ? source.placeName() : QDir::toNativeSeparators(sourcePlace.location);
    const QString targetName =
        targetPlace.server ? target.placeName() : QDir::toNativeSeparators(targetPlace.location);

    QList<std::pair<qint64, qint64>> counts;
    try {
        db::Schema::create(target);
        // One state of the source throughout: its rows, counters and counts.
        db::Connection::ReadScope snapshot(source);
        const QHash<QString, qint64> counters = db::Schema::keyCounters(source);
        db::Connection::Transaction transaction(target, QStringLiteral("Kayıt yazılamadı"));
        for (const QString &table : db::Schema::tableNames()) {
            const qint64 copied = copyTable(source, target, table);
            tool::err(QStringLiteral("%1: %2 satır aktarıldı").arg(table).arg(copied));
        }
        // What the clerks of a server register share (the last exit number,
        // the institution) goes along between servers; a file keeps it in each
        // clerk's settings file, and from there the first clerk's program
        // gives it to a new server register.
        if (sourcePlace.server && targetPlace.server)
            tool::err(QStringLiteral("ayarlar: %1 satır aktarıldı").arg(copyTable(source, target, QStringLiteral("ayarlar"))));
        db::Schema::setKeyCounters(target, counters);
        QStringList differences;
        for (const QString &table : db::Schema::tableNames()) {
            const qint64 there = rowCount(source, table), here = rowCount(target, table);
            counts << std::pair(there, here);
            if (there != here)
                differences << QStringLiteral("%1 (kaynakta %2, hedefte %3)").arg(table).arg(there).arg(here);
        }
        if (!differences.isEmpty())
            throw LoderaError(QStringLiteral("%1: satır sayıları tutmuyor: %2; hiçbir şey yazılmadı.")
                                  .arg(refused, differences.join(QStringLiteral(", "))));
        transaction.commit();
    } catch (...) {
        // Nothing half made stays behind: the new file goes, and on a server
        // the tables made for the copy.
        // The database had no tables before, so every table in it now is
        // one made here.
        if (targetPlace.server) {
            try {
                QStringList tables;
                {
                    db::SqlStatement made(target,
                                          QStringLiteral("SELECT quote_ident(tablename) FROM pg_tables"
                                                         " WHERE schemaname = 'public'"),
                                          QStringLiteral("Veritabanı okunamadı"));
                    while (made.step())
                        tables << made.value(0).toString();
                }
                if (!tables.isEmpty())
                    target.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tables.join(QStringLiteral(", "))));
            } catch (const std::exception &) {
                tool::err(QStringLiteral("Uyarı: %1 içinde oluşturulan tablolar kaldırılamadı.").arg(targetName));
            }
        } else {
            target.close();
            QFile::remove(targetPlace.location);
        }
        throw;
    }

    const QStringList tables = db::Schema::tableNames();
    for (int i = 0; i < tables.size(); ++i)
        tool::out(QStringLiteral("%1: kaynakta %2, hedefte %3 satır").arg(tables[i]).arg(counts[i].first).arg(counts[i].second));
    tool::out(QStringLiteral("Kayıt taşındı: %1 -> %2").arg(sourceName, targetName));
    return 0;
}

int demoDb(const QStringList &args)
{
    const QByteArray usageText = QByteArray("demo-db ") + kDemoArgs;
    const char *usage = usageText.constData();
    db::DemoOptions options;
    for (int i = 1; i < args.size(); i += 2) {
        bool ok = i + 1 < args.size();
        const QString option = args[i];
        if (ok && option == QLatin1String("--today")) {
            const QDate day = QDate::fromString(args[i + 1], Qt::ISODate);
            if (day.isValid() && args[i + 1].size() == 10) {
                options.today = day;
                continue;
            }
            ok = false;
        }
        const int value = ok ? args[i + 1].toInt(&ok) : 0;
        if (ok && value >= 0 && option == QLatin1String("--staff"))
            options.staff = value;
        else if (ok && value >= 0 && option == QLatin1String("--stats"))
            options.statsPerStaff = value;
        else {
            tool::err(QStringLiteral("kullanım: lodera-tool %1").arg(QString::fromUtf8(usage)));
            return 2;
        }
    }
    const QString path = targetFile(args, usage);
    if (path.isEmpty())
        return 2;
    QElapsedTimer timer;
    timer.start();
    db::DemoRegister::create(path, options);
    tool::out(QStringLiteral("Örnek veritabanı oluşturuldu: %1 (%2 personel, %3 ms)")
                  .arg(QDir::toNativeSeparators(path))
                  .arg(options.staff)
                  .arg(timer.elapsed()));
    return 0;
}

} // namespace

LODERA_TOOL_COMMAND("init-db", kInitArgs, initDb);
LODERA_TOOL_COMMAND("demo-db", kDemoArgs, demoDb);
LODERA_TOOL_COMMAND("migrate", kMigrateArgs, migrate);
