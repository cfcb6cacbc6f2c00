// A circuit text written by a board layout program (a ".zdf" design file) in place of the
// document's circuit: asked for and read by the update command, or handed over whole.
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/DocumentCommands.h"
#include "skemora/TextExchange.h"
#include "skemora/TextFiles.h"
#include "skemora/connectivity/NetlistDialogs.h"

namespace skemora {

namespace {

constexpr const char* kDesignFilter = "zx design file (*.zdf)|*.zdf|All Files (*.*)|*.*||";
constexpr const char* kNotADesignFile =
    "This doesn't appear to be a valid *.zdf file.  Please check the file and try again";
constexpr const char* kCouldNotProcess = "Couldn't process commands.";
constexpr const char* kCouldNotBuild = "Couldn't build circuit.";
constexpr const char* kProbingRefusal = "Subcircuit is open for probing.  Can't delete.";

void Show(const std::string& text) { platform::ShowMessage(text, kApplicationCaption); }

// Whether the view would refuse to delete the whole selection: a subcircuit part of the
// circuit has its probing window open.
bool SubcircuitOpenForProbing(const CCktDoc& doc) {
  for (CElementInList* e : doc.parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    const auto* part = static_cast<const CPart*>(e);
    if (part->IsSubcircuit() && part->IsProbingWindowOpen()) return true;
  }
  return false;
}

// The text from its first "(" on; empty without one.
std::string FromFirstList(const std::string& text) {
  const std::size_t first = text.find('(');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

void CCktDoc::OnUpdateFromDesignFile() {
  try {
    NetlistDialogs* dialogs = GetNetlistDialogs();
    const SaveFileQuestion question{"zdf", kDesignFilter, true, false};
    const std::optional<std::string> path = dialogs ? dialogs->AskOpenFile(question) : std::nullopt;
    if (!path || path->empty()) return;
    std::string text;
    if (!ReadTextFileToString(*path, text)) {
      Show("can't open " + *path);
      return;
    }
    if (text.find('(') == std::string::npos) {
      Show(kNotADesignFile);
      return;
    }
    UpdateFromDesignText(text);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    Show(kCouldNotProcess);
  }
}

bool CCktDoc::UpdateFromDesignText(const std::string& text) {
  if (SubcircuitOpenForProbing(*this)) {
    platform::Alert(kProbingRefusal);
    return false;
  }
  return BuildFromInternalScrap(*this, FromFirstList(text), kCouldNotProcess, true);
}

bool CCktDoc::LoadEagleText(const std::string& text) {
  return BuildFromInternalScrap(*this, FromFirstList(text), kCouldNotBuild);
}

void CCktDoc::RunEagleOperation() { OnUpdateFromDesignFile(); }

}  // namespace skemora
