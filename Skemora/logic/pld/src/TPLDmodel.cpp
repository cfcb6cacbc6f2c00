/*
 * Compiles the source text of a programmable logic model and simulates the result. The text is
 * read into a scratch model, and only a read without failure is moved into the live one, so a
 * failed read leaves the old equations, macrocells and pins working. Moving them in also marks the
 * output pins that right-hand sides read. In simulation, Evaluate works out the equations or the
 * table, then the macrocells, and passes the results to UpdateOutputs; ApplyEvent later writes a
 * level to its pin and runs the macrocells again. A change on a marked pin puts the model back on
 * the evaluation list.
 */
#include "skemora/TPLDmodel.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/Messages.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLogicEvent.h"
#include "skemora/CWire.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/PldSourceReaders.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDevice.h"
#include "skemora/TPinName.h"
#include "skemora/TextFiles.h"
#include "skemora/TextReadRun.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TPLDmodel, "TDevModel")

namespace {

// Null slots are skipped, so the copies lie packed and take their index from Add, not from the
// source list. The Retain is the reference that the new list holds.
void CloneInto(const CMyObArray& from, CMyObArray& to) {
  for (CElementInList* element : from.Slots()) {
    if (!element) continue;
    CElementInList* copy = element->Clone();
    copy->Retain();
    copy->SetListIndex(to.Add(copy));
  }
}

// The elements of from appended to to, references and all; from is left empty.
void MoveInto(CMyObArray& from, CMyObArray& to) {
  for (CElementInList* element : from.Slots()) {
    if (!element) continue;
    // No Retain here: the reference that the old list held passes to the new one. Only the index
    // changes, as to may already hold elements.
    element->SetListIndex(to.Add(element));
  }
  from.RemoveAll();
}

}  // namespace

TPLDmodel::TPLDmodel(const TPLDmodel& other)
    : TDevModel(other),
      pldType(other.pldType),
      text(other.text),
      dataFilePath(other.dataFilePath),
      table(other.table),
      fieldGroups(other.fieldGroups),
      hasClockPin(other.hasClockPin),
      clockPinIndex(other.clockPinIndex),
      fedBack_(other.fedBack_) {
  // The macrocells go through AddMacrocell and not CloneInto, because each copy must name this
  // model as its owner.
  for (CElementInList* element : other.macrocells.Slots()) {
    const auto* cell = dynamic_cast<const TFFpla*>(element);
    if (cell) AddMacrocell(new TFFpla(*cell));
  }
  CloneInto(other.signalNames, signalNames);
  CloneInto(other.pinDeclarations, pinDeclarations);
  for (const auto& equation : other.equations)
    equations.push_back(std::make_unique<TEquationNode>(*equation));
  // A library copy is a new model of the same text, from no file.
  if (Behaviors().libraryEditorRules) pathName.clear();
}

TPLDmodel::~TPLDmodel() { equations.clear(); }

// Text that does not begin with a number gives 0, as strtol reports no error here.
void TPLDmodel::SetPLDtype(const std::string& value) {
  pldType = static_cast<std::int32_t>(std::strtol(value.c_str(), nullptr, 10));
}

TFFpla* TPLDmodel::AddMacrocell(TFFpla* macrocell) {
  macrocell->owner = this;
  macrocell->Retain();
  macrocell->SetListIndex(macrocells.Add(macrocell));
  return macrocell;
}

// The pins, the text, the format and the marks in fedBack_ stay. Callers that replace those do it
// themselves, which lets SetText renew the equations under pins that are already wired.
void TPLDmodel::ClearCompiled() {
  equations.clear();
  macrocells.DeleteAll();
  signalNames.DeleteAll();
  pinDeclarations.DeleteAll();
  fieldGroups.clear();
  table.Clear();
  hasClockPin = 0;
  clockPinIndex = -1;
}

void TPLDmodel::InitDefaults() {
  TDevModel::InitDefaults();
  ClearCompiled();
  pins.DeleteAll();
  fedBack_.clear();
  pldType = kCustomTable;
}

// Counting alone is not enough: ")(" has one of each, but the depth falls to -1 at the first
// character and the answer is false.
bool TPLDmodel::ParenthesesBalanced(std::string_view value) {
  int depth = 0;
  for (const char c : value) {
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) return false;
  }
  return depth == 0;
}

bool TPLDmodel::LoadFromFile(const std::string& circuitFolder) {
  namespace fs = std::filesystem;
  fs::path path(dataFilePath);
  // A relative path is taken from circuitFolder, or from the folder of the document if that is
  // empty. With neither it stays relative to the working directory.
  if (path.is_relative()) {
    fs::path folder(circuitFolder);
    if (folder.empty())
      if (CCktDoc* doc = GetDocument()) folder = fs::path(doc->GetPathName()).parent_path();
    if (!folder.empty()) path = folder / path;
  }
  std::string source;
  // The stored name is tested, not path, which may by now have a folder in front and so no longer
  // be empty.
  if (dataFilePath.empty()) {
    platform::Alert(kPldNullFile);
    return false;
  }
  switch (ReadDataFileToString(path.string(), source)) {
    case DataFileRead::kRead:
      break;
    case DataFileRead::kNotData:
      platform::Alert(path.string() + " is not a readable data file of at most 1 MB.");
      return false;
    default:
      platform::Alert(kPldNullFile);
      return false;
  }
  if (!Compile(source)) return false;
  // The text is replaced only after it has compiled, so a file that fails leaves the old text
  // beside the old equations.
  text = std::move(source);
  return true;
}

// The wires are marked dirty on success because TakeCompiled has taken the old pins off them.
bool TPLDmodel::Recompile() {
  const bool compiled = Compile(text);
  if (compiled)
    if (CCktDoc* doc = GetDocument()) doc->m_bWiresDirty = 1;
  return compiled;
}

// Only a copy is put into upper case, so names match whatever their case while the model's own
// text keeps its spelling. The format, refname and devID are handed over first: TakeCompiled
// copies the last two back, and a text that sets neither must not blank them.
bool TPLDmodel::CompileInto(const std::string& source, TPLDmodel& work) const {
  std::string upper = source;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  work.pldType = pldType;
  work.refname = refname;
  work.devID = devID;
  // The run has to be open before the reader starts and is asked for failure before it goes out of
  // scope.
  TextReadRun run;
  CompilePldSource(upper, work);
  return !run.Failed();
}

bool TPLDmodel::Compile(const std::string& source) {
  TPLDmodel work;
  if (!CompileInto(source, work)) return false;
  TakeCompiled(work);
  RebuildPart();
  return true;
}

// The text is kept even if it does not compile. A model without pins gets them from a full
// Compile; one with pins takes the new equations only if the compiled pins agree in number, order
// and name, since factors find their pins by index.
void TPLDmodel::SetText(const std::string& value) {
  text = value;
  // The text is read with the model: its chip line names no part.
  const std::string ownRefName = refname;
  // Both Compile and TakeCompiled overwrite refname. The destructor puts the old one back on each
  // way out, the early returns included.
  struct KeepRefName {
    TPLDmodel& model;
    const std::string& name;
    ~KeepRefName() { model.refname = name; }
  } keep{*this, ownRefName};
  const std::vector<TModelPin*>& own = LogicPins();
  bool hasPins = false;
  for (const TModelPin* pin : own) hasPins = hasPins || pin;
  if (!hasPins) {
    if (!text.empty()) Compile(text);
    return;
  }
  TPLDmodel work;
  if (!CompileInto(text, work)) return;
  const std::vector<TModelPin*>& made = work.LogicPins();
  if (made.size() != own.size()) return;
  for (std::size_t i = 0; i < made.size(); ++i)
    if (!own[i] || !made[i] || own[i]->name != made[i]->name) return;
  TakeCompiled(work, true);
}

void TPLDmodel::RebuildPart() {
  if (auto* device = dynamic_cast<TPLDevice*>(part)) device->BuildFromModel();
}

// A dot in the name marks a pin as internal. So does sharing a macrocell's name without being its
// Q pin: if the cell Q1 has its Q link at index 5, pin 5 gives false and a pin 9 also named Q1
// gives true. The first cell of that name decides.
bool TPLDmodel::IsInternalPin(int index) const {
  const TModelPin* pin = GetLogicPin(index);
  if (!pin) return false;
  if (pin->name.find('.') != std::string::npos) return true;
  for (CElementInList* element : macrocells.Slots()) {
    const auto* cell = dynamic_cast<const TFFpla*>(element);
    if (!cell || cell->name != pin->name) continue;
    return cell->links[TFFpla::Q].pinIndex != index;
  }
  return false;
}

void TPLDmodel::TakeCompiled(TPLDmodel& from, bool keepPins) {
  // Pending events go first, because an event points to a pin and the pins may be deleted below.
  CancelPendingEvents();
  ClearCompiled();
  if (!keepPins) {
    // The old pins go: no wire keeps them.
    for (TModelPin* pin : LogicPins()) {
      if (!pin) continue;
      if (CWire* wire = pin->GetWire()) wire->RemoveModelPin(pin);
      if (pin->subWire) pin->subWire->RemoveModelPin(pin);
      pin->subWire = nullptr;
    }
    pins.DeleteAll();
  }
  equations = std::move(from.equations);
  MoveInto(from.macrocells, macrocells);
  // The cells still name the scratch model as owner, and that model is destroyed soon after the
  // move. The same holds for the pins further down.
  for (CElementInList* element : macrocells.Slots())
    if (auto* cell = dynamic_cast<TFFpla*>(element)) cell->owner = this;
  MoveInto(from.signalNames, signalNames);
  MoveInto(from.pinDeclarations, pinDeclarations);
  if (!keepPins) {
    MoveInto(from.pins, pins);
    for (TModelPin* pin : LogicPins())
      if (pin) pin->owner = this;
  }
  fieldGroups = std::move(from.fieldGroups);
  table = from.table;
  hasClockPin = from.hasClockPin;
  clockPinIndex = from.clockPinIndex;
  refname = from.refname;
  devID = from.devID;
  InvalidatePins();
  FindFedBackPins();
}

// Marks the pins of direction 1 that some right-hand side reads. With "Y = A + Z" and "Z = B", the
// output Z is marked, and ApplyEvent then has Y worked out again when Z changes.
void TPLDmodel::FindFedBackPins() {
  fedBack_.assign(LogicPins().size(), 0);
  // A lambda cannot call itself by name, so it is passed to itself as self. A factor ends the
  // descent; other nodes are followed to both sides.
  auto visit = [this](auto& self, const TExpression* node) -> void {
    if (!node) return;
    if (const auto* factor = dynamic_cast<const TFactorNode*>(node)) {
      const TModelPin* pin = GetLogicPin(factor->pinIndex);
      if (pin && pin->direction == 1) fedBack_[static_cast<std::size_t>(factor->pinIndex)] = 1;
      return;
    }
    self(self, node->Left());
    self(self, node->Right());
  };
  // For a table model the marks are already sized and all 0 at this point, and stay so.
  if (pldType != kPalasmEquations && pldType != kSimEquations) return;
  for (const auto& equation : equations) visit(visit, equation->Rhs());
}

void TPLDmodel::Evaluate(CCktDoc* doc, QPainter*) {
  if (hasClockPin)
    if (TModelPin* clock = GetLogicPin(clockPinIndex)) clock->currentLevel = clock->logicLevel;
  if (pldType == kPalasmEquations || pldType == kSimEquations) {
    for (const auto& equation : equations) equation->Evaluate(*this, pldType);
  } else {
    // An empty table, or one whose Evaluate returns false, ends the step before the macrocells and
    // outputs are touched.
    if (table.rows == 0) return;
    if (!table.Evaluate(*this, signalNames)) return;
  }
  for (CElementInList* element : macrocells.Slots())
    if (auto* cell = dynamic_cast<TFFpla*>(element)) cell->Evaluate(*this);
  // A second pass, so that no cell is evaluated after another has already remembered its clock.
  for (CElementInList* element : macrocells.Slots())
    if (auto* cell = dynamic_cast<TFFpla*>(element)) cell->RememberClock(*this);
  UpdateOutputs(doc);
}

// The pin changes only if the level or the strength differs and the event's time is the document's
// present time; without a document the time is not checked. The macrocells and outputs are worked
// out in either case.
void TPLDmodel::ApplyEvent(const CLogicEvent& event, CCktDoc* doc, QPainter*) {
  if (TModelPin* pin = event.pin;
      pin && (event.level != pin->currentLevel || event.strength != pin->currentStrength) &&
      (!doc || event.time == doc->m_logicTime)) {
    QueuePinWires(*pin, doc);
    pin->currentLevel = event.level;
    pin->currentStrength = event.strength;
    pin->scheduledTime = -1;
    ++pinChangeCount;
    const auto at = static_cast<std::size_t>(pin->GetListIndex());
    // The size test covers an empty fedBack_, as InitDefaults leaves it. The new level is copied
    // to logicLevel before the model is queued, so the next evaluation has it as an input.
    if (doc && at < fedBack_.size() && fedBack_[at]) {
      pin->logicLevel = static_cast<std::int16_t>(pin->currentLevel);
      doc->AddToEvalList(this);
    }
  }
  for (CElementInList* element : macrocells.Slots())
    if (auto* cell = dynamic_cast<TFFpla*>(element)) cell->RememberOutput(*this);
  for (CElementInList* element : macrocells.Slots())
    if (auto* cell = dynamic_cast<TFFpla*>(element)) cell->Evaluate(*this);
  for (CElementInList* element : macrocells.Slots())
    if (auto* cell = dynamic_cast<TFFpla*>(element)) cell->RememberClock(*this);
  UpdateOutputs(doc);
}

void TPLDmodel::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDevModel::Reset(doc, dc, noQueue);
  for (CElementInList* element : macrocells.Slots())
    if (auto* cell = dynamic_cast<TFFpla*>(element)) cell->Reset(*this);
}

void RegisterPldModel() {
  SetBehaviorConstructor("TPLDmodel", []() -> CBehavior* { return new TPLDmodel; });
  RegisterPldPart();
}

}  // namespace skemora
