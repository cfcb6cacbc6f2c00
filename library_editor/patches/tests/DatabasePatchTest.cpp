/*
 * Checks the patch's file format, the way its lists take entries, and what applying it does to a
 * database. The file tests work on hand-made bytes, the add tests on small in-memory look-ups, and
 * the fixture tests on a copy of the starter database. Reference counts are checked throughout,
 * because the lists share objects with parts, models and the type registry. KettrinContext is one
 * shared object, so a test that changes its format version, registry or conflict callback has to
 * put it back for the next one.
 */
#include "kettrin/DatabasePatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "PartDefinitionFixture.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/PatchApply.h"
#include "skemora/ObjectRestore.h"
#include "skemora/PartsDatabase.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/KettrinContext.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "glyfedx/CSymbol.h"
#include "skemora/CDependency.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSymbolTemplate.h"

namespace kettrin {
namespace {

using skemora::CSymbolTemplate;

// The folder is shared between the tests, so two tests using one file name would write over each
// other's file.
std::string Path(const std::string& name) { return platform::testing::TempDir() + "/" + name; }

TEST(DatabasePatchFile, EmptyPatchIsFourteenZeroBytesAndReadsBackEmpty) {
  const std::string path = Path("empty.pat");
  CDatabasePatch patch;
  ASSERT_TRUE(patch.StoreToPath(path));
  EXPECT_EQ(patch.fileName(), "empty.pat");
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  // Seven lists, each with a two-byte count of zero: 7 x 2 = 14.
  EXPECT_EQ(bytes, std::string(14, '\0'));

  CDatabasePatch read;
  std::string error;
  ASSERT_TRUE(read.RestoreFromPath(path, &error)) << error;
  EXPECT_TRUE(read.parts.empty() && read.simModels.empty() && read.symbols.empty() &&
              read.processModels.empty() && read.processModelTypes.empty() &&
              read.paramSubModelTypes.empty() && read.packages.empty());
}

TEST(DatabasePatchFile, ShortFileReadsNothingAndSaysWhere) {
  const std::string path = Path("short.pat");
  // Six whole counts fill bytes 0 to 11. The seventh starts at byte 12 and lacks its second byte,
  // so the error must name 12.
  ASSERT_TRUE(platform::AtomicWriteFile(path, std::string(13, '\0')));
  CDatabasePatch read;
  std::string error;
  EXPECT_FALSE(read.RestoreFromPath(path, &error));
  EXPECT_NE(error.find("at byte 12"), std::string::npos) << error;
  EXPECT_TRUE(read.packages.empty());
}

TEST(DatabasePatchFile, OldVersionFileHoldsOnlyTheFirstFourLists) {
  const std::string path = Path("four.pat");
  // Eight bytes hold the counts of four lists. With the current version the reader goes on to the
  // fifth and fails; with version 50 it stops there and succeeds.
  ASSERT_TRUE(platform::AtomicWriteFile(path, std::string(8, '\0')));
  auto& version = KettrinContext::Get().archiveFormatVersion;
  // No symbol record in these files sets the version, so the value in the shared context decides
  // how many lists are read, and it is restored at the end.
  const auto kept = version;
  CDatabasePatch current;
  EXPECT_FALSE(current.RestoreFromPath(path));
  version = 50;
  CDatabasePatch old;
  std::string error;
  EXPECT_TRUE(old.RestoreFromPath(path, &error)) << error;
  // At version 99 six lists are expected, 6 x 2 = 12 bytes, and the package list is left out.
  version = 99;
  CDatabasePatch withoutPackages;
  ASSERT_TRUE(platform::AtomicWriteFile(path, std::string(12, '\0')));
  EXPECT_TRUE(withoutPackages.RestoreFromPath(path, &error)) << error;
  version = kept;
}

TEST(DatabasePatchFile, MissingFileIsRefusedAndFailedWriteKeepsTheOldFile) {
  CDatabasePatch read;
  // The parent folder does not exist either, so the open itself fails.
  EXPECT_FALSE(read.RestoreFromPath(Path("none/none.pat")));

  const std::string dir = Path("readonly-target");
  std::filesystem::create_directories(dir + "/x.pat");  // a folder where the file should go
  CDatabasePatch patch;
  EXPECT_FALSE(patch.StoreToPath(dir + "/x.pat"));
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/x.pat"));
}

// The open database's symbols by name, each restore a new object as the real look-up gives.
struct SymbolDatabase {
  // Symbol name to the name of its alternate; an empty alternate ends the chain.
  std::map<std::string, std::string> alternates;
  // Counts the look-ups that found a symbol, so a test can tell whether the patch asked again for
  // something already listed.
  int restores = 0;
  // The look-up captures this, so the database object must outlive the patch that was given the
  // look-ups.
  PatchLookups Lookups() {
    PatchLookups lookups;
    lookups.symbolByName = [this](const std::string& name) -> CSymbolTemplate* {
      auto it = alternates.find(name);
      if (it == alternates.end()) return nullptr;
      ++restores;
      auto* symbol = new CSymbolTemplate(name);
      symbol->alternateName = it->second;
      // The symbol is returned with one reference, which the receiver has to release.
      symbol->Retain();
      return symbol;
    };
    return lookups;
  }
};

std::vector<std::string> Names(const CDatabasePatch& patch) {
  std::vector<std::string> names;
  for (const CSymbolTemplate* s : patch.symbols) names.push_back(s->GetName());
  return names;
}

TEST(DatabasePatchAdds, AlternateSymbolWalkEndsOnRingsAndLoops) {
  struct Case {
    std::map<std::string, std::string> alternates;
    std::vector<std::string> expected;
  };
  // The second case is the hard one: S3 leads back to S2 and never to S1, so a walk that only
  // watched for its starting name would not end. In the last case the alternate is not in the
  // database, and the walk stops without an error.
  const Case cases[] = {
      {{{"S1", "S2"}, {"S2", "S1"}}, {"S1", "S2"}},
      {{{"S1", "S2"}, {"S2", "S3"}, {"S3", "S2"}}, {"S1", "S2", "S3"}},
      {{{"S1", ""}}, {"S1"}},
      {{{"S1", "gone"}}, {"S1"}},
  };
  for (const Case& c : cases) {
    SymbolDatabase db{c.alternates};
    CDatabasePatch patch(db.Lookups());
    CSymbolTemplate* first = db.Lookups().symbolByName("S1");
    patch.AddSymbol(first, "S1");
    // The test's own reference goes, so the count of 1 checked below is the list's alone. A higher
    // count would mean that the walk kept a reference from a look-up.
    first->Release();
    EXPECT_EQ(Names(patch), c.expected);
    for (const CSymbolTemplate* s : patch.symbols) EXPECT_EQ(s->GetRefCount(), 1) << s->GetName();
  }
}

TEST(DatabasePatchAdds, SymbolOfSameNameReplacesInPlace) {
  SymbolDatabase db{{{"A", ""}, {"b", ""}}};
  CDatabasePatch patch(db.Lookups());
  auto add = [&](const std::string& name, const std::string& as) {
    CSymbolTemplate* s = db.Lookups().symbolByName(name);
    s->SetName(as);
    patch.AddSymbol(s, as);
    s->Release();
    // The pointer is still good after the release because the patch holds the symbol by then.
    return s;
  };
  add("A", "A");
  add("b", "b");
  // A new object named "a" takes the place of "A" at index 0, since names match without regard to
  // case, and "b" keeps index 1.
  CSymbolTemplate* second = add("A", "a");
  ASSERT_EQ(patch.symbols.size(), 2u);
  EXPECT_EQ(patch.symbols[0], second);
  EXPECT_EQ(patch.symbols[0]->GetRefCount(), 1);
  // A null symbol is ignored and adds no empty entry.
  patch.AddSymbol(nullptr, "x");
  EXPECT_EQ(patch.symbols.size(), 2u);
}

TEST(DatabasePatchAdds, ProcessModelTypeReplacementCarriesTheOldCount) {
  CDatabasePatch patch;
  auto* first = new skemora::CPrimitiveModelType;
  first->name = "NPN";
  first->Retain();  // the registry's
  patch.AddProcessModelType(first);
  // One reference from the Retain above and one from the list.
  EXPECT_EQ(first->GetRefCount(), 2);
  auto* second = new skemora::CPrimitiveModelType;
  second->name = "npn";
  patch.AddProcessModelType(second);
  ASSERT_EQ(patch.processModelTypes.size(), 1u);
  EXPECT_EQ(patch.processModelTypes[0], second);
  // The new type had no holder, so it takes over the replaced entry's count of 2 and gains the
  // list's own reference: 3. The old type drops from 2 to 1.
  EXPECT_EQ(second->GetRefCount(), 3);
  EXPECT_EQ(first->GetRefCount(), 1);
  first->Release();
  patch.AddProcessModelType(second);  // the same object again changes nothing
  EXPECT_EQ(second->GetRefCount(), 3);
  // Only the patch really holds this type. Without setting the count to 1, the two carried
  // references would be left over after the release below.
  second->SetRefCount(1);
  patch.ReleaseProcessModelTypes();
  EXPECT_TRUE(patch.processModelTypes.empty());
}

// A listed type of a restored simulation model's own replaced by the registry's type of the
// name: the registry's references stay, the patch adds its one.
TEST(DatabasePatchAdds, ProcessModelTypeReplacementKeepsTheReferencesTheNewTypeHolds) {
  CDatabasePatch patch;
  auto* own = new skemora::CPrimitiveModelType;
  own->name = "D";
  own->Retain();  // its model's
  patch.AddProcessModelType(own);
  auto* registry = new skemora::CPrimitiveModelType;
  registry->name = "D";
  for (int i = 0; i < 5; ++i) registry->Retain();  // the registry and four models
  patch.AddProcessModelType(registry);
  ASSERT_EQ(patch.processModelTypes.size(), 1u);
  EXPECT_EQ(patch.processModelTypes[0], registry);
  // Five holders plus the patch make 6. The replaced type's count of 2 is not added here, unlike
  // for a new type that nobody held.
  EXPECT_EQ(registry->GetRefCount(), 6);
  EXPECT_EQ(own->GetRefCount(), 1);
  own->Release();
  // The five holders let go: the patch's reference keeps it.
  for (int i = 0; i < 5; ++i) registry->Release();
  // 6 - 5 = 1: had the replacement lowered the count instead, the registry's and models' releases
  // would have freed a type still in the list.
  EXPECT_EQ(registry->GetRefCount(), 1);
  patch.ReleaseProcessModelTypes();
}

TEST(DatabasePatchAdds, ParamSubDefinitionTakesOneReferencePerEntry) {
  CDatabasePatch patch;
  auto* def = new skemora::CParamSubModelType;
  def->name = "OPAMP";
  def->Retain();
  patch.AddParamSubModelType(def);
  patch.AddParamSubModelType(def);
  // Adding the same definition twice leaves 2, the test's reference and one for the single entry.
  EXPECT_EQ(def->GetRefCount(), 2);
  auto* other = new skemora::CParamSubModelType;
  other->name = "opamp";
  patch.AddParamSubModelType(other);
  ASSERT_EQ(patch.paramSubModelTypes.size(), 1u);
  EXPECT_EQ(patch.paramSubModelTypes[0], other);
  // The replacement gives back the list's reference, so the test's own is the last one and is
  // released next.
  EXPECT_EQ(def->GetRefCount(), 1);
  def->Release();
}

// Subcircuits by title, each naming what it uses; restores are new objects.
struct MacroDatabase {
  // Title to the names it uses, each with its kind; in the data below 1 goes with subcircuits and
  // 0 with process models.
  std::map<std::string, std::vector<std::pair<std::string, std::int16_t>>> uses;
  std::vector<std::string> processModels;
  int restores = 0;
  skemora::CMacroBehavior* Make(const std::string& title) {
    auto* macro = new skemora::CMacroBehavior;
    macro->title = title;
    // Indexing the map adds an empty entry for an unknown title, after which the look-up would
    // find it. The look-up therefore tests with count before it calls Make.
    for (const auto& [child, kind] : uses[title])
      macro->dependencies.push_back(std::make_unique<skemora::CDependency>(title, child, kind));
    macro->Retain();
    return macro;
  }
  PatchLookups Lookups() {
    PatchLookups lookups;
    lookups.simModelByName = [this](const std::string& name) -> skemora::CBehavior* {
      if (!uses.count(name)) return nullptr;
      // Counts the look-ups by name only; a direct call of Make, as for "top", is not included.
      ++restores;
      return Make(name);
    };
    lookups.processModelByName = [this](const std::string& name) -> skemora::CPrimitiveModel* {
      if (std::find(processModels.begin(), processModels.end(), name) == processModels.end()) return nullptr;
      auto* model = new skemora::CPrimitiveModel;
      model->name = name;
      model->Retain();
      return model;
    };
    return lookups;
  }
};

TEST(DatabasePatchAdds, MacroModelBringsWhatItsTextUsesOnceAndSkipsTheRest) {
  MacroDatabase db;
  // "top" brings in "inner" and "qmod", while "missing" and "gone" are in neither table and are
  // skipped. "inner" refers back to "top" and to itself, so the walk also has to stop at names
  // already listed.
  db.uses["top"] = {{"inner", 1}, {"missing", 1}, {"qmod", 0}, {"gone", 0}};
  db.uses["inner"] = {{"top", 1}, {"inner", 1}, {"qmod", 0}};
  db.processModels = {"qmod"};
  CDatabasePatch patch(db.Lookups());
  skemora::CMacroBehavior* top = db.Make("top");
  patch.AddSimModel(top);
  top->Release();
  ASSERT_EQ(patch.simModels.size(), 2u);
  EXPECT_EQ(patch.simModels[0]->GetName(), "top");
  EXPECT_EQ(patch.simModels[1]->GetName(), "inner");
  // Only "inner" was looked up: "top" and "inner" were in the list when "inner" named them. A
  // second look-up would raise this count even if the list came out right.
  EXPECT_EQ(db.restores, 1);
  ASSERT_EQ(patch.processModels.size(), 1u);
  EXPECT_EQ(patch.processModels[0]->name, "qmod");
}

TEST(DatabasePatchAdds, ListedPackageIsReplacedWithoutItsSymbol) {
  SymbolDatabase db{{{"DIP8", ""}}};
  CDatabasePatch patch(db.Lookups());
  auto* first = new skemora::CPackage;
  first->m_name = "DIP8";
  // Package and symbol share a name but go into separate lists.
  first->m_symbolName = "DIP8";
  patch.AddPackage(first);
  ASSERT_EQ(patch.symbols.size(), 1u);
  auto* second = new skemora::CPackage;
  second->m_name = "dip8";
  second->m_symbolName = "DIP8";
  patch.AddPackage(second);
  ASSERT_EQ(patch.packages.size(), 1u);
  EXPECT_EQ(patch.packages[0], second);
  // The second package names the same symbol, yet the count stays at 1, so replacing a listed
  // package does not look up its symbol again.
  EXPECT_EQ(db.restores, 1);
}

skemora::CPartTemplate* MakePart(const std::string& name, const std::string& model) {
  auto* part = new skemora::CPartTemplate;
  part->deviceName = name;
  auto* behavior = new skemora::CMacroBehavior;
  behavior->title = model;
  behavior->Retain();
  part->SetBehavior(behavior);
  auto* symbol = new CSymbolTemplate(name + "_sym");
  symbol->Retain();
  part->ShareSymbol(symbol);
  // The part holds its own reference from ShareSymbol, so the one made here is given up.
  symbol->Release();
  return part;
}

TEST(DatabasePatchAdds, PartListsItsSubPartsAheadAndItselfOnce) {
  CDatabasePatch patch;
  skemora::CPartTemplate* part = MakePart("OPA2", "opa");
  part->subParts.emplace_back(MakePart("OPA2_B", "opa_b"));
  // Matches its parent's name apart from case, so neither it nor its model "self" may appear in
  // the lists.
  part->subParts.emplace_back(MakePart("opa2", "self"));  // its own sub-part
  patch.AddPart(part);
  std::vector<std::string> parts, models, symbols;
  for (auto* p : patch.parts) parts.push_back(p->deviceName);
  for (auto* m : patch.simModels) models.push_back(m->GetName());
  for (auto* s : patch.symbols) symbols.push_back(s->GetName());
  // The sub-part comes before the part that uses it, in the parts list as well as in the model and
  // symbol lists.
  EXPECT_EQ(parts, (std::vector<std::string>{"OPA2_B", "OPA2"}));
  EXPECT_EQ(models, (std::vector<std::string>{"opa_b", "opa"}));
  EXPECT_EQ(symbols, (std::vector<std::string>{"OPA2_B_sym", "OPA2_sym"}));
  // The parent goes on owning its sub-part, so the list has to hold a different object.
  EXPECT_NE(patch.parts[0], part->subParts[0].get());  // the list's own copy

  skemora::CPartTemplate* again = MakePart("opa2", "opa");
  patch.AddPart(again);
  ASSERT_EQ(patch.parts.size(), 2u);
  // The replacement stays at index 1, behind the sub-part, and the length does not grow.
  EXPECT_EQ(patch.parts[1], again);
  EXPECT_EQ(again->GetRefCount(), 1);
}

// The application's database a copy of the build's starter database.
class DatabasePatchStarterTest : public partdeftest::PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    const std::string copy = dir + "/Parts_starter.mdb";
    std::filesystem::copy_file(ZX_STARTER_DATABASE, copy, std::filesystem::copy_options::overwrite_existing);
    KettrinContext& app = KettrinContext::Get();
    // The record sets and the context let go of the old database before the connection moves to
    // the copy, and are attached again afterwards in the new database's name.
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
    ASSERT_TRUE(pdb->SetDatabase(copy));
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    app.showNotes = false;
    // SqliteTool opens this same file to look at what an apply has stored.
    path = copy;
    // The apply writes its logs into the working folder: the test's own.
    keptFolder = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    // The working folder is changed back before the base class takes down what it set up, the
    // reverse of the order in SetUp.
    std::filesystem::current_path(keptFolder);
    PartDbTest::TearDown();
  }
  std::filesystem::path keptFolder;
};

TEST_F(DatabasePatchStarterTest, PartsAndTheirTrailersReadBack) {
  CDatabasePatch patch;
  auto* plain = new skemora::CPartTemplate;
  plain->deviceName = "1N4148";
  plain->Retain();
  // Pushed straight into the list, so no model or symbol is added along with the part; the Retain
  // above stands for the list's reference.
  patch.parts.push_back(plain);
  auto* mapped = new skemora::CPartTemplate;
  mapped->deviceName = "74HC04";
  mapped->firstSection = 2;
  auto* digital = new skemora::CMacroBehavior;
  digital->title = "hc04_dig";
  digital->Retain();
  mapped->SetAltBehavior(digital);
  mapped->analogToDigital = {{"A", "in"}, {"Y", "out"}};
  mapped->digitalToAnalog = {{"in", "A"}, {"out", "Y"}};
  mapped->Retain();
  patch.parts.push_back(mapped);

  platform::Archive written;
  patch.Write(written);
  // The first trailer: device flag, group start, no sub-parts, an empty name and no maps.
  const std::string& bytes = written.Bytes();
  // The length is given because the text contains zero bytes; without it the string would end
  // after the first byte and match almost anywhere.
  const std::string plainTrailer("\x01\0\0\0\0\0\0\0\0\0\0", 11);
  EXPECT_NE(bytes.find(plainTrailer), std::string::npos);

  const std::string path = Path("parts.pat");
  ASSERT_TRUE(patch.StoreToPath(path));
  CDatabasePatch read;
  std::string error;
  ASSERT_TRUE(read.RestoreFromPath(path, &error)) << error;
  ASSERT_EQ(read.parts.size(), 2u);
  EXPECT_EQ(read.parts[0]->deviceName, "1N4148");
  EXPECT_EQ(read.parts[0]->isDevice, 1);
  EXPECT_EQ(read.parts[0]->firstSection, 0);
  EXPECT_TRUE(read.parts[0]->altModelName.empty());
  EXPECT_TRUE(read.parts[0]->analogToDigital.empty());
  EXPECT_EQ(read.parts[1]->deviceName, "74HC04");
  EXPECT_EQ(read.parts[1]->firstSection, 2);
  // Only the counterpart's name comes back from the trailer. The model itself is linked by that
  // name when the patch is applied with linkCounterparts set.
  EXPECT_EQ(read.parts[1]->altModelName, "hc04_dig");
  EXPECT_EQ(read.parts[1]->analogToDigital, mapped->analogToDigital);
  EXPECT_EQ(read.parts[1]->digitalToAnalog, mapped->digitalToAnalog);
  for (auto* part : read.parts) EXPECT_EQ(part->GetRefCount(), 1);
}

TEST_F(DatabasePatchStarterTest, PackagesReadBackAsThePackageRecords) {
  CDatabasePatch patch;
  // Two packages are used so that the second one's fields also show that the reader left off at
  // the right byte after the first.
  for (const char* name : {"DIP8", "TO92"}) {
    auto* package = new skemora::CPackage;
    package->m_name = name;
    package->m_nPins = 8;
    package->m_symbolName = std::string(name) + "_sym";
    patch.AddPackage(package);
  }
  const std::string file = dir + "/packages.pat";
  ASSERT_TRUE(patch.StoreToPath(file));
  CDatabasePatch read;
  std::string error;
  ASSERT_TRUE(read.RestoreFromPath(file, &error)) << error;
  ASSERT_EQ(read.packages.size(), 2u);
  EXPECT_EQ(read.packages[0]->m_name, "DIP8");
  EXPECT_EQ(read.packages[1]->m_name, "TO92");
  EXPECT_EQ(read.packages[1]->m_symbolName, "TO92_sym");
  EXPECT_EQ(read.packages[1]->m_nPins, 8);
  EXPECT_EQ(read.packages[1]->GetRefCount(), 1);
}

TEST_F(DatabasePatchStarterTest, FileCutShortByOneByteReadsNothing) {
  CDatabasePatch patch;
  auto* part = new skemora::CPartTemplate;
  part->deviceName = "RX";
  part->Retain();
  patch.parts.push_back(part);
  platform::Archive written;
  patch.Write(written);
  const std::string path = Path("cut.pat");
  // The lost byte belongs to the count of the last, empty list. The part's record is complete, yet
  // the whole read must fail and leave no part behind.
  ASSERT_TRUE(platform::AtomicWriteFile(path, written.Bytes().substr(0, written.Bytes().size() - 1)));
  CDatabasePatch read;
  std::string error;
  EXPECT_FALSE(read.RestoreFromPath(path, &error));
  EXPECT_NE(error.find("at byte"), std::string::npos) << error;
  EXPECT_TRUE(read.parts.empty());
}

// The restores by name the application binds, over the same connection.
PatchLookups StarterLookups() {
  namespace restore = skemora::objectrestore;
  // These look-ups go through the current database at the time of the call, so they need the
  // fixture's connection to be open.
  PatchLookups lookups;
  lookups.symbolByName = [](const std::string& name) -> CSymbolTemplate* {
    restore::SymbolRestore found = restore::RestoreSymbolByName(skemora::CPartsDatabase::Current(), name, true);
    if (!found.found) return nullptr;
    // The reference is taken while the unique_ptr still owns the symbol, and the caller receives
    // it with a count of 1.
    found.symbol->Retain();
    return found.symbol.release();
  };
  lookups.simModelByName = [](const std::string& name) -> skemora::CBehavior* {
    skemora::CBehavior* model = restore::RestoreSimModelByName(
        skemora::CPartsDatabase::Current(), name, true,
        [](skemora::CSimModSet& row) { return CreateBehaviorByID(row.m_id); });
    if (model) model->Retain();
    return model;
  };
  lookups.processModelByName = [](const std::string& name) -> skemora::CPrimitiveModel* {
    auto* model = new skemora::CPrimitiveModel;
    // Nothing holds the new model yet, so a failed restore deletes it directly instead of
    // releasing it.
    if (!model->RestoreDB(name)) {
      delete model;
      return nullptr;
    }
    model->Retain();
    return model;
  };
  return lookups;
}

template <class List, class NameOf>
std::vector<std::string> NamesOf(const List& list, NameOf nameOf) {
  std::vector<std::string> names;
  // A null entry becomes a visible text, so a mismatch shows up in the comparison and the test
  // does not crash on it.
  for (const auto* entry : list) names.push_back(entry ? nameOf(*entry) : std::string("<null>"));
  return names;
}

// One row of names per list, in list order, so a single comparison covers both the content and the
// order of the seven lists.
std::vector<std::vector<std::string>> ListNames(const CDatabasePatch& patch) {
  return {NamesOf(patch.parts, [](const auto& p) { return p.deviceName; }),
          NamesOf(patch.simModels, [](const auto& m) { return m.GetName(); }),
          NamesOf(patch.symbols, [](const auto& s) { return s.GetName(); }),
          NamesOf(patch.processModels, [](const auto& m) { return m.name; }),
          NamesOf(patch.processModelTypes, [](const auto& t) { return t.name; }),
          NamesOf(patch.paramSubModelTypes, [](const auto& d) { return d.name; }),
          NamesOf(patch.packages, [](const auto& p) { return p.m_name; })};
}

std::vector<std::string> ValueTexts(const skemora::CPrimitiveModel& model) {
  std::vector<std::string> texts;
  for (const auto& value : model.values) texts.push_back(value ? value->GetText() : "<none>");
  return texts;
}

TEST_F(DatabasePatchStarterTest, DiodeAndOpAmpReadBackWithTheirRecords) {
  CDatabasePatch patch(StarterLookups());
  for (const char* name : {"1N4148", "LM741CN"}) {
    auto* part = new skemora::CPartTemplate;
    // Restored with its model and symbol, so AddPart has real records to list and not just a name.
    ASSERT_TRUE(RestoreByName(*part, PartsSet(), name, true)) << name;
    patch.AddPart(part);
  }
  ASSERT_EQ(patch.parts.size(), 2u);
  ASSERT_GE(patch.simModels.size(), 2u);
  const std::string file = dir + "/two.pat";
  ASSERT_TRUE(patch.StoreToPath(file));

  CDatabasePatch read;
  std::string error;
  ASSERT_TRUE(read.RestoreFromPath(file, &error)) << error;
  // Comes first because the loops below use one index for both patches, which makes sense only
  // when the lists have the same entries in the same order.
  EXPECT_EQ(ListNames(read), ListNames(patch));
  auto textOf = [](const skemora::CBehavior* model) {
    auto* macro = dynamic_cast<const skemora::CMacroBehavior*>(model);
    // A macro model keeps its text in a member of its own, so the two kinds are read from
    // different places.
    return macro ? macro->text : model->subcircuitText;
  };
  auto valuesOf = [](const skemora::CBehavior* model) {
    std::vector<std::string> texts;
    for (const skemora::CValue* value : model->values) texts.push_back(value ? value->GetText() : "<none>");
    return texts;
  };
  for (std::size_t i = 0; i < patch.simModels.size(); ++i) {
    EXPECT_EQ(textOf(read.simModels[i]), textOf(patch.simModels[i])) << i;
    EXPECT_EQ(valuesOf(read.simModels[i]), valuesOf(patch.simModels[i])) << i;
    // The class must survive as well: a model read back as a more general class could still agree
    // in its name and texts.
    EXPECT_EQ(read.simModels[i]->GetRuntimeClass().name, patch.simModels[i]->GetRuntimeClass().name) << i;
    EXPECT_EQ(read.simModels[i]->processModelName, patch.simModels[i]->processModelName) << i;
    EXPECT_EQ(read.simModels[i]->GetRefCount(), 1);
  }
  // Two empty lists would also compare equal, so this makes sure that the loop above compared real
  // values. The check on the process model's values below serves the same end.
  EXPECT_FALSE(valuesOf(read.simModels[1]).empty());
  for (std::size_t i = 0; i < patch.processModels.size(); ++i)
    EXPECT_EQ(ValueTexts(*read.processModels[i]), ValueTexts(*patch.processModels[i])) << i;
  EXPECT_FALSE(ValueTexts(*read.processModels[0]).empty());
  for (std::size_t i = 0; i < patch.symbols.size(); ++i) {
    // The listed symbol carries no graphics; those are in the library form that the patch keeps
    // under the same name, so the drawing is compared there.
    glyfedx::CSymbolTemplate* form = read.LibrarySymbol(read.symbols[i]->GetName());
    ASSERT_NE(form, nullptr) << i;
    EXPECT_EQ(form->m_ids.size(), patch.LibrarySymbol(patch.symbols[i]->GetName())->m_ids.size()) << i;
    EXPECT_FALSE(form->m_ids.empty());
  }
  for (const auto* part : read.parts) {
    EXPECT_EQ(part->isDevice, 1) << part->deviceName;
    EXPECT_EQ(part->firstSection, 0) << part->deviceName;
  }
  patch.ReleaseProcessModelTypes();
  read.ReleaseProcessModelTypes();
}

// Runs the sqlite3 command-line program on the file and returns its output without trailing
// newlines, so a single value can be compared directly. Being another process with its own
// connection, it sees only what has been committed. The result is empty if the program cannot be
// started.
std::string SqliteTool(const std::string& file, const std::string& sql) {
  // The SQL goes through a script file, so quotes such as those in 'o''hara' are not touched by
  // the shell.
  const std::string script = file + ".sql";
  std::FILE* out = std::fopen(script.c_str(), "w");
  std::fputs(sql.c_str(), out);
  // Closing flushes the script to disk before the program reads it.
  std::fclose(out);
  std::string text;
  if (std::FILE* p = popen(("sqlite3 '" + file + "' < '" + script + "'").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) text += buffer;
    pclose(p);
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST_F(DatabasePatchStarterTest, ApplyRegistersOnlyUnknownTypesAndDefinitions) {
  ModelTypeRegistry& registry = KettrinContext::Get().modelTypes;
  // The registry outlives the test, so it is emptied here and again at the end.
  registry.Clear();
  auto* known = new skemora::CPrimitiveModelType;
  ASSERT_EQ(known->RestoreByName("D"), 1);
  registry.Add(known, known->modelClass);
  const std::size_t typesBefore = registry.TypeNames().size();

  CDatabasePatch patch;
  auto* again = new skemora::CPrimitiveModelType;
  ASSERT_EQ(again->RestoreByName("D"), 1);
  // The same type as the registered "D" apart from case. The apply must leave the registered
  // object in place and not register this one.
  again->name = "d";
  patch.AddProcessModelType(again);
  auto* fresh = new skemora::CPrimitiveModelType;
  ASSERT_EQ(fresh->RestoreByName("D"), 1);
  // A full record under a name the database does not have. The ID is taken off the row it was
  // restored from, and class number 91 lets the registry be asked for exactly this type.
  fresh->name = "ZXDIODE";
  fresh->ID = -1;
  fresh->modelClass = 91;
  patch.AddProcessModelType(fresh);
  auto* definition = new skemora::CParamSubModelType;
  definition->name = "ZXSUB";
  definition->subText = ".subckt {name} a b\r\nR1 a b 1k\r\n.ends\r\n";
  patch.AddParamSubModelType(definition);
  KettrinContext::Get().askMergeConflict = [](const std::string&, const std::string&, int& mode) {
    // The apply starts in a mode that asks at a conflict. The answer written here is carried on to
    // the stores that follow.
    mode = 8;  // keep what is stored
    return false;
  };
  ApplyPatch(patch);
  KettrinContext::Get().askMergeConflict = nullptr;

  ASSERT_EQ(registry.TypeNames().size(), typesBefore + 1);
  // The pointers stay usable after the apply: the patch has released its types by now, but the
  // registry holds its own reference to the one it took.
  EXPECT_EQ(registry.TypeNames().back(), "ZXDIODE");
  EXPECT_EQ(registry.FindByName("d"), known);
  EXPECT_EQ(registry.FindByNumber(91), fresh);
  EXPECT_EQ(registry.FindParamSubByName("zxsub"), definition);
  EXPECT_EQ(SqliteTool(path, "SELECT count(*) FROM [Spice model defn] WHERE name = 'ZXDIODE';"), "1");
  EXPECT_EQ(SqliteTool(path, "SELECT count(*) FROM [Param Sub Defn] WHERE name = 'ZXSUB';"), "1");
  registry.Clear();
}

TEST_F(DatabasePatchStarterTest, ApplyGivesAPackageTheIdOfItsNamedSymbol) {
  // The doubled quote is SQL for the name o'hara, which would break a look-up that pasted the name
  // into its statement.
  SqliteTool(path, "INSERT INTO Symbols ([symbol name]) VALUES ('o''hara'), ('DIP_SET');");
  const std::string ohara = SqliteTool(path, "SELECT id FROM Symbols WHERE [symbol name] = 'o''hara';");
  CDatabasePatch patch;
  auto* named = new skemora::CPackage;
  named->m_name = "ZXPKG1";
  named->m_nPins = 8;
  // A negative id makes the apply search for the symbol by name.
  named->m_symbolID = -1;
  named->m_symbolName = "o'hara";
  patch.packages.push_back(named);
  named->Retain();
  auto* set = new skemora::CPackage;
  set->m_name = "ZXPKG2";
  set->m_nPins = 8;
  // Zero counts as an id already set, so it is kept even though a symbol named DIP_SET exists.
  set->m_symbolID = 0;
  set->m_symbolName = "DIP_SET";
  patch.packages.push_back(set);
  set->Retain();
  ApplyPatch(patch);
  EXPECT_EQ(SqliteTool(path, "SELECT SymbolID FROM PackageNew WHERE Name = 'ZXPKG1';"), ohara);
  EXPECT_EQ(SqliteTool(path, "SELECT SymbolID FROM PackageNew WHERE Name = 'ZXPKG2';"), "0");
}

// A simulation model class is of a fixed schema: another one is a format error; the symbol
// class goes by its record's own version and reads with any schema.
TEST_F(DatabasePatchStarterTest, AnotherSchemaOfAFixedSchemaClassFailsTheWholeRead) {
  CDatabasePatch patch(StarterLookups());
  auto* diode = new skemora::CPartTemplate;
  ASSERT_TRUE(RestoreByName(*diode, PartsSet(), "1N4148", true));
  patch.AddPart(diode);
  platform::Archive written;
  patch.Write(written);
  patch.ReleaseProcessModelTypes();
  const std::string bytes = written.Bytes();
  auto withSchema = [&](const std::string& cls, char schema) {
    std::string changed = bytes;
    // The zero byte is the high half of the name's length word, which is 0 for names this short.
    // Counting back from it, at - 1 is the low half, at - 2 the schema's high byte and at - 3 its
    // low byte, the one to change.
    const std::size_t at = changed.find(std::string("\x00", 1) + cls);
    EXPECT_NE(at, std::string::npos) << cls;
    changed[at - 3] = schema;  // schema word, then the name's length word
    return changed;
  };
  const std::string file = Path("schema.pat");
  // Schema 2 where the class table has a fixed 3.
  ASSERT_TRUE(platform::AtomicWriteFile(file, withSchema("CPrimitiveBehavior", 2)));
  CDatabasePatch read;
  std::string error;
  EXPECT_FALSE(read.RestoreFromPath(file, &error));
  EXPECT_NE(error.find("at byte"), std::string::npos) << error;
  // The lists stay empty even though the changed record is not the first in the file.
  EXPECT_TRUE(read.parts.empty() && read.simModels.empty() && read.symbols.empty());

  ASSERT_TRUE(platform::AtomicWriteFile(file, withSchema("CSymbolTemplate", 2)));
  CDatabasePatch versionable;
  EXPECT_TRUE(versionable.RestoreFromPath(file, &error)) << error;
  EXPECT_EQ(versionable.symbols.size(), 1u);
  versionable.ReleaseProcessModelTypes();
}

// A file of an older release: its symbol record carries version 50, so the file ends after
// list 4 and lists 5 to 7 are not read.
TEST_F(DatabasePatchStarterTest, ASymbolRecordOfVersionFiftyEndsTheFileAfterFourLists) {
  SymbolDatabase db{{{"OLD", ""}}};
  CDatabasePatch patch(db.Lookups());
  CSymbolTemplate* symbol = db.Lookups().symbolByName("OLD");
  patch.AddSymbol(symbol, "OLD");
  symbol->Release();
  platform::Archive written;
  patch.Write(written);
  std::string bytes = written.Bytes();
  const std::size_t name = bytes.find("CSymbolTemplate");
  ASSERT_NE(name, std::string::npos);
  // The record's version word follows the class name directly: 0x90 is 144, low byte first, so
  // setting the first byte to 50 is enough.
  const std::size_t version = name + std::string("CSymbolTemplate").size();
  ASSERT_EQ(bytes.substr(version, 2), std::string("\x90\x00", 2));
  bytes[version] = 50;
  // Without the category a version 50 record lacks, and without the counts of lists 5 to 7.
  ASSERT_EQ(bytes.substr(bytes.size() - 9), std::string(9, '\0'));
  // The nine zeros are one byte for the empty category, two for the count of list 4 and six for
  // lists 5 to 7. All are cut, then the two bytes of list 4 are put back.
  bytes = bytes.substr(0, bytes.size() - 9) + std::string(2, '\0');
  const std::string file = Path("version50.pat");
  ASSERT_TRUE(platform::AtomicWriteFile(file, bytes));
  CDatabasePatch read;
  std::string error;
  ASSERT_TRUE(read.RestoreFromPath(file, &error)) << error;
  ASSERT_EQ(read.symbols.size(), 1u);
  EXPECT_EQ(read.symbols[0]->GetName(), "OLD");
  // Reading the symbol record has set the version in the shared context, so it is put back to 144
  // before anything else is read.
  EXPECT_EQ(KettrinContext::Get().archiveFormatVersion, 50);
  KettrinContext::Get().archiveFormatVersion = 144;
  // The same bytes read as a current file miss their last lists.
  CDatabasePatch current;
  // With 144 in the record again the reader expects the category and the last three lists, and the
  // shortened file runs out.
  bytes[version] = static_cast<char>(0x90);
  ASSERT_TRUE(platform::AtomicWriteFile(file, bytes));
  EXPECT_FALSE(current.RestoreFromPath(file, &error));
}

TEST_F(DatabasePatchStarterTest, RestoredDiodeFillsOneEntryPerRecordList) {
  auto* diode = new skemora::CPartTemplate;
  ASSERT_TRUE(RestoreByName(*diode, PartsSet(), "1N4148", true));
  // No look-ups are passed: the restored part brings its model, symbol, process model and type
  // with it.
  CDatabasePatch patch;
  patch.AddPart(diode);
  ASSERT_EQ(patch.parts.size(), 1u);
  ASSERT_EQ(patch.simModels.size(), 1u);
  ASSERT_EQ(patch.symbols.size(), 1u);
  ASSERT_EQ(patch.processModels.size(), 1u);
  ASSERT_EQ(patch.processModelTypes.size(), 1u);
  EXPECT_EQ(patch.parts[0]->deviceName, "1N4148");
  // The lists share the part's own objects and do not copy them, so a change made through the part
  // shows in the patch.
  EXPECT_EQ(patch.simModels[0], diode->GetBehavior());
  EXPECT_EQ(patch.symbols[0], diode->GetSymbol());
  EXPECT_EQ(patch.symbols[0]->GetName(), diode->symbolName);
  EXPECT_EQ(patch.processModels[0], diode->GetBehavior()->GetProcessModel());

  auto* again = new skemora::CPartTemplate;
  ASSERT_TRUE(RestoreByName(*again, PartsSet(), "1N4148", true));
  patch.AddPart(again);
  ASSERT_EQ(patch.parts.size(), 1u);
  // The second restore is a new object with the same name and takes the first one's place; the
  // other lists stay at one entry.
  EXPECT_EQ(patch.parts[0], again);
  EXPECT_EQ(patch.simModels.size(), 1u);
  EXPECT_EQ(patch.processModelTypes.size(), 1u);
  patch.ReleaseProcessModelTypes();
}

}  // namespace
}  // namespace kettrin
