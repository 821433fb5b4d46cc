/*
 * Registers a googletest global environment that starts the process's one private CUPS scheduler
 * before the first test and stops it after the last, reporting a failed start as a test failure.
 */
#include "cupsenvironment.h"

#include <gtest/gtest.h>

namespace {

class CupsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!privateCups().start())
            ADD_FAILURE() << "private CUPS scheduler: " << privateCups().error().toStdString();
    }
    void TearDown() override { privateCups().stop(); }
};

[[maybe_unused]] ::testing::Environment *const registered = ::testing::AddGlobalTestEnvironment(new CupsEnvironment);

} // namespace

testsupport::CupsFixture &privateCups()
{
    // A function-local static is built on first call, so the environment and the tests share one
    // fixture whatever order the files initialise in.
    static testsupport::CupsFixture fixture;
    return fixture;
}
