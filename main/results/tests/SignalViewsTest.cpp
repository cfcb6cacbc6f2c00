/*
 * Checks how the name of a signal is taken apart into the quantity it shows and the view it shows
 * it in, such as magnitude or phase. The first three tests run tables of names against the
 * expected text, with the input printed on failure to identify the row. The last test is about
 * lifetime: it destroys a result set while one of its signals is still held and checks that the
 * signal forgets it.
 */
#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/testing/FakeServices.h"

using namespace zantrax;

TEST(SignalViews, BaseNames) {
  struct Case {
    const char* title;
    const char* base;
  };
  // A view can be a wrapper, as in mag(v(out)), or letters after the v or i, as in vm(out). Both
  // lead to v(out) in lower case. A run suffix inside the wrapper stays, and a leading minus
  // leaves the name as it is.
  const Case cases[] = {{"mag(v(out))", "v(out)"}, {"vm(out)", "v(out)"},
                        {"MAG(V(OUT))", "v(out)"}, {"db(v(3)[2])", "v(3)[2]"},
                        {"vp(2)", "v(2)"},         {"ph(v(2))", "v(2)"},
                        {"PH(V(2))", "v(2)"},      {"-i(r1)", "-i(r1)"},
                        {"ip_deg(r1)", "i(r1)"},   {"vdb(out)", "v(out)"},
                        {"ii(r1)", "i(r1)"},       {"imag(v(1))", "v(1)"},
                        {"re(i(vin))", "i(vin)"},  {"v(out)", "v(out)"},
                        {"TIME", "time"},          {"", ""}};
  for (const Case& c : cases) {
    TQVSignal s(c.title, c.title);
    EXPECT_EQ(s.GetBaseName(), c.base) << c.title;
  }
}

TEST(SignalViews, SplitViewName) {
  struct Case {
    const char* name;
    const char* base;
    const char* view;
  };
  // Unlike the base name, both parts come back in upper case. The cut-off name db( still yields
  // its view, with an empty base.
  const Case cases[] = {
      {"ph_deg(i(r1))", "I(R1)", "PH_DEG"}, {"mag(v(1))", "V(1)", "MAG"}, {"v(1)", "V(1)", ""},
      {"ph(v(2))", "V(2)", "PH"},           {"Re(v(a))", "V(A)", "RE"},   {"db(", "", "DB"}};
  for (const Case& c : cases) {
    CString base;
    CString view;
    TQVSignal::SplitViewName(c.name, base, view);
    EXPECT_EQ(base, c.base) << c.name;
    EXPECT_EQ(view, c.view) << c.name;
  }
}

// The view of an expression text, the canonical title and the node name, one table.
TEST(SignalViews, ViewCanonicalAndNodeNames) {
  // The enum is unscoped, so the failure message can print the operation as a number: 0 for View,
  // 1 for Canonical, 2 for Node.
  enum Op { View, Canonical, Node };
  struct Case {
    Op op;
    const char* name;
    const char* expected;
  };
  // Letter forms give the view in its wrapper name, so vp_deg(2) becomes ph_deg and ii(r1) becomes
  // imag. The canonical title goes to lower case and loses the run suffix but keeps vm(out) as
  // written. The node name drops view, letters and suffix alike.
  const Case cases[] = {{View, "db(v(out))", "db"},
                        {View, "vp_deg(2)", "ph_deg"},
                        {View, "v(out)", ""},
                        {View, "-i(r1)", ""},
                        {View, "IMAG(v(1))", "imag"},
                        {View, "ii(r1)", "imag"},
                        {View, "", ""},
                        {Canonical, "MAG(V(1)[2])", "mag(v(1))"},
                        {Canonical, "v(1)[3]", "v(1)"},
                        {Canonical, "vm(out)", "vm(out)"},
                        {Canonical, "ph_deg(i(r1))", "ph_deg(i(r1))"},
                        {Node, "v(out)", "out"},
                        {Node, "i(r1)", "r1"},
                        {Node, "v(out)[2]", "out"},
                        {Node, "vdb(x)", "x"},
                        {Node, "mag(v(n1))", "n1"},
                        {Node, "ip_deg(q1)", "q1"},
                        {Node, "time", "time"}};
  for (const Case& c : cases) {
    TQVSignal s(c.name, c.name);
    // The expression text is set along with the title, so every operation in the table works from
    // the same name.
    s.text = c.name;
    const CString got = c.op == View        ? s.GetComplexViewName()
                        : c.op == Canonical ? s.GetCanonicalTitle()
                                            : s.GetNodeName();
    EXPECT_EQ(got, c.expected) << c.op << " " << c.name;
  }
}

TEST(SignalViews, ASignalThatOutlivesItsResultSetKeepsNoLinkToIt) {
  auto* doc = new CSimResParent(3, 0, 0, nullptr, nullptr);
  doc->Retain();
  CSimulationResult* result = doc->GetSimResult();
  // This count must be taken before the document is released, or the result set would go with it.
  result->Retain();  // the result set goes on its own, after the document
  doc->Release();
  TQVSignal* s = result->FindOrCreateSignal("v(out)", "", 0, true, false, 0);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->GetExpression(), nullptr);
  EXPECT_EQ(s->GetExpression()->GetOwnerResult(), result);
  s->Retain();  // a graph keeps it
  // This gives back the last count, and the result set is destroyed while the signal lives on.
  // Both the signal and its leaf point back to it, and both links must be cleared or they would
  // dangle.
  result->Release();
  EXPECT_EQ(s->GetResult(), nullptr);
  EXPECT_EQ(s->GetExpression()->GetOwnerResult(), nullptr);
  s->Release();
}
