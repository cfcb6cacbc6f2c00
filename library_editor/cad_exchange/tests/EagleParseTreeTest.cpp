// The Eagle library text read into its tree: the shape, the values of each body, the extents a
// symbol keeps, and texts the grammar does not allow.
#include "kettrin/EagleParseTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kettrin::CParseElement;
using kettrin::CParseTree;

std::unique_ptr<CParseTree> Read(const std::string& text) {
  auto tree = std::make_unique<CParseTree>();
  long pos = 0;
  tree->SetRoot(tree->CreateElement(text, pos));
  if (tree->GetRoot()) tree->GetRoot()->ReadBody(text, pos);
  EXPECT_LE(pos, static_cast<long>(text.size()));
  return tree;
}

std::vector<const CParseElement*> Children(const CParseElement* element) {
  std::vector<const CParseElement*> children;
  for (const CParseElement* child = element->GetFirstChild(); child; child = child->GetNext())
    children.push_back(child);
  return children;
}

std::vector<std::string> ChildClasses(const CParseElement* element) {
  std::vector<std::string> names;
  for (const CParseElement* child : Children(element)) names.push_back(child->ClassName());
  return names;
}

const kettrin::CPropertyPE& AsProperty(const CParseElement* element) {
  EXPECT_STREQ(element->ClassName(), "CPropertyPE");
  return static_cast<const kettrin::CPropertyPE&>(*element);
}

TEST(EagleParseTreeTest, LibraryOfOneSymbolWithAPinReadsAsNestedElements) {
  const auto tree = Read(
      "(LIBRARY (prop name \"C:/eagle/lbr/ref-packages.lbr\") (symbol (prop name OP) (pin (prop name \"1\") (prop pos (pos 0 "
      "0)))))");
  const CParseElement* library = tree->GetRoot();
  ASSERT_NE(library, nullptr);
  EXPECT_STREQ(library->ClassName(), "CLibraryPE");
  EXPECT_EQ(library->GetNext(), nullptr);
  ASSERT_EQ(ChildClasses(library), (std::vector<std::string>{"CPropertyPE", "CSymbolPE"}));
  EXPECT_EQ(AsProperty(Children(library)[0]).m_strValue, "C:/eagle/lbr/ref-packages.lbr");
  const CParseElement* symbol = Children(library)[1];
  ASSERT_EQ(ChildClasses(symbol), (std::vector<std::string>{"CPropertyPE", "CPinPE"}));
  EXPECT_EQ(AsProperty(Children(symbol)[0]).m_strValue, "OP");
  const CParseElement* pin = Children(symbol)[1];
  ASSERT_EQ(ChildClasses(pin), (std::vector<std::string>{"CPropertyPE", "CPropertyPE"}));
  EXPECT_EQ(AsProperty(Children(pin)[0]).m_strValue, "1");
  const kettrin::CPropertyPE& position = AsProperty(Children(pin)[1]);
  EXPECT_EQ(position.m_strName, "pos");
  EXPECT_EQ(position.m_strValue, "");
  ASSERT_NE(position.m_pNested, nullptr);
  EXPECT_STREQ(position.m_pNested->ClassName(), "CPosPE");
  EXPECT_EQ(position.GetFirstChild(), nullptr);
}

TEST(EagleParseTreeTest, KeywordsAreCaseBlindAndEachNamesItsClass) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"library", "CLibraryPE"}, {"Library", "CLibraryPE"}, {"LIBRARY", "CLibraryPE"}, {"device", "CPartPE"},
      {"gate", "CGatePE"},       {"symbol", "CSymbolPE"},   {"Package", "CPackagePE"}, {"pad", "CPadPE"},
      {"contact", "CContactPE"}, {"connect", "CConnectPE"}, {"pin", "CPinPE"},         {"pos", "CPosPE"},
      {"POINT", "CPosPE"},       {"text", "CTextPE"},       {"line", "CLinePE"},       {"segment", "CSegmentPE"},
      {"arc", "CArcPE"},         {"circle", "CCirclePE"},   {"rect", "CRectPE"},       {"prop", "CPropertyPE"},
      {"property", "CPropertyPE"}, {"polygon", "CPolygonPE"}};
  for (const auto& [keyword, className] : cases) {
    const auto tree = Read("  (" + keyword + " )");
    ASSERT_NE(tree->GetRoot(), nullptr) << keyword;
    EXPECT_EQ(tree->GetRoot()->ClassName(), className) << keyword;
  }
  EXPECT_EQ(Read("(libraries)")->GetRoot(), nullptr);
}

TEST(EagleParseTreeTest, ValuesOfPropertiesConnectionsAndPositions) {
  const std::string longWord(1500, 'w');
  struct Case {
    std::string text;
    std::function<std::string(const CParseElement&)> value;
    std::string expected;
  };
  const auto propertyValue = [](const CParseElement& e) { return static_cast<const kettrin::CPropertyPE&>(e).m_strValue; };
  const auto connect = [](const CParseElement& e) {
    const auto& c = static_cast<const kettrin::CConnectPE&>(e);
    return c.m_strFirst + "|" + c.m_strSecond;
  };
  const auto position = [](const CParseElement& e) {
    const auto& p = static_cast<const kettrin::CPosPE&>(e);
    return p.m_strX + "|" + p.m_strY;
  };
  const std::vector<Case> cases{
      {"(prop name)", propertyValue, "NULL"},
      {"(prop v \"  a b \")", propertyValue, "a b "},
      {"(prop v\t\"x y\"   )", propertyValue, "x y"},
      {"(prop path \"C:\\lbr\\\")", propertyValue, "C:\\lbr\\"},
      {"(prop n " + longWord + ")", propertyValue, std::string(1000, 'w')},
      {"(prop n \"" + longWord + "\")", propertyValue, std::string(1000, 'w')},
      {"(connect \"G$1.A\")", connect, "G$1.A|NULL"},
      {"(connect 1 \"P 2\")", connect, "1|P 2"},
      {"(connect A 3)", connect, "A|3"},
      {"(pos -5 7x)", position, "-5|7x"},
      {"(point 12\r\n 4 )", position, "12|4"},
  };
  for (const Case& c : cases) {
    const auto tree = Read(c.text);
    ASSERT_NE(tree->GetRoot(), nullptr) << c.text.substr(0, 40);
    EXPECT_EQ(c.value(*tree->GetRoot()), c.expected) << c.text.substr(0, 40);
  }
}

TEST(EagleParseTreeTest, TheRestOfAnOverlongWordIsLeftUnread) {
  // The 1000 characters are the property's value; the 500 left are skipped with the rest of
  // the property, and the library's next element follows.
  const auto tree = Read("(library (prop n " + std::string(1500, 'w') + ") (symbol (prop name A)))");
  ASSERT_EQ(ChildClasses(tree->GetRoot()), (std::vector<std::string>{"CPropertyPE", "CSymbolPE"}));
  EXPECT_EQ(AsProperty(Children(tree->GetRoot())[0]).m_strValue.size(), 1000u);
}

kettrin::EagleExtents ExtentsOf(const CParseElement* element) {
  if (std::string(element->ClassName()) == "CSymbolPE") return static_cast<const kettrin::CSymbolPE*>(element)->m_extents;
  return static_cast<const kettrin::CPackagePE*>(element)->m_extents;
}

TEST(EagleParseTreeTest, ASymbolKeepsTheExtentOfItsOwnCoordinates) {
  const auto tree = Read(
      "(library (pos 900 -900) (symbol (prop name A) (line (prop X1 -20) (prop x2 35)))"
      " (prop y 500) (symbol (prop name B))"
      " (package (pad (prop pos (pos 7 -3))) (prop y2 \"12\") (prop y1 (pos 1000 1000)) (prop y NULL)))");
  const auto children = Children(tree->GetRoot());
  ASSERT_EQ(children.size(), 5u);
  const kettrin::EagleExtents a = ExtentsOf(children[1]);
  EXPECT_EQ(a.horizontalMinimum, -20);
  EXPECT_EQ(a.horizontalUpper, 36);
  EXPECT_EQ(a.verticalMinimum, 0);
  EXPECT_EQ(a.verticalUpper, 0);
  // Nothing met before it, outside any symbol, reaches B.
  const kettrin::EagleExtents b = ExtentsOf(children[3]);
  EXPECT_EQ(b.horizontalMinimum, 0);
  EXPECT_EQ(b.horizontalUpper, 0);
  EXPECT_EQ(b.verticalMinimum, 0);
  EXPECT_EQ(b.verticalUpper, 0);
  // A nested position counts, as it is read; the property holding it does not count again.
  const kettrin::EagleExtents package = ExtentsOf(children[4]);
  EXPECT_EQ(package.horizontalUpper, 1001);
  EXPECT_EQ(package.horizontalMinimum, 0);
  EXPECT_EQ(package.verticalUpper, 1001);
  EXPECT_EQ(package.verticalMinimum, -3);
}

TEST(EagleParseTreeTest, TextsTheGrammarDoesNotAllowEndWithWhatCanBeRead) {
  struct Case {
    std::string text;
    std::vector<std::string> children;  // of the root
  };
  const std::vector<Case> cases{
      {"(library (frob (x 1)) (symbol (prop name A)))", {"CSymbolPE"}},
      {"(library (symbol (prop name A)", {"CSymbolPE"}},
      {"(library x y (symbol (prop name A)) z \"q\")", {"CSymbolPE"}},
      {"(library (frob \"a ) b\" (c)) (prop name B))", {"CPropertyPE"}},
      {"(library (pos 1 2 3 (q r)) (prop name B))", {"CPosPE", "CPropertyPE"}},
      {"(library (prop pos (frob 1 2)) (prop name B))", {"CPropertyPE", "CPropertyPE"}},
      {"(library (connect) (pos) (prop) (prop \"", {"CConnectPE", "CPosPE", "CPropertyPE", "CPropertyPE"}},
      {"(library ((pos 1 2)) (prop name B))", {"CPropertyPE"}},
      {"(library (pad))))) (symbol)", {"CPadPE"}},
      {"(library (prop a b c \"d)\" (e)) (prop name B))", {"CPropertyPE", "CPropertyPE"}},
      {"(library (connect a b c) (pad))", {"CConnectPE", "CPadPE"}},
  };
  for (const Case& c : cases) {
    const auto tree = Read(c.text);
    ASSERT_NE(tree->GetRoot(), nullptr) << c.text;
    EXPECT_EQ(ChildClasses(tree->GetRoot()), c.children) << c.text;
  }
  const auto unclosed = Read("(library (symbol (prop name A)");
  EXPECT_EQ(AsProperty(Children(Children(unclosed->GetRoot())[0])[0]).m_strValue, "A");

  for (const std::string text : {"no parenthesis", "", "   \r\n", "(frob (library))"})
    EXPECT_EQ(Read(text)->GetRoot(), nullptr) << text;

  const auto onePosition = Read("(library (pos 1))");
  const auto& position = static_cast<const kettrin::CPosPE&>(*Children(onePosition->GetRoot())[0]);
  EXPECT_EQ(position.X(), 1);
  EXPECT_EQ(position.Y(), 0);
}

TEST(EagleParseTreeTest, NestingPastTheLimitStopsTheReader) {
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += "(library ";
  EXPECT_THROW(Read(deep), kettrin::EagleTextError);
  // Parentheses alone open no element: skipped whole, whatever their depth.
  EXPECT_EQ(Read(std::string(10000, '('))->GetRoot(), nullptr);
  EXPECT_EQ(Read("(library " + std::string(10000, '(') + ")")->GetRoot()->GetFirstChild(), nullptr);
  std::string nested;
  for (int i = 0; i < 300; ++i) nested += "(prop p ";
  EXPECT_THROW(Read("(library " + nested + ")"), kettrin::EagleTextError);
  // Up to the limit the text reads.
  std::string allowed = "(library ";
  for (int i = 0; i < kettrin::kMaxEagleNesting - 1; ++i) allowed += "(gate ";
  EXPECT_NE(Read(allowed)->GetRoot(), nullptr);
}

TEST(EagleParseTreeTest, AVeryLongListOfSiblingsIsReadAndLetGo) {
  std::string text = "(library ";
  for (int i = 0; i < 300000; ++i) text += "(pad)";
  text += ")";
  auto tree = Read(text);
  std::size_t count = 0;
  for (const CParseElement* child = tree->GetRoot()->GetFirstChild(); child; child = child->GetNext()) ++count;
  EXPECT_EQ(count, 300000u);
  tree.reset();
}

}  // namespace
