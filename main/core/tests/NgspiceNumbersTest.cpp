// Numbers written for the engine must mean the same to ngspice as to our own reader:
// resistances formatted by FormatSpiceNumber go into a real deck, ngspice reports the
// resistance it took, and both must agree.
#include <gtest/gtest.h>

#include <cmath>

#include "NgspiceRun.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"

using namespace zantrax;
using zantrax::testing::NgspicePath;
using zantrax::testing::ReportedValue;
using zantrax::testing::RunNgspice;

TEST(NgspiceNumbers, FormattedResistancesMeanTheSameToTheEngine) {
  struct Ohms {
    double value;
    const char* text;  // what FormatSpiceNumber must write, where it matters
  };
  const Ohms table[] = {
      {0.5, "0.5"},
      {0.022, "22m"},
      {1, "1"},
      {4.7, "4.7"},
      {47, "47"},
      {150.5, "151"},
      {999.6, "1k"},
      {1000, "1k"},
      {1500, "1.5k"},
      {4700, "4.7k"},
      {22e3, "22k"},
      {123456, "123.46k"},
      {470e3, "470k"},
      {999999, "1Meg"},
      {1e6, "1Meg"},
      {2.2e6, "2.2Meg"},
      {4.7e6, "4.7Meg"},
      {10e6, "10Meg"},
      {333.33e6, "333.33Meg"},
      {1e9, "1G"},
      {6.8e9, "6.8G"},
      {1.5e12, "1.5T"},
      {0.0015, "1.5m"},
      {12.345, "12.3"},
  };
  std::string dir = platform::testing::TempDir();
  std::string deck = "resistances written for the engine\nV1 1 0 1\n";
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < std::size(table); ++i) {
    CString text = FormatSpiceNumber(table[i].value, false);
    EXPECT_EQ(text, table[i].text) << table[i].value;
    texts.push_back(text);
    deck += "R" + std::to_string(i + 1) + " 1 0 " + text + "\n";
  }
  deck += ".control\nset numdgt=15\nop\n";
  for (std::size_t i = 0; i < std::size(table); ++i)
    deck += "print @r" + std::to_string(i + 1) + "[resistance]\n";
  deck += "quit\n.endc\n.end\n";
  ASSERT_TRUE(platform::AtomicWriteFile(dir + "/numbers.cir", deck));

  std::string output;
  int rc = RunNgspice(dir, "numbers.cir", output);
  ASSERT_EQ(rc, 0) << "ngspice (" << NgspicePath() << ") failed:\n" << output;
  for (std::size_t i = 0; i < std::size(table); ++i) {
    SCOPED_TRACE(texts[i]);
    double meant = ValueTextToDouble(texts[i]);
    double engine = ReportedValue(output, "@r" + std::to_string(i + 1) + "[resistance]");
    ASSERT_FALSE(std::isnan(engine)) << output;
    EXPECT_NEAR(engine, meant, std::fabs(meant) * 1e-9);
    // And the text stays close to the number it was made from.
    EXPECT_NEAR(meant, table[i].value, std::fabs(table[i].value) * 5e-3);
  }
}
