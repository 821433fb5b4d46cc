// The csv reader's fuzz target over its kept inputs (see fuzzreplay.h).
#include <gtest/gtest.h>

#include "support/fuzzreplay.h"

#define LLVMFuzzerTestOneInput fuzz_csvreader
#include "fuzz/fuzz_csvreader.cpp"

TEST(ReaderFuzzReplay, EveryCsvInputKeptPassesTheFuzzChecks)
{
    EXPECT_GE(replayKeptInputs("fuzz_csvreader", &fuzz_csvreader), 2);
}
