// The library editor's device descriptors by model type code, its model descriptors by class
// index and the look-up of registered type objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kettrin/SpiceDescriptors.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelsContext.h"

namespace kettrin {
namespace {

// Compares the descriptor tables with expectations written out as literals. Device descriptors are
// reached by type code, model descriptors by class index or by name, and single entries by their
// position in a table. Small helpers copy keywords and terminal names into string vectors, so that
// whole lists can be compared at once and in order. The last test leaves the tables and goes
// through the models context, where a type object is registered under a class index and looked up
// again.
constexpr int kNotChecked = -1;

// One expected row, keyed by its type code. The flags are compared as a whole word, so an extra
// bit fails as well as a missing one.
struct DeviceCase {
  int code;
  const char* name;
  const char* description;
  std::vector<std::string> terminals;
  int instanceCount;
  int modelCount;
  std::uint32_t flags;
};

// Copies the names into strings so that the comparison is by text and in terminal order, whatever
// element type the descriptor uses.
std::vector<std::string> Terminals(const DeviceDescriptor& d) {
  return {d.terminals.begin(), d.terminals.end()};
}

// The braces choose the initializer-list constructor, so the two pointers become two elements and
// are not taken as the ends of a range.
std::vector<std::string> Two(const char* a, const char* b) { return {a, b}; }

// A type on the stack that the element base counts once.
class HeldTypeForTest {
 public:
  // Takes one count for the holder's lifetime and the destructor gives it back, so a test never
  // deletes the type itself.
  HeldTypeForTest() : type_(new skemora::CPrimitiveModelType) { type_->Retain(); }
  ~HeldTypeForTest() { type_->Release(); }
  // The reference is good only while the holder lives.
  skemora::CPrimitiveModelType& get() { return *type_; }

 private:
  skemora::CPrimitiveModelType* type_;
};

// Works in two halves: each row is compared field by field while its code is collected, then the
// collected codes tell which of the others must have no descriptor.
TEST(DeviceDescriptors, EveryCodeOfTheTableGivesItsDescriptor) {
  // These lists serve two rows each: mos for 27 and 66, ports for 37 and 38, bsim for 71 and 72. A
  // change to one changes both expectations.
  const std::vector<std::string> mos{"Drain", "Gate", "Source", "Bulk"};
  const std::vector<std::string> ports{"P1+", "P1-", "P2+", "P2-"};
  const std::vector<std::string> bsim{"Drain", "Gate", "Source", "Bulk", "Charge"};
  // Names repeat, such as "mutual" for 16 and 41 or "Capacitor" for 5 and 61, so only the code
  // identifies a row. A model count of 0 is a checked value and differs from kNotChecked.
  const DeviceCase cases[] = {
      {2, "Vsource", "Independent magnitude source", Two("V+", "V-"), 42, 0, 0},
      {3, "GROUND", "Ground", {"Gnd"}, 0, 0, 0},
      {4, "Resistor", "Simple linear resistor", Two("R+", "R-"), 12, 0, 0},
      {5, "Capacitor", "Fixed capacitor", Two("C+", "C-"), 12, 0, 0},
      {6, "Diode", "Junction Diode model", Two("D+", "D-"), 18, 0, 0},
      {7, "VOLTMETER", "VOLTMETER", Two("M+", "M-"), 0, 0, 0},
      {8, "AMMETER", "AMMETER", Two("M+", "M-"), 0, 0, 0},
      {9, "Isource", "Independent current source", Two("I+", "I-"), 43, 0, 0},
      {10, "Inductor", "Inductors", Two("L+", "L-"), 14, 0, 0},
      {16, "mutual", "Mutual inductors", {"L1+", "L1-", "L2+", "L2-"}, 10, 0, 0},
      {17, "VCCS", "Voltage controlled current source", {"V+", "V-", "VC+", "VC-"}, 15, 0, 1},
      {18, "VCVS", "Voltage controlled voltage source", {"V+", "V-", "VC+", "VC-"}, 15, 0, 1},
      {19, "CCCS", "Current controlled current source", Two("F+", "F-"), 13, 0, 0},
      {20, "CCVS", "Linear current controlled voltage source", Two("H+", "H-"), 13, 0, 1},
      {26,
       "BJT",
       "Bipolar Junction Transistor",
       {"collector", "base", "emitter", "substrate"},
       47,
       62,
       1},
      {27, "Mos", "MOSfet model", mos, 77, 0, 0},
      {28, "OPAMP", "OpAmp", {"+IN", "-IN", "OUT", "+VS", "-VS"}, 19, 0, 0},
      {30, "JFET", "Junction Field effect transistor", {"Drain", "Gate", "Source"}, 26, 20, 1},
      {32, "MES", "GaAs MESFET model", {"Drain", "Gate", "Source"}, 24, 22, 0},
      {33, "Switch", "Ideal voltage controlled switch", Two("S+", "S-"), 8, 7, 0},
      {34, "CSw", "Current controlled ideal switch", Two("W+", "W-"), 7, 0, 0},
      {37, "LTRA", "Lossy transmission line", ports, 8, 0, 0},
      {38, "Tranline", "Lossless transmission line", ports, 17, 0, 0},
      {39, "ASRC", "Arbitrary Source ", Two("src+", "src-"), 6, 0, 0},
      {40, "URC", "Uniform R.C. line", {"P1", "P2", "Ref"}, 5, 6, 0},
      {41, "mutual", "Mutual inductors", {}, 0, 0, 0},
      {42, "PROBE", "PROBE", {"pin"}, 0, 0, 0},
      {43, "MARKER", "MARKER", {"M"}, 7, 0, 0},
      {44, "ZFFM", "Discrete-Time Domain Transfer Function", Two("+IN", "-IN"), 4, 0, 0},
      {45, "PEAK", "Peak Detector Model", Two("IN", "OUT"), 3, 0, 0},
      {46,
       "APPL",
       "Analog Phase Locked Look Macromodel",
       {"IN", "PDOUT", "LFOUT", "TFOUT", "SFOUT"},
       16,
       0,
       0},
      {47, "CFFM", "Continuous Filtering Function Macromodel", {"IN", "OUT", "Gnd"}, 5, 0, 0},
      {48, "SAMPLE", "Sample-and-Hold Circuit Model", Two("IN", "OUT"), 4, 0, 0},
      {49, "SCHMITT", "Schmitt Trigger Model", Two("IN", "OUT"), 7, 0, 0},
      {50, "VNOISE", "Voltage noise source model", Two("+", "-"), 2, 0, 0},
      {51, "ANOISE", "Current noise source model", Two("+", "-"), 2, 0, 0},
      {52, "PWLM", "Piecewise Linear circuits and systems model", {"IN", "OUT", "Gnd"}, 9, 0, 0},
      {53, "OPAMP3", "OpAmp", {"+IN", "-IN", "OUT"}, 20, 0, 0},
      {56, "XSPICE", "XSPICE part", {}, 0, 0, 0},
      {58, "DIG_X_PROBE", "DIG_X_PROBE", {"In"}, 0, 0, 0},
      {59, "PortN", "Fixed PortN", {"InPos", "InNeg", "OutPos", "OutNeg"}, 6, 0, 0},
      {60, "Resistor (NL)", "Non-linear linear resistor", Two("R+", "R-"), 0, 0, 0},
      {61, "Capacitor", "Fixed capacitor", Two("C+", "C-"), 0, 0, 0},
      {62, "Inductor (non-linear)", "Inductors (non-linear)", Two("L+", "L-"), 0, 0, 0},
      {64, "Conductor (NL)", "Non-linear linear conductor", Two("R+", "R-"), 0, 0, 0},
      {65, "Network Analyzer", "Network Analyzer", {"N1+", "N1-", "N2+", "N2-"}, 0, 0, 0},
      {66, "Mos2", "Level 2 MOSfet model with Meyer capacitance model", mos, 77, 0, 0},
      {71, "BSIM3", "Berkeley Short Channel IGFET Model Version-3", bsim, 20, 403, 1},
      // No model tables of the published versions of these two yet: their model counts are not
      // checked (kNotChecked).
      {72, "BSIM4", "Berkeley Short Channel IGFET Model-4", bsim, 65, kNotChecked, 1},
      {73,
       "B3SOI",
       "Berkeley SOI MOSFET model version 2.0",
       {"Drain", "Gate", "Source", "Backgate", "Body", "Temp", "Charge"},
       35,
       kNotChecked,
       1},
      {74, "DISTOMETER", "DISTOMETER", Two("M+", "M-"), 0, 0, 0},
      {75, "FREQUENCYPLOTTER", "FREQUENCYPLOTTER", {"IN+", "IN-", "OUT+", "OUT-"}, 0, 0, 0},
      {76, "FUNCGENERATOR", "FUNCGENERATOR", Two("M+", "M-"), 0, 0, 0},
      {77, "GAINMETER", "GAINMETER", {"in+", "in-", "out+", "out-"}, 0, 0, 0},
      {78, "SMALLSCOPE", "SMALLSCOPE", {"ChA+", "ChA-", "ChB+", "ChB-"}, 0, 0, 0},
      {79, "WATTMETER", "WATTMETER", {"V+", "V-", "I+", "I-"}, 0, 0, 0},
      {80, "POWERSUPPLY", "POWERSUPPLY", {"V+", "V-", "GND"}, 0, 0, 0},
      {81, "FUSE", "FUSE", Two("R+", "R-"), 4, 0, 0},
      {82, "LED", "Light Emitting Diode", Two("D+", "D-"), 2, 0, 0},
      {83, "TRANSRECORDER", "Transient Signal Recorder", {"ChA+", "ChA-", "ChB+", "ChB-"}, 0, 0, 0},
      {98, "GRAPH_PROBE", "GRAPH_PROBE", {"pin"}, 7, 0, 0},
  };
  std::set<int> described;
  for (const DeviceCase& c : cases) {
    // Adds the type code to the message of a failure inside this pass, since the expectations
    // themselves don't show it.
    SCOPED_TRACE(c.code);
    described.insert(c.code);
    const DeviceDescriptor* d = DeviceDescriptorForType(static_cast<std::uint16_t>(c.code));
    // Guards the dereferences below. A failure here ends the whole test, so later rows are not
    // compared in that run.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, c.name);
    EXPECT_EQ(d->description, c.description);
    EXPECT_EQ(Terminals(*d), c.terminals);
    // The count is checked apart from the list because the descriptor reports it through a method
    // of its own.
    EXPECT_EQ(d->TerminalCount(), static_cast<int>(c.terminals.size()));
    EXPECT_EQ(d->InstanceParamCount(), c.instanceCount);
    // Only codes 72 and 73 skip this check; their other fields are still compared.
    if (c.modelCount != kNotChecked) {
      EXPECT_EQ(d->ModelParamCount(), c.modelCount);
    }
    EXPECT_EQ(d->flags, c.flags);
  }
  // The MOS levels share the one descriptor; every code not listed has none.
  for (int code : {67, 68, 69, 70})
    EXPECT_EQ(DeviceDescriptorForType(code), DeviceDescriptorForType(27));
  // Code 66 has its own name and description but uses the instance table of 27. The addresses are
  // compared, so an equal copy of the table would fail.
  EXPECT_EQ(DeviceDescriptorForType(66)->instanceParams.data(),
            DeviceDescriptorForType(27)->instanceParams.data());
  // Codes 61 and 5 agree in name, description and terminals but have 0 and 12 instance parameters,
  // so they cannot share one descriptor.
  EXPECT_NE(DeviceDescriptorForType(61), DeviceDescriptorForType(5));
  // Runs well past 98, the highest listed code, to catch stray entries. Codes 67 to 70 are left
  // out because they were compared with 27 above; codes such as 0, 1 and 29 must give null.
  for (int code = 0; code < 300; ++code) {
    if (described.count(code) || (code >= 67 && code <= 70)) continue;
    EXPECT_EQ(DeviceDescriptorForType(static_cast<std::uint16_t>(code)), nullptr) << code;
  }
}

// Keeps the order of the table, which the expected lists and the checks of the first and last slot
// rely on.
std::vector<std::string> ValueSlots(const DeviceDescriptor& d) {
  std::vector<std::string> out;
  for (int i = 0; i < d.InstanceParamCount(); ++i)
    if (d.InstanceParam(i).IsValueSlot()) out.emplace_back(d.InstanceParam(i).keyword);
  return out;
}

TEST(DeviceDescriptors, ValueSlotsAreTheSettableEntriesThatAreNoAlias) {
  const DeviceDescriptor& resistor = *DeviceDescriptorForType(4);
  // Four of the resistor's twelve instance entries are value slots.
  EXPECT_EQ(ValueSlots(resistor), (std::vector<std::string>{"resistance", "temp", "l", "w"}));
  EXPECT_EQ(resistor.InstanceUnit(0).defaultText, "1K");
  EXPECT_EQ(resistor.InstanceUnit(0).unit, "OHM");
  for (int i = 1; i < 4; ++i) EXPECT_EQ(resistor.InstanceUnit(i).defaultText, "") << i;

  EXPECT_EQ(ValueSlots(*DeviceDescriptorForType(27)),
            (std::vector<std::string>{"l", "w", "ad", "as", "pd", "ps", "nrd", "nrs", "off",
                                      "icvds", "icvgs", "icvbs", "temp", "ic"}));

  const std::vector<std::string> vsource = ValueSlots(*DeviceDescriptorForType(2));
  // 33 of the source's 42 entries are slots. The assertion also keeps front() and back() from
  // being called on an empty vector.
  ASSERT_EQ(vsource.size(), 33u);
  EXPECT_EQ(vsource.front(), "dc");
  EXPECT_EQ(vsource.back(), "phase");
  // Both spellings have to be present, so neither counts as an alias of the other here.
  EXPECT_NE(std::find(vsource.begin(), vsource.end(), "sin"), vsource.end());
  EXPECT_NE(std::find(vsource.begin(), vsource.end(), "sine"), vsource.end());

  // The ASRC's second "i" and "v" are askable only.
  std::vector<std::uint32_t> asrcI;
  const DeviceDescriptor& asrc = *DeviceDescriptorForType(39);
  // The keyword stands twice in the table, so the entries are gathered by walking it; the flags
  // arrive in table order and tell the two apart.
  for (int i = 0; i < asrc.InstanceParamCount(); ++i)
    if (asrc.InstanceParam(i).keyword == "i") asrcI.push_back(asrc.InstanceParam(i).flags);
  ASSERT_EQ(asrcI.size(), 2u);
  EXPECT_TRUE(asrcI[0] & common::kParamSet);
  EXPECT_FALSE(asrcI[1] & common::kParamSet);

  // Past the end of a table an entry and its texts are empty.
  EXPECT_EQ(resistor.InstanceParam(12).keyword, "");
  // A negative index is handled like one past the end, so the accessors must check both limits.
  // For the resistor the entries are 0 to 11, which makes 12 the first index outside.
  EXPECT_EQ(resistor.InstanceUnit(-1).unit, "");
}

// Units and parameters are read with the same index, so the two tables must stay aligned: entry 3
// of the MES table is "vt0", with the unit "v" and the default "-2.0".
TEST(DeviceDescriptors, OnlyMesAndUrcHaveModelUnitsOfTheirOwn) {
  const DeviceDescriptor& mes = *DeviceDescriptorForType(32);
  EXPECT_EQ(mes.ModelParam(3).keyword, "vt0");
  EXPECT_EQ(mes.ModelUnit(3).unit, "v");
  EXPECT_EQ(mes.ModelUnit(3).defaultText, "-2.0");
  const DeviceDescriptor& urc = *DeviceDescriptorForType(40);
  EXPECT_EQ(urc.ModelUnit(1).defaultText, "1.0G");
  const DeviceDescriptor& bjt = *DeviceDescriptorForType(26);
  EXPECT_EQ(bjt.ModelParam(0).keyword, "type");
  // The entry lies within the 62 model parameters, yet its unit is empty: a table without unit
  // texts reads as empty strings.
  EXPECT_EQ(bjt.ModelUnit(3).unit, "");
}

TEST(ModelDescriptors, ClassIndexesGiveTheirDescriptors) {
  // Class indexes are numbered apart from the device type codes: index 0 is the resistor class
  // here, while the resistor device has code 4.
  const std::pair<int, const char*> named[] = {
      {0, "R"},    {1, "C"},    {2, "D"},     {3, "BJT"},   {5, "Mos1"},
      {6, "Mos2"}, {7, "MOS3"}, {8, "BSIM1"}, {9, "BSIM2"}, {10, "Mos6"},
      {11, "MES"}, {12, "CSw"}, {13, "S"},    {14, "LTRA"}, {16, "URC"},
  };
  for (const auto& [index, name] : named) {
    const ModelDescriptor* d = ModelDescriptorForIndex(index);
    ASSERT_NE(d, nullptr) << index;
    // The name is a C string, so its text has to be compared; EXPECT_EQ would compare pointers.
    EXPECT_STREQ(d->name, name);
  }
  // Covers a negative index, the gaps at 4 and 15 within the numbering, and indexes beyond the
  // last named one, 16.
  for (int index : {-1, 4, 15, 17, 18, 22, 23, 24})
    EXPECT_EQ(ModelDescriptorForIndex(index), nullptr);
}

// The two keyword lists may have any length up to the row count, so a row can pin down as much of
// either end of its table as it needs.
struct TableFigures {
  const char* name;
  int count;
  std::vector<std::string> first;
  std::vector<std::string> last;
};

// Stops at the end of the table, so a request that reaches too far gives a shorter list and fails
// the comparison without reading outside the rows.
std::vector<std::string> Keywords(const ModelDescriptor& d, std::size_t from, std::size_t n) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < from + n && i < d.rows.size(); ++i)
    out.emplace_back(d.rows[i].keyword);
  return out;
}

TEST(ModelDescriptors, EachTableHasItsCountAndFirstAndLastKeywords) {
  const TableFigures tables[] = {
      {"C", 5, {"cj"}, {"cap"}},
      {"D", 17, {"is"}, {"cond"}},
      {"JFET", 20, {"type"}, {"af"}},
      {"Mos1", 35, {"type"}, {"af"}},
      {"Mos2", 42, {"type"}, {"af"}},
      {"MOS3", 44, {"type", "nmos", "pmos"}, {"kf", "af"}},
      {"BSIM1", 79, {"vfb", "lvfb", "wvfb", "phi"}, {"dell", "nmos", "pmos"}},
      {"BSIM2", 135, {"vfb", "lvfb", "wvfb", "phi"}, {"dell", "nmos", "pmos"}},
      {"Mos6", 42, {"type", "vto"}, {"nss", "tnom"}},
      {"BJT", 62, {"type", "npn"}, {"kf", "af"}},
      {"R", 7, {"rsh"}, {"res"}},
      {"LTRA", 18, {"ltra"}, {"compactabs"}},
      {"URC", 6, {"k"}, {"rsperl"}},
      {"MES", 22, {"type", "nmf"}, {"kf", "af"}},
      {"S", 7, {"sw"}, {"goff"}},
      {"CSw", 7, {"csw"}, {"goff"}},
  };
  for (const TableFigures& t : tables) {
    SCOPED_TRACE(t.name);
    // The look-up by name also reaches JFET, which none of the indexes in the test above gives.
    const ModelDescriptor* d = skemora::FindModelDescriptor(t.name);
    ASSERT_NE(d, nullptr);
    // Must come before the check of the last keywords, whose start is an unsigned subtraction that
    // would wrap on a table shorter than the list.
    ASSERT_EQ(static_cast<int>(d->rows.size()), t.count);
    EXPECT_EQ(Keywords(*d, 0, t.first.size()), t.first);
    // For MOS3 the start is 44 - 2 = 42, so rows 42 and 43 are compared with "kf" and "af".
    EXPECT_EQ(Keywords(*d, d->rows.size() - t.last.size(), t.last.size()), t.last);
  }
  // The process resistor class is not the built-in type's table, which has the "r" flag too.
  EXPECT_EQ(skemora::FindBuiltInModelTable("R")->rows.size(), 8u);
  EXPECT_EQ(ModelUnit(*skemora::FindModelDescriptor("R"), 0).unit, "Ohm");
}

TEST(ModelDescriptors, Bsim2HasItsIdentifierRangeFlagsAndUnitTexts) {
  const ModelDescriptor& d = *skemora::FindModelDescriptor("BSIM2");
  EXPECT_STREQ(d.description, "Berkeley Short Channel IGFET Model (2)");
  // The start values lie outside the expected range on either side, so the first row replaces
  // both.
  int low = 1 << 30, high = 0;
  std::map<int, int> flags;
  int withText = 0;
  for (int i = 0; i < static_cast<int>(d.rows.size()); ++i) {
    const ParamDescriptor p = ModelParam(d, i);
    low = std::min(low, p.id);
    high = std::max(high, p.id);
    // Counts the rows for each complete flag word. The expected counts, 125 + 8 + 2, add up to the
    // 135 rows, so no row can carry another combination unnoticed.
    ++flags[static_cast<int>(p.flags)];
    EXPECT_NE(p.description, "") << p.keyword;
    // A row counts once if it has a unit, a default or both.
    if (!ModelUnit(d, i).unit.empty() || !ModelUnit(d, i).defaultText.empty()) ++withText;
  }
  EXPECT_EQ(low, 101);
  EXPECT_EQ(high, 235);
  EXPECT_EQ(flags, (std::map<int, int>{{0x3004, 125}, {0x43004, 8}, {0x2001, 2}}));
  EXPECT_EQ(withText, 21);
  EXPECT_EQ(ModelParam(d, 133).keyword, "nmos");
  HeldTypeForTest type;
  // The class name is given in lower case here, while the descriptor is found as "BSIM2". The
  // check shows that the table's unit and default texts reach the parameter definitions of a type
  // filled from it.
  type.get().SetFromSpiceClass("bsim2");
  const skemora::CParmDefn* temp = type.get().FindParmDefn("temp");
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->units, "deg C");
  EXPECT_EQ(temp->defValue, "27");
}

TEST(ModelDescriptors, Bsim3HasItsKeywordsIdentifierRangeAndFlags) {
  const ModelDescriptor& d = *skemora::FindModelDescriptor("BSIM3");
  // The loop below runs to a fixed 403, so the row count has to be settled first.
  ASSERT_EQ(d.rows.size(), 403u);
  EXPECT_EQ(Keywords(d, 0, 8), (std::vector<std::string>{"capmod", "mobmod", "noimod", "paramchk",
                                                         "binunit", "version", "tox", "toxm"}));
  EXPECT_EQ(Keywords(d, 400, 3), (std::vector<std::string>{"kf", "nmos", "pmos"}));
  int low = 1 << 30, high = 0;
  std::map<int, int> flags;
  for (int i = 0; i < 403; ++i) {
    const ParamDescriptor p = ModelParam(d, i);
    low = std::min(low, p.id);
    high = std::max(high, p.id);
    // The expected counts, 5 + 1 + 391 + 4 + 2, make up all 403 rows.
    ++flags[static_cast<int>(p.flags)];
    EXPECT_NE(p.description, "") << p.keyword;
    // An alias follows the parameter it stands for.
    if (p.flags & common::kParamRedundant) {
      EXPECT_EQ(ModelParam(d, i - 1).id, p.id) << p.keyword;
    }
  }
  // The range 101 to 702 spans 602 numbers for 403 rows, so the identifiers have gaps and cannot
  // serve as row positions.
  EXPECT_EQ(low, 101);
  EXPECT_EQ(high, 702);
  // Row 5 is "version", and it is the only row with this flag word.
  EXPECT_EQ(ModelParam(d, 5).flags, 0x3020u);
  // The four aliases (vtho, lvtho, wvtho, pvtho) are reals too, marked redundant.
  EXPECT_EQ(flags, (std::map<int, int>{
                       {0x3002, 5}, {0x3020, 1}, {0x3004, 391}, {0x13004, 4}, {0x2001, 2}}));
}

TEST(TypeObjects, ARegisteredCodeGivesItsObjectAndAnotherNone) {
  auto* type = new skemora::CPrimitiveModelType;
  type->name = "MOS3";
  // Class index 7 is the one whose model descriptor is named "MOS3".
  skemora::ModelsCtx().SetTypeOfModelClass(7, type);
  EXPECT_EQ(LookupTypeObject(7), type);
  // Index 8 has a model descriptor, BSIM1, but no registered type: the registry is filled
  // separately from the tables.
  EXPECT_EQ(LookupTypeObject(8), nullptr);
  // The count is one after both registering and looking up, so the look-up hands out a borrowed
  // pointer that the caller must not release.
  EXPECT_EQ(type->GetRefCount(), 1);
}

}  // namespace
}  // namespace kettrin
