/*
 * Runs the module object through start-up, shut-down and its commands inside a GoogleTest process
 * with real Qt widgets. Most tests call InitInstance first, which fills the shared state reached
 * through App(), Context(), DocContext() and Printer(), and then check that state or what a
 * document draws from it. Settings travel from the profile to App().settings, on to the document
 * side, and back to the profile at ExitInstance. The fixture redirects the profile but does not
 * reset the shared objects, so a test should set the values it depends on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include "ControlTestSupport.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CircuitQueries.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Printing.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDbContext.h"
#include "skemora/PartTextFields.h"
#include "skemora/PartsDatabase.h"

namespace skemora {
namespace {

using testing::QtApp;
using testing::ShownControl;

class ControlModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before a widget is created, so this comes ahead of the
    // controls and dialogs the tests open.
    QtApp();
    // Points the profile at a temporary folder, replacing any value already set. setenv copies the
    // string, so the temporary behind c_str() may die here. Tests that expect defaults or absent
    // keys rely on the folder holding no saved profile.
    setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
  }
};

TEST_F(ControlModuleTest, StartUpWithAnEmptyProfileSetsTheDefaultsAndOpensNoDatabase) {
  // Seeded with a value other than the 161 expected below, so the check shows that start-up itself
  // writes it.
  Context().fileVersionRead = 90;
  ASSERT_TRUE(App().InitInstance("/opt/zx"));
  const Cskemora_testApp& app = App();
  EXPECT_TRUE(app.initialised);
  EXPECT_EQ(app.helpFilePath, "/opt/zx/Zantrax5.hlp");
  EXPECT_EQ(app.defaultDatabasePath, "/opt/zx/parts.mdb");
  EXPECT_EQ(app.settings.databasePath, "/opt/zx/parts.mdb");
  EXPECT_EQ(Printer().printableWidth, 4800);
  EXPECT_EQ(Printer().printableHeight, 6300);
  EXPECT_EQ(Printer().orientation, 1);
  EXPECT_EQ(Printer().detectionActive, 1);
  EXPECT_EQ(Printer().specsPending, 1);
  // The printer state's profile-backed values are the module's settings.
  EXPECT_EQ(&Printer().Settings(), static_cast<ControlSettings*>(&App().settings));
  EXPECT_EQ(app.scrollExtent, 10000);
  EXPECT_EQ(app.browserFilter, 1);
  EXPECT_EQ(app.nameColumns[0], "[Device Name]");
  EXPECT_EQ(app.nameColumns[2], "[Symbol Name]");
  EXPECT_NE(app.partTemplateCache, nullptr);
  EXPECT_FALSE(app.settings.displayFontsCreated);
  EXPECT_EQ(Context().fileVersionRead, 161);
  // The documents copy the module's settings.
  EXPECT_DOUBLE_EQ(DocContext().settings.zoomFactor, 0.125);
  EXPECT_EQ(DocContext().settings.gridSpacing, 96);
  EXPECT_EQ(DocContext().simulationMode, 1);
  // Accepts either no database object or one that is not connected. The null test must stay first,
  // because the second half dereferences the pointer.
  EXPECT_TRUE(!PartsDb().instance || !PartsDb().instance->IsConnected());
}

// Part texts draw in the document's own font records: a record never filled is the control's
// font, and a record the Options command or a circuit read changed is what its texts take
// (face, size, width and weight), whatever the control holds.
TEST_F(ControlModuleTest, PartTextsDrawInTheDocumentsOwnFontRecords) {
  ASSERT_TRUE(App().InitInstance("/opt/zx"));
  App().settings.refNameFont = "Courier";
  // Sizes are held in tenths and become negative heights: 120 / 10 = 12, expected as -12 below.
  App().settings.refNamePointSize = 120;
  CCktDoc doc;
  doc.m_refnameColor = 0x00AA00;
  doc.m_valueColor = 0x0000BB;
  // The title box draws in the document's own font and colour.
  doc.m_titleBoxFont = PartTextFont("Courier", 140);
  doc.m_titleBoxColor = 0x123456;
  const PartTextFonts fonts = DocumentPartFonts(doc);
  EXPECT_EQ(fonts.refName.faceName, "Courier");
  EXPECT_EQ(fonts.refName.height, -12);
  EXPECT_EQ(fonts.refNameColour, 0x00AA00u);
  // No value font record has been set on the document yet, so face and height fall back to the
  // control's settings, while the colour already comes from the document.
  EXPECT_EQ(fonts.value.faceName, App().settings.valueFont);
  EXPECT_EQ(fonts.value.height, -(App().settings.valuePointSize / 10));
  EXPECT_EQ(fonts.valueColour, 0x0000BBu);
  EXPECT_EQ(fonts.partStatic.height, -(App().settings.partStaticPointSize / 10));
  EXPECT_EQ(fonts.devTitle.height, -(App().settings.devTitlePointSize / 10));
  EXPECT_EQ(fonts.titleBox.height, -14);
  EXPECT_EQ(fonts.titleBox.faceName, "Courier");
  EXPECT_EQ(fonts.titleBoxColour, 0x123456u);

  common::DocumentFont own;
  own.font = PartTextFont("Times", 100);
  own.font.width = 7;
  own.font.weight = 700;
  // Differs on purpose from the 100 the font was built with. The expected height of -15 comes from
  // this 150, so the record's point size wins over the height inside its font, while face, width
  // and weight come from the font.
  own.pointSize = 150;
  doc.m_fonts.value = own;
  doc.m_fonts.refName = common::DocumentFont{PartTextFont("Courier", 120), 120};
  // Changed after the document received its own record, so a lookup that still went to the control
  // would return Helvetica.
  App().settings.refNameFont = "Helvetica";
  const PartTextFonts after = DocumentPartFonts(doc);
  EXPECT_EQ(after.value.faceName, "Times");
  EXPECT_EQ(after.value.height, -15);
  EXPECT_EQ(after.value.width, 7);
  EXPECT_EQ(after.value.weight, 700);
  EXPECT_EQ(after.refName.faceName, "Courier") << "the document keeps its own";
}

TEST_F(ControlModuleTest, AResetDocumentTakesTheControlsTitleBoxFontAndColour) {
  ASSERT_TRUE(App().InitInstance("/opt/zx"));
  App().settings.titleBoxFont = "Courier";
  App().settings.titleBoxPointSize = 140;
  App().settings.titleBoxColor = 0x123456;
  // InitInstance ran before these edits, so they are applied again here, ahead of the reset that
  // should pick them up.
  App().ApplySettingsToModule();
  CCktDoc doc;
  doc.ResetContents();
  EXPECT_EQ(doc.m_titleBoxFont.faceName, "Courier");
  EXPECT_EQ(doc.m_titleBoxFont.height, -14);
  EXPECT_EQ(doc.m_titleBoxColor, 0x123456u);
}

TEST_F(ControlModuleTest, StartUpGivesTheValueLabelsTheControlsStyles) {
  ASSERT_TRUE(App().InitInstance("/opt/zx"));
  const ModuleSettings& s = App().settings;
  // Index 0 is the node name label, 1 the node voltage and 3 the power. The integer invert
  // settings become booleans, with any nonzero value meaning inverted.
  const LabelStyle& node = Context().labelStyles[0];
  EXPECT_EQ(node.font.faceName, s.nodeNameFont);
  EXPECT_EQ(node.font.height, -(s.nodeNamePointSize / 10));
  EXPECT_EQ(node.color, s.nodeNameColor);
  EXPECT_EQ(node.invert, s.invertNodeName != 0);
  EXPECT_EQ(Context().labelStyles[1].invert, s.invertNodeVoltage != 0);
  EXPECT_EQ(Context().labelStyles[3].font.faceName, s.powerFont);
}

TEST_F(ControlModuleTest, APartIsMadeByTheNameOfATemplateTheModuleHolds) {
  ASSERT_TRUE(App().InitInstance("/opt/zx"));
  CPartTemplate resistor, other;
  resistor.deviceName = "Resistor";
  other.deviceName = "Capacitor";
  // The cache is given addresses of stack objects, so both are removed again before ExitInstance.
  // The non-matching template goes in first, so taking simply the first entry would not pass
  // unnoticed as a name match.
  App().partTemplateCache->AddElement(&other);
  App().partTemplateCache->AddElement(&resistor);
  auto ctrl = ShownControl();
  CCktDoc* doc = ctrl->ownDocument;
  ASSERT_NE(doc, nullptr);
  // Upper case still finds "Resistor": this lookup ignores case, unlike activation by title. An
  // unknown name gives null.
  std::unique_ptr<CPart> part = CreatePartByTemplateName(*doc, "RESISTOR");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetDocument(), doc);
  EXPECT_EQ(CreatePartByTemplateName(*doc, "Inductor"), nullptr);
  App().partTemplateCache->RemoveElement(&resistor);
  App().partTemplateCache->RemoveElement(&other);
  App().ExitInstance();
  // After ExitInstance the cache pointer is null, and the lookup must answer null rather than
  // follow it.
  EXPECT_EQ(CreatePartByTemplateName(*doc, "Resistor"), nullptr);
}

TEST_F(ControlModuleTest, AModuleWithoutAFolderNamesItsFilesWithoutOne) {
  ASSERT_TRUE(App().InitInstance(""));
  // An empty folder adds no separator; a leading slash would turn the name into a path at the
  // root.
  EXPECT_EQ(App().helpFilePath, "Zantrax5.hlp");
  EXPECT_EQ(App().defaultDatabasePath, "parts.mdb");
  // The trailing slash is kept, and a path without a slash yields an empty folder, the same input
  // InitInstance gets above.
  EXPECT_EQ(FolderOf("/usr/lib/zx/libskemora_test.so"), "/usr/lib/zx/");
  EXPECT_EQ(FolderOf("libskemora_test.so"), "");
}

TEST_F(ControlModuleTest, ShutDownSavesTheSettings) {
  ASSERT_TRUE(App().InitInstance("/opt/zx"));
  App().settings.gravityPixels = 9;
  App().settings.filterKeyword = "opamp";
  App().ExitInstance();
  const platform::Settings profile = Cskemora_testApp::Profile();
  EXPECT_EQ(profile.GetInt("Zantrax4", "Gravity Pixels"), 9);
  EXPECT_EQ(profile.GetString("Zantrax4", "FILTER_KEYWORD"), "opamp");
  // Nobody chose this path; it is the default start-up derived from the folder, and shut-down
  // saves it too.
  EXPECT_EQ(profile.GetString("Datasource DAO 2001", "fileName"), "/opt/zx/parts.mdb");
  EXPECT_EQ(App().partTemplateCache, nullptr);

  // The next start reads them back.
  ASSERT_TRUE(App().InitInstance("/opt/zx"));
  EXPECT_EQ(App().settings.gravityPixels, 9);
  EXPECT_EQ(DocContext().settings.gravityPixels, 9);
}

TEST_F(ControlModuleTest, RemovingAnAutosaveEntryLeavesTheOthers) {
  platform::Settings profile = Cskemora_testApp::Profile();
  profile.SetString("Autosave", "Circuit1", "/a~");
  profile.SetString("Autosave", "Circuit2", "/b~");
  App().RemoveAutosaveEntry("Circuit1");
  // Read through a fresh Profile() instead of the local object, so the check sees what was stored.
  EXPECT_FALSE(Cskemora_testApp::Profile().Has("Autosave", "Circuit1"));
  EXPECT_EQ(Cskemora_testApp::Profile().GetString("Autosave", "Circuit2"), "/b~");
}

TEST_F(ControlModuleTest, ActivatingByTitleTakesTheFirstFrameShowingIt) {
  auto first = ShownControl();
  auto second = ShownControl();
  CCktDoc* a = first->ownDocument;
  CCktDoc* b = second->ownDocument;
  ASSERT_TRUE(a && b && a != b);
  a->SetTitle("Amplifier");
  b->SetTitle("Amplifier");
  CChildFrame* secondFrame = Hosting().currentFrame;
  ASSERT_EQ(secondFrame, second->GetFrame());
  // Set by hand so that both the frame and the document start on the second control, and a failed
  // search can be seen to leave them alone.
  Context().currentDocument = b;

  App().ActivateDocumentByTitle("amplifier");  // case counts: no frame shows it
  App().ActivateDocumentByTitle("Filter");
  EXPECT_EQ(Hosting().currentFrame, secondFrame);
  EXPECT_EQ(Context().currentDocument, b);

  // Both frames show this title and the second is current, so moving to the first shows that the
  // search order decides, not the current frame.
  App().ActivateDocumentByTitle("Amplifier");
  EXPECT_EQ(Hosting().currentFrame, first->GetFrame());
  EXPECT_EQ(Context().currentDocument, a);
  EXPECT_EQ(GetControlDocument(), a);
  EXPECT_EQ(GetControlCktView(), a->GetCktView());
}

TEST_F(ControlModuleTest, WithoutACurrentFrameThereIsNoControlViewOrDocument) {
  auto ctrl = ShownControl();
  ASSERT_NE(GetControlDocument(), nullptr);
  // The control and its document still exist; clearing the current frame alone makes both lookups
  // return null, since they go through it.
  Hosting().currentFrame = nullptr;
  EXPECT_EQ(GetControlCktView(), nullptr);
  EXPECT_EQ(GetControlDocument(), nullptr);
}

TEST_F(ControlModuleTest, TheFiltersDialogChangesTheFiltersOnlyWithOk) {
  ASSERT_TRUE(App().InitInstance("/opt/zx"));
  App().settings.filterTitle = "TL0*";
  App().settings.filterCategory = "Op Amps";
  App().settings.filterKeyword = "low noise";
  App().settings.filterManufacturer = "Zeta";

  // Queued before the command because the modal dialog blocks until closed; the timer fires inside
  // the dialog's own event loop.
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    // Child widgets are found by object name, which is a number here. The accepted run below shows
    // 2128 feeding the title filter and 2196 the keyword.
    dlg->findChild<QLineEdit*>("2128")->setText("changed");
    dlg->findChild<QComboBox*>("2198")->setEditText("Other");
    dlg->reject();
  });
  App().OnSetInitialFilter();
  EXPECT_EQ(App().settings.filterTitle, "TL0*");
  EXPECT_EQ(App().settings.filterCategory, "Op Amps");
  EXPECT_EQ(App().settings.filterKeyword, "low noise");
  EXPECT_EQ(App().settings.filterManufacturer, "Zeta");

  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->findChild<QLineEdit*>("2128")->setText("LM*");
    // An empty text is a valid entry and clears the filter instead of keeping "low noise".
    dlg->findChild<QLineEdit*>("2196")->setText("");
    dlg->accept();
  });
  App().OnSetInitialFilter();
  EXPECT_EQ(App().settings.filterTitle, "LM*");
  EXPECT_EQ(App().settings.filterKeyword, "");
  EXPECT_EQ(App().settings.filterManufacturer, "Zeta");
  // Not written until the settings are saved.
  EXPECT_EQ(Cskemora_testApp::Profile().GetString("Zantrax4", "FILTER_TITLE", "none"), "none");
}

TEST_F(ControlModuleTest, SelectingADatabaseThatIsNotChosenWritesNothing) {
  ASSERT_TRUE(App().InitInstance("/opt/zx"));
  // Returning nullopt plays the part of a user who cancels, without opening a file dialog.
  CPartsDatabase::Current().SetFileChooser([](const DatabaseFileRequest&) { return std::nullopt; });
  App().SelectDatabase();
  // Also shows that start-up sets the default path in memory without writing it to the profile.
  EXPECT_FALSE(Cskemora_testApp::Profile().Has("Datasource DAO 2001", "fileName"));
  EXPECT_EQ(App().settings.databasePath, "/opt/zx/parts.mdb");
}

}  // namespace
}  // namespace skemora
