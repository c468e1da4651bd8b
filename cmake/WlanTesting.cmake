# wlan_add_test(NAME LABEL <unit|integration|ui> [ISOLATED] SOURCES ... [LIBS ...])
# Every test runs with a private state and runtime folder, so it never touches the
# user's registry file or driver socket, and with the sanitizer settings of the build.
# A unit test program runs as one CTest test (starting a sanitized process costs more
# than most of its cases); ISOLATED ones, whose cases need a fresh process each (state
# that lives as long as the process), and the other labels run a process per case.
find_package(GTest QUIET)
include(GoogleTest)

set(WLAN_TEST_STATE_DIR ${CMAKE_BINARY_DIR}/test-state)
file(MAKE_DIRECTORY ${WLAN_TEST_STATE_DIR}/state ${WLAN_TEST_STATE_DIR}/runtime)
file(CHMOD ${WLAN_TEST_STATE_DIR}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(WLAN_TEST_ENV
    "XDG_STATE_HOME=${WLAN_TEST_STATE_DIR}/state"
    "XDG_RUNTIME_DIR=${WLAN_TEST_STATE_DIR}/runtime"
    "WLAN_REGISTRY=${WLAN_TEST_STATE_DIR}/state/registry.db"
    "WLAN_DRIVER=${WLAN_TEST_STATE_DIR}/runtime/driver.sock"
    "WLAN_PROGRAM_DIR=${WLAN_PROGRAM_DIR}"
    "QT_QPA_PLATFORM=offscreen"
    # Qt, fontconfig and the graphics stack keep caches for the process lifetime;
    # they are reported as leaks at exit, so those libraries are suppressed.
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    # The leak check's tracer misreads the dynamic TLS of libraries loaded with dlopen
    # (the NIC and driver-access libraries have thread-local values) and crashes at exit,
    # depending on where the loader placed them (seen with the checkout's path length);
    # not following __tls_get_addr leaves it nothing to misread. What those values own
    # is freed by their thread-exit destructors before the check runs.
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    # The first data race ends the process (the daemon a test starts included), so the test fails.
    "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")

# The window tests run without the leak check: its tracer crashes now and then while it
# stops the threads of a toolkit process at exit, after the test passed. Their code is
# leak-checked by the unit tests; the address and undefined-behaviour checks stay on.
set(WLAN_UI_TEST_ENV ${WLAN_TEST_ENV})
list(TRANSFORM WLAN_UI_TEST_ENV REPLACE "detect_leaks=1" "detect_leaks=0")

function(wlan_add_test name)
  cmake_parse_arguments(T "ISOLATED" "LABEL" "SOURCES;LIBS" ${ARGN})
  set(environment ${WLAN_TEST_ENV})
  if(T_LABEL STREQUAL "ui")
    set(environment ${WLAN_UI_TEST_ENV})
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  # The discovery script splits property lists on every ";", so ENVIRONMENT would keep
  # only its first variable: the environment is set by running each test through env.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${environment}")
  if(T_LABEL STREQUAL "unit" AND NOT T_ISOLATED)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E env ${environment} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT 120)
    return()
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${T_LABEL} TIMEOUT 120)
endfunction()
