// The behaviour base on behaviours built here: counting and destruction, copies, pin names,
// parameters by name, the look-ups in lists and the names it gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "zantrax/behaviors/DeviceRecords.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/behaviors/behavior.h"

namespace zxtest {
namespace {

using zantrax::BehaviorHandle;
using zantrax::CBehavior;
using zantrax::CBehPin;
using zantrax::HoldBehavior;

// A behaviour and a pin that say when they are destroyed.
struct WatchedBehavior : CBehavior {
  // The counter is held by reference and raised in the destructor, so it has to outlive the
  // behaviour. The tests below therefore declare their counters before the behaviour or handle
  // that reports to them.
  explicit WatchedBehavior(int& gone) : gone(gone) {}
  ~WatchedBehavior() override { ++gone; }
  int& gone;
};
struct WatchedPin : CBehPin {
  WatchedPin(const char* name, int& gone) : CBehPin(name, -1, 0, 0), gone(gone) {}
  ~WatchedPin() override { ++gone; }
  int& gone;
};

// The pin is returned raw and is meant to be handed straight to PutPin, after which the behaviour
// destroys it. The ordinal is the pin's own field and is not taken from the position given to
// PutPin, so callers pass both.
CBehPin* NewBasePin(const char* name, const char* alias, int ordinal = 0, bool active = true) {
  auto* pin = new CBehPin(name, -1, 0, ordinal);
  pin->m_alias = alias;
  pin->m_active = active ? 1 : 0;
  return pin;
}

// An empty position is listed as "-" instead of being left out, so gaps count in the comparison:
// pins at 0 and 2 give {"A", "-", "B"}.
std::vector<std::string> Names(const CBehavior& b) {
  std::vector<std::string> names;
  for (const CBehPin* pin : b.m_pins) names.push_back(pin ? pin->m_name : "-");
  return names;
}
std::vector<std::string> Aliases(const CBehavior& b) {
  std::vector<std::string> names;
  for (const CBehPin* pin : b.m_pins) names.push_back(pin ? pin->m_alias : "-");
  return names;
}

// The element base's rule: a Release that finds the count above 1 takes one off, any other
// destroys. A behaviour never retained dies at its first Release, one retained by one holder
// at that holder's Release, one retained by two at the second Release.
TEST(BehaviorBase, AReleaseDestroysTheBehaviourWhenNoOtherHolderIsLeft) {
  // For {3, 3} the count goes up to 3, the inner loop takes it to 2 and then 1, and the last
  // Release destroys. For {0, 1} the inner loop does not run and the single Release comes at count
  // 0.
  struct Case {
    int retains;
    int releasesToDestroy;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
    int gone = 0;
    auto* b = new WatchedBehavior(gone);
    EXPECT_EQ(b->GetRefCount(), 0) << "a new behaviour has no holders";
    for (int i = 0; i < c.retains; ++i) b->Retain();
    // This loop stops one short of the destroying Release, so the behaviour is still alive when
    // its count is read. The check on gone is an ASSERT because after an early destruction the
    // next line would read freed memory.
    for (int i = 1; i < c.releasesToDestroy; ++i) {
      b->Release();
      ASSERT_EQ(gone, 0) << c.retains << " retains, release " << i;
      EXPECT_EQ(b->GetRefCount(), c.retains - i);
    }
    // From here on b points to nothing valid; only the counter on the stack may be read.
    b->Release();
    EXPECT_EQ(gone, 1) << c.retains << " retains";
  }
  int gone = 0;
  {
    // The handle accounts for one holder, so Retain and Release move the count from 1 to 2 and
    // back. The destruction is left to the handle at the end of the block.
    zantrax::BehaviorHandle held = HoldBehavior(new WatchedBehavior(gone));
    held->Retain();  // a second holder
    held->Release();
    EXPECT_EQ(gone, 0);
  }
  EXPECT_EQ(gone, 1) << "the handle was the last holder";
}

TEST(BehaviorBase, DestroyingABehaviourDestroysItsPinsWhateverTheirCounts) {
  int pinsGone = 0;
  int gone = 0;
  auto* b = new WatchedBehavior(gone);
  auto* held = new WatchedPin("A", pinsGone);
  // These two retains are never given back, so the pin still has holders when its behaviour goes.
  // That it is counted in pinsGone shows the list destroys its pins outright and does not merely
  // release them. A pointer to a pin must not be kept beyond the life of its behaviour, even by
  // someone who retained it.
  held->Retain();
  held->Retain();
  b->PutPin(0, held);
  b->PutPin(2, new WatchedPin("B", pinsGone));
  EXPECT_EQ(b->GetPinCount(), 3) << "the gap is a position";
  b->Release();
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(pinsGone, 2);
}

TEST(BehaviorBase, ACopyTakesTheActivePinNamesTitlesShortNamesAndClonesOfThePins) {
  CBehavior source;
  source.m_title = "LM 741";
  // This differs from the title on purpose: the copy's original title comes out as "LM 741", so it
  // is taken from the source's title and not from the source's own original title.
  source.m_originalTitle = "older";
  source.m_shortNames = {"op amp", "741"};
  source.m_modelName = "lm741";
  source.m_deviceType = 35;
  source.m_modelClass = 2;
  source.m_pathName = "/models/lm741.lib";
  source.m_modelDbId = 12;
  source.m_refRoot = "U";
  source.PutPin(0, NewBasePin("A", "IN+", 0, true));
  // The inactive pin separates two rules. It is missing from the pin names made for the copy,
  // which become {"A"}, yet it is cloned into the copy's pin list at its own position 2.
  source.PutPin(2, NewBasePin("B", "IN-", 2, false));
  zantrax::CPrimitiveModel model;
  source.m_processModel = &model;

  BehaviorHandle copy = HoldBehavior(source.Clone());
  EXPECT_EQ(copy->m_pinNames, (std::vector<zantrax::CString>{"A"}));
  EXPECT_EQ(copy->m_title, "LM 741");
  EXPECT_EQ(copy->m_originalTitle, "LM 741");
  EXPECT_EQ(copy->m_shortNames, source.m_shortNames);
  EXPECT_EQ(copy->m_modelName, "lm741");
  EXPECT_EQ(copy->m_refRoot, "U");
  EXPECT_EQ(copy->m_deviceType, 35);
  EXPECT_EQ(copy->m_modelClass, 2);
  EXPECT_EQ(copy->m_processModel, nullptr);
  EXPECT_EQ(copy->m_pathName, "") << "the path is not carried";
  EXPECT_EQ(copy->m_modelDbId, -1) << "the database id is not carried";
  EXPECT_EQ(copy->GetRefCount(), 1);
  ASSERT_EQ(Names(*copy), (std::vector<std::string>{"A", "-", "B"}));
  // Position 1 is the gap and holds a null pointer, so the loop names the two filled positions and
  // does not run over the whole list.
  for (int i : {0, 2}) {
    const CBehPin* pin = copy->m_pins[static_cast<std::size_t>(i)];
    EXPECT_NE(pin, source.m_pins[static_cast<std::size_t>(i)]) << "a clone, not the source's pin";
    EXPECT_EQ(pin->m_owner, copy.get());
    EXPECT_EQ(pin->m_alias, source.m_pins[static_cast<std::size_t>(i)]->m_alias);
  }
  // The model is a local declared after the source and is therefore destroyed first. Clearing the
  // pointer keeps the source's destructor from meeting a model that is already gone.
  source.m_processModel = nullptr;

  // Given names are copied as they stand, inactive pins or not.
  source.m_pinNames = {"X", "Y"};
  BehaviorHandle named = HoldBehavior(source.Clone());
  EXPECT_EQ(named->m_pinNames, (std::vector<zantrax::CString>{"X", "Y"}));
}

TEST(BehaviorBase, CopyFromReplacesPinsAndListsAndKeepsTheHoldersCount) {
  int pinsGone = 0;
  BehaviorHandle target = HoldBehavior(new CBehavior);
  target->Retain();  // a second holder
  target->PutPin(0, new WatchedPin("OLD", pinsGone));
  // The target starts with a value, a pin name and a short name that the source lacks, so the
  // checks can tell replacing from merging.
  target->m_values.push_back(std::make_unique<zantrax::CValue>("1k", zantrax::kTypeReal, 0));
  target->m_pinNames = {"OLD"};
  target->m_shortNames = {"old"};
  CBehavior source;
  source.m_title = "new";
  // The source's pin sits at position 1, so the expected list {"-", "N"} shows that the target's
  // old position 0 is emptied and not just left alone. The source has no given pin names, so the
  // target's become those of the active pins, here {"N"}.
  source.PutPin(1, NewBasePin("N", "N", 1));

  target->CopyFrom(source);
  EXPECT_EQ(pinsGone, 1) << "the pin held before is destroyed, not lost";
  EXPECT_EQ(Names(*target), (std::vector<std::string>{"-", "N"}));
  EXPECT_TRUE(target->m_values.empty());
  EXPECT_EQ(target->m_pinNames, (std::vector<zantrax::CString>{"N"}));
  EXPECT_TRUE(target->m_shortNames.empty());
  EXPECT_EQ(target->m_title, "new");
  EXPECT_EQ(target->GetRefCount(), 2) << "a copy into a held behaviour leaves its holders";
  // This gives back the second hold. Without it the handle's own release would leave the count at
  // 1 and the behaviour would never be destroyed.
  target->Release();
}

TEST(BehaviorBase, PinNamesAreMadeUniqueOverNamesAndAliases) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> pins;  // name, alias
    std::vector<std::string> names;
    std::vector<std::string> aliases;
  };
  // Pins are taken in order and each is compared with those before it, so an earlier pin keeps its
  // name. In the first case the second A becomes A_0 although a later pin already has that name;
  // the later one then gets a suffix on its own name, A_0_0. In the fourth case P_0 is already
  // taken by an earlier pin, so the last P goes on to P_1. The suffix is added to the pin's own
  // spelling, hence OUT_0 and not out_0.
  const Case cases[] = {
      {"a renamed pin collides with a later one",
       {{"A", "A"}, {"A", "A"}, {"A_0", "A_0"}},
       {"A", "A_0", "A_0_0"},
       {"A", "A_0", "A_0_0"}},
      {"a pin without a name takes its alias first", {{"", "X"}, {"X", "X"}}, {"X", "X_0"},
       {"X", "X_0"}},
      {"only the alias collides", {{"A", "IN"}, {"B", "IN"}}, {"A", "B"}, {"IN", "IN_0"}},
      {"the counter rises until nothing collides",
       {{"P", "P"}, {"P_0", "P_0"}, {"P", "P"}},
       {"P", "P_0", "P_1"},
       {"P", "P_0", "P_1"}},
      {"letter case does not make a name unique", {{"out", "out"}, {"OUT", "OUT"}},
       {"out", "OUT_0"}, {"out", "OUT_0"}},
  };
  for (const Case& c : cases) {
    CBehavior b;
    for (std::size_t i = 0; i < c.pins.size(); ++i)
      b.PutPin(static_cast<int>(i),
               NewBasePin(c.pins[i].first, c.pins[i].second, static_cast<int>(i)));
    b.MakePinNamesUnique();
    // Names and aliases are compared apart because each is made unique by itself: two pins named A
    // and B that share the alias IN keep their names, and only the second alias changes.
    EXPECT_EQ(Names(b), c.names) << c.what;
    EXPECT_EQ(Aliases(b), c.aliases) << c.what;
  }
}

TEST(BehaviorBase, PinNamesAndAliasesByIndex) {
  CBehavior resistor;
  resistor.m_deviceDescriptor = zantrax::DeviceRecordOfType(4);
  // The blanks and the tab at the ends are cut by the look-up. Only position 0 is filled, so index
  // 1 falls through to the descriptor's second terminal and index 2 lies beyond both.
  resistor.PutPin(0, NewBasePin("A  ", "IN \t", 0));
  EXPECT_EQ(resistor.GetPinName(0), "A");
  EXPECT_EQ(resistor.GetPinAlias(0), "IN");
  EXPECT_EQ(resistor.GetPinName(1), "R-") << "beyond the list: the descriptor's terminal";
  EXPECT_EQ(resistor.GetPinName(2), "");
  EXPECT_EQ(resistor.GetPinName(-1), "");
  // The alias has no such fallback: beyond the pin list it is empty even where the descriptor has
  // a terminal.
  EXPECT_EQ(resistor.GetPinAlias(1), "");

  CBehavior plain;
  // Position 0 now lies inside the list but holds no pin, so a range check alone would not be
  // enough before the pin is read.
  plain.PutPin(1, NewBasePin("B", "B", 1));
  EXPECT_EQ(plain.GetPinName(0), "") << "an empty position";
  EXPECT_EQ(plain.GetPinAlias(0), "");
  EXPECT_EQ(plain.GetPinName(2), "") << "no descriptor to take a name from";
}

TEST(BehaviorBase, ReferenceNameAndRootAreSetTogether) {
  CBehavior b;
  b.SetRefName("R1");
  EXPECT_EQ(b.m_refName, "R1");
  // The root is the whole name, digits included; it is not cut down to "R".
  EXPECT_EQ(b.m_refRoot, "R1");
}

// A diode-like behaviour: its own "is" and "n" values, and a process model whose type defines
// IS, RS and a definition that is not settable.
constexpr common::DeviceParam kParams[] = {
    {"is", 1, common::kParamSet | common::kParamReal, {}, {}},
    {"ask", 2, common::kParamAsk | common::kParamReal, {}, {}},
    {"n", 3, common::kParamSet | common::kParamReal, {}, {}},
};
// Values pair with the settable entries in order, not with all entries. The reported entry in the
// middle holds none, so m_values[0] belongs to "is" and m_values[1] to "n", the third entry.
constexpr common::DeviceRecord kRecord{"Test", "test device", {}, kParams};

// The behaviour gets two stores of parameters: its own values, named through the descriptor, and
// the model's values, named through the definitions of its type. "IS" is in both, "n" only in the
// first and "RS" only in the second, so each test can tell which store was reached.
class ParamsByName : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* type = new zantrax::CPrimitiveModelType;
    type->m_name = "D";
    for (auto [name, index] : {std::pair{"IS", 0}, std::pair{"RS", 1}, std::pair{"NOTSET", 2}}) {
      auto d = std::make_unique<zantrax::CParmDefn>();
      d->m_name = name;
      d->m_type = index == 2 ? 0x1004 : 0x2004;
      type->m_paramList.Place(std::move(d), index);
    }
    // The definitions have to be in the type before it is given to the model and the values are
    // reset, because the tests look up the model's values without ever adding one themselves.
    model.SetModelInfo(type);
    model.ResetValues();
    b.m_deviceDescriptor = &kRecord;
    b.m_values.push_back(std::make_unique<zantrax::CValue>("1f", zantrax::kTypeReal, 1));
    b.m_values.push_back(std::make_unique<zantrax::CValue>("1", zantrax::kTypeReal, 3));
    b.m_processModel = &model;
  }
  // The model is a member of the fixture and not an allocation handed to the behaviour, so the
  // pointer is taken back before either is destroyed.
  void TearDown() override { b.m_processModel = nullptr; }

  // A value carries only the index of its definition, so the name is found through the type's
  // list. The result refers to the value inside the model, which lets tests compare addresses and
  // see later changes. A name that is not there throws, ending the test at once. Each index must
  // lie inside the list, since the definition found is used without a check; the test that sets
  // index 40 therefore reads the values directly.
  const zantrax::CValue& ModelValue(const char* name) {
    for (const auto& v : model.m_values)
      if (model.m_modelInfo->m_paramList.Get(v->m_paramIndex)->m_name == name) return *v;
    throw std::runtime_error(name);
  }

  zantrax::CPrimitiveModel model;
  CBehavior b;
};

TEST_F(ParamsByName, SettingByNameReachesTheValuesAndTheProcessModel) {
  b.SetParamByName("IS", "3n");
  EXPECT_EQ(b.m_values[0]->m_text, "3n") << "the descriptor's is, letter case ignored";
  EXPECT_DOUBLE_EQ(ModelValue("IS").GetDouble(), 3e-9);
  EXPECT_TRUE(ModelValue("IS").m_given);
  EXPECT_EQ(b.m_values[1]->m_text, "1");

  b.SetParamByName("n", "2");
  EXPECT_EQ(b.m_values[1]->m_text, "2") << "the second value is the descriptor's third entry";
  // The descriptor has no such keyword, so this reaches the model alone, again without regard to
  // letter case.
  b.SetParamByName("rs", "10");
  EXPECT_DOUBLE_EQ(ModelValue("RS").GetDouble(), 10);
}

TEST_F(ParamsByName, GettingByNamePrefersTheDescriptorsKeyword) {
  // Both stores know this name. Comparing the pointers shows which one answered, and it is the
  // behaviour's own value.
  EXPECT_EQ(b.GetParamByName("Is"), b.m_values[0].get());
  EXPECT_EQ(b.GetParamByName("RS"), &ModelValue("RS"));
  EXPECT_EQ(b.GetParamByName("N"), b.m_values[1].get());
  EXPECT_EQ(b.GetParamByName("ask"), nullptr) << "a reported entry holds no value";
  EXPECT_EQ(b.GetParamByName("nosuch"), nullptr);
  // Without a descriptor the look-up finds nothing at all, not even RS, which the model still
  // holds.
  b.m_deviceDescriptor = nullptr;
  EXPECT_EQ(b.GetParamByName("RS"), nullptr);
}

TEST_F(ParamsByName, AModelValueOutsideItsTypesListIsSkippedAsAFailedCheck) {
  std::vector<platform::AssertInfo> checks;
  // The handler refers to the local vector, so the earlier one is put back right after the call
  // under test. No ASSERT stands in between that could leave the test with the handler still set.
  const platform::AssertHandler before =
      platform::SetAssertHandler([&checks](const platform::AssertInfo& i) { checks.push_back(i); });
  // The type's list ends at index 2. This one model value is passed over with a single report,
  // while the behaviour's own value, found through the descriptor, is still set to 5e-9.
  model.m_values[0]->m_paramIndex = 40;
  b.SetParamByName("IS", "5n");
  platform::SetAssertHandler(before);
  EXPECT_EQ(checks.size(), 1u);
  EXPECT_DOUBLE_EQ(b.m_values[0]->GetDouble(), 5e-9);
  EXPECT_NE(model.m_values[0]->m_text, "5n");
}

// A placed part as a behaviour sees it.
struct ScriptedPart : zantrax::BehaviorPart {
  // Both pointers are borrowed, so the behaviour must outlive the part. The behaviour may be null,
  // for a part that has none.
  ScriptedPart(const char* name, CBehavior* behavior) : name(name), behavior(behavior) {}
  CBehavior* GetBehavior() const override { return behavior; }
  zantrax::CString GetName() const override { return name; }
  const char* name;
  CBehavior* behavior;
};

TEST(BehaviorBase, SameModelsAreFoundInListsOfBehavioursAndParts) {
  CBehavior mine, other, same, self;
  // The titles "my diode" and "MY_DIODE" count as the same: letter case is ignored and a blank
  // equals an underscore. "MY DIODEX" has one letter more, so a common beginning is not enough.
  mine.m_title = "my diode";
  other.m_title = "MY DIODEX";
  same.m_title = "MY_DIODE";
  CBehavior* found = &other;
  ASSERT_TRUE(mine.FindSameInList({nullptr, &other, &same}, found));
  EXPECT_EQ(found, &same);
  // The pointer still holds the match found before, so this also shows that a failed search writes
  // null and does not leave the old result in place.
  EXPECT_FALSE(mine.FindSameInList({&other}, found));
  EXPECT_EQ(found, nullptr);
  ASSERT_TRUE(mine.FindSameInList({&mine, &same}, found));
  EXPECT_EQ(found, &mine);
  // The plain search may return the behaviour that asks, as it just did; this one passes over it
  // and goes on to the next match.
  ASSERT_TRUE(mine.FindOtherSameInList({&mine, &same}, found));
  EXPECT_EQ(found, &same);
  EXPECT_FALSE(mine.FindOtherSameInList({&mine}, found));

  // For parts the model name decides and not the title. The part holding "same" is refused
  // although its title matches, and the one holding "other" is accepted although its title does
  // not.
  mine.m_modelName = "D1N4148";
  other.m_modelName = "d1n4148";
  same.m_modelName = "other";
  ScriptedPart d1("D1", &mine), d2("D2", nullptr), d3("D3", &same), d4("D4", &other);
  ASSERT_TRUE(mine.FindPartWithSameModel(&d1, {&d1, &d2, &d3, &d4}, found));
  EXPECT_EQ(found, &other) << "the same model name in another letter case";
  // Only the asking part itself is left out, not its behaviour. D5 shares the behaviour of D1 and
  // stands before D4, so it is the one found.
  ScriptedPart d5("D5", &mine);
  ASSERT_TRUE(mine.FindPartWithSameModel(&d1, {&d1, &d5, &d4}, found));
  EXPECT_EQ(found, &mine) << "a part with this very behaviour";
  EXPECT_FALSE(mine.FindPartWithSameModel(&d1, {&d1, &d2, &d3}, found));
  EXPECT_EQ(found, nullptr);
}

TEST(BehaviorBase, NamesForTheEngineAndTheBaseAnswers) {
  CBehavior b;
  // Each blank becomes one underscore and runs are not joined, so two blanks give two underscores.
  b.m_title = "my  diode";
  b.m_modelName = "a b";
  EXPECT_EQ(b.GetSpiceName(), "my__diode");
  EXPECT_EQ(b.GetModelSpiceName(), "a_b");
  EXPECT_DOUBLE_EQ(b.GetNoValue(), -99999.0);
  EXPECT_EQ(b.WriteText(), "");
  EXPECT_EQ(b.WriteTextWithModel(), "");
  EXPECT_EQ(b.GetSubcktText(true), "");
  EXPECT_EQ(b.GetProcessModel(), nullptr);
  EXPECT_EQ(b.m_spare11, 1);
  EXPECT_TRUE(b.m_passwordProtected);
  EXPECT_EQ(b.m_modelDbId, -1);

  b.m_deviceType = 35;
  b.m_modelClass = 0;
  EXPECT_EQ(b.GetModelClass(), 2) << "the class of the device type, not the field";
  b.m_modelAvailable = b.m_modelRequired = true;
  // Type 4 does have a record, yet the base's SetDeviceDescriptor leaves the pointer null and
  // clears both model flags. A derived class that wants the record has to set it after calling the
  // base.
  b.m_deviceDescriptor = zantrax::DeviceRecordOfType(4);
  b.SetDeviceDescriptor(4);
  EXPECT_FALSE(b.m_modelAvailable || b.m_modelRequired);
  EXPECT_EQ(b.m_deviceDescriptor, nullptr);

  b.PutPin(0, NewBasePin("A", "A"));
  b.PutPin(2, NewBasePin("B", "B", 2));
  // A class already set is kept; only the pin without one becomes class 1. The gap at position 1
  // has to be passed over both here and when the owners are set.
  b.m_pins[2]->m_class = 2;
  b.SetDefaultPinClasses();
  EXPECT_EQ(b.m_pins[0]->m_class, 1);
  EXPECT_EQ(b.m_pins[2]->m_class, 2);
  b.m_pins[0]->m_owner = nullptr;
  b.SetPinOwners();
  EXPECT_EQ(b.m_pins[0]->m_owner, &b);

  std::vector<platform::AssertInfo> checks;
  const platform::AssertHandler before =
      platform::SetAssertHandler([&checks](const platform::AssertInfo& i) { checks.push_back(i); });
  zantrax::CString line;
  // The base has no parameter line to give: it returns an empty text and reports one failed check.
  EXPECT_EQ(b.GetParamLine(line, 0), "");
  platform::SetAssertHandler(before);
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_NE(checks[0].file.find("behavior"), std::string::npos);
}

TEST(DeviceRecords, TheProgramsDescriptorsByCode) {
  struct Case {
    int code;
    const char* name;
    std::size_t terminals;
  };
  for (const Case& c : {Case{2, "Vsource", 2}, Case{4, "Resistor", 2}, Case{16, "MUTPAIR", 4},
                        Case{26, "BJT", 4}, Case{31, "Mos", 4}, Case{41, "mutual", 0},
                        Case{44, "ZFFM", 2}, Case{52, "PWLM", 3}, Case{59, "PortN", 4},
                        Case{62, "Inductor (non-linear)", 2}, Case{64, "Conductor (NL)", 2},
                        Case{68, "Mos", 4}, Case{72, "BSIM4", 5}, Case{73, "B3SOI", 7}}) {
    // The record is dereferenced on the next lines, so a missing one must end the test here. A
    // record without terminals, such as code 41, is still a record and not null.
    const common::DeviceRecord* r = zantrax::DeviceRecordOfType(c.code);
    ASSERT_NE(r, nullptr) << c.code;
    EXPECT_EQ(r->name, c.name) << c.code;
    EXPECT_EQ(r->terminals.size(), c.terminals) << c.code;
  }
  int described = 0;
  // Each comparison adds 0 or 1. The range starts below zero and runs to 119, so codes outside the
  // table have to give null too. Adding or removing a record changes the total expected here.
  for (int code = -1; code < 120; ++code) described += zantrax::DeviceRecordOfType(code) != nullptr;
  EXPECT_EQ(described, 53);
  for (int code : {0, 1, 35, 36, 42, 54, 56, 57, 63, 74, 81})
    EXPECT_EQ(zantrax::DeviceRecordOfType(code), nullptr) << code;
}

}  // namespace
}  // namespace zxtest
