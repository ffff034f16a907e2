# Everything comes from the Debian packages in scripts/packages.txt.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Svg)
find_package(fmt REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)
# The font files behind the installed faces, from libfontconfig-dev.
find_package(Fontconfig REQUIRED)
find_library(INCHI_LIBRARY inchi REQUIRED)
find_library(COORDGEN_LIBRARY coordgen REQUIRED)
# Lua 5.4 for the macro interpreter, from liblua5.4-dev.
find_path(LUA_INCLUDE_DIR lua.hpp PATH_SUFFIXES lua5.4 REQUIRED)
find_library(LUA_LIBRARY lua5.4 REQUIRED)
add_library(lua54 INTERFACE IMPORTED)
target_include_directories(lua54 INTERFACE "${LUA_INCLUDE_DIR}")
target_link_libraries(lua54 INTERFACE "${LUA_LIBRARY}")

# Debian's own interpreter, which sees the packaged modules; another may stand first on the PATH.
find_program(VENTROLO_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# The calculation engines' toolkit: its headers need Boost's, its libraries lie in /usr/lib.
set(rdkit_components MolStandardize DistGeomHelpers ForceFieldHelpers ForceField DistGeometry Descriptors
    FileParsers SmilesParse SubstructMatch GraphMol RDGeneral)
set(RDKIT_LIBRARIES)
foreach(component IN LISTS rdkit_components)
  find_library(RDKIT_${component}_LIBRARY RDKit${component} PATHS /usr/lib REQUIRED)
  list(APPEND RDKIT_LIBRARIES ${RDKIT_${component}_LIBRARY})
endforeach()
find_path(RDKIT_INCLUDE_DIR GraphMol/ROMol.h PATH_SUFFIXES rdkit REQUIRED)
find_path(BOOST_INCLUDE_DIR boost/smart_ptr.hpp REQUIRED)
