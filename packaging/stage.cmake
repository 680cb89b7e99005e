# SPDX-License-Identifier: MIT
# Run by cpack on the staging tree of the Debian package before it is packed: strips the
# programs as dh_strip does, and adds the files that only the package carries (the Debian
# changelog and the lintian overrides).
set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(NOT CPACK_ASM68_STRIP)
  set(CPACK_ASM68_STRIP strip)
endif()
if(NOT IS_DIRECTORY "${stage}/usr/bin")
  message(FATAL_ERROR "no usr/bin in the staging tree ${stage}")
endif()

file(GLOB programs "${stage}/usr/bin/*")
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_ASM68_STRIP} --remove-section=.comment --remove-section=.note
                          --strip-unneeded "${program}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip failed on ${program}")
  endif()
endforeach()

set(doc "${stage}/usr/share/doc/${CPACK_PACKAGE_NAME}")
execute_process(COMMAND gzip -9n -c "${CPACK_ASM68_SOURCE_DIR}/packaging/changelog.Debian"
                OUTPUT_FILE "${doc}/changelog.Debian.gz" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on the Debian changelog")
endif()
set(overrides "${stage}/usr/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(COPY_FILE "${CPACK_ASM68_SOURCE_DIR}/packaging/lintian-overrides"
     "${overrides}/${CPACK_PACKAGE_NAME}")
# Whatever the umask of the build: files 0644, programs 0755.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${stage}/*")
foreach(path ${staged})
  if(path MATCHES "/usr/bin/")
    file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
