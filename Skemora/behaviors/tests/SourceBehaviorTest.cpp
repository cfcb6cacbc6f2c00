/*
 * Exercises voltage and current sources from the factory through their text block, deck tails,
 * named parameters, legacy record and property sheet. The fixture ties each source to one
 * document, whose three deck flags decide what the tail writer puts out. A source holds its own
 * input fields, a set of waveforms with one selected, and mirror values addressed by id, and much
 * of the checking is about keeping these in step. Parameter evaluation, message answers and the
 * property sheet go through shared contexts, so a test sets them up before the call that uses
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;

// The document is a fixture member, so it outlives the sources created in a test body, which are
// given a pointer to it.
class SourceBehaviorTest : public ::testing::Test {
 protected:
  CCktDoc doc;

  // The factory's source of the code (2 voltage, 9 current), in the document.
  std::unique_ptr<CSourceBehavior> Make(int code = 2) {
    // The cast from the factory's base pointer is unchecked, so the code must be one that yields a
    // source. The smart pointer takes over the object.
    std::unique_ptr<CSourceBehavior> s(
        static_cast<CSourceBehavior*>(CreateBehaviorByType(code, "V1")));
    s->SetDocument(&doc);
    return s;
  }

  // NoTransients is a DC deck with an extra flag, while Transient is the case where all three
  // flags are clear.
  enum class Deck { Transient, DC, AC, NoTransients };
  std::string Tail(CSourceBehavior& s, Deck deck) {
    // All three flags are assigned on each call, so a deck chosen by an earlier call leaves
    // nothing behind in the shared document.
    doc.m_deckDCsim = deck == Deck::DC || deck == Deck::NoTransients;
    doc.m_deckACsim = deck == Deck::AC;
    doc.m_deckNoTransients = deck == Deck::NoTransients;
    return s.WriteDeviceParams(0, true, false);
  }

  // Parameter names the evaluator knows.
  void InstallParameters() {
    // Texts the hook does not know come back unchanged, so plain numbers pass through it as typed.
    Context().evaluateText = [](std::string_view text, CCktDoc*) {
      if (text == "vcc") return std::string("12");
      if (text == "vcc/2") return std::string("6");
      return std::string(text);
    };
  }
};

TEST_F(SourceBehaviorTest, KindsAndDefaults) {
  auto v = Make(2);
  auto i = Make(9);
  EXPECT_TRUE(v->IsSource());
  EXPECT_TRUE(v->IsVoltageSource());
  EXPECT_FALSE(v->IsCurrentSource());
  EXPECT_TRUE(i->IsSource());
  EXPECT_TRUE(i->IsCurrentSource());
  EXPECT_FALSE(i->IsVoltageSource());
  EXPECT_EQ(v->GetRuntimeClass().name, "CVSourceBehavior");
  EXPECT_EQ(i->GetRuntimeClass().name, "CCSourceBehavior");
  EXPECT_EQ(v->dcValue.GetText(), "0");
  EXPECT_TRUE(v->dcValue.IsGiven());
  EXPECT_FALSE(v->acMagnitude.IsGiven());
  EXPECT_EQ(v->GetTransientKind(), CTransient::kConstant);
  EXPECT_TRUE(v->GetTransient()->IsConstant());
  EXPECT_EQ(v->GetProcessModel(), nullptr);
  EXPECT_FALSE(v->HasACInput());
  v->acMagnitude.SetText("1");
  // A magnitude alone is not an AC input; the use flag has to be set as well.
  EXPECT_FALSE(v->HasACInput());
  v->useAC = 1;
  EXPECT_TRUE(v->HasACInput());
  EXPECT_TRUE(v->HasACStimulus());
}

TEST_F(SourceBehaviorTest, TheBlockFollowsTheCommonProperties) {
  auto v = Make();
  const std::string common = v->GetCommonText();
  // The dc text "0" and the constant waveform's amp "1" are separate values, and both are written
  // even at their defaults.
  EXPECT_EQ(v->GetText(), " (SourceBehavior " + common +
                              "(prop dc \"0\")(prop trantype Constant)(prop amp \"1\"))\n");
  v->SelectTransient(CTransient::kPulse);
  v->overrideDC = 1;
  EXPECT_EQ(v->GetText(),
            " (SourceBehavior " + common +
                "(prop override_dc 1)(prop dc \"0\")(prop trantype Pulse)(prop initial \"0\")"
                "(prop period \"2\")(prop pulsed \"1\")(prop pulseWidth \"1\")(prop tDelay \"0\")"
                "(prop tRise \"1u\")(prop tFall \"1u\"))\n");
}

TEST_F(SourceBehaviorTest, TheBlockKeepsClearUseFlagsOfGivenInputs) {
  auto v = Make();
  const std::string head = " (SourceBehavior " + v->GetCommonText() +
                           "(prop dc \"0\")(prop trantype Constant)(prop amp \"1\")";
  v->acMagnitude.SetText("1");
  // A use flag is written when it is clear and its magnitude is given. Once useAC is set the
  // property disappears, so an acmag without UseAC stands for an input in use.
  EXPECT_EQ(v->GetText(), head + "(prop acmag \"1\")(prop UseAC false))\n");
  v->useAC = 1;
  v->acPhase.SetText("45");
  v->acOffset.SetText("2");
  EXPECT_EQ(v->GetText(), head + "(prop acmag \"1\")(prop acphase \"45\")(prop acoffset \"2\"))\n");
  v->useAC = 0;
  v->acMagnitude.SetText("");
  v->disto1Magnitude.SetText("0.1");
  v->disto1Phase.SetText("10");
  v->disto2Magnitude.SetText("0.2");
  v->disto2Phase.SetText("20");
  v->useDisto2 = 1;
  // UseAC goes away with the empty magnitude although useAC is 0, while the AC phase and offset
  // are still written. Of the distortion inputs, the first has a clear flag and gets UseDisto1
  // false; the second is in use and gets no flag.
  EXPECT_EQ(v->GetText(), head +
                              "(prop acphase \"45\")(prop acoffset \"2\")(prop DISTOmag1 \"0.1\")"
                              "(prop DISTOphase1 \"10\")(prop UseDisto1 false)"
                              "(prop DISTOmag2 \"0.2\")(prop DISTOphase2 \"20\"))\n");
  // A phase without its magnitude is not written.
  v->disto2Magnitude.SetText("");
  EXPECT_EQ(v->GetText().find("DISTOphase2"), std::string::npos);
  v->dcValue.SetText("say \"hi\"");
  // Quotes inside a value are escaped with a backslash, since a bare quote would end the
  // property's text early.
  EXPECT_NE(v->GetText().find("(prop dc \"say \\\"hi\\\"\")"), std::string::npos);
}

TEST_F(SourceBehaviorTest, TailsOfEachKindOfDeck) {
  auto v = Make();
  // Without override DC the number comes from the waveform, here the constant's 1 and not
  // dcValue's 0, and is printed in exponent form with three exponent digits. With override DC the
  // dcValue text is written as it stands, as in "DC 3 " below.
  EXPECT_EQ(Tail(*v, Deck::DC), "DC 1.000000e+000 ");
  EXPECT_EQ(Tail(*v, Deck::NoTransients), "DC 1.000000e+000 ");
  EXPECT_EQ(Tail(*v, Deck::Transient), " 1");
  EXPECT_EQ(Tail(*v, Deck::AC), "DC 1.000000e+000 ");
  v->useAC = 1;
  v->acMagnitude.SetText("1");
  v->acPhase.SetText("0");
  // A phase of "0" counts as given and is written; an empty one is left out, as the last case of
  // this source shows.
  EXPECT_EQ(Tail(*v, Deck::Transient), " 1 AC 1 0");
  // With use AC the AC deck's DC part is the AC offset, even with override DC.
  v->overrideDC = 1;
  v->dcValue.SetText("3");
  // The offset is still empty here, so nothing stands between "DC " and the space that closes the
  // DC part. The AC part brings its own leading space, which makes three spaces in a row, or two
  // after the 0.5 below.
  EXPECT_EQ(Tail(*v, Deck::AC), "DC   AC 1 0");
  v->acOffset.SetText("0.5");
  EXPECT_EQ(Tail(*v, Deck::AC), "DC 0.5  AC 1 0");
  EXPECT_EQ(Tail(*v, Deck::DC), "DC 3  AC 1 0");
  v->useAC = 0;
  // With use AC off the AC deck goes back to the override value 3, although the offset 0.5 is
  // still stored.
  EXPECT_EQ(Tail(*v, Deck::AC), "DC 3 ");
  // A magnitude alone, without its phase.
  v->useAC = 1;
  v->acPhase.SetText("");
  EXPECT_EQ(Tail(*v, Deck::Transient), " 1 AC 1");

  auto p = Make();
  p->SelectTransient(CTransient::kPulse);
  // The deck order is V1, V2, delay, rise, fall, width, period, which differs from the order in
  // the text block, where the period comes second.
  EXPECT_EQ(Tail(*p, Deck::Transient), "PULSE( 0 1 0 1u 1u 1 2)");
  EXPECT_EQ(Tail(*p, Deck::DC), "DC 0.000000e+000 ");
}

TEST_F(SourceBehaviorTest, TailsEvaluateParametersButNotDistortionInputs) {
  InstallParameters();
  auto v = Make();
  v->overrideDC = 1;
  v->dcValue.SetText("vcc");
  EXPECT_EQ(Tail(*v, Deck::DC), "DC 12 ");
  v->useAC = 1;
  v->acMagnitude.SetText("vcc/2");
  v->acOffset.SetText("vcc");
  // Both the offset and the magnitude are evaluated: vcc gives 12 and vcc/2 gives 6.
  EXPECT_EQ(Tail(*v, Deck::AC), "DC 12  AC 6");
  v->useAC = 0;
  v->useDisto1 = 1;
  v->disto1Magnitude.SetText("vcc");
  v->disto1Phase.SetText("vcc/2");
  v->useDisto2 = 1;
  // The distortion texts keep their parameter names although the evaluator knows them. The second
  // keyword appears as soon as its flag is set, even with no magnitude.
  EXPECT_EQ(Tail(*v, Deck::DC), "DC 12  DISTOF1 vcc vcc/2 DISTOF2 ");
  // Long distortion texts are written whole.
  const std::string longText(40, '7');
  v->disto2Magnitude.SetText(longText);
  EXPECT_EQ(Tail(*v, Deck::DC), "DC 12  DISTOF1 vcc vcc/2 DISTOF2 " + longText);
}

TEST_F(SourceBehaviorTest, PiecewiseLinearDcIsItsFirstCorner) {
  auto v = Make();
  v->SelectTransient(CTransient::kPiecewiseLinear);
  // The cast relies on the selection just above, which makes the current waveform the piecewise
  // linear one. The text is time and value pairs: 5 at time 0 and 5 at 1m.
  static_cast<CTranPWL*>(v->GetTransient())->SetCornerText("0 5 1m 5");
  EXPECT_EQ(Tail(*v, Deck::DC), "DC 5.000000e+000 ");
  EXPECT_EQ(Tail(*v, Deck::Transient), "PWL ( 0 5 1m 5)");
}

TEST_F(SourceBehaviorTest, ACommaAsksUntilTheAnswerIsYes) {
  auto v = Make();
  v->overrideDC = 1;
  v->dcValue.SetText("1,5");
  // Answers are queued before the call because the question is asked while the tail is being
  // written. After No the text keeps its comma, so the next tail asks again.
  Messages().Script({Answer::No});
  EXPECT_EQ(Tail(*v, Deck::DC), "DC 1,5 ");
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Change all commas to periods for decimal points?");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNo);
  Messages().Script({Answer::Yes});
  EXPECT_EQ(Tail(*v, Deck::DC), "DC 1.5 ");
  EXPECT_EQ(Messages().messages.size(), 2u);
  // Yes changed the stored text to 1.5, so this call finds no comma and the message count stays at
  // 2.
  EXPECT_EQ(Tail(*v, Deck::DC), "DC 1.5 ");
  EXPECT_EQ(Messages().messages.size(), 2u);
}

TEST_F(SourceBehaviorTest, ParametersByName) {
  auto v = Make();
  EXPECT_EQ(v->GetParamCount(), 8);
  const std::vector<std::string> own = {"dc",          "acmag",     "acphase",     "distoMag1",
                                        "distoPhase1", "distoMag2", "distoPhase2", "trantype"};
  // The source's own eight names come first and the waveform's follow. A constant adds nothing to
  // the count, while a pulse adds seven: 8 + 7 = 15, with V1 at index 8 and Period at 14.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(v->GetParamName(k), own[k]);
  // Beyond the count the constant's own keyword is still named.
  EXPECT_EQ(v->GetParamName(8), "V");
  EXPECT_EQ(v->GetParamName(9), "");
  v->SelectTransient(CTransient::kPulse);
  EXPECT_EQ(v->GetParamCount(), 15);
  EXPECT_EQ(v->GetParamName(8), "V1");
  EXPECT_EQ(v->GetParamName(14), "Period");
  EXPECT_EQ(v->GetParamName(15), "");
  EXPECT_EQ(v->GetParamText(8), "V1");
  // Names are matched without regard to case: the list above has "trantype" and the waveform's own
  // name is "Period".
  EXPECT_EQ(v->GetParamTextByName("tranType"), "PULSE");
  EXPECT_EQ(v->GetParamTextByName("PERIOD"), "2");
  EXPECT_TRUE(v->IsParamSettable("anything"));

  const CValue unknown = v->GetParamValueByName("bogus");
  EXPECT_FALSE(unknown.IsGiven());
  const std::string before = v->GetText();
  // Setting an unknown name is ignored without an error; the unchanged block shows that nothing
  // was stored.
  v->SetParamByName("bogus", "7");
  EXPECT_EQ(v->GetText(), before);
  // The waveform kind can be read by name but does not change this way; the tests switch it with
  // SelectTransient or InstallTransient.
  v->SetParamByName("tranType", "SIN");
  EXPECT_EQ(v->GetTransientKind(), CTransient::kPulse);

  v->SetParamByName("pw", "0.5");
  // Waveform values are found by ids that start at 1, so the width, sixth in the pulse's order,
  // has id 6.
  EXPECT_EQ(v->GetTransient()->FindValue(6)->GetText(), "0.5");
  v->SetParamByName("ACMAG", "2");
  EXPECT_EQ(v->acMagnitude.GetText(), "2");
}

TEST_F(SourceBehaviorTest, SettingDcByNameOverridesAndSetsTheConstant) {
  InstallParameters();
  auto v = Make();
  // One call has three effects: it turns override DC on, stores the text, and copies it into the
  // selected constant. Reading by name evaluates vcc to 12, but the field keeps vcc.
  v->SetParamByName("dc", "vcc");
  EXPECT_EQ(v->overrideDC, 1);
  EXPECT_EQ(v->dcValue.GetText(), "vcc");
  EXPECT_EQ(v->GetTransient()->GetValue(0)->GetText(), "vcc");
  EXPECT_EQ(v->GetParamTextByName("dc"), "12");
  // The stored text stays as typed.
  EXPECT_EQ(v->dcValue.GetText(), "vcc");
  EXPECT_EQ(Tail(*v, Deck::Transient), " 12");

  auto p = Make();
  p->SelectTransient(CTransient::kPulse);
  // With a pulse selected the constant waveform is left alone and keeps its default 1.
  p->SetParamByName("dc", "4");
  EXPECT_EQ(p->GetTransientOfKind(CTransient::kConstant)->GetValue(0)->GetText(), "1");
}

TEST_F(SourceBehaviorTest, DefinitionsOfTheSourcesAndTheWaveformsNames) {
  auto v = Make();
  v->SelectTransient(CTransient::kPulse);
  // The caller owns the returned definition, hence the smart pointers here and below.
  std::unique_ptr<CParmDefn> period(v->GetParmDefn("period"));
  ASSERT_NE(period, nullptr);
  EXPECT_EQ(period->name, "Period");
  EXPECT_EQ(period->paramID, 7);
  EXPECT_EQ(period->modelID, 7);
  EXPECT_EQ(period->type, 0x23004);
  EXPECT_EQ(period->description, "Pulse Period");
  EXPECT_EQ(period->units, "sec");
  EXPECT_EQ(period->defValue, "1u");
  // The array index counts from 0 and the parameter id from 1, so the seventh pulse value has
  // index 6 and id 7.
  EXPECT_EQ(period->arrayIndex, 6);
  EXPECT_EQ(period->isInput, 1);
  EXPECT_EQ(period->isOutput, 1);
  EXPECT_TRUE(period->principal);
  EXPECT_EQ(period->modelType, "Transient");

  std::unique_ptr<CParmDefn> dc(v->GetParmDefn("DC"));
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->name, "dc");
  EXPECT_EQ(dc->paramID, 1);
  std::unique_ptr<CParmDefn> phase(v->GetParmDefn("acphase"));
  ASSERT_NE(phase, nullptr);
  EXPECT_EQ(phase->paramID, 4);
  std::unique_ptr<CParmDefn> kind(v->GetParmDefn("tranType"));
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->paramID, 44);
  // distoMag1 is among the source's parameter names but has no definition. Freq is not a name of
  // the selected pulse, so it is not found either.
  EXPECT_EQ(v->GetParmDefn("distoMag1"), nullptr);
  EXPECT_EQ(v->GetParmDefn("Freq"), nullptr);
  EXPECT_EQ(v->GetParmDefn("bogus"), nullptr);
}

TEST_F(SourceBehaviorTest, CopiesOwnTheirWaveformsAndKeepTheKind) {
  auto v = Make();
  v->SelectTransient(CTransient::kSinusoidal);
  v->SetParamByName("Va", "3");
  v->useAC = 1;
  v->acMagnitude.SetText("1");
  std::unique_ptr<CElementInList> copy(v->Clone());
  auto* c = dynamic_cast<CVSourceBehavior*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetTransientKind(), CTransient::kSinusoidal);
  // The selected waveform has to be one from the copy's own set; a pointer carried over from the
  // original would tie the two sources together.
  EXPECT_EQ(c->GetTransient(), c->GetTransientOfKind(CTransient::kSinusoidal));
  EXPECT_NE(c->GetTransient(), v->GetTransient());
  EXPECT_EQ(c->GetParamTextByName("Va"), "3");
  EXPECT_EQ(c->useAC, 1);
  c->SetParamByName("Va", "5");
  EXPECT_EQ(v->GetParamTextByName("Va"), "3");
  // This covers the waveforms that are not selected too: sharing one would let an edit in one
  // source show up in the other.
  for (int k = 0; k < 6; ++k) EXPECT_NE(c->GetTransientOfKind(k), v->GetTransientOfKind(k)) << k;
}

TEST_F(SourceBehaviorTest, SelectingAndInstallingWaveforms) {
  auto v = Make();
  v->SelectTransient(CTransient::kExponential);
  EXPECT_EQ(v->GetTransientKind(), CTransient::kExponential);
  // A kind outside 0 to 5 is ignored and the selection stays.
  v->SelectTransient(9);
  EXPECT_EQ(v->GetTransientKind(), CTransient::kExponential);
  EXPECT_EQ(v->GetTransientDescriptor()->name, "EXP");

  auto* sine = new CTranSin;
  sine->FindValueByKeyword("Va")->SetText("7");
  // The source keeps this very object: it goes into the slot of its kind and becomes the selected
  // waveform, so no separate SelectTransient is needed.
  v->InstallTransient(sine);
  EXPECT_EQ(v->GetTransient(), sine);
  EXPECT_EQ(v->GetTransientKind(), CTransient::kSinusoidal);
  EXPECT_EQ(v->GetTransientOfKind(CTransient::kSinusoidal), sine);
  EXPECT_EQ(v->GetParamTextByName("Va"), "7");
  EXPECT_EQ(v->GetPeriod(), 1e-6);
  // A plain CTransient is not taken as a waveform, so the sine stays selected.
  v->InstallTransient(new CTransient);
  EXPECT_EQ(v->GetTransient(), sine);
}

TEST_F(SourceBehaviorTest, LegacyRecordReadsBack) {
  auto v = Make();
  v->SelectTransient(CTransient::kPulse);
  v->SetParamByName("V2", "5");
  v->dcValue.SetText("2");
  v->acMagnitude.SetText("1");
  v->acPhase.SetText("90");
  v->disto2Magnitude.SetText("0.3");
  v->useAC = 1;
  v->useDisto2 = 1;
  static_cast<CTranPWL*>(v->GetTransientOfKind(CTransient::kPiecewiseLinear))
      ->SetCornerText("0 1 1m 2");
  platform::Archive out;
  v->Serialize(out);
  const std::string bytes = out.Bytes();

  auto back = Make();
  platform::Archive in(bytes, &ClassRegistry::Instance());
  back->Serialize(in);
  // The read has to use up exactly what was written, or whatever follows the source in an archive
  // would be read from the wrong place.
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(back->GetTransientKind(), CTransient::kPulse);
  EXPECT_EQ(back->GetParamTextByName("V2"), "5");
  EXPECT_EQ(back->dcValue.GetText(), "2");
  // The offset was left empty before writing; it comes back holding the dc text "2".
  EXPECT_EQ(back->acOffset.GetText(), "2");
  EXPECT_EQ(back->acPhase.GetText(), "90");
  EXPECT_EQ(back->disto2Magnitude.GetText(), "0.3");
  EXPECT_EQ(back->useAC, 1);
  EXPECT_EQ(back->useDisto2, 1);
  // Waveforms that are not selected are kept as well. Halfway between 1 at time 0 and 2 at 1m the
  // value is 1 + 0.5 * 1 = 1.5.
  EXPECT_EQ(back->GetTransientOfKind(CTransient::kPiecewiseLinear)->ValueAt(0.5e-3), 1.5);

  // Cuts the record at each length from 0 to one byte short; each has to end in an archive error.
  // A new source is used per cut, so a half-finished read cannot affect the next.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    auto cut = Make();
    platform::Archive part(bytes.substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(cut->Serialize(part), platform::ArchiveError) << n;
  }
}

// A constant read from an older record without its value.
CTranConst* ConstantWithoutValue() {
  platform::Archive out;
  // The record is written by hand in the order the waveform reads it: an empty value array, then
  // the kind. Reading it leaves the new constant with no values.
  out.WriteObjectArray({});
  out.WriteLong(CTransient::kConstant);
  auto* constant = new CTranConst;
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  constant->Serialize(in);
  return constant;
}

TEST_F(SourceBehaviorTest, AConstantWithoutAValueTakesTheDcValue) {
  auto v = Make();
  v->dcValue.SetText("3");
  v->InstallTransient(ConstantWithoutValue());
  ASSERT_EQ(v->GetTransient()->GetValueCount(), 0);
  // Writing the tail repairs the waveform: the missing value is created from dcValue, so the count
  // goes from 0 to 1.
  EXPECT_EQ(Tail(*v, Deck::Transient), " 3");
  EXPECT_EQ(v->GetTransient()->GetValueCount(), 1);
  EXPECT_EQ(v->GetParamTextByName("V"), "3");

  // Read from a legacy record, the source is whole again at once.
  auto old = Make();
  old->dcValue.SetText("2");
  old->InstallTransient(ConstantWithoutValue());
  platform::Archive out;
  // No tail was written for this source, so its constant goes into the record still empty and the
  // value "2" is filled in on reading.
  old->Serialize(out);
  auto back = Make();
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  back->Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_TRUE(back->GetTransient()->IsConstant());
  EXPECT_EQ(back->GetTransient(), back->GetTransientOfKind(CTransient::kConstant));
  EXPECT_NE(back->GetText().find("(prop amp \"2\")"), std::string::npos) << back->GetText();
  EXPECT_EQ(Tail(*back, Deck::DC), "DC 2.000000e+000 ");
}

TEST_F(SourceBehaviorTest, MirrorValuesFollowTheSourcesOwn) {
  for (int code : {2, 9}) {
    auto s = Make(code);
    // The mirror values have to exist before they can be refreshed. The fields are then set
    // directly, which is why RefreshMirrorValues is called before the lookups.
    s->RebuildValues();
    s->dcValue.SetText("5");
    s->acMagnitude.SetText("2");
    s->acPhase.SetText("30");
    s->RefreshMirrorValues();
    // The dc value has id 1 in both kinds, but magnitude and phase are 3 and 4 for a voltage
    // source and 2 and 3 for a current source.
    const int phaseID = code == 2 ? 4 : 3;
    const int magnitudeID = code == 2 ? 3 : 2;
    ASSERT_NE(s->FindParamValue(1), nullptr) << code;
    EXPECT_EQ(s->FindParamValue(1)->GetText(), "5") << code;
    EXPECT_EQ(s->FindParamValue(magnitudeID)->GetText(), "2") << code;
    EXPECT_EQ(s->FindParamValue(phaseID)->GetText(), "30") << code;
    // The mirrors keep their places in the record, so the block names them rightly.
    EXPECT_NE(s->GetCommonText().find("(prop \"dc\" "), std::string::npos) << code;
    // Resetting brings the mirrors along by itself; no separate refresh is needed here.
    s->SetDefaults();
    EXPECT_EQ(s->FindParamValue(1)->GetText(), "0") << code;
    EXPECT_FALSE(s->FindParamValue(magnitudeID)->IsGiven()) << code;
  }
}

// Answers the source property sheet from a function; none set: Cancel.
class ScriptedSourceDialogs final : public SourceDialogs {
 public:
  // The object registers itself for its own lifetime, so it has to be alive during each
  // EditProperties call. The destructor clears the pointer, so a second instance would take the
  // first one's place and leave none behind.
  ScriptedSourceDialogs() { Behaviors().sourceDialogs = this; }
  ~ScriptedSourceDialogs() override { Behaviors().sourceDialogs = nullptr; }
  bool EditSourceProperties(SourceSheetEdit& edit) override {
    ++opened;
    // An empty function is checked first, because calling it would throw.
    return answer ? answer(edit) : false;
  }
  std::function<bool(SourceSheetEdit&)> answer;
  int opened = 0;
};

TEST_F(SourceBehaviorTest, ThePropertySheetEditsACopyTakenOnOkOnly) {
  auto v = Make();
  v->RebuildValues();
  ScriptedSourceDialogs sheet;
  sheet.answer = [](SourceSheetEdit& edit) {
    EXPECT_EQ(edit.caption, "Voltage Source Properties");
    EXPECT_EQ(edit.units, "Volts");
    edit.working->SelectTransient(CTransient::kPulse);
    edit.working->SetParamByName("V2", "5");
    edit.acPageShown = true;
    edit.acMagnitude = "2";
    edit.useAC = true;
    return false;
  };
  // Cleared after the setup, so that the flag shows what the sheet itself did.
  doc.SetModifiedFlag(false);
  const std::string before = v->GetText();
  v->EditProperties(&doc, nullptr, nullptr);
  EXPECT_EQ(sheet.opened, 1);
  EXPECT_EQ(v->GetText(), before);
  EXPECT_FALSE(doc.IsModified());

  // The function is copied before sheet.answer is replaced. If the new lambda called sheet.answer
  // itself, it would call itself without end.
  const auto cancel = sheet.answer;
  sheet.answer = [cancel](SourceSheetEdit& edit) {
    cancel(edit);
    return true;
  };
  v->EditProperties(&doc, nullptr, nullptr);
  EXPECT_EQ(v->GetTransientKind(), CTransient::kPulse);
  // The edits were made on a working copy; after OK the selected waveform must still be the
  // source's own object of that kind.
  EXPECT_EQ(v->GetTransient(), v->GetTransientOfKind(CTransient::kPulse));
  EXPECT_EQ(v->GetParamTextByName("V2"), "5");
  EXPECT_EQ(v->useAC, 1);
  // Accepting the sheet refreshes the mirrors as well: id 3 is the voltage source's AC magnitude.
  EXPECT_EQ(v->FindParamValue(3)->GetText(), "2");
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(Tail(*v, Deck::Transient), "PULSE( 0 5 0 1u 1u 1 2) AC 2");

  // The small-signal page not shown: its fields stay as they are, whatever the edit holds.
  sheet.answer = [](SourceSheetEdit& edit) {
    // acPageShown is not set this time, so the 7 and the cleared flag are dropped, while the dc
    // text and override DC are taken.
    edit.acMagnitude = "7";
    edit.useAC = false;
    edit.dcText = "3";
    edit.overrideDC = true;
    return true;
  };
  v->EditProperties(&doc, nullptr, nullptr);
  EXPECT_EQ(v->useAC, 1);
  EXPECT_EQ(v->acMagnitude.GetText(), "2");
  EXPECT_EQ(v->FindParamValue(1)->GetText(), "3");
  EXPECT_EQ(Tail(*v, Deck::DC), "DC 3  AC 2");
  EXPECT_EQ(Messages().messages.size(), 0u);

  auto i = Make(9);
  sheet.answer = [](SourceSheetEdit& edit) {
    EXPECT_EQ(edit.caption, "Current Source Properties");
    return false;
  };
  i->EditProperties(&doc, nullptr, nullptr);
}

}  // namespace
}  // namespace skemora
