// The ways the parts panel puts a part into the schematic, on a recording control: the value
// entries of the Passive menu with their value texts, the fixed Virtual parts, the refusals
// during an engine session and with the database closed, the device chooser and the Define
// Passive Part form, both scripted.
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <clocale>

#include "PanelFixture.h"

namespace zxtest {
namespace {

// Descends one menu level per caption and returns the action the last caption names. Captions must
// match in full, spaces included; when two entries of a menu share a caption, the later one is
// taken. The result is null for a null menu, a caption that is not there, an empty path, or a path
// that goes on below an entry without a submenu.
QAction* Entry(QMenu* menu, const std::vector<const char*>& path) {
  QAction* found = nullptr;
  for (const char* caption : path) {
    if (!menu) return nullptr;
    found = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == QString::fromUtf8(caption)) found = a;
    if (!found) return nullptr;
    menu = found->menu();
  }
  return found;
}

// Answers without opening a window: ShowModal copies the fields the panel filled in beforehand, so
// a test can check them afterwards, and hands back the scripted name and result. The name is
// written whatever the result is, which leaves it to the caller to look at the result first.
class ScriptedChooser final : public zantrax::DeviceChooser {
 public:
  int ShowModal() override {
    ++shown;
    seenCategory = m_categoryId;
    seenApply = m_applyFilterOnShow;
    seenControl = m_schematicCtl;
    m_selectedName = answer;
    return result;
  }
  int result = 1, shown = 0;
  std::string answer;
  int seenCategory = -2;
  bool seenApply = false;
  SchematicControl* seenControl = nullptr;
};

// Writes every call into one log, so a comparison of the log also proves the order: the list
// selection and the behavior have to come before the form is shown.
class ScriptedPassiveForm final : public PassivePartForm {
 public:
  int ShowModal() override {
    // The suffix appears only in create mode, for example "shown passive:capacitor/capacitor
    // real/create" against "shown passive:resistor/resistor".
    log.push_back("shown " + m_partKind + "/" + m_defaultDescription +
                  (m_createMode ? "/create" : ""));
    // Creation is reported only for an accepted form in create mode. Nothing in this class sets
    // the flag back to false.
    if (result == 1 && createOnAccept && m_createMode) m_created = true;
    return result;
  }
  void SelectComboEntry(std::string_view box, int index) override {
    log.push_back("select " + std::string(box) + " " + std::to_string(index));
  }
  // The same text is returned whichever list is asked for, so a test sets it to suit the entry it
  // triggers next.
  std::string ComboText(std::string_view) const override { return text; }
  void ReplaceBehavior(std::string_view model) override {
    log.push_back("behavior " + std::string(model));
  }
  std::vector<std::string> log;
  std::string text;
  int result = 1;
  bool createOnAccept = true;
};

class Placing : public PanelWorld {
 protected:
  // The parts the fixed Virtual entries below place, which the menu offers only when stored.
  void SetUp() override {
    PanelWorld::SetUp();
    for (const char* part : {"Voltage Probe", "Battery", "piecewise linear map"})
      Part(part, 0, 7, nullptr, 0);
  }
  // Opens the menu by a real click, then hides it, because an open popup would take the mouse
  // events the tests send later. The actions of a hidden menu can still be triggered, so the
  // returned pointer serves for the rest of the test.
  QMenu* PassiveMenu(TFormSelectParts2& p) {
    QTest::mouseClick(p.LMDSpeedButtonPassive, Qt::LeftButton);
    p.LMDSpeedButtonPassive->menu()->hide();
    return p.LMDSpeedButtonPassive->menu();
  }
  QMenu* VirtualMenu(TFormSelectParts2& p) {
    QTest::mouseClick(p.LMDSpeedButtonVirtual, Qt::LeftButton);
    p.LMDSpeedButtonVirtual->menu()->hide();
    return p.LMDSpeedButtonVirtual->menu();
  }
  // The assertion leaves only this helper, not the test that called it: a missing entry is
  // recorded as a failure and the test runs on. The path must not be empty, since its last caption
  // labels that failure.
  void Trigger(QMenu* menu, const std::vector<const char*>& path) {
    QAction* entry = Entry(menu, path);
    ASSERT_NE(entry, nullptr) << path.back();
    entry->trigger();
  }
  SchematicForm* Form() { return doc->GetSchematicForm(); }
};

// The last two captions of a passive path are a number and a multiplier, and the expected text is
// their product in the unit's own notation: "4" with "x .1uF" gives 400 nF, "9" with "x 10GF"
// gives 90 GF, "68" with "x 1M" gives 68Meg. Ideal parts take the value in the placing call; the
// others are placed by name and preset afterwards, actual resistors with a tolerance too. The two
// marker entries place the same part and differ only in the parameter they preset.
TEST_F(Placing, ValueEntriesAndVirtualPartsArmTheControlWithTheirPartsAndPresets) {
  struct Case {
    bool passive;
    std::vector<const char*> path;
    // The complete list of calls in order, with the circuit selected before the part is chosen and
    // presets last.
    std::vector<std::string> calls;
  } cases[] = {
      {true,
       {"Resistors", "Ideal Resistors", "47.5", "x 1K"},
       {"SelectCircuit(S)", "ChoosePartByNameWithValue(Resistor, 47.5k)"}},
      {true,
       {"Resistors", "Actual Resistors", "1%", "10.2", "x 1"},
       {"SelectCircuit(S)", "ChoosePartByName(Resistor_real)",
        "PresetParamValue(Resistor_real, r, 10.2)", "PresetParamTolerance(Resistor_real, r, 1%)"}},
      {true,
       {"Capacitors", "Ceramic Capacitor", "Polarized", "4", "x .1uF"},
       {"SelectCircuit(S)", "ChoosePartByName(Capacitor_ceramic_pol)",
        "PresetParamValue(Capacitor_ceramic_pol, c, 400 nF)"}},
      {true,
       {"Capacitors", "Ideal Capacitor", "Non-polarized", "2", "x 1uF"},
       {"SelectCircuit(S)", "ChoosePartByNameWithValue(Capacitor, 2 uF)"}},
      {true,
       {"Capacitors", "Ideal Capacitor", "Polarized", "9", "x 10GF"},
       {"SelectCircuit(S)", "ChoosePartByNameWithValue(Capacitor polarized, 90 GF)"}},
      {true,
       {"Inductors", "Ideal Inductor", "4", "x 10mH"},
       {"SelectCircuit(S)", "ChoosePartByNameWithValue(Inductor, 40 mH)"}},
      {true,
       {"Resistors", "Actual Resistors", "20%", "68", "x 1M"},
       {"SelectCircuit(S)", "ChoosePartByName(Resistor_real)",
        "PresetParamValue(Resistor_real, r, 68Meg)",
        "PresetParamTolerance(Resistor_real, r, 20%)"}},
      {true,
       {"Capacitors", "Tantalum Capacitor", "Non-polarized", "3", "x 1MF"},
       {"SelectCircuit(S)", "ChoosePartByName(Capacitor_tantalum)",
        "PresetParamValue(Capacitor_tantalum, c, 3 MegF)"}},
      {true,
       {"Capacitors", "Simple Real Capacitor", "Non-polarized", "1", "x 1pF"},
       {"SelectCircuit(S)", "ChoosePartByName(Capacitor_real)",
        "PresetParamValue(Capacitor_real, c, 1 pF)"}},
      {false,
       {"Voltage Probe marker"},
       {"SelectCircuit(S)", "ChoosePartByName(Voltage Probe)",
        "PresetParamValue(Voltage Probe, IsProbe, true)"}},
      {false,
       {"Page Connector Marker "},
       {"SelectCircuit(S)", "ChoosePartByName(Voltage Probe)",
        "PresetParamValue(Voltage Probe, IsConnector, true)"}},
      {false, {"Voltage Sources", "Battery"}, {"SelectCircuit(S)", "ChoosePartByName(Battery)"}},
      {false,
       {"Miscellaneous", "Piecewise Linear  "},
       {"SelectCircuit(S)", "ChoosePartByName(piecewise linear map)"}},
  };
  TFormSelectParts2& p = Show();
  QMenu* passive = PassiveMenu(p);
  QMenu* virtualParts = VirtualMenu(p);
  // Discards what was recorded while the panel and menus came up. Calls() empties the record as it
  // returns it, which is why each case below can compare its own calls exactly.
  Calls();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.back());
    Trigger(c.passive ? passive : virtualParts, c.path);
    EXPECT_EQ(Calls(), c.calls);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// C number functions follow LC_NUMERIC: under a comma locale strtod reads "47.5" as 47 and printf
// writes a comma. The locale is switched before the panel is shown, so building the menus and
// placing the parts both run under it, and the expected texts equal those of the default locale.
TEST_F(Placing, ValueCaptionsReadWithAPointUnderACommaLocale) {
  // Put back on every way out, so a failure here cannot change the tests after it.
  struct Restore {
    // A null locale name only queries. The answer is copied because a later setlocale call may
    // overwrite the returned text.
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ~Restore() { std::setlocale(LC_NUMERIC, saved.c_str()); }
  } restore;
  bool comma = false;
  // Locale names vary between systems, and setlocale returns null for one that is not installed.
  // The first name accepted stays in force.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
    if (std::setlocale(LC_NUMERIC, name)) {
      comma = true;
      break;
    }
  if (!comma) GTEST_SKIP() << "no comma locale installed";
  // Without a comma really in force, the comparisons below would pass and prove nothing.
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  TFormSelectParts2& p = Show();
  QMenu* passive = PassiveMenu(p);
  Calls();
  Trigger(passive, {"Resistors", "Ideal Resistors", "47.5", "x 1K"});
  Trigger(passive, {"Resistors", "Actual Resistors", "1%", "10.2", "x 1"});
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "SelectCircuit(S)", "ChoosePartByNameWithValue(Resistor, 47.5k)",
                         "SelectCircuit(S)", "ChoosePartByName(Resistor_real)",
                         "PresetParamValue(Resistor_real, r, 10.2)",
                         "PresetParamTolerance(Resistor_real, r, 1%)"}));
}

TEST_F(Placing, WithoutASchematicWindowOrANumberNothingIsPlaced) {
  TFormSelectParts2& p = Show();
  QMenu* passive = PassiveMenu(p);
  QMenu* virtualParts = VirtualMenu(p);
  // A value caption that reads as no number.
  QMenu odd("4.7.1");
  // The handler is given only the action, so the number has to come from the menu that owns it,
  // whose title here is "4.7.1".
  QAction* multiplier = odd.addAction("x 1K");
  multiplier->setData(3);
  Calls();
  // Called directly because this menu hangs on no button of the panel.
  p.PlaceIdealResistor(multiplier);
  EXPECT_TRUE(Calls().empty());

  // The menus were opened while a form was current, so the entries exist and the check falls to
  // the moment they are triggered. The three cover a value entry, a part with a preset and a plain
  // part.
  app->tabbed->currentForm = nullptr;
  Trigger(passive, {"Resistors", "Ideal Resistors", "47.5", "x 1K"});
  Trigger(virtualParts, {"Voltage Probe marker"});
  Trigger(virtualParts, {"Miscellaneous", "Piecewise Linear  "});
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Placing, DuringAnEngineSessionPlacePartAndTheGridRefuseButValuesPlace) {
  TFormSelectParts2& p = Show();
  QMenu* passive = PassiveMenu(p);
  // The grid of every part, its first row chosen.
  ASSERT_TRUE(p.DBGrid3->isVisible());
  // The rectangle is in viewport coordinates, so the mouse events go to the viewport. The point is
  // used again after the session and relies on the first row staying where it is.
  const QModelIndex first = p.DBGrid3->model()->index(0, 2);
  const QPoint at = p.DBGrid3->visualRect(first).center();
  QTest::mouseClick(p.DBGrid3->viewport(), Qt::LeftButton, {}, at);
  Calls();
  app->liveProject = project;
  app->simulating = true;

  QTest::mouseClick(p.LMDSpeedButton1, Qt::LeftButton);
  QTest::mouseDClick(p.DBGrid3->viewport(), Qt::LeftButton, {}, at);
  // One message comes from the Place Part button and one from the double click.
  ASSERT_EQ(Messages().messages.size(), 2u);
  for (const auto& m : Messages().messages) {
    EXPECT_EQ(m.text, kAddRefusal);
    EXPECT_EQ(m.caption, "Alert");
  }
  EXPECT_TRUE(Calls().empty());
  // Cleared so that the last check of this test covers only the value entry and the placing after
  // the session.
  Messages().Clear();
  Trigger(passive, {"Resistors", "Ideal Resistors", "47.5", "x 1K"});
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SelectCircuit(S)",
                                               "ChoosePartByNameWithValue(Resistor, 47.5k)"}));

  // After the session the grid's row is placed by a double click and by Place Part.
  app->liveProject = nullptr;
  app->simulating = false;
  QTest::mouseDClick(p.DBGrid3->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseClick(p.LMDSpeedButton1, Qt::LeftButton);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SelectCircuit(S)", "ChoosePartByName(9V)",
                                               "SelectCircuit(S)", "ChoosePartByName(9V)"}));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Placing, WithTheDatabaseClosedSomeValueEntriesAlertAndOthersSayNothing) {
  TFormSelectParts2& p = Show();
  QMenu* passive = PassiveMenu(p);
  // Closed only after the menu was opened, so its entries are there to trigger.
  file->db.Close();
  Calls();
  const struct {
    std::vector<const char*> path;
    bool alert;
  } cases[] = {
      {{"Resistors", "Ideal Resistors", "10", "x 1"}, true},
      {{"Resistors", "Actual Resistors", "5%", "10", "x 1"}, true},
      {{"Capacitors", "Simple Real Capacitor", "Polarized", "1", "x 1uF"}, true},
      {{"Capacitors", "Ceramic Capacitor", "Non-polarized", "1", "x 1uF"}, true},
      {{"Capacitors", "Ideal Capacitor", "Polarized", "1", "x 1uF"}, true},
      {{"Inductors", "Ideal Inductor", "1", "x 1mH"}, false},
      {{"Capacitors", "Simple Real Capacitor", "Non-polarized", "1", "x 1uF"}, false},
  };
  for (const auto& c : cases) {
    // The third caption from the end tells the cases apart: "Ideal Resistors" for a four-step
    // path, "Polarized" or "5%" for a five-step one. A path needs at least three captions, or the
    // index wraps around.
    SCOPED_TRACE(c.path[c.path.size() - 3]);
    Messages().Clear();
    Trigger(passive, c.path);
    if (c.alert) {
      ASSERT_EQ(Messages().messages.size(), 1u);
      EXPECT_EQ(Messages().Last().text, kOpenDatabaseFirst);
      EXPECT_EQ(Messages().Last().caption, "Alert");
    } else {
      EXPECT_TRUE(Messages().messages.empty());
    }
  }
  // The record is not read inside the loop, so this one check covers every case, alerting or
  // silent.
  EXPECT_TRUE(Calls().empty());
}

TEST_F(Placing, ExtendedFilterOpensTheChooserOnTheCategoryAndPlacesWhatItChose) {
  ScriptedChooser chooser;
  chooser.answer = "Beta";
  // The chooser stays owned by the test. The lambda holds a reference to a local, so it must not
  // be called once this test has ended.
  PartsPanelContext::Get().selectDeviceDialog = [&chooser] { return &chooser; };
  TFormSelectParts2& p = Show();
  ASSERT_TRUE(p.LMDSpeedButtonExtendedFilter->isEnabled());
  p.CmbBxDbFilter->setCurrentIndex(p.CmbBxDbFilter->findText("Analog:Passive"));
  Calls();
  QTest::mouseClick(p.LMDSpeedButtonExtendedFilter, Qt::LeftButton);
  EXPECT_EQ(chooser.shown, 1);
  EXPECT_EQ(chooser.seenCategory, kPassive);
  EXPECT_TRUE(chooser.seenApply);
  EXPECT_EQ(chooser.seenControl, &Form()->m_ctl);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SelectCircuit(S)", "ChoosePartByName(Beta)"}));

  // The answer is still "Beta", so the result alone keeps the part from being placed.
  chooser.result = 2;
  QTest::mouseClick(p.LMDSpeedButtonExtendedFilter, Qt::LeftButton);
  EXPECT_EQ(chooser.shown, 2);
  EXPECT_TRUE(Calls().empty());

  // Not with the database closed.
  file->db.Close();
  QTest::mouseClick(p.LMDSpeedButtonExtendedFilter, Qt::LeftButton);
  // The count has not moved, so the alert came in place of the dialog and not after it.
  EXPECT_EQ(chooser.shown, 2);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, kOpenDatabaseFirst);
}

// Depends on selectDeviceDialog being unset when the test starts; a maker left over from another
// test would enable the button.
TEST_F(Placing, WithoutAChooserExtendedFilterIsNotOffered) {
  TFormSelectParts2& p = Show();
  EXPECT_FALSE(p.LMDSpeedButtonExtendedFilter->isEnabled());
}

TEST_F(Placing, UserDefinedEntriesSetUpTheFormAndPlaceThePartItsListNames) {
  ScriptedPassiveForm form;
  PartsPanelContext::Get().formPassivePart = [&form] { return &form; };
  TFormSelectParts2& p = Show();
  QMenu* passive = PassiveMenu(p);
  QAction* capacitor = Entry(passive, {"Capacitors", "User Defined Capacitor..."});
  ASSERT_NE(capacitor, nullptr);
  EXPECT_TRUE(capacitor->isEnabled());
  Calls();

  form.text = "Capacitor Ceramic";
  capacitor->trigger();
  EXPECT_EQ(form.log,
            (std::vector<std::string>{"select ComboBoxCapacitor 0", "behavior capacitor_real",
                                      "shown passive:capacitor/capacitor real/create"}));
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"SelectCircuit(S)", "ChoosePartByName(capacitor_ceramic)"}));
  // Accepted without creating a part: nothing.
  form.createOnAccept = false;
  // The text and the accepting result are as before. The first run left m_created true, so this
  // run places nothing only if the flag is cleared before the form is shown again.
  capacitor->trigger();
  EXPECT_TRUE(Calls().empty());

  // The log has gathered two runs by now; the comparison below is for the resistor alone.
  form.log.clear();
  // Outside create mode accepting is enough: m_created is not set by this run, yet the part is
  // placed.
  form.m_createMode = false;
  form.text = "Real Resistor";
  Trigger(passive, {"Resistors", "User Defined Resistor..."});
  EXPECT_EQ(form.log,
            (std::vector<std::string>{"select ComboBoxResistor 0", "behavior resistor_real",
                                      "shown passive:resistor/resistor"}));
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"SelectCircuit(S)", "ChoosePartByName(resistor_real)"}));
  form.text = "Real Inductor";
  Trigger(passive, {"Inductors", "User Defined Inductor..."});
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"SelectCircuit(S)", "ChoosePartByName(inductor_real)"}));
  // The inductor's list is compared whole, with its case.
  form.text = "real inductor";
  Trigger(passive, {"Inductors", "User Defined Inductor..."});
  EXPECT_TRUE(Calls().empty());
  form.text = "Real Inductor";
  // The text is valid for the inductor again, so for that entry only the result differs from the
  // run that placed it.
  form.result = 2;
  Trigger(passive, {"Inductors", "User Defined Inductor..."});
  Trigger(passive, {"Resistors", "User Defined Resistor..."});
  EXPECT_TRUE(Calls().empty());
}

TEST_F(Placing, WithoutThePassivePartFormTheUserDefinedEntriesAreDisabled) {
  TFormSelectParts2& p = Show();
  QMenu* passive = PassiveMenu(p);
  // The entries are looked up by object name, and findChild also searches the submenus. A renamed
  // action would give null here and crash the test instead of failing it.
  for (const char* name : {"UserDefinedCap", "UserDefinedResistor1", "UserDefinedInductor1"})
    EXPECT_FALSE(passive->findChild<QAction*>(name)->isEnabled()) << name;
}

}  // namespace
}  // namespace zxtest
