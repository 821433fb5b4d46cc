// The xlsx reader's fuzz target over its kept inputs (see fuzzreplay.h).
#include <gtest/gtest.h>

#define LODERA_FUZZ_BROKEN(text, line) ADD_FAILURE() << "broken: " << text << " (fuzz target line " << line << ")"
#define LLVMFuzzerTestOneInput fuzz_xlsxreader
#include "fuzz/fuzz_xlsxreader.cpp"

#include "fuzzreplay.h"

TEST(ReaderFuzzReplay, EveryXlsxInputKeptPassesTheFuzzChecks)
{
    EXPECT_GE(replayKeptInputs("fuzz_xlsxreader", &fuzz_xlsxreader), 2);
}
