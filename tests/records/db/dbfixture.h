#pragma once
// A real encrypted register in a temporary folder, made by the test itself.
#include "records/db/connection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace db {
class MainDatasets;
}

namespace dbtest {

// Where a register of a test lives: an encrypted file, or a database on the
// tests' private PostgreSQL server.
enum class RegisterKind { File, Server };
std::string storeName(const ::testing::TestParamInfo<RegisterKind> &info);

class DbFixture : public ::testing::Test
{
protected:
    void SetUp() override;

    // From now on registers are made on `store`; a server test is skipped
    // (or fails, where the server is required) when there is no server.
    void useStore(RegisterKind store);
    RegisterKind store() const { return m_store; }

    // A new register with the schema, and the given statements run on it:
    // the path of a Data.ssd, or the address of a server database (open
    // either with Connection::openAt).
    QString makeDatabase(const QStringList &statements = {}, const QString &name = QStringLiteral("Data.ssd"));
    // The standard small register: four staff members (SiraNo 1..4),
    // dependants of 1 and 2, statistics rows of 1 and 3.
    QString makeRegister();

    // The main window's seven datasets over a register made by makeDatabase.
    static void openMain(db::MainDatasets &m, const QString &location);

    // Result of PRAGMA integrity_check on an open connection ("ok").
    static QString integrity(db::Connection &connection);
    // One column of a query as text lines, for "statement in, rows out".
    static QStringList column(db::Connection &connection, const QString &sql);

    QTemporaryDir m_dir;

private:
    RegisterKind m_store = RegisterKind::File;
};

// A fixture whose tests run once on each store.
class BothStores : public DbFixture, public ::testing::WithParamInterface<RegisterKind>
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        useStore(GetParam());
    }
};

} // namespace dbtest
