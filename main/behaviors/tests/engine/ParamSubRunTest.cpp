// A parameterised subcircuit's text, its braces replaced by the behaviour's values, run on
// ngspice through the engine library as a divider.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/Text.h"
#include "xspice/xspice.h"
#include "zantrax/behaviors/ParamSub.h"

namespace zxtest {
namespace {

// The engine's callback carries no context argument, so its values reach the test through this one
// static map.
std::map<std::string, double>& Voltages() {
  static std::map<std::string, double> values;
  return values;
}

// Lower-casing the key lets the test look a vector up whatever case the engine reports it in.
void OnDouble(const char* vector, double value) {
  Voltages()[platform::AsciiLower(vector)] = value;
}

TEST(ParamSubRun, TheSubstitutedDividerGivesThreeQuartersOfItsInput) {
  auto* definition = new zantrax::CParamSubModelType;
  definition->m_name = "div";
  definition->m_modelText = ".subckt div a b c\nr1 a b {r}\nr2 b c {r*3}\n.ends\n";
  auto r = std::make_unique<zantrax::CParmDefn>();
  r->m_name = "r";
  r->m_defValue = "1k";
  r->m_type = 0x2004;
  definition->m_paramList.Place(std::move(r), 0);

  auto* behavior = new zantrax::CParamSubBehavior;
  behavior->Retain();
  behavior->SetDefinition(definition);
  // The defaults come from the definition's parameters, so it must be set first; r then holds
  // "1k".
  behavior->BuildDefaultValues();
  // Starts as true, so the assertion passes only if GetSubcktText clears it.
  bool failed = true;
  const std::string subckt = behavior->GetSubcktText(false, failed);
  ASSERT_FALSE(failed) << subckt;
  // The prefix stops before the value of {r*3}, leaving its number format open; the simulated
  // voltage checks it instead.
  EXPECT_EQ(subckt.rfind(".subckt div a b c\nr1 a b  1k\nr2 b c  ", 0), 0u) << subckt;

  const std::string deck =
      "divider\nV1 in 0 1\nX1 in out 0 " + behavior->GetModelSpiceName().substr(1) + "\n" +
      subckt + ".op\n.end\n";
  Voltages().clear();
  DefineSendDouble(&OnDouble);
  const int status = ipc_run_simulation(0, 0, 0, deck.c_str());
  DefineSendDouble(nullptr);
  ipc_stop();
  ASSERT_EQ(status, 0) << deck;
  auto out = Voltages().find("out");
  // The node voltage is accepted under either name, bare or wrapped in v().
  if (out == Voltages().end()) out = Voltages().find("v(out)");
  std::string names;
  for (const auto& [name, value] : Voltages()) names += name + " ";
  ASSERT_NE(out, Voltages().end()) << "no v(out) among [" << names << "] in\n" << deck;
  // With r1 = 1k and r2 = 3k across 1 V, out sits at 3k / (1k + 3k) = 0.75 V.
  EXPECT_NEAR(out->second, 0.75, 1e-9) << deck;
  behavior->Release();
}

}  // namespace
}  // namespace zxtest
