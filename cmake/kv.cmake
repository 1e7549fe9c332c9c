# Helpers shared by every folder of the tree.

# Adds the listed folders; a listed folder that is missing is an error.
macro(kv_add_subdirs)
  foreach(_dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${_dir} has no CMakeLists.txt")
    endif()
    add_subdirectory(${_dir})
  endforeach()
endmacro()

# The compile options every target of the tree gets. Several results are fixed to the bit: no
# contraction into fused multiply-adds, no fast-math, no host-specific instruction sets.
set(KV_COMPILE_OPTIONS -ffp-contract=off -fno-fast-math -Wall -Wextra -Wno-unknown-pragmas)
if(KV_WERROR)
  list(APPEND KV_COMPILE_OPTIONS -Werror)
endif()
set(KV_LINK_OPTIONS)
if(KV_SANITIZE)
  # g++ leaves float-cast-overflow out of "undefined"; out-of-range conversions must fail tests.
  list(APPEND KV_COMPILE_OPTIONS -fsanitize=address,undefined,float-cast-overflow
       -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  list(APPEND KV_LINK_OPTIONS -fsanitize=address,undefined,float-cast-overflow)
endif()

# The build-system targets of a folder and of every folder below it.
function(kv_collect_targets dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub ${_subdirs})
    kv_collect_targets(${_sub} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Gives every target of the tree its options and the include root (headers are included by their
# path from the source root); shared libraries and plug-ins must resolve every symbol from the
# libraries they declare.
function(kv_apply_target_defaults)
  kv_collect_targets(${CMAKE_SOURCE_DIR} _targets)
  foreach(_t ${_targets})
    get_target_property(_type ${_t} TYPE)
    if(_type STREQUAL "UTILITY" OR _type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    target_include_directories(${_t} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(${_t} PRIVATE ${KV_COMPILE_OPTIONS})
    if(_type STREQUAL "SHARED_LIBRARY" OR _type STREQUAL "MODULE_LIBRARY" OR _type STREQUAL "EXECUTABLE")
      target_link_options(${_t} PRIVATE ${KV_LINK_OPTIONS})
    endif()
    if(_type STREQUAL "SHARED_LIBRARY" OR _type STREQUAL "MODULE_LIBRARY")
      target_link_options(${_t} PRIVATE -Wl,--no-undefined)
    endif()
  endforeach()
endfunction()

# Marks a target as a member of the server family (narrow text, server layouts).
function(kv_server_family target)
  target_compile_definitions(${target} PUBLIC KV_SERVER_FAMILY=1)
endfunction()

# kv_test(name SOURCES a.cpp ... LIBS lib ... [DEFS X=1 ...])
# One GoogleTest executable registered with CTest, test by test.
function(kv_test name)
  if(NOT KV_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEFS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock pthread)
  if(T_DEFS)
    target_compile_definitions(${name} PRIVATE ${T_DEFS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "KV_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# kv_bench(name SOURCES a.cpp ... LIBS lib ...)
function(kv_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark pthread)
endfunction()
