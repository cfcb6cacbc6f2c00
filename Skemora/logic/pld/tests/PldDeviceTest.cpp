// The PLD part: its symbol built pin by pin by the model's compile (geometry, the document's
// symbol, the pin records), its archive record and copy; and the model's archive, EDIF and
// copy forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LogicCircuit.h"
#include "LegacyRecordSupport.h"
#include "PartRecordWriter.h"
#include "PldTestSupport.h"
#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"
#include "skemora/SexprTokens.h"
#include "skemora/PartClasses.h"
#include "skemora/TLine.h"
#include "skemora/TPLDevice.h"
#include "skemora/TRectangle.h"
#include "skemora/TTextField.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::LogicCircuit;

// The text declares three pins, but its compile yields five model pins: A, B, Q1, the added Clock
// and Q1.D, the D input of the register behind Q1. The counts in the tests (3 inputs, 1 output, 5
// pin records) come from this, so a change here moves them too.
const std::string kPalasm =
    "CHIP TEST PAL16R4\r\nPIN 1 A\r\nPIN 2 B\r\nPIN 14 Q1 REGISTERED\r\nEQUATIONS\r\nQ1 = A * B\r\n";

// The version travels in the shared context and not in the archive, so it must be set before
// WriteObject runs. It stays set after the return; a later direct write uses it unless it sets its
// own.
std::string Write(const platform::ArchiveObject& object, int version) {
  Context().fileVersionWritten = version;
  platform::Archive ar;
  ar.WriteObject(&object);
  return ar.Bytes();
}

// Reads one object through the class registry and hands it to the caller, who owns it. The version
// must be the one the bytes were written with, since the records differ in layout between
// versions.
template <class T>
std::unique_ptr<T> Read(const std::string& bytes, int version) {
  Context().fileVersionRead = version;
  platform::Archive in(bytes, &ClassRegistry::Instance());
  std::unique_ptr<T> read(ReadObjectOf<T>(in));
  // A record that reads fewer fields than were written can still look right field by field; the
  // bytes left over give it away.
  EXPECT_EQ(in.BytesLeft(), 0u);
  return read;
}

// The order of the list is kept, so a comparison with the result checks the pins' order as well as
// their names.
std::vector<std::string> PinNames(const std::vector<CPin*>& pins) {
  std::vector<std::string> out;
  for (const CPin* pin : pins) out.push_back(pin->GetName());
  return out;
}

class PldDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    // The message list is shared by the tests of the process. Several tests expect it to be empty
    // or to hold exactly one text, so what an earlier test left must go first.
    Messages().Clear();
    RegisterPldModel();
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Within one process the tests run one after another, and TearDown removes the folder between
    // them.
    folder = std::filesystem::temp_directory_path() /
             ("pld-device-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // A new PLD part placed in the circuit's document, its model of the format.
  TPLDevice* Place(const std::string& name, int format) {
    // Nothing is compiled here, because the model has neither a text nor a file yet. A test gives
    // it one of them and then calls Recompile or LoadFromFile; until then the part has the box and
    // the pins of a new part.
    auto* part = new TPLDevice(&c.doc);
    part->InitNewPart();
    part->SetRefName(name);
    // The compile files its drawing in the document under this name, and the tests look the
    // drawing up by it. A test wanting another name must set it before compiling.
    part->m_symbolname = "PLD";
    auto* model = new TPLDmodel;
    model->pldType = format;
    model->SetDocument(&c.doc);
    part->SetBehavior(model);
    CCktDoc::AddToSharedList(c.doc.parts, part);
    return part;
  }
  std::string File(const std::string& name, const std::string& text) {
    const std::string path = (folder / name).string();
    // Binary mode keeps the \r\n line ends as they stand on any platform. The stream is a
    // temporary, so it is flushed and closed at the end of this statement, before the path is
    // handed to a reader.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  CSymbol Symbol(const std::string& name) {
    CSymbol symbol;
    // A missing symbol marks the test as failed but does not stop it: the caller then goes on with
    // a default symbol.
    EXPECT_TRUE(c.doc.GetSymbolByName(name, symbol)) << name;
    return symbol;
  }

  LogicCircuit c;
  std::filesystem::path folder;
};

TEST_F(PldDevice, ANewPartHasTheSmallBoxAndNoFile) {
  TPLDevice* part = Place("U1", TPLDmodel::kPalasmEquations);
  // This is the box before any compile, with its bottom at 2. The outline lies one unit inside it
  // at the left and the right, and keeps that distance when a compile makes the box higher.
  EXPECT_EQ(part->bodyBox, (CRect{0, -1, 8, 2}));
  EXPECT_EQ(part->outline, (CRect{1, 0, 7, 2}));
  EXPECT_EQ(part->m_deviceType, kPldPartKind);
  EXPECT_TRUE(part->dataFilePath.empty());
  EXPECT_TRUE(part->kindText.empty());
  // The part-class table makes a PLD part for the PLD model.
  TPLDmodel model;
  // Both numbers are set by hand before the lookup. The result is only a CPart pointer, so its
  // class is checked with a cast.
  model.modelClass = 4;
  model.classID = 10;
  std::unique_ptr<CPart> made = NewPartOfClass(&model, nullptr, &c.doc);
  EXPECT_NE(dynamic_cast<TPLDevice*>(made.get()), nullptr);
}

TEST_F(PldDevice, LongPinNamesAreCutOnTheSymbol) {
  const struct {
    const char* name;
    // Eight characters are the longest name shown whole. ADDRESS12 has nine and becomes its first
    // six and three dots, which is again nine characters; ADDRESS1 sits exactly on the limit.
    const char* shown;
  } cases[] = {{"ADDRESS12", "ADDRES..."}, {"ADDRESS1", "ADDRESS1"}, {"A", "A"}};
  for (const auto& k : cases) EXPECT_EQ(TPLDevice::ShownPinName(k.name), k.shown) << k.name;
}

TEST_F(PldDevice, ThreeInputsAndFiveOutputsMakeABoxSevenStepsHigh) {
  TPLDevice* part = Place("U1", TPLDmodel::kCustomTable);
  TPLDmodel* model = part->Model();
  // The names before the slash are inputs, 3 of them, and those after it are outputs, 5 of them.
  // The row below the header has a cell for each.
  model->text = "I1 I2 ADDRESS12 / O1 O2 O3 O4 O5\r\n0 0 0 / 0 0 0 0 0\r\n";
  ASSERT_TRUE(model->Recompile());
  EXPECT_EQ(part->inputPinCount, 3);
  EXPECT_EQ(part->outputPinCount, 5);
  EXPECT_EQ(part->BodyHeight(), 7);
  EXPECT_EQ(part->bodyBox, (CRect{0, -1, 8, 7}));
  EXPECT_EQ(part->outline, (CRect{1, 0, 7, 7}));
  const CSymbol symbol = Symbol(part->m_symbolname);
  std::vector<CPin*> pins;
  symbol.CollectPins(pins);
  ASSERT_EQ(pins.size(), 8u);
  // Symbol pins start at y = 64 and go down in steps of 32, inputs at x = 0 and outputs at x =
  // 320. The fifth output falls at 64 + 4 * 32 = 192, one step above the body's lower edge at 224,
  // which is 7 * 32.
  EXPECT_EQ(symbol.FindPin("I1")->GetLocation(), (CPoint{0, 64}));
  EXPECT_EQ(symbol.FindPin("O1")->GetLocation(), (CPoint{320, 64}));
  // A flag stays false when no object meets its condition, and otherwise takes the verdict of the
  // last one that does. A second rectangle with other corners, coming later in the list, would
  // turn body false again.
  bool body = false, inputLine = false, outputLine = false, cutName = false;
  for (const TGraphicObject* g : symbol.GetGraphics()) {
    // The exact type is compared, so an object of a class derived from TRectangle does not count
    // as the body. The lines and texts below are matched by cast, which lets derived classes in.
    if (typeid(*g) == typeid(TRectangle))
      body = g->GetPoint1() == CPoint{32, 32} && g->GetPoint2() == CPoint{288, 224};
    if (dynamic_cast<const TLine*>(g) && g->GetPoint1() == CPoint{0, 64})
      inputLine = g->GetPoint2() == CPoint{32, 64};
    if (dynamic_cast<const TLine*>(g) && g->GetPoint1() == CPoint{320, 64})
      outputLine = g->GetPoint2() == CPoint{288, 64};
    // ADDRESS12 is the third input, at y = 64 + 2 * 32 = 128. Its text starts 16 above that, at
    // 112, and 16 to the right of the body's left edge at 32, so at x = 48. The pin itself keeps
    // its full name.
    if (const auto* text = dynamic_cast<const TTextField*>(g); text && text->GetText() == "ADDRES...")
      cutName = text->GetPoint1() == CPoint{48, 112};
  }
  EXPECT_TRUE(body);
  EXPECT_TRUE(inputLine);
  EXPECT_TRUE(outputLine);
  EXPECT_TRUE(cutName);
  // In the part's own units: input 1 and output 1 at y = 96 * 2, input 2 at 96 * 3.
  const auto extPin = [&](const std::string& name) -> const CExtPin* {
    // No slot is assumed for a pin: the eight slots are searched by name, empty ones are passed
    // over, and an unknown name ends in the null pointer below.
    for (int i = 0; i < 8; ++i)
      if (part->GetExtPin(i) && part->GetExtPin(i)->GetPinName() == name) return part->GetExtPin(i);
    return nullptr;
  };
  ASSERT_NE(extPin("I1"), nullptr);
  // The part's units are three times the symbol's: (320, 64) on the symbol becomes (960, 192) on
  // the part, and input 2 at y = 96 becomes 288.
  EXPECT_EQ(extPin("I1")->GetLocation(), (CPoint{0, 192}));
  EXPECT_EQ(extPin("O1")->GetLocation(), (CPoint{960, 192}));
  EXPECT_EQ(extPin("I2")->GetLocation(), (CPoint{0, 288}));
}

TEST_F(PldDevice, ThePalasmFileCompiledOnThePartGivesItsPinsAndSymbol) {
  TPLDevice* part = Place("U1", TPLDmodel::kPalasmEquations);
  part->m_symbolname = "MYPLD";
  TPLDmodel* model = part->Model();
  // LoadFromFile reads the path held by the model and compiles what it finds. The part has a path
  // field of its own, which this test leaves unset.
  model->dataFilePath = File("test.txt", kPalasm);
  ASSERT_TRUE(model->LoadFromFile());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(part->inputPinCount, 3);
  EXPECT_EQ(part->outputPinCount, 1);
  const CSymbol symbol = Symbol("MYPLD");
  std::vector<CPin*> pins;
  symbol.CollectPins(pins);
  // Clock comes last although it counts as an input, so the part has three inputs (A, B and Clock)
  // and one output. The order checked here is that of the symbol's pin list, not that of the pins
  // on the drawing.
  EXPECT_EQ(PinNames(pins), (std::vector<std::string>{"A", "B", "Q1", "Clock"}));
  for (const char* left : {"A", "B", "Clock"}) EXPECT_EQ(symbol.FindPin(left)->GetLocation().x, 0);
  EXPECT_EQ(symbol.FindPin("Q1")->GetLocation().x, 320);
  int rectangles = 0, lines = 0;
  for (const TGraphicObject* g : symbol.GetGraphics()) {
    // The comparison adds 1 for a match and 0 otherwise. The four lines expected are one for each
    // symbol pin; Q1.D has no symbol pin and so adds no line.
    rectangles += typeid(*g) == typeid(TRectangle);
    lines += dynamic_cast<const TLine*>(g) != nullptr;
  }
  EXPECT_EQ(rectangles, 1);
  EXPECT_EQ(lines, 4);
  CSymbol unnamed;
  EXPECT_FALSE(c.doc.GetSymbolByName("", unnamed));

  // Q1.D has a model-side pin and no symbol pin; the short pin records name their symbol pins
  // as their model pins.
  const TModelPin* d = pldtest::PinNamed(*model, "Q1.D");
  ASSERT_NE(d, nullptr);
  // The way from a model pin to the symbol goes through the part's internal pin. An index of -1
  // there says that no symbol pin is tied to it.
  const CIntPin* internal = part->GetIntPin(d->intPinIndex);
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(internal->symbolPinIndex, -1);
  EXPECT_EQ(internal->tiedToSymbolPin, 0);
  // One record for each model pin: the four with a symbol pin and Q1.D. The loop covers Q1.D too,
  // whose record carries a symbol pin name although the symbol has no such pin.
  ASSERT_EQ(part->GetPartPins().GetSize(), 5);
  for (CElementInList* e : part->GetPartPins().Slots()) {
    auto* record = static_cast<CMiniPartPin*>(e);
    EXPECT_EQ(record->m_symbolPinName, record->m_modelPinName);
    EXPECT_EQ(record->m_active, 1);
  }
  // Compiling again gives the same part.
  ASSERT_TRUE(model->LoadFromFile());
  // Records added to the old ones instead of replacing them would show here as 10.
  EXPECT_EQ(part->GetPartPins().GetSize(), 5);
  EXPECT_EQ(part->inputPinCount, 3);
}

TEST_F(PldDevice, AFailedCompileKeepsThePartsPins) {
  TPLDevice* part = Place("U1", TPLDmodel::kPalasmEquations);
  TPLDmodel* model = part->Model();
  model->dataFilePath = File("test.txt", kPalasm);
  ASSERT_TRUE(model->LoadFromFile());
  // Only the format changes. The same file, read as the other equation language, does not compile,
  // and the pins, counts and records of the first load must outlast that.
  model->pldType = TPLDmodel::kSimEquations;
  EXPECT_FALSE(model->LoadFromFile());
  EXPECT_FALSE(Messages().messages.empty());
  EXPECT_EQ(part->inputPinCount, 3);
  EXPECT_EQ(part->GetPartPins().GetSize(), 5);
  EXPECT_NE(pldtest::PinNamed(*model, "Q1"), nullptr);
}

TEST_F(PldDevice, ThePartRecordRoundTripsAndReadsTheOlderForm) {
  TPLDevice* part = Place("U1", TPLDmodel::kPalasmEquations);
  // The part and the model each hold a path. The load uses the model's, while the part's own is
  // the one compared after the round trip.
  part->Model()->dataFilePath = part->dataFilePath = File("test.txt", kPalasm);
  ASSERT_TRUE(part->Model()->LoadFromFile());
  part->kindText = "kind";
  // The whole part record comes first; the symbol it carries is the part's own drawing, which
  // a read leaves to the symbol table, so the bytes agree from the first read on.
  const int version = ModelContext::kWriteVersion;
  auto back = Read<TPLDevice>(Write(*part, version), version);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->kindText, "kind");
  EXPECT_EQ(back->dataFilePath, part->dataFilePath);
  EXPECT_EQ(back->inputPinCount, 3);
  EXPECT_EQ(back->outputPinCount, 1);
  // The bytes compared are those of the first and the second copy read, not those of the part
  // itself.
  const std::string once = Write(*back, version);
  auto again = Read<TPLDevice>(once, version);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Write(*again, version), once);

  // A file before the PLD's own record took its form: the part record of that version, then a
  // 32-bit value and a string more around the kind and the path.
  legacytest::PartFields f;
  f.behavior = legacytest::ResistorBehaviorFields("U2", "1k", 1000);
  f.refname = "U2";
  const int old = kPldPartRecordVersion - 1;
  const std::string bytes =
      legacytest::PartFixture(old, f, "TPLDevice", [](legacytest::FixtureWriter& w, int) {
        // The 4 and the 2 near the end are the input and output counts. They differ from each
        // other, so swapped counts would show.
        w.ar.WriteLong(0);
        w.ar.WriteString("old kind");
        w.ar.WriteString("pld/old.txt");
        w.ar.WriteString("");
        w.ar.WriteLong(4);
        w.ar.WriteLong(2);
      });
  auto older = legacytest::ReadFixture<TPLDevice>(bytes, old);
  ASSERT_NE(older, nullptr);
  EXPECT_EQ(older->GetRefName(), "U2");
  EXPECT_EQ(older->kindText, "old kind");
  EXPECT_EQ(older->dataFilePath, "pld/old.txt");
  EXPECT_EQ(older->inputPinCount, 4);
  EXPECT_EQ(older->outputPinCount, 2);
  // Written in that form again, the record ends with the 32-bit value and the string more.
  platform::Archive tail;
  tail.WriteLong(0);
  tail.WriteString("kind");
  tail.WriteString(part->dataFilePath);
  tail.WriteString("");
  tail.WriteLong(3);
  tail.WriteLong(1);
  // Only the end is compared, because the part record before it has its own content. The last
  // version with the old form must end this way and the next one must not, so the switch is pinned
  // from both sides.
  EXPECT_TRUE(Write(*part, old).ends_with(tail.Bytes()));
  EXPECT_FALSE(Write(*part, kPldPartRecordVersion).ends_with(tail.Bytes()));

  std::unique_ptr<TPLDevice> copy(static_cast<TPLDevice*>(part->Clone()));
  EXPECT_EQ(copy->kindText, "kind");
  EXPECT_EQ(copy->dataFilePath, part->dataFilePath);
  EXPECT_EQ(copy->inputPinCount, 3);
  EXPECT_EQ(copy->outputPinCount, 1);
}

TEST_F(PldDevice, RebuildingFromADefinitionAsksForTheTextAgain) {
  TPLDevice* part = Place("U1", TPLDmodel::kPalasmEquations);
  CPartTemplate definition(nullptr, &c.doc);
  definition.deviceName = "PAL16R4";
  definition.description = "registered";
  // The definition's device name becomes the part's title and its description is taken over. The
  // message list is compared as a whole, so a second message would fail the test as well.
  part->RebuildFromDefinition(definition);
  EXPECT_EQ(part->m_parttitle, "PAL16R4");
  EXPECT_EQ(part->m_description, "registered");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kPldReloadText});
}

// ---- the model's forms ---------------------------------------------------------------------

TEST(PldModelForms, TheEdifPropertiesCarryTheFormatAndABalancedText) {
  // Parentheses delimit EDIF properties, so an unbalanced text would upset the nesting of the
  // file. For "(()", with two opening and one closing, the text property is left out and the
  // format property is still written.
  const struct {
    const char* text;
    const char* tail;
  } cases[] = {{"Y = A", "(property PLDtype 3)\r\n(property Text\r\nY = A)\r\n"},
               {"(()", "(property PLDtype 3)\r\n"},
               {"", "(property PLDtype 3)\r\n(property Text\r\n)\r\n"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    TPLDmodel model;
    model.pldType = TPLDmodel::kSimEquations;
    model.text = k.text;
    const std::string lines = model.GetEdifProperties();
    const std::string tail = k.tail;
    // Without this check a result shorter than the expected tail would wrap the unsigned
    // subtraction below, and substr would throw.
    ASSERT_GE(lines.size(), tail.size());
    EXPECT_EQ(lines.substr(lines.size() - tail.size()), tail);
  }
}

// Every combination of the model's input pins, in pin order: the levels of its outputs.
std::vector<std::vector<int>> Outputs(TPLDmodel& model) {
  // Pins of direction 0 are driven and all others are watched, in the order of LogicPins. Two
  // models give equal results only if that order agrees too.
  std::vector<TModelPin*> inputs, outputs;
  for (TModelPin* pin : model.LogicPins()) (pin->direction == 0 ? inputs : outputs).push_back(pin);
  std::vector<std::vector<int>> out;
  // With n inputs there are 2^n words, bit i going to input i: word 5 sets inputs 0 and 2 high.
  // Nothing is reset between words, so for a model with registers a row may depend on the rows
  // before it.
  for (unsigned word = 0; word < (1u << inputs.size()); ++word) {
    for (std::size_t i = 0; i < inputs.size(); ++i)
      inputs[i]->logicLevel = inputs[i]->currentLevel = static_cast<std::int16_t>((word >> i) & 1);
    // No document is passed, and the results are taken from outputLevel straight after the call,
    // without running a simulation.
    model.Evaluate(nullptr, nullptr);
    std::vector<int> levels;
    for (const TModelPin* pin : outputs) levels.push_back(pin->outputLevel);
    out.push_back(levels);
  }
  return out;
}

// Three inputs give eight rows in Outputs; with A = 0 and C = 1 both Y and Z are 1, whatever B is.
// The FIELD line is there for the clone test, which needs a model whose field groups are not
// empty.
const std::string kDeviceSimText =
    "%SIGNAL\r\nPIN 1 = A\r\nPIN 2 = B\r\nPIN 3 = C\r\nPIN 12 = Y\r\nPIN 13 = Z\r\n%END\r\n"
    "%FIELD\r\nFIELD IN = A, B, C\r\n%END\r\n%EQUATION\r\nY = A & B # C\r\nZ = !A & C\r\n%END\r\n";

TEST(PldModelForms, TheArchiveRecordRoundTripsAndEvaluatesAlike) {
  TPLDmodel model;
  model.pldType = TPLDmodel::kSimEquations;
  model.text = kDeviceSimText;
  model.dataFilePath = "pld/sim.txt";
  ASSERT_TRUE(model.Recompile());
  const std::string bytes = Write(model, ModelContext::kWriteVersion);
  auto back = Read<TPLDmodel>(bytes, ModelContext::kWriteVersion);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->pldType, TPLDmodel::kSimEquations);
  EXPECT_EQ(back->text, kDeviceSimText);
  EXPECT_EQ(back->dataFilePath, "pld/sim.txt");
  EXPECT_EQ(Write(*back, ModelContext::kWriteVersion), bytes);
  EXPECT_EQ(Outputs(*back), Outputs(model));

  // An archive before version 45 leaves the format and the text as they were.
  TPLDmodel uncompiled;
  uncompiled.pldType = TPLDmodel::kSimEquations;
  uncompiled.text = kDeviceSimText;
  uncompiled.dataFilePath = "pld/sim.txt";
  for (int version : {kPldTextVersion - 1, kPldTextVersion}) {
    SCOPED_TRACE(version);
    Context().fileVersionWritten = version;
    platform::Archive out;
    // Serialize is called directly, not through WriteObject, so the fields go in without the
    // object's class and can be read back into a model that already exists.
    uncompiled.Serialize(out);
    Context().fileVersionRead = version;
    TPLDmodel kept;
    // Format and text start with values that differ from the written ones. What the read skips is
    // thereby told apart from what it replaces: version 44 leaves both, version 45 overwrites
    // both, and the path is read in either case.
    kept.pldType = TPLDmodel::kEspressoTable;
    kept.text = "kept";
    platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
    kept.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    const bool old = version < kPldTextVersion;
    EXPECT_EQ(kept.pldType, old ? TPLDmodel::kEspressoTable : TPLDmodel::kSimEquations);
    EXPECT_EQ(kept.text, old ? "kept" : kDeviceSimText);
    EXPECT_EQ(kept.dataFilePath, "pld/sim.txt");
  }
}

TEST(PldModelForms, TheCircuitTextCarriesTheFormatAndTheQuotedText) {
  TPLDmodel model;
  model.pldType = TPLDmodel::kPalasmEquations;
  model.text = "CHIP \"X\"\r\nQ1 = A";
  EXPECT_EQ(model.ExtraPropertyText(),
            "(prop PLDtype 2)(prop Text " + common::QuoteString(model.text) + ")");
  // The expected value above is built with the same QuoteString, so that comparison alone would
  // also hold if quotes were left as they are.
  EXPECT_NE(model.ExtraPropertyText().find("\\\""), std::string::npos) << "quotes escaped";
}

// The text read with the model's pins: the compiled state is taken and the pins, with their
// wires, stay; a text of other pins leaves the pins and the compiled state alone.
TEST(PldModelForms, ATextReadWithItsPinsKeepsThePins) {
  Messages().Clear();
  TPLDmodel compiled;
  compiled.pldType = TPLDmodel::kPalasmEquations;
  compiled.text = kPalasm;
  ASSERT_TRUE(compiled.Recompile());
  std::unique_ptr<TPLDmodel> read(static_cast<TPLDmodel*>(compiled.Clone()));
  // This drops the compiled state and leaves the pins, giving a model as it stands after its pins
  // were read but before its text was.
  read->ClearCompiled();
  read->refname = "U7";
  // The vector holds pointers, so the comparisons below ask for the same pin objects. A pin
  // rebuilt under the same name would fail them.
  const std::vector<TModelPin*> pins = read->LogicPins();
  // The format must be set first, since SetText reads the text by it; 2 is the PALASM form.
  read->SetPLDtype("2");
  read->SetText(kPalasm);
  EXPECT_EQ(read->LogicPins(), pins);
  EXPECT_EQ(read->macrocells.GetSize(), 1);
  EXPECT_EQ(read->equations.size(), 1u);
  EXPECT_EQ(read->refname, "U7");
  EXPECT_EQ(Outputs(*read), Outputs(compiled));

  // This text has no registered pin. If its compiled state were taken, the macrocell count would
  // fall from 1 to 0.
  read->SetText("CHIP TEST PAL16R4\r\nPIN 1 C\r\nEQUATIONS\r\nY = C\r\n");
  EXPECT_EQ(read->LogicPins(), pins);
  EXPECT_EQ(read->macrocells.GetSize(), 1);

  // Without pins the text is compiled in full.
  TPLDmodel bare;
  bare.SetPLDtype("2");
  bare.SetText(kPalasm);
  EXPECT_EQ(bare.LogicPins().size(), 5u);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST(PldModelForms, ACloneEqualsItsModelAndOwnsItsMacrocells) {
  TPLDmodel model;
  model.pldType = TPLDmodel::kSimEquations;
  model.text = kDeviceSimText;
  ASSERT_TRUE(model.Recompile());
  std::unique_ptr<TPLDmodel> copy(static_cast<TPLDmodel*>(model.Clone()));
  ASSERT_EQ(copy->pinDeclarations.GetSize(), model.pinDeclarations.GetSize());
  // Two empty lists would also be equal in size, so the source must be shown to have filled them.
  EXPECT_GT(copy->pinDeclarations.GetSize(), 0);
  EXPECT_EQ(copy->fieldGroups, model.fieldGroups);
  EXPECT_FALSE(copy->fieldGroups.empty());
  EXPECT_EQ(Outputs(*copy), Outputs(model));

  TPLDmodel registered;
  registered.pldType = TPLDmodel::kPalasmEquations;
  registered.text = kPalasm;
  ASSERT_TRUE(registered.Recompile());
  std::unique_ptr<TPLDmodel> registeredCopy(static_cast<TPLDmodel*>(registered.Clone()));
  ASSERT_EQ(registeredCopy->macrocells.GetSize(), 1);
  // A macrocell works on the pins of its owner, so one that still named the original would tie the
  // copy to another model's life.
  EXPECT_EQ(static_cast<TFFpla*>(registeredCopy->macrocells[0])->owner, registeredCopy.get());
}

}  // namespace
}  // namespace skemora
