// The short-date reader's fuzz target over its kept inputs, under every test
// locale (see support/fuzzreplay.h).
#include <gtest/gtest.h>

#include "support/fuzzreplay.h"

#define LLVMFuzzerTestOneInput fuzz_shortdate
#include "fuzz/fuzz_shortdate.cpp"

TEST(ShortDateFuzzReplayLocale, EveryDateKeptPassesTheDateChecks)
{
    EXPECT_GE(replayKeptInputs("fuzz_shortdate", &fuzz_shortdate), 5);
}
