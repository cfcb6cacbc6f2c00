// Stored result sets of old circuit files in the started control: after the control's own
// start-up its class registry makes the result sets, signals and expression records by name,
// so the results holder of a plotted-results block reads them, and the text fields of its
// graphs, and the file reads on.
#include <gtest/gtest.h>

#include <string>

#include "ControlTestSupport.h"
#include "ResultRecordWriter.h"
#include "ResultsHolderBlock.h"
#include "platform/TestSupport.h"
#include "skemora/CTextField.h"
#include "skemora/ClassRegistry.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/ModelContext.h"
#include "skemora/connectivity/CGraphDoc.h"

namespace skemora {
namespace {

using namespace legacytest;

// Reads the block with a fresh holder; the word after it must be the sentinel.
void ReadHolder(const std::string& bytes, CGraphDoc& holder) {
  platform::Archive ar(bytes, &ClassRegistry::Instance());
  holder.Serialize(ar);
  EXPECT_EQ(ar.ReadDword(), resultstest::kHolderSentinel);
  EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST(ControlLegacyResults, TheResultsHolderReadsStoredResultSetsSignalsAndVectorsByName) {
  testing::QtApp();
  setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
  auto control = testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(App().initialised);
  Context().abortOpen = false;

  // Version 93: the results object in place of the block's null reference.
  {
    FixtureWriter w;
    w.NewObject("CSimulationResult");
    WriteResultRecord(w, 93, ResultFields{});
    std::string block = resultstest::Block(93);
    block.replace(2, 2, w.Bytes());
    CGraphDoc holder;
    ReadHolder(block, holder);
    EXPECT_FALSE(Context().abortOpen);
    ASSERT_NE(holder.results, nullptr);
    EXPECT_EQ(holder.results->GetRuntimeClass().name, "CSimulationResult");
  }
  // Version 94: the object array holds a real vector and a signal.
  {
    FixtureWriter w;
    w.ar.WriteCount(2);
    w.NewObject("CRealVector");
    for (std::int32_t v : {1, 0, 2}) w.ar.WriteLong(v);
    w.ar.WriteWord(1);
    w.ar.WriteWord(0);
    w.NewObject("CDoubleArray");
    w.ar.WriteCount(2);
    w.ar.WriteDouble(0.5);
    w.ar.WriteDouble(1.5);
    WriteSignal(w, 94, SignalFields{});
    std::string block = resultstest::Block(94);
    const std::size_t count = block.size() - 4 - 2;
    block.replace(count, 2, w.Bytes());
    CGraphDoc holder;
    ReadHolder(block, holder);
    EXPECT_FALSE(Context().abortOpen);
    ASSERT_EQ(holder.objects.size(), 2u);
    EXPECT_EQ(holder.objects[0]->GetRuntimeClass().name, "CRealVector");
    EXPECT_EQ(holder.objects[1]->GetRuntimeClass().name, "TSignal");
  }
  // Version 118: the graphs' text-field lists hold text fields with their texts.
  {
    CTextField first, second;
    first.text = "Vout";
    second.text = "Gain";
    second.secondText = "dB";
    resultstest::BlockOptions o;
    o.textFields = {{{&first}, {}, {&second}}};
    CGraphDoc holder;
    ReadHolder(resultstest::Block(118, o), holder);
    EXPECT_FALSE(Context().abortOpen);
    ASSERT_EQ(holder.textFields[0].size(), 1u);
    ASSERT_EQ(holder.textFields[2].size(), 1u);
    EXPECT_EQ(holder.textFields[0][0]->text, "Vout");
    EXPECT_EQ(holder.textFields[2][0]->text, "Gain");
    EXPECT_EQ(holder.textFields[2][0]->secondText, "dB");
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
  Context().currentDocument = nullptr;
}

}  // namespace
}  // namespace skemora
