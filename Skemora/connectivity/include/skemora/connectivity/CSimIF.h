#pragma once
// The schematic control's simulation set-up of one circuit: its 29 analysis objects, its
// simulator option values, the graph documents of old circuit files, and the run settings
// copied from the control's profile when it is built (never written back). It writes the
// circuit's "(SimSetUp " text and turns output-variable texts into the deck's names.
//
// Lifetime: the set-up retains every analysis once and releases it when it goes; an analysis
// still referenced elsewhere first loses its back reference.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/SimulatorOptions.h"
#include "skemora/CElementInList.h"
#include "skemora/CValue.h"
#include "skemora/StateDisplay.h"
#include "skemora/connectivity/CGraphDoc.h"
#include "skemora/connectivity/simulate.h"

namespace skemora {

class CCktDoc;

// The control's option table: the shared one without "Max_slope" and "smooth_domain", with
// its own initial texts for reltol, method and rshunt and temp not principal.
const common::OptionDescriptor& ControlSimulatorOptions();
// Its settable entries in order (position = option index).
std::span<const common::AnalysisParamDef* const> ControlSettableOptions();

class CSimIF : public CElementInList, public CAnalysisOwner {
  SKEMORA_DECLARE_CLASS(CSimIF)

 public:
  // doc: the circuit whose names GetOutputNodeName translates (may be null).
  explicit CSimIF(CCktDoc* doc = nullptr);
  CSimIF(const CSimIF&) = delete;
  CSimIF& operator=(const CSimIF&) = delete;
  ~CSimIF() override;

  // Kind codes 0 to 29 except 16; 21 is the DC sweep with its nested results set. Null for
  // any other code.
  CSimulation* GetAnalysis(int kind);
  // By title, without regard to case; null when none.
  CSimulation* GetAnalysisByTitle(std::string_view title) const;
  // Keeps a fresh document of the given one's kind and key in place of a kept one of the same
  // kind and key, or at the end. Null for no document.
  CGraphDoc* AddGraphDoc(CGraphDoc* doc);
  const std::vector<CGraphDoc*>& GraphDocs() const { return graphDocs; }

  std::string WriteSetUpText() const;
  std::string WriteOptionsText() const;

  // The option value of the settable entry of that keyword (any case); null when none.
  CValue* GetOption(std::string_view keyword) const;
  // Sets an option from text; an unknown keyword or a text with a line break changes nothing.
  bool SetOption(std::string_view keyword, std::string_view text);
  int GetOptionCount() const { return static_cast<int>(options.size()); }

  // "v(5)" and "5" look up "5", "i(R1)" "r1", a text with "(" and no ")" gives "".
  std::string GetOutputNodeName(std::string_view name) override;
  void SetUseIC(bool useIC) override { useInitialConditions = useIC; }

  // ---- Run settings.
  bool useInitialConditions = false;
  bool replaceResultsRun = false;
  bool probeDeep = false;
  bool probeWide = false;
  bool generateCurrents = false;
  std::int32_t settingsValue = 1;
  CValue updatePeriod{kTypeInteger, -1};
  std::int16_t simSpeed = 1;
  std::int32_t replaceResults = 1;

  // What the circuit shows of its results, and how it scales them.
  StateDisplayOptions stateDisplay;

  // Kept only for old circuit files.
  std::array<std::string, 4> runTexts{"0", "10000", ".001", ".001"};

  // Legacy record: the analyses' own records in the file's order, by the version read (a
  // store sets that to the version written first), the two texts from version 43, three
  // settings and an ignored dword, then the option list, which replaces the options (repaired
  // below version 64). A failing analysis ends the read as its record says; a failing option
  // list leaves the options empty, sets the load error flag and passes the archive error on.
  void Serialize(platform::Archive& ar) override;
  // One value per settable entry of the control's option table, in table order: of the
  // entry's type, its initial text, its parameter index the entry's id.
  void BuildOptionList();
  // Deletes every option value and empties the list.
  void ClearOptionList();
  // The option values in order (owned).
  const std::vector<CValue*>& Options() const { return options; }

  // Kept only for old circuit files: the two texts and three settings of the set-up record.
  std::array<std::string, 2> recordTexts;
  std::array<std::int32_t, 3> recordSettings{};

  // The plain analysis without descriptor that old files carry.
  CSimulation* GenericAnalysis() const { return analyses.front(); }

  // The analyses in creation order.
  const std::vector<CSimulation*>& Analyses() const { return analyses; }

 private:
  void CreateAnalyses();
  void CopySettings();

  CCktDoc* document_ = nullptr;
  std::vector<CSimulation*> analyses;  // retained once each
  std::array<CSimulation*, 30> byKind{};
  std::vector<CValue*> options;       // owned
  std::vector<CGraphDoc*> graphDocs;  // retained once each
};

}  // namespace skemora
