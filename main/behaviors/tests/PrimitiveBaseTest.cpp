// The primitive base: descriptors and model flags by device type, copies that share the
// process model by count, and values restored from "ParamValues2" of a parts database made by
// the schema code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BehaviorsDatabase.h"
#include "zantrax/behaviors/BehPrim.h"
#include "zantrax/behaviors/DeviceRecords.h"
#include "zantrax/behaviors/ProcessModel.h"

namespace zxtest {
namespace {

using zantrax::CPrimitiveBehavior;

// The caller must keep the returned handle, because it owns the object that the typed pointer
// refers to.
zantrax::BehaviorHandle NewPrimitive(CPrimitiveBehavior*& typed) {
  typed = new CPrimitiveBehavior;
  return zantrax::HoldBehavior(typed);
}

TEST(PrimitiveBase, TheDeviceTypeGivesTheDescriptorAndTheRestoredModelFlags) {
  struct Case {
    int code;
    const char* descriptor;  // null: the one held before stays
    bool available;
    bool required;
  };
  // The table includes codes with a descriptor but no model (39 and 2), and codes without a
  // descriptor (57 and 35), for which both flags must be false.
  const Case cases[] = {{4, "Resistor", true, false},   {5, "Capacitor", true, false},
                        {10, "Inductor", true, false},  {6, "Diode", true, true},
                        {33, "Switch", true, true},     {34, "CSwitch", true, true},
                        {40, "URC", true, true},        {39, "ASRC", false, false},
                        {2, "Vsource", false, false},   {68, "Mos", true, true},
                        {73, "B3SOI", true, true},      {57, nullptr, false, false},
                        {35, nullptr, false, false}};
  for (const Case& c : cases) {
    CPrimitiveBehavior* b = nullptr;
    zantrax::BehaviorHandle held = NewPrimitive(b);
    // Starting from the resistor gives each case a known earlier state. For code 57 the descriptor
    // stays "Resistor", but the available flag has to go from true to false, so flags left over
    // from code 4 would show.
    b->SetDeviceDescriptor(4);
    b->SetDeviceDescriptor(c.code);
    // Stops the test before the name is read through a null pointer.
    ASSERT_NE(b->m_deviceDescriptor, nullptr) << c.code;
    EXPECT_EQ(b->m_deviceDescriptor->name, c.descriptor ? c.descriptor : "Resistor") << c.code;
    EXPECT_EQ(b->m_modelAvailable, c.available) << c.code;
    EXPECT_EQ(b->m_modelRequired, c.required) << c.code;
  }
}

TEST(PrimitiveBase, ACopySharesTheProcessModelAndOwnsItsValues) {
  CPrimitiveBehavior* b = nullptr;
  zantrax::BehaviorHandle held = NewPrimitive(b);
  b->SetDeviceDescriptor(6);
  b->m_deviceType = 6;
  b->m_title = "D1";
  b->m_spiceModelID = 12;
  b->m_values.push_back(std::make_unique<zantrax::CValue>("2", 4, 1));
  auto* model = new zantrax::CPrimitiveModel;
  // The pointer is put straight into the field below, which does not count it. This Retain stands
  // for the behaviour's hold, and without it the counts of 2 and 1 further down would each be one
  // lower.
  model->Retain();
  b->m_processModel = model;
  EXPECT_TRUE(b->IsPrimitive());
  EXPECT_EQ(b->GetProcessModel(), model);
  // The base has no plain restore of its own to offer and answers 0, here without a database at
  // all.
  EXPECT_EQ(b->RestoreDBPlain(1), 0);
  {
    // The inner scope ends the copy's life early, so that the release of its hold can be seen in
    // the count while the first behaviour still lives.
    zantrax::BehaviorHandle copy = zantrax::HoldBehavior(b->Clone());
    EXPECT_EQ(copy->GetProcessModel(), model);
    EXPECT_EQ(model->GetRefCount(), 2);
    EXPECT_EQ(copy->m_title, "D1");
    EXPECT_EQ(copy->m_deviceType, 6);
    // The flag was set by SetDeviceDescriptor(6), and the copy must carry it without that call
    // being repeated.
    EXPECT_TRUE(copy->m_modelRequired);
    EXPECT_EQ(static_cast<CPrimitiveBehavior*>(copy.get())->m_spiceModelID, 12);
    ASSERT_EQ(copy->m_values.size(), 1u);
    // The model is shared by pointer, but each value is a separate object, so changing the copy's
    // value leaves the source alone.
    EXPECT_NE(copy->m_values[0].get(), b->m_values[0].get());
    EXPECT_EQ(copy->m_values[0]->m_text, "2");
  }
  EXPECT_EQ(model->GetRefCount(), 1) << "the copy released its hold";
}

class PrimitiveValues : public BehaviorsDatabase {};

TEST_F(PrimitiveValues, RowsOfTheBehavioursClassFillTheValuesByIndexOrParamID) {
  struct Case {
    int modelClass;
    int rowClass;
    bool read;
  };
  // A behaviour of class 10 reads rows of class 10 and not those of class 0, while classes 3 and
  // 12 read rows of class 0. The last pair shows that a class 0 behaviour does not take rows of
  // class 3.
  const Case cases[] = {{10, 10, true}, {10, 0, false}, {3, 0, true}, {12, 0, true},
                        {0, 3, false}};
  // Owners 101 to 105 go to the cases in table order. The second loop starts again from 100 and
  // must count the same way, or a case would read another case's rows.
  std::int64_t owner = 100;
  for (const Case& c : cases) {
    ++owner;
    Value({owner, 0, 7, "10k", 4, c.rowClass});  // at its index with its id
    Value({owner, 5, 9, "3u", 4, c.rowClass});   // by id: no value at index 5
    // Slot 1 does exist, but its id is 9. If the index alone were enough, this row would replace
    // the "3u" with "1".
    Value({owner, 1, 99, "1", 4, c.rowClass});   // matches nothing
  }
  Module();
  owner = 100;
  for (const Case& c : cases) {
    ++owner;
    CPrimitiveBehavior* b = nullptr;
    zantrax::BehaviorHandle held = NewPrimitive(b);
    // Two empty slots with ids 7 and 9. The row at index 5 lies past the end of this list, so the
    // id 9 has to lead it to slot 1.
    b->m_values.push_back(std::make_unique<zantrax::CValue>("", 4, 7));
    b->m_values.push_back(std::make_unique<zantrax::CValue>("", 4, 9));
    // The class must be set before RestoreParams, since it decides which rows are taken.
    b->m_modelClass = static_cast<std::uint8_t>(c.modelClass);
    b->RestoreParams(static_cast<int>(owner));
    EXPECT_EQ(b->m_values[0]->m_text, c.read ? "10k" : "") << c.modelClass << "/" << c.rowClass;
    // Reading a row also marks the value as given, and a row passed over leaves the mark off.
    EXPECT_EQ(b->m_values[0]->m_given, c.read);
    EXPECT_EQ(b->m_values[1]->m_text, c.read ? "3u" : "");
  }
  // Finding no row of the right class is not an error here and shows no message.
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace zxtest
