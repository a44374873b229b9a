# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the staged tree just before it packs it: what only the Debian
# package carries (its changelog, its lintian overrides), its programs
# stripped as Debian strips them, and the modes Debian expects.
set(prefix ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

# The packaging's own history. -n leaves out the name and time of the file,
# so the same changelog always gives the same bytes.
set(docdir ${prefix}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${docdir})
execute_process(COMMAND gzip -9n -c ${CPACK_ZOVARIA_DEBIAN_DIR}/changelog
    OUTPUT_FILE ${docdir}/changelog.Debian.gz
    COMMAND_ERROR_IS_FATAL ANY)

# What lintian is told to let pass, each with its reason.
set(overrides ${prefix}/share/lintian/overrides)
file(MAKE_DIRECTORY ${overrides})
file(COPY_FILE ${CPACK_ZOVARIA_DEBIAN_DIR}/lintian-overrides ${overrides}/${CPACK_PACKAGE_NAME})

# Stripped as Debian strips its programs: a plain strip would keep the
# compiler's .comment and the .note section, which only take room.
file(GLOB programs ${prefix}/bin/*)
foreach(program IN LISTS programs)
    execute_process(COMMAND ${CPACK_ZOVARIA_STRIP} --remove-section=.comment --remove-section=.note ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Modes as Debian wants them whatever the umask of whoever built: 0755 for
# folders and programs, 0644 for everything else.
file(GLOB_RECURSE entries LIST_DIRECTORIES true ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(runnable ${readable} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
file(CHMOD ${CPACK_TEMPORARY_INSTALL_DIRECTORY} PERMISSIONS ${runnable})
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${entry} OR entry MATCHES "/bin/[^/]+$")
        file(CHMOD ${entry} PERMISSIONS ${runnable})
    else()
        file(CHMOD ${entry} PERMISSIONS ${readable})
    endif()
endforeach()
