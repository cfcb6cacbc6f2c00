// The document's commands and property drivers with the dialogs the module's start-up installs,
// driven as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "glyfedx/CGlyfedDoc.h"
#include "glyfedx/CglyfedXApp.h"
#include "glyfedx/ConditionDialogs.h"
#include "glyfedx/SelectSymbolDialog.h"
#include "glyfedx/TGraphicObject.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace glyfedx {
namespace {

using platform::testing::Messages;
using platform::testing::OneColour;
using platform::testing::WhenModalUp;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// The title SQ is what the title test expects to find in its edit, and the first item in the draw
// order is the object that the fixture selects.
constexpr const char* kSquare =
    "(Symbol (prop title \"SQ\") (rectObject (prop bounds (rectangle 0 0 64 64))) "
    "(symbolpin (prop name \"A\") (prop location (point 0 32))))";

// Clicks the real button instead of calling accept(), so the dialog's own button handling is part
// of what is tested.
void Ok(QDialog& dialog) { dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }
void Cancel(QDialog& dialog) { dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click(); }

// Replaces the text of the list's edit by typing.
void TypeInto(QComboBox* list, const char* text) {
  // Works on editable lists, as lineEdit() is null for others. Real key events are sent, so the
  // list reacts as it would to a user, including to the text being emptied first.
  list->lineEdit()->selectAll();
  QTest::keyClick(list->lineEdit(), Qt::Key_Delete);
  QTest::keyClicks(list->lineEdit(), text);
}

// Gives each test a fresh module and a document holding the square, with one object selected for
// the property drivers to work on.
class DocumentCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application object must exist before any widget is made, and InitInstance must run
    // before a test calls a command that needs an installed dialog.
    WidgetApp();
    Messages().Clear();
    app.InitInstance();
    doc.OnNewDocument();
    doc.LoadSymbolText(kSquare, "");
    object = doc.m_pSymbol->m_drawOrder[0];
    doc.Select(object);
  }

  // Members are destroyed in reverse order, so the document goes before the module. The object
  // pointer does not own anything: it points into the document's symbol and is valid as long as
  // that symbol is not replaced.
  CglyfedXApp app;
  CGlyfedDoc doc;
  TGraphicObject* object = nullptr;
};

TEST_F(DocumentCommandsTest, TheOperationDriverShowsNoOperationAndOkUnchangedKeepsCodeZero) {
  ASSERT_EQ(object->m_nOpType, kNoOperation);
  QString shown;
  // The handler is set up before the command is called, because the command does not return until
  // its dialog has been closed.
  WhenShown([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Operation");
    auto* list = dialog.findChild<QComboBox*>("2646");
    ASSERT_NE(list, nullptr);
    shown = list->currentText();
    Ok(dialog);
  });
  doc.OnEditSetOperation();
  EXPECT_EQ(shown, "No Operation");
  EXPECT_EQ(object->m_nOpType, kNoOperation);
  // OK marks the document as modified even though the operation code is the same as before.
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentCommandsTest, AnOperationTypedOrChosenGivesItsCodeAndAnUnknownTextKeepsTheCode) {
  struct Case {
    const char* text;
    bool typed;  // typed into the list's edit, else chosen from the list
    bool state;  // the state operation's driver
    // preset is the code the object holds before the dialog opens, code the one expected after OK.
    int preset, code;
  };
  // Where a text should be recognised, the preset differs from the expected code, so a driver that
  // did nothing would fail. Typed lower case still matches, while Frobnicate leaves kOpDecrement
  // in place. Set Low is unknown to the state driver, so kOpStateSetTrue stays.
  const Case cases[] = {
      {"Set High", true, false, kNoOperation, kOpSetHigh},
      {"Set High", false, false, kNoOperation, kOpSetHigh},
      {"set value to...", true, false, kOpToggle, kOpSetValueTo},
      {"Frobnicate", true, false, kOpDecrement, kOpDecrement},
      {"Set False", false, true, kNoOperation, kOpStateSetFalse},
      {"Toggle", true, true, kNoOperation, kOpStateToggle},
      {"Set Low", true, true, kOpStateSetTrue, kOpStateSetTrue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.typed ? " typed" : " chosen") + (c.state ? " state" : ""));
    // The same object serves all cases, so its code is set anew each time.
    object->m_nOpType = c.preset;
    WhenShown([&](QDialog& dialog) {
      auto* list = dialog.findChild<QComboBox*>("2646");
      ASSERT_NE(list, nullptr);
      if (c.typed) {
        TypeInto(list, c.text);
      } else {
        const int index = list->findText(c.text);
        ASSERT_GE(index, 0);
        list->setCurrentIndex(index);
      }
      auto* name = dialog.findChild<QLineEdit*>("2029");
      name->setText("CLK");
      Ok(dialog);
    });
    if (c.state)
      doc.OnEditSetStateOperation();
    else
      doc.OnEditSetOperation();
    EXPECT_EQ(object->m_nOpType, c.code);
    // Both dialogs use the edit 2029, but the state driver stores its text in a different field
    // from the plain one.
    EXPECT_EQ(c.state ? object->m_strOpState : object->m_strOpPin, "CLK");
  }
}

TEST_F(DocumentCommandsTest, TheConditionDriverWritesBackOnOkAndCancelAfterAColourLeavesTheObject) {
  object->m_nCondition = kIsHigh;
  object->m_crTrueFill = MakeColorRef(10, 20, 30);
  // A colour chosen, then Cancel.
  WhenShown([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Condition");
    EXPECT_EQ(dialog.findChild<QComboBox*>("2649")->currentText(), "Is High");
    // Set up before the click, since the colour dialog opens inside the click and holds it until
    // closed.
    WhenModalUp("Color", [&dialog](QWidget& colour) {
      static_cast<QColorDialog&>(colour).setCurrentColor(QColor(200, 0, 0));
      static_cast<QDialog&>(colour).accept();
      // Cancel waits for a turn of the event loop, so that the colour dialog can close and the
      // button's handler can finish while the condition dialog is still open.
      QTimer::singleShot(0, [&dialog] { Cancel(dialog); });
    });
    dialog.findChild<QPushButton*>("2228")->click();
  });
  doc.OnEditSetConditionalProperties();
  // The red was accepted in the colour dialog but not in the condition dialog, so it must not have
  // reached the object.
  EXPECT_EQ(object->m_crTrueFill, MakeColorRef(10, 20, 30));
  EXPECT_EQ(object->m_nCondition, kIsHigh);
  EXPECT_FALSE(doc.IsModified());

  // Chosen values and a colour, then OK.
  WhenShown([](QDialog& dialog) {
    dialog.findChild<QComboBox*>("2649")->setCurrentIndex(1);
    dialog.findChild<QLineEdit*>("2029")->setText("Q");
    dialog.findChild<QLineEdit*>("2372")->setText("12");
    dialog.findChild<QCheckBox*>("2655")->setChecked(false);
    WhenModalUp("Color", [&dialog](QWidget& colour) {
      static_cast<QColorDialog&>(colour).setCurrentColor(QColor(0, 0, 255));
      static_cast<QDialog&>(colour).accept();
      QTimer::singleShot(0, [&dialog] { Ok(dialog); });
    });
    dialog.findChild<QPushButton*>("2235")->click();
  });
  doc.OnEditSetConditionalProperties();
  EXPECT_EQ(object->m_nCondition, kIsEqualTo);
  EXPECT_EQ(object->m_strCondPin, "Q");
  EXPECT_EQ(object->m_nCondValue, 12);
  EXPECT_EQ(object->m_bVisibleFalse, 0);
  EXPECT_EQ(object->m_bVisibleTrue, 1);
  EXPECT_EQ(object->m_crFalseBorder, MakeColorRef(0, 0, 255));
  // Still the first colour: the red cancelled earlier has not carried over into the second dialog.
  EXPECT_EQ(object->m_crTrueFill, MakeColorRef(10, 20, 30));
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentCommandsTest, TheStateConditionDriverExchangesTheParameterAndColours) {
  object->m_strCondParam = "RUN";
  object->m_crFalseFill = MakeColorRef(1, 1, 1);
  WhenShown([](QDialog& dialog) {
    auto* param = dialog.findChild<QLineEdit*>("1344");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->text(), "RUN");
    // This dialog has no list of conditions; it takes a parameter name instead.
    EXPECT_EQ(dialog.findChild<QComboBox*>(), nullptr);
    param->setText("STOP");
    dialog.findChild<QCheckBox*>("2653")->setChecked(false);
    Ok(dialog);
  });
  doc.OnEditSetStateConditionalProperties();
  EXPECT_EQ(object->m_strCondParam, "STOP");
  EXPECT_EQ(object->m_bVisibleTrue, 0);
  // A colour that was not touched comes back from the dialog unchanged.
  EXPECT_EQ(object->m_crFalseFill, MakeColorRef(1, 1, 1));
  EXPECT_NE(doc.GetSymbolText().find("STOP"), std::string::npos);
}

TEST_F(DocumentCommandsTest, SetSymbolTitleWritesTheNewTitle) {
  WhenShown([](QDialog& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>("2286");
    EXPECT_EQ(edit->text(), "SQ");
    // Selecting the old title first makes the typed text replace SQ instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, "NAND2");
    Ok(dialog);
  });
  doc.OnSetSymbolTitle();
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(doc.GetSymbolText().rfind("(Symbol (prop title \"NAND2\")", 0), 0u) << doc.GetSymbolText();
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentCommandsTest, SelectSymbolShowsAnEmptyBinAndSelectChangesNothing) {
  const std::string before = doc.GetSymbolText();
  // The address shows whether the symbol was replaced, even by an equal one; the text compared
  // below shows whether it was changed in place.
  const CSymbol* symbol = doc.m_pSymbol.get();
  WhenShown([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Select Symbol");
    auto& select = static_cast<CSymbolFilterDlg&>(dialog);
    EXPECT_EQ(select.SymbolList()->count(), 0);
    EXPECT_TRUE(select.SelectButton()->isVisible());
    const QImage picture = select.Preview()->grab().toImage();
    // Three pixels are cut from each side to leave out the preview's edge; a single colour in the
    // rest means that no symbol is drawn.
    EXPECT_TRUE(OneColour(picture.copy(picture.rect().adjusted(3, 3, -3, -3))));
    auto* category = dialog.findChild<QLineEdit*>("2109");
    EXPECT_FALSE(category->isVisible());
    EXPECT_FALSE(category->isEnabled());
    select.SelectButton()->click();
  });
  doc.OnSelectSymbol();
  EXPECT_EQ(doc.m_pSymbol.get(), symbol);
  EXPECT_EQ(doc.GetSymbolText(), before);
  EXPECT_EQ(doc.m_selection.size(), 1u);
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
}  // namespace glyfedx
