// The legacy subcircuit text device and model: defaults, the model's record written and read
// back, the device's name buffer after its record, and the model's netlist fragment.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"
#include "skemora/CSubText.h"
#include "skemora/ModelContext.h"

namespace {

using namespace skemora;

TEST(SubText, TheDefaultsOfTheDeviceAndItsModel) {
  CSubText device;
  EXPECT_EQ(device.GetName(), "SUB");
  EXPECT_EQ(device.GetOrientation(), 0);
  // The device and model defaults are checked together because the two classes meet here: the
  // device starts out sharing its model, while a bare model starts with type code 35, subtype 2
  // and ownership 0.
  EXPECT_TRUE(device.SharesModel());
  CSubTextModel model;
  EXPECT_EQ(model.typeCode, 35);
  EXPECT_EQ(model.subtype, 2);
  EXPECT_EQ(model.GetTypeName(), "SUBCKT");
  EXPECT_EQ(model.ownership, 0);
}

TEST(SubText, TheModelsRecordReadsBackAndAnEmptyNameGivesOneBlank) {
  CSubTextModel model;
  model.subcktName = "AMP";
  model.subcktText = ".subckt AMP a b\n.ends\n";
  model.textLines = {".subckt AMP a b", ".ends"};
  platform::Archive out;
  model.Serialize(out);
  platform::Archive in(out.Bytes());
  CSubTextModel read;
  // The record is read into a fresh model, so every value checked below must come from the bytes.
  // Writing that model again and comparing the bytes also covers record fields that have no check
  // of their own.
  read.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(read.subcktName, "AMP");
  EXPECT_EQ(read.subcktText, model.subcktText);
  EXPECT_EQ(read.textLines, model.textLines);
  EXPECT_EQ(read.typeCode, 35);
  platform::Archive again;
  read.Serialize(again);
  EXPECT_EQ(again.Bytes(), out.Bytes());

  // The fragment is appended to what the line already holds, as the name and one closing blank, so
  // "X1 1 2 " becomes "X1 1 2 AMP ". The blank is written even for an empty name.
  std::string line = "X1 1 2 ";
  read.AppendNetlistFragment(line);
  EXPECT_EQ(line, "X1 1 2 AMP ");
  std::string empty;
  CSubTextModel().AppendNetlistFragment(empty);
  EXPECT_EQ(empty, " ");
  // Cloning does not carry the content over: the source holds the AMP name and text, yet the clone
  // has only its defaults. The caller owns the returned pointer.
  std::unique_ptr<CElementInList> clone(read.Clone());
  const auto* copy = static_cast<CSubTextModel*>(clone.get());
  EXPECT_EQ(copy->subcktName, "");
  EXPECT_EQ(copy->subcktText, "");
  EXPECT_TRUE(copy->textLines.empty());
  EXPECT_EQ(copy->typeCode, 35);
}

TEST(SubText, InitDefaultsSetsTheDevicesTypeExtentsAndPrefix) {
  CSubText device;
  // Every field checked after InitDefaults is first moved off its default, so a field the call
  // skipped would show up.
  device.SetName("OTHER");
  device.m_deviceType = 7;
  device.bodyBox = CRect{9, 9, 9, 9};
  device.outline = CRect{8, 8, 8, 8};
  device.SetRotation(3);
  device.leadingValue = device.values[0] = device.values[1] = 5;
  device.InitDefaults();
  EXPECT_EQ(device.m_deviceType, 35);
  EXPECT_EQ(device.bodyBox, (CRect{0, -2, 4, 1}));
  EXPECT_EQ(device.outline, (CRect{1, 0, 3, 1}));
  EXPECT_EQ(device.m_rotation, 0);
  EXPECT_EQ(device.leadingValue, 0);
  EXPECT_EQ(device.values[0], 0);
  EXPECT_EQ(device.values[1], 0);
  EXPECT_EQ(device.GetName(), "SUB");

  CSubTextModel model;
  model.subtype = 1;
  model.typeCode = 4;
  model.name = "X";
  model.ownership = 1;
  model.InitDefaults();
  EXPECT_EQ(model.subtype, 2);
  EXPECT_EQ(model.typeCode, 35);
  EXPECT_EQ(model.name, "SUBCKT");
  EXPECT_EQ(model.typeDefn, nullptr);
  EXPECT_EQ(model.ownership, 0);
  std::string line;
  model.subcktName = "HALF";
  model.AppendNetlistFragment(line);
  EXPECT_EQ(line, "HALF ");
}

// The device's record and its name buffer after it, read back and written again byte for byte;
// every cut of them fails to read.
TEST(SubText, TheDeviceAndItsNameBufferRoundTripAndEveryCutFails) {
  CSubText device;
  device.InitDefaults();
  device.SetName("X12");
  platform::Archive out;
  // The name buffer is not part of the object's record. WriteArchiveExtra has to follow
  // WriteObject, and the reading side has to keep the same order.
  out.WriteObject(&device);
  device.WriteArchiveExtra(out);
  const std::string bytes = out.Bytes();
  // The buffer has a fixed 30 bytes whatever the name's length: 3 characters of "X12" and 27
  // zeros.
  ASSERT_EQ(bytes.substr(bytes.size() - CSubText::kNameBufferSize),
            std::string("X12") + std::string(27, '\0'));

  platform::Archive in(bytes, &ClassRegistry::Instance());
  std::unique_ptr<CSubText> back(ReadObjectOf<CSubText>(in));
  ASSERT_NE(back, nullptr);
  back->ReadArchiveExtra(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(back->GetName(), "X12");
  platform::Archive again;
  again.WriteObject(back.get());
  back->WriteArchiveExtra(again);
  EXPECT_EQ(again.Bytes(), bytes);

  // Cuts run from 0 bytes to one short of the whole. In the last 30 of them the device's record is
  // complete, so there the error has to come from ReadArchiveExtra.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    platform::Archive cut(bytes.substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(
        {
          std::unique_ptr<CSubText> partial(ReadObjectOf<CSubText>(cut));
          if (partial) partial->ReadArchiveExtra(cut);
        },
        platform::ArchiveError)
        << n;
  }
}

// A model has no buffer after its record, so WriteObject alone makes up all the bytes that are cut
// here.
TEST(SubText, TheModelRoundTripsThroughTheRegistryAndEveryCutFails) {
  CSubTextModel model;
  model.subcktName = "HALF";
  model.subcktText = "(subckt HALF)";
  model.textLines = {"(subckt HALF)"};
  platform::Archive out;
  out.WriteObject(&model);
  const std::string bytes = out.Bytes();
  platform::Archive in(bytes, &ClassRegistry::Instance());
  std::unique_ptr<CSubTextModel> back(ReadObjectOf<CSubTextModel>(in));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(in.BytesLeft(), 0u);
  platform::Archive again;
  again.WriteObject(back.get());
  EXPECT_EQ(again.Bytes(), bytes);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    platform::Archive cut(bytes.substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(std::unique_ptr<CSubTextModel>(ReadObjectOf<CSubTextModel>(cut)),
                 platform::ArchiveError)
        << n;
  }
}

TEST(SubText, ANegativeMarkWritesNoNameBufferAndALoadErrorReadsNone) {
  CSubText device;
  device.SetName("KEEP");
  // With the mark at -1 WriteArchiveExtra adds nothing, so the word 0xBEEF lies directly behind
  // the record. Reading it back intact shows that neither side touched a name buffer, and "KEEP"
  // therefore comes from the record itself.
  device.SetMark(-1);
  platform::Archive out;
  out.WriteObject(&device);
  device.WriteArchiveExtra(out);
  out.WriteWord(0xBEEF);
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  std::unique_ptr<CSubText> back(ReadObjectOf<CSubText>(in));
  ASSERT_NE(back, nullptr);
  Context().loadError = true;
  back->ReadArchiveExtra(in);
  // The flag lives in the context and not in the device, so it is put back before the checks and
  // cannot reach later loads.
  Context().loadError = false;
  EXPECT_EQ(in.ReadWord(), 0xBEEF);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(back->GetName(), "KEEP");
}

TEST(SubText, AFullNameBufferReadsAsAllThirtyCharacters) {
  // 26 letters and 4 digits fill the 30 bytes and leave no closing zero, so the reader must stop
  // at the buffer's size.
  const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  ASSERT_EQ(full.size(), CSubText::kNameBufferSize);
  // The two extra bytes are the word 0xBEEF, low byte first. Reading it afterwards proves that
  // exactly 30 bytes were taken.
  platform::Archive in(full + std::string("\xEF\xBE", 2));
  CSubText device;
  device.ReadArchiveExtra(in);
  EXPECT_EQ(device.GetName(), full);
  EXPECT_EQ(in.ReadWord(), 0xBEEF);
  platform::Archive out;
  device.WriteArchiveExtra(out);
  EXPECT_EQ(out.Bytes(), full);
}

}  // namespace
