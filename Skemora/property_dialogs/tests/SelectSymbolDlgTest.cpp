// "Select Symbol" over a parts database file: the alternates a symbol's chain reaches, every
// stored symbol, and the symbol a selection gives.
#include "skemora/CSelectSymbolDlg.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CSymbol.h"

namespace skemora {
namespace {

using SelectDlg = CSelectSymbolDlg;

// Items are read from top to bottom, so comparing the result checks the order as well as the
// names.
std::vector<std::string> SymbolItems(const QListWidget* list) {
  std::vector<std::string> items;
  for (int row = 0; row < list->count(); ++row)
    items.push_back(list->item(row)->text().toStdString());
  return items;
}

// A list without a current item gives an empty string, which the case of the untitled symbol
// expects.
std::string Current(const QListWidget* list) {
  return list->currentItem() ? list->currentItem()->text().toStdString() : std::string();
}

// The caller owns the symbol. The dialog takes such a pointer over, while ReplaceSymbol() is given
// a reference to one.
std::unique_ptr<CSymbol> Named(const std::string& title, const std::string& alternate = {}) {
  auto symbol = std::make_unique<CSymbol>();
  symbol->SetTitle(title);
  symbol->SetAlternateSymbol(alternate);
  return symbol;
}

class SelectSymbol : public partsdbtest::PartsDbTest {
 protected:
  // The rows go in before SetDatabase(), so the database is complete when it is opened.
  void SetUp() override {
    platform::testing::WidgetApp();
    PartsDbTest::SetUp();
    path = partsdbtest::NewPartsFile(dir);
    // A and B name each other; C stands alone; D is also in the document.
    Row(1, "A", "B", "first");
    Row(2, "B", "A", "second");
    Row(3, "C", "", "third");
    Row(4, "D", "", "from the database");
    pdb->SetDatabase(path);
  }
  // The texts are put into the statement as they are, so a name or description given here must not
  // contain a single quote.
  void Row(int id, const std::string& name, const std::string& alternate,
           const std::string& description) {
    partsdbtest::SqlRows(path, "INSERT INTO Symbols (id, [symbol name], description, "
                               "[alternate symbol], IsIEEE, CategoryID) VALUES (" +
                                   std::to_string(id) + ", '" + name + "', '" + description +
                                   "', '" + alternate + "', 0, 0);");
  }
  // The click goes to the viewport, which receives an item view's mouse events and whose
  // coordinates visualItemRect() uses. The dialog has to be shown first so that the items are laid
  // out. Requiring exactly one match also proves that the name is listed only once.
  static void Pick(SelectDlg& d, const std::string& name) {
    const auto found = d.SymbolList()->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    QTest::mouseClick(d.SymbolList()->viewport(), Qt::LeftButton, {},
                      d.SymbolList()->visualItemRect(found.front()).center());
  }

  std::string path;
  CCktDoc doc;
};

// Both chains are loops, so following them must stop at a name already listed: A leads to B, and B
// back to A.
TEST_F(SelectSymbol, AlternatesFollowTheChainsOnceEach) {
  // The database chain A -> B -> A, then the document chain from the symbol's own alternate.
  auto e = Named("E", "F");
  // Only F is put into the document. E is stored nowhere and is listed because it is the current
  // symbol; its alternate F then leads back to E.
  doc.ReplaceSymbol(*Named("F", "E"));
  struct Case {
    std::unique_ptr<CSymbol> current;
    std::vector<std::string> listed;
    std::string selected;
  };
  // A plain array lets each case be built in place. A vector filled from a braced list would have
  // to copy the cases, which their unique_ptr forbids.
  Case cases[] = {{Named("A"), {"A", "B"}, "A"},
                  {Named("C"), {"C"}, "C"},
                  {std::move(e), {"E", "F"}, "E"},
                  {Named(""), {}, ""}};
  // The reference is not const because the dialog takes the symbol out of the case. The listed
  // names and the selection stay usable afterwards.
  for (Case& c : cases) {
    SCOPED_TRACE(c.selected);
    SelectDlg d(std::move(c.current), &doc);
    d.show();
    EXPECT_EQ(SymbolItems(d.SymbolList()), c.listed);
    EXPECT_EQ(d.Names().size(), c.listed.size());
    EXPECT_EQ(Current(d.SymbolList()), c.selected);
  }
}

TEST_F(SelectSymbol, ShowAllListsEveryStoredSymbolAndKeepsTheCurrentOneSelected) {
  SelectDlg d(Named("C"), &doc);
  d.show();
  // Each radio button's object name is its control number written as text.
  QTest::mouseClick(d.findChild<QRadioButton*>(QString::number(SelectDlg::kAllSymbolsRadio)),
                    Qt::LeftButton);
  EXPECT_EQ(SymbolItems(d.SymbolList()), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(Current(d.SymbolList()), "C");
}

TEST_F(SelectSymbol, TheDocumentsSymbolComesBeforeTheDatabasesAndTheDatabaseGivesTheRest) {
  auto inDocument = Named("D");
  inDocument->SetDescription("from the document");
  // D now exists in both places with different descriptions, so the description tells which one
  // was used.
  doc.ReplaceSymbol(*inDocument);
  SelectDlg d(Named("C"), &doc);
  d.show();
  QTest::mouseClick(d.findChild<QRadioButton*>(QString::number(SelectDlg::kAllSymbolsRadio)),
                    Qt::LeftButton);
  Pick(d, "D");
  ASSERT_NE(d.Symbol(), nullptr);
  EXPECT_EQ(d.Symbol()->GetDescription(), "from the document");
  EXPECT_EQ(d.DescriptionEdit()->toPlainText().toStdString(), "from the document");

  // B is only in the database, so the dialog has to fall back to it even after a symbol from the
  // document was shown.
  Pick(d, "B");
  ASSERT_NE(d.Symbol(), nullptr);
  EXPECT_EQ(d.Symbol()->GetTitle(), "B");
  EXPECT_EQ(d.DescriptionEdit()->toPlainText().toStdString(), "second");
}

// The current name is listed although neither the document nor the database holds it. Selecting it
// gives no symbol, an empty description and nothing to take.
TEST_F(SelectSymbol, ANameKnownToNeitherLeavesNoSymbol) {
  SelectDlg d(Named("GHOST"), &doc);
  d.show();
  EXPECT_EQ(SymbolItems(d.SymbolList()), std::vector<std::string>{"GHOST"});
  // The start selects the current name without a selection change: take it as one.
  ASSERT_EQ(Current(d.SymbolList()), "GHOST");
  d.OnSelchangeSymbol();
  EXPECT_EQ(d.Symbol(), nullptr);
  EXPECT_TRUE(d.DescriptionEdit()->toPlainText().isEmpty());
  EXPECT_EQ(d.TakeSymbol(), nullptr);
}

}  // namespace
}  // namespace skemora
