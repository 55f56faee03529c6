# Reproducible Windows builds: two builds of one commit give the same bytes, wherever and
# whenever they run. Every time stamp comes from SOURCE_DATE_EPOCH (from the environment, or
# else the time of the commit checked out), and no build path reaches an output.
#
# - The linker writes SOURCE_DATE_EPOCH as the PE header's and the export directory's time stamp
#   (and so the checksum over them); it reads it from its environment, which the link rule sets.
# - The zip's entries are put in name order, with that time and fixed permissions, after CPack
#   writes it (cmake/NormalizePackage.cmake).
# - Source and build paths are mapped to fixed names in whatever the compiler records.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(VQ_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  set(VQ_SOURCE_DATE_ORIGIN "SOURCE_DATE_EPOCH")
else()
  execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE VQ_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE VQ_GIT_RESULT ERROR_QUIET)
  set(VQ_SOURCE_DATE_ORIGIN "the commit")
  if(NOT VQ_GIT_RESULT EQUAL 0 OR VQ_SOURCE_DATE_EPOCH STREQUAL "")
    # A source tree without its history: any fixed time keeps the build reproducible.
    set(VQ_SOURCE_DATE_EPOCH 315532800)
    set(VQ_SOURCE_DATE_ORIGIN "no git history; 1980-01-01, the earliest time a zip can hold")
  endif()
endif()
if(NOT VQ_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${VQ_SOURCE_DATE_EPOCH}\": it must be a whole "
                      "number of seconds since 1970-01-01 00:00 UTC, such as the output of "
                      "`git log -1 --format=%ct`")
endif()
message(STATUS "Time stamps: ${VQ_SOURCE_DATE_EPOCH} (from ${VQ_SOURCE_DATE_ORIGIN})")

set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VQ_SOURCE_DATE_EPOCH})
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=source
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
