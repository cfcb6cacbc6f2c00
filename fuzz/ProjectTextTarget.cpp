// The main program's project text reader: values, set-up blocks, whole project loads and the
// part references read without a project.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "FuzzSupport.h"
#include "zantrax/core/CValue.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/parsetree/InstrumentRecord.h"
#include "zantrax/parsetree/ParseProject.h"

namespace {

// One analysis for every title: the scenario arrays its blocks read are written back, as a
// save would, when it goes.
struct AnyAnalysis final : zantrax::CSimulationBase {
  ~AnyAnalysis() override {
    for (zantrax::TScenarioArray* array : {sweep, monteCarlo})
      if (array) {
        (void)array->WriteText();
        array->Release();
      }
  }
  int GetKind() const override { return 3; }
  zantrax::CValue* GetParamByName(std::string_view) override { return nullptr; }
  void SetParamByName(std::string_view, const zantrax::CValue&) override {}
  void SetSweepArray(zantrax::TScenarioArray* array) override { Replace(sweep, array); }
  void SetMonteCarloArray(zantrax::TScenarioArray* array) override { Replace(monteCarlo, array); }
  static void Replace(zantrax::TScenarioArray*& held, zantrax::TScenarioArray* array) {
    if (held && held != array) held->Release();
    held = array;
  }
  zantrax::TScenarioArray* sweep = nullptr;
  zantrax::TScenarioArray* monteCarlo = nullptr;
};

struct AnySimIF final : zantrax::SimIfSetupTarget {
  void ClearOptionsGiven() override {}
  bool SetOptionFromText(std::string_view, std::string_view) override { return false; }
  zantrax::CSimulationBase* FindSimulationByTitle(std::string_view) override { return &analysis; }
  zantrax::EngineOutputSettings& EngineOutputs() override { return outputs; }
  void AddGraphTemplate(zantrax::GraphTemplateRecord* graphTemplate) override {
    graphTemplate->Release();
  }
  int GraphTemplateCount() const override { return 0; }
  zantrax::GraphTemplateSettings& GraphTemplateSettingsAt(int) override { return settings; }
  AnyAnalysis analysis;
  zantrax::EngineOutputSettings outputs;
  zantrax::GraphTemplateSettings settings;
};

struct NoProject : zantrax::ParseProject {
  ~NoProject() override {
    // Every instrument block read writes its block back, as a save would.
    for (zantrax::InstrumentRecord* instrument : instruments) {
      (void)instrument->WriteText();
      instrument->Release();
    }
  }
  zantrax::SimIfSetupTarget* GetSimIF() override { return &simIF; }
  zantrax::EngineOutputSettings* ApplicationEngineOutputs() override { return nullptr; }
  // Builds and drops every child of a project block, as a project would take them.
  zantrax::CElementInList* BuildProjectBlock(zantrax::CParseElement& block) override {
    for (zantrax::CParseElement* child = block.m_firstChild; child; child = child->m_next)
      zantrax::CParseElement::DropBuilt(child, child->Build(this));
    return nullptr;
  }
  // Instrument blocks read into records of their kind, as a project makes them.
  zantrax::InstrumentRecord* NewInstrumentForBlock(zantrax::InstrumentKind kind) override {
    if (kind == zantrax::InstrumentKind::NetworkAnalyzer) return nullptr;
    auto* instrument = new zantrax::InstrumentRecord(kind);
    instrument->Retain();
    instruments.push_back(instrument);
    return instrument;
  }
  std::vector<zantrax::InstrumentRecord*> instruments;
  AnySimIF simIF;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  const std::string text = zxfuzz::Input(data, size);
  if (zantrax::CValue* value = zantrax::ValueFromParseText(text)) value->Release();
  {
    NoProject project;
    zantrax::BuildParseTextIntoProject(text, &project);
  }
  NoProject project;
  zantrax::LoadProjectText(text, &project);
  (void)zantrax::ReadProjectPartRefs(text);
  return 0;
}
