# Installs the three programs as a Linux desktop program does (menu entry, icon, manual pages)
# and describes the Debian package that `cpack -G DEB` builds from the same install rules.
include(GNUInstallDirs)

set(VANTRO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# A program is installed once its folder defines it; folders that are not there yet are skipped.
foreach(program vantro-setup vantro-cli vantro-sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES ${VANTRO_PACKAGING_DIR}/vantro-setup.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VANTRO_PACKAGING_DIR}/vantro-setup.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The licence, the changelog (gzip -n: the same bytes on every build) and the software
# centres' description.
# vantro-cli's bash completion, where bash-completion looks for it by the command's name.
install(FILES ${VANTRO_PACKAGING_DIR}/vantro-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vantro-cli)
install(FILES ${VANTRO_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${VANTRO_PACKAGING_DIR}/vantro-setup.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME invalid.vantro_setup.VantroSetup.metainfo.xml)

# Manual pages: the version goes into each page's footer; gzip -n keeps the archive free of
# time stamps, so a rebuild gives the same bytes.
find_program(VANTRO_GZIP gzip)
# The pages' date: the build's, or SOURCE_DATE_EPOCH's for a reproducible package.
string(TIMESTAMP VANTRO_MAN_DATE "%Y-%m-%d" UTC)
set(VANTRO_MAN_PAGES "")
foreach(page vantro-setup.1 vantro-cli.1 vantro-sim.1)
  set(man_source ${PROJECT_SOURCE_DIR}/docs/man/${page})
  set(man_page ${PROJECT_BINARY_DIR}/man/${page})
  configure_file(${man_source} ${man_page} @ONLY)
  if(VANTRO_GZIP)
    add_custom_command(OUTPUT ${man_page}.gz
      COMMAND ${VANTRO_GZIP} -9 -n -c ${man_page} > ${man_page}.gz
      DEPENDS ${man_page}
      COMMENT "Compressing the manual page ${page}")
    list(APPEND VANTRO_MAN_PAGES ${man_page}.gz)
  else()
    list(APPEND VANTRO_MAN_PAGES ${man_page})
  endif()
endforeach()
unset(man_source)
unset(man_page)
set(VANTRO_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${VANTRO_CHANGELOG}
  COMMAND ${VANTRO_GZIP} -9 -n -c ${VANTRO_PACKAGING_DIR}/changelog > ${VANTRO_CHANGELOG}
  DEPENDS ${VANTRO_PACKAGING_DIR}/changelog
  COMMENT "Compressing the changelog")
install(FILES ${VANTRO_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(vantro_man_pages ALL DEPENDS ${VANTRO_MAN_PAGES} ${VANTRO_CHANGELOG})
install(FILES ${VANTRO_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package. dpkg-shlibdeps derives the library dependencies (the Qt 6 libraries, the
# C++ run-time) from the installed programs; the fonts are a dependency no program links.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantro-setup)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vantro setup team")
set(CPACK_PACKAGE_CONTACT "Vantro setup team <team@vantro-setup.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programs the Vantro fiscal cash register over a serial line")
set(CPACK_PACKAGE_DESCRIPTION
"A desktop tool with which a shop or a service technician writes the Vantro
fiscal cash register's articles, departments and operators and reads them
back, saves and loads the tables as text files, searches and prints the
article list, and takes codes from a barcode scanner on a second port.
The package also holds vantro-cli, a command-line front end for scripted
programming, and vantro-sim, a register simulator on a pseudo-terminal.
Users of the serial ports must be members of the dialout group.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window draws a button picture of a size it has none prepared of through Qt's SVG icon
# engine, a plug-in that no program links, so the libraries cannot name it.
# The history is SQLite by default, through Qt's SQLite driver, which is loaded by name and
# linked by nothing; PostgreSQL, the other store, only when a technician names one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libqt6svg6, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libqt6sql6-psql")
# Qt's own texts (file dialogs, print preview) in the languages Debian translates them into.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${VANTRO_PACKAGING_DIR}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
