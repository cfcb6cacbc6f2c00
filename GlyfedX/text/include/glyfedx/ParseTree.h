#pragma once
// The symbol text reader: a tree of parse elements, one class per block keyword, built while
// the text is scanned (ReadChildren) and then asked, from the root, to build what it describes
// (Build). Keywords are compared after lowering their case, prop names ignoring case. A block
// whose keyword the table lacks is skipped whole; blocks nested deeper than kMaxDepth are
// skipped the same way, so no text can exhaust the stack.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/fonts/FontChoice.h"
#include "glyfedx/Geometry.h"

namespace glyfedx {

class CSymbol;
class CParseTree;
class TGraphicObject;
class TPolygon;

// What a prop block builds: its name and value, and the nested value it held.
struct CProperty {
  std::string name;
  std::string value;  // "NULL" for a prop written without a value; empty for a nested one
  bool quoted = false;
  bool hasPoint = false, hasRect = false, hasColor = false, hasLogFont = false;
  Point point;
  Rect rect;
  ColorRef color = 0;
  common::LogFont logFont;
  std::unique_ptr<common::FontChoice> fontRecord;

  // The leading decimal number with an optional sign; "true" is 1; a value beginning with x,
  // or one without a leading number, is 0.
  int ToInt() const;
  // The nested colour, else the value as a number.
  ColorRef ToColor() const { return hasColor ? color : static_cast<ColorRef>(ToInt()); }
  bool Is(std::string_view propName) const;
};

// Where built objects go: the symbol, each object drawn first as it comes (the document's
// add at the back, without recording), the drawing order rebuilt at the end.
class SymbolBuilder {
 public:
  explicit SymbolBuilder(CSymbol& symbol) : symbol_(symbol) {}
  virtual ~SymbolBuilder() = default;
  virtual void Add(std::unique_ptr<TGraphicObject> object);
  virtual void Finish();
  CSymbol& symbol() { return symbol_; }

 private:
  CSymbol& symbol_;
};

class CParseElement {
 public:
  static constexpr int kMaxDepth = 200;

  CParseElement(CParseTree* tree, int depth) : tree_(tree), depth_(depth) {}
  virtual ~CParseElement();
  CParseElement(const CParseElement&) = delete;
  CParseElement& operator=(const CParseElement&) = delete;

  // Reads the block's children from pos, just after its keyword, up to and including its
  // ")"; where reading stopped.
  virtual long ReadChildren(std::string_view text, long pos);
  // The graphic object the element describes; none here.
  virtual std::unique_ptr<TGraphicObject> Build(SymbolBuilder& context);

  CParseElement* FirstChild() const { return firstChild_.get(); }
  CParseElement* Next() const { return next_.get(); }
  CParseTree* tree() const { return tree_; }
  int depth() const { return depth_; }

  // The keyword table: the element of the block whose "(" is at or after pos, pos left after
  // its keyword. Null, with the block skipped whole, for a keyword the table lacks.
  static std::unique_ptr<CParseElement> Create(std::string_view text, long& pos, CParseTree* tree, int depth);

 protected:
  // The generic child loop.
  long ReadBlockChildren(std::string_view text, long pos);

 private:
  CParseTree* tree_;
  int depth_;
  std::unique_ptr<CParseElement> next_;
  std::unique_ptr<CParseElement> firstChild_;
};

// Word elements: a fixed number of words, then the rest of the block.
class CWordsPE : public CParseElement {
 public:
  CWordsPE(CParseTree* tree, int depth, int count) : CParseElement(tree, depth), count_(count) {}
  long ReadChildren(std::string_view text, long pos) override;
  int Number(std::size_t i) const;

 protected:
  std::vector<std::string> words_;

 private:
  int count_;
};

class CPosPE final : public CWordsPE {
 public:
  CPosPE(CParseTree* tree, int depth) : CWordsPE(tree, depth, 2) {}
  Point BuildPoint() const { return {Number(0), Number(1)}; }
};

class CRectPE final : public CWordsPE {
 public:
  CRectPE(CParseTree* tree, int depth) : CWordsPE(tree, depth, 4) {}
  Rect BuildRect() const { return {Number(0), Number(1), Number(2), Number(3)}; }
};

class CColorRefPE final : public CWordsPE {
 public:
  CColorRefPE(CParseTree* tree, int depth) : CWordsPE(tree, depth, 3) {}
  ColorRef BuildColor() const { return MakeColorRef(Number(0), Number(1), Number(2)); }
};

class CPointlistPE final : public CParseElement {
 public:
  using CParseElement::CParseElement;
  long ReadChildren(std::string_view text, long pos) override;
  std::unique_ptr<TGraphicObject> Build(SymbolBuilder& context) override;
  const std::vector<Point>& points() const { return points_; }

 private:
  std::vector<Point> points_;
};

class CLogFontPE;
class CChooseFontPE;

class CPropertyPE final : public CParseElement {
 public:
  using CParseElement::CParseElement;
  ~CPropertyPE() override;
  long ReadChildren(std::string_view text, long pos) override;
  CProperty BuildProperty() const;

 private:
  std::string name_;
  std::string value_;
  bool quoted_ = false;
  std::unique_ptr<CPosPE> point_;
  std::unique_ptr<CColorRefPE> color_;
  std::unique_ptr<CRectPE> rect_;
  std::unique_ptr<CLogFontPE> logFont_;
  std::unique_ptr<CChooseFontPE> chooseFont_;
};

class CLogFontPE final : public CParseElement {
 public:
  using CParseElement::CParseElement;
  common::LogFont BuildLogFont() const;
};

class CChooseFontPE final : public CParseElement {
 public:
  using CParseElement::CParseElement;
  std::unique_ptr<common::FontChoice> BuildChooseFont() const;
};

// Base of the graphic elements: the common props every object kind but the pin reads.
class CGraphicElementPE : public CParseElement {
 public:
  using CParseElement::CParseElement;
  std::unique_ptr<TGraphicObject> Build(SymbolBuilder& context) override;

 protected:
  virtual std::unique_ptr<TGraphicObject> Make() const = 0;
  virtual bool ReadsCommonProps() const { return true; }
  // The kind's own props, after the common ones.
  virtual void ApplyOwn(TGraphicObject& object, const CProperty& prop) const = 0;
  // After the props: the kind's child blocks and final geometry.
  virtual void Finish(TGraphicObject&, SymbolBuilder&) const {}
  static void ApplyCommon(TGraphicObject& object, const CProperty& prop);
};

class CSymbolPE final : public CParseElement {
 public:
  using CParseElement::CParseElement;
  // Fills the context's symbol; its objects go through the context as they are built.
  void BuildSymbol(SymbolBuilder& context) const;
};

class CLinePE final : public CGraphicElementPE {
 public:
  using CGraphicElementPE::CGraphicElementPE;

 protected:
  std::unique_ptr<TGraphicObject> Make() const override;
  void ApplyOwn(TGraphicObject& object, const CProperty& prop) const override;
};

class CRectObjectPE final : public CGraphicElementPE {
 public:
  using CGraphicElementPE::CGraphicElementPE;

 protected:
  std::unique_ptr<TGraphicObject> Make() const override;
  void ApplyOwn(TGraphicObject& object, const CProperty& prop) const override;
  void Finish(TGraphicObject& object, SymbolBuilder& context) const override;
};

class CEllipsePE final : public CGraphicElementPE {
 public:
  using CGraphicElementPE::CGraphicElementPE;

 protected:
  std::unique_ptr<TGraphicObject> Make() const override;
  void ApplyOwn(TGraphicObject& object, const CProperty& prop) const override;
};

class CArcPE final : public CGraphicElementPE {
 public:
  using CGraphicElementPE::CGraphicElementPE;

 protected:
  std::unique_ptr<TGraphicObject> Make() const override;
  void ApplyOwn(TGraphicObject& object, const CProperty& prop) const override;
};

class CPolygonPE final : public CGraphicElementPE {
 public:
  using CGraphicElementPE::CGraphicElementPE;

 protected:
  std::unique_ptr<TGraphicObject> Make() const override;
  void ApplyOwn(TGraphicObject&, const CProperty&) const override {}
  void Finish(TGraphicObject& object, SymbolBuilder& context) const override;
};

class CTextPE final : public CGraphicElementPE {
 public:
  using CGraphicElementPE::CGraphicElementPE;

 protected:
  std::unique_ptr<TGraphicObject> Make() const override;
  void ApplyOwn(TGraphicObject& object, const CProperty& prop) const override;
};

class CGroupPE final : public CGraphicElementPE {
 public:
  using CGraphicElementPE::CGraphicElementPE;

 protected:
  std::unique_ptr<TGraphicObject> Make() const override;
  void ApplyOwn(TGraphicObject&, const CProperty&) const override {}
  void Finish(TGraphicObject& object, SymbolBuilder& context) const override;
};

class CSymbolPinPE final : public CGraphicElementPE {
 public:
  using CGraphicElementPE::CGraphicElementPE;

 protected:
  std::unique_ptr<TGraphicObject> Make() const override;
  bool ReadsCommonProps() const override { return false; }
  void ApplyOwn(TGraphicObject& object, const CProperty& prop) const override;
};

// The text and the root element read from its first "(".
class CParseTree {
 public:
  void Read(std::string_view text);
  CParseElement* Root() const { return root_.get(); }
  const std::string& text() const { return text_; }
  // The text ended inside a block: it was cut short.
  bool Truncated() const { return truncated_; }
  void MarkTruncated() { truncated_ = true; }

 private:
  std::string text_;
  bool truncated_ = false;
  std::unique_ptr<CParseElement> root_;
};

// Reads symbol text into the context's symbol: the first block of the text, when it is a
// Symbol block. A failure while building, or a text that ends inside a block, shows "Couldn't
// build symbol."; what was built stays.
void ReadSymbolText(std::string_view text, SymbolBuilder& context);

}  // namespace glyfedx
