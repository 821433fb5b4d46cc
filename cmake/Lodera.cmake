# One library target per source folder. Sources are picked up by glob so that a
# new class is one new .h/.cpp pair and nothing else; CONFIGURE_DEPENDS makes the
# build notice added files.

function(lodera_library name dir)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# The program is Turkish whatever the machine's language. Every test program
# runs under C.UTF-8, as on a fresh desktop (LC_ALL too, so nothing leaks in
# from the caller's shell); the suites whose names contain "Locale" run again
# under each of these. They live in files named *locale*_test.cpp, which is
# how an executable is known to have them.
set(LODERA_TEST_LOCALES en_US.UTF-8 de_DE.UTF-8 tr_TR.UTF-8)

# One test executable per test folder, linked with googletest and a main that
# brings up a Qt application on the offscreen platform (a QApplication with
# WIDGETS or WINDOWS, else a QGuiApplication).
function(lodera_test name dir label)
  cmake_parse_arguments(A "WIDGETS;WINDOWS" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    return()
  endif()
  add_executable(${name} ${srcs})
  if(A_WINDOWS)
    target_link_libraries(${name} PRIVATE lodera_test_main_windows ${A_DEPS})
  elseif(A_WIDGETS)
    target_link_libraries(${name} PRIVATE lodera_test_main_widgets ${A_DEPS})
  else()
    target_link_libraries(${name} PRIVATE lodera_test_main ${A_DEPS})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/${dir})
  # Each test program runs from a folder of its own, with its own user
  # configuration and runtime folders: the program keeps Lodera.ini next to
  # its executable, win.ini in the configuration folder and its single-instance
  # lock in the runtime folder, and test programs run in parallel must not
  # share any of them.
  set(home ${CMAKE_BINARY_DIR}/testrun/${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${home})
  file(MAKE_DIRECTORY ${home}/config ${home}/runtime)
  file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(env "QT_QPA_PLATFORM=offscreen;LODERA_SOURCE_DIR=${CMAKE_SOURCE_DIR};LODERA_BIN_DIR=${CMAKE_BINARY_DIR}/bin;XDG_CONFIG_HOME=${home}/config;XDG_RUNTIME_DIR=${home}/runtime")
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${home})
  # The runs of one executable share its folder (Lodera.ini sits next to the
  # executable), so they never run at the same time.
  set_tests_properties(${name} PROPERTIES LABELS ${label}
    ENVIRONMENT "${env};LANG=C.UTF-8;LC_ALL=C.UTF-8" RESOURCE_LOCK ${name} TIMEOUT 1200)

  set(localeSources ${cpps})
  list(FILTER localeSources INCLUDE REGEX "/[^/]*[Ll]ocale[^/]*_test\\.cpp$")
  if(localeSources)
    foreach(locale ${LODERA_TEST_LOCALES})
      add_test(NAME ${name}@${locale} COMMAND ${name} --gtest_filter=*Locale* WORKING_DIRECTORY ${home})
      set_tests_properties(${name}@${locale} PROPERTIES LABELS "${label};locale"
        ENVIRONMENT "${env};LANG=${locale};LC_ALL=${locale}" RESOURCE_LOCK ${name} TIMEOUT 1200)
    endforeach()
  endif()
endfunction()
