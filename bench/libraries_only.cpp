// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// The toolkit's own part of the floor: a program linked with every library the designer loads,
// which starts and ends without making an application or a window. Its "first frame" is the
// moment main is reached, so startup_bench shows what loading the libraries alone costs.

#include "first_frame.h"

int main() {
  vantrel::bench::ReportFirstFrame(0, 0);
  return 0;
}
