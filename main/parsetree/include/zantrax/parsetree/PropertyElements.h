#pragma once
// Leaf elements of the parse tree: properties, values, positions, colours, rectangles, point
// lists, the raw-text cktDoc block and the sheet and graphic blocks that build nothing.
#include <cstdint>

#include "zantrax/core/CValue.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/core/doubleArray.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace zantrax {

// A named value built from a property element.
class CProp : public CElementInList {
 public:
  CProp() = default;
  CProp(const CProp&) = delete;
  ~CProp() override;
  bool IsProp() const override { return true; }

  CString m_name;
  CValue m_value;
  std::int32_t m_x = 0, m_y = 0;
  std::int32_t m_rect[4] = {0, 0, 0, 0};  // left, top, right, bottom
  CDoubleArray* m_doubleArray = nullptr;  // owned
  CWordArray* m_wordArray = nullptr;      // owned
  CStringArray* m_stringArray = nullptr;  // owned
  ColorRef m_color = 0;
  // The property carried no value at all ("" or nothing): m_value holds the missing-number
  // mark.
  bool m_empty = false;
};

// The property's value as a text setting: empty for an empty value and for the "(null)"
// that older writers wrote for one.
CString PropText(const CProp& prop);

// What a rectangle element builds.
class CParseRect : public CElementInList {
 public:
  std::int32_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};

// "prop" and "property": a name and a value (a word, quoted pieces, nothing or one nested
// element). The nested element is owned, not linked as a child.
class CPropertyPE : public CParseElement {
 public:
  ~CPropertyPE() override;
  bool IsPropertyPE() const override { return true; }
  void ReadChildren(std::string_view text, int& pos) override;
  // A new CProp, owned by the caller.
  CElementInList* Build(ParseProject* project) override;

  CString m_name;
  double m_default = kInvalidNumber;
  CString m_text;
  // The value was a quoted text: its property keeps the text as written, with the blanks
  // that began it (m_text, as the token reader gives it, has lost them).
  bool m_quoted = false;
  CString m_leadingBlanks;
  CParseElement* m_pos = nullptr;
  CParseElement* m_colorRef = nullptr;
  CParseElement* m_rect = nullptr;
  CParseElement* m_logFont = nullptr;
  CParseElement* m_chooseFont = nullptr;
  CParseElement* m_value = nullptr;
  CParseElement* m_doubleArray = nullptr;
  CParseElement* m_wordArray = nullptr;
  CParseElement* m_stringArray = nullptr;
};

// "value": the block a CValue writes of itself; its children are properties.
class CValuePE : public CParseElement {
 public:
  bool IsValuePE() const override { return true; }
  // A new CValue, owned by the caller.
  CElementInList* Build(ParseProject* project) override;
};

// The parameter value element of the behaviour texts; no keyword leads to it.
class CParamValuePE : public CParseElement {
 public:
  bool IsParamValuePE() const override { return true; }
};

// Fixed-word elements: each word is read as it stands and converted when built.
class CPosPE : public CParseElement {
 public:
  bool IsPosPE() const override { return true; }
  void ReadChildren(std::string_view text, int& pos) override;
  CElementInList* Build(ParseProject* project) override;  // builds nothing
  CString m_x, m_y;
};

class CColorRefPE : public CParseElement {
 public:
  bool IsColorRefPE() const override { return true; }
  void ReadChildren(std::string_view text, int& pos) override;
  CString m_red, m_green, m_blue;
};

class CRectPE : public CParseElement {
 public:
  bool IsRectPE() const override { return true; }
  void ReadChildren(std::string_view text, int& pos) override;
  // A new CParseRect, owned by the caller.
  CElementInList* Build(ParseProject* project) override;
  CString m_left, m_top, m_right, m_bottom;
};

// "pointlist": position children, kept even while the tree discards children, and their
// coordinates as 16-bit words.
class CPointlistPE : public CParseElement {
 public:
  void ReadChildren(std::string_view text, int& pos) override;
  CElementInList* Build(ParseProject* project) override;  // builds nothing
  CWordArray m_xs, m_ys;
};

// "cktDoc": the schematic control's whole circuit text, kept as raw text from its "(" through
// its ")"; the block is matched, not read as elements.
class CCktDocPE : public CParseElement {
 public:
  bool IsCktDocPE() const override { return true; }
  void ReadChildren(std::string_view text, int& pos) override;
  CString m_text;
};

class CSheetPE : public CParseElement {
 public:
  // Builds and releases each child; no object.
  CElementInList* Build(ParseProject* project) override;
};

class CGraphicElementPE : public CParseElement {};

class CGroupPE : public CGraphicElementPE {
 public:
  CElementInList* Build(ParseProject* project) override;  // builds nothing
};

class CLinePE : public CGraphicElementPE {
 public:
  CElementInList* Build(ParseProject* project) override;  // builds nothing
};

class CPinPE : public CParseElement {};

// Font blocks, held by properties; nothing builds them.
class CLogFontPE : public CParseElement {
 public:
  bool IsLogFontPE() const override { return true; }
};

class CChooseFontPE : public CParseElement {
 public:
  bool IsChooseFontPE() const override { return true; }
};

}  // namespace zantrax
