#pragma once
// A bare circuit document for the undo and wire-walk tests: parts with plain external pins,
// vertices, segments, nets and free texts, and a control that records the part events.
#include <memory>
#include <string>

#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/TLine.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora::editingtest {

struct Circuit {
  Circuit() { doc.m_pControl = &events; }
  ~Circuit() { doc.m_pControl = nullptr; }

  CVertex* Vertex(std::int32_t x, std::int32_t y) {
    CVertex* v = nullptr;
    doc.CreateVertex(x, y, v, false, -1);
    return v;
  }

  CSegment* Segment(CVertex* a, CVertex* b) {
    CSegment* s = nullptr;
    doc.CreateSegment(s, a, b, false, -1);
    return s;
  }

  CWire* Wire(const std::string& name) {
    auto* w = new CWire(&doc);
    w->SetName(name, false);
    w->AddToList(doc.wires);
    w->Retain();
    return w;
  }

  // A part at (x, y) with pins "1", "2", ... at (20 k, 0) in a 40 x 20 pin frame, each pin
  // standing for one internal pin.
  CPart* Part(const std::string& name, int pins, std::int32_t x = 0, std::int32_t y = 0) {
    auto* p = new CPart(&doc);
    p->SetRefName(name);
    p->SetUniqueName(name);
    p->position = CPoint{x, y};
    p->outline = CRect{0, 0, 40, 20};
    p->bodyBox = CRect{0, 0, 40, 20};
    auto* intPins = new CIntPins;
    auto* extPins = new CExtPins;
    for (int i = 0; i < pins; ++i) {
      auto* ext = new CExtPin;
      ext->SetPinName(std::to_string(i + 1));
      ext->SetLocation(20 * i, 0);
      ext->firstIntPin = static_cast<std::int16_t>(i);
      ext->intPinCount = 1;
      ext->AddToList(extPins->First());
      auto* in = new CIntPin;
      in->extPinIndex = static_cast<std::int16_t>(i);
      in->AddToList(intPins->First());
    }
    p->SetPinLists(intPins, extPins);
    for (CElementInList* e : extPins->First().Slots()) static_cast<CExtPin*>(e)->SetPart(p);
    for (CElementInList* e : intPins->First().Slots()) static_cast<CIntPin*>(e)->SetPart(p);
    p->AddToList(doc.parts);
    p->Retain();
    return p;
  }

  // A symbol "Body" in the table: an asymmetric line and two pins, so that turns and mirrors
  // show in its graphics.
  void AddSymbol() {
    CSymbol symbol;
    symbol.SetTitle("Body");
    symbol.InsertGraphicObject(-1, new TLine(0, 0, 30, 10));
    auto* a = new CPin("1");
    a->SetLocation(0, 0);
    symbol.InsertGraphicObject(-1, a);
    auto* b = new CPin("2");
    b->SetLocation(30, 0);
    symbol.InsertGraphicObject(-1, b);
    doc.ReplaceSymbol(symbol);
  }

  CLetter* Text(const std::string& text, std::int32_t x, std::int32_t y) {
    auto* label = new CLetter(&doc);
    label->text = text;
    label->bounds = CRect{x, y, x + 30, y + 10};
    label->AddToList(doc.textFields);
    return label;
  }

  int Count(const CMyObArray& list) const {
    int n = 0;
    for (CElementInList* e : list.Slots())
      if (e) ++n;
    return n;
  }

  // How often the element stands in the selection list.
  int Selected(const CElementInList* element) const {
    int n = 0;
    for (CElementInList* e : doc.selection.Slots())
      if (e == element) ++n;
    return n;
  }

  CCktDoc doc;
  testing::RecordingControlEvents events;
};

}  // namespace skemora::editingtest
