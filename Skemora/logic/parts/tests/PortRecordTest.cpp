// The port parts and the displays read from legacy files: the whole part record with its port
// model as the part's behaviour, then the port's own flags and rectangles, from the test
// writer's fixtures; and the records the part classes write coming back whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LegacyRecordSupport.h"
#include "PartRecordWriter.h"
#include "PortRecordWriter.h"
#include "PortPartsFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/ClockModel.h"
#include "skemora/InputDeviceModels.h"
#include "skemora/InputParts.h"
#include "skemora/PortModels.h"
#include "skemora/PortParts.h"
#include "skemora/SevenSegmentModels.h"
#include "skemora/SevenSegmentParts.h"

namespace skemora {
namespace {

using namespace legacytest;
using platform::testing::Messages;
// Checks the part classes against records built field by field by the test writer instead of by
// the parts themselves. Cases() pairs each part class with its model class and says which optional
// records follow, Fixture turns a case and a version into bytes, and ReadFixture turns the bytes
// into a part. The tests then read at several versions, write and read again, and cut the bytes
// short. Reading depends on the global Context(), which holds the version and the loading
// document, so the PortRecord fixture sets the document around each test.
constexpr int kRecordUnit = kPortGrid;

// The two record flags are independent: TSevenSegNew has the port's record although its model
// stores no port items, while TSevenSeg has neither.
struct Case {
  std::string partClass;
  std::string modelClass;
  bool portRecord;       // the port's own record follows the part's
  bool modelPortFields;  // the model is a port model with its own items
  int deviceType;        // after the read
  bool clock = false;
};

const std::vector<Case>& Cases() {
  // The fixtures write 86 as the part's type and 5 as the model's, whatever the class. The 87
  // expected for TOutPort is in neither, so the class has to set it.
  static const std::vector<Case> cases = {
      {"TInPort", "TInPortModel", true, true, 86},
      {"TOutPort", "TOutPortModel", true, true, 87},
      {"TProbe", "TOutPortModel", true, true, kDigitalProbeDeviceType},
      {"TBiDirect", "TBiDirectModel", true, true, 89},
      {"TSevenSegNew", "TSevenSegModelNew", true, false, kSevenSegDeviceType},
      {"TSevenSeg", "TSevenSegModel", false, false, kSevenSegDeviceType},
      {"TClock", "TClockModel", true, true, kClockDeviceType, true},
      {"TToggle", "TToggleModel", true, true, kToggleDeviceType},
      {"TDIP8", "TDIP8Model", true, true, kDIP8DeviceType},
      {"TKeypadPort", "TKeypadModel", true, true, kKeypadDeviceType},
  };
  return cases;
}

std::string Fixture(const Case& c, int v, const PortFields& p = {}) {
  ModelFields m;
  m.portFields = c.modelPortFields;
  m.clock = c.clock;
  std::function<void(FixtureWriter&, int)> own;
  // For a class without a port record the function stays empty. The fields are captured by value,
  // so the function does not depend on the caller's temporary default argument.
  if (c.portRecord) own = [p](FixtureWriter& w, int version) { WritePortRecord(w, version, p); };
  return PartFixture(v, PortPart(c.modelClass, m), c.partClass, own);
}

class PortRecord : public PortParts {
 protected:
  void SetUp() override {
    PortParts::SetUp();
    // Set after the base SetUp and cleared before the base TearDown. The context outlives the
    // test, and the document is a member of the fixture, so the pointer must not stay behind.
    Context().loadingDocument = &doc;
  }
  void TearDown() override {
    Context().loadingDocument = nullptr;
    PortParts::TearDown();
  }
};

TEST_F(PortRecord, EachClassReadsThePartRecordItsModelAndItsOwnRecord) {
  for (const Case& c : Cases()) {
    // The versions sit at the edges of the format: 69 still has the port's skipped int and the
    // clock's two extra times, 100 is the last in grid units, 107 has the model's value, 161 is
    // the last with a 32-bit value, and the last entry is what the program writes.
    for (int v : {69, 100, 107, 161, ModelContext::kWriteVersion}) {
      SCOPED_TRACE(c.partClass + " at " + std::to_string(v));
      auto part = ReadFixture<CPart>(Fixture(c, v), v);
      ASSERT_NE(part, nullptr);
      EXPECT_EQ(part->GetRuntimeClass().name, c.partClass);
      // The part record's fields.
      EXPECT_EQ(part->GetRefName(), "IN1");
      EXPECT_EQ(part->GetTopLeft(), (CPoint{96, 192}));
      EXPECT_EQ(part->m_symbolname, "PORT");
      ASSERT_EQ(part->GetExtPins()->First().GetSize(), 1);
      // The pin location is in logical units at each version, unlike the port's rectangles.
      EXPECT_EQ(part->GetExtPin(0)->GetLocation(), (CPoint{5 * kRecordUnit, kRecordUnit}));
      EXPECT_EQ(part->GetIntPin(0)->GetPart(), part.get());
      // The model came with it, of its class, tied to the part.
      CBehavior* model = part->GetBehavior();
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(model->GetRuntimeClass().name, c.modelClass);
      EXPECT_EQ(model->GetPart(), part.get());
      EXPECT_EQ(part->GetDeviceType(), c.deviceType);
      if (auto* clock = dynamic_cast<TClockModel*>(model)) {
        EXPECT_EQ(clock->period->GetText(), "200n");
        EXPECT_EQ(clock->pulseWidth->GetText(), "80n");
      }
      // The newer display's model is a port model by type but stores none of the port items, so
      // the case's flag is needed besides the cast.
      if (auto* port = dynamic_cast<TPortModel*>(model); port && c.modelPortFields) {
        EXPECT_EQ(port->useAsSubcircuitPort, v > 40 ? 1 : 0);
        // The value is in the record from 106 on, so there is nothing to compare at 69 and 100.
        if (v >= 106) {
          EXPECT_EQ(port->portValue, 5);
        }
      }
      auto* asPort = dynamic_cast<TPort*>(part.get());
      if (!c.portRecord) {
        EXPECT_EQ(asPort, nullptr);
        continue;
      }
      ASSERT_NE(asPort, nullptr);
      EXPECT_EQ(asPort->inverted, 1);
      EXPECT_TRUE(part->GetExtPin(0)->inverted) << "the first pin's mark follows";
      EXPECT_EQ(asPort->isDriving, 1);
      EXPECT_EQ(asPort->bitCount, 1);
      // Old files hold the rectangles in grid units and keep the built-in appearance.
      EXPECT_EQ(asPort->valueRect, (CRect{kRecordUnit, 0, 3 * kRecordUnit, 2 * kRecordUnit}));
      EXPECT_EQ(asPort->upRect, (CRect{3 * kRecordUnit, 0, 5 * kRecordUnit, kRecordUnit}));
      EXPECT_EQ(asPort->useSymbol, v > 100 ? 1 : 0);
      // The 7 is in the file above version 100; below that, 1 is what a new part starts with.
      EXPECT_EQ(asPort->reserved, v > 100 ? 7 : 1);
    }
  }
  EXPECT_TRUE(Messages().Texts().empty()) << Messages().Texts().front();
}

TEST_F(PortRecord, TheKeypadWithStrobeReadsItsStrobeWidthAfterThePortsRecord) {
  ModelFields m;
  const std::string fixture = PartFixture(
      161, PortPart("TKeypadModel", m), "TKeypadPortNew", [](FixtureWriter& w, int v) {
        // The strobe width is a full value record right after the port's. Reading it in the other
        // order would take port flags for a value.
        WritePortRecord(w, v, {});
        ValueFields f;
        f.type = kTypeReal;
        f.number = 80e-9;
        f.text = "80n";
        WriteValueRecord(w.ar, v, f);
      });
  auto keypad = ReadFixture<TKeypadPortNew>(fixture, 161);
  ASSERT_NE(keypad, nullptr);
  EXPECT_EQ(keypad->strobeWidth.GetText(), "80n");
  EXPECT_NE(dynamic_cast<TKeypadModel*>(keypad->GetBehavior()), nullptr);
}

TEST_F(PortRecord, WhatThePartsWriteComesBackWithTheirModels) {
  for (const Case& c : Cases()) {
    for (int v : {107, 161, ModelContext::kWriteVersion}) {
      SCOPED_TRACE(c.partClass + " at " + std::to_string(v));
      auto part = ReadFixture<CPart>(Fixture(c, v), v);
      ASSERT_NE(part, nullptr);
      // The version written must equal the one ReadFixture is given below, since the record's
      // layout depends on it.
      Context().fileVersionWritten = v;
      platform::Archive out;
      out.WriteObject(part.get());
      // The same closing dword that the fixtures end with, so ReadFixture can take these bytes as
      // it takes a fixture.
      out.WriteDword(kSentinel);
      auto back = ReadFixture<CPart>(out.Bytes(), v);
      ASSERT_NE(back, nullptr);
      ASSERT_NE(back->GetBehavior(), nullptr);
      EXPECT_EQ(back->GetBehavior()->GetRuntimeClass().name, c.modelClass);
      EXPECT_EQ(back->GetDeviceType(), c.deviceType);
      if (auto* clock = dynamic_cast<TClockModel*>(back->GetBehavior())) {
        EXPECT_EQ(clock->period->GetText(), "200n");
      }
      if (auto* port = dynamic_cast<TPort*>(back.get())) {
        EXPECT_EQ(port->valueRect, (CRect{kRecordUnit, 0, 3 * kRecordUnit, 2 * kRecordUnit}));
        EXPECT_EQ(port->inverted, 1);
      }
    }
  }
}

TEST_F(PortRecord, EveryCutPrefixFailsWithTheArchiveError) {
  for (const Case& c : Cases()) {
    for (int v : {69, 161}) {
      SCOPED_TRACE(c.partClass + " at " + std::to_string(v));
      const std::string fixture = Fixture(c, v);
      // The closing dword is dropped because it lies after the part: a cut inside it would leave
      // the part whole and the read would succeed.
      const std::string bytes = fixture.substr(0, fixture.size() - 4);
      for (std::size_t n = 0; n < bytes.size(); ++n) {
        Context().fileVersionRead = v;
        platform::Archive in(bytes.substr(0, n), &ClassRegistry::Instance());
        // The unique_ptr frees the part if a cut read should return one, so a failing case does
        // not leak.
        EXPECT_THROW(std::unique_ptr<CPart>(ReadObjectOf<CPart>(in)), platform::ArchiveError)
            << "cut at " << n << " of " << bytes.size();
      }
      // Failed reads can leave messages and the load error set, and both are global, so they are
      // cleared before the next class and version.
      Messages().Clear();
      Context().loadError = false;
    }
  }
}

}  // namespace
}  // namespace skemora
