// The typed calls over CADSTAR's objects: answers of the kind asked for, failures as
// CadstarError, walks, and the in-memory design's log.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "InMemoryCadstar.h"
#include "skemora/CadstarObject.h"

namespace skemora {
namespace {

using cadstartest::CallLog;
using cadstartest::FakeObject;
using cadstartest::MakeWalk;
using cadstartest::ObjectMaker;

TEST(CadstarCalls, AnswersOfTheKindAskedForPassAndOthersFail) {
  auto log = std::make_shared<CallLog>();
  {
    auto object = std::make_shared<FakeObject>("thing", log);
    object->Answer(1, std::string("R1"), CadstarCallKind::kPropertyGet);
    object->Answer(2, std::int32_t{7});
    object->Answer(3, CadstarRef(std::make_shared<FakeObject>("child", log)));
    object->Answer(4, CadstarValue{});
    const CadstarRef ref = object;
    EXPECT_EQ(CallText(ref, 1, CadstarCallKind::kPropertyGet), "R1");
    EXPECT_EQ(CallInteger(ref, 2), 7);
    EXPECT_NE(CallObject(ref, 3), nullptr);
    EXPECT_NE(CallObjectOrNone(ref, 3), nullptr);
    EXPECT_EQ(CallObjectOrNone(ref, 4), nullptr);
    EXPECT_NO_THROW(CallVoid(ref, 4));

    const std::function<void()> failures[] = {
        [&] { CallText(ref, 1); },     // a property asked for as a method
        [&] { CallText(ref, 2); },     // an integer asked for as a text
        [&] { CallInteger(ref, 1); },  // no such method
        [&] { CallObject(ref, 4); },   // none where an object must be
        [&] { CallObjectOrNone(ref, 2); },
        [&] { CallObject(ref, 3, 0); },  // an argument the member does not take
        [&] { CallText(nullptr, 1); },
        [&] { CallObject(ref, 99); },
    };
    for (std::size_t i = 0; i < std::size(failures); ++i)
      EXPECT_THROW(failures[i](), CadstarError) << "case " << i;
    EXPECT_EQ(log->calls.size(), 13u) << "every call on an object is recorded";
    EXPECT_EQ(log->calls[0].kind, CadstarCallKind::kPropertyGet);
  }
  EXPECT_EQ(log->alive, 0);
}

TEST(CadstarCalls, AWalkGivesEachItemOnceAndStartsAgainOnItsStart) {
  auto log = std::make_shared<CallLog>();
  std::vector<ObjectMaker> items;
  for (int i = 0; i < 2; ++i)
    items.push_back([log, i] {
      auto item = std::make_shared<FakeObject>("item", log);
      item->Answer(1, std::int32_t{i});
      return CadstarRef(item);
    });
  const CadstarRef walk = MakeWalk(log, "walk", 3, 2, items);
  for (int round = 0; round < 2; ++round) {
    CallVoid(walk, 3);
    CadstarRef item;
    std::vector<int> seen;
    while (CallWalk(walk, 2, item)) seen.push_back(CallInteger(item, 1));
    EXPECT_EQ(seen, (std::vector<int>{0, 1})) << round;
    EXPECT_EQ(item, nullptr) << "the end lets the last item go";
  }
  EXPECT_EQ(log->alive, 1) << "only the walk itself";

  // A walk answering more without an object ends.
  auto odd = std::make_shared<FakeObject>("odd", log);
  odd->On(2, CadstarCallKind::kMethod, [](std::span<const CadstarArg>) { return CadstarValue{std::int32_t{1}}; });
  CadstarRef item;
  EXPECT_FALSE(CallWalk(odd, 2, item));
  log->failWhen = [](const cadstartest::RecordedCall& call) { return call.object == "walk"; };
  EXPECT_THROW(CallWalk(walk, 2, item), CadstarError);
}

}  // namespace
}  // namespace skemora
