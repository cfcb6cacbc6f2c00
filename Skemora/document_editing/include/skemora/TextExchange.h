#pragma once
// Circuit texts the host hands the document for other ends than its own circuit: single model
// objects built from their text, and the parts of a circuit text stored in the parts database.
#include <string>

namespace platform {
class ArchiveObject;
}

namespace skemora {

class CCktDoc;

// The first list of the text read with its children and built with the document as owner and
// no parent. Null, with nothing shown, when the text does not read or builds nothing; the
// caller owns what comes back (a listed element holds one reference).
platform::ArchiveObject* BuildFirstElement(CCktDoc& doc, const std::string& text);

// Every part of the circuit the text holds, in list order, stored in the parts table in edit
// mode 7 with its behaviour and symbol; a title already stored is overwritten and noted in the
// store conflicts as "part conflict: %s (part was modified anyway)". The circuit is built in a
// document of its own: this document's circuit is untouched, and this document is the current
// one again afterwards. A text that does not build shows "Couldn't build schematic." and stores
// nothing. The number of parts stored.
int StorePartsFromText(CCktDoc& doc, const std::string& text);

// The document's drawing (parts, wires, nodes, vertices, segments, labels, devices) replaced
// by what the text builds (CParseTree::BuildAllForInsert), as the view's paste from the
// internal scrap does: no project events, the undo and redo stacks emptied; a circuit list
// builds its whole circuit, a design text ("circuit") imports its Eagle sheet, a part or label
// at the top of the text is added; every part built comes in picked (dirty). Then analog run
// mode, printout resolution 80, wires dirty and the view redrawn. A text that does not read or
// build (tried in a scratch document first; a design text, whose build asks questions, is only
// read) shows the unreadable message once and leaves the document as it was; a build that fails
// after the trial shows "Couldn't build circuit." and keeps what was built. The update flag
// goes to the builds: an imported part of a reference name the drawing had is rebuilt from a
// copy of that part, whose value is replaced when the user agrees; the reader's registries are
// emptied afterwards. True when the whole text was built.
bool BuildFromInternalScrap(CCktDoc& doc, const std::string& text,
                            const char* unreadable = "Couldn't build schematic.",
                            bool update = false);

}  // namespace skemora
