# How the game's targets are made.
#
# Every folder of src/ is one layer and one target, and a target sees the
# headers of exactly the targets it links: the layer's folder is reached
# through an include root of its own (build/layers/TARGET/FOLDER, a link to
# src/FOLDER), which only its own sources and the targets linking it get.
# So an include of a folder the target does not list fails to build:
# "records/RecordBook.h" from rules/ is simply not found.

# The project's warnings, on one target.
function(wt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow $<$<BOOL:${WT_WERROR}>:-Werror>)
  # gcc 12 at -O2 and above sees an overlapping copy in every
  # "text" + std::string (its bug 105329) and -Werror stops the release
  # build there; the warning is left to the other compilers.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# wt_layer(TARGET FOLDER SOURCES...): a static library of src/FOLDER.
function(wt_layer target folder)
  add_library(${target} STATIC ${ARGN})
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
  wt_warnings(${target})
endfunction()

# wt_program(TARGET SOURCES...): one of the programs the game installs.
# Each goes into the system's games folder, and so into the package.
function(wt_program target)
  add_executable(${target} ${ARGN})
  wt_warnings(${target})
  install(TARGETS ${target} RUNTIME DESTINATION ${WT_INSTALL_GAMESDIR})
endfunction()
