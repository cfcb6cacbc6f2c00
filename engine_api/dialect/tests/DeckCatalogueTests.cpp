// Every deck of the dialect catalogue (tests/data/decks: each form the program writes, with the
// forms that leave ngspice unusable) translated and run through ngspice: none may reach a state
// ngspice cannot recover from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "NgspiceBatch.h"
#include "platform/TestSupport.h"
#include "xspice/dialect/Dialect.h"

using namespace xspice::dialect;

namespace {

namespace fs = std::filesystem;

TEST(DialectCatalogue, NoDeckLeavesNgspiceUnusable) {
  const fs::path dir = platform::testing::DataPath("decks");
  ASSERT_TRUE(fs::is_directory(dir));
  std::map<std::string, std::string> files;  // stimulus and library files the decks name
  std::vector<fs::path> decks;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() == ".cir")
      decks.push_back(e.path());
    else {
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      files[name] = ss.str();
    }
  }
  std::sort(decks.begin(), decks.end());
  ASSERT_GT(decks.size(), 400u);
  int ran = 0;
  for (const fs::path& p : decks) {
    const std::string name = p.filename().string();
    if (name.rfind("OPA", 0) == 0) continue;  // minutes of gmin stepping, nothing to translate
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    const Translation t = TranslateText(ss.str(), Options{});
    // Open-ended runs go on until the program stops them; here they are left out.
    Translation bounded = t;
    bounded.runs.clear();
    for (const xspice::dialect::Run& r : t.runs) {
      bool open = r.family == Family::LargeAC;
      for (const xspice::dialect::Step& s : r.steps) {
        // Open-ended or very long transients (instrument runs the program stops).
        double tstop = 0;
        std::istringstream w(s.command);
        std::string kw, a, b;
        w >> kw >> a >> b;
        if (kw == "tran" && ReadNumber(b, &tstop) && tstop > 1.0) open = true;
      }
      if (!open) bounded.runs.push_back(r);
    }
    const dialect_test::BatchResult r =
        dialect_test::RunBatch(t.lines, dialect_test::PlanCommands(bounded, {}), files);
    EXPECT_EQ(r.output.find("fatal error in ngspice"), std::string::npos) << name << "\n"
                                                                          << r.output;
    EXPECT_EQ(r.output.find("cannot recover"), std::string::npos) << name;
    EXPECT_EQ(r.output.find("Undefined parameter"), std::string::npos) << name << "\n" << r.output;
    ++ran;
  }
  EXPECT_GT(ran, 400);
}

}  // namespace
