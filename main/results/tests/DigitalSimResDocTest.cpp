// The digital results document and the project's digital template.
#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/testing/FakeServices.h"

using namespace zantrax;
using namespace zantrax::testing;

namespace {

// Checks how a digital results document lists, finds, renames and drops its signals, and how the
// project's template saves and gives back their look. The fixture puts a fake application in the
// shared context and ties project, template and simulation interface together before the document
// gets its project. Most tests then add signals through the document and read back the list, the
// graph fake's records and the template. A derived fixture adds a helper for signals that carry a
// chosen place in the template.
class DigitalDoc : public ::testing::Test {
 protected:
  // The members are built before this body runs, so doc and tmpl are constructed before the
  // context names this app. SetProject comes last, when the project already has its template and
  // simulation interface.
  DigitalDoc() {
    ResultsContext::Get().app = &app;
    project.digitalTemplate = &tmpl;
    project.simIF = &simIF;
    simIF.project = &project;
    doc.SetProject(&project);
  }
  // The context outlives the fixture, so its pointer is cleared before app is destroyed. This body
  // runs ahead of the member destructors, so doc and tmpl go with no application set.
  ~DigitalDoc() override { ResultsContext::Get().app = nullptr; }

  FakeApp app;
  FakeProject project;
  FakeSimIF simIF;
  CDigSimResTemplate tmpl;
  // Outlives the document that lists it.
  FakeGraphDoc graph;
  // Declared last and so destroyed first, while the project and template are still there.
  CDigitalSimResDoc doc;
};

TEST_F(DigitalDoc, NewDocumentAndTemplateSettings) {
  EXPECT_EQ(doc.m_colors, app.digitalColors);
  EXPECT_EQ(doc.m_backgroundColor, 16777215u);
  EXPECT_DOUBLE_EQ(doc.m_timeStep.GetDouble(), 2e-8);
  EXPECT_EQ(doc.m_runIndexSlot, -1);
  EXPECT_EQ(doc.m_flag1, 1);
  EXPECT_EQ(doc.m_flag4, 0);
  // A font slot starts unset here, while the template starts with the application's fonts.
  // SaveFrom leaves the template's font in place for a slot that is unset.
  EXPECT_FALSE(doc.m_fonts[0].has_value());
  EXPECT_EQ(tmpl.m_fonts, app.digitalFonts);
  EXPECT_EQ(tmpl.m_colors, app.digitalColors);
  EXPECT_DOUBLE_EQ(tmpl.m_timeStep.GetDouble(), 2e-8);
  for (int slot : tmpl.m_runIndices) EXPECT_EQ(slot, -1);
}

TEST_F(DigitalDoc, FindSignalByTitleOrVoltageName) {
  TDigitalSignal* out = doc.AddSignal("out", 1, false, -1, true);
  // The title is "out": the v() around a name and the case of its letters do not count in the
  // look-up.
  EXPECT_EQ(doc.FindSignal("V(Out)"), out);
  EXPECT_EQ(doc.FindSignal("OUT"), out);
  EXPECT_EQ(doc.FindSignal("in"), nullptr);
  // A second title differing in case only is not found by AddSignal's look-up either.
  auto* twin = new TDigitalSignal;
  twin->SetTitle("OUT");
  // AddExistingSignal does not look for an equal title, so the list now holds both "out" and
  // "OUT".
  doc.AddExistingSignal(twin);
  // With two matches the look-up gives neither of them and warns, quoting the name as it was asked
  // for. The single message below also shows that the earlier look-ups, the failed one included,
  // were silent.
  EXPECT_EQ(doc.FindSignal("out"), nullptr);
  auto& messages = platform::testing::Messages();
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.Last().text,
            "There may be two signals with the same name 'out'.  This may cause problems.  Look "
            "at markers and probes and  sources for duplicate names and change the names of the "
            "markers if possible.");
  EXPECT_EQ(messages.Last().caption, "Warning");
}

TEST_F(DigitalDoc, AddSignalAtIndexAndExistingNames) {
  doc.AddGraphDoc(&graph);
  // The arguments are name, width, code model flag, list index (-1 appends) and whether the signal
  // is shown. Index 5 in an empty list fills places 0 to 4 with null, so code that walks the list
  // must expect null entries.
  TDigitalSignal* s = doc.AddSignal("clk[2]", 1, true, 5, false);
  ASSERT_EQ(doc.GetSignalCount(), 6);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(doc.GetSignal(k), nullptr);
  EXPECT_EQ(doc.GetSignal(5), s);
  EXPECT_EQ(s->GetId(), 5);
  // The bracketed part is cut from the name before it becomes the title.
  EXPECT_EQ(s->GetTitle(), "clk");
  EXPECT_EQ(s->m_startValue, -2);
  EXPECT_TRUE(s->m_fromCodeModel);
  EXPECT_EQ(s->display, 0);
  EXPECT_EQ(s->GetDoc(), &doc);
  EXPECT_EQ(s->GetRefCount(), 1);
  EXPECT_EQ(s->m_busForm, 0);
  // A listed graph is told of the new signal even though the signal is hidden.
  EXPECT_EQ(graph.addedDigital, std::vector<TDigitalSignal*>{s});
  // A name already in the list gives back the existing signal and ignores the other arguments: the
  // width stays 1 although 8 is asked for.
  EXPECT_EQ(doc.AddSignal("CLK", 8, false, -1, true), s);
  EXPECT_EQ(s->m_width, 1);
  EXPECT_EQ(doc.GetSignalCount(), 6);
}

TEST_F(DigitalDoc, WidthDecidesBusFormOverTheTemplate) {
  auto* saved = new TDigitalSignal;
  saved->SetTitle("data");
  // The saved form contradicts the width asked for below. Only the colour is to come from the
  // template; width 8 gives bus form 1.
  saved->m_busForm = 0;
  saved->color = Rgb(9, 9, 9);
  saved->m_width = 2;
  CDigitalSimResDoc source;
  source.AddExistingSignal(saved);
  tmpl.SaveFrom(source);
  TDigitalSignal* s = doc.AddSignal("data", 8, false, -1, true);
  EXPECT_EQ(s->m_busForm, 1);
  EXPECT_EQ(s->m_width, 8);
  EXPECT_EQ(s->color, Rgb(9, 9, 9));
  EXPECT_EQ(doc.AddSignal("bit", 1, false, -1, true)->m_busForm, 0);
}

TEST_F(DigitalDoc, ColoursFromThePaletteThenByCount) {
  const auto& colors = CoreContext::Get().plotColors;
  // The first plot colour (yellow) is too near the white background, so the contrasting colour
  // is drawn at random: a fixed draw makes it the same for the document and for the check.
  CoreContext::Get().random = [] { return 40; };
  std::vector<TDigitalSignal*> shown;
  for (int k = 0; k < 16; ++k)
    shown.push_back(doc.AddSignal(CString("s") + std::to_string(k), 1, false, -1, true));
  for (int k = 0; k < 16; ++k)
    EXPECT_EQ(shown[static_cast<std::size_t>(k)]->color, colors[static_cast<std::size_t>(k)]);
  doc.AddSignal("hidden", 1, false, -1, false);
  TDigitalSignal* extra = doc.AddSignal("extra", 1, false, -1, true);
  // The last signal of the list when the colour was picked was "hidden", after 16 shown ones.
  EXPECT_EQ(extra->color, PickContrastingColor(app.background, 16));
  // The signal "extra" stands at index 17, but "hidden" at index 16 is not counted, which leaves
  // 16.
  EXPECT_EQ(doc.CountShownBefore(extra), 16);
  EXPECT_EQ(doc.CountShownBefore(nullptr), -1);
}

TEST_F(DigitalDoc, RenameChangesEveryMatchingFullTitle) {
  TDigitalSignal* a = doc.AddSignal("clk", 1, false, -1, true);
  auto* b = new TDigitalSignal;
  b->SetTitle("CLK");
  doc.AddExistingSignal(b);
  TDigitalSignal* other = doc.AddSignal("data", 1, false, -1, true);
  // FindSignal would give null for these two equal titles; the rename reaches both, and sets their
  // reference names too.
  doc.RenameSignal("clk", "clock");
  EXPECT_EQ(a->GetTitle(), "clock");
  EXPECT_EQ(a->m_refName, "clock");
  EXPECT_EQ(b->GetTitle(), "clock");
  EXPECT_EQ(b->m_refName, "clock");
  EXPECT_EQ(other->GetTitle(), "data");
}

TEST_F(DigitalDoc, DeleteTellsGraphsAndClearsReferenceNames) {
  doc.AddGraphDoc(&graph);
  TDigitalSignal* a = doc.AddSignal("a", 1, false, -1, true);
  TDigitalSignal* u1 = doc.AddSignal("u1", 1, false, -1, true);
  TDigitalSignal* b = doc.AddSignal("b", 1, false, -1, true);
  a->m_refName = "U1";
  u1->m_refName = "u1";
  b->m_refName = "U2";
  // Saved after the reference names are set and before the deletion, so the template's copies hold
  // names for DeleteSignal to clear.
  tmpl.SaveFrom(doc);
  ASSERT_EQ(tmpl.GetSignalCount(), 3);
  doc.DeleteSignal("U1");
  // The test holds no count of its own on u1, so from here on only its pointer value is compared.
  EXPECT_EQ(graph.removedDigital, std::vector<TDigitalSignal*>{u1});
  ASSERT_EQ(doc.GetSignalCount(), 2);
  EXPECT_EQ(doc.GetSignal(1), b);
  // The signals behind the deleted one move up and take new ids: b goes from 2 to 1.
  EXPECT_EQ(b->GetId(), 1);
  EXPECT_EQ(a->m_refName, "");
  EXPECT_EQ(b->m_refName, "U2");
  EXPECT_EQ(tmpl.GetSignal(0)->m_refName, "");
  // The template keeps its copy of the deleted signal and loses only the reference name, which is
  // matched without regard to case.
  EXPECT_EQ(tmpl.GetSignal(1)->m_refName, "");
  EXPECT_EQ(tmpl.GetSignal(2)->m_refName, "U2");
  EXPECT_EQ(doc.FindMappedSignal("u1"), nullptr);
  doc.DeleteSignal("nothing");
  EXPECT_EQ(doc.GetSignalCount(), 2);
}

TEST_F(DigitalDoc, RemoveLeavesGraphsAlone) {
  doc.AddGraphDoc(&graph);
  doc.AddSignal("a", 1, false, -1, true);
  doc.AddSignal("b", 1, false, -1, true);
  TDigitalSignal* c = doc.AddSignal("c", 1, false, -1, true);
  // The list closes up and the name mapping goes as with DeleteSignal, but no graph is told.
  doc.RemoveSignal("B");
  EXPECT_TRUE(graph.removedDigital.empty());
  ASSERT_EQ(doc.GetSignalCount(), 2);
  EXPECT_EQ(doc.GetSignal(1), c);
  EXPECT_EQ(c->GetId(), 1);
  EXPECT_EQ(doc.FindMappedSignal("b"), nullptr);
}

TEST_F(DigitalDoc, BusFormsFollowTheSchematicParts) {
  ResultPart bus{.name = "U4", .nodes = {"a", "b", "c", "d"}};
  ResultPart bit{.name = "U1", .nodes = {"a"}};
  ResultPart port{.name = "P1", .nodes = {"a", "b"}, .isDigitalPort = true};
  project.parts = {bus, bit, port};
  TDigitalSignal* s4 = doc.AddSignal("u4", 1, false, -1, true);
  TDigitalSignal* s1 = doc.AddSignal("u1", 4, false, -1, true);
  TDigitalSignal* p = doc.AddSignal("p1", 1, false, -1, true);
  // The node count of the part with the signal's name decides: four nodes make u4 a bus, and one
  // node makes u1 a single line although it was added with width 4. The port keeps form 0 with its
  // two nodes.
  doc.UpdateBusForms();
  EXPECT_EQ(s4->m_busForm, 1);
  EXPECT_EQ(s1->m_busForm, 0);
  EXPECT_EQ(p->m_busForm, 0);
}

TEST_F(DigitalDoc, GraphsNamesWindowsAndDisplayTime) {
  CSimResParent* parent = new CSimResParent(3, -1, 0, nullptr, &simIF);
  parent->Retain();
  parent->m_runIndex = 4;
  parent->SetDigitalDoc(new CDigitalSimResDoc);
  auto* digital = parent->m_digitalDoc->AsDigitalSimResDoc();
  ASSERT_NE(digital, nullptr);
  EXPECT_EQ(digital->GetParent(), parent);
  digital->SetProject(&project);
  digital->m_name = "Transient 1";
  FakeGraphDoc first, second;
  int window = 0;
  second.graphWindow = &window;
  second.tableWindow = &window;
  digital->AddGraphDoc(&first);
  digital->AddGraphDoc(&second);
  digital->AddGraphDoc(&second);
  EXPECT_TRUE(digital->HasGraphDoc(&first));
  EXPECT_EQ(first.resultsDocName, "Transient 1");
  EXPECT_EQ(first.doc, parent);
  // Only the second graph was given windows, so the search goes past the first one.
  EXPECT_EQ(digital->GetGraphWindow(), &window);
  EXPECT_EQ(digital->GetTableWindow(), &window);
  // The document has no run index of its own here: the 4 comes from its parent, and without a
  // parent the answer is -1, as the last check shows.
  EXPECT_EQ(digital->GetRunIndex(), 4);
  project.graphs = {&first, &second};
  digital->m_displayTime = 3e-6;
  digital->PushDisplayTime();
  EXPECT_EQ(first.displayTimes, std::vector<double>{3e-6});
  // This graph was added to the document twice and still gets the time once.
  EXPECT_EQ(second.displayTimes, std::vector<double>{3e-6});
  first.SetSimResParent(nullptr);
  parent->Release();
  EXPECT_EQ(doc.GetRunIndex(), -1);
}

TEST_F(DigitalDoc, DestructionResetsAndUnlinksTheParent) {
  CSimResParent* parent = new CSimResParent(3, -1, 0, nullptr, &simIF);
  parent->Retain();
  parent->m_runIndices.fill(2);
  auto* digital = new CDigitalSimResDoc;
  parent->SetDigitalDoc(digital);
  TDigitalSignal* s = digital->AddSignal("q", 1, false, -1, true);
  // A new signal takes over the run indices of the parent document.
  EXPECT_EQ(s->runIndices[0], 2);
  // This count keeps the signal alive after its document is deleted, so its cleared document
  // pointer and remaining count can be read.
  s->Retain();
  FakeGraphDoc view;
  digital->AddGraphDoc(&view);
  // Deleting the digital document directly must also empty the parent's pointer to it; otherwise
  // the parent would keep a dangling one.
  delete digital;
  EXPECT_EQ(parent->m_digitalDoc, nullptr);
  for (int slot : parent->m_runIndices) EXPECT_EQ(slot, -1);
  EXPECT_EQ(s->GetDoc(), nullptr);
  EXPECT_EQ(s->GetRefCount(), 1);
  EXPECT_EQ(view.digitalDetachCalls, 1);
  s->Release();
  view.SetSimResParent(nullptr);
  parent->Release();
}

class DigitalTemplate : public DigitalDoc {
 protected:
  TDigitalSignal* Add(const char* name, bool shown, int templateIndex) {
    TDigitalSignal* s = doc.AddSignal(name, 1, false, -1, shown);
    // Set after AddSignal, as that takes no template index; -1 leaves the place open.
    s->m_templateIndex = templateIndex;
    return s;
  }
};

TEST_F(DigitalTemplate, SaveFromPlacesByIndexAndSurvivesRepeats) {
  Add("a", true, -1);
  Add("b", true, 2);
  Add("c", false, -1);
  doc.m_displayBlock = {1, 2, 3, 4};
  doc.m_fonts[1] = FontDescription{"Narrow", -9, 400, false};
  doc.m_timeStep.SetReal(1e-9);
  tmpl.SaveFrom(doc);
  // The second save replaces the first: there are still five places, and each copy has one count.
  tmpl.SaveFrom(doc);
  // Signal b asks for place 2 and leaves 0 and 1 null. Signals a and c have no place, so they
  // follow in document order at 3 and 4, hidden or not.
  ASSERT_EQ(tmpl.GetSignalCount(), 5);
  EXPECT_EQ(tmpl.GetSignal(0), nullptr);
  EXPECT_EQ(tmpl.GetSignal(1), nullptr);
  EXPECT_EQ(tmpl.GetSignal(2)->GetTitle(), "b");
  EXPECT_EQ(tmpl.GetSignal(3)->GetTitle(), "a");
  EXPECT_EQ(tmpl.GetSignal(4)->GetTitle(), "c");
  for (int k = 2; k < 5; ++k) EXPECT_EQ(tmpl.GetSignal(k)->GetRefCount(), 1);
  EXPECT_EQ(tmpl.m_displayBlock, doc.m_displayBlock);
  EXPECT_EQ(tmpl.m_fonts[1].face, "Narrow");
  EXPECT_EQ(tmpl.m_fonts[0], app.digitalFonts[0]);
  EXPECT_DOUBLE_EQ(tmpl.m_timeStep.GetDouble(), 1e-9);
  EXPECT_EQ(tmpl.FindSignal("B"), tmpl.GetSignal(2));
}

TEST_F(DigitalTemplate, SaveFromProjectByMode) {
  CSimResParent* parent = new CSimResParent(3, -1, 0, nullptr, &simIF);
  parent->Retain();
  auto* digital = new CDigitalSimResDoc;
  parent->SetDigitalDoc(digital);
  project.latestTransient = parent->GetSimResult();
  FakeGraphDoc view;
  digital->AddGraphDoc(&view);
  TDigitalSignal* shown = digital->AddSignal("a", 1, false, -1, true);
  shown->m_templateIndex = 1;
  TDigitalSignal* hidden = digital->AddSignal("b", 1, false, -1, false);
  hidden->m_templateIndex = 0;
  simIF.mode = 2;
  tmpl.SaveFromProject(project);
  // In this mode nothing is saved and the hidden signal keeps its template index.
  EXPECT_EQ(tmpl.GetSignalCount(), 0);
  EXPECT_EQ(hidden->m_templateIndex, 0);
  simIF.mode = 0;
  tmpl.SaveFromProject(project);
  // The hidden signal gives up place 0 before the save. Shown a keeps place 1, b is put behind it
  // at 2, and place 0 stays null, which makes three.
  EXPECT_EQ(hidden->m_templateIndex, -1);
  EXPECT_EQ(view.hiddenDigital, std::vector<TDigitalSignal*>{hidden});
  ASSERT_EQ(tmpl.GetSignalCount(), 3);
  EXPECT_EQ(tmpl.GetSignal(1)->GetTitle(), "a");
  EXPECT_EQ(tmpl.GetSignal(2)->GetTitle(), "b");
  view.SetSimResParent(nullptr);
  parent->Release();
}

TEST_F(DigitalTemplate, MergeFromAGraph) {
  Add("a", true, -1);
  tmpl.SaveFrom(doc);
  TDigitalSignal fromGraph, newShown, newHidden;
  fromGraph.SetTitle("A");
  fromGraph.color = Rgb(1, 1, 1);
  fromGraph.m_inverted = 1;
  newShown.SetTitle("n");
  newHidden.SetTitle("h");
  newHidden.display = 0;
  FakeGraphDoc view;
  view.digitalSignals = {&fromGraph, &newShown, &newHidden};
  // A title that matches without regard to case updates the entry in place, a new shown signal is
  // appended, and a new hidden one is left out.
  tmpl.MergeFrom(view);
  ASSERT_EQ(tmpl.GetSignalCount(), 2);
  EXPECT_EQ(tmpl.GetSignal(0)->color, Rgb(1, 1, 1));
  EXPECT_EQ(tmpl.GetSignal(0)->m_inverted, 1);
  EXPECT_EQ(tmpl.GetSignal(1)->GetTitle(), "n");
  EXPECT_EQ(tmpl.GetSignal(1)->GetRefCount(), 1);
}

}  // namespace
