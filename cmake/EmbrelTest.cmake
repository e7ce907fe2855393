# embrel_test(NAME src... LIBS lib... [SLOW]): one GoogleTest executable, its
# tests registered one by one with CTest (SLOW: labelled slow, left out of
# make check). Tests run with a private XDG_CONFIG_HOME and no DISPLAY unless
# they set one up themselves.
function(embrel_test name)
  cmake_parse_arguments(T "SLOW" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_program_resources test_support
    test_platform_internals GTest::gtest GTest::gmock GTest::gtest_main)
  # Parameterised cases carry names of their own (a name generator), so the
  # printed parameter is left out of the CTest name.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  # The tests' properties are set once CTest has read the discovered list
  # (NAME_TESTS): gtest_discover_tests's own PROPERTIES cannot carry a list,
  # and would keep only the environment's first variable.
  set(properties "ENVIRONMENT [==[XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config;DISPLAY=;WAYLAND_DISPLAY=;SDL_VIDEODRIVER=]==]")
  if(T_SLOW)
    string(APPEND properties " LABELS slow")
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${script} "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ${properties})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
