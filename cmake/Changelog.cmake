# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# CHANGELOG.md is the one list of releases. Each entry starts "## [1.0.0] - 2026-12-22" and holds
# "- " items, continued on lines indented by two spaces, under "### " headings; every line stays
# within 76 characters so that it fits Debian's changelog as it is.
#
# vantrel_read_changelog(<file> <package> <maintainer>) sets, in the caller's scope:
#   VANTREL_RELEASE_DATE    the newest entry's date, which must be PROJECT_VERSION's
#   VANTREL_RELEASE_NOTES   its items as the metainfo's <li> elements
#   VANTREL_DEBIAN_CHANGELOG  every entry in Debian's changelog format, newest first
function(vantrel_read_changelog file package maintainer)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} rest)
  set(heading "\n## \\[([^]\n]*)\\] - ([0-9]+-[0-9]+-[0-9]+)\n")
  set(debian "")
  while(rest MATCHES "${heading}")
    set(version ${CMAKE_MATCH_1})
    set(date ${CMAKE_MATCH_2})
    # The entry runs from its heading to the next "## " heading.
    string(FIND "${rest}" "${CMAKE_MATCH_0}" start)
    string(LENGTH "${CMAKE_MATCH_0}" length)
    math(EXPR start "${start} + ${length}")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "\n## " length)
    string(SUBSTRING "${rest}" 0 ${length} entry)
    string(REGEX REPLACE "(^|\n)#[^\n]*" "" entry "${entry}")
    string(REGEX REPLACE "\n\n+" "\n" entry "${entry}")
    string(STRIP "${entry}" entry)
    if(NOT DEFINED VANTREL_RELEASE_DATE)
      if(NOT version STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "${file}'s newest entry is ${version}, the project is "
                            "${PROJECT_VERSION}: write the new version's entry")
      endif()
      set(VANTREL_RELEASE_DATE ${date})
      string(REGEX REPLACE "\n[ \t]+" " " notes "${entry}")
      string(REPLACE "&" "&amp;" notes "${notes}")
      string(REPLACE "<" "&lt;" notes "${notes}")
      string(REPLACE ">" "&gt;" notes "${notes}")
      string(REGEX REPLACE "(^|\n)- ([^\n]*)" "\\1          <li>\\2</li>" notes "${notes}")
      set(VANTREL_RELEASE_NOTES "${notes}" PARENT_SCOPE)
    endif()
    # Debian's form: "  * " items, continued at four spaces, and a trailer with the date.
    string(REGEX REPLACE "(^|\n)- " "\\1  * " entry "${entry}")
    string(REGEX REPLACE "\n  ([^ *])" "\n    \\1" entry "${entry}")
    execute_process(COMMAND date -u -R -d ${date} OUTPUT_VARIABLE stamp
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND debian "${package} (${version}) unstable; urgency=medium\n\n${entry}\n\n"
                         " -- ${maintainer}  ${stamp}\n\n")
  endwhile()
  if(NOT DEFINED VANTREL_RELEASE_DATE)
    message(FATAL_ERROR "${file} has no entry \"## [version] - YYYY-MM-DD\"")
  endif()
  string(STRIP "${debian}" debian)
  set(VANTREL_RELEASE_DATE ${VANTREL_RELEASE_DATE} PARENT_SCOPE)
  set(VANTREL_DEBIAN_CHANGELOG "${debian}\n" PARENT_SCOPE)
endfunction()
