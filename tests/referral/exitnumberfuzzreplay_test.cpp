// The exit number successor's fuzz target over its kept inputs (see support/fuzzreplay.h).
#include <gtest/gtest.h>

#include "support/fuzzreplay.h"

#define LLVMFuzzerTestOneInput fuzz_exitnumber
#include "fuzz/fuzz_exitnumber.cpp"

TEST(FuzzReplay, EveryExitNumberKeptPassesTheSuccessorChecks)
{
    EXPECT_GE(replayKeptInputs("fuzz_exitnumber", &fuzz_exitnumber), 5);
}
