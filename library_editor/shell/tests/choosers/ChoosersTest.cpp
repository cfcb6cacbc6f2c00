// The application's choosers in the library editor started on a copy of the starter database,
// with the selection dialogs the program installs at its start: the real dialogs driven with
// QTest while they are up, or a dialog double where the test needs to fix what a dialog answers.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/ChooserDialogs.h"
#include "kettrin/ModelTypeSelectDialogs.h"
#include "kettrin/MultiSelectDialogs.h"
#include "kettrin/PackageDialogs.h"
#include "kettrin/SelectDeviceDialogs.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "kettrin/SymbolWindow.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CValue.h"
#include "skemora/CPackage.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ProcessModelDialogs.h"

namespace kettrin_test {
namespace {

using platform::testing::WhenShown;

// A pointer value no chooser makes; never dereferenced.
std::string Format(double value) {
  // Both sides of the parameter comparison go through this one form, so six significant digits
  // decide equality and noise in the last digits of a double does not: 0.001 and 1e-3 both become
  // "0.001".
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// Each call gives the same address for a type, so a test can preload an output pointer with it and
// compare afterwards. Unlike null, it also shows when a chooser cleared the pointer. It must not
// be deleted.
template <class T>
T* Sentinel() {
  return reinterpret_cast<T*>(static_cast<std::uintptr_t>(0x5e17));
}

class ChoosersTest : public KettrinAppTest {
 protected:
  // The dialogs are installed only after Start has made the application they are given. A failed
  // assertion here is fatal, so gtest does not run the test body without a database.
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    kettrin::InstallSymbolWindows(*app);
    kettrin::InstallPackageDialogs(*app);
    kettrin::InstallChooserDialogs(*app);
    kettrin::InstallDeviceCommands(*app);
    // Comes last, so the message checks in the tests count only what the choosers themselves tell,
    // not what starting up may have told.
    platform::testing::Messages().Clear();
  }
  // Escape on whatever dialog comes up; records its title.
  void EscapeWhenShown() {
    // Has to be called before the chooser: a modal dialog holds the chooser's call until it ends,
    // so nothing after that call could press the key.
    WhenShown([this](QDialog& d) {
      shownTitle = d.windowTitle().toStdString();
      QTest::keyClick(&d, Qt::Key_Escape);
    });
  }
  // Empty means that no dialog came up, so a test that runs several dialogs has to clear it before
  // each one.
  std::string shownTitle;
};

// Every chooser cancelled with Escape in its own dialog.
TEST_F(ChoosersTest, EscapeInEveryChooserGivesFalseAndLeavesNamePointerAndListAlone) {
  struct Case {
    const char* chooser;
    // Returns the chooser's own answer and sets the last argument to whether the output came back
    // as it went in. This hides the differing output types, so one loop can run all cases.
    std::function<bool(kettrin::CKettrinApp&, std::string&, bool&)> run;  // pointer/list kept
  };
  // Single choosers with a sentinel output, multiple ones with a list of two entries.
  std::vector<Case> cases;
  const auto addSingle = [&cases](const char* label, auto run) { cases.push_back({label, run}); };
  addSingle("ChooseSymbol", [](kettrin::CKettrinApp& a, std::string& name, bool& kept) {
    auto* out = Sentinel<glyfedx::CSymbolTemplate>();
    const bool r = a.ChooseSymbol(name, out, 0);
    kept = out == Sentinel<glyfedx::CSymbolTemplate>();
    return r;
  });
  addSingle("ChooseSimModel", [](kettrin::CKettrinApp& a, std::string& name, bool& kept) {
    // Starts from null and not from the sentinel, because this chooser reads the database id of a
    // model passed in to preselect its row; a made-up address would be dereferenced.
    skemora::CBehavior* out = nullptr;
    const bool r = a.ChooseSimModel(name, out, 0);
    kept = out == nullptr;
    return r;
  });
  addSingle("ChooseProcessModelType", [](kettrin::CKettrinApp& a, std::string& name, bool& kept) {
    auto* out = Sentinel<skemora::CPrimitiveModelType>();
    const bool r = a.ChooseProcessModelType(name, out, 0);
    kept = out == Sentinel<skemora::CPrimitiveModelType>();
    return r;
  });
  addSingle("ChooseParamSubModelType", [](kettrin::CKettrinApp& a, std::string& name, bool& kept) {
    auto* out = Sentinel<skemora::CParamSubModelType>();
    const bool r = a.ChooseParamSubModelType(name, out, 0);
    kept = out == Sentinel<skemora::CParamSubModelType>();
    return r;
  });
  // The tag is a null pointer whose type alone matters: it names the element type T of the list,
  // which the member pointer, taken as plain auto, does not spell out here.
  const auto addMultiple = [&cases](const char* label, auto member, auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    cases.push_back({label, [member](kettrin::CKettrinApp& a, std::string& name, bool& kept) {
                       // Two entries and a comparison of the whole list catch clearing, replacing
                       // and appending alike; an empty list would not show that it had been
                       // cleared.
                       std::vector<T*> list = {Sentinel<T>(), Sentinel<T>()};
                       const bool r = (a.*member)(name, list, 0);
                       kept = list == std::vector<T*>{Sentinel<T>(), Sentinel<T>()};
                       return r;
                     }});
  };
  addMultiple("ChooseSymbols", &kettrin::CKettrinApp::ChooseSymbols,
              (glyfedx::CSymbolTemplate*)nullptr);
  addMultiple("ChooseSimModels", &kettrin::CKettrinApp::ChooseSimModels,
              (skemora::CBehavior*)nullptr);
  addMultiple("ChooseProcessModels", &kettrin::CKettrinApp::ChooseProcessModels,
              (skemora::CPrimitiveModel*)nullptr);
  addMultiple("ChooseProcessModelTypes", &kettrin::CKettrinApp::ChooseProcessModelTypes,
              (skemora::CPrimitiveModelType*)nullptr);
  addMultiple("ChooseParamSubModelTypes", &kettrin::CKettrinApp::ChooseParamSubModelTypes,
              (skemora::CParamSubModelType*)nullptr);
  addMultiple("ChoosePackages", &kettrin::CKettrinApp::ChoosePackages, (skemora::CPackage*)nullptr);
  addMultiple("ChooseDevices", &kettrin::CKettrinApp::ChooseDevices,
              (skemora::CPartTemplate*)nullptr);

  // Eleven choosers run here, four single and seven multiple. ChooseProcessModel is not among them
  // because it sets its pointer to null on Escape, which the next test checks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chooser);
    shownTitle.clear();
    std::string name = "1N4148";
    // Starts false, so a case passes only if its lambda really compared the output after the
    // chooser returned.
    bool kept = false;
    EscapeWhenShown();
    EXPECT_FALSE(c.run(*app, name, kept));
    EXPECT_FALSE(shownTitle.empty()) << "no dialog came up";
    EXPECT_EQ(name, "1N4148");
    EXPECT_TRUE(kept);
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// The process model chooser through "Select Process Model" in mode 0.
TEST_F(ChoosersTest, ChooseProcessModelGivesACopyOfTheStarterDiodeAndEscapeLeavesNull) {
  // The query text ends each row with a newline, so an id of 12 arrives as "12\n". That is why
  // comparisons below append "\n" and the later query cuts the last character off.
  const std::string storedID =
      Sqlite(database, "select id from SpiceModel where modelName='d1n4148';");
  ASSERT_FALSE(storedID.empty());
  std::vector<std::string> listed;
  const skemora::CPrimitiveModel* dialogModel = nullptr;
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<skemora::CTechModelSelectDlg&>(d);
    // Emptying the filter has no say until it is applied, hence the click. The count at the end of
    // the first half relies on the list being unfiltered.
    dlg.NameFilter()->clear();
    QTest::mouseClick(dlg.ApplyFilterButton(), Qt::LeftButton);
    for (int i = 0; i < dlg.ModelList()->count(); ++i)
      listed.push_back(dlg.ModelList()->item(i)->text().toStdString());
    // Written as users and data sheets write it; the list matches case-blind.
    const auto found = dlg.ModelList()->findItems("D1N4148", Qt::MatchFixedString);
    // Rejecting ends the modal call, so a missing row fails the assertion on the chooser's result
    // instead of leaving the test waiting in the dialog.
    if (found.size() != 1) return d.reject();
    dlg.ModelList()->setCurrentItem(found.front());
    // Taken after the row is made current and before Select ends the dialog. Later only the
    // address is compared; the object is not used through this pointer.
    dialogModel = dlg.LoadedModel();
    QTest::mouseClick(dlg.SelectButton(), Qt::LeftButton);
  });
  std::string name;
  auto* model = Sentinel<skemora::CPrimitiveModel>();
  ASSERT_TRUE(app->ChooseProcessModel(name, model, 0));
  std::unique_ptr<skemora::CPrimitiveModel> owned(model);
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model, Sentinel<skemora::CPrimitiveModel>());
  // A different address from the dialog's loaded model shows that the caller received an object of
  // its own, which it can free without regard to the dialog.
  EXPECT_NE(model, dialogModel);
  // The name comes back as the database spells it.
  EXPECT_EQ(name + "\n", Sqlite(database, "select modelName from SpiceModel where id=" + storedID));
  EXPECT_EQ(QString::fromStdString(name).compare("D1N4148", Qt::CaseInsensitive), 0);
  EXPECT_EQ(model->name, name);
  EXPECT_EQ(std::to_string(model->databaseID) + "\n", storedID);
  // The stored parameter values came with it.
  std::vector<std::string> given;
  // Parameters without a given value are left out, because the comparison is with the stored rows
  // and these stand only for given values.
  for (const auto& value : model->values)
    if (value && value->IsGiven()) given.push_back(Format(value->GetDouble()));
  // Both lists are sorted since the order of the model's values and of the rows need not agree.
  // The check therefore covers the values and how often each occurs, not which parameter holds
  // which.
  std::sort(given.begin(), given.end());
  std::vector<std::string> stored;
  std::istringstream rows(
      Sqlite(database, "select floatVal from ParamValues2 where modelClass=1 and ownerID=" +
                           storedID.substr(0, storedID.size() - 1) + ";"));
  // The text is turned into a double and formatted again, so that the database's way of writing a
  // number cannot make equal values differ.
  for (std::string row; std::getline(rows, row);) stored.push_back(Format(std::stod(row)));
  std::sort(stored.begin(), stored.end());
  // Without this, a model with no stored parameters would pass the next comparison with two empty
  // lists.
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(given, stored);
  // Every starter process model is offered.
  const std::string count =
      Sqlite(database, "select count(*) from SpiceModel where modelName<>'';");
  EXPECT_EQ(std::to_string(listed.size()) + "\n", count);

  EscapeWhenShown();
  // The sentinel makes the null below meaningful: the chooser itself must have cleared the
  // pointer, while it leaves the name alone.
  auto* again = Sentinel<skemora::CPrimitiveModel>();
  name = "kept";
  EXPECT_FALSE(app->ChooseProcessModel(name, again, 0));
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(name, "kept");
}

// What "Select Simulation Model" is asked to preselect, recorded by a dialog double.
TEST_F(ChoosersTest, ChooseSimModelPreselectsThePassedModelElseTheNamedRowElseNone) {
  // A value no case expects, so the first case fails if the dialog double is not called at all.
  std::int64_t asked = -99;
  app->chooserDialogs.simModel = [&asked](std::int64_t id, int, QWidget*, std::string&,
                                          std::unique_ptr<skemora::CBehavior>&) {
    asked = id;
    return false;
  };
  // std::stoll stops at the newline that ends the row, so the text needs no trimming here.
  const std::int64_t diode =
      std::stoll(Sqlite(database, "select id from SimModels where Name='1N4148';"));
  skemora::CBehavior passed;
  // This id comes from the object and is not looked up. Passed together with the name 1N4148, it
  // shows that the model wins over the name.
  passed.dbID = 42;
  struct Case {
    std::string name;
    skemora::CBehavior* model;
    std::int64_t expected;
  };
  // Traced in order, the double is asked for 42 from the passed model, -1 with neither model nor
  // name, the diode's row id by name, and -1 for an unknown name. Neighbouring cases expect
  // different ids, so a value left over from the case before cannot pass.
  for (const Case& c : std::vector<Case>{{"1N4148", &passed, 42},
                                         {"", nullptr, -1},
                                         {"1N4148", nullptr, diode},
                                         {"NoSuchModel", nullptr, -1}}) {
    SCOPED_TRACE(c.name);
    std::string name = c.name;
    skemora::CBehavior* model = c.model;
    EXPECT_FALSE(app->ChooseSimModel(name, model, 0));
    EXPECT_EQ(asked, c.expected);
    EXPECT_EQ(model, c.model);
  }
}

// The type dialogs end only with Close: what the user does inside them gives no answer.
TEST_F(ChoosersTest, TheTypeChoosersGiveFalseAfterTheUserWorkedInTheDialogAndClosedIt) {
  // 0 runs the process model type chooser and 1 the parameter submodel type chooser; both bring up
  // the same dialog class, so one handler drives both.
  for (int which : {0, 1}) {
    SCOPED_TRACE(which);
    bool selected = false;
    WhenShown([&](QDialog& d) {
      auto& dlg = static_cast<kettrin::CModelTypeSelectDlg&>(d);
      if (dlg.List()->count() > 1) {
        dlg.List()->setCurrentRow(1);
        // The preview showing the row's text proves that the selection took effect, so the false
        // answer below is not merely that of an untouched dialog.
        selected = dlg.PreviewName()->text() == dlg.List()->item(1)->text();
      }
      // Select and Return are tried while a row is chosen, since these are the actions that would
      // normally accept a dialog. Close is what ends it.
      QTest::mouseClick(dlg.Button(kettrin::CModelTypeSelectDlg::kSelect), Qt::LeftButton);
      QTest::keyClick(&dlg, Qt::Key_Return);
      QTest::mouseClick(dlg.Button(kettrin::CModelTypeSelectDlg::kClose), Qt::LeftButton);
    });
    std::string name = "D";
    // Starts true, so only the chooser's own answer can make it false.
    bool result = true;
    if (which == 0) {
      auto* out = Sentinel<skemora::CPrimitiveModelType>();
      result = app->ChooseProcessModelType(name, out, 1);
      EXPECT_EQ(out, Sentinel<skemora::CPrimitiveModelType>());
    } else {
      auto* out = Sentinel<skemora::CParamSubModelType>();
      result = app->ChooseParamSubModelType(name, out, 1);
      EXPECT_EQ(out, Sentinel<skemora::CParamSubModelType>());
    }
    EXPECT_FALSE(result);
    EXPECT_TRUE(selected);
    EXPECT_EQ(name, "D");
  }
}

// The multiple choosers over dialog doubles answering two stored names each.
TEST_F(ChoosersTest, MultipleChoosersAppendOneRestoredObjectPerNameInTheDialogsOrder) {
  // The inner lambda keeps its own copy of the names because it is stored in the application's
  // dialogs and called after this helper has returned. One shape serves all six list dialogs.
  const auto answer = [](std::vector<std::string> names) {
    return [names](QWidget*, std::vector<std::string>& out) {
      out = names;
      return true;
    };
  };
  kettrin::ChooserDialogs& dialogs = app->chooserDialogs;
  dialogs.simModels = answer({"1N4148", "2N3904"});
  dialogs.processModels = answer({"d1n4148", "dmod"});
  dialogs.processModelTypes = answer({"D", "BJT"});
  dialogs.paramSubModelTypes = answer({"CAPACITOR_REAL", "ccswitch"});
  dialogs.packages = answer({"DIP-14", "0805"});
  dialogs.devices = answer({"1N4148", "2N3904"});

  // One name variable serves all six calls. Each call must overwrite it with the last name of its
  // answer, for example 2N3904 after {"1N4148", "2N3904"}, so a call that left it alone would show
  // the previous chooser's name.
  std::string name;
  std::vector<skemora::CBehavior*> models;
  ASSERT_TRUE(app->ChooseSimModels(name, models, 0));
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models[0]->GetName(), "1N4148");
  EXPECT_EQ(models[1]->GetName(), "2N3904");
  EXPECT_EQ(name, "2N3904");
  // The restored objects belong to the caller, so each block frees its own list.
  for (auto* m : models) delete m;

  std::vector<skemora::CPrimitiveModel*> processModels;
  ASSERT_TRUE(app->ChooseProcessModels(name, processModels, 0));
  ASSERT_EQ(processModels.size(), 2u);
  EXPECT_EQ(processModels[0]->name, "d1n4148");
  EXPECT_EQ(processModels[1]->name, "dmod");
  EXPECT_EQ(name, "dmod");
  for (auto* m : processModels) delete m;

  std::vector<skemora::CPrimitiveModelType*> types;
  ASSERT_TRUE(app->ChooseProcessModelTypes(name, types, 0));
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0]->name, "D");
  EXPECT_EQ(types[1]->name, "BJT");
  EXPECT_EQ(name, "BJT");
  for (auto* t : types) delete t;

  std::vector<skemora::CParamSubModelType*> definitions;
  ASSERT_TRUE(app->ChooseParamSubModelTypes(name, definitions, 0));
  ASSERT_EQ(definitions.size(), 2u);
  EXPECT_EQ(definitions[0]->name, "CAPACITOR_REAL");
  EXPECT_EQ(definitions[1]->name, "ccswitch");
  EXPECT_EQ(name, "ccswitch");
  for (auto* t : definitions) delete t;

  // Sorted by name, 0805 would come before DIP-14; finding DIP-14 first shows that the dialog's
  // order is kept.
  std::vector<skemora::CPackage*> packages;
  ASSERT_TRUE(app->ChoosePackages(name, packages, 0));
  ASSERT_EQ(packages.size(), 2u);
  EXPECT_EQ(packages[0]->m_name, "DIP-14");
  EXPECT_EQ(packages[1]->m_name, "0805");
  EXPECT_EQ(name, "0805");
  for (auto* p : packages) delete p;

  std::vector<skemora::CPartTemplate*> parts;
  ASSERT_TRUE(app->ChooseDevices(name, parts, 0));
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->deviceName, "1N4148");
  EXPECT_EQ(parts[1]->deviceName, "2N3904");
  EXPECT_EQ(name, "2N3904");
  for (auto* p : parts) delete p;

  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// Two starter models picked in the real "Select Simulation Models" list are restored and appended.
TEST_F(ChoosersTest, ChooseSimModelsAppendsTwoStarterModelsPickedInTheRealDialog) {
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<kettrin::CSimModelMultiSelectDlg&>(d);
    // The match is exact, including case, and must hit one row. Both rows stay selected until
    // Select is clicked, so the chooser gets two names from one dialog.
    for (const char* n : {"1N4148", "2N3904"}) {
      const auto found = dlg.List()->findItems(n, Qt::MatchExactly);
      if (found.size() != 1) return d.reject();
      found.front()->setSelected(true);
    }
    QTest::mouseClick(dlg.SelectButton(), Qt::LeftButton);
  });
  std::string name = "kept";
  // Stands for an entry the caller already had. It must stay first with the new models behind it,
  // and the chooser must not look into it.
  auto* earlier = Sentinel<skemora::CBehavior>();
  std::vector<skemora::CBehavior*> models = {earlier};
  ASSERT_TRUE(app->ChooseSimModels(name, models, 0));
  ASSERT_EQ(models.size(), 3u);
  EXPECT_EQ(models[0], earlier);
  std::vector<std::unique_ptr<skemora::CBehavior>> owned;
  // Ownership starts at index 1, because index 0 is the sentinel, which is no object and must not
  // be deleted.
  for (std::size_t i = 1; i < models.size(); ++i) owned.emplace_back(models[i]);
  EXPECT_EQ(models[1]->GetName(), "1N4148");
  EXPECT_EQ(models[2]->GetName(), "2N3904");
  // Comparing ids ties the object to its row in the database; the name alone would also match a
  // fresh object given that name.
  EXPECT_EQ(std::to_string(models[1]->dbID) + "\n",
            Sqlite(database, "select id from SimModels where Name='1N4148';"));
  EXPECT_EQ(std::to_string(models[2]->dbID) + "\n",
            Sqlite(database, "select id from SimModels where Name='2N3904';"));
  EXPECT_EQ(name, "2N3904");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// A name gone from its table between the listing and the restore is skipped and told once.
TEST_F(ChoosersTest, ANameWithoutARowIsNotAppendedAndOneMessageNamesIt) {
  const auto answer = [](QWidget*, std::vector<std::string>& out) {
    out = {"d1n4148", "b"};
    return true;
  };
  app->chooserDialogs.processModels = answer;
  app->chooserDialogs.packages = answer;
  app->chooserDialogs.simModels = answer;
  std::string name;
  std::vector<skemora::CPrimitiveModel*> models;
  // Still true though one of the two names cannot be restored: the result tells that the dialog
  // was accepted, not that every name was found.
  ASSERT_TRUE(app->ChooseProcessModels(name, models, 0));
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(models[0]->name, "d1n4148");
  // The name is the last one the dialog answered, even when that is the one without a row.
  EXPECT_EQ(name, "b");
  delete models[0];
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text, "Not found in the database:\nb");

  platform::testing::Messages().Clear();
  std::vector<skemora::CPackage*> packages;
  ASSERT_TRUE(app->ChoosePackages(name, packages, 0));
  EXPECT_TRUE(packages.empty());
  // Neither name is a package, yet there is one message and not two: the missing names are
  // gathered and listed one to a line in the dialog's order.
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Not found in the database:\nd1n4148\nb"});

  // A dialog answering no name: true, nothing appended, nothing told.
  platform::testing::Messages().Clear();
  app->chooserDialogs.simModels = [](QWidget*, std::vector<std::string>&) { return true; };
  std::vector<skemora::CBehavior*> none;
  // With no names there is no last name to hand back, so the caller's text must survive.
  name = "kept";
  EXPECT_TRUE(app->ChooseSimModels(name, none, 0));
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(name, "kept");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// Select Multiple Symbols' own objects are handed on; the name stays.
TEST_F(ChoosersTest, ChooseSymbolsAppendsTheDialogsOwnSymbolObjects) {
  std::vector<const glyfedx::CSymbolTemplate*> made;
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<kettrin::CSelectSymbolsDlg&>(d);
    QListWidget* list = dlg.SymbolList();
    // In this mode selecting the second symbol adds to the selection instead of replacing the
    // first.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const char* n : {"ADDER4", "AND2"}) {
      const auto found = list->findItems(n, Qt::MatchFixedString);
      if (found.size() == 1) found.front()->setSelected(true);
    }
    dlg.accept();
    // Read after accept and before the handler returns, while the dialog still holds the objects.
    // Using get() notes the addresses and leaves ownership where it is.
    for (const auto& s : dlg.m_chosenSymbols) made.push_back(s.get());
  });
  std::string name = "kept";
  std::vector<glyfedx::CSymbolTemplate*> symbols;
  ASSERT_TRUE(app->ChooseSymbols(name, symbols, 0));
  ASSERT_EQ(symbols.size(), 2u);
  // Equal addresses in equal order show that the objects were passed on and not restored a second
  // time from the database, as the choosers that work from names do.
  EXPECT_EQ(std::vector<const glyfedx::CSymbolTemplate*>(symbols.begin(), symbols.end()), made);
  EXPECT_EQ(symbols[0]->m_strName, "ADDER4");
  EXPECT_EQ(symbols[1]->m_strName, "AND2");
  EXPECT_EQ(name, "kept");
  for (auto* s : symbols) delete s;
}

// "Edit Picture..." from a dialog opened from a dialog over the main window.
TEST_F(ChoosersTest, EditPictureHidesTheCallingDialogsUntilTheSymbolWindowCloses) {
  // The dialogs form a chain: inner belongs to outer, and outer to the main window. Only inner is
  // passed to the chooser, so outer being hidden shows that the chain above it is followed,
  // stopping short of the main window.
  QDialog outer(app->MainWindow());
  QDialog inner(&outer);
  // Modal as when each is run, so that the order in which they come back shows.
  outer.setWindowModality(Qt::ApplicationModal);
  inner.setWindowModality(Qt::ApplicationModal);
  outer.show();
  inner.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &inner);
  // With no window open beforehand, the single one found later must be the one this choice opened.
  ASSERT_TRUE(app->WorkArea()->subWindowList().isEmpty());
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<kettrin::CSymbolSelectDlg&>(d);
    const auto found = dlg.SymbolList()->findItems("AND2", Qt::MatchFixedString);
    if (found.size() != 1) return d.reject();
    dlg.SymbolList()->setCurrentItem(found.front());
    // The button is found by its object name. The click both accepts the symbol and leads to its
    // window, so the chooser returns true with that window still open.
    QTest::mouseClick(dlg.findChild<QPushButton*>("1011"), Qt::LeftButton);
  });
  std::string name;
  glyfedx::CSymbolTemplate* symbol = nullptr;
  ASSERT_TRUE(app->ChooseSymbol(name, symbol, 1, &inner));
  std::unique_ptr<glyfedx::CSymbolTemplate> owned(symbol);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(name, "AND2");
  EXPECT_EQ(symbol->m_strName, "AND2");
  EXPECT_FALSE(inner.isVisible());
  EXPECT_FALSE(outer.isVisible());
  EXPECT_TRUE(app->MainWindow()->isVisible());
  // Only the innermost dialog is remembered, though both were hidden.
  EXPECT_EQ(kettrin::KettrinContext::Get().dialogHiddenForSymbol.data(), &inner);
  // Nothing modal keeps the user from the symbol window.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  const QList<QMdiSubWindow*> windows = app->WorkArea()->subWindowList();
  ASSERT_EQ(windows.size(), 1);
  auto* frame = dynamic_cast<kettrin::CSymbolFrame*>(windows.front());
  ASSERT_NE(frame, nullptr);
  const glyfedx::CSymbolTemplate* edited = frame->Document().Symbol();
  ASSERT_NE(edited, nullptr);
  // The window edits an object of its own, so the caller may free the returned symbol while the
  // window is still open.
  EXPECT_NE(edited, symbol);
  EXPECT_EQ(edited->m_strName, "AND2");

  frame->close();
  // Lets anything posted by the closing run before visibility is checked.
  QApplication::processEvents();
  EXPECT_TRUE(inner.isVisible());
  EXPECT_TRUE(outer.isVisible());
  // Inner must be the active modal dialog again. Were outer brought back after it, outer would be
  // on top and block the dialog the user came from.
  EXPECT_EQ(QApplication::activeModalWidget(), &inner);
  EXPECT_EQ(kettrin::KettrinContext::Get().dialogHiddenForSymbol.data(), nullptr);
}

// The same choice as before but without the fourth argument. A visible dialog over the main window
// that was not named as the caller must stay as it is, while the symbol window still opens.
TEST_F(ChoosersTest, EditPictureWithoutACallingWindowHidesNothing) {
  QDialog other(app->MainWindow());
  other.show();
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<kettrin::CSymbolSelectDlg&>(d);
    const auto found = dlg.SymbolList()->findItems("AND2", Qt::MatchFixedString);
    if (found.size() != 1) return d.reject();
    dlg.SymbolList()->setCurrentItem(found.front());
    QTest::mouseClick(dlg.findChild<QPushButton*>("1011"), Qt::LeftButton);
  });
  std::string name;
  glyfedx::CSymbolTemplate* symbol = nullptr;
  ASSERT_TRUE(app->ChooseSymbol(name, symbol, 1));
  delete symbol;
  EXPECT_TRUE(other.isVisible());
  EXPECT_TRUE(app->MainWindow()->isVisible());
  EXPECT_EQ(app->WorkArea()->subWindowList().size(), 1);
  EXPECT_EQ(kettrin::KettrinContext::Get().dialogHiddenForSymbol.data(), nullptr);
}

}  // namespace
}  // namespace kettrin_test
