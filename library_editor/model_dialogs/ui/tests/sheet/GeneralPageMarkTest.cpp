// The modified mark of the "General" page both model sheets share, driven with QTest offscreen in
// the library editor started on a starter copy: which edit marks the page and enables Apply on
// each sheet, OK taking the edited field into the model and clearing the mark, and an edited
// model opening unmarked although filling the page sets its description.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ModelGeneralPage.h"
#include "kettrin/ParamSubSheet.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CParamSubBehavior.h"

namespace {

using kettrin::CEditModelSheet;
using kettrin::CModelGeneralPage;
using kettrin::CParamSubSheet;
using platform::testing::Messages;

enum class SheetKind { kModelEditor, kParamSub };

struct MarkCase {
  SheetKind sheet;
  int control;  // typed into, or the manufacturer chosen from its list
  const char* text;
  std::string skemora::CBehavior::*field;  // where OK puts it
  bool marks;  // the page marked and Apply enabled
};

std::ostream& operator<<(std::ostream& out, const MarkCase& c) {
  return out << (c.sheet == SheetKind::kModelEditor ? "model editor " : "parameterised ") << c.control;
}

// One of the two sheets behind what the test asks of both.
struct Sheet {
  std::unique_ptr<QDialog> dialog;
  CModelGeneralPage* page = nullptr;
  QPushButton* apply = nullptr;
  std::function<skemora::CBehavior*()> model;

  QWidget* Control(int id) const { return page->Control(id); }
  QPushButton* Ok() const {
    return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  }
};

class GeneralPageMarkTest : public kettrin_test::KettrinAppTest,
                            public ::testing::WithParamInterface<MarkCase> {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    kettrin::KettrinContext::Get().showNotes = false;
    ASSERT_EQ(kettrin_test::Sqlite(database,
                                   R"(INSERT INTO Manufacturer (Manufacturer) VALUES ('Zeta Devices');
                 INSERT INTO "Param Sub Defn" (id, name, description, modelText) VALUES
                   (80, 'attn', 'attenuator', '.subckt attn in out' || char(13,10) || 'R1 in out {ra}' || char(13,10) || '.ends' || char(13,10));
                 INSERT INTO ParamDefn ("Model ID", "default value", Description, "Model Type", Name, units, Type, arrayIndex, isInput) VALUES
                   (80, '1k', 'series resistance', 'ParamSub', 'ra', 'Ohm', 8196, 0, 1);)"),
              "");
    Messages().Clear();
  }

  // The sheet shown; edit mode on the model given, new mode without one.
  Sheet Open(SheetKind kind, const skemora::CBehavior* edited = nullptr) {
    Sheet s;
    if (kind == SheetKind::kModelEditor) {
      auto sheet = std::make_unique<CEditModelSheet>(
          *app, edited ? CEditModelSheet::kEdit : CEditModelSheet::kNew, "Edit Model", nullptr, 0, edited);
      s.page = sheet->General();
      s.apply = sheet->ApplyButton();
      CEditModelSheet* raw = sheet.get();
      s.model = [raw]() -> skemora::CBehavior* { return raw->WorkingModel(); };
      s.dialog = std::move(sheet);
    } else {
      auto sheet = std::make_unique<CParamSubSheet>(
          *app, edited ? CParamSubSheet::kEdit : CParamSubSheet::kNew, "Edit Model", nullptr, 0, edited);
      s.page = sheet->General();
      s.apply = sheet->ApplyButton();
      CParamSubSheet* raw = sheet.get();
      s.model = [raw]() -> skemora::CBehavior* { return raw->WorkingModel(); };
      s.dialog = std::move(sheet);
    }
    s.dialog->show();
    QApplication::setActiveWindow(s.dialog.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(s.dialog.get()));
    return s;
  }

  // A new sheet named (the parameterised one given its definition) and applied: nothing marked.
  Sheet OpenApplied(SheetKind kind) {
    Sheet s = Open(kind);
    Type(s.Control(CModelGeneralPage::kName), "zmark");
    if (kind == SheetKind::kParamSub) ChooseFromList(s.Control(CModelGeneralPage::kModelType), "attn");
    QTest::mouseClick(s.apply, Qt::LeftButton);
    EXPECT_FALSE(s.apply->isEnabled());
    EXPECT_FALSE(s.page->Modified());
    return s;
  }

  static void Type(QWidget* edit, const QString& text) {
    edit->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
      line->selectAll();
      QTest::keyClicks(line, text);
    } else if (auto* box = qobject_cast<QComboBox*>(edit)) {
      box->lineEdit()->selectAll();
      QTest::keyClicks(box->lineEdit(), text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) {
      plain->selectAll();
      QTest::keyClicks(plain, text);
    }
  }
  // The entry chosen from the list as a user does.
  static void ChooseFromList(QWidget* control, const QString& text) {
    auto* box = qobject_cast<QComboBox*>(control);
    ASSERT_NE(box, nullptr);
    const int at = box->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    box->setCurrentIndex(at);
    emit box->activated(at);
  }
};

TEST_P(GeneralPageMarkTest, AnEditMarksThePageAsItsSheetHasItAndOkTakesIt) {
  const MarkCase c = GetParam();
  Sheet s = OpenApplied(c.sheet);
  if (c.control == CModelGeneralPage::kManufacturer) ChooseFromList(s.Control(c.control), c.text);
  else Type(s.Control(c.control), c.text);
  EXPECT_EQ(s.page->Modified(), c.marks);
  EXPECT_EQ(s.apply->isEnabled(), c.marks);

  QTest::mouseClick(s.Ok(), Qt::LeftButton);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(s.dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(s.page->Modified());
  EXPECT_FALSE(s.apply->isEnabled());
  ASSERT_NE(s.model(), nullptr);
  EXPECT_EQ((*s.model()).*c.field, c.text);
}

// The same edits on both sheets: a category edit marks neither.
std::vector<MarkCase> BothSheetsCases() {
  using skemora::CBehavior;
  const MarkCase edits[] = {
      {SheetKind::kModelEditor, CModelGeneralPage::kName, "zmark2", &CBehavior::title, true},
      {SheetKind::kModelEditor, CModelGeneralPage::kKeywords, "attenuating", &CBehavior::keywords, true},
      {SheetKind::kModelEditor, CModelGeneralPage::kDescription, "a typed line", &CBehavior::description, true},
      {SheetKind::kModelEditor, CModelGeneralPage::kManufacturer, "Zeta Devices", &CBehavior::manufacturer, true},
      {SheetKind::kModelEditor, CModelGeneralPage::kCategory, "Imported", &CBehavior::category, false},
  };
  std::vector<MarkCase> cases;
  for (SheetKind kind : {SheetKind::kModelEditor, SheetKind::kParamSub})
    for (MarkCase c : edits) {
      c.sheet = kind;
      cases.push_back(c);
    }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(BothSheets, GeneralPageMarkTest, ::testing::ValuesIn(BothSheetsCases()));

class GeneralPageOpeningTest : public GeneralPageMarkTest {};

// The page fills its description on first showing; that fill is no edit of the user's.
TEST_P(GeneralPageOpeningTest, AnEditedModelOpensUnmarkedWithItsTexts) {
  const SheetKind kind = GetParam().sheet;
  std::unique_ptr<skemora::CBehavior> made;
  {
    Sheet s = OpenApplied(kind);
    Type(s.Control(CModelGeneralPage::kDescription), "kept text");
    Type(s.Control(CModelGeneralPage::kKeywords), "kw");
    QTest::mouseClick(s.Ok(), Qt::LeftButton);
    ASSERT_EQ(s.dialog->result(), QDialog::Accepted);
    made.reset(kettrin::LibraryCopy(*s.model()));
  }
  Sheet s = Open(kind, made.get());
  EXPECT_EQ(qobject_cast<QLineEdit*>(s.Control(CModelGeneralPage::kName))->text(), "zmark");
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(s.Control(CModelGeneralPage::kDescription))->toPlainText(),
            "kept text");
  EXPECT_EQ(qobject_cast<QLineEdit*>(s.Control(CModelGeneralPage::kKeywords))->text(), "kw");
  EXPECT_FALSE(s.page->Modified());
  EXPECT_FALSE(s.apply->isEnabled());
  EXPECT_TRUE(Messages().messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    BothSheets, GeneralPageOpeningTest,
    ::testing::Values(MarkCase{SheetKind::kModelEditor, CModelGeneralPage::kName, "", nullptr, false},
                      MarkCase{SheetKind::kParamSub, CModelGeneralPage::kName, "", nullptr, false}));

}  // namespace
