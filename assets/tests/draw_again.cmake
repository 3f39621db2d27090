# Runs the picture generator into a scratch directory and compares every file it writes with the
# one the build made. Called as
#   cmake -DGENERATOR=... -DWINDOW_DIR=... -DICON_DIR=... -DSCRATCH=... -P draw_again.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(
  COMMAND ${GENERATOR} ${SCRATCH}/pictures ${SCRATCH}/icons
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${result}")
endif()

foreach(kind pictures icons)
  if(kind STREQUAL "pictures")
    set(built ${WINDOW_DIR})
  else()
    set(built ${ICON_DIR})
  endif()
  file(GLOB built_files RELATIVE ${built} ${built}/*)
  file(GLOB drawn_files RELATIVE ${SCRATCH}/${kind} ${SCRATCH}/${kind}/*)
  list(SORT built_files)
  list(SORT drawn_files)
  if(NOT built_files STREQUAL drawn_files)
    message(FATAL_ERROR "${kind}: built ${built_files}, drawn again ${drawn_files}")
  endif()
  foreach(name IN LISTS built_files)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E compare_files ${built}/${name} ${SCRATCH}/${kind}/${name}
      RESULT_VARIABLE different)
    if(NOT different EQUAL 0)
      message(FATAL_ERROR "${name} came out different when drawn again")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
