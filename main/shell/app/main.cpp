/*
 * Hands the command line to RunTestZantrax and returns its exit code.
 */
#include "ZantraxMain.h"

int main(int argc, char** argv) { return zantrax::RunTestZantrax(argc, argv); }
