// The ods reader's fuzz target over its kept inputs (see fuzzreplay.h).
#include <gtest/gtest.h>

#define LODERA_FUZZ_BROKEN(text, line) ADD_FAILURE() << "broken: " << text << " (fuzz target line " << line << ")"
#define LLVMFuzzerTestOneInput fuzz_odsreader
#include "fuzz/fuzz_odsreader.cpp"

#include "fuzzreplay.h"

TEST(ReaderFuzzReplay, EveryOdsInputKeptPassesTheFuzzChecks)
{
    EXPECT_GE(replayKeptInputs("fuzz_odsreader", &fuzz_odsreader), 2);
}
