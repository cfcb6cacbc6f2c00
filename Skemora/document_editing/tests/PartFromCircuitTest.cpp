// The file name test of the part-from-circuit commands.
#include <gtest/gtest.h>

#include "skemora/PartFromCircuit.h"

namespace skemora {
namespace {

TEST(HasFileExtension, OnlyADotInTheFileNameCounts) {
  struct Case {
    const char* path;
    bool has;
  };
  const Case cases[] = {{"a.b\\c", false}, {"a\\c.ckt", true}, {".x", false},
                        {"div", false},    {"div.sch", true},  {"/tmp/x.y/div", false},
                        {"/tmp/div.sch", true}};
  for (const Case& c : cases) EXPECT_EQ(HasFileExtension(c.path), c.has) << c.path;
}

}  // namespace
}  // namespace skemora
