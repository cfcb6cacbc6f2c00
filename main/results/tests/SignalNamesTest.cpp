/*
 * Checks the texts attached to a signal: its title with and without a run suffix, name matching,
 * units guessed from a name, the expression shown for a run, and the block written when it is
 * saved. A signal keeps its title and its run indices apart; the full title joins them, while name
 * matching strips bracket groups again. The text block is compared character by character, so
 * spacing, the order of properties and the line ending are all part of what is checked.
 */
#include <gtest/gtest.h>

#include "zantrax/expressions/testing/RecordingFunction.h"
#include "platform/TestSupport.h"
#include "zantrax/results/signals.h"

using namespace zantrax;
using platform::testing::Messages;

namespace {

// Fills the slots from the front and leaves the rest at their default of -1, which stands for no
// run at that level. There are ten slots, so at most ten values fit.
void SetRuns(TQVSignal& s, std::initializer_list<int> runs) {
  int k = 0;
  for (int r : runs) s.runIndices[static_cast<std::size_t>(k++)] = static_cast<std::int16_t>(r);
}

}  // namespace

TEST(SignalNames, FullTitles) {
  struct Case {
    const char* title;
    std::initializer_list<int> runs;
    const char* full;
  };
  // A -1 in front of a set slot is written out, as in "[-1,3]", while unset slots at the end are
  // dropped. Only the complete suffix counts as already present, so "v(1)[2]" with runs 2,5 still
  // gains "[2,5]".
  const Case cases[] = {
      {"v(1)", {}, "v(1)"},
      {"v(1)", {2, 5}, "v(1)[2,5]"},
      {"v(1)", {0}, "v(1)[0]"},
      {"v(1)", {1, 2, 3}, "v(1)[1,2,3]"},
      {"v(1)", {1, 2, 3, 4, 7}, "v(1)[1,2,3,4]"},  // four levels at most
      {"v(1)", {-1, 3}, "v(1)[-1,3]"},
      {"v(1)[2,5]", {2, 5}, "v(1)[2,5]"},  // already carries it
      {"[2,5]", {2, 5}, "[2,5][2,5]"},     // at the first character: appended
      {"v(1)[2]", {2, 5}, "v(1)[2][2,5]"},
  };
  for (const Case& c : cases) {
    TQVSignal s(c.title, "");
    SetRuns(s, c.runs);
    EXPECT_EQ(s.GetFullTitle(), c.full) << c.title;
  }
}

TEST(SignalNames, SetTitleCutsTheRunSuffix) {
  TQVSignal s;
  s.SetTitle("v(1)[3]");
  EXPECT_EQ(s.GetTitle(), "v(1)");
  // The second argument keeps the bracket group as part of the title.
  s.SetTitle("v(1)[3]", true);
  EXPECT_EQ(s.GetTitle(), "v(1)[3]");
  s.SetTitle("out");
  EXPECT_EQ(s.GetTitle(), "out");
}

TEST(SignalNames, HasNameIgnoresCaseAndRunGroups) {
  // Brackets are removed before the comparison, but the remaining name must match as a whole, so
  // neither "v(10)" nor "v(1)x" passes.
  const std::pair<const char*, bool> titles[] = {
      {"v(1)", true}, {"v(1)[3]", true}, {"V(1)[0,1]", true}, {"v(10)", false}, {"v(1)x", false},
  };
  for (const auto& [title, matches] : titles) {
    TQVSignal s(title, "");
    EXPECT_EQ(s.HasName("V(1)"), matches) << title;
  }
  // An unclosed bracket is no run suffix, yet stripping still drops the bracket itself, so the
  // name compares as "v(1".
  TQVSignal open("v(1[", "");
  EXPECT_TRUE(open.HasNoRunSuffix());
  EXPECT_TRUE(open.HasName("v(1"));
  EXPECT_FALSE(TQVSignal("v(1)[3]", "").HasNoRunSuffix());
  EXPECT_TRUE(TQVSignal("v(1)]", "").HasNoRunSuffix());
  // "[1]" goes, then "[2[3]" up to its first closing bracket. The last "[" has no partner, so only
  // that character goes and the d stays.
  EXPECT_EQ(StripBracketGroups("a[1]b[2[3]c[d"), "abcd");
}

TEST(SignalNames, MatchesRunIndices) {
  std::array<std::int16_t, 10> slots{2, 5, 7, -1, -1, -1, -1, -1, -1, -1};
  TQVSignal s;
  EXPECT_TRUE(s.MatchesRunIndices(slots, false));  // no run indices: any run
  // The signal sets two levels and the run three; levels the signal leaves unset are not compared,
  // so the extra 7 does no harm.
  SetRuns(s, {2, 5});
  EXPECT_TRUE(s.MatchesRunIndices(slots, false));
  SetRuns(s, {2, 6});
  EXPECT_FALSE(s.MatchesRunIndices(slots, false));
  // The fourth entry, 0, is a real index and meets -1 in the run, so the match fails.
  SetRuns(s, {2, 5, 7, 0});
  EXPECT_FALSE(s.MatchesRunIndices(slots, false));
  TQVSignal full;
  // With all ten slots set there is no -1 to end on, so the comparison has to stop at the end of
  // the array.
  SetRuns(full, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  std::array<std::int16_t, 10> ones;
  ones.fill(1);
  EXPECT_TRUE(full.MatchesRunIndices(ones, false));
  // Shifted: entry 2j against slot 2j+1.
  TQVSignal shifted;
  // Entry 0, 5, meets slot 1, also 5, and entry 2 is unset. Entry 1 takes no part, so its 9 does
  // not spoil the match.
  SetRuns(shifted, {5, 9, -1});
  EXPECT_TRUE(shifted.MatchesRunIndices(slots, true));
  SetRuns(shifted, {5, 9, 7});
  EXPECT_FALSE(shifted.MatchesRunIndices(slots, true));  // slot 3 is -1
}

TEST(SignalNames, UnitsFromName) {
  // The parentheses belong to the stored text and are not uniform: "ph(" gives "rad/sec" but "vp("
  // gives "(rad/sec)". For mag and db the inner name decides between volts and amperes.
  const std::pair<const char*, const char*> cases[] = {
      {"v(out)", "(V)"},       {"I(R1)", "(Amp)"},       {"TIME", "(s)"},
      {"frequency", "(Hz)"},   {"ph(v(1))", "rad/sec"},  {"vm(out)", "(V)"},
      {"vdb(out)", "(V)"},     {"vp(out)", "(rad/sec)"}, {"im(r1)", "(Amp)"},
      {"idb(r1)", "(Amp)"},    {"ip(r1)", "(rad/sec)"},  {"ph_deg(v(1))", "(deg)"},
      {"mag(v(1))", "(V)"},    {"mag(i(r1))", "(Amp)"},  {"db(v(out))", "(db-V)"},
      {"db(i(r1))", "db-Amp"}, {"vp_deg(o)", "(deg)"},   {"ip_deg(r)", "(deg)"},
  };
  for (const auto& [name, units] : cases) {
    TQVSignal s;
    s.SetUnitsFromName(name);
    EXPECT_EQ(s.units, units) << name;
  }
  TQVSignal s;
  s.units = "(kept)";
  // Names that are incomplete or unknown must leave existing units untouched; "db(v(1", for
  // example, lacks its closing parentheses.
  for (const char* name : {"v", "", "vm(", "db(v(1", "xyz(1)"}) {
    s.SetUnitsFromName(name);
    EXPECT_EQ(s.units, "(kept)") << name;
  }
}

TEST(SignalNames, ExpressionAndRunTexts) {
  TQVSignal plain("out", "");
  // For a plain signal run 0 gives the bare title, and a higher run wraps it as "v(out)[2]". A
  // signal with an expression tree does write "[0]", as checked below.
  EXPECT_EQ(plain.GetRunText(0), "out");
  EXPECT_EQ(plain.GetRunText(2), "v(out)[2]");
  EXPECT_EQ(plain.GetExpressionText(), "");
  plain.text = "v(2)-v(1)";
  EXPECT_EQ(plain.GetExpressionText(), "v(2)-v(1)");

  TQVSignal derived("mag(v(out))", "");
  auto* node = new CFunctionalExpression;
  node->SetFunction(new zantrax::testing::RecordingFunction("mag"));
  auto* leaf = new CSimulationVector;
  leaf->SetName("v(out)");
  node->SetArg(0, leaf);
  node->SetArgCount(1);
  derived.SetExpression(node);
  EXPECT_EQ(derived.GetExpressionText(), "mag(v(out))");
  EXPECT_EQ(derived.GetRunText(-1), "mag(v(out))");
  // The run index goes onto the vector inside the call, giving "mag(v(out)[0])", because it is the
  // vector that belongs to a run; -1 adds nothing.
  EXPECT_EQ(derived.GetRunText(0), "mag(v(out)[0])");
  EXPECT_EQ(derived.GetRunText(3), "mag(v(out)[3])");
}

TEST(SignalTextBlock, NodeVoltage) {
  TQVSignal s("v(2)", "v(2)");
  s.color = 255;
  s.IsPrimitive = 1;
  // The double spaces after the color and deleted pieces and the closing "\r\n" are part of the
  // expected text. Column -1 and thickness 1 are the defaults.
  EXPECT_EQ(s.WriteText(),
            "(signal(prop title \"v(2)\") (prop spicename \"v(2)\") (prop color 255)  "
            "(prop deleted 0)  (prop display 1) (prop IsPrimitive 1) (prop column -1) "
            "(prop thickness 1) )\r\n");
}

TEST(SignalTextBlock, EmptyNamesStillWriteTheFixedPieces) {
  TQVSignal s;
  // A display of 0 leaves its piece out altogether, whereas deleted and IsPrimitive are written
  // even when 0.
  s.display = 0;
  EXPECT_EQ(s.WriteText(),
            "(signal(prop color 0)  (prop deleted 0)  (prop IsPrimitive 0) (prop column -1) "
            "(prop thickness 1) )\r\n");
}

TEST(SignalTextBlock, EveryPiece) {
  TQVSignal s("mag(v(1))", "");
  s.text = "mag(v(1))";
  s.indexname = "frequency";
  // The color is written in decimal: 255 * 65536 + 128 * 256 = 16744448.
  s.color = 0x00FF8000;
  s.deleted = 1;
  s.ShowMaxima = s.ShowMinima = s.ShowZeroCrossings = 1;
  s.IsComplex = 1;
  s.isMeter = 1;
  s.isXaxis = 1;
  s.isZaxis = 1;
  s.column = 3;
  s.thickness = 2;
  s.runIndices[0] = 4;  // run indices are not part of the block
  // Units are set here to show that, like the run indices, they do not appear in the block.
  s.units = "(V)";
  EXPECT_EQ(s.WriteText(),
            "(signal(prop title \"mag(v(1))\") (prop text \"mag(v(1))\") (prop indexname "
            "\"frequency\") (prop color 16744448)  (prop deleted 1)  (prop display 1) "
            "(prop ShowMaxima 1) (prop ShowMinima 1) (prop ShowZeroCrossings 1) "
            "(prop IsComplex 1) (prop IsPrimitive 0) (prop isMeter 1) (prop isXaxis 1) "
            "(prop isZaxis 1) (prop column 3) (prop thickness 2) )\r\n");
}

// Quotes and backslashes inside names are escaped, so a title like a"b cannot end its
// string early and corrupt the rest of the block.
TEST(SignalTextBlock, EscapesQuotesAndBackslashes) {
  TQVSignal s("a\"b", "");
  s.text = "c\\d";
  EXPECT_EQ(s.WriteText(),
            "(signal(prop title \"a\\\"b\") (prop text \"c\\\\d\") (prop color 0)  "
            "(prop deleted 0)  (prop display 1) (prop IsPrimitive 0) (prop column -1) "
            "(prop thickness 1) )\r\n");
  EXPECT_TRUE(Messages().messages.empty());
}
