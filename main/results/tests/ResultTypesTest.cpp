/*
 * Checks how a simulation type code turns into the texts a user or the engine sees: type names,
 * axis titles, index vector names, run titles and run-index suffixes. The static table and the
 * free functions are asked directly by code, while the other answers come from a result set that
 * reads its code, run index and index slots through the document it belongs to. The Result helper
 * therefore builds a whole document for a code and keeps it alive for as long as the answer is
 * being read. A result set without a document is checked too, and answers with empty texts.
 */
#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/testing/FakeServices.h"

using namespace zantrax;
using zantrax::testing::FakeAnalysis;

namespace {

using ResultTypes = ::testing::Test;

// A result set of the code in a results document with the run-index slots given.
struct Result {
  // A new document starts at a count of 0, so the Retain here makes this object its one holder and
  // the Release in the destructor destroys it.
  explicit Result(int code, int runIndex = -1, CResultAnalysis* analysis = nullptr) {
    doc = new CSimResParent(code, runIndex, 0, analysis, nullptr);
    doc->Retain();
  }
  ~Result() { doc->Release(); }
  CSimulationResult& operator*() const { return *doc->GetSimResult(); }
  CSimulationResult* operator->() const { return doc->GetSimResult(); }
  CSimResParent* doc;
};

}  // namespace

TEST_F(ResultTypes, TableHasOneRowPerCodeInOrder) {
  auto table = ResultTypeTable();
  ASSERT_EQ(table.size(), 31u);
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].code, static_cast<int>(i));
  EXPECT_EQ(table[9].typeName, "Distortion (2F1) - F2");
  EXPECT_EQ(table[23].typeName, "Monte Carlo Operating Point");
  EXPECT_EQ(table[30].typeName, "General");
  // The row number doubles as the code, so 31 is the first code past the end and -1 lies before
  // the start; both must answer null rather than a neighbouring row.
  EXPECT_EQ(FindResultType(31), nullptr);
  EXPECT_EQ(FindResultType(-1), nullptr);
}

TEST_F(ResultTypes, EngineIndexNames) {
  struct Case {
    int code;
    const char* name;
  };
  // Case matters in these names: 23 gives "index" while 15, 16 and 30 give "Index". Code 99 has no
  // table row and still gets "Index".
  const Case cases[] = {{0, "unused"},     {13, "unused"}, {17, "unused"}, {1, "Volt/Curr"},
                        {24, "Volt/Curr"}, {2, "FREQ"},    {9, "FREQ"},    {27, "FREQ"},
                        {3, "TIME"},       {20, "TIME"},   {23, "index"},  {15, "Index"},
                        {30, "Index"},     {16, "Index"},  {99, "Index"}};
  for (const Case& c : cases) EXPECT_EQ(GetIndexAxisName(c.code), c.name) << c.code;
}

TEST_F(ResultTypes, TypeNameCarriesTheRunIndex) {
  // The temporary Result lives until the end of the full expression, so its document still exists
  // during the comparison. Index 0 is a real run and is written; only -1 drops the dash and
  // number.
  EXPECT_EQ(Result(3, 2)->GetTypeName(), "Transient-2");
  EXPECT_EQ(Result(3, -1)->GetTypeName(), "Transient");
  EXPECT_EQ(Result(2, 0)->GetTypeName(), "Small Signal AC-0");
  EXPECT_EQ(Result(16)->GetTypeName(), "");
  EXPECT_EQ(Result(28)->GetTypeName(), "");
  EXPECT_EQ(Result(29)->GetTypeName(), "");
}

// A run's title in captions: the title before its first ".", the type's name, the run number;
// a network analysis is named by the analysis; another type without a name leaves its part out
// rather than leaving two dashes.
TEST_F(ResultTypes, RunTitlesLeaveOutAnEmptyTypeName) {
  // "a.b.cpr" with code 2 and run 0 is cut at the first dot to "a", then gains "Small Signal AC"
  // and "0". Codes 28 and 29 both have an empty type name, but only 28 gets a substitute.
  struct Case {
    const char* title;
    int code, run;
    const char* expected;
  } cases[] = {{"Amp.cpr", 3, 1, "Amp-Transient-1"},
               {"a.b.cpr", 2, 0, "a-Small Signal AC-0"},
               {"rc_lowpass.cpr", 28, 2, "rc_lowpass-Network Analysis-2"},
               {"rc_lowpass", 29, 1, "rc_lowpass-1"},
               {"Amp", 16, 3, "Amp-3"},
               {"Amp", 99, 3, "Amp-3"}};
  for (const Case& k : cases)
    EXPECT_EQ(zantrax::ResultRunTitle(k.title, k.code, k.run), k.expected) << k.title << k.code;
}

TEST_F(ResultTypes, AxisTitles) {
  struct Case {
    int code;
    const char* title;
  };
  // These titles are separate from the engine's index names: code 3 shows "Time" here and "TIME"
  // there, and code 13 shows "Index" here and "unused" there.
  const Case cases[] = {{0, "index"},  {2, "Frequency"}, {3, "Time"},      {13, "Index"},
                        {15, "--"},    {16, ""},         {28, ""},         {29, ""},
                        {30, "Index"}, {20, "time"},     {24, "Volt/Curr"}};
  for (const Case& c : cases) EXPECT_EQ(Result(c.code)->GetAxisTitle(), c.title) << c.code;
}

TEST_F(ResultTypes, IndexVectorNames) {
  EXPECT_EQ(Result(3)->GetIndexVectorName(), "TIME");
  EXPECT_EQ(Result(20)->GetIndexVectorName(), "time");
  EXPECT_EQ(Result(26)->GetIndexVectorName(), "time");
  EXPECT_EQ(Result(22)->GetIndexVectorName(), "freq");
  EXPECT_EQ(Result(25)->GetIndexVectorName(), "freq");
  EXPECT_EQ(Result(1)->GetIndexVectorName(), "Volt/Curr");
  EXPECT_EQ(Result(1)->GetAxisTitle(), "Volt/Curr");
}

TEST_F(ResultTypes, DCTransferIsNamedAfterItsSweptSource) {
  auto* analysis = new FakeAnalysis;
  analysis->paramTexts[4] = "vin";
  analysis->Retain();
  {
    Result dc(1, -1, analysis);
    EXPECT_EQ(dc->GetIndexVectorName(), "vin");
    EXPECT_EQ(dc->GetAxisTitle(), "vin");
    // The engine names the vector after the source only for nested results.
    EXPECT_EQ(dc->GetEngineIndexName(), "Volt/Curr");
    analysis->nestedResults = true;
    EXPECT_EQ(dc->GetEngineIndexName(), "vin");
    // With no source name the two answers part: the engine name falls back to "Volt/Curr", while
    // the index vector name stays empty.
    analysis->paramTexts[4] = "";
    EXPECT_EQ(dc->GetEngineIndexName(), "Volt/Curr");
    EXPECT_EQ(dc->GetIndexVectorName(), "");
  }
  analysis->Release();
}

TEST_F(ResultTypes, IndexSuffixes) {
  Result r(3);
  EXPECT_EQ(r->GetIndexSuffix(), "");
  EXPECT_EQ(r->GetInnerIndexSuffix(), "");
  // Slots 2,0,-1 read as two levels, giving "[2,0]"; the inner suffix leaves out the first level
  // and gives "[0]".
  r.doc->m_runIndices[0] = 2;
  r.doc->m_runIndices[1] = 0;
  EXPECT_EQ(r->GetIndexSuffix(), "[2,0]");
  EXPECT_EQ(r->GetInnerIndexSuffix(), "[0]");
  r.doc->m_runIndices[2] = 7;
  r.doc->m_runIndices[4] = 9;  // after the first -1: not read
  EXPECT_EQ(r->GetIndexSuffix(), "[2,0,7]");
  // A first slot of -1 ends the reading at once, so the 0, 7 and 9 still stored behind it do not
  // show.
  r.doc->m_runIndices[0] = -1;
  EXPECT_EQ(r->GetIndexSuffix(), "");

  // The type name comes by way of the document, so code 3 alone does not produce "Transient" here.
  CSimulationResult loose(3, nullptr, -1, 0, nullptr, nullptr);
  EXPECT_EQ(loose.GetIndexSuffix(), "");
  EXPECT_EQ(loose.GetTypeName(), "");
}
