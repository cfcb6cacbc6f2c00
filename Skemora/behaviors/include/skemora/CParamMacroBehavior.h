#pragma once
// Parameterised macro-models: behaviours whose SPICE model is a subcircuit the control writes
// itself from a few typed parameters (op-amps, transfer functions, a peak detector, a
// phase-locked loop, a sample-and-hold, a Schmitt trigger, noise sources, a piecewise-linear
// function). One object is shared by every part of the same model name; the part's line calls
// the subcircuit by name (GetInstanceModelText) and the deck holds its definition once
// (GetSubcircuitText, reached through GetDefinitionText when the behaviour is marked needed).
//
// Generators read value k as given, else the descriptor's default text; numbers they compute
// are written by FormatExp ("%e" with three exponent digits); every line ends with the netlist
// line terminator (ModelContext). A generator never changes the behaviour, the document or the
// part. One that refuses its parameters shows its message (OK) and returns an empty text; all
// but the Schmitt trigger also raise the deck generation failed flag (DocContext), so the deck
// is not written with an instance whose subcircuit is missing.
#include <string>
#include <string_view>

#include "skemora/CPrimitiveBehavior.h"

namespace skemora {

class CParamMacroBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CParamMacroBehavior)

 public:
  // Empty text and first model name, model class 3.
  CParamMacroBehavior();
  // The primitive copy, then text and the definition-needed mark; the first model name starts
  // empty.
  CParamMacroBehavior(const CParamMacroBehavior& other);
  // The primitive construction from the template, then text empty, the definition-needed mark
  // clear and model class 3.
  explicit CParamMacroBehavior(const CPrimitiveBehaviorTemplate& source);

  CElementInList* Clone() const override { return new CParamMacroBehavior(*this); }
  // The primitive record, then the text; model class 3 after, both ways.
  void Serialize(platform::Archive& ar) override;
  bool IsParamMacroBehavior() const override { return true; }
  bool IsParamMacro() const override { return true; }
  bool IsPrimitiveDevice() const override { return false; }
  bool IsParameterisedModel() const override { return true; }
  // Model class 3 is shared by the parameterised subcircuit's test in the base; this family is
  // not one.
  bool IsParamSubBehavior() const override { return false; }
  bool IsCodeModel() const override { return true; }
  bool IsSharedKind() const override { return true; }

  // " (ParamMacroBehavior ", the common properties, "(prop text "...") ", ")\n". The text is
  // escaped as every quoted token is, so it reads back as written.
  std::string GetText() override;
  // The subcircuit's definition, one netlist line each; empty here and when a generator
  // refuses its parameters.
  virtual std::string GetSubcircuitText();
  std::string GetDefinitionText(int /*deckFormat*/) override { return GetSubcircuitText(); }
  // The end of the part's line: the subcircuit name (GetName: title, document suffix, blanks
  // made "_"), the name the definition carries.
  std::string GetInstanceModelText() const { return GetName(); }
  std::string WriteDeviceParams(int, bool, bool) override { return GetInstanceModelText(); }

  // title := newName; model name := title.
  using CBehavior::RenameModel;
  void RenameModel(const std::string& oldName, const std::string& newName);
  // The first behaviour of the list (empty slots skipped) whose model name is this one's in any
  // letter case; this behaviour itself counts. found is null when there is none.
  bool FindSameModelName(const CMyObArray& list, CBehavior*& found) const;
  // The same, this behaviour skipped.
  bool FindOtherSameModelName(const CMyObArray& list, CBehavior*& found) const;
  // When another shared behaviour of the document bears the model name: "<prefix>_<base>",
  // then "<prefix>_<base>_<n>" from n = 0 until no other bears it. The base is the model name
  // before the first call (kept in firstModelName). The title takes the final name in every
  // case.
  void MakeModelNameUnique(const std::string& prefix, CCktDoc* doc);
  void MakeUniqueModelName(const std::string& base, CCktDoc* doc) override {
    MakeModelNameUnique(base, doc);
  }
  // A clone under a new name asked with the model-name dialog, entered in the document's shared
  // behaviours with one reference; newBehavior is null when none was made (the reasons are
  // shown, a cancelled dialog silently). This behaviour keeps its name.
  void MakeUnique(CBehavior** newBehavior);
  // "Parameterized Macro-model Properties" on a working copy (MacroModelDialogs). On OK the
  // part takes the part title through RenamePart (a name another part bears is made unique),
  // NotifyNewPartName is fired when it changed, and the document is marked modified; with the make-unique
  // request a new behaviour is made (MakeUnique) and takes the edited values, the shared one
  // keeping its own (also when none could be made); otherwise this behaviour takes them. The
  // caller switches the part to *out when it is set and takes a reference on it.
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  // The primitive assignment of other, then its text and definition-needed mark.
  CBehavior* AssignFrom(const CBehavior& other) override;
  // Another class or device type, or a value present here that differs from the other's at
  // the same position.
  bool ValuesDiffer(const CBehavior& other) const override;

  // The description of a parameter of the kind (the op-amps' keywords for both); empty for a
  // keyword the kind does not have.
  static std::string_view ParamDescription(int deviceType, std::string_view keyword);

  // "%e" with three exponent digits: 1000 is "1.000000e+003".
  static std::string FormatExp(double value);

  // Value id as the generators read it: the stored value when given, else one made from the
  // descriptor's default text (with the value's type). evaluate computes a formula first.
  CValue ParamOrDefault(int id, bool evaluate);
  double RealParam(int id, bool evaluate = false) {
    return ParamOrDefault(id, evaluate).GetDouble();
  }
  // Appends the line and the netlist line terminator.
  static void AddLine(std::string& out, const std::string& line);

  std::string text;
  std::string firstModelName;
};

// The eleven kinds: each adds its generator and nothing else.
#define SKEMORA_PARAM_MACRO_CLASS(cls, generates)                                           \
  class cls : public CParamMacroBehavior {                                                  \
    SKEMORA_DECLARE_CLASS(cls)                                                              \
                                                                                            \
   public:                                                                                  \
    cls() = default;                                                                        \
    cls(const cls&) = default;                                                              \
    explicit cls(const CPrimitiveBehaviorTemplate& source) : CParamMacroBehavior(source) {} \
    CElementInList* Clone() const override { return new cls(*this); }                       \
    generates                                                                               \
  };

#define SKEMORA_GENERATES std::string GetSubcircuitText() override;

// Op-amps: the five-pin one ("OPAMP", 28) evaluates formula values; the three-pin one
// ("OPAMP3", 53) builds its own supply from "vcc" and reads raw values.
SKEMORA_PARAM_MACRO_CLASS(COpampBehavior, SKEMORA_GENERATES)
SKEMORA_PARAM_MACRO_CLASS(COpamp3Behavior, SKEMORA_GENERATES)
// Transfer functions from coefficient lists: discrete-time ("ZFFM", 44: delay sections of half
// a clock period) and continuous-time ("CFFM", 47: integrators). List numbers are SPICE
// numbers ("1K" is 1000).
SKEMORA_PARAM_MACRO_CLASS(CZFFMBehavior, SKEMORA_GENERATES)
SKEMORA_PARAM_MACRO_CLASS(CCFFMBehavior, SKEMORA_GENERATES)
// The phase-locked loop ("APPL", 46): comparator, multiplying phase detector, one of four loop
// filters and a VCO that starts itself.
SKEMORA_PARAM_MACRO_CLASS(CAPPLBehavior, SKEMORA_GENERATES)
// A piecewise-linear y = f(x) ("PWLM", 52) from ideal diode branches at its breakpoints.
SKEMORA_PARAM_MACRO_CLASS(CPWLMBehavior, SKEMORA_GENERATES)
// Signal macro-models of fixed topology.
SKEMORA_PARAM_MACRO_CLASS(CPEAKBehavior, SKEMORA_GENERATES)
SKEMORA_PARAM_MACRO_CLASS(CSAMPLEBehavior, SKEMORA_GENERATES)
// Equal output levels are refused with a message (the trigger's gain would be infinite).
SKEMORA_PARAM_MACRO_CLASS(CSCHMITTBehavior, SKEMORA_GENERATES)
SKEMORA_PARAM_MACRO_CLASS(CVNOISEBehavior, SKEMORA_GENERATES)
SKEMORA_PARAM_MACRO_CLASS(CANOISEBehavior, SKEMORA_GENERATES)

#undef SKEMORA_GENERATES
#undef SKEMORA_PARAM_MACRO_CLASS

}  // namespace skemora
