// The legacy records of labels, fonts and colours read from the test writer's fixtures: the
// label's fields by version, its extension record with references to pins and a part read
// before, the font's face cut to 31 characters, the colour's low bytes, and the store branch
// against the writer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LegacyRecordSupport.h"
#include "PartRecordWriter.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/FontRecords.h"

namespace skemora {
namespace {

using namespace legacytest;

// Builds label, font and colour records in memory field by field, reads them with the program's
// readers and compares the results. The version is not in the bytes: tests hand it to ReadFixture
// or set Context().fileVersionRead before reading, and it must match the one the fixture was
// written for. A sentinel after a record shows that the reader stopped exactly at its end. The
// extension tests also tie labels to pins and a part, so there the lifetimes of the objects
// matter.
struct FontFields {
  std::int32_t numbers[5] = {-13, 0, 900, 900, 700};
  std::uint8_t bytes[8] = {1, 0, 1, 0, 3, 2, 1, 34};
  std::string face = "Courier New";
};

// Five longs, eight bytes, then the face. The fifth number comes back as the weight (700) and the
// last byte as pitchAndFamily (34). The face is written at any length, which lets a test go past
// the limit of 31.
void WriteLogFont(platform::Archive& ar, const FontFields& f) {
  for (std::int32_t n : f.numbers) ar.WriteLong(n);
  for (std::uint8_t b : f.bytes) ar.WriteByte(b);
  ar.WriteString(f.face);
}

// visible, documentFont and colour differ from what a label holds when its record lacks them (1, 1
// and 0), so a test can tell a value that was read from one left alone.
struct LabelFields {
  std::int32_t listIndex = 7;
  std::string text = "gain stage";
  std::int32_t bounds[4] = {10, 20, 110, 40};
  std::int32_t visible = 0;
  // Differs from the face in font, so a reader that took this string for the label's font would be
  // noticed.
  std::string ignoredFace = "Arial";
  FontFields font;
  std::int16_t documentFont = 0;
  std::uint32_t colour = 0x80FF34;
};

std::string LabelFixture(int v, const LabelFields& f) {
  FixtureWriter w;
  w.NewObject("CLetter");
  platform::Archive& ar = w.ar;
  ar.WriteLong(f.listIndex);
  // Up to version 11 the record ends after the list index; the font, its flag and the colour
  // follow only from 65.
  if (v > 11) {
    ar.WriteString(f.text);
    for (std::int32_t side : f.bounds) ar.WriteLong(side);
    ar.WriteLong(f.visible);
    ar.WriteLong(-1);
    ar.WriteString(f.ignoredFace);
    if (v >= 65) {
      WriteLogFont(ar, f.font);
      ar.WriteShort(f.documentFont);
      ar.WriteDword(f.colour);
    }
  }
  w.Sentinel();
  return w.Bytes();
}

TEST(FontAndColourRecords, AFaceOfFortyCharactersIsCutAndColoursTakeTheLowBytes) {
  FontFields f;
  // The length stays 40, and the first 31 characters are "Sans " and 26 F's.
  f.face = std::string(40, 'F').replace(0, 5, "Sans ");
  platform::Archive font;
  WriteLogFont(font, f);
  platform::Archive in(font.Bytes());
  common::LogFont read;
  SerializeLogFont(in, read);
  // The whole string must be consumed, though only 31 characters of it are kept.
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(read.faceName, f.face.substr(0, 31));
  EXPECT_EQ(read.escapement, 900);
  EXPECT_EQ(read.weight, 700);
  EXPECT_EQ(read.pitchAndFamily, 34);

  platform::Archive colour;
  // Each word gives its low byte, the first one lowest: 34, FF and 80 make 0x80FF34. The high
  // bytes 12 and FF are dropped.
  for (std::uint16_t word : {0x1234, 0x00FF, 0xFF80}) colour.WriteWord(word);
  colour.WriteDword(kSentinel);
  platform::Archive colourIn(colour.Bytes());
  std::uint32_t reference = 0;
  ReadColorRecord(colourIn, reference);
  EXPECT_EQ(reference, 0x80FF34u);
  EXPECT_EQ(colourIn.ReadDword(), kSentinel);
  platform::Archive out;
  WriteColorRecord(out, reference);
  // The high bytes come back as zero. The length is given because the text holds zero bytes, at
  // which a plain literal would end.
  EXPECT_EQ(out.Bytes(), std::string("\x34\x00\xFF\x00\x80\x00", 6));
}

TEST(LabelRecord, EachVersionReadsTheFieldsItCarries) {
  LabelFields f;
  f.font.face = std::string(40, 'x');
  // 11 and 12, then 64 and 65, stand on either side of the two changes in the record.
  for (int v : {11, 12, 64, 65, 161}) {
    SCOPED_TRACE(v);
    const auto label = ReadFixture<CLetter>(LabelFixture(v, f), v);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetListIndex(), 7);
    if (v <= 11) {
      EXPECT_EQ(label->text, "");
      EXPECT_EQ(label->visible, 1);
      continue;
    }
    EXPECT_EQ(label->text, "gain stage");
    EXPECT_EQ(label->bounds.left, 10);
    EXPECT_EQ(label->bounds.top, 20);
    EXPECT_EQ(label->bounds.right, 110);
    EXPECT_EQ(label->bounds.bottom, 40);
    EXPECT_EQ(label->visible, 0);
    EXPECT_EQ(label->useDocumentFont, v >= 65 ? 0 : 1);
    EXPECT_EQ(label->color, v >= 65 ? 0x80FF34u : 0u);
    EXPECT_EQ(label->font.faceName, v >= 65 ? std::string(31, 'x') : common::LogFont().faceName);
    EXPECT_EQ(label->font.weight, v >= 65 ? 700 : common::LogFont().weight);
  }
}

TEST(LabelRecord, TheStoreWritesWhatTheWriterWritesAt161) {
  LabelFields f;
  // The reader does not keep this string, so the stored bytes can match only if it equals the face
  // the label does hold.
  f.ignoredFace = f.font.face;
  const std::string fixture = LabelFixture(161, f);
  const auto label = ReadFixture<CLetter>(fixture, 161);
  ASSERT_NE(label, nullptr);
  Context().fileVersionWritten = 161;
  // Set to a different version on purpose, so that the check after the store shows it was brought
  // to 161.
  Context().fileVersionRead = 11;
  platform::Archive out;
  out.WriteObject(label.get());
  EXPECT_EQ(Context().fileVersionRead, 161);
  EXPECT_EQ(out.Bytes(), fixture.substr(0, fixture.size() - 4));
}

TEST(LabelRecord, TheExtensionReadsFlagsNameAndReferencesToObjectsReadBefore) {
  for (int v : {136, 137, 139, 144}) {
    SCOPED_TRACE(v);
    FixtureWriter w;
    // The returned numbers serve as back references later, so the pins and the part must be
    // written, and read, before the extension in the same archive.
    const std::uint32_t pinA = w.NewObject("CExtPin");
    WriteExtPin(w, v, ExtPinFields{}, 0);
    const std::uint32_t pinB = w.NewObject("CExtPin");
    WriteExtPin(w, v, ExtPinFields{}, 1);
    const std::uint32_t part = w.NewObject("CPart");
    PartFields partFields;
    partFields.behavior = ResistorBehaviorFields("R1", "1k", 1000);
    WritePartRecord(w, v, part, partFields);
    platform::Archive& ar = w.ar;
    // Version 136 carries nothing, 137 two flags, 139 a third, and 144 a fourth with the name and
    // the references. The flags are 1 to 4, so swapped fields would show.
    if (v >= 137) {
      ar.WriteLong(1);
      ar.WriteLong(2);
    }
    if (v >= 139) ar.WriteLong(3);
    if (v >= 144) {
      ar.WriteLong(4);
      ar.WriteString("n5");
      w.BackReference(pinA);
      w.BackReference(pinB);
      w.BackReference(part);
    }
    w.Sentinel();

    Context().fileVersionRead = v;
    platform::Archive in(w.Bytes(), &ClassRegistry::Instance());
    std::unique_ptr<CExtPin> a(ReadObjectOf<CExtPin>(in));
    std::unique_ptr<CExtPin> b(ReadObjectOf<CExtPin>(in));
    std::unique_ptr<CPart> p(ReadObjectOf<CPart>(in));
    ASSERT_TRUE(a && b && p);
    // Goes before the pins and the part it names.
    CLetter label;
    // Hidden first, so the later check proves that ReadExtension makes the label visible, even at
    // 136 where it has nothing to read.
    label.SetVisible(0);
    label.ReadExtension(in);
    EXPECT_EQ(in.ReadDword(), kSentinel);
    EXPECT_TRUE(label.IsVisible());
    EXPECT_EQ(label.isNodeName, v >= 137 ? 1 : 0);
    EXPECT_EQ(label.isNodeVoltage, v >= 137 ? 2 : 0);
    EXPECT_EQ(label.isBranch, v >= 139 ? 3 : 0);
    EXPECT_EQ(label.isPower, v >= 144 ? 4 : 0);
    EXPECT_EQ(label.nodeName, v >= 144 ? "n5" : "");
    EXPECT_EQ(label.nodePin, v >= 144 ? a.get() : nullptr);
    EXPECT_EQ(label.branchPin, v >= 144 ? b.get() : nullptr);
    EXPECT_EQ(label.powerPart, v >= 144 ? p.get() : nullptr);
    // Tied both ways, so whichever goes first lets the other know.
    EXPECT_EQ(a->nodeNameLabel, v >= 144 ? &label : nullptr);
    EXPECT_EQ(b->branchLabel, v >= 144 ? &label : nullptr);
    EXPECT_EQ(p->m_label, v >= 144 ? &label : nullptr);
  }
}

TEST(LabelRecord, AReferenceTheFlagsGiveNoUseForIsNotKept) {
  const int v = 144;
  FixtureWriter w;
  const std::uint32_t pin = w.NewObject("CExtPin");
  WriteExtPin(w, v, ExtPinFields{}, 0);
  // A node voltage label naming a branch pin too.
  for (std::int32_t flag : {0, 1, 0, 0}) w.ar.WriteLong(flag);
  w.ar.WriteString("n5");
  w.BackReference(pin);
  w.BackReference(pin);
  w.Null();
  w.Sentinel();
  Context().fileVersionRead = v;
  platform::Archive in(w.Bytes(), &ClassRegistry::Instance());
  std::unique_ptr<CExtPin> read(ReadObjectOf<CExtPin>(in));
  ASSERT_NE(read, nullptr);
  {
    // The inner scope ends the label while the pin is still alive.
    CLetter label;
    label.ReadExtension(in);
    EXPECT_EQ(in.ReadDword(), kSentinel);
    EXPECT_EQ(label.nodePin, read.get());
    EXPECT_EQ(read->nodeVoltageLabel, &label);
    // The same pin was named twice; with the branch flag 0 the second reference is dropped and the
    // pin gets no branch label.
    EXPECT_EQ(label.branchPin, nullptr);
    EXPECT_EQ(read->branchLabel, nullptr);
  }
  // The label that went first let its pin go.
  EXPECT_EQ(read->nodeVoltageLabel, nullptr);
}

TEST(LabelRecord, ANewObjectInTheExtensionAndEveryCutPrefixAreRefused) {
  const int v = 144;
  FixtureWriter w;
  for (std::int32_t flag : {1, 0, 0, 0}) w.ar.WriteLong(flag);
  w.ar.WriteString("n5");
  // A whole new pin stands where a reference to an earlier object belongs.
  w.NewObject("CExtPin");
  WriteExtPin(w, v, ExtPinFields{}, 0);
  w.Null();
  w.Null();
  Context().fileVersionRead = v;
  // The last round takes all the bytes, so its error comes from the new object and not from a cut.
  for (std::size_t n = 0; n <= w.Bytes().size(); ++n) {
    platform::Archive in(w.Bytes().substr(0, n), &ClassRegistry::Instance());
    CLetter label;
    EXPECT_THROW(label.ReadExtension(in), platform::ArchiveError) << "cut at " << n;
    EXPECT_EQ(label.nodePin, nullptr);
  }
  const std::string fixture = LabelFixture(161, LabelFields{});
  // The cuts begin after the class tag and stop one byte short of the full record; the 4 bytes
  // left out are the sentinel.
  for (std::size_t n = TagSize("CLetter"); n + 4 < fixture.size(); ++n) {
    Context().fileVersionRead = 161;
    platform::Archive in(fixture.substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(std::unique_ptr<CLetter>(ReadObjectOf<CLetter>(in)), platform::ArchiveError)
        << "cut at " << n;
  }
}

}  // namespace
}  // namespace skemora
