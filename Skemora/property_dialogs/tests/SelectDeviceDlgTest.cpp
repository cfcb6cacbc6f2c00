// "Select Device" over a parts database file: the two filters its fields and boxes build, the
// device lists of the main query and the two mixed-mode queries, and the library test.
#include "skemora/CSelectDeviceDlg.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using Names = std::vector<std::string>;
namespace db = platform::db;

// The END tail begins at character 50. The list shows the first 49 characters, the Q and the 48
// x's, so a shortened entry loses exactly that tail.
const std::string kLongName = "Q" + std::string(48, 'x') + "END";  // 52 characters

// root: Gates 3 (TTL 7, CMOS 9), Resistors 4, Bob's parts 5 (Solo 6). Devices of models 10
// (kind 54, pure digital, with analog 20 in the model map) and 20 (kind 4, analog).
std::string Rows() {
  return "INSERT INTO categories (id, name, bCategory, bOpen) VALUES (1, 'root', 1, 1), "
         "(3, 'Gates', 1, 0), (7, 'TTL', 1, 0), (9, 'CMOS', 1, 0), (4, 'Resistors', 1, 0), "
         "(5, 'Bob''s parts', 1, 0), (6, 'Solo', 1, 0);"
         "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 3, 0), "
         "(3, 7, 0), (3, 9, 1), (1, 4, 1), (1, 5, 2), (5, 6, 0);"
         "INSERT INTO Manufacturer (id, Manufacturer) VALUES (1, 'Acme');"
         "INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (10, 'M7400', 54), "
         "(20, 'RMOD', 4);"
         "INSERT INTO [AD Model Map] (id, [Analog ID], [Digital ID]) VALUES (1, 20, 10);"
         "INSERT INTO Parts (id, [Device Name], CategoryID, ManufacturerID, modelID, SymbolID, "
         "Package, Description) VALUES "
         "(1, '7400', 7, 1, 10, 1, 'DIP14', 'Quad NAND'), "
         "(2, '7404', 9, 1, 10, 1, 'DIP14', 'Hex inverter'), "
         "(3, 'LM324', 4, 0, 20, 1, '', 'quad op''amp'), "
         "(4, 'R1k', 4, 0, 20, 1, '', 'resistor'), "
         "(5, 'Gate3', 3, 0, 20, 1, '', 'a gate'), "
         "(6, '" + kLongName + "', 6, 0, 20, 1, '', 'long');";
}

// SetUp writes the file but does not open it. Each test that needs the database calls Open()
// itself, so it can still alter the file beforehand.
class SelectDevice : public partsdbtest::PartsDbTest {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    // The base class has to run first, because the next step creates the file in its dir.
    PartsDbTest::SetUp();
    path = partsdbtest::NewPartsFile(dir);
    partsdbtest::SqlRows(path, Rows());
  }
  void Open() { pdb->SetDatabase(path); }
  // The members into the fields, then "Apply Filter".
  static Names Apply(CSelectDeviceDlg& d) {
    d.UpdateData(false);
    d.OnApplyFilter();
    return d.Entries();
  }

  std::string path;
  CCktDoc doc;
};

// Here the members are set directly and both filters are read as text, without running a query, so
// a wrong condition shows up even where it would list the same devices.
TEST_F(SelectDevice, TheFiltersFollowTheFieldsAndBoxes) {
  Open();
  // The two expected texts differ in two ways: the query filter names ManufacturerID without the
  // Parts prefix, and it leaves out the Internal Type conditions that the analog and digital boxes
  // add.
  struct Case {
    const char* what;
    std::string name, manufacturer, category, keyword;
    bool withDocument, package, analog, digital;
    std::string filter, queryFilter;
  };
  // Category 3 with its children 7 and 9 from the category parents rows, the chosen category
  // first.
  const std::string gates = "((CategoryID = 3) OR (CategoryID = 7) OR (CategoryID = 9))";
  // An unknown category adds no condition, but an unknown manufacturer asks for id -1, which no
  // row has, so it empties the list. ROOT and Unspecified restrict nothing, and categories match
  // in any letter case: gates finds Gates. A name matches from its start, LM3 becoming LM3*, and a
  // keyword matches anywhere. The analog and digital boxes count only with a document, and a
  // document without ticked boxes adds nothing. Two conditions are joined with AND.
  const Case cases[] = {
      {"nothing", "", "", "", "", false, false, false, false, "", ""},
      {"unspecified", "Unspecified", "Unspecified", "ROOT", "Unspecified", true, false, false,
       false, "", ""},
      {"unspecified category", "", "", "unspecified", "", false, false, false, false, "", ""},
      {"unknown category", "", "", "Nowhere", "", false, false, false, false, "", ""},
      {"name", "LM3", "", "", "", false, false, false, false, "([Device Name] LIKE 'LM3*')",
       "([Device Name] LIKE 'LM3*')"},
      {"keyword", "", "", "", "op'amp", false, false, false, false,
       "([Description] LIKE '*op''amp*')", "([Description] LIKE '*op''amp*')"},
      {"manufacturer", "", "Nobody", "", "", false, false, false, false,
       "(Parts.ManufacturerID = -1)", "(ManufacturerID = -1)"},
      {"known manufacturer", "", "Acme", "", "", false, false, false, false,
       "(Parts.ManufacturerID = 1)", "(ManufacturerID = 1)"},
      {"category", "", "", "gates", "", false, false, false, false, gates, gates},
      {"boxes without a document", "", "", "", "", false, true, true, true, "", ""},
      {"digital", "", "", "", "", true, false, false, true,
       "([Internal Type] IN (1, 43, 54, 55))", ""},
      {"analog", "", "", "", "", true, false, false, false, "", ""},
      {"analog box", "", "", "", "", true, false, true, false,
       "(([Internal Type] <> 54) AND ([Internal Type] <> 55))", ""},
      {"package and name", "74", "", "", "", true, true, false, false,
       "(([Device Name] LIKE '74*') AND ([Package] > ''))",
       "(([Device Name] LIKE '74*') AND ([Package] > ''))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The boxes case passes no document, which is what turns its three ticked boxes into an empty
    // filter.
    CSelectDeviceDlg d(c.withDocument ? &doc : nullptr, {});
    d.m_strName = c.name;
    d.m_strManufacturer = c.manufacturer;
    d.m_strCategory = c.category;
    d.m_strKeyword = c.keyword;
    d.m_bHasPackage = c.package;
    d.m_bHasAnalogModel = c.analog;
    d.m_bHasDigitalModel = c.digital;
    EXPECT_EQ(d.GenerateFilter().Describe(), c.filter);
    EXPECT_EQ(d.GenerateQueryFilter().Describe(), c.queryFilter);
  }
  // Names that are not found, such as Nobody or Nowhere, are handled silently.
  EXPECT_TRUE(Messages().messages.empty());
}

// The same fields as above, now taken through the form and run against the rows. The main query
// alone fills these lists, as the dialog has no document.
TEST_F(SelectDevice, TheFiltersListTheirDevices) {
  Open();
  struct Case {
    const char* what;
    std::string name, manufacturer, category, keyword;
    Names listed;
  };
  // The expected names are in sorted order, not in the order of their ids. If the typed wildcards
  // kept their meaning, 7* and 740? would each list 7400 and 7404, and op*amp would find LM324
  // through op'amp.
  const Case cases[] = {
      {"all", "", "", "", "", {"7400", "7404", "Gate3", "LM324", kLongName.substr(0, 49), "R1k"}},
      {"name", "74", "", "", "", {"7400", "7404"}},
      {"keyword with a quote", "", "", "", "op'amp", {"LM324"}},
      {"unknown manufacturer", "", "Nobody", "", "", {}},
      {"manufacturer", "", "Acme", "", "", {"7400", "7404"}},
      {"category and its branch", "", "", "Gates", "", {"7400", "7404", "Gate3"}},
      {"category with a quote", "", "", "Bob's parts", "", {kLongName.substr(0, 49)}},
      // Typed wildcards are characters of the name or the description.
      {"typed star", "7*", "", "", "", {}},
      {"typed question mark", "740?", "", "", "", {}},
      {"typed star in the keyword", "", "", "", "op*amp", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CSelectDeviceDlg d(nullptr, {});
    d.m_strName = c.name;
    d.m_strManufacturer = c.manufacturer;
    d.m_strCategory = c.category;
    d.m_strKeyword = c.keyword;
    EXPECT_EQ(Apply(d), c.listed);
  }
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// A narrow condition goes to the main query and an empty one to the mixed-mode queries, so a name
// outside the narrow condition can only have come from one of the latter.
TEST_F(SelectDevice, TheMixedModeQueriesMergeIntoTheList) {
  Open();
  const db::Condition r1k = db::Condition::Eq("[Device Name]", "R1k");
  {
    SCOPED_TRACE("both boxes: one sorted list without duplicates");
    CSelectDeviceDlg d(&doc, {});
    d.m_bHasAnalogModel = d.m_bHasDigitalModel = true;
    // The main query gives R1k alone. The analog devices on model 20 and the digital ones on model
    // 10 come from the other two queries. R1k uses model 20 as well, yet it must appear once.
    d.FillDeviceList(r1k, {});
    EXPECT_EQ(d.Entries(),
              (Names{"7400", "7404", "Gate3", "LM324", kLongName.substr(0, 49), "R1k"}));
  }
  {
    SCOPED_TRACE("the analog box: the pure digital devices among the main query's");
    CSelectDeviceDlg d(&doc, {});
    d.m_bHasAnalogModel = true;
    // With the analog box alone, only 7400 and 7404 join. Gate3 and the long name are missing
    // because they match neither the main condition nor the pure digital query.
    d.FillDeviceList(db::Condition::Or({r1k, db::Condition::Eq("[Device Name]", "LM324")}), {});
    EXPECT_EQ(d.Entries(), (Names{"7400", "7404", "LM324", "R1k"}));
  }
  {
    SCOPED_TRACE("a library: only its devices join from the pure digital query");
    // The rename gives one name inside the LS family and one outside it that still contains the
    // letters LS.
    partsdbtest::SqlRows(path, "UPDATE Parts SET [Device Name] = '74LS00' WHERE id = 1;"
                               "UPDATE Parts SET [Device Name] = '74ALS04' WHERE id = 2;");
    // The third member of the second argument is the library. It holds back 74ALS04 from the pure
    // digital query but not R1k from the main one, though R1k is no LS name.
    CSelectDeviceDlg d(&doc, {{}, {}, "LS"});
    d.m_bHasAnalogModel = true;
    d.FillDeviceList(r1k, {});
    EXPECT_EQ(d.Entries(), (Names{"74LS00", "R1k"}));
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(SelectDevice, WithoutThePureDigitalQueryTheMainQueryIsListedAlone) {
  // The view goes before Open(), so the dialog meets a database that never offered it. The main
  // result must stay and no message may appear.
  partsdbtest::SqlRows(path, "DROP VIEW [AD Parts pure Digital];");
  Open();
  CSelectDeviceDlg d(&doc, {});
  d.m_bHasAnalogModel = true;
  d.FillDeviceList(db::Condition::Eq("[Device Name]", "R1k"), {});
  EXPECT_EQ(d.Entries(), Names{"R1k"});
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// The shortened text equals no stored device name, so the model name stays empty and there is no
// symbol to preview.
TEST_F(SelectDevice, ALongNameIsListedShortAndPreviewsNothing) {
  Open();
  CSelectDeviceDlg d(nullptr, {});
  d.m_strName = "Q";
  ASSERT_EQ(Apply(d), Names{kLongName.substr(0, 49)});
  EXPECT_EQ(d.m_strModelName, "");
  EXPECT_EQ(d.PreviewSymbol(), nullptr);
  // The same dialog then fills its preview from a name that fits, which shows that the earlier
  // blanks came from the long name. Apply() is enough to fill it; no entry is clicked. R1k has
  // model 20, RMOD, and category 4, Resistors.
  d.m_strName = "R1k";
  ASSERT_EQ(Apply(d), Names{"R1k"});
  EXPECT_EQ(d.m_strModelName, "RMOD");
  EXPECT_EQ(d.m_strPreviewCategory, "Resistors");
  EXPECT_EQ(d.m_strPreviewDescription, "resistor");
}

// A name belongs to LS when it is an optional 74, then LS, then digits or nothing. 74ALS00 fails
// because A stands before LS, and 74LSX because a letter follows. Without a library each of these
// names is accepted.
TEST_F(SelectDevice, TheLibraryTestAcceptsOnlyTheFamilysOwnNames) {
  const CSelectDeviceDlg ls(nullptr, {{}, {}, "LS"});
  const CSelectDeviceDlg none(nullptr, {});
  const struct {
    const char* name;
    bool inLS;
  } cases[] = {{"74LS00", true}, {"LS00", true}, {"LS123", true}, {"LS", true},
               {"74ALS00", false}, {"74LSX", false}, {"7400", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ls.IsInCurrentLibrary(c.name), c.inLS) << c.name;
    EXPECT_TRUE(none.IsInCurrentLibrary(c.name)) << c.name;
  }
}

}  // namespace
}  // namespace skemora
