#pragma once

namespace tinyvale::program {
// The whole program: parses the command line, runs headless or in a window, returns the exit code.
int Main(int argc, const char* const* argv);
}
