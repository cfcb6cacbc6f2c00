// Builds the wizards' template circuits:
// zx_wizard_templates <source folder> <starter parts database> <output folder>.
#include <iostream>

#include "skemora/WizardTemplates.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: zx_wizard_templates <source folder> <starter database> <output folder>\n";
    return 2;
  }
  const skemora::wizards::TemplateBuildResult result =
      skemora::wizards::BuildWizardTemplates(argv[1], argv[2], argv[3]);
  if (!result.ok) {
    std::cerr << result.error << "\n";
    return 1;
  }
  return 0;
}
