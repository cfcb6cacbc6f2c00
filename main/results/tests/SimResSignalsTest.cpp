/*
 * Checks the functions that add signals to a result set: the x axis signal, plain result signals,
 * and magnitude and phase views built as function nodes over a leaf. Each call hands its signal
 * back through a reference argument, which stays null when nothing was made, while the result set
 * keeps the count. Signals can then be found by title and by spice name without regard to case.
 * The order of calls matters, since a result signal gets its index signal only if the axis signal
 * already exists.
 */
#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "zantrax/expressions/ExpressionContext.h"
#include "zantrax/expressions/Functions.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

using namespace zantrax;

namespace {

class SimResSignals : public ::testing::Test {
 protected:
  // The fixture holds the document by one count. Result() and the signals made in it are borrowed
  // and must not be released by a test.
  SimResSignals() : doc(new CSimResParent(2, -1, 0, nullptr, nullptr)) { doc->Retain(); }
  ~SimResSignals() override { doc->Release(); }
  CSimulationResult& Result() { return *doc->GetSimResult(); }
  CSimResParent* doc;
};

TEST_F(SimResSignals, AxisSignalIsMadeOnceAndShown) {
  TQVSignal* time = nullptr;
  FindOrCreateAxisSignal(Result(), "time", time);
  ASSERT_NE(time, nullptr);
  EXPECT_TRUE(time->isXaxis);
  EXPECT_TRUE(time->IsPrimitive);
  ASSERT_NE(time->GetExpression(), nullptr);
  EXPECT_TRUE(time->GetExpression()->IsSimulationVector());
  EXPECT_EQ(Result().m_titleMap.at("time"), time->GetId());
  EXPECT_EQ(Result().m_spiceMap.at("time"), time->GetId());
  EXPECT_EQ(Result().GetIndexSignal(), time);
  // Both settings are undone so that the second call has something to restore. Finding the
  // existing signal is not enough: it must also be an axis again and visible.
  time->isXaxis = 0;
  time->SetDisplay(false);
  TQVSignal* again = nullptr;
  FindOrCreateAxisSignal(Result(), "TIME", again);
  EXPECT_EQ(again, time);
  EXPECT_EQ(Result().GetSignalCount(), 1);
  EXPECT_TRUE(time->isXaxis);
  EXPECT_TRUE(time->display);
}

TEST_F(SimResSignals, ResultSignalsAreNamedMappedAndIndexed) {
  TQVSignal* time = nullptr;
  FindOrCreateAxisSignal(Result(), "time", time);
  TQVSignal* out = nullptr;
  // The axis signal was made first, so this one finds it and takes it as its index.
  CreateResultSignal(Result(), "v(out)", "out", "", true, false, true, out, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(Result().FindSignal("V(OUT)"), out);
  EXPECT_EQ(Result().m_spiceMap.at("out"), out->GetId());
  ASSERT_NE(out->GetExpression(), nullptr);
  EXPECT_TRUE(out->GetExpression()->IsSimulationVector());
  EXPECT_EQ(out->GetIndexSignal(), time);
  EXPECT_EQ(out->indexname, "time");
  // The single count is the result set's own. The pointer handed back adds none.
  EXPECT_EQ(out->GetRefCount(), 1);
  // A derived signal keeps the spice name of the engine-fed one in the map.
  TQVSignal* derived = nullptr;
  // The spice name is the same as for v(out). The map must go on pointing to v(out), or engine
  // samples for that name would reach the derived signal.
  CreateResultSignal(Result(), "x", "out", "2*v(out)", false, false, false, derived, nullptr);
  EXPECT_EQ(derived->GetExpression(), nullptr);
  EXPECT_EQ(Result().m_spiceMap.at("out"), out->GetId());
}

TEST_F(SimResSignals, WithoutAnIndexSignalTheIndexNameStaysEmpty) {
  TQVSignal* out = nullptr;
  CreateResultSignal(Result(), "v(out)", "out", "", false, false, true, out, nullptr);
  EXPECT_TRUE(out->indexname.empty());
  EXPECT_FALSE(out->IsComplex);
}

TEST_F(SimResSignals, PhaseViewOfACurrentInDegrees) {
  TQVSignal* mag = nullptr;
  TQVSignal* phase = nullptr;
  // Only the phase is asked for, so the magnitude pointer stays null.
  CreateMagnitudePhaseSignals(Result(), nullptr, "i(r1)", "i(r1)", "I(R1)", false, false, false,
                              true, true, true, mag, phase, nullptr);
  EXPECT_EQ(mag, nullptr);
  ASSERT_NE(phase, nullptr);
  // The title takes the letter form, i(r1) becoming IP_Deg(r1), while the text keeps the wrapper
  // form with the base name inside.
  EXPECT_EQ(phase->GetTitle(), "IP_Deg(r1)");
  EXPECT_EQ(phase->text, "PH_DEG(I(R1))");
  EXPECT_TRUE(phase->isMeter);
  EXPECT_FALSE(phase->pairedView);
  EXPECT_FALSE(phase->IsPrimitive);
  EXPECT_EQ(Result().GetSignalCount(), 1);
  auto* node = static_cast<CFunctionalExpression*>(phase->GetExpression());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetFunction()->GetName(), "Ph_deg");
  EXPECT_EQ(node->GetArgCount(), 1);
  EXPECT_EQ(static_cast<CSimulationVector*>(node->GetArg(0))->GetSpiceName(), "PH_DEG(i(r1))");

  TQVSignal* mag2 = nullptr;
  TQVSignal* phase2 = nullptr;
  // The same request again finds the phase view in place. It makes nothing and leaves both fresh
  // pointers null, so a caller must be ready for null even when the view exists.
  CreateMagnitudePhaseSignals(Result(), nullptr, "i(r1)", "i(r1)", "I(R1)", false, false, false,
                              true, true, true, mag2, phase2, nullptr);
  EXPECT_EQ(phase2, nullptr);
  EXPECT_EQ(mag2, nullptr);
  EXPECT_EQ(Result().GetSignalCount(), 1);
}

TEST_F(SimResSignals, BothViewsOverTheSignalsLeafEvaluate) {
  TQVSignal* out = nullptr;
  CreateResultSignal(Result(), "v(out)", "out", "", false, false, true, out, nullptr);
  // The sample goes into the leaf of v(out). Both views compute from it: 3 + 4j has magnitude 5,
  // about 13.98 dB, and a phase of about 0.927 radians.
  out->GetExpression()->AppendComplex(3, 4);
  TQVSignal* db = nullptr;
  TQVSignal* ph = nullptr;
  CreateMagnitudePhaseSignals(Result(), nullptr, "v(out)", "v(out)", "v(out)", true, false, true,
                              false, false, false, db, ph, nullptr);
  ASSERT_NE(db, nullptr);
  ASSERT_NE(ph, nullptr);
  EXPECT_EQ(db->GetTitle(), "VDB(out)");
  EXPECT_EQ(ph->GetTitle(), "VP(out)");
  EXPECT_TRUE(db->pairedView);
  // The view takes the very leaf of v(out) as its argument, not a copy, so samples appended there
  // reach the view.
  EXPECT_EQ(static_cast<CFunctionalExpression*>(db->GetExpression())->GetArg(0),
            out->GetExpression());
  EXPECT_NEAR(db->GetReal(0), 20 * std::log10(5.0), 1e-12);
  EXPECT_NEAR(ph->GetReal(0), std::atan2(4.0, 3.0), 1e-12);
  EXPECT_EQ(Result().FindSignal("vdb(out)"), db);
}

TEST_F(SimResSignals, AttributesComeFromTheNamesake) {
  CSimResParent* other = new CSimResParent(2, -1, 0, nullptr, nullptr);
  other->Retain();
  TQVSignal* model = nullptr;
  // This title matches the magnitude view made from v(out) below, VM(out), which is how the view
  // finds its model in the other result set.
  CreateResultSignal(*other->GetSimResult(), "VM(out)", "x", "", false, false, false, model,
                     nullptr);
  model->thickness = 5;
  TQVSignal* mag = nullptr;
  TQVSignal* ph = nullptr;
  CreateMagnitudePhaseSignals(Result(), other->GetSimResult(), "v(out)", "v(out)", "v(out)", false,
                              true, false, false, false, false, mag, ph, nullptr);
  ASSERT_NE(mag, nullptr);
  EXPECT_EQ(mag->thickness, 5);
  // Appearance is taken over, but the extremes belong to the model's samples, so the new signal
  // starts with nothing folded.
  EXPECT_EQ(mag->lastExtremeIndex, -1);
  EXPECT_EQ(FindSignalByFullTitle(Result().m_signals, "vm(OUT)"), mag);
  EXPECT_EQ(FindSignalByFullTitle(Result().m_signals, "nothing"), nullptr);
  other->Release();
}

}  // namespace
