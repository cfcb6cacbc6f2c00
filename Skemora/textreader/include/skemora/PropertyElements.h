#pragma once
// Elements of properties and their values: "prop"/"property" with its nested value list, typed
// values, value arrays, the three plain arrays, points, rectangles, colours, fonts, font
// choices and point lists.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CParseElement.h"
#include "skemora/CProp.h"
#include "common/fonts/FontChoice.h"
#include "skemora/IndexLists.h"
#include "skemora/PointRect.h"

namespace skemora {

class CValuePE;
class CPosPE;
class CRectPE;
class CColorRefPE;
class CLogFontPE;
class CChooseFontPE;
class CDoubleArrayPE;
class CWordArrayPE;
class CStringArrayPE;

// Builds the property children in text order; each built CProp is handed to take (which may
// keep nothing: the record is deleted afterwards). Other children are not built.
void ForEachBuiltProp(const CParseElement& element, CCktDoc* doc, bool flag,
                      const std::function<void(CProp&)>& take);

// "prop", "property": a name and one value (atom, quoted string or one nested value list).
class CPropertyPE : public CParseElement {
 public:
  CPropertyPE();
  ~CPropertyPE() override;
  bool HasGenericReader() const override { return false; }
  void ReadChildren(std::string_view text, long& pos) override;
  // A new CProp.
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  CProp* BuildProp(CCktDoc* doc, bool flag);

  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }

 private:
  void TakeNested(CParseElement* nested);

  std::string name_;
  std::string value_;
  std::unique_ptr<CPosPE> point_;
  std::unique_ptr<CColorRefPE> color_;
  std::unique_ptr<CRectPE> rect_;
  std::unique_ptr<CLogFontPE> font_;
  std::unique_ptr<CChooseFontPE> fontChoice_;
  std::unique_ptr<CDoubleArrayPE> doubleArray_;
  std::unique_ptr<CWordArrayPE> wordArray_;
  std::unique_ptr<CStringArrayPE> stringArray_;
  std::unique_ptr<CValuePE> typedValue_;
};

// "value": a typed value from its child properties.
class CValuePE : public CParseElement {
 public:
  // A new CValue.
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  CValue BuildValue(CCktDoc* doc, bool flag);
};

// "valuearray": a CValueArray, each value at its array index.
class CValueArrayPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// "doublearray", "wordarray", "stringarray". Build returns a new copy owned by the caller.
class CDoubleArrayPE : public CParseElement {
 public:
  bool HasGenericReader() const override { return false; }
  void ReadChildren(std::string_view text, long& pos) override;
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  const CDoubleArray& Array() const { return array_; }

 private:
  CDoubleArray array_;
};

class CWordArrayPE : public CParseElement {
 public:
  bool HasGenericReader() const override { return false; }
  void ReadChildren(std::string_view text, long& pos) override;
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  const std::vector<std::uint16_t>& Words() const { return words_; }

 private:
  std::vector<std::uint16_t> words_;
};

class CStringArrayPE : public CParseElement {
 public:
  bool HasGenericReader() const override { return false; }
  void ReadChildren(std::string_view text, long& pos) override;
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  const std::vector<std::string>& Strings() const { return strings_; }

 private:
  std::vector<std::string> strings_;
};

// Readers of a fixed number of atoms, then the closing ")".
class CAtomsPE : public CParseElement {
 public:
  bool HasGenericReader() const override { return false; }
  void ReadChildren(std::string_view text, long& pos) override;
  const std::vector<std::string>& Atoms() const { return atoms_; }
  // The C integer reading of atom i; 0 when absent.
  std::int32_t AtomInt(std::size_t i) const;

 protected:
  explicit CAtomsPE(std::size_t count) : count_(count) {}

 private:
  std::size_t count_;
  std::vector<std::string> atoms_;
};

// "pos", "point": builds a TPoint.
class CPosPE : public CAtomsPE {
 public:
  CPosPE() : CAtomsPE(2) {}
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  CPoint Point() const { return {AtomInt(0), AtomInt(1)}; }
};

// The object a "rectangle" element builds.
class CRectValue : public platform::ArchiveObject {
 public:
  const platform::ArchiveClass& GetRuntimeClass() const override;
  CRect rect;
};

// "rectangle": four atoms left, top, right, bottom in text order; builds a CRectValue.
class CRectPE : public CAtomsPE {
 public:
  CRectPE() : CAtomsPE(4) {}
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  CRect Rect() const { return {AtomInt(0), AtomInt(1), AtomInt(2), AtomInt(3)}; }
};

// "colorref": three atoms red, green, blue. Inside a property the atoms give the colour; on
// its own the element builds a graphic whose colour comes from child properties "r", "g"
// and "b", which this reader never makes, so such a graphic is black.
class CColorRefPE : public CAtomsPE {
 public:
  CColorRefPE() : CAtomsPE(3) {}
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  // The three atoms packed as a COLORREF, each kept to its low 8 bits.
  std::uint32_t Color() const;
};

// "logfont": a logical font from its child properties; builds a text field carrying it.
class CLogFontPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  common::LogFont BuildLogFont(CCktDoc* doc, bool flag);
};

// "choosefont": a font choice (colour, point size, style, logical font) from its child
// properties; builds a text field carrying it, drawn in the colour.
class CChooseFontPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  // The font choice, always with a logical font record.
  common::FontChoice BuildFontChoice(CCktDoc* doc, bool flag);
};

// "pointlist": points read into two arrays; builds a TPolygon.
class CPointlistPE : public CParseElement {
 public:
  bool HasGenericReader() const override { return false; }
  void ReadChildren(std::string_view text, long& pos) override;
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  const CDoubleArray& Xs() const { return xs_; }
  const CDoubleArray& Ys() const { return ys_; }

 private:
  CDoubleArray xs_;
  CDoubleArray ys_;
};

}  // namespace skemora
