// The symbol record: a whole symbol written and read back, records of older format versions
// made by hand, records cut short, and the record as an object of class CSymbolTemplate.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TTextField.h"
#include "kettrin/KettrinArchiveClasses.h"
#include "kettrin/SymbolGraphics.h"
#include "kettrin/SymbolRecord.h"
#include "platform/Archive.h"

namespace kettrin {
namespace {

using glyfedx::CPin;
using glyfedx::CSymbolTemplate;
using glyfedx::Rect;
using glyfedx::TGraphicObject;

std::unique_ptr<CPin> PinAt(const char* name, int x, int y) {
  auto pin = std::make_unique<CPin>(x, y);
  pin->m_strName = name;
  return pin;
}

// A line, a pin, a text with its own font and a group holding a pin, with a hole at index 1
// and the drawing order turned round.
std::unique_ptr<CSymbolTemplate> RichSymbol() {
  auto symbol = std::make_unique<CSymbolTemplate>("NAND2");
  symbol->m_strDescription = "two-input nand";
  symbol->m_strCategory = "Digital:Gates";
  symbol->m_strAlternateSymbol = "NAND2_IEEE";
  symbol->m_bIsIEEE = 1;
  symbol->m_rect1 = {1, 2, 3, 4};
  symbol->m_rect2 = {-5, -6, 7, 8};
  symbol->m_nElementIndex = 9;
  symbol->AddObject(-1, std::make_unique<glyfedx::TLine>(0, 0, 64, 0));
  auto doomed = std::make_unique<glyfedx::TLine>(1, 1, 2, 2);
  // The plain pointer is kept because the ownership goes to the symbol in the next line, while
  // RemoveObject needs to be told which object to take out.
  TGraphicObject* hole = doomed.get();
  symbol->AddObject(-1, std::move(doomed));
  symbol->AddObject(-1, PinAt("A", 0, 32));
  auto text = std::make_unique<glyfedx::TTextField>(Rect{8, 8, 56, 24}, "[refName]");
  text->m_cf.logFont = std::make_unique<common::LogFont>();
  text->m_cf.logFont->height = -11;
  text->m_cf.logFont->faceName = "Arial";
  text->m_bUseCustomFont = 1;
  symbol->AddObject(-1, std::move(text));
  std::vector<std::unique_ptr<TGraphicObject>> members;
  members.push_back(PinAt("Y", 64, 16));
  symbol->AddObject(-1, std::make_unique<glyfedx::TGroupObject>(std::move(members)));
  // Done after all the objects are in, so the pin, the text and the group keep indices 2, 3 and 4
  // and slot 1 stays empty.
  symbol->RemoveObject(hole);
  // Drawn last first.
  for (std::size_t i = 0; i < symbol->m_ids.size(); ++i)
    if (symbol->m_ids[i]) symbol->m_ids[i]->SetDrawIndex(static_cast<int>(10 - i), false);
  // The draw indices are now 10, 8, 7 and 6 for slots 0, 2, 3 and 4, so the drawing order cannot
  // be mistaken for the order of the table.
  return symbol;
}

// Takes the symbol as non-const because writing first rebuilds its drawing order.
std::string Written(CSymbolTemplate& symbol) {
  platform::Archive out;
  SerializeSymbol(symbol, out);
  return out.Bytes();
}

TEST(SymbolRecordTest, AWrittenSymbolReadsBackWholeWithOwnersAndIndicesSetAgain) {
  auto source = RichSymbol();
  const std::string bytes = Written(*source);
  // 144 is 0x90, stored low byte first. The length 2 keeps the zero byte in the expected string.
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x90\x00", 2)) << "version 144 first";
  ASSERT_EQ(source->m_drawOrder.size(), 4u) << "rebuilt before writing";

  // Deliberately a wrong version. The read must replace it with the one in the record, or the
  // items that later versions added would be missed.
  SetArchiveFormatVersion(3);
  platform::Archive in(bytes, &KettrinArchiveClasses::Instance());
  CSymbolTemplate back;
  // Gives the target an object and a pin snapshot of its own. The read has to replace the object
  // but leave the snapshot alone.
  back.AddObject(-1, PinAt("SNAP", 0, 0));
  back.SavePinSnapshot();
  SerializeSymbol(back, in);
  ASSERT_EQ(back.m_pinCopies.size(), 1u) << "the pin snapshot is the store's, not the file's";
  EXPECT_EQ(back.m_pinCopies[0]->m_strName, "SNAP");
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(ArchiveFormatVersion(), kCurrentFormatVersion) << "the version read becomes the archive's";
  EXPECT_EQ(back.m_strName, "NAND2");
  EXPECT_EQ(back.m_strDescription, "two-input nand");
  EXPECT_EQ(back.m_strCategory, "Digital:Gates");
  EXPECT_EQ(back.m_strAlternateSymbol, "NAND2_IEEE");
  EXPECT_EQ(back.m_bIsIEEE, 1);
  EXPECT_EQ(back.m_rect1, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(back.m_rect2, (Rect{-5, -6, 7, 8}));
  EXPECT_EQ(back.m_nElementIndex, 9);
  // Counts the objects and not the slots: the table has five entries, one of them empty.
  EXPECT_EQ(back.m_nObjectCount, 4);
  ASSERT_EQ(back.m_ids.size(), 5u);
  EXPECT_EQ(back.m_ids[1], nullptr) << "the hole stays a hole";
  const short kinds[] = {glyfedx::kKindLine, 0, glyfedx::kKindPin, glyfedx::kKindTextField, glyfedx::kKindGroup};
  for (std::size_t i = 0; i < back.m_ids.size(); ++i) {
    if (!back.m_ids[i]) continue;
    EXPECT_EQ(back.m_ids[i]->GetKind(), kinds[i]);
    EXPECT_EQ(back.m_ids[i]->GetListIndex(), static_cast<int>(i));
    // The owner is not the source symbol but the one read into, so it has to be set again after
    // reading.
    EXPECT_EQ(back.m_ids[i]->m_pOwner, &back);
  }
  // The drawing order: the clones at the source's positions, pointing into the id table.
  ASSERT_EQ(back.m_drawOrder.size(), source->m_drawOrder.size());
  for (std::size_t i = 0; i < back.m_drawOrder.size(); ++i) {
    ASSERT_NE(back.m_drawOrder[i], nullptr);
    EXPECT_EQ(back.m_drawOrder[i]->GetListIndex(), source->m_drawOrder[i]->GetListIndex());
    // The drawing order must share the objects of the id table. Separate copies would have the
    // same list index but fail this comparison.
    EXPECT_EQ(back.m_ids[static_cast<std::size_t>(back.m_drawOrder[i]->GetListIndex())].get(), back.m_drawOrder[i]);
  }
  // The pin inside the group counts too, "A" plus "Y", and FindPin reaches it without regard to
  // case.
  EXPECT_EQ(back.GetPinCount(), 2);
  EXPECT_NE(back.FindPin("y"), nullptr);
  const auto& text = static_cast<const glyfedx::TTextField&>(*back.m_ids[3]);
  EXPECT_EQ(text.m_strText, "[refName]");
  ASSERT_NE(text.m_cf.logFont, nullptr);
  EXPECT_EQ(text.m_cf.logFont->height, -11);
}

// Each flag stands for a set of items that came in together, and says whether a record of that
// version has it.
struct OldRecord {
  std::uint16_t version;
  bool rects, ieeeAndAlternate, category;
};

// A record of the version as that version wrote it: one line, drawn once.
std::string HandMade(std::uint16_t version) {
  // Needed before the line is written, because the graphic's own record also depends on the format
  // version in force.
  SetArchiveFormatVersion(version);
  platform::Archive out;
  out.WriteWord(version);
  out.WriteLong(0);
  glyfedx::TLine line(0, 0, 32, 0);
  line.SetDrawIndex(0, false);
  {
    GraphicArchive graphics(out);
    graphics.WriteObjectArray({&line});
    // The same line again, now as the drawing order. It refers to an object already in the
    // archive, so the reader must end up with one object and not two.
    graphics.WriteObjectArray({&line});
  }
  out.WriteShort(1);
  out.WriteString("old description");
  out.WriteString("OLD");
  // The numbers of two rectangles: 10 to 40 go to m_rect1 and 50 to 80 to m_rect2.
  if (version > 4)
    for (int v : {10, 20, 30, 40, 50, 60, 70, 80}) out.WriteLong(v);
  if (version > 26) {
    out.WriteLong(1);
    out.WriteString("ALT");
  }
  if (version > 51) out.WriteString("Analog");
  return out.Bytes();
}

TEST(SymbolRecordTest, OlderRecordsReadOnlyTheItemsTheirVersionHas) {
  // The versions sit at the limits in HandMade: 4, 26 and 51 are the last ones without the next
  // set of items, and 52 is the first that has them all.
  const OldRecord cases[] = {{4, false, false, false}, {26, true, false, false}, {51, true, true, false},
                             {52, true, true, true}};
  for (const OldRecord& c : cases) {
    const std::string bytes = HandMade(c.version);
    // HandMade has left the old version in force, so it is set back here. The reader then has to
    // take the version from the record.
    SetArchiveFormatVersion(kCurrentFormatVersion);
    platform::Archive in(bytes, &KettrinArchiveClasses::Instance());
    CSymbolTemplate symbol;
    // Starting values that differ from those in the record. Where the version lacks an item, they
    // must still be there afterwards.
    symbol.m_rect1 = {9, 9, 9, 9};
    symbol.m_bIsIEEE = 0;
    symbol.m_strAlternateSymbol = "kept";
    symbol.m_strCategory = "kept";
    SerializeSymbol(symbol, in);
    EXPECT_EQ(in.BytesLeft(), 0u) << c.version;
    EXPECT_EQ(ArchiveFormatVersion(), c.version);
    EXPECT_EQ(symbol.m_strName, "OLD");
    EXPECT_EQ(symbol.m_strDescription, "old description");
    ASSERT_EQ(symbol.m_drawOrder.size(), 1u);
    EXPECT_EQ(symbol.m_drawOrder[0], symbol.m_ids[0].get());
    EXPECT_EQ(symbol.m_rect1, (c.rects ? Rect{10, 20, 30, 40} : Rect{9, 9, 9, 9})) << c.version;
    EXPECT_EQ(symbol.m_bIsIEEE, c.ieeeAndAlternate ? 1 : 0) << c.version;
    EXPECT_EQ(symbol.m_strAlternateSymbol, c.ieeeAndAlternate ? "ALT" : "kept") << c.version;
    EXPECT_EQ(symbol.m_strCategory, c.category ? "Analog" : "kept") << c.version;
  }
}

TEST(SymbolRecordTest, ARecordCutAnywhereFailsAndLeavesTheSymbolAsItWas) {
  auto source = RichSymbol();
  const std::string bytes = Written(*source);
  // Covers every length short of the full record, starting with an empty stream.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    platform::Archive in(bytes.substr(0, n), &KettrinArchiveClasses::Instance());
    CSymbolTemplate symbol("before");
    symbol.AddObject(-1, PinAt("KEEP", 0, 0));
    EXPECT_THROW(SerializeSymbol(symbol, in), platform::ArchiveError) << n;
    // A failed read must not leave a half-filled symbol: name, objects and pins are those from
    // before, wherever the record broke off.
    EXPECT_EQ(symbol.m_strName, "before");
    ASSERT_EQ(symbol.m_ids.size(), 1u);
    EXPECT_EQ(symbol.GetPin(0)->m_strName, "KEEP");
  }
}

TEST(SymbolRecordTest, ADrawingOrderNamingAnUnknownObjectFailsTheRead) {
  SetArchiveFormatVersion(kCurrentFormatVersion);
  platform::Archive out;
  out.WriteWord(kCurrentFormatVersion);
  out.WriteLong(0);
  // Only the first line goes into the object table. The second appears in the drawing order alone,
  // so it has no slot to point to.
  glyfedx::TLine held(0, 0, 1, 1), stray(2, 2, 3, 3);
  {
    GraphicArchive graphics(out);
    graphics.WriteObjectArray({&held});
    graphics.WriteObjectArray({&stray});
  }
  platform::Archive in(out.Bytes(), &KettrinArchiveClasses::Instance());
  CSymbolTemplate symbol;
  EXPECT_THROW(SerializeSymbol(symbol, in), platform::ArchiveError);
  // The line that was read properly must not stay behind either.
  EXPECT_TRUE(symbol.m_ids.empty());
}

TEST(SymbolRecordTest, TheSymbolObjectCarriesItsClassAndAnySchemaReads) {
  auto source = RichSymbol();
  platform::Archive out;
  WriteSymbolObject(out, *source);
  std::string bytes = out.Bytes();
  const std::size_t name = bytes.find("CSymbolTemplate");
  ASSERT_NE(name, std::string::npos);
  // Keeps name - 6 from wrapping below zero in the next line.
  ASSERT_GE(name, 6u);
  // The six bytes before the class name are the new-class mark FF FF, the schema 3 and the name's
  // length, 0x0F for the 15 letters of CSymbolTemplate, each as 16 bits with the low byte first.
  EXPECT_EQ(bytes.substr(name - 6, 6), std::string("\xFF\xFF\x03\x00\x0F\x00", 6)) << "new class, schema 3";
  // Four bytes before the name is the low byte of the schema, which goes from 3 to 2 here.
  bytes[name - 4] = 2;  // an older schema: the record's own version word governs
  platform::Archive in(bytes, &KettrinArchiveClasses::Instance());
  auto back = ReadSymbolObject(in);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_strName, "NAND2");
  EXPECT_EQ(back->GetPinCount(), 2);
  // Objects must belong to the symbol that is handed out, not to some temporary used during the
  // read.
  EXPECT_EQ(back->m_ids[0]->m_pOwner, back.get());

  platform::Archive none;
  // A null object can be written too, and it reads back as a null pointer instead of an error.
  none.WriteObject(nullptr);
  platform::Archive noneIn(none.Bytes(), &KettrinArchiveClasses::Instance());
  EXPECT_EQ(ReadSymbolObject(noneIn), nullptr);
}

TEST(SymbolRecordTest, TwoSymbolsInOneArchiveEachReadBackWhole) {
  auto first = RichSymbol();
  auto second = RichSymbol();
  second->m_strName = "NOR2";
  platform::Archive out;
  WriteSymbolObject(out, *first);
  WriteSymbolObject(out, *second);
  platform::Archive in(out.Bytes(), &KettrinArchiveClasses::Instance());
  // Symbols come back in the order they were written, each read starting where the one before it
  // stopped.
  auto backFirst = ReadSymbolObject(in);
  auto backSecond = ReadSymbolObject(in);
  ASSERT_NE(backFirst, nullptr);
  ASSERT_NE(backSecond, nullptr);
  EXPECT_EQ(backFirst->m_strName, "NAND2");
  EXPECT_EQ(backSecond->m_strName, "NOR2");
  EXPECT_EQ(backSecond->GetPinCount(), 2);
  // The second drawing order has to resolve against the second symbol's own objects, although the
  // first symbol's are in the same archive.
  EXPECT_EQ(backSecond->m_drawOrder.size(), 4u);
  EXPECT_EQ(in.BytesLeft(), 0u);
}

}  // namespace
}  // namespace kettrin
