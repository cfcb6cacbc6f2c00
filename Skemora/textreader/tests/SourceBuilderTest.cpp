// The independent source element: its settings, the waveform it selects and fills, and the
// source texts the writers make reading back to sources that write the same text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/SexprTokens.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParseTree.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CTransient.h"

namespace skemora {
namespace {

// The first source the text builds, through the tree's source driver.
std::unique_ptr<CSourceBehavior> Read(const std::string& text, CCktDoc& doc) {
  CParseTree tree;
  tree.ReadText(text);
  // The driver hands back a raw pointer, so it is held at once as an ArchiveObject. If the cast
  // fails, whether on null or on an object that is no source, built deletes what it holds and the
  // caller gets null.
  std::unique_ptr<platform::ArchiveObject> built(tree.BuildSourceBehavior(&doc));
  auto* source = dynamic_cast<CSourceBehavior*>(built.get());
  if (!source) return nullptr;
  // Ownership is given up only once the cast has succeeded. Releasing before the check would leak
  // an object of another class.
  built.release();
  return std::unique_ptr<CSourceBehavior>(source);
}

class SourceBuilderTest : public ::testing::Test {
 protected:
  // gtest makes a new fixture for each test, so no document state passes from one test to the
  // next. As a member it also outlives the sources a test body builds against it.
  CCktDoc doc;

  // Wraps the settings in a voltage source list, so a test spells out only the properties it is
  // about.
  std::unique_ptr<CSourceBehavior> Source(const std::string& props) {
    return Read("(sourcebehavior (prop DeviceType VSOURCE) " + props + ")", doc);
  }
  // The id is the one FindValue looks up, not a position in the list. An id the waveform lacks
  // gives "(none)", which fails a comparison with a readable text instead of following a null
  // pointer.
  static std::string Param(const CSourceBehavior& s, int id) {
    const CValue* v = s.GetTransient()->FindValue(id);
    return v ? v->GetText() : "(none)";
  }
};

TEST_F(SourceBuilderTest, APulseTakesTheSettingsTheListDoesNotGiveAsZero) {
  auto s = Source("(prop TranType Pulse) (prop initial 1) (prop pulsed 5)");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->IsVoltageSource());
  EXPECT_EQ(s->GetTransientKind(), CTransient::kPulse);
  EXPECT_EQ(s->tranKind, CTransient::kPulse);
  EXPECT_EQ(Param(*s, 1), "1");
  EXPECT_EQ(Param(*s, 2), "5");
  // Ids 3 to 7 are the ones the list left out. The text and the given flag are checked apart,
  // because a value could read 0.0 and still count as not given.
  for (int id : {3, 4, 5, 6, 7}) {
    EXPECT_EQ(Param(*s, id), "0.0") << id;
    EXPECT_TRUE(s->GetTransient()->FindValue(id)->IsGiven()) << id;
  }
  // The values stay those of their table entries.
  EXPECT_EQ(s->GetTransient()->FindValue(7)->GetParamIndex(), 6);
}

TEST_F(SourceBuilderTest, PeriodAndFrequencySetEachOtherTheLastWrittenDeciding) {
  // A pulse holds the period, under id 7. The frequency comes second and so decides: 1 / 2k =
  // 0.5e-3, replacing the 1m before it.
  auto pulse = Source("(prop TranType pulse) (prop period 1m) (prop freq 2k)");
  ASSERT_TRUE(pulse);
  EXPECT_DOUBLE_EQ(pulse->GetTransient()->FindValue(7)->GetDouble(), 0.5e-3);
  // A sine holds the frequency, under id 13. Here the period is written last, so 1 / 1m = 1000
  // replaces 2k.
  auto sine = Source("(prop TranType sin) (prop freq 2k) (prop period 1m)");
  ASSERT_TRUE(sine);
  EXPECT_DOUBLE_EQ(sine->GetTransient()->FindValue(13)->GetDouble(), 1000.0);
  // A zero leaves the other as it was rather than infinite.
  auto zero = Source("(prop TranType sin) (prop freq 2k) (prop period 0)");
  ASSERT_TRUE(zero);
  // Compared as text, since the setting must keep the spelling it was given and not only its
  // amount.
  EXPECT_EQ(Param(*zero, 13), "2k");
}

TEST_F(SourceBuilderTest, ACAndDistortionFlags) {
  // A magnitude alone switches the AC input on; no UseAC property is needed.
  auto on = Source("(prop acMag 1)");
  ASSERT_TRUE(on);
  EXPECT_EQ(on->useAC, 1);
  EXPECT_EQ(on->acMagnitude.GetText(), "1");
  // The flag written after the magnitude takes back what the magnitude switched on.
  auto off = Source("(prop acMag 1) (prop UseAC false)");
  ASSERT_TRUE(off);
  EXPECT_EQ(off->useAC, 0);
  EXPECT_FALSE(off->HasACInput());
  // The two distortion inputs differ on purpose: the first has no flag and is switched on by its
  // magnitude, the second is switched off by "no" but must still keep its magnitude of 3.
  auto disto = Source(
      "(prop DistoMag1 2) (prop DistoPhase1 30) (prop DistoMag2 3) (prop UseDisto2 no) "
      "(prop override_dc true) (prop dcMagnitude 5) (prop Filename f.txt)");
  ASSERT_TRUE(disto);
  EXPECT_EQ(disto->useDisto1, 1);
  EXPECT_EQ(disto->disto1Phase.GetText(), "30");
  EXPECT_EQ(disto->useDisto2, 0);
  EXPECT_EQ(disto->disto2Magnitude.GetText(), "3");
  EXPECT_EQ(disto->overrideDC, 1);
  EXPECT_EQ(disto->dcValue.GetText(), "5");
  EXPECT_EQ(disto->fileName, "f.txt");
  // The property's value counts and not its mere presence, so "false" leaves the override at 0.
  auto plain = Source("(prop override_dc false)");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->overrideDC, 0);
}

TEST_F(SourceBuilderTest, TheTypeNameSelectsTheForm) {
  struct Case {
    const char* name;
    int kind;
  } cases[] = {{"SIN", CTransient::kSinusoidal},          {"constant", CTransient::kConstant},
               {"Exponential", CTransient::kExponential}, {"SFFM", CTransient::kSFFM},
               {"pwl", CTransient::kPiecewiseLinear},     {"\"\"", CTransient::kConstant}};
  // The names come in mixed case, so the match must not depend on it. Amp and phase follow each
  // name to show that later settings do not change the kind the name selected.
  for (const Case& c : cases) {
    auto s = Source(std::string("(prop TranType ") + c.name + ") (prop Amp 3) (prop phase 9)");
    ASSERT_TRUE(s) << c.name;
    EXPECT_EQ(s->GetTransientKind(), c.kind) << c.name;
  }
  // Without a type name the source is a constant one, and Amp goes to its value 0.
  auto none = Source("(prop Amp 3)");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->GetTransientKind(), CTransient::kConstant);
  EXPECT_EQ(Param(*none, 0), "3");
  // The same property name lands on another id in another waveform: Amp is id 12 in a sine but id
  // 0 in a constant. Id 14, which the list does not give, is filled with 0.0 as in a pulse.
  auto sine = Source("(prop TranType SIN) (prop Amp 2) (prop offset 1)");
  EXPECT_EQ(Param(*sine, 12), "2");
  EXPECT_EQ(Param(*sine, 11), "1");
  EXPECT_EQ(Param(*sine, 14), "0.0");
  // A name of no form keeps the form and drops the settings.
  auto odd = Source("(prop TranType square) (prop Amp 3)");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->GetTransientKind(), CTransient::kConstant);
  // Had Amp been taken, this would read 3, as it does for the source without a type name above.
  EXPECT_EQ(Param(*odd, 0), "1");
}

TEST_F(SourceBuilderTest, APiecewiseLinearFormFromItsArrays) {
  // There are two times but three values. The corners go on to the end of the values and the
  // missing third time is written as 0, giving the pairs 0/0, 0.001/5 and 0/7. Each pair ends with
  // CR LF, the last one too.
  auto s = Source(
      "(prop TranType PWL) (prop Time (doublearray 0 0.001)) (prop Value (doublearray 0 5 7))");
  ASSERT_TRUE(s);
  EXPECT_EQ(Param(*s, 40),
            "0.000000e+000 0.000000e+000\r\n1.000000e-003 5.000000e+000\r\n"
            "0.000000e+000 7.000000e+000\r\n");
  // Times with no Value array beside them make no corner, so the text stays empty.
  auto empty = Source("(prop TranType PWL) (prop TimeArray (doublearray 0 1))");
  ASSERT_TRUE(empty);
  EXPECT_EQ(Param(*empty, 40), "");
  // The text wins over the array. "0 0 1m 5" holds the corners 0/0 and 1m/5, so the second corner
  // value is 5; the array 1 2 would have made it 2.
  auto text =
      Source("(prop TranType PWL) (prop pwlString \"0 0 1m 5\") (prop Value (doublearray 1 2))");
  ASSERT_TRUE(text);
  EXPECT_EQ(Param(*text, 40), "0 0 1m 5");
  ASSERT_EQ(static_cast<CTranPWL*>(text->GetTransient())->CornerValues().size(), 2u);
  EXPECT_EQ(static_cast<CTranPWL*>(text->GetTransient())->CornerValues()[1], 5.0);
}

TEST_F(SourceBuilderTest, TransientListsAndOtherDevices) {
  // A transient list builds a source just as a sourcebehavior list does, and CSOURCE makes it a
  // current source.
  auto current = Read("(transient (prop DeviceType CSOURCE) (prop TranType Sin))", doc);
  ASSERT_TRUE(current);
  EXPECT_TRUE(current->IsCurrentSource());
  EXPECT_EQ(current->GetTransientKind(), CTransient::kSinusoidal);
  // Without a device type there is no source.
  EXPECT_EQ(Read("(transient (prop TranType Sin))", doc), nullptr);
  // A device type of another kind makes that behaviour without the source settings.
  CParseTree tree;
  tree.ReadText("(sourcebehavior (prop DeviceType RESISTOR) (prop acMag 1))");
  // Built from the root and not through Read, because Read turns anything that is not a source
  // into null and would hide the resistor.
  std::unique_ptr<platform::ArchiveObject> built(tree.Root()->Build(&doc, false));
  auto* resistor = dynamic_cast<CBehavior*>(built.get());
  ASSERT_TRUE(resistor);
  EXPECT_TRUE(resistor->IsResistor());
  EXPECT_EQ(Read("(sourcebehavior (prop DeviceType RESISTOR))", doc), nullptr);
}

// Every source the writers write, in every waveform, reads back to the same text.
TEST_F(SourceBuilderTest, WrittenSourcesReadBackEqual) {
  // The static_cast relies on the code naming a source class, so pass only codes for which the
  // factory makes one; the tests below use 2 and 9.
  const auto make = [&](int code) {
    std::unique_ptr<CSourceBehavior> s(
        static_cast<CSourceBehavior*>(CreateBehaviorByType(code, "V1")));
    s->refname = "V1";
    s->RebuildValues();
    s->SetDocument(&doc);
    return s;
  };
  std::vector<std::unique_ptr<CSourceBehavior>> written;
  // Even kinds use code 2 and odd kinds code 9, so each code gets three of the six waveforms.
  for (int kind = 0; kind < 6; ++kind) {
    auto s = make(kind % 2 ? 9 : 2);
    s->SelectTransient(kind);
    CTransient* form = s->GetTransient();
    // Each value gets its own text, 2m, 3m, 4m and so on, so that two values swapped in writing or
    // reading would show. The piecewise linear form is left out here, as its content is a corner
    // text.
    for (int i = 0; i < form->GetValueCount(); ++i)
      if (kind != CTransient::kPiecewiseLinear)
        form->GetValue(i)->SetText(std::to_string(i + 2) + "m");
    // The corner text holds line breaks and quotes, which the writer must put down in a form that
    // the reader turns back into the same characters.
    if (kind == CTransient::kPiecewiseLinear)
      static_cast<CTranPWL*>(form)->SetCornerText("0 0\r\n1m 5\r\n2m \"q\"");
    s->dcValue.SetText(std::to_string(kind));
    written.push_back(std::move(s));
  }
  auto ac = make(2);
  ac->acMagnitude.SetText("1");
  ac->acPhase.SetText("45");
  ac->acOffset.SetText("0.5");
  // Flag and magnitude disagree here. A magnitude read on its own would switch AC on, so this
  // source comes back equal only if its text carries the flag as well. The second distortion input
  // below is set up the same way.
  ac->useAC = 0;
  ac->overrideDC = 1;
  ac->disto1Magnitude.SetText("2");
  ac->disto1Phase.SetText("10");
  ac->useDisto1 = 1;
  ac->disto2Magnitude.SetText("3");
  ac->useDisto2 = 0;
  written.push_back(std::move(ac));
  // The opposite case, with the flag on beside a magnitude.
  auto used = make(9);
  used->acMagnitude.SetText("2");
  used->useAC = 1;
  written.push_back(std::move(used));

  // Comparing the whole text a second time also covers the settings that are not compared one by
  // one. The class name, kind and AC flag are checked first, so that a failure there is easier to
  // place.
  for (const auto& s : written) {
    const std::string text = s->GetText();
    auto back = Read(text, doc);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->GetRuntimeClass().name, s->GetRuntimeClass().name);
    EXPECT_EQ(back->GetTransientKind(), s->GetTransientKind());
    EXPECT_EQ(back->useAC, s->useAC) << text;
    EXPECT_EQ(back->GetText(), text);
  }
}

// Blocks cut anywhere and closed again build what they still hold, or fail to read, and the
// document keeps only what the builds hand it.
TEST_F(SourceBuilderTest, CutBlocksBuildWhatTheyHold) {
  auto s = Source("(prop TranType PWL) (prop Value (doublearray 1 2)) (prop acMag 1)");
  ASSERT_TRUE(s);
  const std::string texts[] = {
      "(primitivebehavior (prop DeviceType DIODE) (modelpin (prop name A) (prop active 1)) "
      "(valuearray (prop area (value (prop strValue 2) (prop type \"real\") (prop given) "
      "(prop arrayIndex 0)))) (spicemodel (prop title DM) (prop modelDefnName D) "
      "(modelType (prop title D) (paramDefn (prop name is) (prop type 8196)))))",
      s->GetText()};
  // Tries each prefix, from the empty one to the whole text.
  for (const std::string& text : texts)
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      // A new document for each cut keeps one build from affecting the next. It is declared before
      // the tree and is therefore destroyed after it.
      CCktDoc target;
      CParseTree tree;
      try {
        // Twelve closings are more than the first text needs, whose deepest nesting is five lists,
        // so the reader also meets surplus ones. For the uncut text all twelve are surplus.
        tree.ReadText(text.substr(0, cut) + std::string(12, ')'));
      } catch (const common::ParseError&) {
        // A ParseError is an accepted outcome. An exception of another type is not caught and
        // fails the test.
        continue;
      }
      if (!tree.Root()) continue;
      // Both calls hand their result to the caller, so the test deletes it; a null result is
      // harmless to delete. The same tree is built twice, so the first build must leave it usable
      // for the second.
      delete tree.Root()->Build(&target, false);
      delete tree.BuildSourceBehavior(&target);
    }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
