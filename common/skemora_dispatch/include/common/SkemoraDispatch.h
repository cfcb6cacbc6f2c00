#pragma once
// The schematic control's automation interface as data, for the control that serves it and
// for the main program's wrapper that calls it: the identifiers, every method of the type
// library with its parameters and result as the library declares them, where the control's
// dispatch table differs from the library, and every event the control knows.
//
// The type library and the dispatch table disagree in a few places, and both views are
// kept: a host's wrapper is built from the declared view (DeclaredSignatures), the control
// serves the served view (ServedSignatures). Where they differ a call behaves as the served
// view says: a method not served fails with DISP_E_MEMBERNOTFOUND, a declared argument count
// the table does not take with DISP_E_BADPARAMCOUNT, a declared result the table does not
// give reaches the caller empty.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "platform/automation/Dispatch.h"
#include "platform/automation/Module.h"

namespace common::skemora_dispatch {

using platform::automation::DispId;
using platform::automation::Guid;
using platform::automation::MethodSignature;
using platform::automation::VarType;

// Identifiers, fixed: the host's wrapper is built against them.
inline constexpr Guid kTypeLibraryId = Guid::Of("{3D7A51C2-8E04-4B6F-9A13-5C2E8F71B046}");
inline constexpr std::string_view kTypeLibraryName = "skemora_testLib";
inline constexpr std::uint16_t kTypeLibraryMajor = 1;
inline constexpr std::uint16_t kTypeLibraryMinor = 0;
inline constexpr std::uint32_t kTypeLibraryLocale = 1033;
inline constexpr std::string_view kTypeLibraryHelpString = "skemora_test ActiveX Control module";
inline constexpr std::string_view kHelpFileName = "Zantrax5.hlp";

inline constexpr Guid kDispatchInterfaceId = Guid::Of("{7F2C9E14-1A6B-4D38-B5E7-2098C4D6A31F}");
inline constexpr std::string_view kDispatchInterfaceName = "_Dskemora_test";
inline constexpr std::string_view kDispatchInterfaceHelpString =
    "Dispatch interface for skemora_test Control";

inline constexpr Guid kEventInterfaceId = Guid::Of("{C41E8B07-55D2-4A9C-8F3E-61B7D02E95A8}");
inline constexpr std::string_view kEventInterfaceName = "_Dskemora_testEvents";
inline constexpr std::string_view kEventInterfaceHelpString =
    "Event interface for skemora_test Control";

inline constexpr Guid kControlClassId = Guid::Of("{9A05D3E6-2C71-4F8B-A46D-E3B19C7F5028}");
inline constexpr std::string_view kControlClassName = "skemora_test";
inline constexpr std::string_view kControlHelpString = "skemora_test Control";
inline constexpr std::string_view kControlProgId = "SKEMORA_TEST.skemora_testCtrl.1";
// The control's type name (its string 1).
inline constexpr std::string_view kControlTypeName = "skemora_test Control";
// Activate when visible, set client site first, inside-out, can't link inside, recompose on resize.
inline constexpr std::uint32_t kControlMiscStatus = 0x20191;

inline constexpr Guid kPropertyPageClassId = Guid::Of("{E6B83F21-7D4C-4051-9C2A-84F1E07B3D69}");
inline constexpr std::string_view kPropertyPageProgId = "SKEMORA_TES.skemora_tesPropPage.1";

// The type library as the control library registers it.
inline constexpr platform::automation::TypeLibraryInfo kTypeLibrary{
    kTypeLibraryId, kTypeLibraryMajor, kTypeLibraryMinor, kTypeLibraryHelpString, kHelpFileName};

// Which group of methods a method belongs to: the groups the control's methods are built in.
enum class Family : std::uint8_t {
  NotServed,           // declared, not in the dispatch table
  Stock,               // DoClick and Refresh
  DocumentAndControl,  // file, title, modified, read-only, target selection, keep-document, verbs
  EditAndViewMirrors,  // the view's and document's menu commands and their update queries
  NetlistAndDeck,      // node and part lists, deck bodies, initial conditions, wiring checks
  SimulationStateDisplay,  // node voltages, branch currents, power, meters, their switches and
                           // ranges
  ModesAndLogicRun,        // analog/digital/schematic modes, circuit kinds, the logic run, digital
                           // defaults
  MonteCarloDefaults,      // default tolerances, distributions, tie and given flags
  TextExchange,            // circuit, symbol and model texts in pieces
  PartsAndParameters,      // part choice, parts database, part parameters, global variables
  ModelsAndSources,        // models of parts, process models, model parameters, source transients
  InstrumentsAndProbes,    // network analyzer, meters, sources, probes
  PcbAndCad,               // PCB export, Eagle, CADSTAR
};

struct Param {
  std::string_view name;  // empty where the type library gives the parameter no name
  VarType type;
  bool byRef = false;  // events only: a 16-bit flag the host answers in
};

inline constexpr std::size_t kMaxMethodParams = 10;
inline constexpr std::size_t kMaxEventParams = 6;

// One method of the type library, as declared.
struct MethodRow {
  DispId id = 0;
  std::string_view name;
  VarType result = VarType::Empty;
  Family family = Family::NotServed;
  std::array<Param, kMaxMethodParams> paramList{};
  std::uint8_t paramCount = 0;

  constexpr std::span<const Param> params() const { return {paramList.data(), paramCount}; }
};

// A row the dispatch table serves otherwise than the type library declares it.
struct DispatchDifference {
  DispId id;
  std::string_view servedName;
  std::uint8_t servedParamCount;  // the first this many declared parameters
  VarType servedResult;
};

// How the dispatch table serves a method.
struct ServedForm {
  std::string_view name;
  std::size_t paramCount;
  VarType result;
};

// Every method of the type library in DISPID order.
std::span<const MethodRow> MethodTable();
const MethodRow* FindMethod(DispId id);
// The DISPIDs declared but not served.
std::span<const DispId> NotServedMethods();
std::span<const DispatchDifference> DispatchDifferences();
// How the row is served; nullopt when it is not.
std::optional<ServedForm> Served(const MethodRow& row);

// Signatures of the type library's methods (for a host's wrapper) and of the dispatch
// table's entries (for the control and for a scripted stand-in of it), in DISPID order.
std::vector<MethodSignature> DeclaredSignatures();
std::vector<MethodSignature> ServedSignatures();

// One event the control knows.
struct EventRow {
  DispId id = 0;
  std::string_view name;
  bool declared = true;  // in the event interface of the type library: only these reach a host
  bool fired = true;     // raised by the control; the others are declared for the host only
  std::array<Param, kMaxEventParams> paramList{};
  std::uint8_t paramCount = 0;

  constexpr std::span<const Param> params() const { return {paramList.data(), paramCount}; }
};

// Every event in DISPID order.
std::span<const EventRow> EventTable();
const EventRow* FindEvent(DispId id);
// The DISPIDs of the event interface, the set a host bound by the type library receives.
std::set<DispId> DeclaredEventIds();

}  // namespace common::skemora_dispatch
