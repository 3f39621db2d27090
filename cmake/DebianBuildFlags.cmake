# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# Debian's build flags with all its hardening: position-independent code, read-only relocations
# bound at start-up, fortified libc calls and the stack protector. The default preset includes
# this file right after project() (CMAKE_PROJECT_INCLUDE), so the build that CI tests and packages
# is the one dpkg-buildflags asks for; the presets for running, debugging and sanitizing leave it
# out. It sets, for vantrel_build_flags:
#   VANTREL_DEBIAN_COMPILE_OPTIONS  Debian's CPPFLAGS and CXXFLAGS, as a list
#   VANTREL_DEBIAN_LINK_OPTIONS     its LDFLAGS
#   VANTREL_DEBIAN_BUILD_FLAGS      whether dpkg-buildflags was there to give them
# Without dpkg-buildflags (dpkg-dev) the build goes on without them, and install.hardening, which
# checks the program for them, skips.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
set(VANTREL_DEBIAN_COMPILE_OPTIONS "")
set(VANTREL_DEBIAN_LINK_OPTIONS "")
if(NOT DPKG_BUILDFLAGS)
  set(VANTREL_DEBIAN_BUILD_FLAGS OFF)
  message(WARNING "No dpkg-buildflags (dpkg-dev): building without Debian's hardening flags")
  return()
endif()
set(VANTREL_DEBIAN_BUILD_FLAGS ON)

function(vantrel_dpkg_buildflag flag out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${DPKG_BUILDFLAGS} --get ${flag}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(value UNIX_COMMAND "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# CMake has no variable of its own for the preprocessor's flags, so they join the compiler's.
vantrel_dpkg_buildflag(CPPFLAGS cppflags)
vantrel_dpkg_buildflag(CXXFLAGS cxxflags)
vantrel_dpkg_buildflag(LDFLAGS ldflags)
# A target's options come after the build type's, so Debian's -O2 would override Release's -O3:
# how far to optimise is the build type's to say.
list(FILTER cxxflags EXCLUDE REGEX "^-O")
# Debian's flags map the source folder out of the debug information, which the linker's build id
# is a hash of; the build folder is mapped too, so that the program comes out the same whichever
# folder it is built in.
set(VANTREL_DEBIAN_COMPILE_OPTIONS ${cppflags} ${cxxflags}
                                   -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
set(VANTREL_DEBIAN_LINK_OPTIONS ${ldflags})
string(JOIN " " shown ${VANTREL_DEBIAN_COMPILE_OPTIONS} | ${VANTREL_DEBIAN_LINK_OPTIONS})
message(STATUS "Debian build flags: ${shown}")
