// What the library editor asks of the shared value class and number records: the assignment
// text, the "x" forms, the library editor's archive record and the record routines.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/Archive.h"
#include "skemora/CValue.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

// Writes a copy of the value and reads it into another, both with libraryForms on, since the flag
// must be the same for both directions. The target starts as a real with index 0, so any other
// type or index must come from the record. The flag is turned off again before returning, and the
// bytes are handed out only if asked for.
CValue RoundTripInLibraryForm(const CValue& value, std::string* bytes = nullptr) {
  Context().libraryForms = true;
  CValue copy(value);
  platform::Archive out;
  copy.Serialize(out);
  if (bytes) *bytes = out.Bytes();
  platform::Archive in(out.Bytes());
  CValue back(kTypeReal, 0);
  back.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  Context().libraryForms = false;
  return back;
}

TEST(ValueRecordFormsTest, AssignmentTextsByType) {
  CValue real("10", kTypeReal, 0);
  EXPECT_EQ(real.FormatAssignment("rs"), "rs = 10 ");
  CValue on("1", kTypeFlag, 0);
  // A flag has no value in its text: when set it gives the bare name, when clear nothing at all.
  // The other types give name, equals sign and value, with a closing blank.
  EXPECT_EQ(on.FormatAssignment("off"), "off ");
  CValue off("0", kTypeFlag, 0);
  EXPECT_EQ(off.FormatAssignment("off"), "");
  CValue text("abc", kTypeString, 0);
  EXPECT_EQ(text.FormatAssignment("file"), "file = abc ");
}

TEST(ValueRecordFormsTest, MinusOneMeansNotGiven) {
  CValue v(kTypeReal, 0);
  // Through these setters -1 cannot be stored as a number: it turns the text into "x" and the
  // value into one not given, which GetDoubleOrMinus1 reports as -1 again.
  v.SetTextOrX("-1");
  EXPECT_EQ(v.GetText(), "x");
  EXPECT_FALSE(v.IsGiven());
  EXPECT_EQ(v.GetDoubleOrMinus1(), -1.0);
  v.SetTextOrX("2.5");
  EXPECT_TRUE(v.IsGiven());
  EXPECT_DOUBLE_EQ(v.GetDoubleOrMinus1(), 2.5);
  EXPECT_EQ(v.SetRealOrNotGiven(-1.0), -1.0);
  EXPECT_EQ(v.GetText(), "x");
  EXPECT_FALSE(v.IsGiven());
  EXPECT_DOUBLE_EQ(v.SetRealOrNotGiven(0.25), 0.25);
  EXPECT_TRUE(v.IsGiven());
}

TEST(ValueRecordFormsTest, LibraryRecordLayoutAndWordFields) {
  CValue integer("-1", kTypeInteger, -1);
  integer.SetUnspecified(true);
  std::string bytes;
  CValue back = RoundTripInLibraryForm(integer, &bytes);
  // type, unspecified, given, the integer's word, the text "-1", the index word.
  EXPECT_EQ(bytes, std::string("\x02\x00\x01\x01\xFF\xFF\x02-1\xFF\xFF", 11));
  // The integer and the index are stored as 16-bit words and come back unsigned, so -1 is written
  // as FF FF and read as 65535. The text is stored separately and still says "-1".
  EXPECT_EQ(back.GetInteger(), 65535);
  EXPECT_EQ(back.GetParamIndex(), 65535);
  EXPECT_TRUE(back.IsUnspecified());
  EXPECT_EQ(back.GetText(), "-1");

  CValue real("1.5k", kTypeReal, 3);
  back = RoundTripInLibraryForm(real);
  EXPECT_DOUBLE_EQ(back.GetDouble(), 1500.0);
  EXPECT_EQ(back.GetText(), "1.5k");
  EXPECT_EQ(back.GetParamIndex(), 3);
  EXPECT_FALSE(back.IsUnspecified());

  // A value not given writes no number.
  CValue none(kTypeReal, 2);
  // The 7 bytes are the type word 4, two zero flags, a zero text length and the index word 2.
  RoundTripInLibraryForm(none, &bytes);
  EXPECT_EQ(bytes, std::string("\x04\x00\x00\x00\x00\x02\x00", 7));
}

TEST(ValueRecordFormsTest, AStringValueLoadsItsOwnCopy) {
  auto original = std::make_unique<CValue>(kTypeString, 0);
  original->SetString("model.lib");
  CValue back = RoundTripInLibraryForm(*original);
  original->SetString("changed");
  // The original is changed and then destroyed before the checks, so a loaded value that shared
  // its text would be found out.
  original.reset();
  EXPECT_EQ(back.GetText(), "model.lib");
  EXPECT_EQ(back.GetType(), kTypeString);
  EXPECT_TRUE(back.IsGiven());
}

TEST(ValueRecordFormsTest, RecordRoutines) {
  NumberRecord zeroK;
  zeroK.suffix = "K";
  // A zero record is given the tiny mantissa and exponent 1E-37 but keeps its suffix. Any other
  // record formats as FormatNumberRecord does.
  EXPECT_EQ(FormatNumberRecordOrTiny(zeroK), "1E-37K");
  NumberRecord r = zeroK;
  r.mantissa = 15;
  r.exponent = -1;
  EXPECT_EQ(FormatNumberRecordOrTiny(r), "15E-1K");
  EXPECT_EQ(FormatNumberRecord(r), "15E-1K");
  // 15E-1K is 1500, and one unit is 1E-10, which gives 15000000000000.
  EXPECT_EQ(NumberRecordUnits(r), 15000000000000);
  EXPECT_DOUBLE_EQ(NumberRecordValue(r), 1500.0);
  NumberRecord copy;
  CopyNumberRecord(copy, r);
  EXPECT_TRUE(NumberRecordsEqual(copy, r));
  copy.suffix = "MEG";
  EXPECT_FALSE(NumberRecordsEqual(copy, r));
  ZeroNumberRecord(copy);
  EXPECT_EQ(copy.text, "0");
  EXPECT_EQ(copy.suffix, "");
  EXPECT_EQ(copy.mantissa, 0.0f);
  r.text = FormatNumberRecord(r);
  std::string line = "R ";
  // The first %s takes the line so far and the second the record's text, so the result replaces "R
  // " and does not repeat it.
  AppendRecordText(line, "%s= %s;", r);
  EXPECT_EQ(line, "R = 15E-1K;");
}

TEST(ValueRecordFormsTest, TimedRecordTakesTheFlagFromTheTrailingNumber) {
  std::istringstream in("2.000000\t-9\t1\nN\t257\nnext");
  TimedRecord record;
  ReadTimedRecord(in, record);
  EXPECT_EQ(record.mantissa, 2.0f);
  EXPECT_EQ(record.exponent, -9);
  EXPECT_EQ(record.suffix, "N");
  // The trailing 257 gives flag 1, so the flag is not simply the number that was read.
  EXPECT_EQ(record.flag, 1);
  TimedRecord to;
  // The source comes first here, whereas CopyNumberRecord takes the target first.
  CopyTimedRecord(record, to);
  EXPECT_TRUE(NumberRecordsEqual(to, record));
  EXPECT_EQ(to.flag, 1);
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "next");
}

}  // namespace
}  // namespace skemora
