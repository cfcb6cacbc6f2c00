// The place-part commands of the circuit view: a part definition found by device name (in the
// module's cache or the parts database), the part made from it and handed to the mouse, the
// command tables that name the devices, the variant operations of ports, clock, buses and the
// programmable device, the category browse commands and the part automation names.
#include "skemora/PlaceCommands.h"

#include <QCursor>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CircuitView.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentContext.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/ModelContext.h"
#include "skemora/PartChoice.h"
#include "skemora/PartClasses.h"
#include "skemora/PartsDatabase.h"
#include "skemora/WireGeometry.h"

namespace skemora {

namespace {

// Values of the document's m_nEditKind as used here: kIdle when a placement is given up, kPlacing
// while a group of sections follows the mouse.
constexpr int kIdle = 4;
constexpr int kPlacing = 5;

using N = PlaceName;
constexpr PlaceMenu A = PlaceMenu::Analog;
constexpr PlaceMenu M = PlaceMenu::MixedDigital;
constexpr PlaceMenu D = PlaceMenu::Digital;

// The device names of each row, in the order tried.
constexpr N kGround[] = {{"Ground"}};
constexpr N kResistor[] = {{"Resistor_generic"}};
constexpr N kTempResistor[] = {{"resistor (temperature dependent)"}};
constexpr N kCapacitor[] = {{"Capacitor_generic"}};
constexpr N kInductor[] = {{"Inductor"}};
constexpr N kMutualInductor[] = {{"Mutual_Inductor"}};
constexpr N kCurrentSource[] = {{"Current_Source"}};
constexpr N kVoltageSource[] = {{"Voltage_Source"}};
constexpr N kAmmeter[] = {{"Ammeter"}};
constexpr N kAmmeter2[] = {{"Ammeter2"}};
constexpr N kVoltmeter[] = {{"Voltmeter"}};
constexpr N kVoltmeter2[] = {{"Voltmeter2"}};
constexpr N kNetAlias[] = {{"Net Alias"}};
constexpr N kNetworkAnalyzer[] = {{"Network Analyzer"}};
constexpr N kCccs[] = {{"CCCS"}};
constexpr N kCcvs[] = {{"CCVS"}};
constexpr N kVccs[] = {{"VCCS"}};
constexpr N kVcvs[] = {{"VCVS"}};
// An entry with a number takes its name from PlaceString: if BF469 gives no part, 3245 is turned
// into "BJT_npn" and tried next.
constexpr N kNpn[] = {{"BF469"}, {"", 3245}};
constexpr N kPnp[] = {{"BF470"}, {"BJT_pnp"}};
constexpr N kPowerNpn[] = {{"MJ15022"}};
constexpr N kPowerPnp[] = {{"MJ15023"}};
constexpr N kPowerNmos[] = {{"IRFP244"}};
constexpr N kPowerPmos[] = {{"IRFP9240"}};
constexpr N kNmos1[] = {{"mos_n_lvl1"}};
constexpr N kPmos1[] = {{"mos_p_lvl1"}};
constexpr N kNmos2[] = {{"mos_n_lvl2"}};
constexpr N kPmos2[] = {{"mos_p_lvl2"}};
// The third value marks a quiet try. A miss on the first name shows no message, and the last name,
// which is not quiet, reports the failure.
constexpr N kBsimN[] = {{"bsim3v3 nmos", 0, true}, {"mos_bsim3_n"}};
constexpr N kBsimP[] = {{"bsim3v3 pmos", 0, true}, {"mos_bsim3_p"}};
constexpr N kDiode[] = {{"diode"}};
constexpr N kNjf[] = {{"JFET_njf"}};
constexpr N kPjf[] = {{"JFET_pjf"}};
constexpr N kOpAmp[] = {{"LM741CN"}};
constexpr N kCffm[] = {{"CFFM"}};
constexpr N kCurrentSwitch[] = {{"", 3244}};
constexpr N kZffm[] = {{"ZFFM"}};
constexpr N kCoupling[] = {{"Inductive_coupling"}};
constexpr N kLossless[] = {{"lossless_trans_line", 0, true}, {"lossless_transmission_line"}};
constexpr N kLossy[] = {{"Lossy_Transmission_Line"}};
constexpr N kMesfet[] = {{"mesfet_nmf"}};
constexpr N kArbitraryV[] = {{"", 3242}};
constexpr N kArbitraryI[] = {{"arbitrary_Current_Source"}};
constexpr N kOpAmp3[] = {{"Op_amp_3_pin"}};
constexpr N kPwlm[] = {{"PWLM"}};
constexpr N kVoltageSwitch[] = {{"", 3243}};
constexpr N kTransformer[] = {{"Transformer"}};
constexpr N kUrc[] = {{"urc"}};

constexpr N kXDigitalSource[] = {{"Digital Source (XSpice)"}};
constexpr N kXDigitalProbe[] = {{"Digital Probe"}};
constexpr N kXGround[] = {{"Ground (XSpice)"}};
constexpr N kXVcc[] = {{"VCC (XSpice)"}};
constexpr N kXAnd[] = {{"And 2-input (XSpice)"}};
constexpr N kXBuffer[] = {{"Buffer (XSpice)"}};
constexpr N kXInverter[] = {{"Inverter (XSpice)"}};
constexpr N kXNand[] = {{"Nand 2-Input (XSpice)"}};
constexpr N kXNor[] = {{"Nor 2-Input (XSpice)"}};
constexpr N kXDff[] = {{"D Flip Flop (XSpice)"}};
constexpr N kXJkff[] = {{"JK Flip Flop (XSpice)"}};
constexpr N kXAdder[] = {{"7483N"}};
constexpr N kXAlu[] = {{"74LS181N"}};
constexpr N kXComparator[] = {{"7485N"}};

constexpr N kDGround[] = {{"Ground Digital"}};
constexpr N kDVcc[] = {{"VCC (XSpice)", 0, true}, {"VCC"}};
constexpr N kDPullup[] = {{"Pullup Resistor (digital)"}};
constexpr N kDPulldown[] = {{"Pulldown Resistor (digital)"}};
// The digital gates try two quiet names and then a loud one, so a database that lacks all three
// gives one message, about the last name.
constexpr N kDAnd[] = {{"74LS08N", 0, true}, {"74LS08N_D", 0, true}, {"LS 08/4 2 input And"}};
constexpr N kDBuffer[] = {{"7407N", 0, true}, {"7407N_D", 0, true}, {"07/6 Hex Buffer OC"}};
constexpr N kDInverter[] = {{"74LS04N", 0, true}, {"74LS04N_D", 0, true}, {"LS 04/6 Inverter"}};
constexpr N kDNand[] = {{"74LS00N", 0, true}, {"74LS00N_D", 0, true}, {"LS 00/4 2-input Nand"}};
constexpr N kDNor[] = {{"74LS02N", 0, true}, {"74LS02N_D", 0, true}, {"LS 02/4 2-input Pos Nor"}};
constexpr N kDOr[] = {{"74LS32N", 0, true}, {"74LS32N_D", 0, true}, {"LS 32/4 2-input Or"}};
constexpr N kDXor[] = {{"74LS86N", 0, true}, {"74LS86N_D", 0, true}, {"LS 86/4 2-input XOr"}};
// The _D name comes first here, unlike in the gate rows above. The order decides which device is
// placed when the database has both.
constexpr N kDDff[] = {{"74LS74N_D", 0, true}, {"74LS74N", 0, true}, {"LS 74 DFF"}};
constexpr N kDJkff[] = {{"74LS76N", 0, true}, {"74LS76N_D", 0, true}, {"LS 76A JK Neg-Edge FF"}};
constexpr N kDAdder[] = {{"74LS283N", 0, true}, {"74LS283N_D", 0, true}, {"LS 283 Adder (4-bit)"}};
constexpr N kDAlu[] = {{"74LS381AN", 0, true}, {"74LS381AN_D", 0, true}, {"LS 381A ALU/Generator"}};
constexpr N kDComparator[] = {{"74LS85N_D", 0, true}, {"74LS85N", 0, true}, {"LS 85 Comparator"}};
constexpr N kDRam[] = {{"RAM4K"}};
constexpr N kDRom[] = {{"ROM4K"}};

constexpr unsigned R = kStepRef;

// Handlers keep references to these rows, so the table must stay in static storage. The last value
// refuses the command in a subcircuit document, which holds for the digital rows alone; the steps
// say what is done to the part after placing.
const PlaceCommandRow kPlaceRows[] = {
    {40014, A, "Ground (&0)", kGround, kStepNone, false},
    {40011, A, "Resistor (simple) (&R)", kResistor, R, false},
    {40330, A, "Resistor (Temperature dependent) &R", kTempResistor, R | kStepTemp, false},
    {40053, A, "Capacitor (&C)", kCapacitor, R, false},
    {40054, A, "Inductor (&L)", kInductor, R, false},
    {40064, A, "Mutual Inductor (&K)", kMutualInductor, R, false},
    {40059, A, "Current Source (&I)", kCurrentSource, R, false},
    {40058, A, "Voltage Source (&V)", kVoltageSource, R, false},
    {40055, A, "Ammeter (Horizontal) (&1)", kAmmeter, R, false},
    {40121, A, "Ammeter (Vertical) (&1)", kAmmeter2, R, false},
    {40057, A, "Voltmeter (Horizontal) (&2)", kVoltmeter, R, false},
    {40122, A, "Voltmeter (Vertical) (&2)", kVoltmeter2, R, false},
    {40123, A, "Marker / voltage probe", kNetAlias, kStepProbe, false},
    {40454, A, "Network Analyzer", kNetworkAnalyzer, R, false},
    {608, A, "CCCS (&F)", kCccs, R, false},
    {610, A, "CCVS (&H)", kCcvs, kStepNone, false},
    {620, A, "VCCS (&G)", kVccs, kStepNone, false},
    {621, A, "VCVS (&E)", kVcvs, kStepNone, false},
    {40069, A, "Small Signal NPN Transistor (&Q)", kNpn, R, false},
    {40117, A, "Small Signal PNP Transistor (&Q)", kPnp, R, false},
    {40538, A, "Power NPN Transistor (&Q)", kPowerNpn, R, false},
    {40539, A, "Power PNP Transistor (&Q)", kPowerPnp, R, false},
    {40540, A, "Power N-Channel MOSFET (&M)", kPowerNmos, R, false},
    {40541, A, "Power P-Channel MOSFET (&M)", kPowerPmos, R, false},
    {40170, A, "MOSFET (empty Level 1 nmos) (&M)", kNmos1, R, false},
    {40171, A, "MOSFET (empty Level 1 pmos) (&M)", kPmos1, R, false},
    {40063, A, "MOSFET (empty Level 2 nmos) (&M)", kNmos2, R, false},
    {40116, A, "MOSFET (empty Level 2 pmos) (&M)", kPmos2, R, false},
    {40173, A, "MOSFET (empty BSIM3v3 nmos) (&M)", kBsimN, R, false},
    {40172, A, "MOSFET (empty BSIM3v3 pmos) (&M)", kBsimP, R, false},
    {40060, A, "Diode (&D)", kDiode, kStepNone, false},
    {40062, A, "JFET njf (&J)", kNjf, R, false},
    {40118, A, "JFET pjf (&J)", kPjf, R, false},
    {40065, A, "Op Amp (5-pin parameterized)", kOpAmp, R, false},
    {40168, A, "Continuous Time Transfer Function", kCffm, kStepNone, false},
    {40082, A, "Current Controlled Switch (&W)", kCurrentSwitch, R, false},
    {40174, A, "Discrete Time Transfer Function", kZffm, kStepNone, false},
    {40129, A, "Inductor Coupling (&K)", kCoupling, R, false},
    {40067, A, "Lossless Transmission Line (&T)", kLossless, R, false},
    {40068, A, "Lossy Transmission Line (&O)", kLossy, R, false},
    {40083, A, "MESFET (&Z)", kMesfet, R, false},
    {40080, A, "Non-linear dependent voltage source (&B)", kArbitraryV, R, false},
    {40258, A, "Non-linear dependent current source (&B)", kArbitraryI, R, false},
    {40169, A, "Op Amp (3 pin parameterized)", kOpAmp3, kStepNone, false},
    {40176, A, "Piecewise Linear", kPwlm, kStepNone, false},
    {40081, A, "Voltage Controlled Switch (&S)", kVoltageSwitch, R, false},
    {40284, A, "Transformer", kTransformer, kStepNone, false},
    {40079, A, "&Uniform RC line (&U)", kUrc, kStepNone, false},

    {40281, M, "Digital Input Source", kXDigitalSource, kStepNone, false},
    {40297, M, "Digital Probe", kXDigitalProbe, kStepNone, false},
    {40303, M, "Ground", kXGround, kStepNone, false},
    {40324, M, "Vcc (power source)", kXVcc, kStepNone, false},
    {40280, M, "And", kXAnd, kStepNone, false},
    {40325, M, "Buffer", kXBuffer, kStepNone, false},
    {40282, M, "Inverter", kXInverter, kStepNone, false},
    {40300, M, "Nand", kXNand, kStepNone, false},
    {40301, M, "Nor", kXNor, kStepNone, false},
    {40283, M, "D flip flop", kXDff, kStepNone, false},
    {40292, M, "JK flip flop", kXJkff, kStepNone, false},
    {40305, M, "Adder", kXAdder, kStepNone, false},
    {40306, M, "ALU", kXAlu, kStepNone, false},
    {40326, M, "Comparator", kXComparator, kStepNone, false},

    {40286, D, "Ground", kDGround, kStepNone, true},
    {40287, D, "Vcc (power source)", kDVcc, kStepNone, true},
    {40285, D, "Pullup Resistor", kDPullup, kStepNone, true},
    {40288, D, "Pulldown Resistor", kDPulldown, kStepNone, true},
    {40267, D, "And", kDAnd, kStepNone, true},
    {40289, D, "Buffer", kDBuffer, kStepNone, true},
    {40266, D, "Inverter", kDInverter, kStepNone, true},
    {40264, D, "Nand", kDNand, kStepNone, true},
    {40265, D, "Nor", kDNor, kStepNone, true},
    {40277, D, "Or", kDOr, kStepNone, true},
    {40278, D, "XOR (Exclusive Or)", kDXor, kStepNone, true},
    {40270, D, "D flip flop", kDDff, kStepNone, true},
    {40271, D, "JK flip flop", kDJkff, kStepNone, true},
    {40272, D, "Adder", kDAdder, kStepNone, true},
    {40273, D, "ALU", kDAlu, kStepNone, true},
    {40274, D, "Comparator", kDComparator, kStepNone, true},
    {40275, D, "RAM", kDRam, kStepNone, true},
    {40276, D, "ROM", kDRom, kStepNone, true},
};

using V = VariantPlace;
// The splitters and combiners are listed twice with the same device names: the first four refuse a
// subcircuit document, the last four are allowed there. A changed device name has to be changed in
// both places.
const VariantCommandRow kVariantRows[] = {
    {40193, "Input Port", "Input", V::InputPort, true},
    {40194, "Bidirect Port", "Bidirect", V::BiDirectPort, true},
    {40195, "Output Port", "Output_Port", V::OutputPort, true},
    {40208, "Clock", "Clock", V::Clock, true},
    {40206, "Programmable Device", "PLD", V::ProgrammableDevice, true},
    {40203, "Splitter(1->2)", "Splitter 1-to-2", V::Bus, true},
    {40268, "Splitter (1->4)", "Splitter 1-to-4", V::Bus, true},
    {40204, "Combiner (2->1)", "Combiner 2-to-1", V::Bus, true},
    {40269, "Combiner (4->1)", "Combiner 4-to-1", V::Bus, true},
    {40320, "Splitter (1->2)", "Splitter 1-to-2", V::Bus, false},
    {40323, "Splitter (1->4)", "Splitter 1-to-4", V::Bus, false},
    {40321, "Combiner (2->1)", "Combiner 2-to-1", V::Bus, false},
    {40322, "Combiner (4->1)", "Combiner 4-to-1", V::Bus, false},
};

// The category text is used as the browser's filter, so it has to match the database's spelling,
// not the menu label: "Encoders..." filters on "Encoder".
const BrowseCommandRow kBrowseRows[] = {
    {40307, "Gates...", "Gates"},
    {40308, "Flip Flops...", "Flip Flops"},
    {40309, "Encoders...", "Encoder"},
    {40310, "Decoders...", "Decoder & Demux"},
    {40311, "Counters...", "Counters"},
    {40312, "Registers...", "Registers"},
    {40313, "Buffers...", "Digital Buffers"},
    {40315, "Comparators...", "Digital Comparator"},
    {40316, "Adders...", "Adders"},
    {40317, "Miscellaneous...", "Miscellaneous"},
};

constexpr const char* kRunInSession = "Can't add parts while run is in session.";
constexpr const char* kProbePartsMissing =
    "Probes parts are not found in the database.  Please apply the appropriate patch to the "
    "database using the database editor application.";

// Replaces the first %s by plain text search, so a percent sign inside a device name is not read
// as a format. A format without %s comes back unchanged.
std::string Formatted(const char* format, const std::string& name) {
  std::string text(format);
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

// The definition of the device name, held once for the caller: from the cache while it is on,
// else restored from the Parts row of that name (the name a bound value), joining the cache
// while it is on. Null with the found flag cleared, after the message when messages are on.
CPartTemplate* ObtainDefinition(CCktDoc& doc, const std::string& name, bool& found, bool messages,
                                bool idleWhenMissing) {
  // Read once, so that the lookup and the later adding follow the same answer.
  const bool useCache = DefinitionCacheOn();
  if (CPartTemplate* cached = FindCachedDefinition(name); cached && useCache) {
    // This hold belongs to the caller, who releases it when done, just as with a definition
    // freshly restored below.
    cached->Retain();
    found = true;
    return cached;
  }
  found = false;
  CPartsDatabase& pdb = CPartsDatabase::Current();
  // The set is asked for only on an open connection; a closed database and a missing set end in
  // the same message.
  CParts* parts = pdb.IsConnected() ? pdb.GetPartsSet() : nullptr;
  if (!parts) {
    if (messages) platform::Alert(kPlaceDatabaseNotOpen);
    return nullptr;
  }
  if (name.empty()) {
    if (messages) platform::Alert(Formatted(kPartNameMissingFormat, name));
    return nullptr;
  }
  try {
    // The Parts set is shared through the current database, so it may still be open with somebody
    // else's filter and sort. It is closed and both are replaced before it opens again.
    parts->CloseIfOpen();
    parts->m_filter = platform::db::Condition::Eq("[Device Name]", name);
    parts->m_sort.clear();
    parts->Open();
    if (parts->IsEOF()) {
      parts->CloseIfOpen();
      if (messages) platform::Alert(Formatted(kPartNotFoundFormat, name));
      // PlacePartByName asks for this reset; the variant operations do not, and leave the edit
      // kind as it was.
      if (idleWhenMissing) doc.m_nEditKind = kIdle;
      return nullptr;
    }
    auto definition = std::make_unique<CPartTemplate>(&doc);
    // The id is read from the current row, so the set has to stay open until the restore is
    // through.
    const bool restored = definition->RestoreFull(parts->m_id, false, true);
    parts->CloseIfOpen();
    // A failed restore gives null without a message of its own, and the unfinished definition is
    // deleted with its unique_ptr.
    if (!restored) return nullptr;
    // From here the reference count owns the definition instead of the unique_ptr. The hold is
    // taken before the cache sees the object.
    CPartTemplate* held = definition.release();
    held->Retain();
    found = true;
    if (useCache) AddCachedDefinition(held);
    return held;
  } catch (const platform::db::DbError& error) {
    // Closed here too, so that a failed query does not leave the shared set open for the next
    // user. The error is reported even when messages are off.
    parts->CloseIfOpen();
    ReportDaoException(error);
    return nullptr;
  }
}

// A new part of the variant's class from the definition, unheld: the registered constructor
// of the class, else the class the part-class table gives.
CPart* MakeVariantPart(VariantPlace operation, const CPartTemplate& definition, CCktDoc& doc) {
  if (PartConstructor make = FindPartConstructor(VariantClassName(operation)))
    if (CPart* part = make(&definition, &doc)) return part;
  // release() gives up the smart pointer's ownership, so the caller must take a hold at once, as
  // PlaceVariant does for both of its parts.
  return NewPartOfClass(definition.GetBehavior(), &definition, &doc).release();
}

// The reference root of the part and of the document's last placed part, each when empty.
void SetRefRoots(CPart& part, CCktDoc& doc) {
  // The last placed part is a separate object kept by the document, so it needs its own root; the
  // comparison spares a second call when both are the same.
  part.SetDefaultRefRoot();
  if (doc.m_pRecentPart && doc.m_pRecentPart != &part) doc.m_pRecentPart->SetDefaultRefRoot();
}

// The *temp* and *probe* steps on one part.
void ApplyBehaviorSteps(CPart& part, unsigned steps) {
  // A part without a behavior needs no check of its own: dynamic_cast of a null pointer gives
  // null, and the step is skipped. A behavior of another class is skipped the same way.
  CBehavior* behavior = part.GetBehavior();
  if ((steps & kStepTemp) != 0)
    if (auto* resistor = dynamic_cast<CResistorBehavior*>(behavior)) resistor->fullModel = 1;
  if ((steps & kStepProbe) != 0)
    if (auto* marker = dynamic_cast<CMarkerBehavior*>(behavior)) marker->isProbe = 1;
}

}  // namespace

std::span<const PlaceCommandRow> PlaceCommandRows() { return kPlaceRows; }
std::span<const VariantCommandRow> VariantCommandRows() { return kVariantRows; }
std::span<const BrowseCommandRow> BrowseCommandRows() { return kBrowseRows; }

std::string_view VariantClassName(VariantPlace operation) {
  switch (operation) {
    case VariantPlace::InputPort:
      return "TInPort";
    case VariantPlace::BiDirectPort:
      return "TBiDirect";
    case VariantPlace::OutputPort:
      return "TOutPort";
    case VariantPlace::Clock:
      return "TClock";
    case VariantPlace::Bus:
      return "TBus";
    case VariantPlace::ProgrammableDevice:
      return "TPLDevice";
  }
  // Reached just for a value outside the enumeration; the cases above cover the six operations the
  // variant table uses.
  return "CPart";
}

// Names for the entries that carry a number instead of a text: 3244, for one, gives
// "switch_current_controlled" for the current controlled switch. An unknown number gives an empty
// name, which ObtainDefinition refuses.
std::string_view PlaceString(int id) {
  switch (id) {
    case 3242:
      return "arbitrary_Voltage_Source";
    case 3243:
      return "Switch_open";
    case 3244:
      return "switch_current_controlled";
    case 3245:
      return "BJT_npn";
    default:
      return {};
  }
}

// ---- The place operations -------------------------------------------------------------------

CPart* CCircuitView::PlacePartByName(const std::string& name, bool& found, bool messages) {
  // Cleared before the first return, so the caller gets a definite answer without a document as
  // well. Found can be true while the result is null: the definition was there, but a group was
  // placed or the part was not attached.
  found = false;
  CCktDoc* doc = GetDocument();
  if (!doc) return nullptr;
  // An edit still under way is ended first, before the new part takes over the mouse.
  FinishEdit(false);
  CPartTemplate* definition = ObtainDefinition(*doc, name, found, messages, true);
  if (!definition) return nullptr;
  CPart* part = CreatePartFromDefinition(definition);
  if (part) {
    // Done while the part is still outside the drawing, before BeginPlacePart hands it to the
    // mouse.
    if (part->WantsMosBulkCheck()) part->CheckMosBulk(false);
    const bool attached = BeginPlacePart(part, false);
    part->Release();  // the creation's hold; the part list keeps its own
    // A part that was not attached may be gone after the release above, so its pointer must not
    // reach the caller.
    if (!attached) part = nullptr;
  } else {
    // No single part came back, so sections that the creation left in the selection are placed
    // together; with none there this does nothing.
    PlaceSelectionGroup();
  }
  // Gives back the hold taken by ObtainDefinition, after the parts have been made from it.
  definition->Release();
  return part;
}

CPart* CCircuitView::CreatePartFromDefinition(CPartTemplate* definition) {
  CCktDoc* doc = GetDocument();
  return doc ? CreateDeviceWithSections(*doc, definition) : nullptr;
}

void CCircuitView::PlaceSelectionGroup() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // Collected into a list of its own first, so that the loop below does not walk the selection
  // while it lists and marks the parts.
  std::vector<CPart*> group;
  for (CElementInList* e : doc->m_dirtyParts.Slots())
    if (e && e->IsPart()) group.push_back(static_cast<CPart*>(e));
  // With nothing selected the edit kind and the current point stay untouched.
  if (group.empty()) return;
  for (CPart* part : group) {
    // Both boxes are set before the part joins the list, so the drawing does not meet a listed
    // part without bounds.
    part->bodyBox = part->GetSymbolBounds();
    part->outline = part->GetDrawBounds();
    // The creation's hold becomes the part list's.
    part->SetListIndex(doc->parts.AddElement(part));
    part->SetDocument(doc);
    part->SetMark(1);
  }
  // The group starts its move from the origin. The edit kind is set after BeginMoveSelection, so
  // that kPlacing stands whatever that call leaves there.
  doc->SetCurrentPoint(0, 0);
  BeginMoveSelection();
  doc->m_nEditKind = kPlacing;
}

namespace {

// A bus part is accepted without the pin name check, which is not even run for it; the other
// variants need a result other than 0.
bool ValidDefinitionPins(CPartTemplate& definition, VariantPlace operation) {
  return operation == VariantPlace::Bus || definition.CheckPinNames() != 0;
}

}  // namespace

// The six variant operations share one body.
static CPart* PlaceVariant(CCircuitView& view, VariantPlace operation, const std::string& name,
                           bool& found, bool messages) {
  // Makes two parts from one definition: one goes to the mouse, the other stays with the document
  // as the recent part, together with a package.
  found = false;
  CCktDoc* doc = view.GetDocument();
  if (!doc) return nullptr;
  CPartTemplate* definition = ObtainDefinition(*doc, name, found, messages, false);
  if (!definition) return nullptr;
  // Found stays true here although null is returned: the device exists, but its pin names do not
  // pass.
  if (!ValidDefinitionPins(*definition, operation)) {
    definition->Release();
    return nullptr;
  }
  CPart* part = MakeVariantPart(operation, *definition, *doc);
  // A new part has no hold yet. Taking one before BeginPlacePart keeps the part alive through the
  // call, whether or not it gets attached.
  part->Retain();
  const bool attached = view.BeginPlacePart(part, true);

  // A separate object, so that later changes to the placed part do not reach the one the document
  // remembers.
  CPart* recent = MakeVariantPart(operation, *definition, *doc);
  recent->Retain();
  // The new part is complete and held before the old one is let go, so m_pRecentPart does not
  // point to a released object.
  if (doc->m_pRecentPart) doc->m_pRecentPart->Release();
  doc->m_pRecentPart = recent;
  CElementInList* package = definition->CreatePartPackage(doc);
  // A definition may give no package; the old one is released all the same and the document then
  // remembers none.
  if (package) package->Retain();
  if (doc->m_pRecentPackage) doc->m_pRecentPackage->Release();
  doc->m_pRecentPackage = package;

  part->Release();  // this call's hold; an attached part is the part list's
  definition->Release();
  // The recent part and package are replaced even when the placed part was not attached; just the
  // returned pointer tells the two outcomes apart.
  return attached ? part : nullptr;
}

CPart* CCircuitView::PlaceInputPort(const std::string& name, bool& found, bool messages) {
  return PlaceVariant(*this, VariantPlace::InputPort, name, found, messages);
}
CPart* CCircuitView::PlaceBiDirectPort(const std::string& name, bool& found, bool messages) {
  return PlaceVariant(*this, VariantPlace::BiDirectPort, name, found, messages);
}
CPart* CCircuitView::PlaceOutputPort(const std::string& name, bool& found, bool messages) {
  return PlaceVariant(*this, VariantPlace::OutputPort, name, found, messages);
}
CPart* CCircuitView::PlaceClock(const std::string& name, bool& found, bool messages) {
  return PlaceVariant(*this, VariantPlace::Clock, name, found, messages);
}
// The one operation of the six for which PlaceVariant skips the pin name check.
CPart* CCircuitView::PlaceBusPart(const std::string& name, bool& found, bool messages) {
  return PlaceVariant(*this, VariantPlace::Bus, name, found, messages);
}
CPart* CCircuitView::PlaceProgrammableDevice(const std::string& name, bool& found, bool messages) {
  return PlaceVariant(*this, VariantPlace::ProgrammableDevice, name, found, messages);
}

// Walks the list from its end, so of two parts under the point the later one wins: with hits at 1
// and 4, index becomes 4. Without a document the index starts at -1 and the loop does not run.
bool CCircuitView::FindPartAt(const ViewMapping& /*dc*/, CPoint point, int& index) const {
  const CCktDoc* doc = GetDocument();
  index = doc ? doc->parts.GetSize() - 1 : -1;
  for (; index >= 0; --index) {
    const CElementInList* e = doc->parts.GetAt(index);
    if (e && e->IsPart() && static_cast<const CPart*>(e)->HitTest(point, 0)) return true;
  }
  index = -1;
  return false;
}

// Places the pending part at the pointer's present position, so the click point and the current
// point must be set before PlacePartByName starts the placement.
void CCircuitView::OnPlacePendingPart() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  const ViewMapping dc = OnPrepareDC();
  // The cursor position is in screen coordinates: it is first brought into the viewport and then
  // into the drawing's logical units.
  const CPoint pointer = dc.ToLogical(viewport()->mapFromGlobal(QCursor::pos()));
  doc->SetLastClickPoint(pointer.x, pointer.y);
  const CRect client = dc.ToLogical(viewport()->rect());
  // The current point is kept inside the visible area and put on the grid, while the last click
  // point above keeps the raw position.
  const CPoint at = ClampAndSnapPoint(client, pointer.x, pointer.y, false, doc->gridSpacing,
                                      kDrawingExtent * kScale);
  doc->SetCurrentPoint(at.x, at.y);
  if (DocContext().storeSetting) DocContext().storeSetting("Keep Vertices WithPins", 0);

  bool found = false;
  CPart* part = PlacePartByName(pendingPartName, found, true);
  if (part) part->SetDefaultRefRoot();
  ApplyPendingValue(part);
  // Emptied after use, so that the next placement does not take over this part's value.
  pendingValue.clear();
  pendingParamName.clear();
  // The context's current document is preferred, and the view's own document stands in when none
  // is set.
  CCktDoc* current = Context().currentDocument ? Context().currentDocument : doc;
  if (current->m_pRecentPart) current->m_pRecentPart->SetDefaultRefRoot();
}

// A null part is allowed, so callers can pass on a failed placement unchecked. An empty value ends
// the method before the tolerance is looked at.
void CCircuitView::ApplyPendingValue(CPart* part) {
  std::string value = pendingValue;
  // Blanks go out of a copy, so "4.7 k" is applied as "4.7k" and pendingValue itself stays as
  // typed.
  std::erase(value, ' ');
  CBehavior* behavior = part ? part->GetBehavior() : nullptr;
  if (!behavior || value.empty()) return;
  // A passive part has one main value, so it needs no parameter name; with a name given, value and
  // tolerance go to that parameter instead.
  if (behavior->IsPassive() && pendingParamName.empty()) {
    behavior->SetValueText(value);
    if (!pendingTolerance.empty()) behavior->SetToleranceText(pendingTolerance);
  } else {
    behavior->SetParamValue(pendingParamName, value);
    if (!pendingTolerance.empty()) behavior->SetTolerance(pendingParamName, pendingTolerance);
  }
}

void CCircuitView::PlacePendingAtMove() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // Starts at 0, so without a control to ask, or without an answer from it, the run counts as not
  // in session.
  std::int16_t running = 0;
  if (doc->m_pControl) doc->m_pControl->FireIsRunInSession(&running);
  if (running) {
    platform::Alert(kRunInSession);
    doc->m_nEditKind = kIdle;
    return;
  }
  bool found = false;
  // Messages are off because this method words its own, with an extra hint for the probe parts.
  CPart* part = PlacePartByName(pendingPartName, found, false);
  // Tests found and not the part, since a device placed as a group of sections gives a null part
  // without being missing.
  if (!found) {
    if (!CPartsDatabase::Current().IsConnected()) {
      platform::Alert(kPlaceDatabaseNotOpen);
    } else {
      // The name is compared without regard to case. A missing probe gives two messages: first the
      // database hint, then the usual one that names the part.
      if (platform::IEquals(pendingPartName, "Current Probe") ||
          platform::IEquals(pendingPartName, "Voltage Probe"))
        platform::Alert(kProbePartsMissing);
      platform::Alert(Formatted(kPartNotFoundFormat, pendingPartName));
    }
    // PlacePartByName resets the edit kind when the row is missing; this also covers a closed
    // database, an empty name and a failed restore.
    doc->m_nEditKind = kIdle;
  }
  if (part) {
    SetRefRoots(*part, *doc);
    ApplyPendingValue(part);
  }
  // Cleared after success and failure alike, so that a value meant for this part does not land on
  // the next one.
  pendingParamName.clear();
  pendingValue.clear();
  pendingTolerance.clear();
}

// ---- The command handlers -------------------------------------------------------------------

std::function<void()> CCircuitView::PlaceCommandHandler(int id) {
  // The handler runs long after this loop, so it refers to the table row itself, which lives as
  // long as the program. The command numbers must differ between the tables, as the first match
  // wins.
  for (const PlaceCommandRow& row : kPlaceRows)
    if (row.command == id) return [this, &row] { RunPlaceCommand(row); };
  for (const VariantCommandRow& row : kVariantRows)
    if (row.command == id) return [this, &row] { RunVariantCommand(row); };
  for (const BrowseCommandRow& row : kBrowseRows)
    if (row.command == id) return [this, &row] { RunBrowseCommand(row); };
  if (id == kPlacePendingCommand) return [this] { OnPlacePendingPart(); };
  if (id == kChoosePartCommand)
    return [this] {
      // The document is looked up when the command runs, since it may have changed since the
      // handler was made.
      if (CCktDoc* doc = GetDocument()) doc->OnChoosePart();
    };
  // An empty function tells the caller that the number is not a place command.
  return nullptr;
}

void CCircuitView::RunPlaceCommand(const PlaceCommandRow& row) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // Checked before a name is tried, so a refused command neither queries the database nor ends an
  // edit under way.
  if (row.refusesSubcircuit && IsSubcircuitDoc()) {
    platform::Alert(kSubcircuitPartsRefused);
    return;
  }
  CPart* part = nullptr;
  // Stops at the first name that gives a part. For the digital And, "74LS08N" and "74LS08N_D" are
  // tried silently, then "LS 08/4 2 input And" with messages on.
  for (std::size_t i = 0; i < row.names.size() && !part; ++i) {
    const PlaceName& entry = row.names[i];
    const std::string name(entry.stringId ? PlaceString(entry.stringId) : entry.name);
    bool found = false;
    part = PlacePartByName(name, found, !entry.quiet);
  }
  if (!part) return;
  if ((row.steps & kStepRef) != 0) SetRefRoots(*part, *doc);
  ApplyBehaviorSteps(*part, row.steps);
  // The remembered part gets the same steps, so it does not differ from the placed one in its
  // resistor or probe setting.
  if (doc->m_pRecentPart && doc->m_pRecentPart != part)
    ApplyBehaviorSteps(*doc->m_pRecentPart, row.steps);
}

void CCircuitView::RunVariantCommand(const VariantCommandRow& row) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  if (row.refusesSubcircuit && IsSubcircuitDoc()) {
    platform::Alert(kSubcircuitPartsRefused);
    return;
  }
  bool found = false;
  // The reference roots are set for the placed part and the newly remembered one, but just when
  // the placement succeeded.
  if (CPart* part = PlaceVariant(*this, row.operation, std::string(row.deviceName), found, true))
    SetRefRoots(*part, *doc);
}

void CCircuitView::RunBrowseCommand(const BrowseCommandRow& row) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // Kept for its category, which is the one field put back at the end.
  const PartBrowserFilter before = GetBrowserFilter();
  // A fresh filter, so that conditions left from an earlier browse do not narrow the category
  // further.
  PartBrowserFilter filter;
  filter.category = std::string(row.category);
  SetBrowserFilter(filter);
  // The browse flag is turned on just for the ChoosePart call and then gets its old value back,
  // which may have been on already.
  const int browse = doc->m_bBrowseDevices;
  doc->m_bBrowseDevices = 1;
  doc->ChoosePart(std::string());
  doc->m_bBrowseDevices = browse;
  // Read again after the choice, so that other filter settings changed meanwhile are kept and the
  // menu's category alone is undone.
  PartBrowserFilter after = GetBrowserFilter();
  after.category = before.category;
  SetBrowserFilter(after);
}

}  // namespace skemora
