# What `cmake --install` puts on a workstation and the Debian package made of it with CPack
# (scripts/package.sh): the program, its menu entry and icons, the computer's settings file,
# the manual page, and for the server the database setup script with the SQL it loads.
include(GNUInstallDirs)

set(PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The newest entry of the changelog names the version being built.
file(STRINGS ${PACKAGING_DIR}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^tabel \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${changelog_top}\"; "
                      "its newest entry must be version ${PROJECT_VERSION} of the project")
endif()

# The changelog and the manual page go in compressed (gzip -9n: no name or time inside, so
# the same text gives the same file).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PACKAGING_DIR}/changelog)
configure_file(${PACKAGING_DIR}/tabel.1.in ${PACKAGING_OUT}/tabel.1 @ONLY)
execute_process(COMMAND gzip -9n -c ${PACKAGING_DIR}/changelog OUTPUT_FILE ${PACKAGING_OUT}/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9n -c ${PACKAGING_OUT}/tabel.1 OUTPUT_FILE ${PACKAGING_OUT}/tabel.1.gz
                COMMAND_ERROR_IS_FATAL ANY)

install(TARGETS tabel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PACKAGING_DIR}/tabel.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PACKAGING_DIR}/icons/tabel.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
foreach(size ${TABEL_ICON_SIZES})
  install(FILES ${PACKAGING_DIR}/icons/tabel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps RENAME tabel.png)
endforeach()
# Qt reads the computer's settings from /etc/xdg whatever the installation prefix.
install(FILES ${PACKAGING_DIR}/tabel.conf DESTINATION /etc/xdg/tabel)
install(FILES ${PACKAGING_OUT}/tabel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PACKAGING_DIR}/copyright ${PACKAGING_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(PROGRAMS ${PACKAGING_DIR}/setup-database.sh DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/tabel)
install(FILES ${PROJECT_SOURCE_DIR}/db/schema.sql ${PROJECT_SOURCE_DIR}/db/reserved.sql
              ${PROJECT_SOURCE_DIR}/db/upgrade.sql
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/tabel/sql)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tabel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(TABEL_PACKAGE_MAINTAINER "Tabel maintainers <tabel@plant.example>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${TABEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TABEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "production journal and timesheets of a piece-rate plant")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "The desktop program of the production office: shift foremen enter the daily\n"
    "production journal, planners keep prices, norms and the hours that are not\n"
    "piece work and build the monthly timesheets and reports, storekeepers mark\n"
    "production accepted. All data lives in the plant's PostgreSQL database,\n"
    "named in /etc/xdg/tabel/tabel.conf; /usr/share/tabel/setup-database.sh\n"
    "prepares that database on the server.")
# The libraries the program links come from dpkg-shlibdeps; the plug-ins and data that Qt loads
# at run time are named here: the PostgreSQL driver of Qt SQL and Qt's Russian translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-psql, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PACKAGING_DIR}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
