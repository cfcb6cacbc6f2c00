/*
 * Maps digital model type names to numeric ids and back, and sorts each id into one of three
 * kinds. One constant table feeds two maps, by name and by id, which are built once, on first use
 * or at module start. Unknown input raises no error: a name gives -1 and an id gives an empty
 * string. The kind is worked out from id ranges alone, without looking at the table.
 */
#include "skemora/DigitalModelTypes.h"

#include <map>

namespace skemora {

namespace {

// Ids are not unique keys: BusIn and BusOut both carry 1. Where an id repeats, the later row
// decides which name the id maps back to, so the order of rows matters.
constexpr DigitalModelTypeEntry kTypes[] = {
    {"BusIn", 1},
    {"BusOut", 1},
    {"Input", 15},
    {"Port", 165},
    {"Net", 108},
    {"Biput", 105},
    {"Pullup", 42},
    {"PullDown", 124},
    {"VCC", 163},
    {"Clock", 7},
    {"Constant", 8},
    {"SevenSeg", 115},
    {"SevenSegAnode", 125},
    {"Output", 16},
    {"SigProbe", 97},
    {"UpDown", 2},
    {"QuadMux", 3},
    {"DualMux", 31},
    {"Mux", 26},
    {"ROM32", 4},
    {"ROM256", 50},
    {"ROM4K", 122},
    {"RAM16", 5},
    {"RAM1024", 54},
    {"RAM4K", 121},
    {"PLD", 10},
    {"Counter160", 147},
    {"Counter162", 148},
    {"Counter161", 6},
    {"Counter163", 40},
    {"ALU381", 9},
    {"Nand 7400", 58},
    {"NandOC", 59},
    {"Nor 7402", 60},
    {"Inverter 7404", 61},
    {"Inverter 7405 OC", 62},
    {"Inverter 7406 Buffer OC", 63},
    {"7407 Buffer OC", 64},
    {"741034 Buffer", 133},
    {"And 7408", 65},
    {"AndOC", 66},
    {"Nand3", 67},
    {"And3", 68},
    {"Nand3 OC", 69},
    {"And3 OC", 70},
    {"Inverter 7416 Buffer OC", 130},
    {"7417 Buffer OC", 131},
    {"Nand4", 71},
    {"And4", 72},
    {"Nand4 OC", 73},
    {"Nor4", 32},
    {"Nand2 OC&B", 74},
    {"Nor3", 75},
    {"Nor2 Buff", 81},
    {"Nand8", 76},
    {"Or 7432", 77},
    {"Nor OC&B", 82},
    {"Nand Buff 7437", 78},
    {"Nand OC&B 7438", 79},
    {"Nand Buffer 7440", 80},
    {"BCD->Decimal 7441", 145},
    {"BCD->Decimal 7442", 83},
    {"BCD->Decimal 7445", 84},
    {"BCD->7 Segment 7447", 85},
    {"BCD->7 Segment 7448", 144},
    {"BCD->7 Segment OC 7449", 109},
    {"And-Or-Invert 7451LS", 92},
    {"And-Or-Invert 4-wide", 143},
    {"And-Or-Invert 74ls55", 149},
    {"Frequency Divider 7456LS", 88},
    {"JKFF 7473", 100},
    {"DFF 7474", 24},
    {"Quad DFF 7475", 101},
    {"JKFF 7476", 25},
    {"Quad DFF 7477", 102},
    {"Adder 7482", 110},
    {"Adder 7483", 29},
    {"Comparator 7485", 30},
    {"Exclusive Or 7486", 18},
    {"Counter 7490", 111},
    {"Shift Register 7491", 112},
    {"Counter 7492", 113},
    {"Counter 7493", 114},
    {"Binary Rate Multiplier 7497", 120},
    {"Multivibrator 74123", 104},
    {"Nand 74133", 138},
    {"Nand 74134", 150},
    {"XOr/XNor 74135", 152},
    {"X-Or OC 74136", 94},
    {"Demux 137", 142},
    {"Encoder 147", 146},
    {"Encoder 148", 12},
    {"DeMux 159", 140},
    {"Shift Register 74164", 157},
    {"Counter/Latch 74176", 155},
    {"Counter/Latch 74177", 156},
    {"ALU / Generator 181", 51},
    {"Carry Generator 182", 52},
    {"Counter 192", 98},
    {"Counter 193", 99},
    {"Shift Register 194", 28},
    {"Transceiver 245", 33},
    {"BCD->7 Segment 74247", 129},
    {"Nor 260", 139},
    {"XNOr OC 266", 45},
    {"Generators/Checkers 280", 53},
    {"Storage Register 396", 158},
    {"Comparator 745xx", 39},
    {"Comparator 541", 38},
    {"Buffer/Driver 244", 35},
    {"Register 646", 41},
    {"Comparator 8-bit 68x", 141},
    {"Comparator 677", 162},
    {"Decoder", 11},
    {"Demux 3-to-8 74138", 27},
    {"Demux 74139", 34},
    {"Clocked S-R Latch", 22},
    {"4DFF 74175", 23},
    {"6DFF 74174", 132},
    {"S-R Latch 74279", 49},
    {"Latch 74373", 36},
    {"Octal Flip Flop 74374", 37},
    {"Octal Flip Flop w/clear", 151},
    {"Octal Flip Flop 74377", 134},
    {"Hex Flip Flop 74378", 134},
    {"Quad Flip Flop 74379", 137},
    {"JKFF 74112", 44},
    {"JKFF 74109", 47},
    {"JKFF LS", 48},
    {"JKFF 276", 153},
    {"Latch 259", 160},
    {"Mux 298", 154},
    {"JKFF 74113", 103},
    {"Driver 436", 159},
    {"Output Elements 265", 161},
    {"Bus Buffer 74126", 13},
};

// Both maps point into the constant table; they never own an entry.
struct TypeMaps {
  // The transparent comparator std::less<> lets find take a string_view without building a
  // std::string first.
  std::map<std::string, const DigitalModelTypeEntry*, std::less<>> byName;
  std::map<int, const DigitalModelTypeEntry*> byId;

  // Assignment through operator[] overwrites, so running this again leaves the same contents. For
  // id 1 the BusIn entry is stored first and then replaced by BusOut.
  void Enter() {
    for (const DigitalModelTypeEntry& entry : kTypes) {
      byName[entry.name] = &entry;
      byId[entry.id] = &entry;
    }
  }
};

// The function-local static is built on the first call, so start-up code elsewhere can look up
// types before this file's own initialisers have run.
TypeMaps& Maps() {
  static TypeMaps maps = [] {
    TypeMaps m;
    m.Enter();
    return m;
  }();
  return maps;
}

// Entered when the module starts, not at the first look-up.
[[maybe_unused]] const bool kEnteredAtStart = (Maps(), true);

bool InRanges(int id, std::initializer_list<std::pair<int, int>> ranges) {
  for (auto [first, last] : ranges)
    if (id >= first && id <= last) return true;
  return false;
}

}  // namespace

// The view covers static storage, so it stays valid for the whole run. It lists both rows of a
// shared id, unlike the id map.
std::span<const DigitalModelTypeEntry> DigitalModelTypeTable() { return kTypes; }

void RegisterDigitalModelTypes() { Maps().Enter(); }

int DigitalModelTypeId(std::string_view name) {
  const auto& byName = Maps().byName;
  const auto it = byName.find(name);
  return it == byName.end() ? -1 : it->second->id;
}

// A name does not survive the round trip when its id is shared: BusIn gives 1, and 1 gives BusOut.
std::string DigitalModelTypeName(int id) {
  const auto& byId = Maps().byId;
  const auto it = byId.find(id);
  return it == byId.end() ? std::string() : std::string(it->second->name);
}

// Tests the clocked ranges first, then the plain ones; an id that matches neither is a device,
// even -1 or one absent from the table. For example 6 lies in 4 to 6 and is clocked, 16 is plain,
// and 9 is a device. A new clocked or plain type needs its id added here as well as in the table.
int DigitalModelClassOfType(int id) {
  if (InRanges(id, {{2, 2},     {4, 6},     {23, 25},   {28, 28},   {33, 33},   {36, 38},
                    {40, 40},   {44, 44},   {46, 48},   {50, 50},   {54, 54},   {91, 91},
                    {98, 102},  {111, 114}, {116, 122}, {134, 137}}))
    return kDigitalKindClocked;
  if (InRanges(id, {{7, 8}, {15, 16}, {42, 42}, {97, 97}, {108, 108}, {115, 115}, {124, 125}}))
    return kDigitalKindPlain;
  return kDigitalKindDevice;
}

// An unknown name becomes -1 and so comes out as a device, not as an error.
int DigitalModelClassOfTypeName(std::string_view name) {
  return DigitalModelClassOfType(DigitalModelTypeId(name));
}

}  // namespace skemora
