#pragma once
// CMacroBehavior: a part simulated by SPICE subcircuit text, one or more ".subckt" ... ".ends"
// blocks kept whole (m_text) and handed on unchanged to the netlist and to the schematic
// control. Its pins are the nodes of the first ".subckt" line, its model name that line's
// subcircuit name, and what the text needs from outside (the subcircuits it calls, the process
// models its devices use, minus those it defines itself) its list of dependencies. Model class
// 2, device type 35.
//
// Made by the factory (code 35), by the host's restore of a model-class-2 row of SimModels
// (RestoreDB, the model name from the header, ReparseSubcircuitText), from a "MacroBehavior"
// block of text (ReadBehaviorText, the dependencies as the block lists them), and by copies,
// which copy the dependencies and do not scan again.
#include <cstdint>
#include <string_view>
#include <vector>

#include "zantrax/behaviors/Dependency.h"
#include "zantrax/behaviors/behavior.h"

namespace zantrax {

inline constexpr int kSubcircuitDeviceType = 35;

// Every line of the result ends with one line feed, the last one too; a carriage return before
// a line feed stays at the end of its line; one empty line right after a line is dropped.
// "a" gives "a\n", "a\n\nb" gives "a\nb\n", "" gives "".
CString NormaliseLines(std::string_view text);

class CMacroBehavior : public CBehavior {
 public:
  CMacroBehavior() = default;
  // The base copy, the source's dependencies copied in order, its text, model id and spares.
  CMacroBehavior(const CMacroBehavior& source);
  ~CMacroBehavior() override;
  CMacroBehavior* Clone() const override { return new CMacroBehavior(*this); }

  // The block (WriteText) in pieces to the control of the project's first schematic form (to
  // the given control), then ImportMacroModelZDF(""): the model joins the circuit's shared
  // models. Nothing without a form or a control.
  void SendToProject(CCircuitProject& project) override;
  void SendToControl(SchematicControl& control) override;
  // "(MacroBehavior " + the common part + a dependency block per dependency + " (prop text
  // \"...\")" when there is a text + ")\n". The text is escaped, not changed.
  CString WriteText() override;
  CString WriteTextWithModel() override { return WriteText(); }
  // Lines of the text (line breaks before a line skipped, empty lines dropped), each appended
  // with a line feed; the first line that, with its leading blanks and control characters
  // removed and in lower case, begins with ".", holds "subckt" first at its second character
  // and the old name (as given) first after position 7 becomes the header with the new name.
  // True when that line was found. The flag is not used.
  bool RenameSubcktLine(const CString& text, CString& result, bool flag, const CString& oldName,
                        const CString& newName) override;
  bool IsMacro() const override { return true; }
  // NormaliseLines of the text; the flag is not used.
  CString GetSubcktText(bool flag) override;
  // Whether a line inside a subcircuit of the text begins with "a" (an XSPICE instance). A
  // ".subckt" line goes one level in, an ".ends" line (with or without a name) one out; an
  // ".ends" with no subcircuit open is passed over.
  bool UsesXSpice() const override;
  // The text renamed by RenameSubcktLine; the new name as title and model name.
  void Rename(const CString& oldName, const CString& newName) override;
  // A pin without a name takes its number ("%d"); names are not otherwise made unique.
  void MakePinNamesUnique() override;
  // The first behaviour of the list whose model name is this one's, letter case ignored.
  bool FindSameInList(const std::vector<CBehavior*>& list, CBehavior*& out) override;
  // The number of pin names.
  int GetPinCount() const override { return static_cast<int>(m_pinNames.size()); }
  // The name of the pin at the index as it stands; empty for an empty position or beyond the
  // pins (a subcircuit has no descriptor to name a terminal).
  CString GetPinName(int index) const override;
  // CopyFrom; this behaviour.
  CBehavior& Assign(const CBehavior& source) override;
  using CBehavior::CopyFrom;
  // CopyBase, the own dependencies replaced by copies of the source's, then the text, model id
  // and spares (these only from another subcircuit).
  void CopyFrom(const CBehavior& source) override;
  void SetText(std::string_view text) override { m_text = text; }
  // True for another model class, a text that differs ignoring letter case and surrounding
  // blanks and control characters, or pins that do not match (PinsMatch).
  bool Differs(const CBehavior& other) const override;
  // True for a template whose device type's model class is not 2, whose text differs from
  // this one ignoring letter case (not stripped), or whose pins do not match.
  bool DiffersFromTemplate(const CBehavior& templ) const override;
  // The title as it stands.
  CString GetSpiceName() const override { return m_title; }
  // The pins of the text's header (ReadSubcktPins) in place of the present ones, retained and
  // owned here; then RebuildPinNames.
  void RebuildPins() override;
  // The text and one blank.
  void AppendModelText(CChangingString& buffer) override;
  // The title with every blank made "_" (also where the model name differs from it).
  CString GetModelSpiceName() const override;
  // NormaliseLines of the text.
  CString GetInstanceText() override { return GetSubcktText(false); }
  // Model class 17, device type 35, m_spare11 1, title "SUBCKT".
  void InitDefaults() override;
  // Model class 2; reads nothing and answers false (the restore of a subcircuit is RestoreDB).
  bool RestoreDBById(int modelId, bool flag) override;
  // The SubCktText row whose parentID is the model id: its id as m_rowId, its modelText as
  // the text; the model id as m_modelDbId; the base restore of the SimModels row and its pins
  // (whose answer this is; a model without pin rows takes its header's); model class 2; the
  // names of the present pins as m_pinNames. False
  // while the connection is closed (silently), for a missing row ("Problem restoring simulation
  // model.", caption "Error"; nothing changed) and after a database error ("exception in
  // CMacroBehaviorTemplate::RestoreDB(long ownerID)", caption "Alert").
  bool RestoreDB(int modelId, bool flag) override;

  // ---- Pins.

  // False for another number of positions, or a position where the other list has a pin that
  // this one lacks or that differs from this one's (PinDiffers).
  bool PinsMatch(const std::vector<CBehPin*>& pins) const;
  // m_pinNames: the alias of every present pin, in pin order.
  void RebuildPinNames();

  // ---- The dependency scan.

  // The dependencies emptied, then ScanSubcircuitText.
  void ReparseSubcircuitText();
  // Appends what the first subcircuit of the text needs (names in lower case): the subcircuits
  // its instance lines call (kind 1) and the models its device lines use (kind 0), each once,
  // subcircuits first, each group last found first. When the subcircuit's ".ends" is found, the
  // title becomes its name and what it defines itself is left out. A bipolar transistor line
  // whose fifth word is not all digits nor an inner model's name, with a word after it, asks
  // (caption "query", Yes and No) whether the fifth word is the model name (No: the sixth is).
  void ScanSubcircuitText();
  // The subcircuit and model names that the text defines inside its first subcircuit.
  void CollectInnerDefinitions(std::vector<CString>& subckts, std::vector<CString>& models) const;

  CString m_text;
  CString m_macroSpare1;  // carried by both copies
  CString m_macroSpare2;  // neither copied nor read
  std::int32_t m_macroSpare3 = 0;  // carried by both copies
  DependencyList m_dependencies;
};

}  // namespace zantrax
