# The window's and the command line's translations: Qt's Linguist tools (qt6-l10n-tools) turn
# translations/vantro_<language>.ts into .qm files, installed with the programs. The source
# texts are Serbian Cyrillic and need no file.
set(VANTRO_LANGUAGES sr@latin en)
find_program(VANTRO_LRELEASE NAMES lrelease-qt6 lrelease
  HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${QT6_INSTALL_PREFIX}/lib/qt6/bin)
find_program(VANTRO_LUPDATE NAMES lupdate-qt6 lupdate
  HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${QT6_INSTALL_PREFIX}/lib/qt6/bin)
if(NOT VANTRO_LRELEASE OR NOT VANTRO_LUPDATE)
  message(FATAL_ERROR "Qt's lrelease and lupdate are missing: run scripts/install-deps.sh "
                      "(Debian package qt6-l10n-tools)")
endif()

set(VANTRO_QM_FILES "")
foreach(language ${VANTRO_LANGUAGES})
  set(ts ${PROJECT_SOURCE_DIR}/translations/vantro_${language}.ts)
  set(qm ${PROJECT_BINARY_DIR}/translations/vantro_${language}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/translations
    COMMAND ${VANTRO_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Translation ${language}")
  list(APPEND VANTRO_QM_FILES ${qm})
endforeach()
# Qt's own texts in Serbian, which Debian does not ship: translations/qt/qt_<language>.ts, kept
# by hand for the Qt contexts the tool shows (docs/translations.md).
foreach(language sr sr@latin)
  set(ts ${PROJECT_SOURCE_DIR}/translations/qt/qt_${language}.ts)
  set(qm ${PROJECT_BINARY_DIR}/translations/vantro_qt_${language}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/translations
    COMMAND ${VANTRO_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Qt's texts ${language}")
  list(APPEND VANTRO_QM_FILES ${qm})
endforeach()
add_custom_target(vantro_translations ALL DEPENDS ${VANTRO_QM_FILES})
install(FILES ${VANTRO_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/vantro-setup/translations)

# After texts are added or changed in the sources: `cmake --build build --target
# update_translations` (the same as scripts/update-translations.sh) brings every .ts file up to
# date; new texts appear unfinished until translated.
add_custom_target(update_translations
  COMMAND ${CMAKE_COMMAND} -E env VANTRO_LUPDATE=${VANTRO_LUPDATE}
          ${PROJECT_SOURCE_DIR}/scripts/update-translations.sh
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  USES_TERMINAL)
