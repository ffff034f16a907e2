# Everything comes from the Debian packages in scripts/packages.txt.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Svg)
find_package(fmt REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)
find_library(INCHI_LIBRARY inchi REQUIRED)
find_library(COORDGEN_LIBRARY coordgen REQUIRED)

# Debian's own interpreter, which sees the packaged modules; another may stand first on the PATH.
find_program(VENTROLO_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
