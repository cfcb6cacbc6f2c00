// Markers, probes and digital probes: their texts, flags and parameters, readings, logic bus
// values, copies, the marker and digital probe editors, and the template constructions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BehaviorTestSupport.h"
#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CWire.h"
#include "skemora/ModelContext.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using behaviortest::AddPin;
using platform::testing::Messages;

// Releases one reference instead of deleting, because parts in these tests can hold the same
// behaviour. Each object put into a holder needs its own Retain first.
struct ObserverReleased {
  void operator()(CElementInList* e) const { e->Release(); }
};
template <class T>
using ObserverHeld = std::unique_ptr<T, ObserverReleased>;

// T must match the class that the factory makes for the code, or the cast gives null and the check
// reports the code. The Retain pairs with the holder's Release.
template <class T>
ObserverHeld<T> MakeObserver(int code, const std::string& name = "M1") {
  auto* b = dynamic_cast<T*>(CreateBehaviorByType(code, name));
  EXPECT_NE(b, nullptr) << code;
  b->Retain();
  b->refname = name;
  b->RebuildValues();
  return ObserverHeld<T>(b);
}

// Returns the last n characters, or the whole text if it is shorter, which keeps the subtraction
// from wrapping below zero. For "abc" and 2 the result is "bc".
std::string Tail(const std::string& text, std::size_t n) {
  return text.size() < n ? text : text.substr(text.size() - n);
}

TEST(MarkerBehavior, AFreshMarkerNamesOnlyItsNetNameFlag) {
  auto m = MakeObserver<CMarkerBehavior>(43);
  const std::string text = m->GetText();
  EXPECT_EQ(text.rfind("(MarkerBehavior (prop DeviceType \"MARKER\")", 0), 0u) << text;
  const std::string end = ")(prop isNetName 1)(prop name \"\"))\n";
  EXPECT_EQ(Tail(text, end.size()), end);
  // The search includes the opening "(prop ", so a flag's name inside some other word does not
  // count as written.
  for (const char* other :
       {"enableIC", "enableNodeset", "isPageConnector", "isSubcktPort", "isProbe", "vname"})
    EXPECT_EQ(text.find(std::string("(prop ") + other), std::string::npos) << other;
  // -99999.0 is what GetReading answers until SetReading has been called.
  EXPECT_EQ(m->GetReading(), -99999.0);
  EXPECT_EQ(m->processModel, nullptr);

  // The page connector flag changes the type that GetDeviceType answers from 43 to 97, but the
  // text still says "MARKER". Clearing the flag brings 43 back.
  m->isPageConnector = 1;
  EXPECT_EQ(m->GetDeviceType(), 97);
  EXPECT_NE(m->GetText().find("(prop DeviceType \"MARKER\")"), std::string::npos);
  m->isPageConnector = 0;
  EXPECT_EQ(m->GetDeviceType(), 43);
}

TEST(MarkerBehavior, FlagsAndParametersStayEqual) {
  auto m = MakeObserver<CMarkerBehavior>(43);
  CValue on(kTypeFlag, 0);
  on.SetFlag(true);
  CValue off(kTypeFlag, 0);
  off.SetFlag(false);
  // The first argument picks the parameter, so one CValue can serve several. Setting parameter 6
  // also sets isNetName, and setting parameter 4 also sets enableIC.
  m->SetParamValue(6, off);
  EXPECT_FALSE(m->IsNetMarker());
  EXPECT_EQ(m->isNetName, 0);
  m->SetParamValue(6, on);
  EXPECT_TRUE(m->IsNetMarker());
  m->SetParamValue(4, on);
  EXPECT_EQ(m->enableIC, 1);
  // IsNetMarker reads the parameter, not the flag.
  m->FindParamValue(6)->SetFlag(false);
  EXPECT_FALSE(m->IsNetMarker());
  EXPECT_EQ(m->isNetName, 0);
}

TEST(MarkerBehavior, ReadingsAndLogicBusValues) {
  auto m = MakeObserver<CMarkerBehavior>(43);
  EXPECT_EQ(m->GetReading(), -99999.0);
  m->SetReading(2.5);
  EXPECT_EQ(m->GetReading(), 2.5);
  const CValue* value = nullptr;
  // The array can have null slots, so each pointer is tested before its index is read. Index 6 is
  // the net name parameter, whose value also carries the reading.
  for (const CValue* v : m->values)
    if (v && v->GetParamIndex() == 6) value = v;
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetDouble(), 2.5);
  // The reading's value has no place in the written value array.
  EXPECT_EQ(m->GetText().find("(prop \"value\""), std::string::npos);

  // Both start at 7, a value the marker does not give, so the results prove that the call wrote
  // them.
  std::int16_t level = 7, strength = 7;
  m->GetLogicContribution(level, strength);
  EXPECT_EQ(level, -2);
  EXPECT_EQ(strength, 0);

  EXPECT_EQ(m->GetLogicBusValue(), -1);  // no pins
  CCktDoc doc;
  std::vector<std::unique_ptr<CWire>> wires;
  // The levels 1, 0, 1 are read as bits: 4 + 0 + 1 = 5, the same from either end. The strengths
  // are 2 plus the level, so 3, 2 and 3, and the strongest is 3.
  for (int levelOfPin : {1, 0, 1}) {
    CBehPin* pin = AddPin(*m, "p" + std::to_string(levelOfPin), "M");
    wires.push_back(std::make_unique<CWire>(&doc));
    wires.back()->logicState = levelOfPin;
    wires.back()->logicStrength = static_cast<std::int16_t>(2 + levelOfPin);
    pin->wires.push_back(wires.back().get());
  }
  std::int16_t strongest = 0;
  EXPECT_EQ(m->GetLogicBusValue(&strongest), 5);
  EXPECT_EQ(strongest, 3);
  // One wire at -1 makes the whole bus value -1, the same answer as for a marker without pins.
  wires[1]->logicState = -1;
  EXPECT_EQ(m->GetLogicBusValue(), -1);
  // The wires are destroyed before the marker, which was declared first, so its pins must drop
  // their plain pointers now.
  for (CElementInList* e : m->pins.Slots())
    if (e) static_cast<CBehPin*>(e)->wires.clear();
}

TEST(MarkerBehavior, NamesTheDialogRefuses) {
  // Some names break two rules to show which message wins: "a b;c" reports the space and "a;b(c"
  // the semicolon. Only the exact name "0" is reserved, so "00" passes, and an accepted name gives
  // an empty message.
  const struct {
    const char* name;
    const char* message;
  } rows[] = {
      {"a b;c", "Name cannot contain spaces. Try another name."},
      {"a;b(c", "Name cannot contain semicolons. Try another name."},
      {"a:b", "Name cannot contain colons. Try another name."},
      {"a)", "Name cannot contain parentheses. Try another name."},
      {"{a", "Name cannot contain brackets. Try another name."},
      {"x+y", "Illegal character in marker name. Try another name."},
      {"x/y", "Illegal character in marker name. Try another name."},
      {"0", "0 is reserved for ground.  Try another name."},
      {"", "Marker name can't be empty.  Try another name."},
      {"vout", ""},
      {"00", ""},
  };
  for (const auto& row : rows) EXPECT_EQ(MarkerNameError(row.name), row.message) << row.name;
}

// A part of the document holding the behaviour, with one pin.
CPart& PartOf(CCktDoc& doc, CBehavior& b, const std::string& name) {
  auto* part = new CPart(&doc);
  part->SetRefName(name);
  auto* pins = new CIntPins;
  auto* pin = new CIntPin;
  pin->Retain();
  pins->First().Add(pin);
  part->SetPinLists(pins, nullptr);
  // A second reference for the part, besides the one the test's holder gives back.
  b.Retain();
  part->SetBehavior(&b);
  CCktDoc::AddToSharedList(doc.parts, part);
  return *part;
}

TEST(MarkerBehavior, OkOfTheEditorSetsTheFlagsParametersAndName) {
  testing::ScriptedDeviceDialogs dialogs;
  testing::RecordingControlEvents events;
  CCktDoc doc;
  doc.m_pControl = &events;
  auto m = MakeObserver<CMarkerBehavior>(43);
  CPart& part = PartOf(doc, *m, "M1");

  // Returning false stands for Cancel: no name event is fired and the wires are not marked dirty.
  dialogs.marker = [](MarkerEdit& edit) {
    EXPECT_EQ(edit.partTitle, "M1");
    EXPECT_TRUE(edit.isNetName);
    return false;
  };
  m->EditProperties(&doc, &part, nullptr);
  EXPECT_TRUE(events.newPartNames.empty());
  EXPECT_EQ(doc.m_bWiresDirty, 0);

  dialogs.marker = [](MarkerEdit& edit) {
    edit.isNetName = false;
    edit.isProbe = true;
    edit.isSubcktPort = true;
    edit.isPageConnector = true;
    edit.enableIC = true;
    edit.ic = "1";
    edit.enableNodeset = true;
    edit.nodeSet = "2";
    return true;
  };
  m->EditProperties(&doc, &part, nullptr);
  // Fired on every OK, the name unchanged.
  EXPECT_EQ(events.newPartNames, std::vector<std::string>{"M1>M1"});
  EXPECT_EQ(m->ParamFlag(6), false);
  // Parameters 1 to 5 belong to the five flags the script switched on, and 6 to the net name flag
  // it switched off.
  for (int id : {1, 2, 3, 4, 5}) EXPECT_TRUE(m->ParamFlag(id)) << id;
  EXPECT_EQ(m->ic, "1");
  EXPECT_EQ(m->nodeSet, "2");
  EXPECT_EQ(m->name, "M1");
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_bWiresDirty, 1);
  // The brackets are empty because PartOf gives its pin no node name; the 1 is the text entered as
  // ic.
  EXPECT_EQ(doc.GetICCommand(), " V()= 1 ");

  // Only the title is edited. The new name must reach the part, the marker's name and its refname,
  // and the event still pairs it with the old one.
  dialogs.marker = [](MarkerEdit& edit) {
    edit.partTitle = "vout";
    return true;
  };
  m->EditProperties(&doc, &part, nullptr);
  EXPECT_EQ(part.GetRefName(), "vout");
  EXPECT_EQ(m->name, "vout");
  EXPECT_EQ(m->refname, "vout");
  EXPECT_EQ(events.newPartNames.back(), "M1>vout");
  doc.m_pControl = nullptr;
}

TEST(MarkerBehavior, AMarkerSetAsProbeIsAnXPortOnlyOnDigitalWires) {
  CCktDoc doc;
  auto m = MakeObserver<CMarkerBehavior>(43);
  CPart& part = PartOf(doc, *m, "M1");
  CBehPin* pin = AddPin(*m, "M", "M");
  CWire wire(&doc);
  CBehPin digitalPin("d", "d", 1);
  // Class 2 makes the wire count as digital. The part is still no X port at this point, because
  // the probe flag is also needed.
  digitalPin.pinClass = 2;
  wire.AddModelPin(&digitalPin);
  pin->wires.push_back(&wire);
  EXPECT_TRUE(m->IsAllDigitalPins());
  EXPECT_FALSE(m->IsAllAnalogPins());
  EXPECT_FALSE(part.IsXPort());
  CValue on(kTypeFlag, 0);
  on.SetFlag(true);
  m->SetParamValue(1, on);
  EXPECT_EQ(m->isProbe, 1);
  EXPECT_TRUE(part.IsXPort());
  // With the probe flag still set, changing the wire's one model pin to class 1 is enough to end
  // the X port.
  digitalPin.pinClass = 1;
  EXPECT_FALSE(part.IsXPort());
  // The wire is a local that goes before the marker, so the pin must not keep its address.
  pin->wires.clear();
}

class MarkerStoreTest : public partsdbtest::ConnectedPartsDbTest {};

TEST_F(MarkerStoreTest, ARestoredMarkerTakesItsFlagsFromItsParameters) {
  auto m = MakeObserver<CMarkerBehavior>(43);
  m->title = "MK";
  // A fresh marker has isNetName 1, so the 0 found after the restore can only have come from the
  // database.
  m->isNetName = 0;
  m->enableIC = 1;
  m->isSubcktPort = 1;
  // The flags were set directly, not through SetParamValue, so they must be copied to the
  // parameters before the store; the restore reads them from there.
  m->WriteFlagsToParams();
  ASSERT_TRUE(m->StoreDB(2));
  auto back = MakeObserver<CMarkerBehavior>(43, "x");
  ASSERT_TRUE(back->RestoreDB(static_cast<std::int64_t>(m->dbID), false));
  EXPECT_EQ(back->isNetName, 0);
  EXPECT_EQ(back->enableIC, 1);
  EXPECT_EQ(back->isSubcktPort, 1);
  EXPECT_EQ(back->isProbe, 0);
  EXPECT_TRUE(back->IsPortLike());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(ObserverBehaviors, ProbesCopiesAndPins) {
  auto probe = MakeObserver<CProbeBehavior>(98, "P1");
  probe->isMag = probe->isDb = 1;
  probe->vname = "vp";
  const std::string text = probe->GetText();
  EXPECT_NE(text.find("(prop isMag 1)(prop isDb 1)(prop vname \"vp\"))\n"), std::string::npos)
      << text;
  ObserverHeld<CProbeBehavior> probeCopy(static_cast<CProbeBehavior*>(probe->Clone()));
  probeCopy->Retain();
  // The probe's copy starts with an empty vname, while the marker's copy below keeps its vname and
  // loses name and spareText.
  EXPECT_EQ(probeCopy->vname, "");
  EXPECT_EQ(probeCopy->isMag, 1);

  auto dig = MakeObserver<CDigProbeBehavior>(58, "D1");
  EXPECT_EQ(dig->useAsPort, 1);
  EXPECT_TRUE(dig->IsPortLike());
  // A fresh digital probe has useAsPort 1, so a 0 in the copy shows that Clone carried the flag
  // over.
  dig->useAsPort = 0;
  dig->ic = "1";
  ObserverHeld<CDigProbeBehavior> digCopy(static_cast<CDigProbeBehavior*>(dig->Clone()));
  digCopy->Retain();
  EXPECT_EQ(digCopy->useAsPort, 0);
  EXPECT_EQ(digCopy->ic, "1");
  EXPECT_NE(dig->GetText().find("(prop useAsPort 0))\n"), std::string::npos);

  auto marker = MakeObserver<CMarkerBehavior>(43);
  marker->name = "n";
  marker->spareText = "s";
  marker->vname = "v";
  marker->enableIC = 1;
  ObserverHeld<CMarkerBehavior> markerCopy(static_cast<CMarkerBehavior*>(marker->Clone()));
  markerCopy->Retain();
  EXPECT_EQ(markerCopy->name, "");
  EXPECT_EQ(markerCopy->spareText, "");
  EXPECT_EQ(markerCopy->vname, "v");
  EXPECT_EQ(markerCopy->enableIC, 1);

  CPrimitiveBehavior* all[] = {probe.get(), dig.get(), marker.get()};
  for (CPrimitiveBehavior* b : all) {
    EXPECT_EQ(b->WriteDeviceParams(0, true, true), "") << b->refname;
    EXPECT_FALSE(b->IsOrdinaryDevice()) << b->refname;
    // The pin starts in class 1, which none of the three uses as its default, so
    // SetDefaultPinClasses has to change it: to 2 for the digital probe and 0 for the marker and
    // the probe.
    AddPin(*b, "a", "A")->pinClass = 1;
    b->SetDefaultPinClasses();
  }
  EXPECT_EQ(dig->pins.GetAt(0) ? static_cast<CBehPin*>(dig->pins.GetAt(0))->pinClass : -1, 2);
  EXPECT_EQ(static_cast<CBehPin*>(marker->pins.GetAt(0))->pinClass, 0);
  EXPECT_EQ(static_cast<CBehPin*>(probe->pins.GetAt(0))->pinClass, 0);
}

TEST(ObserverBehaviors, TheDigitalProbeEditorTakesThePortFlagAndName) {
  testing::ScriptedDeviceDialogs dialogs;
  testing::RecordingControlEvents events;
  CCktDoc doc;
  doc.m_pControl = &events;
  auto dig = MakeObserver<CDigProbeBehavior>(58, "D1");
  CPart& part = PartOf(doc, *dig, "D1");
  // An OK that leaves the name alone sets the flag but fires no name event, unlike the marker
  // editor, which fires on every OK.
  dialogs.digitalProbe = [](DigitalProbeEdit& edit) {
    EXPECT_EQ(edit.partTitle, "D1");
    EXPECT_TRUE(edit.useAsPort);
    edit.useAsPort = false;
    return true;
  };
  dig->EditProperties(&doc, &part, nullptr);
  EXPECT_EQ(dig->useAsPort, 0);
  EXPECT_TRUE(events.newPartNames.empty());
  dialogs.digitalProbe = [](DigitalProbeEdit& edit) {
    edit.partTitle = "D2";
    return true;
  };
  dig->EditProperties(&doc, &part, nullptr);
  EXPECT_EQ(events.newPartNames, std::vector<std::string>{"D1>D2"});
  doc.m_pControl = nullptr;
}

TEST(ObserverBehaviors, MadeFromATemplateAsFromTheFactory) {
  CCktDoc current;
  Context().currentDocument = &current;
  for (int code : {43, 98, 58, 56}) {
    SCOPED_TRACE(code);
    CPrimitiveBehaviorTemplate t;
    t.name = "T";
    t.SetDeviceTypeCode(code);
    t.SetDeviceType(code);
    t.InitParamValues();
    ObserverHeld<CBehavior> fromTemplate(t.CreateBehavior());
    ASSERT_NE(fromTemplate, nullptr);
    fromTemplate->Retain();
    ObserverHeld<CBehavior> fromFactory(CreateBehaviorByType(code, ""));
    fromFactory->Retain();
    // These fields are set to what the template gives, so they cannot make the texts differ. The
    // comparison then covers what the two ways of construction do by themselves.
    fromFactory->title = "T";
    fromFactory->modelRequired = fromTemplate->modelRequired;
    fromFactory->modelAvailable = fromTemplate->modelAvailable;
    fromFactory->originalTitle = "T";
    fromFactory->deviceType = code;
    // Clearing the vector drops only the pointers, so the values are deleted first. The template's
    // values are then copied one by one, so that the two behaviours share none, and null slots
    // stay null to keep the positions.
    for (CValue*& v : fromFactory->values) delete v;
    fromFactory->values.clear();
    for (const CValue* v : fromTemplate->values)
      fromFactory->values.push_back(v ? new CValue(*v) : nullptr);
    EXPECT_EQ(fromTemplate->GetText(), fromFactory->GetText());
    EXPECT_EQ(fromTemplate->GetReading(), -99999.0);
  }
  // The context must not keep the address of a document that ends with this test.
  Context().currentDocument = nullptr;
}

}  // namespace
}  // namespace skemora
