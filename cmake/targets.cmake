# ventrolo_library(FOLDER LAYER layer [USES folder...] [PUBLIC lib...] [PRIVATE lib...])
#
# Makes one static library of all sources below src/FOLDER. Its target is the folder with "_" for "/".
# A main.cpp is left to the executable that it starts. The layer is for scripts/check_layers.py.
function(ventrolo_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LAYER" "USES;PUBLIC;PRIVATE")
  if(NOT arg_LAYER)
    message(FATAL_ERROR "${folder} names no layer")
  endif()
  string(REPLACE "/" "_" target "${folder}")
  string(REPLACE "/" "_" uses "${arg_USES}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${uses} ${arg_PUBLIC})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${uses} ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# Sets OUT to the libraries that the tests or benchmarks of FOLDER link: the library whose sources they
# mirror, and the layout engine wherever there are molecules to lay out.
function(ventrolo_libraries_under_test folder out)
  string(REPLACE "/" "_" library "${folder}")
  while(NOT TARGET ${library} AND library MATCHES "_")
    string(REGEX REPLACE "_[^_]*$" "" library "${library}")
  endwhile()
  if(NOT TARGET ${library})
    message(FATAL_ERROR "${folder} mirrors no library under src/")
  endif()
  if(library MATCHES "^(chem|edmol|editor|editor_window|app|calc|filters|store)$")
    list(APPEND library engines_layout)
  endif()
  if(library MATCHES "^(calc|filters)")
    list(APPEND library engines_inchi)
  endif()
  if(library MATCHES "^app")
    list(APPEND library engines_host)
  endif()
  # The converter tests run their macros through the frame's macro runner.
  if(folder STREQUAL "store/docman")
    list(APPEND library app)
  endif()
  # The spectrum tests read JCAMP-DX files through the import filter.
  if(library MATCHES "^spectra")
    list(APPEND library filters)
  endif()
  set(${out} ${library} PARENT_SCOPE)
endfunction()

# Sets OUT to the folders below the current one that hold a file matching PATTERN.
function(ventrolo_folders_with pattern out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${pattern}")
  list(TRANSFORM files REPLACE "/[^/]*$" "")
  list(REMOVE_DUPLICATES files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# ventrolo_engine(FOLDER LAYER layer [FILE name] [USES folder...] [PRIVATE lib...])
#
# Makes a shared object of the sources below src/FOLDER that the module table loads by its file name: FILE
# "VELSPAR.DLL" gives bin/VELSPAR.so beside the program. Without FILE it is a static library of position
# independent code for the engines to share. USES name what its sources include: the engines among them are
# linked, the program's libraries give headers only (an engine links none of them, and the program links no
# engine).
function(ventrolo_engine folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LAYER;FILE" "USES;PRIVATE")
  if(NOT arg_LAYER)
    message(FATAL_ERROR "${folder} names no layer")
  endif()
  string(REPLACE "/" "_" target "${folder}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
  if(arg_FILE)
    add_library(${target} MODULE ${sources})
    string(REGEX REPLACE "\\.[^.]*$" "" stem "${arg_FILE}")
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME "${stem}" SUFFIX ".so"
                          LIBRARY_OUTPUT_DIRECTORY "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    set_property(GLOBAL APPEND PROPERTY VENTROLO_ENGINES ${target})
  else()
    add_library(${target} STATIC ${sources})
  endif()
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                        VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  foreach(used IN LISTS arg_USES)
    if(used MATCHES "^engines/")
      string(REPLACE "/" "_" used "${used}")
      target_link_libraries(${target} PRIVATE ${used})
    endif()
  endforeach()
  target_include_directories(${target} SYSTEM PRIVATE ${RDKIT_INCLUDE_DIR} ${BOOST_INCLUDE_DIR})
  target_link_libraries(${target} PRIVATE ${arg_PRIVATE})
endfunction()
