#pragma once
// CNetlistDoc: the document of a netlist project, whose circuit is a SPICE netlist text. The
// text lives in the editor of the document's netlist window (NetlistForm); the document
// keeps the netlist's own name and path (the base's title and path stay empty), records the
// outputs of the text's ".print" and ".plot" lines in the project's results before a run,
// and answers output-name translations and signal-name lists from its name tables.
//
// Nothing fills the name tables or the model lists yet: a new document has them empty.
// The netlist window owns the document.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/NetlistNames.h"
#include "zantrax/core/document.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

class CCircuitProject;
class CSimResParent;
class NetlistForm;

// The nodes of a deck's top level, from its logical lines (the first is the title; inside
// ".subckt" ... ".ends" they are the subcircuit's own), ground left out, each once,
// lower-cased as the engine names them.
std::map<CString, CString> NetlistNodes(const std::vector<std::string>& lines);

class CNetlistDoc final : public CDocument, public NetlistNames {
 public:
  CNetlistDoc();
  CNetlistDoc(const CNetlistDoc&) = delete;
  CNetlistDoc& operator=(const CNetlistDoc&) = delete;
  // The application lets go of it first (its project and a live run of that project), then
  // the model lists are released.
  ~CNetlistDoc() override;

  // ---- Document operations on the window's editor; nothing without a window.
  // The open dialog ("netlist files (*.cir)", "cir"); the chosen file's lines replace the
  // editor's.
  void Open() override;
  // The save dialog, offered the netlist path or the netlist name with ".cir"; an existing
  // file chosen is asked about. The editor's lines are written with CR LF through an atomic
  // save, and the file becomes the netlist path.
  void SaveAs() override;
  void Copy() override;
  void Cut() override;
  void Paste() override;
  void Undo() override;
  // The netlist name; the project holding this document takes it as its title.
  void SetTitle(std::string_view title) override;
  void Activate() override;
  void Deactivate() override;
  void ClearSelection();
  CString GetText() const;
  void SetText(std::string_view text);

  // ---- Runs.
  // Records the outputs of the ".print" and ".plot" lines in the current result set of the
  // results of each line's simulation type, line by line: the first line of a type clears
  // that type's lists, later ones append. "+" lines continue the line before. An unknown
  // type is one message and the other lines are still read.
  void ReadPrintPlotLines();
  // The project's results document of the simulation type word ("tran", "dc", ...), made and
  // added to the project's simulation interface when missing; null for a word of no type.
  CSimResParent* GetResultsForSimulationType(std::string_view word);
  // ---- Names of the netlist (NetlistNames).
  // The vector expression of an output name of the tables; a name they lack unchanged.
  CString TranslateOutputName(std::string_view name) const override;
  // In current outputs B, voltage outputs B, current outputs A or voltage outputs A.
  bool IsSourceName(std::string_view name) const override;
  bool IsNodeName(std::string_view name) const override;
  // The output variable at pos of a control line, against these tables (0 read, 1 refused).
  int ParseOutputVariable(std::string_view line, int& pos, char& last, OutputVariable& out) const {
    return zantrax::ParseOutputVariable(*this, line, pos, last, out);
  }
  static int SplitDeviceProperty(std::string_view word, CString& device, CString& property) {
    return zantrax::SplitDeviceProperty(word, device, property);
  }
  // Appends the keys of the signal-name map, lower-cased, in the map's order.
  void ListSignalNames(CStringArray& names) const;
  // Appends the names of the net map, lower-cased, in the map's order.
  void GetNetNames(CStringArray& names) const;

  // The project whose netlist document this is; null for none.
  CCircuitProject* GetProject() const;
  NetlistForm* Window() const;

  // ---- Fields, in declaration order.
  std::map<CString, CString> m_nodeNames;
  std::map<CString, CString> m_signalNames;
  // What the window shows when it opens with an empty editor.
  CString m_initialText;
  CString m_netlistName;
  CString m_netlistPath;
  CStringArray m_voltageOutputsA, m_voltageOutputsB;
  CStringArray m_positiveNodesA, m_negativeNodesA;
  CStringArray m_currentOutputsA, m_currentOutputsB;
  CStringArray m_positiveNodesB, m_negativeNodesB;
  // The nets (lower-cased name to name), ammeter devices and voltmeters (name, positive and
  // reference node, in parallel lists) a run starts with signals for.
  std::map<CString, CString> m_netMap;
  CStringArray m_ammeterNames;
  CStringArray m_voltmeterNames, m_voltmeterPositive, m_voltmeterReference;
  // The netlist's process models, macro-models and parameterised macro-models: one
  // reference on each, released with the document.
  CTypedPtrArray<CElementInList> m_primitiveModels;
  CTypedPtrArray<CElementInList> m_macroBehaviors;
  CTypedPtrArray<CElementInList> m_paramMacroBehaviors;

 private:
  void AddPrintPlotOutputs(std::string_view line, bool plot, std::map<int, bool>& cleared);
};

inline constexpr const char* kNetlistFileFilter = "netlist files (*.cir)|*.cir";
inline constexpr const char* kNetlistFileExists = "File already exists.  ReplaceFile?";
inline constexpr const char* kNotASimulationType =
    "error: .plot <simulation> ... %s is not a valid simulation type.";

}  // namespace zantrax
