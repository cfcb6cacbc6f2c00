#pragma once
// A parameterised subcircuit: a part's model is the subcircuit text of a shared definition
// (CParamSubModelType) whose values are placeholders, "{rval*2}", over the definition's
// parameters. The behaviour keeps one value per definition position (value i belongs to
// definition i; an empty position has an empty value slot). For the deck it writes the text
// with every placeholder replaced by its value under its own subcircuit name (the title), and
// the tail " <name>" of the part's line. Device type 57, model class 10, shared like the
// macro-models.
//
// Example: the definition ".subckt rdiv 1 2\r\nR1 1 2 {rval*2}\r\n.ends\r\n" with rval "1k"
// expands, under the name X, to ".subckt X 1 2\r\nr1 1 2  2.000000000000e+003\r\n.ends\r\n\r\n".
//
// Placeholders are read by the behaviour's own tokenizer and parse driver
// (ParamSubExpressions.cpp) over the shared expression code's function codes and number
// syntax; a parameter's value text may itself be a formula over the circuit's parameters
// (ModelContext::evaluateText). An expansion that cannot be completed shows one message,
// raises the deck generation failed flag (DocContext) and gives an empty text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CPrimitiveBehavior.h"

namespace skemora {

class CParamSubModelType;
class CParmDefn;

class CParamSubBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CParamSubBehavior)

 public:
  // Empty texts, no definition, device type 57, model class 10.
  CParamSubBehavior();
  // The primitive copy, modelTypeName, a deep copy of the definition (one reference),
  // baseModelName empty.
  CParamSubBehavior(const CParamSubBehavior& other);
  // The base behaviour's contents (the library editor's copy by class code 10), no
  // definition, device type 57, model class 10.
  explicit CParamSubBehavior(const CBehavior& base);
  // Lets the definition go.
  ~CParamSubBehavior() override;

  CElementInList* Clone() const override { return new CParamSubBehavior(*this); }
  bool IsParamSubBehavior() const override { return true; }
  // The primitive record, then the definition as an object reference (retained); model class
  // 10 after loading.
  void Serialize(platform::Archive& ar) override;
  bool IsParameterisedModel() const override { return true; }
  bool IsPrimitiveDevice() const override { return false; }
  bool IsCodeModel() const override { return true; }
  bool IsSharedKind() const override { return true; }
  bool IsOrdinaryDevice() const override { return true; }

  // --- The definition.
  CParamSubModelType* GetDefinition() const { return definition_; }
  // Takes the definition (retained) in place of the current one (released); the values are
  // not touched. modelTypeName follows the definition's name.
  void SetDefinition(CParamSubModelType* definition);
  // The definition of the name from [Param Sub Defn], shared with the document's definition of
  // that name when they agree; a differing one is entered as "name_" under its own key. A
  // name the database does not hold shows "Problem restoring parameterized subcircuit." and
  // attaches nothing; false then. Where a definition registry is installed
  // (BehaviorsContext::findParamSubDefinition, the library editor's) a clone of its definition
  // of the name is taken instead of reading the row; enterInRegistry: a definition read
  // from the database is entered in the registry and that one is attached.
  bool AttachDefinition(const std::string& name, bool enterInRegistry = false);
  // The document's definition of modelTypeName, when it is another than the one held; the
  // values are rebuilt from it.
  void ResolveModel(CCktDoc* doc) override;

  // --- Parameters. Names compare without regard to case; empty positions are skipped.
  int GetParamDefnCount() const;
  // "Invalid parameter index." and null beyond the count; null at the count.
  CParmDefn* GetParamDefn(int index) const;
  using CBehavior::GetParamDefn;
  // "Invalid parameter index." beyond the count; empty where there is no definition.
  std::string GetParamName(int index) const;
  CParmDefn* FindParamDefn(std::string_view name) const;
  // The position of the named definition; -1 when absent.
  int FindParamIndex(std::string_view name) const;
  bool IsParamSettable(std::string_view name) const override;
  using CBehavior::GetParamText;
  std::string GetParamText(std::string_view name) const;
  void SetParamText(std::string_view name, std::string_view text);
  // The named value's tolerance; "Gaussian" when it names no distribution yet.
  void SetParamTolerance(std::string_view name, std::string_view text);
  // A parameter by name as every behaviour answers it (the host's presets and queries): the
  // value of the definition's parameter of that name; null, or nothing done, for another name.
  using CPrimitiveBehavior::FindParamValue;
  CValue* FindParamValue(std::string_view name) const override;
  using CPrimitiveBehavior::SetParamValue;
  void SetParamValue(std::string_view name, const std::string& text) override {
    SetParamText(name, text);
  }
  void SetTolerance(std::string_view name, const std::string& text) override;
  // The value as a placeholder uses it: a number's text with its commas made periods (the
  // stored value keeps the periods), evaluated over the circuit's parameters when it is a
  // formula. None for an unknown name.
  std::optional<CValue> GetParamValueByName(std::string_view name);
  int SettableIndexToDefnIndex(int n) const;
  int DefnIndexToValueIndex(int index) const;
  int CountSettable(int n) const;
  // The settable parameters are the input definitions: the slot of the n-th (from 0), -1
  // when there are fewer or no definition; their count.
  int GetParamTableIndex(int n) const override;
  int CountSettableParams() const override;
  // The entry of list at the slot of the input definition whose parameter identifier
  // (CParmDefn::paramID) is id; null when none has it or the list is shorter.
  CValue* FindParamByIDIn(int id, const std::vector<CValue*>& list) const override;
  // The value of the input definition at a slot; null at the slot count, for an empty slot
  // and for a definition that is no input; "Invalid parameter index." and null beyond.
  CValue* GetParamByTableIndex(int slot) const override;
  // One value per definition position: its type, parameter index i, the default text, given
  // unless the definition is an input (a placeholder over a fixed parameter reads its
  // default). Empty without a definition. Only the inputs' values are stored.
  void RebuildParamValues();
  void RebuildValues() override { RebuildParamValues(); }
  void FinishValues() override {}

  // --- Texts.
  // The definition's text expanded for the deck; empty without a definition and when the
  // expansion fails (see above). Values not given take their defaults and become given.
  std::string ExpandSubcktText();
  std::string GetSubcktText() const override;
  std::string GetDefinitionText(int /*deckFormat*/) override { return ExpandSubcktText(); }
  // " <subcircuit name>"; "DEVICE INFO WAS EMPTY" without a definition.
  std::string GetInstanceText();
  std::string WriteDeviceParams(int, bool, bool) override { return GetInstanceText(); }
  // "X ", " <pin> " per model pin, " <parameter> " per definition, " <subcircuit name>",
  // "\r\n" and the definition's text; "DEVICE INFO WAS EMPTY" without a definition.
  std::string GetDeviceInfoText();
  // The library editor's device line: GetDeviceInfoText.
  std::string GetSpiceText() const override;
  // " ac " or " AC " in the definition's text.
  bool HasACSource() const;
  bool HasACStimulus() const override { return HasACSource(); }
  // "(ParamSubBehavior ", the common properties, "(prop modelTypeName ...)" and a value array
  // of every value, given or not, by parameter name; ")\n".
  std::string GetText() override;
  // The definition's " (ParamSubModelDefn ..." block; empty without one.
  std::string WriteModelTypeText() const override;

  // --- Pins and names.
  // Model pins from the first ".subckt" line (continuation lines joined): the model name is
  // the word after ".subckt", each following token a pin (number: the token's value when it
  // is an integer, else -1; ordinal its position). Nothing without a definition.
  void RebuildPins();
  void RefreshModelPins() override { RebuildPins(); }
  // The library editor's pins: those of RebuildPins, the model name emptied by a text without
  // a ".subckt" line; nothing without a definition. The count is not used.
  void CreatePins(int count) override;
  void ResetPinsFromDevice() override { CreatePins(-1); }
  // New pins of the ".subckt" line (the caller owns them; the model name set as CreatePins
  // sets it); one whose name is a current pin's in any letter case keeps that pin's name,
  // record id, label, active flag, classes, direction and pair flags, its number and ordinal
  // being the line's. The library editor's rebuild of kind 10 (RebuildModelPins).
  std::vector<CBehPin*> BuildParamSubPins();
  std::vector<CBehPin*> DefinitionPinsForRebuild() override { return BuildParamSubPins(); }
  int GetPinCount() const override;
  // Another shared behaviour of the document bearing the model name: "<prefix>_<base>", then
  // "<prefix>_<base>_<n>" from 0. The subcircuit name follows the model name.
  void MakeModelNameUnique(const std::string& prefix, CCktDoc* doc);
  void MakeUniqueModelName(const std::string& base, CCktDoc* doc) override {
    MakeModelNameUnique(base, doc);
  }
  // The first ".subckt" line of text written under newName into out; true when one was.
  static bool RenameSubcktInText(const std::string& text, std::string& out,
                                 const std::string& newName);
  // The shared definition's text takes the new name; so do the subcircuit and model names.
  using CBehavior::RenameModel;
  void RenameModel(const std::string& newName);
  bool FindSameModelName(const CMyObArray& list, CBehavior*& found) const;
  bool FindOtherSameModelName(const CMyObArray& list, CBehavior*& found) const;
  // A clone under a new name (the model-name dialog), entered in the document's shared
  // behaviours, holding a reference for that list and one for the caller; null when none was
  // made (the reason shown).
  void MakeUnique(CBehavior** newBehavior);

  // --- Editing.
  // The host's model dialog for the part (RequestModelDialog).
  void FireModelEvent(CCktDoc* doc, CPart* forPart) override;
  void EditModel(CCktDoc* doc, CPart* forPart) { FireModelEvent(doc, forPart); }
  // "Model properties" (the dialog seam, MacroModelDialogs). OK marks the document modified,
  // makes the model unique when asked, renames the part and fires NotifyNewPartName when its
  // name changed.
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  // One row per input definition, then the first selected.
  void FillParamList(ParamListBox& list) const;
  // "name\tdescription\tvalue": descriptions over 30 characters cut to 25 and "...", "x" for a
  // value not given, "?" for no value; empty without a definition.
  std::string GetParamListRow(int defnIndex) const;
  // The display text of an entry for the row-th settable parameter.
  std::string GetSelectedParamText(int row, const std::string& enteredText, bool numberEntered,
                                   const std::string& enteredFlagText) const;
  // Shows that deleting from the database is not offered.
  void DeleteFromDB(int recordID) override;

  // --- Copies and comparison.
  // The primitive contents of other, and a deep copy of its definition when it has one; the
  // names stay.
  CBehavior* AssignFrom(const CBehavior& other) override;
  // Kinds, device types, value counts or any value.
  bool ValuesDiffer(const CBehavior& other) const override;

  // --- Placeholder evaluation (ParamSubExpressions.cpp).
  // The value of a placeholder's expression as text ("%15.12e"); empty when it cannot be
  // evaluated (the reason shown, except for a value that is simply empty). messageShown tells
  // whether a message was shown.
  std::string EvaluateExpression(std::string_view text, bool* messageShown = nullptr);
  // The number of a parameter for an expression; none for an unknown name.
  std::optional<double> MakeParamConstant(std::string_view name);

  // --- Parts database (ParamSubStorage.cpp): the SimModels row (the behaviour base's, dbID),
  // the definition's rows, one [ParamSubModels] row (its id is primRecordID, written into the
  // SimModels row's gutsID) and the given values in ParamValues2, as one transaction (a new
  // model on a definition stored unchanged shares its rows, not writing them again): a
  // failure or refusal leaves the database as it was. Filters are bound.
  bool StoreDB(std::int16_t editMode) override;
  void StoreParamValuesDB();
  // By the SimModels id: its [ParamSubModels] row ("Problem restoring parameterized
  // subcircuit." and false without one), the definition it names, the base row and the values;
  // under the library editor's rules behaviorKind and classCode become 10.
  bool RestoreDB(std::int64_t parentID, bool positioned) override;
  // By the name of the SimModels row of a [ParamSubModels] row.
  bool RestoreDB(const std::string& name, bool positioned) override;
  bool RestoreFull(std::int64_t parentID) override;
  // RestoreFull whose definition, read from the database, is entered in the registry.
  bool RestoreGutsByID(std::int64_t parentID) override;
  bool RestoreByID(std::int64_t parentID) { return RestoreDB(parentID, false); }
  bool RestoreByName(const std::string& name) { return RestoreDB(name, false); }
  // The ParamValues2 rows of the owner (model class 10) onto the values of their positions.
  void RestoreParamValues(std::int64_t ownerID);

  // The model name before the first unique rename; empty in a new or copied behaviour.
  std::string baseModelName;
  // The name of the definition; the re-attachment looks it up in the document.
  std::string modelTypeName;

 private:
  // The pins of the first ".subckt" statement, owned by this behaviour but in no list;
  // modelname becomes the subcircuit name (lower case). found: there was such a line.
  std::vector<CBehPin*> ReadDefinitionPins(bool& found);
  // The pins in place of the current ones, in order.
  void TakePins(const std::vector<CBehPin*>& made);
  bool RestoreWholeModel(std::int64_t parentID, bool enterInRegistry);
  // Under the library editor's rules a restored model is of kind and class code 10.
  void MarkLibraryKind();

  CParamSubModelType* definition_ = nullptr;  // one reference held
};

}  // namespace skemora
