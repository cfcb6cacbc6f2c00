// Edit Part and Edit Device in the built library, as a host and its user meet them: the
// commands sent through DoOnSetPartProperties and DoOnSetDeviceProperties open the dialogs the
// library installs at start-up, the user drives them, and the circuit text, the deck and the
// events the host hears tell what changed. And the module started on a profile whose "Default
// PCB" is Eagle: the parts database takes that language, and Edit Device chooses packages by
// their Eagle aliases.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "HostedControlSupport.h"
#include "ModuleRestoreFixture.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CEditDeviceDlg.h"
#include "skemora/CEditPartDlg.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CSelectPackageDlg.h"
#include "skemora/PartsDatabase.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using testing::DrawnCircuit;
using testing::HostedLibraryTest;
using testing::ProgIdControl;
using testing::RecordingHost;

constexpr platform::automation::DispId kNotifyNewPartName = 94;

void Finish(QDialog& dialog, QDialogButtonBox::StandardButton button) {
  QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
}

QLineEdit* EditOf(QDialog& dialog, int id) {
  return dialog.findChild<QLineEdit*>(QString::number(id));
}

// The node fields of a two-pin part's deck line.
std::string NodesOf(const std::string& deck, const std::string& name) {
  std::smatch m;
  const std::regex line("(?:^|\\n)" + name + "\\s+(\\S+)\\s+(\\S+)");
  if (!std::regex_search(deck, m, line)) return {};
  return m[1].str() + " " + m[2].str();
}

// The second of two node fields.
std::string Second(const std::string& nodes) {
  const std::size_t blank = nodes.find(' ');
  return blank == std::string::npos ? std::string() : nodes.substr(blank + 1);
}

// R1, its second pin wired to R2 over the net "mid", R2 to ground.
class HostedEditPart : public HostedLibraryTest {
 protected:
  void SetUp() override {
    HostedLibraryTest::SetUp();
    control = std::make_unique<ProgIdControl>();
    control->get()->Advise(host.sink());
    DrawnCircuit c;
    c.DrawSymbols();
    CPart* r1 = c.TwoPin("R1", "RESISTOR", "1k");
    CPart* r2 = c.TwoPin("R2", "RESISTOR", "2k");
    c.Join(r1, 1, r2, 0);
    c.Join(r2, 1, c.Ground(), 0);
    DrawnCircuit::Name(r1, 1, "mid");
    control->SendCircuit(c.Text(), 1000);
    QApplication::processEvents();
    ASSERT_EQ(Second(NodesOf(Deck(), "R1")), "mid") << Deck();
    ASSERT_EQ(NodesOf(Deck(), "R2"), "mid 0") << Deck();
    host.events.clear();
  }
  void TearDown() override {
    control.reset();
    HostedLibraryTest::TearDown();
  }
  std::string Deck() {
    const std::int16_t one = 1, zero = 0;
    EXPECT_TRUE(control->Call("GenWireList", zero, one, zero).ok());
    return control->Text("GetDeckBody", one, zero, zero, one, zero, zero, zero);
  }
  // The command on the first picked part (R1) with the user's acts on the dialog it opens.
  bool Run(const char* command, const char* title, std::function<void(QDialog&)> user) {
    bool shown = false;
    WhenShown([&](QDialog& dialog) {
      shown = true;
      EXPECT_EQ(dialog.windowTitle().toStdString(), title);
      user(dialog);
    });
    EXPECT_TRUE(control->Call("DoOnSelectAll").ok());
    EXPECT_TRUE(control->Call(command).ok());
    QApplication::processEvents();
    return shown;
  }
  // The parts' blocks of the circuit text: names, symbols, models and part pins.
  std::string Circuit() {
    const std::string text = control->Text("GetEdifText");
    std::string parts;
    static const std::regex block("\\(part [\\s\\S]*?\\n\\)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), block);
         it != std::sregex_iterator(); ++it)
      parts += it->str();
    return parts;
  }
  int Renames() const {
    return static_cast<int>(std::count_if(host.events.begin(), host.events.end(),
                                          [](const std::string& e) { return e.rfind("94:", 0) == 0; }));
  }

  RecordingHost host{RecordingHost::TypeLibraryEvents()};
  std::unique_ptr<ProgIdControl> control;
};

TEST_F(HostedEditPart, EditPartRenamesThePartOnOkAndLeavesTheCircuitOnCancel) {
  const std::string before = Circuit();
  // Cancel after typing: nothing reaches the circuit's parts.
  ASSERT_TRUE(Run("DoOnSetPartProperties", "Edit Part", [](QDialog& dialog) {
    EXPECT_EQ(EditOf(dialog, CEditPartDlg::kPartNameEdit)->text(), "R1");
    EditOf(dialog, CEditPartDlg::kPartNameEdit)->setText("RLOAD");
    Finish(dialog, QDialogButtonBox::Cancel);
  }));
  EXPECT_EQ(Circuit(), before);
  EXPECT_EQ(Second(NodesOf(Deck(), "R1")), "mid") << Deck();
  EXPECT_EQ(Renames(), 0);

  // A blank is refused and the dialog stays; a legal name closes it.
  Messages().Clear();
  ASSERT_TRUE(Run("DoOnSetPartProperties", "Edit Part", [](QDialog& dialog) {
    QLineEdit* name = EditOf(dialog, CEditPartDlg::kPartNameEdit);
    name->clear();
    QTest::keyClicks(name, "R LOAD");
    Finish(dialog, QDialogButtonBox::Ok);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Messages().Contains(kIllegalNameCharacters))
        << ::testing::PrintToString(Messages().Texts());
    name->setText("RLOAD");
    Finish(dialog, QDialogButtonBox::Ok);
    EXPECT_FALSE(dialog.isVisible());
  }));
  EXPECT_EQ(Renames(), 1) << ::testing::PrintToString(host.events);
  EXPECT_NE(std::find(host.events.begin(), host.events.end(), "94:R1"), host.events.end());
  const std::string text = control->Text("GetEdifText");
  EXPECT_TRUE(std::regex_search(text, std::regex("\\(part [^\\n]*\\(prop refname \"RLOAD\"\\)")));
  EXPECT_FALSE(std::regex_search(text, std::regex("\\(part [^\\n]*\\(prop refname \"R1\"\\)")));
  // Its pins are on their vertices again: the wire at its pin is the same net.
  EXPECT_EQ(Second(NodesOf(Deck(), "RLOAD")), "mid") << Deck();
  EXPECT_EQ(NodesOf(Deck(), "R2"), "mid 0") << Deck();
}

TEST_F(HostedEditPart, EditDeviceOnThePartKeepsItsPinsOnTheirNets) {
  ASSERT_TRUE(Run("DoOnSetDeviceProperties", "Edit Device", [](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>(QString::number(CEditDeviceDlg::kSubPartList));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "R1");
    // The EDIF name shows empty.
    EXPECT_EQ(EditOf(dialog, CEditDeviceDlg::kEdifNameEdit)->text(), "");
    Finish(dialog, QDialogButtonBox::Ok);
  }));
  EXPECT_EQ(Second(NodesOf(Deck(), "R1")), "mid") << Deck();
  EXPECT_EQ(Renames(), 0);
}

// The module on a profile whose PCB language is Eagle and a parts file with DIP14 (alias
// "DIL14" for Eagle), manufacturer Acme and category Gates.
class EagleModule : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    platform::Settings(dir + "/Zantrax/Zantrax4.ini").SetString("Zantrax4", "Default PCB", "Eagle");
    Sql("INSERT INTO PackageNew (id, Name, SymbolID, Description, nPins, SymbolName) VALUES "
        "(7, 'DIP14', 1, 'dual in line', 14, ''), (8, 'SO14', 1, 'small outline', 14, '');"
        "INSERT INTO PackageAlias (ID, packageID, Alias, PCB_Language, confidence) VALUES "
        "(1, 7, 'DIL14', 'Eagle', 0), (2, 8, 'SOIC14', 'Eagle', 0), (3, 8, 'DIL14', 'WD', 0);"
        "INSERT INTO Manufacturer (id, Manufacturer) VALUES (1, 'Acme');"
        "INSERT INTO categories (id, name, bCategory, bOpen) VALUES (3, 'Gates', 1, 0);");
    StartModule();
  }
  // U1, a one-section device without a package, holding the picked part X1.
  CPart* DeviceWithoutPackage() {
    testing::AddSymbol(*doc, "CHIP", {"1", "2"});
    CPart* part = testing::PlaceNamedPart(*doc, new CPart(doc), "X1", "CHIP", {0, 0},
                                          testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    testing::OneSectionInstance(*doc, "U1", "CHIP", *part);
    doc->AddDirtyPart(part);
    return part;
  }
  bool EditDevice(std::function<void(QDialog&)> user) {
    bool shown = false;
    WhenShown([&](QDialog& dialog) {
      shown = true;
      user(dialog);
    });
    std::vector<platform::automation::Variant> none;
    EXPECT_TRUE(control->InvokeByName("DoOnSetDeviceProperties", none).ok());
    QApplication::processEvents();
    return shown;
  }
};

// The started control's PCB language is the profile's; Select Package lists the packages by
// their Eagle aliases, and a choice, as listed or as "alias // language", restores the package
// it names and shows the alias. Typed manufacturer and category names are stored by their IDs,
// -1 for names the database lacks.
TEST_F(EagleModule, EditDeviceChoosesPackagesByTheirEagleAliases) {
  EXPECT_EQ(CPartsDatabase::Current().GetPcbProgram(), "Eagle");
  CPart* x1 = DeviceWithoutPackage();
  auto* u1 = dynamic_cast<CPartPackage*>(x1->GetPartPackage());
  struct Case {
    const char* choice;  // added to the list when it is not listed
    const char* package;
    const char* shown;
    const char* manufacturer;
    int manufacturerID;
    const char* category;
    int categoryID;
  };
  const Case cases[] = {{"DIL14", "DIP14", "DIL14", "Nobody", -1, "None", -1},
                        {"SOIC14 // Eagle", "SO14", "SOIC14", "Acme", 1, "Gates", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    QStringList listed;
    ASSERT_TRUE(EditDevice([&](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Edit Device");
      WhenShown([&](QDialog& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Select Package");
        auto* list = chooser.findChild<QListWidget*>(QString::number(CSelectPackageDlg::kPackageList));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        if (list->findItems(c.choice, Qt::MatchExactly).isEmpty()) list->addItem(c.choice);
        QListWidgetItem* item = list->findItems(c.choice, Qt::MatchExactly).front();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        Finish(chooser, QDialogButtonBox::Ok);
      });
      QTest::mouseClick(
          dialog.findChild<QPushButton*>(QString::number(CEditDeviceDlg::kSelectPackageButton)),
          Qt::LeftButton);
      auto* shown = dialog.findChild<QLabel*>(QString::number(CEditDeviceDlg::kPackageLabel));
      EXPECT_EQ(shown->text().toStdString(), c.shown);
      auto* manufacturer =
          dialog.findChild<QComboBox*>(QString::number(CEditDeviceDlg::kManufacturerCombo));
      auto* category = dialog.findChild<QComboBox*>(QString::number(CEditDeviceDlg::kCategoryCombo));
      manufacturer->lineEdit()->clear();
      QTest::keyClicks(manufacturer->lineEdit(), c.manufacturer);
      category->lineEdit()->clear();
      QTest::keyClicks(category->lineEdit(), c.category);
      Finish(dialog, QDialogButtonBox::Ok);
    }));
    EXPECT_TRUE(listed.contains("DIL14")) << listed.join(",").toStdString();
    EXPECT_TRUE(listed.contains("SOIC14")) << listed.join(",").toStdString();
    EXPECT_FALSE(listed.contains("DIP14"));
    ASSERT_NE(u1->GetPackage(), nullptr);
    EXPECT_EQ(u1->GetPackage()->GetName(), c.package);
    EXPECT_EQ(u1->m_packageName, c.shown);
    EXPECT_EQ(u1->m_manufacturerID, c.manufacturerID);
    EXPECT_EQ(u1->m_categoryID, c.categoryID);
  }
}

}  // namespace
}  // namespace skemora
