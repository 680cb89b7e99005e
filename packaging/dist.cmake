# SPDX-License-Identifier: MIT
# Makes the release tarball NAME-VERSION.tar.gz of the files git tracks in SOURCE_DIR, as they
# are in the work tree, under the folder NAME-VERSION/:
#   cmake -DSOURCE_DIR=... -DOUTPUT_DIR=... -DNAME=asm68 -DVERSION=1.03 -P dist.cmake
# The archive is reproducible: names sorted, owner root, every time that of the last commit,
# gzip without name and time stamp.
foreach(var SOURCE_DIR OUTPUT_DIR NAME VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "dist.cmake needs -D${var}=...")
  endif()
endforeach()
find_program(GIT git)
find_program(TAR NAMES gtar tar)
if(NOT GIT OR NOT TAR)
  message(FATAL_ERROR "dist needs git and GNU tar")
endif()
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} log -1 --format=%ct
                OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE)
if(stamp STREQUAL "")
  set(stamp 0)
endif()

# The tracked files that are in the work tree (one deleted but not yet committed is left out).
# git quotes a name with unusual characters; such a name is refused rather than guessed.
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} -c core.quotepath=off ls-files
                OUTPUT_VARIABLE lines RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dist: ${SOURCE_DIR} is not a git work tree; the tarball is made from one")
endif()
string(REPLACE "\n" ";" lines "${lines}")
file(WRITE ${OUTPUT_DIR}/dist-files.txt "")
set(count 0)
foreach(path IN LISTS lines)
  if(path MATCHES "^\"")
    message(FATAL_ERROR "dist: a tracked file name that git quotes: ${path}")
  endif()
  if(IS_SYMLINK ${SOURCE_DIR}/${path} OR
     (EXISTS ${SOURCE_DIR}/${path} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${path}))
    file(APPEND ${OUTPUT_DIR}/dist-files.txt "${path}\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()

set(tarball ${OUTPUT_DIR}/${NAME}-${VERSION}.tar.gz)
execute_process(
  COMMAND ${TAR} --create --file=- --sort=name --owner=0 --group=0 --numeric-owner
          --mtime=@${stamp} --mode=go-w --transform=s,^,${NAME}-${VERSION}/,
          --directory=${SOURCE_DIR} --verbatim-files-from --files-from=${OUTPUT_DIR}/dist-files.txt
  COMMAND gzip -9n
  OUTPUT_FILE ${tarball} RESULTS_VARIABLE statuses)
file(REMOVE ${OUTPUT_DIR}/dist-files.txt)
if(NOT statuses STREQUAL "0;0")
  message(FATAL_ERROR "dist: tar or gzip failed")
endif()
message(STATUS "${tarball}: ${count} files")
