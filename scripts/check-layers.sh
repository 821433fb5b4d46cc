#!/usr/bin/env bash
# The layers of the program, checked against the code.
#
# Every source folder is one library, declared in src/CMakeLists.txt with the
# libraries it builds on (lodera_library(NAME FOLDER DEPS ...)); the test
# folders are declared the same way in tests/CMakeLists.txt (lodera_test).
# Those declarations are the only statement of the layers, and this check
# holds the code to them:
#
#  - a file may include a header of its own folder or of a library its
#    library depends on, directly or through others; an include of anything
#    else points up (or sideways) and fails;
#  - every library of the program named in DEPS must be included by at least
#    one file of the folder, so the declarations say exactly what the code
#    uses and a test of a lower layer links nothing above it.
#
# Run by the build (target check_layers) and usable on its own:
#   bash scripts/check-layers.sh [SOURCE_DIR]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

declare -A libOfDir deps dirOf
declare -a libs

# lodera_library(name dir DEPS a b ...) and lodera_test(name dir label DEPS ...)
while read -r kind name dir rest; do
    libOfDir[$dir]=$name
    dirOf[$name]=$dir
    libs+=("$name")
    d=""
    for w in ${rest#*DEPS}; do
        [[ $w == lodera_* ]] && d+=" $w"
    done
    deps[$name]=$d
done < <(sed -n -E 's/^[[:space:]]*(lodera_library|lodera_test)\(([^)]*)\).*/\1 \2/p' \
             src/CMakeLists.txt tests/CMakeLists.txt)

# The libraries a library may include: itself and everything below it.
declare -A closure
reach() {
    local lib=$1
    [[ -n ${closure[$lib]+x} ]] && return
    closure[$lib]=" $lib "
    local d
    for d in ${deps[$lib]-}; do
        reach "$d"
        closure[$lib]+="${closure[$d]} "
    done
}

failed=0
for lib in "${libs[@]}"; do
    reach "$lib"
    dir=${dirOf[$lib]}
    declare -A used=()
    while IFS=: read -r file header; do
        hdir=src/$(dirname "$header")
        owner=${libOfDir[$hdir]-}
        [[ -z $owner ]] && continue # a header of a test folder or a system one
        used[$owner]=1
        if [[ ${closure[$lib]} != *" $owner "* ]]; then
            echo "$file: includes \"$header\" of $owner, which $lib does not build on" >&2
            failed=1
        fi
    done < <(grep -oE '^#include "[a-z_]+/[^"]+"' "$dir"/*.cpp "$dir"/*.h 2>/dev/null |
             sed -E 's/#include "([^"]+)"/\1/')
    for d in ${deps[$lib]-}; do
        [[ $d == lodera_test_support ]] && continue
        if [[ -z ${used[$d]+x} ]]; then
            echo "$dir: $lib names $d in its DEPS but includes none of its headers" >&2
            failed=1
        fi
    done
    unset used
done

if ((failed)); then
    echo "check-layers: an include or a declared dependency does not match the layers (src/CMakeLists.txt, tests/CMakeLists.txt)" >&2
    exit 1
fi
