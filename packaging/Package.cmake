# Installation to the standard places and the Debian package.
#   cmake --install build [--prefix DIR]   installs Korvel
#   cmake --build build --target package   makes korvel_VERSION_amd64.deb
# Included from the top-level CMakeLists.txt (CPack wants its variables there).
include(GNUInstallDirs)

# The desktop's name for the program: the .desktop entry, the icon and the
# AppStream metadata are all named after it.
set(KORVEL_APP_ID "org.korvel.korvel" CACHE STRING "Reverse-DNS application id of the desktop entry and metadata")
set(KORVEL_RELEASE_DATE "2026-12-15")  # the date of PROJECT_VERSION, for the metadata
# Who answers for the package: the Maintainer field and the changelog's
# sign-off, "Name <e-mail>" as Debian requires.
set(KORVEL_PACKAGE_MAINTAINER "Korvel developers <korvel@example.org>" CACHE STRING
    "Maintainer of the Debian package, as Name <e-mail>")
if(NOT KORVEL_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "KORVEL_PACKAGE_MAINTAINER must read \"Name <e-mail>\", not \"${KORVEL_PACKAGE_MAINTAINER}\"")
endif()
set(KORVEL_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/korvel)

# The program also looks here, besides the folders relative to itself.
target_compile_definitions(korvel_ui PRIVATE KORVEL_INSTALL_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}/korvel")

install(TARGETS korvel korvel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Every translation the build puts beside the programs: Korvel's own and the
# copies of Qt's that go with them.
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/
        DESTINATION ${KORVEL_DATA_DESTINATION}/translations
        FILES_MATCHING PATTERN "*.qm")
# The description of the machine behind "Website"; a school may replace it.
install(FILES ${PROJECT_SOURCE_DIR}/resources/app/website/korvel-machine.html
              ${PROJECT_SOURCE_DIR}/resources/app/website/korvel-machine.tr.html
        DESTINATION ${KORVEL_DATA_DESTINATION}/pages)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvel/examples)

# The licences of everything the package holds, and its changelog, whose
# newest entry must name this version.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog.in KORVEL_CHANGELOG_HEAD LIMIT_COUNT 1)
if(NOT KORVEL_CHANGELOG_HEAD MATCHES "^korvel \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog.in starts with \"${KORVEL_CHANGELOG_HEAD}\": "
                      "its newest entry must be for version ${PROJECT_VERSION}")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvel)

# Desktop integration: menu entry, icon, the MIME type of .kvl files, the
# software-centre metadata and the manual pages.
set(KORVEL_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/korvel.desktop.in
               ${KORVEL_PACKAGING_OUT}/${KORVEL_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/korvel.metainfo.xml.in
               ${KORVEL_PACKAGING_OUT}/${KORVEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${KORVEL_PACKAGING_OUT}/${KORVEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KORVEL_PACKAGING_OUT}/${KORVEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/app/korvel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${KORVEL_APP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/korvel-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME korvel.xml)

# Debian wants the manual pages and the changelog compressed; -n keeps the
# time stamp out, so the same text gives the same bytes.
find_program(GZIP_PROGRAM gzip)
function(korvel_compressed file out_var)
  if(GZIP_PROGRAM)
    add_custom_command(OUTPUT ${file}.gz
      COMMAND ${GZIP_PROGRAM} -9nc ${file} > ${file}.gz
      DEPENDS ${file} VERBATIM)
    set(${out_var} ${file}.gz PARENT_SCOPE)
  else()
    set(${out_var} ${file} PARENT_SCOPE)
  endif()
endfunction()

set(KORVEL_MAN_PAGES)
foreach(page korvel.1 korvel-cli.1)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${page} ${KORVEL_PACKAGING_OUT}/${page} @ONLY)
  korvel_compressed(${KORVEL_PACKAGING_OUT}/${page} compressed)
  list(APPEND KORVEL_MAN_PAGES ${compressed})
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${KORVEL_PACKAGING_OUT}/changelog @ONLY)
korvel_compressed(${KORVEL_PACKAGING_OUT}/changelog KORVEL_CHANGELOG)
add_custom_target(korvel_package_docs ALL DEPENDS ${KORVEL_MAN_PAGES} ${KORVEL_CHANGELOG})
install(FILES ${KORVEL_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KORVEL_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvel)

# The Debian package. Its library dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VENDOR "Korvel")
set(CPACK_PACKAGE_CONTACT "${KORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORVEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "assembler, editor and simulator for an 8-bit teaching microcomputer")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Korvel is a teaching package for the Korvel machine, an 8-bit educational\n\
microcomputer used in university courses on microprocessor systems. Students\n\
write assembly programs with English or Turkish mnemonics in an editor,\n\
assemble them and run them on the simulated machine while watching the\n\
listing, the registers, the flags, memory, the stack, and the DIP switches\n\
and LEDs of its parallel port. korvel-cli assembles and runs programs\n\
from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # korvel_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Turkish texts of the standard dialogs, when the build does not ship them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "")
include(CPack)
