/*
 * Turns parenthesised symbol text into graphic objects in two stages. While reading, Create picks
 * an element class from the keyword after a "(" and that element's ReadChildren consumes the block
 * up to its ")", with one position handed along from call to call. Building then uses the tree
 * alone: BuildSymbol walks the root's children, and Build makes each object, applies its props and
 * lets the kind finish its geometry. SymbolBuilder receives the finished objects and rebuilds the
 * drawing order at the end. The truncated flag set while reading is looked at after building, so a
 * cut text still yields what it held.
 */
#include "glyfedx/ParseTree.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "common/SexprTokens.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TArc.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/TTextField.h"
#include "platform/Messages.h"

namespace glyfedx {
namespace {

// The symbol text's own white space: blank, tab, CR and LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

long Length(std::string_view text) { return static_cast<long>(text.size()); }

// Gives '\0' past the end. A text may hold that character itself, so callers that need to know
// test pos against Length as well. pos must not be negative.
char At(std::string_view text, long pos) { return pos < Length(text) ? text[static_cast<std::size_t>(pos)] : '\0'; }

void SkipBlanks(std::string_view text, long& pos) {
  while (pos < Length(text) && IsBlank(At(text, pos))) ++pos;
}

// A word: up to the next white space or parenthesis (not consumed) or the end.
std::string ReadWord(std::string_view text, long& pos) {
  SkipBlanks(text, pos);
  const long start = pos;
  while (pos < Length(text)) {
    const char c = At(text, pos);
    if (IsBlank(c) || c == '(' || c == ')') break;
    ++pos;
  }
  return std::string(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(pos - start)));
}

// Past the ")" that closes the block being read (nested blocks and strings skipped).
void SkipToClose(std::string_view text, long& pos) { common::SkipRestOfList(text, pos); }

// Reading stops at the first character that is no digit: "12px" gives 12, "-3.9" gives -3, "red"
// gives 0.
int ParseLeadingInt(std::string_view v) {
  v = platform::Trim(v);
  if (platform::IEquals(v, "true")) return 1;
  if (v.empty() || v[0] == 'x' || v[0] == 'X') return 0;
  std::size_t i = 0;
  bool negative = false;
  if (v[0] == '+' || v[0] == '-') {
    negative = v[0] == '-';
    ++i;
  }
  long long n = 0;
  // Capped at 2 to the 40th, so however many digits follow, the next step of n * 10 + 9 still fits
  // in 64 bits. The cap lies above the int range, which leaves the final clamp to decide:
  // "-9999999999" becomes INT_MIN.
  for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) n = std::min<long long>(n * 10 + (v[i] - '0'), 1LL << 40);
  n = negative ? -n : n;
  return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

// The base class alone decides this. A pointlist or a pos is not a CGraphicElementPE, so neither
// can become an object of its own in a symbol or group.
bool IsGraphicKind(const CParseElement& e) { return dynamic_cast<const CGraphicElementPE*>(&e) != nullptr; }

// Visits the props in text order, so where a name is repeated the later one is applied last and
// its value stands. Each CProperty is a temporary built for the call; f must copy what it wants to
// keep.
template <class F>
void ForEachProp(const CParseElement& element, F f) {
  for (const CParseElement* c = element.FirstChild(); c; c = c->Next())
    if (auto* p = dynamic_cast<const CPropertyPE*>(c)) f(p->BuildProperty());
}

}  // namespace

// --- CProperty -----------------------------------------------------------------------------

int CProperty::ToInt() const { return ParseLeadingInt(value); }
bool CProperty::Is(std::string_view propName) const { return platform::IEquals(name, propName); }

// --- SymbolBuilder -------------------------------------------------------------------------

void SymbolBuilder::Add(std::unique_ptr<TGraphicObject> object) { symbol_.AddObjectAtBack(std::move(object)); }
void SymbolBuilder::Finish() { symbol_.RebuildDrawOrder(); }

// --- CParseElement -------------------------------------------------------------------------

CParseElement::~CParseElement() {
  // Siblings are unlinked one by one, so a long run of blocks never recurses deeply.
  std::unique_ptr<CParseElement> next = std::move(next_);
  while (next) next = std::move(next->next_);
}

// The element comes back unread: the caller must go on with its ReadChildren from the same pos. On
// null there is nothing to read and pos already lies behind the skipped block, or at the end of
// the text when no "(" was left.
std::unique_ptr<CParseElement> CParseElement::Create(std::string_view text, long& pos, CParseTree* tree,
                                                     int depth) {
  while (pos < Length(text) && At(text, pos) != '(') ++pos;
  if (pos >= Length(text)) return nullptr;
  ++pos;
  const std::string keyword = platform::AsciiLower(ReadWord(text, pos));
  // The root is at depth 0, so 200 is the deepest level still read. The test stands before the
  // element is made, and skipping goes through SkipToClose instead of a nested ReadChildren call,
  // so deeper blocks add no further levels of elements.
  if (depth > kMaxDepth) {
    SkipToClose(text, pos);
    return nullptr;
  }
  const auto is = [&](std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return keyword == n; });
  };
  std::unique_ptr<CParseElement> e;
  // Names must be written in lower case here, since the keyword has been lowered. "rect" and
  // "rectangle" mean the four-number value; the drawn rectangle is "rectobject".
  if (is({"symbol"})) e = std::make_unique<CSymbolPE>(tree, depth);
  else if (is({"point", "pos"})) e = std::make_unique<CPosPE>(tree, depth);
  else if (is({"rect", "rectangle"})) e = std::make_unique<CRectPE>(tree, depth);
  else if (is({"colorref"})) e = std::make_unique<CColorRefPE>(tree, depth);
  else if (is({"pointlist"})) e = std::make_unique<CPointlistPE>(tree, depth);
  else if (is({"prop", "property"})) e = std::make_unique<CPropertyPE>(tree, depth);
  else if (is({"logfont"})) e = std::make_unique<CLogFontPE>(tree, depth);
  else if (is({"choosefont"})) e = std::make_unique<CChooseFontPE>(tree, depth);
  else if (is({"line"})) e = std::make_unique<CLinePE>(tree, depth);
  else if (is({"rectobject"})) e = std::make_unique<CRectObjectPE>(tree, depth);
  else if (is({"ellipse"})) e = std::make_unique<CEllipsePE>(tree, depth);
  else if (is({"arc"})) e = std::make_unique<CArcPE>(tree, depth);
  else if (is({"polygon"})) e = std::make_unique<CPolygonPE>(tree, depth);
  else if (is({"textfield", "text"})) e = std::make_unique<CTextPE>(tree, depth);
  else if (is({"group"})) e = std::make_unique<CGroupPE>(tree, depth);
  else if (is({"symbolpin"})) e = std::make_unique<CSymbolPinPE>(tree, depth);
  else SkipToClose(text, pos);
  return e;
}

long CParseElement::ReadChildren(std::string_view text, long pos) { return ReadBlockChildren(text, pos); }

long CParseElement::ReadBlockChildren(std::string_view text, long pos) {
  CParseElement* last = nullptr;
  while (true) {
    SkipBlanks(text, pos);
    if (pos >= Length(text)) {
      // A prop that meets the end returns without setting the flag; the loop of the block around
      // it then finds no ")" and sets it here.
      if (tree_) tree_->MarkTruncated();
      break;
    }
    const char c = At(text, pos);
    if (c == ')') {
      ++pos;
      break;
    }
    if (c != '(') {
      ++pos;
      continue;
    }
    std::unique_ptr<CParseElement> child = Create(text, pos, tree_, depth_ + 1);
    // Null means an unknown or too deep block. Create has moved pos past its "(" at least, so the
    // loop still advances.
    if (!child) continue;
    CParseElement* raw = child.get();
    // Appended behind the last sibling, because later steps depend on text order: repeated props,
    // polygon points and the numbering of group members.
    if (last)
      last->next_ = std::move(child);
    else
      firstChild_ = std::move(child);
    last = raw;
    pos = raw->ReadChildren(text, pos);
  }
  return pos;
}

std::unique_ptr<TGraphicObject> CParseElement::Build(SymbolBuilder&) { return nullptr; }

// --- Value elements ------------------------------------------------------------------------

long CWordsPE::ReadChildren(std::string_view text, long pos) {
  // A short block is padded with empty words, since ReadWord stays in front of the ")": "(pos 5)"
  // stores "5" and "", which Number turns into the point (5, 0).
  for (int i = 0; i < count_; ++i) words_.push_back(ReadWord(text, pos));
  SkipToClose(text, pos);
  return pos;
}

int CWordsPE::Number(std::size_t i) const { return i < words_.size() ? ParseLeadingInt(words_[i]) : 0; }

long CPointlistPE::ReadChildren(std::string_view text, long pos) {
  pos = ReadBlockChildren(text, pos);
  for (const CParseElement* c = FirstChild(); c; c = c->Next())
    if (auto* p = dynamic_cast<const CPosPE*>(c)) points_.push_back(p->BuildPoint());
  return pos;
}

std::unique_ptr<TGraphicObject> CPointlistPE::Build(SymbolBuilder&) {
  auto polygon = std::make_unique<TPolygon>();
  for (const Point& p : points_) polygon->AddPoint(p.x, p.y);
  return polygon;
}

CPropertyPE::~CPropertyPE() = default;

long CPropertyPE::ReadChildren(std::string_view text, long pos) {
  name_ = ReadWord(text, pos);
  SkipBlanks(text, pos);
  const char c = At(text, pos);
  if (pos >= Length(text)) {
    value_ = "NULL";
    return pos;
  }
  if (c == ')') {
    value_ = "NULL";
    return pos + 1;
  }
  if (c == '(') {
    // A value written (null) comes this way too: null is no keyword, so the block is skipped and
    // the prop is left with no value at all.
    std::unique_ptr<CParseElement> nested = Create(text, pos, tree(), depth() + 1);
    if (nested) {
      pos = nested->ReadChildren(text, pos);
      // From here raw owns the element until a slot takes it. No slot class derives from another,
      // so one at most matches; after that raw is null and the remaining casts and the delete do
      // nothing.
      CParseElement* raw = nested.release();
      auto keep = [&](auto& slot) {
        using T = typename std::remove_reference_t<decltype(slot)>::element_type;
        if (auto* typed = dynamic_cast<T*>(raw)) {
          slot.reset(typed);
          raw = nullptr;
        }
      };
      keep(point_);
      keep(color_);
      keep(rect_);
      keep(logFont_);
      keep(chooseFont_);
      delete raw;  // another class: read, not kept
    }
  } else if (c == '"') {
    char last = '\0';
    value_ = common::ReadQuotedString(text, pos, last);
    // Marks an empty string in quotes as a value, which BuildProperty could not otherwise tell
    // from no value.
    quoted_ = true;
  } else {
    value_ = ReadWord(text, pos);
  }
  // Whatever stands between the value and the ")" is dropped here. Left unread, as in "(prop x 5
  // extra)", it would fall to the parent's loop, and the leftover ")" would close the parent too
  // early.
  SkipBlanks(text, pos);
  if (At(text, pos) == ')' && pos < Length(text))
    ++pos;
  else
    SkipToClose(text, pos);
  return pos;
}

CProperty CPropertyPE::BuildProperty() const {
  CProperty p;
  // A plain value rules out a nested one, as ReadChildren takes one branch or the other. At most
  // one slot is filled, so the order of the tests below makes no difference.
  if (quoted_ || (!value_.empty() && value_ != "(null)" && value_ != "(NULL)")) {
    p.value = value_;
    p.quoted = quoted_;
  } else if (point_) {
    p.point = point_->BuildPoint();
    p.hasPoint = true;
  } else if (rect_) {
    p.rect = rect_->BuildRect();
    p.hasRect = true;
  } else if (color_) {
    p.color = color_->BuildColor();
    p.hasColor = true;
  } else if (logFont_) {
    p.logFont = logFont_->BuildLogFont();
    p.hasLogFont = true;
  } else if (chooseFont_) {
    p.fontRecord = chooseFont_->BuildChooseFont();
  }
  p.name = name_;
  return p;
}

common::LogFont CLogFontPE::BuildLogFont() const {
  common::LogFont f;
  ForEachProp(*this, [&](const CProperty& p) {
    const int v = p.ToInt();
    const auto byte = static_cast<std::uint8_t>(v & 0xFF);
    if (p.Is("height")) f.height = v;
    else if (p.Is("width")) f.width = v;
    else if (p.Is("escapement")) f.escapement = v;
    else if (p.Is("orientation")) f.orientation = v;
    else if (p.Is("weight")) f.weight = v;
    else if (p.Is("italic")) f.italic = byte;
    else if (p.Is("underline")) f.underline = byte;
    else if (p.Is("strikeout")) f.strikeOut = byte;
    else if (p.Is("charset")) f.charSet = byte;
    else if (p.Is("outPrecision")) f.outPrecision = byte;
    else if (p.Is("clipPrecision")) f.clipPrecision = byte;
    else if (p.Is("quality")) f.quality = byte;
    else if (p.Is("PitchAndFamily")) f.pitchAndFamily = byte;
    else if (p.Is("facename")) f.SetFaceName(p.value);
  });
  return f;
}

std::unique_ptr<common::FontChoice> CChooseFontPE::BuildChooseFont() const {
  auto c = std::make_unique<common::FontChoice>();
  // logFont stays null unless an lf or logfont prop is present; "point" is a plain number here,
  // the size, not a nested point.
  ForEachProp(*this, [&](const CProperty& p) {
    if (p.Is("color")) c->color = p.ToColor();
    else if (p.Is("point")) c->pointSize = p.ToInt();
    else if (p.Is("style")) c->style = p.value;
    else if (p.Is("lf") || p.Is("logfont")) c->logFont = std::make_unique<common::LogFont>(p.logFont);
  });
  return c;
}

// --- Graphic elements ----------------------------------------------------------------------

std::unique_ptr<TGraphicObject> CGraphicElementPE::Build(SymbolBuilder& context) {
  std::unique_ptr<TGraphicObject> object = Make();
  if (ReadsCommonProps()) ForEachProp(*this, [&](const CProperty& p) { ApplyCommon(*object, p); });
  // A second pass, so a kind's own props are applied after the common ones wherever they stand in
  // the block. Finish has to come last, when geometry spread over several props is complete.
  ForEachProp(*this, [&](const CProperty& p) { ApplyOwn(*object, p); });
  Finish(*object, context);
  return object;
}

void CGraphicElementPE::ApplyCommon(TGraphicObject& o, const CProperty& p) {
  const int v = p.ToInt();
  if (p.Is("thickness")) o.m_nThickness = static_cast<std::int16_t>(v);
  else if (p.Is("IsFilled")) o.m_bFilled = v;
  else if (p.Is("IsRotateable")) o.m_bRotatable = v != 0 ? 1 : 0;
  else if (p.Is("drawOrder")) o.SetDrawIndex(v, false);
  else if (p.Is("color")) o.m_crColor = p.ToColor();
  else if (p.Is("fillColor")) o.m_crFill = p.ToColor();
  else if (p.Is("condition")) o.m_nCondition = v;
  else if (p.Is("condValue")) o.m_nCondValue = v;
  else if (p.Is("optype")) o.m_nOpType = v;
  else if (p.Is("opValue")) o.m_nOpValue = v;
  else if (p.Is("IsVisibleFalse")) o.m_bVisibleFalse = v;
  else if (p.Is("IsVisibleTrue")) o.m_bVisibleTrue = v;
  else if (p.Is("truebordercolor")) o.m_crTrueBorder = p.ToColor();
  else if (p.Is("falsebordercolor")) o.m_crFalseBorder = p.ToColor();
  else if (p.Is("trueFillcolor")) o.m_crTrueFill = p.ToColor();
  else if (p.Is("falseFillcolor")) o.m_crFalseFill = p.ToColor();
  else if (p.Is("opPin")) o.m_strOpPin = p.value;
  else if (p.Is("opState")) o.m_strOpState = p.value;
  else if (p.Is("condPin")) o.m_strCondPin = p.value;
  else if (p.Is("condState") || p.Is("condParam")) o.m_strCondParam = p.value;
  else if (p.Is("font") && p.fontRecord) o.SetChooseFont(*p.fontRecord);
}

std::unique_ptr<TGraphicObject> CLinePE::Make() const { return std::make_unique<TLine>(); }

void CLinePE::ApplyOwn(TGraphicObject& o, const CProperty& p) const {
  if (p.Is("start")) o.m_ptStart = p.point;
  else if (p.Is("end")) o.m_ptEnd = p.point;
}

std::unique_ptr<TGraphicObject> CRectObjectPE::Make() const { return std::make_unique<TRectangle>(); }

void CRectObjectPE::ApplyOwn(TGraphicObject& o, const CProperty& p) const {
  Rect& r = static_cast<TRectangle&>(o).m_rcBounds;
  if (p.Is("bounds")) r = p.rect;
  else if (p.Is("x1") || p.Is("left")) r.left = p.ToInt();
  else if (p.Is("y1") || p.Is("top")) r.top = p.ToInt();
  else if (p.Is("x2") || p.Is("right")) r.right = p.ToInt();
  else if (p.Is("y2") || p.Is("bottom")) r.bottom = p.ToInt();
}

void CRectObjectPE::Finish(TGraphicObject& o, SymbolBuilder&) const {
  auto& rect = static_cast<TRectangle&>(o);
  // The edges may arrive crossed, say left 50 and right 10; sorted they become 10 and 50. The two
  // points are set afterwards so they match the sorted box.
  rect.m_rcBounds = Normalized(rect.m_rcBounds);
  rect.m_ptStart = {rect.m_rcBounds.left, rect.m_rcBounds.top};
  rect.m_ptEnd = {rect.m_rcBounds.right, rect.m_rcBounds.bottom};
}

std::unique_ptr<TGraphicObject> CEllipsePE::Make() const { return std::make_unique<TEllipse>(); }

void CEllipsePE::ApplyOwn(TGraphicObject& o, const CProperty& p) const {
  if (!p.Is("bounds")) return;
  auto& ellipse = static_cast<TEllipse&>(o);
  ellipse.m_rcBounds = p.rect;
  ellipse.m_ptStart = {p.rect.left, p.rect.top};
  ellipse.m_ptEnd = {p.rect.right, p.rect.bottom};
}

std::unique_ptr<TGraphicObject> CArcPE::Make() const { return std::make_unique<TArc>(); }

void CArcPE::ApplyOwn(TGraphicObject& o, const CProperty& p) const {
  auto& arc = static_cast<TArc&>(o);
  if (p.Is("bounds")) {
    arc.m_rcBounds = p.rect;
    arc.m_ptCorner1 = {p.rect.left, p.rect.top};
    arc.m_ptCorner2 = {p.rect.right, p.rect.bottom};
  } else if (p.Is("pt3")) {
    arc.m_ptArcStart = p.point;
  } else if (p.Is("pt4")) {
    arc.m_ptArcEnd = p.point;
  }
}

std::unique_ptr<TGraphicObject> CPolygonPE::Make() const { return std::make_unique<TPolygon>(); }

void CPolygonPE::Finish(TGraphicObject& o, SymbolBuilder&) const {
  auto& polygon = static_cast<TPolygon&>(o);
  // Points join in the order of the child blocks. A line block gives its ends as points and is not
  // built as an object: (0, 0) to (5, 0) followed by (5, 0) to (5, 5) makes four AddPoint calls,
  // with (5, 0) twice.
  for (const CParseElement* c = FirstChild(); c; c = c->Next()) {
    if (auto* list = dynamic_cast<const CPointlistPE*>(c)) {
      for (const Point& p : list->points()) polygon.AddPoint(p.x, p.y);
    } else if (dynamic_cast<const CLinePE*>(c)) {
      ForEachProp(*c, [&](const CProperty& p) {
        if (p.Is("start") || p.Is("end")) polygon.AddPoint(p.point.x, p.point.y);
      });
    }
  }
}

std::unique_ptr<TGraphicObject> CTextPE::Make() const { return std::make_unique<TTextField>(); }

void CTextPE::ApplyOwn(TGraphicObject& o, const CProperty& p) const {
  auto& text = static_cast<TTextField&>(o);
  if (p.Is("text")) {
    text.m_strText = p.value;
  } else if (p.Is("bounds")) {
    text.SetBounds(p.rect);
    text.m_rcExtent = p.rect;
  } else if (p.Is("usecustomfont")) {
    text.m_bUseCustomFont = p.ToInt();
  } else if (p.Is("topleft")) {
    // The box moves to the point; an edge pushed past the 32-bit range stops at its end.
    const Rect& b = text.m_rcBounds;
    // Widened to 64 bits because the difference of two ints can overflow an int. Example: box (10,
    // 10, 50, 30) with topleft (100, 0) gives dx 90 and dy -10, so the box becomes (100, 0, 140,
    // 20).
    const std::int64_t dx = static_cast<std::int64_t>(p.point.x) - b.left;
    const std::int64_t dy = static_cast<std::int64_t>(p.point.y) - b.top;
    text.SetBounds({p.point.x, p.point.y, ClampedSum(b.right, dx), ClampedSum(b.bottom, dy)});
  } else if (p.Is("angle")) {
    text.m_nAngle = p.ToInt();
  } else if (p.Is("layer")) {
    if (p.ToInt() == 110) text.m_bExcludeFromBounds = 1;
  }
}

std::unique_ptr<TGraphicObject> CGroupPE::Make() const { return std::make_unique<TGroupObject>(); }

void CGroupPE::Finish(TGraphicObject& o, SymbolBuilder& context) const {
  auto& group = static_cast<TGroupObject&>(o);
  int count = 0;
  for (CParseElement* c = FirstChild(); c; c = c->Next()) {
    if (!IsGraphicKind(*c)) continue;
    // A nested group fills itself through this same call. Members stay in the group and are not
    // passed to context.Add.
    std::unique_ptr<TGraphicObject> member = c->Build(context);
    // A member without a number, or whose number is taken, goes after those placed so far.
    int at = member->GetDrawIndex() >= 0 ? member->GetDrawIndex() : count;
    auto& list = group.m_children;
    if (at < static_cast<int>(list.size()) && list[static_cast<std::size_t>(at)]) at = static_cast<int>(list.size());
    if (static_cast<int>(list.size()) <= at) list.resize(static_cast<std::size_t>(at) + 1);
    member->SetDrawIndex(at, false);
    list[static_cast<std::size_t>(at)] = std::move(member);
    ++count;
  }
  // Numbers skipped in the text leave no gaps: members are drawn, written and read back in
  // this order (a pin, which carries no number, takes its place among them).
  auto& list = group.m_children;
  // Example: members numbered 2, none and 2 land at 2, 1 and 3. With empty slot 0 removed the
  // second is drawn first, then the first, then the third, numbered 0, 1 and 2.
  std::erase(list, nullptr);
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->SetDrawIndex(static_cast<int>(i), false);
}

std::unique_ptr<TGraphicObject> CSymbolPinPE::Make() const { return std::make_unique<CPin>(); }

void CSymbolPinPE::ApplyOwn(TGraphicObject& o, const CProperty& p) const {
  auto& pin = static_cast<CPin&>(o);
  if (p.Is("name")) pin.m_strName = p.value;
  else if (p.Is("location")) pin.m_ptLocation = p.point;
}

void CSymbolPE::BuildSymbol(SymbolBuilder& context) const {
  for (CParseElement* c = FirstChild(); c; c = c->Next()) {
    if (auto* prop = dynamic_cast<const CPropertyPE*>(c)) {
      const CProperty p = prop->BuildProperty();
      if (p.Is("title")) context.symbol().m_strTitle = p.value;
      continue;
    }
    if (IsGraphicKind(*c)) context.Add(c->Build(context));
  }
  context.Finish();
}

// --- Tree and entry point ------------------------------------------------------------------

void CParseTree::Read(std::string_view text) {
  text_ = std::string(text);
  root_.reset();
  truncated_ = false;
  long pos = 0;
  // Text before the first "(" is passed over, and anything after the root block is not read.
  root_ = CParseElement::Create(text_, pos, this, 0);
  if (root_) root_->ReadChildren(text_, pos);
}

void ReadSymbolText(std::string_view text, SymbolBuilder& context) {
  CParseTree tree;
  tree.Read(text);
  auto* symbol = dynamic_cast<const CSymbolPE*>(tree.Root());
  // No block at all, an unknown keyword or another kind of root ends here without a message and
  // with the symbol untouched.
  if (!symbol) return;
  try {
    symbol->BuildSymbol(context);
  } catch (const std::exception&) {
    platform::Alert("Couldn't build symbol.");
    return;
  }
  // What the cut text held is built and kept, but the symbol is not whole.
  if (tree.Truncated()) platform::Alert("Couldn't build symbol.");
}

void CSymbol::ParseText(std::string_view text) {
  SymbolBuilder builder(*this);
  ReadSymbolText(text, builder);
}

}  // namespace glyfedx
