#pragma once
// The digital model of a programmable logic device: its source text in one of four formats,
// compiled into a PLA table or equations, macrocells and the model pins, and evaluated on the
// logic run like every device model.
//
// A compile builds everything in a model of its own and puts it in place only when it
// succeeds; a missing file or a failed compile shows its message and leaves the model as it
// was, text included.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CMyObArray.h"
#include "skemora/PldExpressions.h"
#include "skemora/PldMacrocells.h"
#include "skemora/TDevModel.h"

#include "skemora/TextFiles.h"

namespace skemora {

inline constexpr const char* kPldNullFile = "null file pointer";
inline constexpr const char* kPldClockPinName = "Clock";
inline constexpr const char* kPldUpdateFailed = "Update failed in TPLDmodel::StoreDB";
inline constexpr const char* kPldStoreFailed = "Error storing behavior in TPLDmodel::StoreDB";
inline constexpr const char* kPldRestoreFailed = "exception in TPLDModel::RestoreDB(long ownerID";
inline constexpr const char* kPldFormatProperty = "dataCat";
inline constexpr std::int32_t kPldClassID = 10;
// The first file version whose model record holds pldType and text.
inline constexpr int kPldTextVersion = 45;
// The largest data file a compile reads.
inline constexpr std::int64_t kPldMaxFileBytes = kDataFileMaxBytes;

// A named group of signals of a SIM-style field section; stored, not evaluated.
struct PldFieldGroup {
  std::string name;
  std::vector<std::string> members;
  bool operator==(const PldFieldGroup&) const = default;
};

class TPLDmodel : public TDevModel {
  SKEMORA_DECLARE_CLASS(TPLDmodel)

 public:
  // The source formats.
  enum Format : std::int32_t {
    kCustomTable = 0,
    kEspressoTable = 1,
    kPalasmEquations = 2,
    kSimEquations = 3,
  };

  TPLDmodel() = default;
  // A deep copy: the table, clones of the signal names and declarations, copies of the
  // macrocells (links kept, owned by the copy) and clones of the equations. Under the library
  // editor's rules the copy's path name ([PathName]) is empty.
  TPLDmodel(const TPLDmodel& other);
  TPLDmodel& operator=(const TPLDmodel&) = delete;
  ~TPLDmodel() override;

  CElementInList* Clone() const override { return new TPLDmodel(*this); }

  // The base model's record, then hasClockPin, clockPinIndex, the macrocells, equations and
  // signal names as lists of class-tagged objects, the table, dataFilePath and from version 45
  // pldType (16-bit) and text. Read macrocells belong to this model.
  void Serialize(platform::Archive& ar) override;
  // The base model's lines, "(property PLDtype n)", and "(property Text" with the text and ")"
  // when its parentheses balance.
  std::string GetEdifProperties() const override;
  // The circuit text's "(prop PLDtype n)" and "(prop Text "...")".
  std::string ExtraPropertyText() const override;

  // The parts database: the model's rows and its text's [File Based Subcircuit] row in one
  // transaction (see DigitalContentsRow.h); "dataCat" in [Model Properties] holds pldType.
  bool StoreDB(std::int16_t editMode) override;
  // The contents row of the owner (its texts; without one they stay), class code 4, the base
  // restore, digitalDevClass 10 whatever the row holds, then the text compiled again; pins
  // whose names match the restored ones (any letter case) keep their index fields. A failure
  // shows
  // "exception in TPLDModel::RestoreDB(long ownerID" and still answers true.
  bool RestoreDB(std::int64_t id, bool positioned) override;
  using CDigitalModel::RestoreDB;
  void StoreModelProperties(const std::string& name) override;
  void RestoreModelProperties(const std::string& name) override;

  // Whether the model pin is an internal node (a macrocell input), shown on no symbol.
  bool IsInternalPin(int index) const;

  void SetPLDtype(const std::string& text) override;
  // The text; a model that has pins (read with it) takes the text's compiled state when its
  // compile gives pins of the same names in the same order, and keeps its pins (their wires
  // too); a model without pins is compiled in full; otherwise only the text is kept.
  void SetText(const std::string& text) override;

  // The data file named by dataFilePath read (a relative path against circuitFolder, or the
  // document's folder when that is empty) and compiled. Only a regular file of at most 1 MB
  // is read. True when the compile succeeded.
  bool LoadFromFile(const std::string& circuitFolder = {});
  // The stored text compiled again. True when the compile succeeded.
  bool Recompile();

  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  void ApplyEvent(const CLogicEvent& event, CCktDoc* doc, QPainter* dc) override;
  bool HasPlainApplyEvent() const override { return false; }
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;
  // The new model's state: no compiled state, no pins, format 0.
  void InitDefaults() override;

  // A macrocell appended (retained) and owned by this model.
  TFFpla* AddMacrocell(TFFpla* macrocell);
  // The macrocells, signal names, declarations, groups and equations deleted; the table
  // emptied; no clock pin. The pins stay.
  void ClearCompiled();

  // The text, trimmed, is empty or its parentheses balance without ever closing one that is
  // not open.
  static bool ParenthesesBalanced(std::string_view text);

  std::int32_t pldType = kCustomTable;
  std::string text;
  // TFFpla, in creation order.
  CMyObArray macrocells;
  std::string dataFilePath;
  TPLATable table;
  // TPinName, in order of use; a name's index is its pin's.
  CMyObArray signalNames;
  std::vector<PldFieldGroup> fieldGroups;
  // TPinName, one per pin declaration of an equation file, in declaration order.
  CMyObArray pinDeclarations;
  // In source order.
  std::vector<std::unique_ptr<TEquationNode>> equations;
  std::int32_t hasClockPin = 0;
  std::int32_t clockPinIndex = -1;
  // The [File Based Subcircuit] row of the text; -1 before a store or restore.
  std::int32_t contentsRowID = -1;

 private:
  // Compiles the source into a model of its own; on success takes its compiled state and
  // pins. The caller's TextReadRun is not used: the compile has its own.
  bool Compile(const std::string& source);
  // keepPins: the compiled state only; the model's own pins, whose names equal the compiled
  // ones position by position, stay.
  void TakeCompiled(TPLDmodel& from, bool keepPins = false);
  // The compile of the source into a model of its own; false when it failed.
  bool CompileInto(const std::string& source, TPLDmodel& work) const;
  // The driven pins that right-hand sides read (X in "X = A; Y = X * B", a macrocell's
  // output): a change applied to one evaluates the model again.
  void FindFedBackPins();
  // The model's part, when it is a PLD part, rebuilt from the new pins.
  void RebuildPart();

  std::vector<char> fedBack_;
};

// The model's constructor in the digital model factory's registry, so that its class ID (10)
// makes it, and the PLD part's in the part-class registry; the control's start-up runs it.
void RegisterPldModel();

}  // namespace skemora
