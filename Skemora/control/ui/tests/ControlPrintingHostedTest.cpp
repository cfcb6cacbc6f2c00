// Printing verbs of the built control library as a host calls them: the start-up installs the
// real printer look-ups, so "GetPrinterInfo" names this machine's default printer's driver, or
// says there is none.
#include <gtest/gtest.h>

#include <QPrinterInfo>

#include "HostedControlSupport.h"
#include "platform/TestSupport.h"

namespace skemora::testing {
namespace {

using platform::testing::Messages;

TEST_F(HostedLibraryTest, GetPrinterInfoNamesTheDefaultPrintersDriverOrItsAbsence) {
  ProgIdControl control;
  Messages().Clear();
  ASSERT_TRUE(control.Call("DoPrintOperations", std::string("GetPrinterInfo")).ok());
  if (QPrinterInfo::defaultPrinterName().isEmpty()) {
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"You have no default printer"});
  } else {
    ASSERT_EQ(Messages().Texts().size(), 1u);
    EXPECT_EQ(Messages().Texts().front().rfind("Driver name: ", 0), 0u);
    EXPECT_NE(Messages().Texts().front().find("\nOS "), std::string::npos);
  }
  // An unknown verb does nothing.
  Messages().Clear();
  ASSERT_TRUE(control.Call("DoPrintOperations", std::string("nothing")).ok());
  EXPECT_TRUE(Messages().Texts().empty());
}

}  // namespace
}  // namespace skemora::testing
