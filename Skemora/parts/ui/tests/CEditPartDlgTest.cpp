// Edit Part and Edit Device through the parts' own edit operations, the real dialogs driven as
// a user drives them: which device fields show, the name made of instance and section, the
// name check at OK, Cancel, and the sub-part names of Edit Device.
#include "skemora/CEditPartDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PartsUiSupport.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CEditDeviceDlg.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsContext.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CExtPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/DocumentContext.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

class EditPartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    partsuitest::App();
    Messages().Clear();
    Parts().editPartDialog = RunEditPartDialog;
    Parts().editDeviceDialog = RunEditDeviceDialog;
    // The module's current document, as the control keeps it.
    Context().currentDocument = &doc;
    testing::AddSymbol(doc, "RES", {"1", "2"});
    r1 = testing::PlaceNamedPart(doc, new CPart(&doc), "R1", "RES", {0, 0},
                                 testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    r1->m_category = "Analog:Passive";
  }
  void TearDown() override {
    Parts().editPartDialog = nullptr;
    Parts().editDeviceDialog = nullptr;
    Context().currentDocument = nullptr;
    Messages().Clear();
  }

  // An instance of the given sections holding the part in its first, the part's section A.
  CPartPackage* InInstance(const std::string& title, std::uint16_t sections) {
    auto* instance = new CPartPackage;
    instance->SetTitle(title);
    instance->m_deviceTitle = "7400";
    instance->m_groupTitles = {"7400"};
    instance->m_groupStarts = {0};
    instance->m_groupCounts = {sections};
    instance->m_slotsInUse.assign(sections, 0);
    instance->m_doc = &doc;
    instance->SetDocument(&doc);
    instance->AddToList(doc.partPackages);
    instance->Retain();
    r1->m_sectionLetter = "A";
    instance->AddPart(*r1, 0);
    return instance;
  }

  // U1: r1 in section A and three more parts B, C, D of the same kind, in groups of the
  // counts given.
  CPartPackage* Quad(std::vector<std::uint16_t> groups) {
    CPartPackage* instance = InInstance("U1", 4);
    instance->m_groupCounts = groups;
    instance->m_groupTitles.assign(groups.size(), "7400");
    for (int k = 1; k < 4; ++k) {
      CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), "G" + std::to_string(k), "RES",
                                            {0, 0}, testing::DeviceBehavior("RESISTOR"),
                                            {"1", "2"});
      instance->AddPartToSlot(*part, k);
    }
    return instance;
  }
  bool EditDevice(const std::function<void(QDialog&)>& user) {
    return Run("Edit Device", user, [this] { r1->EditDeviceName(nullptr, &doc); });
  }
  template <class W>
  static W* Child(QDialog& dlg, int id) {
    return dlg.findChild<W*>(QString::number(id));
  }

  // While the dialog of the title is open, does what the user does; false when it never came.
  bool Run(const char* title, const std::function<void(QDialog&)>& user,
           const std::function<void()>& open) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      ASSERT_EQ(dlg->windowTitle().toStdString(), title);
      seen = true;
      user(*dlg);
      // A failed step leaves the dialog open: it closes here so that the test goes on.
      if (dlg->isVisible()) dlg->reject();
    });
    open();
    return seen;
  }
  bool EditPart(const std::function<void(QDialog&)>& user, CPart* part = nullptr) {
    CPart* edited = part ? part : r1;
    return Run("Edit Part", user, [this, edited] { edited->EditProperties(nullptr, &doc); });
  }
  // An op-amp (a parameterised macro-model) on the two-pin symbol, its model shared by the
  // document under the title.
  CPart* OpAmp(const std::string& name, CBehavior* shared = nullptr,
               const std::string& title = "OPA") {
    CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), name, "RES", {0, 0},
                                          CreateBehaviorByType(28, name), {"1", "2"});
    if (shared) {
      part->SetBehavior(shared);
    } else {
      part->GetBehavior()->title = title;
      part->GetBehavior()->modelname = title;
      CCktDoc::AddToSharedList(doc.m_sharedBehaviors, part->GetBehavior());
    }
    return part;
  }
  static QLineEdit* Edit(QDialog& dlg, int id) {
    return dlg.findChild<QLineEdit*>(QString::number(id));
  }
  static void Click(QDialog& dlg, int id) {
    QPushButton* button = dlg.findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static bool Shown(QDialog& dlg, int id) {
    QWidget* w = dlg.findChild<QWidget*>(QString::number(id));
    return w && !w->isHidden();
  }

  CCktDoc doc;
  CPart* r1 = nullptr;
};

// A part without a device shows no device fields; a device of one section its title and
// instance; a device of several sections the section and the name button as well.
TEST_F(EditPartTest, TheDeviceFieldsShowByTheDevicesSections) {
  struct Case {
    int sections;  // 0: no device
    bool title, section;
  };
  const Case cases[] = {{0, false, false}, {1, true, false}, {4, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sections);
    if (c.sections) InInstance("U" + std::to_string(c.sections), c.sections);
    EXPECT_TRUE(EditPart([&](QDialog& dlg) {
      EXPECT_EQ(Shown(dlg, CEditPartDlg::kDeviceTitleEdit), c.title);
      EXPECT_EQ(Shown(dlg, CEditPartDlg::kDeviceInstanceEdit), c.title);
      EXPECT_EQ(Shown(dlg, CEditPartDlg::kDeviceNote), c.title);
      EXPECT_EQ(Shown(dlg, CEditPartDlg::kSectionEdit), c.section);
      EXPECT_EQ(Shown(dlg, CEditPartDlg::kSetNameButton), c.section);
      EXPECT_EQ(Edit(dlg, CEditPartDlg::kPartNameEdit)->text(), "R1");
      EXPECT_EQ(Edit(dlg, CEditPartDlg::kCategoryEdit)->text(), "Analog:Passive");
      EXPECT_EQ(Edit(dlg, CEditPartDlg::kSymbolNameEdit)->text(), "RES");
      dlg.reject();
    }));
    if (auto* instance = dynamic_cast<CPartPackage*>(r1->GetPartPackage())) {
      instance->RemovePart(*r1);
      r1->m_partPackage = nullptr;
    }
  }
}

// Set Name to Device Instance + Section on device U1, section A, names the part U1A.
TEST_F(EditPartTest, TheNameButtonJoinsDeviceInstanceAndSection) {
  InInstance("U1", 4);
  EXPECT_TRUE(EditPart([](QDialog& dlg) {
    Click(dlg, CEditPartDlg::kSetNameButton);
    EXPECT_EQ(Edit(dlg, CEditPartDlg::kPartNameEdit)->text(), "U1A");
    dlg.accept();
  }));
  EXPECT_EQ(r1->GetRefName(), "U1A");
}

// OK with a name holding a blank is refused with the name check's message and the dialog
// stays; a legal name then closes it and the part takes it. Cancel keeps the old name.
TEST_F(EditPartTest, OkRefusesAnIllegalNameAndCancelKeepsTheOldOne) {
  EXPECT_TRUE(EditPart([](QDialog& dlg) {
    Edit(dlg, CEditPartDlg::kPartNameEdit)->setText("R 2");
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kIllegalNameCharacters});
    Edit(dlg, CEditPartDlg::kPartNameEdit)->setText("R2");
    dlg.accept();
    EXPECT_FALSE(dlg.isVisible());
  }));
  EXPECT_EQ(r1->GetRefName(), "R2");
  EXPECT_TRUE(EditPart([](QDialog& dlg) {
    Edit(dlg, CEditPartDlg::kPartNameEdit)->setText("R9");
    dlg.reject();
  }));
  EXPECT_EQ(r1->GetRefName(), "R2");
}

// Edit Device's Change sub-part names gives a single-section device's part the instance name
// alone; the new instance name then offers the part that name, and Yes renames it.
TEST_F(EditPartTest, EditDeviceRenamesTheSubPartsAfterTheInstance) {
  InInstance("U1", 1);
  Messages().Script({platform::Answer::Yes});
  EXPECT_TRUE(Run(
      "Edit Device",
      [](QDialog& dlg) {
        auto* instance =
            dlg.findChild<QLineEdit*>(QString::number(CEditDeviceDlg::kDeviceInstanceEdit));
        EXPECT_EQ(instance->text(), "U1");
        instance->setText("Q7");
        Click(dlg, CEditDeviceDlg::kChangeSubPartNamesButton);
        auto* list = dlg.findChild<QListWidget*>(QString::number(CEditDeviceDlg::kSubPartList));
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), "Q7");
        dlg.accept();
      },
      [this] { r1->EditDeviceName(nullptr, &doc); }));
  EXPECT_EQ(r1->GetRefName(), "Q7");
  EXPECT_EQ(dynamic_cast<CPartPackage*>(r1->GetPartPackage())->GetTitle(), "Q7");
}

// Select Model from Circuit and Make Model Unique show for parameterised macro-models only.
TEST_F(EditPartTest, TheCircuitModelButtonsShowForParameterisedMacroModelsOnly) {
  CPart* x1 = OpAmp("X1");
  for (CPart* part : {r1, x1}) {
    const bool macro = part == x1;
    EXPECT_TRUE(EditPart(
        [&](QDialog& dlg) {
          EXPECT_EQ(Shown(dlg, CEditPartDlg::kSelectFromCircuitButton), macro);
          EXPECT_EQ(Shown(dlg, CEditPartDlg::kMakeUniqueButton), macro);
          EXPECT_TRUE(Shown(dlg, CEditPartDlg::kEditModelPinsButton));
          dlg.reject();
        },
        part));
  }
}

// Make Model Unique: a model one part uses is unique already; a name asked is refused when it
// is the same, taken or empty; a new one puts the copy into the circuit's shared models at
// once, and Cancel then leaves the part on its old model.
TEST_F(EditPartTest, MakeModelUniqueRefusesWhatItMustAndAddsTheCopyAtOnce) {
  CPart* x1 = OpAmp("X1");
  CBehavior* shared = x1->GetBehavior();
  EXPECT_TRUE(EditPart(
      [](QDialog& dlg) {
        Click(dlg, CEditPartDlg::kMakeUniqueButton);
        EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"This model is already unique."});
        dlg.reject();
      },
      x1));
  OpAmp("X2", shared);
  OpAmp("X3", nullptr, "OTHER");
  struct Case {
    const char* typed;
    const char* refusal;
  };
  const Case cases[] = {{"opa", "Model is still the same."},
                        {"Other", "Model name already in use."},
                        {"", "Invalid Model Name"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Messages().Clear();
    testing::ScriptedModelDialogs names;
    names.names = {std::string(c.typed)};
    EXPECT_TRUE(EditPart(
        [&](QDialog& dlg) {
          Click(dlg, CEditPartDlg::kMakeUniqueButton);
          EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.refusal});
          EXPECT_EQ(Edit(dlg, CEditPartDlg::kModelNameEdit)->text(), "OPA");
          dlg.reject();
        },
        x1));
    EXPECT_EQ(shared->title, "OPA");
  }
  const int before = doc.m_sharedBehaviors.GetCount();
  testing::ScriptedModelDialogs names;
  names.names = {std::string("OPA_X1")};
  EXPECT_TRUE(EditPart(
      [](QDialog& dlg) {
        Click(dlg, CEditPartDlg::kMakeUniqueButton);
        EXPECT_EQ(Edit(dlg, CEditPartDlg::kModelNameEdit)->text(), "OPA_X1");
        dlg.reject();
      },
      x1));
  EXPECT_EQ(doc.m_sharedBehaviors.GetCount(), before + 1);
  CBehavior* copy = nullptr;
  for (CElementInList* e : doc.m_sharedBehaviors.Slots())
    if (auto* b = dynamic_cast<CBehavior*>(e); b && b->title == "OPA_X1") copy = b;
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, shared);
  EXPECT_EQ(x1->GetBehavior(), shared);
}

// Select Model from Circuit takes a shared parameterised model of the same kind by name, and
// says so when there is none; after OK the part uses it.
TEST_F(EditPartTest, SelectModelFromCircuitTakesASharedModelByName) {
  CPart* x1 = OpAmp("X1");
  CPart* x3 = OpAmp("X3", nullptr, "OTHER");
  testing::ScriptedModelDialogs names;
  names.names = {std::string("NOPE"), std::string("other")};
  EXPECT_TRUE(EditPart(
      [&](QDialog& dlg) {
        Click(dlg, CEditPartDlg::kSelectFromCircuitButton);
        EXPECT_EQ(Messages().Texts(),
                  std::vector<std::string>{"Model by that name not found in application memory."});
        Click(dlg, CEditPartDlg::kSelectFromCircuitButton);
        EXPECT_EQ(Edit(dlg, CEditPartDlg::kModelNameEdit)->text(), "other");
        Edit(dlg, CEditPartDlg::kModelNameEdit)->setText("OTHER");
        dlg.accept();
        EXPECT_FALSE(dlg.isVisible());
      },
      x1));
  EXPECT_EQ(names.asked.front(), "3039:OPA");
  ASSERT_NE(x1->GetBehavior(), nullptr);
  EXPECT_EQ(x1->GetBehavior()->title, "OTHER");
  EXPECT_EQ(x3->GetBehavior()->title, "OTHER");
}

// Edit Model and Edit Model Pins need a model; with the external flag set on a macro-model
// Edit Model warns first that the model will not be used.
TEST_F(EditPartTest, TheModelButtonsNeedAModelAndWarnOfAnExternalOne) {
  CPart* bare = testing::PlaceNamedPart(doc, new CPart(&doc), "Z1", "RES", {0, 0},
                                        testing::DeviceBehavior("RESISTOR"), {"1", "2"});
  bare->SetBehavior(nullptr);
  EXPECT_TRUE(EditPart(
      [](QDialog& dlg) {
        Click(dlg, CEditPartDlg::kEditModelButton);
        Click(dlg, CEditPartDlg::kEditModelPinsButton);
        EXPECT_EQ(Messages().Texts(),
                  (std::vector<std::string>{CEditPartDlg::kSelectModelFirst,
                                            CEditPartDlg::kNoModelForPins}));
        dlg.reject();
      },
      bare));
  Messages().Clear();
  CPart* x1 = OpAmp("X1");
  EXPECT_TRUE(EditPart(
      [](QDialog& dlg) {
        auto* external = dlg.findChild<QCheckBox*>(QString::number(CEditPartDlg::kUseExternalCheck));
        QTest::mouseClick(external, Qt::LeftButton, {}, QPoint(8, external->height() / 2));
        ASSERT_TRUE(external->isChecked());
        Click(dlg, CEditPartDlg::kEditModelButton);
        ASSERT_FALSE(Messages().Texts().empty());
        EXPECT_EQ(Messages().Texts().front(), CEditPartDlg::kExternalMacroWarning);
        dlg.reject();
      },
      x1));
}

// Edit Model Pins gives the model pins the active flags and aliases the dialog returns.
TEST_F(EditPartTest, EditModelPinsSetsTheFlagsAndAliasesOfTheModelPins) {
  const CBehavior* seen = nullptr;
  Parts().modelPinsDialog = [&](const CBehavior& behavior, std::vector<ModelPinSetting>& pins) {
    seen = &behavior;
    EXPECT_EQ(pins.size(), 2u);
    if (pins.size() != 2u) return false;
    EXPECT_TRUE(pins[1].active);
    pins[1].active = false;
    pins[0].alias = "IN";
    return true;
  };
  EXPECT_TRUE(EditPart([&](QDialog& dlg) {
    Click(dlg, CEditPartDlg::kEditModelPinsButton);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->GetModelPin(0)->symbolPin, "IN");
    EXPECT_EQ(seen->GetModelPin(1)->active, 0);
    EXPECT_EQ(seen->GetModelPin(0)->active, 1);
    dlg.reject();
  }));
  Parts().modelPinsDialog = nullptr;
}

// Select Symbol: a symbol whose pins bear the model pins' aliases takes every part pin to
// them; after OK the circuit's part is on it.
TEST_F(EditPartTest, SelectSymbolRematchesThePinsToTheModelPinsAliases) {
  for (int i : {0, 1}) r1->GetBehavior()->GetModelPin(i)->symbolPin = i == 0 ? "A" : "K";
  testing::AddSymbol(doc, "DIODE2", {"A", "K"});
  DocContext().selectSymbol = [this](CCktDoc&, std::unique_ptr<CSymbol> current) {
    EXPECT_EQ(current->GetTitle(), "RES");
    auto chosen = std::make_unique<CSymbol>();
    CSymbol stored;
    EXPECT_TRUE(doc.GetSymbolByName("DIODE2", stored));
    chosen = std::make_unique<CSymbol>(stored);
    return chosen;
  };
  EXPECT_TRUE(EditPart([](QDialog& dlg) {
    Click(dlg, CEditPartDlg::kSelectSymbolButton);
    EXPECT_EQ(Edit(dlg, CEditPartDlg::kSymbolNameEdit)->text(), "DIODE2");
    dlg.accept();
  }));
  DocContext().selectSymbol = nullptr;
  EXPECT_EQ(r1->m_symbolname, "DIODE2");
  ASSERT_EQ(r1->GetPartPinCount(), 2);
  EXPECT_EQ(r1->GetPartPin(0)->m_symbolPinName, "A");
  EXPECT_EQ(r1->GetPartPin(1)->m_symbolPinName, "K");
}

// Connect Symbol Pins to Model Pins: after the matching, a symbol pin left without a part pin
// gets one of its own name.
TEST_F(EditPartTest, ConnectPinsGivesAnUnmatchedSymbolPinAPartPinOfItsName) {
  testing::AddSymbol(doc, "RES3", {"1", "2", "3"});
  r1->m_symbolname = "RES3";
  bool asked = false;
  Parts().pinMatchingDialog = [&](CPart& part, CTypedElementList<CMiniPartPin>& edited) {
    asked = true;
    for (int i = 0; i < part.GetPartPinCount(); ++i)
      edited.Add(new CMiniPartPin(*part.GetPartPin(i)));
    return true;
  };
  Messages().Script({platform::Answer::Yes, platform::Answer::Yes});
  EXPECT_TRUE(EditPart([](QDialog& dlg) {
    Click(dlg, CEditPartDlg::kConnectPinsButton);
    dlg.accept();
  }));
  Parts().pinMatchingDialog = nullptr;
  EXPECT_TRUE(asked);
  const CMiniPartPin* third = r1->FindPartPinBySymbolPinName("3", 0);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->m_modelPinName, "3");
  EXPECT_EQ(r1->GetPartPinCount(), 3);
}

// Edit Symbol asks to close first: No keeps the dialog open; Yes closes it with the request set
// and the top-left corner of the part's pins as the symbol editor's origin. Without a symbol it
// says so.
TEST_F(EditPartTest, EditSymbolAsksToCloseAndStoresThePinsCorner) {
  CPart* u2 = testing::PlaceNamedPart(doc, new CPart(&doc), "U2", "RES", {10, 7},
                                      testing::DeviceBehavior("RESISTOR"), {"1", "2"});
  bool editSymbol = true;
  Parts().editPartDialog = [&](PartEdit& edit) {
    const bool ok = RunEditPartDialog(edit);
    editSymbol = edit.editSymbol;
    return ok;
  };
  Messages().Script({platform::Answer::No});
  EXPECT_TRUE(EditPart(
      [](QDialog& dlg) {
        Click(dlg, CEditPartDlg::kEditSymbolButton);
        EXPECT_EQ(Messages().Texts(), std::vector<std::string>{CEditPartDlg::kCloseFirst});
        EXPECT_TRUE(dlg.isVisible());
        dlg.reject();
      },
      u2));
  EXPECT_FALSE(editSymbol);
  // The pins' own corner on the sheet.
  int left = 1 << 30, top = 1 << 30;
  for (CElementInList* e : u2->GetExtPins()->First().Slots()) {
    const auto* pin = static_cast<const CExtPin*>(e);
    left = std::min(left, pin->GetLocation().x + u2->GetPosition().x);
    top = std::min(top, pin->GetLocation().y + u2->GetPosition().y);
  }
  Messages().Clear();
  Messages().Script({platform::Answer::Yes});
  EXPECT_TRUE(EditPart(
      [](QDialog& dlg) {
        Click(dlg, CEditPartDlg::kEditSymbolButton);
        EXPECT_FALSE(dlg.isVisible());
      },
      u2));
  EXPECT_TRUE(editSymbol);
  EXPECT_EQ(DocContext().symbolEditOriginX, left);
  EXPECT_EQ(DocContext().symbolEditOriginY, top);
  EXPECT_GT(left, 0);

  u2->m_symbolname.clear();
  Messages().Clear();
  EXPECT_TRUE(EditPart(
      [](QDialog& dlg) {
        Click(dlg, CEditPartDlg::kEditSymbolButton);
        EXPECT_EQ(Messages().Texts(), std::vector<std::string>{CEditPartDlg::kSelectSymbolFirst});
        dlg.reject();
      },
      u2));
}

// OK on pins in conflict asks whether to leave anyway: Yes closes, No stays. A blank in a
// ground part's name is no refusal.
TEST_F(EditPartTest, ConflictAsksAndAGroundTakesAnyName) {
  r1->GetPartPin(1)->m_symbolPinName = "Z";
  for (platform::Answer leave : {platform::Answer::No, platform::Answer::Yes}) {
    Messages().Clear();
    // The pin check's own question, then the dialog's.
    Messages().Script({platform::Answer::Yes, leave});
    EXPECT_TRUE(EditPart([&](QDialog& dlg) {
      dlg.accept();
      EXPECT_TRUE(Messages().Contains(CEditPartDlg::kStillInConflict));
      EXPECT_EQ(dlg.isVisible(), leave == platform::Answer::No);
      if (dlg.isVisible()) dlg.reject();
    }));
  }
  CPart* ground = testing::PlaceNamedPart(doc, new CPart(&doc), "GND1", "RES", {0, 0},
                                          testing::DeviceBehavior("GROUND"), {"1", "2"});
  ASSERT_TRUE(ground->IsGround());
  Messages().Clear();
  EXPECT_TRUE(EditPart(
      [](QDialog& dlg) {
        Edit(dlg, CEditPartDlg::kPartNameEdit)->setText("G 1");
        dlg.accept();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_TRUE(Messages().Texts().empty());
      },
      ground));
}

// Edit Device on a device of two groups (three sections and one): the third sub-part shows
// the first group's sections per package, and a new count is that group's after OK.
TEST_F(EditPartTest, PartsPerPackageIsTheCountOfTheSelectedSubPartsGroup) {
  CPartPackage* u1 = Quad({3, 1});
  EXPECT_TRUE(EditDevice([](QDialog& dlg) {
    auto* list = Child<QListWidget>(dlg, CEditDeviceDlg::kSubPartList);
    auto* count = Child<QSpinBox>(dlg, CEditDeviceDlg::kPartsPerPackageSpin);
    ASSERT_EQ(list->count(), 4);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    EXPECT_EQ(count->value(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(count->value(), 3);
    count->setValue(5);
    dlg.accept();
  }));
  EXPECT_EQ(u1->m_groupCounts, (std::vector<std::uint16_t>{5, 1}));
}

// Change sub-part names on quad U1 lists U1A to U1D, and after OK the four parts bear them.
TEST_F(EditPartTest, ChangeSubPartNamesNamesTheQuadsSectionsAfterTheInstance) {
  CPartPackage* u1 = Quad({4});
  EXPECT_TRUE(EditDevice([](QDialog& dlg) {
    Click(dlg, CEditDeviceDlg::kChangeSubPartNamesButton);
    auto* list = Child<QListWidget>(dlg, CEditDeviceDlg::kSubPartList);
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    EXPECT_EQ(names, (QStringList{"U1A", "U1B", "U1C", "U1D"}));
    dlg.accept();
  }));
  std::vector<std::string> names;
  for (const CPart* part : u1->Parts()) names.push_back(part->GetRefName());
  EXPECT_EQ(names, (std::vector<std::string>{"U1A", "U1B", "U1C", "U1D"}));
}

// Connect Part Pins to Package Pins without a package says what is missing.
TEST_F(EditPartTest, ConnectPackagePinsWithoutAPackageSaysSo) {
  Quad({4});
  EXPECT_TRUE(EditDevice([](QDialog& dlg) {
    Click(dlg, CEditDeviceDlg::kConnectPinsButton);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{CEditDeviceDlg::kSelectPackageFirst});
    EXPECT_TRUE(dlg.isVisible());
    dlg.reject();
  }));
}

// The dialog works on copies of the parts inside the device copy: the selected sub-part is a
// copy, Cancel leaves the real instance, its parts and its pins as they were, and the copies
// leave the device copy with the dialog.
TEST_F(EditPartTest, EditDeviceWorksOnCopiesAndLeavesTheRealInstanceAlone) {
  CPartPackage* u1 = Quad({4});
  const std::vector<CPart*> parts = u1->Parts();
  auto* copy = new CPartPackage(*u1);
  copy->Retain();
  {
    DeviceEdit edit;
    edit.part = r1;
    edit.device = copy;
    edit.deviceInstance = "U1";
    for (const CPart* part : parts) edit.partNames.push_back(part->GetRefName());
    CEditDeviceDlg dlg(edit);
    ASSERT_EQ(copy->Parts().size(), 4u);
    ASSERT_NE(dlg.ActiveSubPart(), nullptr);
    EXPECT_NE(dlg.ActiveSubPart(), r1);
    EXPECT_EQ(dlg.ActiveSubPart()->GetRefName(), "R1");
    dlg.DeviceInstanceEdit()->setText("U9");
    dlg.OnChangeSubPartNames();
    dlg.reject();
  }
  EXPECT_TRUE(copy->Parts().empty());
  copy->Release();
  EXPECT_EQ(u1->Parts(), parts);
  EXPECT_EQ(u1->GetTitle(), "U1");
  for (std::size_t k = 0; k < parts.size(); ++k) {
    EXPECT_EQ(parts[k]->GetPartPackage(), u1);
    EXPECT_EQ(parts[k]->m_sectionLetter, std::string(1, static_cast<char>('A' + k)));
  }
  EXPECT_EQ(r1->GetRefName(), "R1");
  // Through the part's own command, Cancel changes nothing either.
  EXPECT_TRUE(EditDevice([](QDialog& dlg) {
    Child<QLineEdit>(dlg, CEditDeviceDlg::kDeviceInstanceEdit)->setText("U7");
    dlg.reject();
  }));
  EXPECT_EQ(u1->GetTitle(), "U1");
  EXPECT_EQ(u1->Parts(), parts);
}

// Select Model from Database: the chooser starts from the part's category; a model chosen
// replaces the part's with its pins, and after OK the circuit's part has it; a choice without a
// model leaves the working copy without one, and Cancel then keeps the circuit's model.
TEST_F(EditPartTest, SelectModelFromDatabaseReplacesTheModelWithItsPins) {
  SelectModelRequest asked;
  DocContext().selectSimulationModel = [&](CCktDoc&, const SelectModelRequest& request)
      -> std::optional<SelectedModel> {
    asked = request;
    CBehavior* fresh = testing::DeviceBehavior("RESISTOR");
    fresh->title = "R4K7";
    return SelectedModel{"R4K7", fresh};
  };
  EXPECT_TRUE(EditPart([](QDialog& dlg) {
    Click(dlg, CEditPartDlg::kSelectFromDatabaseButton);
    EXPECT_EQ(Edit(dlg, CEditPartDlg::kModelNameEdit)->text(), "R4K7");
    dlg.accept();
  }));
  EXPECT_EQ(asked.category, "Analog:Passive");
  ASSERT_NE(r1->GetBehavior(), nullptr);
  EXPECT_EQ(r1->GetBehavior()->title, "R4K7");
  EXPECT_EQ(r1->m_modelname, "R4K7");

  Messages().Clear();
  int calls = 0;
  DocContext().selectSimulationModel = [&](CCktDoc&, const SelectModelRequest&)
      -> std::optional<SelectedModel> {
    ++calls;
    return SelectedModel{"NONE", nullptr};
  };
  EXPECT_TRUE(EditPart([](QDialog& dlg) {
    Click(dlg, CEditPartDlg::kSelectFromDatabaseButton);
    EXPECT_EQ(Edit(dlg, CEditPartDlg::kModelNameEdit)->text(), "NONE");
    Click(dlg, CEditPartDlg::kEditModelButton);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{CEditPartDlg::kSelectModelFirst});
    dlg.reject();
  }));
  DocContext().selectSimulationModel = nullptr;
  EXPECT_EQ(calls, 1);
  ASSERT_NE(r1->GetBehavior(), nullptr);
  EXPECT_EQ(r1->GetBehavior()->title, "R4K7");
}

}  // namespace
}  // namespace skemora
