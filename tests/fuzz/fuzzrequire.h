#pragma once
// require(cond): the promise a fuzz target checks beyond "no crash, no hang,
// no leak". A broken promise is reported before aborting, so a crash report
// names it. The unit tests compile the targets too and define
// LODERA_FUZZ_BROKEN to turn it into a test failure.
#include <cstdio>
#include <cstdlib>

#ifndef LODERA_FUZZ_BROKEN
#define LODERA_FUZZ_BROKEN(text, line) \
    (std::fprintf(stderr, "broken: %s (line %d)\n", text, line), std::abort())
#endif
#define require(cond) \
    do { \
        if (!(cond)) \
            LODERA_FUZZ_BROKEN(#cond, __LINE__); \
    } while (0)
