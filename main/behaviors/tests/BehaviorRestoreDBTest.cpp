// Behaviours restored from the SimModels rows of a parts database made by the schema code:
// by id, by name, and with their pins rebuilt from the model when the stored ones have no
// aliases.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "BehaviorsDatabase.h"
#include "zantrax/behaviors/DeviceRecords.h"

namespace zxtest {
namespace {

using zantrax::CBehavior;
using zantrax::CBehPin;

// A behaviour whose model gives a subcircuit text, and whose descriptor is the program's
// record of its device type, as the kind classes give them.
struct ScriptedBehavior : CBehavior {
  zantrax::CString GetSubcktText(bool) override { return text; }
  // The base has to run first because it sets the descriptor to null; called afterwards it would
  // wipe out the record. With takesDescriptor left false the result is the base's own, a null
  // descriptor.
  void SetDeviceDescriptor(int code) override {
    CBehavior::SetDeviceDescriptor(code);
    if (takesDescriptor) m_deviceDescriptor = zantrax::DeviceRecordOfType(code);
  }
  zantrax::CString text;
  bool takesDescriptor = false;
};

class BehaviorRestore : public BehaviorsDatabase {
 protected:
  // The amplifier: a subcircuit row with a manufacturer, a category and aliased pins.
  std::int64_t Amp() {
    const std::int64_t maker = Manufacturer("Amp");
    const std::int64_t category = Category("Op-amps");
    const std::int64_t id = SimModel("amp", 35, maker, category, "an amplifier");
    // A stored name holds the pin name and the alias, split at the semicolon. The rows go in as
    // in, out, vcc with ordinals 0, 2, 1, so a restore that followed the order of the rows and not
    // the ordinals would show up as a wrong pin list.
    Pins(id, {{"in;IN+", 0}, {"out;OUT", 2, -1, true, 0, 2, 2}, {"vcc;V+", 1, -1, false}});
    manufacturerId = maker;
    categoryId = category;
    return id;
  }
  // The attributes differ from those a newly made pin gets, which is active, with class 0 and
  // database id -1. A rebuilt pin therefore shows clearly whether it took them over from a stored
  // one. The ordinal is 0 for every pin made here, so right ordinals after a rebuild must come
  // from the rebuild itself.
  static CBehPin* Stored(const char* name, const char* alias, int number, int dbId) {
    auto* pin = new CBehPin(name, number, 0, 0);
    pin->m_alias = alias;
    pin->m_dbId = dbId;
    pin->m_active = 0;
    pin->m_class = 2;
    pin->m_group = 1;
    pin->m_direction = 1;
    return pin;
  }

  std::int64_t manufacturerId = 0;
  std::int64_t categoryId = 0;
};

TEST_F(BehaviorRestore, ByIdTheRowItsNamesAndItsPinsAreRead) {
  const std::int64_t id = Amp();
  Module();
  zantrax::BehaviorHandle b = NewBehavior();
  ASSERT_TRUE(b->RestoreDB(static_cast<int>(id), true));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(b->m_title, "amp");
  EXPECT_EQ(b->m_modelName, "amp");
  EXPECT_EQ(b->m_modelDbId, id);
  EXPECT_EQ(b->m_deviceType, 35);
  EXPECT_EQ(b->m_description, "an amplifier");
  EXPECT_EQ(b->m_manufacturerId, manufacturerId);
  EXPECT_EQ(b->m_manufacturer, "Amp");
  EXPECT_EQ(b->m_categoryId, categoryId);
  EXPECT_EQ(b->m_category, "Op-amps");
  EXPECT_EQ(b->m_modelClass, 2);
  EXPECT_EQ(b->GetModelClass(), 2);
  EXPECT_EQ(PinNames(*b), (std::vector<std::string>{"in", "vcc", "out"}));
  EXPECT_EQ(PinAliases(*b), (std::vector<std::string>{"IN+", "V+", "OUT"}));
  EXPECT_EQ(b->m_pins[0]->m_class, 1) << "class 0 becomes analog";
  EXPECT_EQ(b->m_pins[2]->m_class, 2);
  // An inactive pin is restored with its position and alias like the others; only its flag
  // differs.
  EXPECT_EQ(b->m_pins[1]->m_active, 0);
  EXPECT_EQ(b->m_pins[2]->m_direction, 1);
  EXPECT_EQ(b->m_deviceDescriptor, nullptr);
  // The position matters because the restore by name can be told to read the current row in place
  // of searching.
  EXPECT_EQ(Module().ADOTableSimModels.GetLong("id"), id) << "left on the row read";
}

TEST_F(BehaviorRestore, AMissingIdIsSaidOnceAndChangesNothing) {
  const std::int64_t id = Amp();
  Module();
  zantrax::BehaviorHandle b = NewBehavior();
  // These fields are filled beforehand so that a failed restore that cleared or half filled the
  // behaviour would be noticed.
  b->m_title = "kept";
  b->m_modelDbId = 5;
  b->m_deviceType = 4;
  EXPECT_FALSE(b->RestoreDB(static_cast<int>(id + 100), true));
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Problem restoring simulation model.");
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(b->m_title, "kept");
  EXPECT_EQ(b->m_modelDbId, 5);
  EXPECT_EQ(b->m_deviceType, 4);
  EXPECT_TRUE(b->m_pins.empty());

  Messages().Clear();
  // With the connection closed both restores fail without a message, unlike the missing id above,
  // which is reported. A caller cannot count on the user having been told and has to look at the
  // result.
  db.Close();
  EXPECT_FALSE(b->RestoreDB(static_cast<int>(id), true)) << "a closed connection";
  EXPECT_EQ(b->RestoreDBNamed("amp", false), 0);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(b->m_title, "kept");
}

TEST_F(BehaviorRestore, ADatabaseErrorIsReportedFailsAndKeepsWhatWasRead) {
  const std::int64_t amp = Amp();
  const std::int64_t other = SimModel("other", 4);
  Module();
  // The model row can still be read, so the failure comes only at the pins. The title and the
  // class of type 4 are already set by then and stay, although the restore returns false.
  db.DropTable("Pins");
  zantrax::BehaviorHandle b = NewBehavior();
  EXPECT_FALSE(b->RestoreDB(static_cast<int>(other), true)) << "the pins could not be read";
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Error in CBehavior::RestorePins");
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(b->m_title, "other");
  EXPECT_EQ(b->m_modelClass, 0);

  Messages().Clear();
  // The Pins table is still gone, but this restore fails earlier, while reading the model row. So
  // there is one message, and it is the one for the row and not the one for the pins.
  db.DropField("SimModels", "Description");
  Module().DataModuleCreate();
  zantrax::BehaviorHandle c = NewBehavior();
  EXPECT_FALSE(c->RestoreDB(static_cast<int>(amp), true));
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "exception in CBehaviorTemplate::RestoreDB(long id)");
  EXPECT_EQ(Messages().Last().caption, "error");
  EXPECT_EQ(c->m_title, "amp") << "what was read before the error stays";
  EXPECT_EQ(c->m_deviceType, 35);
  // The manufacturer is read after the description, so the error keeps it from being filled
  // although the row refers to one. After a failed restore the behaviour can hold part of a model
  // and should not be taken for a complete one.
  EXPECT_EQ(c->m_manufacturer, "") << "nothing after it";
}

TEST_F(BehaviorRestore, ByNameOnlyTheExactNameOrTheCurrentRow) {
  const std::int64_t id = Amp();
  const std::int64_t other = SimModel("other", 4);
  Module();
  zantrax::BehaviorHandle b = NewBehavior();
  // The stored name is "amp", so the search by name minds letter case, unlike the matching of pin
  // names in a rebuild. Failure is 0 and success 1.
  EXPECT_EQ(b->RestoreDBNamed("AMP", false), 0);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Problem restoring Simulation Model.");
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(b->m_modelDbId, -1);
  Messages().Clear();

  EXPECT_EQ(b->RestoreDBByName("amp", false), 1);
  EXPECT_EQ(b->m_modelDbId, id);
  EXPECT_EQ(b->m_title, "amp");
  EXPECT_EQ(b->m_modelClass, 2);
  EXPECT_EQ(PinNames(*b), (std::vector<std::string>{"in", "vcc", "out"}));
  EXPECT_EQ(b->m_pins[0]->m_class, 0) << "the named restore sets no default classes";
  EXPECT_EQ(b->m_manufacturer, "") << "nor reads manufacturer, category or description";
  EXPECT_EQ(b->m_description, "");

  // The set is placed on the other model first. With the second argument true the restore does not
  // search, so the name "amp" given below has no effect. The ASSERT is needed because without this
  // position the result would depend on whichever row happened to be current.
  ASSERT_TRUE(Module().ADOTableSimModels.FindFirst(platform::db::Condition::Eq("id", other)));
  zantrax::BehaviorHandle positioned = NewBehavior();
  EXPECT_EQ(positioned->RestoreDBNamed("amp", true), 1);
  EXPECT_EQ(positioned->m_title, "other") << "the current row, whatever its name";
  EXPECT_EQ(positioned->m_deviceType, 4);
  EXPECT_EQ(positioned->m_modelClass, 0);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(BehaviorRestore, AModelAddedAfterTheSetWasOpenedIsFound) {
  const std::int64_t first = Amp();
  Module();
  zantrax::BehaviorHandle b = NewBehavior();
  // This first restore uses the module's set before the new rows exist, so the look-ups below have
  // to find rows that were not there when it was opened.
  ASSERT_TRUE(b->RestoreDB(static_cast<int>(first), true));
  // Rows added by another set, as another program would add them.
  const std::int64_t later = SimModel("later", 4);
  Pins(later, {{"a;A", 0}});
  const std::int64_t named = SimModel("named", 4);
  const std::int64_t pinned = SimModel("pinned", 4);
  Pins(pinned, {{"p;P", 0}});

  zantrax::BehaviorHandle byId = NewBehavior();
  EXPECT_TRUE(byId->RestoreDB(static_cast<int>(later), true));
  EXPECT_EQ(byId->m_title, "later");
  zantrax::BehaviorHandle byName = NewBehavior();
  EXPECT_EQ(byName->RestoreDBNamed("named", false), 1);
  EXPECT_EQ(byName->m_modelDbId, named);
  zantrax::BehaviorHandle pins = NewBehavior();
  // Restoring just the pins also takes over the id of the model they belong to.
  pins->RestorePinsDB("pinned");
  EXPECT_EQ(pins->m_modelDbId, pinned);
  EXPECT_EQ(PinNames(*pins), (std::vector<std::string>{"p"}));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(BehaviorRestore, SubcircuitPinsAreRebuiltFromTheHeaderLine) {
  ScriptedBehavior b;
  b.m_modelClass = 2;
  b.text = ".subckt amp 1 2 out\nr1 1 out 1k\n.ends\n";
  // The stored pins stand in another order than the header line, so the expected list shows that
  // order and spelling come from the header and that the stored pins lend only their attributes.
  // "OUT" matches "out" without regard to letter case. "x" matches no name but is numbered 2, and
  // so serves the header's pin 2.
  b.PutPin(0, Stored("OUT", "Y", -1, 40));
  b.PutPin(1, Stored("x", "X", 2, 41));
  b.RebuildPinsFromModel();
  EXPECT_EQ(PinNames(b), (std::vector<std::string>{"1", "2", "out"}));
  ASSERT_EQ(b.GetPinCount(), 3);
  // A header name that is a number becomes the pin number as well; any other name gives -1.
  const int numbers[] = {1, 2, -1};
  for (int i = 0; i < 3; ++i) {
    const CBehPin& pin = *b.m_pins[static_cast<std::size_t>(i)];
    EXPECT_EQ(pin.m_number, numbers[i]) << i;
    EXPECT_EQ(pin.m_ordinal, i);
    EXPECT_EQ(pin.m_owner, &b);
    EXPECT_EQ(pin.GetRefCount(), 1) << "retained once by the list";
  }
  EXPECT_EQ(b.m_modelName, "amp");
  // Pin 1: nothing stored of its name or number.
  EXPECT_EQ(b.m_pins[0]->m_alias, "1");
  // No stored pin fits, so this one keeps what a new pin has: active, and without a database id.
  EXPECT_EQ(b.m_pins[0]->m_active, 1);
  EXPECT_EQ(b.m_pins[0]->m_dbId, -1);
  // Pin 2 by the stored pin numbered 2, out by the stored OUT: their attributes.
  for (auto [at, alias, dbId] : {std::tuple{1, "X", 41}, std::tuple{2, "Y", 40}}) {
    const CBehPin& pin = *b.m_pins[static_cast<std::size_t>(at)];
    EXPECT_EQ(pin.m_alias, alias);
    EXPECT_EQ(pin.m_dbId, dbId);
    EXPECT_EQ(pin.m_active, 0);
    EXPECT_EQ(pin.m_class, 2);
    EXPECT_EQ(pin.m_group, 1);
    EXPECT_EQ(pin.m_direction, 1);
  }
}

TEST_F(BehaviorRestore, ANameMatchComesBeforeANumberMatch) {
  ScriptedBehavior b;
  b.m_modelClass = 2;
  b.text = ".subckt amp 3 out";
  // The stored pin numbered 3 comes first in the list on purpose. If the pins were tried one by
  // one for either kind of match, it would win; the expected "NAMED" shows that all names are
  // tried before any number.
  b.PutPin(0, Stored("in", "NUMBERED", 3, 50));
  b.PutPin(1, Stored("3", "NAMED", -1, 51));
  b.RebuildPinsFromModel();
  EXPECT_EQ(b.m_pins[0]->m_alias, "NAMED");
  ScriptedBehavior c;
  c.m_modelClass = 2;
  c.text = b.text;
  // With the pin named "3" gone, the same header pin falls back on the number.
  c.PutPin(0, Stored("in", "NUMBERED", 3, 50));
  c.RebuildPinsFromModel();
  EXPECT_EQ(c.m_pins[0]->m_alias, "NUMBERED") << "the stored pin numbered 3 lends its attributes";
  EXPECT_EQ(c.m_pins[0]->m_dbId, 50);
}

TEST_F(BehaviorRestore, TerminalsGivePinsForPrimitivesAndOtherClassesKeepTheirs) {
  ScriptedBehavior resistor;
  resistor.m_deviceDescriptor = zantrax::DeviceRecordOfType(4);
  resistor.m_modelClass = 0;
  // The stored pin is at position 0 but matches the second terminal, again without regard to
  // letter case. So its alias B ends up at position 1, the name takes the terminal's spelling, and
  // R+ is a new pin with its own name as alias.
  resistor.PutPin(0, Stored("r-", "B", -1, 60));
  resistor.RebuildPinsFromModel();
  EXPECT_EQ(PinNames(resistor), (std::vector<std::string>{"R+", "R-"}));
  EXPECT_EQ(PinAliases(resistor), (std::vector<std::string>{"R+", "B"}));

  // Both a header line and a descriptor are supplied, so pins could be made either way; it is the
  // class alone that stops the rebuild. Comparing the pointer shows that the very same pin is
  // kept, not an equal new one.
  for (int modelClass : {4, 7, 10, 13}) {
    ScriptedBehavior b;
    b.m_modelClass = static_cast<std::uint8_t>(modelClass);
    b.m_deviceDescriptor = zantrax::DeviceRecordOfType(4);
    b.text = ".subckt amp 1 2";
    CBehPin* kept = Stored("k", "K", -1, 1);
    b.PutPin(0, kept);
    b.RebuildPinsFromModel();
    ASSERT_EQ(b.GetPinCount(), 1) << modelClass;
    EXPECT_EQ(b.m_pins[0], kept) << modelClass;
  }
  // A model that gives no pins leaves the stored ones.
  ScriptedBehavior noHeader;
  // The class is one that does rebuild, but the text has no header line. An empty result must not
  // replace the stored pins or touch the model name.
  noHeader.m_modelClass = 2;
  noHeader.text = "* no header\nr1 1 2 1k\n";
  noHeader.m_modelName = "kept";
  noHeader.PutPin(0, Stored("k", "K", -1, 1));
  noHeader.RebuildPinsFromModel();
  EXPECT_EQ(PinNames(noHeader), (std::vector<std::string>{"k"}));
  EXPECT_EQ(noHeader.m_modelName, "kept");
  ScriptedBehavior noDescriptor;
  noDescriptor.m_modelClass = 0;
  noDescriptor.PutPin(0, Stored("k", "K", -1, 1));
  noDescriptor.RebuildPinsFromModel();
  EXPECT_EQ(PinNames(noDescriptor), (std::vector<std::string>{"k"}));
}

TEST_F(BehaviorRestore, PlainStoredNamesAreRebuiltByTheRestoreAndAliasedOnesKept) {
  const std::int64_t plain = SimModel("amp", 35);
  // No name here has a semicolon, so none of the pins has an alias, and that is what makes the
  // restore rebuild them. There are two rows for a header with three pins.
  Pins(plain, {{"1", 0, 1, true, 0, 2}, {"out", 1}});
  const std::int64_t resistor = SimModel("r", 4);
  Pins(resistor, {{"R-", 0, -1, false}});
  const std::int64_t none = SimModel("bare", 4);
  Module();

  ScriptedBehavior amp;
  amp.text = ".subckt amp 1 2 out";
  ASSERT_TRUE(amp.RestoreDB(static_cast<int>(plain), true));
  EXPECT_EQ(PinNames(amp), (std::vector<std::string>{"1", "2", "out"}));
  EXPECT_EQ(amp.m_pins[0]->m_class, 2);
  // This shows the order of the steps: the default classes are set on the stored pins before the
  // rebuild. The stored "out" had class 0, became 1 and passed it on, while the new pin "2" comes
  // too late for the defaults.
  EXPECT_EQ(amp.m_pins[1]->m_class, 0) << "a new pin: nothing stored for it";
  EXPECT_EQ(amp.m_pins[2]->m_class, 1) << "the stored pin's class, made analog";

  ScriptedBehavior r;
  // Type 4 now has its record, so the two terminals give the pins. The only row is an inactive R-,
  // which explains why the second pin is inactive and the new first one is not.
  r.takesDescriptor = true;
  ASSERT_TRUE(r.RestoreDB(static_cast<int>(resistor), true));
  EXPECT_EQ(PinNames(r), (std::vector<std::string>{"R+", "R-"}));
  EXPECT_EQ(r.m_pins[0]->m_active, 1);
  EXPECT_EQ(r.m_pins[1]->m_active, 0);

  ScriptedBehavior bare;
  // The descriptor could supply two terminals, but the restore rebuilds stored pins and does not
  // invent them for a model without any.
  bare.takesDescriptor = true;
  ASSERT_TRUE(bare.RestoreDB(static_cast<int>(none), true));
  EXPECT_TRUE(bare.m_pins.empty()) << "no pin rows: nothing to rebuild";
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(SubcktPins, TheFirstHeaderLineGivesThePinsAndTheModelName) {
  struct Case {
    const char* text;
    std::vector<std::string> pins;
    std::vector<int> numbers;
    const char* modelName;
  };
  // Names are made lower case, blanks and tabs separate them, and a semicolon ends the line. Only
  // the first header counts, so "y 9" is never read. A number is taken only when the whole word is
  // digits and fits an int: "07" keeps its text and gives 7, while "2x" and 99999999999 give -1. A
  // header without pins still sets the model name; a text without a header leaves it.
  const Case cases[] = {
      {".subckt amp 1 2 out", {"1", "2", "out"}, {1, 2, -1}, "amp"},
      {"* Title\n.SUBCKT OpAmp IN+ IN- OUT\r\nR1 1 2 1k\n.ends", {"in+", "in-", "out"},
       {-1, -1, -1}, "opamp"},
      {".subckt amp 1 2 ; comment words\nr 1 2", {"1", "2"}, {1, 2}, "amp"},
      {"'a comment line\n  .subckt\tx\ta\t07\n.subckt y 9", {"a", "07"}, {-1, 7}, "x"},
      {".subckt divider in out params: r=1k", {"in", "out", "params:", "r", "1k"},
       {-1, -1, -1, -1, -1}, "divider"},
      {".subckt alone\n1 2 3", {}, {}, "alone"},
      {".subckt big 99999999999 2x", {"99999999999", "2x"}, {-1, -1}, "big"},
      {"r1 1 2 1k\n.ends", {}, {}, "unchanged"},
      {"", {}, {}, "unchanged"},
  };
  for (const Case& c : cases) {
    // A new behaviour for each case keeps a model name read from one header from being taken for
    // the result of the next.
    CBehavior b;
    b.m_modelName = "unchanged";
    const auto pins = zantrax::ReadSubcktPins(b, c.text);
    std::vector<std::string> names;
    std::vector<int> numbers;
    for (std::size_t i = 0; i < pins.size(); ++i) {
      names.push_back(pins[i]->m_name);
      numbers.push_back(pins[i]->m_number);
      // A header has no aliases, so the name serves as both.
      EXPECT_EQ(pins[i]->m_alias, pins[i]->m_name);
      EXPECT_EQ(pins[i]->m_ordinal, static_cast<int>(i));
      EXPECT_EQ(pins[i]->m_parentId, -1);
      EXPECT_EQ(pins[i]->m_owner, &b);
    }
    EXPECT_EQ(names, c.pins) << c.text;
    EXPECT_EQ(numbers, c.numbers) << c.text;
    EXPECT_EQ(b.m_modelName, c.modelName) << c.text;
    EXPECT_TRUE(b.m_pins.empty()) << "the pins are the caller's";
  }
}

}  // namespace
}  // namespace zxtest
