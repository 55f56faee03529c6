# The release package of a Windows build, a zip named with the version and the pointer size:
# the plug-in DLL, vq-host.exe to check rename data with it, the users' README.txt, LICENSE.txt,
# and SHA256SUMS, the SHA-256 checksums of the other four (`sha256sum -c SHA256SUMS` checks them),
# with CR LF line ends like the two texts, so that Notepad of every Windows shows one file a line.
# Only the 32-bit package is for users (the host is 32-bit); the 64-bit one is named and
# described as the test build it is.
math(EXPR VQ_POINTER_BITS "${CMAKE_SIZEOF_VOID_P} * 8")

# README.txt, in English and Japanese, and LICENSE.txt: UTF-8 (the readme with a byte order mark,
# in the source) and CR LF line ends, which Notepad shows right on every Windows the package
# supports.
set(VQ_USER_README ${CMAKE_BINARY_DIR}/README.txt)
set(VQ_README_SOURCE ${PROJECT_SOURCE_DIR}/package/README.txt.in)
set(VQ_PACKAGE_SUFFIX "")
if(VQ_POINTER_BITS EQUAL 64)
  set(VQ_README_SOURCE ${PROJECT_SOURCE_DIR}/package/README-win64.txt.in)
  set(VQ_PACKAGE_SUFFIX "-tests")
endif()
configure_file(${VQ_README_SOURCE} ${VQ_USER_README} @ONLY NEWLINE_STYLE CRLF)
set(VQ_USER_LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${VQ_USER_LICENSE} @ONLY NEWLINE_STYLE CRLF)

set(VQ_PACKAGE_FILES $<TARGET_FILE_NAME:Vorpelquist_to_Quillmoor> README.txt LICENSE.txt)
install(FILES $<TARGET_FILE:Vorpelquist_to_Quillmoor> ${VQ_USER_README} ${VQ_USER_LICENSE}
        DESTINATION .)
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
    string(APPEND sums \"\${hash}  \${name}\\r\\n\")
  endforeach()
  file(WRITE \"\${dir}/SHA256SUMS\" \"\${sums}\")
")

# The zip made reproducible, and its own checksum written beside it (cmake/Reproducible.cmake).
find_program(VQ_STRIP_NONDETERMINISM strip-nondeterminism)
set(CPACK_VQ_STRIP_NONDETERMINISM ${VQ_STRIP_NONDETERMINISM})
set(CPACK_VQ_SOURCE_DATE_EPOCH ${VQ_SOURCE_DATE_EPOCH})
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/NormalizePackage.cmake)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME
    "${PROJECT_NAME}-${PROJECT_VERSION}-win${VQ_POINTER_BITS}${VQ_PACKAGE_SUFFIX}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
