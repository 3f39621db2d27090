# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# Runs the picture generator into a scratch directory and compares every file it writes with the
# committed one. Called as
#   cmake -DGENERATOR=... -DCOMMITTED=... -DSCRATCH=... -P draw_again.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${GENERATOR} ${SCRATCH} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${result}")
endif()

file(GLOB committed_files RELATIVE ${COMMITTED} ${COMMITTED}/*)
file(GLOB drawn_files RELATIVE ${SCRATCH} ${SCRATCH}/*)
list(SORT committed_files)
list(SORT drawn_files)
if(NOT committed_files STREQUAL drawn_files)
  message(FATAL_ERROR "committed ${committed_files}, drawn again ${drawn_files}")
endif()
foreach(name IN LISTS committed_files)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED}/${name} ${SCRATCH}/${name}
    RESULT_VARIABLE different)
  if(NOT different EQUAL 0)
    message(FATAL_ERROR "${name} drawn again differs from the committed one")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
