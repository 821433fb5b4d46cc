# The Debian package made with CPack from this build tree and checked from
# outside (tests/package/package_test.sh). Exit code 77: the checking tools
# are not installed (scripts/setup-deps.sh --package installs them).
add_test(NAME test_package
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/package_test.sh --build ${CMAKE_BINARY_DIR})
set_tests_properties(test_package PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 900
  ENVIRONMENT "LANG=C.UTF-8;LC_ALL=C.UTF-8")
