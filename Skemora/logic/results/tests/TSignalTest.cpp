// A signal's index binding, its shared data when cleared, copied or made private, its data
// length, its unit label and its legacy archive form.
#include "skemora/TSignal.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Archive.h"

namespace skemora {
namespace {

// Returns a signal with a count of 1 that belongs to the test, which has to end it with Release
// rather than delete.
TSignal* Held(const std::string& name) {
  auto* s = new TSignal;
  s->name = name;
  s->Retain();
  return s;
}

TEST(TSignal, BindingToAnIndexTakesOneShareAndNullReleasesIt) {
  TSignal* time = Held("time");
  TSignal* v = Held("v(out)");
  // A signal cannot be its own index. The call is ignored, because a share in itself would keep
  // the count from ever reaching zero.
  v->SetIndexSignal(v);
  EXPECT_EQ(v->GetIndexSignal(), nullptr);
  EXPECT_EQ(v->GetRefCount(), 1);

  v->SetIndexSignal(time);
  // Binding to the same signal again must not take a second share: the count stays at 2, the
  // test's and this binding's.
  v->SetIndexSignal(time);
  EXPECT_EQ(time->GetRefCount(), 2);
  EXPECT_EQ(v->indexName, "time");
  {
    // A copied signal takes its own share of the index, 3 in all, and gives it back when the scope
    // ends.
    TSignal copy(*v);
    EXPECT_EQ(time->GetRefCount(), 3);
  }
  EXPECT_EQ(time->GetRefCount(), 2);
  v->SetIndexSignal(nullptr);
  EXPECT_EQ(time->GetRefCount(), 1);
  EXPECT_EQ(v->indexName, "");
  v->Release();
  time->Release();
}

TEST(TSignal, ClearingKeepsTheDataOfASharedSignalOnly) {
  TSignal* s = Held("v(a)");
  s->result = std::make_shared<TSignalResult>();
  s->vector = std::make_shared<TSignalVector>();
  // A second holder makes the signal shared, so clearing sets the flag and the legacy setting but
  // leaves the data for the other holder.
  s->Retain();
  s->SetCleared(true);
  EXPECT_NE(s->result, nullptr);
  EXPECT_NE(s->vector, nullptr);
  EXPECT_EQ(s->legacySetting, 0);
  EXPECT_EQ(s->cleared, 1);
  s->Release();
  s->SetCleared(true);
  EXPECT_EQ(s->result, nullptr);
  EXPECT_EQ(s->vector, nullptr);
  // Taking the mark away resets the flag; the dropped data does not come back.
  s->SetCleared(false);
  EXPECT_EQ(s->cleared, 0);
  s->Release();
}

// Without the flag the vector's length counts, and the result's where there is no vector. With the
// flag only the stored vector counts: 0 while there is none, although the vector still has 3
// values, then 4.
TEST(TSignal, TheDataLengthFollowsTheStoredFlag) {
  TSignal s;
  EXPECT_EQ(s.GetDataLength(), 0);
  s.result = std::make_shared<TSignalResult>(TSignalResult{{1, 2}, nullptr});
  EXPECT_EQ(s.GetDataLength(), 2);
  s.vector = std::make_shared<TSignalVector>(TSignalVector{{1, 2, 3}});
  EXPECT_EQ(s.GetDataLength(), 3);
  s.useStored = 1;
  EXPECT_EQ(s.GetDataLength(), 0);
  s.stored = std::make_shared<TSignalVector>(TSignalVector{{1, 2, 3, 4}});
  EXPECT_EQ(s.GetDataLength(), 4);
}

// In a copy the vector comes from the copied result's supplied one, so it holds 7 and not the
// source's 1 and 2. Copying and making private both set the update mark.
TEST(TSignal, CopiesAndPrivateDataShareNothing) {
  TSignal s;
  auto supplied = std::make_shared<TSignalVector>(TSignalVector{{7}});
  s.result = std::make_shared<TSignalResult>(TSignalResult{{1}, supplied});
  s.vector = std::make_shared<TSignalVector>(TSignalVector{{1, 2}});
  s.stored = std::make_shared<TSignalVector>(TSignalVector{{5}});
  s.updateMark = 0;
  TSignal copy(s);
  EXPECT_NE(copy.result, s.result);
  EXPECT_NE(copy.stored, s.stored);
  // The own vector is the one the copied result supplies.
  EXPECT_EQ(copy.vector, copy.result->supplied);
  EXPECT_EQ(copy.vector->values, std::vector<double>{7});
  EXPECT_EQ(copy.updateMark, 1);

  // Keeps the old vector alive, so its address cannot be used again and its values can still be
  // compared.
  const auto before = s.stored;
  // With no supplied vector, the signal's own values 1 and 2 have to survive.
  s.result->supplied.reset();
  s.MakeDataPrivate();
  EXPECT_NE(s.stored, before);
  EXPECT_EQ(s.stored->values, before->values);
  EXPECT_EQ(s.vector->values, (std::vector<double>{1, 2}));
  EXPECT_EQ(s.updateMark, 1);
}

TEST(TSignal, TheUnitLabelFollowsTheExpressionsLead) {
  // Letter case does not matter, and mag or db looks at the expression inside. Texts cut short,
  // such as "vdb(", leave the label alone.
  const struct {
    const char* expression;
    const char* label;
  } cases[] = {
      {"V(out)", "(V)"},         {"i(r1)", "(Amp)"},        {"Time", "(s)"},
      {"Freq", "(Hz)"},          {"ph(x)", "rad/sec"},      {"vdb(x)", "(V)"},
      {"vp(x)", "(rad/sec)"},    {"idb(x)", "(Amp)"},       {"Ph_deg(v)", "(deg)"},
      {"mag(i(r1))", "(Amp)"},   {"db(v(a))", "(db-V)"},    {"db(i(r1))", "db-Amp"},
      {"ip_deg(r1)", "(deg)"},   {"vdb(", "as was"},        {"db(v(a", "as was"},
      {"x", "as was"},
  };
  for (const auto& c : cases) {
    TSignal s;
    s.unitLabel = "as was";
    s.SetUnitLabel(c.expression);
    EXPECT_EQ(s.unitLabel, c.label) << c.expression;
  }
}

TEST(TSignal, TheLegacyFormIsAWordAndTwoDroppedTexts) {
  platform::Archive out;
  out.WriteWord(0x1234);
  out.WriteWord(3);
  out.WriteBytes("abc");
  out.WriteWord(0);
  const std::string record = out.Bytes();
  {
    // The record has 2 + 2 + 3 + 2 = 9 bytes; the added letter must be the one byte left.
    platform::Archive in(record + "Z");
    TSignal s;
    s.ReadLegacyArchive(in);
    EXPECT_EQ(s.legacySetting, 0x1234);
    EXPECT_EQ(in.BytesLeft(), 1u);
  }
  for (std::size_t cut = 0; cut < record.size(); ++cut) {
    platform::Archive in(record.substr(0, cut));
    TSignal s;
    EXPECT_THROW(s.ReadLegacyArchive(in), platform::ArchiveError) << cut;
  }
}

}  // namespace
}  // namespace skemora
