#pragma once
// The two instruments that are placed parts with deck lines of their own: the network
// analyzer, whose two ports (internal pins 1-2 and 3-4) are terminated by resistors, and the
// wattmeter, whose current path (internal pins 3-4) is a zero-volt source the simulator
// measures the current through. Both write no defect elements.
//
// A part lacking one of its four internal pins, or with a pin its lines name on no wire,
// writes nothing and shows "Instrument %s has a pin that is not connected." with its
// reference name. Lines take the document's node-name and element suffix like every part
// line.
#include <memory>
#include <string>

#include "skemora/CPart.h"

namespace skemora {

inline constexpr const char* kInstrumentPinNotConnected =
    "Instrument %s has a pin that is not connected.";

class CNetworkAnalyzer : public CPart {
  SKEMORA_DECLARE_CLASS(CNetworkAnalyzer)

 public:
  CNetworkAnalyzer() = default;
  explicit CNetworkAnalyzer(CCktDoc* doc) : CPart(doc) {}
  CNetworkAnalyzer(const CPartTemplate& source, CCktDoc* doc) : CPart(source, doc) {}
  CNetworkAnalyzer(const CNetworkAnalyzer& other) : CPart(other) {}
  CElementInList* Clone() const override { return new CNetworkAnalyzer(*this); }

  bool IsAnalog() const override { return true; }
  bool IsNetworkAnalyzer() const override { return true; }
  // "r1_NA1 A 0 1G\n" and "r2_NA1 B 0 1G\n": both ports terminated by the behaviour's port
  // resistance when given, else 1G. The arguments are not used.
  std::string GetDeckLines(int deckFormat, bool calcFormulas, bool showErrors) override;
};

class CWattMeter : public CPart {
  SKEMORA_DECLARE_CLASS(CWattMeter)

 public:
  CWattMeter() = default;
  explicit CWattMeter(CCktDoc* doc) : CPart(doc) {}
  CWattMeter(const CPartTemplate& source, CCktDoc* doc) : CPart(source, doc) {}
  CWattMeter(const CWattMeter& other) : CPart(other) {}
  CElementInList* Clone() const override { return new CWattMeter(*this); }

  bool IsAnalog() const override { return true; }
  bool IsWattMeter() const override { return true; }
  // "vW1 N3 N4 0\n" across the current pins. The arguments are not used.
  std::string GetDeckLines(int deckFormat, bool calcFormulas, bool showErrors) override;
};

// A new part for the document, of the class the part-class table gives for a part of the
// behaviour (PartClasses.h): a CNetworkAnalyzer for a behaviour of model class 0 or 14 and
// device type 65, a CWattMeter for device type 79, a registered class for the others the table
// names, a CPart for any other behaviour or none.
std::unique_ptr<CPart> NewPartForBehavior(const CBehavior* behavior, CCktDoc* doc);

// The message for a part whose instrument lines cannot be written.
void ReportUnconnectedInstrument(const std::string& refName);
// "v%s %s %s 0\n": the zero-volt source across internal pins 3 and 4 that senses a
// wattmeter's current; empty, with the message, when the part cannot have it.
std::string WattMeterSenseLine(const CPart& part);

}  // namespace skemora
