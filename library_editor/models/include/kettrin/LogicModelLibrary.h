#pragma once
// The logic model library of the earlier logic simulator: a text file in the legacy data-file
// form listing a library's digital models and its numbered node entries. The import command
// reads the file's header, makes one CLogicModelLibrary, lets it read the body and then stores
// every model it holds into the parts database.
//
// Body, after the header; every number is one "%d\n" line, texts are counted texts:
//   library class (low byte), library name, description,
//   model slot count, a number read and ignored, then per slot a marker (-1: empty slot) and,
//   unless empty, the model's class (0 CDigitalModel, 1 TDevModel, 2 TDynDevModel) and the
//   model's data-file form (ReadDigitalModelFromDataFile and the two below),
//   node slot count, a number read and ignored, then per slot a marker (-1: empty slot) and,
//   unless empty, the node's two numbers (its second number first),
//   the first trailing number, the second trailing number.
// A count is checked against what the file still holds before anything is sized; a count the
// file cannot hold, a model class other than 0, 1 or 2 or a model that does not read stops the
// read with the context's abort flag set; the models read before it stay.
//
//   CLogicModelLibrary library;
//   if (library.ReadFromDataFile(in)) library.StoreAllModels();
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "skemora/CElementInList.h"

namespace skemora {
class CDigitalModel;
class TDevModel;
class TDynDevModel;
}  // namespace skemora

namespace kettrin {

// The digital model's part of an entry: its class (the low byte), library class, the legacy
// flag (low byte, auxCode), the title and the EDIF name (counted texts); the category becomes
// "Digital" and the manufacturer empty. False when the text does not read.
bool ReadDigitalModelFromDataFile(skemora::CDigitalModel& model, std::istream& in);
// A device model's entry: the digital part, the number of pin entries n and the pin list's
// length m (the list grows to n when n is larger); per entry a marker, negative for an input
// pin of the built values (direction 0), else a pin (TModelPin::ReadLibraryLegacyText: an
// output whose delays take the numbers of their records); CapIn, CPD,
// StaticI, IIL, IIH, IOL and IOH as timed number records (number and text); devID (counted
// text), the legacy number (auxValue); then the pins take the names of the class's device kind
// (SetPinNamesFromClass, the application's kinds). False when the text does not read or a count is more than the file
// holds; the pins read stay.
bool ReadDevModelFromDataFile(skemora::TDevModel& model, std::istream& in);
// A clocked device's entry: the device entry, the setup time, hold time and maximum frequency
// as timed records, then a number N: the pulse width's text becomes 2 x N ("50" for 25).
bool ReadDynDevModelFromDataFile(skemora::TDynDevModel& model, std::istream& in);
// The entry of the model's own class (the clocked, device or plain reader).
bool ReadModelEntryFromDataFile(skemora::CDigitalModel& model, std::istream& in);

class CLogicNode : public skemora::CElementInList {
 public:
  CLogicNode() = default;
  // First number 1, second number the element's identifier.
  void Init();
  // Init, then the second number and the first number (one "%d\n" line each). False when they
  // do not read.
  bool ReadFromDataFile(std::istream& in);

  std::int32_t firstNumber = 1;
  std::int32_t secondNumber = 0;
};

class CLogicModelLibrary : public skemora::CElementInList {
 public:
  // Empty lists and texts, library class 0, second trailing number 1.
  CLogicModelLibrary();
  CLogicModelLibrary(const CLogicModelLibrary&) = delete;
  CLogicModelLibrary& operator=(const CLogicModelLibrary&) = delete;
  // Releases every model and node.
  ~CLogicModelLibrary() override;

  // The three texts empty, library class 0, second trailing number 1; the lists stay.
  void Reset();
  // Reads the body (above); every model read takes the library's identifier as its
  // libraryID, its name as libraryName and its class as libraryClass. False, with the abort
  // flag set, when the read stopped.
  bool ReadFromDataFile(std::istream& in);
  // The body from the context's data file.
  bool ReadFromDataFile();
  // Stores every model in slot order (empty slots skipped) through its guarded store, with one
  // conflict mode for the whole library that starts at 10 (asked through the merge-conflict
  // asker) and carries a "Yes To All" or "No To All" answer on to the models after it. The
  // number of models stored.
  int StoreAllModels();

  // The model of a slot (null for an empty one) and the slot counts.
  skemora::CDigitalModel* ModelAt(std::size_t slot) const { return models_.at(slot); }
  std::size_t ModelSlots() const { return models_.size(); }
  CLogicNode* NodeAt(std::size_t slot) const { return nodes_.at(slot); }
  std::size_t NodeSlots() const { return nodes_.size(); }

  std::uint8_t libraryClass = 0;
  std::int32_t secondTrailingNumber = 1;
  std::string libraryName;
  std::string description;
  std::string thirdText;
  std::int32_t firstTrailingNumber = 0;

 private:
  void ReleaseAll();

  // Each retained once.
  std::vector<skemora::CDigitalModel*> models_;
  std::vector<CLogicNode*> nodes_;
};

}  // namespace kettrin
