// The statement translator's fuzz target over its kept inputs (see support/fuzzreplay.h).
#include <gtest/gtest.h>

#include "support/fuzzreplay.h"

#define LLVMFuzzerTestOneInput fuzz_statementtranslator
#include "fuzz/fuzz_statementtranslator.cpp"

TEST(FuzzReplay, EveryStatementKeptPassesTheTranslatorChecks)
{
    EXPECT_GE(replayKeptInputs("fuzz_statementtranslator", &fuzz_statementtranslator), 5);
}
