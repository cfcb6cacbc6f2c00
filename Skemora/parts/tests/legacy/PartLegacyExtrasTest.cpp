// The pieces a legacy file keeps of each part after the part records, read from the test
// writer's fixtures: the package piece, the extras piece and the extension records of versions
// 148 and 153.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LegacyRecordSupport.h"
#include "PartRecordWriter.h"
#include "skemora/CLetter.h"
#include "skemora/CPackage.h"
#include "skemora/CPart.h"

namespace skemora {
namespace {

using namespace legacytest;

// Checks how CPart reads the pieces that follow its main record: the package, the extras and the
// display choices. Each test writes a piece by hand, sets Context().fileVersionRead to the version
// it was written for, and reads it into a CPart whose starting values decide or reveal the result.
// A sentinel after the piece shows that the reader consumed exactly its bytes. The extras can
// refer back to a label, which must then be read from the same archive first.
void WritePackageRecord(platform::Archive& ar, const std::string& name) {
  ar.WriteLong(0);  // list index
  ar.WriteLong(5);
  ar.WriteString(name);
  ar.WriteString("package of " + name);
  ar.WriteLong(2);  // symbol id
  ar.WriteLong(0);  // no aliases
}

TEST(PartPieces, ThePackagePieceReadsThePackageSectionAndLetter) {
  struct Case {
    int v;
    std::int16_t first, second;
    std::int32_t partsPerPkg;
    const char* package;
    const char* refname;
  };
  // A marker of 0 means a package record follows. Below 92 there is a second marker, and in the
  // first case its package, SECOND, is the one kept; the 7s are never written. The letter joins
  // the name only for more than one part per package, so U3 becomes U3C at 91 and 120, but at 131
  // the name stays U3.
  for (const Case& c : {Case{91, 1, 0, 2, "SECOND", "U3C"}, Case{91, 0, 1, 1, "FIRST", "U3"},
                        Case{120, 0, 7, 2, "FIRST", "U3C"}, Case{131, 0, 7, 2, "FIRST", "U3"},
                        Case{131, 4, 7, 2, nullptr, "U3"}}) {
    SCOPED_TRACE(c.v);
    platform::Archive w;
    w.WriteShort(c.first);
    if (c.first == 0) WritePackageRecord(w, "FIRST");
    if (c.v < 92) {
      w.WriteShort(c.second);
      if (c.second == 0) WritePackageRecord(w, "SECOND");
    }
    w.WriteLong(99);
    w.WriteLong(2);
    w.WriteString("C");
    w.WriteDword(kSentinel);
    Context().fileVersionRead = c.v;
    CPart part;
    // Set before reading, because the reader uses both to decide on the letter.
    part.SetRefName("U3");
    part.m_partsPerPkg = c.partsPerPkg;
    platform::Archive in(w.Bytes(), &ClassRegistry::Instance());
    part.ReadLegacyPackagePiece(in);
    EXPECT_EQ(in.ReadDword(), kSentinel);
    auto* package = dynamic_cast<CPackage*>(part.m_package);
    if (c.package) {
      ASSERT_NE(package, nullptr);
      EXPECT_EQ(package->m_name, c.package);
    } else {
      EXPECT_EQ(package, nullptr);
    }
    EXPECT_EQ(part.m_section, 2);
    EXPECT_EQ(part.m_sectionLetter, "C");
    EXPECT_EQ(part.GetRefName(), c.refname);
  }
}

// Key A comes twice in forward. The later pair wins, so the map ends with two entries and A gives
// D3.
struct ExtrasFields {
  bool alternate = true;
  std::vector<std::pair<std::string, std::string>> forward = {{"A", "D1"}, {"B", "D2"},
                                                              {"A", "D3"}};
  std::vector<std::pair<std::string, std::string>> back = {{"D1", "A"}};
};

// The extras piece after a label record (read first, from 144) as the part's label.
std::string ExtrasFixture(int v, const ExtrasFields& f) {
  FixtureWriter w;
  platform::Archive& ar = w.ar;
  std::uint32_t label = 0;
  // The label has to be the first object, so that the reference at the end of the piece can point
  // back to it.
  if (v > 143) {
    label = w.NewObject("CLetter");
    ar.WriteLong(0);
    ar.WriteString("power");
    // The four bounds and the visible flag.
    for (int k = 0; k < 5; ++k) ar.WriteLong(k);
    ar.WriteLong(-1);
    ar.WriteString("Arial");
    for (int k = 0; k < 5; ++k) ar.WriteLong(0);
    for (int k = 0; k < 8; ++k) ar.WriteByte(0);
    ar.WriteString("Arial");
    ar.WriteShort(1);
    ar.WriteDword(0);
  }
  w.Null();        // no package instance
  ar.WriteCount(0);  // no part pins
  ar.WriteString("LIBPART");
  if (v > 134) ar.WriteString("device title");
  // Without an alternate behaviour a null object stands here and no pair lists follow.
  if (v > 135) {
    if (f.alternate) {
      w.NewObject("CResistorBehavior");
      WritePrimitiveRecord(w, v, ResistorBehaviorFields("R1", "1k", 1000), -1);
      ar.WriteShort(0);  // the resistor's full-model flag
      ar.WriteShort(static_cast<std::int16_t>(f.forward.size()));
      for (const auto& [key, value] : f.forward) {
        ar.WriteString(key);
        ar.WriteString(value);
      }
      ar.WriteShort(static_cast<std::int16_t>(f.back.size()));
      for (const auto& [key, value] : f.back) {
        ar.WriteString(key);
        ar.WriteString(value);
      }
    } else {
      w.Null();
    }
  }
  if (v > 137) ar.WriteShort(-1);
  if (v > 140) {
    ar.WriteString("eagle title");
    ar.WriteString("eagle lib");
  }
  if (v > 143) w.BackReference(label);
  w.Sentinel();
  return w.Bytes();
}

TEST(PartPieces, TheExtrasPieceReadsWhatEachVersionCarries) {
  // The versions stand on both sides of each change: 134/135, 135/136, 137/138, 140/141 and
  // 143/144.
  for (int v : {130, 134, 135, 136, 137, 138, 140, 141, 143, 144}) {
    for (bool alternate : {true, false}) {
      SCOPED_TRACE(std::to_string(v) + (alternate ? " with" : " without") + " alternate");
      ExtrasFields f;
      f.alternate = alternate;
      Context().fileVersionRead = v;
      platform::Archive in(ExtrasFixture(v, f), &ClassRegistry::Instance());
      // Read first from the same archive, to be there for the back reference. Being declared
      // before the part, it also outlives it.
      std::unique_ptr<CLetter> label(v > 143 ? ReadObjectOf<CLetter>(in) : nullptr);
      CPart part;
      // Up to 134 no device title is stored, and the part's own title is expected in its place.
      part.m_parttitle = "Resistor";
      part.ReadLegacyExtras(in);
      EXPECT_EQ(in.ReadDword(), kSentinel);
      EXPECT_EQ(part.m_libraryPartName, "LIBPART");
      EXPECT_EQ(part.m_devtitle, v > 134 ? "device title" : "Resistor");
      const bool pairs = v > 135 && alternate;
      EXPECT_EQ(part.m_altBehavior != nullptr, pairs);
      EXPECT_EQ(part.m_altPinNames.size(), pairs ? 2u : 0u);
      if (pairs) {
        EXPECT_EQ(part.m_altPinNames.at("A"), "D3");
        EXPECT_EQ(part.m_altPinNamesBack.at("D1"), "A");
      }
      // Below 138 the piece lacks this value and 1 is expected.
      EXPECT_EQ(part.m_isDevice, v > 137 ? -1 : 1);
      EXPECT_EQ(part.m_eagleTitle, v > 140 ? "eagle title" : "");
      EXPECT_EQ(part.m_eagleLibrary, v > 140 ? "eagle lib" : "");
      EXPECT_EQ(part.m_label, label.get());
      if (label) {
        EXPECT_EQ(label->powerPart, &part);
      }
    }
  }
}

TEST(PartPieces, TheExtrasPieceRefusesAStoringArchiveAndEveryCut) {
  platform::Archive out;
  CPart part;
  try {
    part.ReadLegacyExtras(out);
    ADD_FAILURE() << "a storing archive was read";
  } catch (const platform::ArchiveError& e) {
    EXPECT_EQ(e.cause(), platform::ArchiveError::Cause::WriteOnly);
  }
  // The refusal must come before anything is written.
  EXPECT_TRUE(out.Bytes().empty());
  // Without the label, whose record is the label's own.
  const std::string fixture = ExtrasFixture(141, ExtrasFields{});
  for (std::size_t n = 0; n + 4 < fixture.size(); ++n) {
    Context().fileVersionRead = 141;
    platform::Archive in(fixture.substr(0, n), &ClassRegistry::Instance());
    CPart cut;
    EXPECT_THROW(cut.ReadLegacyExtras(in), platform::ArchiveError) << "cut at " << n;
  }
}

TEST(PartPieces, TheDisplayChoicesOfVersion153AndNothingBefore) {
  platform::Archive w;
  // Eight values 10 to 17, then eight alternating 0 and 1, then four of 77 that only have to be
  // consumed.
  for (int k = 0; k < 20; ++k) w.WriteLong(k < 8 ? k + 10 : k < 16 ? k % 2 : 77);
  w.WriteDword(kSentinel);
  for (int v : {152, 153}) {
    SCOPED_TRACE(v);
    Context().fileVersionRead = v;
    platform::Archive in(w.Bytes());
    CPart part;
    // At 153 the two calls together take all 20 longs; at 152 neither moves the archive.
    part.ReadExtensionV153(in);
    part.ReadExtensionV148(in);
    if (v == 152) {
      EXPECT_EQ(in.Position(), 0u);
      continue;
    }
    EXPECT_EQ(in.ReadDword(), kSentinel);
    for (int k = 0; k < kDisplayChoiceCount; ++k) {
      EXPECT_EQ(part.m_show[k], k + 10) << k;
      EXPECT_EQ(part.m_given[k], k % 2) << k;
    }
  }
}

}  // namespace
}  // namespace skemora
