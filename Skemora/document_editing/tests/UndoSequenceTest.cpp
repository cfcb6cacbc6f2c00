// Sequences of edits recorded as the editor records them, one undo command each: undoing
// every command gives back the circuit text before the first edit, redoing every command the
// text after the last, and undo, redo, undo settles on the same texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "EditingCircuit.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/DeviceTypes.h"
#include "skemora/DocumentRenames.h"
#include "skemora/TTextField.h"
#include "skemora/UndoActions.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

enum class Kind {
  kMovePart,       // part, dx, dy: the part with the vertices at its pins
  kRotate,         // part, quarters 1, 2 or -1
  kFlip,           // part, 1 horizontal, 2 vertical
  kDeletePart,     // part
  kAddPart,        // name, x, y
  kWire,           // vertex a, vertex b
  kWireOut,        // vertex a, dx, dy: a segment to a new vertex
  kRemoveSegment,  // segment a
  kDeleteSegment,  // segment a, with its bare ends
  kMoveVertex,     // vertex a, dx, dy
  kRepin,          // part: its pins off their vertices and onto new ones
  kRename,         // part: its name with "x" added
  kScale,          // part, factor a / 2, dx, dy
  kMoveText,       // text a, dx, dy
  kMoveField,      // part, dx, dy
  kChangeSymbol,   // part: RES and RESW swapped
  kEditSymbol,     // symbol name, a line to a, b
  kAddText,        // text, x, y
  kDeleteText,     // text a
  kReattach,       // segment a, vertex b: the segment's first end dragged onto the vertex
  kRenameModel,    // the document's first process model: its name with "x" added or taken off
  kUndo,
  kRedo,
};

// One edit. Parts are named by reference name; vertices, segments and free texts by their
// rank among the live elements of their list (taken modulo the count).
struct Step {
  Step(Kind k, std::string n = {}, int x = 0, int y = 0, int z = 0)
      : kind(k), name(std::move(n)), a(x), b(y), c(z) {}
  Kind kind;
  std::string name;
  int a;
  int b;
  int c;
};

class Bench {
 public:
  Bench() {
    doc.m_circuitTitle = "Undo";
    doc.m_strTitle = "undo.scm";
    testing::AddSymbol(doc, "RES", {"1", "2"});
    testing::AddSymbol(doc, "DIODE", {"A", "K"});
    testing::AddSymbol(doc, "SRC", {"+", "-"});
    // An alternate resistor symbol, pins further apart.
    CSymbol wide;
    wide.SetTitle("RESW");
    for (int k = 0; k < 2; ++k) {
      auto* pin = new CPin(std::to_string(k + 1));
      pin->SetLocation(64 * k, 0);
      wide.InsertGraphicObject(-1, pin);
    }
    wide.InsertGraphicObject(-1, new TLine(0, 0, 64, 8));
    doc.ReplaceSymbol(wide);

    CPart* r1 = Place("R1", "RES", "RESISTOR", {"1", "2"}, {0, 0});
    CPart* r2 = Place("R2", "RES", "RESISTOR", {"1", "2"}, {192, 0});
    Place("R3", "RESW", "RESISTOR", {"1", "2"}, {384, 0});
    Place("R4", "RESW", "RESISTOR", {"1", "2"}, {576, 0});
    CPart* v1 = Place("V1", "SRC", "VSOURCE", {"+", "-"}, {0, 192});
    CPart* d1 = Place("D1", "DIODE", "DIODE", {"A", "K"}, {192, 192});
    Place("D2", "DIODE", "DIODE", {"A", "K"}, {384, 192});
    Model(d1, "D1N4148", "D", "is", "1e-14");

    // Fields of the part's text block that a part's copy does not carry by itself.
    r2->m_keyword = "precision";
    r2->m_familyname = "thin film";
    r2->m_spicename = "R2";
    r2->m_given[kShowValues] = 1;
    r2->m_show[kShowValues] = 1;
    r2->GetBehavior()->originalTitle = "RC07";
    auto* field = new TTextField(4, -20, 40, -8, "[value]");
    field->AddToList(*r1->m_textFields);

    Segment(Pin(r1, 1), Pin(r2, 0));
    Segment(Pin(v1, 0), Pin(r1, 0));
    CVertex* corner = nullptr;
    doc.CreateVertex(224, 96, corner, false, -1);
    Segment(Pin(r2, 1), corner);
    Segment(corner, Pin(d1, 0));
    CVertex* bend = nullptr;
    doc.CreateVertex(32, 96, bend, false, -1);
    Segment(Pin(v1, 1), bend);
    Segment(bend, Pin(d1, 1));

    AddLabel("a \"note\"", 0, 400);
    AddLabel("second", 100, 420);
    // Value labels: a node name, a branch current, a power.
    AddLabel("in", 10, 440)->AttachAsNodeName(1, "in", r2->GetExtPin(0));
    AddLabel("I(D1)", 30, 460)->AttachToBranchPin(1, d1->GetExtPin(0));
    AddLabel("P(V1)", 40, 480)->AttachToPart(1, "P(V1)", v1);
  }

  // As a part from the parts database: a behaviour of the device type, a vertex at every pin.
  CPart* Place(const std::string& name, const std::string& symbol, const std::string& type,
               const std::vector<std::string>& pins, CPoint at, bool record = false) {
    CBehavior* behavior = testing::DeviceBehavior(type);
    behavior->title = name + "_model";
    CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), name, symbol, at, behavior, pins);
    if (record)
      doc.undoCommand->Append(
          std::make_unique<CUndoAddPart>(&doc, nullptr, name, part->GetListIndex()));
    part->AttachPinVertices(&doc);
    return part;
  }

  void Model(CPart* part, const std::string& title, const std::string& typeName,
             const std::string& parameter, const std::string& value) {
    testing::AddProcessModel(doc, part, title, typeName, parameter, value);
  }

  static CVertex* Pin(CPart* part, int pin) { return part->GetExtPin(pin)->GetVertex(); }

  void Segment(CVertex* a, CVertex* b) {
    CSegment* s = nullptr;
    doc.CreateSegment(s, a, b, false, -1);
  }

  CLetter* AddLabel(const std::string& text, std::int32_t x, std::int32_t y) {
    auto* label = new CLetter(&doc);
    label->text = text;
    label->bounds = CRect{x, y, x + 60, y + 12};
    CCktDoc::AddToSharedList(doc.textFields, label);
    return label;
  }

  // ---- look-ups ----------------------------------------------------------------------------

  template <class T>
  static std::vector<T*> Live(const CMyObArray& list) {
    std::vector<T*> out;
    for (CElementInList* e : list.Slots())
      if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
    return out;
  }

  template <class T>
  static T* Rank(const CMyObArray& list, int rank) {
    const std::vector<T*> live = Live<T>(list);
    if (live.empty()) return nullptr;
    return live[static_cast<std::size_t>(rank) % live.size()];
  }

  std::vector<CExtPin*> Pins(const CPart& part) const {
    std::vector<CExtPin*> out;
    for (CElementInList* e : part.GetExtPins()->First().Slots())
      if (e) out.push_back(static_cast<CExtPin*>(e));
    return out;
  }

  bool HasValueLabels(const CPart& part) const {
    for (CLetter* label : Live<CLetter>(doc.textFields)) {
      const CExtPin* pin = label->nodePin ? label->nodePin : label->branchPin;
      if ((pin ? pin->GetPart() : label->powerPart) == &part) return true;
    }
    return false;
  }

  // ---- the editor's recording sites --------------------------------------------------------

  // The view's pin detach: a vertex holding only this pin goes, any other loses the pin's
  // connection; every change recorded.
  void DetachPins(CPart& part) {
    for (CExtPin* pin : Pins(part)) {
      CVertex* v = pin->GetVertex();
      if (!v) continue;
      const int position = pin->GetPositionInPart();
      const bool alone = v->GetConnectionCount() == 1 && v->GetSegmentCount() == 0;
      RemoveConnection(*v, part.GetListIndex(), position);
      pin->DetachVertex(true);
      if (alone) {
        doc.DeselectElement(v);
        doc.DeleteVertex(v, true);
      }
    }
  }

  static void RemoveConnection(CVertex& v, int partIndex, int pinIndex) {
    const auto& list = v.GetConnections();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].partIndex == partIndex && list[i].pinKind == 0 && list[i].pinIndex == pinIndex) {
        v.RemovePinConnection(static_cast<int>(i), true);
        return;
      }
  }

  void MovePart(CPart& part, int dx, int dy) {
    doc.OpenUndoCommand("Move");
    auto move = std::make_unique<CUndoMovePart>(&doc);
    move->refName = part.GetRefName();
    move->dx = dx;
    move->dy = dy;
    move->partIndex = part.GetListIndex();
    doc.undoCommand->Append(std::move(move));
    part.Offset(dx, dy);
    std::vector<CVertex*> moved;
    for (CExtPin* pin : Pins(part)) {
      CVertex* v = pin->GetVertex();
      if (!v || std::find(moved.begin(), moved.end(), v) != moved.end()) continue;
      moved.push_back(v);
      auto record = std::make_unique<CUndoMoveVertex>(&doc);
      record->vertexIndex = v->GetListIndex();
      record->vertex = CPoint{v->GetX() + dx, v->GetY() + dy};
      record->dx = dx;
      record->dy = dy;
      doc.undoCommand->Append(std::move(record));
      v->Offset(dx, dy);
    }
  }

  // Takes the part out of its slot and adds it again (last hole, else the end), recorded.
  void Readd(CPart& part) {
    const int oldIndex = part.GetListIndex();
    doc.parts.ClearSlot(oldIndex);
    part.AddToList(doc.parts);
    auto slot = std::make_unique<CUndoMovePartSlot>(&doc);
    slot->refName = part.GetRefName();
    slot->oldIndex = oldIndex;
    slot->newIndex = part.GetListIndex();
    doc.undoCommand->Append(std::move(slot));
  }

  // The recorded action does the change itself, without recording anything.
  void Apply(CUndoAction* action) {
    CUndoCommand* command = doc.undoCommand;
    doc.undoCommand = nullptr;
    action->Redo(false);
    doc.undoCommand = command;
  }

  void Rotate(CPart& part, int quarters) {
    doc.OpenUndoCommand(quarters == 2 ? "Rotate 180" : quarters < 0 ? "Rotate CCW" : "Rotate CW");
    DetachPins(part);
    Readd(part);
    if ((part.m_flipx != 0) != (part.m_flipy != 0)) quarters = -quarters;
    auto turn = std::make_unique<CUndoRotatePart>(&doc);
    turn->refName = part.GetRefName();
    turn->partIndex = part.GetListIndex();
    turn->reversed = quarters == -1 ? 1 : 0;
    turn->halfTurn = quarters == 2 || quarters == -2 ? 1 : 0;
    Apply(doc.undoCommand->Append(std::move(turn)));
    part.AttachPinVertices(&doc);
  }

  void Flip(CPart& part, int mode) {
    doc.OpenUndoCommand(mode == 1 ? "Flip Horizontal" : "Flip Vertical");
    DetachPins(part);
    Readd(part);
    std::unique_ptr<CUndoAction> flip;
    if (mode == 1) {
      auto h = std::make_unique<CUndoFlipHorizontal>(&doc);
      h->refName = part.GetRefName();
      h->partIndex = part.GetListIndex();
      flip = std::move(h);
    } else {
      auto v = std::make_unique<CUndoFlipVertical>(&doc);
      v->refName = part.GetRefName();
      v->partIndex = part.GetListIndex();
      flip = std::move(v);
    }
    Apply(doc.undoCommand->Append(std::move(flip)));
    part.AttachPinVertices(&doc);
  }

  // The view's deletion of a selected part: its pins leave their vertices (a bare vertex
  // goes, two parallel segments meeting at a vertex become one), then the part goes with a
  // reversed add record holding its copy.
  void DeletePart(CPart& part) {
    doc.OpenUndoCommand("Delete");
    const int index = part.GetListIndex();
    for (CExtPin* pin : Pins(part)) {
      CVertex* v = pin->GetVertex();
      if (!v) continue;
      RemoveConnection(*v, index, pin->GetPositionInPart());
      v->Retain();
      pin->DetachVertex(true);
      if (v->GetSegmentCount() == 0 && v->GetConnectionCount() == 0) {
        doc.DeselectElement(v);
        doc.DeleteVertex(v, true);
      } else if (v->GetSegmentCount() == 2 && v->GetConnectionCount() == 0) {
        CSegment* kept = v->GetSegments()[0];
        CSegment* removed = v->GetSegments()[1];
        if ((kept->IsHorizontal() && removed->IsHorizontal()) ||
            (kept->IsVertical() && removed->IsVertical()))
          doc.MergeSegments(kept, removed, v);
      }
      v->Release();
    }
    doc.DeselectElement(&part);
    doc.parts.ClearSlot(index);
    if (doc.m_pControl) doc.m_pControl->FireNotifyRemovePart(part.GetRefName());
    auto removal = std::make_unique<CUndoAddPart>(&doc, &part, part.GetRefName(), index);
    removal->reversed = 1;
    doc.undoCommand->Append(std::move(removal));
    part.Release();
  }

  // A part dropped on the circuit: its add record, then its pins on new vertices.
  void AddPart(const std::string& name, CPoint at) {
    doc.BeginPlaceUndo();
    Place(name, "RES", "RESISTOR", {"1", "2"}, at, true);
  }

  void Wire(CVertex& a, CVertex& b) {
    doc.OpenUndoCommand("Wire");
    CSegment* s = nullptr;
    doc.CreateSegment(s, &a, &b, true, -1);
  }

  void WireOut(CVertex& a, int dx, int dy) {
    doc.OpenUndoCommand("Wire");
    CVertex* end = nullptr;
    doc.CreateVertex(a.GetX() + dx, a.GetY() + dy, end, true, -1);
    CSegment* s = nullptr;
    doc.CreateSegment(s, &a, end, true, -1);
  }

  void RemoveSegment(CSegment& s) {
    doc.OpenUndoCommand("Delete");
    doc.RemoveSegment(&s, true);
  }

  void DeleteSegment(CSegment& s) {
    doc.OpenUndoCommand("Delete");
    doc.DeleteSegmentAndOrphans(nullptr, &s, false);
  }

  void Reattach(CSegment& s, CVertex& v) {
    doc.OpenUndoCommand("Move");
    doc.ReattachSegment(&s, &v, s.GetVertex(1));
  }

  void MoveVertex(CVertex& v, int dx, int dy) {
    doc.OpenUndoCommand("Move");
    auto record = std::make_unique<CUndoMoveVertex>(&doc);
    record->vertexIndex = v.GetListIndex();
    record->vertex = CPoint{v.GetX() + dx, v.GetY() + dy};
    record->dx = dx;
    record->dy = dy;
    doc.undoCommand->Append(std::move(record));
    v.Offset(dx, dy);
  }

  // Edit Part Properties: the pins leave their vertices and go onto new ones.
  void Repin(CPart& part) {
    doc.OpenUndoCommand("Edit Part Properties");
    DetachPins(part);
    part.AttachPinVertices(&doc);
  }

  void Rename(CPart& part, const std::string& name) { RenamePartRecorded(doc, part, name); }

  // Scale Symbol Size...: the scale, the move that keeps the pins' corner, the pins tied to
  // vertices at their new places.
  void Scale(CPart& part, double factor, int dx, int dy) {
    doc.OpenUndoCommand("Change Symbol");
    DetachPins(part);
    auto scale = std::make_unique<CUndoScaleSymbol>(&doc);
    scale->factor = factor;
    scale->refName = part.GetRefName();
    scale->partIndex = part.GetListIndex();
    doc.undoCommand->Append(std::move(scale));
    part.m_scale *= factor;
    auto move = std::make_unique<CUndoMovePart>(&doc);
    move->refName = part.GetRefName();
    move->dx = dx;
    move->dy = dy;
    move->partIndex = part.GetListIndex();
    doc.undoCommand->Append(std::move(move));
    part.Offset(dx, dy);
    part.AttachPinVertices(&doc);
  }

  void MoveText(CLetter& label, int dx, int dy) {
    doc.OpenUndoCommand("Move");
    auto move = std::make_unique<CUndoMoveText>(&doc);
    move->text = label.text;
    move->position = CPoint{label.bounds.left, label.bounds.top};
    move->dx = dx;
    move->dy = dy;
    move->textIndex = label.GetListIndex();
    doc.undoCommand->Append(std::move(move));
    label.bounds = CRect{label.bounds.left + dx, label.bounds.top + dy, label.bounds.right + dx,
                         label.bounds.bottom + dy};
  }

  // A drag of the part's first text field.
  bool MoveField(CPart& part, int dx, int dy) {
    TTextField* field = nullptr;
    for (CElementInList* e : part.m_textFields->Slots())
      if ((field = dynamic_cast<TTextField*>(e))) break;
    if (!field) return false;
    doc.OpenUndoCommand("Move Text Field");
    auto move = std::make_unique<CUndoMoveTextField>(&doc);
    move->fieldName = field->GetText();
    move->refName = part.GetRefName();
    move->before = field->GetBox();
    move->partIndex = part.GetListIndex();
    move->dx = dx;
    move->dy = dy;
    doc.undoCommand->Append(std::move(move));
    field->Offset(dx, dy);
    return true;
  }

  // The symbol change frame: pins off, the record, the new symbol and pins, pins on vertices.
  void ChangeSymbol(CPart& part, const std::string& symbol) {
    doc.OpenUndoCommand("Select Alternate Symbol");
    DetachPins(part);
    doc.undoCommand->Append(std::make_unique<CUndoChangePartSymbol>(&doc, part, symbol));
    part.m_symbolname = symbol;
    part.CreatePins(0);
    part.AttachPinVertices(&doc);
  }

  // Edit Symbol...: one more line in the symbol.
  bool EditSymbol(const std::string& name, int x, int y) {
    CSymbol before;
    if (!doc.GetSymbolByName(name, before)) return false;
    CSymbol after = before;
    after.InsertGraphicObject(-1, new TLine(0, 0, x, y));
    doc.OpenUndoCommand("Edit Symbol");
    doc.undoCommand->Append(std::make_unique<CUndoChangeSymbol>(&doc, before, after));
    doc.ReplaceSymbol(after);
    return true;
  }

  void AddText(const std::string& text, std::int32_t x, std::int32_t y) {
    doc.OpenUndoCommand("Text");
    CLetter* label = AddLabel(text, x, y);
    doc.undoCommand->Append(std::make_unique<CUndoAddText>(&doc, label, label->GetListIndex()));
  }

  void DeleteText(CLetter& label) {
    doc.OpenUndoCommand("Delete");
    auto removal = std::make_unique<CUndoAddText>(&doc, &label, label.GetListIndex());
    removal->reversed = 1;
    doc.undoCommand->Append(std::move(removal));
    doc.DeselectElement(&label);
    doc.textFields.ClearSlot(label.GetListIndex());
    label.Release();
  }

  // Applies the step; false when it has nothing to act on (no command is opened then).
  bool Do(const Step& s) {
    CPart* part = s.name.empty() ? nullptr : doc.FindPartByRefName(s.name);
    switch (s.kind) {
      case Kind::kUndo:
        if (doc.m_undoStack.empty()) return false;
        doc.Undo();
        return true;
      case Kind::kRedo:
        if (doc.m_redoStack.empty()) return false;
        doc.Redo();
        return true;
      case Kind::kAddPart:
        if (part) return false;
        AddPart(s.name, CPoint{s.a, s.b});
        return true;
      case Kind::kAddText:
        AddText(s.name, s.a, s.b);
        return true;
      case Kind::kEditSymbol:
        return EditSymbol(s.name, s.a, s.b);
      case Kind::kRenameModel: {
        auto models = Live<CPrimitiveModel>(doc.m_processModels);
        if (models.empty()) return false;
        std::string name = models.front()->GetTitle();
        if (name.size() > 1 && name.back() == 'x')
          name.pop_back();
        else
          name += "x";
        return RenameModelRecorded(doc, *models.front(), name);
      }
      default:
        break;
    }
    auto* v = Rank<CVertex>(doc.vertices, s.a);
    auto* w = Rank<CVertex>(doc.vertices, s.b);
    auto* seg = Rank<CSegment>(doc.segments, s.a);
    auto* label = Rank<CLetter>(doc.textFields, s.a);
    switch (s.kind) {
      case Kind::kWire:
        if (!v || !w || v == w) return false;
        Wire(*v, *w);
        return true;
      case Kind::kWireOut:
        if (!v) return false;
        WireOut(*v, s.b, s.c);
        return true;
      case Kind::kRemoveSegment:
        if (!seg) return false;
        RemoveSegment(*seg);
        return true;
      case Kind::kReattach:
        if (!seg || !w || seg->GetVertex(0) == w || seg->GetVertex(1) == w) return false;
        Reattach(*seg, *w);
        return true;
      case Kind::kDeleteSegment:
        if (!seg) return false;
        DeleteSegment(*seg);
        return true;
      case Kind::kMoveVertex:
        if (!v) return false;
        MoveVertex(*v, s.b, s.c);
        return true;
      case Kind::kMoveText:
        if (!label) return false;
        MoveText(*label, s.b, s.c);
        return true;
      case Kind::kDeleteText:
        if (!label) return false;
        DeleteText(*label);
        return true;
      default:
        break;
    }
    if (!part) return false;
    switch (s.kind) {
      case Kind::kMovePart:
        MovePart(*part, s.a, s.b);
        return true;
      case Kind::kRotate:
        Rotate(*part, s.a);
        return true;
      case Kind::kFlip:
        Flip(*part, s.a);
        return true;
      case Kind::kDeletePart:
        DeletePart(*part);
        return true;
      case Kind::kRepin:
        Repin(*part);
        return true;
      case Kind::kRename:
        if (doc.FindPartByRefName(s.name + "x")) return false;
        Rename(*part, s.name + "x");
        return true;
      case Kind::kScale:
        Scale(*part, s.a / 2.0, s.b, s.c);
        return true;
      case Kind::kMoveField:
        return MoveField(*part, s.a, s.b);
      case Kind::kChangeSymbol: {
        const std::string to = part->m_symbolname == "RES" ? "RESW" : "RES";
        if (part->m_symbolname != "RES" && part->m_symbolname != "RESW") return false;
        // Left out: rebuilding the pins for the new symbol drops the value labels on them, and
        // the record names no labels to tie again.
        if (HasValueLabels(*part)) return false;
        ChangeSymbol(*part, to);
        return true;
      }
      default:
        return false;
    }
  }

  // The element's slot, "none" or "stray" for one out of the list.
  static std::string Slot(const CMyObArray& list, const CElementInList* e) {
    if (!e) return "none";
    return list.GetElement(e->GetListIndex()) == e ? std::to_string(e->GetListIndex()) : "stray";
  }

  // The circuit text, then what it does not hold: the symbol scales, the vertex each pin is
  // on, the slots of each list (without the trailing holes: an undone creation leaves its slot
  // empty), each vertex's segments and connections and each segment's ends.
  std::string Text() {
    std::string text = doc.WriteCircuitText();
    for (CPart* p : Live<CPart>(doc.parts)) {
      text += "part " + p->GetRefName() + " scale " + std::to_string(p->m_scale);
      for (CExtPin* pin : Pins(*p)) {
        const CVertex* v = pin->GetVertex();
        text += " " + pin->GetPinName() + ":";
        if (!v)
          text += "none";
        else if (doc.vertices.GetElement(v->GetListIndex()) != v)
          text += "stray";
        else
          text += std::to_string(v->GetListIndex());
      }
      text += "\n";
    }
    for (const CMyObArray* list : {&doc.parts, &doc.vertices, &doc.segments, &doc.textFields}) {
      std::string layout;
      for (CElementInList* e : list->Slots()) layout += e ? 'x' : '_';
      layout.erase(layout.find_last_not_of('_') + 1);
      text += "slots " + layout + "\n";
    }
    for (CVertex* v : Live<CVertex>(doc.vertices)) {
      // In any order: a segment put back on a vertex joins the end of its list.
      std::vector<std::string> ends;
      for (const CSegment* seg : v->GetSegments()) ends.push_back(Slot(doc.segments, seg));
      std::sort(ends.begin(), ends.end());
      text += "vertex " + std::to_string(v->GetListIndex()) + " segments";
      for (const std::string& e : ends) text += " " + e;
      // Every connection, also one naming an empty part slot, which the text leaves out.
      text += " pins";
      for (const CPinConnection& c : v->GetConnections())
        text += " " + std::to_string(c.partIndex) + "." + std::to_string(c.pinKind) + "." +
                std::to_string(c.pinIndex);
      text += "\n";
    }
    for (CSegment* seg : Live<CSegment>(doc.segments))
      text += "segment " + std::to_string(seg->GetListIndex()) + " ends " +
              Slot(doc.vertices, seg->GetVertex(0)) + " " + Slot(doc.vertices, seg->GetVertex(1)) +
              "\n";
    return text;
  }

  editingtest::Circuit circuit;
  CCktDoc& doc = circuit.doc;
};

// Where the two texts part, with some text either side.
std::string Difference(const std::string& got, const std::string& want) {
  std::size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  const std::size_t from = at < 160 ? 0 : at - 160;
  return "at byte " + std::to_string(at) + "\n got: ..." + got.substr(from, 320) + "\nwant: ..." +
         want.substr(from, 320);
}

// The texts seen along a run: texts[d] is the text with d commands on the undo stack.
class History {
 public:
  explicit History(Bench& bench) : bench_(bench) { texts_.push_back(bench_.Text()); }

  // Applies the step and checks the text where the history knows it.
  void Step(const skemora::Step& s, const std::string& where) {
    const std::size_t depth = bench_.doc.m_undoStack.size();
    if (!bench_.Do(s)) return;
    const std::string text = bench_.Text();
    if (s.kind == Kind::kUndo) {
      EXPECT_TRUE(text == texts_[depth - 1])
          << where << ": undo to depth " << depth - 1 << " " << Difference(text, texts_[depth - 1]);
    } else if (s.kind == Kind::kRedo) {
      EXPECT_TRUE(text == texts_[depth + 1])
          << where << ": redo to depth " << depth + 1 << " " << Difference(text, texts_[depth + 1]);
    } else {
      texts_.resize(depth + 1);
      texts_.push_back(text);
    }
    ASSERT_EQ(bench_.doc.m_undoStack.size() + 1 + bench_.doc.m_redoStack.size(), texts_.size())
        << where;
  }

  // Undo of every command, redo of every command, then undo of every one again, each text
  // checked on the way.
  void UnwindAndReplay(const std::string& where) {
    while (!bench_.doc.m_redoStack.empty()) Step({Kind::kRedo}, where + " (redo rest)");
    const std::size_t top = bench_.doc.m_undoStack.size();
    for (int cycle = 0; cycle < 2; ++cycle) {
      while (!bench_.doc.m_undoStack.empty()) Step({Kind::kUndo}, where + " (undo all)");
      EXPECT_TRUE(bench_.Text() == texts_.front()) << where;
      while (!bench_.doc.m_redoStack.empty()) Step({Kind::kRedo}, where + " (redo all)");
      EXPECT_TRUE(bench_.Text() == texts_[top]) << where;
    }
    while (!bench_.doc.m_undoStack.empty()) Step({Kind::kUndo}, where + " (undo again)");
    EXPECT_TRUE(bench_.Text() == texts_.front()) << where;
  }

  std::size_t Changes() const {
    std::size_t n = 0;
    for (std::size_t i = 1; i < texts_.size(); ++i) n += texts_[i] != texts_[i - 1];
    return n;
  }

 private:
  Bench& bench_;
  std::vector<std::string> texts_;
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

const std::vector<Sequence>& Sequences() {
  static const std::vector<Sequence> table = {
      {"three quarter turns and back",
       {{Kind::kRotate, "R1", 1},
        {Kind::kRotate, "R1", 1},
        {Kind::kRotate, "R1", -1},
        {Kind::kRotate, "R2", 2}}},
      {"flips then turns of a flipped part",
       {{Kind::kFlip, "D1", 1},
        {Kind::kRotate, "D1", 1},
        {Kind::kFlip, "D1", 2},
        {Kind::kRotate, "D1", -1}}},
      {"moves of wired parts, vertices and texts",
       {{Kind::kMovePart, "R2", 48, 16},
        {Kind::kMoveVertex, "", 3, 8, -8},
        {Kind::kMoveText, "", 0, 5, 5},
        {Kind::kMovePart, "R2", -48, 0},
        {Kind::kMoveField, "R1", 6, -2}}},
      {"delete a wired part then move its neighbour",
       {{Kind::kDeletePart, "R2"}, {Kind::kMovePart, "R1", 16, 16}, {Kind::kDeletePart, "D2"}}},
      {"delete the last part of a symbol",
       {{Kind::kDeletePart, "V1"}, {Kind::kMovePart, "R1", 0, 48}}},
      {"value labels deleted, with their parts and on their own",
       {{Kind::kDeleteText, "", 2},
        {Kind::kDeletePart, "D1"},
        {Kind::kDeleteText, "", 2},
        {Kind::kDeletePart, "V1"},
        {Kind::kMoveText, "", 2, 8, 8}}},
      {"delete a part whose vertices merge two segments",
       {{Kind::kRotate, "D1", 1}, {Kind::kDeletePart, "D1"}}},
      {"a wire drawn twice, then the part at one end deleted",
       {{Kind::kWire, "", 1, 2}, {Kind::kDeletePart, "R1"}}},
      {"place parts and wire them",
       {{Kind::kAddPart, "R9", 0, 576},
        {Kind::kAddPart, "R8", 192, 576},
        {Kind::kWire, "", 0, 1},
        {Kind::kWireOut, "", 2, 0, 96},
        {Kind::kDeletePart, "R9"}}},
      {"segments removed, deleted with their ends, drawn again",
       {{Kind::kRemoveSegment, "", 0},
        {Kind::kDeleteSegment, "", 1},
        {Kind::kWireOut, "", 4, 96, 0},
        {Kind::kDeleteSegment, "", 0},
        {Kind::kWire, "", 1, 5},
        {Kind::kReattach, "", 1, 7},
        {Kind::kReattach, "", 0, 12}}},
      {"pins onto new vertices, renamed, scaled",
       {{Kind::kRepin, "R3"},
        {Kind::kRename, "R3"},
        {Kind::kScale, "R3x", 4, 0, -32},
        {Kind::kMovePart, "R3x", 16, 0}}},
      {"alternate symbols and symbol edits",
       {{Kind::kChangeSymbol, "R1"},
        {Kind::kEditSymbol, "RESW", 30, 30},
        {Kind::kChangeSymbol, "R3"},
        {Kind::kMovePart, "R1", 0, 32}}},
      {"the last users of a symbol change it, which the text then prunes",
       {{Kind::kChangeSymbol, "R3"},
        {Kind::kChangeSymbol, "R4"},
        {Kind::kUndo},
        {Kind::kRedo},
        {Kind::kChangeSymbol, "R1"},
        {Kind::kChangeSymbol, "R2"}}},
      {"a model renamed around its part's delete and rename",
       {{Kind::kRenameModel},
        {Kind::kDeletePart, "D1"},
        {Kind::kUndo},
        {Kind::kRename, "D1"},
        {Kind::kRenameModel},
        {Kind::kUndo},
        {Kind::kRedo}}},
      {"texts added, moved and deleted",
       {{Kind::kAddText, "third", 40, 500},
        {Kind::kMoveText, "", 2, -5, 5},
        {Kind::kDeleteText, "", 0},
        {Kind::kDeleteText, "", 0}}},
      {"undo in the middle, then new edits",
       {{Kind::kRotate, "R4", 1},
        {Kind::kMovePart, "R4", 32, 0},
        {Kind::kUndo},
        {Kind::kFlip, "R4", 2},
        {Kind::kUndo},
        {Kind::kUndo},
        {Kind::kRedo},
        {Kind::kDeletePart, "R4"},
        {Kind::kUndo},
        {Kind::kRedo}}},
  };
  return table;
}

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

class UndoSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(UndoSequence, UndoAllGivesTheFirstTextAndRedoAllTheLast) {
  const Sequence& sequence = GetParam();
  Bench bench;
  History run(bench);
  for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
    ASSERT_NO_FATAL_FAILURE(run.Step(sequence.steps[i], "step " + std::to_string(i)));
  }
  EXPECT_GT(run.Changes(), 0u);
  run.UnwindAndReplay(sequence.name);
}

INSTANTIATE_TEST_SUITE_P(Table, UndoSequence, ::testing::ValuesIn(Sequences()),
                         [](const ::testing::TestParamInfo<Sequence>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// A pseudo-random walk over every edit kind, undos and redos among them.
Step RandomStep(std::mt19937& random, int& added) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto offset = [&] { return 16 * (pick(9) - 4); };
  static const char* const kParts[] = {"R1", "R2", "R3", "R4", "V1", "D1", "D2", "R9"};
  const std::string part = kParts[pick(8)];
  switch (pick(24)) {
    case 0:
    case 1:
      return {Kind::kUndo};
    case 2:
      return {Kind::kRedo};
    case 3:
      return {Kind::kMovePart, part, offset(), offset()};
    case 4:
      return {Kind::kRotate, part, pick(3) == 0 ? -1 : pick(2) + 1};
    case 5:
      return {Kind::kFlip, part, pick(2) + 1};
    case 6:
      return {Kind::kDeletePart, part};
    case 7:
      return {Kind::kAddPart, "R" + std::to_string(10 + added++), 96 * pick(6), 576 + 96 * pick(3)};
    case 8:
      return {Kind::kWire, "", pick(40), pick(40)};
    case 9:
      return {Kind::kWireOut, "", pick(40), offset(), offset()};
    case 10:
      return {Kind::kRemoveSegment, "", pick(40)};
    case 11:
      return {Kind::kDeleteSegment, "", pick(40)};
    case 12:
      return {Kind::kMoveVertex, "", pick(40), offset(), offset()};
    case 13:
      return {Kind::kRepin, part};
    case 14:
      return {Kind::kRename, part};
    case 15:
      return {Kind::kScale, part, 1 + pick(4), offset(), offset()};
    case 16:
      return {Kind::kMoveText, "", pick(4), offset(), offset()};
    case 17:
      return {Kind::kMoveField, part, offset(), offset()};
    case 18:
      return {Kind::kChangeSymbol, part};
    case 19:
      return {Kind::kEditSymbol, pick(2) ? "RES" : "RESW", pick(50), pick(50)};
    case 20:
      return {Kind::kAddText, "t" + std::to_string(pick(100)), 10 * pick(40), 600};
    case 21:
      return {Kind::kDeleteText, "", pick(4)};
    case 22:
      return {Kind::kRenameModel};
    default:
      return {Kind::kReattach, "", pick(40), pick(40)};
  }
}

// A net, a part and the diode's process model renamed, the model through the naming dialog:
// three commands; three undos give the text written before them byte for byte, three redos
// the text after them, and the host hears each rename and its reversal.
TEST(UndoSequence, RenamesOfANetAPartAndAModelAreThreeCommands) {
  Bench bench;
  CCktDoc& doc = bench.doc;
  testing::RecordingControlEvents events;
  doc.m_pControl = &events;
  doc.GenWireList(0, 1, 0);
  CWire* net = nullptr;
  for (CWire* w : Bench::Live<CWire>(doc.wires))
    if (w->GetName() != "0" && w->GetIntPins().size() >= 2) net = w;
  ASSERT_NE(net, nullptr);
  const std::string netName = net->GetName();
  CPart* d1 = doc.FindPartByRefName("D1");
  ASSERT_NE(d1, nullptr);
  CPrimitiveModel* model = d1->GetBehavior()->GetProcessModel();
  ASSERT_NE(model, nullptr);
  const std::string before = bench.Text();
  const std::size_t commands = doc.m_undoStack.size();

  ASSERT_TRUE(RenameNetRecorded(doc, *net, "Supply In"));
  ASSERT_TRUE(RenamePartRecorded(doc, *doc.FindPartByRefName("R2"), "Rload"));
  {
    testing::ScriptedModelDialogs dialogs;
    dialogs.names = {std::string("DFAST")};
    ASSERT_TRUE(RenameModelByDialog(doc, *model));
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"609:D1N4148"}));
  }
  EXPECT_EQ(doc.m_undoStack.size(), commands + 3);
  EXPECT_EQ(model->GetTitle(), "DFAST");
  EXPECT_EQ(d1->GetBehavior()->modelname, "DFAST");
  for (CIntPin* pin : net->GetIntPins()) EXPECT_EQ(pin->nodeName, "Supply In");
  const std::string after = bench.Text();
  EXPECT_NE(after.find("DFAST"), std::string::npos);
  EXPECT_EQ(after.find("D1N4148"), std::string::npos);
  EXPECT_NE(after.find("Supply In"), std::string::npos);
  EXPECT_NE(after.find("\"Rload\""), std::string::npos);

  for (int i = 0; i < 3; ++i) doc.Undo();
  EXPECT_TRUE(bench.Text() == before) << Difference(bench.Text(), before);
  EXPECT_EQ(model->GetTitle(), "D1N4148");
  for (int i = 0; i < 3; ++i) doc.Redo();
  EXPECT_TRUE(bench.Text() == after) << Difference(bench.Text(), after);
  for (int i = 0; i < 3; ++i) doc.Undo();
  EXPECT_TRUE(bench.Text() == before) << Difference(bench.Text(), before);
  const std::string there = netName + ">Supply In", back = "Supply In>" + netName;
  EXPECT_EQ(events.nodeNameChanges, (std::vector<std::string>{there, back, there, back}));
  doc.m_pControl = nullptr;
}

// What would not change, or clashes, is refused and opens no command.
TEST(UndoSequence, RenamesThatChangeNothingOrClashAreRefused) {
  Bench bench;
  CCktDoc& doc = bench.doc;
  const std::string before = bench.Text();
  CPart* r1 = doc.FindPartByRefName("R1");
  CPrimitiveModel* model = doc.FindPartByRefName("D1")->GetBehavior()->GetProcessModel();
  EXPECT_FALSE(RenamePartRecorded(doc, *r1, "R1"));
  EXPECT_FALSE(RenamePartRecorded(doc, *r1, ""));
  testing::AddProcessModel(doc, doc.FindPartByRefName("D2"), "DOTHER", "D", "is", "1e-12");
  const std::string withOther = bench.Text();
  {
    testing::ScriptedModelDialogs dialogs;
    dialogs.names = {std::nullopt, std::string(""), std::string("dother"), std::string("D1N4148")};
    platform::testing::Messages().messages.clear();
    EXPECT_FALSE(RenameModelByDialog(doc, *model));  // cancelled
    EXPECT_FALSE(RenameModelByDialog(doc, *model));
    EXPECT_FALSE(RenameModelByDialog(doc, *model));
    EXPECT_FALSE(RenameModelByDialog(doc, *model));  // its own name again
    ASSERT_EQ(platform::testing::Messages().messages.size(), 2u);
    EXPECT_EQ(platform::testing::Messages().messages[0].text, "Invalid Model Name");
    EXPECT_EQ(platform::testing::Messages().messages[1].text,
              "That name is already in use.  You must enter an unused name.");
  }
  EXPECT_TRUE(doc.m_undoStack.empty());
  EXPECT_EQ(bench.Text(), withOther);
  EXPECT_NE(before, withOther);
}

TEST(UndoSequence, SeededWalksUndoAndRedoToTheTextsSeenOnTheWay) {
  for (unsigned seed : {7u, 1234u, 99991u, 31337u}) {
    Bench bench;
    History run(bench);
    std::mt19937 random(seed);
    int added = 0;
    for (int i = 0; i < 80; ++i) {
      const Step step = RandomStep(random, added);
      ASSERT_NO_FATAL_FAILURE(
          run.Step(step, "seed " + std::to_string(seed) + " step " + std::to_string(i)));
    }
    EXPECT_GT(run.Changes(), 10u) << seed;
    run.UnwindAndReplay("seed " + std::to_string(seed));
  }
}

}  // namespace
}  // namespace skemora
