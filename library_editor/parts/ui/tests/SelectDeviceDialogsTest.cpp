// The device choosers in the started library editor on a copy of the starter parts database:
// the tree by first letter and by category with its lazy fill and Refresh Tree, the preview,
// the use codes, the actions Duplicate, Duplicate with Models and Delete, the filtered list
// and the several-name chooser; SQL reads through the sqlite3 tool check the rows.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <algorithm>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/TTextField.h"
#include "kettrin/CPartSymbolListDlg.h"
#include "skemora/CDevicePinsDlg.h"
#include "skemora/CMiniPartPin.h"
#include "kettrin/DeviceEditDialogs.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ModelGeneralDialog.h"
#include "kettrin/ParamSubSheet.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/SelectDeviceDialogs.h"
#include "kettrin/SimModelSelectDialog.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "kettrin/SymbolStore.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CPartTemplate.h"

namespace kettrin_test {
namespace devicechoosers {
namespace {

using kettrin::CDeviceChooserBase;
using kettrin::CSelectDeviceDlg;
using kettrin::CSelectDeviceFilterDlg;
using kettrin::CSelectDevicesDlg;
using platform::Answer;
using platform::testing::Messages;
using Names = std::vector<std::string>;

// The text from the sqlite3 tool ends in a line break, so "1\n" has to become "1" before it can be
// compared. Breaks between rows stay, and SplitLines relies on them.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// One name for each row of a query. "a\r\nb" gives a and b, an empty text gives no names at all,
// and an empty line in the middle counts as an empty name.
Names SplitLines(const std::string& text) {
  Names out;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      out.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  // Sql has already cut the last line break, so the last row arrives without one and would be lost
  // without this step.
  if (!line.empty()) out.push_back(line);
  return out;
}

// The direct children in tree order, first column only. A group that has not been opened yet gives
// its single placeholder row instead of devices.
Names Children(const QTreeWidgetItem* item) {
  Names out;
  for (int i = 0; i < item->childCount(); ++i) out.push_back(item->child(i)->text(0).toStdString());
  return out;
}

// Looks one level down, with upper and lower case distinct, and gives null when the name is
// absent. The tests use that null to show that a device is not listed.
QTreeWidgetItem* ChildNamed(QTreeWidgetItem* item, const std::string& text) {
  for (int i = 0; i < item->childCount(); ++i)
    if (item->child(i)->text(0).toStdString() == text) return item->child(i);
  return nullptr;
}

// The same look-up for the top level, which has no parent item to search under.
QTreeWidgetItem* TopNamed(QTreeWidget* tree, const std::string& text) {
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (tree->topLevelItem(i)->text(0).toStdString() == text) return tree->topLevelItem(i);
  return nullptr;
}

// The item made current and opened or closed with the keys a user presses.
void Open(QTreeWidget* tree, QTreeWidgetItem* item) {
  ASSERT_NE(item, nullptr);
  // The tree sends the plus key to its current item, so the item has to be made current first.
  tree->setCurrentItem(item);
  QTest::keyClick(tree, Qt::Key_Plus);
}
void Close(QTreeWidget* tree, QTreeWidgetItem* item) {
  ASSERT_NE(item, nullptr);
  tree->setCurrentItem(item);
  QTest::keyClick(tree, Qt::Key_Minus);
}

void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
  ASSERT_NE(item, nullptr);
  // The rectangle of an item is in viewport coordinates, so an item scrolled out of view would be
  // missed by the click.
  tree->scrollToItem(item);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

void DoubleClickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
  ASSERT_NE(item, nullptr);
  tree->scrollToItem(item);
  // The point is taken once, after scrolling, and both clicks use it. The plain click selects the
  // device first, as it would for a user, and the double click then acts on it.
  const QPoint at = tree->visualItemRect(item).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

template <typename T>
T* ControlOf(QWidget& dialog, int id) {
  // The dialogs name each control with its id in decimal, so the id and the widget type together
  // find it. A miss is recorded as a failure and null is returned, so a caller still has to check
  // before it uses the pointer.
  T* control = dialog.findChild<T*>(QString::number(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}

// An empty text is returned for a missing label too, but then ControlOf has already recorded the
// failure.
std::string LabelText(QWidget& dialog, int id) {
  auto* label = ControlOf<QLabel>(dialog, id);
  return label ? label->text().toStdString() : std::string();
}

void PressButton(QWidget& dialog, int id) {
  auto* button = ControlOf<QPushButton>(dialog, id);
  ASSERT_NE(button, nullptr);
  // A hidden or disabled button does not react as a user's click would need, so its state is
  // checked here, where the id can still be reported.
  ASSERT_TRUE(button->isVisible() && button->isEnabled()) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

// The ids are returned in the fixed order of this list, not by their position on the dialog, so an
// expected list must use the same order. A button counts as visible only while the dialog itself
// is shown, which is why this is called from inside Run.
std::vector<int> VisibleActions(QWidget& dialog) {
  std::vector<int> shown;
  for (int id : {CDeviceChooserBase::kOkButton, CDeviceChooserBase::kEditButton, CDeviceChooserBase::kNewDeviceButton,
                 CDeviceChooserBase::kDeleteButton, CDeviceChooserBase::kDuplicateButton,
                 CDeviceChooserBase::kDuplicateModelsButton})
    if (auto* b = dialog.findChild<QPushButton*>(QString::number(id)); b && b->isVisible()) shown.push_back(id);
  return shown;
}

// White, then the symbol drawn into the frame less 5 on each side, as the symbol editor draws it.
QImage PreviewOf(const QSize& size, const std::string& symbolName) {
  // The expected picture is built at the size of the frame and in the pixel format GrabOf converts
  // to, so that comparing the two images compares their pixels.
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.fillRect(image.rect(), Qt::white);
  glyfedx::CSymbolTemplate symbol(symbolName);
  EXPECT_TRUE(kettrin::RestoreDBByName(symbol, symbolName)) << symbolName;
  const QRect inner = image.rect().adjusted(5, 5, -5, -5);
  painter.setClipRect(inner);
  // The scale is shared by the whole program. It is held at 1.0 while the symbol is drawn and then
  // restored, so later drawing is not affected.
  kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
  const double scale = context.textScaleFactor;
  context.textScaleFactor = 1.0;
  symbol.DrawPreview(&painter, inner);
  context.textScaleFactor = scale;
  return image;
}

QImage GrabOf(QWidget* frame) {
  return frame->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Adds to the started program the device commands and one part, bav99, that has no symbol, model
// or manufacturer. The tests use it for the grouping of a lower-case name, for the preview without
// a symbol and for the category filter.
class SelectDeviceDialogsTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    Program();
    kettrin::InstallDeviceCommands(*app);
    // A part filed under Diodes with no symbol, named in lower case.
    Sql("INSERT INTO Parts ([Device Name], Description, CategoryID, SymbolID, modelID, ManufacturerID) "
        "VALUES ('bav99', 'Dual switching diode', 6, -1, -1, -1);");
    // What the start of the program and the insertion may have said is dropped, so the tests can
    // compare complete message lists.
    Messages().Clear();
  }
  void TearDown() override {
    // The commands and the chooser hooks are kept outside the fixture, so they are taken back
    // here, before the base class ends its own part, and the next test installs them afresh.
    for (int id : {32777, 32822, 32910, 32783}) kettrin::UnregisterCommand(id);
    kettrin::Choosers().deviceTree = nullptr;
    kettrin::Choosers().deviceFiltered = nullptr;
    SymbolWindowTest::TearDown();
  }
  std::string Sql(const std::string& sql) { return Trimmed(Sqlite(database, sql)); }
  // The dialog run modally; act works it once it is up, then Close unless it closed itself.
  template <typename D>
  int Run(D& dialog, const std::function<void(D&)>& act) {
    // Works for any of the dialogs. The action waits first, since exec blocks until the dialog is
    // closed. When act has not closed the dialog it is rejected here, so a result of Accepted
    // means that act itself ended it with OK. A failed ASSERT in act returns to this handler, and
    // the dialog still closes.
    bool acted = false;
    WhenDialogUp([&](QDialog& d) {
      EXPECT_EQ(&d, &dialog);
      act(dialog);
      acted = true;
      if (d.isVisible()) d.reject();
    });
    const int result = dialog.exec();
    EXPECT_TRUE(acted);
    return result;
  }
  // The tree's letter group opened, its devices listed.
  static Names Group(CSelectDeviceDlg& dialog, const std::string& text) {
    QTreeWidgetItem* item = TopNamed(dialog.Tree(), text);
    EXPECT_NE(item, nullptr) << text;
    if (!item) return {};
    // The devices of a group are read when it is opened, so a closed group is opened before its
    // children are taken. The group is looked up by name on each call, which keeps this usable
    // after the tree has been built again.
    if (!item->isExpanded()) Open(dialog.Tree(), item);
    return Children(item);
  }
  static QTreeWidgetItem* Device(CSelectDeviceDlg& dialog, const std::string& group, const std::string& name) {
    // Opening the group comes first, because its device items do not exist before that. The
    // pointer returned is good only until the tree is next rebuilt, so the tests call this again
    // after an action that rebuilds it.
    Group(dialog, group);
    return ChildNamed(TopNamed(dialog.Tree(), group), name);
  }
};

// The reference-name text of the capacitor's symbol, too large at the preview's scale for its
// box, is drawn whole within its box: its ink stops short of the box's right and bottom edges
// where a text cut at the box would reach them.
TEST_F(SelectDeviceDialogsTest, ThePreviewDrawsASymbolsTextWholeWithinItsBox) {
  CSelectDeviceDlg dialog(app.get(), kettrin::kDeviceUseBrowse, app->MainWindow());
  Run<CSelectDeviceDlg>(dialog, [&](CSelectDeviceDlg& d) {
    ClickItem(d.Tree(), Device(d, "C", "Capacitor_generic"));
    ASSERT_NE(d.SelectedDevice(), nullptr);
    // The symbol's name is read from the dialog, so the box measured below belongs to the symbol
    // the preview shows.
    const std::string name = LabelText(d, CDeviceChooserBase::kSymbolText);
    glyfedx::CSymbolTemplate symbol(name);
    ASSERT_TRUE(kettrin::RestoreDBByName(symbol, name)) << name;
    const glyfedx::TTextField* text = symbol.FindRefNameField();
    ASSERT_NE(text, nullptr);
    auto* frame = ControlOf<QWidget>(d, CDeviceChooserBase::kPreviewFrame);
    const QImage shown = GrabOf(frame);
    // The box mapped as the preview maps the symbol's bounds onto the frame less 5 each side.
    const QRect inner = frame->rect().adjusted(5, 5, -5, -5);
    const glyfedx::Rect bounds = symbol.GetTemplateBounds();
    // Each axis has its own factor, the pixels available divided by the symbol's extent. At a
    // factor of 2, a box from 10 to 30 units right of the bounds covers the pixels 20 to 59: the
    // last one is 60 less 1, because a QRect built from two points includes both.
    const double sx = static_cast<double>(inner.width()) / (bounds.right - bounds.left);
    const double sy = static_cast<double>(inner.height()) / (bounds.bottom - bounds.top);
    const glyfedx::Rect b = text->m_rcBounds;
    const QRect box(QPoint(inner.left() + static_cast<int>((b.left - bounds.left) * sx),
                           inner.top() + static_cast<int>((b.top - bounds.top) * sy)),
                    QPoint(inner.left() + static_cast<int>((b.right - bounds.left) * sx) - 1,
                           inner.top() + static_cast<int>((b.bottom - bounds.top) * sy) - 1));
    // Ends as the rightmost column and the lowest row in the box that hold a pixel that is not
    // white. The start value -1 marks a box without ink, which must not pass as text that fits.
    int right = -1, bottom = -1;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        if (shown.pixelColor(x, y) != QColor(Qt::white)) {
          right = std::max(right, x);
          bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "the text is drawn";
    // Strictly less than the edge less 1, so the last two columns and, below, the last two rows of
    // the box have to be free of ink. Text cut off at the box would have ink there.
    EXPECT_LT(right, box.right() - 1);
    EXPECT_LT(bottom, box.bottom() - 1);
  });
}

TEST_F(SelectDeviceDialogsTest, TheTreeGroupsByFirstLetterAndReadsAGroupOnceUntilRefreshed) {
  CSelectDeviceDlg dialog(app.get(), kettrin::kDeviceUseBrowse, app->MainWindow());
  Run<CSelectDeviceDlg>(dialog, [&](CSelectDeviceDlg& d) {
    EXPECT_EQ(d.windowTitle(), "Select Device");
    EXPECT_EQ(ControlOf<QComboBox>(d, CSelectDeviceDlg::kSortCombo)->currentText(), "First Letter");
    Names tops;
    for (int i = 0; i < d.Tree()->topLevelItemCount(); ++i) tops.push_back(d.Tree()->topLevelItem(i)->text(0).toStdString());
    // The groups are fixed and do not depend on the parts: 0-9 and then A to Z, 27 in all, whether
    // or not a letter has a device.
    Names expected{"0-9"};
    for (char c = 'A'; c <= 'Z'; ++c) expected.push_back(std::string(1, c));
    EXPECT_EQ(tops, expected);
    // Every group can be opened before it is read.
    for (int i = 0; i < d.Tree()->topLevelItemCount(); ++i) EXPECT_EQ(d.Tree()->topLevelItem(i)->childCount(), 1);

    const Names l = Group(d, "L");
    // The letter is compared in upper case, so a name stored in lower case is expected in its
    // letter's group as well. The order must match too, as the lists are compared element by
    // element.
    EXPECT_EQ(l, SplitLines(Sql("SELECT [Device Name] FROM Parts WHERE upper(substr([Device Name],1,1)) = 'L' "
                                "ORDER BY [Device Name];")));
    EXPECT_NE(std::find(l.begin(), l.end(), "LM741CN"), l.end());
    const Names digits = Group(d, "0-9");
    EXPECT_NE(std::find(digits.begin(), digits.end(), "2N3904"), digits.end());
    // bav99 must be found under B and not under 0-9: the group follows the first letter whatever
    // its case, and the digits further on in the name do not count.
    EXPECT_EQ(std::find(digits.begin(), digits.end(), "bav99"), digits.end());
    const Names b = Group(d, "B");
    EXPECT_NE(std::find(b.begin(), b.end(), "bav99"), b.end());

    // A part stored after the group was read shows only once the tree is built again.
    Sql("INSERT INTO Parts ([Device Name], CategoryID, SymbolID, modelID) VALUES ('LMNEW', 8, -1, -1);");
    // The same item is closed and opened again, which is not enough to make the tree read the
    // group a second time, so the new row stays out of it.
    QTreeWidgetItem* lItem = TopNamed(d.Tree(), "L");
    Close(d.Tree(), lItem);
    Open(d.Tree(), lItem);
    EXPECT_EQ(Children(lItem), l);
    // Refreshing builds the tree again, so lItem is not used after this line and Group looks the
    // letter up by name.
    PressButton(d, CSelectDeviceDlg::kRefreshButton);
    const Names again = Group(d, "L");
    EXPECT_NE(std::find(again.begin(), again.end(), "LMNEW"), again.end());
  });
}

TEST_F(SelectDeviceDialogsTest, TheCategoryModeListsTheCategoriesAndFillsOneWhenOpened) {
  CSelectDeviceDlg dialog(app.get(), kettrin::kDeviceUseBrowse, app->MainWindow());
  Run<CSelectDeviceDlg>(dialog, [&](CSelectDeviceDlg& d) {
    auto* sort = ControlOf<QComboBox>(d, CSelectDeviceDlg::kSortCombo);
    sort->setFocus();
    // The mode is changed with the keyboard, so the combo box's own change handling has to rebuild
    // the tree. Category is the entry after First Letter.
    QTest::keyClick(sort, Qt::Key_Down);
    ASSERT_EQ(d.m_sortMode, "Category");
    ASSERT_EQ(d.Tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* root = d.Tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), "root");
    QTreeWidgetItem* analog = ChildNamed(root, "Analog");
    ASSERT_NE(analog, nullptr);
    // The sub-categories are already in the tree before anything is opened; only the devices are
    // filled in later. Both sides are sorted by byte value, the names here by std::sort and the
    // rows by COLLATE BINARY, so the order of the tree does not matter.
    Names children = Children(analog);
    std::sort(children.begin(), children.end());
    EXPECT_EQ(children, SplitLines(Sql("SELECT c.name FROM categories c JOIN [category parents] p ON p.childID = c.id "
                                       "WHERE p.parentID = 2 ORDER BY c.name COLLATE BINARY;")));
    QTreeWidgetItem* active = ChildNamed(analog, "Active");
    ASSERT_NE(active, nullptr);
    QTreeWidgetItem* opAmps = ChildNamed(active, "Op-amps");
    ASSERT_NE(opAmps, nullptr);
    // One child with an empty text is the placeholder that makes an unread category openable.
    EXPECT_EQ(Children(opAmps), Names{""});
    // Opened from the root downwards, as a user has to reach the category. Opening Op-amps
    // replaces its placeholder with the devices, so the children must equal the rows exactly, with
    // no empty entry left over.
    Open(d.Tree(), root);
    Open(d.Tree(), analog);
    Open(d.Tree(), active);
    Open(d.Tree(), opAmps);
    EXPECT_EQ(Children(opAmps), SplitLines(Sql("SELECT [Device Name] FROM Parts WHERE CategoryID = 8 ORDER BY [Device Name];")));
    EXPECT_NE(ChildNamed(opAmps, "LM741CN"), nullptr);
    // Read once per tree: a part stored now shows after Refresh Tree.
    Sql("INSERT INTO Parts ([Device Name], CategoryID, SymbolID, modelID) VALUES ('OPNEW', 8, -1, -1);");
    // Closing and opening does not read the category again, so the part just stored stays hidden.
    Close(d.Tree(), opAmps);
    Open(d.Tree(), opAmps);
    EXPECT_EQ(ChildNamed(opAmps, "OPNEW"), nullptr);
  });
}

TEST_F(SelectDeviceDialogsTest, ASelectedDeviceShowsItsTextsAndSymbolAndOneWithoutSymbolABlackArea) {
  CSelectDeviceDlg dialog(app.get(), kettrin::kDeviceUseBrowse, app->MainWindow());
  Run<CSelectDeviceDlg>(dialog, [&](CSelectDeviceDlg& d) {
    ClickItem(d.Tree(), Device(d, "L", "LM741CN"));
    ASSERT_NE(d.SelectedDevice(), nullptr);
    EXPECT_EQ(d.SelectedDevice()->deviceName, "LM741CN");
    // The expected texts are read from the database and not written out here, so the test follows
    // the starter data.
    const std::string symbol =
        Sql("SELECT s.[symbol name] FROM Parts p JOIN Symbols s ON s.id = p.SymbolID WHERE p.[Device Name] = 'LM741CN';");
    EXPECT_EQ(LabelText(d, CDeviceChooserBase::kSymbolText), symbol);
    EXPECT_EQ(LabelText(d, CDeviceChooserBase::kDescriptionText),
              Sql("SELECT Description FROM Parts WHERE [Device Name] = 'LM741CN';"));
    EXPECT_EQ(LabelText(d, CDeviceChooserBase::kModelText),
              Sql("SELECT m.Name FROM Parts p JOIN SimModels m ON m.id = p.modelID WHERE p.[Device Name] = 'LM741CN';"));
    auto* frame = ControlOf<QWidget>(d, CDeviceChooserBase::kPreviewFrame);
    const QImage shown = GrabOf(frame);
    EXPECT_EQ(shown, PreviewOf(frame->size(), symbol));
    // The comparison with another symbol's picture shows that the equality above can tell two
    // symbols apart and does not hold merely because both pictures are alike.
    EXPECT_NE(shown, PreviewOf(frame->size(), "NPN"));

    ClickItem(d.Tree(), Device(d, "B", "bav99"));
    ASSERT_NE(d.SelectedDevice(), nullptr);
    EXPECT_EQ(LabelText(d, CDeviceChooserBase::kSymbolText), "");
    EXPECT_EQ(LabelText(d, CDeviceChooserBase::kDescriptionText), "Dual switching diode");
    // The same frame is grabbed again after the change of device. Black must reach the corner of
    // the inner rectangle, while the point 2, 2 lies in the margin of 5 and stays white.
    const QImage black = GrabOf(frame);
    const QRect inner = frame->rect().adjusted(5, 5, -5, -5);
    EXPECT_EQ(black.pixelColor(inner.center()), QColor(Qt::black));
    EXPECT_EQ(black.pixelColor(inner.topLeft()), QColor(Qt::black));
    EXPECT_EQ(black.pixelColor(2, 2), QColor(Qt::white));

    // A group item shows no device.
    ClickItem(d.Tree(), TopNamed(d.Tree(), "B"));
    // Going from a device to a group has to clear the selection and the texts, so that bav99's
    // description does not stay beside an item that is no device.
    EXPECT_EQ(d.SelectedDevice(), nullptr);
    EXPECT_EQ(LabelText(d, CDeviceChooserBase::kDescriptionText), "");
  });
}

TEST_F(SelectDeviceDialogsTest, TheUseCodeDecidesTheButtonsAndTheDoubleClick) {
  // A use code and the buttons it must show, in the order VisibleActions returns them. The code 7
  // is expected to show none of them.
  struct Case {
    int use;
    std::vector<int> buttons;
  };
  const std::vector<Case> cases{
      {kettrin::kDeviceUseChoose, {CDeviceChooserBase::kOkButton}},
      {kettrin::kDeviceUseEdit, {CDeviceChooserBase::kEditButton}},
      {kettrin::kDeviceUseDelete, {CDeviceChooserBase::kDeleteButton}},
      {kettrin::kDeviceUseCopy, {CDeviceChooserBase::kDuplicateButton, CDeviceChooserBase::kDuplicateModelsButton}},
      {kettrin::kDeviceUseBrowse,
       {CDeviceChooserBase::kEditButton, CDeviceChooserBase::kNewDeviceButton, CDeviceChooserBase::kDeleteButton,
        CDeviceChooserBase::kDuplicateButton, CDeviceChooserBase::kDuplicateModelsButton}},
      {kettrin::kDeviceUseChooseOnly, {CDeviceChooserBase::kOkButton}},
      {7, {}},
  };
  for (const Case& c : cases) {
    // The use code is given to the constructor, so each case needs a dialog of its own.
    CSelectDeviceDlg dialog(app.get(), c.use, app->MainWindow());
    Run<CSelectDeviceDlg>(dialog, [&](CSelectDeviceDlg& d) { EXPECT_EQ(VisibleActions(d), c.buttons) << c.use; });
  }
  // Use 0: a double click on a device is OK, with that device.
  CSelectDeviceDlg choose(app.get(), kettrin::kDeviceUseChoose, app->MainWindow());
  // Accepted can only come from the double click, since Run itself rejects a dialog that is still
  // open.
  EXPECT_EQ(Run<CSelectDeviceDlg>(choose, [&](CSelectDeviceDlg& d) { DoubleClickItem(d.Tree(), Device(d, "L", "LM741CN")); }),
            QDialog::Accepted);
  ASSERT_NE(choose.SelectedDevice(), nullptr);
  EXPECT_EQ(choose.SelectedDevice()->deviceName, "LM741CN");
  // Use 4: nothing.
  CSelectDeviceDlg copy(app.get(), kettrin::kDeviceUseCopy, app->MainWindow());
  // Here the dialog must still be up after the double click, and the Rejected comes from Run
  // closing it.
  EXPECT_EQ(Run<CSelectDeviceDlg>(copy, [&](CSelectDeviceDlg& d) {
              DoubleClickItem(d.Tree(), Device(d, "L", "LM741CN"));
              EXPECT_TRUE(d.isVisible());
            }),
            QDialog::Rejected);
  // The pattern would also match LM741CN_copy, so a count of 1 shows that the double click
  // duplicated nothing.
  EXPECT_EQ(Sql("SELECT count(*) FROM Parts WHERE [Device Name] LIKE 'LM741CN%';"), "1");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SelectDeviceDialogsTest, WithoutADatabaseEachChooserAsksForOneAndOpensEmpty) {
  // The database is taken away before the choosers are built. Each must still open with an empty
  // list and give its message once, which makes three equal messages in all.
  app->SetDatabase(nullptr);
  CSelectDeviceDlg tree(app.get(), kettrin::kDeviceUseBrowse, app->MainWindow());
  Run<CSelectDeviceDlg>(tree, [&](CSelectDeviceDlg& d) { EXPECT_EQ(d.Tree()->topLevelItemCount(), 0); });
  CSelectDeviceFilterDlg filtered(app.get(), kettrin::kDeviceUseBrowse, app->MainWindow());
  Run<CSelectDeviceFilterDlg>(filtered, [&](CSelectDeviceFilterDlg& d) { EXPECT_EQ(d.List()->count(), 0); });
  CSelectDevicesDlg several(app->MainWindow());
  Run<CSelectDevicesDlg>(several, [&](CSelectDevicesDlg& d) { EXPECT_EQ(d.List()->count(), 0); });
  EXPECT_EQ(Messages().Texts(), Names(3, "Open the database first"));
  // The frame's commands refuse the same way and open nothing.
  for (int id : {32777, 32822, 32910, 32783}) {
    // Cleared for each command, so its one message is compared alone. No dialog handler is waiting
    // here, as the commands must return without opening a dialog.
    Messages().Clear();
    app->Frame()->Action(id)->trigger();
    EXPECT_EQ(Messages().Texts(), Names{"Open the database first"}) << id;
  }
}

TEST_F(SelectDeviceDialogsTest, DuplicateAddsACopySharingTheModelAndDeleteAsksAndRemovesIt) {
  CSelectDeviceDlg dialog(app.get(), kettrin::kDeviceUseBrowse, app->MainWindow());
  Run<CSelectDeviceDlg>(dialog, [&](CSelectDeviceDlg& d) {
    // The device is selected first because the action buttons work on the selected one.
    ClickItem(d.Tree(), Device(d, "L", "LM741CN"));
    PressButton(d, CDeviceChooserBase::kDuplicateButton);
    // The query gives 1 only when both ids are equal. Without a copy there would be no row and the
    // result would be an empty text, so this also proves that the copy exists.
    EXPECT_EQ(Sql("SELECT c.modelID = o.modelID AND c.SymbolID = o.SymbolID FROM Parts c, Parts o "
                  "WHERE c.[Device Name] = 'LM741CN_copy' AND o.[Device Name] = 'LM741CN';"),
              "1");
    // Only the number of pins is compared, because the copied pins are rows of their own under the
    // new part's id.
    EXPECT_EQ(Sql("SELECT count(*) FROM partPins WHERE partID = (SELECT id FROM Parts WHERE [Device Name] = 'LM741CN_copy');"),
              Sql("SELECT count(*) FROM partPins WHERE partID = (SELECT id FROM Parts WHERE [Device Name] = 'LM741CN');"));
    // The tree is built again: the copy is listed.
    QTreeWidgetItem* copy = Device(d, "L", "LM741CN_copy");
    ASSERT_NE(copy, nullptr);
    ClickItem(d.Tree(), copy);
    Messages().Clear();
    // The answer is queued before the button is pressed, as the question is asked during the
    // press. After No the row must still be there.
    Messages().Script({Answer::No});
    PressButton(d, CDeviceChooserBase::kDeleteButton);
    EXPECT_EQ(Messages().Texts(), Names{"Delete part (LM741CN_copy).  Are you sure?"});
    EXPECT_EQ(Sql("SELECT count(*) FROM Parts WHERE [Device Name] = 'LM741CN_copy';"), "1");
    // The copy is looked up and selected again instead of reusing the earlier pointer, which would
    // be invalid if the tree had been rebuilt meanwhile.
    ClickItem(d.Tree(), Device(d, "L", "LM741CN_copy"));
    Messages().Clear();
    Messages().Script({Answer::Yes});
    PressButton(d, CDeviceChooserBase::kDeleteButton);
    // Only the first message is fixed here: the question has to come first, and others may follow
    // it once the part is deleted.
    ASSERT_FALSE(Messages().Texts().empty());
    EXPECT_EQ(Messages().Texts().front(), "Delete part (LM741CN_copy).  Are you sure?");
    EXPECT_EQ(Sql("SELECT count(*) FROM Parts WHERE [Device Name] = 'LM741CN_copy';"), "0");
    // The model and symbol the original uses stay.
    EXPECT_EQ(Sql("SELECT count(*) FROM Parts p JOIN SimModels m ON m.id = p.modelID JOIN Symbols s ON s.id = p.SymbolID "
                  "WHERE p.[Device Name] = 'LM741CN';"),
              "1");
    EXPECT_EQ(Device(d, "L", "LM741CN_copy"), nullptr);
  });
}

TEST_F(SelectDeviceDialogsTest, DuplicateWithModelsCopiesTheModelAndItsProcessModel) {
  // The name of the process model comes from the database. It must not be empty, because otherwise
  // the comparison with its copy below would say nothing.
  const std::string process = Sql(
      "SELECT sm.modelName FROM Parts p JOIN PrimSimModels ps ON ps.parentID = p.modelID "
      "JOIN SpiceModel sm ON sm.id = ps.SpiceModelID WHERE p.[Device Name] = '2N3904';");
  ASSERT_FALSE(process.empty());
  CSelectDeviceDlg dialog(app.get(), kettrin::kDeviceUseCopy, app->MainWindow());
  Run<CSelectDeviceDlg>(dialog, [&](CSelectDeviceDlg& d) {
    ClickItem(d.Tree(), Device(d, "0-9", "2N3904"));
    PressButton(d, CDeviceChooserBase::kDuplicateModelsButton);
  });
  // The suffix is not the same everywhere: the device becomes 2N3904_copy_copy, its model
  // 2N3904_copy, and the process model's name gains a single _copy.
  EXPECT_EQ(Sql("SELECT m.Name || '|' || sm.modelName FROM Parts p JOIN SimModels m ON m.id = p.modelID "
                "JOIN PrimSimModels ps ON ps.parentID = m.id JOIN SpiceModel sm ON sm.id = ps.SpiceModelID "
                "WHERE p.[Device Name] = '2N3904_copy_copy';"),
            "2N3904_copy|" + process + "_copy");
  // The original keeps its own model and process model.
  EXPECT_EQ(Sql("SELECT m.Name || '|' || sm.modelName FROM Parts p JOIN SimModels m ON m.id = p.modelID "
                "JOIN PrimSimModels ps ON ps.parentID = m.id JOIN SpiceModel sm ON sm.id = ps.SpiceModelID "
                "WHERE p.[Device Name] = '2N3904';"),
            "2N3904|" + process);
  // The copied device must have as many pins as the original, so its pins are carried over
  // together with the models.
  EXPECT_EQ(Sql("SELECT count(*) FROM partPins WHERE partID = (SELECT id FROM Parts WHERE [Device Name] = '2N3904_copy_copy');"),
            Sql("SELECT count(*) FROM partPins WHERE partID = (SELECT id FROM Parts WHERE [Device Name] = '2N3904');"));
}

// ---- The filtered list ------------------------------------------------------------------------

class SelectDeviceFilterTest : public SelectDeviceDialogsTest {
 protected:
  void SetUp() override {
    SelectDeviceDialogsTest::SetUp();
    // The doubled quote stores O'Brien amp. Its description is only "quoted", so the keyword amp
    // must not find it although its name contains the word.
    Sql("INSERT INTO Parts ([Device Name], Description, CategoryID, SymbolID, modelID, ManufacturerID) "
        "VALUES ('O''Brien amp', 'quoted', 8, -1, -1, -1);");
  }
  // The names listed after the texts are typed and Apply Filter pressed.
  Names Filtered(const std::string& name, const std::string& category, const std::string& keyword,
                 const std::string& manufacturer) {
    Names listed;
    // A new dialog for each call, so no filter text is left over from the previous one.
    CSelectDeviceFilterDlg dialog(app.get(), kettrin::kDeviceUseBrowse, app->MainWindow());
    Run<CSelectDeviceFilterDlg>(dialog, [&](CSelectDeviceFilterDlg& d) {
      // Old text is removed by key before the new one is typed. With an empty text nothing is
      // typed and the field stays empty, which is how a case leaves a filter out.
      const auto type = [&](QLineEdit* edit, const std::string& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromStdString(text));
      };
      type(ControlOf<QLineEdit>(d, CSelectDeviceFilterDlg::kNameEdit), name);
      type(ControlOf<QLineEdit>(d, CSelectDeviceFilterDlg::kKeywordEdit), keyword);
      type(ControlOf<QComboBox>(d, CSelectDeviceFilterDlg::kCategoryCombo)->lineEdit(), category);
      type(ControlOf<QComboBox>(d, CSelectDeviceFilterDlg::kManufacturerCombo)->lineEdit(), manufacturer);
      PressButton(d, CSelectDeviceFilterDlg::kApplyFilterButton);
      listed = d.Entries();
      // The first entry is selected and shown.
      if (!listed.empty()) {
        // Applying a filter selects the first entry without a click, and the device loaded for it
        // must be the one on that row.
        EXPECT_EQ(d.List()->currentRow(), 0);
        EXPECT_NE(d.SelectedDevice(), nullptr);
        if (d.SelectedDevice()) {
          EXPECT_EQ(d.SelectedDevice()->deviceName, listed.front());
        }
      }
    });
    return listed;
  }
  // The condition is put into the query as SQL: "1" takes each named part and "0" takes none.
  // Parts with an empty name are left out, and the order is that expected of the list.
  Names Rows(const std::string& where) {
    return SplitLines(Sql("SELECT [Device Name] FROM Parts WHERE [Device Name] <> '' AND " + where +
                          " ORDER BY [Device Name];"));
  }
};

TEST_F(SelectDeviceFilterTest, ApplyFilterListsTheDevicesOfEachFilter) {
  // Collects category 2 and everything below it: it starts with 2, then adds the children of what
  // has been found until nothing new turns up. UNION drops duplicates, so a category reached by
  // two paths is counted once and the recursion ends.
  const std::string branch =
      "CategoryID IN (WITH RECURSIVE below(id) AS (SELECT 2 UNION SELECT childID FROM [category parents] "
      "JOIN below ON parentID = below.id) SELECT id FROM below)";
  struct Case {
    std::string name, category, keyword, manufacturer;
    std::string where;
  };
  // Four filter texts and the SQL condition they stand for. Empty and "Unspecified" both mean no
  // filter, a maker that does not exist gives an empty list, and a category is written as its path
  // with colons between the names.
  const std::vector<Case> cases{
      {"", "", "", "", "1"},
      {"Unspecified", "Unspecified", "Unspecified", "Unspecified", "1"},
      {"LM", "", "", "", "[Device Name] LIKE 'LM%'"},
      {"", "Analog", "", "", branch},
      {"", "Analog:Active:Op-amps", "", "", "CategoryID = 8"},
      {"", "", "amp", "", "Description LIKE '%amp%'"},
      {"", "", "", "No Such Maker", "0"},
      {"O'B", "", "", "", "[Device Name] = 'O''Brien amp'"},
  };
  for (const Case& c : cases) {
    // The expected rows are read before the dialog runs, and the comparison includes the order.
    const Names expected = Rows(c.where);
    EXPECT_EQ(Filtered(c.name, c.category, c.keyword, c.manufacturer), expected) << c.where;
  }
  // A sub-category's device is found by its parent's path.
  const Names analog = Filtered("", "Analog", "", "");
  EXPECT_NE(std::find(analog.begin(), analog.end(), "LM741CN"), analog.end());
  EXPECT_NE(std::find(analog.begin(), analog.end(), "bav99"), analog.end());
  EXPECT_EQ(std::find(analog.begin(), analog.end(), "07/6 Hex Buffer OC"), analog.end());
}

TEST_F(SelectDeviceFilterTest, ALongNameIsListedShortAndHandedBackWhole) {
  const std::string longName(60, 'Q');
  Sql("INSERT INTO Parts ([Device Name], CategoryID, SymbolID, modelID) VALUES ('" + longName + "', 8, -1, -1);");
  CSelectDeviceFilterDlg dialog(app.get(), kettrin::kDeviceUseChoose, app->MainWindow());
  EXPECT_EQ(Run<CSelectDeviceFilterDlg>(dialog, [&](CSelectDeviceFilterDlg& d) {
              // The name has 60 letters and its row shows 49, so the row is searched for by the
              // short text. The device behind it must still carry all 60, so the row's text cannot
              // be what the dialog uses to hand back the name.
              const auto found = d.List()->findItems(QString(49, 'Q'), Qt::MatchExactly);
              ASSERT_EQ(found.size(), 1);
              d.List()->scrollToItem(found.front());
              QTest::mouseClick(d.List()->viewport(), Qt::LeftButton, {}, d.List()->visualItemRect(found.front()).center());
              ASSERT_NE(d.SelectedDevice(), nullptr);
              EXPECT_EQ(d.SelectedDevice()->deviceName, longName);
              PressButton(d, CDeviceChooserBase::kOkButton);
            }),
            QDialog::Accepted);
  // Checked again after the dialog has ended, since that is when a caller reads the choice.
  ASSERT_NE(dialog.SelectedDevice(), nullptr);
  EXPECT_EQ(dialog.SelectedDevice()->deviceName, longName);
}

TEST_F(SelectDeviceFilterTest, SelectDevicesHandsBackTheChosenNamesInListOrder) {
  CSelectDevicesDlg dialog(app->MainWindow());
  EXPECT_EQ(Run<CSelectDevicesDlg>(dialog, [&](CSelectDevicesDlg& d) {
              EXPECT_EQ(d.windowTitle(), "Select Devices");
              Names listed;
              for (int i = 0; i < d.List()->count(); ++i) listed.push_back(d.List()->item(i)->text().toStdString());
              EXPECT_EQ(listed, Rows("1"));
              // Chosen bottom first; handed back in list order.
              for (const char* name : {"LM741CN", "2N3904"}) {
                // Ctrl adds each click to the selection. LM741CN is clicked before 2N3904 although
                // it stands lower in the list, so the result below cannot be the order of the
                // clicks.
                const auto found = d.List()->findItems(name, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1);
                d.List()->scrollToItem(found.front());
                QTest::mouseClick(d.List()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  d.List()->visualItemRect(found.front()).center());
              }
              PressButton(d, 1);
            }),
            QDialog::Accepted);
  EXPECT_EQ(dialog.m_names, (Names{"2N3904", "LM741CN"}));

  CSelectDevicesDlg none(app->MainWindow());
  // OK without a selection is accepted and gives an empty list of names, so a caller must expect
  // that beside Cancel.
  EXPECT_EQ(Run<CSelectDevicesDlg>(none, [&](CSelectDevicesDlg& d) { PressButton(d, 1); }), QDialog::Accepted);
  EXPECT_TRUE(none.m_names.empty());
}

}  // namespace
}  // namespace devicechoosers
}  // namespace kettrin_test

namespace kettrin_test {
namespace deviceeditor {
namespace {

using kettrin::CDeviceEditDlg;
using kettrin::CDeviceSubPartEditDlg;
using kettrin::CSelectDeviceDlg;
using kettrin::CSelectDeviceFilterDlg;
using platform::Answer;
using platform::testing::Messages;
using Names = std::vector<std::string>;

// The part of this namespace's Sql that removes the line break at the end of the tool's output, so
// that single values compare directly.
std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

template <typename T>
T* Find(QWidget& dialog, int id) {
  // A control is found by its id written in decimal and by its type. On a miss the failure is
  // recorded and null comes back.
  T* control = dialog.findChild<T*>(QString::number(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}

// Checks that a user could press the button before clicking it. If the button opens a modal
// dialog, this returns only after that dialog has closed, so its handler must be registered
// beforehand.
void Press(QWidget& dialog, int id) {
  auto* button = Find<QPushButton>(dialog, id);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible() && button->isEnabled()) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

// Clears and types by key, so the field sends the signals of real typing. An empty text only
// clears the field. Focus is not moved away afterwards, so a field that is read on leaving needs
// that step as well.
void TypeInto(QLineEdit* edit, const std::string& text) {
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, QString::fromStdString(text));
}

std::vector<int> VisibleOf(QWidget& dialog) {
  // Also used on a chooser that opened on top of the edit dialog, so it takes any widget and lists
  // the visible buttons in the fixed order below.
  std::vector<int> shown;
  using B = kettrin::CDeviceChooserBase;
  for (int id : {B::kOkButton, B::kEditButton, B::kNewDeviceButton, B::kDeleteButton, B::kDuplicateButton,
                 B::kDuplicateModelsButton})
    if (auto* b = dialog.findChild<QPushButton*>(QString::number(id)); b && b->isVisible()) shown.push_back(id);
  return shown;
}

// Acts on the first modal window other than the one given once it is up.
void WhenOtherModalUp(const QWidget* outer, std::function<void(QWidget&)> act) {
  // A dialog opened from another one blocks the code that opened it, so it has to be worked from
  // the event loop. The timer looks every 20 ms for an active modal window that is not the outer
  // one.
  auto* timer = new QTimer(PendingWaits());
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, outer, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == outer || !modal->isVisible()) return;
    // Stopped before act runs: act may run an event loop of its own, and another tick there would
    // call act a second time. The timer is inside its own signal here, so it is deleted later and
    // not at once. Each call therefore serves one dialog.
    timer->stop();
    timer->deleteLater();
    act(*modal);
  });
  timer->start();
}

// For the tests of the edit dialogs. They use a stored part, a symbol chooser that answers without
// a dialog and direct SQL, so what the dialog holds can be checked against the rows.
class DeviceEditTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    Program();
    kettrin::InstallDeviceCommands(*app);
    Messages().Clear();
  }
  void TearDown() override {
    for (int id : {32777, 32822, 32910, 32783}) kettrin::UnregisterCommand(id);
    kettrin::Choosers().deviceTree = nullptr;
    kettrin::Choosers().deviceFiltered = nullptr;
    // The hooks outlive a test, and the one ChooseSymbolsNamed sets would otherwise answer in the
    // next test too, so they are emptied together with the commands.
    kettrin::DeviceEditorRunner() = nullptr;
    kettrin::KettrinContext::Get().chooseSymbol = nullptr;
    SymbolWindowTest::TearDown();
  }
  std::string Sql(const std::string& sql) { return Trim(Sqlite(database, sql)); }
  // Reads a new part object from the database on each call. On failure the object is still
  // returned and the failure recorded. The caller owns it and keeps it alive while a dialog works
  // from it.
  std::unique_ptr<skemora::CPartTemplate> Restored(const std::string& name) {
    auto part = std::make_unique<skemora::CPartTemplate>();
    EXPECT_TRUE(kettrin::RestoreByName(*part, *app->GetPartsSet(), name, true)) << name;
    return part;
  }
  // The dialog run on the part (null: a new device); act works it once it is up, then Cancel
  // unless it closed.
  template <typename D>
  int Run(D& dialog, const std::function<void(D&)>& act) {
    // The action is queued before exec blocks. A dialog still open after act is cancelled, so
    // Accepted as the result means that OK closed it within act.
    bool acted = false;
    WhenDialogUp([&](QDialog& d) {
      EXPECT_EQ(&d, &dialog);
      act(dialog);
      acted = true;
      if (d.isVisible()) d.reject();
    });
    const int result = dialog.exec();
    EXPECT_TRUE(acted);
    return result;
  }
  void StoreSymbolCopy(const std::string& from, const std::string& name, bool extraBox) {
    glyfedx::CSymbolTemplate symbol(from);
    ASSERT_TRUE(kettrin::RestoreDBByName(symbol, from));
    // The name is changed and the source's id dropped before storing, so the row read from stays
    // as it is. With extraBox the pins remain the same but the picture differs, which lets a test
    // tell the two symbols apart by their preview.
    symbol.m_strName = name;
    symbol.m_nSymbolID = -1;
    if (extraBox) symbol.AddObject(-1, std::make_unique<glyfedx::TRectangle>(0, 0, 12, 12));
    int mode = kettrin::kSymbolEditNew;
    ASSERT_TRUE(kettrin::Store(symbol, &mode, name, name)) << name;
  }
  void ChooseSymbolsNamed(const std::string& name) {
    // The name is captured by value because the hook is called long after this function has
    // returned. The chosen name is set only when the symbol could be read; otherwise the hook
    // answers false, as a cancelled chooser would.
    kettrin::KettrinContext::Get().chooseSymbol = [name](std::string& chosenName,
                                                         std::unique_ptr<glyfedx::CSymbolTemplate>& chosen, QWidget*) {
      chosen = std::make_unique<glyfedx::CSymbolTemplate>(name);
      if (!kettrin::RestoreDBByName(*chosen, name)) return false;
      chosenName = name;
      return true;
    };
  }
};

TEST_F(DeviceEditTest, TheFieldsShowTheCopiedPartAndOkWritesThemBack) {
  const auto lm = Restored("LM741CN");
  CDeviceEditDlg dialog(*app, CDeviceEditDlg::kEditMode, lm.get(), app->MainWindow());
  EXPECT_EQ(Run<CDeviceEditDlg>(dialog, [&](CDeviceEditDlg& d) {
              EXPECT_EQ(d.windowTitle(), "Edit Device");
              EXPECT_EQ(Find<QLineEdit>(d, CDeviceEditDlg::kDeviceNameEdit)->text(), "LM741CN");
              EXPECT_EQ(Find<QComboBox>(d, CDeviceEditDlg::kCategoryCombo)->currentText(), "Analog:Active:Op-amps");
              EXPECT_EQ(Find<QComboBox>(d, CDeviceEditDlg::kPackageCombo)->currentText(), "DIP-8");
              // The description is compared with the row, while the names of the category,
              // package, symbol and model are fixed here as the starter database holds them.
              EXPECT_EQ(Find<QPlainTextEdit>(d, CDeviceEditDlg::kDescriptionEdit)->toPlainText().toStdString(),
                        Sql("SELECT Description FROM Parts WHERE [Device Name] = 'LM741CN';"));
              EXPECT_EQ(Find<QLabel>(d, CDeviceEditDlg::kSymbolNameText)->text(), "OPAMP5");
              EXPECT_EQ(Find<QLabel>(d, CDeviceEditDlg::kModelNameText)->text(), "LM741CN");
              EXPECT_FALSE(Find<QPushButton>(d, CDeviceEditDlg::kSymbolEditButton)->isVisible());
              EXPECT_FALSE(Find<QPushButton>(d, CDeviceEditDlg::kDefinePinsButton)->isVisible());
              auto* description = Find<QPlainTextEdit>(d, CDeviceEditDlg::kDescriptionEdit);
              description->setFocus();
              description->selectAll();
              QTest::keyClick(description, Qt::Key_Delete);
              QTest::keyClicks(description, "Edited op-amp");
              // A text that is not a number has to be caught by OK: one message, and the dialog
              // stays open with the entry still there to correct. With 2 in the field the second
              // OK goes through.
              TypeInto(Find<QLineEdit>(d, CDeviceEditDlg::kPartsPerPackageEdit), "x2");
              Press(d, 1);
              // Not an integer: told, and the dialog stays.
              EXPECT_EQ(Messages().Texts(), Names{"Please enter an integer."});
              EXPECT_TRUE(d.isVisible());
              TypeInto(Find<QLineEdit>(d, CDeviceEditDlg::kPartsPerPackageEdit), "2");
              Press(d, 1);
            }),
            QDialog::Accepted);
  ASSERT_NE(dialog.Part(), nullptr);
  // The part is read from the closed dialog. The category was not touched, so its id has to come
  // back from the text in the combo box unchanged.
  EXPECT_EQ(dialog.Part()->description, "Edited op-amp");
  EXPECT_EQ(dialog.Part()->partsPerPackage, 2);
  EXPECT_EQ(dialog.Part()->categoryID, 8);
  // The caller's part is untouched.
  EXPECT_EQ(lm->description, Sql("SELECT Description FROM Parts WHERE [Device Name] = 'LM741CN';"));
}

TEST_F(DeviceEditTest, OkChecksTheDeviceName) {
  struct Case {
    std::string name;
    std::string message;
  };
  // An empty message marks a name that OK accepts. The third name gathers the allowed signs:
  // blank, brackets, slash, minus, underscore and dot.
  const std::vector<Case> cases{{"", kettrin::kNeedOneCharacter},
                                {"a#b", kettrin::kIllegalNameCharacters},
                                {"Op Amp (dual) 1/2-A_x.y", ""}};
  const auto lm = Restored("LM741CN");
  for (const Case& c : cases) {
    Messages().Clear();
    CDeviceEditDlg dialog(*app, CDeviceEditDlg::kEditMode, lm.get(), app->MainWindow());
    const int result = Run<CDeviceEditDlg>(dialog, [&](CDeviceEditDlg& d) {
      TypeInto(Find<QLineEdit>(d, CDeviceEditDlg::kDeviceNameEdit), c.name);
      Press(d, 1);
      // A refused name keeps the dialog open, and the Rejected checked below then comes from Run
      // cancelling it.
      EXPECT_EQ(d.isVisible(), !c.message.empty()) << c.name;
    });
    EXPECT_EQ(result, c.message.empty() ? QDialog::Accepted : QDialog::Rejected) << c.name;
    if (c.message.empty()) {
      EXPECT_EQ(dialog.Part()->deviceName, c.name);
    } else {
      ASSERT_FALSE(Messages().Texts().empty());
      EXPECT_EQ(Messages().Texts().back(), c.message);
    }
  }
}

TEST_F(DeviceEditTest, ANewDeviceWithoutModelGetsTheNullModel) {
  {
    // The null model is made from an ordinary model: a copy gets the new name in both title and
    // model name, and its id is dropped so that it is stored as a row of its own and the
    // resistor's model stays.
    std::unique_ptr<skemora::CBehavior> model(app->RestoreSimModelByName("Resistor_generic", true));
    ASSERT_NE(model, nullptr);
    std::unique_ptr<skemora::CBehavior> copy(kettrin::LibraryCopy(*model));
    copy->SetTitle("NULL_MODEL");
    copy->modelname = "NULL_MODEL";
    copy->dbID = -1;
    ASSERT_TRUE(copy->StoreDB(2));
  }
  CDeviceEditDlg dialog(*app, CDeviceEditDlg::kNewMode, nullptr, app->MainWindow());
  EXPECT_EQ(Run<CDeviceEditDlg>(dialog, [&](CDeviceEditDlg& d) {
              EXPECT_EQ(Find<QLineEdit>(d, CDeviceEditDlg::kDeviceNameEdit)->text(), "");
              // On an empty device these three buttons have nothing to work on. Each only says
              // what has to be chosen first, in its own words, and the dialog goes on.
              Press(d, CDeviceEditDlg::kEditModelButton);
              EXPECT_EQ(Messages().Texts(), Names{"Select a model before editing it."});
              Press(d, CDeviceEditDlg::kPackagePinsButton);
              EXPECT_EQ(Messages().Texts().back(), "Select a package and a symbol before setting package pins.");
              Press(d, CDeviceEditDlg::kSelectAlternatesButton);
              EXPECT_EQ(Messages().Texts().back(), "Select primary symbol before selecting alternate symbols.");
              TypeInto(Find<QLineEdit>(d, CDeviceEditDlg::kDeviceNameEdit), "NEWDEV");
              Press(d, 1);
            }),
            QDialog::Accepted);
  ASSERT_NE(dialog.Part(), nullptr);
  // No model was chosen, so OK fills in the stored NULL_MODEL. The object is loaded too and not
  // just named, which its id shows by matching the row.
  EXPECT_EQ(dialog.Part()->modelName, "NULL_MODEL");
  ASSERT_NE(dialog.Part()->GetBehavior(), nullptr);
  EXPECT_EQ(std::to_string(dialog.Part()->GetBehavior()->dbID), Sql("SELECT id FROM SimModels WHERE Name = 'NULL_MODEL';"));
}

TEST_F(DeviceEditTest, SelectPrimaryKeepsTheModelPinsOfASymbolWithTheSamePinNames) {
  // The copy has OPAMP5's pins and one box more: the pins let the old connections be kept, and the
  // box makes the previews differ.
  StoreSymbolCopy("OPAMP5", "OPAMP5_B", true);
  ChooseSymbolsNamed("OPAMP5_B");
  const auto lm = Restored("LM741CN");
  Names before;
  // Model pin and symbol pin are noted as pairs in list order. An element may be null and is
  // skipped.
  for (int i = 0; i < lm->templatePins.GetSize(); ++i)
    if (const auto* pin = lm->templatePins.GetElement(i)) before.push_back(pin->m_modelPinName + "/" + pin->m_symbolPinName);
  ASSERT_FALSE(before.empty());
  CDeviceEditDlg dialog(*app, CDeviceEditDlg::kEditMode, lm.get(), app->MainWindow());
  Run<CDeviceEditDlg>(dialog, [&](CDeviceEditDlg& d) {
    Press(d, CDeviceEditDlg::kSelectPrimaryButton);
    EXPECT_EQ(Find<QLabel>(d, CDeviceEditDlg::kSymbolNameText)->text(), "OPAMP5_B");
    EXPECT_EQ(d.Part()->symbolName, "OPAMP5_B");
    EXPECT_EQ(std::to_string(d.Part()->symbolID), Sql("SELECT id FROM Symbols WHERE [symbol name] = 'OPAMP5_B';"));
    Names after;
    for (int i = 0; i < d.Part()->templatePins.GetSize(); ++i)
      if (const auto* pin = d.Part()->templatePins.GetElement(i)) after.push_back(pin->m_modelPinName + "/" + pin->m_symbolPinName);
    // Equal pairs in equal order show that the new symbol took over the connections. Had they been
    // lost, the model pins would have to be matched again by hand.
    EXPECT_EQ(after, before);
    QWidget* frame = d.SymbolFrame();
    EXPECT_EQ(devicechoosers::GrabOf(frame), devicechoosers::PreviewOf(frame->size(), "OPAMP5_B"));
    // The old symbol's picture must not match, so the frame was really redrawn for the new one.
    EXPECT_NE(devicechoosers::GrabOf(frame), devicechoosers::PreviewOf(frame->size(), "OPAMP5"));
  });
}

TEST_F(DeviceEditTest, SelectAlternatesLinksTheListAsARingAndClearsTheOldChain) {
  for (const char* name : {"ALT_B", "ALT_C", "ALT_D"}) StoreSymbolCopy("OPAMP5", name, false);
  // Writes the links of the four symbols as one text, sorted by name, such as "ALT_B>ALT_C".
  // ifnull turns a missing link into an empty one, because joining with NULL would drop that
  // symbol from the text.
  const auto links = [&] {
    return Sql("SELECT group_concat([symbol name] || '>' || ifnull([alternate symbol], ''), ' ') FROM "
               "(SELECT * FROM Symbols WHERE [symbol name] IN ('OPAMP5','ALT_B','ALT_C','ALT_D') ORDER BY [symbol name]);");
  };
  const auto lm = Restored("LM741CN");
  // Opens the symbol list from Edit Device, lets inList change it and accepts it. Edit Device
  // itself is then cancelled by Run, so the links checked afterwards were written when the list
  // was accepted and do not wait for the outer OK.
  const auto run = [&](const std::function<void(QWidget&)>& inList) {
    CDeviceEditDlg dialog(*app, CDeviceEditDlg::kEditMode, lm.get(), app->MainWindow());
    Run<CDeviceEditDlg>(dialog, [&](CDeviceEditDlg& d) {
      WhenOtherModalUp(&d, [&](QWidget& list) {
        EXPECT_EQ(list.windowTitle(), "Edit Symbol List for Part");
        inList(list);
        if (auto* dlg = qobject_cast<QDialog*>(&list)) dlg->accept();
      });
      Press(d, CDeviceEditDlg::kSelectAlternatesButton);
    });
  };
  // The chain OPAMP5, ALT_B, ALT_C, ALT_D listed; ALT_D taken out.
  Sql("UPDATE Symbols SET [alternate symbol] = 'ALT_B' WHERE [symbol name] = 'OPAMP5';"
      "UPDATE Symbols SET [alternate symbol] = 'ALT_C' WHERE [symbol name] = 'ALT_B';"
      "UPDATE Symbols SET [alternate symbol] = 'ALT_D' WHERE [symbol name] = 'ALT_C';"
      "UPDATE Symbols SET [alternate symbol] = 'OPAMP5' WHERE [symbol name] = 'ALT_D';");
  run([&](QWidget& list) {
    auto* names = list.findChild<QListWidget*>(QString::number(kettrin::CPartSymbolListDlg::kSymbolList));
    ASSERT_NE(names, nullptr);
    const auto found = names->findItems("ALT_D", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    names->setCurrentItem(found.front());
    Press(list, kettrin::CPartSymbolListDlg::kDeleteSymbolButton);
  });
  // OPAMP5 leads to ALT_B, ALT_B to ALT_C and ALT_C back to OPAMP5, which is the ring. ALT_D was
  // taken out and its old link is emptied, so it no longer points into the ring.
  EXPECT_EQ(links(), "ALT_B>ALT_C ALT_C>OPAMP5 ALT_D> OPAMP5>ALT_B");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // The primary alone links to itself.
  Sql("UPDATE Symbols SET [alternate symbol] = '' WHERE [symbol name] IN ('OPAMP5','ALT_B','ALT_C','ALT_D');");
  // The list is accepted as it stands, with the primary as its one entry. A ring of one is a link
  // from OPAMP5 to itself.
  run([](QWidget&) {});
  EXPECT_EQ(links(), "ALT_B> ALT_C> ALT_D> OPAMP5>OPAMP5");

  // A listed name whose row goes before OK is told and left out of the ring.
  Sql("UPDATE Symbols SET [alternate symbol] = 'ALT_B' WHERE [symbol name] = 'OPAMP5';"
      "UPDATE Symbols SET [alternate symbol] = 'ALT_C' WHERE [symbol name] = 'ALT_B';"
      "UPDATE Symbols SET [alternate symbol] = '' WHERE [symbol name] = 'ALT_C';");
  // The row goes while the list is up and still names ALT_B. On OK the ring closes over the gap,
  // OPAMP5 to ALT_C and back, and the message tells of the name that was not found.
  run([&](QWidget&) { Sql("DELETE FROM Symbols WHERE [symbol name] = 'ALT_B';"); });
  EXPECT_EQ(Messages().Texts(), Names{"Alternate symbol name not found."});
  EXPECT_EQ(links(), "ALT_C>OPAMP5 ALT_D> OPAMP5>ALT_C");
}

TEST_F(DeviceEditTest, EditOfTheModelOpensTheEditorOfItsKindAndStoresTheModelAtOnce) {
  // The model editor sheet on an analog model: the description typed and OK stored, kept after
  // the Edit Device dialog is cancelled.
  const auto resistor = Restored("Resistor_generic");
  CDeviceEditDlg dialog(*app, CDeviceEditDlg::kEditMode, resistor.get(), app->MainWindow());
  EXPECT_EQ(Run<CDeviceEditDlg>(dialog, [&](CDeviceEditDlg& d) {
              WhenOtherModalUp(&d, [&](QWidget& sheet) {
                EXPECT_EQ(sheet.windowTitle(), "Edit Model");
                EXPECT_NE(dynamic_cast<kettrin::CEditModelSheet*>(&sheet), nullptr);
                auto* editor = dynamic_cast<kettrin::CEditModelSheet*>(&sheet);
                ASSERT_NE(editor, nullptr);
                // The description's control is taken through the page, and its type decides how it
                // is typed into. A type not handled below fails the test by name instead of
                // leaving the text unchanged.
                QWidget* field = editor->General()->Control(kettrin::CModelDescPage::kDescription);
                ASSERT_NE(field, nullptr);
                if (auto* line = qobject_cast<QLineEdit*>(field)) {
                  TypeInto(line, "Edited resistor");
                } else if (auto* box = qobject_cast<QComboBox*>(field)) {
                  TypeInto(box->lineEdit(), "Edited resistor");
                } else if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
                  text->setFocus();
                  text->selectAll();
                  QTest::keyClick(text, Qt::Key_Delete);
                  QTest::keyClicks(text, "Edited resistor");
                } else {
                  ADD_FAILURE() << field->metaObject()->className();
                }
                QPushButton* ok = ButtonTexted(sheet, "OK");
                ASSERT_NE(ok, nullptr);
                // Ends the sheet, and with it the press of Edit Model below, so the row can be
                // read directly after that press.
                ok->click();
              });
              Press(d, CDeviceEditDlg::kEditModelButton);
              // Read while Edit Device is still open and again after it was cancelled. The model
              // is stored by its own editor's OK, so cancelling the device does not undo the
              // change.
              EXPECT_EQ(Sql("SELECT Description FROM SimModels WHERE Name = 'Resistor_generic';"), "Edited resistor");
            }),
            QDialog::Rejected);
  EXPECT_EQ(Sql("SELECT Description FROM SimModels WHERE Name = 'Resistor_generic';"), "Edited resistor");

  // The other kinds' editors.
  struct Case {
    std::string part;
    // Judges the window that opened, since the kind of the model decides which editor class is
    // used.
    std::function<bool(QWidget&)> isItsEditor;
  };
  const std::vector<Case> cases{
      {"07/6 Hex Buffer OC", [](QWidget& w) { return dynamic_cast<kettrin::CModelGeneralDlg*>(&w) != nullptr; }},
      {"Resistor_real", [](QWidget& w) {
         return dynamic_cast<kettrin::CParamSubSheet*>(&w) != nullptr && w.windowTitle() == "Edit Model";
       }},
  };
  for (const Case& c : cases) {
    const auto part = Restored(c.part);
    CDeviceEditDlg edit(*app, CDeviceEditDlg::kEditMode, part.get(), app->MainWindow());
    // Stays false both when no editor opens and when the wrong one does. The message text added to
    // the check below tells the two apart.
    bool opened = false;
    Run<CDeviceEditDlg>(edit, [&](CDeviceEditDlg& d) {
      WhenOtherModalUp(&d, [&](QWidget& editor) {
        opened = c.isItsEditor(editor);
        EXPECT_TRUE(opened) << editor.metaObject()->className() << " " << editor.windowTitle().toStdString() << " "
                            << d.Part()->GetBehavior()->behaviorKind;
        if (auto* dlg = qobject_cast<QDialog*>(&editor)) dlg->reject();
      });
      Press(d, CDeviceEditDlg::kEditModelButton);
    });
    EXPECT_TRUE(opened) << c.part << " " << (Messages().messages.empty() ? "" : Messages().Texts().front());
  }
}

TEST_F(DeviceEditTest, ThePackageObjectStaysWhenTheNameIsRetypedInOtherCase) {
  const auto lm = Restored("LM741CN");
  CDeviceEditDlg dialog(*app, CDeviceEditDlg::kEditMode, lm.get(), app->MainWindow());
  Run<CDeviceEditDlg>(dialog, [&](CDeviceEditDlg& d) {
    // The address of the package object is kept, because the test is about its identity and not
    // only about its name.
    const skemora::CElementInList* package = d.Part()->GetPackage();
    ASSERT_NE(package, nullptr);
    auto* combo = Find<QComboBox>(d, CDeviceEditDlg::kPackageCombo);
    // Leaving the field is what reads it; the focus-out is sent as the window system sends it
    // on Tab, whichever window is active meanwhile.
    const auto leave = [](QWidget* field) {
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(field, &out);
    };
    // Lower case and two blanks at the end still name the same package, so the object is kept.
    // TO-92 is a different package and must replace both the object and the name.
    TypeInto(combo->lineEdit(), "dip-8  ");
    leave(combo->lineEdit());
    EXPECT_EQ(d.Part()->GetPackage(), package);
    TypeInto(combo->lineEdit(), "TO-92");
    leave(combo->lineEdit());
    EXPECT_NE(d.Part()->GetPackage(), package);
    EXPECT_EQ(d.Part()->packageName, "TO-92");
  });
}

TEST_F(DeviceEditTest, ConnectPartPinsToPackagePinsOpensThePinSetUpWithThePackagesPads) {
  const auto lm = Restored("LM741CN");
  CDeviceEditDlg dialog(*app, CDeviceEditDlg::kEditMode, lm.get(), app->MainWindow());
  Run<CDeviceEditDlg>(dialog, [&](CDeviceEditDlg& d) {
    TypeInto(Find<QLineEdit>(d, CDeviceEditDlg::kPartsPerPackageEdit), "1");
    // -1 means that the set-up never opened, which cannot be mistaken for a package without pads.
    int pads = -1;
    WhenOtherModalUp(&d, [&](QWidget& pins) {
      auto* setup = dynamic_cast<skemora::CDevicePinsDlg*>(&pins);
      ASSERT_NE(setup, nullptr);
      // The used pads listed too: every pad of the package.
      auto* used = Find<QCheckBox>(pins, skemora::CDevicePinsDlg::kShowUsedCheck);
      // Ticked only when it is not ticked yet, since a click would otherwise hide the used pads
      // again and make the count too small.
      if (used && !used->isChecked()) QTest::mouseClick(used, Qt::LeftButton);
      auto* list = Find<QListWidget>(pins, skemora::CDevicePinsDlg::kPadList);
      pads = 0;
      // The entry for no connection stands in the same list but is no pad, so it is left out
      // before the count is compared with the package's number of pins.
      for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() != skemora::CDevicePinsDlg::kNoConnection) ++pads;
      setup->reject();
    });
    Press(d, CDeviceEditDlg::kPackagePinsButton);
    EXPECT_EQ(std::to_string(pads), Sql("SELECT nPins FROM PackageNew WHERE Name = 'DIP-8';"));
    EXPECT_EQ(d.Part()->partsPerPackage, 1);
  });
}

// Writes the part pins as name=pads; in list order. A pin that only changes its place therefore
// changes the text too: a=1;b=2; becomes b=2;a=1;.
std::string PinLine(const skemora::CPartTemplate& part) {
  std::string all;
  for (int i = 0; i < part.partPins.GetSize(); ++i)
    if (const auto* pin = part.partPins.GetElement(i)) all += pin->m_name + "=" + pin->m_packagePins + ";";
  return all;
}

TEST_F(DeviceEditTest, ThePartEditedInThePinSetUpComesBackOnOk) {
  const auto lm = Restored("LM741CN");
  CDeviceEditDlg dialog(*app, CDeviceEditDlg::kEditMode, lm.get(), app->MainWindow());
  Run<CDeviceEditDlg>(dialog, [&](CDeviceEditDlg& d) {
    TypeInto(Find<QLineEdit>(d, CDeviceEditDlg::kPartsPerPackageEdit), "1");
    const std::string before = PinLine(*d.Part());
    std::string edited;
    // A connection taken apart and made again: the pin moves to the end of the list.
    WhenOtherModalUp(&d, [&](QWidget& pins) {
      auto* setup = dynamic_cast<skemora::CDevicePinsDlg*>(&pins);
      ASSERT_NE(setup, nullptr);
      auto* connections = Find<QListWidget>(pins, skemora::CDevicePinsDlg::kConnectionList);
      int row = -1;
      // A row with a tab is a connection. Searching from the end without stopping leaves the first
      // such row, and -1 if there is none.
      for (int i = connections->count() - 1; i >= 0; --i)
        if (connections->item(i)->text().contains('\t')) row = i;
      ASSERT_GE(row, 0);
      connections->setCurrentRow(row);
      // The connection is the same afterwards but stands last, so the part differs from before
      // only in its order. That is enough to see whether the edited part is the one that comes
      // back.
      Press(pins, skemora::CDevicePinsDlg::kDisconnectButton);
      Press(pins, skemora::CDevicePinsDlg::kConnectButton);
      // Taken before accept, while the set-up still holds its own working part, to be compared
      // with what the edit dialog has afterwards.
      edited = PinLine(setup->Working());
      setup->accept();
    });
    Press(d, CDeviceEditDlg::kPackagePinsButton);
    EXPECT_NE(edited, before);
    EXPECT_EQ(PinLine(*d.Part()), edited);
    EXPECT_EQ(d.Part()->partsPerPackage, 1);
    EXPECT_EQ(Find<QLineEdit>(d, CDeviceEditDlg::kPartsPerPackageEdit)->text(), "1");
    // Cancel in the set-up leaves the part as it was.
    WhenOtherModalUp(&d, [&](QWidget& pins) {
      auto* connections = Find<QListWidget>(pins, skemora::CDevicePinsDlg::kConnectionList);
      for (int i = connections->count() - 1; i >= 0; --i)
        if (connections->item(i)->text().contains('\t')) connections->setCurrentRow(i);
      // Here the connection is really removed, so the pins would differ if Cancel let the working
      // part through.
      Press(pins, skemora::CDevicePinsDlg::kDisconnectButton);
      if (auto* dlg = qobject_cast<QDialog*>(&pins)) dlg->reject();
    });
    Press(d, CDeviceEditDlg::kPackagePinsButton);
    EXPECT_EQ(PinLine(*d.Part()), edited);
  });
}

TEST_F(DeviceEditTest, ConnectSymbolPinsToModelPinsRunsTheMatchingAndKeepsThePartOnCancel) {
  const auto lm = Restored("LM741CN");
  CDeviceEditDlg dialog(*app, CDeviceEditDlg::kEditMode, lm.get(), app->MainWindow());
  Run<CDeviceEditDlg>(dialog, [&](CDeviceEditDlg& d) {
    const std::string before = PinLine(*d.Part());
    const int templates = d.Part()->templatePins.GetSize();
    std::string title;
    WhenOtherModalUp(&d, [&](QWidget& match) {
      title = match.windowTitle().toStdString();
      if (auto* dlg = qobject_cast<QDialog*>(&match)) dlg->accept();
    });
    // The matching is accepted without a change, so each difference found below would come from
    // the dialog itself.
    Press(d, CDeviceEditDlg::kModelPinsButton);
    EXPECT_EQ(title, "Match Simulation Model Pins with Symbol Pins");
    // The matching as it stood: the same template pins, the part pins synchronised with them.
    EXPECT_EQ(d.Part()->templatePins.GetSize(), templates);
    for (int i = 0; i < d.Part()->templatePins.GetSize(); ++i)
      if (const auto* pin = d.Part()->templatePins.GetElement(i)) {
        // Each template pin points back to its part. After the matching it must point to the part
        // the dialog holds now and not to an object that was used only while matching.
        EXPECT_EQ(pin->m_template, d.Part());
      }
    EXPECT_EQ(PinLine(*d.Part()), before);
    WhenOtherModalUp(&d, [&](QWidget& match) {
      if (auto* dlg = qobject_cast<QDialog*>(&match)) dlg->reject();
    });
    Press(d, CDeviceEditDlg::kModelPinsButton);
    EXPECT_EQ(PinLine(*d.Part()), before);
  });
}

TEST_F(DeviceEditTest, EditFromTheFilteredChooserRunsTheSubPartFormAndListsAgain) {
  CSelectDeviceFilterDlg chooser(app.get(), kettrin::kDeviceUseBrowse, app->MainWindow());
  Run<CSelectDeviceFilterDlg>(chooser, [&](CSelectDeviceFilterDlg& d) {
    TypeInto(Find<QLineEdit>(d, CSelectDeviceFilterDlg::kNameEdit), "LM741");
    Press(d, CSelectDeviceFilterDlg::kApplyFilterButton);
    ASSERT_EQ(d.Entries(), Names{"LM741CN"});
    bool subPartForm = false;
    // The filtered chooser opens the form with sub-parts, where the tree chooser's Edit uses the
    // plain one. Renaming in it is what leads to the question answered below.
    WhenOtherModalUp(&d, [&](QWidget& edit) {
      subPartForm = dynamic_cast<CDeviceSubPartEditDlg*>(&edit) != nullptr;
      TypeInto(Find<QLineEdit>(edit, CDeviceEditDlg::kDeviceNameEdit), "LM741CN_R");
      Press(edit, 1);
    });
    // Queued before Edit is pressed, because the whole edit, with the question about the new name,
    // runs inside that press.
    Messages().Script({Answer::Yes});
    Press(d, kettrin::CDeviceChooserBase::kEditButton);
    EXPECT_TRUE(subPartForm);
    // The rename asked, stored over the row, and the filter applied again.
    EXPECT_EQ(Sql("SELECT count(*) FROM Parts WHERE [Device Name] = 'LM741CN_R';"), "1");
    EXPECT_EQ(Sql("SELECT count(*) FROM Parts WHERE [Device Name] = 'LM741CN';"), "0");
    EXPECT_EQ(d.Entries(), Names{"LM741CN_R"});
  });
}

TEST_F(DeviceEditTest, SelectChoosesTheModelInSelectSimulationModelAndBuildsThePins) {
  const std::string symbol =
      Sql("SELECT s.[symbol name] FROM Parts p JOIN Symbols s ON s.id = p.SymbolID WHERE p.[Device Name] = 'Resistor_generic';");
  ChooseSymbolsNamed(symbol);
  CDeviceEditDlg dialog(*app, CDeviceEditDlg::kNewMode, nullptr, app->MainWindow());
  Run<CDeviceEditDlg>(dialog, [&](CDeviceEditDlg& d) {
    // The symbol comes from the hook and the model from the real dialog. Both are needed before
    // the part can have pins.
    Press(d, CDeviceEditDlg::kSelectPrimaryButton);
    bool chosen = false;
    WhenOtherModalUp(&d, [&](QWidget& w) {
      auto* select = dynamic_cast<kettrin::CSelectSimModelDlg*>(&w);
      ASSERT_NE(select, nullptr);
      QListWidget& list = *select->ModelList();
      const auto found = list.findItems("Resistor_generic", Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1);
      list.scrollToItem(found.front());
      const QPoint at = list.visualItemRect(found.front()).center();
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
      // The double click alone has to end the dialog. If it does not, it is rejected here so that
      // the press that opened it can return.
      chosen = !select->isVisible();
      if (select->isVisible()) select->reject();
    });
    Press(d, CDeviceEditDlg::kSelectModelButton);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(Find<QLabel>(d, CDeviceEditDlg::kModelNameText)->text(), "Resistor_generic");
    ASSERT_NE(d.Part()->GetBehavior(), nullptr);
    EXPECT_EQ(std::to_string(d.Part()->modelID), Sql("SELECT id FROM SimModels WHERE Name = 'Resistor_generic';"));
    // The pins follow the symbol and the model: as many part pins as the stored part has.
    int pins = 0;
    for (int i = 0; i < d.Part()->partPins.GetSize(); ++i)
      if (d.Part()->partPins.GetElement(i)) ++pins;
    EXPECT_EQ(std::to_string(pins),
              Sql("SELECT count(*) FROM partPins WHERE partID = (SELECT id FROM Parts WHERE [Device Name] = 'Resistor_generic');"));
  });
}

TEST_F(DeviceEditTest, OkReportsTheValidationsFindingAndStillEnds) {
  // A symbol and no model, with no "NULL_MODEL" stored: the part stays without a model, which
  // the validation notes.
  ChooseSymbolsNamed("OPAMP5");
  kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
  // The error text is shared and adds up, so it is emptied first; what stands in it afterwards
  // comes from this dialog.
  context.g_errorText.Empty();
  CDeviceEditDlg dialog(*app, CDeviceEditDlg::kNewMode, nullptr, app->MainWindow());
  EXPECT_EQ(Run<CDeviceEditDlg>(dialog, [&](CDeviceEditDlg& d) {
              Press(d, CDeviceEditDlg::kSelectPrimaryButton);
              TypeInto(Find<QLineEdit>(d, CDeviceEditDlg::kDeviceNameEdit), "NOMODEL");
              Press(d, 1);
            }),
            QDialog::Accepted);
  const std::string notes(context.g_errorText.GetData(), static_cast<std::size_t>(context.g_errorText.GetLength()));
  // The note may arrive in the collected error text or as a message, and either will do. It must
  // not keep OK from ending the dialog.
  EXPECT_TRUE(notes.find(kettrin::kPartWithoutModelNote) != std::string::npos ||
              Messages().Contains(kettrin::kPartWithoutModelNote))
      << notes;
  // The part carries the name NULL_MODEL although no such model could be loaded, so the name alone
  // does not tell whether a model object is there.
  EXPECT_EQ(dialog.Part()->modelName, "NULL_MODEL");
  EXPECT_EQ(dialog.Part()->GetBehavior(), nullptr);
}

TEST_F(DeviceEditTest, IncludeAliasesListsThePackageAliasesOnlyWhenTicked) {
  Sql("INSERT INTO PackageAlias (packageID, Alias, PCB_Language) "
      "VALUES ((SELECT id FROM PackageNew WHERE Name = 'DIP-8'), 'DIP8_DEFAULT', 'default');");
  const auto lm = Restored("LM741CN");
  CDeviceEditDlg dialog(*app, CDeviceEditDlg::kEditMode, lm.get(), app->MainWindow());
  Run<CDeviceEditDlg>(dialog, [&](CDeviceEditDlg& d) {
    auto* combo = Find<QComboBox>(d, CDeviceEditDlg::kPackageCombo);
    // The alias is already stored but must be missing while the box is not ticked. The package's
    // own name is listed in both states.
    EXPECT_EQ(combo->findText("DIP8_DEFAULT"), -1);
    EXPECT_GE(combo->findText("DIP-8"), 0);
    auto* box = Find<QCheckBox>(d, CDeviceEditDlg::kIncludeAliasesBox);
    // On the box itself: the widget is wider than its text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    ASSERT_TRUE(box->isChecked());
    // Ticking fills the list again with the aliases, and the text shown in the field must survive
    // that.
    EXPECT_GE(combo->findText("DIP8_DEFAULT"), 0);
    // The shown package stays.
    EXPECT_EQ(combo->currentText(), "DIP-8");
  });
}

// ---- The choosers' Edit and New Device..., the frame's device commands ------------------------

TEST_F(DeviceEditTest, EditFromTheTreeStoresTheEditedDeviceAndNewDeviceAddsARow) {
  CSelectDeviceDlg tree(app.get(), kettrin::kDeviceUseBrowse, app->MainWindow());
  Run<CSelectDeviceDlg>(tree, [&](CSelectDeviceDlg& d) {
    QTreeWidgetItem* l = nullptr;
    for (int i = 0; i < d.Tree()->topLevelItemCount(); ++i)
      if (d.Tree()->topLevelItem(i)->text(0) == "L") l = d.Tree()->topLevelItem(i);
    ASSERT_NE(l, nullptr);
    // The group has to be opened by key first, because its devices are read only then and the
    // search below would find just the placeholder.
    d.Tree()->setCurrentItem(l);
    QTest::keyClick(d.Tree(), Qt::Key_Plus);
    QTreeWidgetItem* lm = nullptr;
    for (int i = 0; i < l->childCount(); ++i)
      if (l->child(i)->text(0) == "LM741CN") lm = l->child(i);
    ASSERT_NE(lm, nullptr);
    d.Tree()->setCurrentItem(lm);
    WhenOtherModalUp(&d, [&](QWidget& edit) {
      EXPECT_EQ(edit.windowTitle(), "Edit Device");
      auto* description = Find<QPlainTextEdit>(edit, CDeviceEditDlg::kDescriptionEdit);
      description->setFocus();
      description->selectAll();
      QTest::keyClick(description, Qt::Key_Delete);
      QTest::keyClicks(description, "Typed in Edit Device");
      // OK in the edit dialog ends the press of Edit, so the changed row can be read at once while
      // the chooser is still open.
      Press(edit, 1);
    });
    Press(d, kettrin::CDeviceChooserBase::kEditButton);
    EXPECT_EQ(Sql("SELECT Description FROM Parts WHERE [Device Name] = 'LM741CN';"), "Typed in Edit Device");

    const std::string before = Sql("SELECT count(*) FROM Parts;");
    WhenOtherModalUp(&d, [&](QWidget& edit) {
      EXPECT_EQ(edit.windowTitle(), "Edit Device");
      EXPECT_EQ(Find<QLineEdit>(edit, CDeviceEditDlg::kDeviceNameEdit)->text(), "");
      // The new device starts with an empty name and is given a category and a name, and has no
      // symbol or model; it must be stored all the same.
      auto* category = Find<QComboBox>(edit, CDeviceEditDlg::kCategoryCombo);
      category->setCurrentText("Analog:Passive");
      TypeInto(Find<QLineEdit>(edit, CDeviceEditDlg::kDeviceNameEdit), "NEWPART");
      Press(edit, 1);
    });
    Press(d, kettrin::CDeviceChooserBase::kNewDeviceButton);
  });
  EXPECT_EQ(Sql("SELECT count(*) FROM Parts WHERE [Device Name] = 'NEWPART';"), "1");
}

TEST_F(DeviceEditTest, TheFrameCommandsOpenTheChooserOfTheStyleInTheirMode) {
  struct Case {
    int command;
    int style;
    bool tree;
    std::vector<int> buttons;
  };
  using B = kettrin::CDeviceChooserBase;
  // The style matters for Edit alone: style 0 opens the tree, 1 and 2 the filtered list. Delete
  // and Duplicate open the tree in each of the styles tried here.
  const std::vector<Case> cases{
      {32777, 0, true, {B::kEditButton}},
      {32777, 1, false, {B::kEditButton}},
      {32777, 2, false, {B::kEditButton}},
      {32822, 0, true, {B::kDeleteButton}},
      {32822, 1, true, {B::kDeleteButton}},
      {32910, 2, true, {B::kDuplicateButton, B::kDuplicateModelsButton}},
  };
  for (const Case& c : cases) {
    // Set before the command runs, as the style picks the chooser while the command is carried
    // out.
    app->deviceEditorStyle = c.style;
    bool seen = false;
    WhenDialogUp([&](QDialog& d) {
      auto* chooser = dynamic_cast<B*>(&d);
      ASSERT_NE(chooser, nullptr);
      // Both choosers share the base class, so the check for the tree class tells which of them
      // has opened.
      EXPECT_EQ(dynamic_cast<CSelectDeviceDlg*>(&d) != nullptr, c.tree) << c.command << " " << c.style;
      std::vector<int> shown;
      for (int id : {B::kOkButton, B::kEditButton, B::kNewDeviceButton, B::kDeleteButton, B::kDuplicateButton,
                     B::kDuplicateModelsButton})
        if (auto* b = d.findChild<QPushButton*>(QString::number(id)); b && b->isVisible()) shown.push_back(id);
      EXPECT_EQ(shown, c.buttons) << c.command;
      seen = true;
      d.reject();
    });
    // Returns once the chooser was closed by the handler. seen then shows that a chooser really
    // came up.
    app->Frame()->Action(c.command)->trigger();
    EXPECT_TRUE(seen) << c.command;
  }
}

TEST_F(DeviceEditTest, NewDeviceStoresThePartOnOkAndNothingOnCancel) {
  const std::string before = Sql("SELECT count(*) FROM Parts;");
  WhenDialogUp([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Device");
    d.reject();
  });
  app->Frame()->Action(32783)->trigger();
  // Cancel must leave the number of parts unchanged, so no row may be written before OK.
  EXPECT_EQ(Sql("SELECT count(*) FROM Parts;"), before);

  // On Resistor_generic's symbol and model, chosen in the dialog.
  const std::string symbol =
      Sql("SELECT s.[symbol name] FROM Parts p JOIN Symbols s ON s.id = p.SymbolID WHERE p.[Device Name] = 'Resistor_generic';");
  ChooseSymbolsNamed(symbol);
  kettrin::DeviceModelChooserHook() = [&](std::string& name, skemora::CBehavior*& chosen, QWidget*) {
    // The restored model is freed when the hook returns, so a copy is handed out. Retain takes the
    // reference that the receiver of the pointer will hold.
    std::unique_ptr<skemora::CBehavior> model(app->RestoreSimModelByName("Resistor_generic", true));
    if (!model) return false;
    chosen = kettrin::LibraryCopy(*model);
    chosen->Retain();
    name = "Resistor_generic";
    return true;
  };
  WhenDialogUp([&](QDialog& d) {
    // Symbol and model come first, each answered by its hook without a dialog. The name is typed
    // after them, so that choosing them cannot be what supplies it.
    Press(d, CDeviceEditDlg::kSelectPrimaryButton);
    Press(d, CDeviceEditDlg::kSelectModelButton);
    auto* category = Find<QComboBox>(d, CDeviceEditDlg::kCategoryCombo);
    category->setCurrentText("Analog:Passive:Resistor");
    TypeInto(Find<QLineEdit>(d, CDeviceEditDlg::kDeviceNameEdit), "R_NEW");
    Press(d, 1);
  });
  app->Frame()->Action(32783)->trigger();
  // Emptied here because this fixture's TearDown does not clear this hook, and the lambda refers
  // to objects of this test.
  kettrin::DeviceModelChooserHook() = nullptr;
  EXPECT_EQ(Sql("SELECT count(*) FROM Parts WHERE [Device Name] = 'R_NEW';"), "1");
  EXPECT_EQ(Sql("SELECT m.Name FROM Parts p JOIN SimModels m ON m.id = p.modelID WHERE p.[Device Name] = 'R_NEW';"),
            "Resistor_generic");
  // As many pins as the stored resistor: the pins built from the symbol and the model in the
  // dialog are written along with the part.
  EXPECT_EQ(Sql("SELECT count(*) FROM partPins WHERE partID = (SELECT id FROM Parts WHERE [Device Name] = 'R_NEW');"),
            Sql("SELECT count(*) FROM partPins WHERE partID = (SELECT id FROM Parts WHERE [Device Name] = 'Resistor_generic');"));
}

}  // namespace
}  // namespace deviceeditor
}  // namespace kettrin_test

namespace kettrin_test {
namespace deviceeditor {
namespace {

TEST_F(DeviceEditTest, TheSubPartFormEditsTheActivePartAndItsSubParts) {
  CDeviceSubPartEditDlg dialog(*app, CDeviceEditDlg::kNewMode, nullptr, app->MainWindow());
  EXPECT_EQ(Run<CDeviceSubPartEditDlg>(dialog, [&](CDeviceSubPartEditDlg& d) {
              QComboBox* list = d.ActivePartList();
              // A device without a name is shown and named "new part".
              EXPECT_EQ(Find<QLineEdit>(d, CDeviceEditDlg::kDeviceNameEdit)->text(), "new part");
              ASSERT_EQ(list->count(), 1);
              EXPECT_EQ(list->itemText(0), "new part");
              // At the start the device part itself is the active one. The fields always belong to
              // the active part, so the rest of the test follows this pointer.
              EXPECT_EQ(d.ActivePart(), d.Part());

              // New Sub-Part... through Select Device choosing LM741CN.
              WhenOtherModalUp(&d, [&](QWidget& chooser) {
                auto* tree = dynamic_cast<CSelectDeviceDlg*>(&chooser);
                ASSERT_NE(tree, nullptr);
                // Only OK is offered, as the chooser is here to pick a device and not to change
                // one.
                EXPECT_EQ(VisibleOf(chooser), std::vector<int>{kettrin::CDeviceChooserBase::kOkButton});
                QTreeWidgetItem* l = nullptr;
                for (int i = 0; i < tree->Tree()->topLevelItemCount(); ++i)
                  if (tree->Tree()->topLevelItem(i)->text(0) == "L") l = tree->Tree()->topLevelItem(i);
                ASSERT_NE(l, nullptr);
                tree->Tree()->setCurrentItem(l);
                QTest::keyClick(tree->Tree(), Qt::Key_Plus);
                for (int i = 0; i < l->childCount(); ++i)
                  if (l->child(i)->text(0) == "LM741CN") tree->Tree()->setCurrentItem(l->child(i));
                Press(chooser, kettrin::CDeviceChooserBase::kOkButton);
              });
              Press(d, CDeviceSubPartEditDlg::kNewSubPartButton);
              // The chosen device is added to the part's sub-parts and to the list, but the active
              // part stays the same until the user picks another in the list.
              ASSERT_EQ(d.Part()->subParts.size(), 1u);
              ASSERT_EQ(list->count(), 2);
              EXPECT_EQ(list->itemText(1), "LM741CN");
              EXPECT_EQ(d.ActivePart(), d.Part());

              // Chosen in the list: active, its symbol and model shown.
              list->setFocus();
              QTest::keyClick(list, Qt::Key_Down);
              // The list's second entry stands for the first sub-part, since the first entry is
              // the device part.
              EXPECT_EQ(d.ActivePart(), d.Part()->subParts.front().get());
              EXPECT_EQ(Find<QLabel>(d, CDeviceEditDlg::kSymbolNameText)->text(), "OPAMP5");
              EXPECT_EQ(Find<QLabel>(d, CDeviceEditDlg::kModelNameText)->text(), "LM741CN");
              TypeInto(Find<QLineEdit>(d, CDeviceEditDlg::kPartsPerPackageEdit), "2");
              // The typed number goes to the active sub-part at once, before OK, and the device
              // part keeps its 0.
              EXPECT_EQ(d.ActivePart()->partsPerPackage, 2);
              EXPECT_EQ(d.Part()->partsPerPackage, 0);

              // The device part cannot go; the sub-part can, and every field comes back from the
              // device part.
              list->setFocus();
              QTest::keyClick(list, Qt::Key_Up);
              Messages().Clear();
              // With the first entry chosen the device part is active, and it cannot be removed:
              // one message, and the sub-part list is unchanged.
              Press(d, CDeviceSubPartEditDlg::kDeleteSubPartButton);
              EXPECT_EQ(Messages().Texts(), Names{"Cannot delete the default part fot this device."});
              EXPECT_EQ(d.Part()->subParts.size(), 1u);
              QTest::keyClick(list, Qt::Key_Down);
              Press(d, CDeviceSubPartEditDlg::kDeleteSubPartButton);
              // After the active sub-part has gone, the device part must become active again, or
              // the fields would refer to a part that no longer exists. The empty symbol name
              // shows that they were filled anew.
              EXPECT_TRUE(d.Part()->subParts.empty());
              EXPECT_EQ(list->count(), 1);
              EXPECT_EQ(d.ActivePart(), d.Part());
              EXPECT_EQ(Find<QLabel>(d, CDeviceEditDlg::kSymbolNameText)->text(), "");

              // OK ends it whatever the name.
              TypeInto(Find<QLineEdit>(d, CDeviceEditDlg::kDeviceNameEdit), "a#b");
              // The plain edit dialog refuses this name for its sign #, whereas this form accepts
              // it and hands it back as typed.
              Press(d, 1);
            }),
            QDialog::Accepted);
  EXPECT_EQ(dialog.Part()->deviceName, "a#b");
}

TEST_F(DeviceEditTest, TheSubPartFormWritesTheShownNamesIntoTheActivePart) {
  const auto lm = Restored("LM741CN");
  CDeviceSubPartEditDlg dialog(*app, CDeviceEditDlg::kEditMode, lm.get(), app->MainWindow());
  auto sub = std::make_unique<skemora::CPartTemplate>(*Restored("2N3904"));
  EXPECT_EQ(Run<CDeviceSubPartEditDlg>(dialog, [&](CDeviceSubPartEditDlg& d) {
              // The sub-part is put straight into the dialog's part, so the list has to be filled
              // again before it can be chosen there.
              d.Part()->subParts.push_back(std::move(sub));
              d.FillSubPartList();
              QComboBox* list = d.ActivePartList();
              list->setFocus();
              QTest::keyClick(list, Qt::Key_Down);
              ASSERT_EQ(d.ActivePart(), d.Part()->subParts.front().get());
              EXPECT_EQ(Find<QLabel>(d, CDeviceEditDlg::kSymbolNameText)->text(), "NPN");
              // OK is pressed while the sub-part is active and the labels show NPN and 2N3904.
              Press(d, 1);
            }),
            QDialog::Accepted);
  // The shown names may be written into the active sub-part only. If they went to the device part,
  // it would end up as NPN in place of OPAMP5.
  EXPECT_EQ(dialog.Part()->symbolName, "OPAMP5");
  EXPECT_EQ(dialog.Part()->modelName, "LM741CN");
  EXPECT_EQ(dialog.Part()->subParts.front()->symbolName, "NPN");
  EXPECT_EQ(dialog.Part()->subParts.front()->modelName, "2N3904");
}

}  // namespace
}  // namespace deviceeditor
}  // namespace kettrin_test
