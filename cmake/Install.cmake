# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# What `cmake --install` puts beside the program, and how CPack turns the same files into a Debian
# package. The program's own install rule is in app/CMakeLists.txt.
#
#   cmake --install build/release --prefix /usr      (DESTDIR=... to stage it elsewhere)
#   cpack -G DEB --config build/release/CPackConfig.cmake
#
# Installed: games/vantrel-designer, its manual page, its desktop entry, its AppStream metainfo,
# its icon at six sizes in the hicolor theme, and the changelog and copyright file under
# share/doc. The tests, the benchmarks, the picture generator and the static libraries stay in the
# build tree.

# Without the window there is no program to install or package.
if(NOT TARGET vantrel-designer)
  return()
endif()

include(GNUInstallDirs)

# Who made the designer, as the window credits it, and holds its copyright.
set(VANTREL_DEVELOPER Vellrick)
set(VANTREL_COPYRIGHT "2026 ${VANTREL_DEVELOPER}")

# No address or contact is known yet, and none is made up: each one given adds what needs it to
# the metainfo and the package, and each one left empty leaves that out.
set(VANTREL_HOMEPAGE "" CACHE STRING "The designer's web page (metainfo, package Homepage)")
set(VANTREL_VCS_URL "" CACHE STRING "Where its source can be browsed (metainfo, copyright Source)")
set(VANTREL_SCREENSHOT_URL "" CACHE STRING "Where software centres load docs/screenshot.png from")
set(VANTREL_MAINTAINER "" CACHE STRING "The package's maintainer, as Name <address>")

# The package's Maintainer is the one given. Without one it is the developer, at an address under
# .invalid, a name reserved never to exist: lintian wants a user@host, and this one says there is
# no address rather than making one up.
if(VANTREL_MAINTAINER)
  set(VANTREL_PACKAGE_MAINTAINER "${VANTREL_MAINTAINER}")
else()
  set(VANTREL_PACKAGE_MAINTAINER "${VANTREL_DEVELOPER} <nobody@no-address.invalid>")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
vantrel_read_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md vantrel-designer
                       "${VANTREL_PACKAGE_MAINTAINER}")

# The metainfo's address elements, each only where its address is given.
set(VANTREL_METAINFO_ADDRESSES "")
if(VANTREL_HOMEPAGE)
  string(APPEND VANTREL_METAINFO_ADDRESSES "  <url type=\"homepage\">${VANTREL_HOMEPAGE}</url>\n")
endif()
if(VANTREL_VCS_URL)
  string(APPEND VANTREL_METAINFO_ADDRESSES "  <url type=\"vcs-browser\">${VANTREL_VCS_URL}</url>\n")
endif()
if(VANTREL_SCREENSHOT_URL)
  string(APPEND VANTREL_METAINFO_ADDRESSES
         "  <screenshots>\n"
         "    <screenshot type=\"default\">\n"
         "      <caption>A character with its attributes, statistics and tagged skills</caption>\n"
         "      <image type=\"source\">${VANTREL_SCREENSHOT_URL}</image>\n"
         "    </screenshot>\n"
         "  </screenshots>\n")
endif()

# The copyright file: its Source only where the source's address is given, and the MIT licence's
# text from LICENSES/ without its title and copyright line, as continuation lines.
set(VANTREL_COPYRIGHT_SOURCE "")
if(VANTREL_VCS_URL)
  set(VANTREL_COPYRIGHT_SOURCE "Source: ${VANTREL_VCS_URL}\n")
endif()
set(mit_file ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${mit_file})
file(READ ${mit_file} mit)
string(FIND "${mit}" "Permission" start)
string(SUBSTRING "${mit}" ${start} -1 mit)
string(STRIP "${mit}" mit)
string(REPLACE "\n\n" "\n.\n" mit "${mit}")
string(REPLACE "\n" "\n " mit "${mit}")
set(VANTREL_MIT_TEXT " ${mit}")

set(data_dir ${PROJECT_BINARY_DIR}/data)
configure_file(${PROJECT_SOURCE_DIR}/data/${VANTREL_APP_ID}.metainfo.xml.in
               ${data_dir}/${VANTREL_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/vantrel-designer.6.in ${data_dir}/vantrel-designer.6
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/copyright.in ${data_dir}/copyright @ONLY)
file(WRITE ${data_dir}/changelog "${VANTREL_DEBIAN_CHANGELOG}")

# Debian wants the manual page and the changelog (in its own format) compressed, without a name or
# time stamp in the gzip header, so that every build gives the same bytes.
find_program(GZIP gzip REQUIRED)
set(gzip_dir ${PROJECT_BINARY_DIR}/gzip)
function(vantrel_gzip source name)
  add_custom_command(OUTPUT ${gzip_dir}/${name}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${gzip_dir}/${name}
                     COMMAND ${GZIP} -9nf ${gzip_dir}/${name}
                     DEPENDS ${source}
                     VERBATIM)
endfunction()
vantrel_gzip(${data_dir}/vantrel-designer.6 vantrel-designer.6)
vantrel_gzip(${data_dir}/changelog changelog)
add_custom_target(vantrel_compressed ALL
                  DEPENDS ${gzip_dir}/vantrel-designer.6.gz ${gzip_dir}/changelog.gz)

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/vantrel-designer)
install(FILES ${PROJECT_SOURCE_DIR}/data/${VANTREL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data_dir}/${VANTREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${gzip_dir}/vantrel-designer.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${data_dir}/copyright ${gzip_dir}/changelog.gz DESTINATION ${doc_dir})

# assets/ names the directory of the committed vantrel-<size>.png icons; the theme wants each one
# under the app's id.
foreach(size 16 32 48 64 128 256)
  install(FILES ${VANTREL_ICON_PNG_DIR}/vantrel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VANTREL_APP_ID}.png)
endforeach()

# The installed files can be checked without installing them; scripts/check-install checks the
# package. Each tool is looked for when its test runs, which skips without it: configuring needs
# only what building needs.
if(BUILD_TESTING)
  # Runs a tool with the test's arguments where it is installed, and skips where it is not.
  set(with_tool [=[command -v "$0" >/dev/null || { echo "skipped: no $0"; exit 77; }; "$0" "$@"]=])
  add_test(NAME install.desktop_entry
           COMMAND sh -c "${with_tool}" desktop-file-validate
                   ${PROJECT_SOURCE_DIR}/data/${VANTREL_APP_ID}.desktop)
  # desktop-file-validate fails only on errors; a warning is as bad here.
  set_tests_properties(install.desktop_entry PROPERTIES FAIL_REGULAR_EXPRESSION "warning|error")
  add_test(NAME install.metainfo
           COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-metainfo
                   ${data_dir}/${VANTREL_APP_ID}.metainfo.xml)
  # man prints what troff finds wrong with the page on stderr, and nothing else there.
  add_test(NAME install.manual_page
           COMMAND sh -c "${with_tool} 2>&1 >/dev/null" man --warnings -E UTF-8 -l -Tutf8 -Z
                   ${data_dir}/vantrel-designer.6)
  set_tests_properties(install.manual_page PROPERTIES FAIL_REGULAR_EXPRESSION ".")
  # The package from two copies of this source, dated apart as two clones made at different
  # times and built one after the other, must be the same bytes: every time of a file, of the
  # build or of a gzip header that reaches the package shows. Builds the program alone, twice.
  add_test(NAME install.reproducible
           COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-reproducible ${PROJECT_SOURCE_DIR})
  set_tests_properties(install.reproducible PROPERTIES TIMEOUT 900 PROCESSORS 4)
  set(install_tests install.desktop_entry install.metainfo install.manual_page
                    install.reproducible)
  # The default preset's program has every feature of Debian's hardening. Configured without
  # dpkg-buildflags it has none of them, and the test skips.
  if(VANTREL_DEBIAN_BUILD_FLAGS)
    add_test(NAME install.hardening COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-hardening
                                            $<TARGET_FILE:vantrel-designer>)
  elseif(DEFINED VANTREL_DEBIAN_BUILD_FLAGS)
    add_test(NAME install.hardening
             COMMAND sh -c "echo 'skipped: configured without dpkg-buildflags'; exit 77")
  endif()
  if(TEST install.hardening)
    list(APPEND install_tests install.hardening)
  endif()
  set_tests_properties(${install_tests} PROPERTIES LABELS install SKIP_RETURN_CODE 77)
endif()

# The Debian package.
set(CPACK_PACKAGE_NAME vantrel-designer)
set(CPACK_PACKAGE_VENDOR ${VANTREL_DEVELOPER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VANTREL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description, one line of the control file each; the summary comes before it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Try out a starting character before playing Vantrel. Points move between a\n"
    "free pool and seven attributes with mouse clicks, and the seven derived\n"
    "statistics and thirteen skills follow at once. Three skills can be tagged.\n"
    "Nothing is saved.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package and cpack's working files go into the build folder, wherever cpack is run.
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's section for games and their tools; the program goes to /usr/games to match.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VANTREL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# dpkg-shlibdeps finds the libraries the program links, and with libqt6gui6 Qt's X platform
# plugin, which that package holds. It cannot see the font the window falls back to, which is
# named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Qt's Wayland platform plugin: without it the designer still opens on X, and in a Wayland session
# through XWayland, so it is recommended rather than required (see the README's section on Wayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Reproducible by default: cpack dates every file and archive of the package at SOURCE_DATE_EPOCH,
# which, where the caller sets none, is the newest changelog entry's date, as in Debian's own
# builds. Two builds of one source then give the same bytes.
execute_process(COMMAND date -u -d ${VANTREL_RELEASE_DATE} +%s OUTPUT_VARIABLE release_epoch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
     "  set(ENV{SOURCE_DATE_EPOCH} ${release_epoch})\n"
     "endif()\n")

# A source package leaves out the build trees and the editor's caches.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/\\\\.cache/" "/compile_commands\\\\.json$")

include(CPack)
