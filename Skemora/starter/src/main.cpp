// Builds the starter parts database: zx_starter_builder <source folder> <output file>.
#include <iostream>

#include "skemora/StarterBuilder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zx_starter_builder <source folder> <output file>\n";
    return 2;
  }
  const skemora::starter::BuildResult result =
      skemora::starter::BuildStarterDatabase(argv[1], argv[2]);
  if (!result.ok) {
    std::cerr << result.error << "\n";
    return 1;
  }
  return 0;
}
