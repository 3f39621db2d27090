# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# The project's warning set, on every target of its own. CMAKE_COMPILE_WARNING_AS_ERROR makes
# them errors, as CI does.
function(vantrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
endfunction()
