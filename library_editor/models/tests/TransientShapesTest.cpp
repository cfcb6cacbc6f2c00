// The transient source shapes as the library editor makes, writes, stores and reads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kettrin/CByteArrayFile.h"
#include "kettrin/LibraryValues.h"
#include "kettrin/TransientShapes.h"
#include "platform/Archive.h"

namespace kettrin {
namespace {

// The buffer starts with the six characters "V1 1 0", standing for the text a source line already
// has, and substr(6) cuts them off again. What is compared is just what the shape appended, its
// leading blank included, and "" means it appended nothing.
std::string SpiceText(const CTransient& shape) {
  std::string buffer = "V1 1 0";
  AppendSpiceText(shape, buffer);
  return buffer.substr(6);
}

// Ties three things together for each kind: the text written, the kind reported and one value per
// descriptor parameter. A parameter added to a descriptor changes the value count and the expected
// text alike.
TEST(LibraryShapes, FreshShapesWriteTheirSpiceText) {
  struct Case {
    int kind;
    const char* text;
  };
  const Case cases[] = {
      {CTransient::kConstant, ""},
      {CTransient::kSinusoidal, " sin(0 1 1meg 0 0) "},
      {CTransient::kExponential, " exp(0 1 0 2u 1u 1u) "},
      {CTransient::kPulse, " pulse(0 1 0 1u 1u 1 2) "},
      {CTransient::kSFFM, " sffm(0 1 1 0 1) "},
      {CTransient::kPiecewiseLinear, " PWL (0 0 )"},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<CTransient> shape = MakeLibraryShape(c.kind);
    ASSERT_NE(shape, nullptr) << c.kind;
    EXPECT_EQ(shape->GetKind(), c.kind);
    EXPECT_EQ(SpiceText(*shape), c.text) << c.kind;
    EXPECT_EQ(shape->GetValueCount(),
              static_cast<int>(LibraryShapeDescriptor(c.kind)->parameters.size()));
  }
  EXPECT_EQ(MakeLibraryShape(6), nullptr);
  EXPECT_EQ(SpiceText(CTransient()), "");
  EXPECT_EQ(LibraryShapeDescriptor(-1), nullptr);
  EXPECT_EQ(LibraryShapeDescriptor(CTransient::kSFFM)->description,
            "Single-Frequency FM transient");
}

TEST(LibraryShapes, DescriptorsAreTheControlsTablesInTheLibraryEditorsWords) {
  // Where the library editor's texts differ from the control's: voltage sources, and the
  // corner pairs with the low flag bit.
  struct Worded {
    int kind;
    int index;
    const char* description;
    const char* unit;
    std::uint32_t flags;
  };
  // Rows are needed just for parameters whose wording, unit or flags differ. A parameter without a
  // row is held to the control's table below.
  const Worded worded[] = {
      {CTransient::kConstant, 0, "Constant Voltage", "V", 0x23004},
      {CTransient::kSinusoidal, 0, "Offset Voltage", "V", 0x23004},
      {CTransient::kSinusoidal, 1, "Peak Amplitude of Voltage", "V", 0x23004},
      {CTransient::kExponential, 0, "Initial Voltage", "V", 0x23004},
      {CTransient::kExponential, 1, "Peak Voltage", "V", 0x23004},
      {CTransient::kPulse, 0, "Initial Voltage", "V", 0x23004},
      {CTransient::kPulse, 1, "Peak Voltage", "V", 0x23004},
      {CTransient::kSFFM, 0, "Offset Voltage", "V", 0x23004},
      {CTransient::kSFFM, 1, "Peak Amplitude of Voltage", "V", 0x23004},
      {CTransient::kPiecewiseLinear, 0, "Time at Corner, Voltage at Corner.  Pairs of values",
       "sec", 0x2B005},
  };
  // The tables are indexed by kind, so the order of the kind constants has to stay the order of
  // the tables.
  const auto tables = skemora::TransientTables();
  for (int kind = CTransient::kConstant; kind <= CTransient::kPiecewiseLinear; ++kind) {
    const skemora::TransientTable& table = tables[static_cast<std::size_t>(kind)];
    const ShapeDescriptor* descriptor = LibraryShapeDescriptor(kind);
    ASSERT_NE(descriptor, nullptr) << kind;
    // The name is derived from the table's own: "PULSE" becomes "PULSE transient".
    EXPECT_EQ(descriptor->name, std::string(table.name) + " transient");
    EXPECT_EQ(descriptor->description, table.description);
    EXPECT_EQ(descriptor->flags, 1);
    ASSERT_EQ(descriptor->parameters.size(), table.entries.size()) << kind;
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
      const ShapeParameter& mine = descriptor->parameters[i];
      const skemora::TransientParam& control = table.entries[i];
      EXPECT_EQ(mine.keyword, control.keyword);
      EXPECT_EQ(mine.id, control.id);
      EXPECT_EQ(mine.defaultText, control.defaultText);
      // Stays null when the list above has no row for this kind and index, and the control's own
      // entry is then the expected one.
      const Worded* own = nullptr;
      for (const Worded& w : worded)
        if (w.kind == kind && w.index == static_cast<int>(i)) own = &w;
      EXPECT_EQ(mine.description, own ? own->description : control.description) << mine.keyword;
      EXPECT_EQ(mine.unit, own ? own->unit : control.unit) << mine.keyword;
      EXPECT_EQ(mine.flags, own ? own->flags : control.flags) << mine.keyword;
    }
  }
  // Fixed texts, since the loop above would still pass if both tables changed in the same way.
  EXPECT_EQ(LibraryShapeDescriptor(CTransient::kPulse)->name, "PULSE transient");
  EXPECT_EQ(LibraryShapeDescriptor(CTransient::kPulse)->parameters[5].description,
            "Pulse Width");
  EXPECT_EQ(LibraryShapeDescriptor(CTransient::kSinusoidal)->parameters[2].unit, "Hz");
}

TEST(LibraryShapes, FreshShapesHoldTheControlsInitialTextsInTheirOwnTypes) {
  for (int kind = CTransient::kConstant; kind <= CTransient::kPiecewiseLinear; ++kind) {
    const std::unique_ptr<CTransient> mine = MakeLibraryShape(kind);
    // CreateTransient hands out a bare pointer, which the unique_ptr takes over so that the
    // control's shape is deleted each round.
    const std::unique_ptr<CTransient> control(skemora::CreateTransient(kind));
    ASSERT_EQ(mine->GetValueCount(), control->GetValueCount()) << kind;
    for (int i = 0; i < mine->GetValueCount(); ++i) {
      EXPECT_EQ(mine->GetValue(i)->GetText(), control->GetValue(i)->GetText()) << kind << i;
      // Raw texts: the library editor's values are not read into numbers.
      if (kind != CTransient::kPiecewiseLinear) {
        EXPECT_EQ(mine->GetValue(i)->GetDouble(), 0.0) << kind << i;
      }
    }
  }
}

TEST(LibraryShapes, ParametersAreTypedByTheirFlagsAndFoundByTheirIds) {
  const std::unique_ptr<CTransient> pulse = MakeLibraryShape(CTransient::kPulse);
  // FindValue takes a parameter's id and GetValue its position. In a pulse id 4 is at position 3,
  // and an id that no parameter has gives null.
  EXPECT_EQ(pulse->FindValue(20), nullptr);
  ASSERT_NE(pulse->FindValue(4), nullptr);
  EXPECT_EQ(pulse->FindValue(4), pulse->GetValue(3));
  EXPECT_EQ(pulse->FindValue(4)->GetText(), "1u");
  // The loop stops before the piecewise linear kind, whose pairs have a type of their own and are
  // checked further down.
  for (int kind = CTransient::kConstant; kind < CTransient::kPiecewiseLinear; ++kind) {
    const std::unique_ptr<CTransient> shape = MakeLibraryShape(kind);
    for (int i = 0; i < shape->GetValueCount(); ++i) {
      const skemora::CValue* value = shape->GetValue(i);
      // A value's type is the low 16 bits of its descriptor's flags: 0x23004 gives 0x3004.
      EXPECT_EQ(value->GetType(), 0x3004) << kind << " " << i;
      EXPECT_EQ(value->GetParamIndex(), i);
      EXPECT_TRUE(value->IsGiven());
      EXPECT_FALSE(value->IsUnspecified());
    }
  }
  const std::unique_ptr<CTransient> pwl = MakeLibraryShape(CTransient::kPiecewiseLinear);
  // A fresh shape's pairs start with a type and text that are not the descriptor's.
  // BuildParameters replaces both: 32 becomes 0xB005, the low half of 0x2B005, and "0 0" becomes
  // "(0, 1)".
  EXPECT_EQ(pwl->GetValue(0)->GetType(), 32);
  EXPECT_EQ(pwl->GetValue(0)->GetText(), "0 0");
  // Built again, the pairs take their descriptor's type and default once more.
  BuildParameters(*pwl);
  EXPECT_EQ(pwl->GetValue(0)->GetType(), 0xB005);
  EXPECT_EQ(pwl->GetValue(0)->GetText(), "(0, 1)");
}

TEST(LibraryShapes, AStoredShapeLoadsIntoAFreshOneInPlaceOfItsValues) {
  const std::unique_ptr<CTransient> pulse = MakeLibraryShape(CTransient::kPulse);
  // Id 6 is the sixth value, so the 1 in the default text has to come back as 5u while its
  // neighbours keep their defaults.
  SetText(*pulse->FindValue(6), "5u");
  CByteArrayFile::ByteArray array;
  StoreThroughArray(*pulse, array);

  const std::unique_ptr<CTransient> fresh = MakeLibraryShape(CTransient::kPulse);
  LoadThroughArray(*fresh, array);
  // Still seven: loading replaces the values the fresh shape was made with. Appending them would
  // give fourteen.
  EXPECT_EQ(fresh->GetValueCount(), 7);
  EXPECT_EQ(SpiceText(*fresh), " pulse(0 1 0 1u 1u 5u 2) ");
  EXPECT_EQ(fresh->GetValue(6)->GetType(), 0x3004);
  EXPECT_EQ(fresh->GetValue(6)->GetText(), "2");

  // The record is the values' array alone: no kind code follows it.
  LibraryArchiveScope forms;
  // The expected bytes are built by writing the same values as one object array, so anything extra
  // before or after them in the stored record would show.
  platform::Archive values;
  std::vector<const platform::ArchiveObject*> objects;
  for (int i = 0; i < pulse->GetValueCount(); ++i) objects.push_back(pulse->GetValue(i));
  values.WriteObjectArray(objects);
  EXPECT_EQ(std::string(array.begin(), array.end()), values.Bytes());
}

TEST(LibraryShapes, TheFlatFormsReadARecordPerParameter) {
  const std::unique_ptr<CTransient> sin = MakeLibraryShape(CTransient::kSinusoidal);
  std::stringstream file;
  NumberRecord record;
  // One record for each of the five sine parameters, in their order. The suffix K scales them, so
  // 1.5 reads as 1500 and 5 as 5000.
  const float mantissas[] = {1.5f, 2, 3, 4, 5};
  for (float m : mantissas) {
    MakeNumberRecord(record, m, "K", 0);
    WriteRecordToDataFile(file, record);
  }
  ASSERT_TRUE(ReadShapeFromDataFile(*sin, file));
  EXPECT_DOUBLE_EQ(sin->GetValue(0)->GetDouble(), 1500.0);
  EXPECT_DOUBLE_EQ(sin->GetValue(4)->GetDouble(), 5000.0);

  // One record for a shape with six parameters: the read reports failure, yet the value read
  // before the end stays in the shape. A caller can't take false to mean unchanged.
  std::stringstream shortFile;
  MakeNumberRecord(record, 7, "", 0);
  WriteRecordToDataFile(shortFile, record);
  const std::unique_ptr<CTransient> exp = MakeLibraryShape(CTransient::kExponential);
  EXPECT_FALSE(ReadShapeFromDataFile(*exp, shortFile));
  EXPECT_DOUBLE_EQ(exp->GetValue(0)->GetDouble(), 7.0);

  platform::Archive handle;
  // The handle form needs seven records for a pulse. The last has mantissa 6 and suffix U, which
  // reads as 6e-6.
  for (int i = 0; i < 7; ++i) {
    MakeNumberRecord(record, static_cast<float>(i), "U", 0);
    WriteRecordToHandle(handle, record);
  }
  platform::Archive readHandle(handle.Bytes());
  const std::unique_ptr<CTransient> pulse = MakeLibraryShape(CTransient::kPulse);
  ASSERT_TRUE(ReadShapeFromHandle(*pulse, readHandle));
  EXPECT_DOUBLE_EQ(pulse->GetValue(6)->GetDouble(), 6e-6);

  std::ostringstream written;
  // The pulse writes nothing and the SFFM shape just its kind code on a line. Both go to the same
  // stream, so the second check also shows that the first added nothing.
  WriteShapeToDataFile(*pulse, written);
  EXPECT_EQ(written.str(), "");
  WriteShapeToDataFile(*MakeLibraryShape(CTransient::kSFFM), written);
  EXPECT_EQ(written.str(), "4\n");
}

}  // namespace
}  // namespace kettrin
