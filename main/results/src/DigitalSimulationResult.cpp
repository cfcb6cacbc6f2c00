/*
 * Implements the digital signal: its reference count, its copies and the working out of bus values
 * from the members. Signals hold their changes in a counted list that copies may share until
 * MakeUnique gives one its own. Buses and members know each other by title instead of by pointer,
 * and the names are looked up in the document at each update. A new bus value is recorded as a
 * change and then passed on to the buses that list this one as a member.
 */
#include "zantrax/results/DigitalSimulationResult.h"

#include "platform/Assert.h"
#include "platform/Messages.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

void FailedCheck(const char* expression, int line) {
  platform::AssertFailed(expression, __FILE__, line);
}

// Null at any link gives null; UpdateBusValue then falls back to the signal's own document.
CDigitalSimResDoc* DigitalDocOf(CSimulationResult* result) {
  CSimResParent* parent = result ? result->GetDoc() : nullptr;
  CDigitalResults* digital = parent ? parent->m_digitalDoc : nullptr;
  return digital ? digital->AsDigitalSimResDoc() : nullptr;
}

}  // namespace

TDigitalSignal::TDigitalSignal() {
  display = 1;
  color = 0;
  column = -1;
  result = nullptr;
  // Starts with an empty list and one reference to it, which the destructor gives back.
  m_changes = (new CPortChangeList)->Retain();
}

// The copy shares the change list with its source, so a change added through one shows in the
// other until MakeUnique. The names in m_members are not taken over.
TDigitalSignal::TDigitalSignal(const TDigitalSignal& o) : TQVSignal(o) {
  m_doc = o.m_doc;
  result = o.result;
  title = o.title;
  m_busForm = o.m_busForm;
  color = o.color;
  m_refName = o.m_refName;
  display = o.display;
  m_templateIndex = o.m_templateIndex;
  m_width = o.m_width;
  column = o.column;
  m_inverted = o.m_inverted;
  CopyParents(o);
  m_changes = o.m_changes ? o.m_changes->Retain() : (new CPortChangeList)->Retain();
}

TDigitalSignal::~TDigitalSignal() {
  if (m_changes) m_changes->Release();
  m_changes = nullptr;
}

CElementInList* TDigitalSignal::Clone() const { return new TDigitalSignal(*this); }

CElementInList* TDigitalSignal::Retain() {
  ++m_refCount;
  return this;
}

// The last reference deletes the signal; a call with no reference left is a failed check. The null
// result lets a caller clear its pointer in the same statement.
CElementInList* TDigitalSignal::Release() {
  if (m_refCount > 1) {
    --m_refCount;
  } else if (m_refCount == 1) {
    m_refCount = 0;
    delete this;
  } else {
    FailedCheck("false", __LINE__);
  }
  return nullptr;
}

// Deleting also hides the signal, but taking the mark back does not show it again.
void TDigitalSignal::SetDeleted(bool flag) {
  TQVSignal::SetDeleted(flag);
  if (flag) display = 0;
}

// Digital signals are reached through their document, so a result other than null is a failed
// check, and so is asking for one in GetResult.
void TDigitalSignal::SetResult(CSimulationResult* r) {
  if (r) FailedCheck("FALSE", __LINE__);
}

CSimulationResult* TDigitalSignal::GetResult() const {
  FailedCheck("FALSE", __LINE__);
  return nullptr;
}

// Copies the shape and the bus links but does not hand over m_changes, in contrast to Clone.
TQVSignal* TDigitalSignal::ShallowClone() const {
  auto* copy = new TDigitalSignal;
  copy->m_busForm = m_busForm;
  copy->m_width = m_width;
  copy->column = column;
  copy->m_inverted = m_inverted;
  copy->SetId(GetId());
  copy->CopyParents(*this);
  CopyShallowFields(*copy);
  return copy;
}

// The changes are copied before the old list is released, since that Release may free it.
void TDigitalSignal::MakeUnique() {
  auto* own = new CPortChangeList;
  if (m_changes) m_changes->CopyTo(*own);
  own->Retain();
  if (m_changes) m_changes->Release();
  m_changes = own;
}

// Leaves m_doc alone, so the target stays with its own document while it shares the source's
// changes.
void TDigitalSignal::Assign(const TDigitalSignal& s) {
  result = s.result;
  title = s.title;
  m_busForm = s.m_busForm;
  color = s.color;
  m_refName = s.m_refName;
  display = s.display;
  m_width = s.m_width;
  column = s.column;
  m_inverted = s.m_inverted;
  m_templateIndex = s.m_templateIndex;
  SetId(s.GetId());
  CopyParents(s);
  ShareChanges(s.m_changes);
  m_cursor = 0;
}

// Both lists grow in step; a parent without a stored bit position gets 0.
void TDigitalSignal::CopyParents(const TDigitalSignal& other) {
  for (std::size_t k = 0; k < other.m_parents.size(); ++k) {
    m_parents.push_back(other.m_parents[k]);
    m_bitPositions.push_back(k < other.m_bitPositions.size() ? other.m_bitPositions[k] : 0);
  }
}

void TDigitalSignal::ShareChanges(CPortChangeList* list) {
  if (list == m_changes) return;
  // The new list is retained before the old one is released, so the count cannot reach zero in
  // between.
  if (list) list->Retain();
  if (m_changes) m_changes->Release();
  m_changes = list;
}

bool TDigitalSignal::HasParent(const TDigitalSignal& bus) const {
  const CString name = bus.GetFullTitle();
  for (const CString& parent : m_parents)
    if (parent.CompareNoCase(name) == 0) return true;
  return false;
}

void TDigitalSignal::AddParent(const CString& busTitle, int bitPosition) {
  m_parents.push_back(busTitle);
  m_bitPositions.push_back(static_cast<std::int16_t>(bitPosition));
}

// Member k supplies bit k: values 1, 0, 1 give 1 + 4 = 5. The strength is the highest among the
// members found. The result is added as a change at the given time, and the parent buses are then
// updated the same way.
void TDigitalSignal::UpdateBusValue(double time, CSimulationResult* r) {
  if (m_members.size() > static_cast<std::size_t>(kMaxBusWidth)) {
    CString text;
    text.Format("64 bit signals ar the maximum size.  Signal %s not supported.",
                GetFullTitle().c_str());
    platform::ShowMessage(text, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
  }
  // Unsigned: the word of 64 members uses the sign bit, which goes into m_currentValue as it
  // stands. Members past 64 have no bit and are left out.
  std::uint64_t sum = 0;
  std::uint64_t weight = 1;
  std::int64_t unknown = 0;
  std::int32_t strength = kStrengthUndetermined;
  const std::size_t count = std::min(m_members.size(), static_cast<std::size_t>(kMaxBusWidth));
  for (std::size_t k = 0; k < count; ++k) {
    const CString& name = m_members[k];
    // An empty or unknown name adds nothing but still takes its place: with member 0 missing and
    // member 1 at 1 the sum is 2.
    TDigitalSignal* member = (!name.empty() && m_doc) ? m_doc->FindMappedSignal(name) : nullptr;
    if (member) {
      const std::int64_t v = member->m_currentValue;
      if (v > 0) sum += weight * static_cast<std::uint64_t>(v);
      if (v < 0) unknown = v;
      strength = std::max(strength, member->m_driveStrength);
    }
    weight <<= 1;
  }
  // One negative member makes the whole bus negative: 1, -1, 1 gives -1 and not 5. With several,
  // the last one in member order stands.
  m_currentValue = unknown < 0 ? unknown : static_cast<std::int64_t>(sum);
  m_driveStrength = strength;

  auto* change = new CPortChange;
  change->Set(time, this, m_currentValue, 0, strength);
  CResultSimIF* simIF = r ? r->GetSimIF() : nullptr;
  // In this mode the list is emptied first, so it holds just the change added next.
  if (simIF && simIF->GetKeepLatestChangeOnly()) m_changes->RemoveAll();
  m_changes->Add(change);

  // Parents are looked up in the document of the running result, if it has one, so the update
  // stays within that run.
  CDigitalSimResDoc* runDoc = DigitalDocOf(r);
  if (!runDoc) runDoc = m_doc;
  if (!runDoc) return;
  // Buses that list each other as parents would recurse without end.
  static thread_local int depth = 0;
  // The count is kept per thread. A bus at the limit has already recorded its own value; just the
  // step to its parents is left out.
  if (depth >= kMaxBusWidth) return;
  ++depth;
  for (const CString& parent : m_parents)
    if (TDigitalSignal* bus = runDoc->FindMappedSignal(parent); bus && bus != this)
      bus->UpdateBusValue(time, r);
  --depth;
}

// Gives the value and then a strength suffix. With bus form 0 and letters, value 1 and a strong
// drive read "H,S"; a bus at 5 reads "5,S". The value -1 shows as X and other negatives as a
// question mark. A bus form other than 0 or 1 leaves the suffix alone.
CString TDigitalSignal::FormatValue(std::int32_t value, std::int32_t strength, bool letters) const {
  CString text;
  if (m_busForm == 1 || m_busForm == 0) {
    if (value == -1)
      text = "X";
    else if (value < 0)
      text = "?";
    else if (m_busForm == 0 && letters && value == 0)
      text = "L";
    else if (m_busForm == 0 && letters && value == 1)
      text = "H";
    else
      text.Format("%lu", static_cast<unsigned long>(value));
  }
  switch (strength) {
    case kStrengthUndetermined:
      text += ",?";
      break;
    case kStrengthHighImpedance:
      text += ",Z";
      break;
    case kStrengthResistive:
      text += ",R";
      break;
    case kStrengthStrong:
      text += ",S";
      break;
    default:
      break;
  }
  return text;
}

// Hands over title, look, values and width, but not the changes, parents, members or document. The
// template relies on this to keep a signal's look without its data.
void TDigitalSignal::CopyAttributes(TDigitalSignal& t) const {
  TQVSignal::CopyAttributes(t);
  t.result = result;
  t.display = display;
  t.title = title;
  t.m_currentValue = m_currentValue;
  t.m_startValue = m_startValue;
  t.color = color;
  t.m_refName = m_refName;
  t.m_inverted = m_inverted;
  t.m_templateIndex = m_templateIndex;
  t.m_busForm = m_busForm;
  t.m_width = m_width;
}

}  // namespace zantrax
