/*
 * Owns the current backend and the state the connection layers over it. open() builds a
 * FileBackend and openServer() a ServerBackend; both go through adopt(), which sets the backend,
 * the non-owning file pointer and the path together, and close() tears them down in dependency
 * order. Transaction and ReadScope share m_readHolders, m_readOpen and m_writing: a store ends any
 * open read transaction, and at its end beginRead() takes it up again while a scope still holds
 * one.
 */
#include "records/db/connection.h"

#include "platform/loderaerror.h"
#include "records/db/filebackend.h"
#include "records/db/serverbackend.h"

#include <QFileInfo>

namespace db {

Connection::Connection() = default;

Connection::~Connection()
{
    // Closing here clears the kept statements before the backend is destroyed, which the member
    // order alone would not guarantee.
    close();
}

QString Connection::defaultFileName()
{
    return QStringLiteral("Data.ssd");
}

QByteArray Connection::defaultPassword()
{
    return QByteArrayLiteral("mavi1953");
}

QString Connection::fileName() const
{
    return QFileInfo(m_path).fileName();
}

QString Connection::placeName() const
{
    return m_backend ? m_backend->placeName() : QStringLiteral("'%1' dosyası").arg(fileName());
}

bool Connection::isReadOnly() const
{
    return m_backend && m_backend->isReadOnly();
}

Backend &Connection::backend() const
{
    if (!m_backend)
        throw LoderaError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    return *m_backend;
}

sqlite3 *Connection::handle() const
{
    return m_file ? m_file->handle() : nullptr;
}

void Connection::open(const QString &path, const QByteArray &password, OpenMode mode)
{
    close();
    auto file = std::make_unique<FileBackend>(
        path, password, mode == OpenMode::CreateNew ? FileBackend::Mode::CreateNew : FileBackend::Mode::ExistingFile);
    FileBackend *raw = file.get();
    if (m_pageCacheKib > 0)
        raw->execute(QStringLiteral("PRAGMA cache_size = -%1").arg(m_pageCacheKib),
                     QStringLiteral("Veritabanı açılamadı"));
    adopt(std::move(file), raw, path);
}

void Connection::openServer(const ServerAddress &address, const PasswordPrompt &prompt)
{
    close();
    adopt(std::make_unique<ServerBackend>(address, prompt), nullptr, QString());
}

void Connection::openAt(const QString &location, const PasswordPrompt &prompt)
{
    // A plain path opens with the default password in ExistingFile mode; the prompt is used only
    // for a server address.
    if (ServerAddress::isUri(location))
        openServer(ServerAddress::fromUri(location), prompt);
    else
        open(location);
}

void Connection::adopt(std::unique_ptr<Backend> backend, FileBackend *file, const QString &path)
{
    m_backend = std::move(backend);
    // m_file aliases the object m_backend owns and is null for a server; isServer() and handle()
    // rely on that.
    m_file = file;
    m_path = path;
}

void Connection::close()
{
    // The read transaction is ended while the backend that holds it still exists.
    endRead();
    // The kept statements go before the backend that made them.
    m_statements.clear();
    m_backend.reset();
    m_file = nullptr;
    m_path.clear();
}

void Connection::execute(const QString &sql)
{
    if (!m_backend)
        throw LoderaError(QStringLiteral("Veritabanı bağlantısı açık değil: %1").arg(sql));
    m_backend->execute(sql, QStringLiteral("Komut çalıştırılamadı"));
}

Connection::Transaction::Transaction(Connection &connection, const QString &what)
    : m_connection(connection), m_what(what)
{
    // A read transaction open on the same connection would stand in the way of begin(); if
    // beginning fails, the scope's read transaction is taken up again before the error leaves.
    m_connection.endRead();
    try {
        if (!m_connection.m_backend)
            throw LoderaError(QStringLiteral("Veritabanı bağlantısı açık değil: %1").arg(what));
        m_connection.m_backend->begin(m_what);
        // Keeps beginRead() from reopening a read transaction during the store, for example when a
        // ReadScope is created inside it.
        m_connection.m_writing = true;
    } catch (...) {
        m_connection.beginRead();
        throw;
    }
}

Connection::Transaction::~Transaction()
{
    // When commit() threw, m_done stays false and the rollback is still attempted.
    if (!m_done && m_connection.m_backend)
        m_connection.m_backend->rollback();
    m_connection.m_writing = false;
    // m_writing is cleared first so that beginRead() is allowed to run; it does nothing when no
    // scope is alive.
    m_connection.beginRead();
}

void Connection::Transaction::commit()
{
    m_connection.backend().commit(m_what);
    m_done = true;
}

Connection::ReadScope::ReadScope(Connection &connection) : m_connection(connection)
{
    // Scopes nest by counting; beginRead() returns early when the read transaction is already
    // open, so only the first scope starts it.
    ++m_connection.m_readHolders;
    m_connection.beginRead();
}

Connection::ReadScope::~ReadScope()
{
    --m_connection.m_readHolders;
    // With two nested scopes the inner destructor leaves the count at 1 and the read stays open;
    // only the outermost ends it.
    if (m_connection.m_readHolders == 0)
        m_connection.endRead();
}

// Both never throw: without the read transaction every statement simply
// reads on its own, as it does outside a scope.
void Connection::beginRead()
{
    if (m_readHolders == 0 || m_readOpen || m_writing || !m_backend)
        return;
    // Records whether the backend actually started one; on false, statements go on reading on
    // their own, and the next beginRead() tries again.
    m_readOpen = m_backend->beginRead();
}

void Connection::endRead()
{
    if (!m_readOpen)
        return;
    m_readOpen = false;
    if (m_backend)
        m_backend->endRead();
}

} // namespace db
