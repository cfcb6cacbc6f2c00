// The DC power supply's and the op-amp circuits' designs as functions of their inputs: the
// templates, the values and the writes in their order, the refusals and the gain corrections.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "zantrax/core/Formats1.h"
#include "zantrax/wizards/DCPSWiz1.h"
#include "zantrax/wizards/WizMiscOpAmp1.h"

namespace zantrax {
namespace {

// The value written to a part, "" when it gets none.
std::string WrittenTo(const std::vector<PartWrite>& writes, const std::string& ref) {
  // Returns the first write to the part. A second write to the same part would go unnoticed here,
  // so tests that care about the complete list compare the writes themselves.
  for (const PartWrite& w : writes)
    if (w.ref == ref) return w.value;
  return "";
}

// Spells the source text out independently of DCPSSourceText, so that the expected writes don't
// come from the function under test.
std::string SineOf(const char* amp) {
  return std::string("(sourcebehavior (prop deviceType VSOURCE) (prop trantype sin) (prop freq 60) "
                     "(prop amp ") + amp + "))";
}

// With 15 V out, 1 A and 1 V of ripple, k = (15 + 1) / 1 = 16 and ipk = (0.628 * sqrt(16) + 1) * 2
// = 7.024. The amplitude is 15 + 1.5 + 2 * 7.024 * 0.042 + 1 = 18.090016, written as 18.09, and C1
// is 0.014 * 1 / (2 * 1) = 7m.
TEST(DCPSDesign, TheDefaultBridgeIsTheWorkedExampleWrittenInOrder) {
  const DCPSDesign d = DesignDCPS({});
  EXPECT_FALSE(d.minAboveNominal);
  EXPECT_DOUBLE_EQ(d.k, 16);
  EXPECT_NEAR(d.ipk, 7.024, 1e-12);
  EXPECT_EQ(d.templateName, "DCPS FWB.scm");
  EXPECT_EQ(DCPSSourceText(18.09),
            "(sourcebehavior (prop deviceType VSOURCE) (prop trantype sin) (prop freq 60) (prop "
            "amp 18.09))");
  // Compared as a list, so the order counts too: the capacitor, then the transformer's source,
  // then the loads. The source entry has an empty parameter name, as its kind already says what is
  // replaced.
  const std::vector<PartWrite> expected = {
      {PartWrite::Parameter, "C1", "Capacitance", "7m"},
      {PartWrite::SourceTransient, "V_Transformer_Secondary", "", SineOf("18.09")},
      {PartWrite::Parameter, "I_Load_1", "DC", "1"},
      {PartWrite::Parameter, "I_Load_2", "DC", "1"},
  };
  EXPECT_EQ(d.writes, expected);
}

TEST(DCPSDesign, EachTopologyAndLoadTakesItsTemplateSourcesAndCapacitors) {
  // The load mode changes more than the amplitude in the half-wave rows. The simple rectifier's
  // capacitor factor doubles from 0.014 to 0.028 when regulated, and the doubler writes two
  // sources unregulated but one regulated. The full-wave rows keep their parts in both modes.
  const struct {
    bool fullWave;
    int topology;
    bool regulated;
    const char* templateName;
    std::vector<const char*> sources;  // in the order written
    double c1Factor, c2Factor;         // of Cb; 0 for none
    std::vector<const char*> loads;
  } rows[] = {
      {false, 0, false, "DCPS HW Simple.scm", {"V_Transformer_Secondary"}, 0.014, 0, {"I_Load"}},
      {false, 0, true, "DCPS HW Simple.scm", {"V_Transformer_Secondary"}, 0.028, 0, {"I_Load"}},
      {false, 1, false, "DCPS HW VD.scm", {"V_Transformer_Secondary", "V2_Trans_Half_Secondary"},
       0.028, 0.028, {"I_Load_1", "I_Load_2"}},
      {false, 1, true, "DCPS HW VD.scm", {"V_Transformer_Secondary"}, 0.028, 0.028,
       {"I_Load_1", "I_Load_2"}},
      {true, 0, false, "DCPS FWB.scm", {"V_Transformer_Secondary"}, 0.014, 0, {"I_Load_1", "I_Load_2"}},
      {true, 0, true, "DCPS FWB.scm", {"V_Transformer_Secondary"}, 0.014, 0, {"I_Load_1", "I_Load_2"}},
      {true, 1, false, "DCPS FWB CT.scm", {"V1_Trans_Half_Secondary", "V2_Trans_Half_Secondary"},
       0.014, 0.014, {"I_Load_1", "I_Load_2"}},
      {true, 1, true, "DCPS FWB CT.scm", {"V1_Trans_Half_Secondary", "V2_Trans_Half_Secondary"},
       0.014, 0.014, {"I_Load_1", "I_Load_2"}},
      {true, 2, false, "DCPS FW CT.scm", {"V1_Trans_Half_Secondary", "V2_Trans_Half_Secondary"},
       0.014, 0.014, {"I_Load_1", "I_Load_2"}},
      {true, 2, true, "DCPS FW CT.scm", {"V1_Trans_Half_Secondary", "V2_Trans_Half_Secondary"},
       0.014, 0.014, {"I_Load_1", "I_Load_2"}},
      {true, 3, false, "DCPS FWB VD.scm", {"V_Transformer_Secondary"}, 0.028, 0.028,
       {"I_Load_1", "I_Load_2"}},
      {true, 3, true, "DCPS FWB VD.scm", {"V_Transformer_Secondary"}, 0.028, 0.028,
       {"I_Load_1", "I_Load_2"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.templateName) + (row.regulated ? " regulated" : ""));
    DCPSInputs in;
    // Current and ripple are both moved off the defaults so that a formula ignoring either one
    // gives a different capacitor. Cb becomes 2 / (2 * 0.5) = 2, and a factor of 0.014 gives 0.028
    // F.
    in.iout = 2;
    in.ripple = 0.5;
    in.fullWave = row.fullWave;
    in.topology = row.topology;
    in.regulated = row.regulated;
    const DCPSDesign d = DesignDCPS(in);
    EXPECT_EQ(d.templateName, row.templateName);
    const double cb = 2.0 / (2 * 0.5);
    EXPECT_DOUBLE_EQ(d.c1, row.c1Factor * cb);
    // -1 in c2 marks a circuit without a second capacitor, and no C2 may then appear among the
    // writes.
    EXPECT_DOUBLE_EQ(d.c2, row.c2Factor ? row.c2Factor * cb : -1.0);
    // The expected order is built from the row: C1, C2 if there is one, the sources and finally
    // the loads. It is compared with the refs in the order the design wrote them, so an extra,
    // missing or misplaced write fails.
    std::vector<std::string> expectedOrder = {"C1"};
    if (row.c2Factor) expectedOrder.push_back("C2");
    for (const char* s : row.sources) expectedOrder.push_back(s);
    for (const char* l : row.loads) expectedOrder.push_back(l);
    std::vector<std::string> order;
    for (const PartWrite& w : d.writes) {
      order.push_back(w.ref);
      if (w.kind == PartWrite::SourceTransient) {
        // -1 marks an amplitude slot that isn't in use, so the first one in use is taken. Circuits
        // with two sources must give both of them this same text.
        EXPECT_EQ(w.value, DCPSSourceText(d.amplitude[0] != -1 ? d.amplitude[0] : d.amplitude[1]));
      } else if (w.ref.rfind("I_Load", 0) == 0) {
        // The rfind call with position 0 can match only at the start of the name, so it works as a
        // prefix test and covers I_Load, I_Load_1 and I_Load_2 alike. Each load gets the full 2 A,
        // not a share of it.
        EXPECT_EQ(w.param, "DC");
        EXPECT_EQ(w.value, "2");
      } else {
        EXPECT_EQ(w.param, "Capacitance");
      }
    }
    EXPECT_EQ(order, expectedOrder);
  }
}

// Recomputes each amplitude from the default inputs and compares it with the design. The regulated
// rows add the regulator's drop of 3 and scale by 117/100, the nominal over the minimum input
// voltage; the unregulated rows use neither.
TEST(DCPSDesign, TheAmplitudesFollowTheirFormulas) {
  const double vd = 0.75, rs = 0.042;
  const struct {
    bool fullWave;
    int topology;
    bool regulated;
    const char* written;  // as the worked values give it, else empty
    // Only a lambda without captures converts to this plain function pointer, so the formulas
    // spell 0.75 and 0.042 as literals.
    double (*amplitude)(double vout, double vr, double vdrop, double ipk, double f);
  } rows[] = {
      {false, 0, false, "17.045",
       [](double v, double r, double, double i, double) { return v + 0.75 + r + i * 0.042; }},
      {false, 0, true, "23.4923",
       [](double v, double r, double dr, double i, double f) { return (v + dr + 0.75 + i * 0.042 + r) * f; }},
      {false, 1, false, "",
       [](double v, double r, double, double i, double) { return 0.5 * v + 1.5 + r + 2 * i * 0.042; }},
      {false, 1, true, "",
       [](double v, double r, double dr, double i, double f) {
         // The ripple is counted twice inside the halved sum, so it still enters once in full,
         // while the output voltage and the drop enter by half.
         return 0.5 * (v + dr + 1.5 + 2 * i * 0.042 + 2 * r) * f;
       }},
      {true, 0, false, "18.09",
       [](double v, double r, double, double i, double) { return v + 1.5 + 2 * i * 0.042 + r; }},
      {true, 1, true, "",
       [](double v, double r, double dr, double i, double f) { return (v + 1.5 + 2 * i * 0.042 + dr + r) * f; }},
      {true, 2, false, "",
       [](double v, double r, double, double i, double) { return v + 0.75 + i * 0.042 + r; }},
      {true, 2, true, "",
       [](double v, double r, double dr, double i, double f) { return (v + 0.75 + i * 0.042 + dr + r) * f; }},
      {true, 3, false, "",
       [](double v, double r, double, double i, double) { return 0.5 * v + 0.75 + i * 0.042 + r; }},
      {true, 3, true, "",
       [](double v, double r, double dr, double i, double f) { return (0.5 * v + 0.75 + i * 0.042 + dr + r) * f; }},
  };
  (void)vd;
  (void)rs;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.fullWave) + "/" + std::to_string(row.topology) + "/" +
                 std::to_string(row.regulated));
    DCPSInputs in;
    in.fullWave = row.fullWave;
    in.topology = row.topology;
    in.regulated = row.regulated;
    const DCPSDesign d = DesignDCPS(in);
    // Regulated, k starts from the output voltage at nominal input: (15 * 1.17 + 1 + 3) / 1 =
    // 21.55. This gives ipk = 7.8306 and, for the simple half-wave circuit, (15 + 3 + 0.75 +
    // 0.3289 + 1) * 1.17 = 23.4923, the text in its row.
    const double expectedK = row.regulated ? (15 * 117.0 / 100 + 1 + 3) / 1 : 16;
    EXPECT_NEAR(d.k, expectedK, 1e-12);
    const double ipk = (0.628 * std::sqrt(expectedK) + 1) * 2;
    const double a = row.amplitude(15, 1, 3, ipk, 117.0 / 100);
    // The same rule as in the topology test: a slot holding -1 is unused, so the other one has the
    // amplitude.
    const double written = d.amplitude[0] != -1 ? d.amplitude[0] : d.amplitude[1];
    EXPECT_NEAR(written, a, 1e-9);
    if (*row.written) {
      // Without this flag a design that wrote no source at all would pass, because the loop's
      // check would never run.
      bool found = false;
      for (const PartWrite& w : d.writes)
        if (w.kind == PartWrite::SourceTransient) {
          EXPECT_EQ(w.value, SineOf(row.written));
          found = true;
        }
      EXPECT_TRUE(found);
    }
  }
  // A negative output voltage is taken by its size.
  DCPSInputs negative;
  // The whole list of writes must match the default's, so the sign may not reach any capacitor,
  // source or load value.
  negative.vout = -15;
  EXPECT_EQ(DesignDCPS(negative).writes, DesignDCPS({}).writes);
}

TEST(DCPSDesign, AMinimumAboveTheNominalInputBuildsNothingInEitherLoadMode) {
  for (bool regulated : {false, true}) {
    DCPSInputs in;
    // 90 V is below the default minimum of 100 V. The refusal must leave both the template name
    // and the writes empty, so that a caller has nothing to build from.
    in.vnom = 90;
    in.regulated = regulated;
    const DCPSDesign d = DesignDCPS(in);
    EXPECT_TRUE(d.minAboveNominal);
    EXPECT_TRUE(d.templateName.empty());
    EXPECT_TRUE(d.writes.empty());
  }
  DCPSInputs equal;
  // Equal voltages are allowed; only a minimum strictly above the nominal is refused.
  equal.vnom = 100;
  EXPECT_FALSE(DesignDCPS(equal).minAboveNominal);
  EXPECT_EQ(std::string(kDCPSMinAboveNominal),
            "The minimum AC input voltage cannot be greater than the \nnominal AC input "
            "voltage.\n\nLower the minimum AC input voltage or increase the nominal AC \ninput "
            "voltage");
}

// Leaves polarity, cutoffs, input count and default resistor at their defaults, so a test names
// only what it changes.
OpAmpInputs Of(OpAmpCircuit type, double gain) {
  OpAmpInputs in;
  in.type = type;
  in.gain = gain;
  return in;
}

// R2 takes the default 20k and R1 is 20k / 10 = 2k. C1 is 1 / (2 pi * 20 Hz * 2k) = 3.9789u, so it
// depends on the gain through R1.
TEST(OpAmpDesign, TheInvertingAmplifierOnSinglePolarityIsTheWorkedExample) {
  OpAmpInputs in = Of(OpAmpCircuit::Inverting, 10);
  in.invSingle = true;
  const OpAmpDesign d = DesignOpAmp(in);
  EXPECT_EQ(d.outcome, OpAmpDesign::Built);
  EXPECT_EQ(d.templateName, "Circuit3B.scm");
  const std::vector<PartWrite> expected = {
      {PartWrite::Parameter, "C1", "Capacitance", "3.9789u"},
      {PartWrite::Parameter, "R1", "Resistance", "2k"},
      {PartWrite::Parameter, "R2", "Resistance", "20k"},
  };
  EXPECT_EQ(d.writes, expected);
  // Only the polarity changes. The plain template has no input capacitor to fill, so C1 must be
  // missing from the writes while the resistors stay as they were.
  in.invSingle = false;
  const OpAmpDesign bipolar = DesignOpAmp(in);
  EXPECT_EQ(bipolar.templateName, "Circuit3.scm");
  EXPECT_EQ(WrittenTo(bipolar.writes, "C1"), "");
  EXPECT_EQ(WrittenTo(bipolar.writes, "R1"), "2k");
}

// The values follow from the default 20k. The mixer's feedback is 2 * 20k = 40k; the non-inverting
// amplifier's R1 is 20k / (5 - 1) = 5k; the phase splitter's R2 is 20k / (3 - 1) = 10k and its R3
// is three times that. The instrumentation amplifier changes template above a gain of one: 0.5 and
// 1 take Circuit2B, 3 takes Circuit2.
TEST(OpAmpDesign, EachCircuitTakesItsTemplateAndValues) {
  const struct {
    OpAmpInputs in;
    const char* templateName;
    std::vector<std::pair<const char*, const char*>> written;  // every write, in order
  } rows[] = {
      {Of(OpAmpCircuit::IToV, 0.001), "Circuit1.scm", {{"R1", "1k"}}},
      {Of(OpAmpCircuit::Instrumentation, 0.5), "Circuit2B.scm",
       {{"R1", "40k"}, {"R2", "20k"}, {"R3", "40k"}, {"R4", "20k"}}},
      {Of(OpAmpCircuit::Instrumentation, 1), "Circuit2B.scm",
       {{"R1", "20k"}, {"R2", "20k"}, {"R3", "20k"}, {"R4", "20k"}}},
      {Of(OpAmpCircuit::Instrumentation, 3), "Circuit2.scm",
       {{"R1", "20k"}, {"R2", "20k"}, {"R3", "20k"}, {"R4", "20k"}, {"R5", "20k"},
        {"R6", "20k"}, {"R7", "20k"}}},
      {[] {
         // A lambda called on the spot lets a row set more fields than Of takes. The high-voltage
         // option selects a template of its own, with an eighth resistor.
         OpAmpInputs in = Of(OpAmpCircuit::Instrumentation, 2);
         in.instrHigh = true;
         in.instrMaxV = 50;
         return in;
       }(),
       "Circuit2C.scm",
       {{"R1", "100k"}, {"R2", "20k"}, {"R3", "100k"}, {"R4", "20k"}, {"R5", "20k"},
        {"R6", "8k"}, {"R7", "8k"}, {"R8", "20k"}}},
      {[] {
         OpAmpInputs in = Of(OpAmpCircuit::Mixer, 2);
         in.mixInputs = 3;
         return in;
       }(),
       "Circuit4-3.scm", {{"R1", "20k"}, {"R2", "20k"}, {"R3", "20k"}, {"R4", "40k"}}},
      {Of(OpAmpCircuit::NonInverting, 5), "Circuit5.scm",
       {{"C1", "1.5915u"}, {"R1", "5k"}, {"R2", "20k"}}},
      {[] {
         // On single polarity the circuit has two capacitors, both written ahead of the resistors;
         // the gain of 5 gives the same 5k and 20k as on both polarities.
         OpAmpInputs in = Of(OpAmpCircuit::NonInverting, 5);
         in.nonInvSingle = true;
         return in;
       }(),
       "Circuit5B.scm", {{"C1", "15.915n"}, {"C2", "15.916u"}, {"R1", "5k"}, {"R2", "20k"}}},
      {Of(OpAmpCircuit::PhaseSplitter, 3), "Circuit6.scm",
       {{"R1", "20k"}, {"R2", "10k"}, {"R3", "30k"}}},
      {[] {
         OpAmpInputs in = Of(OpAmpCircuit::PhaseSplitter, 3);
         in.phsFour = true;
         return in;
       }(),
       "Circuit6B.scm", {{"R1", "20k"}, {"R2", "10k"}, {"R3", "20k"}, {"R4", "20k"}}},
      {Of(OpAmpCircuit::VToI, 2), "Circuit7.scm", {{"R1", "500"}, {"R2", "1k"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.templateName);
    const OpAmpDesign d = DesignOpAmp(row.in);
    EXPECT_EQ(d.outcome, OpAmpDesign::Built);
    EXPECT_EQ(d.gainCorrection, nullptr);
    EXPECT_EQ(d.templateName, row.templateName);
    // Both lists are copied into std::string pairs, because comparing the row's const char* pairs
    // directly would compare addresses and not texts.
    std::vector<std::pair<std::string, std::string>> written, expected;
    for (const PartWrite& w : d.writes) {
      written.emplace_back(w.ref, w.value);
      // The parameter must suit the part, which the first letter of its name tells: C for a
      // capacitor, otherwise a resistor.
      EXPECT_EQ(w.param, w.ref[0] == 'C' ? "Capacitance" : "Resistance");
    }
    for (const auto& [ref, value] : row.written) expected.emplace_back(ref, value);
    EXPECT_EQ(written, expected);
  }
}

TEST(OpAmpDesign, TheEightInputMixerOnSinglePolarityWritesEightCapacitorsAndNineResistors) {
  OpAmpInputs in = Of(OpAmpCircuit::Mixer, 2);
  in.mixInputs = 8;
  in.mixSingle = true;
  const OpAmpDesign d = DesignOpAmp(in);
  EXPECT_EQ(d.templateName, "Circuit4-8B.scm");
  // An ASSERT, so that a shorter list ends the test here and the indexing below stays within
  // bounds. The count is 8 capacitors, 8 input resistors and the feedback resistor.
  ASSERT_EQ(d.writes.size(), 17u);
  // All capacitors come before the resistors, so input i has its capacitor at index i and its
  // resistor at 8 + i. Each capacitor is 1 / (2 pi * 20 Hz * 20k) = 397.89n.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(d.writes[i].ref, "C" + std::to_string(i + 1));
    EXPECT_EQ(d.writes[i].value, "397.89n");
    EXPECT_EQ(d.writes[8 + i].ref, "R" + std::to_string(i + 1));
    EXPECT_EQ(d.writes[8 + i].value, "20k");
  }
  EXPECT_EQ(d.writes[16].ref, "R9");
  EXPECT_EQ(d.writes[16].value, "40k");
  // The input count is part of the template name, and single polarity adds the B after it, for
  // every count from 2 to 8.
  for (int n = 2; n <= 8; ++n) {
    in.mixInputs = n;
    in.mixSingle = false;
    EXPECT_EQ(DesignOpAmp(in).templateName, "Circuit4-" + std::to_string(n) + ".scm");
    in.mixSingle = true;
    EXPECT_EQ(DesignOpAmp(in).templateName, "Circuit4-" + std::to_string(n) + "B.scm");
  }
}

// Both circuits divide the default resistor by the gain less one, which at a gain of one would be
// a division by zero. The design goes ahead with a gain of 2 and returns a message in
// gainCorrection, which stays null when nothing was corrected.
TEST(OpAmpDesign, GainsNotAboveOneAreCorrectedToTwoForTheNonInvertingAndThePhaseSplitter) {
  const OpAmpDesign nonInv = DesignOpAmp(Of(OpAmpCircuit::NonInverting, 1));
  EXPECT_STREQ(nonInv.gainCorrection, kNonInvertingGainMessage);
  EXPECT_EQ(std::string(kNonInvertingGainMessage),
            "The two-resistor non-inverting amplifier gain must be greater \nthan unity.\n\nIf "
            "unity gain is required, use a unity-gain buffer configuration \n(closed loop: no "
            "feedback-setting resistors) instead.");
  // The parts must come from the corrected gain: R1 = 20k / (2 - 1) = 20k, and C1 follows from
  // that R1.
  EXPECT_DOUBLE_EQ(nonInv.gain, 2);
  EXPECT_EQ(WrittenTo(nonInv.writes, "R1"), "20k");
  EXPECT_EQ(WrittenTo(nonInv.writes, "R2"), "20k");
  EXPECT_EQ(WrittenTo(nonInv.writes, "C1"), "397.89n");

  // A gain below one is treated like a gain of one. R2 becomes 20k / (2 - 1) and R3 twice that,
  // 40k.
  const OpAmpDesign phase = DesignOpAmp(Of(OpAmpCircuit::PhaseSplitter, 0.5));
  EXPECT_STREQ(phase.gainCorrection, kPhaseSplitterGainMessage);
  EXPECT_EQ(std::string(kPhaseSplitterGainMessage), "The gain must be greater \nthan unity.");
  EXPECT_EQ(WrittenTo(phase.writes, "R1"), "20k");
  EXPECT_EQ(WrittenTo(phase.writes, "R2"), "20k");
  EXPECT_EQ(WrittenTo(phase.writes, "R3"), "40k");
  // The other circuits keep a gain of one.
  EXPECT_EQ(DesignOpAmp(Of(OpAmpCircuit::Inverting, 1)).gainCorrection, nullptr);
}

// The resistor and the cutoff arrive as text, and each has its own outcome. In both cases the
// writes must stay empty, not hold the values found before the failure.
TEST(OpAmpDesign, ADefaultResistorOrACutoffThatIsNoUsableNumberBuildsNothing) {
  OpAmpInputs in = Of(OpAmpCircuit::Inverting, 10);
  in.defaultR = "abc";
  OpAmpDesign d = DesignOpAmp(in);
  EXPECT_EQ(d.outcome, OpAmpDesign::NoDefaultResistor);
  EXPECT_TRUE(d.writes.empty());
  // The resistor is made usable again first; otherwise the loop would keep getting
  // NoDefaultResistor and never reach the cutoff.
  in.defaultR = "20000";
  in.invSingle = true;
  for (const char* cutoff : {"0", "-5", "abc", ""}) {
    SCOPED_TRACE(cutoff);
    in.invFreq = cutoff;
    d = DesignOpAmp(in);
    EXPECT_EQ(d.outcome, OpAmpDesign::BadCutoff);
    EXPECT_TRUE(d.writes.empty());
  }
  // A cutoff the circuit does not use is not read.
  in.invSingle = false;
  // invFreq still holds the loop's last unusable text, so this succeeds only if the design doesn't
  // read it on both polarities.
  EXPECT_EQ(DesignOpAmp(in).outcome, OpAmpDesign::Built);
  // The non-inverting amplifier reads its own, also on "Bi-polar".
  OpAmpInputs nonInv = Of(OpAmpCircuit::NonInverting, 5);
  // nonInvSingle isn't set, yet the cutoff is needed, since this circuit has a C1 on either
  // polarity.
  nonInv.nonInvFreq = "0";
  EXPECT_EQ(DesignOpAmp(nonInv).outcome, OpAmpDesign::BadCutoff);
  nonInv.nonInvFreq = "20";
  // The reverse check: a zero in the inverting amplifier's cutoff must not stop the non-inverting
  // one.
  nonInv.invFreq = "0";
  EXPECT_EQ(DesignOpAmp(nonInv).outcome, OpAmpDesign::Built);
}

}  // namespace
}  // namespace zantrax
