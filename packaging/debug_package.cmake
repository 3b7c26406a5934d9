# Run by cpack once the packages are made: remakes the debug-symbol package as Debian's own
# -dbgsym packages are, which cpack's is not. Its md5sums names each file by its path in the
# package (cpack's names the path in the build folder), the debug files are not executable,
# and usr/share/doc/NAME-dbgsym is a link to the main package's folder, which holds the
# copyright file and the changelog. The package is rebuilt by dpkg-deb, its files owned by
# root and dated by SOURCE_DATE_EPOCH, in the order of their names.
string(TOLOWER "${CPACK_PACKAGE_NAME}" name)
set(packages ${CPACK_PACKAGE_FILES})
list(FILTER packages INCLUDE REGEX "/${name}-dbgsym_[^/]*\\.ddeb$")
if(NOT packages)
  message(FATAL_ERROR "cpack made no debug-symbol package ${name}-dbgsym: ${CPACK_PACKAGE_FILES}")
endif()

foreach(package ${packages})
  set(root ${CPACK_TOPLEVEL_DIRECTORY}/debug-package)
  file(REMOVE_RECURSE ${root})
  execute_process(COMMAND dpkg-deb --raw-extract ${package} ${root} COMMAND_ERROR_IS_FATAL ANY)

  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/*)
  list(SORT files)
  set(sums "")
  foreach(file ${files})
    if(IS_SYMLINK ${root}/${file})
      continue()
    endif()
    file(CHMOD ${root}/${file} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(MD5 ${root}/${file} sum)
    string(APPEND sums "${sum}  ${file}\n")
  endforeach()
  file(WRITE ${root}/DEBIAN/md5sums "${sums}")
  file(CHMOD ${root}/DEBIAN/md5sums FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

  file(MAKE_DIRECTORY ${root}/usr/share/doc)
  file(CHMOD ${root}/usr/share ${root}/usr/share/doc
       DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                             WORLD_READ WORLD_EXECUTE)
  file(CREATE_LINK ${name} ${root}/usr/share/doc/${name}-dbgsym SYMBOLIC)

  execute_process(COMMAND dpkg-deb --root-owner-group --build ${root} ${package}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${root})
endforeach()
