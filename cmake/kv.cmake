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
# (a test program's "_tests" keeps its place at the end: kernel_tests, kernel6_tests), <name> in
# the neutral family (one library, without a text type, that both families link).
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

# kv_family_library(<name> <STATIC|SHARED|OBJECT|MODULE|EXECUTABLE> [FAMILIES desktop server]
#     [PLAIN_NAME] [SOURCES ...] [DESKTOP_SOURCES ...] [SERVER_SOURCES ...]
#     [OBJECTS <family libraries>] [DESKTOP_OBJECTS ...] [SERVER_OBJECTS ...]
#     [USES <family libraries>] [PRIVATE_USES <family libraries>]
#     [LIBS ...] [DESKTOP_LIBS ...] [SERVER_LIBS ...]
#     [PRIVATE_LIBS ...] [DESKTOP_PRIVATE_LIBS ...] [SERVER_PRIVATE_LIBS ...])
# One library (or program) per family from one list of sources: <name> for the desktop family
# and <name>6 for the server family, which compiles with KV_SERVER_FAMILY; the neutral family
# makes one target <name> without a text type. SOURCES go to every family, DESKTOP_ and
# SERVER_SOURCES to one; OBJECTS (DESKTOP_ and SERVER_OBJECTS: one family's) takes in the objects
# of family object libraries. USES and PRIVATE_USES name family libraries by their desktop name,
# and each family links its own; LIBS are libraries outside the families. FAMILIES limits the
# pair to one family where the other family's library is made elsewhere or not at all;
# PLAIN_NAME keeps <name> in every family (one-family targets whose name carries no family
# mark). KV_FAMILY_TARGETS holds the targets made.
function(kv_family_library name type)
  cmake_parse_arguments(F "PLAIN_NAME" ""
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
    set(_target ${name})
    if(NOT F_PLAIN_NAME)
      kv_family_name(${name} ${_family} _target)
    endif()
    string(TOUPPER ${_family} _FAMILY)
    set(_sources ${F_SOURCES} ${F_${_FAMILY}_SOURCES})
    foreach(_objects ${F_OBJECTS} ${F_${_FAMILY}_OBJECTS})
      kv_family_name(${_objects} ${_family} _objects)
      list(APPEND _sources $<TARGET_OBJECTS:${_objects}>)
    endforeach()
    if(type STREQUAL "EXECUTABLE")
      add_executable(${_target} ${_sources})
    else()
      add_library(${_target} ${type} ${_sources})
    endif()
    if(_family STREQUAL "server")
      kv_server_family(${_target})
    endif()
    _kv_family_list(${_family} _uses ${F_USES})
    _kv_family_list(${_family} _private_uses ${F_PRIVATE_USES})
    if(type STREQUAL "EXECUTABLE")
      target_link_libraries(${_target} PRIVATE ${_uses} ${F_LIBS} ${F_${_FAMILY}_LIBS})
    else()
      target_link_libraries(${_target} PUBLIC ${_uses} ${F_LIBS} ${F_${_FAMILY}_LIBS})
    endif()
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

# kv_family_test(<name> [FAMILIES desktop server] [PLAIN_NAME] SOURCES ... [DESKTOP_SOURCES ...]
#     [SERVER_SOURCES ...] [USES <family libraries>] [LIBS ...] [DESKTOP_LIBS ...]
#     [SERVER_LIBS ...] [DEFS ...])
# One test program per family from one test source list, so that every case runs against both
# families: <name> links the desktop libraries, its server twin (kernel_tests, kernel6_tests) the
# server ones; PLAIN_NAME keeps <name> for a one-family program. KV_FAMILY_TARGETS holds the
# programs made.
function(kv_family_test name)
  if(NOT KV_TESTS)
    set(KV_FAMILY_TARGETS "" PARENT_SCOPE)
    return()
  endif()
  cmake_parse_arguments(T "PLAIN_NAME" ""
    "FAMILIES;SOURCES;DESKTOP_SOURCES;SERVER_SOURCES;USES;LIBS;DESKTOP_LIBS;SERVER_LIBS;DEFS" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kv_family_test(${name}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT T_FAMILIES)
    set(T_FAMILIES desktop server)
  endif()
  set(_made)
  foreach(_family ${T_FAMILIES})
    set(_target ${name})
    if(NOT T_PLAIN_NAME)
      kv_family_name(${name} ${_family} _target)
    endif()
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

# kv_bench(name [FAMILY server] SOURCES a.cpp ... LIBS lib ...)
# One benchmark program; FAMILY server compiles it as the server family does.
function(kv_bench name)
  cmake_parse_arguments(B "" "FAMILY" "SOURCES;LIBS" ${ARGN})
  if(NOT B_FAMILY)
    set(B_FAMILY neutral)
  endif()
  find_package(benchmark REQUIRED)
  kv_family_library(${name} EXECUTABLE FAMILIES ${B_FAMILY} PLAIN_NAME SOURCES ${B_SOURCES}
                    LIBS ${B_LIBS} benchmark::benchmark pthread)
endfunction()

# The keywords of the family and layer helpers. A helper that takes some of its arguments and
# hands the others on parses them all, so that a list ends at the next keyword.
set(KV_HELPER_OPTIONS PLAIN_NAME COMBINE NO_LAYER_USES ALONE)
set(KV_HELPER_LISTS FAMILIES REGISTER SOURCES DESKTOP_SOURCES SERVER_SOURCES OBJECTS
    DESKTOP_OBJECTS SERVER_OBJECTS USES PRIVATE_USES LIBS DESKTOP_LIBS SERVER_LIBS PRIVATE_LIBS
    DESKTOP_PRIVATE_LIBS SERVER_PRIVATE_LIBS DEFS)

# Parses ARGN into <prefix>_<keyword> and sets <prefix>_REST to the arguments again without the
# keywords named in <taken> (a list).
macro(_kv_parse_helper_args prefix taken)
  cmake_parse_arguments(${prefix} "${KV_HELPER_OPTIONS}" "" "${KV_HELPER_LISTS}" ${ARGN})
  if(${prefix}_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "unknown arguments ${${prefix}_UNPARSED_ARGUMENTS}")
  endif()
  set(${prefix}_REST)
  foreach(_kv_keyword ${KV_HELPER_OPTIONS})
    if(${prefix}_${_kv_keyword} AND NOT _kv_keyword IN_LIST ${taken})
      list(APPEND ${prefix}_REST ${_kv_keyword})
    endif()
  endforeach()
  foreach(_kv_keyword ${KV_HELPER_LISTS})
    if(DEFINED ${prefix}_${_kv_keyword} AND NOT _kv_keyword IN_LIST ${taken})
      list(APPEND ${prefix}_REST ${_kv_keyword} ${${prefix}_${_kv_keyword}})
    endif()
  endforeach()
endmacro()

# ---- Layers -----------------------------------------------------------------------------------
# scripts/layers.txt names every layer folder, lowest first, with the layers directly below it.
# The configure reads it (kv_read_layers) and adds the folders in its order (kv_add_layers); each
# folder's kv_layer() registers the libraries it makes for its layer, so that the layers a line
# names turn into the libraries those layers made. Global properties:
#   KV_LAYERS                         the layer folders, lowest first
#   KV_LAYER_USES_<folder>            the layers directly below a layer
#   KV_LAYER_LIBS_<family>_<folder>   the libraries a layer made in a family (neutral: one
#                                     library, without a text type, for both families)
#   KV_LAYER_KNOWN_<folder>           set once the layer's folder is added or its libraries named

# Reads the layers and their uses ("*": every layer above the line) from <file>.
function(kv_read_layers file)
  file(STRINGS ${file} _lines)
  set(_layers)
  foreach(_line ${_lines})
    string(REGEX REPLACE "#.*$" "" _line "${_line}")
    if(NOT _line MATCHES "^ *([^: ]+):(.*)$")
      continue()
    endif()
    set(_folder ${CMAKE_MATCH_1})
    string(STRIP "${CMAKE_MATCH_2}" _uses)
    if(_uses STREQUAL "*")
      set(_uses ${_layers})
    else()
      separate_arguments(_uses UNIX_COMMAND "${_uses}")
    endif()
    list(APPEND _layers ${_folder})
    set_property(GLOBAL PROPERTY KV_LAYER_USES_${_folder} "${_uses}")
  endforeach()
  set_property(GLOBAL PROPERTY KV_LAYERS "${_layers}")
endfunction()

# kv_add_layers()
# Adds every layer folder in the order of scripts/layers.txt, so that a layer's uses are
# configured before it (bench only with KV_BENCH).
macro(kv_add_layers)
  get_property(_kv_add_layers GLOBAL PROPERTY KV_LAYERS)
  foreach(_kv_add_folder ${_kv_add_layers})
    set_property(GLOBAL PROPERTY KV_LAYER_KNOWN_${_kv_add_folder} TRUE)
    if(NOT (_kv_add_folder STREQUAL "bench" AND NOT KV_BENCH))
      kv_add_subdirs(${_kv_add_folder})
    endif()
  endforeach()
endmacro()

# kv_layer_libraries(<folder> [DESKTOP ...] [SERVER ...] [NEUTRAL ...])
# Names the libraries of a layer whose folder does not make them through kv_layer.
function(kv_layer_libraries folder)
  cmake_parse_arguments(L "" "" "DESKTOP;SERVER;NEUTRAL" ${ARGN})
  foreach(_family desktop server neutral)
    string(TOUPPER ${_family} _FAMILY)
    if(L_${_FAMILY})
      set_property(GLOBAL APPEND PROPERTY KV_LAYER_LIBS_${_family}_${folder} ${L_${_FAMILY}})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY KV_LAYER_KNOWN_${folder} TRUE)
endfunction()

# The layer a folder belongs to: the folder itself, or for a tests/ folder (and a folder in one)
# the folder it tests.
function(_kv_current_layer out)
  file(RELATIVE_PATH _folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/tests(/.*)?$" "" _folder "${_folder}")
  get_property(_listed GLOBAL PROPERTY KV_LAYER_USES_${_folder} SET)
  if(NOT _listed)
    message(FATAL_ERROR "${_folder} is no layer of scripts/layers.txt: add its line there")
  endif()
  set(${out} ${_folder} PARENT_SCOPE)
endfunction()

# The libraries a layer made that a family links: its own family's and the neutral ones.
function(_kv_layer_libs folder family out)
  get_property(_known GLOBAL PROPERTY KV_LAYER_KNOWN_${folder})
  if(NOT _known)
    message(FATAL_ERROR "The layer ${folder} is used before its folder is configured: "
                        "scripts/layers.txt lists it below its users, or it has no folder")
  endif()
  get_property(_libs GLOBAL PROPERTY KV_LAYER_LIBS_${family}_${folder})
  if(NOT family STREQUAL "neutral")
    get_property(_neutral GLOBAL PROPERTY KV_LAYER_LIBS_neutral_${folder})
    list(APPEND _libs ${_neutral})
  endif()
  set(${out} "${_libs}" PARENT_SCOPE)
endfunction()

# Every layer below a layer, directly or through others.
function(_kv_layer_reach folder out)
  get_property(_done GLOBAL PROPERTY KV_LAYER_REACH_${folder} SET)
  if(_done)
    get_property(_reach GLOBAL PROPERTY KV_LAYER_REACH_${folder})
  else()
    get_property(_uses GLOBAL PROPERTY KV_LAYER_USES_${folder})
    set(_reach)
    foreach(_use ${_uses})
      _kv_layer_reach(${_use} _below)
      list(APPEND _reach ${_use} ${_below})
    endforeach()
    list(REMOVE_DUPLICATES _reach)
    set_property(GLOBAL PROPERTY KV_LAYER_REACH_${folder} "${_reach}")
  endif()
  set(${out} "${_reach}" PARENT_SCOPE)
endfunction()

# Of a list of layers, those that no other layer of the list reaches: a library brings what lies
# below it, so that one below another is linked through that one.
function(_kv_layer_uncovered out)
  set(_kept)
  foreach(_layer ${ARGN})
    set(_covered FALSE)
    foreach(_other ${ARGN})
      if(NOT _other STREQUAL _layer)
        _kv_layer_reach(${_other} _below)
        if(_layer IN_LIST _below)
          set(_covered TRUE)
        endif()
      endif()
    endforeach()
    if(NOT _covered)
      list(APPEND _kept ${_layer})
    endif()
  endforeach()
  set(${out} "${_kept}" PARENT_SCOPE)
endfunction()

# The nearest layers below the given ones that made libraries in a family: a layer that made
# none there is looked through.
function(_kv_layer_nearest family out)
  set(_found)
  foreach(_use ${ARGN})
    _kv_layer_libs(${_use} ${family} _libs)
    if(_libs)
      list(APPEND _found ${_use})
    else()
      get_property(_below GLOBAL PROPERTY KV_LAYER_USES_${_use})
      _kv_layer_nearest(${family} _more ${_below})
      list(APPEND _found ${_more})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _found)
  set(${out} "${_found}" PARENT_SCOPE)
endfunction()

# The libraries a library of a layer links in a family for the layers <uses>: those of the nearest
# layers with libraries there that no other of them brings.
function(_kv_layer_use_libs family out)
  _kv_layer_nearest(${family} _nearest ${ARGN})
  _kv_layer_uncovered(_layers ${_nearest})
  set(_result)
  foreach(_layer ${_layers})
    _kv_layer_libs(${_layer} ${family} _libs)
    list(APPEND _result ${_libs})
  endforeach()
  set(${out} "${_result}" PARENT_SCOPE)
endfunction()

function(_kv_all_objects out)
  set(_all TRUE)
  foreach(_lib ${ARGN})
    set(_type "")
    if(TARGET ${_lib})
      get_target_property(_type ${_lib} TYPE)
    endif()
    if(NOT _type STREQUAL "OBJECT_LIBRARY")
      set(_all FALSE)
    endif()
  endforeach()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

# What a test program of a layer links in a family: the layer's own libraries, and when those are
# object libraries, every object library below them down to the first libraries that carry their
# own objects (shared and static ones, which bring what lies below them). An object library's
# objects come only to a program that links it directly, hence the whole way down.
function(_kv_layer_test_libs folder family out)
  _kv_layer_libs(${folder} ${family} _own)
  _kv_all_objects(_objects ${_own})
  if(_own AND NOT _objects)
    set(${out} ${_own} PARENT_SCOPE)
    return()
  endif()
  get_property(_queue GLOBAL PROPERTY KV_LAYER_USES_${folder})
  set(_seen)
  set(_object_libs)
  set(_linked)
  set(_with_libs)
  while(_queue)
    list(POP_FRONT _queue _layer)
    if(_layer IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_layer})
    _kv_layer_libs(${_layer} ${family} _libs)
    _kv_all_objects(_objects ${_libs})
    if(_libs)
      list(APPEND _with_libs ${_layer})
    endif()
    if(_libs AND _objects)
      list(APPEND _object_libs ${_libs})
    elseif(_libs)
      list(APPEND _linked ${_layer})
      continue()
    endif()
    get_property(_below GLOBAL PROPERTY KV_LAYER_USES_${_layer})
    list(APPEND _queue ${_below})
  endwhile()
  _kv_layer_uncovered(_kept ${_with_libs})
  set(_result ${_own} ${_object_libs})
  foreach(_layer ${_linked})
    if(_layer IN_LIST _kept)
      _kv_layer_libs(${_layer} ${family} _libs)
      list(APPEND _result ${_libs})
    endif()
  endforeach()
  set(${out} ${_result} PARENT_SCOPE)
endfunction()

# kv_layer(<name> <STATIC|SHARED|OBJECT> [FAMILIES desktop server | neutral] [REGISTER <families>]
#     [COMBINE] [NO_LAYER_USES] <the other arguments of kv_family_library>)
# The library pair of a layer folder (kv_family_library), linked with the libraries of the layers
# its line in scripts/layers.txt names, and registered as the layer's libraries for the layers
# above. REGISTER limits that to some of the families built (the others' library is linked by
# name where it is needed). COMBINE takes in the objects of every object library of the layers
# in the folder below it, links the layers outside the folder that those use, and links privately
# what those link beyond the layers (the library names what its users need). NO_LAYER_USES links none
# of the layers below: their symbols are resolved where the library is linked.
function(kv_layer name type)
  set(_taken COMBINE NO_LAYER_USES FAMILIES REGISTER)
  _kv_parse_helper_args(L _taken ${ARGN})
  _kv_current_layer(_layer)
  if(NOT L_FAMILIES)
    set(L_FAMILIES desktop server)
  endif()
  if(NOT L_REGISTER)
    set(L_REGISTER ${L_FAMILIES})
  endif()
  get_property(_uses GLOBAL PROPERTY KV_LAYER_USES_${_layer})
  set(_made)
  foreach(_family ${L_FAMILIES})
    set(_objects)
    set(_family_uses ${_uses})
    set(_extra_public)
    set(_extra_private)
    if(L_COMBINE)
      _kv_layer_combined(${_layer} ${_family} _objects _family_uses _extra_public _extra_private)
    endif()
    set(_use_libs)
    if(NOT L_NO_LAYER_USES)
      _kv_layer_use_libs(${_family} _use_libs ${_family_uses})
    endif()
    set(_sources)
    foreach(_lib ${_objects})
      list(APPEND _sources $<TARGET_OBJECTS:${_lib}>)
    endforeach()
    kv_family_library(${name} ${type} FAMILIES ${_family} ${L_REST}
      SOURCES ${_sources} LIBS ${_use_libs} PRIVATE_LIBS ${_extra_public} ${_extra_private})
    set(_target ${KV_FAMILY_TARGETS})
    # What the library links beyond the layers, for a library that takes in its objects.
    string(TOUPPER ${_family} _FAMILY)
    set_property(TARGET ${_target} PROPERTY KV_EXTRA_LIBS ${L_LIBS} ${L_${_FAMILY}_LIBS})
    set_property(TARGET ${_target} PROPERTY KV_EXTRA_PRIVATE_LIBS
                 ${L_PRIVATE_LIBS} ${L_${_FAMILY}_PRIVATE_LIBS})
    if(_family IN_LIST L_REGISTER)
      set_property(GLOBAL APPEND PROPERTY KV_LAYER_LIBS_${_family}_${_layer} ${_target})
    endif()
    list(APPEND _made ${_target})
  endforeach()
  set_property(GLOBAL PROPERTY KV_LAYER_KNOWN_${_layer} TRUE)
  set(KV_FAMILY_TARGETS ${_made} PARENT_SCOPE)
endfunction()

# For a library that takes in the layers in its folder: their object libraries in a family, the
# layers outside the folder they use, and the libraries beyond the layers they link (a layer
# without a library in the family is not taken in there). A layer in the folder whose libraries
# carry their own objects (static or shared ones) is linked as a layer below instead, after the
# layers outside the folder: a static library there must not take the place of a shared library
# outside that already holds its objects.
function(_kv_layer_combined folder family objects_out uses_out public_out private_out)
  _kv_layer_reach(${folder} _reach)
  get_property(_order GLOBAL PROPERTY KV_LAYERS)
  set(_objects)
  set(_outside)
  set(_linked)
  set(_public)
  set(_private)
  foreach(_layer ${_order})
    string(FIND "${_layer}" "${folder}/" _at)
    if(NOT _at EQUAL 0 OR NOT _layer IN_LIST _reach)
      continue()
    endif()
    _kv_layer_libs(${_layer} ${family} _libs)
    if(NOT _libs)
      continue()
    endif()
    _kv_all_objects(_object ${_libs})
    if(NOT _object)
      list(APPEND _linked ${_layer})
      continue()
    endif()
    foreach(_lib ${_libs})
      list(APPEND _objects ${_lib})
      get_target_property(_extra ${_lib} KV_EXTRA_LIBS)
      get_target_property(_extra_private ${_lib} KV_EXTRA_PRIVATE_LIBS)
      if(_extra)
        list(APPEND _public ${_extra})
      endif()
      if(_extra_private)
        list(APPEND _private ${_extra_private})
      endif()
    endforeach()
    get_property(_below GLOBAL PROPERTY KV_LAYER_USES_${_layer})
    foreach(_use ${_below})
      string(FIND "${_use}" "${folder}/" _at)
      if(NOT _at EQUAL 0)
        list(APPEND _outside ${_use})
      endif()
    endforeach()
  endforeach()
  list(APPEND _outside ${_linked})
  foreach(_list _objects _outside _public _private)
    if(${_list})
      list(REMOVE_DUPLICATES ${_list})
    endif()
  endforeach()
  set(${objects_out} "${_objects}" PARENT_SCOPE)
  set(${uses_out} "${_outside}" PARENT_SCOPE)
  set(${public_out} "${_public}" PARENT_SCOPE)
  set(${private_out} "${_private}" PARENT_SCOPE)
endfunction()

# kv_layer_tests(<name> [FAMILIES desktop server] [ALONE | NO_LAYER_USES]
#     <the arguments of kv_family_test>)
# The test program pair of a layer (kv_family_test), from its tests/ folder: linked with USES
# (the test support of the folders, by their desktop names), the layer's own libraries, what lies
# below them (the object libraries all the way down to the first libraries that bring their own),
# LIBS and the shared test support, in that order. ALONE links the layer's own libraries only:
# the tests stand in for the layers below. NO_LAYER_USES links no library of the layers, only
# what USES and LIBS name: for a program that reaches the layer's library only as its users do
# (through a loader), or that tests on its own a piece the library keeps hidden.
function(kv_layer_tests name)
  if(NOT KV_TESTS)
    set(KV_FAMILY_TARGETS "" PARENT_SCOPE)
    return()
  endif()
  set(_taken ALONE NO_LAYER_USES FAMILIES LIBS)
  _kv_parse_helper_args(T _taken ${ARGN})
  _kv_current_layer(_layer)
  if(NOT T_FAMILIES)
    set(T_FAMILIES desktop server)
  endif()
  set(_made)
  foreach(_family ${T_FAMILIES})
    if(T_NO_LAYER_USES)
      set(_libs)
    elseif(T_ALONE)
      _kv_layer_libs(${_layer} ${_family} _libs)
    else()
      _kv_layer_test_libs(${_layer} ${_family} _libs)
    endif()
    kv_family_test(${name} FAMILIES ${_family} ${T_REST} LIBS ${_libs} ${T_LIBS} kvtestsupport)
    list(APPEND _made ${KV_FAMILY_TARGETS})
  endforeach()
  set(KV_FAMILY_TARGETS ${_made} PARENT_SCOPE)
endfunction()

# kv_layer_program(<name> [FAMILIES desktop server] [ALONE] <the arguments of kv_family_library>)
# A program pair beside a layer's tests (a probe whose output an outside check reads), linked as
# the layer's test programs are. KV_FAMILY_TARGETS holds the programs made.
function(kv_layer_program name)
  set(_taken ALONE FAMILIES LIBS)
  _kv_parse_helper_args(P _taken ${ARGN})
  _kv_current_layer(_layer)
  if(NOT P_FAMILIES)
    set(P_FAMILIES desktop server)
  endif()
  set(_made)
  foreach(_family ${P_FAMILIES})
    if(P_ALONE)
      _kv_layer_libs(${_layer} ${_family} _libs)
    else()
      _kv_layer_test_libs(${_layer} ${_family} _libs)
    endif()
    kv_family_library(${name} EXECUTABLE FAMILIES ${_family} ${P_REST} LIBS ${_libs} ${P_LIBS})
    list(APPEND _made ${KV_FAMILY_TARGETS})
  endforeach()
  set(KV_FAMILY_TARGETS ${_made} PARENT_SCOPE)
endfunction()
