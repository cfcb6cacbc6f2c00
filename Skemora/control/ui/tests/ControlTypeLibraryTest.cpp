// The control's type library as a host asks for it: the built library registered by its own
// DllRegisterServer, the control created by its ProgID, then the registration taken back.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "HostedControlSupport.h"
#include "common/SkemoraDispatch.h"
#include "platform/automation/Control.h"
#include "platform/automation/Hosting.h"

namespace skemora {
namespace {

namespace sd = common::skemora_dispatch;
using platform::automation::TypeLibraryDescription;
using testing::HostedLibraryTest;
using testing::ProgIdControl;

class ControlTypeLibraryTest : public HostedLibraryTest {};

TEST_F(ControlTypeLibraryTest, TheRegisteredLibraryDescribesTheControlUntilItIsUnregistered) {
  ProgIdControl control;
  ASSERT_NE(control.widget(), nullptr);
  platform::automation::Control& c = *control.get();
  EXPECT_EQ(c.GetTypeInfoCount(), 1u);

  TypeLibraryDescription library;
  // The library has one locale, which any caller's gets.
  ASSERT_EQ(c.GetTypeLib(1031, library), platform::automation::S_OK);
  EXPECT_EQ(library.id, platform::automation::Guid::Of("{3D7A51C2-8E04-4B6F-9A13-5C2E8F71B046}"));
  EXPECT_EQ(library.majorVersion, 1);
  EXPECT_EQ(library.minorVersion, 0);
  EXPECT_EQ(library.locale, 1033u);
  EXPECT_EQ(library.helpString, "skemora_test ActiveX Control module");
  EXPECT_EQ(library.helpFile, "Zantrax5.hlp");
  EXPECT_EQ(std::filesystem::canonical(library.path),
            std::filesystem::canonical(SKEMORA_TEST_LIBRARY));
  EXPECT_EQ(library.methods.size(), sd::DeclaredSignatures().size());
  const std::set<platform::automation::DispId> events(library.events.begin(), library.events.end());
  EXPECT_EQ(events.size(), 69u);
  EXPECT_EQ(events.count(36), 0u);

  auto lib = platform::automation::ControlLibrary::Open(
      std::filesystem::canonical(SKEMORA_TEST_LIBRARY).string());
  ASSERT_TRUE(lib);
  ASSERT_EQ(lib->UnregisterServer(), platform::automation::S_OK);
  TypeLibraryDescription after;
  EXPECT_EQ(c.GetTypeLib(1033, after), platform::automation::TYPE_E_LIBNOTREGISTERED);
  EXPECT_TRUE(after.path.empty());
  EXPECT_TRUE(after.methods.empty());
}

}  // namespace
}  // namespace skemora
