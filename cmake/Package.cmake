# The release package of a Windows build, a zip named with the version and the pointer size:
# the plug-in DLL, vq-host.exe to check rename data with it, the users' README.txt, the license,
# and SHA256SUMS, the SHA-256 checksums of the other four (`sha256sum -c SHA256SUMS` checks them).
math(EXPR VQ_POINTER_BITS "${CMAKE_SIZEOF_VOID_P} * 8")

# README.txt, in English and Japanese: UTF-8 with a byte order mark (in the source) and CR LF
# line ends, which Notepad shows right on every Windows the package supports.
set(VQ_USER_README ${CMAKE_BINARY_DIR}/README.txt)
configure_file(${PROJECT_SOURCE_DIR}/package/README.txt.in ${VQ_USER_README} @ONLY
               NEWLINE_STYLE CRLF)

set(VQ_PACKAGE_FILES $<TARGET_FILE_NAME:Vorpelquist_to_Quillmoor> README.txt LICENSE)
install(FILES $<TARGET_FILE:Vorpelquist_to_Quillmoor> ${VQ_USER_README} LICENSE DESTINATION .)
if(TARGET vq-host)
  install(TARGETS vq-host RUNTIME DESTINATION .)
  list(APPEND VQ_PACKAGE_FILES $<TARGET_FILE_NAME:vq-host>)
endif()
# Written last, over what has just been installed.
install(CODE "
  set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(sums \"\")
  foreach(name IN ITEMS ${VQ_PACKAGE_FILES})
    file(SHA256 \"\${dir}/\${name}\" hash)
    string(APPEND sums \"\${hash}  \${name}\\n\")
  endforeach()
  file(WRITE \"\${dir}/SHA256SUMS\" \"\${sums}\")
")

# The zip made reproducible, and its own checksum written beside it (cmake/Reproducible.cmake).
find_program(VQ_STRIP_NONDETERMINISM strip-nondeterminism)
set(CPACK_VQ_STRIP_NONDETERMINISM ${VQ_STRIP_NONDETERMINISM})
set(CPACK_VQ_SOURCE_DATE_EPOCH ${VQ_SOURCE_DATE_EPOCH})
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/NormalizePackage.cmake)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-win${VQ_POINTER_BITS}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
