// One parts database, two programs: the library editor, started as the program starts it on a
// copy of the starter database, imports a vendor's model file and makes a part of the imported
// op-amp from the starter's LM741CN; the schematic control opens the same file, places the part
// in an inverting amplifier and the operating point runs on ngspice.
#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "EngineTestSupport.h"
#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelLibrary.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "platform/Contexts.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLibrary.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/PartsDatabase.h"
#include "skemora/testing/DrawnParts.h"
#include "xspice/xspice.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

// The text mixes the forms an import has to take: CR LF line ends, keywords in either case, +
// continuation lines, PARAMS defaults, a .MODEL local to a subcircuit and one subcircuit calling
// another. In ZX_OPA1, EGAIN's POLY(1) 1 2 0 2E5 means 0 + 200000 * V(1,2), and EOUT's POLY(2)
// with coefficients 0 1 0 passes V(11) on and weighs V(3) by zero. Changes to the node order or
// coefficients can move the output voltage checked at the end.
constexpr const char* kVendorFile =
    "* Zeta Devices model library\r\n"
    "; diodes, transistors and switches\r\n"
    ".model ZXD1 D (IS=2.52n RS=0.568 N=1.752 CJO=4p\r\n"
    "+ TT=20n BV=100 IBV=100u mfg=ZetaDevices)\r\n"
    ".MODEL ZXQ1 NPN(IS=1E-14 BF=200 VAF=100\r\n"
    "+ CJE=1p)\r\n"
    ".model ZXSW vswitch(ron=1 roff=1meg von=1 voff=0)\r\n"
    "* ZX_OPA1: 1 non-inverting input, 2 inverting input, 3 positive supply,\r\n"
    "* 4 negative supply, 5 output\r\n"
    ".SUBCKT ZX_OPA1 1 2 3 4 5 PARAMS: ROUT=75\r\n"
    ".PARAM RINV=2MEG\r\n"
    "RIN 1 2 {RINV}\r\n"
    "EGAIN 10 0 POLY(1) 1 2 0 2E5\r\n"
    "RP 10 11 1K\r\n"
    "CP 11 0 15.9N\r\n"
    "EOUT 12 0 POLY(2) 11 0 3 0 0 1 0\r\n"
    "ROUT 12 5 {ROUT}\r\n"
    "D1 5 3 DCLAMP\r\n"
    "D2 4 5 DCLAMP\r\n"
    ".MODEL DCLAMP D (IS=1E-15\r\n"
    "+ N=1)\r\n"
    ".ENDS ZX_OPA1\r\n"
    ".SUBCKT ZX_DUAL 1 2 3 4 5 6 7 8\r\n"
    "XA 1 2 8 4 3 ZX_OPA1\r\n"
    "XB 5 6 8 4 7 ZX_OPA1 PARAMS: ROUT=50\r\n"
    "Q1 9 9 4 ZXQ1\r\n"
    ".ENDS ZX_DUAL\r\n"
    ".END\r\n";

// The index of the part's internal pin tied to the symbol pin of this name; -1 for none.
int ImportedPartPinOn(const skemora::CPart& part, const std::string& name) {
  // The name belongs to the symbol's pin, so the search goes from each internal pin through its
  // symbol pin index to the drawn end and compares there. The first match wins.
  const skemora::CIntPins* pins = part.GetIntPins();
  if (!pins) return -1;
  for (int i = 0; i < pins->First().GetSize(); ++i) {
    const skemora::CIntPin* pin = part.GetIntPin(i);
    // An untied pin, or one with a negative index, leads to no symbol end and cannot match.
    if (!pin || !pin->tiedToSymbolPin || pin->symbolPinIndex < 0) continue;
    const skemora::CExtPin* end = part.FindExtPinOfSymbolPin(pin->symbolPinIndex);
    if (end && end->GetPinName() == name) return i;
  }
  return -1;
}

class ModelImportBothPrograms : public KettrinAppTest {
 protected:
  // Chosen by name (the view's PlacePartByName) and dropped by a click.
  skemora::CPart* Place(skemora::CCircuitView& view, skemora::CCktDoc& doc, const std::string& name,
                        skemora::CPoint at) {
    bool found = false;
    skemora::CPart* placing = view.PlacePartByName(name, found, true);
    // EXPECT rather than ASSERT, since the ASSERT macros need a function returning void; the
    // caller tests the returned pointer instead.
    EXPECT_TRUE(found && placing) << name;
    // The point is in document units and the mouse works in viewport pixels, so zoom and scroll
    // must be set before a part is placed.
    const QPoint drop = view.OnPrepareDC().ToDevice(at);
    QTest::mouseMove(view.viewport(), drop);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, drop);
    skemora::CPart* placed = nullptr;
    // The last part in slot order is taken as the one just dropped. Slots can be null or hold
    // elements that are not parts.
    for (skemora::CElementInList* e : doc.parts.Slots())
      if (e && e->IsPart()) placed = static_cast<skemora::CPart*>(e);
    EXPECT_TRUE(placed && placed->m_parttitle == name) << name;
    return placed;
  }
};

TEST_F(ModelImportBothPrograms, AnImportedOpAmpRunsInAnInvertingAmplifier) {
  // --- The library editor imports the file and makes the part.
  Start();
  kettrin::KettrinContext& editor = kettrin::KettrinContext::Get();
  editor.showNotes = false;
  const fs::path file = root / "zeta.lib";
  // Binary mode keeps the CR LF pairs as written. The temporary stream closes at the end of the
  // statement, so the file is complete before OpenLibrary reads it.
  std::ofstream(file, std::ios::binary) << kVendorFile;
  // OpenLibrary is given only the path; the kind of library is set on the shared context
  // beforehand.
  editor.libraryKind = skemora::CLibrary::kLoadLibraryText;
  {
    std::unique_ptr<skemora::CLibrary> library = app->OpenLibrary(file.c_str());
    ASSERT_NE(library, nullptr);
    library->sourceFileName = file.string();
    kettrin::StoreAllModels(*library, "Analog:Op-amps", "imported", "zeta", "Zeta Devices");
  }
  // The streamed text is evaluated only when the assertion fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  {
    skemora::CPartTemplate part;
    ASSERT_TRUE(kettrin::RestoreByName(part, *editor.Sets().GetPartsSet(), "LM741CN", true));
    // From here the restored LM741CN is turned into a new part: another name, no row id, another
    // model and other model pins. Its symbol pins stay as they were.
    part.deviceName = "ZX_OPA1";
    part.partID = -1;
    // The file writes ZX_OPA1, but the model is looked up in lower case, the spelling the
    // SimModels query below also expects.
    skemora::CBehavior* model = kettrin::RestoreModelByID(kettrin::SimModelNameToID("zx_opa1"));
    ASSERT_NE(model, nullptr);
    // Only the nodes 1 to 5 count as pins; PARAMS: ROUT=75 on the same line must not add one.
    ASSERT_EQ(model->GetModelPinCount(), 5);
    part.SetBehavior(model);
    // The saved part refers to its model by this id, which the query after the editor's end joins
    // on.
    part.modelID = model->dbID;
    part.modelName = model->title;
    // The model's pins by role: inputs, supplies, output.
    const std::map<std::string, std::string> roles = {
        {"+IN", "1"}, {"-IN", "2"}, {"+VS", "3"}, {"-VS", "4"}, {"OUT", "5"}};
    ASSERT_EQ(part.partPins.GetSize(), 5);
    for (int k = 0; k < part.partPins.GetSize(); ++k) {
      auto* pin = part.partPins.GetAt(k);
      // Checked before the lookup, because at() throws on a name that is not in the map. A pin
      // named -VS, for example, gets model pin 4.
      ASSERT_TRUE(roles.count(pin->m_symbolPinName)) << pin->m_symbolPinName;
      pin->m_modelPinName = roles.at(pin->m_symbolPinName);
    }
    int mode = kettrin::kPartEditNew;
    ASSERT_TRUE(kettrin::Save(part, mode));
  }
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // The editor is shut down, destroyed and its contexts reset before the control starts, so what
  // the control finds can come only from the database file.
  app->ExitInstance();
  app.reset();
  platform::ResetContexts();
  ASSERT_EQ(Sqlite(database, "SELECT s.Name FROM Parts p JOIN SimModels s ON s.id = p.modelID "
                             "WHERE p.[Device Name] = 'ZX_OPA1';"),
            "zx_opa1\n");

  // --- The schematic control on the same file.
  setenv("XDG_CONFIG_HOME", (root / "control-config").c_str(), 1);
  std::unique_ptr<platform::automation::Control> control = skemora::testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  control->widget()->resize(1200, 800);
  control->widget()->show();
  // A plain pointer into the object that control owns; it is valid only as long as control is.
  auto* ctrl = dynamic_cast<skemora::Cskemora_testCtrl*>(control.get());
  ASSERT_NE(ctrl, nullptr);
  ASSERT_TRUE(skemora::App().SetDatabase(database.string()));
  Messages().Clear();
  skemora::CCktDoc* doc = ctrl->TargetDocument();
  ASSERT_NE(doc, nullptr);
  auto* view = qobject_cast<skemora::CCircuitView*>(ctrl->GetFrame()->GetView());
  ASSERT_NE(view, nullptr);
  doc->showBorder = 0;
  view->SetZoom(0.5);
  view->ScrollToPosition(0, 0);

  skemora::CPart* amp = Place(*view, *doc, "ZX_OPA1", {1536, 576});
  skemora::CPart* input = Place(*view, *doc, "Voltage_Source", {384, 288});
  skemora::CPart* plus = Place(*view, *doc, "Voltage_Source", {384, 1152});
  skemora::CPart* minus = Place(*view, *doc, "Voltage_Source", {384, 1728});
  skemora::CPart* rin = Place(*view, *doc, "Resistor_generic", {960, 288});
  skemora::CPart* rf = Place(*view, *doc, "Resistor_generic", {1536, 1440});
  // Place reports failures without stopping the test, so null pointers are caught here before they
  // are used.
  ASSERT_TRUE(amp && input && plus && minus && rin && rf);
  // The ASSERT leaves only the lambda, not the test.
  const auto setVolts = [](skemora::CPart* source, const char* volts) {
    auto* behavior = dynamic_cast<skemora::CSourceBehavior*>(source->GetBehavior());
    ASSERT_NE(behavior, nullptr);
    behavior->SetParamByName("dc", volts);
  };
  setVolts(input, "0.5");
  setVolts(plus, "15");
  // Also a positive 15: this source is wired the other way round, pin 0 on gnd and pin 1 on vee,
  // which puts vee at -15 V.
  setVolts(minus, "15");
  rin->GetBehavior()->SetValueText("1k");
  // With 1k at the input and 10k as feedback the gain is -10k/1k = -10, so 0.5 V in gives -5 V
  // out.
  rf->GetBehavior()->SetValueText("10k");
  using skemora::testing::NameNet;
  NameNet(input, 0, "vin");
  NameNet(input, 1, "gnd");
  NameNet(rin, 0, "vin");
  NameNet(rin, 1, "inv");
  NameNet(rf, 0, "inv");
  NameNet(rf, 1, "vout");
  NameNet(plus, 0, "vcc");
  NameNet(plus, 1, "gnd");
  NameNet(minus, 0, "gnd");
  NameNet(minus, 1, "vee");
  const std::map<std::string, std::string> nets = {
      {"+IN", "gnd"}, {"-IN", "inv"}, {"+VS", "vcc"}, {"-VS", "vee"}, {"OUT", "vout"}};
  // The pins are found by symbol name, not by position, so the result depends on the model pins
  // saved with the part.
  for (const auto& [pin, net] : nets) {
    const int at = ImportedPartPinOn(*amp, pin);
    ASSERT_GE(at, 0) << pin;
    NameNet(amp, at, net);
  }
  ASSERT_TRUE(doc->GenWireList(0, 1, 0));
  const std::string body = doc->GetDeckBody(true, false, 0, true, false);
  // The first line of a deck is its title, so one is put before the body. VGND ties the net gnd to
  // node 0, the simulator's reference.
  const xspice::testing::AnalysisStream a = xspice::testing::RunFirstAnalysis(
      "imported op-amp\r\n" + body + "VGND gnd 0 0\r\n.op\r\n.end\r\n", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(a.points.empty()) << body;
  const auto& v = a.points.back().real;
  ASSERT_TRUE(v.count("vout")) << body;
  // The finite gain of 2E5 shifts the output by about 5 * 11 / 200000 = 0.3 mV, far inside the 25
  // mV allowed. At -5 V both clamp diodes are reverse biased.
  EXPECT_NEAR(v.at("vout"), -5.0, 0.025) << body;

  // The deck carries the converted subcircuit with its own clamp model.
  const std::string deck = platform::AsciiLower(body);
  EXPECT_NE(deck.find(".subckt zx_opa1"), std::string::npos) << body;
  // The E elements come out as B sources with the old name kept behind the new letter: EGAIN
  // becomes begain in the lowered text.
  EXPECT_NE(deck.find("\nbegain 10 0 "), std::string::npos) << body;
  EXPECT_NE(deck.find("\nbeout 12 0 "), std::string::npos) << body;
  EXPECT_NE(deck.find(".model dclamp d"), std::string::npos) << body;
  std::istringstream lines(deck);
  for (std::string line; std::getline(lines, line);) {
    // Comment lines may still mention poly; only lines the simulator acts on must be free of it.
    if (!line.empty() && line[0] == '*') continue;
    EXPECT_EQ(line.find("poly"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace kettrin_test
