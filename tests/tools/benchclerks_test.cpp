// `lodera-tool bench clerks`: clerks in processes of their own working on one
// register of the tests' private server. The run checks the register against
// what the clerks reported; here it must end with those checks holding, and
// the benchmark must leave a register that is not its own alone.
#include "support/pgserver.h"
#include "support/testsupport.h"
#include "toolrun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(BenchClerks, TwoClerksLoseNothingAndGiveNoNumberTwice)
{
    LODERA_NEED_PRIVATE_SERVER();
    const QString uri = testsupport::PrivateServer::instance().createDatabase();
    ASSERT_FALSE(uri.isEmpty()) << testsupport::PrivateServer::instance().lastError().toStdString();
    QTemporaryDir dir;
    const QStringList args{QStringLiteral("bench"), QStringLiteral("clerks"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("--server"), uri};

    const ToolOutcome r = runProgram(toolPath(), args, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(benchFigure(r.out, QStringLiteral("clerks.lost")), 0) << r.out.toStdString();
    EXPECT_EQ(benchFigure(r.out, QStringLiteral("clerks.duplicate_numbers")), 0) << r.out.toStdString();
    // The checks had something to check.
    EXPECT_GT(benchFigure(r.out, QStringLiteral("clerks.referrals")), 0) << r.out.toStdString();
    EXPECT_GT(benchFigure(r.out, QStringLiteral("clerks.posts_stored")), 0) << r.out.toStdString();

    // The database holds a register now: a second run refuses to make its own
    // there and changes nothing.
    const ToolOutcome again = runProgram(toolPath(), args, dir.path());
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("boş değil"))) << again.err.toStdString();
    EXPECT_FALSE(again.out.contains(QStringLiteral("clerks."))) << again.out.toStdString();
}

} // namespace
