// The library editor's behaviours by model type code, by class code and by process model, and
// every analog model of the starter parts database restored by its SimModels id.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StarterDatabaseCopy.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/ModelTypes.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"

namespace kettrin {
namespace {

using platform::testing::Messages;
using skemora::CBehavior;
using skemora::CMacroBehavior;
using skemora::CPrimitiveBehavior;
using skemora::CPrimitiveBehaviorNL;
using skemora::CTwoPortBehavior;
using skemora::CXSpiceBehavior;

// Splits the tool's output at line ends. The newline after the last row adds no empty entry, and
// empty output gives an empty vector.
std::vector<std::string> SplitRows(const std::string& rows) {
  std::vector<std::string> out;
  std::istringstream in(rows);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The class a behaviour kind gives; "" for a kind the factory makes nothing of here.
std::string ClassOf(const CBehavior* b) {
  // Answering for null lets a failed restore show up as a wrong class name in the comparison.
  if (!b) return "none";
  // A dynamic_cast also accepts subclasses, so a class has to be asked about before any base it
  // derives from. The general primitive check therefore comes last; moved up, it would also claim
  // more special behaviours derived from it.
  if (dynamic_cast<const CMacroBehavior*>(b)) return "subcircuit";
  if (dynamic_cast<const skemora::CParamSubBehavior*>(b)) return "parameterised subcircuit";
  if (dynamic_cast<const CXSpiceBehavior*>(b)) return "code model";
  if (dynamic_cast<const CTwoPortBehavior*>(b)) return "two-port";
  if (dynamic_cast<const CPrimitiveBehaviorNL*>(b)) return "non-linear";
  if (dynamic_cast<const CPrimitiveBehavior*>(b)) return "primitive";
  return "plain";
}

// The expected class for each kind is written out by hand here, so that the sweep over the starter
// models does not take its answer from the factory it tests.
std::string ClassOfKind(int kind) {
  switch (kind) {
    case 0:
    case 3:
      return "primitive";
    case 2:
      return "subcircuit";
    case 9:
      return "code model";
    case 12:
      return "two-port";
    case 13:
      return "non-linear";
    // Kind 10, the parameterised subcircuit, also ends here, so the sweep skips such models
    // although the factory can make the class from type 57.
    default:
      return "";
  }
}

TEST(BehaviorFactoryTest, ModelTypeCodesGiveTheirClasses) {
  // The factory hands over a raw pointer that the caller must delete, hence the unique_ptr around
  // each call.
  std::unique_ptr<CBehavior> macro(CreateBehaviorForModelType(35));
  EXPECT_EQ(ClassOf(macro.get()), "subcircuit");
  EXPECT_EQ(macro->deviceType, 35);
  EXPECT_EQ(macro->deviceRecord, nullptr);
  EXPECT_EQ(macro->modelRequired, 0);
  EXPECT_EQ(macro->modelAvailable, 0);
  EXPECT_EQ(macro->behaviorKind, 2);

  std::unique_ptr<CBehavior> diode(CreateBehaviorForModelType(6));
  EXPECT_EQ(ClassOf(diode.get()), "primitive");
  // The record must exist before its name is read, so a failure here has to end the test.
  ASSERT_NE(diode->deviceRecord, nullptr);
  EXPECT_EQ(diode->deviceRecord->name, "Diode");
  EXPECT_EQ(diode->modelRequired, 1);
  EXPECT_EQ(diode->deviceType, 6);

  // Each class is reached by at least one type code, and several codes share a class: 60, 61, 62
  // and 64 all give the non-linear one.
  const std::map<int, std::string> classes = {
      {56, "code model"}, {59, "two-port"},   {60, "non-linear"},
      {61, "non-linear"}, {62, "non-linear"}, {64, "non-linear"},
      {4, "primitive"},   {42, "primitive"},  {54, "primitive"}};
  for (const auto& [code, expected] : classes) {
    std::unique_ptr<CBehavior> b(CreateBehaviorForModelType(code));
    EXPECT_EQ(ClassOf(b.get()), expected) << code;
    EXPECT_EQ(b->deviceType, code) << code;
    // The kind kept in the object must agree with the conversion function, since other code may
    // ask either of them.
    EXPECT_EQ(b->behaviorKind, ModelTypeToBehaviorKind(static_cast<unsigned>(code))) << code;
  }
  // Without a definition yet: no device record, no pins, no values.
  std::unique_ptr<CBehavior> paramSub(CreateBehaviorForModelType(57));
  EXPECT_EQ(ClassOf(paramSub.get()), "parameterised subcircuit");
  EXPECT_EQ(paramSub->deviceType, 57);
  EXPECT_EQ(paramSub->behaviorKind, 10);
  EXPECT_EQ(paramSub->deviceRecord, nullptr);
  EXPECT_EQ(paramSub->pins.GetSize(), 0);
  EXPECT_TRUE(paramSub->values.empty());

  std::unique_ptr<CBehavior> code(CreateBehaviorForModelType(56));
  EXPECT_EQ(code->behaviorKind, 9);
  EXPECT_EQ(code->modelRequired, 1);
}

TEST(BehaviorFactoryTest, TheBaseCopyTakesTheClassOfItsClassCode) {
  CBehavior plain;
  plain.title = "M1";
  plain.deviceType = 4;
  for (const auto& [classCode, expected] :
       std::map<int, std::string>{{0, "primitive"},
                                  {3, "primitive"},
                                  {2, "subcircuit"},
                                  {10, "parameterised subcircuit"},
                                  {7, "plain"}}) {
    // Only the class code changes between rounds. The device type stays 4, a primitive's type, yet
    // code 2 still gives a subcircuit copy, and code 7, which has no class of its own, gives a
    // plain behaviour.
    plain.classCode = static_cast<std::int16_t>(classCode);
    std::unique_ptr<CBehavior> copy(plain.CloneForLibrary());
    EXPECT_EQ(ClassOf(copy.get()), expected) << classCode;
    EXPECT_EQ(copy->title, "M1");
    EXPECT_EQ(copy->classCode, classCode);
  }
  // The subclasses copy their own class.
  std::unique_ptr<CBehavior> nl(CreateBehaviorForModelType(60));
  // The call goes through a base pointer, so the copy has the right class only if CloneForLibrary
  // is dispatched to the subclass.
  std::unique_ptr<CBehavior> nlCopy(nl->CloneForLibrary());
  EXPECT_EQ(ClassOf(nlCopy.get()), "non-linear");
}

TEST(BehaviorFactoryTest, ANonLinearCopyKeepsItsTableAndExpression) {
  CPrimitiveBehaviorNL nl;
  // Table mode, expression and table text are all set together, so the copy must carry each of
  // them and not just the one that the mode selects.
  nl.tableMode = 1;
  nl.equation = "V = I*2";
  nl.dataTable.dataText = "0 0\n1 1\n";
  std::unique_ptr<CBehavior> copy(nl.CloneForLibrary());
  auto* c = dynamic_cast<CPrimitiveBehaviorNL*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->tableMode, 1);
  EXPECT_EQ(c->equation, "V = I*2");
  EXPECT_EQ(c->dataTable.dataText, "0 0\n1 1\n");
}

TEST(BehaviorFactoryTest, MakeBehaviorBindsTheProcessModel) {
  auto* model = new skemora::CPrimitiveModel;
  model->SetTitle("DX");
  model->deviceType = 6;
  // This reference belongs to the test. It keeps the model alive when the behaviour lets go of it
  // below.
  model->Retain();
  std::unique_ptr<CPrimitiveBehavior> b(MakeBehavior(*model));
  EXPECT_EQ(b->title, "DX");
  EXPECT_EQ(b->deviceType, 6);
  // The model brings only a title and a device type; the two pins come from the diode's device
  // record for type 6.
  ASSERT_EQ(b->pins.GetSize(), 2);
  EXPECT_EQ(b->GetModelPin(0)->name, "D+");
  EXPECT_EQ(b->GetModelPin(1)->name, "D-");
  EXPECT_EQ(b->modelRequired, 1);
  EXPECT_EQ(b->GetProcessModel(), model);
  // The link runs both ways: the behaviour holds the model, and the model points back at the
  // behaviour.
  EXPECT_EQ(model->behavior, b.get());
  // There is one value for each settable parameter from the start, whether or not it has been
  // given.
  EXPECT_EQ(static_cast<int>(b->values.size()), b->CountSettableParams());
  // The behaviour goes first, while the test's own reference still keeps the model valid; only
  // then is that reference dropped.
  b.reset();
  model->Release();
}

// Adds nothing to its base; it gives these tests a suite name of their own. Rows they insert go
// into a copy of the database.
class StarterModelsTest : public testing::StarterDatabaseCopy {};

TEST_F(StarterModelsTest, EveryAnalogModelRestoresAsItsKindsClass) {
  const std::vector<std::string> rows =
      SplitRows(Sql("SELECT id, [Internal Type], Name FROM SimModels ORDER BY id;"));
  int restored = 0;
  for (const std::string& row : rows) {
    // Only the first two commas divide the row, because a model name may contain commas itself:
    // "12,6,A,B" gives id 12, code 6 and the name "A,B".
    const std::size_t a = row.find(','), b = row.find(',', a + 1);
    const std::int64_t id = std::stoll(row.substr(0, a));
    const int code = std::stoi(row.substr(a + 1, b - a - 1));
    const std::string name = row.substr(b + 1);
    const std::string expected = ClassOfKind(ModelTypeToBehaviorKind(static_cast<unsigned>(code)));
    // Kinds without an expected class are passed over, not failed. The count of restored models
    // checked after the loop guards against skipping nearly everything.
    if (expected.empty()) continue;
    SCOPED_TRACE(name);
    std::unique_ptr<CBehavior> behavior(CreateBehaviorByID(id));
    ASSERT_EQ(ClassOf(behavior.get()), expected);
    ++restored;
    EXPECT_EQ(behavior->title, name);
    EXPECT_EQ(behavior->dbID, id);
    EXPECT_EQ(behavior->deviceType, code);
    EXPECT_EQ(behavior->behaviorKind, ModelTypeToBehaviorKind(static_cast<unsigned>(code)));

    // The pins in ordinal order, each row's "name;label" split.
    std::string pins;
    // Builds the pin list as text, one line per pin. Empty slots are left out, and a label is
    // written only if it is set and differs from the name.
    for (int i = 0; i < behavior->pins.GetSize(); ++i)
      if (const skemora::CBehPin* pin = behavior->GetModelPin(i))
        pins +=
            pin->name +
            (pin->symbolPin.empty() || pin->symbolPin == pin->name ? "" : ";" + pin->symbolPin) +
            "\n";
    // The stored rows are brought to the same form, so that "IN" and "IN;IN" both become "IN" and
    // old and new rows compare equal.
    std::string stored;
    for (const std::string& pinRow : SplitRows(Sql(
             "SELECT name FROM Pins WHERE parentID = " + std::to_string(id) + " ORDER BY ord;"))) {
      const std::size_t semicolon = pinRow.find(';');
      const std::string pinName = pinRow.substr(0, semicolon);
      // The missing separator has to be tested first: npos + 1 wraps round to 0, and substr would
      // then return the whole name as its label.
      const std::string label = semicolon == std::string::npos ? "" : pinRow.substr(semicolon + 1);
      stored += pinName + (label.empty() || label == pinName ? "" : ";" + label) + "\n";
    }
    EXPECT_EQ(pins, stored);

    // One given value per ParamValues2 row of its PrimSimModels row, with the row's text.
    auto* primitive = dynamic_cast<CPrimitiveBehavior*>(behavior.get());
    // Subcircuits have no parameter values to compare, so their check ends with the pins.
    if (!primitive) continue;
    // Value rows are owned by the PrimSimModels row and not by the SimModels row, so the join is
    // needed to reach them from the model's id.
    const std::vector<std::string> valueRows =
        SplitRows(Sql("SELECT v.paramID, v.stringVal FROM ParamValues2 v JOIN PrimSimModels p ON "
                      "p.id = v.ownerID WHERE v.modelClass = 0 AND p.parentID = " +
                      std::to_string(id) + ";"));
    int given = 0;
    for (const skemora::CValue* v : primitive->values)
      if (v && v->IsGiven()) ++given;
    // The equal count rules out extra given values, and the loop below then looks for each stored
    // row. Together they check the values in both directions.
    EXPECT_EQ(given, static_cast<int>(valueRows.size()));
    for (const std::string& valueRow : valueRows) {
      // Only the first comma divides the row, so a value text that contains commas stays whole.
      const std::size_t comma = valueRow.find(',');
      const int paramID = std::stoi(valueRow.substr(0, comma));
      const std::string text = valueRow.substr(comma + 1);
      // The value is searched for by its parameter index, because its place in the vector need not
      // follow the order of the rows.
      const skemora::CValue* found = nullptr;
      for (const skemora::CValue* v : primitive->values)
        if (v && v->GetParamIndex() == paramID) found = v;
      ASSERT_NE(found, nullptr) << paramID;
      EXPECT_TRUE(found->IsGiven());
      EXPECT_EQ(found->GetText(), text);
    }
  }
  // Without this lower bound the test would pass even if the query returned no rows or every kind
  // were skipped.
  EXPECT_GT(restored, 60);
  // The streamed part is evaluated only if the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(StarterModelsTest, TheDiodeBindsItsStoredProcessModel) {
  // The output ends in a newline; stoll stops at the first character that is not a digit, so it
  // need not be removed.
  const std::int64_t id = std::stoll(Sql("SELECT id FROM SimModels WHERE Name = '1N4148';"));
  std::unique_ptr<CBehavior> b(CreateBehaviorByID(id));
  auto* diode = dynamic_cast<CPrimitiveBehavior*>(b.get());
  ASSERT_NE(diode, nullptr);
  skemora::CPrimitiveModel* model = diode->GetProcessModel();
  ASSERT_NE(model, nullptr);
  // The title is compared in lower case, so the check does not depend on how the database spells
  // it.
  EXPECT_EQ(platform::AsciiLower(model->GetTitle()), "d1n4148");
  EXPECT_EQ(diode->processModelName, model->GetTitle());
  // A newline is added to the id because the tool ends each row with one.
  EXPECT_EQ(
      std::to_string(diode->processModelID) + "\n",
      Sql("SELECT SpiceModelID FROM PrimSimModels WHERE parentID = " + std::to_string(id) + ";"));
  const skemora::CValue* is = model->FindGivenValueByName("is");
  const skemora::CValue* n = model->FindGivenValueByName("n");
  ASSERT_NE(is, nullptr);
  ASSERT_NE(n, nullptr);
  // The text is kept as it was entered, with its suffix, and not turned into a number such as
  // 2.5e-9.
  EXPECT_EQ(is->GetText(), "2.5n");
  EXPECT_EQ(n->GetText(), "1.8");
  EXPECT_EQ(diode->modelRequired, 1);
  EXPECT_EQ(diode->classCode, 0);
}

TEST_F(StarterModelsTest, ACodeModelIsOfKindNine) {
  const std::int64_t id =
      std::stoll(Sql("SELECT id FROM SimModels WHERE Name = 'And 2-input (XSpice)';"));
  std::unique_ptr<CBehavior> b(CreateBehaviorByID(id));
  ASSERT_EQ(ClassOf(b.get()), "code model");
  // The kind and the class code are separate: this model has kind 9 from its type, yet its class
  // code is 0, the same as the diode's.
  EXPECT_EQ(b->behaviorKind, 9);
  EXPECT_EQ(b->classCode, 0);
}

TEST_F(StarterModelsTest, ASubcircuitModelHoldsItsText) {
  // Three tables make up the model: its SimModels row, the subcircuit text and the pins, the last
  // two tied to it by parentID 900.
  Sql("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (900, 'AMP1', 35);"
      "INSERT INTO SubCktText (parentID, modelName, modelText) VALUES (900, 'amp', "
      "'.SUBCKT AMP in out\n.ends\n');"
      "INSERT INTO Pins (name, ord, parentID, active) VALUES ('in', 0, 900, 1), "
      "('out', 1, 900, 1);");
  std::unique_ptr<CBehavior> b(CreateBehaviorByID(900));
  auto* macro = dynamic_cast<CMacroBehavior*>(b.get());
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->text, ".SUBCKT AMP in out\n.ends\n");
  EXPECT_EQ(macro->behaviorKind, 2);
  // For a subcircuit the kind and the class code are both 2, unlike the code model above.
  EXPECT_EQ(macro->classCode, 2);
  EXPECT_EQ(macro->modelRequired, 0);
  EXPECT_EQ(macro->modelAvailable, 0);
  EXPECT_EQ(macro->GetNameAndPins(), macro->GetSubcktText());
  EXPECT_EQ(macro->pins.GetSize(), 2);
}

TEST_F(StarterModelsTest, RowsWithoutTheirContentsGiveNone) {
  // Row 901 is a primitive without a PrimSimModels row and 902 a subcircuit without its text, so
  // both models exist by name but have no contents to restore.
  Sql("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (901, 'R_bare', 4), "
      "(902, 'S_bare', 35);");
  EXPECT_EQ(CreateBehaviorByID(901), nullptr);
  EXPECT_EQ(CreateBehaviorByID(902), nullptr);
  EXPECT_EQ(CreateBehaviorByID(99999), nullptr);
  // An id of -1 stands for "no row" in a new behaviour, so asking for it must give null just like
  // an unknown id.
  EXPECT_EQ(CreateBehaviorByID(-1), nullptr);
  // The factory stays silent when it finds nothing; the caller learns of it only from the null
  // result.
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace kettrin
