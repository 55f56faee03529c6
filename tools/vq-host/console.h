// The standard streams, made to behave alike on every platform.
#pragma once

namespace vqhost {

// On Windows: standard input, output and error pass bytes unchanged (no CR added before LF, so a
// pipe or file gets the same bytes as on Linux), and a console shows the UTF-8 output as UTF-8
// (its output code page is set for the run and restored at exit). Elsewhere nothing to do.
void PrepareStandardStreams();

// True when standard error is a terminal (a console on Windows).
bool StandardErrorIsTerminal();

}  // namespace vqhost
