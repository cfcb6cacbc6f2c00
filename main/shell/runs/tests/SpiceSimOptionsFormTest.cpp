// The simulator options form driven by QTest over copies of a new simulation interface's option
// values, with its store and restore buttons on an INI file of the test's own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "ShellFixture.h"
#include "SimOptionsDriving.h"
#include "SpiceSimOptionsForm.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "zantrax/analyses/SimIF.h"

namespace zxtest {
namespace {

using common::OptionGroup;
using platform::testing::Messages;
using zantrax::CValue;
using zantrax::TFormSpiceSimOpts;

constexpr const char* kOptionsSection =
    "Software\\Tarnwick Software\\Zantrax5\\Settings\\Sim Options";

// A new interface's option values and the copies the form edits.
struct OptionValues {
  OptionValues() : simIF(new zantrax::CSimIF) {
    simIF->Retain();
    for (int k = 0; k < simIF->GetOptionCount(); ++k)
      values.Add(new CValue(*simIF->GetOptionAt(k)));
  }
  ~OptionValues() {
    for (CValue* v : values) zantrax::DeleteElement(v);
    simIF->Release();
  }
  CValue& Copy(std::string_view keyword) {
    return *values.Get(common::FindSettableOption(keyword));
  }
  // The ".OPTIONS" line of the interface once it has taken the copies.
  std::string Line() {
    for (int k = 0; k < values.Count(); ++k) simIF->GetOptionAt(k)->AssignAll(*values.Get(k));
    return std::string(simIF->GetOptionsLine());
  }

  zantrax::CSimIF* simIF;
  zantrax::CTypedPtrArray<CValue> values;
};

class SimOptionsForm : public ::testing::Test {
 protected:
  void SetUp() override {
    QtApp();
    Messages().Clear();
    path = (TestDir() /
            (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             ".ini"))
               .string();
    std::filesystem::remove(path);
    settings = std::make_unique<platform::Settings>(path);
    form = std::make_unique<TFormSpiceSimOpts>(options.values, *settings, nullptr);
    form->show();
    QApplication::processEvents();
  }

  int Row(OptionGroup group, std::string_view keyword) { return OptionRow(*form, group, keyword); }
  QTableWidget* Show(OptionGroup group) { return ShowOptionPage(*form, group); }
  void Click(OptionGroup group, std::string_view keyword, int column) {
    ClickOption(*form, group, keyword, column);
  }
  std::string Cell(OptionGroup group, std::string_view keyword) {
    return OptionCell(*form, group, keyword);
  }
  void Type(OptionGroup group, std::string_view keyword, const QString& text) {
    TypeOption(*form, group, keyword, text);
  }

  OptionValues options;
  std::string path;
  std::unique_ptr<platform::Settings> settings;
  std::unique_ptr<TFormSpiceSimOpts> form;
};

TEST_F(SimOptionsForm, PagesGridsAndButtonsCarryTheirCaptions) {
  EXPECT_EQ(form->windowTitle(), "Spice Simulation Options");
  ASSERT_EQ(form->PageControl1->count(), 4);
  const char* pages[] = {"Convergence", "Mixed Mode", "Miscellaneous", "Signal Coverage"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(form->PageControl1->tabText(i), pages[i]);
  for (OptionGroup group :
       {OptionGroup::Convergence, OptionGroup::MixedMode, OptionGroup::Miscellaneous}) {
    QTableWidget* grid = form->Grid(group);
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), " Parameter");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), " Description");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), " Value");
    EXPECT_EQ(grid->rowCount(), static_cast<int>(form->Shown(group).size()));
    EXPECT_FALSE(form->BoolBox(group)->isVisible());
  }
  EXPECT_EQ(form->StringGridConv->rowCount(), 20);
  EXPECT_EQ(form->StringGridConv->item(2, 0)->text(), "reltol");
  EXPECT_EQ(form->StringGridConv->item(2, 1)->text(), "Relative error tolerance");
  EXPECT_EQ(form->ButtonRestoreConv->text(), "Restore From Registry");
  EXPECT_EQ(form->LMDButtonStoreToRegMixed->text(), "Store to Registry");
  EXPECT_EQ(form->BtnRestoreAllDefaults->text(), "Restore All Default Values");
  EXPECT_EQ(form->LMDButtonStoreDefaults->text(), "Store All to Registry");
  EXPECT_EQ(form->LMDButton2->text(), "&Ok");
  EXPECT_EQ(form->LMDButton3->text(), "&Cancel");
  EXPECT_EQ(form->LMDCheckBoxTopLevelCur->text(), "Generate All Top-level Currents");
}

// Values as a new project's interface builds them: a value not given shows "x", a given one its
// text, the first option of the list like the others; the labels follow the selected entry.
TEST_F(SimOptionsForm, ValueCellsShowTheTextOrXAndTheLabelsTheSelectedDefaultAndUnits) {
  struct Case {
    OptionGroup group;
    const char* keyword;
    const char* cell;
    const char* dflt;
    const char* units;
  };
  const Case cases[] = {
      {OptionGroup::Convergence, "noopiter", "x", "F", ""},
      {OptionGroup::Convergence, "gmin", "1E-12", "1E-12", "MHO"},
      {OptionGroup::Convergence, "abstol", "x", "1pA", "amp"},
      {OptionGroup::Convergence, "itl1", "500", "40", ""},
      {OptionGroup::Convergence, "method", "trap", "trap", ""},
      {OptionGroup::MixedMode, "qv_daTLH", "1n", "1n", "s"},
      {OptionGroup::Miscellaneous, "tnom", "x", "27", "Deg C"},
      {OptionGroup::Miscellaneous, "Max_slope", "1T", "1T", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    EXPECT_EQ(Cell(c.group, c.keyword), c.cell);
    Click(c.group, c.keyword, 0);
    EXPECT_EQ(form->DefaultLabel(c.group)->text().toStdString(), c.dflt);
    EXPECT_EQ(form->UnitsLabel(c.group)->text().toStdString(), c.units);
  }
}

// On each page a flag's True/False box shows over its value cell only while that cell is
// selected, and what is chosen there goes into the cell and, on OK, into the value.
TEST_F(SimOptionsForm, TheTrueFalseBoxShowsOnlyWhileAFlagsValueCellIsSelected) {
  struct Case {
    OptionGroup group;
    const char* flag;
    const char* other;  // an option of the same page that is no flag
  };
  for (const Case& c : {Case{OptionGroup::Convergence, "noopiter", "reltol"},
                        Case{OptionGroup::MixedMode, "noopalter", "ramptime"},
                        Case{OptionGroup::Miscellaneous, "keepopinfo", "tnom"}}) {
    SCOPED_TRACE(c.flag);
    QComboBox* box = form->BoolBox(c.group);
    QTableWidget* grid = form->Grid(c.group);
    Click(c.group, c.flag, 2);
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(grid->visualItemRect(grid->item(Row(c.group, c.flag), 2))
                    .contains(box->geometry()));
    EXPECT_EQ(box->currentIndex(), -1) << "an unspecified flag is neither";
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(Cell(c.group, c.flag), "True");
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(Cell(c.group, c.flag), "False");
    Click(c.group, c.flag, 1);
    EXPECT_FALSE(box->isVisible());
    Click(c.group, c.other, 2);
    EXPECT_FALSE(box->isVisible());
    Click(c.group, c.flag, 2);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->currentText(), "False");
    // A flag's cell takes no typing: the box is its only editor.
    EXPECT_FALSE(grid->item(Row(c.group, c.flag), 2)->flags() & Qt::ItemIsEditable);
  }
  QTest::mouseClick(form->LMDButton2, Qt::LeftButton);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  for (const char* flag : {"noopiter", "noopalter", "keepopinfo"}) {
    EXPECT_TRUE(options.Copy(flag).m_given) << flag;
    EXPECT_FALSE(options.Copy(flag).GetFlag()) << flag;
  }
  // Given but false: on no line.
  EXPECT_EQ(options.Line(),
            ".OPTIONS  gmin = 1E-12  reltol = 1E-3  itl1 = 500  itl4 = 500 \r\n"
            "+  method = trap Max_slope = 1T  smooth_domain = 1f \r\n");
}

// Typed values go into the copies on OK; itl6 and srcsteps share an id, and an edit of the one
// is not undone by the other's row.
TEST_F(SimOptionsForm, OkTakesTheTypedValuesEachIntoItsOwnOption) {
  Type(OptionGroup::Convergence, "reltol", "1e-4");
  Type(OptionGroup::Convergence, "itl1", "250");
  Type(OptionGroup::Convergence, "itl6", "5");
  Type(OptionGroup::Convergence, "gmin", "x");
  Type(OptionGroup::Miscellaneous, "temp", "50");
  EXPECT_EQ(options.Copy("reltol").m_text, "1E-3") << "nothing before OK";
  QTest::mouseClick(form->LMDButton2, Qt::LeftButton);
  ASSERT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(options.Copy("itl6").m_text, "5");
  EXPECT_TRUE(options.Copy("itl6").m_given);
  EXPECT_FALSE(options.Copy("srcsteps").m_given);
  EXPECT_EQ(options.Line(),
            ".OPTIONS  reltol = 1e-4  temp = 50  itl1 = 250  itl4 = 500 \r\n"
            "+  itl6 = 5  method = trap Max_slope = 1T  smooth_domain = 1f \r\n");
}

// A number option's cell that holds no number keeps the form open on it with a message, and
// nothing reaches the values; unspecified cells and numbers with a multiplier pass.
TEST_F(SimOptionsForm, ANumberOptionThatHoldsNoNumberIsRefusedAtOk) {
  struct Case {
    const char* keyword;
    const char* text;
    bool refused;
  };
  const Case cases[] = {
      {"reltol", "abc", true}, {"abstol", "1e400", true}, {"itl1", "ten", true},
      {"reltol", "", false},   {"abstol", "x", false},    {"vntol", "2m", false},
      {"method", "gear", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keyword) + " \"" + c.text + "\"");
    Messages().Clear();
    form->FormShow();
    form->setResult(QDialog::Rejected);
    Type(OptionGroup::Convergence, c.keyword, c.text);
    form->PageControl1->setCurrentIndex(3);
    const std::string before = std::string(options.Copy(c.keyword).m_text);
    QTest::mouseClick(form->LMDButton2, Qt::LeftButton);
    if (!c.refused) {
      EXPECT_EQ(form->result(), QDialog::Accepted);
      EXPECT_TRUE(Messages().Texts().empty());
      EXPECT_EQ(options.Copy(c.keyword).m_text, c.text);
      form->show();
      continue;
    }
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(options.Copy(c.keyword).m_text, before);
    ASSERT_EQ(Messages().Texts().size(), 1u);
    EXPECT_EQ(Messages().Texts()[0],
              "The value \"" + std::string(c.text) + "\" of " + c.keyword +
                  " is not a number.\n\nEnter a number (a multiplier such as m or k may follow "
                  "it), or x to leave the option unspecified.");
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
    EXPECT_EQ(form->StringGridConv->currentRow(), Row(OptionGroup::Convergence, c.keyword));
    Type(OptionGroup::Convergence, c.keyword, "x");
  }
}

// What "Store All to Registry" writes, "Restore From Registry" reads back into every page, the
// values and the three flags; an unspecified option is stored as "x".
TEST_F(SimOptionsForm, StoreAllAndRestoreAllRoundTripThroughTheIniFile) {
  Type(OptionGroup::Convergence, "reltol", "1e-4");
  Type(OptionGroup::MixedMode, "qv_daOutHigh", "3.3");
  Click(OptionGroup::Miscellaneous, "badmos3", 2);
  QTest::keyClick(form->ComboBoxMiscBool, Qt::Key_Down);
  form->LMDCheckBoxExtraSigs->setChecked(false);
  form->LMDCheckBoxDeepResults->setChecked(true);
  QTest::mouseClick(form->LMDButtonStoreDefaults, Qt::LeftButton);
  EXPECT_TRUE(Messages().Texts().empty());

  const platform::Settings file(path);
  EXPECT_EQ(file.GetString(kOptionsSection, "reltol"), "1e-4");
  EXPECT_EQ(file.GetString(kOptionsSection, "abstol"), "x");
  EXPECT_EQ(file.GetString(kOptionsSection, "qv_daOutHigh"), "3.3");
  EXPECT_EQ(file.GetString(kOptionsSection, "badmos3"), "True");
  EXPECT_EQ(file.GetString(kOptionsSection, "Generate Extra Signals"), "0");
  EXPECT_EQ(file.GetString(kOptionsSection, "Generate Deep Results"), "1");
  EXPECT_EQ(file.GetString(kOptionsSection, "Generate All Currents"), "0");
  EXPECT_EQ(file.Keys(kOptionsSection).size(), 49u + 3u);

  OptionValues fresh;
  TFormSpiceSimOpts other(fresh.values, *settings, nullptr);
  other.show();
  QApplication::processEvents();
  QTest::mouseClick(other.LMDButtonRestoreAll, Qt::LeftButton);
  for (OptionGroup group :
       {OptionGroup::Convergence, OptionGroup::MixedMode, OptionGroup::Miscellaneous})
    for (int row = 0; row < form->Grid(group)->rowCount(); ++row)
      EXPECT_EQ(other.Grid(group)->item(row, 2)->text(), form->Grid(group)->item(row, 2)->text())
          << form->Grid(group)->item(row, 0)->text().toStdString();
  EXPECT_FALSE(other.LMDCheckBoxExtraSigs->isChecked());
  EXPECT_TRUE(other.LMDCheckBoxDeepResults->isChecked());
  EXPECT_FALSE(other.LMDCheckBoxTopLevelCur->isChecked());
  // Restoring sets the values at once.
  EXPECT_DOUBLE_EQ(fresh.Copy("reltol").GetDouble(), 1e-4);
  EXPECT_TRUE(fresh.Copy("badmos3").GetFlag());
  EXPECT_FALSE(fresh.Copy("abstol").m_given);
}

// A page's own store and restore touch only its grid; an option never stored comes back empty
// and not given.
TEST_F(SimOptionsForm, APagesStoreAndRestoreTouchOnlyItsGrid) {
  Type(OptionGroup::Convergence, "reltol", "2e-4");
  Type(OptionGroup::MixedMode, "qv_daOutHigh", "3.3");
  QTest::mouseClick(form->LMDButtonStoreToRegConv, Qt::LeftButton);
  const platform::Settings file(path);
  EXPECT_EQ(file.GetString(kOptionsSection, "reltol"), "2e-4");
  EXPECT_EQ(file.GetString(kOptionsSection, "method"), "trap");
  EXPECT_FALSE(file.Has(kOptionsSection, "qv_daOutHigh"));
  EXPECT_FALSE(file.Has(kOptionsSection, "Generate Extra Signals"));

  Type(OptionGroup::Convergence, "reltol", "5e-3");
  QTest::mouseClick(form->ButtonRestoreConv, Qt::LeftButton);
  EXPECT_EQ(Cell(OptionGroup::Convergence, "reltol"), "2e-4");
  EXPECT_DOUBLE_EQ(options.Copy("reltol").GetDouble(), 2e-4);
  // The mixed mode page was never stored: its restore empties its cells and values.
  QTest::mouseClick(form->LMDButtonRestoreFromRegMixed, Qt::LeftButton);
  EXPECT_EQ(Cell(OptionGroup::MixedMode, "qv_daOutHigh"), "");
  EXPECT_FALSE(options.Copy("qv_daOutHigh").m_given);
  EXPECT_EQ(Cell(OptionGroup::Convergence, "reltol"), "2e-4");
  QTest::mouseClick(form->LMDButtonStoreToRegMixed, Qt::LeftButton);
  EXPECT_EQ(file.GetString(kOptionsSection, "qv_daOutHigh", "absent"), "");
}

// "Restore All Default Values" puts the simulator's own default into every option of the three
// pages; a default of "x" leaves the option unspecified, a false flag stays off the line, and
// every other default is written, even where the engine would take the same value itself.
TEST_F(SimOptionsForm, RestoredDefaultsGiveTheirOptionsLine) {
  Type(OptionGroup::Convergence, "reltol", "1e-4");
  Type(OptionGroup::Convergence, "trtol", "7");
  QTest::mouseClick(form->BtnRestoreAllDefaults, Qt::LeftButton);
  EXPECT_EQ(Cell(OptionGroup::Convergence, "reltol"), "1E-3");
  EXPECT_EQ(Cell(OptionGroup::Convergence, "trtol"), "x");
  EXPECT_EQ(Cell(OptionGroup::Convergence, "noopiter"), "F");
  EXPECT_EQ(Cell(OptionGroup::MixedMode, "qv_adInLow"), ".5");
  EXPECT_EQ(Cell(OptionGroup::Miscellaneous, "defl"), "100u");
  QTest::mouseClick(form->LMDButton2, Qt::LeftButton);
  ASSERT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(options.Line(),
            ".OPTIONS  gmin = 1E-12  reltol = 1E-3  abstol = 1pA  vntol = 1uV \r\n"
            "+  chgtol = 0.01pC  tnom = 27  temp = 27  itl1 = 40  itl2 = 20 \r\n"
            "+  itl4 = 10  method = trap defl = 100u  defw = 100u  defad = 0 \r\n"
            "+  defas = 0  rshunt = 1e12  Max_slope = 1T  smooth_domain = 1f \r\n");
}

}  // namespace
}  // namespace zxtest
