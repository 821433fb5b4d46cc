// The csv reader's fuzz target over its kept inputs (see fuzzreplay.h).
#include <gtest/gtest.h>

#define LODERA_FUZZ_BROKEN(text, line) ADD_FAILURE() << "broken: " << text << " (fuzz target line " << line << ")"
#define LLVMFuzzerTestOneInput fuzz_csvreader
#include "fuzz/fuzz_csvreader.cpp"

#include "fuzzreplay.h"

TEST(ReaderFuzzReplay, EveryCsvInputKeptPassesTheFuzzChecks)
{
    EXPECT_GE(replayKeptInputs("fuzz_csvreader", &fuzz_csvreader), 2);
}
