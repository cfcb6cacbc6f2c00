// The built library as a host meets it: registration, creation by ProgID, calls and events
// across the boundary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ControlTestSupport.h"
#include "HostedControlSupport.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/automation/Hosting.h"
#include "platform/automation/TypedCall.h"
#include "skemora/ControlProfile.h"

namespace skemora {
namespace {

namespace sd = common::skemora_dispatch;
using namespace platform::automation;
using testing::QtApp;
using testing::RecordingHost;

// The canonical form resolves links and relative parts, and throws when the file is missing. The
// registry entries are compared with this exact text.
std::string LibraryPath() { return std::filesystem::canonical(SKEMORA_TEST_LIBRARY).string(); }

// Library reports a failed open with EXPECT, because ASSERT cannot be used in a function that
// returns a value. Each caller therefore has to check the pointer before using it.
class ControlLibraryTest : public testing::HostedLibraryTest {
 protected:
  std::shared_ptr<ControlLibrary> Library() {
    std::string error;
    auto lib = ControlLibrary::Open(LibraryPath(), &error);
    EXPECT_TRUE(lib) << error;
    return lib;
  }
};

TEST_F(ControlLibraryTest, RegistrationRecordsTheControlAndItsPageAgainstTheLibrary) {
  auto lib = Library();
  ASSERT_TRUE(lib);
  ASSERT_EQ(lib->RegisterServer(), S_OK);

  const platform::automation::ClassRegistry registry;
  const auto control = registry.Find(Guid::Of("{9A05D3E6-2C71-4F8B-A46D-E3B19C7F5028}"));
  ASSERT_TRUE(control);
  EXPECT_EQ(control->progId, "SKEMORA_TEST.skemora_testCtrl.1");
  EXPECT_EQ(control->typeName, "skemora_test Control");
  EXPECT_EQ(control->libraryPath, LibraryPath());
  EXPECT_EQ(control->typeLibrary, Guid::Of("{3D7A51C2-8E04-4B6F-9A13-5C2E8F71B046}"));
  const auto page = registry.Find(Guid::Of("{E6B83F21-7D4C-4051-9C2A-84F1E07B3D69}"));
  ASSERT_TRUE(page);
  // The page's names end in "tes" where the control's end in "test". Creation by ProgID below
  // relies on the same spelling.
  EXPECT_EQ(page->progId, "SKEMORA_TES.skemora_tesPropPage.1");
  EXPECT_EQ(page->typeName, "skemora_test Property Page");
  EXPECT_EQ(page->libraryPath, LibraryPath());
  EXPECT_EQ(registry.ClassOf("SKEMORA_TEST.skemora_testCtrl.1"), control->clsid);
  EXPECT_EQ(registry.ClassOf("SKEMORA_TES.skemora_tesPropPage.1"), page->clsid);
  const auto typeLib = registry.FindTypeLibrary(sd::kTypeLibraryId, 1, 0);
  ASSERT_TRUE(typeLib);
  EXPECT_EQ(typeLib->helpFile, "Zantrax5.hlp");

  // One call has to take back everything registration recorded: both classes, both ProgIDs and the
  // type library. The registry object made earlier is asked again and must see them gone.
  ASSERT_EQ(lib->UnregisterServer(), S_OK);
  EXPECT_FALSE(registry.Find(control->clsid));
  EXPECT_FALSE(registry.Find(page->clsid));
  EXPECT_FALSE(registry.ClassOf("SKEMORA_TEST.skemora_testCtrl.1"));
  EXPECT_FALSE(registry.ClassOf("SKEMORA_TES.skemora_tesPropPage.1"));
  EXPECT_FALSE(registry.FindTypeLibrary(sd::kTypeLibraryId, 1, 0));
}

TEST_F(ControlLibraryTest, ATypeLibraryThatCannotBeRegisteredFailsWithItsCodeAndRegistersNoClass) {
  // A plain file stands where the settings folder should be, so nothing can be created beneath it
  // and registration has nowhere to write.
  const std::string blocker = dir_ + "/not-a-folder";
  { std::ofstream(blocker) << "x"; }
  setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
  auto lib = Library();
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->RegisterServer(), MakeHResult(0x80040200u));
  // The usual folder is restored before the lookups, so they read the registry the other tests
  // use, and neither class may be in it.
  setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  EXPECT_FALSE(platform::automation::ClassRegistry().Find(sd::kControlClassId));
  EXPECT_FALSE(platform::automation::ClassRegistry().Find(sd::kPropertyPageClassId));
}

TEST_F(ControlLibraryTest, AHostCreatesTheControlByProgIdAndCallsIt) {
  {
    // The handle is dropped at the end of this block, so the creation below has to find the
    // library through its registration.
    auto lib = Library();
    ASSERT_TRUE(lib);
    ASSERT_EQ(lib->RegisterServer(), S_OK);
  }
  Creation made = CreateControl("SKEMORA_TEST.skemora_testCtrl.1");
  ASSERT_TRUE(made) << made.error;
  QWidget* window = made.control->widget();
  ASSERT_NE(window, nullptr);
  window->resize(320, 240);
  window->show();

  // This plain pointer is good only until made.control is reset further down.
  Control* ctrl = &made.control->control();
  RecordingHost host(RecordingHost::TypeLibraryEvents());
  ctrl->Advise(host.sink());
  // The table has to hold as many entries as there are served signatures; method 40, tried next,
  // is not among them.
  EXPECT_EQ(ctrl->dispatchTable().size(), sd::ServedSignatures().size());
  EXPECT_EQ(ctrl->Invoke(40, {}).status, DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(CallI2(ctrl, 40), 0);  // as the host's wrapper sees an unserved method
  EXPECT_TRUE(CallVoid(ctrl, -551));
  EXPECT_EQ(CallText(ctrl, 10), "");
  // Eight arguments are too many or too few for method 27. The status names the count and not a
  // missing member, so the method itself was found.
  EXPECT_EQ(ctrl->Invoke(27, std::vector<Variant>(8, Variant(std::int16_t{0}))).status,
            DISP_E_BADPARAMCOUNT);
  // None of the calls so far, the failed ones included, may have raised an event at the host.
  EXPECT_TRUE(host.events.empty());

  // Start-up read an empty profile and opened no database: the default one was never made.
  const std::string folder = std::filesystem::path(LibraryPath()).parent_path().string();
  EXPECT_FALSE(std::filesystem::exists(folder + "/parts.mdb"));
  EXPECT_FALSE(platform::Settings::Profile("Zantrax4.ini").Has("Datasource DAO 2001", "fileName"));

  Creation page = CreateControl("SKEMORA_TES.skemora_tesPropPage.1");
  ASSERT_TRUE(page) << page.error;
  EXPECT_NE(page.control->widget(), nullptr);
  // Both objects have to go before the library can count as unused; a live page or control would
  // keep it loaded.
  page.control.reset();
  made.control.reset();

  // Unloading the library shuts the module down, which saves the settings.
  EXPECT_FALSE(platform::Settings::Profile("Zantrax4.ini").Has("Zantrax4", "Zoom Factor"));
  // The zoom key was absent just before this call and is present after it, so the unloading wrote
  // it.
  EXPECT_GE(FreeUnusedLibraries(), 1u);
  // The profile holds text, so the eight decimals are part of what is checked: one eighth is
  // stored as 0.12500000.
  EXPECT_EQ(platform::Settings::Profile("Zantrax4.ini").GetString("Zantrax4", "Zoom Factor"),
            "0.12500000");
  EXPECT_EQ(platform::Settings::Profile("Zantrax4.ini").GetString("Zantrax4", "SimData"),
            DefaultSimDataFolder());
}

}  // namespace
}  // namespace skemora
