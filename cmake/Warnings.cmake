# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# The project's warning set, on every target of its own, and with it the build's flags
# (vantrel_build_flags). CMAKE_COMPILE_WARNING_AS_ERROR makes the warnings errors, as CI does.
function(vantrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
  target_link_libraries(${target} PRIVATE vantrel_build_flags)
endfunction()
