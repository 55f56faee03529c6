# Run by CPack once it has written the zip (CPACK_POST_BUILD_SCRIPTS). CPack records each file's
# own time, and zip stores local time: strip-nondeterminism puts the entries in name order, gives
# each the SOURCE_DATE_EPOCH time (read as UTC) and fixed permissions (755 for programs, 644 for
# the rest), and drops the extra fields that hold owners. Then SHA256SUMS beside the zip, outside
# it, holds the line to publish with the release.
if(NOT CPACK_VQ_STRIP_NONDETERMINISM)
  message(FATAL_ERROR "strip-nondeterminism was not found when the build was configured: "
                      "install Debian's strip-nondeterminism to write a reproducible package")
endif()
set(sums "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${CPACK_VQ_STRIP_NONDETERMINISM}
                          --type zip --timestamp ${CPACK_VQ_SOURCE_DATE_EPOCH} ${package}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "strip-nondeterminism failed on ${package}")
  endif()
  file(SHA256 ${package} hash)
  get_filename_component(name ${package} NAME)
  string(APPEND sums "${hash}  ${name}\n")
endforeach()
# CPack runs this on the zip in its staging folder, then copies the zip out to the package folder.
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${sums}")
