// A resistor part read from its legacy record in the started control: fixed up and put in the
// place of the same part read from circuit text, it writes the same text and its deck line
// joins the nets of its wires.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "NetlistCircuits.h"
#include "PartRecordWriter.h"
#include "PortRecordWriter.h"
#include "platform/TestSupport.h"
#include "platform/automation/TypedCall.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CExtPin.h"
#include "skemora/CVertex.h"
#include "skemora/ClassRegistry.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

using namespace legacytest;
using platform::automation::CallText;

// The record of the part as the fields of the text-read one: its place, extents, pins and
// part pins, a resistor behaviour of 3k and the table's RES symbol.
PartFields RecordOf(const CPart& part) {
  PartFields f;
  f.behavior = ResistorBehaviorFields("R1", "3k", 3000);
  f.symbolRect[0] = part.bodyBox.left;
  f.symbolRect[1] = part.bodyBox.top;
  f.symbolRect[2] = part.bodyBox.right;
  f.symbolRect[3] = part.bodyBox.bottom;
  f.drawRect[0] = part.outline.left;
  f.drawRect[1] = part.outline.top;
  f.drawRect[2] = part.outline.right;
  f.drawRect[3] = part.outline.bottom;
  f.x = part.GetTopLeft().x;
  f.y = part.GetTopLeft().y;
  f.rotation = 0;
  f.flipx = 0;
  f.title = part.m_parttitle;
  f.refname = part.GetRefName();
  f.refroot = part.m_refroot;
  f.category = part.m_category;
  f.description = part.m_description;
  f.manufacturer = part.m_manufacturer;
  f.packageName = part.m_packagename;
  f.partsPerPkg = part.m_partsPerPkg;
  f.slot = part.m_slot;
  f.intPins.clear();
  for (int i = 0; i < part.GetIntPins()->First().GetSize(); ++i) {
    const CIntPin* pin = part.GetIntPin(i);
    f.intPins.push_back({pin->extPinIndex, pin->nodeNumber, pin->nodeName});
  }
  f.extPins.clear();
  for (int i = 0; i < part.GetExtPins()->First().GetSize(); ++i) {
    const CExtPin* pin = part.GetExtPin(i);
    f.extPins.push_back({pin->intPinCount, pin->firstIntPin, -1, pin->GetLocation().x,
                         pin->GetLocation().y, pin->GetModelPinName()});
  }
  f.pinRecords.clear();
  for (int i = 0; i < part.GetPartPinCount(); ++i) {
    const CMiniPartPin* p = part.GetPartPin(i);
    f.pinRecords.push_back({p->m_symbolPinName, p->m_modelPinName, p->m_active, p->m_bitNumber,
                            p->m_type, "A", p->m_name, p->m_modelPinIndex});
  }
  return f;
}

TEST(LegacyPartDeck, AResistorReadFromItsRecordWritesTheTextAndDeckLineOfTheTextReadOne) {
  testing::QtApp();
  setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
  auto control = testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(App().initialised);
  auto* ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
  ASSERT_NE(ctrl, nullptr);
  ctrl->widget()->resize(400, 300);
  ctrl->widget()->show();
  for (const char* name : {"CPart", "CTitleBox", "CIntPin", "CExtPin", "CPartPin", "CPin"}) {
    const platform::ArchiveClass* cls = ClassRegistry::Instance().FindClass(name);
    ASSERT_NE(cls, nullptr) << name;
    ASSERT_NE(cls->create, nullptr) << name << " is not created by name";
  }

  // Below version 140 the part pins come from the record's part pin records; from 140 they
  // are the extras piece's, so there the deck line is compared alone.
  for (int version : {139, 161}) {
    SCOPED_TRACE(version);
    testing::DrawnCircuit c;
    CPart* ground = c.Ground();
    CPart* v = c.Source("V1");
    testing::DrawnCircuit::SourceOf(v).SetParamByName("dc", "10");
    CPart* r1 = c.TwoPin("R1", "RESISTOR", "3k");
    c.Join(v, 0, r1, 0);
    c.Join(r1, 1, ground, 0);
    c.Join(v, 1, ground, 0);
    testing::DrawnCircuit::Name(v, 0, "in");
    CCktDoc& doc = *ctrl->TargetDocument();
    doc.BuildFromText(c.Text());
    CPart* fromText = doc.FindPartByRefName("R1");
    ASSERT_NE(fromText, nullptr);
    // The fix-up gives pins without a type their default, which a part read from text
    // leaves empty until it is edited.
    fromText->AssignDefaultPinTypes();
    const std::string expected = fromText->WriteText();
    const std::int16_t calc = 1, virtAm = 0, format = 0, errors = 1, sub = 0, dc = 1, ac = 0;
    const std::string expectedBody = CallText(ctrl, 158, calc, virtAm, format, errors, sub, dc, ac);
    ASSERT_NE(expectedBody.find("R1 in  0  3k"), std::string::npos) << expectedBody;

    Context().fileVersionRead = version;
    Context().loadingDocument = &doc;
    platform::Archive in(PartFixture(version, RecordOf(*fromText)), &ClassRegistry::Instance());
    CPart* read = ReadObjectOf<CPart>(in);
    Context().loadingDocument = nullptr;
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(in.ReadDword(), kSentinel);
    read->FixUpAfterRead(0);
    Context().fileVersionRead = ModelContext::kWriteVersion;
    EXPECT_EQ(read->m_symbolname, "RES");

    // The read part takes the text-read one's place in the part list and on its vertices;
    // the unique name, which the record does not carry, is the document's.
    std::vector<CVertex*> vertices;
    for (int i = 0; i < fromText->GetExtPins()->First().GetSize(); ++i)
      vertices.push_back(fromText->GetExtPin(i)->GetVertex());
    fromText->DetachFromWires();
    for (int i = 0; i < fromText->GetExtPins()->First().GetSize(); ++i)
      fromText->GetExtPin(i)->DetachVertex(false);
    const int slot = doc.parts.IndexOf(fromText);
    ASSERT_GE(slot, 0);
    read->Retain();
    doc.parts.SetAt(slot, read);
    read->SetListIndex(slot);
    for (int i = 0; i < read->GetExtPins()->First().GetSize(); ++i) {
      if (vertices[static_cast<std::size_t>(i)])
        read->GetExtPin(i)->AttachVertex(vertices[static_cast<std::size_t>(i)], false);
    }
    read->SetUniqueName(fromText->GetUniqueName());
    fromText->Release();
    doc.GenWireList(0, 1, 0);

    if (version < 140) {
      EXPECT_EQ(read->WriteText(), expected);
    }
    EXPECT_EQ(CallText(ctrl, 158, calc, virtAm, format, errors, sub, dc, ac), expectedBody);
    EXPECT_TRUE(platform::testing::Messages().messages.empty())
        << platform::testing::Messages().Texts().front();
  }
  Context().currentDocument = nullptr;
}

TEST(LegacyPartDeck, PortsBusesAndDisplaysAreReadWithTheirModelsInTheStartedControl) {
  testing::QtApp();
  setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
  auto control = testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  auto* ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
  ASSERT_NE(ctrl, nullptr);
  // The control library links every class these records name.
  for (const char* name :
       {"TBus", "TPort", "TInPort", "TOutPort", "TProbe", "TBiDirect", "TClock", "TToggle", "TDIP8",
        "TKeypadPort", "TKeypadPortNew", "TSevenSeg", "TSevenSegNew", "TPortModel", "TInPortModel",
        "TOutPortModel", "TBiDirectModel", "TClockModel", "TToggleModel", "TDIP8Model",
        "TKeypadModel", "TSevenSegModel", "TSevenSegModelNew"}) {
    const platform::ArchiveClass* cls = ClassRegistry::Instance().FindClass(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_NE(cls->create, nullptr) << name << " is not created by name";
  }
  CCktDoc& doc = *ctrl->TargetDocument();
  const int version = ModelContext::kWriteVersion;
  ModelFields model;
  PortFields port;
  const std::string fixture = PartFixture(
      version, PortPart("TInPortModel", model), "TInPort",
      [&](FixtureWriter& w, int v) { WritePortRecord(w, v, port); });
  Context().fileVersionRead = version;
  Context().loadingDocument = &doc;
  platform::Archive in(fixture, &ClassRegistry::Instance());
  std::unique_ptr<CPart> read(ReadObjectOf<CPart>(in));
  Context().loadingDocument = nullptr;
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(in.ReadDword(), kSentinel);
  read->FixUpAfterRead(0);
  EXPECT_STREQ(read->GetRuntimeClass().name.c_str(), "TInPort");
  ASSERT_NE(read->GetBehavior(), nullptr);
  EXPECT_STREQ(read->GetBehavior()->GetRuntimeClass().name.c_str(), "TInPortModel");
  EXPECT_EQ(read->GetBehavior()->GetPart(), read.get());
  EXPECT_EQ(read->GetDocument(), &doc);
  EXPECT_TRUE(read->GetExtPin(0)->inverted) << "an inverted port marks its first pin";
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
  Context().currentDocument = nullptr;
}

}  // namespace
}  // namespace skemora
