// The subcircuit text of a digital subcircuit model: the reader that rebuilds sub-models, pins
// and wires from it, the model's two written forms, a net's block (CWire::WriteNetText) and
// the text of a whole circuit made into a subcircuit (CCktDoc::GetDigitalSubcircuitText).
//
// The reader keeps a position in the text instead of cutting its front, so reading is linear
// in the text's length; blocks nest at most kSubcktNestingLimit deep.
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CWire.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/DigitalModelTypes.h"
#include "skemora/ModelContext.h"
#include "skemora/PortModels.h"
#include "skemora/SexprTokens.h"
#include "skemora/TModelPin.h"
#include "skemora/TSubcktModel.h"

namespace skemora {

namespace {

// Turns subcircuit text into a model and back. Read lets go of the old wires, runs a
// SubcktTextReader over the text and links what it built. The reader walks nested parenthesised
// blocks, appends sub-models as it meets them and joins a net's pins to them by instance and pin
// name. An instance therefore has to come before the nets that name it, and the writers keep to
// that order: ports, sub-models, nets. RereadNets takes the same path but keeps the existing
// sub-models. Writers and reader must agree on keywords, port names and the quoting of names.
constexpr const char* kCrLf = "\r\n";
constexpr const char* kDigitalSubcircuitProblem =
    "Cannot save Digital Subcircuit deck.  Problem with netlist.";
constexpr const char* kNoPorts =
    "You don't have any ports specified for this subcircuit.To specify a port, attach a marker "
    "to the node that is the port connection,and set the subcircuit port property of the "
    "marker.";

// The model's own written forms end their lines with this, while net blocks and the whole-circuit
// text use kCrLf, so one text may hold both. IsBlank takes CR and LF singly or together, so the
// reader doesn't depend on which was used.
const std::string& Separator() { return Context().netlistLineTerminator; }

// Keywords and pin names are compared without regard to case, so "pathName" as written is found as
// "pathname" by the reader.
bool Is(std::string_view a, std::string_view b) { return platform::IEquals(a, b); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// ---- the reader -----------------------------------------------------------------------------

class SubcktTextReader {
 public:
  explicit SubcktTextReader(std::string_view text) : text_(text) {}

  // Blanks skipped; "(" or ")" alone, else the characters up to a blank or a parenthesis;
  // "" at the end.
  std::string ConsumeToken() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return {};
    const char c = text_[pos_];
    if (c == '(' || c == ')') {
      ++pos_;
      return std::string(1, c);
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != '(' &&
           text_[pos_] != ')')
      ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }
  // A plain token, or the text inside a "(string ...)" block (its escapes undone).
  std::string ConsumeName() {
    const std::size_t before = pos_;
    std::string token = ConsumeToken();
    // A ")" here means that the block holds no name. The position goes back, so the caller's own
    // read of the closing parenthesis still finds it.
    if (token != "(") return token == ")" ? (pos_ = before, std::string()) : token;
    const std::size_t afterParen = pos_;
    if (!Is(ConsumeToken(), "string")) {
      // Some other block starts here, not a string: back onto its "(", so that the caller can read
      // it as a block.
      pos_ = afterParen - 1;
      return {};
    }
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    std::string name;
    int depth = 0;
    for (; pos_ < text_.size(); ++pos_) {
      const char c = text_[pos_];
      // An escaped parenthesis joins the name without counting as nesting, while plain ones must
      // balance. From "(string A\)B (x))" comes "A)B (x)": the first ")" is escaped, the second
      // closes "(x", and the third, met at depth 0, ends the name.
      if (c == '\\' && pos_ + 1 < text_.size() &&
          (text_[pos_ + 1] == '(' || text_[pos_ + 1] == ')' || text_[pos_ + 1] == '\\')) {
        name += text_[++pos_];
        continue;
      }
      if (c == '(') ++depth;
      if (c == ')' && depth-- == 0) {
        ++pos_;
        break;
      }
      name += c;
    }
    return name;
  }
  // The text up to the ")" that closes the current block (which stays), nested blocks kept.
  std::string ConsumeBlockText() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    const std::size_t start = pos_;
    int depth = 0;
    for (; pos_ < text_.size(); ++pos_) {
      const char c = text_[pos_];
      if (c == '(') ++depth;
      // Only a ")" met at depth 0 ends the text: from "a (b) c)" this takes "a (b) c" and stops on
      // the last parenthesis.
      if (c == ')' && depth-- == 0) break;
    }
    std::size_t end = pos_;
    while (end > start && IsBlank(text_[end - 1])) --end;
    return std::string(text_.substr(start, end - start));
  }
  // The rest of a block whose "(" and keyword were read, its ")" included.
  void SkipBlock() {
    // Works from any point directly inside the block, so a visitor can read the few tokens it
    // wants and leave the rest, known or not, to this call.
    ConsumeBlockText();
    if (pos_ < text_.size()) ++pos_;
  }
  // A reading stopped by the nesting limit counts as ended, which makes every enclosing block loop
  // finish without touching more text.
  bool AtEnd() const { return stopped_ || pos_ >= text_.size(); }
  // Walks the blocks up to the enclosing ")" (or the text's end), skipping text between them:
  // visit gets each block's keyword and reads the rest of that block, its ")" included.
  template <class Visit>
  void ForEachBlock(Visit visit) {
    while (!AtEnd()) {
      const std::string t = ConsumeToken();
      // A visitor that left its own block's ")" unread would have it taken here for the end of the
      // enclosing block, and the rest of that block would be lost.
      if (t == ")" || t.empty()) return;
      if (t == "(") visit(ConsumeToken());
    }
  }

  // The whole text into the model; netsOnly keeps the sub-models.
  void ReadTop(TSubcktModel& model, bool netsOnly) {
    netsOnly_ = netsOnly;
    // Anything ahead of the first "(" is passed over. When neither keyword follows, the user is
    // told and reading still goes on, with the next token taken as the name.
    const std::size_t open = text_.find('(');
    pos_ = open == std::string_view::npos ? 0 : open + 1;
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    const std::string_view head = text_.substr(pos_);
    if (head.starts_with("circuit") || head.starts_with("Circuit"))
      pos_ += 7;
    else if (head.starts_with("subckt") || head.starts_with("Subckt"))
      pos_ += 6;
    else
      platform::Alert(kCircuitNameFirst);
    const std::string name = ConsumeName();
    if (!netsOnly) model.title = name;
    subcircuitName_ = name;
    int nets = 0;
    while (!AtEnd()) {
      const std::string t = ConsumeToken();
      if (t == ")") break;
      if (t != "(") continue;
      const std::string k = ConsumeToken();
      if (Is(k, "Interface")) {
        ReadInterface(model);
      } else if (Is(k, "dbname")) {
        std::string value = ConsumeName();
        // The value is read in either mode, because the position has to move past it; with
        // netsOnly it is dropped and the model keeps what it has.
        if (!netsOnly) model.dbName = value;
        ConsumeToken();
      } else if (Is(k, "pathname")) {
        std::string value = ConsumeName();
        if (!netsOnly) model.pathName = value;
        ConsumeToken();
      } else if (Is(k, "Instance")) {
        // With netsOnly the device is still built, as this is what moves the position past its
        // block, and is then thrown away. The nets that follow join the pins of the sub-models the
        // model already has.
        CDigitalModel* device = ReadInstance(model);
        if (netsOnly)
          delete device;
        else
          model.AppendSubModel(device);
      } else if (Is(k, "subckt")) {
        TSubcktModel* nested = ReadNestedSubckt(model);
        if (netsOnly)
          delete nested;
        else
          model.AppendSubModel(nested);
      } else if (Is(k, "Net")) {
        model.AppendWire(ReadNet(model, nets++));
      } else {
        SkipBlock();
      }
    }
  }

 private:
  // Entering a nested block; false (reading stopped, the message shown) beyond the limit.
  bool Enter() {
    // Instances and nested subcircuits share this one depth count. Beyond the limit the caller
    // returns at once without Leave, so the count stays raised; that has no effect, as stopped_
    // ends all further reading. The message is shown once.
    if (++depth_ <= kSubcktNestingLimit) return true;
    if (!stopped_) platform::Alert(kNestingTooDeep);
    stopped_ = true;
    return false;
  }
  void Leave() { --depth_; }

  static TModelPin* NewPin(CDigitalModel& owner, const std::string& name) {
    auto* pin = new TModelPin;
    pin->name = name;
    pin->symbolPin = name;
    // Taken before the pin is added, so the first pin gets 0 and the ordinal equals its place in
    // the list.
    pin->ordinal = owner.GetModelPinCount();
    // A pin's id is its position, as a circuit file gives it back.
    pin->id = pin->ordinal;
    pin->pinClass = 2;
    pin->active = 1;
    pin->owner = &owner;
    pin->Retain();
    pin->SetListIndex(owner.pins.Add(pin));
    owner.InvalidatePins();
    return pin;
  }

  void ReadInterface(TSubcktModel& model) {
    ForEachBlock([&](const std::string& k) {
      if (!Is(k, "Port")) {
        SkipBlock();
        return;
      }
      const std::string name = ConsumeName();
      // A port that already has a pin keeps it, so reading the text again neither doubles the pins
      // nor breaks links to them. Attributes inside the port block are skipped here, unlike those
      // of an instance's ports.
      if (!model.FindModelPin(name)) NewPin(model, name);
      SkipBlock();
    });
  }

  // The CellRef block creates the device, so Interface and Property blocks count only after it;
  // earlier ones are skipped. Without a CellRef the result is null, which is also what comes back
  // beyond the nesting limit.
  CDigitalModel* ReadInstance(TSubcktModel& owner) {
    if (!Enter()) return nullptr;
    const std::string name = ConsumeName();
    CDigitalModel* device = nullptr;
    int nets = 0;
    ForEachBlock([&](const std::string& k) {
      if (Is(k, "CellRef")) {
        const std::string type = ConsumeName();
        const int id = DigitalModelTypeId(type);
        // The set lets each unknown type name be reported once per reading, however many instances
        // use it. The first "%s" takes the type, the second the subcircuit being read.
        if (id < 0 && reportedTypes_.insert(type).second) {
          std::string message = kUnknownCellType;
          message.replace(message.find("%s"), 2, type);
          message.replace(message.find("%s"), 2, subcircuitName_);
          platform::Alert(message);
        }
        // A second CellRef replaces the first device. An unknown type still gets a plain digital
        // model, so its ports can be read and its nets have pins to join.
        delete device;
        device = id < 0 ? new CDigitalModel : CreateDigitalModel(id);
        device->AttachToPart(nullptr);
        device->SetParentLink(&owner);
        device->SetRefName(name);
        for (int i = 0; i < device->GetModelPinCount(); ++i)
          if (CBehPin* pin = device->GetModelPin(i)) pin->id = i;
        ConsumeToken();
      } else if (Is(k, "Interface") && device) {
        ReadInstancePorts(*device);
      } else if (Is(k, "Property") && device) {
        ReadInstanceProperty(*device);
      } else if (Is(k, "Instance")) {
        // An instance inside an instance becomes a sub-model of the same owner, not of the outer
        // device, and is appended ahead of it.
        CDigitalModel* inner = ReadInstance(owner);
        if (netsOnly_)
          delete inner;
        else
          owner.AppendSubModel(inner);
      } else if (Is(k, "Net")) {
        owner.AppendWire(ReadNet(owner, nets++));
      } else if (Is(k, "pathname")) {
        owner.pathName = ConsumeName();
        ConsumeToken();
      } else {
        SkipBlock();
      }
    });
    Leave();
    return device;
  }

  void ReadInstancePorts(CDigitalModel& device) {
    ForEachBlock([&](const std::string& k) {
      if (!Is(k, "Port")) {
        SkipBlock();
        return;
      }
      const std::string name = ConsumeName();
      // A created model may come with pins of its own; those are matched by name and only
      // completed. A port without a match gets a new pin.
      auto* pin = dynamic_cast<TModelPin*>(device.FindModelPin(name));
      if (!pin) pin = NewPin(device, name);
      ReadPortAttributes(*pin);
    });
  }

  // The attribute blocks of a port, its closing ")" included.
  void ReadPortAttributes(TModelPin& pin) {
    ForEachBlock([&](const std::string& k) {
      if (Is(k, "Direction")) {
        const std::string d = ConsumeToken();
        if (Is(d, "In")) pin.direction = 0;
        if (Is(d, "Out")) pin.direction = 1;
        if (Is(d, "Bi")) pin.direction = 2;
        SkipBlock();
        return;
      }
      if (!Is(k, "Property")) {
        SkipBlock();
        return;
      }
      const std::string name = ConsumeToken();
      struct Timing {
        const char* name;
        // A pointer to member, so that one loop can fill whichever delay the property names
        // instead of a chain of eight tests.
        CValue DigitalPinDelays::*value;
      };
      static constexpr Timing kTimings[] = {
          {"Tplhmin", &DigitalPinDelays::riseMin}, {"Tplhtyp", &DigitalPinDelays::riseTyp},
          {"Tplhmax", &DigitalPinDelays::riseMax}, {"Tphlmin", &DigitalPinDelays::fallMin},
          {"Tphltyp", &DigitalPinDelays::fallTyp}, {"Tphlmax", &DigitalPinDelays::fallMax},
          {"Tplh", &DigitalPinDelays::riseTime},   {"Tphl", &DigitalPinDelays::fallTime},
      };
      bool done = false;
      for (const Timing& timing : kTimings)
        if (Is(name, timing.name)) {
          (pin.delays.*timing.value).SetText(ConsumeToken());
          done = true;
        }
      if (!done) {
        // The property's presence sets the flag; a value after it is skipped. Nothing here clears
        // a flag, so one that the created model had set stays set.
        if (Is(name, "inverted")) pin.isInverted = 1;
        if (Is(name, "dynamic")) pin.isDynamic = 1;
        if (Is(name, "triState")) pin.isTriState = 1;
        if (Is(name, "OpenCollector")) pin.isOpenCollector = 1;
      }
      SkipBlock();
    });
  }

  void ReadInstanceProperty(CDigitalModel& device) {
    const std::string name = ConsumeToken();
    if (Is(name, "library")) {
      device.SetLibraryName(ConsumeName());
    } else if (Is(name, "Text")) {
      // Taken as a whole block, because this text may hold blanks and nested parentheses that a
      // single token would cut off.
      device.SetText(ConsumeBlockText());
    } else {
      const std::string value = ConsumeToken();
      if (Is(name, "CPD")) device.SetCPD(value);
      else if (Is(name, "IIH")) device.SetIih(value);
      else if (Is(name, "IIL")) device.SetIil(value);
      else if (Is(name, "IOH")) device.SetIoh(value);
      else if (Is(name, "IOL")) device.SetIol(value);
      else if (Is(name, "staticI")) device.SetStaticI(value);
      else if (Is(name, "capIn")) device.SetCapIn(value);
      else if (Is(name, "PLDtype")) device.SetPLDtype(value);
      else if (Is(name, "setup") || Is(name, "hold") || Is(name, "maxFreq") ||
               Is(name, "period") || Is(name, "pulseWidth"))
        device.SetTextProperty(platform::AsciiLower(name), value);
    }
    SkipBlock();
  }

  // Builds a complete model with its own pins, nets and sub-models, calling itself for deeper
  // levels. The subcircuit name used in messages is switched for the length of the block and put
  // back after it.
  TSubcktModel* ReadNestedSubckt(TSubcktModel& parent) {
    if (!Enter()) return nullptr;
    const std::string name = ConsumeName();
    auto* model = new TSubcktModel;
    model->SetRefName(name);
    model->AttachToPart(nullptr);
    model->SetParentLink(&parent);
    const std::string outerName = subcircuitName_;
    subcircuitName_ = name;
    int nets = 0;
    ForEachBlock([&](const std::string& k) {
      if (Is(k, "dbname")) {
        model->title = ConsumeName();
        model->dbName = model->title;
        ConsumeToken();
      } else if (Is(k, "pin")) {
        const std::string pinName = ConsumeToken();
        const std::string wireName = ConsumeToken();
        // Looking the name up creates an empty entry, filled below on first use. Two pin blocks
        // that give the same wire name, such as "(pin 1 N5)" and "(pin 2 N5)", thus end up on one
        // wire.
        CWire*& wire = model->wireNameMap[wireName];
        if (!wire) {
          wire = new CWire;
          wire->SetPlainName(wireName);
          model->AppendWire(wire);
        }
        auto* loose = new TModelPin;
        loose->name = pinName;
        loose->owner = model;
        // The model's loosePins list holds these pins, apart from its regular pins, so a port
        // lookup over pins doesn't meet them.
        model->loosePins.emplace_back(loose);
        wire->AddModelPinRef(loose);
        loose->subWire = wire;
        ConsumeToken();
      } else if (Is(k, "Instance")) {
        model->AppendSubModel(ReadInstance(*model));
      } else if (Is(k, "Interface")) {
        ReadInterface(*model);
      } else if (Is(k, "Net")) {
        model->AppendWire(ReadNet(*model, nets++));
      } else if (Is(k, "subckt")) {
        model->AppendSubModel(ReadNestedSubckt(*model));
      } else if (Is(k, "endsubckt")) {
        ConsumeName();
        SkipBlock();
      } else if (Is(k, "pathname")) {
        model->pathName = ConsumeName();
        ConsumeToken();
      } else {
        SkipBlock();
      }
    });
    subcircuitName_ = outerName;
    // Its nets are read: the block's index goes before the model may.
    indexes_.erase(model);
    // The nested model was built directly from these blocks, so there is nothing left to parse for
    // it.
    model->parsed = 1;
    Leave();
    return model;
  }

  // Reads "(net N (joined (portRef P) (portRef Q (instanceRef U1))))" from the name on. P is then
  // a pin of the model itself and Q a pin of its sub-model U1. The index is the count of net
  // blocks read before this one in the same block.
  CWire* ReadNet(TSubcktModel& model, int index) {
    auto* wire = new CWire;
    const std::string name = ConsumeName();
    wire->SetPlainName(name);
    wire->rootName = name;
    if (ConsumeToken() != "(") return wire;
    if (ConsumeToken() != "joined") {
      // One call leaves the inner block, the other the net itself, so a net without a joined list
      // still gives a wire, only without pins.
      SkipBlock();
      SkipBlock();
      return wire;
    }
    ForEachBlock([&](const std::string& k) {
      if (!Is(k, "portRef")) {
        SkipBlock();
        return;
      }
      const std::string pinName = ConsumeName();
      std::string instance;
      bool hasInstance = false;
      const std::string next = ConsumeToken();
      if (next == "(") {
        if (Is(ConsumeToken(), "instanceRef")) {
          instance = ConsumeName();
          hasInstance = true;
        }
        // The first call ends the inner block, the second the portRef. A portRef without an inner
        // block has had its ")" read already as the next token.
        SkipBlock();
        SkipBlock();
      }
      if (!hasInstance) {
        for (CElementInList* e : model.pins.Slots()) {
          auto* pin = dynamic_cast<TModelPin*>(e);
          if (!pin || !Is(pin->name, pinName)) continue;
          // An own pin is on one inner net at a time: if a later net names it again, it leaves the
          // earlier wire first, which would otherwise go on listing it.
          if (pin->subWire) pin->subWire->DropModelPin(pin);
          wire->AddModelPinRef(pin);
          pin->subWire = wire;
          pin->subNetIndex = index;
          pin->subNetName = name;
        }
        return;
      }
      // Several sub-models may share a name; the pin is joined on each of them.
      for (CDigitalModel* device : InstancesNamed(model, instance)) {
        for (CElementInList* e : device->pins.Slots()) {
          auto* pin = dynamic_cast<TModelPin*>(e);
          if (!pin || !Is(pin->name, pinName)) continue;
          pin->SetWire(wire);
          pin->wire = wire;
          pin->netIndex = index;
          pin->netName = name;
        }
      }
    });
    ConsumeToken();
    return wire;
  }

  // The sub-models of the model by lower-case instance name, brought up to date with the
  // sub-models appended since the last look-up.
  const std::vector<CDigitalModel*>& InstancesNamed(const TSubcktModel& model,
                                                    const std::string& name) {
    // Only sub-models added since the last call are indexed: after three instances the count goes
    // from 0 to 3, and a fourth costs one more step at the next look-up. This keeps a long net
    // list from scanning all the sub-models for each reference.
    Index& index = indexes_[&model];
    for (; index.counted < model.subModels.GetSize(); ++index.counted)
      if (CDigitalModel* device = DigitalModelOf(model.subModels.GetAt(index.counted)))
        index.byName[platform::AsciiLower(device->refname)].push_back(device);
    static const std::vector<CDigitalModel*> kNone;
    const auto found = index.byName.find(platform::AsciiLower(name));
    return found == index.byName.end() ? kNone : found->second;
  }

  struct Index {
    int counted = 0;
    std::unordered_map<std::string, std::vector<CDigitalModel*>> byName;
  };
  // Keyed by the model's address. A nested model's entry has to go once it is read, because that
  // model may be deleted and a new one created at the same address would find the old device
  // pointers.
  std::map<const TSubcktModel*, Index> indexes_;

  // Only a view: the caller's string must outlive the reader and stay unchanged while it reads.
  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  bool stopped_ = false;
  bool netsOnly_ = false;
  std::string subcircuitName_;
  std::set<std::string> reportedTypes_;
};

void TSubcktModel::Read(bool netsOnly, bool join) {
  const std::string text = subcktText;
  // Cleared before the wires are let go, because ReadNet drops a pin from the wire in subWire
  // before joining it anew and would otherwise reach for a wire of the last reading.
  for (CElementInList* e : pins.Slots())
    if (auto* pin = static_cast<CBehPin*>(e)) pin->subWire = nullptr;
  ReleaseWires();
  if (!netsOnly) ReleaseSubModels();
  SubcktTextReader reader(text);
  reader.ReadTop(*this, netsOnly);
  for (int i = 0; i < subModels.GetSize(); ++i)
    if (CDigitalModel* model = SubModel(i)) {
      // Sub-models kept by a nets-only reading have their part already; the parent link is set in
      // both cases.
      if (!netsOnly) model->AttachToPart(part);
      model->SetParentLink(this);
    }
  if (join) JoinInterfaceWires();
  subcktText = text;
  parsed = 1;
  if (CCktDoc* doc = GetDocument()) doc->m_bDigitalStateDirty = 1;
}

void TSubcktModel::ParseText(bool join) { Read(false, join); }

void TSubcktModel::RereadNets(bool join) { Read(true, join); }

// ---- the written forms -----------------------------------------------------------------------

std::string TSubcktModel::GetSubcircuitText() {
  const std::string& l = Separator();
  // Fills in missing names for good, not just for the text: refname comes from the part, then from
  // the title, and an empty dbName below becomes the title. Writing the text can therefore change
  // the model.
  if (refname.empty() && part) refname = part->GetRefName();
  if (refname.empty()) refname = title;
  std::string out = "(subckt " + MakeEdifString(refname) + l;
  if (dbName.empty()) dbName = title;
  out += "(dbname " + MakeEdifString(dbName) + ")" + l;
  if (!pathName.empty()) out += "(pathName " + MakeEdifString(pathName) + ")" + l;
  out += "(Interface " + l;
  for (CElementInList* e : pins.Slots())
    if (e) out += "(port " + MakeEdifString(static_cast<CBehPin*>(e)->name) + ")" + l;
  out += ")" + l + l;
  for (int i = 0; i < subModels.GetSize(); ++i)
    if (CDigitalModel* model = SubModel(i)) out += model->GetEdifInstanceText({});
  for (int i = 0; i < wires.GetSize(); ++i)
    if (CWire* wire = Wire(i)) out += wire->WriteNetText(this, {});
  out += ")" + l;
  return out;
}

// A model that holds text passes it on under its own instance name. Only when neither "(Circuit"
// nor "(subckt" is found there is the block put together from sub-models and wires, and then
// without an Interface block.
std::string TSubcktModel::GetEdifInstanceText(std::string_view prefix) const {
  const std::string& l = Separator();
  // The rest of the text after the keyword and the name that follows it.
  const auto restAfter = [&](std::size_t at, std::size_t keyword) {
    // With "(subckt ADDER (Interface" and the keyword length 7, p goes from the blank at 7 to the
    // name at 8 and stops at 13, leaving " (Interface". For an instance U3 the result starts with
    // "(subckt U3".
    std::size_t p = at + keyword;
    while (p < subcktText.size() && IsBlank(subcktText[p])) ++p;
    if (subcktText.compare(p, 7, "(string") == 0) {
      const std::size_t close = subcktText.find(')', p);
      p = close == std::string::npos ? subcktText.size() : close + 1;
    } else {
      while (p < subcktText.size() && !IsBlank(subcktText[p]) && subcktText[p] != '(' &&
             subcktText[p] != ')')
        ++p;
    }
    return subcktText.substr(p);
  };
  std::string name = refname;
  if (const std::size_t at = subcktText.find("(Circuit"); at != std::string::npos)
    return "(subckt " + name + l + "(dbname " + MakeEdifString(title) + ")" + l +
           restAfter(at, 8);
  if (const std::size_t at = subcktText.find("(subckt"); at != std::string::npos)
    return "(subckt " + name + l + restAfter(at, 7);
  if (name.empty() && part) name = part->GetRefName();
  std::string out = "(subckt " + MakeEdifString(name) + l;
  const std::string& db = dbName.empty() ? title : dbName;
  if (!db.empty()) out += "(dbname " + MakeEdifString(db) + ")" + l;
  if (!pathName.empty()) out += "(pathName " + MakeEdifString(pathName) + ")" + l;
  for (int i = 0; i < subModels.GetSize(); ++i)
    if (CDigitalModel* model = SubModel(i)) out += model->GetEdifInstanceText(prefix);
  for (int i = 0; i < wires.GetSize(); ++i)
    if (CWire* wire = Wire(i)) out += wire->WriteNetText(this, std::string(prefix));
  out += ")" + l;
  return out;
}

// ---- a net's block -----------------------------------------------------------------------------

std::string CWire::WriteNetText(const CBehavior* ownModel, const std::string& prefix) {
  // A net needs a name to be read back, so an unnamed one takes its list index, for example "4",
  // and keeps it from then on.
  if (name_.empty()) SetPlainName(std::to_string(GetListIndex()));
  std::string out = "(net " + prefix + name_ + kCrLf + "(joined" + kCrLf;
  for (CBehPin* pin : modelPins_) {
    const CBehavior* model = pin ? pin->owner : nullptr;
    if (!model) continue;
    const CDigitalModel* digital = model->AsDigitalModel();
    const std::string modelName =
        digital ? digital->EdifReference() : model->EdifInstanceName();
    const std::string qualified = prefix + modelName;
    const CPart* owner = model->GetPart();
    if (model->IsSubcircuitModel()) {
      // The written model's own pin is a port and needs no instance. Another subcircuit's pin is
      // written only when it is linked to this wire, and its instance carries no prefix, just as
      // GetEdifInstanceText writes a subcircuit's name without one.
      if (model == ownModel)
        out += "(portRef " + MakeEdifString(pin->name) + ")" + kCrLf;
      else if (pin->IsLinkedTo(this))
        out += "(portRef " + MakeEdifString(pin->name) + " (instanceRef " +
               MakeEdifString(modelName) + "))" + kCrLf;
      continue;
    }
    if (const auto* port = dynamic_cast<const TPortModel*>(model);
        port && port->useAsSubcircuitPort) {
      if (!owner) continue;
      int position = 0;
      for (int i = 0; i < model->GetModelPinCount(); ++i)
        if (model->GetModelPin(i) == pin) position = i;
      const CIntPins* intPins = owner->GetIntPins();
      // A port part with one used pin, or the first pin of several, goes by the part's name alone;
      // pin 2 of P1 becomes "P1_2". GetDigitalSubcircuitText builds its port names in the same
      // way, and the two must stay alike or a net would name a port that the Interface doesn't
      // list.
      const bool single = intPins && intPins->First().GetUsedCount() == 1;
      if (single || position == 0)
        out += "(portRef " + MakeEdifString(qualified) + ")" + kCrLf;
      else
        out += "(portRef " + MakeEdifString(qualified + "_" + std::to_string(position)) + ")" +
               kCrLf;
      continue;
    }
    if (model->IsNetMarker() && model->IsSubcktPort()) {
      out += "(portRef " + MakeEdifString(qualified) + ")" + kCrLf;
      continue;
    }
    out += "(portRef " + MakeEdifString(pin->name) + " (instanceRef " +
           MakeEdifString(qualified) + "))" + kCrLf;
  }
  out += std::string("))") + kCrLf;
  return out;
}

// ---- a circuit made into a subcircuit ----------------------------------------------------------

namespace {

// A nonzero wantInput takes the input ports, 0 those that are output ports and not input ports
// too. A part that is both is thus collected once, in the input pass.
bool IsSubcircuitPortPart(const CPart& part, int wantInput) {
  const auto* port = dynamic_cast<const TPortModel*>(part.GetBehavior());
  if (!part.IsPortPart() || !port || !port->useAsSubcircuitPort) return false;
  return wantInput ? part.IsInputPort() : !part.IsInputPort() && part.IsOutputPort();
}

bool IsPortMarker(const CPart& part) {
  const CBehavior* b = part.GetBehavior();
  return part.IsMarker() && b && b->IsSubcktPort();
}

}  // namespace

std::string CCktDoc::GetDigitalSubcircuitText(std::vector<std::string>& portNames,
                                              CMyObArray& portPins, const std::string& name,
                                              const std::string& dbName,
                                              const std::string& pathName) {
  Context().netlistError = 0;
  const bool built = GenWireList(1, 1, 1);
  // Set on failure as well, so that the wire list made for this text isn't taken as the circuit's
  // current one afterwards.
  m_bWiresDirty = 1;
  // The caller gets an empty text, and portNames and portPins are still as they were passed in.
  if (!built || Context().netlistError) {
    platform::ShowMessage(kDigitalSubcircuitProblem, "Alert", platform::Buttons::Ok,
                          platform::Icon::Warning);
    return {};
  }
  std::vector<CPart*> all;
  for (CElementInList* e : parts.Slots())
    if (e && e->IsPart()) all.push_back(static_cast<CPart*>(e));
  int found = 0;
  // Adds one name and one pin for each filled slot of the part's first pin list. Empty slots don't
  // count, so a part IN with two pins gives "IN" and "IN_1". A direction of -1 leaves the pin's
  // own direction alone.
  const auto collect = [&](CPart& part, int direction) {
    ++found;
    CIntPins* lists = part.GetIntPins();
    if (!lists) return;
    int k = 0;
    for (CElementInList* e : lists->First().Slots()) {
      if (!e) continue;
      // A marker may have more drawn pins than its behaviour has; the extra ones get a new pin
      // below. For other parts the list ends with the behaviour's pins.
      if (k >= part.GetBehavior()->GetModelPinCount() && !part.IsMarker()) break;
      const std::string portName =
          k == 0 ? part.GetRefName() : part.GetRefName() + "_" + std::to_string(k);
      portNames.push_back(portName);
      CBehPin* behind = part.GetBehavior()->GetModelPin(k);
      // A clone, so that the new name and direction don't reach the pin of the port part itself.
      auto* made = behind ? static_cast<CBehPin*>(behind->Clone()) : new CBehPin(portName);
      made->name = portName;
      // The subcircuit's part draws the pin by this name, not by the port's own symbol pin.
      made->symbolPin = portName;
      made->num = k;
      made->positionMark = 0;
      if (direction >= 0) made->direction = direction;
      made->AddToList(portPins);
      made->Retain();
      ++k;
    }
  };
  // The three passes set the port order of the subcircuit: input ports, then port markers, then
  // output ports, each in the order of the document's parts. Names and pins are added together, so
  // position i in one list belongs to position i in the other if both came in empty.
  for (CPart* part : all)
    if (IsSubcircuitPortPart(*part, 1)) collect(*part, 1);
  for (CPart* part : all)
    if (IsPortMarker(*part)) collect(*part, -1);
  for (CPart* part : all)
    if (IsSubcircuitPortPart(*part, 0)) collect(*part, 0);
  // Only a warning: the text is still written, with an empty Interface block unless the caller
  // passed names in.
  if (!found)
    platform::ShowMessage(kNoPorts, "Alert", platform::Buttons::Ok, platform::Icon::Warning);

  // The name is written as a plain token, which the reader ends at the first blank. "Half Adder"
  // goes out as "Half_Adder"; with the blank it would come back as "Half".
  std::string subName = name;
  for (char& c : subName)
    if (c == ' ') c = '_';
  std::string text = "(subckt " + subName + kCrLf;
  if (!dbName.empty()) text += "(dbname " + MakeEdifString(dbName) + ")" + kCrLf;
  if (!pathName.empty()) text += "(pathName " + MakeEdifString(pathName) + ")" + kCrLf;
  text += std::string("(Interface ") + kCrLf;
  for (const std::string& port : portNames) text += "(port " + MakeEdifString(port) + ")" + kCrLf;
  text += std::string(")") + kCrLf + kCrLf;
  for (CPart* part : all) {
    // Parts whose behaviour isn't a digital model add no instance; port parts and markers may
    // still show up as portRefs in the nets.
    const CDigitalModel* model =
        part->GetBehavior() ? part->GetBehavior()->AsDigitalModel() : nullptr;
    if (model) text += model->GetEdifInstanceText({});
  }
  // With no model of its own to pass, no subcircuit's pin is taken for a port here; the ports come
  // from the port parts and markers on each net.
  for (CElementInList* e : wires.Slots())
    if (auto* wire = dynamic_cast<CWire*>(e)) text += wire->WriteNetText(nullptr, {});
  text += std::string(")") + kCrLf;
  return text;
}

}  // namespace skemora
