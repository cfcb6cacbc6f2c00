// The legacy subcircuit text device and model: defaults, the model's record written and read
// back, and its netlist fragment.
#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "skemora/CSubText.h"

namespace {

using namespace skemora;

TEST(SubText, TheDefaultsOfTheDeviceAndItsModel) {
  CSubText device;
  EXPECT_EQ(device.GetName(), "SUB");
  EXPECT_EQ(device.GetOrientation(), 0);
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
  read.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(read.subcktName, "AMP");
  EXPECT_EQ(read.subcktText, model.subcktText);
  EXPECT_EQ(read.textLines, model.textLines);
  EXPECT_EQ(read.typeCode, 35);
  platform::Archive again;
  read.Serialize(again);
  EXPECT_EQ(again.Bytes(), out.Bytes());

  std::string line = "X1 1 2 ";
  read.AppendNetlistFragment(line);
  EXPECT_EQ(line, "X1 1 2 AMP ");
  std::string empty;
  CSubTextModel().AppendNetlistFragment(empty);
  EXPECT_EQ(empty, " ");
  std::unique_ptr<CElementInList> clone(read.Clone());
  EXPECT_EQ(static_cast<CSubTextModel*>(clone.get())->subcktName, "");
}

}  // namespace
