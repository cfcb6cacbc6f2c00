// The text fields of the legacy graphs: their records at both version gates, copies and the
// class made by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Archive.h"
#include "skemora/CTextField.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

// Written directly behind each record. Reading it back shows that Serialize stopped exactly at the
// end of its record; one field too many or too few would give another value here.
constexpr std::uint32_t kSentinel = 0x5EA7C0DE;

// The versions live in the shared Context(), and the tests below change them. The fixture keeps
// the values found before each test and puts them back, so that no version leaks into another
// test.
class GraphTextField : public ::testing::Test {
 protected:
  void SetUp() override {
    read_ = Context().fileVersionRead;
    written_ = Context().fileVersionWritten;
  }
  void TearDown() override {
    Context().fileVersionRead = read_;
    Context().fileVersionWritten = written_;
  }

 private:
  int read_ = 0;
  int written_ = 0;
};

// A record as an old file lays it out: the rectangle's record (written by the rectangle
// itself), then the field's own bytes written here by hand, then the sentinel.
std::string HandRecord(int version) {
  platform::Archive ar;
  // These corners differ from the four numbers written next, so the test can tell which of the two
  // copies the field takes for its frame.
  TRectangle box(1, 2, 30, 40);
  box.Serialize(ar);
  for (std::int32_t v : {10, 20, 300, 400}) ar.WriteLong(v);
  ar.WriteString("Vout");
  ar.WriteLong(7);
  // The longer part begins at version 118; 117 still has the short record.
  if (version > 117) {
    ar.WriteDouble(2.5);  // the second number comes first
    ar.WriteDouble(1.5);
    ar.WriteLong(11);
    ar.WriteLong(12);
    // A second value for the flag. From 118 on it replaces the 7 written above, so the test
    // expects 9 there and 7 below.
    ar.WriteLong(9);
    ar.WriteString("second");
  }
  ar.WriteDword(kSentinel);
  return ar.Bytes();
}

TEST_F(GraphTextField, RecordAtEachVersionGate) {
  // 117 and 118 stand on the two sides of the gate. Below it the extra members must keep their
  // starting values, empty text and zeros.
  const struct {
    int version;
    std::int32_t flag;
    const char* secondText;
    double number1, number2;
    std::int32_t stored1, stored2;
  } cases[] = {
      {100, 7, "", 0, 0, 0, 0},
      {117, 7, "", 0, 0, 0, 0},
      {118, 9, "second", 1.5, 2.5, 11, 12},
      {161, 9, "second", 1.5, 2.5, 11, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    Context().fileVersionRead = c.version;
    platform::Archive in(HandRecord(c.version));
    // A new field for each version, so that values read at one version cannot hide a member that
    // the next one fails to read.
    CTextField field;
    field.Serialize(in);
    EXPECT_EQ(in.ReadDword(), kSentinel);
    EXPECT_EQ(field.GetFrame(), (CRect{10, 20, 300, 400}));  // the second copy counts
    // Only the frame is replaced by the second copy. The first point still comes from the
    // rectangle's own record.
    EXPECT_EQ(field.GetPoint1(), (CPoint{1, 2}));
    EXPECT_EQ(field.text, "Vout");
    EXPECT_EQ(field.flag, c.flag);
    EXPECT_EQ(field.secondText, c.secondText);
    EXPECT_EQ(field.number1, c.number1);
    EXPECT_EQ(field.number2, c.number2);
    EXPECT_EQ(field.stored1, c.stored1);
    EXPECT_EQ(field.stored2, c.stored2);
    EXPECT_EQ(field.GetFontChoice().logFont, nullptr);
  }
}

// Gives each member a value other than its starting one, so that a member lost in a record or a
// copy shows up in the comparison.
CTextField FilledField() {
  CTextField field;
  field.SetBounds(CRect{5, 6, 70, 80});
  field.SetPoint1(5, 6);
  field.SetPoint2(70, 80);
  field.SetColor(0x00FF00);
  field.flag = 3;
  field.text = "Gain";
  field.secondText = "dB";
  field.number1 = -1.25;
  field.number2 = 1e9;
  field.stored1 = -4;
  field.stored2 = 44;
  field.extra1 = 1;
  field.extra2 = 2;
  field.extra3 = 3;
  auto font = std::make_unique<common::LogFont>();
  font->height = -13;
  font->SetFaceName("Courier");
  // The field owns its font through a unique_ptr. A copy therefore has to make a new LogFont,
  // which the clone test checks.
  field.fontChoice.logFont = std::move(font);
  field.fontChoice.pointSize = 100;
  field.fontChoice.style = "Bold";
  return field;
}

TEST_F(GraphTextField, StoreReadsBackAtEachVersionWithoutTheFontChoice) {
  CTextField source = FilledField();
  for (int version : {117, 118, 161}) {
    SCOPED_TRACE(version);
    const bool full = version >= 118;
    Context().fileVersionWritten = version;
    platform::Archive out;
    source.Serialize(out);
    out.WriteDword(kSentinel);
    // The record holds no version of its own; the reader goes by Context(). Both versions must
    // agree, or the read would expect the 118 members in a 117 record, or leave them unread.
    Context().fileVersionRead = version;
    platform::Archive in(out.Bytes());
    CTextField back;
    back.Serialize(in);
    EXPECT_EQ(in.ReadDword(), kSentinel);
    // This holds at 117 too, where the second text, both numbers and both stored values are lost.
    // IsEqual therefore does not compare them, nor the extras and the font choice, and each is
    // checked separately below.
    EXPECT_TRUE(back.IsEqual(source));
    EXPECT_EQ(back.GetFrame(), source.GetFrame());
    EXPECT_EQ(back.GetColor(), source.GetColor());
    EXPECT_EQ(back.text, "Gain");
    EXPECT_EQ(back.flag, 3);
    EXPECT_EQ(back.secondText, full ? "dB" : "");
    EXPECT_EQ(back.number1, full ? -1.25 : 0.0);
    EXPECT_EQ(back.number2, full ? 1e9 : 0.0);
    EXPECT_EQ(back.stored1, full ? -4 : 0);
    EXPECT_EQ(back.stored2, full ? 44 : 0);
    // Copied only, never stored.
    EXPECT_EQ(back.extra1, 0);
    EXPECT_EQ(back.extra3, 0);
    EXPECT_EQ(back.GetFontChoice().logFont, nullptr);
    EXPECT_EQ(back.GetFontChoice().pointSize, 0);
  }
}

TEST_F(GraphTextField, CloneOwnsItsOwnFont) {
  CTextField source = FilledField();
  source.SetSymbolName("graph");
  // The clone belongs to the caller and is deleted further down, before the source is looked at
  // again.
  auto* clone = dynamic_cast<CTextField*>(source.Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->IsEqual(source));
  EXPECT_EQ(clone->GetSymbolName(), "graph");
  EXPECT_EQ(clone->GetFrame(), source.GetFrame());
  EXPECT_EQ(clone->text, "Gain");
  EXPECT_EQ(clone->secondText, "dB");
  EXPECT_EQ(clone->flag, 3);
  EXPECT_EQ(clone->number2, 1e9);
  EXPECT_EQ(clone->stored2, 44);
  EXPECT_EQ(clone->extra1, 1);
  EXPECT_EQ(clone->extra2, 2);
  EXPECT_EQ(clone->extra3, 3);
  ASSERT_NE(clone->GetFontChoice().logFont, nullptr);
  // Another address with equal contents: the font was copied, not shared.
  EXPECT_NE(clone->GetFontChoice().logFont.get(), source.GetFontChoice().logFont.get());
  EXPECT_EQ(*clone->GetFontChoice().logFont, *source.GetFontChoice().logFont);
  EXPECT_EQ(clone->GetFontChoice().style, "Bold");
  // Change the clone's font, then delete the clone. With a shared font the source would now show
  // the other face name or point to freed memory.
  clone->GetFontChoice().logFont->SetFaceName("Other");
  delete clone;
  ASSERT_NE(source.GetFontChoice().logFont, nullptr);
  EXPECT_EQ(source.GetFontChoice().logFont->faceName, "Courier");
  EXPECT_EQ(source.GetFontChoice().logFont->height, -13);

  // A source without a font of its own gives a copy without one.
  CTextField plain;
  // The copy constructor must cope with a null font and not try to copy what it points to.
  const CTextField copy(plain);
  EXPECT_EQ(copy.GetFontChoice().logFont, nullptr);
}

TEST_F(GraphTextField, MadeByItsClassNameAsAShapeOfType5) {
  const platform::ArchiveClass* cls = ClassRegistry::Instance().FindClass("CTextField");
  ASSERT_NE(cls, nullptr);
  // A class can be registered without a way to create it, so the function is checked before the
  // call.
  ASSERT_NE(cls->create, nullptr);
  std::unique_ptr<platform::ArchiveObject> object(cls->create());
  auto* field = dynamic_cast<CTextField*>(object.get());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetShapeType(), kShapeTextField);
  // The number is checked besides the constant, so that renumbering the constant fails here.
  EXPECT_EQ(field->GetShapeType(), 5);
  EXPECT_TRUE(field->IsRectangle());
  EXPECT_FALSE(field->IsTextField());  // not a symbol's text field
  // A new field starts with flag 1, which differs from the 3, 7 and 9 used above, so a flag that
  // was never read would be noticed.
  EXPECT_EQ(field->flag, 1);
  // Asks the registry's own record of base classes, which is kept separately from the C++
  // inheritance that dynamic_cast uses.
  EXPECT_TRUE(cls->IsDerivedFrom(TRectangle::StaticClass()));
}

}  // namespace
}  // namespace skemora
