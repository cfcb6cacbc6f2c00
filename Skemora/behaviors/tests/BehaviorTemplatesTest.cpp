// Behaviour and process-model templates: the behaviour factory, the descriptors and model
// flags by device type, default values and process models, whole copies, and the special
// behaviours built from a template against the same behaviours built by the device factory.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "common/DeviceParams.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/BehaviorFactory.h"
#include "PartsDbFixture.h"
#include "platform/Archive.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/ClassRegistry.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/DeviceRecords.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelsContext.h"

namespace skemora {
namespace {

// A template of the device type as a restore leaves it: descriptor, flags and default values,
// the first value given a text of its own.
std::unique_ptr<CPrimitiveBehaviorTemplate> TemplateOf(int code, const std::string& name) {
  // The order of these calls matters. InitParamValues makes one value for each settable entry of
  // the descriptor, and SetDeviceType is what selects that descriptor, so reversing them would
  // leave nothing to build from.
  auto t = std::make_unique<CPrimitiveBehaviorTemplate>();
  t->name = name;
  t->SetDeviceTypeCode(code);
  t->SetDeviceType(code);
  t->InitParamValues();
  // The value list may be empty for a type, so the text is set only where a first value exists.
  // "3.3" with the given flag marks a value that can be recognised again after a behaviour is
  // made.
  if (!t->values.empty() && t->values[0]) {
    t->values[0]->SetText("3.3");
    t->values[0]->SetGiven(true);
  }
  return t;
}

// Each row pairs a device code with the exact class CreateBehavior must return. Codes 4 and 59
// expect CPrimitiveBehavior itself, while the others expect a class of their own.
TEST(BehaviorTemplateFactory, EachCodeMakesItsClassFromTheTemplatesValuesTypeAndFlags) {
  CCktDoc current;
  Context().currentDocument = &current;
  struct Case {
    int code;
    const std::type_info& made;
  } cases[] = {
      {49, typeid(CSCHMITTBehavior)},   {98, typeid(CProbeBehavior)},
      {2, typeid(CVSourceBehavior)},    {4, typeid(CPrimitiveBehavior)},
      {59, typeid(CPrimitiveBehavior)}, {3, typeid(CGroundBehavior)},
      {81, typeid(CFuseBehavior)},      {7, typeid(CVoltmeterBehavior)},
      {8, typeid(CAmmeterBehavior)},    {79, typeid(CWattMeterBehavior)},
      {6, typeid(CDiodeBehavior)},      {33, typeid(CSwitchBehavior)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto t = TemplateOf(c.code, "T" + std::to_string(c.code));
    // Codes 2 and 3, for example, get 0 for both flags from SetDeviceType, so a 1 found in the
    // behaviour can only have come from the template.
    t->modelRequired = 1;  // the template's flags, whatever the table says
    t->modelAvailable = 1;
    std::unique_ptr<CBehavior> b(t->CreateBehavior());
    ASSERT_TRUE(b);
    // Applied to the dereferenced pointer, typeid gives the dynamic type, so a class derived from
    // the expected one would fail here, where a dynamic_cast would let it pass.
    EXPECT_EQ(typeid(*b), c.made);
    EXPECT_EQ(b->GetDeviceType(), c.code);
    EXPECT_EQ(b->title, t->name);
    EXPECT_EQ(b->modelRequired, 1);
    EXPECT_EQ(b->modelAvailable, 1);
    EXPECT_EQ(b->deviceRecord, t->deviceRecord);
    ASSERT_EQ(b->values.size(), t->values.size());
    // A source's defaults give its DC value again.
    if (!b->values.empty() && !b->IsSource()) {
      // For a type with values this compares the "3.3" set by TemplateOf, which shows that the
      // template's own text was carried over and not a default put in its place.
      EXPECT_EQ(b->values[0]->GetText(), t->values[0]->GetText());
    }
  }
}

TEST(BehaviorTemplateFactory, TheMacroTemplateMakesAMacroBehaviour) {
  // The constructor alone must leave a usable macro template: the name, model class 2 and device
  // type 35 are checked before anything is assigned.
  CMacroBehaviorTemplate t;
  EXPECT_EQ(t.name, "SUBCKT");
  EXPECT_EQ(t.modelClass, 2);
  EXPECT_EQ(t.GetDeviceType(), 35);
  // The name is in capitals while the model name and the subcircuit text are in small letters, so
  // the title check below can tell which of them the behaviour took.
  t.name = "OPA";
  t.modelname = "opa";
  t.subcktText = ".subckt opa 1 2 3\n.ends\n";
  t.modelID = 41;
  t.spareWord = 9;
  t.dependencies.push_back(std::make_unique<CDependency>("opa", "q2n2222", 0));
  std::unique_ptr<CBehavior> b(t.CreateBehavior());
  auto* macro = dynamic_cast<CMacroBehavior*>(b.get());
  ASSERT_TRUE(macro);
  EXPECT_EQ(macro->text, t.subcktText);
  EXPECT_EQ(macro->GetDeviceType(), 35);
  // The scan of the closed subcircuit titles it after the subcircuit.
  EXPECT_EQ(macro->title, "opa");
  EXPECT_EQ(macro->modelname, "opa");
  EXPECT_EQ(macro->dbID, 41);
  EXPECT_EQ(macro->sourceWord, 9);
  ASSERT_EQ(macro->dependencies.size(), 1u);
  EXPECT_EQ(macro->dependencies[0]->child, "q2n2222");
  // The behaviour must hold a dependency object of its own. The template keeps its list in
  // unique_ptrs, so a shared object would be deleted with the template and leave the behaviour
  // pointing at freed memory.
  EXPECT_NE(macro->dependencies[0].get(), t.dependencies[0].get());
  // The base template has no behaviour to build and answers with null, so a caller holding a plain
  // CBehaviorTemplate has to test the result.
  EXPECT_EQ(CBehaviorTemplate().CreateBehavior(), nullptr);
}

// The resistor is selected first so that there is a descriptor to keep. Codes that select none
// leave the previous descriptor in place but still clear both flags, so a non-null deviceRecord
// doesn't prove that the last call found one.
TEST(BehaviorTemplateDescriptor, SetDeviceTypeSelectsTheDescriptorAndTheModelFlags) {
  CBehaviorTemplate t;
  t.SetDeviceType(4);
  const common::DeviceRecord* resistor = t.deviceRecord;
  ASSERT_EQ(resistor, DeviceRecordOfType(4));
  // Both flags are raised by hand so that the first pass of the loop has something to clear.
  // Without this, code 12 would pass even if SetDeviceType returned early and touched nothing.
  t.modelRequired = t.modelAvailable = 1;
  for (int code : {12, 1, 99, -3}) {
    t.SetDeviceType(code);
    EXPECT_EQ(t.deviceRecord, resistor) << code;
    EXPECT_EQ(t.modelRequired, 0) << code;
    EXPECT_EQ(t.modelAvailable, 0) << code;
  }
  // For these types a model may be attached but isn't demanded: available is 1 and required stays
  // 0.
  for (int code : {4, 5, 10}) {
    t.SetDeviceType(code);
    EXPECT_EQ(t.modelAvailable, 1) << code;
    EXPECT_EQ(t.modelRequired, 0) << code;
  }
  // These types can't do without a model, so both flags are 1. The descriptor is compared as well,
  // since here it must change with each code.
  for (int code : {6, 26, 27, 30, 32, 33, 34, 37, 40}) {
    t.SetDeviceType(code);
    EXPECT_EQ(t.modelAvailable, 1) << code;
    EXPECT_EQ(t.modelRequired, 1) << code;
    EXPECT_EQ(t.deviceRecord, DeviceRecordOfType(code)) << code;
  }
  for (int code : {2, 3, 9, 49, 81, 98}) {
    t.SetDeviceType(code);
    // One sum checks both flags. As each is 0 or 1, it is 0 only when neither is set.
    EXPECT_EQ(t.modelAvailable + t.modelRequired, 0) << code;
    EXPECT_EQ(t.deviceRecord, DeviceRecordOfType(code)) << code;
  }
}

// SettableParamIndex(n) maps the n-th settable parameter to its place in the descriptor's table.
// The loop walks that mapping to its end and checks it against the table's flags, the settable
// count and the values built from it.
TEST(BehaviorTemplateDescriptor, SettableParamIndexSkipsRedundantAndUnsettableEntries) {
  CPrimitiveBehaviorTemplate t;
  // No device type has been set yet, so there is no table to search and even index 0 gives -1.
  EXPECT_EQ(t.SettableParamIndex(0), -1);
  t.SetDeviceType(2);
  const common::ParamTable table = t.deviceRecord->params;
  int skipped = 0, last = -1, n = 0;
  for (; t.SettableParamIndex(n) >= 0; ++n) {
    const int at = t.SettableParamIndex(n);
    EXPECT_GT(at, last);
    // Adds the table entries passed over between two hits. With last at 1 and the next hit at 3, 3
    // - 1 - 1 adds one. As last starts at -1, a first hit at 0 adds nothing.
    skipped += at - last - 1;
    EXPECT_TRUE(table[static_cast<std::size_t>(at)].flags & common::kParamSet);
    EXPECT_FALSE(table[static_cast<std::size_t>(at)].flags & common::kParamRedundant);
    last = at;
  }
  EXPECT_EQ(n, common::CountSettable(table));
  // The second term counts the entries after the last hit: a table of 10 whose last hit is 8 adds
  // 10 - 1 - 8 = 1. The total must be above zero, or the table would have nothing to skip and the
  // checks above would prove little.
  EXPECT_GT(skipped + static_cast<int>(table.size()) - 1 - last, 0);
  EXPECT_EQ(t.SettableParamIndex(n), -1);
  EXPECT_EQ(t.SettableParamIndex(-1), -1);

  t.InitParamValues();
  ASSERT_EQ(static_cast<int>(t.values.size()), n);
  for (int k = 0; k < n; ++k) {
    // A value stores its place in the full table, not its position in the values list. The two
    // drift apart after the first skipped entry, so code that goes from a value to its parameter
    // must use GetParamIndex.
    EXPECT_EQ(t.values[k]->GetParamIndex(), t.SettableParamIndex(k));
    EXPECT_FALSE(t.values[k]->IsGiven());
  }
}

TEST(BehaviorTemplatePins, PinsByNameNumberAndTerminalOrder) {
  CPrimitiveBehaviorTemplate t;
  // The transistor type is chosen because its terminals have names that the three pins below
  // repeat in mixed letter case.
  t.SetDeviceType(26);
  for (const char* name : {"Emitter", "collector", "BASE"})
    t.pins.push_back(std::make_unique<CBehPin>(name));
  // Only the first pin gets a number, and both lookups by number come before AfterRestore, which
  // may move that pin to another index.
  t.pins[0]->num = 7;
  EXPECT_EQ(t.FindPinByName("collector"), t.pins[1].get());
  // Lookup by name respects letter case, unlike the matching of pins to terminals that
  // AfterRestore does.
  EXPECT_EQ(t.FindPinByName("Collector"), nullptr);
  EXPECT_EQ(t.FindPinByNumber("7"), t.pins[0].get());
  // The number is compared as text: 7 is written as "7", so "07" finds nothing although it has the
  // same numeric value.
  EXPECT_EQ(t.FindPinByNumber("07"), nullptr);
  // AfterRestore puts the pins into the order of the descriptor's terminals, ignoring letter case.
  // Pin indexes taken before this call may refer to other pins after it.
  t.AfterRestore();
  const auto& terminals = t.deviceRecord->terminals;
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_TRUE(platform::IEquals(t.pins[i]->name, terminals[i])) << i;
  // The primitive template answers with the descriptor's spelling of the terminal, while the base
  // version, called by its qualified name, returns the pin's own text. The two may differ in
  // letter case.
  EXPECT_EQ(t.GetPinName(0), std::string(terminals[0]));
  EXPECT_EQ(t.CBehaviorTemplate::GetPinName(0), t.pins[0]->name);
  // With three pins the valid indexes are 0 to 2, so 3 is the first one past the end. An index out
  // of range raises an exception and doesn't return an empty text.
  EXPECT_THROW(t.GetPinAlias(3), std::invalid_argument);
  EXPECT_THROW(t.GetPinName(-1), std::invalid_argument);
}

TEST(BehaviorTemplateDeckName, OnlyAnAskedMesfetGetsThePrefix) {
  CBehaviorTemplate t;
  t.name = "M1";
  // The device code alone decides the prefix, so no descriptor is selected here. Code 32 gets it
  // when asked, and code 27 doesn't even then.
  t.SetDeviceTypeCode(32);
  EXPECT_EQ(t.GetDeckName(true), "***_M1");
  EXPECT_EQ(t.GetDeckName(false), "M1");
  t.SetDeviceTypeCode(27);
  EXPECT_EQ(t.GetDeckName(true), "M1");
}

TEST(DefaultProcessModelTemplate, TheInductorsIsModelIndOfClass19WithItsTypesDefaults) {
  // The type is created with plain new and registered with the models context below. The test
  // doesn't delete it, and the template made later must point to this very object.
  auto* type = new CPrimitiveModelType;
  type->modelClass = 19;
  auto settable = std::make_unique<CParmDefn>();
  settable->name = "l";
  settable->type = kParmSet | kTypeReal;
  settable->defValue = "1e-6";
  type->definitions.push_back(std::move(settable));
  // The second definition lacks kParmSet. It is there to show that a definition that can't be set
  // gets no value, which is why one value and not two is expected below.
  auto hidden = std::make_unique<CParmDefn>();
  hidden->name = "x";
  hidden->type = kTypeReal;
  type->definitions.push_back(std::move(hidden));
  // The type has to be registered before the template is requested, because the request looks up
  // the type of class 19 and takes its defaults from it.
  ModelsCtx().SetTypeOfModelClass(19, type);

  auto made = CreateDefaultProcessModelTemplate(10);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->name, "model_ind");
  EXPECT_EQ(made->modelClass, 19);
  EXPECT_EQ(made->modelType, type);
  ASSERT_EQ(made->values.size(), 1u);
  EXPECT_EQ(made->values[0]->GetText(), "1e-6");
  // A default fills in the text but doesn't count as given by the user.
  EXPECT_FALSE(made->values[0]->IsGiven());
  // Device type 3 has no process model, so the result is null and must be tested before use.
  EXPECT_EQ(CreateDefaultProcessModelTemplate(3), nullptr);

  // A class the application has no type for gets one, and the next request the same one.
  auto bjt = CreateDefaultProcessModelTemplate(26);
  ASSERT_TRUE(bjt && bjt->modelType);
  EXPECT_EQ(bjt->name, "model_bjt");
  EXPECT_EQ(bjt->modelType, ModelsCtx().TypeOfModelClass(3));
  // The type made on the first request is kept in the models context. If each request made its
  // own, two templates of the same class would not share a type.
  EXPECT_EQ(CreateDefaultProcessModelTemplate(26)->modelType, bjt->modelType);
}

TEST(BehaviorTemplateCopies, ACopyIsWholeAndServesAsItsSource) {
  CCktDoc current;
  Context().currentDocument = &current;
  auto t = TemplateOf(6, "D1N4148");
  t->modelname = "dmod";
  t->description = "switching diode";
  t->manufacturer = "Acme";
  t->category = "Diodes";
  t->keywords = "fast";
  t->modelID = 17;
  t->pins.push_back(std::make_unique<CBehPin>("A", "1", 1));
  t->dependencies.push_back(std::make_unique<CDependency>("p", "c", 1));
  auto* type = new CPrimitiveModelType;
  // The test takes a reference of its own so that the type outlives the templates and its count
  // can still be read. SetModelType below adds the second, hence the expected 2.
  type->Retain();
  t->processModel = std::make_unique<CPrimitiveModelTemplate>();
  t->processModel->name = "dmod";
  t->processModel->description = "a model";
  t->processModel->manufacturer = "Acme";
  t->processModel->SetModelType(type);
  t->processModel->values.push_back(std::make_unique<CValue>("1e-14", kTypeReal, 0));
  ASSERT_EQ(type->GetRefCount(), 2);

  // Clone returns a base type, so the result is cast back before the unique_ptr takes ownership of
  // it.
  std::unique_ptr<CPrimitiveBehaviorTemplate> copy(
      static_cast<CPrimitiveBehaviorTemplate*>(t->Clone()));
  EXPECT_EQ(copy->name, "D1N4148");
  EXPECT_EQ(copy->description, "switching diode");
  EXPECT_EQ(copy->manufacturer, "Acme");
  EXPECT_EQ(copy->category, "Diodes");
  EXPECT_EQ(copy->keywords, "fast");
  EXPECT_EQ(copy->GetModelID(), 17);
  EXPECT_EQ(copy->GetDeviceType(), 6);
  ASSERT_EQ(copy->pins.size(), 1u);
  // The pin objects must differ: both templates own their pins, and a shared one would be deleted
  // twice.
  EXPECT_NE(copy->pins[0].get(), t->pins[0].get());
  EXPECT_EQ(copy->dependencies.size(), 1u);
  ASSERT_TRUE(copy->processModel);
  EXPECT_NE(copy->processModel.get(), t->processModel.get());
  EXPECT_EQ(copy->processModel->name, "dmod");
  EXPECT_EQ(copy->processModel->description, "a model");
  EXPECT_EQ(copy->processModel->manufacturer, "Acme");
  EXPECT_EQ(copy->processModel->modelType, type);
  // The copied process model shares the type but holds a reference of its own, which takes the
  // count from 2 to 3. The model template is copied, the type is not.
  EXPECT_EQ(type->GetRefCount(), 3);
  ASSERT_EQ(copy->processModel->values.size(), 1u);
  EXPECT_EQ(copy->processModel->values[0]->GetText(), "1e-14");

  // A behaviour built from the copy equals one built from the source.
  std::unique_ptr<CPrimitiveBehavior> fromSource(
      static_cast<CPrimitiveBehavior*>(t->CreateBehavior()));
  EXPECT_FALSE(fromSource->ModelDiffers(*copy));
  // The behaviour is destroyed before the count is read, so that no reference it might hold on the
  // type can blur the result. Destroying the copy then takes the count from 3 back to 2.
  fromSource.reset();
  copy.reset();
  EXPECT_EQ(type->GetRefCount(), 2);

  // Without a process model the copy has none.
  t->processModel.reset();
  std::unique_ptr<CBehaviorTemplate> bare(static_cast<CBehaviorTemplate*>(t->Clone()));
  EXPECT_FALSE(bare->processModel);
  // The process model's reference went with the reset above, so this releases the test's own and
  // last one. The type must not be used after it.
  type->Release();
}

// A macro copy passes through the base part and the macro part. If both copied the dependencies,
// the list would hold four entries instead of two.
TEST(BehaviorTemplateCopies, AMacroCopyHoldsEachDependencyOnce) {
  CMacroBehaviorTemplate t;
  t.subcktText = ".subckt a 1 2\n.ends";
  t.modelID = 5;
  t.subRecordID = 6;
  t.dependencies.push_back(std::make_unique<CDependency>("a", "b", 1));
  t.dependencies.push_back(std::make_unique<CDependency>("a", "qmod", 0));
  std::unique_ptr<CMacroBehaviorTemplate> copy(static_cast<CMacroBehaviorTemplate*>(t.Clone()));
  ASSERT_EQ(copy->dependencies.size(), 2u);
  EXPECT_EQ(copy->dependencies[0]->child, "b");
  EXPECT_EQ(copy->dependencies[1]->kind, 0);
  EXPECT_EQ(copy->subcktText, t.subcktText);
  EXPECT_EQ(copy->GetModelID(), 5);
  EXPECT_EQ(copy->subRecordID, 6);
  EXPECT_EQ(copy->name, "SUBCKT");
  // On a macro template SetName writes secondName and leaves name as it was, so code that renames
  // one must not expect name to change.
  copy->SetName("renamed");
  EXPECT_EQ(copy->secondName, "renamed");
  EXPECT_EQ(copy->name, "SUBCKT");
  // The parameter text is the subcircuit text with one blank after it, even though the text here
  // has no final line break.
  EXPECT_EQ(copy->WriteParamText(), t.subcktText + " ");
}

// The special behaviours from a template write what the device factory's write when given
// the same values.
class TemplateConstructorTest : public ::testing::Test {
 protected:
  // The document is a member of the fixture, so it outlives the behaviours, which are local to
  // each test body.
  void SetUp() override { Context().currentDocument = &doc; }
  // The factory's behaviour of the code with the template's values.
  std::unique_ptr<CPrimitiveBehavior> Factory(const CPrimitiveBehaviorTemplate& t) {
    // The factory returns a base pointer. The cast holds because the tests pass only codes whose
    // classes derive from CPrimitiveBehavior.
    std::unique_ptr<CPrimitiveBehavior> b(
        static_cast<CPrimitiveBehavior*>(CreateBehaviorByType(t.GetDeviceType(), "")));
    b->title = b->originalTitle = t.name;
    // The behaviour's value list holds raw pointers, so clear alone would leak the defaults the
    // factory made. They are deleted first and then replaced by copies that the behaviour owns.
    for (CValue* v : b->values) delete v;
    b->values.clear();
    for (const auto& v : t.values) b->values.push_back(new CValue(*v));
    // The flags are taken from the template too, so that a difference found later comes from the
    // constructor under test and not from the setup.
    b->modelRequired = t.modelRequired;
    b->modelAvailable = t.modelAvailable;
    b->SetDocument(&doc);
    return b;
  }
  void ExpectSame(CPrimitiveBehavior& fromTemplate, CPrimitiveBehavior& fromFactory) {
    // Names can carry a suffix from the document, so both behaviours are given the same one before
    // their texts are compared.
    fromTemplate.SetDocument(&doc);
    EXPECT_EQ(typeid(fromTemplate), typeid(fromFactory));
    EXPECT_EQ(fromTemplate.GetDeviceType(), fromFactory.GetDeviceType());
    EXPECT_EQ(fromTemplate.GetText(), fromFactory.GetText());
    EXPECT_EQ(fromTemplate.WriteDeviceParams(0, false, false),
              fromFactory.WriteDeviceParams(0, false, false));
  }
  CCktDoc doc;
};

TEST_F(TemplateConstructorTest, ASineSourceGroundFuseVoltmeterAndAmmeter) {
  {
    auto t = TemplateOf(2, "V1");
    CVSourceBehavior v(*t);
    EXPECT_EQ(v.GetDeviceType(), 2);
    EXPECT_EQ(v.values.size(), t->values.size());
    // The same transient is selected on both sources, so the comparison covers the waveform's part
    // of the text as well.
    v.SelectTransient(CTransient::kSinusoidal);
    auto f = Factory(*t);
    auto& source = static_cast<CSourceBehavior&>(*f);
    // Factory has put new CValue objects into the list without the source taking part. The refresh
    // brings its mirrored settings into line with them and has to come before the transient is
    // selected.
    source.RefreshMirrorValues();
    source.SelectTransient(CTransient::kSinusoidal);
    ExpectSame(v, *f);
    // Two empty texts would also compare equal, so this makes sure that something was really
    // written.
    EXPECT_NE(v.GetText().find("(SourceBehavior"), std::string::npos);
  }
  {
    auto t = TemplateOf(9, "I1");
    CCSourceBehavior i(*t);
    auto f = Factory(*t);
    static_cast<CSourceBehavior&>(*f).RefreshMirrorValues();
    ExpectSame(i, *f);
  }
  {
    auto t = TemplateOf(3, "GND");
    CGroundBehavior g(*t);
    // The temporary unique_ptr lives until the end of the full statement, so the reference passed
    // to ExpectSame stays valid during the call.
    ExpectSame(g, *Factory(*t));
  }
  {
    auto t = TemplateOf(81, "F1");
    CFuseBehavior fuse(*t);
    EXPECT_EQ(fuse.values.size(), t->values.size());
    ExpectSame(fuse, *Factory(*t));
  }
  for (int code : {7, 8}) {
    auto t = TemplateOf(code, code == 7 ? "VM1" : "AM1");
    // Both branches are cast to CMeterBehavior because the conditional operator needs one common
    // pointer type, which it can't work out from two sibling classes.
    std::unique_ptr<CMeterBehavior> meter(
        code == 7 ? static_cast<CMeterBehavior*>(new CVoltmeterBehavior(*t))
                  : static_cast<CMeterBehavior*>(new CAmmeterBehavior(*t)));
    // A meter fresh from its template has no reading yet and no process model, and writes a bare
    // "0" as its device parameters.
    EXPECT_EQ(meter->GetReading(), kNoReading);
    EXPECT_EQ(meter->GetProcessModel(), nullptr);
    EXPECT_EQ(meter->WriteDeviceParams(0, false, false), "0");
    ExpectSame(*meter, *Factory(*t));
  }
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// A default archive is one for writing. The same Serialize reads when the archive was built from
// bytes, so both directions go through one method.
std::string Bytes(platform::ArchiveObject& object) {
  platform::Archive out;
  object.Serialize(out);
  return out.Bytes();
}

// Neighbouring fields get different values, such as category 3 and manufacturer 9, so that two
// fields read in the wrong order show up as a mismatch.
std::unique_ptr<CMacroBehaviorTemplate> FullMacroTemplate() {
  auto t = std::make_unique<CMacroBehaviorTemplate>();
  t->SetListIndex(4);
  t->name = "OPA";
  t->secondName = "opa2";
  t->spareText = "s";
  t->category = "Amplifiers";
  t->description = "an op-amp";
  t->keywords = "amp";
  t->manufacturer = "Acme";
  t->categoryID = 3;
  t->manufacturerID = 9;
  t->spareShort = 2;
  t->binaryTexts[0] = "b0";
  t->strings = {"x", "y"};
  t->subcktText = ".subckt opa 1 2 3\n.ends\n";
  t->pins.push_back(std::make_unique<CBehPin>("in", "IN", 1));
  t->pins.push_back(std::make_unique<CBehPin>("out", "OUT", 0));
  t->pins[0]->num = 1;
  t->pins[0]->id = 70;
  t->values.push_back(std::make_unique<CValue>("1k", kTypeReal, 0));
  // An empty slot in the value list has to survive the archive as an empty slot. Dropping it would
  // shift the values behind it to other positions.
  t->values.push_back(nullptr);
  t->dependencies.push_back(std::make_unique<CDependency>("opa", "q1", 0));
  return t;
}

// The main check is a round trip: write, read back, write again and compare the bytes. It also
// covers fields that no line below asserts by name.
TEST(BehaviorTemplateArchive, EachClassReadsBackWhatItWrote) {
  auto macro = FullMacroTemplate();
  auto primitive = TemplateOf(6, "D1");
  primitive->processModel = std::make_unique<CPrimitiveModelTemplate>();
  primitive->processModel->name = "dmod";
  CBehaviorTemplate plain;
  plain.modelClass = 7;
  plain.name = "P";
  struct Case {
    CBehaviorTemplate* source;
    const std::type_info& read;
  } cases[] = {{macro.get(), typeid(CMacroBehaviorTemplate)},
               {primitive.get(), typeid(CPrimitiveBehaviorTemplate)},
               {&plain, typeid(CBehaviorTemplate)}};
  for (const Case& c : cases) {
    const std::string bytes = Bytes(*c.source);
    // The registry lets the archive turn a stored class into an object, so ReadTemplate can return
    // the derived class although its result is a base pointer.
    platform::Archive in(bytes, &ClassRegistry::Instance());
    std::unique_ptr<CBehaviorTemplate> read = CBehaviorTemplate::ReadTemplate(in);
    EXPECT_EQ(typeid(*read), c.read);
    // Nothing may be left over, since in a longer archive the next object would start being read
    // from the wrong place.
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(Bytes(*read), bytes);
  }
  platform::Archive in(Bytes(*macro), &ClassRegistry::Instance());
  auto read = CBehaviorTemplate::ReadTemplate(in);
  EXPECT_EQ(read->name, "OPA");
  EXPECT_EQ(read->subcktText, macro->subcktText);
  ASSERT_EQ(read->pins.size(), 2u);
  EXPECT_EQ(read->pins[0]->symbolPin, "IN");
  EXPECT_EQ(read->pins[1]->symbolPin, "OUT");
  EXPECT_EQ(read->pins[0]->id, 70);
  ASSERT_EQ(read->values.size(), 2u);
  EXPECT_EQ(read->values[0]->GetText(), "1k");
  EXPECT_FALSE(read->values[1]);
  EXPECT_EQ(read->dependencies.size(), 1u);
  EXPECT_EQ(read->strings, macro->strings);
  EXPECT_EQ(read->GetListIndex(), 4);
  // Only the second pin loses its alias. It comes back as "out", so an empty alias doesn't survive
  // a round trip and the bytes of such a template would change.
  macro->pins[1]->symbolPin.clear();
  platform::Archive aliasIn(Bytes(*macro), &ClassRegistry::Instance());
  EXPECT_EQ(CBehaviorTemplate::ReadTemplate(aliasIn)->pins[1]->symbolPin, "out")
      << "a pin without an alias takes its name";
  platform::Archive primitiveIn(Bytes(*primitive), &ClassRegistry::Instance());
  // The name of the process model is found in the second binary text after reading, even though
  // the source never set that text itself.
  EXPECT_EQ(CBehaviorTemplate::ReadTemplate(primitiveIn)->binaryTexts[1], "dmod");

  CPrimitiveModelTemplate model;
  model.name = "qmod";
  model.modelClass = 3;
  model.description = "a transistor model";
  model.modelID = 8;
  model.values.push_back(std::make_unique<CValue>("100", kTypeReal, 2));
  const std::string modelBytes = Bytes(model);
  CPrimitiveModelTemplate back;
  platform::Archive modelIn(modelBytes, &ClassRegistry::Instance());
  // A model template is read in place into an existing object, not created through ReadTemplate,
  // so the caller has to know its class beforehand.
  back.Serialize(modelIn);
  EXPECT_EQ(Bytes(back), modelBytes);
  EXPECT_EQ(back.GetID(), 8);
}

TEST(BehaviorTemplateArchive, EveryTruncationRaisesTheReadError) {
  auto macro = FullMacroTemplate();
  const std::string bytes = Bytes(*macro);
  // Every proper prefix is tried, from 0 bytes to one short of the whole. The full length is left
  // out because it reads without an error.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    platform::Archive in(bytes.substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(CBehaviorTemplate::ReadTemplate(in), platform::ArchiveError) << n;
  }
  CPrimitiveModelTemplate model;
  model.values.push_back(std::make_unique<CValue>("1", kTypeReal, 0));
  const std::string modelBytes = Bytes(model);
  for (std::size_t n = 0; n < modelBytes.size(); ++n) {
    // Each round starts with a new object, so nothing half read from a shorter prefix carries over
    // into the next.
    CPrimitiveModelTemplate back;
    platform::Archive in(modelBytes.substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(back.Serialize(in), platform::ArchiveError) << n;
  }
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// The two fixtures differ in their base: one test needs Store to meet no database at all, while
// the other reads back the rows it wrote.
class PrimitiveTemplateStoreTest : public partsdbtest::ConnectedPartsDbTest {};
class UnconnectedTemplateStoreTest : public partsdbtest::PartsDbTest {};

TEST_F(UnconnectedTemplateStoreTest, StoreWithoutADatabaseRaises) {
  CPrimitiveBehaviorTemplate t;
  t.name = "D1";
  EXPECT_THROW(t.Store(), platform::db::DbError);
}

TEST_F(PrimitiveTemplateStoreTest, StoreAppendsASimModelsRowOfTheNameAndDeviceType) {
  CPrimitiveBehaviorTemplate t;
  t.name = "D1N4148";
  t.SetDeviceTypeCode(6);
  t.Store();
  // The apostrophe is also the quote sign of SQL and must reach the table unchanged. Storing the
  // same object again adds a second row and doesn't alter the first.
  t.name = "O'Brien";
  t.SetDeviceTypeCode(4);
  t.Store();
  // The record set used for storing is closed before the table is read by a direct query.
  pdb->GetSimModSet()->CloseIfOpen();
  EXPECT_EQ(Sql("SELECT Name, [Internal Type] FROM SimModels ORDER BY id;"),
            "D1N4148,6\nO'Brien,4\n");
  CBehaviorTemplate plain;
  plain.name = "P";
  // Store on the base template writes no row, so the count stays at the two stored above.
  plain.Store();
  EXPECT_EQ(Count("SimModels"), 2);
}

}  // namespace
}  // namespace skemora
