// A port model in the control as shipped: the control made by the module's class factory with
// its own start-up, an input port's part placed by name from the module's part-template cache.
// The start-up's seams show the model's value in the part's "[value]" field and the drop
// reports it to the host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControlLogicFixture.h"
#include "platform/automation/Hosting.h"
#include "skemora/CSymbol.h"
#include "skemora/PartsContext.h"
#include "skemora/PortModels.h"
#include "skemora/TTextField.h"

namespace skemora {
namespace {

namespace pa = platform::automation;

constexpr pa::DispId kPortInsertDigitalPortChange = 58;

class ControlPortModelsTest : public ControlLogicFixture {
 protected:
  // A part definition of a 4-bit input port of the value under the title: its four pins down
  // the left side and its value field.
  void CachePort(const std::string& title, std::int64_t value) {
    App().settings.useCache = 1;
    auto symbol = std::make_unique<CSymbolTemplate>("SYM_" + title);
    symbol->AddGraphic(-1, new TRectangle(32, -32, 352, 384));
    for (int i = 0; i < 4; ++i) {
      auto* pin = new CPin("D" + std::to_string(i));
      pin->SetLocation(0, 96 * i);
      symbol->AddGraphic(-1, pin);
    }
    symbol->AddGraphic(-1, new TTextField(64, 0, 320, 64, "[value]"));
    auto* model = new TInPortModel;
    model->SetPortPinCount(4);
    model->portValue = value;
    auto* definition = new CPartTemplate(std::move(symbol), doc);
    definition->deviceName = title;
    definition->SetBehavior(model);
    AddCachedDefinition(definition);
  }
};

TEST_F(ControlPortModelsTest, APlacedInputPortShowsAndReportsItsModelsValue) {
  ASSERT_TRUE(Parts().portValue) << "installed by the control's start-up";
  // A port has no analog model: it is placed in a digital circuit.
  doc->SetDigitalMode();
  CachePort("Input Port 4", 9);
  std::vector<std::string> changes;
  pa::EventHandler host({kPortInsertDigitalPortChange}, [&](pa::DispId id, pa::EventArgs args) {
    if (id == kPortInsertDigitalPortChange)
      changes.push_back(args.Text(0) + " " + std::to_string(args.I4(1)) + " " +
                        std::to_string(args.I4(2)));
  });
  ctrl->Advise(&host);
  CPart* part = Place("Input Port 4", {192, 192});
  ctrl->Unadvise(&host);
  ASSERT_NE(part, nullptr);
  auto* model = dynamic_cast<TInPortModel*>(part->GetBehavior());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->portValue, 9);

  const std::optional<PortValue> shown = Parts().portValue(*model);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->value, 9);
  EXPECT_EQ(shown->pinCount, 4);

  CSymbol symbol;
  auto* field = new TTextField(0, 0, 10, 10, "[value]");
  symbol.InsertGraphicObject(-1, field);
  part->ExpandTextMacros(symbol, true);
  EXPECT_EQ(field->GetDisplayText(), "9");

  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), part->GetRefName() + " 0 9");
}

TEST_F(ControlPortModelsTest, TheStartUpMakesThePortClassesForTheirCodes) {
  struct Made {
    int devClass;
    const char* className;
  };
  for (const Made& k : {Made{86, "TInPortModel"}, Made{87, "TOutPortModel"},
                        Made{89, "TBiDirectModel"}, Made{92, "TKeypadModel"},
                        Made{93, "TToggleModel"}, Made{94, "TDIP8Model"}, Made{96, "TPortModel"}}) {
    SCOPED_TRACE(k.className);
    std::unique_ptr<CDigitalModel> model(CreatePortModel(k.devClass));
    ASSERT_NE(dynamic_cast<TPortModel*>(model.get()), nullptr);
    EXPECT_EQ(model->GetModelClassName(), k.className);
  }
}

}  // namespace
}  // namespace skemora
