// The ods reader's fuzz target over its kept inputs (see fuzzreplay.h).
#include <gtest/gtest.h>

#include "support/fuzzreplay.h"

#define LLVMFuzzerTestOneInput fuzz_odsreader
#include "fuzz/fuzz_odsreader.cpp"

TEST(ReaderFuzzReplay, EveryOdsInputKeptPassesTheFuzzChecks)
{
    EXPECT_GE(replayKeptInputs("fuzz_odsreader", &fuzz_odsreader), 2);
}
