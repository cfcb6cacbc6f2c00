// "Options..." as a host and its user meet it: DoOnEditOptions opens the sheet the control
// installs, the user changes it, and the circuit text, the host's events and the profile file
// tell what OK stored and Cancel left alone. In this process too, for what only the module's
// own state shows: the node-name labels, perpendicular wires and the PCB language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>

#include "HostedControlSupport.h"
#include "PartsDbFixture.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Printing.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsContext.h"
#include "skemora/PartTextFields.h"
#include "skemora/PartsDatabase.h"
#include "skemora/testing/ResultCircuits.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;
using testing::DrawnCircuit;
using testing::HostedLibraryTest;
using testing::ProgIdControl;
using testing::RecordingHost;

// The control on its page, the page brought to the front as a user would.
template <class W>
W* On(QDialog& sheet, int page, int id) {
  auto* tabs = sheet.findChild<QTabWidget*>();
  if (tabs->currentIndex() != page) {
    tabs->setCurrentIndex(page);
    QApplication::processEvents();
  }
  QWidget* w = tabs->widget(page);
  W* found = w ? w->findChild<W*>(QString::number(id)) : nullptr;
  EXPECT_NE(found, nullptr) << id;
  return found;
}

void Click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

void FinishOptions(QDialog& sheet, QDialogButtonBox::StandardButton which) {
  for (QDialogButtonBox* box : sheet.findChildren<QDialogButtonBox*>())
    if (QPushButton* b = box->button(which); b && box->parent() == &sheet) return b->click();
  ADD_FAILURE() << "no button";
}

// Picks a size in the font chooser the font button opens.
void ChooseSize(QPushButton* button, int points) {
  WhenShown([points](QDialog& chooser) {
    chooser.findChild<QFontDialog*>()->setCurrentFont(QFont("DejaVu Sans", points));
    chooser.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
  });
  button->click();
}

void ChooseColour(QPushButton* button, const QColor& colour) {
  WhenShown([colour](QDialog& dialog) {
    qobject_cast<QColorDialog*>(&dialog)->setCurrentColor(colour);
    dialog.accept();
  });
  button->click();
}

std::string ReadText(const std::string& path) {
  std::string text;
  platform::ReadWholeFile(path, text);
  return text;
}

int Count(const std::vector<std::string>& events, const char* event) {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

class HostedOptions : public HostedLibraryTest {
 protected:
  void SetUp() override {
    HostedLibraryTest::SetUp();
    // A library an earlier test left loaded would keep the settings it started with; this
    // control starts from the profile below.
    platform::automation::FreeUnusedLibraries();
    platform::Settings seed(ProfilePath());
    seed.SetString("Zantrax4", "Current Standard", "electron");
    seed.SetInt("Zantrax4", "Show Active Project Only", 5);
    control_ = std::make_unique<ProgIdControl>();
    control_->get()->Advise(host_.sink());
    DrawnCircuit c;
    c.DrawSymbols();
    c.TwoPin("R1", "RESISTOR", "1k");
    control_->SendCircuit(c.Text(), 1000);
    // Twice: the view fits the circuit opened just after its first paint.
    QApplication::processEvents();
    QApplication::processEvents();
    host_.events.clear();
  }
  void TearDown() override {
    control_.reset();
    HostedLibraryTest::TearDown();
  }
  std::string ProfilePath() const { return dir_ + "/Zantrax/Zantrax4.ini"; }
  platform::Settings Profile() const { return platform::Settings(ProfilePath()); }
  bool Options(std::function<void(QDialog&)> act) {
    bool shown = false;
    WhenShown([&](QDialog& sheet) {
      shown = true;
      act(sheet);
    });
    EXPECT_TRUE(control_->Call("DoOnEditOptions").ok());
    QApplication::processEvents();
    return shown;
  }

  RecordingHost host_{RecordingHost::TypeLibraryEvents()};
  std::unique_ptr<ProgIdControl> control_;
};

TEST_F(HostedOptions, OkStoresIntoTheCircuitAndTheProfileAndTellsTheHostOnce) {
  ASSERT_NE(control_->Text("GetEdifText").find("(property showTitles true)"), std::string::npos);
  ASSERT_TRUE(Options([](QDialog& sheet) {
    EXPECT_EQ(sheet.windowTitle(), "Options");
    EXPECT_EQ(sheet.findChild<QTabWidget*>()->currentIndex(), 0);
    Click(On<QCheckBox>(sheet, 0, 2398));             // "Show Part Ref. Names" off
    Click(On<QCheckBox>(sheet, 0, 2741));             // "Color Wires by value" off
    Click(On<QCheckBox>(sheet, 0, 205));              // "Invert" beside the node-voltage font off
    ChooseSize(On<QPushButton>(sheet, 0, 2845), 14);  // "Values Font"
    ChooseColour(On<QPushButton>(sheet, 0, 2581), QColor(255, 0, 0));  // "Segment Color"
    EXPECT_TRUE(On<QRadioButton>(sheet, 1, 2654)->isChecked());        // the stored "electron"
    On<QComboBox>(sheet, 1, 2899)->setCurrentText("3");
    On<QLineEdit>(sheet, 2, 2917)->setText("0.755");
    On<QLineEdit>(sheet, 2, 2913)->setText("0.29");
    On<QLineEdit>(sheet, 2, 2915)->setText("abc");
    FinishOptions(sheet, QDialogButtonBox::Ok);
  }));

  const platform::Settings p = Profile();
  EXPECT_EQ(p.GetInt("Zantrax4", "Show Titles", -1), 0);
  EXPECT_EQ(p.GetInt("VARNHOLT", "UseWireColoring", -1), 0);
  EXPECT_EQ(p.GetInt("Zantrax4", "Invert NodeVoltage", -1), 0);
  EXPECT_EQ(p.GetInt("VARNHOLT", "VALUE POINT SIZE", -1), 140);
  EXPECT_EQ(p.GetInt("VARNHOLT", "REFNAME POINT SIZE", -1), 100);
  EXPECT_EQ(p.GetString("VARNHOLT", "REFNAME FONT", ""), "Arial");
  EXPECT_EQ(p.GetInt("Zantrax4", "SEGMENT_R", -1), 255);
  EXPECT_EQ(p.GetInt("Zantrax4", "SEGMENT_G", -1), 0);
  EXPECT_EQ(p.GetInt("Zantrax4", "SEGMENT_B", -1), 0);
  EXPECT_EQ(p.GetInt("Zantrax4", "GridSpacing", -1), 32);
  EXPECT_EQ(p.GetInt("Zantrax4", "Print Top Margin", -1), 75);
  EXPECT_EQ(p.GetInt("Zantrax4", "Print Left Margin", -1), 29);
  EXPECT_EQ(p.GetInt("Zantrax4", "Print Bottom Margin", -1), 0);
  EXPECT_EQ(p.GetString("Zantrax4", "Current Standard", ""), "Electron");
  EXPECT_EQ(p.GetInt("Zantrax4", "Show Active Project Only", -1), 5);
  const std::string text = control_->Text("GetEdifText");
  EXPECT_EQ(text.find("(property showTitles true)"), std::string::npos);
  EXPECT_NE(text.find("(property gridspacing (value (prop strValue 32)"), std::string::npos);
  EXPECT_EQ(Count(host_.events, "95"), 1);

  // Shown again: the margin as stored, the grid as chosen.
  ASSERT_TRUE(Options([](QDialog& sheet) {
    EXPECT_EQ(On<QLineEdit>(sheet, 2, 2917)->text(), "0.75");
    EXPECT_EQ(On<QComboBox>(sheet, 1, 2899)->currentText(), "3");
    EXPECT_FALSE(On<QCheckBox>(sheet, 0, 2398)->isChecked());
    // The stored 5 shows as the first choice, "Show Only Active Project Window".
    EXPECT_TRUE(On<QRadioButton>(sheet, 1, 3008)->isChecked());
    Click(On<QRadioButton>(sheet, 1, 3007));  // "Show All Project Windows"
    Click(On<QRadioButton>(sheet, 1, 3268));  // classic current
    FinishOptions(sheet, QDialogButtonBox::Ok);
  }));
  EXPECT_EQ(Profile().GetInt("Zantrax4", "Show Active Project Only", -1), 0);
  EXPECT_EQ(Profile().GetString("Zantrax4", "Current Standard", ""), "Conventional");
  EXPECT_EQ(Count(host_.events, "95"), 2);
}

TEST_F(HostedOptions, CancelLeavesTheCircuitAndTheProfileAsTheyWere) {
  const std::string profile = ReadText(ProfilePath());
  const std::string circuit = control_->Text("GetEdifText");
  ASSERT_TRUE(Options([](QDialog& sheet) {
    Click(On<QCheckBox>(sheet, 0, 2922));
    ChooseColour(On<QPushButton>(sheet, 0, 2351), QColor(255, 0, 0));
    On<QComboBox>(sheet, 1, 2899)->setCurrentText("4");
    FinishOptions(sheet, QDialogButtonBox::Cancel);
  }));
  EXPECT_EQ(ReadText(ProfilePath()), profile);
  EXPECT_EQ(control_->Text("GetEdifText"), circuit);
  EXPECT_EQ(Count(host_.events, "95"), 0);

  // OK with nothing changed still writes the profile and tells the host.
  ASSERT_TRUE(Options([](QDialog& sheet) { FinishOptions(sheet, QDialogButtonBox::Ok); }));
  EXPECT_NE(ReadText(ProfilePath()), profile);
  EXPECT_EQ(Profile().GetString("Zantrax4", "Current Standard", ""), "Electron");
  EXPECT_EQ(Profile().GetInt("Zantrax4", "Show Active Project Only", -1), 5);
  EXPECT_EQ(Count(host_.events, "95"), 1);
}

// The control in this process, over the divider (its middle net named "mid") and a parts
// database whose packages have Eagle aliases.
class OptionsInProcess : public partsdbtest::PartsDbTest {
 protected:
  void SetUp() override {
    testing::QtApp();
    PartsDbTest::SetUp();
    Connect();
    setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
    ASSERT_TRUE(App().InitInstance("/opt/zx"));
    ctrl = testing::ShownControl();
    ASSERT_NE(ctrl->ownDocument, nullptr);
    ctrl->ownDocument->BuildFromText(skemora::testing::DividerText());
  }
  void TearDown() override {
    ctrl.reset();
    App().ExitInstance();
  }
  void Options(std::function<void(QDialog&)> act) {
    bool shown = false;
    WhenShown([&](QDialog& sheet) {
      shown = true;
      act(sheet);
    });
    std::vector<platform::automation::Variant> none;
    EXPECT_TRUE(ctrl->InvokeByName("DoOnEditOptions", none).ok());
    EXPECT_TRUE(shown);
  }
  // The texts of the shown node-name labels, in order.
  std::vector<std::string> NodeNameLabels() const {
    std::vector<std::string> texts;
    for (CElementInList* e : ctrl->ownDocument->textFields.Slots())
      if (auto* l = dynamic_cast<CLetter*>(e); l && l->isNodeName && l->IsVisible())
        texts.push_back(l->text);
    std::sort(texts.begin(), texts.end());
    return texts;
  }
  std::unique_ptr<Cskemora_testCtrl> ctrl;
};

TEST_F(OptionsInProcess, ShowNodeNamesLabelsTheNamedNetsAtOnceAndAnUnchangedSwitchLeavesThem) {
  // The labels the Show Node Names command gives, shown and hidden again.
  std::vector<platform::automation::Variant> none;
  ASSERT_TRUE(ctrl->InvokeByName("DoOnShowNodeNum", none).ok());
  const std::vector<std::string> labels = NodeNameLabels();
  ASSERT_TRUE(ctrl->InvokeByName("DoOnShowNodeNum", none).ok());
  ASSERT_FALSE(labels.empty());
  ASSERT_TRUE(NodeNameLabels().empty());

  Options([](QDialog& sheet) {
    Click(On<QCheckBox>(sheet, 0, 2375));
    FinishOptions(sheet, QDialogButtonBox::Ok);
  });
  const CPart* r2 = ctrl->ownDocument->FindPartByRefName("R2");
  ASSERT_NE(r2->GetExtPin(0)->nodeNameLabel, nullptr);
  EXPECT_EQ(r2->GetExtPin(0)->nodeNameLabel->text, "mid");
  EXPECT_EQ(NodeNameLabels(), labels);
  EXPECT_EQ(App().settings.showNodeNumbers, 1);
  EXPECT_EQ(DocContext().defaultShowNodeNumbers, 1);

  // Unchanged: the labels stay as they are, even one hidden meanwhile.
  CLetter* label = r2->GetExtPin(0)->nodeNameLabel;
  label->SetVisible(0);
  Options([](QDialog& sheet) { FinishOptions(sheet, QDialogButtonBox::Ok); });
  EXPECT_EQ(r2->GetExtPin(0)->nodeNameLabel, label);
  EXPECT_EQ(NodeNameLabels().size(), labels.size() - 1);
}

// A part-text font chosen in the sheet is the circuit's own: its parts' texts draw in it also
// when the control's setting moves on (another circuit's Options, say).
TEST_F(OptionsInProcess, APartTextFontChosenIsTheCircuitsOwnForItsPartTexts) {
  Options([](QDialog& sheet) {
    ChooseSize(On<QPushButton>(sheet, 0, 2841), 24);  // "Ref Name Font"
    FinishOptions(sheet, QDialogButtonBox::Ok);
  });
  CCktDoc& doc = *ctrl->ownDocument;
  EXPECT_EQ(doc.m_fonts.refName.pointSize, 240);
  App().settings.refNameFont = "Courier";
  App().settings.refNamePointSize = 80;
  const PartTextFonts fonts = DocumentPartFonts(doc);
  EXPECT_EQ(fonts.refName.height, -24);
  EXPECT_EQ(fonts.refName.faceName, doc.m_fonts.refName.font.faceName);
  EXPECT_NE(fonts.refName.faceName, "Courier");
}

TEST_F(OptionsInProcess, ModuleCopiesFollowOkWithoutARestart) {
  App().settings.usePerpLines = 0;
  App().ApplySettingsToModule();
  ASSERT_FALSE(ViewModule().perpendicularWires);
  Options([](QDialog& sheet) {
    Click(On<QCheckBox>(sheet, 1, 2894));             // "Use Perpendicular Wires Only"
    Click(On<QRadioButton>(sheet, 1, 3268));          // classic current
    Click(On<QCheckBox>(sheet, 0, 204));              // "Invert" beside the node-name font
    Click(On<QCheckBox>(sheet, 2, 3006));             // printer queries off
    ChooseSize(On<QPushButton>(sheet, 0, 2848), 12);  // "Node Name Font"
    // "Set Logic Conflict Color..."
    ChooseColour(On<QPushButton>(sheet, 0, 2927), QColor(0, 0, 255));
    FinishOptions(sheet, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(ViewModule().perpendicularWires);
  // The next wire drawn with the mouse runs along the axes.
  std::set<const CElementInList*> before;
  for (CElementInList* e : ctrl->ownDocument->segments.Slots()) before.insert(e);
  auto* view = dynamic_cast<CCircuitView*>(ctrl->ownDocument->GetCktView());
  ASSERT_NE(view, nullptr);
  view->m_nCurrentTool = 1;
  view->SetToolCursor({});
  const auto at = [&](int x, int y) { return view->OnPrepareDC().ToDevice(CPoint{x, y}); };
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(960, 960));
  QTest::mouseMove(view->viewport(), at(1200, 1100));
  QTest::mouseMove(view->viewport(), at(1440, 1248));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(1440, 1248));
  int drawn = 0;
  for (CElementInList* e : ctrl->ownDocument->segments.Slots())
    if (auto* segment = dynamic_cast<CSegment*>(e); segment && !before.count(e)) {
      const CVertex* a = segment->GetVertex(0);
      const CVertex* b = segment->GetVertex(1);
      EXPECT_TRUE(a->GetX() == b->GetX() || a->GetY() == b->GetY())
          << a->GetX() << "," << a->GetY() << " " << b->GetX() << "," << b->GetY();
      ++drawn;
    }
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(Parts().currentStandard, "Conventional");
  EXPECT_TRUE(Context().labelStyles[0].invert);
  EXPECT_EQ(Context().labelStyles[0].font.height, -12);
  EXPECT_EQ(Printer().skipProperties, 1);
  EXPECT_TRUE(ctrl->ownDocument->m_bModified);
  EXPECT_EQ(ctrl->ownDocument->m_fonts.nodeName.pointSize, 120);
  EXPECT_EQ(ctrl->ownDocument->m_otherLogicColor, 0xFF0000u);
  EXPECT_EQ(App().settings.otherLogicColor, 0xFF0000u);
  EXPECT_EQ(DocContext().settings.otherLogicColor, 0xFF0000u);
}

TEST_F(OptionsInProcess, ANewPcbLanguageBecomesTheControlsAliasLanguage) {
  CPackageNewSet& pk = *pdb->GetPackageNewSet();
  pk.Open();
  pk.AddNew();
  pk.m_Name = "SO8";
  pk.Update();
  const std::int64_t id = pk.GetLastInsertId();
  pk.Close();
  CPackageAliasSet& al = *pdb->GetPackageAliasSet();
  al.Open();
  al.AddNew();
  al.m_packageID = id;
  al.m_Alias = "SOIC8";
  al.m_PCB_Language = "Eagle";
  al.Update();
  al.Close();
  pdb->SetPcbProgram("Default");
  pdb->BuildPackageList();
  ASSERT_EQ(pdb->GetPackageList(), std::vector<std::string>{"SO8"});

  // The same language in other letters changes nothing.
  Options([](QDialog& sheet) {
    On<QComboBox>(sheet, 1, 2070)->setCurrentText("default");
    FinishOptions(sheet, QDialogButtonBox::Ok);
  });
  EXPECT_EQ(pdb->GetPcbProgram(), "Default");
  EXPECT_EQ(App().settings.defaultPcb, "default");

  Options([](QDialog& sheet) {
    On<QComboBox>(sheet, 1, 2070)->setCurrentText("Eagle");
    FinishOptions(sheet, QDialogButtonBox::Ok);
  });
  EXPECT_EQ(pdb->GetPcbProgram(), "Eagle");
  EXPECT_EQ(pdb->GetPackageList(), std::vector<std::string>{"SOIC8"});
  EXPECT_EQ(App().settings.defaultPcb, "Eagle");
}

}  // namespace
}  // namespace skemora
