// The device chooser over a real parts database file, driven with QTest as a user drives it:
// the filters with the texts they are written as and the devices they list, the level lists,
// the curve tracer's rule, the chosen name, a filter the database refuses, the edit shortcuts,
// and the preview with its symbol sent in pieces to a scripted symbol editor.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

#include "ChooserFixture.h"
#include "zantrax/partspanel/SelectDevice1.h"
#include "zantrax/partspanel/SymbolPreview.h"

namespace zxtest {
namespace {

using platform::automation::Variant;

// Runs the device chooser against the fixture's parts database and reads the outcome from its
// widgets, its filter text and its category ID. Open makes the dialog, gives it the schematic
// control and a category, and shows it; the tests then press, type and pick as a user would. Typed
// conditions take effect in Open's dialog once the filter button is down, so most tests press it
// first. Tests that need a modal run take their own dialog from SelectDeviceDialog() and leave the
// fixture's pointer null. DevicePreview builds on this with a scripted symbol answer and a record
// of the editor's calls.
class DeviceChooser : public ChooserWorld {
 protected:
  // The dialog keeps the address of the schematic form's control, so it is destroyed before the
  // base fixture takes its world down.
  void TearDown() override {
    dialog.reset();
    ChooserWorld::TearDown();
  }
  // A new chooser on the schematic's control, shown.
  TSelectDeviceDialog& Open(int categoryId = kRoot) {
    // The new dialog is built before the assignment destroys the old one, so references from an
    // earlier Open are dead after this line. Each call starts with empty filter fields and the
    // button up.
    dialog = std::make_unique<TSelectDeviceDialog>();
    // Control and category are set ahead of show(), because the showing resolves the four level
    // lists from the category.
    dialog->m_schematicCtl = &doc->GetSchematicForm()->m_ctl;
    dialog->m_categoryId = categoryId;
    dialog->show();
    QApplication::processEvents();
    return *dialog;
  }
  static std::vector<std::string> Combo(const QComboBox* combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo->count(); ++i) out.push_back(combo->itemText(i).toStdString());
    return out;
  }
  static void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  std::unique_ptr<TSelectDeviceDialog> dialog;
};

// Each case sets up to four conditions on a fresh dialog and compares both the written filter and
// the devices listed. One condition stands bare, as in ManufacturerID = 5; two are nested as "(A
// AND (B))". The quote in o'b is doubled to o''b, since a single one would end the SQL literal.
TEST_F(DeviceChooser, EachFilterIsWrittenWithItsQuotesDoubledAndListsWhatMatches) {
  struct Case {
    const char* name;
    const char* keyword;
    const char* manufacturer;  // null: "All Manufacturers"
    bool withModel;
    std::string text;
    // In the list's order, which ignores case: the subtree test below expects o'brien ahead of Q0,
    // where a byte comparison would put the capital Q first.
    std::vector<std::string> listed;
  } cases[] = {
      {"o'b", "", nullptr, false, "[Device Name] LIKE '%o''b%'", {"o'brien"}},
      {"100%", "", nullptr, false, "[Device Name] LIKE '%100%%'", {"100%load"}},
      {"", "amp", nullptr, false, "Description LIKE '%amp%'", {"CabAmp", "Lamp", "Q1"}},
      {"ab",
       "amp",
       nullptr,
       false,
       "([Device Name] LIKE '%ab%' AND (Description LIKE '%amp%'))",
       {"CabAmp"}},
      {"", "", "Amp", true, "(ManufacturerID = 6 AND (modelID > -1))", {"Q0", "Q1"}},
      {"", "", "Amphenol", false, "ManufacturerID = 5", {"CabAmp", "Lamp", "o'brien"}},
      {"", "", "Zilog", false, "ManufacturerID = -1", {}},
  };
  // The 100% case has a trap: read as a plain LIKE pattern, '%100%%' would match 100xload as well,
  // yet 100%load alone is expected, so a typed percent sign has to match itself. In the Zilog case
  // the ID is written as -1, which gives an empty list and the caption "List of 0", not the
  // unfiltered devices.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TSelectDeviceDialog& d = Open();
    Press(d.SpdBtnFilterDB);
    // With the button up the list would hold all devices and the comparisons below would mean
    // nothing, so the case stops here.
    ASSERT_TRUE(d.SpdBtnFilterDB->isChecked());
    EXPECT_EQ(d.SpdBtnFilterDB->text(), "&Remove Filter From Database");
    Type(d.EditNameFilter, c.name);
    Type(d.EditKeyWord, c.keyword);
    // findText compares whole captions with their case by default, so "Amp" picks manufacturer 6
    // and not Amphenol, whose ID is 5.
    if (c.manufacturer)
      d.CmbBxManufacturer->setCurrentIndex(d.CmbBxManufacturer->findText(c.manufacturer));
    // The model condition is modelID > -1, so a model ID of 0 passes this filter although the
    // curve tracer turns it down.
    if (c.withModel) QTest::mouseClick(d.CheckBoxSimModel, Qt::LeftButton);
    EXPECT_EQ(d.FilterText(), c.text);
    EXPECT_EQ(Entries(d.LMDListBoxParts), c.listed);
    // Two views share one stack: the list box shows filtered results, the grid the unfiltered
    // table.
    EXPECT_EQ(d.m_listStack->currentWidget(), d.LMDListBoxParts);
    EXPECT_EQ(d.Label2->text().toStdString(),
              "&List of " + std::to_string(c.listed.size()) + " Available Devices");
    EXPECT_TRUE(Messages().messages.empty());
  }
}

// Text typed while the button is up is kept but not applied: the filter text stays empty and the
// grid keeps its 8 rows. The first press then applies the waiting "o'b" without any retyping.
TEST_F(DeviceChooser, WithTheButtonUpTypingListsEveryDeviceInTheGrid) {
  TSelectDeviceDialog& d = Open();
  ASSERT_FALSE(d.SpdBtnFilterDB->isChecked());
  Type(d.EditNameFilter, "o'b");
  EXPECT_EQ(d.Label2->text(), "All 8 Available Devices");
  EXPECT_EQ(d.m_listStack->currentWidget(), d.DBGrid2);
  EXPECT_EQ(d.DBGrid2->model()->rowCount(), 8);
  EXPECT_EQ(d.FilterText(), "");
  // Down, the typed name filters; up again, every device is back.
  Press(d.SpdBtnFilterDB);
  EXPECT_EQ(Entries(d.LMDListBoxParts), std::vector<std::string>{"o'brien"});
  Press(d.SpdBtnFilterDB);
  EXPECT_EQ(d.SpdBtnFilterDB->text(), "&Apply Filter to Database");
  EXPECT_EQ(d.Label2->text(), "All 8 Available Devices");
  EXPECT_EQ(d.m_listStack->currentWidget(), d.DBGrid2);
}

// m_categoryId follows the deepest level that names a category: Analog, then Passive, then
// Capacitor, and back to Analog once level 2 returns to "*". Each choice refills the next list
// with the children of the chosen category and resets the levels below it to "*".
TEST_F(DeviceChooser, TheLevelListsCascadeAndALevelBelowAnyCategoryChangesNothing) {
  TSelectDeviceDialog& d = Open();
  EXPECT_EQ(Combo(d.CmbBxCat1), (std::vector<std::string>{"*", "Analog", "Digital"}));
  EXPECT_EQ(Combo(d.CmbBxCat2), std::vector<std::string>{"*"});
  Press(d.SpdBtnFilterDB);

  d.CmbBxCat1->setCurrentIndex(d.CmbBxCat1->findText("Analog"));
  EXPECT_EQ(d.m_categoryId, kAnalog);
  EXPECT_EQ(Combo(d.CmbBxCat2), (std::vector<std::string>{"*", "Passive", "Transistors"}));
  EXPECT_EQ(d.CmbBxCat2->currentText(), "*");
  EXPECT_EQ(Combo(d.ComboBoxCat3), std::vector<std::string>{"*"});
  // The Analog subtree: its five categories' devices.
  EXPECT_EQ(Entries(d.LMDListBoxParts),
            (std::vector<std::string>{"100%load", "100xload", "CabAmp", "o'brien", "Q0", "Q1"}));

  d.CmbBxCat2->setCurrentIndex(d.CmbBxCat2->findText("Passive"));
  EXPECT_EQ(d.m_categoryId, kPassive);
  EXPECT_EQ(Combo(d.ComboBoxCat3), (std::vector<std::string>{"*", "Capacitor", "Resistor"}));
  d.ComboBoxCat3->setCurrentIndex(d.ComboBoxCat3->findText("Capacitor"));
  EXPECT_EQ(d.m_categoryId, kCapacitor);
  EXPECT_EQ(Entries(d.LMDListBoxParts), std::vector<std::string>{"CabAmp"});

  // Level 2 back to "*": the ID of level 1 alone, levels 3 and 4 any.
  d.CmbBxCat2->setCurrentIndex(0);
  EXPECT_EQ(d.m_categoryId, kAnalog);
  EXPECT_EQ(Combo(d.ComboBoxCat3), std::vector<std::string>{"*"});
  // Kept so that the filter can be compared before and after the stray level 3 choice.
  const std::string text = d.FilterText();
  // A level 3 entry while level 2 stands for any category narrows nothing.
  d.ComboBoxCat3->addItem("Resistor");
  // The list held just "*" at index 0, so index 1 is the entry added by hand; the cascade itself
  // offers none while level 2 is "*".
  d.ComboBoxCat3->setCurrentIndex(1);
  EXPECT_EQ(d.m_categoryId, kAnalog);
  EXPECT_EQ(d.FilterText(), text);

  // Level 1 back to "*": the root, no category condition.
  d.CmbBxCat1->setCurrentIndex(0);
  EXPECT_EQ(d.m_categoryId, kRoot);
  EXPECT_EQ(d.FilterText(), "");
  EXPECT_EQ(d.Label2->text(), "All 8 Available Devices");
}

// The category's path is cut at the colons, the root name is dropped, and the rest fills the
// levels from the top: Root:Analog:Passive:Resistor gives three names and leaves "*" for the
// fourth. A level at "*" has a null node, so m_levelNodes must be tested before use.
TEST_F(DeviceChooser, AShowingResolvesTheLevelListsFromTheCategory) {
  TSelectDeviceDialog& d = Open(kResistor);
  EXPECT_EQ(d.m_levelNames, (std::array<std::string, 4>{"Analog", "Passive", "Resistor", "*"}));
  EXPECT_EQ(d.CmbBxCat1->currentText(), "Analog");
  EXPECT_EQ(d.CmbBxCat2->currentText(), "Passive");
  EXPECT_EQ(d.ComboBoxCat3->currentText(), "Resistor");
  EXPECT_EQ(Combo(d.ComboBoxCat4), std::vector<std::string>{"*"});
  ASSERT_NE(d.m_levelNodes[2], nullptr);
  EXPECT_EQ(d.m_levelNodes[2]->ID, kResistor);
  EXPECT_EQ(d.m_levelNodes[3], nullptr);
  // A path deeper than four levels keeps its first four names.
  d.SplitCategoryPath("Root:A:B:C:D:E");
  EXPECT_EQ(d.m_levelNames, (std::array<std::string, 4>{"A", "B", "C", "D"}));
  // Same dialog as the call before, so the names A to D must be overwritten with "*" and not left
  // standing.
  d.SplitCategoryPath("Root");
  EXPECT_EQ(d.m_levelNames, (std::array<std::string, 4>{"*", "*", "*", "*"}));
}

// The panel's filter button opens the chooser on the panel's current category. The chooser's own
// filter button is not pressed here, yet the list is already filtered when it appears.
TEST_F(DeviceChooser, OpenedFromThePanelOnACategoryItListsTheSubtreesMatchesAtOnce) {
  const std::unique_ptr<TSelectDeviceDialog> owned(SelectDeviceDialog());
  TSelectDeviceDialog* shared = owned.get();
  PartsPanelContext::Get().selectDeviceDialog = [shared]() -> zantrax::DeviceChooser* {
    return shared;
  };
  // Typed before the showing, to prove that the opening applies a name that is already there.
  Type(shared->EditNameFilter, "load");
  TFormSelectParts2& p = Show();
  p.CmbBxDbFilter->setCurrentIndex(p.CmbBxDbFilter->findText("Analog:Passive"));
  std::string text;
  std::vector<std::string> listed;
  // The click does not return until the chooser closes, so the first function reads the dialog
  // from inside the modal loop and copies the results out for the checks below.
  ASSERT_TRUE(WhileModal<TSelectDeviceDialog>(
      [&](TSelectDeviceDialog& d) {
        text = d.FilterText();
        listed = Entries(d.LMDListBoxParts);
      },
      [&] { QTest::mouseClick(p.LMDSpeedButtonExtendedFilter, Qt::LeftButton); }));
  const std::string name = "([Device Name] LIKE '%load%')";
  // One OR branch for each category of the Passive subtree, IDs 3, 4 and 5 with Passive itself
  // included, and the name condition repeated in each.
  EXPECT_EQ(text, "(((CategoryID = 3) AND " + name + ") OR ((CategoryID = 4) AND " + name +
                      ") OR ((CategoryID = 5) AND " + name + "))");
  EXPECT_EQ(listed, (std::vector<std::string>{"100%load", "100xload"}));
  EXPECT_EQ(shared->m_categoryId, kPassive);
}

// The device needs a model ID above 0 and a path that names a passive, diode or transistor
// category, in any case and also inside a longer name such as "Power TRANSISTOR". The second half
// checks that the button follows this rule from row to row.
TEST_F(DeviceChooser, CurveTracerServesModelledPassivePartsDiodesAndTransistors) {
  const struct {
    long long model;
    const char* path;
    bool serves;
  } rules[] = {{5, "Root:Analog:Transistors", true},   {0, "Root:Analog:Transistors", false},
               {3, "root:analog:passive:resistor", true}, {1, "Root:Digital", false},
               {2, "Root:Power TRANSISTOR", true},        {4, "Root:Diodes:Zener diode", true},
               {-1, "Root:Capacitor", false}};
  for (const auto& r : rules)
    EXPECT_EQ(CurveTracerServes(r.model, r.path), r.serves) << r.path << " " << r.model;

  std::vector<std::string> traced;
  std::vector<int> tracedCategories;
  PartsPanelContext::Get().curveTracer = [&](const PartsPanelContext::CurveTracerRequest& r) {
    traced.push_back(r.deviceName);
    tracedCategories.push_back(r.categoryId);
    EXPECT_EQ(r.modelId, 5);
    return false;
  };
  TSelectDeviceDialog& d = Open(kTransistors);
  Press(d.SpdBtnFilterDB);
  ASSERT_EQ(Entries(d.LMDListBoxParts), (std::vector<std::string>{"Q0", "Q1"}));
  ClickEntry(d.LMDListBoxParts, "Q1");
  EXPECT_EQ(d.EditCategory->text(), "Root:Analog:Transistors");
  EXPECT_TRUE(d.LMDButtonCurveTracer->isEnabled());
  Press(d.LMDButtonCurveTracer);
  EXPECT_EQ(traced, std::vector<std::string>{"Q1"});
  EXPECT_EQ(tracedCategories, std::vector<int>{kTransistors});
  // Q0 is in the same category as Q1, so its model is what disables the button.
  ClickEntry(d.LMDListBoxParts, "Q0");
  EXPECT_FALSE(d.LMDButtonCurveTracer->isEnabled());
  // Without a curve tracer the button stays disabled.
  PartsPanelContext::Get().curveTracer = nullptr;
  // The button was already disabled for Q0; choosing Q1 again makes the dialog decide afresh, this
  // time with no tracer to call.
  ClickEntry(d.LMDListBoxParts, "Q1");
  EXPECT_FALSE(d.LMDButtonCurveTracer->isEnabled());
}

// One dialog is shown twice, so the second run also proves what survives a closing: the filter
// text and the button do, the chosen name does not.
TEST_F(DeviceChooser, SelectDeviceReturnsTheTrimmedNameAndCancelReturnsNothing) {
  // A second device beside the plain Q1, with spaces around its name; both contain "Q1" and so
  // both pass the filter.
  Device("  Q1 ", kTransistors, 5, nullptr, 0, "spaced", 19);
  const std::unique_ptr<TSelectDeviceDialog> owned(SelectDeviceDialog());
  TSelectDeviceDialog* d = owned.get();
  d->m_schematicCtl = &doc->GetSchematicForm()->m_ctl;
  // Neither 1 for a selection nor 0 for Cancel, so a run that sets nothing is noticed.
  int result = -1;
  ASSERT_TRUE(WhileModal<TSelectDeviceDialog>(
      [&](TSelectDeviceDialog& shown) {
        Press(shown.SpdBtnFilterDB);
        Type(shown.EditNameFilter, "Q1");
        ClickEntry(shown.LMDListBoxParts, "  Q1 ");
        Press(shown.LMDButtonSelectDevice);
      },
      [&] { result = d->ShowModal(); }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(d->m_selectedName, "Q1");

  ASSERT_TRUE(WhileModal<TSelectDeviceDialog>(
      [&](TSelectDeviceDialog& shown) {
        // The filter and the button were kept from the last showing.
        EXPECT_TRUE(shown.SpdBtnFilterDB->isChecked());
        EXPECT_EQ(shown.EditNameFilter->text(), "Q1");
        ClickEntry(shown.LMDListBoxParts, "Q1");
        Press(shown.LMDButtonCancel);
      },
      [&] { result = d->ShowModal(); }));
  EXPECT_EQ(result, 0);
  // The first run left "Q1" here and a row was selected again before Cancel, so the name has to be
  // emptied and not merely left alone.
  EXPECT_EQ(d->m_selectedName, "");
}

TEST_F(DeviceChooser, FindMovesToTheNameOrSaysItIsNotThere) {
  TSelectDeviceDialog& d = Open();
  Type(d.EditName, "100");
  Press(d.SpeedButtonFind);
  // DBText1 shows the description of the row found and DBText3 its package; this row has no
  // package.
  EXPECT_EQ(d.DBText3->text(), "");
  EXPECT_EQ(d.DBText1->text(), "dummy load");
  // Any case.
  Type(d.EditName, "q1");
  Press(d.SpeedButtonFind);
  EXPECT_EQ(d.DBText1->text(), "small amplifier");
  EXPECT_EQ(d.DBText3->text(), "TO92");
  Type(d.EditName, "zz");
  Press(d.SpeedButtonFind);
  // The whole message list is compared, so this also proves that the two finds above reported
  // nothing.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Part not found"});
}

TEST_F(DeviceChooser, AFilterTheDatabaseRefusesIsReportedAndLeavesTheGridEnabled) {
  // A parts table whose package column has another name.
  file->db.ExecuteDefinition("ALTER TABLE Parts RENAME COLUMN Package TO Pkg");
  TSelectDeviceDialog& d = Open();
  Press(d.SpdBtnFilterDB);
  // Opening and filtering without a package condition must still work, so that the message below
  // can come from the checkbox alone. The streamed front() is evaluated on failure only, when the
  // list is not empty.
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  QTest::mouseClick(d.CheckBoxPackage, Qt::LeftButton);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().messages[0].text, "Failure in filter.  Report to the Zantrax maintainers");
  EXPECT_EQ(Messages().messages[0].caption, "Error");
  EXPECT_TRUE(d.DBGrid2->isEnabled());
  EXPECT_TRUE(d.LMDListBoxParts->isEnabled());
  // Null means that no override cursor is left; one still set after the refusal would stay over
  // the whole application.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DeviceChooser, ATextFieldHoldsTheEditShortcutsOffWhileItHasTheFocus) {
  TSelectDeviceDialog& d = Open();
  QApplication::setActiveWindow(&d);
  // Focus events reach a window's fields only while it is active, so the test stops if activation
  // times out.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  d.CmbBxManufacturer->setFocus();
  QApplication::processEvents();
  // Drops what the opening and the first focus change recorded, so the list starts with the focus
  // on a field that is not text.
  shortcuts.clear();
  d.EditName->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(shortcuts, std::vector<std::string>{"clear"});
  d.CmbBxManufacturer->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(shortcuts, (std::vector<std::string>{"clear", "restore"}));
  // Moving straight from one text field to another gives a pair: the first field restores the
  // shortcuts as it loses the focus, the second clears them as it gains it. With the clear from
  // entering the first field, that adds three entries.
  d.EditKeyWord->setFocus();
  d.EditNameFilter->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(shortcuts,
            (std::vector<std::string>{"clear", "restore", "clear", "restore", "clear"}));
}

// ---- The preview, at screen scale 2.

class DevicePreview : public DeviceChooser {
 protected:
  void SetUp() override {
    DeviceChooser::SetUp();
    // Set before any Open, so the dialogs are laid out at this scale; the widths of 1020 and 1500
    // below depend on it.
    zantrax::g_displayScale = 2.0;
  }
  // The schematic control answers the symbol of that ID with the text.
  void Symbol(int id, const std::string& text) {
    Control().Answer(SymbolMethod(), [this, id, text](const platform::automation::Args& a) {
                       // Sampled in the middle of the request, because the flag is clear again by
                       // the time the test could look.
                       routedDuringRequest.push_back(deviceRoute);
                       // Any other ID gets an empty text, so a request for the wrong symbol shows
                       // up as missing pieces.
                       return Variant(a.I4(0) == id ? text : std::string());
                     });
  }
  static platform::automation::DispId SymbolMethod() {
    // The ID is looked up by method name, so it follows the dispatch table; 0 means the name is
    // not there.
    for (const auto& row : common::skemora_dispatch::MethodTable())
      if (row.name == "GetEdifTextForSymbolFromID") return row.id;
    return 0;
  }
  std::vector<bool> routedDuringRequest;
};

// The text goes to the editor in pieces of at most 10,000 characters, the last one marked with 1:
// 25,000 becomes 10,000, 10,000 and 5,000. The view is fitted and made read-only after that last
// piece.
TEST_F(DevicePreview, ThePreviewWidensTheDialogAndShowsTheRowsSymbolInPieces) {
  Symbol(14, std::string(25000, 's'));
  TSelectDeviceDialog& d = Open(kTransistors);
  EXPECT_EQ(d.width(), 1020);
  ASSERT_NE(SymbolEditor(), nullptr);
  // Each EditorCalls check lists just the calls made since the one before, so the order of these
  // checks matters.
  EXPECT_EQ(EditorCalls(*SymbolEditor()),
            (std::vector<std::string>{"SetDocTitle(SelectDeviceDialog)",
                                      "SetActiveDoc(SelectDeviceDialog)"}));
  Press(d.SpdBtnFilterDB);
  // With the preview hidden, choosing a row asks for no symbol; the single entry in
  // routedDuringRequest below comes from the press.
  ClickEntry(d.LMDListBoxParts, "Q1");
  EXPECT_FALSE(d.m_previewHalf->isVisible());
  EXPECT_EQ(d.LMDButtonPreview->text(), "Show Preview -->");
  Press(d.LMDButtonPreview);
  EXPECT_TRUE(d.m_previewShown);
  EXPECT_EQ(d.width(), 1500);
  EXPECT_EQ(d.LMDButtonPreview->text(), "<-- Hide Preview");
  EXPECT_EQ(d.EditPreviewName->text(), "Q1");
  EXPECT_EQ(d.EditCategory->text(), "Root:Analog:Transistors");
  EXPECT_EQ(d.EditManufacturer->text(), "Amp");
  EXPECT_EQ(d.EditPackage->text(), "TO92");
  EXPECT_EQ(EditorCalls(*SymbolEditor()),
            (std::vector<std::string>{"AppendEdifText(10000, 0)", "AppendEdifText(10000, 0)",
                                      "AppendEdifText(5000, 1)", "FitInView()",
                                      "SetReadOnly(1)"}));
  // The routing flag was set while the control was asked, and is clear again.
  EXPECT_EQ(routedDuringRequest, std::vector<bool>{true});
  EXPECT_FALSE(deviceRoute);
  EXPECT_EQ(PartsPanelContext::Get().lastSymbolText.size(), 25000u);

  // A symbol of exactly 10,000 characters goes in one piece; another row refreshes the preview.
  Symbol(15, std::string(10000, 't'));
  // With the preview open, choosing a row is enough to refresh it. Q0 has no package, so the TO92
  // of Q1 must be cleared.
  ClickEntry(d.LMDListBoxParts, "Q0");
  EXPECT_EQ(d.EditPreviewName->text(), "Q0");
  EXPECT_EQ(d.EditPackage->text(), "");
  EXPECT_EQ(EditorCalls(*SymbolEditor()),
            (std::vector<std::string>{"AppendEdifText(10000, 1)", "FitInView()",
                                      "SetReadOnly(1)"}));

  Press(d.LMDButtonPreview);
  EXPECT_FALSE(d.m_previewShown);
  EXPECT_EQ(d.width(), 1020);
  EXPECT_EQ(d.LMDButtonPreview->text(), "Show Preview -->");
}

// Without a row there is nothing to preview, so the press leaves the dialog at its narrow width
// with the "Show" caption, and no message appears.
TEST_F(DevicePreview, OnAnEmptyFilteredListThePressClosesThePreview) {
  TSelectDeviceDialog& d = Open();
  Press(d.SpdBtnFilterDB);
  Type(d.EditNameFilter, "nothing like this");
  ASSERT_TRUE(Entries(d.LMDListBoxParts).empty());
  Press(d.LMDButtonPreview);
  EXPECT_FALSE(d.m_previewShown);
  EXPECT_EQ(d.width(), 1020);
  EXPECT_EQ(d.LMDButtonPreview->text(), "Show Preview -->");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(DevicePreview, WithoutASymbolEditorThePreviewShowsItsFieldsOverAnEmptyArea) {
  // Set before Open, because the dialog creates its symbol editor while opening and not at the
  // first preview.
  PartsPanelContext::Get().symbolEditorProgId = "NOT.Registered.1";
  TSelectDeviceDialog& d = Open(kTransistors);
  Press(d.SpdBtnFilterDB);
  ClickEntry(d.LMDListBoxParts, "Q1");
  Press(d.LMDButtonPreview);
  EXPECT_EQ(d.m_ctlSymbol->Control(), nullptr);
  EXPECT_EQ(d.EditPreviewName->text(), "Q1");
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace zxtest
