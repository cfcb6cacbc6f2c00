// Builders of the parts database's texts: symbol templates, part templates, categories and
// category lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMyObArray.h"
#include "skemora/CParseTree.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CProp.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/KeywordTable.h"
#include "skemora/ModelContext.h"
#include "skemora/PropertyElements.h"
#include "skemora/TemplateElements.h"

namespace skemora {
namespace {

// The caller owns the result, or gets null when the text has no root. The tree is destroyed on
// return, so the object built must not depend on it afterwards.
platform::ArchiveObject* BuildTemplateRoot(const std::string& text, CCktDoc* doc) {
  CParseTree tree;
  tree.ReadText(text);
  return tree.Root() ? tree.Root()->Build(doc, false) : nullptr;
}

TEST(SymbolTemplateBuilder, TitleAndGraphicsInTheirOrder) {
  CCktDoc doc;
  // The rect asks for drawOrder 7 and the list ends in a wire, which is no graphic of a symbol.
  // The checks below expect the first to be overruled and the second to be left out.
  std::unique_ptr<platform::ArchiveObject> built(BuildTemplateRoot(
      "(symboltemplate (prop title \"AMP\") (line (prop x1 0) (prop y1 0) (prop x2 10) "
      "(prop y2 0)) (prop objects 3) (rect (prop drawOrder 7)) (symbolpin (prop name \"IN\") "
      "(prop location (point 5 5))) (wire))",
      &doc));
  auto* t = dynamic_cast<CSymbolTemplate*>(built.get());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetName(), "AMP");
  // Line, rect and pin make three; the wire is not counted.
  EXPECT_EQ(t->GetGraphicCount(), 3);
  ASSERT_EQ(t->Objects().size(), 3u);
  ASSERT_EQ(t->DrawingOrder().size(), 3u);
  for (int k = 0; k < 3; ++k) {
    // The drawing order points at the very objects that Objects() holds and makes no copies of
    // them.
    EXPECT_EQ(t->DrawingOrder()[k], t->Objects()[k].get());
    // The place in the list decides: the rect comes second and gets 1, not the 7 written in it.
    EXPECT_EQ(t->Objects()[k]->GetDrawOrder(), k);
    EXPECT_EQ(t->Objects()[k]->GetObjectIndex(), k);
  }
  EXPECT_TRUE(t->Objects()[0]->IsLine());
  EXPECT_TRUE(t->Objects()[1]->IsRectangle());
  EXPECT_TRUE(t->Objects()[2]->IsPin());
}

// A "behavior" list that builds a plain CBehavior of its title, as the parts database's texts
// carry them.
class PlainBehaviorPE : public CParseElement {
 public:
  // Takes over the title and passes by any other property. The caller owns the new behaviour.
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override {
    auto* b = new CBehavior;
    ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
      if (p.name == "title") b->title = p.Text();
    });
    return b;
  }
};

TEST(PartTemplateBuilder, PropertiesSymbolAndBehaviours) {
  // Registering returns the factory that was there before. It is kept because the registry is
  // shared with code outside this test.
  const ElementFactory before = RegisterElementFactory(
      "CBehaviorPE", [] { return static_cast<CParseElement*>(new PlainBehaviorPE); });
  CCktDoc doc;
  // The names in the text differ from the fields they fill: devtitle goes to deviceName and
  // keyword to keywords, and DESCRIPTION is recognised in capitals. Three behaviours and a
  // primitive one follow, to show which of them the template keeps.
  std::unique_ptr<platform::ArchiveObject> built(BuildTemplateRoot(
      "(parttemplate (prop devtitle \"LM741\") (prop refRoot \"U\") (prop isDevice) "
      "(prop packagename \"DIP8\") (prop DESCRIPTION \"an amplifier\") (prop familyname \"Amps\") "
      "(prop m_eagleTitle \"741\") (prop keyword \"opamp\") (prop category \"Linear\") "
      "(prop manufacturer \"Acme\") "
      "(symboltemplate (prop title \"OPAMP\") (line)) "
      "(behavior (prop title \"first\")) (behavior (prop title \"second\")) "
      "(behavior (prop title \"third\")) (primitivebehavior (prop DeviceType \"RESISTOR\")))",
      &doc));
  // Put back right after the build and before the first ASSERT, since a failing ASSERT leaves the
  // test at once and would leave this test's factory registered.
  RegisterElementFactory("CBehaviorPE", before);
  auto* t = dynamic_cast<CPartTemplate*>(built.get());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetDocument(), &doc);
  EXPECT_EQ(t->deviceName, "LM741");
  EXPECT_EQ(t->refRoot, "U");
  // The property stands without a value, and its presence alone sets the flag.
  EXPECT_EQ(t->isDevice, 1);
  EXPECT_EQ(t->packageName, "DIP8");
  EXPECT_EQ(t->description, "an amplifier");
  EXPECT_EQ(t->familyName, "Amps");
  EXPECT_EQ(t->eagleTitle, "741");
  EXPECT_EQ(t->keywords, "opamp");
  EXPECT_EQ(t->category, "Linear");
  EXPECT_EQ(t->manufacturer, "Acme");
  ASSERT_TRUE(t->GetBehavior());
  EXPECT_EQ(t->GetBehavior()->title, "first");
  // The first behaviour also gives the template its model name.
  EXPECT_EQ(t->modelName, "first");
  ASSERT_TRUE(t->GetAltBehavior());
  // Behaviours after the first go to the alternative place, where a later one replaces an earlier
  // one, so "third" stands and "second" is gone. The primitive behaviour at the end does not
  // displace it.
  EXPECT_EQ(t->GetAltBehavior()->title, "third");
  ASSERT_TRUE(t->GetSymbol());
  EXPECT_EQ(t->GetSymbol()->GetName(), "OPAMP");
  // The symbol gets a link back to its template, and its title is taken over as symbolName.
  EXPECT_EQ(t->GetSymbol()->owner, t);
  EXPECT_EQ(t->symbolName, "OPAMP");
}

TEST(CategoryBuilder, AListKeepsItsCategories) {
  CCktDoc doc;
  std::unique_ptr<platform::ArchiveObject> built(
      BuildTemplateRoot("(categorylist (category (prop name \"Gates\") (prop id 12) (prop isParent 1)) "
                "(line (prop x1 0)))",
                &doc));
  auto* list = dynamic_cast<CMyObArray*>(built.get());
  ASSERT_TRUE(list);
  // The line in the list is not a category and is left out, so one element remains.
  ASSERT_EQ(list->GetSize(), 1);
  auto* category = dynamic_cast<CCategoryElement*>(list->GetAt(0));
  ASSERT_TRUE(category);
  EXPECT_EQ(category->category.name, "Gates");
  EXPECT_EQ(category->category.ID, 12);

  std::unique_ptr<platform::ArchiveObject> one(
      BuildTemplateRoot("(category (prop name \"Logic\") (prop id \"7x\"))", &doc));
  auto* single = dynamic_cast<CCategoryElement*>(one.get());
  ASSERT_TRUE(single);
  // The leading digits of "7x" are read and the rest is ignored.
  EXPECT_EQ(single->category.ID, 7);
  EXPECT_EQ(single->category.name, "Logic");
}

TEST(TemplateBuilders, AWholeCircuitTextWithTemplatesBuildsAndLeavesNothingBehind) {
  CCktDoc doc;
  // Three lists stand side by side, so the text goes through the document and not through
  // BuildTemplateRoot, which builds a single root.
  doc.BuildFromText(
      "(parttemplate (prop devtitle \"X\") (symboltemplate (prop title \"S\") (rect))) "
      "(categorylist (category (prop name \"Gates\") (prop id 12))) "
      "(symboltemplate (prop title \"T\") (symbolpin (prop name \"A\")))");
  // Templates and categories are not parts of the circuit, so building them must leave its part
  // list empty.
  EXPECT_TRUE(doc.parts.IsEmpty());
}

}  // namespace
}  // namespace skemora
