/*
 * Holds the control's methods and events as two tables built at compile time, and answers lookups
 * from them. M and E write the rows, checking each parameter list against kMaxParams. MethodTable
 * and EventTable expose the rows directly, FindMethod and FindEvent search them by identifier, and
 * Signatures and EventIds build a new container on each call. The tables are constant, so nothing
 * needs setting up first, and returned spans and row pointers stay valid for the whole run.
 */
#include "common/GlyfedxDispatch.h"

#include <initializer_list>

namespace common::glyfedx_dispatch {

namespace {

// These aliases let the rows below name a type without its VarType prefix.
constexpr VarType Empty = VarType::Empty;
constexpr VarType I2 = VarType::I2;
constexpr VarType I4 = VarType::I4;
constexpr VarType R8 = VarType::R8;
constexpr VarType Bool = VarType::Bool;
constexpr VarType Text = VarType::Text;

constexpr MethodRow M(DispId id, std::string_view name, VarType result,
                      std::initializer_list<Param> params = {}) {
  MethodRow row{id, name, result, {}, 0};
  // The tables are constexpr, so reaching this throw stops the build: a row with four parameters
  // does not compile.
  if (params.size() > kMaxParams) throw "too many parameters";
  // paramCount is both the write index and the final count. Slots past it stay value-initialised
  // and params() does not show them.
  for (const Param& p : params) row.paramList[row.paramCount++] = p;
  return row;
}

// Works as M does, but the row carries the fired flag where a method row has its result type.
constexpr EventRow E(DispId id, std::string_view name, bool fired,
                     std::initializer_list<Param> params = {}) {
  EventRow row{id, name, fired, {}, 0};
  if (params.size() > kMaxParams) throw "too many parameters";
  for (const Param& p : params) row.paramList[row.paramCount++] = p;
  return row;
}

// SCODE results cross as 32-bit integers.
constexpr MethodRow kMethods[] = {
    M(1, "OpenDocument", Bool),
    M(2, "SelectSymbolFromDialog", I4),
    M(3, "SelectSymbol", Bool, {{"symbolName", Text}}),
    M(4, "test2", Empty),
    M(5, "OnEditCopy", Empty),
    M(6, "OnEditPaste", Empty),
    M(7, "OnFileOpendatabase", Empty),
    M(8, "OnSettitle", Empty),
    M(9, "OnStoredb", Empty),
    M(10, "OnEditRedo", Empty),
    M(11, "OnEditUndo", Empty),
    M(12, "OnEditCut", Empty),
    M(13, "OnEditSelectAll", Empty),
    M(14, "OnEditFixedOrientation", Empty),
    M(15, "OnEditRotate90", Empty),
    M(16, "OnEditFlipHor", Empty),
    M(17, "OnFlipver", Empty),
    M(18, "OnEditBringtofront", Empty),
    M(19, "OnEditSendtoback", Empty),
    M(20, "OnEditDelete", Empty),
    M(21, "OnEditSetcolor", Empty),
    M(22, "OnEditSetfillcolor", Empty),
    M(23, "OnEditSetthickness", Empty),
    M(24, "OnEditSetconditionalproperties", Empty),
    M(25, "OnEditSetoperation", Empty),
    M(26, "OnMenuOptions", Empty),
    M(27, "OnEditChoosefont", Empty),
    M(28, "OnEditUsecustomfont", Empty),
    M(29, "OnEditLineRestrict", Empty),
    M(30, "OnNorestrictLines", Empty),
    M(31, "OnDrawSelect", Empty),
    M(32, "OnDrawMagglass", Empty),
    M(33, "OnDrawLine", Empty),
    M(34, "OnDrawRectangle", Empty),
    M(35, "OnDrawEllipse", Empty),
    M(36, "OnDrawText", Empty),
    M(37, "OnDrawPin", Empty),
    M(38, "OnDrawPolygon", Empty),
    M(39, "OnDrawArc", Empty),
    M(40, "OnViewToolbar", Empty),
    M(41, "OnViewZoom", Empty),
    M(42, "OnViewPinlist", Empty),
    M(43, "GiveSelObjListSize", I4),
    M(44, "OnUpdateDrawMenu", I4, {{"Tool", I4}}),
    M(45, "GetUpdateEditFixedOrientation", I4),
    M(46, "GiveScrapObjListSize", I4),
    M(47, "GetUpdateEditSetfillcolor", I4),
    M(48, "GiveUpdateEditChooseFont", I4),
    M(49, "GiveUpdateEditUsecustomfont", I4),
    M(50, "GiveUpdateEditLine", I4, {{"lineRestrict", I4}}),
    M(51, "SetEdifText", Empty, {{"edifText", Text}, {"projectTitle", Text}}),
    M(52, "GetEdifText", Text),
    M(53, "SetDatabase", Empty, {{"", Text}}),
    M(54, "OnFileCloseSymbol", Empty),
    M(55, "OnFileSaveSymbol", Empty),
    M(56, "GetRedoState", Text),
    M(57, "GetUndoState", Text),
    M(58, "DoOnZoomFixed", Empty, {{"zoom", R8}}),
    M(59, "DoOnEditGroup", Empty),
    M(60, "DoOnUpdateEditGroupUngroup", I4),
    M(61, "DoOnEditUngroup", Empty),
    M(62, "CloseDatabase", Empty),
    M(63, "DoOnFilePrint", Empty),
    M(64, "PassThickness", Empty, {{"thickness", I2}}),
    M(65, "PassColor", Empty, {{"red", I2}, {"green", I2}, {"blue", I2}}),
    M(66, "PassFillColor", Empty, {{"red", I2}, {"green", I2}, {"blue", I2}}),
    M(67, "GiveActiveCursor", Text),
    M(68, "SelectSymbolFromID", Bool, {{"id", I4}}),
    M(69, "SetReadOnly", Empty, {{"bReadOnly", I2}}),
    M(70, "FitInView", Empty),
    M(71, "SetActiveDoc", Empty, {{"docName", Text}}),
    M(72, "SetDocTitle", Empty, {{"docTitle", Text}}),
    M(73, "ShowGrid", Empty, {{"bShowGrid", I2}}),
    M(74, "AppendEdifText", Empty, {{"edifText", Text}, {"isDone", I2}}),
    M(75, "OnEditSetstateconditionalproperties", Empty),
    M(76, "OnEditSetstateoperation", Empty),
};

// Only FireSetEdifText and NotifyDirtyMenus are marked as raised; the other rows are there for the
// host's lookups.
constexpr EventRow kEvents[] = {
    E(kClick, "Click", false),
    E(kFireSetEdifText, "FireSetEdifText", true,
      {{"edifText", Text}, {"projectTitle", Text}, {"m_bIsStoring", I2}}),
    E(kTestEvent, "testEvent", false, {{"param1", Text}, {"param2", Text}}),
    E(kTestEvent3, "testEvent3", false, {{"param1", Text}, {"param2", Text}}),
    E(kNotifyDirtyMenus, "NotifyDirtyMenus", true),
};

}  // namespace

std::span<const MethodRow> MethodTable() { return kMethods; }

// Scans the table, so the identifier need not match a position: 65 finds PassColor, while 0 or 77
// gives null, which callers must test for.
const MethodRow* FindMethod(DispId id) {
  for (const MethodRow& row : kMethods)
    if (row.id == id) return &row;
  return nullptr;
}

// Copies the table into the platform's signature form, in table order. Parameter names are dropped
// and just their types kept: PassColor becomes id 65, three I2 parameters and an Empty result.
std::vector<MethodSignature> Signatures() {
  std::vector<MethodSignature> out;
  out.reserve(std::size(kMethods));
  for (const MethodRow& row : kMethods) {
    MethodSignature sig{std::string(row.name), row.id, {}, row.result};
    for (const Param& p : row.params()) sig.params.push_back(p.type);
    out.push_back(std::move(sig));
  }
  return out;
}

std::span<const EventRow> EventTable() { return kEvents; }

// Finding a row does not mean the event is raised; check fired for that. An identifier not in the
// table gives null.
const EventRow* FindEvent(DispId id) {
  for (const EventRow& row : kEvents)
    if (row.id == id) return &row;
  return nullptr;
}

// Includes the events marked as not fired, so the set holds -600, 1, 2, 3 and 4.
std::set<DispId> EventIds() {
  std::set<DispId> ids;
  for (const EventRow& row : kEvents) ids.insert(row.id);
  return ids;
}

}  // namespace common::glyfedx_dispatch
