// The netlist files of the circuit: the deck file (the deck body alone) and the subcircuit
// file, whose ".Subckt" block names the circuit's port parts as its nodes. A file is written
// whole through a temporary file, so a text that cannot be made leaves the old file as it was.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/StringCopyWarnings.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/TextConversions.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "WholeFileWrites.h"

namespace skemora {

namespace {

constexpr const char* kDeckFilesCrLf = "\r\n";
constexpr const char* kFormatRefused =
    "Only Zantrax format (Spice3F format) is allowed with this revision.  This option will be "
    "supported in a later version of Zantrax";
constexpr const char* kSubcircuitProblem = "Cannot save Subcircuit deck.  Problem with netlist.";
constexpr const char* kDeckProblem = "Cannot save Spice deck.  Problem with netlist.";
constexpr const char* kNoPorts =
    "You don't have any ports specified for this subcircuit.To specify a port, attach a marker "
    "to the node that is the port connection,and set the subcircuit port property of the "
    "marker.";
constexpr const char* kDefaultSubcircuitName = "NEW_SUBCIRCUIT";
constexpr const char* kSubcircuitFilter =
    "netList (*.net)|*.net|Text file (*.txt)|*.txt|All Files (*.*)|*.*||";

// Returning a reference to the function's static pointer lets the getter and the setter share one
// slot. The slot starts null and nothing here deletes what it points to.
NetlistDialogs*& InstalledDialogs() {
  static NetlistDialogs* dialogs = nullptr;
  return dialogs;
}

void Exclaim(const char* text) {
  platform::ShowMessage(text, "Alert", platform::Buttons::Ok, platform::Icon::Warning);
}

// Port markers, digital probes and digital sources, which get a comment line per pin.
bool IsCommentedPort(const CPart& part) {
  const CBehavior* b = part.GetBehavior();
  if (!b || !b->IsSubcktPort()) return false;
  return part.IsMarker() || part.IsDigitalProbe() ||
         (part.IsDigitalSource() && part.UsesCodeModels());
}

// These ports become subcircuit nodes like the commented ones, but get a comment line only if
// IsCommentedPort holds for them too.
bool IsDigitalPort(const CPart& part) {
  const CBehavior* b = part.GetBehavior();
  return b && part.IsPortPart() && b->IsSubcktPort() && (part.IsInputPort() || part.IsOutputPort());
}

std::vector<CIntPin*> PinsOf(const CPart& part) {
  std::vector<CIntPin*> pins;
  if (CIntPins* lists = part.GetIntPins())
    for (CElementInList* e : lists->First().Slots())
      if (e) pins.push_back(static_cast<CIntPin*>(e));
  return pins;
}

std::string DeckFilesNodeOf(const CIntPin& pin) {
  if (!pin.nodeName.empty()) return pin.nodeName;
  if (CWire* wire = pin.GetWire()) return wire->GetName();
  return {};
}

// The port's model pin for its pin at the position, renamed and classed for the subcircuit's
// part.
CBehPin* PortModelPin(CPart& part, CIntPin& pin, int position, const std::string& name) {
  // The model pin mapped to this pin is preferred, then the one at the same position, and a bare
  // new pin is the last resort. A found pin is cloned, so the renaming and classing below leave
  // the part's own model pin untouched.
  CBehPin* behind = part.GetModelPinOfPin(&pin);
  if (!behind && part.GetBehavior()) behind = part.GetBehavior()->GetModelPin(position);
  auto* made = behind ? static_cast<CBehPin*>(behind->Clone()) : new CBehPin(name);
  made->name = name;
  made->num = position;
  made->positionMark = 0;
  // A digital port takes its direction from the part itself and returns before the wire is looked
  // at.
  if (IsDigitalPort(part)) {
    made->direction = part.IsInputPort() ? 1 : 0;
    return made;
  }
  const CWire* wire = pin.GetWire();
  if (!wire) {
    made->pinClass = 0;
  } else if (wire->IsDigital()) {
    made->pinClass = 2;
    // On a digital wire the direction follows the circuit inside: a wire that already has a driver
    // gives 0, like an output port above, and one without gives 1, like an input port.
    made->direction = wire->HasDigitalDriver() ? 0 : 1;
  } else {
    made->pinClass = 1;
  }
  return made;
}

}  // namespace

void ReportFileCannotBeWritten() { Exclaim(kFileCannotBeWritten); }

// The failure message is shown here, so callers only pass the result on.
bool WriteWholeFile(const std::string& path, const std::string& text) {
  if (platform::AtomicWriteFile(path, text)) return true;
  ReportFileCannotBeWritten();
  return false;
}

NetlistDialogs* GetNetlistDialogs() { return InstalledDialogs(); }

// The previous dialogs are handed back so that a caller can restore them. With null installed,
// SaveSubcircuitFile returns false and AskSubcircuitName keeps the present name.
NetlistDialogs* SetNetlistDialogs(NetlistDialogs* dialogs) {
  NetlistDialogs* previous = InstalledDialogs();
  InstalledDialogs() = dialogs;
  return previous;
}

namespace {

std::function<std::string()>& InstalledSaveFolder() {
  static std::function<std::string()> folder;
  return folder;
}

}  // namespace

std::string DefaultSaveFolder() {
  // Calling an empty std::function throws, hence the test; with no folder function set the answer
  // is an empty string.
  return InstalledSaveFolder() ? InstalledSaveFolder()() : std::string();
}

void SetDefaultSaveFolder(std::function<std::string()> folder) {
  InstalledSaveFolder() = std::move(folder);
}

bool CCktDoc::SaveDeckFile(const std::string& path, int format) {
  if (format != 0) {
    Exclaim(kFormatRefused);
    return false;
  }
  const std::string body = GetDeckBody(true, false, 0, true, false);
  // An empty body means Generate has already shown its own message, so no second one follows.
  if (body.empty()) return false;
  // A part that refused its definition (an op-amp's parameters) leaves the deck unusable.
  if (Context().netlistError || DocContext().deckGenerationFailed) {
    Exclaim(kDeckProblem);
    return false;
  }
  return WriteWholeFile(path, body);
}

bool CCktDoc::SaveSubcircuitFile(int deckFormat) {
  NetlistDialogs* dialogs = GetNetlistDialogs();
  const SaveFileQuestion question{"txt", kSubcircuitFilter, true, true};
  const std::optional<std::string> path = dialogs ? dialogs->AskSaveFile(question) : std::nullopt;
  if (!path) return false;
  std::vector<std::string> names;
  CMyObArray pins;
  const std::string text = GetSubcircuitText(names, pins, deckFormat);
  // The pins serve a caller that builds a part, not the file. They are dropped before the text is
  // tested because a body that fails leaves the list already filled.
  pins.DeleteAll();
  if (text.empty()) return false;
  return WriteWholeFile(*path, text);
}

std::string CCktDoc::AskSubcircuitName() {
  NetlistDialogs* dialogs = GetNetlistDialogs();
  if (const std::optional<std::string> name =
          dialogs ? dialogs->AskPartName(m_subcircuitName) : std::nullopt)
    m_subcircuitName = *name;
  return m_subcircuitName;
}

// Adds one name and one model pin per port pin, in the order of the nodes on the ".Subckt" line;
// neither list is cleared first. An empty result means failure, and the lists may hold entries
// even then.
std::string CCktDoc::GetSubcircuitText(std::vector<std::string>& portNames, CMyObArray& portPins,
                                       int deckFormat) {
  Context().netlistError = 0;
  // The nets must be current before the ports are read, since the node names below come from pins
  // and wires. GetDeckBody would rebuild them too late for that.
  if (m_bWiresDirty && !GenWireList(0, 1, 0)) Context().netlistError = 1;
  if (Context().netlistError) {
    Exclaim(kSubcircuitProblem);
    return {};
  }
  // GCC 12 false positive: constant lines joined.
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
  std::string text = std::string("************************") + kDeckFilesCrLf + "* Zantrax Subcircuit" +
                     kDeckFilesCrLf + "************************" + kDeckFilesCrLf + "* Pin #\t\tPin Name" + kDeckFilesCrLf;
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_END

  std::vector<CPart*> ports;
  for (CElementInList* e : parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    auto* part = static_cast<CPart*>(e);
    if (IsCommentedPort(*part) || IsDigitalPort(*part)) ports.push_back(part);
  }
  for (CPart* part : ports) {
    const std::vector<CIntPin*> pins = PinsOf(*part);
    for (std::size_t k = 0; k < pins.size(); ++k) {
      // The first pin bears the part's name and the others add their position: a port OUT with two
      // pins gives "OUT" and "OUT_1".
      const std::string name =
          k == 0 ? part->GetRefName() : part->GetRefName() + "_" + std::to_string(k);
      portNames.push_back(name);
      CBehPin* pin = PortModelPin(*part, *pins[k], static_cast<int>(k), name);
      pin->AddToList(portPins);
      pin->Retain();
      if (IsCommentedPort(*part)) text += "* " + DeckFilesNodeOf(*pins[k]) + "\t\t" + name + kDeckFilesCrLf;
    }
  }
  // Only a warning: the text goes on, with no nodes after the subcircuit's name.
  if (ports.empty()) Exclaim(kNoPorts);

  std::string name = m_subcircuitName;
  if (name.empty()) name = AskSubcircuitName();
  if (name.empty()) name = kDefaultSubcircuitName;
  // Blanks separate the fields of the ".Subckt" line, so a name holding one would read as a name
  // and a node. Only the local copy changes; neither this nor the default name is stored in the
  // document.
  SpacesToUnderscores(name);
  text += ".Subckt " + name + " ";
  for (CPart* part : ports)
    for (CIntPin* pin : PinsOf(*part)) text += DecorateNodeName(DeckFilesNodeOf(*pin)) + " ";
  text += kDeckFilesCrLf;

  const std::string body = GetDeckBody(false, false, deckFormat, false, true);
  if (body.empty() || Context().netlistError || DocContext().deckGenerationFailed) {
    // Generate reports an empty body itself, so the message here is for a body that was made but
    // marked as failed.
    if (!body.empty()) Exclaim(kSubcircuitProblem);
    return {};
  }
  // The body ends with a line end, which puts ".ends" on a line of its own.
  return text + body + ".ends";
}

}  // namespace skemora
