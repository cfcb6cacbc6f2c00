/*
 * Makes digital models from a class ID, a port device class or a class name. The two tables turn
 * the numbers into class names, and MakeModelOf turns a name into an object, through the
 * constructor registered under it or as a plain CDigitalModel. The registry is shared static
 * state, so the result for a name depends on what SetBehaviorConstructor was given before the
 * call. Numbers without a row end as kPlainDigitalModel rather than as an error.
 */
#include "skemora/DigitalModelFactory.h"

#include <map>
#include <string>

#include "platform/Contexts.h"
#include "skemora/CDigitalModel.h"

namespace skemora {

namespace {

// The ID ranges include both ends, so {61, 74} under TAnd covers fourteen IDs. No range may end
// past kLastDigitalClassID, as ClassIndex writes to its array without a bounds check.
constexpr DigitalClassRow kClassRows[] = {
    {"TUpDown", "TDynDevModel", {{{2, 2}}}},
    {"TQuadMux", "TDevModel", {{{3, 3}}}},
    {"TROM32", "TROM", {{{4, 4}}}},
    {"TRAM16x4", "TCustomDev", {{{5, 5}}}},
    {"TCounter161", "TDynDevModel", {{{6, 6}}}},
    {"TClockModel", "TPortModel", {{{7, 7}}}},
    {"TGround", "TConstant", {{{8, 8}}}},
    {"T74381", "TDevModel", {{{9, 9}}}},
    {"TPLDmodel", "TDevModel", {{{10, 10}}}},
    {"TDecoder", "TDevModel", {{{11, 11}}}},
    {"TEncoder", "TDevModel", {{{12, 12}}}},
    {"TTriState", "TDevModel", {{{13, 13}}}},
    {"TSubcktModel", "CDigitalModel", {{{14, 14}}}},
    {"TInPortModel", "TPortModel", {{{15, 15}}}},
    {"TOutPortModel", "TPortModel", {{{16, 16}, {97, 97}}}},
    {"CDigitalModel",
     "CBehavior",
     {{{17, 17},
       {19, 21},
       {43, 43},
       {55, 57},
       {86, 86},
       {87, 87},
       {89, 91},
       {93, 93},
       {95, 95},
       {96, 96},
       {106, 108},
       {116, 119},
       {123, 123}}}},
    {"TXOr", "TCombDevice", {{{18, 18}, {45, 45}, {94, 94}}}},
    {"TCkSRLatch", "TFF", {{{22, 22}}}},
    {"TDFF4", "TDynDevModel", {{{23, 23}, {132, 132}}}},
    {"TDFF", "TFF", {{{24, 24}}}},
    {"TJKFF_general", "TFF", {{{25, 25}, {44, 44}, {47, 47}}}},
    {"TMux", "TDevModel", {{{26, 26}}}},
    {"TDemux", "TDevModel", {{{27, 27}}}},
    {"TUnivReg", "TDynDevModel", {{{28, 28}}}},
    {"TAdder", "TDevModel", {{{29, 29}}}},
    {"TComp", "TDevModel", {{{30, 30}}}},
    {"TDualMux", "TDevModel", {{{31, 31}}}},
    {"TNor4", "TCombDevice", {{{32, 32}}}},
    {"TXCeiverNI", "TDevModel", {{{33, 33}}}},
    {"TDemux24", "TDevModel", {{{34, 34}}}},
    {"TQV3Sx8", "TDevModel", {{{35, 35}}}},
    {"TDLat3S", "TDynDevModel", {{{36, 36}}}},
    {"TDFF3S", "TDynDevModel", {{{37, 37}}}},
    {"TQV541", "TDevModel", {{{38, 38}}}},
    {"TCompEq", "TDevModel", {{{39, 39}}}},
    {"TCounter163", "TDynDevModel", {{{40, 40}}}},
    {"TXCeiver646", "TDynDevModel", {{{41, 41}}}},
    {"TPullUp", "TConstant", {{{42, 42}}}},
    {"T393", "TDynDevModel", {{{46, 46}}}},
    {"TJKFFLS", "TDynDevModel", {{{48, 48}}}},
    {"TQSR", "TDevModel", {{{49, 49}}}},
    {"TROM256", "TROM", {{{50, 50}}}},
    {"T181", "TDevModel", {{{51, 51}}}},
    {"T182", "TDevModel", {{{52, 52}}}},
    {"T280", "TDevModel", {{{53, 53}}}},
    {"TRAM1024", "TCustomDev", {{{54, 54}}}},
    {"TAnd",
     "TCombDevice",
     {{{58, 58},
       {59, 59},
       {61, 74},
       {76, 76},
       {78, 80},
       {130, 130},
       {131, 131},
       {133, 133},
       {138, 138}}}},
    {"TOr", "TCombDevice", {{{60, 60}, {75, 75}, {77, 77}, {81, 81}, {82, 82}, {139, 139}}}},
    {"T7442", "TDevModel", {{{83, 83}}}},
    {"T7445", "TDevModel", {{{84, 84}}}},
    {"T7447", "TDevModel", {{{85, 85}}}},
    {"T7456", "TDynDevModel", {{{88, 88}}}},
    {"T7451LS", "TDevModel", {{{92, 92}}}},
    {"T74192", "TDynDevModel", {{{98, 98}}}},
    {"T74193", "TDynDevModel", {{{99, 99}}}},
    {"T7473", "TDynDevModel", {{{100, 100}}}},
    {"T7475", "TDynDevModel", {{{101, 101}}}},
    {"T7477", "TDynDevModel", {{{102, 102}}}},
    {"T74113", "TDynDevModel", {{{103, 103}}}},
    {"T74123", "TDynDevModel", {{{104, 104}}}},
    {"TBiDirectModel", "TPortModel", {{{105, 105}}}},
    {"T7449", "TDevModel", {{{109, 109}}}},
    {"T7482", "TDevModel", {{{110, 110}}}},
    {"T7490", "TDynDevModel", {{{111, 111}}}},
    {"T7491", "TDynDevModel", {{{112, 112}}}},
    {"T7492", "TDynDevModel", {{{113, 113}}}},
    {"T7493", "TDynDevModel", {{{114, 114}}}},
    {"TSevenSegModelNew", "TPortModel", {{{115, 115}, {125, 125}}}},
    {"T7497", "TDynDevModel", {{{120, 120}}}},
    {"TRAM4K", "TCustomDev", {{{121, 121}}}},
    {"TROM4K", "TROM", {{{122, 122}}}},
    {"TPullDown", "TConstant", {{{124, 124}}}},
    {"TKeypadModel", "TPortModel", {{{126, 126}, {164, 164}}}},
    {"TToggleModel", "TPortModel", {{{127, 127}}}},
    {"TDIP8Model", "TPortModel", {{{128, 128}}}},
    {"T74247", "TDevModel", {{{129, 129}}}},
    {"T468DFF", "TDynDevModel", {{{134, 137}}}},
    {"TDemux159", "TDevModel", {{{140, 140}}}},
    {"TComp8", "TDevModel", {{{141, 141}}}},
    {"TDemux137", "TDevModel", {{{142, 142}}}},
    {"TAOIGate", "TDevModel", {{{143, 143}}}},
    {"T7448", "TDevModel", {{{144, 144}}}},
    {"T7441", "TDevModel", {{{145, 145}}}},
    {"TEncoder147", "TDevModel", {{{146, 146}}}},
    {"TCounter160", "TDynDevModel", {{{147, 147}}}},
    {"TCounter162", "TDynDevModel", {{{148, 148}}}},
    {"T7455", "TDevModel", {{{149, 149}}}},
    {"T134", "TDevModel", {{{150, 150}}}},
    {"TDFF8", "TDynDevModel", {{{151, 151}}}},
    {"T135", "TDevModel", {{{152, 152}}}},
    {"TJKFF276", "TDynDevModel", {{{153, 153}}}},
    {"TMux298", "TDynDevModel", {{{154, 154}}}},
    {"T176", "TDynDevModel", {{{155, 155}}}},
    {"T177", "TDynDevModel", {{{156, 156}}}},
    {"T164", "TDynDevModel", {{{157, 157}}}},
    {"T396", "TDynDevModel", {{{158, 158}}}},
    {"T436", "TDevModel", {{{159, 159}}}},
    {"T259", "TDynDevModel", {{{160, 160}}}},
    {"T265", "TDevModel", {{{161, 161}}}},
    {"TComp677", "TDevModel", {{{162, 162}}}},
    {"TVCC", "TConstant", {{{163, 163}}}},
    {"TPortModel", "TDevModel", {{{165, 165}}}},
};

// These numbers are device classes, a different numbering from the class IDs above: 85 is
// TClockModel here but T7447 as a class ID. Two separate runs, 92 and 95, lead to TKeypadModel.
constexpr PortClassRow kPortRows[] = {
    {85, 85, "TClockModel"},    {86, 86, "TInPortModel"},      {87, 88, "TOutPortModel"},
    {89, 89, "TBiDirectModel"}, {90, 91, "TSevenSegModelNew"}, {92, 92, "TKeypadModel"},
    {93, 93, "TToggleModel"},   {94, 94, "TDIP8Model"},        {95, 95, "TKeypadModel"},
    {96, 96, "TPortModel"},
};

// Class ID -> row of kClassRows, built once from the rows.
struct ClassIndex {
  // One slot for each ID from 0 to kLastDigitalClassID; a slot stays null when no row names its
  // ID. The pointers go into the static kClassRows, so they stay valid.
  std::array<const DigitalClassRow*, kLastDigitalClassID + 1> byID{};
  ClassIndex() {
    // An ID listed in two rows would go to the later one, which overwrites the slot.
    for (const DigitalClassRow& row : kClassRows)
      for (const DigitalIdRange& r : row.ids)
        for (int id = r.first; id <= r.last; ++id) byID[static_cast<std::size_t>(id)] = &row;
  }
};

const ClassIndex& Index() {
  // Built on the first call and then kept; the language runs this initialisation once, even with
  // several threads.
  static const ClassIndex index;
  return index;
}

// Filled by the control's start-up; the test main empties it before every test.
std::map<std::string, BehaviorConstructor, std::less<>>& Constructors() {
  // std::less<> lets find take a string_view without building a string first.
  static std::map<std::string, BehaviorConstructor, std::less<>> constructors;
  // A static initialiser runs once, so the reset is registered a single time however often the map
  // is asked for. The lambda needs no capture because the map is static.
  static const bool registered = platform::AddContextReset([] { constructors.clear(); });
  (void)registered;
  return constructors;
}

// A new model of the named class: its registered constructor when that makes a digital model,
// else the plain model under the class's name.
CDigitalModel* MakeModelOf(const char* className) {
  if (BehaviorConstructor make = FindBehaviorConstructor(className)) {
    CBehavior* made = make();
    // The cast gives null both for a behavior that isn't digital and for a null result. Deleting
    // null does nothing, so both cases go on to the plain model.
    if (auto* model = dynamic_cast<CDigitalModel*>(made)) return model;
    delete made;
  }
  auto* model = new CDigitalModel;
  // Set for the plain model alone; a model from a registered constructor keeps the name it has.
  model->modelClassName = className;
  return model;
}

}  // namespace

// Returns the constructor registered before, or null, so that a caller can put it back later. A
// null make removes the entry: once f is set for a name, passing null returns f and leaves the
// name unregistered.
BehaviorConstructor SetBehaviorConstructor(std::string_view className, BehaviorConstructor make) {
  auto& constructors = Constructors();
  auto it = constructors.find(className);
  // Read before the map changes, since the erase below invalidates the iterator.
  BehaviorConstructor before = it == constructors.end() ? nullptr : it->second;
  if (make)
    constructors[std::string(className)] = make;
  else if (it != constructors.end())
    constructors.erase(it);
  return before;
}

BehaviorConstructor FindBehaviorConstructor(std::string_view className) {
  const auto& constructors = Constructors();
  auto it = constructors.find(className);
  return it == constructors.end() ? nullptr : it->second;
}

std::span<const DigitalClassRow> DigitalClassTable() { return kClassRows; }
std::span<const PortClassRow> PortClassTable() { return kPortRows; }

const char* DigitalClassNameOf(std::int32_t classID) {
  // The range test comes first because a negative ID cast to size_t would become a huge index. An
  // ID inside the range but without a row gives the plain name as well.
  if (classID < kFirstDigitalClassID || classID > kLastDigitalClassID) return kPlainDigitalModel;
  const DigitalClassRow* row = Index().byID[static_cast<std::size_t>(classID)];
  return row ? row->className : kPlainDigitalModel;
}

// Takes the first run that holds the number, both ends included: 88 gives TOutPortModel, while 84
// has no row and gives the plain name.
const char* PortClassNameOf(std::int32_t devClass) {
  for (const PortClassRow& row : kPortRows)
    if (devClass >= row.first && devClass <= row.last) return row.className;
  return kPlainDigitalModel;
}

// Unlike the two functions below, this one stores a class ID and creates pins. The ID is set
// before CreatePinsForClass, so it is in place during that call, and the attach comes last. The
// caller receives the raw pointer; this function keeps no copy.
CDigitalModel* CreateDigitalModel(std::int32_t classID) {
  CDigitalModel* model = MakeModelOf(DigitalClassNameOf(classID));
  model->classID = classID;
  model->CreatePinsForClass();
  model->AttachToPart(nullptr);
  return model;
}

// Takes the name as given, without a look at the tables, so an unregistered name still yields a
// plain model that carries it.
CDigitalModel* CreateDigitalModelOfClass(const char* className) {
  CDigitalModel* model = MakeModelOf(className);
  model->AttachToPart(nullptr);
  return model;
}

// The device class serves just to find the name; it is not stored on the model here.
CDigitalModel* CreatePortModel(std::int32_t devClass) {
  CDigitalModel* model = MakeModelOf(PortClassNameOf(devClass));
  model->AttachToPart(nullptr);
  return model;
}

}  // namespace skemora
