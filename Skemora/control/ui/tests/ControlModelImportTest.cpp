// Model texts and circuit files the host hands the control for other ends than its circuit:
// single models gathered in pieces and imported, a part's model replaced from text, a source's
// waveform from a source text, and a circuit file's parts stored in the parts database.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HostedControlSupport.h"
#include "PartsDbFixture.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CTransient.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelsContext.h"

namespace skemora {
namespace {

using namespace platform::automation;
using platform::Answer;
using platform::testing::Messages;
using testing::ProgIdControl;

std::string Halfwave() {
  std::string text;
  EXPECT_TRUE(platform::ReadWholeFile(platform::testing::DataPath("halfwave.scm"), text));
  return text;
}

class ControlModelImportTest : public testing::HostedLibraryTest {
 protected:
  // The model texts of the half-wave rectifier's circuit, as its control writes them.
  void SetUp() override {
    HostedLibraryTest::SetUp();
    sourceCtrl = std::make_unique<ProgIdControl>();
    ProgIdControl& source = *sourceCtrl;
    ASSERT_EQ(source.I2("OpenDocumentFile", platform::testing::DataPath("halfwave.scm")), 1);
    modelText = source.Text("GetPrimitiveModelZdfText", std::string("dmod"));
    typeText = source.Text("GetPrimitiveModelTypeZdfText", std::string("d"));
    ASSERT_EQ(modelText.rfind("(spiceModel", 0), 0u);
    ASSERT_EQ(typeText.rfind("(modelType", 0), 0u);
  }

  // The text in pieces of 1 000 characters after an empty first one.
  static void Gather(ProgIdControl& ctrl, const std::string& text) {
    EXPECT_TRUE(ctrl.Call("BeginTransferZDF", std::string()).ok());
    for (std::size_t at = 0; at < text.size(); at += 1000)
      EXPECT_TRUE(ctrl.Call("ContinueTransferZDF", text.substr(at, 1000)).ok());
  }

  // The control the texts come from, made once the application is up.
  std::unique_ptr<ProgIdControl> sourceCtrl;
  std::string modelText, typeText;
};

TEST_F(ControlModelImportTest, ImportsReadTheGatheredTextOrTheirOwnAndLeaveTheGatheredOne) {
  ProgIdControl ctrl;
  ctrl.SendCircuit(testing::LowPassText(), 10000);
  // A long text crosses in several pieces: the type with its parameters repeated in a comment.
  const std::string longType = typeText + std::string(2500, ' ');
  Gather(ctrl, longType);
  ASSERT_TRUE(ctrl.Call("ImportPrimitiveModelTypeDefnZDF", std::string()).ok());
  EXPECT_EQ(ctrl.Text("GetPrimitiveModelTypeZdfText", std::string("D")), typeText);

  // A text of its own is read instead; the gathered type stays for the next import.
  ASSERT_TRUE(ctrl.Call("ImportPrimitiveModelZDF", modelText).ok());
  EXPECT_EQ(ctrl.Text("GetPrimitiveModelZdfText", std::string("DMOD")), modelText);
  ASSERT_TRUE(ctrl.Call("ImportPrimitiveModelTypeDefnZDF", std::string()).ok());
  EXPECT_EQ(ctrl.Text("GetPrimitiveModelTypeZdfText", std::string("d")), typeText);
  EXPECT_EQ(ctrl.Text("GetPrimitiveModelTypeZdfText", std::string("d_")), "");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // Texts that build nothing of the kind say so and add nothing.
  const std::string circuit = ctrl.Text("GetEdifText");
  struct Row {
    const char* method;
    std::string text;
    const char* message;
  };
  const Row rows[] = {
      {"ImportParamSubModelTypeDefnZDF", "(part)", "Failed to restore model type definition."},
      {"ImportPrimitiveModelTypeDefnZDF", modelText, "Failed to restore model type definition."},
      {"ImportPrimitiveModelZDF", "no list at all", "Failed to restore shared primitive model."},
      {"ImportMacroModelZDF", typeText, "Failed to restore MacroModel (subcircuit based model)."},
      {"ImportPrimitiveModelZDF", modelText.substr(0, modelText.size() / 2),
       "Failed to restore shared primitive model."},
  };
  for (const Row& row : rows) {
    EXPECT_TRUE(ctrl.Call(row.method, row.text).ok()) << row.method;
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{row.message}) << row.method;
    Messages().Clear();
  }
  EXPECT_EQ(ctrl.Text("GetEdifText"), circuit);
}

TEST_F(ControlModelImportTest, AModelOfOtherPinsIsTakenOnlyWhenTheUserAgrees) {
  const std::string resistor = sourceCtrl->Text("GetModelZdfText", std::string("R1"));
  const std::string ground = sourceCtrl->Text("GetModelZdfText", std::string("GND1"));
  ASSERT_NE(resistor, "");
  ProgIdControl ctrl;
  ASSERT_EQ(ctrl.I2("OpenDocumentFile", platform::testing::DataPath("halfwave.scm")), 1);
  const std::string circuit = ctrl.Text("GetEdifText");

  // One pin instead of two: the question, and No leaves the part as it was.
  Messages().Script({Answer::No});
  EXPECT_EQ(ctrl.I2("SelectModelFromZDF", std::string("r1"), ground), 0);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"This new model has a different number of pins than the "
                                     "old model.  Do you want to continue with this new model?"});
  Messages().Clear();
  EXPECT_EQ(ctrl.Text("GetEdifText"), circuit);
  EXPECT_EQ(ctrl.I2("IsModified"), 0);

  // No part, no text, or a text that builds no model.
  for (const auto& [part, text] :
       {std::pair<std::string, std::string>{"R9", resistor}, {"R1", "(part)"}}) {
    EXPECT_EQ(ctrl.I2("SelectModelFromZDF", part, text), 0) << part;
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Failed to restore model."}) << part;
    Messages().Clear();
  }
  ctrl.Call("BeginTransferZDF", std::string());
  EXPECT_EQ(ctrl.I2("SelectModelFromZDF", std::string("R1"), std::string()), 0);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Failed to restore model."});
  Messages().Clear();
  EXPECT_EQ(ctrl.Text("GetEdifText"), circuit);

  // The capacitor takes the resistor's model, gathered in pieces: the same pins, no question.
  Gather(ctrl, resistor);
  EXPECT_EQ(ctrl.I2("SelectModelFromZDF", std::string("C1"), std::string()), 1);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(ctrl.I2("GetPartType", std::string("c1")), 4);
  const std::string deck =
      ctrl.Text("GetDeckBody", std::int16_t{1}, std::int16_t{0}, std::int16_t{0}, std::int16_t{1},
                std::int16_t{0}, std::int16_t{0}, std::int16_t{0});
  EXPECT_NE(deck.find("RC1 out  0  1k"), std::string::npos) << deck;
}

TEST_F(ControlModelImportTest, ASourceTakesTheWaveformOfASourceTextAndKeepsItsOthers) {
  auto ctrl = testing::ShownControl();
  ASSERT_TRUE(ctrl->ownDocument->BuildFromText(testing::LowPassText()));
  auto* v1 =
      dynamic_cast<CSourceBehavior*>(ctrl->ownDocument->FindPartByRefName("V1")->GetBehavior());
  ASSERT_NE(v1, nullptr);
  ASSERT_EQ(v1->GetTransientKind(), CTransient::kPulse);
  const std::string sine = sourceCtrl->Text("GetModelZdfText", std::string("V1"));
  ASSERT_NE(sine.find("(prop trantype Sin)"), std::string::npos);
  const auto call = [&](std::vector<Variant> args) {
    EXPECT_TRUE(ctrl->InvokeByName("SetSourceTransient", args).ok());
  };
  call({Variant("v1"), Variant(sine)});
  EXPECT_EQ(v1->GetTransientKind(), CTransient::kSinusoidal);
  const std::string deck = ctrl->ownDocument->GetDeckBody(true, false, 0, true, false);
  EXPECT_NE(deck.find("V1 in  0 SIN( 0 10 50 0 0)"), std::string::npos) << deck;
  ASSERT_NE(v1->GetTransientOfKind(CTransient::kPulse), nullptr);
  // A text without a source and a part that is no source change nothing.
  call({Variant("V1"), Variant("(part)")});
  call({Variant("R1"), Variant(sine)});
  EXPECT_EQ(v1->GetTransientKind(), CTransient::kSinusoidal);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// A part definition sent as text becomes a part following the pointer, named from its root.
TEST_F(ControlModelImportTest, APartDefinitionFromTextIsPlacedFromItsReferenceRoot) {
  const std::string definition =
      "(parttemplate (prop devtitle \"RX\") (prop refRoot \"RX\") (prop isDevice) "
      "(symboltemplate (prop title \"RES\") (line)) (behavior (prop title \"rx\")))";
  auto ctrl = testing::ShownControl();
  CCktDoc& doc = *ctrl->ownDocument;
  ASSERT_TRUE(doc.BuildFromText(testing::LowPassText()));
  const int before = doc.parts.GetCount();
  ctrl->modelTransferText = definition;
  ASSERT_TRUE(ctrl->InvokeByName("NewPartFromZDF", std::vector<Variant>{Variant("")}).ok());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(doc.m_nEditKind, 5);
  ASSERT_EQ(doc.parts.GetCount(), before + 1);
  const CPart* placed = nullptr;
  for (CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart()) placed = static_cast<CPart*>(e);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->m_refroot, "RX");

  // A text that holds no part definition says so and places nothing.
  ASSERT_TRUE(ctrl->InvokeByName("NewPartFromZDF", std::vector<Variant>{Variant("(part)")}).ok());
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Texts().front().rfind("Part could not be rebuilt.", 0), 0u);
  Messages().Clear();
  EXPECT_EQ(doc.parts.GetCount(), before + 1);
}

// The file's parts go into the parts database the host chose; a second store overwrites them
// and notes each; the circuit on screen and the current document stay.
TEST_F(ControlModelImportTest, PatchFromTextFileStoresTheFilesPartsAndLeavesTheCircuit) {
  const std::string path = partsdbtest::NewPartsFile(dir_);
  std::string text = Halfwave();
  for (const char* ref : {"GND1", "V1", "D1", "R1", "C1"}) {
    const std::string from = std::string("(prop parttitle \"\") (prop refname \"") + ref + "\")";
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << ref;
    text.replace(at, from.size(),
                 std::string("(prop parttitle \"HW_") + ref + "\") (prop refname \"" + ref + "\")");
  }
  const std::string file = dir_ + "/parts.scm";
  std::ofstream(file, std::ios::binary) << text;

  // In this process, where the store's notes and the current document can be seen.
  auto ctrl = testing::ShownControl();
  const auto call = [&](const char* name, std::vector<Variant> args = {}) {
    return ctrl->InvokeByName(name, args);
  };
  ASSERT_EQ(call("SetDatabase", {Variant(path)}).value, Variant(true));
  CCktDoc& doc = *ctrl->ownDocument;
  ASSERT_TRUE(doc.BuildFromText(testing::LowPassText()));
  doc.SetTitle("Filter");
  doc.SetModifiedFlag(false);
  const std::string circuit = doc.WriteCircuitText();
  Messages().Clear();
  ModelsCtx().storeConflicts.clear();

  ASSERT_TRUE(call("PatchFromTextFile", {Variant(file)}).ok());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  const std::string stored =
      partsdbtest::SqlRows(path, "SELECT [Device Name] FROM Parts ORDER BY [Device Name];");
  EXPECT_EQ(stored, "HW_C1\nHW_D1\nHW_GND1\nHW_R1\nHW_V1\n");
  EXPECT_TRUE(ModelsCtx().storeConflicts.empty());
  ASSERT_TRUE(call("PatchFromTextFile", {Variant(file)}).ok());
  EXPECT_EQ(partsdbtest::SqlRows(path, "SELECT [Device Name] FROM Parts ORDER BY [Device Name];"),
            stored);
  // The models' and symbols' own notes stand among them.
  std::vector<std::string> partNotes;
  for (const std::string& note : ModelsCtx().storeConflicts)
    if (note.rfind("part conflict: ", 0) == 0) partNotes.push_back(note);
  EXPECT_EQ(partNotes,
            (std::vector<std::string>{"part conflict: HW_GND1 (part was modified anyway)",
                                      "part conflict: HW_V1 (part was modified anyway)",
                                      "part conflict: HW_D1 (part was modified anyway)",
                                      "part conflict: HW_R1 (part was modified anyway)",
                                      "part conflict: HW_C1 (part was modified anyway)"}));

  EXPECT_EQ(doc.WriteCircuitText(), circuit);
  EXPECT_EQ(doc.GetTitle(), "Filter");
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(Context().currentDocument, &doc);
  // A file that does not open fails the call.
  EXPECT_FALSE(call("PatchFromTextFile", {Variant(dir_ + "/missing.scm")}).ok());
  EXPECT_TRUE(call("CloseDatabase").ok());
}

}  // namespace
}  // namespace skemora
