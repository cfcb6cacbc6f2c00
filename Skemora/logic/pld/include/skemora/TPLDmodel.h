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
  // macrocells (links kept, owned by the copy) and clones of the equations.
  TPLDmodel(const TPLDmodel& other);
  TPLDmodel& operator=(const TPLDmodel&) = delete;
  ~TPLDmodel() override;

  CElementInList* Clone() const override { return new TPLDmodel(*this); }

  void SetPLDtype(const std::string& text) override;
  void SetText(const std::string& text) override { this->text = text; }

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

 private:
  // Compiles the source into a model of its own; on success takes its compiled state and
  // pins. The caller's TextReadRun is not used: the compile has its own.
  bool Compile(const std::string& source);
  void TakeCompiled(TPLDmodel& from);
  // The driven pins that right-hand sides read (X in "X = A; Y = X * B", a macrocell's
  // output): a change applied to one evaluates the model again.
  void FindFedBackPins();

  std::vector<char> fedBack_;
};

// The model's constructor in the digital model factory's registry, so that its class ID (10)
// makes it; the control's start-up runs it.
void RegisterPldModel();

}  // namespace skemora
