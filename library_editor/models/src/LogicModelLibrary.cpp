/*
 * Reads a library of digital models and its nodes from the line-based text of a data file, and
 * stores the models in the database. The library reader takes a header, a list of model slots, a
 * list of node slots and two closing numbers, in that order. The model readers build on each
 * other: clocked reads device first, and device reads the plain header first. They report failure
 * by returning false, and the library reader then raises the context's abortRead flag. Models and
 * nodes are reference counted, and the library holds one reference to each.
 */
#include "kettrin/LogicModelLibrary.h"

#include <algorithm>
#include <istream>
#include <memory>
#include <stdexcept>

#include "kettrin/KettrinContext.h"
#include "kettrin/SharedRoutines.h"
#include "skemora/CDigitalModel.h"
#include "skemora/TDevModel.h"
#include "skemora/TDynDevModel.h"
#include "skemora/TModelPin.h"
#include "skemora/TextConversions.h"

namespace kettrin {

using skemora::CDigitalModel;
using skemora::TModelPin;

namespace {

// The library's models by their class number.
constexpr int kPlainModelClass = 0;
constexpr int kDeviceModelClass = 1;
constexpr int kClockedModelClass = 2;
// The least bytes a slot of either list takes in the file ("-1" and its line end).
constexpr long long kLeastSlotBytes = 2;

// One "%d\n" number; false when none is there.
bool ReadNumberLine(std::istream& in, std::int32_t& out) {
  try {
    out = skemora::ReadIntegerLine(in);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// A count the rest of the file can hold, a slot taking at least that many bytes.
bool FileHolds(std::istream& in, std::int32_t count, long long bytesEach) {
  // Dividing the bytes left avoids overflow in a product: with 11 bytes left and 2 per slot, a
  // count of 5 passes and 6 fails. A negative byte count lets the slot count through unchecked.
  if (count < 0) return false;
  const long long left = skemora::StreamBytesLeft(in);
  return left < 0 || count <= left / bytesEach;
}

// A timed number record: the value takes its number and its text.
bool ReadTimedValue(std::istream& in, skemora::CValue& value) {
  try {
    skemora::ReadValueRecordInto(in, value);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// Returns false so that a caller can raise the flag and leave in one statement.
bool FailRead() {
  KettrinContext::Get().abortRead = true;
  return false;
}

// An element that was not retained has no reference to give up and is deleted directly.
void ReleaseElement(skemora::CElementInList* e) {
  if (!e) return;
  if (e->GetRefCount() > 0)
    e->Release();
  else
    delete e;
}

}  // namespace

bool ReadDigitalModelFromDataFile(CDigitalModel& model, std::istream& in) {
  // All five fields are read into locals first, so a header that breaks off leaves the model
  // unchanged.
  std::int32_t digitalClass = 0, libraryClass = 0, flag = 0;
  std::string name, edifName;
  if (!ReadNumberLine(in, digitalClass) || !ReadNumberLine(in, libraryClass) ||
      !ReadNumberLine(in, flag) || !ReadCountedText(in, name) || !ReadCountedText(in, edifName))
    return false;
  // Only the low byte counts as the class: 300 becomes 44.
  model.classID = digitalClass & 0xFF;
  model.libraryClass = libraryClass;
  model.auxCode = static_cast<std::uint8_t>(flag & 0xFF);
  model.SetTitle(name);
  model.edifName = edifName;
  model.category = "Digital";
  model.manufacturer.clear();
  return true;
}

bool ReadDevModelFromDataFile(skemora::TDevModel& model, std::istream& in) {
  if (!ReadDigitalModelFromDataFile(model, in)) return false;
  std::int32_t entries = 0, length = 0;
  if (!ReadNumberLine(in, entries) || !ReadNumberLine(in, length)) return false;
  // The list's length need not be backed by entries, but by no more than the file could be.
  if (!FileHolds(in, entries, kLeastSlotBytes) || !FileHolds(in, length, 1)) return false;
  model.pins.DeleteAll();
  // The longer of the two numbers sizes the list: 14 entries with length 16 give 16 slots, of
  // which the loop fills the first 14.
  model.pins.SetSize(std::max(entries, length));
  for (std::int32_t i = 0; i < entries; ++i) {
    std::int32_t marker = 0;
    if (!ReadNumberLine(in, marker)) return false;
    auto pin = std::make_unique<TModelPin>();
    // A negative marker has no pin record after it; the slot still gets a pin, with direction 0,
    // so the next line read is the next slot's marker.
    if (marker < 0) {
      pin->direction = 0;
    } else {
      try {
        pin->ReadLibraryLegacyText(in);
      } catch (const std::exception&) {
        return false;
      }
    }
    // The pin is retained before it passes to the list; until then the unique_ptr frees it if its
    // record cannot be read.
    pin->owner = &model;
    pin->active = 1;
    pin->Retain();
    pin->SetListIndex(i);
    model.pins.SetAt(i, pin.release());
  }
  model.InvalidatePins();
  // The array follows the order of the records in the file, so reordering it would put numbers
  // into the wrong values.
  for (skemora::CValue* value : {&model.CapIn, &model.CPD, &model.staticI, &model.Iil,
                                 &model.Iih, &model.Iol, &model.Ioh})
    if (!ReadTimedValue(in, *value)) return false;
  std::int32_t legacyNumber = 0;
  if (!ReadCountedText(in, model.devID) || !ReadNumberLine(in, legacyNumber)) return false;
  model.auxValue = legacyNumber;
  model.SetPinNamesFromClass();
  return true;
}

bool ReadDynDevModelFromDataFile(skemora::TDynDevModel& model, std::istream& in) {
  if (!ReadDevModelFromDataFile(model, in)) return false;
  for (skemora::CValue* value : {&model.setupTime, &model.holdTime, &model.maxFrequency})
    if (!ReadTimedValue(in, *value)) return false;
  std::int32_t half = 0;
  if (!ReadNumberLine(in, half)) return false;
  // The file keeps half the pulse width.
  model.pulseWidth.SetText(std::to_string(2LL * half));
  return true;
}

bool ReadModelEntryFromDataFile(CDigitalModel& model, std::istream& in) {
  // The clocked class is tested first because it is also a TDevModel; the other way round, its
  // timing records would stay unread and be taken for the next slot.
  if (auto* clocked = dynamic_cast<skemora::TDynDevModel*>(&model))
    return ReadDynDevModelFromDataFile(*clocked, in);
  if (auto* device = dynamic_cast<skemora::TDevModel*>(&model))
    return ReadDevModelFromDataFile(*device, in);
  return ReadDigitalModelFromDataFile(model, in);
}

// ---- node ----------------------------------------------------------------------------------

void CLogicNode::Init() {
  // The second number defaults to the list index, so SetListIndex has to come before this.
  firstNumber = 1;
  secondNumber = GetListIndex();
}

bool CLogicNode::ReadFromDataFile(std::istream& in) {
  Init();
  return ReadNumberLine(in, secondNumber) && ReadNumberLine(in, firstNumber);
}

// ---- library -------------------------------------------------------------------------------

CLogicModelLibrary::CLogicModelLibrary() = default;

CLogicModelLibrary::~CLogicModelLibrary() { ReleaseAll(); }

void CLogicModelLibrary::ReleaseAll() {
  for (CDigitalModel* model : models_) ReleaseElement(model);
  for (CLogicNode* node : nodes_) ReleaseElement(node);
  models_.clear();
  nodes_.clear();
}

// Touches neither models nor nodes; ReleaseAll lets those go.
void CLogicModelLibrary::Reset() {
  libraryName.clear();
  description.clear();
  thirdText.clear();
  libraryClass = 0;
  secondTrailingNumber = 1;
}

bool CLogicModelLibrary::ReadFromDataFile() { return ReadFromDataFile(DataFile()); }

bool CLogicModelLibrary::ReadFromDataFile(std::istream& in) {
  std::int32_t number = 0;
  if (!ReadNumberLine(in, number) || !ReadCountedText(in, libraryName) ||
      !ReadCountedText(in, description))
    return FailRead();
  libraryClass = static_cast<std::uint8_t>(number & 0xFF);

  std::int32_t slotCount = 0, ignored = 0;
  if (!ReadNumberLine(in, slotCount) || !ReadNumberLine(in, ignored) ||
      !FileHolds(in, slotCount, kLeastSlotBytes))
    return FailRead();
  // The old lists go only once the new slot count is accepted. An earlier failure leaves them in
  // place, though the library's name and description may already be replaced.
  ReleaseAll();
  models_.assign(static_cast<std::size_t>(slotCount), nullptr);
  // With a read already aborted, the library ends up with empty model slots and no nodes.
  if (KettrinContext::Get().abortRead) return false;
  for (std::int32_t i = 0; i < slotCount; ++i) {
    std::int32_t marker = 0;
    if (!ReadNumberLine(in, marker)) return FailRead();
    // An unused slot stays null, so later models keep their file position as index.
    if (marker == -1) continue;
    std::int32_t modelClass = 0;
    if (!ReadNumberLine(in, modelClass)) return FailRead();
    CDigitalModel* made = nullptr;
    switch (modelClass) {
      case kPlainModelClass: made = new CDigitalModel; break;
      case kDeviceModelClass: made = new skemora::TDevModel; break;
      case kClockedModelClass: made = new skemora::TDynDevModel; break;
      default:
        // No other class is written in these files: the rest of the file cannot be trusted.
        return FailRead();
    }
    made->ResetDefaults();
    made->SetListIndex(i);
    made->Retain();
    models_[static_cast<std::size_t>(i)] = made;
    if (!ReadModelEntryFromDataFile(*made, in)) {
      // A model read part way is not kept.
      ReleaseElement(made);
      // Cleared so that ReleaseAll does not release the same model a second time.
      models_[static_cast<std::size_t>(i)] = nullptr;
      return FailRead();
    }
    // Set after the read because the model's own header also carries a library class, which the
    // library's value replaces.
    made->libraryID = GetListIndex();
    made->libraryName = libraryName;
    made->libraryClass = libraryClass;
  }

  if (!ReadNumberLine(in, slotCount) || !ReadNumberLine(in, ignored) ||
      !FileHolds(in, slotCount, kLeastSlotBytes))
    return FailRead();
  // ReleaseAll has already emptied the node list, so no held node is overwritten here.
  nodes_.assign(static_cast<std::size_t>(slotCount), nullptr);
  for (std::int32_t i = 0; i < slotCount; ++i) {
    std::int32_t marker = 0;
    if (!ReadNumberLine(in, marker)) return FailRead();
    if (marker == -1) continue;
    auto* node = new CLogicNode;
    node->SetListIndex(i);
    node->Init();
    node->Retain();
    nodes_[static_cast<std::size_t>(i)] = node;
    // Unlike a model, a node read part way stays in its slot and is released with the rest.
    if (!node->ReadFromDataFile(in)) return FailRead();
  }
  if (!ReadNumberLine(in, firstTrailingNumber) || !ReadNumberLine(in, secondTrailingNumber))
    return FailRead();
  return true;
}

// Empty slots are skipped, and only models whose store reports success are counted. Mode 10 is the
// edit mode in which a merge conflict asks.
int CLogicModelLibrary::StoreAllModels() {
  std::int16_t mode = 10;
  int stored = 0;
  for (CDigitalModel* model : models_)
    if (model && model->StoreDBGuarded(mode)) ++stored;
  return stored;
}

}  // namespace kettrin
