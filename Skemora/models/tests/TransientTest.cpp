/*
 * Checks the waveform classes against values worked out by hand: the voltage at a time, the
 * plotting limits, the deck text, the circuit text and the binary record. A waveform keeps its
 * parameters as texts in values that a table per kind describes; tests change a text and then ask
 * for results, which must follow the change at once. The kind number links it all: it indexes the
 * tables, selects the class in CreateTransient and closes the binary record. Line terminator and
 * formula evaluator are shared state in Context(), so a test that depends on one sets it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "platform/Archive.h"
#include "skemora/CCktDoc.h"
#include "skemora/CTransient.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

constexpr double kPi = std::numbers::pi;

// The assertion leaves just this helper when the keyword is unknown. That is enough to avoid using
// the null pointer, but the calling test goes on, already marked as failed.
void Set(CTransient& w, std::string_view keyword, std::string_view text) {
  CValue* v = w.FindValueByKeyword(keyword);
  ASSERT_NE(v, nullptr) << keyword;
  v->SetText(text);
}

// Fixes the order of the tables and of their entries. Both matter beyond display, since kinds and
// positions are used as indexes.
TEST(Transient, TablesNameTheirEntriesInOrderWithIdsAndDefaults) {
  const auto tables = TransientTables();
  ASSERT_EQ(tables.size(), 6u);
  const char* names[] = {"Constant", "SIN", "EXP", "PULSE", "SFFM", "PWL"};
  const std::size_t counts[] = {1, 5, 6, 7, 5, 1};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(tables[k].name, names[k]);
    EXPECT_EQ(tables[k].entries.size(), counts[k]);
    std::unique_ptr<CTransient> w(CreateTransient(k));
    EXPECT_EQ(w->GetKind(), k);
    // Compares addresses, so a waveform must point at the shared table itself and not at a copy.
    EXPECT_EQ(w->GetTable(), &tables[k]);
    EXPECT_EQ(w->GetValueCount(), static_cast<int>(counts[k]));
    for (int i = 0; i < w->GetValueCount(); ++i) EXPECT_EQ(w->GetValue(i)->GetParamIndex(), i);
  }
  // One past the last kind gives null and no plain waveform.
  EXPECT_EQ(CreateTransient(6), nullptr);
  EXPECT_EQ(tables[3].entries[6].keyword, "Period");
  // Ids are not positions: the entry at position 6 has id 7. FindValue goes by id and GetValue by
  // position, as the pulse below shows.
  EXPECT_EQ(tables[3].entries[6].id, 7);
  EXPECT_EQ(tables[4].entries[0].defaultText, "1");
  EXPECT_EQ(tables[5].entries[0].flags, 0x2b004u);
  EXPECT_EQ(tables[2].entries[3].description, "Rise Time Constant");

  CTranPulse pulse;
  EXPECT_EQ(pulse.FindValue(7), pulse.GetValue(6));
  EXPECT_EQ(pulse.FindValue(40), nullptr);
  // A kind is found by its table name, as SFFM, or by its word in the circuit text, as
  // Exponential, whose table is called EXP. Unknown words give -1.
  EXPECT_EQ(TransientKindOfWord("SFFM"), 4);
  EXPECT_EQ(TransientKindOfWord("Exponential"), 2);
  EXPECT_EQ(TransientKindOfWord("triangle"), -1);
}

// With the defaults the pulse rises from 0 to 1 in 1u, stays up for 1 and falls in 1u, with a
// period of 2. So 1.0000009 is still on the top, which ends at 1.000001, and 1.0000015 is half-way
// down at 0.5. The time 2 + 0.25e-6 is a quarter up the second rise, and 3.0 is again on the top.
// Before time zero the initial value holds.
TEST(Transient, DefaultPulseRisesHoldsFallsAndRepeats) {
  CTranPulse pulse;
  struct Case {
    double t, v;
  } cases[] = {{0, 0},           {0.5e-6, 0.5}, {1e-6, 1},           {0.5, 1}, {1.0000009, 1},
               {1.0000015, 0.5}, {1.5, 0},      {2 + 0.25e-6, 0.25}, {3.0, 1}, {-1, 0}};
  for (const Case& c : cases) EXPECT_NEAR(pulse.ValueAt(c.t), c.v, 1e-6) << c.t;
  // Two periods of 2.
  EXPECT_EQ(pulse.GetTimeSpan(), 4);
  EXPECT_EQ(pulse.GetPeriod(), 2);
  EXPECT_EQ(pulse.GetMaxValue(), 1);
  EXPECT_EQ(pulse.GetMinValue(), 0);
  EXPECT_EQ(pulse.GetSpiceText(nullptr), "PULSE( 0 1 0 1u 1u 1 2)");
  EXPECT_FALSE(pulse.IsConstant());
}

TEST(Transient, ConstantIsFlatInTheMiddleOfItsRange) {
  CTranConst c;
  EXPECT_TRUE(c.IsConstant());
  EXPECT_EQ(c.GetSpiceText(nullptr), " 1");
  Set(c, "V", "2.5");
  EXPECT_EQ(c.ValueAt(0), 2.5);
  EXPECT_EQ(c.ValueAt(7), 2.5);
  // The limits lie 1 above and 1 below the value, 2.5 giving 3.5 and 1.5, so the range has a
  // height although the curve is flat.
  EXPECT_EQ(c.GetMaxValue(), 3.5);
  EXPECT_EQ(c.GetMinValue(), 1.5);
  EXPECT_EQ(c.GetTimeSpan(), 0.1);
  EXPECT_EQ(c.GetPeriod(), 0);
}

TEST(Transient, SineHoldsItsOffsetUntilTheDelayThenDampsTheSwing) {
  CTranSin s;
  EXPECT_EQ(s.GetSpiceText(nullptr), "SIN( 0 1 1meg 0 0)");
  EXPECT_EQ(s.GetPeriod(), 1e-6);
  Set(s, "Vo", "2");
  Set(s, "Va", "3");
  Set(s, "Freq", "1k");
  Set(s, "Td", "1m");
  // The offset must come out exactly up to and including the delay, hence the comparison without
  // tolerance.
  for (double t : {-1.0, 0.0, 0.5e-3, 0.999e-3, 1e-3}) EXPECT_EQ(s.ValueAt(t), 2) << t;
  // 0.25 ms after the delay is a quarter of the 1 ms period, where the sine is 1: 2 + 3 = 5.
  EXPECT_NEAR(s.ValueAt(1.25e-3), 5, 1e-9);
  Set(s, "Df", "100");
  // The damping counts from the delay and not from zero: 100 times 0.25 ms gives the exponent
  // 0.025.
  EXPECT_NEAR(s.ValueAt(1.25e-3), 2 + 3 * std::exp(-0.025), 1e-9);
  EXPECT_NEAR(s.GetTimeSpan(), 6e-3, 1e-12);
  // The limits are offset plus and minus amplitude, 2 + 3 and 2 - 3, and leave the damping out.
  EXPECT_EQ(s.GetMaxValue(), 5);
  EXPECT_EQ(s.GetMinValue(), -1);
  // A frequency of zero gives period 0 and not the infinity of a division.
  Set(s, "Freq", "0");
  EXPECT_EQ(s.GetPeriod(), 0);
}

TEST(Transient, ExponentialRisesAfterItsFirstDelayAndFallsAfterItsSecond) {
  CTranExp e;
  EXPECT_EQ(e.GetSpiceText(nullptr), "EXP( 0 1 0 2u 1u 1u)");
  Set(e, "V1", "1");
  Set(e, "V2", "4");
  Set(e, "Td1", "1m");
  Set(e, "Tau1", "1m");
  Set(e, "Td2", "3m");
  Set(e, "Tau2", "2m");
  EXPECT_EQ(e.ValueAt(0.5e-3), 1);
  // One time constant after the first delay, about 2.896.
  EXPECT_NEAR(e.ValueAt(2e-3), 1 + 3 * (1 - std::exp(-1.0)), 1e-12);
  // Both parts overlap here. The rise has run for 4 time constants since 1 ms and goes on, while
  // the fall, started at 3 ms, has run for one: about 3.945 - 1.896 = 2.049.
  EXPECT_NEAR(e.ValueAt(5e-3), 1 + 3 * (1 - std::exp(-4.0)) - 3 * (1 - std::exp(-1.0)), 1e-12);
  EXPECT_NEAR(e.GetTimeSpan(), 7e-3, 1e-15);
  EXPECT_EQ(e.GetPeriod(), e.GetTimeSpan());
  // The limits are V1 plus and minus V2, 1 + 4 and 1 - 4, and so wider than the curve, which stays
  // between 1 and 4.
  EXPECT_EQ(e.GetMaxValue(), 5);
  EXPECT_EQ(e.GetMinValue(), -3);
}

TEST(Transient, FrequencyModulatedSineFollowsItsFormula) {
  CTranSFFM f;
  EXPECT_EQ(f.GetSpiceText(nullptr), "SFFM( 0 1 1 0 1)");
  Set(f, "Vo", "0.5");
  Set(f, "Va", "2");
  Set(f, "Fc", "10k");
  Set(f, "Mdi", "3");
  Set(f, "Fs", "1k");
  // A time that is no round part of either period, so that the carrier and the modulation both add
  // to the result.
  const double t = 37e-6;
  EXPECT_NEAR(f.ValueAt(t), 0.5 + 2 * std::sin(2 * kPi * 1e4 * t + 3 * std::sin(2 * kPi * 1e3 * t)),
              1e-12);
  EXPECT_NEAR(f.GetTimeSpan(), 11e3 * kPi / 2, 1e-6);
  EXPECT_EQ(f.GetPeriod(), f.GetTimeSpan());
  // Offset plus and minus amplitude, 0.5 + 2 and 0.5 - 2; the modulation shifts the phase and not
  // the height.
  EXPECT_EQ(f.GetMaxValue(), 2.5);
  EXPECT_EQ(f.GetMinValue(), -1.5);
}

TEST(Transient, PiecewiseLinearStartsAtItsFirstCornerAndHoldsItsLast) {
  CTranPWL p;
  EXPECT_EQ(p.GetSpiceText(nullptr), "PWL ( 0 0)");
  // The corners are one string value, not a value per corner, which is why the table has a single
  // entry.
  EXPECT_EQ(p.GetValue(0)->GetType(), kTypeString);

  p.SetCornerText("0 5 1m 5");
  for (double t : {0.0, 0.5e-3, 2e-3}) EXPECT_EQ(p.ValueAt(t), 5) << t;
  EXPECT_EQ(p.GetTimeSpan(), 0.001);
  EXPECT_EQ(p.GetMaxValue(), 5);
  EXPECT_EQ(p.GetMinValue(), 5);

  p.SetCornerText("1m 5");
  // A single corner has no segment to interpolate on, so its value holds before and after it.
  for (double t : {-1.0, 0.0, 1e-3, 1.0}) EXPECT_EQ(p.ValueAt(t), 5) << t;

  // Spaces, tabs and line ends separate numbers alike. At 1.5 ms the curve is half-way from 2 to
  // 6, so 4; at 2.75 ms it is three quarters of the way from 6 to -2, so 0.
  p.SetCornerText("1m 2\n2m 6\t3m -2");
  EXPECT_EQ(p.ValueAt(0), 2);
  EXPECT_NEAR(p.ValueAt(1.5e-3), 4, 1e-12);
  EXPECT_NEAR(p.ValueAt(2.75e-3), 0, 1e-12);
  EXPECT_EQ(p.ValueAt(4e-3), -2);
  EXPECT_EQ(p.GetMaxValue(), 6);
  EXPECT_EQ(p.GetMinValue(), -2);

  p.SetCornerText("");
  EXPECT_EQ(p.ValueAt(1), 0);
  EXPECT_EQ(p.GetTimeSpan(), 0);
  EXPECT_EQ(p.GetMaxValue(), 0);
  // Without corners nothing lowers the minimum from 1e99, so it lies above the maximum of 0. Code
  // that scales a plot by these limits has to expect that.
  EXPECT_EQ(p.GetMinValue(), 1e99);
}

// A semicolon or an apostrophe hides the rest of its line and no more, so the numbers on the next
// line still count. A last time without a value is dropped silently here; CornerTextProblem is
// what reports it.
TEST(Transient, CornerTextReadsCommentsSuffixesAndDropsALoneTime) {
  CTranPWL p;
  struct Case {
    const char* text;
    std::vector<double> times, values;
  } cases[] = {
      {"0 1 2m 3", {0, 2e-3}, {1, 3}},
      {"0 1 ; later 5 6\n2m 3", {0, 2e-3}, {1, 3}},
      {"' all\n0 1\n2m 3 'end", {0, 2e-3}, {1, 3}},
      {"0 1 2m", {0}, {1}},
      {"1u 1meg\r\n2 7k", {1e-6, 2}, {1e6, 7e3}},
      // The corners the deck receives: a line's continuation mark is no number.
      {"0 0\n+ 1m 5\n+2m 0", {0, 1e-3, 2e-3}, {0, 5, 0}},
  };
  for (const Case& c : cases) {
    p.SetCornerText(c.text);
    // Stops the test on a wrong count, since the loop below indexes the corner lists with the
    // expected size.
    ASSERT_EQ(p.CornerTimes().size(), c.times.size()) << c.text;
    for (std::size_t i = 0; i < c.times.size(); ++i) {
      EXPECT_DOUBLE_EQ(p.CornerTimes()[i], c.times[i]) << c.text;
      EXPECT_DOUBLE_EQ(p.CornerValues()[i], c.values[i]) << c.text;
    }
  }
  // A text changed through the value itself is read again too.
  p.GetValue(0)->SetText("0 9");
  EXPECT_EQ(p.ValueAt(0), 9);
}

// A corner text that would not give the deck a function of pairs of numbers is named with the
// corner at fault.
TEST(Transient, CornerTextsOfNumbersInPairsPassTheCheck) {
  // Corners are counted from 1 and the first fault is the one named. A comma does not separate
  // numbers, so 0,0 is read whole as the time of corner 1. A suffix has to be a known one, which
  // 1kk is not. A text with nothing but a comment is a fault as well, as it leaves no corner.
  struct Case {
    const char* text;
    const char* problem;  // empty: fit for the deck
  } cases[] = {
      {"0 0", ""},
      {"0 0 1m 5 ; ramp\n+ 2m 0", ""},
      {"0 0\r\n1u 1meg", ""},
      {"0 0 1m abc",
       "Corner 2 of the piecewise linear text has the value \"abc\", which is not a number such "
       "as 1m or 2.5."},
      {"0 0 1kk 5",
       "Corner 2 of the piecewise linear text has the time \"1kk\", which is not a number such "
       "as 1m or 2.5."},
      {"0,0 1m,5",
       "Corner 1 of the piecewise linear text has the time \"0,0\", which is not a number such "
       "as 1m or 2.5."},
      {"0 0 3m",
       "Corner 2 of the piecewise linear text has the time \"3m\" but no value: write pairs of "
       "a time and a value."},
      {"  ; nothing\n",
       "The piecewise linear corner text holds no corner: write pairs of a time and a value, "
       "such as \"0 0 1m 5\"."},
  };
  for (const Case& c : cases) EXPECT_EQ(CornerTextProblem(c.text), c.problem) << c.text;
}

// Each text line that holds corners becomes one deck line, and those after the first start with a
// plus sign. Blank lines are dropped, as an empty continuation would carry nothing, and outer
// spaces are trimmed.
TEST(Transient, PiecewiseLinearDeckTextKeepsOneDeckLinePerTextLine) {
  CTranPWL p;
  Context().netlistLineTerminator = "\r\n";
  p.SetCornerText("  0 0\r\n1m 5\n\n  2m 0  \n");
  EXPECT_EQ(p.GetSpiceText(nullptr), "PWL ( 0 0\r\n+ 1m 5\r\n+ 2m 0)");
  // Text that already has continuation marks, with or without a space after them, must not get a
  // second one.
  p.SetCornerText("0 0\n+ 1m 5\n+2m 0");
  EXPECT_EQ(p.GetSpiceText(nullptr), "PWL ( 0 0\r\n+ 1m 5\r\n+ 2m 0)");
  // Comments are cut before the lines are joined. One left on the last line would hide the closing
  // parenthesis that follows it.
  p.SetCornerText("0 0 ; start\n1m 5 ;)\n; only a comment\n2m 0");
  EXPECT_EQ(p.GetSpiceText(nullptr), "PWL ( 0 0\r\n+ 1m 5\r\n+ 2m 0)");
  // The terminator is looked up at each call, so the same object follows the change.
  Context().netlistLineTerminator = "\n";
  p.SetCornerText("0 0\n1m 5");
  EXPECT_EQ(p.GetSpiceText(nullptr), "PWL ( 0 0\n+ 1m 5)");
}

// The properties have a fixed order of their own, which is not that of the table: period is last
// in the deck text but second here. Names differ too, as the exponential's V1 and V2 are written
// as VO and VA.
TEST(Transient, CircuitTextPropertiesInTheirOrder) {
  CTranPulse pulse;
  EXPECT_EQ(pulse.WriteText(),
            "(prop trantype Pulse)(prop initial \"0\")(prop period \"2\")(prop pulsed \"1\")"
            "(prop pulseWidth \"1\")(prop tDelay \"0\")(prop tRise \"1u\")(prop tFall \"1u\")");
  EXPECT_EQ(CTranConst().WriteText(), "(prop trantype Constant)(prop amp \"1\")");
  EXPECT_EQ(CTranSin().WriteText(),
            "(prop trantype Sin)(prop amp \"1\")(prop damping \"0\")(prop freq \"1meg\")"
            "(prop offset \"0\")(prop tdelay \"0\")");
  EXPECT_EQ(CTranExp().WriteText(),
            "(prop trantype Exponential)(prop TAU1 \"2u\")(prop TAU2 \"1u\")(prop TD1 \"0\")"
            "(prop TD2 \"1u\")(prop VA \"1\")(prop VO \"0\")");
  EXPECT_EQ(CTranSFFM().WriteText(),
            "(prop trantype SFFM)(prop amp \"1\")(prop FC \"1\")(prop FS \"1\")(prop MDI \"0\")"
            "(prop offset \"0\")");
  CTranPWL p;
  // Outer spaces go, the inner line end stays, and quotes are escaped so that they do not end the
  // property's text.
  p.SetCornerText("  0 0\n1m \"5\"  ");
  EXPECT_EQ(p.WriteText(), "(prop trantype PWL)(prop pwlString \"0 0\n1m \\\"5\\\"\")");
}

// The base class stands for no kind. Its -1 answers are marks for no result, while the period of 0
// is what a constant gives too.
TEST(Transient, PlainWaveformHasNoTableAndAnswersMinusOne) {
  CTransient plain;
  EXPECT_EQ(plain.GetKind(), CTransient::kPlain);
  EXPECT_EQ(plain.GetTable(), nullptr);
  EXPECT_EQ(plain.ValueAt(0), -1);
  EXPECT_EQ(plain.GetTimeSpan(), -1);
  EXPECT_EQ(plain.GetMaxValue(), -1);
  EXPECT_EQ(plain.GetMinValue(), -1);
  EXPECT_EQ(plain.GetPeriod(), 0);
  EXPECT_EQ(plain.GetSpiceText(nullptr), "");
  EXPECT_EQ(plain.WriteText(), "(prop trantype \"\")");
  EXPECT_EQ(plain.FindValue(0), nullptr);
}

TEST(Transient, SpiceFunctionEvaluatesFormulasOverTheDocumentsParameters) {
  CCktDoc doc;
  // Replaces the evaluator with one that knows a single name and returns other texts unchanged, so
  // a changed text in the deck line can come from nowhere else.
  Context().evaluateText = [](std::string_view text, CCktDoc*) {
    return text == "vhigh" ? std::string("5") : std::string(text);
  };
  CTranPulse pulse;
  Set(pulse, "V2", "vhigh");
  EXPECT_EQ(pulse.GetSpiceText(&doc), "PULSE( 0 5 0 1u 1u 1 2)");
  // Without a document the texts stand.
  EXPECT_EQ(pulse.GetSpiceText(nullptr), "PULSE( 0 vhigh 0 1u 1u 1 2)");
  // Corner texts are never evaluated.
  CTranPWL p;
  p.SetCornerText("0 vhigh");
  EXPECT_EQ(p.GetSpiceText(&doc), "PWL ( 0 vhigh)");
}

TEST(Transient, CopiesOwnTheirValuesAndCorners) {
  CTranPWL p;
  p.SetCornerText("0 1 1 2");
  // Asking for a value first means that the corners have been read before the copy is made. The
  // copy must then keep 1.5, half-way between 1 and 2, when the source gets a new text.
  EXPECT_EQ(p.ValueAt(0.5), 1.5);
  std::unique_ptr<CTransient> copy(p.Clone());
  // Clone is called through the base class by its users, so the copy has to be of the derived
  // class.
  ASSERT_NE(dynamic_cast<CTranPWL*>(copy.get()), nullptr);
  p.SetCornerText("0 7");
  EXPECT_EQ(copy->ValueAt(0.5), 1.5);
  EXPECT_EQ(p.ValueAt(0.5), 7);

  CTranSin s;
  Set(s, "Va", "3");
  std::unique_ptr<CTransient> sc(s.Clone());
  ASSERT_NE(dynamic_cast<CTranSin*>(sc.get()), nullptr);
  // Separate value objects: a shared one would let an edit of the copy change the source and would
  // have two owners.
  EXPECT_NE(sc->GetValue(1), s.GetValue(1));
  EXPECT_EQ(sc->GetValue(1)->GetText(), "3");
}

// Serialize works in both directions; an archive made without bytes collects what is written, one
// made from bytes is read.
std::string Record(CTransient& w) {
  platform::Archive out;
  w.Serialize(out);
  return out.Bytes();
}

TEST(Transient, LegacyRecordReadsBackIntoTheSameClass) {
  for (int kind = 0; kind < 6; ++kind) {
    std::unique_ptr<CTransient> w(CreateTransient(kind));
    // The corner text needs whole pairs, so that kind gets its own text; at 0.5 ms it gives 3.5.
    w->GetValue(0)->SetText(kind == CTransient::kPiecewiseLinear ? "0 3 1m 4" : "3.3");
    const std::string bytes = Record(*w);
    std::unique_ptr<CTransient> back(CreateTransient(kind));
    platform::Archive in(bytes, &ClassRegistry::Instance());
    back->Serialize(in);
    // Bytes left over would shift whatever follows this record in a larger file.
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(back->WriteText(), w->WriteText()) << kind;
    EXPECT_EQ(back->ValueAt(0.5e-3), w->ValueAt(0.5e-3)) << kind;

    const std::unique_ptr<CTransient> fresh(CreateTransient(kind));
    // Cuts the record at each possible length. The read must throw each time and leave the
    // waveform with its defaults, so nothing may be taken over before the record has been read to
    // its end.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      std::unique_ptr<CTransient> cut(CreateTransient(kind));
      platform::Archive part(bytes.substr(0, n), &ClassRegistry::Instance());
      EXPECT_THROW(cut->Serialize(part), platform::ArchiveError) << kind << " at " << n;
      EXPECT_EQ(cut->WriteText(), fresh->WriteText());
    }
  }
}

TEST(Transient, LegacyRecordOfAnotherTableOrKindIsRefused) {
  // A sine has 5 values and a pulse 7. After the refusal the pulse must still have its own 7.
  CTranSin sin;
  const std::string bytes = Record(sin);
  CTranPulse pulse;
  platform::Archive in(bytes, &ClassRegistry::Instance());
  EXPECT_THROW(pulse.Serialize(in), platform::ArchiveError);
  EXPECT_EQ(pulse.GetValueCount(), 7);

  // A record without values: an older file's constant reads as one without its value; any
  // other kind is damaged.
  for (int kind : {CTransient::kConstant, CTransient::kPulse, CTransient::kPiecewiseLinear}) {
    platform::Archive out;
    // A record written by hand: first the array of values, here empty, then the kind.
    out.WriteObjectArray({});
    out.WriteLong(kind);
    std::unique_ptr<CTransient> w(CreateTransient(kind));
    platform::Archive empty(out.Bytes(), &ClassRegistry::Instance());
    if (kind == CTransient::kConstant) {
      w->Serialize(empty);
      // The constant is accepted as it was stored, without a value, and gives 0 and not the
      // default of 1.
      EXPECT_EQ(w->GetValueCount(), 0);
      EXPECT_EQ(w->ValueAt(0), 0);
    } else {
      EXPECT_THROW(w->Serialize(empty), platform::ArchiveError) << kind;
      EXPECT_EQ(w->GetValueCount(), static_cast<int>(w->GetTable()->entries.size())) << kind;
    }
  }

  CTranConst one, other;
  std::string kind = Record(one);
  // The kind is the last four bytes with the low byte first, so this changes 0 to 3. The values
  // still fit a constant, which shows that the kind is checked on its own.
  kind[kind.size() - 4] = 3;  // the kind code of a pulse
  platform::Archive wrong(kind, &ClassRegistry::Instance());
  EXPECT_THROW(other.Serialize(wrong), platform::ArchiveError);
  EXPECT_EQ(other.GetKind(), CTransient::kConstant);
}

}  // namespace
}  // namespace skemora
