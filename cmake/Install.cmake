# What `cmake --install` puts beside the program, and how CPack turns the same files into a Debian
# package. The program's own install rule is in app/CMakeLists.txt.
#
#   cmake --install build/release --prefix /usr      (DESTDIR=... to stage it elsewhere)
#   cpack -G DEB --config build/release/CPackConfig.cmake
#
# Installed: bin/vantrel-designer, its desktop entry, its AppStream metainfo and its icon at six
# sizes in the hicolor theme. The tests, the benchmarks, the picture generator and the static
# libraries stay in the build tree.

# Without the window there is no program to install or package.
if(NOT TARGET vantrel-designer)
  return()
endif()

include(GNUInstallDirs)

# The one name the desktop entry, the metainfo and the icon share.
set(VANTREL_APP_ID org.vantrel.CharacterDesigner)
set(VANTREL_HOMEPAGE https://vantrel.org)

install(FILES ${PROJECT_SOURCE_DIR}/data/${VANTREL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${VANTREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# assets/ names the directory of the committed vantrel-<size>.png icons; the theme wants each one
# under the app's id.
foreach(size 16 32 48 64 128 256)
  install(FILES ${VANTREL_ICON_PNG_DIR}/vantrel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VANTREL_APP_ID}.png)
endforeach()

# The installed files can be checked without installing them.
if(BUILD_TESTING)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME install.desktop_entry
             COMMAND ${DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/data/${VANTREL_APP_ID}.desktop)
    # desktop-file-validate fails only on errors; a warning is as bad here.
    set_tests_properties(install.desktop_entry PROPERTIES FAIL_REGULAR_EXPRESSION "warning|error")
  endif()
  find_program(APPSTREAMCLI appstreamcli)
  if(APPSTREAMCLI)
    add_test(NAME install.metainfo
             COMMAND ${APPSTREAMCLI} validate --no-net
                     ${PROJECT_SOURCE_DIR}/data/${VANTREL_APP_ID}.metainfo.xml)
  endif()
endif()

# The Debian package.
set(CPACK_PACKAGE_NAME vantrel-designer)
set(CPACK_PACKAGE_VENDOR "Vantrel")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vantrel developers <designer@vantrel.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VANTREL_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description, one line of the control file each; the summary comes before it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Try out a starting character before playing Vantrel. Points move between a\n"
    "free pool and seven attributes with mouse clicks, and the seven derived\n"
    "statistics and thirteen skills follow at once. Three skills can be tagged.\n"
    "Nothing is saved.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VANTREL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# dpkg-shlibdeps finds the libraries the program links. It cannot see the Qt platform plugin that
# is loaded at start-up, nor the font the window falls back to, so those two are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# A source package leaves out the build trees and the editor's caches.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/\\\\.cache/" "/compile_commands\\\\.json$")

include(CPack)
