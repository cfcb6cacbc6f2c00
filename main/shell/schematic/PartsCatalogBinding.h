#pragma once
// The main window's parts catalog as the program has it: the data module over the main
// window's connection and the application's category tree.
#include <string_view>

#include "MainFormUnit.h"

namespace zantrax::shell {

// Builds the tree from the data module's connection under the root name; nothing happens
// without the module or with its connection closed. A database error is reported ("Error")
// and leaves the tree as it was.
void BuildCategoryTree(CCategoryTree& tree, std::string_view rootName);

// After the connection has moved to another file: the module's creation handler closes its
// record sets, then the application's tree is built again; the parts panel, once it exists,
// reads the new database (ReloadFromDatabase).
PartsCatalog& ProgramPartsCatalog();

}  // namespace zantrax::shell
