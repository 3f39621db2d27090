# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# A test that needs a tool exits 77 where the tool is missing, and its SKIP_RETURN_CODE 77 counts
# that as skipped. Configured with CI=true, as .ci/run is, every such tool has been installed by
# ./dev test, so a skip there is a missing install step: there 77 counts as the failure it is.
#
# vantrel_skips_fail_in_ci(), called once anywhere in a directory, applies this to every test of
# that directory when the directory has been read, those added after the call included.
function(vantrel_skips_fail_in_ci)
  if("$ENV{CI}" STREQUAL "true")
    cmake_language(DEFER CALL _vantrel_count_skips_as_failures)
  endif()
endfunction()

function(_vantrel_count_skips_as_failures)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} SKIP_RETURN_CODE code)
    if(NOT code STREQUAL "NOTFOUND")
      # CTest reads a code outside 0 to 255 as none.
      set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE -1)
    endif()
  endforeach()
endfunction()
