/*
 * Implements a bus part that joins the wires of one single pin to those of several numbered pins.
 * NormalizePins classifies the external pins by name and puts the single one first; the pins after
 * it are the groups, and group g belongs to external pin g + 1. The connection lists say which bus
 * members a group carries, and the internal pins, the counts and the join lists are derived from
 * them. After a change to the lists, RebuildInternalPins has to run before BuildJoinLists, as
 * CreatePins does, because the join lists also use the new inSideCount.
 */
#include "skemora/TBus.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPinLists.h"
#include "skemora/ModelContext.h"
#include "skemora/PartClasses.h"
#include "skemora/SexprTokens.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TBus, "CPart")

namespace {

constexpr const char* kLayoutMessage =
    "This bus %s will not function.\nThere must be either one pin named IN and others named "
    "OUT1, OUT2, ... OUTn,\nor one pin named OUT, and others named IN1, IN2, ... INn.";
constexpr const char* kTooManyPinsMessage =
    "This bus %s has more than 33 pins; pins after the 33rd carry no wires.";

std::string Format(const char* pattern, const std::string& name) {
  std::string out = pattern;
  const auto at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, name);
  return out;
}

std::string Prop(const char* key, const std::string& text) {
  return std::string("(prop ") + key + " " + QuoteString(text) + ")";
}

std::string Prop(const char* key, long long value) {
  return std::string("(prop ") + key + " " + std::to_string(value) + ")";
}

enum class PinClass { In, NumberedIn, Out, NumberedOut, Other };

struct Classified {
  PinClass kind;
  std::string key;  // the comparison name: "in%3d" or "out%3d" of the number
};

// Gives the pin's class and a key that sorts by number. The number is padded to three places, so
// IN2 becomes "in  2" and comes before IN10, "in 10", which plain text order would reverse. A tail
// that is not purely digits counts as 0, so INPUT is a numbered in pin with the key "in  0". The
// exact names are tested before the prefixes, since "in" also starts with "in".
Classified Classify(const std::string& name) {
  const std::string lower = platform::AsciiLower(name);
  auto numbered = [&](const char* prefix, std::size_t length) {
    const std::string rest = lower.substr(length);
    int number = 0;
    if (!rest.empty() && std::all_of(rest.begin(), rest.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; }))
      number = std::atoi(rest.c_str());
    char key[32];
    std::snprintf(key, sizeof key, "%s%3d", prefix, number);
    return std::string(key);
  };
  if (lower == "in") return {PinClass::In, lower};
  if (lower.starts_with("in")) return {PinClass::NumberedIn, numbered("in", 2)};
  if (lower == "out") return {PinClass::Out, lower};
  if (lower.starts_with("out")) return {PinClass::NumberedOut, numbered("out", 3)};
  return {PinClass::Other, lower};
}

bool IsInClass(PinClass kind) { return kind == PinClass::In || kind == PinClass::NumberedIn; }
bool IsOutClass(PinClass kind) { return kind == PinClass::Out || kind == PinClass::NumberedOut; }

}  // namespace

TBus::TBus() = default;

TBus::TBus(const CPartTemplate& source, CCktDoc* doc) : CPart(source, doc) {
  // The bus joins wires and simulates nothing: it does not take its definition's model, so it
  // is the same as a bus read from a circuit text, which holds none.
  SetBehavior(nullptr);
  ResetDefaults();
  // Sorting comes first because it sets pinCount, on which GroupCount depends. The connection
  // lists are still empty at this point, so the rebuild leaves the bus without internal pins.
  NormalizePins(true);
  RebuildInternalPins();
  hideLabels = 1;
}

TBus::TBus(const TBus& other)
    : CPart(other),
      hideLabels(other.hideLabels),
      memberOfPoint(other.memberOfPoint),
      pinCount(other.pinCount),
      manySide(other.manySide),
      autoDistribute(other.autoDistribute),
      joinLists(other.joinLists),
      manySideCount(other.manySideCount),
      inSideCount(other.inSideCount) {
  // The part's copy names the pins after the symbol's in its order; the bus ordered its pins
  // (the single side first), so each takes back the name it had.
  const CExtPins* from = other.GetExtPins();
  if (CExtPins* to = GetExtPins(); from && to)
    for (int k = 0; k < to->First().GetSize() && k < from->First().GetSize(); ++k)
      if (CExtPin* pin = to->First().GetAt(k); pin && from->First().GetAt(k))
        pin->SetPinName(from->First().GetAt(k)->GetPinName());
  for (std::size_t g = 0; g < connectionLists.size(); ++g)
    for (const auto& entry : other.connectionLists[g]) {
      // The lists own their entries through unique pointers, so the copy needs entries of its own.
      auto copy = std::make_unique<TConnect>();
      copy->startNode = entry->startNode;
      copy->nodeCount = entry->nodeCount;
      connectionLists[g].push_back(std::move(copy));
    }
}

TBus::~TBus() = default;

CElementInList* TBus::Clone() const { return new TBus(*this); }

namespace {

constexpr int kLastVersionWithoutHideLabels = 100;

// A count read from a record: refused when its items cannot fit in the bytes left.
std::int32_t ReadItemCount(platform::Archive& ar, std::size_t bytesEach) {
  const std::int32_t count = ar.ReadLong();
  // Dividing the bytes left avoids the overflow that multiplying the count could cause. With 40
  // bytes left and 8 per item, a count of 5 passes and 6 throws, before a damaged count can drive
  // a long read.
  if (count < 0 || static_cast<std::size_t>(count) > ar.BytesLeft() / bytesEach)
    throw platform::ArchiveError(platform::ArchiveError::Cause::EndOfFile,
                                 "bus list count " + std::to_string(count), ar.Position());
  return count;
}

}  // namespace

// Storing and loading must keep the same field order, with nodeCount ahead of startNode in an
// entry. Loading replaces the connection and join lists, then names and sorts the pins.
void TBus::Serialize(platform::Archive& ar) {
  CPart::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteLong(inSideCount);
    ar.WriteLong(manySideCount);
    for (const auto& list : connectionLists) {
      ar.WriteLong(static_cast<std::int32_t>(list.size()));
      for (const auto& entry : list) {
        ar.WriteLong(entry->nodeCount);
        ar.WriteLong(entry->startNode);
      }
    }
    ar.WriteLong(autoDistribute);
    ar.WriteLong(pinCount);
    ar.WriteLong(static_cast<std::int32_t>(joinLists.size()));
    // The archive takes pointers to objects, while joinLists holds plain vectors. The wrappers
    // made here stay alive after the call, until the next store, so their addresses remain
    // distinct while the archive is writing.
    storedJoinLists_.clear();
    for (const auto& list : joinLists) {
      storedJoinLists_.push_back(std::make_unique<CWordArray>(list));
      ar.WriteObject(storedJoinLists_.back().get());
    }
    // The field exists only in versions above 100, and the reading side tests the same limit. An
    // older record leaves hideLabels as it was.
    if (Context().fileVersionWritten > kLastVersionWithoutHideLabels) ar.WriteLong(hideLabels);
    return;
  }
  inSideCount = ar.ReadLong();
  manySideCount = ar.ReadLong();
  for (auto& list : connectionLists) {
    list.clear();
    const std::int32_t count = ReadItemCount(ar, 8);
    for (std::int32_t i = 0; i < count; ++i) {
      auto entry = std::make_unique<TConnect>();
      entry->nodeCount = ar.ReadLong();
      entry->startNode = ar.ReadLong();
      list.push_back(std::move(entry));
    }
  }
  autoDistribute = ar.ReadLong();
  pinCount = ar.ReadLong();
  const std::int32_t lists = ReadItemCount(ar, 2);
  joinLists.clear();
  for (std::int32_t i = 0; i < lists; ++i) {
    CWordArray* words = ReadObjectOf<CWordArray>(ar);
    if (!words) {
      // An empty list keeps the place of a null object, because the position in joinLists is the
      // member number.
      joinLists.emplace_back();
      continue;
    }
    joinLists.push_back(words->words);
    if (ar.LastObjectWasNew()) delete words;
  }
  if (Context().fileVersionRead > kLastVersionWithoutHideLabels) hideLabels = ar.ReadLong();
  // The pins' records carry the names the bus sorts by only as their model pin names; the
  // part's pins are named again after the read.
  if (CExtPins* pins = GetExtPins())
    for (int i = 0; i < pins->First().GetSize(); ++i)
      if (CExtPin* pin = pins->First().GetAt(i); pin && pin->GetPinName().empty())
        pin->SetPinName(pin->GetModelPinName());
  NormalizePins(true);
}

void TBus::CreatePins(int report) {
  CPart::CreatePins(report);
  NormalizePins(report != 0);
  // The internal pins follow the groups, so that a bus read back finds its pins on its nets.
  RebuildInternalPins();
  BuildJoinLists();
}

void TBus::ResetDefaults() {
  manySide = 1;
  autoDistribute = 1;
  manySideCount = 0;
  inSideCount = 0;
}

// Sorts the external pins so that the single one has index 0, and sets manySide to 1 when the
// outputs are the many side or 0 when the inputs are. One in and one out pin count as the first
// layout. If neither layout fits, the order and manySide stay as they were, but pinCount is
// already updated. The report flag silences the pin count and layout messages, though not the one
// for a pin whose name starts with neither prefix.
void TBus::NormalizePins(bool report) {
  CExtPins* pins = GetExtPins();
  if (!pins) return;
  CTypedElementList<CExtPin>& list = pins->First();
  std::vector<CExtPin*> order;
  for (int i = 0; i < list.GetSize(); ++i)
    if (CExtPin* pin = list.GetAt(i)) order.push_back(pin);
  pinCount = static_cast<std::int32_t>(order.size());

  int nIn = 0;
  int nOut = 0;
  std::vector<Classified> classes;
  for (CExtPin* pin : order) {
    classes.push_back(Classify(pin->GetPinName()));
    const PinClass kind = classes.back().kind;
    if (kind == PinClass::Other) platform::Alert(Format(kLayoutMessage, GetRefName()));
    if (IsInClass(kind)) ++nIn;
    if (IsOutClass(kind)) ++nOut;
  }
  if (pinCount > kMaxPins && report) platform::Alert(Format(kTooManyPinsMessage, GetRefName()));

  bool sorted = false;
  if (nIn == 1 && nOut >= 1) {
    manySide = 1;
    sorted = true;
  } else if (nOut == 1 && nIn >= 1) {
    manySide = 0;
    sorted = true;
  } else if (report) {
    platform::Alert(Format(kLayoutMessage, GetRefName()));
  }
  if (!sorted) return;

  // The single pin goes first in either layout: "in" sorts before every "in  n", and the one
  // "out" of the out-layout is put in front of the numbered "in" pins.
  std::vector<std::size_t> index(order.size());
  // Positions are sorted instead of pins, because order and classes are parallel and the
  // comparison needs the class of a pin. The stable sort keeps pins with equal keys in their
  // earlier order.
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
  const PinClass single = manySide ? PinClass::In : PinClass::Out;
  std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
    const bool aSingle = classes[a].kind == single;
    const bool bSingle = classes[b].kind == single;
    if (aSingle != bSingle) return aSingle;
    return classes[a].key < classes[b].key;
  });
  for (std::size_t i = 0; i < index.size(); ++i) {
    CExtPin* pin = order[index[i]];
    list.SetAt(static_cast<int>(i), pin);
    // The stored index has to follow the new position, since group numbers and internal pin owners
    // are counted by list position.
    pin->SetListIndex(static_cast<int>(i));
  }
}

// The first pin is the single side and is not a group. The clamp turns a bus without pins into 0
// groups and caps the result at the number of connection lists.
int TBus::GroupCount() const { return std::clamp(pinCount - 1, 0, kConnectionLists); }

// The width is one past the highest member used, so gaps count: groups 0:3 and 8:9 give 10.
int TBus::BusWidth() const {
  int width = 0;
  for (int g = 0; g < GroupCount(); ++g)
    for (const auto& entry : connectionLists[static_cast<std::size_t>(g)])
      if (entry->nodeCount > 0) width = std::max(width, entry->startNode + entry->nodeCount);
  return width;
}

// A member that two groups share counts twice here, unlike in BusWidth, because each group has an
// internal pin of its own for it.
int TBus::GroupMemberTotal() const {
  int total = 0;
  for (int g = 0; g < GroupCount(); ++g)
    for (const auto& entry : connectionLists[static_cast<std::size_t>(g)])
      total += std::max(0, entry->nodeCount);
  return total;
}

// Rebuilds the internal pins from the connection lists, with the single side's block first and the
// groups' blocks after it in order. For groups 0:3 and 4:7 the width is 8: pin 0 owns internal
// pins 0 to 7, pin 1 starts at 8 with 4, and pin 2 starts at 12 with 4. The old ranges are zeroed
// first because a group's intPinCount is added up entry by entry.
void TBus::RebuildInternalPins() {
  CIntPins* ints = GetIntPins();
  CExtPins* exts = GetExtPins();
  if (!ints || !exts) return;
  ints->First().DeleteAll();
  CTypedElementList<CExtPin>& list = exts->First();
  for (int i = 0; i < list.GetSize(); ++i)
    if (CExtPin* pin = list.GetAt(i)) {
      pin->firstIntPin = 0;
      pin->intPinCount = 0;
    }
  auto make = [&](int owner) {
    CIntPin* pin = AppendIntPin(false, owner);
    pin->extPinIndex = static_cast<std::int16_t>(owner);
    pin->modelled = 0;
  };
  // Pin 0 is the single side in both layouts; the groups follow it.
  if (CExtPin* single = list.GetSize() > 0 ? list.GetAt(0) : nullptr) {
    const int width = BusWidth();
    single->firstIntPin = 0;
    single->intPinCount = static_cast<std::int16_t>(width);
    for (int m = 0; m < width; ++m) make(0);
    inSideCount = width;
  }
  manySideCount = 0;
  for (int i = 1; i <= GroupCount() && i < list.GetSize(); ++i) {
    CExtPin* pin = list.GetAt(i);
    if (!pin) continue;
    pin->firstIntPin = static_cast<std::int16_t>(ints->First().GetSize());
    for (const auto& entry : connectionLists[static_cast<std::size_t>(i - 1)]) {
      const int count = std::max(0, entry->nodeCount);
      pin->intPinCount = static_cast<std::int16_t>(pin->intPinCount + count);
      manySideCount += count;
      for (int k = 0; k < count; ++k) make(i);
    }
  }
}

// Works the other way round from RebuildInternalPins: given widths by external pin, it makes the
// internal pins and writes new connection lists, dropping the old ones. Widths 8, 4, 4 give pin 0
// eight internal pins, group 0 the members 0 to 3 and group 1 the members 4 to 7. A missing or
// negative width counts as 0 and makes no entry.
void TBus::CreateBusPins(const std::vector<int>& widths) {
  CIntPins* ints = GetIntPins();
  CExtPins* exts = GetExtPins();
  if (!ints || !exts) return;
  ints->First().DeleteAll();
  for (auto& list : connectionLists) list.clear();
  CTypedElementList<CExtPin>& pins = exts->First();
  int offset = 0;
  manySideCount = 0;
  for (int i = 0; i < pins.GetSize(); ++i) {
    CExtPin* pin = pins.GetAt(i);
    if (!pin) continue;
    // Pins past the last connection list get no width, which keeps the index i - 1 below within
    // the array.
    const bool carries = i == 0 || i <= kConnectionLists;
    const int width = carries && i < static_cast<int>(widths.size()) ? std::max(0, widths[i]) : 0;
    pin->firstIntPin = static_cast<std::int16_t>(ints->First().GetSize());
    pin->intPinCount = static_cast<std::int16_t>(width);
    for (int k = 0; k < width; ++k) {
      CIntPin* made = AppendIntPin(false, i);
      made->extPinIndex = static_cast<std::int16_t>(i);
      made->modelled = 0;
    }
    if (i == 0) {
      inSideCount = width;
    } else if (width > 0) {
      auto entry = std::make_unique<TConnect>();
      entry->startNode = offset;
      entry->nodeCount = width;
      connectionLists[static_cast<std::size_t>(i - 1)].push_back(std::move(entry));
      offset += width;
      manySideCount += width;
    }
  }
  BuildJoinLists();
}

// Numbers the groups' members as points, in the order of their internal pins, and records the
// relation both ways: joinLists gives the points of a member, memberOfPoint the member of a point.
// Groups 0:1 and 1 have the points 0, 1 and 2; joinLists becomes {0}, {1, 2} and memberOfPoint
// becomes 0, 1, 1.
void TBus::BuildJoinLists() {
  joinLists.assign(static_cast<std::size_t>(std::max(BusWidth(), inSideCount)), {});
  memberOfPoint.assign(static_cast<std::size_t>(GroupMemberTotal()), kNoMember);
  std::size_t point = 0;
  for (int g = 0; g < GroupCount(); ++g)
    for (const auto& entry : connectionLists[static_cast<std::size_t>(g)])
      for (int m = entry->startNode; m < entry->startNode + entry->nodeCount; ++m, ++point) {
        // Skipping a member outside the lists still advances point in the loop header, so later
        // points keep their numbers and the skipped one stays kNoMember.
        if (m < 0 || m >= static_cast<int>(joinLists.size())) continue;
        joinLists[static_cast<std::size_t>(m)].push_back(static_cast<std::uint16_t>(point));
        memberOfPoint[point] = static_cast<std::uint16_t>(m);
      }
}

int TBus::LocalMemberIndex(int side, int point, const CExtPin& pin) const {
  // The single side's block starts at internal pin 0, so its point is already the local index. On
  // the many side the pin's start is subtracted, and a point outside the pin's range gives -1.
  if (side != manySide) return point;
  const int local = point - pin.firstIntPin;
  return local >= 0 && local < pin.intPinCount ? local : -1;
}

// Reads text such as "0:3, 8" into start and count pairs, here (0, 4) and (8, 1). Empty text is
// valid and gives no entries, while an unknown character, a colon without a number on both sides
// or a chain such as 1:2:3 gives no result. Commas may be repeated or left out between numbers. A
// descending range such as 5:3 gives a count of -1, which BusWidth and the pin counts treat as no
// members.
std::optional<std::vector<std::pair<int, int>>> TBus::ParseGroupText(std::string_view text) {
  struct Token {
    bool isNumber;
    int number;
    char character;
  };
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
    } else if (std::isdigit(c)) {
      long long number = 0;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Capping at 65535 after each digit keeps a long run of digits from overflowing.
        number = std::min<long long>(number * 10 + (text[i] - '0'), 0xFFFF);
        ++i;
      }
      tokens.push_back({true, static_cast<int>(number), 0});
    } else if (c == ':' || c == ',') {
      tokens.push_back({false, 0, static_cast<char>(c)});
      ++i;
    } else {
      return std::nullopt;
    }
  }
  std::vector<std::pair<int, int>> entries;
  for (std::size_t t = 0; t < tokens.size();) {
    const Token& token = tokens[t];
    if (!token.isNumber) {
      if (token.character != ',') return std::nullopt;
      ++t;
      continue;
    }
    if (t + 1 < tokens.size() && !tokens[t + 1].isNumber && tokens[t + 1].character == ':') {
      if (t + 2 >= tokens.size() || !tokens[t + 2].isNumber) return std::nullopt;
      entries.emplace_back(token.number, tokens[t + 2].number - token.number + 1);
      t += 3;
    } else {
      entries.emplace_back(token.number, 1);
      ++t;
    }
  }
  return entries;
}

std::string TBus::InvalidGroupTextMessage(int pin, std::string_view text) {
  return "Wire list for pin " + std::to_string(pin) + " is not valid: " + std::string(text);
}

// Parsing comes before the clear, so rejected text leaves the group as it was. Only the connection
// list changes here; internal pins and join lists still need the rebuild that CreatePins performs.
bool TBus::SetGroupText(int group, std::string_view text) {
  if (group < 0 || group >= kConnectionLists) return false;
  const auto entries = ParseGroupText(text);
  if (!entries) {
    // Group 0 belongs to external pin 1, hence the added 1.
    platform::Alert(InvalidGroupTextMessage(group + 1, text));
    return false;
  }
  auto& list = connectionLists[static_cast<std::size_t>(group)];
  list.clear();
  for (const auto& [start, count] : *entries) {
    auto entry = std::make_unique<TConnect>();
    entry->startNode = start;
    entry->nodeCount = count;
    list.push_back(std::move(entry));
  }
  return true;
}

std::string TBus::GetGroupText(int group) const {
  if (group < 0 || group >= kConnectionLists) return {};
  if (autoDistribute) {
    const CExtPin* pin = GetExtPin(group + 1);
    const CExtPin* single = GetExtPin(0);
    if (!pin) return {};
    const int n = pin->intPinCount;
    // Group blocks follow the single side's block, so subtracting its size gives the first member:
    // a start of 12 with 8 single side pins and 4 of its own reads as 4:7.
    const int first = pin->firstIntPin - (single ? single->intPinCount : 0);
    if (n == 1) return std::to_string(first);
    if (n > 1) return std::to_string(first) + ":" + std::to_string(first + n - 1);
    return {};
  }
  // Without automatic distribution the text comes from the entries, in the form that
  // ParseGroupText reads back.
  std::string out;
  for (const auto& entry : connectionLists[static_cast<std::size_t>(group)]) {
    if (!out.empty()) out += ", ";
    out += std::to_string(entry->startNode);
    if (entry->nodeCount != 1)
      out += ":" + std::to_string(entry->startNode + entry->nodeCount - 1);
  }
  return out;
}

// Writes the bus as one connector expression. Flags and a zero rotation are left out when unset,
// and so are empty connection lists, which is why the written ones carry their group index.
std::string TBus::WriteText() {
  std::string out = "\n(connector " + Prop("devtitle", m_devtitle) + " " +
                    Prop("parttitle", m_parttitle) + " " + Prop("refname", refName_) + " " +
                    Prop("refroot", m_refroot) + "  " + Prop("spicename", m_spicename) + " " +
                    Prop("uniquename", uniqueName_);
  out += " " + Prop("symbolname", m_symbolname);
  out += Prop("category", m_category);
  out += Prop("description", m_description);
  out += Prop("manufacturer", m_manufacturer);
  out += Prop("keyword", m_keyword);
  out += Prop("familyname", m_familyname);
  if (m_flipx) out += " (prop flipx true)";
  if (m_flipy) out += " (prop flipy true)";
  if (m_rotation) out += Prop("rotation", m_rotation);
  if (m_isDevice) out += " (prop isDevice true)";
  out += Prop("orientation", m_orientation);
  out += " (prop topleft (point " + std::to_string(position.x) + " " + std::to_string(position.y) +
         "))";
  if (m_UseLibrarySubcircuit) out += " (prop UseLibrarySubcircuit true)";
  out += WritePinsAndFields();
  out += Prop("inSideCount", inSideCount);
  out += Prop("manySideCount", manySideCount);
  out += Prop("manySide", manySide);
  if (autoDistribute) out += "(prop AutoDist true)";
  out += Prop("pinCount", pinCount);
  out += Prop("joinListSize", static_cast<long long>(joinLists.size()));
  for (std::size_t i = 0; i < joinLists.size(); ++i) {
    out += "(JoinList " + Prop("index", static_cast<long long>(i));
    for (std::uint16_t id : joinLists[i]) out += Prop("pinID", id);
    out += ")\n";
  }
  for (std::size_t g = 0; g < connectionLists.size(); ++g) {
    const auto& list = connectionLists[g];
    if (list.empty()) continue;
    out += "(ConnectionList " + Prop("index", static_cast<long long>(g)) +
           Prop("listSize", static_cast<long long>(list.size()));
    for (const auto& entry : list)
      out += "(Connection " + Prop("nodeStart", entry->startNode) + " " +
             Prop("nodeEnd", entry->startNode + entry->nodeCount - 1) + ")\n";
    out += ")\n";
  }
  out += ")\n";
  return out;
}

void TBus::DrawOwnGraphics(QPainter* dc) {
  if (hideLabels || !dc) return;
  dc->save();
  QFont font = dc->font();
  // Qt reports a point size of -1 for a font set in pixels, so 10 is used as the base then.
  const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
  font.setPointSizeF(size * 0.75);
  dc->setFont(font);
  const CPoint at = GetTopLeft();
  for (int i = 1; i <= GroupCount(); ++i) {
    const CExtPin* pin = GetExtPin(i);
    if (!pin) continue;
    const std::string text = GetGroupText(i - 1);
    if (text.empty()) continue;
    const CPoint location = pin->GetLocation();
    dc->drawText(QPointF(at.x + location.x, at.y + location.y - 1),
                 QString::fromStdString(text));
  }
  dc->restore();
}

// Returns a reference to one shared function object, so that other code can assign the dialog to
// it. While it is empty, EditConnections returns false and changes nothing.
std::function<std::optional<BusConnectionsForm>(const BusConnectionsForm&)>&
TBus::ConnectionsEditor() {
  static std::function<std::optional<BusConnectionsForm>(const BusConnectionsForm&)> editor;
  return editor;
}

bool TBus::EditConnections() {
  auto& editor = ConnectionsEditor();
  if (!editor) return false;
  BusConnectionsForm form;
  form.autoDistribute = autoDistribute != 0;
  // The texts are taken under the current mode, before autoDistribute changes, since GetGroupText
  // depends on it.
  for (int g = 0; g < GroupCount(); ++g) form.groupTexts.push_back(GetGroupText(g));
  const std::optional<BusConnectionsForm> edited = editor(form);
  if (!edited) return false;
  m_modified = 1;
  if (CCktDoc* doc = GetDocument()) {
    doc->m_bWiresDirty = 1;
    doc->SetModifiedFlag(true);
  }
  autoDistribute = edited->autoDistribute ? 1 : 0;
  // In automatic mode the edited texts are ignored. In manual mode a text that fails to parse
  // brings up a message and keeps its group's old list, while the other groups are still applied
  // and the result is still true.
  if (!autoDistribute)
    for (int g = 0; g < GroupCount() && g < static_cast<int>(edited->groupTexts.size()); ++g)
      SetGroupText(g, edited->groupTexts[static_cast<std::size_t>(g)]);
  return true;
}

void TBus::EditProperties(QPainter*, CCktDoc*) { EditConnections(); }

namespace {

CPart* MakeBus(const CPartTemplate* source, CCktDoc* doc) {
  if (source) return new TBus(*source, doc);
  // Without a template there are no pins to sort, so the plain constructor is enough and the
  // document is set afterwards.
  auto* bus = new TBus;
  bus->SetDocument(doc);
  return bus;
}

}  // namespace

// The registry does not start out with TBus, so until this has run NewPartOfClass builds a plain
// CPart for a bus.
void RegisterBusPart() { SetPartConstructor("TBus", &MakeBus); }

}  // namespace skemora
