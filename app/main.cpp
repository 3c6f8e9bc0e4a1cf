/*
 * Hands the command line to tinyvale::program::Main and returns its exit code.
 */
#include "app/src/Program.h"

int main(int argc, char** argv) { return tinyvale::program::Main(argc, argv); }
