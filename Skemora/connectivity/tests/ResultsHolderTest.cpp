// The legacy results holder read from hand-built blocks, each followed by a sentinel word.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ResultsHolderBlock.h"
#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/CValue.h"
#include "skemora/CMyObArray.h"
#include "skemora/CTextField.h"
#include "skemora/ClassRegistry.h"
#include "skemora/HeldList.h"
#include "skemora/ModelContext.h"
#include "skemora/TSignal.h"
#include "skemora/connectivity/CGraphDoc.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using namespace resultstest;

constexpr std::uint32_t kHolderSentinel = 0x5EA7C0DE;

// Reads the block with a fresh holder; the word after it.
std::uint32_t ReadBlock(const std::string& bytes, CGraphDoc& doc) {
  platform::Archive ar(bytes, &ClassRegistry::Instance());
  doc.Serialize(ar);
  return ar.ReadDword();
}

TEST(ResultsHolder, EveryVersionGateReadsItsBlockExactly) {
  for (int v : {10,  44,  49,  61,  65,  91,  92,  94,  96,  100,
                101, 102, 108, 109, 114, 115, 117, 118, 121, 500}) {
    SCOPED_TRACE(v);
    Messages().Clear();
    Context().abortOpen = false;
    CGraphDoc doc;
    EXPECT_EQ(ReadBlock(Block(v), doc), kHolderSentinel);
    EXPECT_EQ(Context().fileVersionRead, v);
    EXPECT_FALSE(Context().abortOpen);
    EXPECT_TRUE(Messages().messages.empty());
    EXPECT_EQ(doc.r3, 3.5);
    EXPECT_EQ(doc.w7, 7);
  }
}

TEST(ResultsHolder, FieldsLandWhereTheirVersionPutsThem) {
  CGraphDoc old;
  ReadBlock(Block(70), old);
  EXPECT_TRUE(old.w1);
  EXPECT_EQ(old.w2, -7);
  EXPECT_EQ(old.fonts[3].height, -50);  // the group of five is stored 1, 2, 3, 5, 4
  EXPECT_EQ(old.colours[3], 5u);
  CGraphDoc later;
  ReadBlock(Block(71), later);
  EXPECT_FALSE(later.w1);

  CGraphDoc full;
  BlockOptions o;
  o.d8 = 5;
  ASSERT_EQ(ReadBlock(Block(121, o), full), kHolderSentinel);
  EXPECT_EQ(full.w2, 20);
  EXPECT_EQ(full.w3, 30);
  EXPECT_EQ(full.w4, 40);
  EXPECT_EQ(full.d[8], 0u);
  EXPECT_EQ(full.t3, "t3");
  EXPECT_EQ(full.colour6, full.colour6Copy);
  EXPECT_EQ(full.colour6, 6u << 8);
  EXPECT_EQ(full.colour7, 7u << 16);
  EXPECT_EQ(full.furtherFonts[1].height, -80);
  EXPECT_EQ(full.d[15], 14u);  // D13, D15, D14, D16 in that order
  EXPECT_DOUBLE_EQ(full.values[3].GetDouble(), 3.25);
  EXPECT_EQ(full.w12, 12);
}

TEST(ResultsHolder, VersionOutsideTheRangeAsksAndNoAbandonsTheOpen) {
  for (int v : {9, 501, -1}) {
    SCOPED_TRACE(v);
    const std::string bytes = Block(v);
    Messages().Clear();
    Context().abortOpen = false;
    Messages().Script({platform::Answer::No});
    {
      CGraphDoc doc;
      platform::Archive ar(bytes, &ClassRegistry::Instance());
      doc.Serialize(ar);
      EXPECT_EQ(ar.Position(), 2u);
      EXPECT_TRUE(Context().abortOpen);
      EXPECT_EQ(Context().currentResults, nullptr);
    }
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().Last().text, kResultsVersionQuestion);

    Messages().Clear();
    Context().abortOpen = false;
    Messages().Script({platform::Answer::Yes});
    CGraphDoc doc;
    EXPECT_EQ(ReadBlock(bytes, doc), kHolderSentinel);
    EXPECT_FALSE(Context().abortOpen);
  }
  // A word 0xFFFF is the version -1.
  platform::Archive ar;
  ar.WriteWord(0xFFFF);
  Messages().Script({platform::Answer::No});
  CGraphDoc doc;
  platform::Archive in(ar.Bytes());
  doc.Serialize(in);
  EXPECT_EQ(Context().fileVersionRead, -1);
  EXPECT_TRUE(Messages().Contains("seems incorrect"));
}

TEST(ResultsHolder, ResultsObjectBefore94AndObjectArrayFrom94) {
  // 93: the null results reference after the version, no W8 and no array; 94 the reverse.
  const std::string at93 = Block(93), at94 = Block(94);
  EXPECT_EQ(at93.size() + 2, at94.size());
  CGraphDoc a, b;
  EXPECT_EQ(ReadBlock(at93, a), kHolderSentinel);
  EXPECT_EQ(ReadBlock(at94, b), kHolderSentinel);
  EXPECT_EQ(b.w8, 8);
  EXPECT_EQ(a.w8, 0);
}

TEST(ResultsHolder, GraphKindFromTheKindFlags) {
  const struct {
    std::array<std::int32_t, 4> flags;
    int kind;
  } cases[] = {{{0, 2, 0, 0}, 3}, {{1, 1, 0, 0}, 0}, {{0, 0, 0, 1}, 1},
               {{1, 0, 0, 0}, 4}, {{0, 0, 1, 0}, 2}, {{0, 0, 0, 0}, 0}};
  for (const auto& c : cases) {
    BlockOptions o;
    o.kindFlags = c.flags;
    CGraphDoc doc;
    ASSERT_EQ(ReadBlock(Block(118, o), doc), kHolderSentinel);
    EXPECT_EQ(doc.graphKind, c.kind) << c.flags[0] << c.flags[1] << c.flags[2] << c.flags[3];
  }
}

TEST(ResultsHolder, ExtensionReadersReadAtTheirVersions) {
  platform::Archive out;
  for (int i = 0; i < 20; ++i) out.WriteWord(static_cast<std::uint16_t>(i + 1));
  const struct {
    int version;
    std::size_t ext128, ext140, ext150;
  } cases[] = {{127, 0, 0, 0},  {128, 18, 0, 0}, {140, 18, 8, 0},  {150, 18, 8, 0},
               {151, 18, 8, 4}, {152, 18, 8, 4}, {153, 18, 8, 10}, {161, 18, 8, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    Context().fileVersionRead = c.version;
    CGraphDoc doc;
    platform::Archive ar(out.Bytes());
    doc.ReadExtension128(ar);
    EXPECT_EQ(ar.Position(), c.ext128);
    doc.ReadExtension140(ar);
    EXPECT_EQ(ar.Position(), c.ext128 + c.ext140);
    doc.ReadExtension150(ar);
    EXPECT_EQ(ar.Position(), c.ext128 + c.ext140 + c.ext150);
  }
}

TEST(ResultsHolder, BlockCutInsideTheLateFieldsShowsTheCrashAndAbandonsTheOpen) {
  const std::string bytes = Block(121);
  // Cut a few bytes into step 16 (just after the colour C6 of step 15).
  const std::string before109 = Block(108);
  const std::size_t cut = before109.size() - 4 + 6;  // D7 and half of D8
  CGraphDoc doc;
  platform::Archive ar(bytes.substr(0, cut), &ClassRegistry::Instance());
  doc.Serialize(ar);
  EXPECT_TRUE(Context().abortOpen);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kResultsCrashMessage});
}

TEST(ResultsHolder, EveryPrefixReadsWholeOrShowsTheCrashOnce) {
  BlockOptions o;
  o.kindFlags = {0, 2, 0, 0};
  const std::string bytes = Block(121, o);
  const std::string block = bytes.substr(0, bytes.size() - 4);
  for (std::size_t n = 0; n <= block.size(); ++n) {
    Messages().Clear();
    Context().abortOpen = false;
    CGraphDoc doc;
    platform::Archive ar(block.substr(0, n), &ClassRegistry::Instance());
    doc.Serialize(ar);
    if (n == block.size()) {
      EXPECT_FALSE(Context().abortOpen);
      EXPECT_TRUE(Messages().messages.empty());
      EXPECT_EQ(doc.graphKind, 3);
    } else {
      EXPECT_TRUE(Context().abortOpen) << n;
      ASSERT_EQ(Messages().messages.size(), 1u) << n;
      EXPECT_EQ(Messages().Last().text, kResultsCrashMessage);
    }
  }
}

TEST(ResultsHolder, ReadAsAnObjectOfItsClassAndReleasedByUseCount) {
  platform::Archive ar;
  ar.WriteWord(0xFFFF);  // a new class
  ar.WriteWord(17);
  ar.WriteWord(9);
  ar.WriteBytes("CGraphDoc");
  std::string bytes = ar.Bytes() + Block(118);
  platform::Archive in(bytes, &ClassRegistry::Instance());
  CGraphDoc* doc = ReadObjectOf<CGraphDoc>(in);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(in.ReadDword(), kHolderSentinel);
  EXPECT_EQ(Context().lastResultsHolder, doc);
  EXPECT_EQ(doc->GetRefCount(), 0);
  doc->AddRef();
  doc->AddRef();
  doc->Release();
  EXPECT_EQ(doc->GetRefCount(), 1);
  doc->Release();  // below 2: deleted
  EXPECT_EQ(Context().lastResultsHolder, nullptr);
}

TEST(ResultsHolder, ObjectsOfClassesThisControlCannotMakeAreABrokenBlock) {
  // A results object reference before 94, and the same class in a text-field list at 118.
  for (int v : {60, 118}) {
    SCOPED_TRACE(v);
    std::string block = Block(v);
    platform::Archive obj;
    obj.WriteWord(0xFFFF);
    obj.WriteWord(17);
    const std::string name = "CSimulationResult";
    obj.WriteWord(static_cast<std::uint16_t>(name.size()));
    obj.WriteBytes(name);
    if (v < 94) {
      block = block.substr(0, 2) + obj.Bytes() + block.substr(4);
    } else {
      // The first list's count becomes 1, followed by the object.
      const std::size_t lists = block.size() - 4 - 6;
      block = block.substr(0, lists) + std::string("\x01\x00", 2) + obj.Bytes() +
              block.substr(lists + 2);
    }
    Messages().Clear();
    Context().abortOpen = false;
    CGraphDoc doc;
    platform::Archive ar(block, &ClassRegistry::Instance());
    doc.Serialize(ar);
    EXPECT_TRUE(Context().abortOpen);
    EXPECT_TRUE(Messages().Contains(kResultsCrashMessage));
  }
}

TEST(ResultsHolder, TextFieldListsHoldTheirFields) {
  auto field = [](const char* text, int left) {
    auto* f = new CTextField;
    f->SetBounds(CRect{left, 10, left + 100, 30});
    f->text = text;
    f->secondText = std::string(text) + "2";
    f->flag = 4;
    return f;
  };
  std::unique_ptr<CTextField> a(field("first", 1)), b(field("second", 2)), c(field("third", 3));
  BlockOptions o;
  o.textFields = {{{a.get(), b.get()}, {}, {c.get()}}};
  const std::string bytes = Block(118, o);
  Messages().Clear();
  Context().abortOpen = false;
  CGraphDoc doc;
  EXPECT_EQ(ReadBlock(bytes, doc), kHolderSentinel);
  EXPECT_FALSE(Context().abortOpen);
  EXPECT_TRUE(Messages().messages.empty());
  ASSERT_EQ(doc.textFields[0].size(), 2u);
  EXPECT_TRUE(doc.textFields[1].empty());
  ASSERT_EQ(doc.textFields[2].size(), 1u);
  const struct {
    const CTextField* field;
    const char* text;
    int left;
  } cases[] = {{doc.textFields[0][0], "first", 1},
               {doc.textFields[0][1], "second", 2},
               {doc.textFields[2][0], "third", 3}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(k.field->text, k.text);
    EXPECT_EQ(k.field->secondText, std::string(k.text) + "2");
    EXPECT_EQ(k.field->flag, 4);
    EXPECT_EQ(k.field->GetFrame(), (CRect{k.left, 10, k.left + 100, 30}));
    EXPECT_EQ(k.field->GetShapeType(), 5);
  }
}

// Damaged holder blocks whose plot lists name a holder being read: the holder itself, or two
// holders naming each other. The open is abandoned and each holder is freed once.
TEST(ResultsHolder, AHolderNamedInAPlotListBelowItselfIsFreedOnce) {
  for (const char* file :
       {"holder-in-its-own-plot-list.bin", "holders-in-each-others-plot-lists.bin"}) {
    std::ifstream in(platform::testing::DataPath(file), std::ios::binary);
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(data.size(), 2u) << file;
    Context().fileVersionRead = static_cast<unsigned char>(data[0]);
    platform::Archive ar(data.substr(2), &ClassRegistry::Instance());
    Context().abortOpen = false;
    std::unique_ptr<platform::ArchiveObject> object(ar.ReadObject());
    EXPECT_NE(dynamic_cast<CGraphDoc*>(object.get()), nullptr) << file;
    EXPECT_TRUE(Context().abortOpen) << file;
    object.reset();
  }
}

// A damaged list of holders whose second names itself in the plot list of a holder read inside
// its own record: the read fails and every holder is freed (the last one made leaves no trace).
TEST(ResultsHolder, AListNamingAHolderInsideItsOwnRecordFreesEveryHolder) {
  std::ifstream in(platform::testing::DataPath("holder-named-inside-its-own-record.bin"),
                   std::ios::binary);
  const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(data.size(), 2u);
  Context().fileVersionRead = static_cast<unsigned char>(data[0]);
  {
    platform::Archive ar(data.substr(2), &ClassRegistry::Instance());
    CMyObArray list;
    EXPECT_THROW(list.Serialize(ar), platform::ArchiveError);
    EXPECT_NE(Context().lastResultsHolder, nullptr);
  }
  EXPECT_EQ(Context().lastResultsHolder, nullptr);
}

// A damaged list whose holder keeps an object of its object array that the list names again:
// the list is refused, and the object is freed once, by the holder.
TEST(ResultsHolder, AnObjectOfAHoldersArrayNamedAgainInTheListIsRefused) {
  std::ifstream in(platform::testing::DataPath("holder-object-named-again-in-a-list.bin"),
                   std::ios::binary);
  const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(data.size(), 2u);
  Context().fileVersionRead = static_cast<unsigned char>(data[0]);
  platform::Archive ar(data.substr(2), &ClassRegistry::Instance());
  CMyObArray list;
  EXPECT_THROW(list.Serialize(ar), platform::ArchiveError);
}

// A damaged list (a fuzz input) holding a results holder and a signal that names that holder
// as its source, read as the readers read lists, whole and cut at every length. A signal cut
// short lets its share of the holder go: the holder, already in the list, must not be freed
// under the list by that; every element the list holds keeps the list's use, and a holder a
// signal shares the share too.
TEST(ResultsHolder, AListKeepsEveryElementItReadAlsoWhenALaterRecordLetsGoOfIt) {
  std::ifstream in(platform::testing::DataPath("list-with-a-signal-sharing-a-holder.bin"),
                   std::ios::binary);
  const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(data.size(), 2u);
  const std::string whole = data.substr(2);
  int shared = 0;
  for (std::size_t cut = 1; cut <= whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    Context().fileVersionRead = static_cast<unsigned char>(data[0]);
    platform::Archive ar(whole.substr(0, cut), &ClassRegistry::Instance());
    CMyObArray list;
    try {
      ReadHeldList(ar, list);
    } catch (const platform::ArchiveError&) {
    }
    for (CElementInList* e : list.Slots()) {
      if (!e) continue;
      EXPECT_GE(e->GetRefCount(), 1);
      const auto* signal = dynamic_cast<const TSignal*>(e);
      const auto* holder = signal ? dynamic_cast<const CGraphDoc*>(signal->source) : nullptr;
      if (!holder) continue;
      ++shared;
      EXPECT_EQ(holder->GetRefCount(), 2);
    }
  }
  EXPECT_GT(shared, 0);
}

}  // namespace
}  // namespace skemora
