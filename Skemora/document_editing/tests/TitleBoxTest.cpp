// The title box: its parameters taken from the bracketed names of its symbol's text fields,
// and a fresh title box for a document without a parts database.
#include "skemora/TitleBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/CTitleBox.h"
#include "skemora/CValue.h"
#include "skemora/PartsContext.h"
#include "skemora/TTextField.h"

namespace skemora {
namespace {

// Returns the names in definition order. The list is also empty when the part has no behaviour of
// this type or no definition, so an empty result does not tell these cases apart.
std::vector<std::string> ParamNames(const CPart& part) {
  std::vector<std::string> names;
  const auto* model = dynamic_cast<const CParamSubBehavior*>(part.GetBehavior());
  if (!model || !model->GetDefinition()) return names;
  for (const auto& p : model->GetDefinition()->params) names.push_back(p->name);
  return names;
}

// Stacks the fields downwards, each 20 high. The name the symbol was stored under is dropped, so
// callers use a title that is still free; a taken one could be numbered and the box would then
// find the older symbol.
void EnterSymbol(CCktDoc& doc, const std::string& title, const std::vector<std::string>& fields) {
  CSymbol symbol;
  symbol.SetTitle(title);
  int top = 0;
  for (const std::string& text : fields) {
    symbol.InsertGraphicObject(-1, new TTextField(0, top, 200, top + 20, text));
    top += 20;
  }
  std::string entered;
  doc.AddSymbol(symbol, entered);
}

TEST(TitleBoxTest, OnlyTheFirstBracketedNameOfEachFieldBecomesAParameter) {
  CCktDoc doc;
  EnterSymbol(doc, "Sheet", {"[title]", "Rev [rev] [sheets]", "[]", "plain"});
  CTitleBox box(&doc);
  box.m_symbolname = "Sheet";
  BuildParamsFromSymbol(box);
  // Of the four fields only two count: "[sheets]" is the second name in its field, "[]" is empty
  // and "plain" has no brackets.
  EXPECT_EQ(ParamNames(box), (std::vector<std::string>{"title", "rev"}));
  const auto* model = dynamic_cast<const CParamSubBehavior*>(box.GetBehavior());
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->values.size(), 2u);
  // Values and parameters run in parallel, so the second value must refer to parameter 1.
  EXPECT_EQ(model->values[1]->GetParamIndex(), 1);
  EXPECT_EQ(model->GetDefinition()->params[1]->arrayIndex, 1);
  EXPECT_EQ(model->GetDefinition()->params[0]->isInput, 1);
}

TEST(TitleBoxTest, ARebuildKeepsTheValueOfANameThatStaysAndStartsANewOneEmpty) {
  CCktDoc doc;
  EnterSymbol(doc, "Sheet", {"[title]"});
  CTitleBox box(&doc);
  box.m_symbolname = "Sheet";
  BuildParamsFromSymbol(box);
  auto* model = dynamic_cast<CParamSubBehavior*>(box.GetBehavior());
  ASSERT_NE(model, nullptr);
  model->values[0]->SetText("Amplifier");

  // The title moves from the first place to the second, which shows that values are carried over
  // by name and not by position.
  EnterSymbol(doc, "Sheet2", {"[designer]", "[title]"});
  box.m_symbolname = "Sheet2";
  BuildParamsFromSymbol(box);
  EXPECT_EQ(ParamNames(box), (std::vector<std::string>{"designer", "title"}));
  // Fetched again because the rebuild may have given the box another behaviour, which would leave
  // the earlier pointer stale.
  model = dynamic_cast<CParamSubBehavior*>(box.GetBehavior());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->values[0]->GetText(), "");
  EXPECT_EQ(model->values[1]->GetText(), "Amplifier");
  EXPECT_EQ(model->values[1]->GetParamIndex(), 1);
}

TEST(TitleBoxTest, WithoutADatabaseTheBoxTakesTheDefaultSymbolAtTheOrigin) {
  // With no application symbol to draw on, the set-up has to fall back to the default one.
  Parts().applicationSymbol = nullptr;
  CCktDoc doc;
  SetupTitleBox(doc);
  ASSERT_NE(doc.m_pTitleBox, nullptr);
  EXPECT_TRUE(doc.m_pTitleBox->IsTitleBox());
  // The document's setting and the box's symbol name differ in letter case. Table lookups are
  // case-sensitive, so the two spellings are not interchangeable.
  EXPECT_EQ(doc.m_strTitleBoxSymbol, "title box");
  EXPECT_EQ(doc.m_pTitleBox->m_symbolname, "Title Box");
  EXPECT_EQ(doc.m_pTitleBox->position.x, 0);
  EXPECT_EQ(doc.m_pTitleBox->position.y, 0);
  EXPECT_EQ(ParamNames(*doc.m_pTitleBox), std::vector<std::string>{"title"});
  CSymbol drawn;
  ASSERT_TRUE(doc.m_pTitleBox->LoadSymbol(drawn));

  // A second set-up replaces the box; the default symbol keeps its one entry.
  const std::size_t symbols = doc.m_symbols.size();
  SetupTitleBox(doc);
  EXPECT_EQ(doc.m_symbols.size(), symbols);
  EXPECT_EQ(doc.m_pTitleBox->m_symbolname, "Title Box");
  // The title box is not one of the circuit's parts.
  for (const CElementInList* e : doc.parts.Slots()) EXPECT_EQ(e, nullptr);
}

}  // namespace
}  // namespace skemora
