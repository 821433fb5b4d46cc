// The xlsx reader's fuzz target over its kept inputs (see fuzzreplay.h).
#include <gtest/gtest.h>

#include "support/fuzzreplay.h"

#define LLVMFuzzerTestOneInput fuzz_xlsxreader
#include "fuzz/fuzz_xlsxreader.cpp"

TEST(ReaderFuzzReplay, EveryXlsxInputKeptPassesTheFuzzChecks)
{
    EXPECT_GE(replayKeptInputs("fuzz_xlsxreader", &fuzz_xlsxreader), 2);
}
