#!/usr/bin/env bash
# Installs what Lodera needs, builds it with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test under them. Any sanitizer
# report fails the run. The fuzz targets run first, so the test summary closes
# the output: each of them (the XML reader, objects from text, prepared
# reports, the CSV, .ods and .xlsx readers, the statement translator, the
# profile file reader, typed dates, the exit number's successor, the
# expressions of memo texts) explores a fixed number of inputs from a fixed
# seed on top of its seeds and kept inputs (LODERA_FUZZ_BUDGET, see fuzz.sh).
# A prepared report takes a hundred times longer per input than the others, an
# .xlsx input (a zip of several parts) five times longer, a profile file (read
# and written back several times) and a memo text (its expressions compiled)
# some times longer, so those targets get smaller counts. Longer runs by time
# belong to a developer's own runs.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build="${LODERA_TEST_BUILD:-$src/build-test}"
# --package: the tests include the one that makes and checks the Debian package.
"$src/scripts/setup-deps.sh" --package
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLODERA_SANITIZE=ON >/dev/null
cmake --build "$build"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$src/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
budget="${LODERA_FUZZ_BUDGET:-runs:150000}"
bash "$src/scripts/fuzz.sh" "$budget" fuzz_xmlreader fuzz_objectfromtext \
    "fuzz_readprepared=${LODERA_FUZZ_PREPARED_BUDGET:-runs:20000}" \
    fuzz_csvreader fuzz_odsreader "fuzz_xlsxreader=${LODERA_FUZZ_XLSX_BUDGET:-runs:50000}" \
    fuzz_statementtranslator fuzz_shortdate fuzz_exitnumber \
    "fuzz_profiledocument=${LODERA_FUZZ_PROFILE_BUDGET:-runs:50000}" \
    "fuzz_memotext=${LODERA_FUZZ_MEMO_BUDGET:-runs:100000}"

cd "$build"
# PostgreSQL is installed above: the tests of the server store start a private
# server and must fail, not skip, when it cannot start.
export LODERA_REQUIRE_SERVER=1
ctest --output-on-failure -j"$(nproc)"
