#include "records/db/filebackend.h"

#include "platform/loderaerror.h"
#include "records/db/connection.h"
#include "records/db/turkishsql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Must precede the header so that sqlite3_key, the SQLCipher keying call used in configure(), is
// declared.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace db {
namespace {

// SQLCipher 3 writes pages of 1024 bytes; a file of another length was cut short.
constexpr qint64 pageSize = 1024;

QString explanation(int code)
{
    // Masking to the low byte keeps only the primary result code, so an extended code such as
    // SQLITE_IOERR_READ still finds the IOERR text. An empty result makes fail() fall back to the
    // connection's own message.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("dosyasının şifresi yanlış ya da dosya bir veritabanı değil.");
    case SQLITE_CORRUPT:
        return QStringLiteral("dosyası bozuk ya da eksik.");
    case SQLITE_READONLY:
        return QStringLiteral("dosyası salt okunur; değişiklik yazılamadı.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("dosyası başka bir program tarafından kilitli; biraz sonra yeniden deneyin.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("dosyası açılamadı.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("dosyasına erişim izni yok.");
    case SQLITE_FULL:
        return QStringLiteral("dosyası yazılırken disk doldu.");
    case SQLITE_IOERR:
        return QStringLiteral("dosyası okunurken ya da yazılırken bir giriş/çıkış hatası oldu.");
    default:
        return QString();
    }
}

QString fromUtf16(const void *p)
{
    // SQLite returns null for names and declared types it has no value for, such as an expression
    // column; these come back as empty strings.
    return p ? QString::fromUtf16(static_cast<const char16_t *>(p)) : QString();
}

// A statement of the SQLite C API. Texts travel as UTF-16, the form QString
// holds, so no conversion happens on the way in or out.
class FileStatement final : public StatementBackend
{
public:
    FileStatement(const FileBackend &backend, const QString &sql, const QString &what, const QString &shown)
        : m_backend(backend), m_what(what), m_shown(shown)
    {
        // The length is in bytes, so the character count is doubled. When preparation fails,
        // fail() throws out of the constructor and the destructor never runs, so the handle is
        // finalized and nulled here first.
        const int rc = sqlite3_prepare16_v2(backend.handle(), sql.utf16(), int(sql.size() * sizeof(QChar)),
                                            &m_stmt, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            backend.fail(rc, what, shown);
        }
    }
    ~FileStatement() override { sqlite3_finalize(m_stmt); }

    void bind(int position, const QVariant &value) override
    {
        int rc = SQLITE_OK;
        if (value.isNull() || !value.isValid()) {
            rc = sqlite3_bind_null(m_stmt, position);
        } else {
            // Every integer-like type, Bool included, is stored as a 64-bit integer. Types not
            // listed, such as QString and dates, fall to the default branch and are bound as their
            // toString() text.
            switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(m_stmt, position, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, position, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, because `bytes` (and `text` below)
                // is destroyed when the case ends.
                rc = sqlite3_bind_blob(m_stmt, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString text = value.toString();
                rc = sqlite3_bind_text16(m_stmt, position, text.utf16(), int(text.size() * sizeof(QChar)),
                                         SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            m_backend.fail(rc, m_what, m_shown);
    }

    int parameterCount() const override { return sqlite3_bind_parameter_count(m_stmt); }

    bool step() override
    {
        // Only ROW and DONE are normal outcomes; any other code throws through fail(), so callers
        // loop on the boolean alone.
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        // The statement's own code is the useful one; the connection keeps
        // its message for the text.
        m_backend.fail(rc, m_what, m_shown);
    }

    void reset() override { sqlite3_reset(m_stmt); }
    // Unlike reset(), this also clears the bindings, so a reused statement cannot run with values
    // left from its previous use.
    void recycle() override
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    void describeAs(const QString &what, const QString &shown) override
    {
        m_what = what;
        m_shown = shown;
    }

    int columnCount() const override { return sqlite3_column_count(m_stmt); }
    QString columnName(int column) const override { return fromUtf16(sqlite3_column_name16(m_stmt, column)); }
    QString declaredType(int column) const override
    {
        return fromUtf16(sqlite3_column_decltype16(m_stmt, column));
    }
    QString tableName(int column) const override { return fromUtf16(sqlite3_column_table_name16(m_stmt, column)); }
    QString originName(int column) const override
    {
        return fromUtf16(sqlite3_column_origin_name16(m_stmt, column));
    }

    QVariant value(int column) const override
    {
        // The type is that of this column in the current row, so one column can yield different
        // QVariant types from row to row.
        switch (sqlite3_column_type(m_stmt, column)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(m_stmt, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_stmt, column);
        case SQLITE_TEXT:
            return textView(column).toString();
        case SQLITE_BLOB: {
            const void *blob = sqlite3_column_blob(m_stmt, column);
            const int bytes = sqlite3_column_bytes(m_stmt, column);
            return QByteArray(static_cast<const char *>(blob), bytes);
        }
        default:
            return QVariant();
        }
    }
    qlonglong integer(int column) const override { return sqlite3_column_int64(m_stmt, column); }
    bool isText(int column) const override { return sqlite3_column_type(m_stmt, column) == SQLITE_TEXT; }
    QStringView textView(int column) const override
    {
        // The text is fetched before its length because asking for UTF-16 text can convert the
        // stored value; the byte count is then halved to a QChar count, for example 6 bytes giving
        // 3 characters. The view is only valid until the next step or reset.
        const void *text = sqlite3_column_text16(m_stmt, column);
        const int bytes = sqlite3_column_bytes16(m_stmt, column);
        return QStringView(static_cast<const QChar *>(text), bytes / qsizetype(sizeof(QChar)));
    }

private:
    const FileBackend &m_backend;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_what;
    QString m_shown;
};

} // namespace

FileBackend::FileBackend(const QString &path, const QByteArray &password, Mode mode) : m_path(path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // Each check below throws through this lambda, so the first check that fails stops
    // construction.
    auto refuse = [&](const QString &text) -> void { throw LoderaError(text); };

    int flags = SQLITE_OPEN_READWRITE;
    if (mode == Mode::ExistingFile) {
        if (!info.exists())
            refuse(QStringLiteral("Veritabanı açılamadı: '%1' dosyası bulunamadı (%2).")
                       .arg(name, QDir::toNativeSeparators(info.absoluteFilePath())));
        if (!info.isFile())
            refuse(QStringLiteral("Veritabanı açılamadı: '%1' bir dosya değil.").arg(name));
        // SQLite would take an empty file for a new, empty database.
        if (info.size() == 0)
            refuse(QStringLiteral("Veritabanı açılamadı: '%1' dosyası boş; bir veritabanı değil.").arg(name));
        // Pages are 1024 bytes, so a file of 5000 bytes (5000 % 1024 = 904) is refused as cut
        // short before SQLite ever reads it.
        if (info.size() % pageSize != 0)
            refuse(QStringLiteral("Veritabanı açılamadı: '%1' dosyası eksik (kesilmiş) ya da bir veritabanı değil.")
                       .arg(name));
    } else {
        if (info.exists())
            refuse(QStringLiteral("Veritabanı oluşturulamadı: '%1' dosyası zaten var; üzerine yazılmaz.").arg(name));
        flags |= SQLITE_OPEN_CREATE;
    }

    // SQLite may hand back a handle even when opening fails, so the failure path closes it as
    // well.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = explanation(rc);
        closeHandle();
        refuse(QStringLiteral("Veritabanı açılamadı: '%1' %2")
                   .arg(name, text.isEmpty() ? QStringLiteral("dosyası açılamadı.") : text));
    }
    // From here on a failure would leave the opened handle behind, because a constructor that
    // throws gets no destructor call; the catch closes it and rethrows.
    try {
        const QString what = QStringLiteral("Komut çalıştırılamadı");
        configure(password);
        if (mode == Mode::ExistingFile)
            probe();
        else
            // Texts are read as UTF-16, the form QString holds; storing them
            // so spares a conversion of every value read.
            execute(QStringLiteral("PRAGMA encoding = 'UTF-16le'"), what);
        execute(QStringLiteral("PRAGMA journal_mode = DELETE"), what);
        execute(QStringLiteral("PRAGMA synchronous = FULL"), what);
        // Every page read from the file is decrypted and checked; a cache
        // that holds the whole register of an office (a few megabytes) lets
        // the count of all staff members re-run without reading the file
        // again. The library's default of 2 MB is smaller than that.
        execute(QStringLiteral("PRAGMA cache_size = -32768"), what);
    } catch (...) {
        closeHandle();
        throw;
    }
}

FileBackend::~FileBackend()
{
    closeHandle();
}

void FileBackend::closeHandle() noexcept
{
    if (m_db) {
        // The caller's statements are finalized before (Connection clears
        // its kept ones first); _v2 never leaves the handle behind.
        sqlite3_close_v2(m_db);
        // Nulling the handle makes a second call, such as the destructor after a failed
        // constructor path, do nothing.
        m_db = nullptr;
    }
}

void FileBackend::configure(const QByteArray &password)
{
    // With extended codes off, every code reaching explanation() and fail() is a primary one.
    sqlite3_extended_result_codes(m_db, 0);
    if (sqlite3_key(m_db, password.constData(), int(password.size())) != SQLITE_OK)
        fail(SQLITE_ERROR, QStringLiteral("Veritabanı açılamadı"));
    // SQLCipher 4 and later change the defaults; the file keeps the format of 3.
    {
        FileStatement version(*this, QStringLiteral("PRAGMA cipher_version"), QStringLiteral("Veritabanı açılamadı"),
                              QString());
        // Only the major number is read: "4.5.0" yields 4 and pins the format to SQLCipher 3. If
        // no version comes back, toInt() gives 0 and nothing is changed.
        const QString v = version.step() ? version.value(0).toString() : QString();
        if (v.section(QLatin1Char('.'), 0, 0).toInt() >= 4)
            execute(QStringLiteral("PRAGMA cipher_compatibility = 3"), QStringLiteral("Veritabanı açılamadı"));
    }
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    // Registers the Turkish text functions on this connection; any code other than SQLITE_OK
    // aborts the open.
    const int rc = TurkishSql::install(m_db);
    if (rc != SQLITE_OK)
        fail(rc, QStringLiteral("Veritabanı açılamadı"));
}

void FileBackend::probe()
{
    const QString what = QStringLiteral("Veritabanı açılamadı");
    {
        // A wrong key only shows at the first read of a page.
        FileStatement count(*this, QStringLiteral("SELECT count(*) FROM sqlite_master"), what, QString());
        // The statement's scope ends here, so it is finalized before the page count is asked for.
        count.step();
    }
    // The header knows how many pages the file should have; fewer on disk
    // means the file was cut short at a page boundary.
    FileStatement pages(*this, QStringLiteral("PRAGMA page_count"), what, QString());
    const qint64 expected = pages.step() ? pages.integer(0) : 0;
    // This catches a truncation the modulo check cannot see. A header claiming 10 pages needs
    // 10240 bytes; a 9216-byte file passes as a whole number of pages but is refused here.
    if (expected * pageSize > QFileInfo(m_path).size())
        throw LoderaError(QStringLiteral("Veritabanı açılamadı: '%1' dosyası eksik (kesilmiş).").arg(fileName()));
}

QString FileBackend::fileName() const
{
    return QFileInfo(m_path).fileName();
}

QString FileBackend::placeName() const
{
    return QStringLiteral("'%1' dosyası").arg(fileName());
}

bool FileBackend::isReadOnly() const
{
    // sqlite3_db_readonly gives -1 for an unknown database name, so the test is for 1 exactly
    // rather than for any nonzero value.
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

std::unique_ptr<StatementBackend> FileBackend::prepare(const QString &sql, const QString &what, const QString &shown)
{
    return std::make_unique<FileStatement>(*this, sql, what, shown);
}

void FileBackend::execute(const QString &sql, const QString &what)
{
    // Pragmas may answer with a row; step through everything.
    FileStatement statement(*this, sql, what, sql);
    // Any result rows are discarded; errors still throw from step().
    while (statement.step()) {
    }
}

void FileBackend::begin(const QString &what)
{
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here, within
    // the busy timeout, and a timeout throws FileBusyError.
    FileStatement(*this, QStringLiteral("BEGIN IMMEDIATE"), what, QString()).step();
}

void FileBackend::commit(const QString &what)
{
    FileStatement(*this, QStringLiteral("COMMIT"), what, QString()).step();
}

void FileBackend::rollback() noexcept
{
    // Only a connection inside a transaction has anything to roll back. The result is ignored
    // because this method must not throw.
    if (m_db && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool FileBackend::beginRead() noexcept
{
    // Returns false when a transaction is already open, which tells the caller it does not own one
    // and must not end it.
    if (!m_db || !sqlite3_get_autocommit(m_db))
        return false;
    return sqlite3_exec(m_db, "BEGIN DEFERRED", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void FileBackend::endRead() noexcept
{
    // Commits whatever transaction is open, so it has to be paired with a beginRead() that
    // returned true.
    if (m_db && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}

ColumnTraits FileBackend::columnTraits(const QString &table, const QString &column) const
{
    ColumnTraits traits;
    int notNull = 0, primaryKey = 0, autoInc = 0;
    const QByteArray t = table.toUtf8(), c = column.toUtf8();
    if (sqlite3_table_column_metadata(m_db, "main", t.constData(), c.constData(), nullptr, nullptr, &notNull,
                                      &primaryKey, &autoInc) == SQLITE_OK) {
        // A table or column that is not found leaves `known` false and the other traits at their
        // defaults.
        traits.known = true;
        traits.required = notNull != 0;
        traits.autoIncrement = autoInc != 0;
    }
    return traits;
}

qint64 FileBackend::lastInsertKey() const
{
    // This is the rowid of the most recent insert on this connection, since insertReturnsKey() is
    // false for files.
    return sqlite3_last_insert_rowid(m_db);
}

void FileBackend::fail(int code, const QString &what, const QString &statement) const
{
    const QString text = explanation(code);
    // A fault of the file is told with the file's name; a fault of a
    // statement with the statement, as the program wrote it.
    const int primary = code & 0xff;
    // Lock conflicts get their own exception type, so callers can tell a file held by another
    // program apart from other failures.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw FileBusyError(QStringLiteral("%1: '%2' %3").arg(what, fileName(), text));
    if (!text.isEmpty())
        throw LoderaError(QStringLiteral("%1: '%2' %3").arg(what, fileName(), text));
    // For codes without a prepared text, SQLite's own message is shown, and the statement text is
    // passed as a separate detail when one was given.
    const QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("bağlantı yok");
    throw LoderaError(QStringLiteral("%1: %2").arg(what, detail),
                      statement.isEmpty() ? QString() : QStringLiteral("Sorgu: %1").arg(statement));
}

} // namespace db
