#include "records/db/serverbackend.h"

#include "platform/loderaerror.h"
#include "records/db/schema.h"

#include <QByteArray>
#include <libpq-fe.h>
#include <optional>
#include <vector>

namespace db {
namespace {

// Type oids of the server's built-in types.
constexpr Oid boolOid = 16, byteaOid = 17, nameOid = 19, int8Oid = 20, int2Oid = 21, int4Oid = 23, textOid = 25,
              oidOid = 26, float4Oid = 700, float8Oid = 701, bpcharOid = 1042, varcharOid = 1043, numericOid = 1700;

bool isTextType(Oid type)
{
    return type == textOid || type == varcharOid || type == bpcharOid || type == nameOid;
}

quint64 catalogKey(unsigned int table, int column)
{
    return (quint64(table) << 16) | quint64(quint16(column));
}

// The declared type as a file declares it. A text column carries its size in
// its comment ("VARCHAR(15)"): on the server it is unbounded, as a file's is.
QString declaredInFileWords(const QString &formatted)
{
    if (formatted.startsWith(QLatin1String("VARCHAR(")))
        return formatted;
    if (formatted.startsWith(QLatin1String("character varying")))
        return QStringLiteral("VARCHAR") + formatted.mid(17);
    if (formatted.startsWith(QLatin1String("character")))
        return QStringLiteral("CHAR") + formatted.mid(9);
    if (formatted == QLatin1String("integer") || formatted == QLatin1String("smallint"))
        return QStringLiteral("INTEGER");
    if (formatted == QLatin1String("bigint"))
        return QStringLiteral("BIGINT");
    if (formatted.startsWith(QLatin1String("timestamp")) || formatted == QLatin1String("date"))
        return QStringLiteral("DATETIME");
    if (formatted == QLatin1String("boolean"))
        return QStringLiteral("BOOLEAN");
    if (formatted == QLatin1String("bytea"))
        return QStringLiteral("BLOB");
    if (formatted == QLatin1String("text"))
        return QStringLiteral("TEXT");
    return QStringLiteral("FLOAT");
}

class Result
{
public:
    explicit Result(PGresult *r = nullptr) : m_r(r) {}
    ~Result() { PQclear(m_r); }
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;
    void reset(PGresult *r = nullptr)
    {
        PQclear(m_r);
        m_r = r;
    }
    PGresult *get() const { return m_r; }
    bool ok() const
    {
        const ExecStatusType s = PQresultStatus(m_r);
        return s == PGRES_TUPLES_OK || s == PGRES_COMMAND_OK;
    }

private:
    PGresult *m_r;
};

class ServerStatement final : public StatementBackend
{
public:
    ServerStatement(const ServerBackend &backend, const QString &sql, const QString &what, const QString &shown)
        : m_backend(backend), m_what(what), m_shown(shown)
    {
        m_sql = ServerBackend::dialect(sql, &m_parameters);
        m_binds.resize(size_t(m_parameters));
        m_formats.assign(size_t(m_parameters), 0);
    }

    void bind(int position, const QVariant &value) override
    {
        if (position < 1 || position > m_parameters)
            throw LoderaError(QStringLiteral("%1: %2. parametre yok.").arg(m_what).arg(position),
                              QStringLiteral("Sorgu: %1").arg(m_shown));
        auto &slot = m_binds[size_t(position - 1)];
        int &format = m_formats[size_t(position - 1)];
        format = 0;
        if (value.isNull() || !value.isValid()) {
            slot.reset();
            return;
        }
        switch (value.typeId()) {
        case QMetaType::Bool:
            slot = QByteArray(value.toBool() ? "1" : "0");
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            slot = QByteArray::number(value.toDouble(), 'g', 17);
            break;
        case QMetaType::QByteArray:
            slot = value.toByteArray();
            format = 1;
            break;
        default:
            slot = value.toString().toUtf8();
            break;
        }
    }

    int parameterCount() const override { return m_parameters; }

    bool step() override
    {
        if (!m_ran) {
            run();
            m_ran = true;
            m_row = 0;
        } else if (m_row < PQntuples(m_result.get())) {
            ++m_row;
        }
        m_texts.clear();
        return m_row < PQntuples(m_result.get());
    }

    void reset() override
    {
        m_result.reset();
        m_ran = false;
        m_row = -1;
        m_texts.clear();
    }
    void recycle() override
    {
        reset();
        for (auto &b : m_binds)
            b.reset();
    }
    void describeAs(const QString &what, const QString &shown) override
    {
        m_what = what;
        m_shown = shown;
    }

    int columnCount() const override { return PQnfields(meta()); }
    QString columnName(int column) const override
    {
        return ServerBackend::spelling(QString::fromUtf8(PQfname(meta(), column)));
    }
    QString declaredType(int column) const override
    {
        const auto *c = origin(column);
        return c ? c->declared : QString();
    }
    QString tableName(int column) const override
    {
        const auto *c = origin(column);
        return c ? c->table : QString();
    }
    QString originName(int column) const override
    {
        const auto *c = origin(column);
        return c ? c->name : QString();
    }
    bool isHidden(int column) const override
    {
        const auto *c = origin(column);
        return c && c->name == QLatin1String("rowid");
    }

    QVariant value(int column) const override
    {
        PGresult *r = m_result.get();
        if (PQgetisnull(r, m_row, column))
            return QVariant();
        const char *text = PQgetvalue(r, m_row, column);
        switch (PQftype(r, column)) {
        case int2Oid:
        case int4Oid:
        case int8Oid:
        case oidOid:
            return qlonglong(std::strtoll(text, nullptr, 10));
        case boolOid:
            return qlonglong(text[0] == 't' ? 1 : 0);
        case float4Oid:
        case float8Oid:
        case numericOid:
            return std::strtod(text, nullptr);
        case byteaOid: {
            size_t length = 0;
            unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &length);
            QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(length));
            PQfreemem(bytes);
            return out;
        }
        default:
            return QString::fromUtf8(text, PQgetlength(r, m_row, column));
        }
    }
    qlonglong integer(int column) const override
    {
        return std::strtoll(PQgetvalue(m_result.get(), m_row, column), nullptr, 10);
    }
    bool isText(int column) const override
    {
        return isTextType(PQftype(m_result.get(), column)) && !PQgetisnull(m_result.get(), m_row, column);
    }
    QStringView textView(int column) const override
    {
        if (m_texts.empty())
            m_texts.resize(size_t(PQnfields(m_result.get())));
        std::optional<QString> &text = m_texts[size_t(column)];
        if (!text)
            text = QString::fromUtf8(PQgetvalue(m_result.get(), m_row, column),
                                     PQgetlength(m_result.get(), m_row, column));
        return *text;
    }

private:
    void run()
    {
        std::vector<const char *> values(size_t(m_parameters), nullptr);
        std::vector<int> lengths(size_t(m_parameters), 0);
        for (size_t i = 0; i < m_binds.size(); ++i)
            if (m_binds[i]) {
                values[i] = m_binds[i]->constData();
                lengths[i] = int(m_binds[i]->size());
            }
        m_result.reset(PQexecParams(m_backend.handle(), m_sql.constData(), m_parameters, nullptr, values.data(),
                                    lengths.data(), m_formats.data(), 0));
        if (!m_result.ok())
            m_backend.fail(m_result.get(), m_what, m_shown);
    }

    // The result's description: of the rows when the statement ran, else of
    // the statement prepared without running it.
    const PGresult *meta() const
    {
        if (m_result.get())
            return m_result.get();
        if (!m_description.get()) {
            Result prepared(PQprepare(m_backend.handle(), "", m_sql.constData(), m_parameters, nullptr));
            if (!prepared.ok())
                m_backend.fail(prepared.get(), m_what, m_shown);
            m_description.reset(PQdescribePrepared(m_backend.handle(), ""));
            if (!m_description.ok())
                m_backend.fail(m_description.get(), m_what, m_shown);
        }
        return m_description.get();
    }

    const ServerBackend::CatalogColumn *origin(int column) const
    {
        const PGresult *r = meta();
        const Oid table = PQftable(r, column);
        if (table == InvalidOid)
            return nullptr;
        return m_backend.catalogColumn(table, PQftablecol(r, column));
    }

    const ServerBackend &m_backend;
    QString m_what;
    QString m_shown;
    QByteArray m_sql;
    int m_parameters = 0;
    std::vector<std::optional<QByteArray>> m_binds;
    std::vector<int> m_formats;
    Result m_result;
    mutable Result m_description;
    bool m_ran = false;
    int m_row = -1;
    mutable std::vector<std::optional<QString>> m_texts;
};

QString connectionFailure(PGconn *conn)
{
    const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (PQconnectionNeedsPassword(conn))
        return QStringLiteral("sunucu bir şifre istiyor.");
    if (message.contains(QLatin1String("password authentication failed"))
        || message.contains(QLatin1String("authentication failed")))
        return QStringLiteral("kullanıcı adı ya da şifre yanlış.");
    if (message.contains(QLatin1String("does not exist")) && message.contains(QLatin1String("database")))
        return QStringLiteral("sunucuda bu adda bir veritabanı yok.");
    if (message.contains(QLatin1String("role")) && message.contains(QLatin1String("does not exist")))
        return QStringLiteral("sunucuda bu adda bir kullanıcı yok.");
    return QStringLiteral("sunucu yanıt vermiyor ya da bağlantıyı kabul etmiyor.");
}

} // namespace

ServerBackend::ServerBackend(const ServerAddress &address, const PasswordPrompt &prompt) : m_address(address)
{
    QByteArray password = address.password;
    for (int attempt = 0;; ++attempt) {
        const QByteArray host = address.host.toUtf8(), port = QByteArray::number(address.port),
                         database = address.database.toUtf8(), user = address.user.toUtf8();
        std::vector<const char *> keys{"port", "dbname", "application_name", "client_encoding", "connect_timeout"};
        std::vector<const char *> values{port.constData(), database.constData(), "Lodera", "UTF8", "10"};
        if (!host.isEmpty()) {
            keys.push_back("host");
            values.push_back(host.constData());
        }
        if (!user.isEmpty()) {
            keys.push_back("user");
            values.push_back(user.constData());
        }
        if (!password.isEmpty()) {
            keys.push_back("password");
            values.push_back(password.constData());
        }
        keys.push_back(nullptr);
        values.push_back(nullptr);
        m_conn = PQconnectdbParams(keys.data(), values.data(), 0);
        if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
            break;
        const bool asksPassword = m_conn && PQconnectionNeedsPassword(m_conn) && password.isEmpty();
        const QString why = m_conn ? connectionFailure(m_conn) : QStringLiteral("bellek yetmedi.");
        const QString detail = m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : QString();
        PQfinish(m_conn);
        m_conn = nullptr;
        if (asksPassword && prompt && attempt == 0) {
            const std::optional<QByteArray> given = prompt(address);
            if (given && !given->isEmpty()) {
                password = *given;
                continue;
            }
        }
        throw LoderaError(QStringLiteral("Veritabanı açılamadı (%1): %2").arg(placeName(), why), detail);
    }
    try {
        // A row held by another clerk is waited for as long as the file
        // waits for a held file, and then the store fails.
        run("SET lock_timeout = '5s'", QStringLiteral("Veritabanı açılamadı"));
        run("SET DateStyle = 'ISO, YMD'", QStringLiteral("Veritabanı açılamadı"));
    } catch (...) {
        PQfinish(m_conn);
        m_conn = nullptr;
        throw;
    }
}

ServerBackend::~ServerBackend()
{
    PQfinish(m_conn);
}

QByteArray ServerBackend::dialect(const QString &sql, int *parameters)
{
    QString out;
    out.reserve(sql.size() + 16);
    int highest = 0;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            // A string, quotes doubled inside.
            qsizetype end = i + 1;
            while (end < n && !(sql[end] == QLatin1Char('\'') && !(end + 1 < n && sql[end + 1] == QLatin1Char('\''))))
                end += sql[end] == QLatin1Char('\'') ? 2 : 1;
            end = qMin(end + 1, n);
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            // A quoted name: folded to lower case, as the server folds plain ones.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype end = i + 1;
            QString name;
            while (end < n) {
                if (sql[end] == close) {
                    if (close != QLatin1Char(']') && end + 1 < n && sql[end + 1] == close) {
                        name += close;
                        end += 2;
                        continue;
                    }
                    break;
                }
                name += sql[end];
                ++end;
            }
            // A collation keeps its name ("tr-TR-x-icu"): it names no table
            // or column.
            const bool collation = QStringView(out).trimmed().endsWith(QLatin1String("COLLATE"), Qt::CaseInsensitive);
            QString folded;
            for (const QChar ch : std::as_const(name))
                folded += ch.unicode() < 128 && !collation ? ch.toLower() : ch;
            folded.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            out += QLatin1Char('"') + folded + QLatin1Char('"');
            i = qMin(end + 1, n);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('?') && i + 1 < n && sql[i + 1].isDigit()) {
            qsizetype end = i + 1;
            while (end < n && sql[end].isDigit())
                ++end;
            const int number = QStringView(sql).mid(i + 1, end - i - 1).toInt();
            highest = qMax(highest, number);
            out += QLatin1Char('$') + QString::number(number);
            i = end;
        } else if (isWord(c) && !c.isDigit()) {
            qsizetype end = i;
            while (end < n && isWord(sql[end]))
                ++end;
            const QStringView word = QStringView(sql).mid(i, end - i);
            if (word.compare(QLatin1String("like"), Qt::CaseInsensitive) == 0)
                out += QLatin1String("ILIKE");
            else
                out += word;
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    if (parameters)
        *parameters = highest;
    return out.toUtf8();
}

QString ServerBackend::spelling(const QString &name)
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        for (const QString &column : Schema::columnNames())
            h.insert(column.toLower(), column);
        for (const QString &table : Schema::tableNames())
            h.insert(table.toLower(), table);
        return h;
    }();
    return names.value(name, name);
}

std::unique_ptr<StatementBackend> ServerBackend::prepare(const QString &sql, const QString &what,
                                                         const QString &shown)
{
    return std::make_unique<ServerStatement>(*this, sql, what, shown);
}

void ServerBackend::run(const char *sql, const QString &what)
{
    Result result(PQexec(m_conn, sql));
    if (!result.ok())
        fail(result.get(), what, QString::fromUtf8(sql));
}

void ServerBackend::execute(const QString &sql, const QString &what)
{
    int parameters = 0;
    const QByteArray text = dialect(sql, &parameters);
    Result result(PQexec(m_conn, text.constData()));
    if (!result.ok())
        fail(result.get(), what, sql);
    // A changed schema changes what the catalogue says.
    m_catalogLoaded = false;
}

void ServerBackend::begin(const QString &what)
{
    run("BEGIN", what);
}

void ServerBackend::commit(const QString &what)
{
    run("COMMIT", what);
}

void ServerBackend::rollback() noexcept
{
    if (m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        PQclear(PQexec(m_conn, "ROLLBACK"));
}

bool ServerBackend::beginRead() noexcept
{
    if (!m_conn || PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        return false;
    PGresult *r = PQexec(m_conn, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
}

void ServerBackend::endRead() noexcept
{
    if (m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        PQclear(PQexec(m_conn, "COMMIT"));
}

void ServerBackend::loadCatalog() const
{
    m_catalog.clear();
    Result result(PQexec(m_conn,
                         "SELECT a.attrelid::int8, a.attnum, c.relname, a.attname, a.attnotnull,"
                         " a.attidentity <> '',"
                         " coalesce(col_description(a.attrelid, a.attnum), format_type(a.atttypid, a.atttypmod))"
                         " FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid"
                         " WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'r'"
                         " AND a.attnum > 0 AND NOT a.attisdropped"));
    if (!result.ok())
        fail(result.get(), QStringLiteral("Veritabanı okunamadı"), QString());
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        const auto text = [&](int c) { return QString::fromUtf8(PQgetvalue(result.get(), row, c)); };
        CatalogColumn column;
        column.table = text(2);
        column.name = text(3);
        column.required = text(4) == QLatin1String("t");
        column.identity = text(5) == QLatin1String("t");
        column.declared = declaredInFileWords(text(6));
        m_catalog.insert(catalogKey(text(0).toUInt(), text(1).toInt()), column);
    }
    m_catalogLoaded = true;
}

const ServerBackend::CatalogColumn *ServerBackend::catalogColumn(unsigned int table, int column) const
{
    if (!m_catalogLoaded)
        loadCatalog();
    auto it = m_catalog.constFind(catalogKey(table, column));
    if (it == m_catalog.constEnd()) {
        // A table made by another program since the catalogue was read.
        loadCatalog();
        it = m_catalog.constFind(catalogKey(table, column));
        if (it == m_catalog.constEnd())
            return nullptr;
    }
    return &it.value();
}

ColumnTraits ServerBackend::columnTraits(const QString &table, const QString &column) const
{
    if (!m_catalogLoaded)
        loadCatalog();
    ColumnTraits traits;
    for (const CatalogColumn &c : std::as_const(m_catalog)) {
        if (c.table.compare(table, Qt::CaseInsensitive) == 0 && c.name.compare(column, Qt::CaseInsensitive) == 0) {
            traits.known = true;
            traits.required = c.required;
            traits.autoIncrement = c.identity;
            break;
        }
    }
    return traits;
}

void ServerBackend::fail(const pg_result *result, const QString &what, const QString &statement) const
{
    const QString state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
    const QString message = QString::fromUtf8(result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)
                                                     : PQerrorMessage(m_conn))
                                .trimmed();
    const QString detail = statement.isEmpty() ? message : QStringLiteral("%1\nSorgu: %2").arg(message, statement);
    const QString place = placeName();
    if (state == QLatin1String("55P03") || state == QLatin1String("40001") || state == QLatin1String("40P01"))
        throw FileBusyError(
            QStringLiteral("%1 (%2): kayıt başka bir kullanıcı tarafından kilitli; biraz sonra yeniden deneyin.")
                .arg(what, place),
            detail);
    QString why;
    if (PQstatus(m_conn) != CONNECTION_OK || state.startsWith(QLatin1String("08")))
        why = QStringLiteral("sunucuyla bağlantı koptu.");
    else if (state.startsWith(QLatin1String("57P")))
        why = QStringLiteral("sunucu kapatılıyor ya da yeniden başlatılıyor.");
    else if (state == QLatin1String("53100"))
        why = QStringLiteral("sunucunun diski doldu.");
    else if (state.startsWith(QLatin1String("53")))
        why = QStringLiteral("sunucunun kaynakları yetmedi.");
    else if (state == QLatin1String("42501"))
        why = QStringLiteral("erişim izni yok.");
    else if (state == QLatin1String("25006"))
        why = QStringLiteral("salt okunur; değişiklik yazılamadı.");
    if (!why.isEmpty())
        throw LoderaError(QStringLiteral("%1 (%2): %3").arg(what, place, why), detail);
    throw LoderaError(QStringLiteral("%1: %2").arg(what, message.isEmpty() ? QStringLiteral("sunucu hatası") : message),
                      statement.isEmpty() ? QString() : QStringLiteral("Sorgu: %1").arg(statement));
}

} // namespace db
