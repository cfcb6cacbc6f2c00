// The EDIF pieces of the digital models: the library cell, the instance line, the instance
// element with its port elements and property lines, under either line separator.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModelPins.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CPart.h"
#include "skemora/ClockModel.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/FlipFlopModels.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelContext.h"
#include "skemora/PortModels.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

// Builds small digital models and compares the EDIF text they produce, mostly as whole strings, so
// that order, indentation and separators all count. The fixture owns a document, a part named U1
// and up to two models; a test ties a model to the part, changes names, pins or flags, and asks
// for the text again. The part supplies the designator and section letter when the model has no
// name of its own. The line terminator lives in the shared context, so it is set before and after
// each test. The part type here differs from a plain one only in reporting itself as a bus, which
// silences the instance text.
class BusPart final : public CPart {
 public:
  using CPart::CPart;
  bool IsBus() const override { return true; }
};

class DigitalModelEdif : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLogicModels();
    Context().netlistLineTerminator = "\r\n";
    part.SetRefName("U1");
  }
  // Either model may be null, since a test creates just the ones it needs. The part belongs to the
  // fixture, so the models are detached from it before the members are destroyed.
  void TearDown() override {
    Context().netlistLineTerminator = "\r\n";
    for (CDigitalModel* model : {nand.get(), static_cast<CDigitalModel*>(ff.get())})
      if (model) model->part = nullptr;
  }
  // The 7400 of the factory (class 58: A, B in, Y out) on part U1, EDIF name "7400".
  CDigitalModel& Nand() {
    // Another call destroys the previous gate, so references taken from it end there.
    nand.reset(CreateDigitalModel(58));
    nand->edifName = "7400";
    nand->modelname = "U7400";
    nand->part = &part;
    return *nand;
  }
  // The name must belong to an existing TModelPin, because the cast's result is dereferenced
  // without a test.
  static TModelPin& Pin(CDigitalModel& model, const char* name) {
    return *dynamic_cast<TModelPin*>(model.FindModelPin(name));
  }

  // Declaration order matters: the part is built on the document, and destruction runs backwards
  // through models, part and document.
  CCktDoc doc;
  CPart part{&doc};
  std::unique_ptr<CDigitalModel> nand;
  std::unique_ptr<TDFF> ff;
};

// A name starting with a digit is written as &7400 with the real name quoted beside it. Lines end
// in a bare newline although the fixture sets the terminator to CR LF, so the cell does not follow
// that setting.
constexpr const char* kNandCell =
    "\t\t(cell (rename &7400 \"7400\") (cellType GENERIC)\n"
    "\t\t\t(view viewnamedefault (viewtype NETLIST)\n"
    "\t\t\t\t(interface\n"
    "\t\t\t\t\t(port A (direction INPUT))\n"
    "\t\t\t\t\t(port B (direction INPUT))\n"
    "\t\t\t\t\t(port Y (direction OUTPUT))\n"
    "\t\t\t\t)))\n";

TEST_F(DigitalModelEdif, TheCellListsThePinsByDirection) {
  CDigitalModel& model = Nand();
  std::string cell;
  model.WriteEdifCell(cell);
  EXPECT_EQ(cell, kNandCell);

  // A bidirectional pin and one of no direction are outputs; a blank stays in a cell's name.
  testing::AddPin(&model, "Data In", 2);
  testing::AddPin(&model, "Z", 3);
  // With no EDIF name the cell takes modelname, and U7400 starts with a letter, so no rename is
  // written.
  model.edifName.clear();
  cell.clear();
  model.WriteEdifCell(cell);
  // A search that starts at 0 and runs backwards can match only at the beginning, so 0 means the
  // text starts with this prefix.
  EXPECT_EQ(cell.rfind("\t\t(cell U7400 (cellType GENERIC)\n", 0), 0u) << cell;
  // The blank becomes _20, its ASCII code in hexadecimal, and the changed identifier gets a
  // leading ampersand.
  EXPECT_NE(cell.find("\t\t\t\t\t(port (rename &Data_20In \"Data In\") (direction OUTPUT))\n"
                      "\t\t\t\t\t(port Z (direction OUTPUT))\n\t\t\t\t)))\n"),
            std::string::npos)
      << cell;

  // Neither pins nor a part are needed: the interface is still opened and closed, just without
  // ports.
  CDigitalModel bare;
  bare.modelname = "EMPTY";
  cell.clear();
  bare.WriteEdifCell(cell);
  EXPECT_EQ(cell,
            "\t\t(cell EMPTY (cellType GENERIC)\n\t\t\t(view viewnamedefault (viewtype NETLIST)\n"
            "\t\t\t\t(interface\n\t\t\t\t)))\n");
}

TEST_F(DigitalModelEdif, TheInstanceLineNamesThePartWithoutRenamingTheModel) {
  CDigitalModel& model = Nand();
  std::string line;
  model.WriteEdifInstance(line);
  EXPECT_EQ(line,
            "\t\t\t\t\t(instance U1 (viewRef viewnamedefault\n"
            "\t\t\t\t\t\t(cellRef &7400 (libraryRef tarnwick))\n"
            "\t\t\t\t\t\t))\n");
  // The designator U1 was borrowed from the part for the text and must not be stored in the model.
  EXPECT_EQ(model.refname, "");

  // A name of the model's own wins over the part's U1.
  model.refname = "GATE";
  line.clear();
  model.WriteEdifInstance(line);
  EXPECT_EQ(line.rfind("\t\t\t\t\t(instance GATE (viewRef", 0), 0u) << line;
}

TEST_F(DigitalModelEdif, TheInstanceElementHoldsPortsTimingAndProperties) {
  CDigitalModel& model = Nand();
  TModelPin& y = Pin(model, "Y");
  ASSERT_EQ(y.isInverted, 1);  // the 7400's Y is its AND's output inverted
  // Cleared so that the exact text below has no inverted property; it is set again further down to
  // show where that line goes.
  y.isInverted = 0;
  // A value of x yields no property line, which leaves just the two typical delays. Zero is not
  // skipped in this way: a new output pin prints its zero limits.
  for (CValue* v : {&y.delays.riseMax, &y.delays.riseMin, &y.delays.fallMax, &y.delays.fallMin,
                    &y.delays.riseTime, &y.delays.fallTime})
    v->SetText("x");
  y.delays.riseTyp.SetText("12n");
  y.delays.fallTyp.SetText("10n");
  model.SetCapIn("5p");
  model.libraryName = "LS";
  part.m_sectionLetter = "A";
  // The designator and section letter join to U1A. The cell reference joins the registry name and
  // the EDIF name, and the blank between them calls for the string form.
  EXPECT_EQ(model.GetEdifInstanceText(""),
            "(instance U1A\r\n(cellRef (string Nand 7400))\r\n(Interface \r\n"
            "(port A\r\n(Direction In)\r\n) \r\n(port B\r\n(Direction In)\r\n) \r\n"
            "(port Y\r\n(Direction Out)\r\n(property tplhtyp  12n)\r\n(property tphltyp  10n)\r\n"
            ") \r\n)\r\n(property library LS)\r\n(property capIn 5p)\r\n)\r\n");
  EXPECT_EQ(model.refname, "");
  y.isInverted = 1;
  EXPECT_NE(model.GetEdifInstanceText("").find(
                "(property tphltyp  10n)\r\n(property inverted)\r\n) \r\n)\r\n"),
            std::string::npos);

  // Worked out again each time: another section, a path prefix, a name with a blank.
  part.m_sectionLetter = "B";
  EXPECT_EQ(model.GetEdifInstanceText("").rfind("(instance U1B\r\n", 0), 0u);
  part.m_sectionLetter = "A";
  EXPECT_EQ(model.GetEdifInstanceText("X1/").rfind("(instance X1/U1A\r\n", 0), 0u);
  // A blank anywhere in the prefix puts the whole path and designator into the string form.
  EXPECT_EQ(model.GetEdifInstanceText("X 1/").rfind("(instance (string X 1/U1A)\r\n", 0), 0u);
  Pin(model, "A").name = "Data In";
  EXPECT_NE(model.GetEdifInstanceText("").find("(port (string Data In)\r\n(Direction In)\r\n"),
            std::string::npos);

  // Without a registry name the EDIF name is the cell, then the part's designator.
  model.classID = 999;
  EXPECT_NE(model.GetEdifInstanceText("").find("(cellRef 7400)\r\n"), std::string::npos);
  model.edifName.clear();
  // The designator stands here without its section letter A, and modelname is not consulted,
  // unlike in the library cell.
  EXPECT_NE(model.GetEdifInstanceText("").find("(cellRef U1)\r\n"), std::string::npos);

  // Every separator is the export's when it sets one.
  Context().netlistLineTerminator = "\n";
  const std::string text = model.GetEdifInstanceText("");
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_NE(text.find("(port Y\n(Direction Out)\n(property tplhtyp  12n)\n"), std::string::npos);
}

TEST_F(DigitalModelEdif, PortElementsByDirectionFlagsAndInitialValue) {
  // Direction 2 gives no direction line here, though the library cell calls such a pin an output.
  // Delay lines appear for direction 1 alone, while the flags are written for inputs and
  // bidirectional pins too.
  const struct Case {
    const char* what;
    int direction;
    void (*shape)(TModelPin&);
    const char* expected;
  } cases[] = {
      {"input", 0, [](TModelPin&) {}, "(port A\r\n(Direction In)\r\n) \r\n"},
      {"new output", 1, [](TModelPin&) {},
       "(port A\r\n(Direction Out)\r\n(property tplhmax  0)\r\n(property tplhtyp  0)\r\n"
       "(property tplhmin  0)\r\n(property tphlmax  0)\r\n(property tphltyp  0)\r\n"
       "(property tphlmin  0)\r\n(property tplh  10e-9)\r\n(property tphl  10e-9)\r\n) \r\n"},
      {"bidirectional", 2, [](TModelPin&) {}, "(port A\r\n) \r\n"},
      {"inverted three-state input", 0,
       [](TModelPin& p) {
         p.isInverted = 1;
         p.isTriState = 1;
       },
       "(port A\r\n(Direction In)\r\n(property inverted)\r\n(property triState)\r\n) \r\n"},
      {"dynamic open collector", 2,
       [](TModelPin& p) {
         p.isDynamic = 1;
         p.isOpenCollector = 1;
       },
       "(port A\r\n(property dynamic)\r\n(property openCollector)\r\n) \r\n"},
      {"initial value", 0, [](TModelPin& p) { p.initialValue = CWireValue(1, 3, true); },
       "(port A\r\n(Direction In)\r\n(property IC  1, s)\r\n) \r\n"},
  };
  for (const Case& c : cases) {
    TModelPin pin;
    pin.name = "A";
    pin.direction = c.direction;
    c.shape(pin);
    EXPECT_EQ(pin.GetEdifPortText(), c.expected) << c.what;
  }
}

TEST_F(DigitalModelEdif, PropertyLinesOfTheClockedModelsAndTheClock) {
  ff.reset(dynamic_cast<TDFF*>(CreateDigitalModel(24)));
  ASSERT_NE(ff, nullptr);
  ff->SetSetupTime("20n");
  ff->SetHoldTime("5n");
  ff->maxFrequency.SetText("25Meg");
  ff->pulseWidth.SetText("30n");
  const std::string lines = ff->GetEdifProperties();
  const std::string tail = "(property setup 20n)\r\n(property hold 5n)\r\n(property maxFreq 25Meg)\r\n";
  // Sizes are unsigned, so a shorter text would make the subtraction below wrap around.
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_EQ(lines.substr(lines.size() - tail.size()), tail);
  // A flip-flop's pulse width stays out of its EDIF properties, whereas the clock below does write
  // one.
  EXPECT_EQ(lines.find("30n"), std::string::npos);
  ff->libraryName = "L S";
  EXPECT_EQ(ff->GetEdifProperties().rfind("(property library (string L S))\r\n", 0), 0u);

  TClockModel clock;
  clock.SetPeriodText("1u");
  clock.SetPulseWidthText("0.5u");
  clock.SetCapIn("5p");
  // The clock's input capacitance was set as well but has no line.
  EXPECT_EQ(clock.GetEdifProperties(), "(property period 1u)\r\n(property pulseWidth 0.5u)\r\n");
  clock.pulseWidth->SetText("x");
  EXPECT_EQ(clock.GetEdifProperties(), "(property period 1u)\r\n");
}

TEST_F(DigitalModelEdif, PortsAndBusPartsContributeNothing) {
  TInPortModel port;  // a subcircuit port as built
  port.SetPortPinCount(1);
  port.part = &part;
  // With the flag off, the port is written like an ordinary device; with it on, the text is empty.
  port.useAsSubcircuitPort = 0;
  EXPECT_EQ(port.GetEdifInstanceText("").rfind("(instance U1\r\n", 0), 0u);
  port.useAsSubcircuitPort = 1;
  EXPECT_EQ(port.GetEdifInstanceText(""), "");
  std::string out;
  port.WriteEdifCell(out);
  port.WriteEdifInstance(out);
  TClockModel clock;
  clock.WriteEdifCell(out);
  clock.WriteEdifInstance(out);
  EXPECT_EQ(out, "");
  port.part = nullptr;

  CDigitalModel& model = Nand();
  BusPart bus(&doc);
  bus.SetRefName("BUS1");
  model.part = &bus;
  EXPECT_EQ(model.GetEdifInstanceText(""), "");
  // The bus is a local that dies before the fixture's gate, so the gate must be pointed back at
  // the longer-lived part.
  model.part = &part;
}

}  // namespace
}  // namespace skemora
