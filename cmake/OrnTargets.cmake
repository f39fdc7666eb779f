# One way to declare every kind of target.
#
#   orn_add_library(Name SOURCES ... [LINKS ...] [STATIC])   shared library Name.so in bin (no lib prefix)
#   orn_add_plugin(Name SOURCES ... [LINKS ...])             document plug-in Name.so in bin/Res, with pluginlib
#   orn_add_program(Name SOURCES ... [LINKS ...])            program in bin
#   orn_add_test(Name SOURCES ... [LINKS ...])               GoogleTest program run by ctest
#
# Every project target compiles its narrow literals to code page 1251.
#
# Build speed (see bench/build): every target is listed in ORN_TARGETS and
# orn_finish_targets(), called once after all folders, gives them the shared
# precompiled headers; test programs compile in unity batches.

# Warnings: the code is held to -Wall -Wextra; ORN_WERROR=ON makes a warning
# fail the build (scripts/configure passes $ORN_WERROR on; .ci/run sets it).
# Kept off:
#   -Wunused-parameter: handlers, virtual overrides and entry points keep the
#   signatures of the class library and of their callers, and most of them
#   have no use for some argument (a message's wParam, a window they ignore).
# Code generation: a library's calls of its own functions go straight to
# them and may be inlined (no library here replaces another's functions by
# defining them again), and calls into other libraries go through the global
# offset table without a stub (bench/payinstr: some 3% of the signing's time).
set(ORN_COMMON_OPTIONS -fexec-charset=CP1251 -fno-semantic-interposition -fno-plt -Wall -Wextra
  -Wno-unused-parameter)
option(ORN_WERROR "A compiler warning fails the build" OFF)
if(ORN_WERROR)
  list(APPEND ORN_COMMON_OPTIONS -Werror)
endif()

option(ORN_PCH "Precompiled headers shared across targets (slower than unity batches alone)" OFF)
option(ORN_UNITY "Targets compile in unity batches" ON)
set(ORN_UNITY_BATCH 16 CACHE STRING "Sources per unity batch of a library, plug-in or program")
set(ORN_TEST_UNITY_BATCH 32 CACHE STRING "Test sources per unity batch")
# A build folder configured when the default was 8 keeps 8 in its cache; it
# moves to the new default, so that a file-local name two test files share
# fails there as it does in a fresh clone (CI) rather than only there.
if(ORN_TEST_UNITY_BATCH EQUAL 8)
  set_property(CACHE ORN_TEST_UNITY_BATCH PROPERTY VALUE 32)
  set(ORN_TEST_UNITY_BATCH 32)
endif()
set(ORN_TEST_OPT -O0 CACHE STRING "Optimisation of the test programs' own code")

# The longest a test program may run before ctest ends it as failed.
set(ORN_TEST_TIMEOUT 600)

function(orn_common target)
  set_property(GLOBAL APPEND PROPERTY ORN_TARGETS ${target})
  target_compile_options(${target} PRIVATE ${ORN_COMMON_OPTIONS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES ORN_UNITY_BATCH ${ORN_UNITY_BATCH})
endfunction()

function(orn_add_library name)
  cmake_parse_arguments(A "STATIC" "" "SOURCES;LINKS" ${ARGN})
  if(A_STATIC)
    add_library(${name} STATIC ${A_SOURCES})
  else()
    add_library(${name} SHARED ${A_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "")
    # Its own functions bound inside it at link time as well (see ORN_COMMON_OPTIONS).
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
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
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN;$ORIGIN/.." INSTALL_RPATH "$ORIGIN;$ORIGIN/..")
  orn_common(${name})
  # Each module binds to its own copy of the shared plug-in library.
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic)
  target_link_libraries(${name} PRIVATE pluginlib ${A_LINKS})
  set_property(GLOBAL APPEND PROPERTY ORN_PLUGIN_TARGETS ${name})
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
  # testing_isolation (testing/isolation.cpp) keeps the program away from the
  # user's profile and the build's program folder, and checks each test for it.
  target_link_libraries(${name} PRIVATE ${A_LINKS} testing_isolation GTest::gtest GTest::gtest_main
    Threads::Threads)
  set_property(GLOBAL APPEND PROPERTY ORN_TEST_TARGETS ${name})
  # The code under test is optimised in its own libraries; the tests' own code
  # compiles about a quarter faster unoptimised than at -O1.
  target_compile_options(${name} PRIVATE ${ORN_TEST_OPT})
  set_target_properties(${name} PROPERTIES ORN_UNITY_BATCH ${ORN_TEST_UNITY_BATCH})
  add_test(NAME ${name} COMMAND ${name})
  # Each test program keeps its named mutexes in a lock folder of its own: test
  # programs run side by side (and other runs on the machine) would otherwise
  # meet in the user's shared folder, and a test that holds a mutex to see
  # another process give up could see it give up to a stranger.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "ORN_TEST_BIN=${ORN_BIN_DIR};ORN_LOCK_DIR=${CMAKE_BINARY_DIR}/orn-locks-${name}" TIMEOUT ${ORN_TEST_TIMEOUT})
endfunction()

# The unity batches: a target's sources in source order, so many to a file that
# includes them by their path from the source root. The batch files hold no
# absolute path, so a clone in another folder compiles the same text and the
# compiler cache serves it. A file that includes Qt comes after the target's
# other files, so that Qt's keyword macros (signals, slots, emit) reach no
# file written without them.
function(orn_unity_batches target)
  get_target_property(batch ${target} ORN_UNITY_BATCH)
  if(NOT batch)
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(kept)
  set(batched)
  set(batched_qt)
  foreach(s IN LISTS sources)
    get_filename_component(abs "${s}" ABSOLUTE BASE_DIR "${dir}")
    string(FIND "${abs}/" "${CMAKE_BINARY_DIR}/" in_build)
    string(FIND "${abs}" "${CMAKE_SOURCE_DIR}/" in_source)
    if(s MATCHES "\\$<" OR NOT abs MATCHES "\\.cpp$" OR NOT in_build EQUAL -1 OR NOT in_source EQUAL 0)
      list(APPEND kept "${s}")
    else()
      file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${abs}")
      file(STRINGS "${abs}" qt REGEX "^#include [<\"](Q|qt/)" LIMIT_COUNT 1)
      if(qt)
        list(APPEND batched_qt "${rel}")
      else()
        list(APPEND batched "${rel}")
      endif()
    endif()
  endforeach()
  list(APPEND batched ${batched_qt})
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  # A remainder of at most a quarter batch joins the last full batch: on its
  # own it would cost a whole compilation of the shared headers.
  math(EXPR rest "${count} % ${batch}")
  math(EXPR last "${count} / ${batch}")
  math(EXPR quarter "${batch} / 4")
  if(rest EQUAL 0 OR last EQUAL 0 OR rest GREATER quarter)
    math(EXPR last "${last} + 1")
  endif()
  math(EXPR last "${last} - 1")
  set(part 0)
  set(n 0)
  set(text "")
  foreach(rel IN LISTS batched)
    string(APPEND text "#include \"${rel}\"\n")
    math(EXPR n "${n} + 1")
    if(n EQUAL batch AND part LESS last)
      file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/unity/${target}_${part}.cpp CONTENT "${text}")
      list(APPEND kept ${CMAKE_BINARY_DIR}/unity/${target}_${part}.cpp)
      math(EXPR part "${part} + 1")
      set(n 0)
      set(text "")
    endif()
  endforeach()
  if(n GREATER 0)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/unity/${target}_${part}.cpp CONTENT "${text}")
    list(APPEND kept ${CMAKE_BINARY_DIR}/unity/${target}_${part}.cpp)
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
endfunction()

# Definitions that name a file of this build (NAME="<build or source folder>/..."
# or NAME="$<TARGET_FILE:...>") would put an absolute path on the compile line
# of every file of the target, so that a clone in another folder misses the
# compiler cache for all of them. They move into one small generated source
# per target that holds the paths; a generated header without any path, given
# to every file with -include, declares them and defines NAME as the name of
# the path's text. NAME still reads as a string of characters (not as a
# literal to join with another literal).
function(orn_path_definitions target)
  get_target_property(defs ${target} COMPILE_DEFINITIONS)
  if(NOT defs)
    return()
  endif()
  set(kept)
  set(header "// Generated by the build: the files of this build that ${target}'s code names.\n#pragma once\n")
  set(source "")
  set(moved 0)
  foreach(d IN LISTS defs)
    if(d MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=\"(.*)\"$")
      set(name ${CMAKE_MATCH_1})
      set(value "${CMAKE_MATCH_2}")
      string(FIND "${value}" "${CMAKE_BINARY_DIR}/" in_build)
      string(FIND "${value}" "${CMAKE_SOURCE_DIR}/" in_source)
      if(in_build EQUAL 0 OR in_source EQUAL 0 OR value MATCHES "^\\$<TARGET_FILE:[^>]*>$")
        string(APPEND header "extern const char orn_path_${name}[];\n#define ${name} orn_path_${name}\n")
        string(APPEND source "extern const char orn_path_${name}[] = \"${value}\";\n")
        math(EXPR moved "${moved} + 1")
        continue()
      endif()
    endif()
    list(APPEND kept "${d}")
  endforeach()
  if(moved EQUAL 0)
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/pathdefs)
  file(CONFIGURE OUTPUT ${dir}/${target}.h CONTENT "${header}")
  file(GENERATE OUTPUT ${dir}/${target}.cpp CONTENT "${source}")
  set_property(TARGET ${target} PROPERTY COMPILE_DEFINITIONS "${kept}")
  target_sources(${target} PRIVATE ${dir}/${target}.cpp)
  target_compile_options(${target} PRIVATE "SHELL:-include ${dir}/${target}.h")
endfunction()

# The precompiled headers: one per kind of code generation, since a header
# precompiled for a shared object (-fPIC) is not valid for a program (-fPIE).
# Each is built once by a holder target and reused by every target of its kind;
# targets built with Qt's own options compile without one.
# The second pass of the suite: every test program that makes installations
# (test::Installation, whose database each installation gets) runs again as
# NAME_postgresql with ORN_TEST_ENGINE=postgresql, each installation on a
# database of its own on the server scripts/test starts (ORN_TEST_PG_*). With
# no server named it ends at its first installation as skipped (77).
function(orn_server_pass_tests)
  get_property(tests GLOBAL PROPERTY ORN_TEST_TARGETS)
  foreach(t IN LISTS tests)
    get_target_property(sources ${t} SOURCES)
    get_target_property(dir ${t} SOURCE_DIR)
    # The test's sources and the headers they include from the project, so
    # that a fixture shared across folders counts.
    set(queue)
    foreach(s IN LISTS sources)
      if(NOT IS_ABSOLUTE "${s}")
        set(s "${dir}/${s}")
      endif()
      list(APPEND queue "${s}")
    endforeach()
    set(seen)
    set(uses FALSE)
    while(queue AND NOT uses)
      list(POP_FRONT queue f)
      if(f IN_LIST seen OR NOT EXISTS "${f}")
        continue()
      endif()
      list(APPEND seen "${f}")
      file(STRINGS "${f}" lines REGEX "test::Installation|#include \"")
      foreach(line IN LISTS lines)
        if(line MATCHES "test::Installation|#include \"testing/(installation|journal/)")
          set(uses TRUE)
          break()
        endif()
        if(line MATCHES "#include \"([^\"]+\\.h)\"")
          get_filename_component(folder "${f}" DIRECTORY)
          foreach(candidate "${folder}/${CMAKE_MATCH_1}" "${CMAKE_SOURCE_DIR}/${CMAKE_MATCH_1}")
            if(EXISTS "${candidate}" AND NOT candidate IN_LIST seen)
              list(APPEND queue "${candidate}")
            endif()
          endforeach()
        endif()
      endforeach()
    endwhile()
    if(NOT uses)
      continue()
    endif()
    # A test made in another folder does not show its properties here: its
    # server run gets the programs' own limit, doubled for the server's round
    # trips, so that a test that hangs ends as failed instead of holding CI.
    get_test_property(${t} TIMEOUT timeout)
    if(NOT timeout)
      set(timeout ${ORN_TEST_TIMEOUT})
    endif()
    math(EXPR timeout "${timeout} * 2")
    add_test(NAME ${t}_postgresql COMMAND ${t})
    set_tests_properties(${t}_postgresql PROPERTIES ENVIRONMENT
      "ORN_TEST_BIN=${ORN_BIN_DIR};ORN_LOCK_DIR=${CMAKE_BINARY_DIR}/orn-locks-${t}_postgresql;ORN_TEST_ENGINE=postgresql"
      SKIP_RETURN_CODE 77 TIMEOUT ${timeout} LABELS postgresql)
    get_property(plain GLOBAL PROPERTY ORN_PLAIN_USER_TESTS)
    if(t IN_LIST plain)
      get_property(filter GLOBAL PROPERTY ORN_PLAIN_USER_FILTER_${t})
      set(args)
      if(filter)
        set(args "--gtest_filter=${filter}")
      endif()
      add_test(NAME ${t}_postgresql_plainuser COMMAND ${t} ${args})
      set_tests_properties(${t}_postgresql_plainuser PROPERTIES ENVIRONMENT
        "ORN_TEST_BIN=${ORN_BIN_DIR};ORN_LOCK_DIR=${CMAKE_BINARY_DIR}/orn-locks-${t}_postgresql_plainuser;ORN_TEST_ENGINE=postgresql;ORN_TEST_LOGINS=plain"
        SKIP_RETURN_CODE 77 TIMEOUT ${timeout} LABELS "postgresql;plainuser")
    endif()
  endforeach()
endfunction()

# The test programs that store, sign and send documents, run once more on the
# server with every installation a plain user's (ORN_TEST_LOGINS=plain: his
# own login, the tasks and rights his administrator gives him) as
# NAME_postgresql_plainuser, so that no road works only under the suite's
# own login, which writes everything. FILTER (a gtest filter) leaves out the
# tests whose set-up takes the suite's own powers (a bank's state or answer
# written by hand, a fault put in with a trigger, another officer's rows).
function(orn_plain_user_tests name)
  cmake_parse_arguments(PLAIN "" "FILTER" "" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY ORN_PLAIN_USER_TESTS ${name})
  if(PLAIN_FILTER)
    set_property(GLOBAL PROPERTY ORN_PLAIN_USER_FILTER_${name} "${PLAIN_FILTER}")
  endif()
endfunction()

function(orn_finish_targets)
  orn_server_pass_tests()
  # A plug-in put elsewhere than Res (in the program folder, or a test's
  # fixture that a test puts there) looks for its libraries in its own folder
  # only: the folder above the program folder may be anybody's.
  get_property(plugins GLOBAL PROPERTY ORN_PLUGIN_TARGETS)
  foreach(t IN LISTS plugins)
    get_target_property(out ${t} LIBRARY_OUTPUT_DIRECTORY)
    if(NOT out STREQUAL ORN_RES_DIR)
      set_target_properties(${t} PROPERTIES BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")
    endif()
  endforeach()
  get_property(targets GLOBAL PROPERTY ORN_TARGETS)
  foreach(t IN LISTS targets)
    orn_path_definitions(${t})
  endforeach()
  if(ORN_UNITY)
    foreach(t IN LISTS targets)
      orn_unity_batches(${t})
    endforeach()
  endif()
  if(NOT ORN_PCH)
    return()
  endif()
  set(pch_dir ${CMAKE_SOURCE_DIR}/cmake/pch)
  file(WRITE ${CMAKE_BINARY_DIR}/orn_pch_holder.cpp "// Builds the shared precompiled header.\n")
  add_library(orn_pch_pic OBJECT ${CMAKE_BINARY_DIR}/orn_pch_holder.cpp)
  orn_common(orn_pch_pic)
  target_precompile_headers(orn_pch_pic PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${pch_dir}/modules.h>)
  add_executable(orn_pch_pie ${CMAKE_BINARY_DIR}/orn_pch_holder.cpp)
  orn_common(orn_pch_pie)
  target_link_libraries(orn_pch_pie PRIVATE GTest::gtest GTest::gtest_main)
  target_compile_options(orn_pch_pie PRIVATE ${ORN_TEST_OPT}) # a header is valid only under the same options
  target_precompile_headers(orn_pch_pie PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${pch_dir}/tests.h>)
  set_target_properties(orn_pch_pic orn_pch_pie PROPERTIES EXCLUDE_FROM_ALL OFF)

  get_property(targets GLOBAL PROPERTY ORN_TARGETS)
  get_property(tests GLOBAL PROPERTY ORN_TEST_TARGETS)
  foreach(t IN LISTS targets)
    if(t MATCHES "^orn_pch_")
      continue()
    endif()
    get_target_property(links ${t} LINK_LIBRARIES)
    get_target_property(type ${t} TYPE)
    if(links MATCHES "Qt6::")
      continue()
    endif()
    if(t IN_LIST tests)
      target_precompile_headers(${t} REUSE_FROM orn_pch_pie)
    elseif(type STREQUAL "EXECUTABLE")
      continue() # a few small programs: not worth a third header
    else()
      target_precompile_headers(${t} REUSE_FROM orn_pch_pic)
    endif()
  endforeach()
endfunction()
