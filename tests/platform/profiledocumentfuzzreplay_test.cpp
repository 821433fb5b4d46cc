// The profile file reader's fuzz target over its kept inputs (see support/fuzzreplay.h).
#include <gtest/gtest.h>

#include "support/fuzzreplay.h"

#define LLVMFuzzerTestOneInput fuzz_profiledocument
#include "fuzz/fuzz_profiledocument.cpp"

TEST(FuzzReplay, EveryProfileFileKeptPassesTheReaderChecks)
{
    EXPECT_GE(replayKeptInputs("fuzz_profiledocument", &fuzz_profiledocument), 3);
}
