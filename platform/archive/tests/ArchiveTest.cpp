/*
 * Tests the archive against byte strings built by hand and by writing, reading and writing again.
 * Bytes, Dword and ClassRecord assemble input, while Node and its subclasses form linked objects
 * whose classes are found through lookup. Nodes count themselves in liveNodes, and the fixture
 * checks that count after each test, so the error cases also test that half-read objects are
 * released. Each test declares a loading archive before the owners of its objects, so those
 * objects go first.
 */
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using platform::Archive;
using platform::ArchiveClass;
using platform::ArchiveError;
using platform::ArchiveObject;

namespace {

// Takes ints so that values above 0x7F need no casts, and keeps zero bytes, which a plain string
// literal would end at.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// Covers the derived types too, since their constructors run through Node.
int liveNodes = 0;

// A node with a number and a link, to build object graphs.
struct Node : ArchiveObject {
  Node() { ++liveNodes; }
  ~Node() override {
    --liveNodes;
    // A next that came from a back-reference belongs to another owner, so deleting it here would
    // free it twice.
    if (ownsNext) delete next;
  }
  const ArchiveClass& GetRuntimeClass() const override;
  // Both branches must handle value and then next, in that order. The link is read without an
  // expected class, so it may name any object.
  void Serialize(Archive& ar) override {
    if (ar.IsStoring()) {
      ar.WriteDword(value);
      ar.WriteObject(next);
    } else {
      value = ar.ReadDword();
      schemaSeen = ar.ObjectSchema();
      next = ar.ReadObject();
      // Must directly follow ReadObject, which resets the flag. If ReadObject throws, ownsNext
      // stays false and the destructor has nothing to delete.
      ownsNext = ar.LastObjectWasNew();
    }
  }
  std::uint32_t value = 0;
  std::uint32_t schemaSeen = 0;
  ArchiveObject* next = nullptr;
  bool ownsNext = false;  // true when next was read as a new object
};

// Uses the record of Node unchanged; what differs is the class it reports, whose declared base is
// nodeClass.
struct Leaf : Node {
  const ArchiveClass& GetRuntimeClass() const override;
};

// Derives from Node in C++, but its ArchiveClass declares no base, so the reader treats it as
// unrelated to CNode.
struct Fixed : Node {
  const ArchiveClass& GetRuntimeClass() const override;
};

// The values are name, base, schema, versionable and factory. Being versionable, CNode accepts
// stored schemas other than 3.
ArchiveClass nodeClass{"CNode", nullptr, 3, true,
                       [] { return static_cast<ArchiveObject*>(new Node); }};
ArchiveClass leafClass{"CLeaf", &nodeClass, 0, true,
                       [] { return static_cast<ArchiveObject*>(new Leaf); }};
// Not versionable, so a stored schema other than 3 is refused.
ArchiveClass fixedClass{"CFixed", nullptr, 3, false,
                        [] { return static_cast<ArchiveObject*>(new Fixed); }};
// Can be found by name but has no factory, which leads to the refusal for classes that cannot be
// created.
ArchiveClass abstractClass{"CAbstract", nullptr, 0, true, nullptr};

const ArchiveClass& Node::GetRuntimeClass() const { return nodeClass; }
const ArchiveClass& Leaf::GetRuntimeClass() const { return leafClass; }
const ArchiveClass& Fixed::GetRuntimeClass() const { return fixedClass; }

struct Lookup : platform::ArchiveClassLookup {
  const ArchiveClass* FindClass(std::string_view name) const override {
    for (const ArchiveClass* c : {&nodeClass, &leafClass, &fixedClass, &abstractClass})
      if (c->name == name) return c;
    // ReadObject turns this null into a BadClass error.
    return nullptr;
  }
} lookup;

// Builds the new-class tag, the schema word, the name length word and the name: schema 3 and CNode
// give FF FF 03 00 05 00 and five letters. The high length byte is fixed at 0, so names must stay
// below 256 characters.
std::string ClassRecord(int schema, const std::string& name) {
  std::string s = Bytes({0xFF, 0xFF, schema & 0xFF, schema >> 8, static_cast<int>(name.size()), 0});
  return s + name;
}

std::string Dword(std::uint32_t v) {
  return Bytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF), static_cast<int>(v >> 24)});
}

class ArchiveTest : public ::testing::Test {
 protected:
  // Runs after the locals of the test body are gone. A count above zero means a leaked node, one
  // below zero a node destroyed twice.
  void TearDown() override { EXPECT_EQ(liveNodes, 0); }
};

TEST_F(ArchiveTest, PrimitivesAreLittleEndian) {
  Archive out;
  out.WriteByte(0x12);
  out.WriteWord(0x3456);
  out.WriteShort(-2);
  out.WriteDword(0x89ABCDEF);
  out.WriteLong(-3);
  out.WriteFloat(1.5f);
  out.WriteDouble(-2.25);
  // Eleven bytes cover the byte, both words, the dword and the first half of the long -3, which
  // starts with FD FF.
  EXPECT_EQ(out.Bytes().substr(0, 11),
            Bytes({0x12, 0x56, 0x34, 0xFE, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0xFD, 0xFF}));
  Archive in(out.Bytes());
  EXPECT_EQ(in.ReadByte(), 0x12);
  EXPECT_EQ(in.ReadWord(), 0x3456);
  EXPECT_EQ(in.ReadShort(), -2);
  EXPECT_EQ(in.ReadDword(), 0x89ABCDEFu);
  EXPECT_EQ(in.ReadLong(), -3);
  // 1.5 and -2.25 have exact binary forms, so comparing for equality is sound.
  EXPECT_EQ(in.ReadFloat(), 1.5f);
  EXPECT_EQ(in.ReadDouble(), -2.25);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_THROW(in.ReadByte(), ArchiveError);
}

TEST_F(ArchiveTest, CountsUseTheLongFormFrom0xFFFF) {
  Archive out;
  out.WriteCount(5);
  out.WriteCount(0xFFFE);
  out.WriteCount(0xFFFF);
  // Two short counts of two bytes and one long count of six: 0xFFFE is the last short one, and
  // 0xFFFF already needs the marker.
  EXPECT_EQ(out.Bytes(), Bytes({5, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
  Archive in(out.Bytes());
  // No items follow these counts, so 0 switches off the test against the bytes left.
  EXPECT_EQ(in.ReadCount(0), 5u);
  EXPECT_EQ(in.ReadCount(0), 0xFFFEu);
  EXPECT_EQ(in.ReadCount(0), 0xFFFFu);
}

TEST_F(ArchiveTest, CountBeyondTheBytesLeftIsRefusedBeforeAllocating) {
  // The long form gives a count of 0x7FFFFFFF with two bytes after it.
  Archive in(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}));
  try {
    in.ReadCount(1);
    FAIL();
  } catch (const ArchiveError& e) {
    EXPECT_EQ(e.cause(), ArchiveError::Cause::EndOfFile);
    // The error names the start of the count, not the position six bytes later where reading
    // stopped.
    EXPECT_EQ(e.offset(), 0u);
  }
  // Three strings need at least three length bytes, but two bytes are left.
  Archive strings(Bytes({3, 0, 1, 'a'}));
  EXPECT_THROW(strings.ReadStringArray(), ArchiveError);
}

TEST_F(ArchiveTest, StringLengthPrefixes) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const std::string s300(300, 'x');
  // The longest prefix fills the byte, word and dword with ones and then holds 2 in a qword. In
  // the 16-bit cases the mark is followed by a fresh prefix, which may itself be a long one: FF 01
  // 00 still means one unit.
  const std::vector<Case> cases = {
      {Bytes({3}) + "abc", "abc"},
      {Bytes({0}), ""},
      {Bytes({0xFF, 0x2C, 0x01}) + s300, s300},                   // 0xFF + word
      {Bytes({0xFF, 0xFF, 0xFF, 0x03, 0, 0, 0}) + "abc", "abc"},  // 0xFF 0xFFFF + dword
      {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0}) + "hi", "hi"},
      {Bytes({0xFF, 0xFE, 0xFF, 2, 'O', 0, 'k', 0}), "Ok"},    // 16-bit characters
      {Bytes({0xFF, 0xFE, 0xFF, 1, 0xB5, 0x00}), "\xC2\xB5"},  // U+00B5 to UTF-8
      {Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x00, 0xAC, 0x20}), "\xE2\x82\xAC"},
      {Bytes({0xFF, 0xFE, 0xFF, 2, 0x3D, 0xD8, 0x00, 0xDE}), "\xF0\x9F\x98\x80"},  // surrogates
      {Bytes({2, 0xB5, 'F'}),
       "\xC2\xB5"
       "F"},                                 // 8-bit Windows-1252 micro sign
      {Bytes({2, 0xC2, 0xB5}), "\xC2\xB5"},  // already UTF-8: kept
  };
  for (const Case& c : cases) {
    Archive in(c.bytes);
    EXPECT_EQ(in.ReadString(), c.text) << c.text;
    // Shows that the prefix and the text were consumed exactly, with no unit left over after a
    // surrogate pair.
    EXPECT_EQ(in.BytesLeft(), 0u) << c.text;
  }
}

TEST_F(ArchiveTest, StringWriteReadWrite) {
  // The sizes sit on both sides of each change of prefix: 254 and 255 for byte to word, 0xFFFD and
  // 0xFFFE for word to dword.
  for (std::size_t n : {0u, 5u, 254u, 255u, 0xFFFDu, 0xFFFEu, 70000u}) {
    Archive out;
    out.WriteString(std::string(n, 'q'));
    Archive in(out.Bytes());
    const std::string back = in.ReadString();
    EXPECT_EQ(back.size(), n);
    Archive again;
    again.WriteString(back);
    EXPECT_EQ(again.Bytes(), out.Bytes()) << n;
  }
  Archive out;
  out.WriteString(std::string(300, 'y'));
  // 300 is 0x012C, stored low byte first after the 0xFF.
  EXPECT_EQ(out.Bytes().substr(0, 3), Bytes({0xFF, 0x2C, 0x01}));
}

TEST_F(ArchiveTest, StringLongerThanTheBytesLeftIsAReadError) {
  // The lengths claimed are 5, 4096 and 0x7FFFFFFF, then a qword over 32 bits, which is refused
  // for its size alone, and last three 16-bit units with four bytes left.
  for (const std::string& bytes :
       {Bytes({5}) + "abc", Bytes({0xFF, 0x00, 0x10}) + "abc",
        Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
        Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 1, 0, 0, 0}),
        Bytes({0xFF, 0xFE, 0xFF, 3, 'a', 0, 'b', 0})}) {
    Archive in(bytes);
    EXPECT_THROW(in.ReadString(), ArchiveError);
  }
}

TEST_F(ArchiveTest, ObjectReferencesNewClassClassTagAndBackReference) {
  // [new class CNode schema 3][node 1: value 7, next = null]
  // [class tag 0x8001: second CNode][value 8, next = back-reference to index 2 (the first node)]
  // [back-reference 3: the second node]
  const std::string bytes = ClassRecord(3, "CNode") + Dword(7) + Bytes({0, 0}) +
                            Bytes({0x01, 0x80}) + Dword(8) + Bytes({2, 0}) + Bytes({3, 0});
  Archive in(bytes, &lookup);
  std::unique_ptr<ArchiveObject> first(in.ReadObject(&nodeClass));
  EXPECT_TRUE(in.LastObjectWasNew());
  std::unique_ptr<ArchiveObject> second(in.ReadObject(&nodeClass));
  // Kept as a raw pointer, because second already owns this node.
  ArchiveObject* again = in.ReadObject(&nodeClass);
  EXPECT_FALSE(in.LastObjectWasNew());
  auto* a = dynamic_cast<Node*>(first.get());
  auto* b = dynamic_cast<Node*>(second.get());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->value, 7u);
  EXPECT_EQ(a->schemaSeen, 3u);
  EXPECT_EQ(a->next, nullptr);
  EXPECT_EQ(b->value, 8u);
  EXPECT_EQ(b->next, a);
  EXPECT_EQ(again, b);
  EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST_F(ArchiveTest, WriterProducesTheSameTagsAndReadsBack) {
  // These nodes live on the stack and ownsNext stays false, so b does not delete a.
  Node a, b;
  a.value = 7;
  b.value = 8;
  b.next = &a;
  Archive out;
  out.WriteObject(&a);
  out.WriteObject(&b);
  out.WriteObject(&b);
  out.WriteObject(nullptr);
  const std::string expected = ClassRecord(3, "CNode") + Dword(7) + Bytes({0, 0}) +
                               Bytes({0x01, 0x80}) + Dword(8) + Bytes({2, 0}) + Bytes({3, 0}) +
                               Bytes({0, 0});
  EXPECT_EQ(out.Bytes(), expected);

  Archive in(out.Bytes(), &lookup);
  std::unique_ptr<ArchiveObject> ra(in.ReadObject());
  std::unique_ptr<ArchiveObject> rb(in.ReadObject());
  EXPECT_EQ(in.ReadObject(), rb.get());
  EXPECT_EQ(in.ReadObject(), nullptr);
  // Writing the objects just read must give the same bytes: indexes depend on the order of
  // writing, not on addresses.
  Archive again;
  again.WriteObject(ra.get());
  again.WriteObject(rb.get());
  again.WriteObject(rb.get());
  again.WriteObject(nullptr);
  EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST_F(ArchiveTest, BigTagsBeyond0x7FFE) {
  // Enough objects that indexes pass 0x7FFF: the writer switches to 0x7FFF + dword tags.
  std::vector<std::unique_ptr<Node>> nodes;
  Archive out;
  // The class takes index 1 and node i takes i + 2, so node 0x7FFD is the first whose index
  // reaches 0x7FFF. The nodes stay alive in the vector, which keeps their addresses distinct.
  for (int i = 0; i < 0x8005; ++i) {
    nodes.push_back(std::make_unique<Node>());
    nodes.back()->value = static_cast<std::uint32_t>(i);
    out.WriteObject(nodes.back().get());
  }
  // Node 0x8000 has index 0x8002, so this reference is written as FF 7F 02 80 00 00.
  out.WriteObject(nodes[0x8000].get());
  Archive in(out.Bytes(), &lookup);
  std::vector<std::unique_ptr<ArchiveObject>> read;
  for (int i = 0; i < 0x8005; ++i) read.emplace_back(in.ReadObject(&nodeClass));
  EXPECT_EQ(in.ReadObject(), read[0x8000].get());
  EXPECT_EQ(static_cast<Node*>(read[0x8004].get())->value, 0x8004u);
  EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST_F(ArchiveTest, SchemaRules) {
  {
    // A versionable class takes any schema and reports it.
    Archive in(ClassRecord(1, "CNode") + Dword(1) + Bytes({0, 0}), &lookup);
    std::unique_ptr<ArchiveObject> o(in.ReadObject());
    // The stored schema 1 is reported, not the 3 that nodeClass declares.
    EXPECT_EQ(static_cast<Node*>(o.get())->schemaSeen, 1u);
  }
  {
    Archive in(ClassRecord(3, "CFixed") + Dword(1) + Bytes({0, 0}), &lookup);
    std::unique_ptr<ArchiveObject> o(in.ReadObject());
    EXPECT_NE(o, nullptr);
  }
  Archive in(ClassRecord(2, "CFixed") + Dword(1) + Bytes({0, 0}), &lookup);
  try {
    in.ReadObject();
    FAIL();
  } catch (const ArchiveError& e) {
    // Stored schema 2 against the declared 3 is refused before a node is created.
    EXPECT_EQ(e.cause(), ArchiveError::Cause::BadSchema);
  }
}

TEST_F(ArchiveTest, FormatErrors) {
  struct Case {
    std::string bytes;
    const ArchiveClass* expected;
    ArchiveError::Cause cause;
  };
  // At the start the table holds just the null entry, so object 5 and class 1 are both out of
  // reach. A name of 64 characters is the shortest one refused for length. In the last two cases
  // the class is entry 1 and the node being read is entry 2, so its link names an entry of the
  // wrong kind.
  const std::vector<Case> cases = {
      {Bytes({5, 0}), nullptr, ArchiveError::Cause::BadIndex},        // reference not read yet
      {Bytes({0x01, 0x80}), nullptr, ArchiveError::Cause::BadIndex},  // class not read yet
      {ClassRecord(0, "CNope"), nullptr, ArchiveError::Cause::BadClass},
      {ClassRecord(0, std::string(64, 'C')), nullptr, ArchiveError::Cause::BadClass},
      {ClassRecord(0, "CAbstract"), nullptr, ArchiveError::Cause::BadClass},
      // a class of the wrong kind at this place
      {ClassRecord(3, "CFixed") + Dword(1) + Bytes({0, 0}), &nodeClass,
       ArchiveError::Cause::BadClass},
      // back-reference to a class entry
      {ClassRecord(3, "CNode") + Dword(1) + Bytes({1, 0}), nullptr, ArchiveError::Cause::BadClass},
      // class tag naming an object
      {ClassRecord(3, "CNode") + Dword(1) + Bytes({0x02, 0x80}), nullptr,
       ArchiveError::Cause::BadClass},
  };
  for (const Case& c : cases) {
    Archive in(c.bytes, &lookup);
    try {
      // Owns the object if no error comes, so a failing case does not leak as well.
      std::unique_ptr<ArchiveObject> o(in.ReadObject(c.expected));
      FAIL() << "no error";
    } catch (const ArchiveError& e) {
      EXPECT_EQ(e.cause(), c.cause) << e.what();
    }
  }
  // A derived class is accepted where its base is expected.
  Archive in(ClassRecord(0, "CLeaf") + Dword(1) + Bytes({0, 0}), &lookup);
  std::unique_ptr<ArchiveObject> o(in.ReadObject(&nodeClass));
  EXPECT_NE(dynamic_cast<Leaf*>(o.get()), nullptr);
}

TEST_F(ArchiveTest, EveryTruncationIsAReadErrorAndLeaksNothing) {
  Node a, b;
  a.value = 1;
  b.next = &a;
  Leaf c;
  // The chain from c over b to a puts three records inside one another, so cuts fall at different
  // depths.
  c.next = &b;
  Archive out;
  out.WriteObject(&c);
  out.WriteString("tail text");
  const std::string full = out.Bytes();
  // Stops one short of the full size, since the complete bytes read without error. Cuts within the
  // string come after the objects were read, and o then frees the whole chain.
  for (std::size_t n = 0; n < full.size(); ++n) {
    Archive in(full.substr(0, n), &lookup);
    EXPECT_THROW(
        {
          std::unique_ptr<ArchiveObject> o(in.ReadObject());
          in.ReadString();
        },
        ArchiveError)
        << n;
  }
}

TEST_F(ArchiveTest, DeepNestingIsRefused) {
  // Each node's record is its value and then a new node of the same class.
  std::string bytes = ClassRecord(3, "CNode");
  // Gives 410 levels, ten past the limit, so the error comes from the depth and not from the end
  // of the input. The 400 nodes already created are released as the error passes up.
  for (int i = 0; i < Archive::kMaxDepth + 10; ++i) bytes += Dword(i) + Bytes({0x01, 0x80});
  Archive in(bytes, &lookup);
  try {
    in.ReadObject();
    FAIL();
  } catch (const ArchiveError& e) {
    EXPECT_EQ(e.cause(), ArchiveError::Cause::TooDeep);
  }
}

TEST_F(ArchiveTest, ObjectArraysHandOverEachObject) {
  Node a, b;
  a.value = 1;
  b.value = 2;
  Archive out;
  // Covers a new class, a null, a class tag and a back-reference in one array.
  out.WriteObjectArray({&a, nullptr, &b, &a});
  const std::string full = out.Bytes();
  {
    Archive in(full, &lookup);
    std::vector<std::unique_ptr<ArchiveObject>> owned;
    std::vector<ArchiveObject*> seen;
    in.ReadObjectArray(&nodeClass, [&](ArchiveObject* o, bool isNew) {
      seen.push_back(o);
      // The last entry repeats the first, so owning it again would delete the node twice.
      if (isNew) owned.emplace_back(o);
    });
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], nullptr);
    EXPECT_EQ(seen[3], seen[0]);
    EXPECT_EQ(owned.size(), 2u);
    EXPECT_EQ(static_cast<Node*>(seen[2])->value, 2u);
  }
  // Cut inside the third reference: the first object is already the caller's.
  Archive cut(full.substr(0, full.size() - 6), &lookup);
  std::vector<std::unique_ptr<ArchiveObject>> owned;
  EXPECT_THROW(cut.ReadObjectArray(nullptr,
                                   [&](ArchiveObject* o, bool isNew) {
                                     if (isNew) owned.emplace_back(o);
                                   }),
               ArchiveError);
  // The cut leaves two of the four bytes of the second node's value. The archive disposes of that
  // node itself, and take is not called for it.
  EXPECT_EQ(owned.size(), 1u);
  // The long count is 65536 with two bytes left, while a reference takes at least two.
  Archive huge(Bytes({0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 0, 0}), &lookup);
  EXPECT_THROW(huge.ReadObjectArray(nullptr, [](ArchiveObject*, bool) {}), ArchiveError);
}

TEST_F(ArchiveTest, WrongDirectionErrors) {
  Archive out;
  try {
    out.ReadWord();
    FAIL();
  } catch (const ArchiveError& e) {
    // The archive is empty as well, but the direction is checked before the length, so the cause
    // is WriteOnly and not EndOfFile.
    EXPECT_EQ(e.cause(), ArchiveError::Cause::WriteOnly);
  }
  Archive in(Bytes({1, 2}));
  try {
    in.WriteWord(3);
    FAIL();
  } catch (const ArchiveError& e) {
    EXPECT_EQ(e.cause(), ArchiveError::Cause::ReadOnly);
  }
}

}  // namespace
