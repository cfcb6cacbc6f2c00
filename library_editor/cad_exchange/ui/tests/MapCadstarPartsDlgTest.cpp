// "Map CADSTAR parts to Zantrax models" in the program as its start-up makes it, on a copy of the
// starter parts database and a CADSTAR library written by the test in the library layout: the
// dialog driven with QTest, the lists compared with what the sqlite3 tool reads from the file.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <fstream>
#include <iostream>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "kettrin/CadstarPart.h"
#include "kettrin/MapCadstarPartsDlg.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"

namespace kettrin_test {
namespace {

using kettrin::CMapCadstarPartsDlg;
using platform::testing::Messages;
using Rows = std::vector<std::string>;

Rows MapListRows(const QListWidget& list) {
  Rows rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(list.item(i)->text().toStdString());
  return rows;
}

Rows MapSortedLines(const std::string& text) {
  Rows rows;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    rows.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

void MapClickRow(QListWidget& list, const std::string& text) {
  const QList<QListWidgetItem*> found = list.findItems(QString::fromStdString(text), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text;
  list.scrollToItem(found.front());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
  ASSERT_EQ(list.currentItem(), found.front());
}

std::string MapEditText(QDialog& dialog, int id) {
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(id));
  return edit ? edit->text().toStdString() : "<no edit>";
}

template <typename T>
T* MapControl(QDialog& dialog, int id) {
  return dialog.findChild<T*>(QStringLiteral("c%1").arg(id));
}

constexpr const char* kLibrary =
    "#Zantrax test library 1.0\r\n\r\n*FORMAT 32\r\nPARTS\r\n\r\n"
    ".OP07 ;precision opamp\r\nDIP8\r\n*PNM 2=IN- 3=IN+\r\n*MXP 8\r\n*VALUE op07v\r\n"
    "@qvsymbol (\"OPAMP\")\r\n@qvModelPinmap (IN- \"inm\" IN+ \"inp\")\r\n$S\r\nOPAMP\r\n2 3 14\r\n\r\n"
    ".7400;quad\r\nSO14\r\n*MXP 14\r\n*VALUE nand\r\n$S\r\nNAND2\r\n1 2 3\r\n\r\n\r\n.END";

class MapCadstarPartsDlgTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    Program();
    const std::string path = (root / "test.lib").string();
    std::ofstream(path, std::ios::binary) << library;
    std::unique_ptr<kettrin::CStdioFile> file = kettrin::OpenStdioFile(path);
    ASSERT_TRUE(file);
    char stop = '\0';
    std::string echo;
    header = kettrin::ReadLineStdio(*file, stop, echo);
    kettrin::ReadCadstarLibraryParts(file.get(), blocks);
    ASSERT_EQ(blocks.size(), blockCount);
    Messages().Clear();
  }
  void TearDown() override {
    kettrin::KettrinContext::Get().cadstarSymbolMap.clear();
    SymbolWindowTest::TearDown();
  }
  // The dialog set up as the command sets it, driven by act while it is up.
  void Run(std::function<void(CMapCadstarPartsDlg&)> act,
           std::function<void(CMapCadstarPartsDlg&)> before = [](CMapCadstarPartsDlg&) {}) {
    CMapCadstarPartsDlg dialog(*app, app->MainWindow());
    before(dialog);
    dialog.m_strHeaderLine = header;
    dialog.m_pFirstBlock = blocks[0].get();
    for (std::size_t i = 1; i < blocks.size(); ++i) dialog.m_parts.push_back(blocks[i].get());
    WhenDialogUp([&](QDialog&) {
      act(dialog);
      dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  }
  // The library text the test writes, and its number of blocks (the leading one counted).
  std::string library = kLibrary;
  std::size_t blockCount = 3;
  std::string header;
  std::vector<std::unique_ptr<kettrin::CCadstarPart>> blocks;
};

TEST_F(MapCadstarPartsDlgTest, ListsTheLibraryAndEveryStarterPart) {
  Run([&](CMapCadstarPartsDlg& dialog) {
    EXPECT_EQ(MapListRows(*dialog.CadstarList()), (Rows{blocks[2]->GetPartName(), blocks[1]->GetPartName()}));
    Rows expected = MapSortedLines(Sqlite(database, "SELECT rtrim(substr([Device Name], 1, 49)) FROM Parts "
                                                 "WHERE [Device Name] <> '' ORDER BY 1;"));
    Rows listed = MapListRows(*dialog.DbPartList());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(dialog.DbPartList()->currentRow(), -1);
  });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MapCadstarPartsDlgTest, CategoryFilterListsTheStarterPartsBelowIt) {
  Run([&](CMapCadstarPartsDlg& dialog) {
    MapControl<QCheckBox>(dialog, CMapCadstarPartsDlg::kCategoryFilterCheck)->setChecked(true);
    MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kCategoryFilterCombo)->setEditText("Analog");
    QTest::mouseClick(MapControl<QPushButton>(dialog, CMapCadstarPartsDlg::kApplyFilterButton), Qt::LeftButton);
    Rows expected = MapSortedLines(Sqlite(
        database,
        "WITH RECURSIVE below(id) AS (SELECT id FROM categories WHERE name = 'Analog' UNION SELECT p.childID "
        "FROM [category parents] p JOIN below b ON p.parentID = b.id) SELECT rtrim(substr([Device Name], 1, 49)) "
        "FROM Parts WHERE CategoryID IN (SELECT id FROM below) AND [Device Name] <> '';"));
    Rows listed = MapListRows(*dialog.DbPartList());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    ASSERT_FALSE(listed.empty());
    ASSERT_EQ(dialog.DbPartList()->currentRow(), 0);
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kDbTitleEdit),
              dialog.DbPartList()->item(0)->text().toStdString());
  });
}

TEST_F(MapCadstarPartsDlgTest, SelectingACadstarPartShowsItsTextsAndUsedPins) {
  Run([&](CMapCadstarPartsDlg& dialog) {
    MapClickRow(*dialog.CadstarList(), blocks[1]->GetPartName());
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kPartTitleEdit), blocks[1]->GetPartName());
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kAltPartTitleEdit), "op07v");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kDescriptionEdit), blocks[1]->GetDescription());
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kSymbolEdit), "opamp");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kMappedSymbolEdit), "opamp");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kPinCountEdit), "14");
    EXPECT_EQ(MapListRows(*dialog.CadstarPinList()), (Rows{"2\tin-\tinm", "3\tin+\tinp", "14\t\t"}));
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kMappedStateEdit), "Not Mapped");
  });
}

TEST_F(MapCadstarPartsDlgTest, ValueAttributeListsValuesAndAutomaticTitleFilterCutsTheText) {
  Run([&](CMapCadstarPartsDlg& dialog) {
    QTest::mouseClick(MapControl<QCheckBox>(dialog, CMapCadstarPartsDlg::kUseValueCheck), Qt::LeftButton);
    EXPECT_EQ(MapListRows(*dialog.CadstarList()), (Rows{"nand", "op07v"}));
    MapClickRow(*dialog.CadstarList(), "op07v");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kPartTitleEdit), "op07v");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kAltPartTitleEdit), blocks[1]->GetPartName());
    QTest::mouseClick(MapControl<QCheckBox>(dialog, CMapCadstarPartsDlg::kUseValueCheck), Qt::LeftButton);
    QTest::mouseClick(MapControl<QCheckBox>(dialog, CMapCadstarPartsDlg::kAutoTitleFilterCheck), Qt::LeftButton);
    MapClickRow(*dialog.CadstarList(), blocks[2]->GetPartName());
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kTitleFilterEdit), "7400");
    EXPECT_TRUE(MapControl<QCheckBox>(dialog, CMapCadstarPartsDlg::kTitleFilterCheck)->isChecked());
    for (const std::string& name : MapListRows(*dialog.DbPartList())) EXPECT_EQ(name.rfind("7400", 0), 0u) << name;
  });
}

TEST(MapCadstarLineTest, MappedNamesOfTheAttributeLines) {
  const std::pair<const char*, const char*> names[] = {
      {"@qvfootprint (\"dip8\")", "dip8"}, {"*qvpart lm741", "lm741"}, {"*qvpart ( lm741 )", "lm741"},
      {"@qvfootprint (\"a b\" \"c\")", "a b"}, {"*qvpart", ""}, {"", ""}, {"@qvfootprint (\"open", "(\"open"},
  };
  for (const auto& [line, name] : names) EXPECT_EQ(kettrin::MappedNameFromLine(line), name) << line;
  const std::pair<const char*, const char*> symbols[] = {
      {"@qvsymbol (\"opamp\")", "opamp"}, {"@qvsymbol (\"opamp", "opamp"}, {"@qvsymbol (", ""}, {"short", ""},
  };
  for (const auto& [line, name] : symbols) EXPECT_EQ(kettrin::MappedSymbolFromLine(line), name) << line;
  EXPECT_EQ(kettrin::CadstarTextForFilter(".7400;quad"), "7400");
  EXPECT_EQ(kettrin::CadstarTextForFilter(";comment"), "");
  EXPECT_EQ(kettrin::CadstarTextForFilter("LM741"), "LM741");
}

TEST_F(MapCadstarPartsDlgTest, HelpButtonsShowTheirTexts) {
  Run([&](CMapCadstarPartsDlg& dialog) {
    const std::pair<int, const char*> cases[] = {
        {CMapCadstarPartsDlg::kHelpStorePartMappingButton, kettrin::kHelpStorePartMappingText},
        {CMapCadstarPartsDlg::kHelpStoreLibraryButton, kettrin::kHelpStoreLibraryText},
        {CMapCadstarPartsDlg::kHelpAssignPackageButton, kettrin::kHelpAssignPackageText},
        {CMapCadstarPartsDlg::kHelpAssignPackagePinsButton, kettrin::kHelpAssignPackagePinsText},
    };
    for (const auto& [id, text] : cases) {
      Messages().Clear();
      QTest::mouseClick(MapControl<QPushButton>(dialog, id), Qt::LeftButton);
      ASSERT_EQ(Messages().messages.size(), 1u) << id;
      EXPECT_EQ(Messages().messages.front().text, text);
    }
  });
}

TEST_F(MapCadstarPartsDlgTest, ScratchCombos) {
  Run([&](CMapCadstarPartsDlg& dialog) {
    for (int id : {CMapCadstarPartsDlg::kManufacturerFilterCombo, CMapCadstarPartsDlg::kCategoryFilterCombo,
                   CMapCadstarPartsDlg::kPackageFilterCombo, CMapCadstarPartsDlg::kSymbolFilterCombo}) {
      auto* combo = MapControl<QComboBox>(dialog, id);
      std::string all;
      for (int i = 0; i < combo->count(); ++i) all += combo->itemText(i).toStdString() + "|";
      std::cout << id << ": " << combo->count() << " " << all << "\n";
    }
  });
  Sqlite(database, "ALTER TABLE partPins RENAME TO partPinsGone;");
  Run([&](CMapCadstarPartsDlg& dialog) {
    MapClickRow(*dialog.DbPartList(), "LM741CN");
    for (auto& m : Messages().messages) std::cout << "MSG " << m.text << "\n";
    std::cout << MapEditText(dialog, CMapCadstarPartsDlg::kDbTitleEdit) << "\n";
  });
}

}  // namespace
}  // namespace kettrin_test
