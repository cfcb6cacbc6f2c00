// Every device kind that writes a SPICE element line, drawn in a small circuit in code: its
// circuit text read back into a fresh document writes the same text and the same deck body,
// and a representative set of the decks read back runs in ngspice to values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineDecks.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSegment.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CircuitExpressions.h"
#include "skemora/CTransient.h"
#include "skemora/CVertex.h"
#include "skemora/DeviceTypes.h"
#include "skemora/InstrumentParts.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using namespace enginedeck;
using platform::testing::Messages;

// A circuit drawn as an editor leaves it: symbols in the table, parts on them with a vertex at
// every pin, segments between pins, nets named by the pins' node names.
struct Drawn {
  Drawn() {
    // As a document the host creates: values are evaluated over the circuit's parameters.
    InstallCircuitEvaluator();
    testing::AddSymbol(doc, "TWO", {"1", "2"});
    testing::AddSymbol(doc, "THREE", {"1", "2", "3"});
    testing::AddSymbol(doc, "FOUR", {"1", "2", "3", "4"});
    testing::AddSymbol(doc, "GND", {"g"});
  }

  // A part of the class on the symbol of its pin count, with a behaviour of the device type
  // as the parts database makes it: its device type and its value slots.
  template <class P = CPart>
  CPart* Part(const std::string& name, const std::string& type, int pinCount) {
    static const char* const kSymbols[] = {"", "GND", "TWO", "THREE", "FOUR"};
    static const std::vector<std::string> kPins[] = {
        {}, {"g"}, {"1", "2"}, {"1", "2", "3"}, {"1", "2", "3", "4"}};
    auto* part = new P(&doc);
    part->SetRefName(name);
    part->SetUniqueName(name);
    part->m_refroot = name.substr(0, 1);
    part->m_symbolname = kSymbols[pinCount];
    part->position = CPoint{next_ += 384, 0};
    const int code = DeviceTypeOfName(type);
    CBehavior* behavior = CreateBehaviorByType(code, "");
    EXPECT_NE(behavior, nullptr) << type;
    behavior->deviceType = code;
    behavior->RebuildValues();
    behavior->title = name;
    behavior->refname = name;
    testing::PlacePart(doc, part, behavior, kPins[pinCount]);
    part->AttachPinVertices(&doc);
    return part;
  }

  // The circuit's ground, one part per call.
  CPart* Ground() { return Part("GND" + std::to_string(++grounds_), "GROUND", 1); }

  // A voltage or current source with a constant value.
  CPart* Source(const std::string& name, const std::string& type, const std::string& dc) {
    CPart* part = Part(name, type, 2);
    SourceOf(part)->SetParamByName("dc", dc);
    return part;
  }

  // A two-pin part with its main value (parameter 1).
  CPart* Two(const std::string& name, const std::string& type, const std::string& value) {
    CPart* part = Part(name, type, 2);
    SetValue(part->GetBehavior(), 1, value);
    return part;
  }

  static CSourceBehavior* SourceOf(CPart* part) {
    return dynamic_cast<CSourceBehavior*>(part->GetBehavior());
  }

  // Pin a of part p joined by a segment to pin b of part q.
  void Join(CPart* p, int a, CPart* q, int b) {
    CSegment* s = nullptr;
    doc.CreateSegment(s, p->GetExtPin(a)->GetVertex(), q->GetExtPin(b)->GetVertex(), false, -1);
  }

  // Pin a of the part to the ground, a new ground part each time.
  void Grounded(CPart* p, int a) { Join(p, a, Ground(), 0); }

  // The net on pin a of the part takes the name.
  static void Name(CPart* p, int a, const std::string& name) {
    CIntPin* pin = p->GetIntPin(a);
    pin->nodeName = name;
    pin->explicitName = 1;
  }

  // A process model of a type of its own (the type word the identifier, level as given) with
  // the real parameters, for the part's behaviour.
  CPrimitiveModel* Model(CPart* part, const std::string& title, const std::string& typeName,
                         const std::string& identifier, int modelClass, int typeLevel,
                         std::initializer_list<std::pair<const char*, const char*>> values) {
    CPrimitiveModel* model =
        ProcessModel(doc, title, typeName, identifier, modelClass, typeLevel, values);
    part->GetBehavior()->SetProcessModel(model);
    return model;
  }

  CCktDoc doc;

 private:
  std::int32_t next_ = 0;
  int grounds_ = 0;
};

// An analysis the deck read back is run for, and the check of its last point.
struct Run {
  const char* control = nullptr;
  int kind = XS_KIND_OPERATING_POINT;
  std::function<void(const AnalysisStream&)> check;
};

struct Case {
  const char* name;
  std::function<void(Drawn&)> draw;
  // Texts the original deck body must hold: the device's own line.
  std::vector<std::string> lines;
  Run run;
};

// The text with every run of blanks made one blank.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (char ch : text)
    if (ch != ' ' || out.empty() || out.back() != ' ') out += ch;
  return out;
}

// Where two texts part: the stretch of each around the first differing character.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const std::size_t from = at > 300 ? at - 300 : 0;
  return "first difference at " + std::to_string(at) + "\n--- read back:\n" + a.substr(from, 600) +
         "\n--- written:\n" + b.substr(from, 600);
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The real value of the vector at the analysis's last point, within a relative tolerance.
std::function<void(const AnalysisStream&)> Last(const char* vector, double expected,
                                                double relative = 0.005) {
  return [=](const AnalysisStream& a) {
    ASSERT_FALSE(a.points.empty());
    ASSERT_TRUE(a.points.back().real.count(vector)) << vector;
    EXPECT_NEAR(a.points.back().real.at(vector), expected, std::abs(expected) * relative) << vector;
  };
}

// The real value at time t of a transient.
std::function<void(const AnalysisStream&)> At(const char* vector, double t, double expected,
                                              double relative = 0.005) {
  return [=](const AnalysisStream& a) {
    EXPECT_NEAR(xspice::testing::ValueAt(a, vector, t), expected, std::abs(expected) * relative)
        << vector << " at " << t;
  };
}

// The magnitude of a complex vector at the AC analysis's last point.
std::function<void(const AnalysisStream&)> Magnitude(const char* vector, double expected,
                                                     double relative = 0.005) {
  return [=](const AnalysisStream& a) {
    ASSERT_FALSE(a.points.empty());
    ASSERT_TRUE(a.points.back().complex.count(vector)) << vector;
    EXPECT_NEAR(std::abs(a.points.back().complex.at(vector)), expected, expected * relative);
  };
}

// V1 (the given waveform kind and settings) across R1 1k, output "out".
std::function<void(Drawn&)> VoltageWaveform(
    int kind, std::vector<std::pair<const char*, const char*>> settings, bool ac = false) {
  return [=](Drawn& c) {
    CPart* v = c.Part("V1", "VSOURCE", 2);
    CSourceBehavior* s = Drawn::SourceOf(v);
    s->SelectTransient(kind);
    for (const auto& [name, text] : settings) s->SetParamByName(name, text);
    if (ac) {
      s->useAC = 1;
      s->SetParamByName("acmag", "1");
      s->SetParamByName("acphase", "0");
    }
    CPart* r = c.Two("R1", "RESISTOR", "1k");
    c.Join(v, 0, r, 0);
    c.Grounded(r, 1);
    c.Grounded(v, 1);
    Drawn::Name(v, 0, "out");
  };
}

// I1 (the given waveform kind and settings) driving R1 1k from ground, output "out": the
// source's current leaves through its second pin, so "out" is +I times 1k.
std::function<void(Drawn&)> CurrentWaveform(
    int kind, std::vector<std::pair<const char*, const char*>> settings) {
  return [=](Drawn& c) {
    CPart* i = c.Part("I1", "CSOURCE", 2);
    CSourceBehavior* s = Drawn::SourceOf(i);
    s->SelectTransient(kind);
    for (const auto& [name, text] : settings) s->SetParamByName(name, text);
    CPart* r = c.Two("R1", "RESISTOR", "1k");
    c.Join(i, 1, r, 0);
    c.Grounded(r, 1);
    c.Grounded(i, 0);
    Drawn::Name(i, 1, "out");
  };
}

// A 10 V source "in" feeding R1 1k into "mid", and R2 (the device under test, first pin at
// "mid") to ground.
void FedFromTenVolts(Drawn& c, CPart* device) {
  CPart* v = c.Source("V1", "VSOURCE", "10");
  CPart* r = c.Two("R1", "RESISTOR", "1k");
  c.Join(v, 0, r, 0);
  c.Join(r, 1, device, 0);
  c.Grounded(device, 1);
  c.Grounded(v, 1);
  Drawn::Name(v, 0, "in");
  Drawn::Name(r, 1, "mid");
}

CPrimitiveBehaviorNL& NonLinear(CPart* part) {
  return *dynamic_cast<CPrimitiveBehaviorNL*>(part->GetBehavior());
}

// V1 (AC 1) at "in" through R1 1k into "out", and the device under test from "out" to ground:
// a low pass for a capacitor, a high pass for an inductor.
void Divided(Drawn& c, CPart* device) {
  CPart* v = c.Source("V1", "VSOURCE", "0");
  CSourceBehavior* s = Drawn::SourceOf(v);
  s->useAC = 1;
  s->SetParamByName("acmag", "1");
  s->SetParamByName("acphase", "0");
  CPart* r = c.Two("R1", "RESISTOR", "1k");
  c.Join(v, 0, r, 0);
  c.Join(r, 1, device, 0);
  c.Grounded(device, 1);
  c.Grounded(v, 1);
  Drawn::Name(v, 0, "in");
  Drawn::Name(r, 1, "out");
}

// A 10 V drain supply through RD 1k into the first pin ("d") of the transistor; its source
// (and bulk) grounded; the gate at "g" driven by VG.
void DrainLoaded(Drawn& c, CPart* fet, int pins, const char* gateVolts) {
  CPart* vdd = c.Source("VDD", "VSOURCE", "10");
  CPart* rd = c.Two("RD", "RESISTOR", "1k");
  CPart* vg = c.Source("VG", "VSOURCE", gateVolts);
  c.Join(vdd, 0, rd, 0);
  c.Join(rd, 1, fet, 0);
  c.Join(vg, 0, fet, 1);
  c.Grounded(fet, 2);
  if (pins > 3) c.Grounded(fet, 3);
  c.Grounded(vdd, 1);
  c.Grounded(vg, 1);
  Drawn::Name(fet, 0, "d");
  Drawn::Name(fet, 1, "g");
}

// The gain a controlled source's dialog stores: its working value and parameter 1.
void Gain(CPart* part, const std::string& text) {
  SetValue(part->GetBehavior(), 1, text);
  if (auto* v = dynamic_cast<CVoltageControlledSource*>(part->GetBehavior()))
    v->gainValue.SetText(text);
  if (auto* i = dynamic_cast<CCurrentControlledSource*>(part->GetBehavior()))
    i->gainValue.SetText(text);
}

// The controlled or switched two-pin part from "out" to ground, loaded by RL.
CPart* Loaded(Drawn& c, CPart* device, const char* load) {
  CPart* rl = c.Two("RL", "RESISTOR", load);
  c.Join(device, 0, rl, 0);
  c.Grounded(rl, 1);
  c.Grounded(device, 1);
  Drawn::Name(device, 0, "out");
  return device;
}

// The transistor at its operating point: a 5 V supply "vcc", 1 Meg from the supply side to the
// base "b", 1k from the supply side to the collector "c". The NPN's emitter is grounded and
// its resistors run from vcc; the PNP's emitter is at vcc and its resistors run to ground.
void BiasedBjt(Drawn& c, bool npn) {
  CPart* q = c.Part("Q1", "BJT", 3);
  c.Model(q, npn ? "qn" : "qp", npn ? "NPN" : "PNP", npn ? "npn" : "pnp", 3, -1,
          {{"bf", "100"}, {"is", "1e-14"}});
  CPart* vcc = c.Source("VCC", "VSOURCE", "5");
  CPart* rb = c.Two("RB", "RESISTOR", "1Meg");
  CPart* rc = c.Two("RC", "RESISTOR", "1k");
  c.Grounded(vcc, 1);
  Drawn::Name(vcc, 0, "vcc");
  Drawn::Name(q, 0, "c");
  Drawn::Name(q, 1, "b");
  if (npn) {
    c.Join(vcc, 0, rb, 0);
    c.Join(vcc, 0, rc, 0);
    c.Join(rb, 1, q, 1);
    c.Join(rc, 1, q, 0);
    c.Grounded(q, 2);
  } else {
    c.Join(vcc, 0, q, 2);
    c.Join(q, 1, rb, 0);
    c.Join(q, 0, rc, 0);
    c.Grounded(rb, 1);
    c.Grounded(rc, 1);
  }
}

// A MOSFET with l = w = 10u on a process model of the class (5 + level - 1) and type level,
// its drain loaded from the supply, its gate driven.
std::function<void(Drawn&)> Mosfet(const char* word, int modelClass, int typeLevel, const char* vto,
                                   const char* supply, const char* gate) {
  return [=](Drawn& c) {
    CPart* m = c.Part("M1", "MOSFET", 4);
    c.Model(m, std::string(word) + std::to_string(modelClass - 4), std::string("MOS") + word, word,
            modelClass, typeLevel, {{"vto", vto}, {"kp", "1e-3"}});
    SetValue(m->GetBehavior(), 2, "10u");
    SetValue(m->GetBehavior(), 1, "10u");
    DrainLoaded(c, m, 4, gate);
    Drawn::SourceOf(c.doc.FindPartByRefName("VDD"))->SetParamByName("dc", supply);
  };
}

// V1 at "in" and the 1 V source feeding a 50 Ohm line through 50 Ohm, loaded by 50 Ohm at
// "b": at DC the line is a wire, so "b" is at half the source.
void Terminated(Drawn& c, CPart* line) {
  CPart* v = c.Source("V1", "VSOURCE", "1");
  CPart* rs = c.Two("RS", "RESISTOR", "50");
  CPart* rl = c.Two("RL", "RESISTOR", "50");
  c.Join(v, 0, rs, 0);
  c.Join(rs, 1, line, 0);
  c.Join(line, 2, rl, 0);
  c.Grounded(line, 1);
  c.Grounded(line, 3);
  c.Grounded(rl, 1);
  c.Grounded(v, 1);
  Drawn::Name(v, 0, "in");
  Drawn::Name(line, 0, "a");
  Drawn::Name(line, 2, "b");
}

// The waveform cases run this long at this step.
constexpr const char* kTranTo2m = ".tran 1u 2m";

// Settings of the six waveforms.
const std::vector<std::pair<const char*, const char*>> kPulse = {
    {"V1", "0"},  {"V2", "5"},  {"Td", "0"},     {"Tr", "1u"},
    {"Tf", "1u"}, {"Pw", "1m"}, {"Period", "2m"}};
const std::vector<std::pair<const char*, const char*>> kSine = {
    {"Vo", "0"}, {"Va", "5"}, {"Freq", "1k"}, {"Td", "0"}, {"Df", "0"}};
const std::vector<std::pair<const char*, const char*>> kExp = {
    {"V1", "0"}, {"V2", "1"}, {"Td1", "0"}, {"Tau1", "1m"}, {"Td2", "5m"}, {"Tau2", "1m"}};
const std::vector<std::pair<const char*, const char*>> kSffm = {
    {"Vo", "1"}, {"Va", "2"}, {"Fc", "10k"}, {"Mdi", "3"}, {"Fs", "1k"}};

void PiecewiseLinear(CPart* part, const std::string& corners) {
  CSourceBehavior* s = Drawn::SourceOf(part);
  s->SelectTransient(CTransient::kPiecewiseLinear);
  static_cast<CTranPWL*>(s->GetTransient())->SetCornerText(corners);
}

const Case kCases[] = {
    // Passives.
    {"Resistor",
     [](Drawn& c) { FedFromTenVolts(c, c.Two("R2", "RESISTOR", "3k")); },
     {"R2 mid 0 3k"},
     {".op", XS_KIND_OPERATING_POINT, Last("mid", 7.5)}},
    // A value naming a circuit parameter is written as the parameter's value.
    {"ResistorOfACircuitParameter",
     [](Drawn& c) {
       auto definition = std::make_shared<CParmDefn>();
       definition->name = "rload";
       definition->defValue = "1";
       c.doc.m_paramDefns.push_back(definition);
       c.doc.m_paramValues.push_back(std::make_shared<CValue>("3k", kTypeReal, 0));
       FedFromTenVolts(c, c.Two("R2", "RESISTOR", "rload"));
     },
     {"R2 mid 0 3k"},
     {".op", XS_KIND_OPERATING_POINT, Last("mid", 7.5)}},
    // 1k and 1u at 1/(2 pi R C): the output is 1/sqrt 2 of the input.
    {"Capacitor",
     [](Drawn& c) { Divided(c, c.Two("C1", "CAPACITOR", "1u")); },
     {"C1 out 0 1u", "V1 in 0 0 AC 1 0"},
     {".ac lin 1 159.155 159.155", XS_KIND_AC, Magnitude("out", 1 / std::sqrt(2.0))}},
    {"CapacitorWithInitialVoltage",
     [](Drawn& c) {
       CPart* cap = c.Two("C1", "CAPACITOR", "1u");
       SetValue(cap->GetBehavior(), 2, "2");
       Divided(c, cap);
     },
     {"C1 out 0 1u ic = 2.000000000000e+00"},
     {}},
    // 1k and 1m at R/(2 pi L): the output is 1/sqrt 2 of the input.
    {"Inductor",
     [](Drawn& c) { Divided(c, c.Two("L1", "INDUCTOR", "1m")); },
     {"L1 out 0 1m"},
     {".ac lin 1 159.155k 159.155k", XS_KIND_AC, Magnitude("out", 1 / std::sqrt(2.0))}},
    // The semiconductor resistor, capacitor and inductor: the model named before the value.
    {"ResistorWithProcessModel",
     [](Drawn& c) {
       CPart* r = c.Two("R2", "RESISTOR", "3k");
       c.Model(r, "rmod", "R", "r", 0, -1, {{"tc1", "0.001"}});
       static_cast<CPassiveBehavior*>(r->GetBehavior())->fullModel = 1;
       FedFromTenVolts(c, r);
     },
     {"R2 mid 0 rmod 3k", ".model rmod r tc1 = 1.000000000000e-03"},
     // At the nominal temperature tc1 changes nothing.
     {".op", XS_KIND_OPERATING_POINT, Last("mid", 7.5)}},
    {"CapacitorWithProcessModel",
     [](Drawn& c) {
       CPart* cap = c.Two("C2", "CAPACITOR", "3u");
       c.Model(cap, "cmod", "C", "c", 1, -1, {{"tc1", "0.001"}});
       static_cast<CPassiveBehavior*>(cap->GetBehavior())->fullModel = 1;
       FedFromTenVolts(c, cap);
     },
     {"C2 mid 0 cmod 3u"},
     // No current at the operating point: "mid" is at the supply.
     {".op", XS_KIND_OPERATING_POINT, Last("mid", 10.0)}},
    {"InductorWithProcessModelAndInitialCurrent",
     [](Drawn& c) {
       CPart* l = c.Two("L2", "INDUCTOR", "3m");
       SetValue(l->GetBehavior(), 2, "1m");
       c.Model(l, "lmod", "L", "l", 19, -1, {{"tc1", "0.001"}});
       FedFromTenVolts(c, l);
     },
     {"L2 mid 0 lmod 3m ic = 1.000000000000e-03"},
     {}},
    // The fuse is its intact resistance.
    {"Fuse",
     [](Drawn& c) {
       CPart* f = c.Part("F1", "FUSE", 2);
       SetValue(f->GetBehavior(), 1, "3k");
       FedFromTenVolts(c, f);
     },
     {"RF1 mid 0"},
     {}},

    // Semiconductors. The diode takes 10 V through 1k: I = (10 - Vd)/1k with
    // Vd = Vt ln(I/(area Is)), Vt = 25.865 mV at 27 C, area 2: Vd = 0.6949 V.
    {"Diode",
     [](Drawn& c) {
       CPart* d = c.Part("D1", "DIODE", 2);
       c.Model(d, "dmod", "D", "d", 2, -1, {{"is", "1e-14"}, {"n", "1"}});
       SetValue(d->GetBehavior(), 1, "2");
       FedFromTenVolts(c, d);
     },
     {"D1 mid 0 dmod area = 2.000000000000e+00", ".model dmod d"},
     {".op", XS_KIND_OPERATING_POINT, Last("mid", 0.6949)}},
    // Ib = (5 - Vbe)/1Meg, Ic = 100 Ib with Vbe = Vt ln(Ic/Is) = 0.6337 V: Ic = 0.43663 mA.
    {"NpnTransistor",
     [](Drawn& c) { BiasedBjt(c, true); },
     {"Q1 c b 0 qn", ".model qn npn"},
     {".op", XS_KIND_OPERATING_POINT, Last("c", 4.56337, 1e-4)}},
    // The same with the "off" flag and area 2 on the instance: "off" only seeds the
    // operating point's iteration, and area 2 doubles Is, so Vbe falls by Vt ln 2 to
    // 0.6159 V and Ic = 0.4384 mA.
    {"NpnTransistorWithFlagAndArea",
     [](Drawn& c) {
       BiasedBjt(c, true);
       CPart* q = c.doc.FindPartByRefName("Q1");
       SetValue(q->GetBehavior(), 2, "true");
       SetValue(q->GetBehavior(), 1, "2");
     },
     {"Q1 c b 0 qn off area = 2.000000000000e+00"},
     {".op", XS_KIND_OPERATING_POINT, Last("c", 4.56159, 1e-4)}},
    {"PnpTransistor",
     [](Drawn& c) { BiasedBjt(c, false); },
     {"Q1 c b vcc qp", ".model qp pnp"},
     {".op", XS_KIND_OPERATING_POINT, Last("c", 0.43663, 1e-3)}},
    // Gate at the source: Id = beta (0 - vto)^2 = 4 mA in saturation, so the drain sits 4 V
    // below the supply.
    {"NChannelJfet",
     [](Drawn& c) {
       CPart* j = c.Part("J1", "JFET", 3);
       c.Model(j, "jn", "NJF", "njf", 4, -1, {{"vto", "-2"}, {"beta", "1e-3"}});
       DrainLoaded(c, j, 3, "0");
     },
     {"J1 d g 0 jn", ".model jn njf"},
     {".op", XS_KIND_OPERATING_POINT, Last("d", 6.0)}},
    {"PChannelJfet",
     [](Drawn& c) {
       CPart* j = c.Part("J1", "JFET", 3);
       c.Model(j, "jp", "PJF", "pjf", 4, -1, {{"vto", "-2"}, {"beta", "1e-3"}});
       DrainLoaded(c, j, 3, "0");
       Drawn::SourceOf(c.doc.FindPartByRefName("VDD"))->SetParamByName("dc", "-10");
     },
     {"J1 d g 0 jp", ".model jp pjf"},
     {".op", XS_KIND_OPERATING_POINT, Last("d", -6.0)}},
    // Vgs 3 V, vto 1 V, W/L 1: Id = kp/2 (Vgs - vto)^2 = 2 mA, the drain 2 V below 10 V. The
    // higher levels add nothing here: no body effect (gamma 0), no channel-length modulation
    // (no substrate doping), no mobility degradation.
    {"NmosLevelOne",
     Mosfet("nmos", 5, -1, "1", "10", "3"),
     {"M1 d g 0 0 nmos1 l = 1.000000000000e-05 w = 1.000000000000e-05", ".model nmos1 nmos level = 1"},
     {".op", XS_KIND_OPERATING_POINT, Last("d", 8.0)}},
    {"NmosLevelThree",
     Mosfet("nmos", 7, -1, "1", "10", "3"),
     {"M1 d g 0 0 nmos3", ".model nmos3 nmos level = 3"},
     {".op", XS_KIND_OPERATING_POINT, Last("d", 8.0)}},
    {"PmosLevelTwo",
     Mosfet("pmos", 6, -1, "-1", "-10", "-3"),
     {"M1 d g 0 0 pmos2", ".model pmos2 pmos level = 2"},
     {".op", XS_KIND_OPERATING_POINT, Last("d", -8.0)}},
    // A level the type itself carries.
    {"NmosOfALevelThreeType",
     Mosfet("nmos", 7, 3, "1", "10", "3"),
     {".model nmos3 nmos level = 3"},
     {}},
    {"Mesfet",
     [](Drawn& c) {
       CPart* z = c.Part("Z1", "MESFET", 3);
       c.Model(z, "zn", "NMF", "nmf", 11, -1, {{"vto", "-2"}, {"beta", "1e-3"}});
       DrainLoaded(c, z, 3, "0");
     },
     {"Z1 d g 0 zn", ".model zn nmf"},
     {}},

    // Voltage sources of every waveform, into 1k.
    {"VoltageConstant",
     VoltageWaveform(CTransient::kConstant, {{"dc", "2.5"}}),
     {"V1 out 0 2.5"},
     {".op", XS_KIND_OPERATING_POINT, Last("out", 2.5)}},
    {"VoltagePulse",
     VoltageWaveform(CTransient::kPulse, kPulse),
     {"V1 out 0 PULSE("},
     {kTranTo2m, XS_KIND_TRANSIENT, At("out", 0.5e-3, 5.0)}},
    // A quarter period of 1 kHz: the crest, 5 V.
    {"VoltageSineWithAc",
     VoltageWaveform(CTransient::kSinusoidal, kSine, true),
     {"V1 out 0 SIN(", " AC 1 0"},
     {kTranTo2m, XS_KIND_TRANSIENT, At("out", 0.25e-3, 5.0)}},
    // One time constant: 1 - 1/e of the step.
    {"VoltageExponential",
     VoltageWaveform(CTransient::kExponential, kExp),
     {"V1 out 0 EXP("},
     {kTranTo2m, XS_KIND_TRANSIENT, At("out", 1e-3, 1 - std::exp(-1.0))}},
    // 1 + 2 sin(2 pi 10k t + 3 sin(2 pi 1k t)) at 25 us: 1 + 2 sin(pi/2 + 0.4693).
    {"VoltageSffm",
     VoltageWaveform(CTransient::kSFFM, kSffm),
     {"V1 out 0 SFFM("},
     {".tran 0.1u 50u", XS_KIND_TRANSIENT,
      At("out", 25e-6, 1 + 2 * std::sin(std::acos(0.0) + 3 * std::sin(0.05 * std::acos(-1.0))),
         0.01)}},
    // Halfway along the ramp from (0, 0) to (1m, 5).
    {"VoltagePiecewiseLinear",
     [](Drawn& c) {
       VoltageWaveform(CTransient::kConstant, {})(c);
       PiecewiseLinear(c.doc.FindPartByRefName("V1"), "0 0 1m 5 2m 5");
     },
     {"V1 out 0 PWL ("},
     {kTranTo2m, XS_KIND_TRANSIENT, At("out", 0.5e-3, 2.5)}},
    {"VoltageWithDistortionInputs",
     [](Drawn& c) {
       VoltageWaveform(CTransient::kSinusoidal, kSine, true)(c);
       CSourceBehavior* s = Drawn::SourceOf(c.doc.FindPartByRefName("V1"));
       s->useDisto1 = 1;
       s->disto1Magnitude.SetText("0.1");
       s->disto1Phase.SetText("90");
       s->useDisto2 = 1;
       s->disto2Magnitude.SetText("0.2");
     },
     {" DISTOF1 0.1 90 DISTOF2 0.2"},
     {}},

    // Current sources of every waveform, from ground into 1k.
    {"CurrentConstant",
     CurrentWaveform(CTransient::kConstant, {{"dc", "1m"}}),
     {"I1 0 out 1m"},
     {".op", XS_KIND_OPERATING_POINT, Last("out", 1.0)}},
    // 1 mA of AC into 1k.
    {"CurrentWithAc",
     [](Drawn& c) {
       CurrentWaveform(CTransient::kConstant, {{"dc", "0"}})(c);
       CSourceBehavior* s = Drawn::SourceOf(c.doc.FindPartByRefName("I1"));
       s->useAC = 1;
       s->SetParamByName("acmag", "1m");
     },
     {"I1 0 out 0 AC 1m"},
     {".ac lin 1 1k 1k", XS_KIND_AC, Magnitude("out", 1.0)}},
    {"CurrentPulse", CurrentWaveform(CTransient::kPulse, kPulse), {"I1 0 out PULSE("}, {}},
    {"CurrentSine", CurrentWaveform(CTransient::kSinusoidal, kSine), {"I1 0 out SIN("}, {}},
    {"CurrentExponential",
     CurrentWaveform(CTransient::kExponential, kExp),
     {"I1 0 out EXP("},
     {kTranTo2m, XS_KIND_TRANSIENT, At("out", 1e-3, (1 - std::exp(-1.0)) * 1e3)}},
    {"CurrentSffm", CurrentWaveform(CTransient::kSFFM, kSffm), {"I1 0 out SFFM("}, {}},
    // 1 mA at 1 ms into 1k.
    {"CurrentPiecewiseLinear",
     [](Drawn& c) {
       CurrentWaveform(CTransient::kConstant, {})(c);
       PiecewiseLinear(c.doc.FindPartByRefName("I1"), "0 0 2m 2m");
     },
     {"I1 0 out PWL ("},
     {kTranTo2m, XS_KIND_TRANSIENT, At("out", 1e-3, 1.0)}},

    // Controlled sources. E senses R2 of a 10 V divider of two 1k: 3 x 5 V.
    {"VoltageControlledVoltageSource",
     [](Drawn& c) {
       FedFromTenVolts(c, c.Two("R2", "RESISTOR", "1k"));
       CPart* e = c.Part("E1", "VCVS", 2);
       Gain(e, "3");
       static_cast<CVoltageControlledSource*>(e->GetBehavior())->controller = "R2";
       Loaded(c, e, "1k");
     },
     {"E1 out 0 mid 0 3"},
     {".op", XS_KIND_OPERATING_POINT, Last("out", 15.0)}},
    // G senses the nodes "mid" and "0" (5 V): 1 mS pulls 5 mA out of "out" through 1k.
    {"VoltageControlledCurrentSource",
     [](Drawn& c) {
       FedFromTenVolts(c, c.Two("R2", "RESISTOR", "1k"));
       CPart* g = c.Part("G1", "VCCS", 2);
       Gain(g, "1m");
       auto* source = static_cast<CVoltageControlledSource*>(g->GetBehavior());
       source->posNode = "mid";
       source->negNode = "0";
       Loaded(c, g, "1k");
     },
     {"G1 out 0 mid 0 1m"},
     {".op", XS_KIND_OPERATING_POINT, Last("out", -5.0)}},
    // V1's branch current is -5 mA (it drives 1k from 5 V); F pushes twice that into 100 Ohm.
    {"CurrentControlledCurrentSource",
     [](Drawn& c) {
       VoltageWaveform(CTransient::kConstant, {{"dc", "5"}})(c);
       Drawn::Name(c.doc.FindPartByRefName("V1"), 0, "in");
       CPart* f = c.Part("F1", "CCCS", 2);
       Gain(f, "2");
       static_cast<CCurrentControlledSource*>(f->GetBehavior())->controller = "V1";
       Loaded(c, f, "100");
     },
     {"F1 out 0 V1 2"},
     {".op", XS_KIND_OPERATING_POINT, Last("out", 1.0)}},
    // The ammeter carries 5 mA from "in" to "a"; H gives 1k times that.
    {"CurrentControlledVoltageSourceOverAnAmmeter",
     [](Drawn& c) {
       CPart* v = c.Source("V1", "VSOURCE", "5");
       CPart* am = c.Part("AM1", "AMMETER", 2);
       CPart* r = c.Two("R1", "RESISTOR", "1k");
       c.Join(v, 0, am, 0);
       c.Join(am, 1, r, 0);
       c.Grounded(r, 1);
       c.Grounded(v, 1);
       Drawn::Name(v, 0, "in");
       Drawn::Name(am, 1, "a");
       CPart* h = c.Part("H1", "CCVS", 2);
       Gain(h, "1k");
       static_cast<CCurrentControlledSource*>(h->GetBehavior())->controller = "AM1";
       Loaded(c, h, "1k");
     },
     {"VAM1 in a", "H1 out 0 VAM1 1k"},
     {".op", XS_KIND_OPERATING_POINT, Last("out", 5.0)}},
    // B doubles "in" (3 V).
    {"ArbitrarySource",
     [](Drawn& c) {
       VoltageWaveform(CTransient::kConstant, {{"dc", "3"}})(c);
       Drawn::Name(c.doc.FindPartByRefName("V1"), 0, "in");
       CPart* b = c.Part("B1", "ASRC", 2);
       static_cast<CASRCBehavior*>(b->GetBehavior())->equation = "V=2*V(in)";
       Loaded(c, b, "1k");
     },
     {"B1 out 0 V=2*V(in)"},
     {".op", XS_KIND_OPERATING_POINT, Last("out", 6.0)}},

    // Switches. S senses V2 (3 V, above vt 1 V) and closes: 5 V over 1k into 1 Ohm.
    {"VoltageControlledSwitch",
     [](Drawn& c) {
       CPart* v2 = c.Source("V2", "VSOURCE", "3");
       c.Grounded(v2, 1);
       Drawn::Name(v2, 0, "ctl");
       CPart* s = c.Part("S1", "SWITCH", 2);
       c.Model(s, "smod", "SW", "sw", 13, -1, {{"vt", "1"}, {"ron", "1"}, {"roff", "1e6"}});
       static_cast<CSwitchBehavior*>(s->GetBehavior())->controller = "V2";
       CPart* v = c.Source("V1", "VSOURCE", "5");
       CPart* r = c.Two("R1", "RESISTOR", "1k");
       c.Join(v, 0, r, 0);
       c.Join(r, 1, s, 0);
       c.Grounded(s, 1);
       c.Grounded(v, 1);
       Drawn::Name(s, 0, "out");
     },
     {"S1 out 0 ctl 0 smod", ".model smod sw"},
     {".op", XS_KIND_OPERATING_POINT, Last("out", 5.0 / 1001)}},
    // The same switch across the nodes "ctl" and "0", starting off.
    {"VoltageControlledSwitchAcrossNodes",
     [](Drawn& c) {
       CPart* v2 = c.Source("V2", "VSOURCE", "3");
       c.Grounded(v2, 1);
       Drawn::Name(v2, 0, "ctl");
       CPart* s = c.Part("S1", "SWITCH", 2);
       c.Model(s, "smod", "SW", "sw", 13, -1, {{"vt", "1"}, {"ron", "1"}, {"roff", "1e6"}});
       SetValue(s->GetBehavior(), 5, "ctl");
       SetValue(s->GetBehavior(), 6, "0");
       SetValue(s->GetBehavior(), 2, "true");
       CPart* v = c.Source("V1", "VSOURCE", "5");
       CPart* r = c.Two("R1", "RESISTOR", "1k");
       c.Join(v, 0, r, 0);
       c.Join(r, 1, s, 0);
       c.Grounded(s, 1);
       c.Grounded(v, 1);
       Drawn::Name(s, 0, "out");
     },
     {"S1 out 0 ctl 0 smod off"},
     {".op", XS_KIND_OPERATING_POINT, Last("out", 5.0 / 1001)}},
    // W senses the ammeter's 3 mA (above it 1 mA) and closes.
    {"CurrentControlledSwitch",
     [](Drawn& c) {
       CPart* v2 = c.Source("V2", "VSOURCE", "3");
       CPart* am = c.Part("AM1", "AMMETER", 2);
       CPart* r2 = c.Two("R2", "RESISTOR", "1k");
       c.Join(v2, 0, am, 0);
       c.Join(am, 1, r2, 0);
       c.Grounded(r2, 1);
       c.Grounded(v2, 1);
       Drawn::Name(v2, 0, "ctl");
       Drawn::Name(am, 1, "ctl2");
       CPart* w = c.Part("W1", "CSWITCH", 2);
       c.Model(w, "wmod", "CSW", "csw", 12, -1, {{"it", "1m"}, {"ron", "1"}, {"roff", "1e6"}});
       SetValue(w->GetBehavior(), 1, "AM1");
       CPart* v = c.Source("V1", "VSOURCE", "5");
       CPart* r = c.Two("R1", "RESISTOR", "1k");
       c.Join(v, 0, r, 0);
       c.Join(r, 1, w, 0);
       c.Grounded(w, 1);
       c.Grounded(v, 1);
       Drawn::Name(w, 0, "out");
     },
     {"W1 out 0 VAM1 wmod", ".model wmod csw"},
     {".op", XS_KIND_OPERATING_POINT, Last("out", 5.0 / 1001)}},

    // Lines.
    {"LosslessLine",
     [](Drawn& c) {
       CPart* t = c.Part("T1", "TRA", 4);
       SetValue(t->GetBehavior(), 1, "50");
       SetValue(t->GetBehavior(), 2, "1n");
       Terminated(c, t);
     },
     {"T1 a 0 b 0 z0 = 5.000000000000e+01 td = 1.000000000000e-09"},
     {".op", XS_KIND_OPERATING_POINT, Last("b", 0.5)}},
    {"LossyLine",
     [](Drawn& c) {
       CPart* o = c.Part("O1", "LTRA", 4);
       c.Model(o, "lmod", "LTRA", "ltra", 14, -1,
               {{"r", "0"}, {"l", "250n"}, {"c", "100p"}, {"len", "1"}});
       Terminated(c, o);
     },
     {"O1 a 0 b 0 lmod", ".model lmod ltra"},
     {".op", XS_KIND_OPERATING_POINT, Last("b", 0.5)}},
    {"UniformRcLine",
     [](Drawn& c) {
       CPart* u = c.Part("U1", "URC", 3);
       c.Model(u, "umod", "URC", "urc", 16, -1, {{"rperl", "1k"}, {"cperl", "1p"}});
       SetValue(u->GetBehavior(), 1, "1");
       FedFromTenVolts(c, u);
       c.Grounded(u, 2);
     },
     {"U1 mid 0 0 umod l = 1.000000000000e+00"},
     // At DC the line is its whole resistance, 1k per metre over 1 m: half of 10 V.
     {".op", XS_KIND_OPERATING_POINT, Last("mid", 5.0)}},

    // The code model "gain" doubles "mid" (5 V) into 1k.
    {"CodeModel",
     [](Drawn& c) {
       FedFromTenVolts(c, c.Two("R2", "RESISTOR", "1k"));
       CPart* a = c.Part("A1", "XSPICE", 2);
       c.Model(a, "gmod", "Again", "gain", 0, -1, {{"gain", "2"}});
       c.Join(a, 0, c.doc.FindPartByRefName("R2"), 0);
       CPart* rl = c.Two("RL", "RESISTOR", "1k");
       c.Join(a, 1, rl, 0);
       c.Grounded(rl, 1);
       Drawn::Name(a, 1, "out");
     },
     {"A1 mid out gmod", ".model gmod gain"},
     {".op", XS_KIND_OPERATING_POINT, Last("out", 10.0)}},
    // Instruments that write lines: the voltmeter's and ammeter's zero sources, the watt
    // meter's sense source and the network analyzer's port terminations.
    {"Voltmeter",
     [](Drawn& c) { FedFromTenVolts(c, c.Part("VM1", "VOLTMETER", 2)); },
     {"IVM1 mid 0"},
     {".op", XS_KIND_OPERATING_POINT, Last("mid", 10.0)}},
    // The watt meter's sense source carries R1's current on into R2: "low" is half of 10 V,
    // and without the source R2 would hang in the air.
    {"WattMeter",
     [](Drawn& c) {
       CPart* w = c.Part<CWattMeter>("W1", "WATTMETER", 4);
       FedFromTenVolts(c, w);
       CPart* r2 = c.Two("R2", "RESISTOR", "1k");
       c.Join(w, 0, w, 2);
       c.Join(w, 3, r2, 0);
       c.Grounded(r2, 1);
       Drawn::Name(w, 3, "low");
     },
     {"vW1 mid low 0"},
     {".op", XS_KIND_OPERATING_POINT, Last("low", 5.0)}},
    // The analyzer's 1G port terminations leave the 1k/1k divider at half of 10 V.
    {"NetworkAnalyzer",
     [](Drawn& c) {
       CPart* na = c.Part<CNetworkAnalyzer>("NA1", "NETWORK_ANALYZER", 4);
       FedFromTenVolts(c, c.Two("R2", "RESISTOR", "1k"));
       c.Join(na, 0, c.doc.FindPartByRefName("R2"), 0);
       c.Join(na, 2, c.doc.FindPartByRefName("R2"), 0);
       c.Grounded(na, 1);
       c.Grounded(na, 3);
     },
     {"r1_NA1 mid 0 1G", "r2_NA1 mid 0 1G"},
     {".op", XS_KIND_OPERATING_POINT, Last("mid", 5.0)}},
    // Non-linear devices: the characteristic as a fitted table or an equation. R3's points
    // meet the 1k line from 10 V at 3.667 mA: 6.333 V; R4's at 6 V.
    {"NonLinearResistorTable",
     [](Drawn& c) {
       CPart* r = c.Part("R3", "RES_NL", 2);
       auto& nl = NonLinear(r);
       nl.dataTable.order = 2;
       nl.dataTable.dataText = "0 0\n1m 1\n2m 3\n10m 19";
       FedFromTenVolts(c, r);
     },
     {"R3 mid 0 V = fit(I(R3), R3_table )", ".table R3_table", "+ order = 2", "+ 10m 19"},
     {".op", XS_KIND_OPERATING_POINT, Last("mid", 19.0 / 3.0, 1e-3)}},
    {"NonLinearConductorTable",
     [](Drawn& c) {
       CPart* g = c.Part("R4", "COND_NL", 2);
       auto& nl = NonLinear(g);
       nl.dataTable.order = 2;
       nl.dataTable.dataText = "-10 -10m\n-4 -1m\n0 0\n4 1m\n10 10m";
       FedFromTenVolts(c, g);
     },
     {"R4 mid 0 I = fit(V(0,mid), R4_table )"},
     {".op", XS_KIND_OPERATING_POINT, Last("mid", 6.0, 1e-3)}},
    // At DC the capacitor is open and the inductor a short between two 1k resistors.
    {"NonLinearCapacitorEquation",
     [](Drawn& c) {
       CPart* cap = c.Part("C3", "CAP_NL", 2);
       NonLinear(cap).tableMode = 0;
       NonLinear(cap).equation = "1u*v";
       FedFromTenVolts(c, cap);
     },
     {"C3 mid 0 Q = 1u*v"},
     {".op", XS_KIND_OPERATING_POINT, Last("mid", 10.0, 1e-3)}},
    {"NonLinearInductorTable",
     [](Drawn& c) {
       CPart* l = c.Part("L3", "IND_NL", 2);
       NonLinear(l).dataTable.dataText = "-1 -1m\n0 0\n1 1m";
       CPart* v = c.Source("V1", "VSOURCE", "10");
       CPart* r1 = c.Two("R1", "RESISTOR", "1k");
       CPart* r2 = c.Two("R2", "RESISTOR", "1k");
       c.Join(v, 0, r1, 0);
       c.Join(r1, 1, l, 0);
       c.Join(l, 1, r2, 0);
       c.Grounded(r2, 1);
       c.Grounded(v, 1);
       Drawn::Name(r1, 1, "mid");
       Drawn::Name(l, 1, "low");
     },
     {"L3 mid low Flux = fit(I(L3), L3_table )", ".table L3_table"},
     {".op", XS_KIND_OPERATING_POINT, Last("low", 5.0, 1e-3)}},
    // Left out, each for want of its own element line:
    // the transformer (MUTUALINDUCTOR) and the coupling (INDUCTORCOUPLING) write no line yet;
    // the op-amps, macromodels, SUBCKTTEXT, PARAM_SUBCKT and TWOPORT write subcircuit calls;
    // the other instruments, MARKER and PROBE write no line of their own.
};

class DeviceKindsFromText : public ::testing::TestWithParam<Case> {};

TEST_P(DeviceKindsFromText, SurvivesTheCircuitTextAndReachesNgspiceUnchanged) {
  const Case& k = GetParam();
  Drawn c;
  k.draw(c);
  ASSERT_TRUE(c.doc.GenWireList(0, 1, 0));
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  for (const std::string& line : k.lines)
    EXPECT_NE(Squeezed(body).find(line), std::string::npos) << line << "\n" << body;
  const std::string text = c.doc.WriteCircuitText();
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front() << "\n" << body;

  CCktDoc back;
  back.BuildFromText(text);
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front() << "\n" << text;
  const std::string again = back.WriteCircuitText();
  EXPECT_TRUE(again == text) << FirstDifference(again, text);
  ASSERT_TRUE(back.GenWireList(0, 1, 0)) << text;
  const std::string fromText = back.GetDeckBody(true, false, 0, true, false);
  EXPECT_TRUE(fromText == body) << FirstDifference(fromText, body);
  // So do the bodies of the operating-point and small-signal decks.
  for (bool CCktDoc::*flavour : {&CCktDoc::m_deckDCsim, &CCktDoc::m_deckACsim}) {
    c.doc.*flavour = back.*flavour = true;
    const std::string original = c.doc.GetDeckBody(true, false, 0, true, false);
    const std::string readBack = back.GetDeckBody(true, false, 0, true, false);
    EXPECT_TRUE(readBack == original) << FirstDifference(readBack, original);
    c.doc.*flavour = back.*flavour = false;
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  if (!k.run.control) return;
  const AnalysisStream a = RunDeck(fromText, k.run.control, k.run.kind);
  if (!a.points.empty()) k.run.check(a);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DeviceKindsFromText, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace skemora
