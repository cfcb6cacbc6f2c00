#pragma once
// Parse elements of a circuit text: one element per list, its class chosen by the list's
// keyword (KeywordTable.h). An element reads its content in the first pass and makes its
// object in the second (Build).
//
// Run-time class names and kind answers come from the class table, so an element created for
// a keyword whose class has no C++ subclass yet still reports its class and kinds; subclasses
// registered with RegisterElementFactory add their own reading and building.
#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {
class ArchiveObject;
}

namespace skemora {

class CBehavior;
class CCktDoc;
class CParseTree;

// Kind answers of an element class (bits of ElementClassInfo::kinds).
enum ElementKind : std::uint32_t {
  kKindDependency = 1u << 0,
  kKindModelPin = 1u << 1,
  kKindDigitalPin = 1u << 2,
  kKindMiniPartPin = 1u << 3,
  kKindBehavior = 1u << 4,
  kKindProbeBehavior = 1u << 5,
  kKindResistorBehavior = 1u << 6,
  kKindMarkerBehavior = 1u << 7,
  kKindParamMacroBehavior = 1u << 8,
  kKindParamSubBehavior = 1u << 9,
  kKindParamSubModelType = 1u << 10,
  kKindPrimitiveModel = 1u << 11,
  kKindPrimitiveModelType = 1u << 12,
  kKindTwoPortBehavior = 1u << 13,
  kKindSpiceModel = 1u << 14,
  kKindReserved = 1u << 15,  // no class answers it
  kKindMacroBehavior = 1u << 16,
  kKindCircuit = 1u << 17,
  kKindPart = 1u << 18,
  kKindTitleBox = 1u << 19,
  kKindSymbol = 1u << 20,
  kKindDevice = 1u << 21,
  kKindPackage = 1u << 22,
  kKindValueArray = 1u << 23,
  kKindPackageAlias = 1u << 24,
};

struct ElementClassInfo {
  const char* name;
  const char* base;  // class name of the base; "" for CParseElement itself
  std::uint32_t kinds;
};

class CParseElement {
 public:
  CParseElement();
  CParseElement(const CParseElement&) = delete;
  CParseElement& operator=(const CParseElement&) = delete;
  // Deletes the first child and the next sibling, with everything below them, without
  // recursion.
  virtual ~CParseElement();

  // The element's class record; build operations compare its name.
  const ElementClassInfo& GetRuntimeClass() const { return *class_; }
  const char* ClassName() const { return class_->name; }
  // True for the class itself and every class derived from it in the class table.
  bool IsKindOf(std::string_view className) const;

  virtual void Serialize() {}

  virtual bool IsDependency() const { return Has(kKindDependency); }
  virtual bool IsModelPin() const { return Has(kKindModelPin); }
  virtual bool IsDigitalPin() const { return Has(kKindDigitalPin); }
  virtual bool IsMiniPartPin() const { return Has(kKindMiniPartPin); }
  virtual bool IsBehavior() const { return Has(kKindBehavior); }
  virtual bool IsProbeBehavior() const { return Has(kKindProbeBehavior); }
  virtual bool IsResistorBehavior() const { return Has(kKindResistorBehavior); }
  virtual bool IsMarkerBehavior() const { return Has(kKindMarkerBehavior); }
  virtual bool IsParamMacroBehavior() const { return Has(kKindParamMacroBehavior); }
  virtual bool IsParamSubBehavior() const { return Has(kKindParamSubBehavior); }
  virtual bool IsParamSubModelType() const { return Has(kKindParamSubModelType); }
  virtual bool IsPrimitiveModel() const { return Has(kKindPrimitiveModel); }
  virtual bool IsPrimitiveModelType() const { return Has(kKindPrimitiveModelType); }
  virtual bool IsTwoPortBehavior() const { return Has(kKindTwoPortBehavior); }
  virtual bool IsSpiceModel() const { return Has(kKindSpiceModel); }
  virtual bool IsReservedKind() const { return Has(kKindReserved); }
  virtual bool IsMacroBehavior() const { return Has(kKindMacroBehavior); }
  virtual bool IsCircuit() const { return Has(kKindCircuit); }
  virtual bool IsPart() const { return Has(kKindPart); }
  virtual bool IsTitleBox() const { return Has(kKindTitleBox); }
  virtual bool IsSymbol() const { return Has(kKindSymbol); }
  virtual bool IsDevice() const { return Has(kKindDevice); }
  virtual bool IsPackage() const { return Has(kKindPackage); }
  virtual bool IsValueArray() const { return Has(kKindValueArray); }
  virtual bool IsPackageAlias() const { return Has(kKindPackageAlias); }

  // Reads the element's content up to and including its closing ")". The default is the
  // generic reader: nested lists become children, atoms are passed over. A text that ends
  // before the closing ")" raises ParseError.
  virtual void ReadChildren(std::string_view text, long& pos);
  // True while ReadChildren is the generic reader; a subclass that reads its own content
  // answers false. The generic reader reads such children itself without recursion.
  virtual bool HasGenericReader() const { return true; }

  // Makes the element's object, owned by the caller (or handed to the document); null when
  // the element builds nothing. The flag is passed down unchanged.
  virtual platform::ArchiveObject* Build(CCktDoc* doc, bool flag);
  virtual platform::ArchiveObject* BuildForInsert(CCktDoc* doc, bool flag) {
    return Build(doc, flag);
  }

  // Applies the common properties and children of a behaviour list to the behaviour: names,
  // catalogue texts, device type, flags, shorts, value arrays, model pins and process models
  // (the process models join the document). Every child is built anew with (doc, false).
  void ReadBehaviorCommon(CBehavior& behavior, CCktDoc* doc) const;

  CParseElement* Next() const { return next_; }
  CParseElement* FirstChild() const { return firstChild_; }
  CParseTree* Tree() const { return tree_; }
  bool IsQuoted() const { return quoted_ != 0; }
  void SetQuoted(bool quoted) { quoted_ = quoted ? 1 : 0; }

  // Appends a child in constant time; the element owns it.
  void AppendChild(CParseElement* child);
  // Number of direct children.
  int ChildCount() const;

 protected:
  bool Has(std::uint32_t kind) const { return (class_->kinds & kind) != 0; }

 private:
  friend class CParseTree;
  friend void DeleteElementChain(CParseElement* element);

  void ReadGenerically(std::string_view text, long& pos);

  const ElementClassInfo* class_;
  CParseElement* next_ = nullptr;
  CParseElement* firstChild_ = nullptr;
  CParseElement* lastChild_ = nullptr;
  CParseTree* tree_ = nullptr;
  std::uint8_t quoted_ = 0;
};

// Deletes an element and everything it owns (children and following siblings) without
// recursion.
void DeleteElementChain(CParseElement* element);

// Holds what a child built until its parent takes it. An object dropped here stops being the
// document's current part, so pins built later cannot reach it.
struct DropBuilt {
  CCktDoc* doc = nullptr;
  void operator()(platform::ArchiveObject* object) const;
};
using BuiltObject = std::unique_ptr<platform::ArchiveObject, DropBuilt>;

}  // namespace skemora
