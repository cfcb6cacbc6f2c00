// The memory file over a caller's byte array, and an object's record carried through it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "kettrin/CByteArrayFile.h"
#include "kettrin/LibraryValues.h"
#include "skemora/ModelContext.h"

namespace kettrin {
namespace {

TEST(ByteArrayFileTest, AValueStoredIntoAnEmptyArrayLeavesExactlyTheArchivesBytes) {
  CValue value("4.7k", skemora::kTypeReal, 5);
  value.SetUnspecified(true);
  CByteArrayFile::ByteArray array;
  StoreThroughArray(value, array);

  std::string expected;
  {
    LibraryArchiveScope forms;
    platform::Archive direct;
    CValue copy(value);
    copy.Serialize(direct);
    expected = direct.Bytes();
  }
  EXPECT_FALSE(skemora::Context().libraryForms);  // the scope ends with the store
  EXPECT_EQ(std::string(array.begin(), array.end()), expected);
  EXPECT_EQ(array.capacity(), array.size());

  CValue back = MakeValue();
  LoadThroughArray(back, array);
  EXPECT_EQ(back.GetText(), "4.7k");
  EXPECT_DOUBLE_EQ(back.GetDouble(), 4700.0);
  EXPECT_EQ(back.GetParamIndex(), 5);
  EXPECT_TRUE(back.IsUnspecified());
  EXPECT_TRUE(back.IsGiven());
  EXPECT_EQ(array.size(), expected.size());  // loading leaves the array as it was
}

TEST(ByteArrayFileTest, GrowthDetachAndTheClosingDestructor) {
  CByteArrayFile::ByteArray array{1, 2, 3};
  {
    CByteArrayFile file(16);
    file.Attach(array, true);
    EXPECT_EQ(file.GetLength(), 3u);
    file.Seek(3);
    const char more[] = "abcd";
    file.Write(more, 4);
    EXPECT_EQ(file.GetLength(), 7u);
    EXPECT_EQ(array.size(), 16u);  // grown in whole steps
    CByteArrayFile::ByteArray* back = file.Detach();
    ASSERT_EQ(back, &array);
    EXPECT_EQ(array.size(), 7u);
    EXPECT_EQ(array[3], 'a');
    EXPECT_EQ(file.Detach(), nullptr);
  }
  EXPECT_EQ(array.size(), 7u);  // detached before the file closed

  CByteArrayFile::ByteArray fixed{9, 9};
  {
    CByteArrayFile file;
    file.Attach(fixed, false);
    const char one = 'x';
    file.Write(&one, 1);
    file.Seek(2);
    EXPECT_THROW(file.Write(&one, 1), std::length_error);
    EXPECT_EQ(fixed.size(), 2u);
    EXPECT_EQ(fixed[0], 'x');
  }
  EXPECT_TRUE(fixed.empty());  // still attached: the file's close empties it
}

}  // namespace
}  // namespace kettrin
