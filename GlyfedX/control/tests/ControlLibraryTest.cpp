// The built libGlyfedX.so as a host meets it: what it exports, its registration, creation by
// ProgID, and the control's method and event tables.
#include <elf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "HostedEditor.h"
#include "platform/automation/Registry.h"

namespace glyfedx {
namespace {

namespace gd = common::glyfedx_dispatch;
using namespace platform::automation;
using testing::HostedEditor;
using testing::LibraryPath;

// The functions and data objects the file's dynamic symbol table defines with default
// visibility.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
  // Walks the ELF image in memory: the file header gives the section table, each SHT_DYNSYM
  // section gives an array of symbols, and the string table linked to it gives their names.
  const std::string image = testing::Slurp(path);
  std::set<std::string> names;
  // A file that is missing its full header gives an empty set, which then fails the comparison in
  // the test.
  if (image.size() < sizeof(Elf64_Ehdr)) return names;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    // For a symbol table, sh_link is the index of the section that holds its names.
    const Elf64_Shdr& strings = sections[sections[i].sh_link];
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[i].sh_offset);
    const std::size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
    for (std::size_t k = 0; k < count; ++k) {
      const Elf64_Sym& s = symbols[k];
      const int type = ELF64_ST_TYPE(s.st_info);
      // SHN_UNDEF marks a symbol the library imports, so it does not count as an export; section,
      // file and untyped entries are left out too.
      if (s.st_shndx == SHN_UNDEF || (type != STT_FUNC && type != STT_OBJECT)) continue;
      if (ELF64_ST_VISIBILITY(s.st_other) != STV_DEFAULT) continue;
      // st_name is a byte offset into the string table, and the name runs from there to its
      // terminating zero.
      names.insert(image.data() + strings.sh_offset + s.st_name);
    }
  }
  return names;
}

class ControlLibraryTest : public testing::HostedLibraryTest {};

TEST_F(ControlLibraryTest, ItExportsTheFourFunctionsAndNothingElse) {
  // Comparing whole sets makes an extra export fail the test just as a missing one does.
  EXPECT_EQ(DefinedDynamicSymbols(LibraryPath()),
            (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                   "DllUnregisterServer"}));
}

TEST_F(ControlLibraryTest, RegistrationWritesBothProgIdsAndUnregistrationEndsCreation) {
  auto lib = Registered();
  ASSERT_TRUE(lib);
  const ClassRegistry registry;
  const auto control = registry.Find(gd::kControlClassId);
  ASSERT_TRUE(control);
  EXPECT_EQ(control->progId, "GLYFEDX.glyfedXCtrl.1");
  EXPECT_EQ(control->typeName, "GlyfedX Control");
  EXPECT_EQ(control->libraryPath, LibraryPath());
  EXPECT_EQ(control->miscStatus, 0x20191u);
  const auto page = registry.Find(gd::kPropertyPageClassId);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->progId, "GLYFEDX.glyfedXPropPage.1");
  EXPECT_EQ(page->typeName, "GlyfedX Property Page");
  EXPECT_EQ(page->libraryPath, LibraryPath());
  EXPECT_EQ(registry.ClassOf("GLYFEDX.glyfedXCtrl.1"), gd::kControlClassId);
  EXPECT_EQ(registry.ClassOf("GLYFEDX.glyfedXPropPage.1"), gd::kPropertyPageClassId);
  const auto typeLib = registry.FindTypeLibrary(gd::kTypeLibraryId, 1, 0);
  ASSERT_TRUE(typeLib);
  EXPECT_EQ(typeLib->path, LibraryPath());

  {
    // The inner block destroys this editor before the server is unregistered below; the property
    // page is released by its own reset for the same reason.
    HostedEditor editor;
    ASSERT_NE(editor.widget(), nullptr);
    EXPECT_EQ(editor.widget()->objectName(), "glyfedXCtrl");
  }
  Creation page2 = CreateControl("GLYFEDX.glyfedXPropPage.1");
  ASSERT_TRUE(page2) << page2.error;
  EXPECT_EQ(page2.control->widget()->windowTitle(), "General");
  page2.control.reset();

  ASSERT_EQ(lib->UnregisterServer(), S_OK);
  EXPECT_FALSE(registry.Find(gd::kControlClassId));
  EXPECT_FALSE(registry.ClassOf("GLYFEDX.glyfedXCtrl.1"));
  EXPECT_FALSE(registry.FindTypeLibrary(gd::kTypeLibraryId, 1, 0));
  // Creation by class id must now fail with a status and with an error text that names the class.
  Creation none = CreateControl(gd::kControlClassId);
  EXPECT_FALSE(none);
  EXPECT_EQ(none.status, REGDB_E_CLASSNOTREG);
  EXPECT_NE(none.error.find(gd::kControlClassId.ToString()), std::string::npos) << none.error;
}

TEST_F(ControlLibraryTest, TheControlServesTheTablesMethodsAndDeclaresItsFiveEvents) {
  ASSERT_TRUE(Registered());
  HostedEditor editor;
  ASSERT_NE(editor.get(), nullptr);
  const auto served = editor.get()->dispatchTable();
  // Fatal on a mismatch, because the rows further down index this table by number.
  ASSERT_EQ(served.size(), 76u);
  const std::vector<MethodSignature> expected = gd::Signatures();
  std::set<DispId> ids;
  for (std::size_t i = 0; i < served.size(); ++i) {
    const MethodSignature& s = served[i].signature;
    ids.insert(s.id);
    EXPECT_EQ(s.name, expected[i].name);
    EXPECT_EQ(s.id, expected[i].id) << s.name;
    EXPECT_EQ(s.params, expected[i].params) << s.name;
    EXPECT_EQ(s.result, expected[i].result) << s.name;
  }
  // Together these three checks prove that the ids are exactly 1 to 76: 76 different whole numbers
  // with a smallest of 1 and a largest of 76 leave no gap.
  EXPECT_EQ(ids.size(), 76u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 76);
  // A few rows as the interface declares them.
  struct Row {
    const char* name;
    DispId id;
    std::vector<VarType> params;
    VarType result;
  };
  for (const Row& r : {Row{"SetEdifText", 51, {VarType::Text, VarType::Text}, VarType::Empty},
                       Row{"AppendEdifText", 74, {VarType::Text, VarType::I2}, VarType::Empty},
                       Row{"OnUpdateDrawMenu", 44, {VarType::I4}, VarType::I4},
                       Row{"PassColor", 65, {VarType::I2, VarType::I2, VarType::I2}, VarType::Empty},
                       Row{"DoOnZoomFixed", 58, {VarType::R8}, VarType::Empty},
                       Row{"GetUndoState", 57, {}, VarType::Text},
                       Row{"SelectSymbolFromID", 68, {VarType::I4}, VarType::Bool}}) {
    ASSERT_EQ(editor.get()->IdOfName(r.name), r.id) << r.name;
    // The table lists methods in id order starting at 1, so a row sits at its id minus one:
    // SetEdifText, id 51, is served[50]. A method inserted out of order would make these rows
    // compare the wrong signatures.
    const MethodSignature& s = served[static_cast<std::size_t>(r.id - 1)].signature;
    EXPECT_EQ(s.params, r.params) << r.name;
    EXPECT_EQ(s.result, r.result) << r.name;
  }

  // Event ids are numbered apart from method ids, so 1 here is FireSetEdifText although a method
  // has id 1 as well.
  EXPECT_EQ(gd::EventIds(), (std::set<DispId>{-600, 1, 2, 3, 4}));
  // The fatal null check has to come before the lines that dereference the result.
  ASSERT_NE(gd::FindEvent(1), nullptr);
  EXPECT_EQ(gd::FindEvent(1)->name, "FireSetEdifText");
  EXPECT_EQ(gd::FindEvent(1)->params().size(), 3u);
  // The store's event reaches the host with its three arguments.
  editor.Call("SetEdifText", testing::Resistor(), std::string("Amp"));
  editor.Call("OnFileSaveSymbol");
  // Must hold before events.back() is read, since back() on an empty list is undefined.
  ASSERT_EQ(editor.Count(1), 1);
  EXPECT_EQ(editor.events.back().args.size(), 3u);
}

}  // namespace
}  // namespace glyfedx
