#pragma once
// The symbol editor control's automation interface as data, for the control that serves it and
// for the main program's symbol editor window and previews that call it: the identifiers, the
// 76 methods with their parameters and results, and the five events.
#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "platform/automation/Dispatch.h"
#include "platform/automation/Module.h"

namespace common::glyfedx_dispatch {

using platform::automation::DispId;
using platform::automation::Guid;
using platform::automation::MethodSignature;
using platform::automation::VarType;

// Identifiers, fixed: the host creates the control by them.
inline constexpr Guid kTypeLibraryId = Guid::Of("{5B8E2D41-7A3C-4E96-B105-C4F27A9D6E38}");
inline constexpr std::uint16_t kTypeLibraryMajor = 1;
inline constexpr std::uint16_t kTypeLibraryMinor = 0;
inline constexpr std::string_view kTypeLibraryHelpString = "GlyfedX ActiveX Control module";
inline constexpr Guid kDispatchInterfaceId = Guid::Of("{A2F64C19-3E7B-4D05-8C9A-17E3B52D0F64}");
inline constexpr Guid kEventInterfaceId = Guid::Of("{D7193E5A-B46F-4C28-9E01-6A5C8F3B27D4}");

inline constexpr Guid kControlClassId = Guid::Of("{1E4C7B92-5D08-4A63-B7F1-93C2E0A85D17}");
inline constexpr std::string_view kControlProgId = "GLYFEDX.glyfedXCtrl.1";
inline constexpr std::string_view kControlTypeName = "GlyfedX Control";
// Set client site first, activate when visible, inside-out, can't link inside, recompose on
// resize.
inline constexpr std::uint32_t kControlMiscStatus = 0x20191;

inline constexpr Guid kPropertyPageClassId = Guid::Of("{8C35A0E7-2F96-4B1D-A84E-5D07C91F3B62}");
inline constexpr std::string_view kPropertyPageProgId = "GLYFEDX.glyfedXPropPage.1";
inline constexpr std::string_view kPropertyPageTypeName = "GlyfedX Property Page";
// Named by the property page; the file itself is not shipped.
inline constexpr std::string_view kHelpFileName = "GlyfedX.HLP";

inline constexpr platform::automation::TypeLibraryInfo kTypeLibrary{
    kTypeLibraryId, kTypeLibraryMajor, kTypeLibraryMinor, kTypeLibraryHelpString, kHelpFileName};

// The events.
inline constexpr DispId kFireSetEdifText = 1;
inline constexpr DispId kTestEvent = 2;
inline constexpr DispId kTestEvent3 = 3;
inline constexpr DispId kNotifyDirtyMenus = 4;
inline constexpr DispId kClick = -600;

struct Param {
  std::string_view name;
  VarType type;
};

inline constexpr std::size_t kMaxParams = 3;

struct MethodRow {
  DispId id = 0;
  std::string_view name;
  VarType result = VarType::Empty;
  std::array<Param, kMaxParams> paramList{};
  std::uint8_t paramCount = 0;

  constexpr std::span<const Param> params() const { return {paramList.data(), paramCount}; }
};

// Every method in DISPID order (1 to 76).
std::span<const MethodRow> MethodTable();
const MethodRow* FindMethod(DispId id);
std::vector<MethodSignature> Signatures();

struct EventRow {
  DispId id = 0;
  std::string_view name;
  bool fired = true;  // false: declared for the host, never raised
  std::array<Param, kMaxParams> paramList{};
  std::uint8_t paramCount = 0;

  constexpr std::span<const Param> params() const { return {paramList.data(), paramCount}; }
};

std::span<const EventRow> EventTable();
const EventRow* FindEvent(DispId id);
std::set<DispId> EventIds();

}  // namespace common::glyfedx_dispatch
