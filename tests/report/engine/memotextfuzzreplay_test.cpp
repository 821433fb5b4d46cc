// The memo text expressions' fuzz target over its kept inputs (see support/fuzzreplay.h).
#include <gtest/gtest.h>

#include "support/fuzzreplay.h"

#define LLVMFuzzerTestOneInput fuzz_memotext
#include "fuzz/fuzz_memotext.cpp"

TEST(FuzzReplay, EveryMemoTextKeptPassesTheExpressionChecks)
{
    EXPECT_GE(replayKeptInputs("fuzz_memotext", &fuzz_memotext), 5);
}
