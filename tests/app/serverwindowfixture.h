#pragma once
// The running main window over a register on the tests' private PostgreSQL
// server, reached over its local socket: Lodera.ini's [Veritabanı] section
// names the server, and the working folder's own Data.ssd (empty) is there
// only to show that it is not the one opened. Skips, or fails where the
// server is required, when there is no server.
#include "mainwindowfixture.h"
#include "platform/profilefile.h"
#include "serverregister.h"
#include "support/pgserver.h"

#include <QFile>
#include <memory>

class ServerWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        LODERA_NEED_PRIVATE_SERVER();
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        // The next test, of whatever suite, starts with the file again.
        QFile::remove(ProfileFile::programIniPath());
    }

    void fill() override
    {
        server = std::make_unique<ServerRegister>(rows());
        server->writeSettings(ServerRegister::Route::Socket);
    }
    // The statements that fill the server's register.
    virtual QStringList rows() const { return {}; }

    std::unique_ptr<ServerRegister> server;
};
