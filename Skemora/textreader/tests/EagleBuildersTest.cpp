// The Eagle forms of "pin" and "text" on the part being imported: the part pins a pin adds and
// the placeholders a value text becomes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/GraphicElements.h"
#include "skemora/SymbolTextSettings.h"
#include "skemora/TTextField.h"

namespace {

using namespace skemora;

// Parses the text, builds the form at its root and hands it back as a T. An object of another
// class gives null, so the callers' check for a result also checks the class.
template <class T>
std::unique_ptr<T> BuildEagle(const std::string& text, CCktDoc* doc) {
  CParseTree tree;
  tree.ReadText(text);
  std::unique_ptr<platform::ArchiveObject> built(BuildEagleForm(*tree.Root(), doc, false));
  auto* typed = dynamic_cast<T*>(built.get());
  if (!typed) return nullptr;
  // Ownership moves only after the cast has succeeded; an object of the wrong class is still held
  // by built and freed on return.
  built.release();
  return std::unique_ptr<T>(typed);
}

// The part is owned here and the document only points to it as its current part, so TearDown
// clears that pointer before the members are destroyed.
class EagleBuilders : public ::testing::Test {
 protected:
  void SetUp() override {
    part = std::make_unique<CPart>();
    part->SetRefName("R1");
    part->m_parttitle = "RES";
    CBehavior* r = CreateBehaviorByType(4, "R1");
    ASSERT_NE(r, nullptr);
    r->RebuildValues();
    ASSERT_GT(r->values.size(), 1u);
    r->values[1]->SetText("10k");
    part->SetBehavior(r);
    doc.m_pCurrentPart = part.get();
    // Distinct face names let a field show which of the two settings its font came from.
    SymbolText().refNameFont.SetFaceName("RefFace");
    SymbolText().valueFont.SetFaceName("ValueFace");
  }
  void TearDown() override { doc.m_pCurrentPart = nullptr; }
  CCktDoc doc;
  std::unique_ptr<CPart> part;
};

TEST_F(EagleBuilders, APinAppendsAPartPinWithItsNamePadAndDirection) {
  auto pin = BuildEagle<CPin>(
      "(pin (prop name \"A\") (prop padname \"3\") (prop direction \"pas\") (prop length "
      "\"short\") (prop pos (point 100 200)))",
      &doc);
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->GetName(), "A");
  EXPECT_EQ(pin->GetRawLocation(), (CPoint{100, 200}));
  ASSERT_EQ(part->GetPartPinCount(), 1);
  const CMiniPartPin* partPin = part->GetPartPin(0);
  EXPECT_EQ(partPin->m_name, "A");
  EXPECT_EQ(partPin->m_eaglePadName, "3");
  EXPECT_EQ(partPin->m_type, "pas");
  EXPECT_EQ(partPin->m_part, part.get());
  EXPECT_EQ(partPin->GetListIndex(), 0);
}

TEST_F(EagleBuilders, ValueTextsBecomePlaceholdersAndTheirSizePicksTheFont) {
  struct Case {
    const char* value;
    const char* text;
    const char* face;
  };
  // Matching ignores letter case: "r1" finds the name R1 and "10K" the value 10k from SetUp. The
  // size is 40 in all four cases, so the face depends on what matched; "hello" matches nothing and
  // gets a font with an empty face name.
  const Case cases[] = {{"r1", "[refname]", "RefFace"},
                        {"RES", "[devname]", "RefFace"},
                        {"10K", "[resistance]", "ValueFace"},
                        {"hello", "hello", ""}};
  for (const Case& c : cases) {
    auto field = BuildEagle<TTextField>(
        std::string("(text (prop value \"") + c.value + "\") (prop size 40))", &doc);
    ASSERT_TRUE(field) << c.value;
    EXPECT_EQ(field->GetText(), c.text);
    // The display text keeps the spelling that was read, "r1" and not "R1", while the text itself
    // holds the placeholder.
    EXPECT_EQ(field->GetDisplayText(), c.value);
    ASSERT_TRUE(field->GetFontChoice().logFont);
    EXPECT_EQ(field->GetFontChoice().logFont->faceName, c.face) << c.value;
  }
}

TEST_F(EagleBuilders, WithoutACurrentPartBothAreReadAndChangeNothing) {
  doc.m_pCurrentPart = nullptr;
  auto pin = BuildEagle<CPin>("(pin (prop name \"A\") (prop padname \"3\"))", &doc);
  ASSERT_TRUE(pin);
  EXPECT_EQ(part->GetPartPinCount(), 0);
  // The value equals the part's name, yet without a current part it is neither replaced nor kept:
  // both texts stay empty.
  auto field = BuildEagle<TTextField>("(text (prop value \"R1\"))", &doc);
  ASSERT_TRUE(field);
  EXPECT_EQ(field->GetText(), "");
  EXPECT_EQ(field->GetDisplayText(), "");
}

}  // namespace
