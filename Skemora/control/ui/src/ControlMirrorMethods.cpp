// The edit and view mirrors: the host's menu items run the commands of the circuit view or of
// the document as if chosen from the control's own menus, and ask whether to enable or check
// them. Each command mirror is a row of data (method, route, command); one dispatcher serves
// them all. A route without a view, or a command whose handler is not built, does nothing.
#include <QApplication>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ControlMethods.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DisplaySwitches.h"
#include "skemora/DocumentCommands.h"
#include "skemora/ModelContext.h"
#include "skemora/ModuleScrap.h"

namespace skemora {

using platform::automation::Args;
using platform::automation::Method;
using platform::automation::Variant;

namespace {

// The target document's first circuit view.
enum class Route : std::uint8_t { OwnView, ActiveView, Document };

// A mirror of one command. A document command is run through the document's command table.
struct CommandMirror {
  std::string_view name;
  // Decides whose view or document takes the command, and with it whether the module's current
  // view is recorded: only the ActiveView route does that.
  Route route;
  // Passed on unchanged, to the view's OnCmdMsg on the two view routes and to RunDocumentCommand
  // on the document route.
  int command;
};

constexpr int kUndo = 57643;
constexpr int kRedo = 57644;

// An entry's position becomes the template index of its factory, and CommandRows makes one served
// row from each entry, so adding a line here is enough to serve another command.
constexpr CommandMirror kCommandMirrors[] = {
    {"DoOnCopy", Route::OwnView, 57634},
    {"DoOnPaste", Route::OwnView, 57637},
    {"DoOnCut", Route::OwnView, 57635},
    {"DoOnClear", Route::OwnView, 40045},
    {"DoOnEditUndo", Route::OwnView, kUndo},
    {"DoOnEditRedo", Route::OwnView, kRedo},
    {"DoCopyPicToScrap", Route::OwnView, 40035},
    {"DoOnSelectWire", Route::OwnView, 522},
    {"DoOnSelectAll", Route::ActiveView, 40047},
    {"DoOnSetProperties", Route::OwnView, 527},
    {"DoOnSetPartProperties", Route::ActiveView, 40142},
    {"DoOnSetDeviceProperties", Route::ActiveView, 40487},
    {"DoOnSetPartDisplay", Route::ActiveView, 40509},
    {"DoOnEditSymbol", Route::ActiveView, 40141},
    {"DoOnChooseFont", Route::ActiveView, 2414},
    {"DoOnEditToggleIeeeToGraphic", Route::ActiveView, 40422},
    {"DoOnEditDeviceDefects", Route::ActiveView, 40263},
    {"DoOnEditNextDeMorganSymbol", Route::ActiveView, 40423},
    {"DoOnEditSelectSymbol", Route::ActiveView, 40414},
    {"DoOnEditTitleBlockSymbol", Route::ActiveView, 40517},
    {"DoOnPartMatchPins", Route::ActiveView, 40335},
    {"DoOnEditRepeatPlaceDevice", Route::ActiveView, 40120},
    {"DoOnFileCreateSubPart", Route::ActiveView, 40230},
    {"DoOnPartOperationsDoubleSize", Route::Document, 40415},
    {"DoOnEditOptions", Route::Document, 40417},
    {"DoOnPartOperationsChooseDeviceAndSection", Route::Document, 40489},
    {"DoOnPartPkgMatchPins", Route::Document, 40486},
    {"DoOnEditTitleBlock", Route::Document, 40388},
    {"DoOnEditPassword", Route::Document, 40439},
    {"DoOnViewZoom", Route::OwnView, 40023},
    {"DoOnViewFit", Route::OwnView, 40158},
    {"DoOnSelectTool", Route::ActiveView, 40000},
    {"DoOnWireSchemTool", Route::ActiveView, 40217},
    {"DoOnTextTool", Route::ActiveView, 40108},
    {"DoOnMagGlassTool", Route::ActiveView, 40025},
    {"DoOnViewGrid", Route::ActiveView, 40139},
};

// A mirror whose argument chooses the command; any other value does nothing.
struct ArgumentCommand {
  // Compared with the method's first argument read as a two-byte integer.
  std::int16_t value;
  int command;
};
// DoOnRotate with 1 runs 40029, with 2 runs 40049 and with -1 runs 40051; 0 matches no entry and
// runs nothing.
constexpr ArgumentCommand kRotations[] = {{-1, 40051}, {1, 40029}, {2, 40049}};
// Only 0 and 2 have an entry, so DoOnFlip with 1 runs nothing.
constexpr ArgumentCommand kFlips[] = {{0, 534}, {2, 536}};

// The cast gives null both for a null view and for a view of another class, so callers need a
// single test for the two cases.
CCircuitView* AsCircuitView(CCktView* view) { return dynamic_cast<CCircuitView*>(view); }

// Null when there is no target document or when its view is not a circuit view.
CCircuitView* OwnView(Cskemora_testCtrl& ctrl) {
  CCktDoc* doc = ctrl.TargetDocument();
  return doc ? AsCircuitView(doc->GetCktView()) : nullptr;
}

// The view the user last activated, recorded as the module's current view; the target
// document rule does not apply.
CCircuitView* ActiveView() {
  CCktView* view = GetControlCktView();
  // Recorded before the cast, so a null view or one that is not a circuit view replaces the
  // earlier record too. Anything that calls this function has that side effect, including the
  // query DoOnUpdateToolStatus.
  Controls().currentView = view;
  return AsCircuitView(view);
}

// The document route returns before any view is looked up, so it works without a view and leaves
// the recorded current view alone.
void RunCommand(Cskemora_testCtrl& ctrl, Route route, int command) {
  if (route == Route::Document) {
    if (CCktDoc* doc = ctrl.TargetDocument()) RunDocumentCommand(*doc, command);
    return;
  }
  // The conditional evaluates only the branch it takes, so an OwnView command never calls
  // ActiveView and does not change the recorded current view.
  if (CCircuitView* view = route == Route::OwnView ? OwnView(ctrl) : ActiveView())
    view->OnCmdMsg(command);
}

// ServedMethod::make is a plain function pointer and cannot carry a table row with it. The row's
// index is therefore a template argument, which gives each row a factory function of its own.
template <std::size_t I>
Method MakeCommandMirror(Cskemora_testCtrl& ctrl) {
  // Only the control is captured, by reference. The document or view is looked up at each call, so
  // a method made early still acts on whatever is the target when the host calls it.
  return [&ctrl](const Args&) {
    RunCommand(ctrl, kCommandMirrors[I].route, kCommandMirrors[I].command);
    return Variant();
  };
}

// The list is bound by reference as a template argument, which requires an object with static
// storage; the constexpr arrays at namespace scope meet that, a local array would not.
template <const auto& Choices>
Method MakeArgumentMirror(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    // The loop does not stop at a match. The values within a list must stay distinct, since a
    // repeated value would run both of its commands in one call.
    for (const ArgumentCommand& choice : Choices)
      if (choice.value == a.I2(0)) RunCommand(ctrl, Route::OwnView, choice.command);
    return Variant();
  };
}

// ---- Zoom and tools -------------------------------------------------------------------------

Method DoOnViewZoom2(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCircuitView* view = OwnView(ctrl)) {
      view->SetZoomKeepCentre(a.R8(0));
      // The factor is read back from the view instead of being copied from the argument, so the
      // application's setting holds what the view really took. Without a view the setting keeps
      // its old value.
      App().settings.zoomFactor = view->GetZoomFactor();
    }
    return Variant();
  };
}

constexpr int kShapeCursor = 2307;

Method DoSetCurrentShape(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCircuitView* view = OwnView(ctrl)) {
      view->m_nCurrentTool = a.I2(0);
      // The tool number is kept in two places, the view and the view module, and both are written
      // here; GetCurrentShape reads the view's copy.
      ViewModule().currentTool = a.I2(0);
      // The cursor is the same for every tool number set through this method; it does not depend
      // on the argument.
      view->viewport()->setCursor(CCircuitView::ToolCursor(kShapeCursor));
    }
    return Variant();
  };
}

Method GetCurrentShape(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCircuitView* view = OwnView(ctrl);
    // Without a view the answer is 0, which the host cannot tell from a view whose current tool is
    // 0.
    return Variant(static_cast<std::int16_t>(view ? view->m_nCurrentTool : 0));
  };
}

// The negative magnifier has no command of its own.
Method DoOnMagGlassToolNeg(Cskemora_testCtrl&) {
  return [](const Args&) {
    if (CCircuitView* view = ActiveView()) {
      view->m_nCurrentTool = 8;
      // The tool is set first, then the cursor is chosen with the modifier keys held at the moment
      // of the call.
      view->SetToolCursor(QApplication::keyboardModifiers());
    }
    return Variant();
  };
}

// Kinds 1 to 4 ask for the arrow, the wire, the text and the signal probe tools.
Method DoOnUpdateToolStatus(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCircuitView* view = ActiveView();
    // The answer is a four-byte integer, unlike the two-byte flags of most queries here, and is 0
    // when there is no active circuit view.
    return Variant(std::int32_t{view && view->ToolStatus(a.I4(0)) ? 1 : 0});
  };
}

// ---- Display switches -----------------------------------------------------------------------

template <void (*Toggle)(CCktDoc&)>
Method OnDocument(Cskemora_testCtrl& ctrl) {
  // The toggle is a template argument for the same reason as the row index of a command mirror:
  // each instance is then a plain function that fits the method table.
  return [&ctrl](const Args&) {
    if (CCktDoc* doc = ctrl.TargetDocument()) Toggle(*doc);
    return Variant();
  };
}

void ToggleSnap(CCktDoc& doc) {
  // The document's flag is the one that flips, and both settings then copy it instead of flipping
  // themselves. If the document was off while the application's setting was 1, one call leaves the
  // document on and both settings at 1, so they agree again.
  doc.snapToGrid = !doc.snapToGrid;
  DocContext().settings.snapToGrid = doc.snapToGrid ? 1 : 0;
  App().settings.snapToGrid = doc.snapToGrid ? 1 : 0;
}

Method TogglePerpLines(Cskemora_testCtrl&) {
  return [](const Args&) {
    // This switch belongs to the view module and not to a document, so it flips even when there is
    // no target document.
    ViewModule().perpendicularWires = !ViewModule().perpendicularWires;
    App().settings.usePerpLines = ViewModule().perpendicularWires ? 1 : 0;
    return Variant();
  };
}

// ---- Queries --------------------------------------------------------------------------------

bool Holds(const CMyObArray& list) {
  // Slots may be null, so a list counts as empty when it has slots but no element in them.
  for (const CElementInList* e : list.Slots())
    if (e) return true;
  return false;
}

// Slot order decides which part is first. Only the picked list is searched; a part that stands
// only in the selection list is not found.
CPart* FirstPickedPart(const CCktDoc& doc) {
  for (CElementInList* e : doc.m_dirtyParts.Slots())
    if (auto* part = dynamic_cast<CPart*>(e)) return part;
  return nullptr;
}

// The picked lists, and the selection list that Select All fills.
template <typename T>
bool Selects(const CCktDoc& d) {
  for (const CElementInList* e : d.selection.Slots())
    if (dynamic_cast<const T*>(e)) return true;
  return false;
}

// A wire counts by either of its element classes, segment or vertex, and from either the picked
// lists or the selection list.
bool WireSelected(const CCktDoc& d) {
  return Holds(d.m_dirtySegments) || Holds(d.m_dirtyVertices) || Selects<CSegment>(d) ||
         Selects<CVertex>(d);
}
bool PartSelected(const CCktDoc& d) { return Holds(d.m_dirtyParts) || Selects<CPart>(d); }
// The last test lets any element of the selection list count whatever its class, so an element
// there that is neither wire nor part still answers yes.
bool AnySelected(const CCktDoc& d) {
  return Holds(d.m_dirtyTexts) || WireSelected(d) || PartSelected(d) || Holds(d.selection);
}
// Only the first picked part is asked; a package on a later one makes no difference.
bool SectionChoice(const CCktDoc& d) {
  const CPart* part = FirstPickedPart(d);
  return part && part->GetPartPackage();
}
// Looks at the undo stack alone; commands waiting to be redone do not count.
bool CommandExists(const CCktDoc& d) { return !d.m_undoStack.empty(); }
// In a subcircuit document the answer is no even when a recent part is recorded.
bool RecentPart(const CCktDoc& d) { return d.m_pRecentPart && !d.isSubcircuit; }
bool NodeNames(const CCktDoc& d) { return d.showNodeNos != 0; }
bool Grid(const CCktDoc& d) { return d.showGrid != 0; }
bool Border(const CCktDoc& d) { return d.showBorder != 0; }
bool TitleBox(const CCktDoc& d) { return d.showTitleBox != 0; }
bool PageBoundaries(const CCktDoc& d) { return d.showPageBoundaries != 0; }

// Result sets the width of the integer answered, so one test can serve two methods: WireSelected
// answers WireSelectionExists in two bytes and DoOnUpdateSelectWire in four. Keep the width of a
// row when changing its test.
template <bool (*Test)(const CCktDoc&), typename Result>
Method Query(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    const CCktDoc* doc = ctrl.TargetDocument();
    return Variant(static_cast<Result>(doc && Test(*doc) ? 1 : 0));
  };
}

Method ScrapExists(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    ctrl.TargetDocument();
    // The qualified name is needed: a plain ScrapExists would find the factory of the same name in
    // this unnamed namespace. The answer does not depend on whether there is a target document.
    return Variant(static_cast<std::int16_t>(skemora::ScrapExists() ? 1 : 0));
  };
}

// "&Undo " and "Redo " keep their blank when the stack is empty.
Method GetUndoString(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    const CCktDoc* doc = ctrl.TargetDocument();
    std::string text = "&Undo ";
    // The back of the stack is the command named. The empty test must come first, because back()
    // on an empty container is undefined. With a last command named Move the text is "&Undo Move".
    if (doc && !doc->m_undoStack.empty()) text += doc->m_undoStack.back()->GetName();
    return Variant(text);
  };
}

Method GetRedoString(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    const CCktDoc* doc = ctrl.TargetDocument();
    std::string text = "Redo ";
    if (doc && !doc->m_redoStack.empty()) text += doc->m_redoStack.back()->GetName();
    return Variant(text);
  };
}

// The switches GetButtonStatus names, compared without regard to case.
struct ButtonSwitch {
  std::string_view name;
  bool (*on)(const CCktDoc& doc);
};

bool Snap(const CCktDoc& d) { return d.snapToGrid; }
bool RefNames(const CCktDoc& d) { return d.showTitles != 0; }
bool PartValues(const CCktDoc& d) { return d.showPartValues != 0; }
// The parameter is ignored and exists only to give the function the signature the switch table
// needs.
bool Perpendicular(const CCktDoc&) { return ViewModule().perpendicularWires; }

constexpr ButtonSwitch kButtonSwitches[] = {
    {"grid", &Grid},
    {"snap", &Snap},
    {"node", &NodeNames},
    {"partname", &RefNames},
    {"partvalue", &PartValues},
    {"perpendicular", &Perpendicular},
    {"border", &Border},
    {"titlebox", &TitleBox},
    {"boundaries", &PageBoundaries},
};

Method GetButtonStatus(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    const CCktDoc* doc = ctrl.TargetDocument();
    bool on = false;
    // A name without a row leaves the answer at 0. The perpendicular switch is recognised by its
    // function pointer and answered without a document, while the other switches read as off when
    // there is none.
    for (const ButtonSwitch& s : kButtonSwitches)
      if (platform::IEquals(a.Text(0), s.name))
        on = s.on == &Perpendicular ? ViewModule().perpendicularWires : doc && s.on(*doc);
    return Variant(static_cast<std::int16_t>(on ? 1 : 0));
  };
}

// ---- The family -----------------------------------------------------------------------------

template <std::size_t... I>
std::vector<ServedMethod> CommandRows(std::index_sequence<I...>) {
  // The index sequence expands into one row for each index, in table order, each pairing the name
  // with the factory made for that same index.
  return {ServedMethod{kCommandMirrors[I].name, &MakeCommandMirror<I>}...};
}

// GetCurrentShape and GiveActiveCursor share one factory, so a change to it changes both answers.
constexpr ServedMethod kOtherMirrors[] = {
    {"DoOnRotate", &MakeArgumentMirror<kRotations>},
    {"DoOnFlip", &MakeArgumentMirror<kFlips>},
    {"DoOnViewZoom2", &DoOnViewZoom2},
    {"DoSetCurrentShape", &DoSetCurrentShape},
    {"GetCurrentShape", &GetCurrentShape},
    {"GiveActiveCursor", &GetCurrentShape},
    {"DoOnMagGlassToolNeg", &DoOnMagGlassToolNeg},
    {"DoOnUpdateToolStatus", &DoOnUpdateToolStatus},
    {"DoOnShowBorder", &OnDocument<&ToggleBorder>},
    {"DoOnShowTitlebox", &OnDocument<&ToggleTitleBox>},
    {"DoOnShowPageBoundaries", &OnDocument<&TogglePageBoundaries>},
    {"DoOnSnapToGrid", &OnDocument<&ToggleSnap>},
    {"TogglePerpLines", &TogglePerpLines},
    {"SelectionExists", &Query<&AnySelected, std::int16_t>},
    {"WireSelectionExists", &Query<&WireSelected, std::int16_t>},
    {"PartSelectionExists", &Query<&PartSelected, std::int16_t>},
    {"DoOnUpdateSelectWire", &Query<&WireSelected, std::int32_t>},
    {"DoOnUpdatePartOperationsChooseDeviceAndSection", &Query<&SectionChoice, std::int32_t>},
    {"ScrapExists", &ScrapExists},
    {"CommandExists", &Query<&CommandExists, std::int16_t>},
    {"GetUndoString", &GetUndoString},
    {"GetRedoString", &GetRedoString},
    {"RecentPartExists", &Query<&RecentPart, std::int32_t>},
    {"DoOnUpdateShowNodeNum", &Query<&NodeNames, std::int32_t>},
    {"DoOnUpdateViewGrid", &Query<&Grid, std::int32_t>},
    {"DoOnUpdateShowBorder", &Query<&Border, std::int32_t>},
    {"DoOnUpdateShowTitlebox", &Query<&TitleBox, std::int32_t>},
    {"DoOnUpdateShowPageBoundaries", &Query<&PageBoundaries, std::int32_t>},
    {"GetButtonStatus", &GetButtonStatus},
};

}  // namespace

std::span<const ServedMethod> MirrorMethods() {
  // Built once, at the first call, and kept until the program ends. The returned span only points
  // into this vector, so the rows must not be a plain local or be changed after they are built.
  static const std::vector<ServedMethod> rows = [] {
    std::vector<ServedMethod> all =
        CommandRows(std::make_index_sequence<std::size(kCommandMirrors)>());
    all.insert(all.end(), std::begin(kOtherMirrors), std::end(kOtherMirrors));
    return all;
  }();
  return rows;
}

}  // namespace skemora
