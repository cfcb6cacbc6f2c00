// The starter's programmable 2-to-4 decoder (a 16V8-class PLD compiled from its equation file)
// and its 2-to-4 decoder subcircuit of starter gates, each placed from the parts panel as a user
// places it (Digital Components, the "Miscellaneous..." family, the part chosen in the list,
// Place Part and a click), wired between input ports and output ports in a digital circuit and
// run on the control's own logic simulator: for each count on the inputs the output ports the
// run reports show that one line high.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMenu>
#include <QToolButton>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "StarterProgramFixture.h"
#include "platform/automation/Hosting.h"
#include "zantrax/partspanel/SelectParts2.h"

namespace zxtest {
namespace {

namespace pa = platform::automation;

constexpr pa::DispId kInsertDigitalPortChange = 58;

class DecoderPartsPanelRun : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    Ctl()->control()->Advise(&host);
    Call("SetDigitalMode");
  }
  void TearDown() override {
    if (form && Form()) Ctl()->control()->Unadvise(&host);
    StarterProgram::TearDown();
  }
  pa::Variant Call(std::string_view name, std::vector<pa::Variant> args = {}) {
    const pa::CallResult r = Ctl()->control()->InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name;
    return r.value;
  }
  // The part of the family's list placed with Place Part and a click: its reference name.
  std::string PlaceFromFamily(const char* family, const QString& device) {
    QTest::mouseClick(form->LMDSpeedButtonParts, Qt::LeftButton);
    QApplication::processEvents();
    auto* panel = dynamic_cast<zantrax::TFormSelectParts2*>(form->SideForm(0));
    EXPECT_NE(panel, nullptr);
    if (!panel) return {};
    QToolButton* digital = panel->LMDSpeedButtonDigital;
    QTest::mouseClick(digital, Qt::LeftButton);
    QMenu* menu = digital->menu();
    EXPECT_NE(menu, nullptr);
    if (!menu) return {};
    menu->hide();
    QAction* entry = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == family) entry = a;
    EXPECT_NE(entry, nullptr) << family;
    if (!entry) return {};
    entry->trigger();
    QApplication::processEvents();
    QListWidget* list = panel->LMDListBoxPartsCat;
    const QList<QListWidgetItem*> found = list->findItems(device, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << device.toStdString();
    if (found.size() != 1) return {};
    list->scrollToItem(found[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found[0]).center());
    QApplication::processEvents();
    const int before = Ctl()->GetPartsListCount();
    QTest::mouseClick(panel->LMDSpeedButton1, Qt::LeftButton);
    QApplication::processEvents();
    ClickAt(Next(), QPoint(-30, -20));
    if (Ctl()->GetPartsListCount() != before + 1) return {};
    return std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }
  // The circuit text with each input port's model given the value its form sets.
  static std::string WithPortValues(std::string text, const std::map<std::string, int>& values) {
    for (const auto& [ref, value] : values) {
      const std::string model = "(DigitalPortModel (prop DeviceType \"DIGITAL_INPUT\")";
      std::size_t at = text.find(model);
      while (at != std::string::npos &&
             text.find("(prop refname \"" + ref + "\")", at) != text.find("(prop refname", at))
        at = text.find(model, at + 1);
      EXPECT_NE(at, std::string::npos) << ref;
      if (at == std::string::npos) continue;
      text.insert(at + model.size(), "(prop portValue " + std::to_string(value) + ")");
    }
    return text;
  }
  // A logic reset and a few steps: the last value each output port reported.
  std::map<std::string, int> Run() {
    changes.clear();
    Call("ResetDigitalSimulation", {pa::Variant(std::int16_t{0})});
    for (int i = 0; i < 4; ++i) Call("AdvanceTime");
    FailOnMessages();
    std::map<std::string, int> last;
    for (const auto& [port, values] : changes)
      if (!values.empty()) last[port] = values.back();
    return last;
  }

  std::map<std::string, std::vector<int>> changes;
  pa::EventHandler host{{kInsertDigitalPortChange}, [this](pa::DispId, pa::EventArgs args) {
                          changes[platform::AsciiLower(args.Text(0))].push_back(
                              static_cast<int>(args.I4(2)));
                        }};
};

TEST_F(DecoderPartsPanelRun, BothDecodersFromThePanelRaiseTheLineTheirInputsCountTo) {
  ASSERT_FALSE(HasFatalFailure());
  const std::string pld = PlaceFromFamily("Miscellaneous...", "PAL16V8 2-to-4 Decoder");
  const std::string sub = PlaceFromFamily("Miscellaneous...", "Decoder 2-to-4 (subcircuit)");
  ASSERT_FALSE(pld.empty() || sub.empty());
  const std::string a = PlaceNext("Input"), b = PlaceNext("Input"), high = PlaceNext("VCC");
  std::vector<std::string> pldOut, subOut;
  for (int y = 0; y < 4; ++y) pldOut.push_back(PlaceNext("Output_Port"));
  for (int y = 0; y < 4; ++y) subOut.push_back(PlaceNext("Output_Port"));
  FailOnMessages();
  Nets nets = {{"a", {a + ":D", pld + ":A", sub + ":A"}},
               {"b", {b + ":D", pld + ":B", sub + ":B"}},
               {"en", {high + ":D", pld + ":EN"}}};
  for (int y = 0; y < 4; ++y) {
    const std::string line = "Y" + std::to_string(y);
    nets.push_back({"p" + line, {pld + ":" + line, pldOut[static_cast<std::size_t>(y)] + ":D"}});
    nets.push_back({"s" + line, {sub + ":" + line, subOut[static_cast<std::size_t>(y)] + ":D"}});
  }
  const std::string wired = Wired(Text(), nets);
  ASSERT_FALSE(wired.empty());
  for (int count = 0; count < 4; ++count) {
    SCOPED_TRACE("counting " + std::to_string(count));
    LoadCircuit(*form, Form(), WithPortValues(wired, {{a, count & 1}, {b, count >> 1}}));
    FailOnMessages();
    const std::map<std::string, int> last = Run();
    for (int y = 0; y < 4; ++y) {
      const auto out = [&](const std::vector<std::string>& ports) {
        const auto it = last.find(platform::AsciiLower(ports[static_cast<std::size_t>(y)]));
        return it == last.end() ? -9 : it->second;
      };
      EXPECT_EQ(out(pldOut), y == count ? 1 : 0) << "PLD Y" << y;
      EXPECT_EQ(out(subOut), y == count ? 1 : 0) << "subcircuit Y" << y;
    }
  }
}

}  // namespace
}  // namespace zxtest
