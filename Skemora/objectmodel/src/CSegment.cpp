#include "skemora/CSegment.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <tuple>

#include <QPainter>

#include "WiringText.h"
#include "skemora/CCktDoc.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/LiveElements.h"
#include "skemora/ModelContext.h"
#include "skemora/WireGeometry.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CSegment, "CElementInList")

namespace {

LiveElements<CSegment>& LiveSegments() {
  static LiveElements<CSegment> live;
  return live;
}

}  // namespace

CSegment::CSegment() { LiveSegments().Add(this); }

CSegment::CSegment(CCktDoc* doc) {
  document_ = doc;
  LiveSegments().Add(this);
}

CSegment::CSegment(const CSegment& other)
    : CElementInList(other),
      arrowSize(other.arrowSize),
      arrowAngle1(other.arrowAngle1),
      arrowAngle2(other.arrowAngle2),
      arrowCentreX(other.arrowCentreX),
      arrowCentreY(other.arrowCentreY) {
  LiveSegments().Add(this);
  spare[0] = other.spare[0];
  // The copy is not entered into the vertices' segment lists, but it holds a reference on
  // each end like any segment, since its destruction releases them.
  for (int end = 0; end < 2; ++end) {
    ends_[end] = other.ends_[end];
    if (ends_[end]) ends_[end]->Retain();
  }
  flags_[0] = other.flags_[0];
  flags_[1] = other.flags_[1];
}

CSegment::~CSegment() {
  LiveSegments().Remove(this);
  CVertex* e0 = ends_[0];
  CVertex* e1 = ends_[1];
  ends_[0] = ends_[1] = nullptr;
  if (e0) e0->RemoveSegment(this, false);
  if (e1 && e1 != e0) e1->RemoveSegment(this, false);
  if (e0) e0->Release();
  if (e1) e1->Release();
}

CElementInList* CSegment::Clone() const { return new CSegment(*this); }

std::size_t CSegment::LiveCount() { return LiveSegments().Count(); }
std::uint64_t CSegment::NextSerial() { return LiveSegments().NextSerial(); }
std::vector<CSegment*> CSegment::LiveMadeFrom(std::uint64_t serial) {
  return LiveSegments().MadeFrom(serial);
}

void CSegment::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteObject(ends_[0]);
    ar.WriteObject(ends_[1]);
    ar.WriteWord(flags_[0]);
    ar.WriteWord(flags_[1]);
    return;
  }
  if (Context().fileVersionRead >= kFirstSegmentReferenceVersion) {
    for (int end = 0; end < 2; ++end) {
      auto* vertex = static_cast<CVertex*>(ar.ReadObject(&CVertex::StaticClass()));
      SetVertex(end, vertex, false);
    }
    flags_[0] = ar.ReadWord() != 0 ? 1 : 0;
    flags_[1] = ar.ReadWord() != 0 ? 1 : 0;
  } else {
    pendingEnds_[0] = ar.ReadShort();
    pendingEnds_[1] = ar.ReadShort();
  }
}

CPoint CSegment::EndLocation(int end) const {
  const CVertex* v = ends_[end & 1];
  return v ? v->GetLocation() : kNoPoint;
}

void CSegment::RecordEnd(int end, CVertex* vertex, bool cleared) const {
  CUndoCommand* command = RecordingCommand(document_, true);
  if (!command) return;
  auto record = std::make_unique<CUndoSetSegmentEnd>(document_);
  record->reversed = cleared ? 1 : 0;
  record->vertex = vertex ? vertex->GetLocation() : kNoPoint;
  record->end0 = EndLocation(0);
  record->end1 = EndLocation(1);
  record->vertexIndex = vertex ? vertex->GetListIndex() : -1;
  record->segmentIndex = GetListIndex();
  record->endNumber = end;
  command->Append(std::move(record));
}

void CSegment::SetVertex(int end, CVertex* vertex, bool recordUndo) {
  end &= 1;
  if (ends_[end] == vertex) return;
  ClearVertex(end, recordUndo);
  ends_[end] = vertex;
  if (vertex) vertex->Retain();
  if (recordUndo) RecordEnd(end, vertex, false);
}

void CSegment::ClearVertex(int end, bool recordUndo) {
  end &= 1;
  CVertex* old = ends_[end];
  if (!old) return;
  if (recordUndo) RecordEnd(end, old, true);
  ends_[end] = nullptr;
  old->Release();
}

bool CSegment::IsHorizontal() const {
  return ends_[0] && ends_[1] && ends_[0]->GetY() == ends_[1]->GetY();
}

bool CSegment::IsVertical() const {
  return ends_[0] && ends_[1] && ends_[0]->GetX() == ends_[1]->GetX();
}

bool CSegment::HasSameEnds(const CSegment& other) const {
  if (!ends_[0] || !ends_[1] || !other.ends_[0] || !other.ends_[1]) return false;
  const CPoint a0 = EndLocation(0), a1 = EndLocation(1);
  const CPoint b0 = other.EndLocation(0), b1 = other.EndLocation(1);
  return (a0 == b0 && a1 == b1) || (a0 == b1 && a1 == b0);
}

namespace {

// (line coordinate, lower end, upper end) of a horizontal (by y) or vertical (by x) segment.
std::tuple<std::int32_t, std::int32_t, std::int32_t> SortKey(const CSegment& s, bool horizontal) {
  const CPoint a = s.GetVertex(0)->GetLocation();
  const CPoint b = s.GetVertex(1)->GetLocation();
  if (horizontal) return {a.y, std::min(a.x, b.x), std::max(a.x, b.x)};
  return {a.x, std::min(a.y, b.y), std::max(a.y, b.y)};
}

// -1: other sorts before this, 1: after, 0: equal or not comparable.
int CompareOther(const CSegment& self, const CSegment& other) {
  bool horizontal;
  if (self.IsHorizontal()) {
    if (!other.IsHorizontal()) return 0;
    horizontal = true;
  } else if (self.IsVertical()) {
    if (!other.IsVertical()) return 0;
    horizontal = false;
  } else {
    return 0;
  }
  const auto mine = SortKey(self, horizontal);
  const auto theirs = SortKey(other, horizontal);
  if (theirs < mine) return -1;
  if (mine < theirs) return 1;
  return 0;
}

}  // namespace

bool CSegment::OtherSortsBefore(const CSegment& other) const {
  return CompareOther(*this, other) < 0;
}

bool CSegment::OtherSortsAfter(const CSegment& other) const {
  return CompareOther(*this, other) > 0;
}

bool CSegment::SameLineStart(const CSegment& other) const {
  if (!ends_[0] || !other.ends_[0]) return false;
  if (IsHorizontal()) return ends_[0]->GetX() == other.ends_[0]->GetX();
  if (IsVertical()) return ends_[0]->GetY() == other.ends_[0]->GetY();
  return false;
}

std::string CSegment::GetPointPairText() const {
  const CPoint a = EndLocation(0), b = EndLocation(1);
  return " (pointpair (point " + std::to_string(a.x) + " " + std::to_string(a.y) + ") (point " +
         std::to_string(b.x) + " " + std::to_string(b.y) + "))";
}

bool CSegment::HitTest(std::int32_t x, std::int32_t y) const {
  if (!ends_[0] || !ends_[1]) return false;
  const CPoint a = EndLocation(0), b = EndLocation(1);
  return PointOnSegment(x, y, a.x, a.y, b.x, b.y);
}

CPoint CSegment::NearestPoint(std::int32_t x, std::int32_t y) const {
  if (!ends_[0] || !ends_[1]) return CPoint{x, y};
  const CPoint e0 = EndLocation(0), e1 = EndLocation(1);
  const double dx = static_cast<double>(e1.x) - e0.x;
  const double dy = static_cast<double>(e1.y) - e0.y;
  const double r = std::hypot(static_cast<double>(x) - e1.x, static_cast<double>(y) - e1.y);
  const double a = std::atan2(dy, dx);
  double u = r * std::cos(a);
  double w = r * std::sin(a);
  if ((u < 0 && dx > 0) || (u > 0 && dx < 0)) u = 0;
  if ((w < 0 && dy > 0) || (w > 0 && dy < 0)) w = 0;
  const double s = std::fabs(dx) < std::fabs(u) ? dx : u;
  const double t = std::fabs(dy) < std::fabs(w) ? dy : w;
  return CPoint{static_cast<std::int32_t>(std::round(e1.x - s)),
                static_cast<std::int32_t>(std::round(e1.y - t))};
}

double CSegment::Distance(std::int32_t x, std::int32_t y) const {
  if (!ends_[0] || !ends_[1]) return 10000.0;
  int e = 3;
  if (document_) {
    const double zoom = document_->zoomFactor > 0 ? document_->zoomFactor : 1.0;
    e = static_cast<int>(std::trunc(document_->gravityPixels / zoom));
  }
  const CPoint a = EndLocation(0), b = EndLocation(1);
  const std::int64_t X = x, Y = y;
  if (X > std::max(a.x, b.x) + std::int64_t{e} || X < std::min(a.x, b.x) - std::int64_t{e} ||
      Y > std::max(a.y, b.y) + std::int64_t{e} || Y < std::min(a.y, b.y) - std::int64_t{e})
    return 10000.0;
  if (a.y == b.y) return static_cast<double>(std::llabs(Y - a.y));
  if (a.x == b.x) return static_cast<double>(std::llabs(X - a.x));
  const CPoint n = NearestPoint(x, y);
  return static_cast<double>(std::llabs(n.y - Y) + std::llabs(n.x - X));
}

void CSegment::DrawWithEnds(QPainter* dc, CCktDoc* doc, int drawMode, int drawKind) {
  if (dc)
    dc->setCompositionMode(drawMode == 3 ? QPainter::RasterOp_NotSourceXorDestination
                                         : QPainter::CompositionMode_SourceOver);
  Draw(dc, doc, drawMode, drawKind);
  if (ends_[0]) ends_[0]->Draw(dc, doc, drawMode, drawKind);
  if (ends_[1]) ends_[1]->Draw(dc, doc, drawMode, drawKind);
}

void CSegment::InvalidateWithEnds(CCktView* view, QPainter* dc, bool erase) {
  Invalidate(view, dc, erase, document_);
  if (ends_[0]) ends_[0]->Invalidate(view, dc, erase, document_);
  if (ends_[1]) ends_[1]->Invalidate(view, dc, erase, document_);
}

}  // namespace skemora
