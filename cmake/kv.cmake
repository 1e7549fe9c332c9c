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
if(KV_TSAN)
  if(KV_SANITIZE)
    message(FATAL_ERROR "KV_TSAN and KV_SANITIZE exclude each other: one sanitizer runtime per build")
  endif()
  list(APPEND KV_COMPILE_OPTIONS -fsanitize=thread -fno-omit-frame-pointer)
  list(APPEND KV_LINK_OPTIONS -fsanitize=thread)
endif()

# The test programs that run threads: the thread sanitizer build of the test command builds and
# runs only these. A list in the cache, emptied at the top of each configure
# (KV_TSAN_TEST_TARGETS); kv_tsan_test appends a program.
function(kv_tsan_test target)
  set(_targets ${KV_TSAN_TEST_TARGETS} ${target})
  list(REMOVE_DUPLICATES _targets)
  set(KV_TSAN_TEST_TARGETS ${_targets} CACHE INTERNAL "The test programs that run threads")
endfunction()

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

# The name a family gives a target: <name> in the desktop family, <name>6 in the server family
# (a test program's "_tests" keeps its place at the end: kernel_tests, kernel6_tests).
function(kv_family_name name family out)
  if(family STREQUAL "server")
    if(name MATCHES "_tests$")
      string(REGEX REPLACE "_tests$" "6_tests" name "${name}")
    else()
      set(name "${name}6")
    endif()
  endif()
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# Family libraries named in a list, each turned into its family's target; other entries
# (outside libraries, generator expressions) are kept as they are.
function(_kv_family_list family out)
  set(_result)
  foreach(_entry ${ARGN})
    kv_family_name(${_entry} ${family} _named)
    list(APPEND _result ${_named})
  endforeach()
  set(${out} ${_result} PARENT_SCOPE)
endfunction()

# kv_family_library(<name> <STATIC|SHARED|OBJECT|MODULE> [FAMILIES desktop server]
#     [SOURCES ...] [DESKTOP_SOURCES ...] [SERVER_SOURCES ...]
#     [OBJECTS <family libraries>] [DESKTOP_OBJECTS ...] [SERVER_OBJECTS ...]
#     [USES <family libraries>] [PRIVATE_USES <family libraries>]
#     [LIBS ...] [DESKTOP_LIBS ...] [SERVER_LIBS ...]
#     [PRIVATE_LIBS ...] [DESKTOP_PRIVATE_LIBS ...] [SERVER_PRIVATE_LIBS ...])
# One library per family from one list of sources: <name> for the desktop family and <name>6
# for the server family, which compiles with KV_SERVER_FAMILY. SOURCES go to both, DESKTOP_ and
# SERVER_SOURCES to one; OBJECTS (DESKTOP_ and SERVER_OBJECTS: one family's) takes in the objects
# of family object libraries. USES and
# PRIVATE_USES name family libraries by their desktop name, and each family links its own;
# LIBS are libraries outside the families. FAMILIES limits the pair to one family where the
# other family's library is made elsewhere. KV_FAMILY_TARGETS holds the targets made.
function(kv_family_library name type)
  cmake_parse_arguments(F "" ""
    "FAMILIES;SOURCES;DESKTOP_SOURCES;SERVER_SOURCES;OBJECTS;DESKTOP_OBJECTS;SERVER_OBJECTS;USES;PRIVATE_USES;LIBS;DESKTOP_LIBS;SERVER_LIBS;PRIVATE_LIBS;DESKTOP_PRIVATE_LIBS;SERVER_PRIVATE_LIBS"
    ${ARGN})
  if(F_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kv_family_library(${name}): unknown arguments ${F_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT F_FAMILIES)
    set(F_FAMILIES desktop server)
  endif()
  set(_made)
  foreach(_family ${F_FAMILIES})
    kv_family_name(${name} ${_family} _target)
    string(TOUPPER ${_family} _FAMILY)
    set(_sources ${F_SOURCES} ${F_${_FAMILY}_SOURCES})
    foreach(_objects ${F_OBJECTS} ${F_${_FAMILY}_OBJECTS})
      kv_family_name(${_objects} ${_family} _objects)
      list(APPEND _sources $<TARGET_OBJECTS:${_objects}>)
    endforeach()
    add_library(${_target} ${type} ${_sources})
    if(_family STREQUAL "server")
      kv_server_family(${_target})
    endif()
    _kv_family_list(${_family} _uses ${F_USES})
    _kv_family_list(${_family} _private_uses ${F_PRIVATE_USES})
    target_link_libraries(${_target} PUBLIC ${_uses} ${F_LIBS} ${F_${_FAMILY}_LIBS})
    target_link_libraries(${_target} PRIVATE ${_private_uses} ${F_PRIVATE_LIBS}
                                             ${F_${_FAMILY}_PRIVATE_LIBS})
    list(APPEND _made ${_target})
  endforeach()
  set(KV_FAMILY_TARGETS ${_made} PARENT_SCOPE)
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

# kv_family_test(<name> [FAMILIES desktop server] SOURCES ... [DESKTOP_SOURCES ...]
#     [SERVER_SOURCES ...] [USES <family libraries>] [LIBS ...] [DESKTOP_LIBS ...]
#     [SERVER_LIBS ...] [DEFS ...])
# One test program per family from one test source list, so that every case runs against both
# families: <name> links the desktop libraries, its server twin (kernel_tests, kernel6_tests) the
# server ones. KV_FAMILY_TARGETS holds the programs made.
function(kv_family_test name)
  if(NOT KV_TESTS)
    set(KV_FAMILY_TARGETS "" PARENT_SCOPE)
    return()
  endif()
  cmake_parse_arguments(T "" ""
    "FAMILIES;SOURCES;DESKTOP_SOURCES;SERVER_SOURCES;USES;LIBS;DESKTOP_LIBS;SERVER_LIBS;DEFS" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kv_family_test(${name}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT T_FAMILIES)
    set(T_FAMILIES desktop server)
  endif()
  set(_made)
  foreach(_family ${T_FAMILIES})
    kv_family_name(${name} ${_family} _target)
    string(TOUPPER ${_family} _FAMILY)
    _kv_family_list(${_family} _uses ${T_USES})
    kv_test(${_target} SOURCES ${T_SOURCES} ${T_${_FAMILY}_SOURCES}
            LIBS ${_uses} ${T_LIBS} ${T_${_FAMILY}_LIBS} DEFS ${T_DEFS})
    if(_family STREQUAL "server")
      kv_server_family(${_target})
    endif()
    list(APPEND _made ${_target})
  endforeach()
  set(KV_FAMILY_TARGETS ${_made} PARENT_SCOPE)
endfunction()

# kv_bench(name SOURCES a.cpp ... LIBS lib ...)
function(kv_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark pthread)
endfunction()
