#pragma once
// The port parts' test fixture: a document with recorded control events, the logic models and
// parts registered, and parts made by the part-class registry from a definition.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ClassRegistry.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelContext.h"
#include "skemora/MonostablePart.h"
#include "skemora/PartClasses.h"
#include "skemora/PortModels.h"
#include "skemora/PortParts.h"
#include "skemora/TRectangle.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {

class PortParts : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::Messages().Clear();
    RegisterLogicModels();
    RegisterLogicParts();
    Context().currentDocument = &doc;
    doc.m_pControl = &events;
    doc.m_nCircuitMode = 0;
  }
  void TearDown() override {
    Context().fileVersionRead = ModelContext::kWriteVersion;
    Context().fileVersionWritten = ModelContext::kWriteVersion;
    doc.m_pControl = nullptr;
  }

  // A part of the class the registry gives for the model of the class ID with that many pins,
  // made from a definition whose symbol has a pin for each; the first pin named as given.
  template <class Part>
  Part* Make(int classID, int bits, const char* firstPinName = nullptr) {
    CDigitalModel* model = CreateDigitalModel(classID);
    auto* port = dynamic_cast<TPortModel*>(model);
    EXPECT_NE(port, nullptr) << classID;
    if (port) port->SetPortPinCount(bits);
    if (firstPinName && model->GetModelPin(0)) {
      model->GetModelPin(0)->name = firstPinName;
      model->GetModelPin(0)->symbolPin = firstPinName;
    }
    auto symbol = std::make_unique<CSymbolTemplate>("PORT" + std::to_string(classID) + "_" +
                                                    std::to_string(bits));
    symbol->AddGraphic(-1, new TRectangle(0, 0, 100, 32 * bits));
    for (int i = 0; i < bits; ++i) {
      auto* pin = new CPin(model->GetModelPin(i)->name);
      pin->SetLocation(0, 32 * i);
      symbol->AddGraphic(-1, pin);
    }
    CPartTemplate definition(std::move(symbol), &doc);
    definition.SetBehavior(model);
    std::unique_ptr<CPart> made = NewPartOfClass(definition.GetBehavior(), &definition, &doc);
    auto* part = dynamic_cast<Part*>(made.get());
    EXPECT_NE(part, nullptr) << classID;
    if (!part) return nullptr;
    made.release();
    CCktDoc::AddToSharedList(doc.parts, part);
    return part;
  }
  static TPortModel& ModelOf(const TPort& part) { return *part.Model(); }
  // A click on the middle of the part-relative rectangle.
  static void Click(TPort& part, const CRect& r, bool& notHandled, bool& changed) {
    const CRect placed = part.Placed(r);
    part.OnPortClick(nullptr, (placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2,
                     notHandled, changed, 0, nullptr);
  }
  static bool StepArrow(TPort& part, bool up) {
    bool notHandled = false, changed = false;
    Click(part, up ? part.upRect : part.downRect, notHandled, changed);
    EXPECT_FALSE(notHandled);
    return changed;
  }
  // The part's record written at the version and read back into the part.
  static std::string Store(TPort& part, int version) {
    Context().fileVersionWritten = version;
    platform::Archive out;
    part.Serialize(out);
    return out.Bytes();
  }
  // Read in place as the document's loader reads a part of its own.
  void Load(TPort& part, const std::string& bytes, int version) {
    Context().fileVersionRead = version;
    Context().loadingDocument = &doc;
    platform::Archive in(bytes, &ClassRegistry::Instance());
    part.Serialize(in);
    Context().loadingDocument = nullptr;
    EXPECT_EQ(in.BytesLeft(), 0u);
  }

  testing::RecordingControlEvents events;
  CCktDoc doc;
};


}  // namespace skemora
