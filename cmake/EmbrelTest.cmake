# embrel_test(NAME src... LIBS lib...): one GoogleTest executable, its tests
# registered one by one with CTest. Tests run with a private XDG_CONFIG_HOME
# and no DISPLAY unless they set one up themselves.
function(embrel_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_program_resources test_support
    test_platform_internals GTest::gtest GTest::gmock GTest::gtest_main)
  # Parameterised cases carry names of their own (a name generator), so the
  # printed parameter is left out of the CTest name.
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config;DISPLAY=;WAYLAND_DISPLAY=;SDL_VIDEODRIVER=")
endfunction()
