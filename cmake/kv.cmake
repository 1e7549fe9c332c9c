# Helpers shared by every folder of the tree.

# Adds the listed folders that already hold a CMakeLists.txt.
macro(kv_add_subdirs)
  foreach(_dir ${ARGN})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${_dir}/CMakeLists.txt)
      add_subdirectory(${_dir})
    endif()
  endforeach()
endmacro()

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
