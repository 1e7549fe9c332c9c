# The test programs of the drawing control's own folders carry the control's code themselves, so
# a plug-in, which links the control's shared library, would bring a second control into them
# when the control's start-up loads it from beside the libraries. Those programs find their
# libraries in a folder of links to every library and module beside the libraries but the
# plug-ins (targets marked KV_PLUGIN_MODULE) and to the data put there (the global property
# KV_LIBRARY_FOLDER_DATA names it), so their start-up finds no plug-in; the programs
# above the control (the plug-ins' own tests, the viewer) keep the library folder and load them,
# but for the property editor's, which carry that plug-in's code as well.
set(KV_PLUGINLESS_LIBRARY_DIR ${CMAKE_BINARY_DIR}/lib-without-plugins)

function(kv_pluginless_tests)
  if(NOT KV_TESTS)
    return()
  endif()
  kv_collect_targets(${CMAKE_SOURCE_DIR} _targets)
  set(_links COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_PLUGINLESS_LIBRARY_DIR})
  set(_programs)
  foreach(_t ${_targets})
    get_target_property(_type ${_t} TYPE)
    get_target_property(_folder ${_t} SOURCE_DIR)
    # The property editor's tests carry the plug-in's code themselves in the same way.
    if(_type STREQUAL "EXECUTABLE" AND (_folder MATCHES "^${CMAKE_SOURCE_DIR}/drawcore/" OR
                                        _folder MATCHES "^${CMAKE_SOURCE_DIR}/plugins/propedit/"))
      list(APPEND _programs ${_t})
      continue()
    endif()
    if(NOT _type STREQUAL "SHARED_LIBRARY" AND NOT _type STREQUAL "MODULE_LIBRARY")
      continue()
    endif()
    get_target_property(_plugin ${_t} KV_PLUGIN_MODULE)
    get_target_property(_output ${_t} LIBRARY_OUTPUT_DIRECTORY)
    if(_plugin OR NOT _output STREQUAL "${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
      continue()
    endif()
    # The file's name by hand: naming the target itself would make the links wait for every
    # library of both families. A link to a library not built yet dangles until it is, as the
    # library itself would be missing.
    set(_kind SHARED_LIBRARY)
    if(_type STREQUAL "MODULE_LIBRARY")
      set(_kind SHARED_MODULE)
    endif()
    get_target_property(_prefix ${_t} PREFIX)
    get_target_property(_name ${_t} OUTPUT_NAME)
    get_target_property(_suffix ${_t} SUFFIX)
    if(_prefix STREQUAL "_prefix-NOTFOUND")
      set(_prefix ${CMAKE_${_kind}_PREFIX})
    endif()
    if(NOT _name)
      set(_name ${_t})
    endif()
    if(NOT _suffix)
      set(_suffix ${CMAKE_${_kind}_SUFFIX})
    endif()
    set(_file ${_prefix}${_name}${_suffix})
    list(APPEND _links COMMAND ${CMAKE_COMMAND} -E rm -f ${KV_PLUGINLESS_LIBRARY_DIR}/${_file}
                       COMMAND ${CMAKE_COMMAND} -E create_symlink
                               ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${_file}
                               ${KV_PLUGINLESS_LIBRARY_DIR}/${_file})
  endforeach()
  get_property(_data GLOBAL PROPERTY KV_LIBRARY_FOLDER_DATA)
  foreach(_entry ${_data})
    list(APPEND _links COMMAND ${CMAKE_COMMAND} -E rm -f ${KV_PLUGINLESS_LIBRARY_DIR}/${_entry}
                       COMMAND ${CMAKE_COMMAND} -E create_symlink
                               ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${_entry}
                               ${KV_PLUGINLESS_LIBRARY_DIR}/${_entry})
  endforeach()
  add_custom_target(kv_pluginless_libraries ${_links} VERBATIM)
  foreach(_program ${_programs})
    set_target_properties(${_program} PROPERTIES SKIP_BUILD_RPATH ON)
    set_property(TARGET ${_program} APPEND PROPERTY LINK_OPTIONS
                 "LINKER:-rpath,${KV_PLUGINLESS_LIBRARY_DIR}")
    add_dependencies(${_program} kv_pluginless_libraries)
  endforeach()
endfunction()
