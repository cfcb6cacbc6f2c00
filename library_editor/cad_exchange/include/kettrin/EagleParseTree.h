#pragma once
// The Eagle library text ("library file (*.ldf)") read into a tree of elements: one element per
// parenthesised "(keyword body)", linked by first child and next sibling, owned by a CParseTree.
// Reading touches no database; the elements' Convert (kettrin/EagleLibraryImport.h) does.
//
//   kettrin::CParseTree tree;
//   long pos = 0;
//   tree.SetRoot(tree.CreateElement(text, pos));
//   if (tree.GetRoot()) tree.GetRoot()->ReadBody(text, pos);
//
// The grammar's own rules over the common/sexpr tokens: keywords compared case-blind, words and
// quoted strings cut to 1000 characters (no escapes in quoted strings), an element of unknown
// keyword skipped to its matching ")", a stray character in a child list skipped. Nesting deeper
// than kMaxEagleNesting throws EagleTextError; nothing else the text holds throws.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kettrin {

class CConverted;
class CParseTree;

inline constexpr int kMaxEagleNesting = 256;
inline constexpr std::size_t kEagleTokenLength = 1000;

// Raised by the reader for a text nested deeper than kMaxEagleNesting.
class EagleTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The running extent of the coordinates met while a "symbol" or "package" is read: upper bounds
// exclusive, both bounds holding 0.
struct EagleExtents {
  long verticalUpper = 0;
  long horizontalUpper = 0;
  long verticalMinimum = 0;
  long horizontalMinimum = 0;
  void TrackX(long x);
  void TrackY(long y);
};

// The leading integer of a text as C's atol reads it (sign, digits, the rest ignored; none 0),
// held in the range of long.
long LeadingInteger(std::string_view text);

// The tokens of this grammar, at pos, which they advance. A word runs up to a blank, tab, CR,
// LF, "(" or ")" (not consumed), trimmed, at most kEagleTokenLength characters (the rest of a
// longer run stays unread). A quoted string runs from its '"' to the next '"', leading blanks
// dropped, at most kEagleTokenLength characters kept, white space after it skipped.
std::string ReadEagleWord(std::string_view text, long& pos);
std::string ReadEagleQuoted(std::string_view text, long& pos);

class CParseElement {
 public:
  explicit CParseElement(CParseTree* tree) : m_pTree(tree) {}
  // The sibling chain goes without recursion along it; children by depth, which the reader
  // bounds.
  virtual ~CParseElement();
  CParseElement(const CParseElement&) = delete;
  CParseElement& operator=(const CParseElement&) = delete;

  // The class name the conversions compare (case-blind).
  virtual const char* ClassName() const = 0;
  // Reads the rest of the element up to and including its ")" (child-list body here).
  virtual void ReadBody(std::string_view text, long& pos);
  // The object the element describes, owned by the caller; null when it describes none.
  virtual std::unique_ptr<CConverted> Convert(bool replaceExisting, bool requestGroup, int pass);

  CParseElement* GetNext() const { return m_pNext.get(); }
  void SetNext(std::unique_ptr<CParseElement> next) { m_pNext = std::move(next); }
  CParseElement* GetFirstChild() const { return m_pFirstChild.get(); }
  void SetFirstChild(std::unique_ptr<CParseElement> child) { m_pFirstChild = std::move(child); }
  CParseTree* GetTree() const { return m_pTree; }

 protected:
  void ReadChildList(std::string_view text, long& pos);

 private:
  std::unique_ptr<CParseElement> m_pNext;
  std::unique_ptr<CParseElement> m_pFirstChild;
  CParseTree* m_pTree = nullptr;
};

// The import defaults the command sets before conversion.
struct EagleImportDefaults {
  std::string categoryPath;
  std::string manufacturerName;
  std::string description;
  std::string keywords;
  long categoryID = 0;
  long manufacturerID = -1;
};

class CParseTree {
 public:
  CParseTree() = default;
  CParseTree(const CParseTree&) = delete;
  CParseTree& operator=(const CParseTree&) = delete;

  // Moves pos past the next "(" at or after it and the white space after that, reads the
  // keyword and makes its element. Null, pos after the keyword, for a keyword of no element;
  // null, pos at the end, when no "(" follows.
  std::unique_ptr<CParseElement> CreateElement(std::string_view text, long& pos);
  void SetRoot(std::unique_ptr<CParseElement> root) { m_pRoot = std::move(root); }
  CParseElement* GetRoot() const { return m_pRoot.get(); }

  EagleImportDefaults defaults;
  // The reader's extent trackers.
  EagleExtents extents;

  // Counts one more open element while it lives; throws EagleTextError past kMaxEagleNesting.
  class DepthGuard {
   public:
    explicit DepthGuard(CParseTree& tree);
    ~DepthGuard() { --tree_.m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    CParseTree& tree_;
  };

 private:
  std::unique_ptr<CParseElement> m_pRoot;
  int m_depth = 0;
};

// The element classes, one per keyword (case-blind): "library", "device", "gate", "symbol",
// "package", "pad", "contact", "connect", "pin", "pos"/"point", "text", "line", "segment",
// "arc", "circle", "rect", "prop"/"property", "polygon".
#define KETTRIN_EAGLE_ELEMENT(Name)                                                     \
  class Name : public CParseElement {                                                   \
   public:                                                                              \
    using CParseElement::CParseElement;                                                 \
    const char* ClassName() const override { return #Name; }                            \
    std::unique_ptr<CConverted> Convert(bool replaceExisting, bool requestGroup, int pass) override; \
  };
KETTRIN_EAGLE_ELEMENT(CLibraryPE)
KETTRIN_EAGLE_ELEMENT(CGatePE)
KETTRIN_EAGLE_ELEMENT(CContactPE)
KETTRIN_EAGLE_ELEMENT(CPinPE)
KETTRIN_EAGLE_ELEMENT(CTextPE)
KETTRIN_EAGLE_ELEMENT(CLinePE)
KETTRIN_EAGLE_ELEMENT(CSegmentPE)
KETTRIN_EAGLE_ELEMENT(CArcPE)
KETTRIN_EAGLE_ELEMENT(CCirclePE)
KETTRIN_EAGLE_ELEMENT(CRectPE)
KETTRIN_EAGLE_ELEMENT(CPolygonPE)
#undef KETTRIN_EAGLE_ELEMENT

class CPartPE : public CParseElement {
 public:
  using CParseElement::CParseElement;
  const char* ClassName() const override { return "CPartPE"; }
  std::unique_ptr<CConverted> Convert(bool replaceExisting, bool requestGroup, int pass) override;
};

class CPadPE : public CParseElement {
 public:
  using CParseElement::CParseElement;
  const char* ClassName() const override { return "CPadPE"; }
};

// "symbol" and "package": the extents met inside, stored when the ")" has been read.
class CSymbolPE : public CParseElement {
 public:
  using CParseElement::CParseElement;
  const char* ClassName() const override { return "CSymbolPE"; }
  void ReadBody(std::string_view text, long& pos) override;
  std::unique_ptr<CConverted> Convert(bool replaceExisting, bool requestGroup, int pass) override;
  EagleExtents m_extents;
};

class CPackagePE : public CParseElement {
 public:
  using CParseElement::CParseElement;
  const char* ClassName() const override { return "CPackagePE"; }
  void ReadBody(std::string_view text, long& pos) override;
  std::unique_ptr<CConverted> Convert(bool replaceExisting, bool requestGroup, int pass) override;
  EagleExtents m_extents;
};

// "connect first second": the second "NULL" when absent.
class CConnectPE : public CParseElement {
 public:
  using CParseElement::CParseElement;
  const char* ClassName() const override { return "CConnectPE"; }
  void ReadBody(std::string_view text, long& pos) override;
  std::unique_ptr<CConverted> Convert(bool replaceExisting, bool requestGroup, int pass) override;
  std::string m_strFirst;
  std::string m_strSecond;
};

// "pos x y" / "point x y": a value absent reads as "".
class CPosPE : public CParseElement {
 public:
  using CParseElement::CParseElement;
  const char* ClassName() const override { return "CPosPE"; }
  void ReadBody(std::string_view text, long& pos) override;
  long X() const { return LeadingInteger(m_strX); }
  long Y() const { return LeadingInteger(m_strY); }
  std::string m_strX;
  std::string m_strY;
};

// "prop name value": the value "NULL" when absent; a nested element (a leaf's own, not a
// child) with an empty value text.
class CPropertyPE : public CParseElement {
 public:
  using CParseElement::CParseElement;
  ~CPropertyPE() override;
  const char* ClassName() const override { return "CPropertyPE"; }
  void ReadBody(std::string_view text, long& pos) override;
  std::unique_ptr<CConverted> Convert(bool replaceExisting, bool requestGroup, int pass) override;
  std::string m_strName;
  std::string m_strValue;
  std::unique_ptr<CParseElement> m_pNested;
};

}  // namespace kettrin
