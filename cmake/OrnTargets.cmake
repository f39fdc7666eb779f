# One way to declare every kind of target.
#
#   orn_add_library(Name SOURCES ... [LINKS ...] [STATIC])   shared library Name.so in bin (no lib prefix)
#   orn_add_plugin(Name SOURCES ... [LINKS ...])             document plug-in Name.so in bin/Res, with pluginlib
#   orn_add_program(Name SOURCES ... [LINKS ...])            program in bin
#   orn_add_test(Name SOURCES ... [LINKS ...])               GoogleTest program run by ctest
#
# Every project target compiles its narrow literals to code page 1251.

set(ORN_COMMON_OPTIONS -fexec-charset=CP1251 -Wall -Wno-unused-parameter -Wno-unused-variable
    -Wno-sign-compare -Wno-format-truncation -Wno-parentheses)

function(orn_common target)
  target_compile_options(${target} PRIVATE ${ORN_COMMON_OPTIONS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
endfunction()

function(orn_add_library name)
  cmake_parse_arguments(A "STATIC" "" "SOURCES;LINKS" ${ARGN})
  if(A_STATIC)
    add_library(${name} STATIC ${A_SOURCES})
  else()
    add_library(${name} SHARED ${A_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "")
  endif()
  orn_common(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(A_LINKS)
    target_link_libraries(${name} PUBLIC ${A_LINKS})
  endif()
endfunction()

function(orn_add_plugin name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} MODULE ${A_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${ORN_RES_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  orn_common(${name})
  # Each module binds to its own copy of the shared plug-in library.
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic)
  target_link_libraries(${name} PRIVATE pluginlib ${A_LINKS})
endfunction()

function(orn_add_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  orn_common(${name})
  if(A_LINKS)
    target_link_libraries(${name} PRIVATE ${A_LINKS})
  endif()
endfunction()

function(orn_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  orn_common(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${ORN_BIN_DIR}")
  target_link_libraries(${name} PRIVATE ${A_LINKS} GTest::gtest GTest::gtest_main Threads::Threads)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "ORN_TEST_BIN=${ORN_BIN_DIR}" TIMEOUT 600)
endfunction()
