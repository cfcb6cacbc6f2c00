// The PLA table's cells and rows, and the macrocells: registers, latches, enables, presets,
// resets, toggles, JK steps and unknown inputs, the extensions that link them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PldTestSupport.h"
#include "platform/TestSupport.h"

namespace skemora {
namespace {

using pldtest::AddPin;

// The arguments are column, row, row width and value, and a cell lies at row * width + column.
// Column 1 of row 2 with width 3 is cell 7, so writing it grows the table to 8 cells and not to
// three full rows.
TEST(PlaTable, CellsReadBackAndGrow) {
  TPLATable table;
  table.Set(0, 0, 3, TPLATable::kDontCare);
  table.Set(1, 0, 3, TPLATable::kHighZ);
  table.Set(2, 0, 3, 5);
  table.Set(1, 2, 3, 1);
  // A don't care and a high Z cell both read back as -1, so Get() alone cannot tell them apart.
  EXPECT_EQ(table.Get(0, 0, 3), -1);
  EXPECT_EQ(table.Get(1, 0, 3), -1);
  EXPECT_EQ(table.Get(2, 0, 3), 5);
  EXPECT_EQ(table.Get(1, 2, 3), 1);
  EXPECT_EQ(table.cells.size(), 8u);
  EXPECT_EQ(table.Get(0, 1, 3), 0);   // grown cells are 0
  EXPECT_EQ(table.Get(0, 9, 3), -1);  // outside the cells
  table.Clear();
  EXPECT_TRUE(table.cells.empty());
  EXPECT_EQ(table.rows + table.columns + table.inputs, 0);
}

// Inputs A, B and output Y as signal names 0, 1, 2, on pins of their own.
struct TableDevice {
  // Pins are added in the order of the signal names, which makes A, B and Y pins 0, 1 and 2. Y()
  // below addresses them by these numbers, so the order of the list matters.
  TableDevice() {
    for (const char* name : {"A", "B", "Y"}) {
      auto* signal = new TPinName(name);
      signal->index = AddPin(model, name, std::string(name) == "Y" ? 1 : 0);
      signal->Retain();
      model.signalNames.Add(signal);
    }
    model.table.columns = 3;
    // The first two columns are compared with the pins; the remaining one is driven.
    model.table.inputs = 2;
  }
  void Row(int a, int b, int y) {
    // The row count is raised before the cells are written, and r keeps the old count as the index
    // of the new row.
    const int r = model.table.rows++;
    model.table.Set(0, r, 3, a);
    model.table.Set(1, r, 3, b);
    model.table.Set(2, r, 3, y);
  }
  // Y's output level after the table with the inputs at a and b (Y's output set to 7 first).
  int Y(int a, int b) {
    model.GetLogicPin(0)->logicLevel = static_cast<std::int16_t>(a);
    model.GetLogicPin(1)->logicLevel = static_cast<std::int16_t>(b);
    // 7 is no logic level, so finding it afterwards shows that no row drove the output.
    model.GetLogicPin(2)->outputLevel = 7;
    EXPECT_TRUE(model.table.Evaluate(model, model.signalNames));
    return model.GetLogicPin(2)->outputLevel;
  }
  TPLDmodel model;
};

// Rows are tried from the top, and the first one that no known input contradicts decides. If it
// fits only through an unknown input, the output is -1 and later rows are not consulted. With A =
// -1 and B = 1, row 0 is contradicted by B, and row 1 needs A = 1, which is unknown, so Y becomes
// -1.
TEST(PlaTable, FirstRowNotContradictedSetsTheOutputs) {
  TableDevice device;
  device.Row(0, 0, 0);
  device.Row(1, TPLATable::kDontCare, 1);
  struct Case {
    int a, b, y;
  };
  const Case cases[] = {
      {1, -1, 1},  // don't care matches an unknown input
      {1, 0, 1},  {1, 1, 1}, {0, 0, 0},
      {0, 1, 7},   // no row: Y as it was
      {-1, 0, -1}, {-2, 0, -1},  // row 0 holds only through the unknown A
      {-1, 1, -1},               // row 1 likewise
      {0, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(device.Y(c.a, c.b), c.y) << "A=" << c.a << " B=" << c.b;
    // The strength is checked only where a row drove the pin; without a matching row nothing is
    // written.
    if (c.y != 7) {
      EXPECT_EQ(device.model.GetLogicPin(2)->outputStrength, 3);
    }
  }
}

TEST(PlaTable, StrayCellsNeverMatchAndTheFirstMatchingRowWins) {
  TableDevice device;
  device.Row(5, TPLATable::kDontCare, 0);
  device.Row(TPLATable::kDontCare, 1, 1);
  device.Row(TPLATable::kDontCare, TPLATable::kDontCare, 0);
  // Row 0 asks for the stray value 5 and is passed over. Rows 1 and 2 both fit B = 1, and row 1
  // comes first, so the output is 1 and not 0.
  EXPECT_EQ(device.Y(0, 1), 1);
  EXPECT_EQ(device.Y(1, 0), 0);
  // A Z output cell drives 0 like every cell that is not 1.
  TableDevice z;
  z.Row(1, 1, TPLATable::kHighZ);
  EXPECT_EQ(z.Y(1, 1), 0);
}

TEST(PlaTable, ColumnWithoutSignalNameIsReported) {
  TableDevice device;
  device.Row(1, 1, 1);
  // The table now claims four columns while only three signal names exist. Evaluate() has to
  // report this and return false before it drives any output.
  device.model.table.columns = 4;
  device.model.GetLogicPin(2)->outputLevel = 7;
  EXPECT_FALSE(device.model.table.Evaluate(device.model, device.model.signalNames));
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"PLA not loaded correctly"});
  EXPECT_EQ(device.model.GetLogicPin(2)->outputLevel, 7);
}

// A macrocell with a pin for each link it is given.
struct Cell {
  // A link needs both calls: one marks it as used, the other gives it a pin. The pin is also kept
  // under the extension's name, so Set() accepts only extensions listed here; at() throws for
  // others.
  explicit Cell(std::initializer_list<const char*> extensions) {
    q = AddPin(model, "Q", 1);
    cell = model.AddMacrocell(new TFFpla);
    cell->name = "Q1";
    // The output is no extension: it is linked by hand, as the pin building links it.
    cell->links[TFFpla::Q].used = 1;
    cell->links[TFFpla::Q].pinIndex = q;
    for (const char* extension : extensions) {
      const int index = AddPin(model, extension, 0);
      cell->LinkByExtension(extension);
      cell->LinkPinByExtension(extension, index);
      pins[extension] = index;
    }
  }
  void Set(const std::string& name, int level) {
    model.GetLogicPin(pins.at(name))->currentLevel = level;
  }
  // Evaluates, remembers the clock, and lets the output drive what it computed.
  int Step() {
    cell->Evaluate(model);
    cell->RememberClock(model);
    TModelPin* out = model.GetLogicPin(q);
    out->currentLevel = out->outputLevel;
    out->currentStrength = out->outputStrength;
    return out->outputLevel;
  }
  int Strength() const { return model.GetLogicPin(q)->outputStrength; }

  TPLDmodel model;
  TFFpla* cell = nullptr;
  int q = -1;
  std::map<std::string, int> pins;
};

struct MacrocellCase {
  const char* what;
  std::function<void()> run;
};

class Macrocells : public ::testing::TestWithParam<MacrocellCase> {};

TEST_P(Macrocells, Behave) {
  GetParam().run();
  // Each case must also run without a message, so a cell reported as corrupt fails even if its
  // levels happen to fit.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

const MacrocellCase kMacrocellCases[] = {
    {"DRegisterTakesDOnTheRisingEdgeOnly",
     [] {
       Cell c({"CLK", "D"});
       c.Set("CLK", 0);
       c.Set("D", 1);
       // This step with the clock low also stores that level; the next one needs it to see a
       // rising edge.
       EXPECT_EQ(c.Step(), 0);
       c.Set("CLK", 1);
       EXPECT_EQ(c.Step(), 1);
       c.Set("D", 0);
       EXPECT_EQ(c.Step(), 1);  // clock held high
       c.Set("CLK", 0);
       EXPECT_EQ(c.Step(), 1);
       c.Set("CLK", 1);
       EXPECT_EQ(c.Step(), 0);
       EXPECT_EQ(c.Strength(), 3);
     }},
    {"LatchFollowsDWhileTheClockIsHigh",
     [] {
       Cell c({"CLK", "D"});
       c.cell->latchMode = 1;
       c.Set("CLK", 1);
       c.Set("D", 1);
       EXPECT_EQ(c.Step(), 1);
       c.Set("D", 0);
       EXPECT_EQ(c.Step(), 0);
       c.Set("CLK", 0);
       c.Set("D", 1);
       // With the clock low the latch is closed, so it keeps the 0 it took last although D is 1
       // again.
       EXPECT_EQ(c.Step(), 0);
     }},
    {"ClockEnableAtZeroHolds",
     [] {
       Cell c({"CLK", "D", "CE"});
       c.Set("CE", 0);
       c.Set("CLK", 0);
       c.Set("D", 1);
       c.Step();
       c.Set("CLK", 1);
       EXPECT_EQ(c.Step(), 0);
       // The edge that came while CE was 0 is lost. The clock has to go low and be stepped before
       // another edge can load D.
       c.Set("CLK", 0);
       c.Set("CE", 1);
       c.Step();
       c.Set("CLK", 1);
       EXPECT_EQ(c.Step(), 1);
     }},
    {"UnknownClockEnableMakesAChangeUnknown",
     [] {
       Cell c({"CLK", "D", "CE"});
       c.Set("CE", -1);
       c.Set("CLK", 0);
       c.Set("D", 0);
       c.Step();
       c.Set("CLK", 1);
       EXPECT_EQ(c.Step(), 0);  // taking D would change nothing
       c.Set("CLK", 0);
       c.Set("D", 1);
       c.Step();
       c.Set("CLK", 1);
       // The stored 0 and D = 1 differ, so the result depends on the unknown enable.
       EXPECT_EQ(c.Step(), -1);
     }},
    {"OutputEnableSetsTheStrength",
     [] {
       Cell c({"OE"});
       c.Set("OE", 0);
       c.Step();
       EXPECT_EQ(c.Strength(), 1);
       // An unknown enable counts as enabled: only a known 0 lowers the strength to 1.
       c.Set("OE", -1);
       c.Step();
       EXPECT_EQ(c.Strength(), 3);
       c.Set("OE", 1);
       c.Step();
       EXPECT_EQ(c.Strength(), 3);
     }},
    {"ResetWinsOverPresetAndCombinationalOneOverBoth",
     [] {
       Cell c({"AP", "AR"});
       c.Set("AP", 1);
       c.Set("AR", 1);
       EXPECT_EQ(c.Step(), 0);
       Cell all({"AP", "AR", "CMBF"});
       all.Set("AP", 1);
       all.Set("AR", 1);
       all.Set("CMBF", 1);
       // AP and AR are at 1 as in the first cell, where the reset gave 0; CMBF at 1 overrides
       // both.
       EXPECT_EQ(all.Step(), 1);
       Cell preset({"AP", "CLK", "D"});
       preset.Set("AP", 1);
       preset.Set("CLK", 0);
       EXPECT_EQ(preset.Step(), 1);
       preset.Set("AP", 0);
       EXPECT_EQ(preset.Step(), 1);  // the preset value is kept as the state
     }},
    {"UnknownPresetOrResetIsUnknownUnlessItChangesNothing",
     [] {
       Cell c({"AR", "CLK", "D"});
       c.Set("AR", -1);
       c.Set("CLK", 0);
       EXPECT_EQ(c.Step(), 0);  // stored 0: a reset would leave it
       Cell p({"AP", "CLK", "D"});
       p.Set("AP", -1);
       p.Set("CLK", 0);
       // The stored value is 0 and a preset would make it 1, so the unknown AP shows in the
       // output.
       EXPECT_EQ(p.Step(), -1);
     }},
    {"ToggleOfAnUnknownOutputStaysUnknown",
     [] {
       Cell c({"CLK", "T"});
       c.model.GetLogicPin(c.q)->currentLevel = -1;
       c.Set("T", 1);
       c.Set("CLK", 0);
       c.Step();
       // Step() has just written the computed output back to the pin, so the unknown level must be
       // set again before the edge.
       c.model.GetLogicPin(c.q)->currentLevel = -1;
       c.Set("CLK", 1);
       EXPECT_EQ(c.Step(), -1);
       Cell t({"CLK", "T"});
       t.Set("T", 1);
       t.Set("CLK", 0);
       EXPECT_EQ(t.Step(), 0);
       t.Set("CLK", 1);
       EXPECT_EQ(t.Step(), 1);
     }},
    {"JAndKAtOneToggle",
     [] {
       Cell c({"CLK", "J", "K"});
       c.Set("J", 1);
       c.Set("K", 1);
       c.Set("CLK", 0);
       EXPECT_EQ(c.Step(), 0);
       c.Set("CLK", 1);
       EXPECT_EQ(c.Step(), 1);
       c.Set("CLK", 0);
       c.Step();
       c.Set("CLK", 1);
       EXPECT_EQ(c.Step(), 0);
       // The output is 0 at this point. With K at 0 the next edge sets it to 1.
       c.Set("K", 0);
       c.Set("CLK", 0);
       c.Step();
       c.Set("CLK", 1);
       EXPECT_EQ(c.Step(), 1);  // J alone sets
     }},
    {"UnknownClockAfterLowIsUnknownUnlessDKeepsTheState",
     [] {
       Cell c({"CLK", "D"});
       c.Set("CLK", 0);
       c.Set("D", 1);
       c.Step();
       c.Set("CLK", -1);
       // Low to unknown may have been a rising edge. Here D = 1 would change the stored 0, so the
       // output is unknown; in the next cell D = 0 equals the stored value, and the output stays
       // 0.
       EXPECT_EQ(c.Step(), -1);
       Cell k({"CLK", "D"});
       k.Set("CLK", 0);
       k.Set("D", 0);
       k.Step();
       k.Set("CLK", -1);
       EXPECT_EQ(k.Step(), 0);
       Cell h({"CLK", "D"});  // after a high clock no edge can have come
       h.Set("CLK", 1);
       h.Set("D", 0);
       h.Step();
       h.Set("CLK", -1);
       h.Set("D", 1);
       EXPECT_EQ(h.Step(), 0);
     }},
};

// The case's text becomes part of the test's name, so it must be unique and hold only characters
// that GoogleTest accepts there, without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, Macrocells, ::testing::ValuesIn(kMacrocellCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Macrocell, ExtensionsNameTheirLinks) {
  struct Case {
    const char* extension;
    int link;  // -1: none
  };
  // Several extensions lead to the same link, and they compare exactly: "clk" names none. "Q"
  // names none either, which is why Cell links its output by hand.
  const Case cases[] = {
      {"CK", TFFpla::CLK},   {"IOCK", TFFpla::CLK}, {"CLK", TFFpla::CLK}, {"DFB", TFFpla::D},
      {"LQ", TFFpla::L},     {"TRST", TFFpla::OE},  {"SETF", TFFpla::AP}, {"RSTF", TFFpla::AR},
      {"LEMUX", TFFpla::LE}, {"TFB", TFFpla::T},    {"XYZ", -1},          {"clk", -1},
      {"Q", -1},
  };
  for (const Case& c : cases) {
    // A new cell for each case keeps links of earlier cases from showing up in the checks.
    TFFpla cell;
    cell.LinkByExtension(c.extension);
    cell.LinkPinByExtension(c.extension, 4);
    for (int i = 0; i < TFFpla::kLinkCount; ++i) {
      // With link -1 no index matches, so the loop then expects every link to be unused and
      // without a pin.
      const bool named = i == c.link;
      EXPECT_EQ(cell.links[static_cast<std::size_t>(i)].used, named ? 1 : 0) << c.extension << i;
      EXPECT_EQ(cell.links[static_cast<std::size_t>(i)].pinIndex, named ? 4 : -1) << c.extension;
    }
  }
}

TEST(Macrocell, LatchDataWithItsEnable) {
  Cell c({"CLK", "L", "LE"});
  c.cell->latchMode = 1;
  c.Set("CLK", 1);
  c.Set("L", 1);
  c.Set("LE", 0);
  // The clock alone does not open the latch: with LE at 0 the L input is ignored and the stored 0
  // stays.
  EXPECT_EQ(c.Step(), 0);
  c.Set("LE", 1);
  EXPECT_EQ(c.Step(), 1);
}

TEST(Macrocell, WithoutAnOutputLinkItIsCorruptAndDrivesNothing) {
  Cell c({"CLK", "D"});
  c.cell->links[TFFpla::Q].used = 0;
  TModelPin* out = c.model.GetLogicPin(c.q);
  out->outputLevel = 7;
  c.Set("CLK", 1);
  c.cell->Evaluate(c.model);
  // Reset() normally loads the value from the output pin. The 5 must survive, which shows that it
  // stopped at the missing link.
  c.cell->value = 5;
  c.cell->Reset(c.model);
  EXPECT_EQ(out->outputLevel, 7);
  EXPECT_EQ(c.cell->value, 5);
  const std::string corrupt = "This PLD is corrupt. It must be updated from its data file";
  // One message comes from Evaluate() and one from Reset(); each call reports on its own.
  EXPECT_EQ(platform::testing::Messages().Texts(), (std::vector<std::string>{corrupt, corrupt}));
  // A link to a pin the model does not have counts as absent.
  c.cell->links[TFFpla::Q].used = 1;
  c.cell->links[TFFpla::Q].pinIndex = 40;
  c.cell->Evaluate(c.model);
  EXPECT_EQ(platform::testing::Messages().messages.size(), 3u);
}

TEST(Macrocell, ResetTakesTheOutputsDriveAndRememberOutputFeedsItBack) {
  Cell c({"CLK"});
  TModelPin* out = c.model.GetLogicPin(c.q);
  out->currentLevel = 1;
  out->currentStrength = 2;
  // Here data flows from the pin to the cell: level and strength are taken from what the output
  // currently shows. RememberOutput() then goes the other way and puts the value into the pin's
  // logicLevel.
  c.cell->Reset(c.model);
  EXPECT_EQ(c.cell->value, 1);
  EXPECT_EQ(c.cell->strength, 2);
  c.cell->RememberOutput(c.model);
  EXPECT_EQ(out->logicLevel, 1);
  c.Set("CLK", 1);
  c.cell->RememberClock(c.model);
  // This is the level that the next Evaluate() compares with to find an edge.
  EXPECT_EQ(c.model.GetLogicPin(c.pins.at("CLK"))->previousInputLevel, 1);
}

TEST(Macrocell, CopiesKeepLinksClonesDoNot) {
  TFFpla cell;
  cell.name = "Q7";
  cell.value = 1;
  cell.latchMode = 1;
  cell.spare = 9;
  cell.LinkByExtension("D");
  cell.LinkPinByExtension("D", 2);
  // The copy constructor takes the links along, whereas Clone() takes only the name and the plain
  // values and leaves the links unset. Code that clones a cell has to link it again.
  TFFpla copy(cell);
  EXPECT_EQ(copy.links[TFFpla::D].pinIndex, 2);
  std::unique_ptr<CElementInList> clone(cell.Clone());
  auto* cloned = dynamic_cast<TFFpla*>(clone.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->name, "Q7");
  EXPECT_EQ(cloned->value, 1);
  EXPECT_EQ(cloned->latchMode, 1);
  EXPECT_EQ(cloned->spare, 9);
  EXPECT_EQ(cloned->links[TFFpla::D].used, 0);
  EXPECT_EQ(cloned->links[TFFpla::D].pinIndex, -1);
  cell.Clear();
  EXPECT_TRUE(cell.name.empty());
  EXPECT_EQ(cell.value + cell.spare + cell.latchMode, 0);
  // Clear() empties the name and the values but leaves the links in place.
  EXPECT_EQ(cell.links[TFFpla::D].used, 1);
}

}  // namespace
}  // namespace skemora
