# Language level, warnings and output folders for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# Coordinates are stored as floats and must come out alike everywhere: no fused multiply-add.
add_compile_options(-fPIC -ffp-contract=off)
# Debug information names the source folder relative to itself, so that ccache gives the objects of one
# checkout to another (with -g it otherwise keys them by the build folder).
add_compile_options("-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.")
add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers)

# GCC 12 reports these falsely inside std::string, std::vector and std::optional when it optimises.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-stringop-overread
                      -Wno-array-bounds)
endif()
