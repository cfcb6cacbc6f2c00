// The archive forms of the table, the macrocells, the signal names and the equation trees,
// written and read back through the archive codec, at this program's file version and older.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PldTestSupport.h"
#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

using pldtest::BindAndPin;
using pldtest::EvaluateEquations;
using pldtest::PinNamed;
using pldtest::ReadText;
using pldtest::SetInput;

// The objects go into one archive, so what two of them share is stored once and referred to
// afterwards. The version is set in the shared context and stays there until the next call.
std::string Write(const std::vector<const platform::ArchiveObject*>& objects, int version) {
  Context().fileVersionWritten = version;
  platform::Archive ar;
  for (const platform::ArchiveObject* object : objects) ar.WriteObject(object);
  return ar.Bytes();
}

// The objects read from the bytes; a failed read leaves nothing behind.
template <class T>
std::vector<std::unique_ptr<T>> Read(const std::string& bytes, int version, std::size_t count) {
  Context().fileVersionRead = version;
  platform::Archive in(bytes, &ClassRegistry::Instance());
  std::vector<std::unique_ptr<T>> read;
  for (std::size_t i = 0; i < count; ++i) {
    T* object = ReadObjectOf<T>(in);
    // An entry that refers back to an object already read gives the same pointer again. Owning it
    // a second time would delete it twice, so only a new object is taken, and the result can be
    // shorter than count.
    if (in.LastObjectWasNew()) read.emplace_back(object);
  }
  // Bytes left over mean that reader and writer disagree on the layout, or that count is smaller
  // than the number of objects written.
  EXPECT_EQ(in.BytesLeft(), 0u);
  return read;
}

// Every shorter prefix of the bytes raises the read error.
template <class T>
void EveryTruncationFails(const std::string& bytes, int version, std::size_t count) {
  // The prefixes run from 0 bytes to one byte short of the whole, so a cut inside each field is
  // tried.
  for (std::size_t n = 0; n < bytes.size(); ++n)
    EXPECT_THROW(Read<T>(bytes.substr(0, n), version, count), platform::ArchiveError) << n;
}

TEST(PldArchive, TableRoundTripsByteForByte) {
  TPLATable table;
  table.rows = 2;
  table.columns = 3;
  table.inputs = 2;
  const std::int32_t cells[] = {0, 1, 1, TPLATable::kDontCare, TPLATable::kHighZ, 0};
  // Set takes column, row and column count: i = 4 is column 1 of row 1.
  for (int i = 0; i < 6; ++i) table.Set(i % 3, i / 3, 3, cells[i]);
  // The words run -20, -13, -6, 1 and so on. All differ and some are negative, so a word that is
  // lost, moved or read with the wrong sign shows up.
  for (std::size_t i = 0; i < table.reserved.size(); ++i)
    table.reserved[i] = static_cast<std::int32_t>(i * 7) - 20;
  const std::string bytes = Write({&table}, ModelContext::kWriteVersion);
  auto read = Read<TPLATable>(bytes, ModelContext::kWriteVersion, 1);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]->cells, table.cells);
  EXPECT_EQ(read[0]->reserved, table.reserved);
  EXPECT_EQ(read[0]->rows, 2);
  EXPECT_EQ(read[0]->columns, 3);
  EXPECT_EQ(read[0]->inputs, 2);
  EXPECT_EQ(read[0]->Get(1, 1, 3), -1);
  EXPECT_EQ(Write({read[0].get()}, ModelContext::kWriteVersion), bytes);
  EveryTruncationFails<TPLATable>(bytes, ModelContext::kWriteVersion, 1);
}

// Each link gets its own pin index, 100 plus its position, so links read in the wrong order are
// noticed. L and LE are set to used whatever their position, because a 0 there would look the same
// whether stored or left at its default.
TFFpla LinkedCell() {
  TFFpla cell;
  cell.name = "REGISTER_OUTPUT_NUMBER_THIRTY_";  // 30 characters
  cell.latchMode = 1;
  cell.reserved = 77;
  for (int i = 0; i < TFFpla::kLinkCount; ++i) {
    cell.links[static_cast<std::size_t>(i)].used = i % 2;
    cell.links[static_cast<std::size_t>(i)].pinIndex = 100 + i;
  }
  cell.links[TFFpla::L].used = 1;
  cell.links[TFFpla::LE].used = 1;
  return cell;
}

// Version 161 leaves the L and LE links out of the record, so they come back with their defaults,
// unused and with pin index -1.
TEST(PldArchive, MacrocellBeforeTheLatchLinksWereStored) {
  const TFFpla cell = LinkedCell();
  const std::string bytes = Write({&cell}, 161);
  auto read = Read<TFFpla>(bytes, 161, 1);
  ASSERT_EQ(read.size(), 1u);
  const TFFpla& back = *read[0];
  for (int i = 0; i < TFFpla::kLinkCount; ++i) {
    const auto& link = back.links[static_cast<std::size_t>(i)];
    if (i == TFFpla::L || i == TFFpla::LE) {
      EXPECT_EQ(link.used, 0) << i;
      EXPECT_EQ(link.pinIndex, -1) << i;
    } else {
      EXPECT_EQ(link.used, i % 2) << i;
      EXPECT_EQ(link.pinIndex, 100 + i) << i;
    }
  }
  EXPECT_EQ(back.name, cell.name);
  EXPECT_EQ(back.latchMode, 1);
  EXPECT_EQ(back.reserved, 77);
  EXPECT_EQ(back.value, 0);
  // 21 links (D twice), latch mode, reserved, the name: after the class record.
  const std::size_t record = 21 * 8 + 4 + 4 + 1 + cell.name.size();
  ASSERT_GT(bytes.size(), record);
  // The record is counted back from the end, past the class record in front: 168 bytes of links, 4
  // of latch mode, 4 reserved, 1 for the name's length and 30 of name make 207.
  const std::string links = bytes.substr(bytes.size() - record, 21 * 8);
  // Each link takes 8 bytes, so slot 12 at byte 96 has to equal slot 8 at byte 64. A reader that
  // did not take D twice would shift S and the links after it by one.
  EXPECT_EQ(links.substr(12 * 8, 8), links.substr(8 * 8, 8));  // D again after R
  // These four bytes are the used mark of S, as its pin index is at least 100. The length is
  // passed because a string built from the literal alone would end at the first zero byte.
  EXPECT_EQ(links.substr(13 * 8, 4), std::string("\0\0\0\0", 4));  // then S
  EXPECT_EQ(Write({&back}, 161), bytes);
  EveryTruncationFails<TFFpla>(bytes, 161, 1);
}

TEST(PldArchive, MacrocellKeepsItsLatchLinksFromVersion162) {
  const TFFpla cell = LinkedCell();
  const std::string bytes = Write({&cell}, 162);
  auto read = Read<TFFpla>(bytes, 162, 1);
  ASSERT_EQ(read.size(), 1u);
  for (int i = 0; i < TFFpla::kLinkCount; ++i) {
    EXPECT_EQ(read[0]->links[static_cast<std::size_t>(i)].used,
              cell.links[static_cast<std::size_t>(i)].used)
        << i;
    EXPECT_EQ(read[0]->links[static_cast<std::size_t>(i)].pinIndex, 100 + i) << i;
  }
  EXPECT_EQ(read[0]->name, cell.name);
  EXPECT_EQ(Write({read[0].get()}, 162), bytes);
  EXPECT_EQ(bytes.size(), Write({&cell}, 161).size() + 16);
  EveryTruncationFails<TFFpla>(bytes, 162, 1);
}

TEST(PldArchive, EquationTreesKeepTheirSharingAndEvaluateAlike) {
  // Operators, a constant, inverted factors and groups, and two left-hand sides.
  auto source = ReadText("Y1 /Y2 = !(A * 1) + /B $ C # !0", 0);
  ASSERT_EQ(source.model->equations.size(), 2u);
  BindAndPin(*source.model);
  const TEquationNode& first = *source.model->equations[0];
  const TEquationNode& second = *source.model->equations[1];
  // Both equations go into one archive because they share a right-hand side; the second then
  // refers to the tree stored with the first.
  const std::string bytes = Write({&first, &second}, ModelContext::kWriteVersion);

  auto read = Read<TEquationNode>(bytes, ModelContext::kWriteVersion, 2);
  ASSERT_EQ(read.size(), 2u);
  ASSERT_NE(read[0]->Rhs(), nullptr);
  EXPECT_EQ(read[0]->Rhs(), read[1]->Rhs());
  EXPECT_EQ(read[0]->Rhs()->GetRefCount(), 2);
  EXPECT_EQ(read[1]->Lhs()->inverted, 1);
  EXPECT_EQ(read[0]->Lhs()->Signal()->name, "Y1");
  EXPECT_EQ(Write({read[0].get(), read[1].get()}, ModelContext::kWriteVersion), bytes);

  // The low three bits of the counter are A, B and C, so all 8 input combinations are run; 5, for
  // example, sets A and C.
  for (int bits = 0; bits < 8; ++bits) {
    SetInput(*source.model, "A", bits & 1);
    SetInput(*source.model, "B", (bits >> 1) & 1);
    SetInput(*source.model, "C", (bits >> 2) & 1);
    EvaluateEquations(*source.model);
    // The levels are saved first, because the equations read back are evaluated on the same model
    // and drive the same pins.
    const int y1 = PinNamed(*source.model, "Y1")->outputLevel;
    const int y2 = PinNamed(*source.model, "Y2")->outputLevel;
    for (const auto& equation : read) equation->Evaluate(*source.model, source.model->pldType);
    EXPECT_EQ(PinNamed(*source.model, "Y1")->outputLevel, y1) << bits;
    EXPECT_EQ(PinNamed(*source.model, "Y2")->outputLevel, y2) << bits;
  }
  EveryTruncationFails<TEquationNode>(bytes, ModelContext::kWriteVersion, 2);
}

TEST(PldArchive, InvertedConstantStillDrivesItsValue) {
  auto source = ReadText("Y = !0", 0);
  BindAndPin(*source.model);
  const std::string bytes = Write({source.model->equations[0].get()}, ModelContext::kWriteVersion);
  auto read = Read<TEquationNode>(bytes, ModelContext::kWriteVersion, 1);
  ASSERT_EQ(read.size(), 1u);
  const auto* constant = dynamic_cast<const TConstantNode*>(read[0]->Rhs());
  ASSERT_NE(constant, nullptr);
  // The inversion has gone into the value: !0 comes back as a plain 1 with no mark. With the mark
  // kept as well, the output would be 0.
  EXPECT_EQ(constant->value, 1);
  EXPECT_EQ(constant->inverted, 0);
  read[0]->Evaluate(*source.model, source.model->pldType);
  EXPECT_EQ(PinNamed(*source.model, "Y")->outputLevel, 1);
}

TEST(PldArchive, InvertedFactorCarriesItsMarkInThePinIndex) {
  struct Case {
    std::int16_t pin;
    int inverted;
    std::uint16_t stored;
  };
  // An inverted factor stores its pin index plus 10000: 3 becomes 10003. The index -1 becomes
  // 9999, so a reader has to take 9999 as inverted too; -1 without the mark stays 0xFFFF.
  const Case cases[] = {{3, 1, 10003}, {3, 0, 3}, {0, 1, 10000}, {-1, 1, 9999}, {-1, 0, 0xFFFF}};
  for (int version : {ModelContext::kWriteVersion, 90}) {
    for (const Case& c : cases) {
      TFactorNode factor("A");
      factor.pinIndex = c.pin;
      factor.inverted = c.inverted;
      const std::string bytes = Write({&factor}, version);
      // The last two bytes are the pin index, low byte first: 0x13 and 0x27 give 10003. The casts
      // to unsigned char keep a byte such as 0xFF from spreading its sign over the upper bits.
      const std::uint16_t stored = static_cast<std::uint16_t>(
          static_cast<unsigned char>(bytes[bytes.size() - 2]) |
          static_cast<unsigned char>(bytes[bytes.size() - 1]) << 8);
      EXPECT_EQ(stored, c.stored) << c.pin << " " << c.inverted;
      auto read = Read<TFactorNode>(bytes, version, 1);
      ASSERT_EQ(read.size(), 1u);
      EXPECT_EQ(read[0]->pinIndex, c.pin) << version;
      EXPECT_EQ(read[0]->inverted, c.inverted) << version;
      EXPECT_EQ(read[0]->name, "A");
      EXPECT_EQ(read[0]->Signal(), nullptr);
    }
  }
}

TEST(PldArchive, OldFactorHasNoExpressionPart) {
  TFactorNode factor("AB");
  factor.pinIndex = 2;
  const std::string current = Write({&factor}, 91);
  const std::string old = Write({&factor}, 90);
  // op byte, inverted dword and two null children.
  EXPECT_EQ(current.size(), old.size() + 1 + 4 + 2 + 2);
  // The name is stored as a length byte and its characters. The literal is split in two because A
  // and B are hexadecimal digits and would otherwise become part of the escape.
  EXPECT_NE(old.find("\x02" "AB"), std::string::npos);
  auto read = Read<TFactorNode>(old, 90, 1);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]->name, "AB");
  EXPECT_EQ(read[0]->pinIndex, 2);
  EveryTruncationFails<TFactorNode>(old, 90, 1);
}

TEST(PldArchive, SignalNameRecord) {
  TPinName name("Q1.D");
  name.index = 4;
  name.pinNumber = 17;
  name.storageKind = TPinName::kLatched;
  name.inverted = 1;
  // Neither this value nor reserved is 0, so the zeros read back show that the record does not
  // carry them.
  name.fieldValue = 9;
  name.reserved = 3;
  const std::string bytes = Write({&name}, ModelContext::kWriteVersion);
  auto read = Read<TPinName>(bytes, ModelContext::kWriteVersion, 1);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]->name, "Q1.D");
  EXPECT_EQ(read[0]->index, 4);
  EXPECT_EQ(read[0]->pinNumber, 17);
  EXPECT_EQ(read[0]->storageKind, TPinName::kLatched);
  EXPECT_EQ(read[0]->inverted, 1);
  EXPECT_EQ(read[0]->fieldValue, 0);  // not stored
  EXPECT_EQ(read[0]->reserved, 0);
  EveryTruncationFails<TPinName>(bytes, ModelContext::kWriteVersion, 1);
}

TEST(PldArchive, NodesSharedInsideATreeAreRefused) {
  // Objects are numbered from 1 in the order their records begin, class records included:
  // the TExpression class (1), the node (2), the TConstantNode class (3), the left child (4).
  TExpression pair(new TConstantNode(1), new TConstantNode(0), '+');
  const std::string good = Write({&pair}, ModelContext::kWriteVersion);
  ASSERT_EQ(Read<TExpression>(good, ModelContext::kWriteVersion, 1).size(), 1u);

  // The left child a reference to the node itself: a loop.
  const std::size_t left = good.find('+') + 1 + 4;  // after op and inverted
  // The bytes 02 00 refer to object 2, the node being read, and the last two are a null right
  // child. Without the refusal, evaluating the node would never end.
  const std::string loop = good.substr(0, left) + std::string("\x02\x00\x00\x00", 4);
  EXPECT_THROW(Read<TExpression>(loop, ModelContext::kWriteVersion, 1), platform::ArchiveError);

  // The right child (its class tag and value at the end) a reference to the left one: a
  // tree of such nodes would double its evaluation at every level.
  const std::string shared = good.substr(0, good.size() - 2 - 4) + std::string("\x04\x00", 2);
  // The last 6 bytes, the right child's 2-byte class tag and 4-byte value, have given way to a
  // reference to object 4. This tree has no loop and is refused all the same.
  EXPECT_THROW(Read<TExpression>(shared, ModelContext::kWriteVersion, 1), platform::ArchiveError);
}

}  // namespace
}  // namespace skemora
