// The Eagle library text: the reader builds its tree, then every symbol, package and graphic
// element below the root is converted (scaled, put on the grid), as the import does before it
// stores anything. No database: the library's own storing is left out.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "kettrin/EagleLibraryImport.h"
#include "kettrin/EagleParseTree.h"
#include "kettrin/KettrinContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  const std::string text = zxfuzz::Input(data, size);
  kettrin::KettrinContext::Get().eagleLibraryName = "fuzz.lbr";
  try {
    kettrin::CParseTree tree;
    long pos = 0;
    tree.SetRoot(tree.CreateElement(text, pos));
    kettrin::CParseElement* root = tree.GetRoot();
    if (!root) return 0;
    root->ReadBody(text, pos);
    if (pos < 0 || pos > static_cast<long>(text.size())) __builtin_trap();
    if (std::string(root->ClassName()) != "CLibraryPE") {
      root->Convert(false, false, 0);
      return 0;
    }
    for (kettrin::CParseElement* child = root->GetFirstChild(); child; child = child->GetNext())
      child->Convert(false, false, 0);
  } catch (const kettrin::EagleTextError&) {
  }
  return 0;
}
