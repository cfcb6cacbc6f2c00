/*
 * Builds signals, graph templates and graph documents from parse texts and checks the fields,
 * codes and plot lists they end up with. Signals are tested alone first, including a round trip
 * through their own writer, and then as the plots inside a template or document. The helpers
 * return owners that release a reference at the end of the test, so plots and signals reached
 * through a record are borrowed and must be read while its owner lives.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestTrees.h"
#include "platform/TestSupport.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/parsetree/SignalElements.h"
#include "zantrax/results/signals.h"

namespace zantrax {
namespace {

using testing::BuildText;

// Lets a unique_ptr give back one reference in place of deleting an element that may be held
// elsewhere.
struct Released {
  void operator()(CElementInList* e) const {
    if (e) e->Release();
  }
};
template <typename T>
using Owned = std::unique_ptr<T, Released>;

// The cast is unchecked, so the text must be a signal block. Null passes through and is left for
// the caller to test.
Owned<TQVSignal> BuildSignal(std::string_view text) {
  CElementInList* built = BuildText(text);
  return Owned<TQVSignal>(static_cast<TQVSignal*>(built));
}

Owned<GraphTemplateRecord> BuildTemplate(std::string_view text) {
  return Owned<GraphTemplateRecord>(static_cast<GraphTemplateRecord*>(BuildText(text)));
}

TEST(SignalElement, PropertiesSetTheSignal) {
  auto s = BuildSignal(
      "(signal (prop title \"V(out)[2]\") (prop text \"V(out)*2\") (prop indexname time)"
      " (prop color 255) (prop column 3) (prop thickness 2) (prop display 1) (prop deleted 0)"
      " (prop ShowZeroCrossings 1) (prop IsComplex yes) (prop IsPrimitive 1) (prop isMeter t)"
      " (prop isXaxis 1) (prop isZaxis 0) (prop spicename \"v(out)\") (prop other 5))");
  ASSERT_NE(s, nullptr);
  // The run index at the end of a title is dropped on reading: "V(out)[2]" becomes "V(out)".
  EXPECT_EQ(s->GetTitle(), "V(out)");
  EXPECT_EQ(s->text, "V(out)*2");
  EXPECT_EQ(s->indexname, "time");
  EXPECT_EQ(s->color, 255u);
  EXPECT_EQ(s->column, 3);
  EXPECT_EQ(s->thickness, 2);
  // Compared with 0 because what matters is whether the signal is shown, not which number says so.
  EXPECT_NE(s->display, 0);
  EXPECT_EQ(s->deleted, 0);
  EXPECT_EQ(s->ShowZeroCrossings, 1);
  EXPECT_EQ(s->ShowMinima, 0);
  EXPECT_EQ(s->ShowMaxima, 0);
  EXPECT_NE(s->IsComplex, 0);
  EXPECT_EQ(s->IsPrimitive, 1);
  EXPECT_EQ(s->isMeter, 1);
  EXPECT_TRUE(s->IsXAxisSignal());
  EXPECT_EQ(s->isZaxis, 0);
  EXPECT_EQ(s->GetSpiceName(), "");  // the engine name is not read
  // A block describes how a signal looks and is named; it brings no samples with it.
  EXPECT_FALSE(s->HasData());
}

TEST(SignalElement, HiddenUnlessItsBlockShowsIt) {
  auto hidden = BuildSignal("(signal (prop title a))");
  EXPECT_EQ(hidden->display, 0);
  auto deleted = BuildSignal("(signal (prop deleted 1) (prop display false))");
  EXPECT_NE(deleted->deleted, 0);
  EXPECT_EQ(deleted->display, 0);
}

// The signal writer's block reads back into a signal that writes the same block.
TEST(SignalElement, ReadsBackWhatTheSignalWrites) {
  TQVSignal original;
  // Quotes in the title and a backslash in the text make the round trip depend on escaping in the
  // writer and unescaping in the reader.
  original.SetTitle("I(R \"load\")");
  original.text = "a\\b * 2";
  original.indexname = "frequency";
  original.SetColor(0x123456);
  original.SetDisplay(true);
  original.ShowMaxima = 1;
  original.IsComplex = 1;
  original.IsPrimitive = 1;
  original.isMeter = 1;
  original.SetZAxis(true);
  original.column = 4;
  original.thickness = 3;
  const CString written = original.WriteText();
  auto read = BuildSignal(written);
  ASSERT_NE(read, nullptr);
  // Title and text are compared directly as well, since a writer that lost part of them could
  // still produce two equal blocks.
  EXPECT_EQ(read->GetTitle(), original.GetTitle());
  EXPECT_EQ(read->text, original.text);
  EXPECT_EQ(read->WriteText(), written);

  // A signal with nothing set must survive the trip too.
  TQVSignal plain;
  EXPECT_EQ(BuildSignal(plain.WriteText())->WriteText(), plain.WriteText());
}

TEST(GraphTemplateElement, SettingsAndPlots) {
  auto t = BuildTemplate(
      "(graphTemplate (prop graphtype \"Polar\") (prop metaType NONE) (prop simResType TRAN)"
      " (signal (prop title time) (prop isXaxis 1)) (signal (prop title \"V(out)\") (prop display "
      "1))"
      " (value (prop strValue 1)))");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->m_settings.graphType, 1);
  EXPECT_EQ(t->m_settings.metaType, 1);
  EXPECT_EQ(t->m_settings.simResType, "TRAN");
  // The value block is no signal, so it adds no plot.
  ASSERT_EQ(t->PlotCount(), 2);
  EXPECT_EQ(t->PlotAt(0).name, "time");
  EXPECT_TRUE(t->PlotAt(0).xAxis);
  EXPECT_EQ(t->PlotAt(1).name, "V(out)");
  EXPECT_NE(static_cast<TQVSignal*>(t->PlotAt(1).signal)->display, 0);
  // A signal without a display property is hidden, yet it still takes its place in the plot list.
  EXPECT_EQ(static_cast<TQVSignal*>(t->PlotAt(0).signal)->display, 0);
}

TEST(GraphTemplateElement, CodesByName) {
  struct Case {
    const char* text;
    int graphType;
    int metaType;
  };
  // Names match in any case and unknown ones give 0. For metaType, 0 is not the code of NONE,
  // which reads as 1 in the test above.
  const Case cases[] = {
      {"(graphTemplate (prop graphtype smith) (prop metaType mc))", 2, 3},
      {"(graphTemplate (prop graphtype table_type) (prop metaType Sweep))", 4, 2},
      {"(graphTemplate (prop graphtype GRAPH3D) (prop metaType unknown))", 6, 0},
      {"(graphTemplate (prop graphtype spectrum))", 7, 0},
      {"(graphTemplate (prop graphtype bogus) (prop metaType bogus))", 0, 0},
  };
  for (const Case& c : cases) {
    auto t = BuildTemplate(c.text);
    EXPECT_EQ(t->m_settings.graphType, c.graphType) << c.text;
    EXPECT_EQ(t->m_settings.metaType, c.metaType) << c.text;
  }
}

// A run's plot ("A[3]") reads under its base name: the first plot of a name stays, the others
// are dropped without a word, however many the text holds.
TEST(GraphTemplateElement, DuplicateSignalNamesKeepTheFirstPlotAndSayNothing) {
  std::string text = "(graphTemplate (signal (prop title a) (prop color 7))";
  // Adds A[0] to A[49]. Each loses its index and then matches the first plot, a, without regard to
  // case, so 51 signals leave one plot with colour 7.
  for (int run = 0; run < 50; ++run)
    text += " (signal (prop title A[" + std::to_string(run) + "]) (prop color 9))";
  auto t = BuildTemplate(text + ")");
  ASSERT_EQ(t->PlotCount(), 1);
  EXPECT_EQ(static_cast<TQVSignal*>(t->PlotAt(0).signal)->GetColor(), 7);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST(GraphDocElement, TitlePathTypesAndPlots) {
  // The owner holds the element under its base type, and g below only borrows it.
  auto built = Owned<CElementInList>(
      BuildText("(graph(prop title \"Gain \\\"dB\\\"\")(prop directory \"/ignored/\")"
                "(prop path \"/w/gain.tee\") (prop graphType Smith)(prop metaType SWEEP)"
                "(prop simResType \"(null)\")(signal (prop title \"v(out)\") (prop display 1))"
                "(signal (prop title frequency) (prop isXaxis 1)) (value (prop strValue 1)))"));
  auto* g = dynamic_cast<GraphDocRecord*>(built.get());
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->m_hasTitle);
  EXPECT_EQ(g->m_title, "Gain \"dB\"");
  // The path comes from the path property alone; the directory is passed over.
  EXPECT_EQ(g->m_pathName, "/w/gain.tee");
  EXPECT_EQ(g->m_settings.graphType, 2);
  EXPECT_EQ(g->m_settings.metaType, 2);
  // The text (null) stands for an empty result type.
  EXPECT_EQ(g->m_settings.simResType, "");
  ASSERT_EQ(g->PlotCount(), 2);
  EXPECT_EQ(g->PlotAt(0).name, "v(out)");
  EXPECT_TRUE(g->PlotAt(1).xAxis);
}

TEST(GraphDocElement, WordsOutsideTheTablesLeaveTheTypes) {
  auto built = Owned<CElementInList>(
      BuildText("(graph (prop graphType TABLE_TYPE) (prop graphType round) (prop metaType x))"));
  auto* g = dynamic_cast<GraphDocRecord*>(built.get());
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(g->m_hasTitle);
  // The second graphType is unknown and does not reset the first: TABLE_TYPE gave 4, and 4
  // remains.
  EXPECT_EQ(g->m_settings.graphType, 4);
  EXPECT_EQ(g->m_settings.metaType, 0);
}

}  // namespace
}  // namespace zantrax
