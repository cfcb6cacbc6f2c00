// The Options command over its record: what it loads from the document and the control, what
// OK stores and what follows, and the conversions of the grid, margins and current convention.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/DocumentCommands.h"
#include "skemora/DocumentContext.h"
#include "skemora/EditOptions.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using testing::RecordingControlEvents;

// Checks the text conversions behind the Options sheet first, then the whole command with doubles
// for its hooks. In a command run the load hook hands over the control's record, the document's
// own values are laid over it, and the sheet double notes what it is shown before editing it. On
// OK the edited record goes to the store hook together with the unedited one, and into the
// document; on cancel neither happens. The counters tell how often each hook ran.
TEST(EditOptionsTest, GridResolutionsAndPitches) {
  struct Case {
    const char* text;
    int pitch;
  };
  // The pitch is 96 divided by the resolution, so "3" gives 32. Blanks around the digit are
  // accepted, while zero, letters and empty text give 0.
  for (const Case& c : {Case{"1", 96}, Case{"2", 48}, Case{"3", 32}, Case{"4", 24}, Case{" 3 ", 32},
                        Case{"0", 0}, Case{"x", 0}, Case{"", 0}})
    EXPECT_EQ(GridPitchOfResolution(c.text), c.pitch) << c.text;
  // A pitch that matches none of the four resolutions, such as 4, reads back as "1".
  for (const Case& c : {Case{"1", 96}, Case{"2", 48}, Case{"3", 32}, Case{"4", 24}, Case{"1", 4}})
    EXPECT_EQ(GridResolutionOfPitch(c.pitch), c.text) << c.pitch;
}

TEST(EditOptionsTest, MarginsAreHundredthsCutTowardZeroAfterRounding) {
  struct Case {
    const char* text;
    int hundredths;
  };
  // Binary fractions make the rounding necessary: 0.29 times 100 comes out just under 29, and
  // cutting alone would give 28. 0.755 is truly 75.5 hundredths and is cut to 75, and -0.755 to
  // -75, not -76. Text after a number is ignored, and text without one counts as 0.
  for (const Case& c : {Case{"0.755", 75}, Case{"0.29", 29}, Case{"0.57", 57}, Case{"1", 100},
                        Case{"abc", 0}, Case{"", 0}, Case{"-0.755", -75}, Case{"2.5x", 250}})
    EXPECT_EQ(MarginHundredths(c.text), c.hundredths) << c.text;
  EXPECT_EQ(MarginText(75), "0.75");
  EXPECT_EQ(MarginText(50), "0.50");
  EXPECT_EQ(MarginText(0), "0.00");
}

TEST(EditOptionsTest, TheCurrentConventionIgnoresCaseAndIsStoredInOneSpelling) {
  EXPECT_EQ(CurrentConventionIndex("electron"), 1);
  EXPECT_EQ(CurrentConventionIndex("ELECTRON"), 1);
  EXPECT_EQ(CurrentConventionIndex("Conventional"), 0);
  // The whole word has to match; anything else falls back to index 0, as the out-of-range index -1
  // does for the text below.
  EXPECT_EQ(CurrentConventionIndex("electrons"), 0);
  EXPECT_STREQ(CurrentConventionText(1), "Electron");
  EXPECT_STREQ(CurrentConventionText(0), "Conventional");
  EXPECT_STREQ(CurrentConventionText(-1), "Conventional");
}

// The command with its hooks as doubles: the control's settings are a record of their own and
// the sheet a function the test gives.
class EditOptionsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const platform::Settings empty(platform::testing::TempDir() + "/empty.ini");
    DocContext().settings = LoadControlSettings(empty);
    doc_.reset(CCktDoc::CreateObject());
    doc_->m_pControl = &events_;
    DocumentContext& c = DocContext();
    // The whole record is replaced here, so whatever differs from control_ in the sheet came from
    // the document.
    c.loadOptionSettings = [this](OptionsRecord& r) {
      r = control_;
      ++loads_;
    };
    // The second argument is the record as it stood before the sheet's edits, which lets a test
    // see what the user changed.
    c.storeOptionSettings = [this](const OptionsRecord& r, const OptionsRecord& before) {
      stored_ = r;
      before_ = before;
      ++stores_;
    };
    c.saveSettings = [this] { ++saves_; };
  }
  // Detaches the recorder so that the document does not keep a pointer to it while the fixture is
  // taken down.
  void TearDown() override { doc_->m_pControl = nullptr; }

  // Runs the command with a sheet that edits the record and answers ok.
  bool Run(std::function<void(OptionsRecord&)> edit, bool ok) {
    // The sheet captures Run's arguments by reference, so it is valid only during this call; each
    // Run installs a new one.
    DocContext().optionsSheet = [&](CCktDoc&, OptionsRecord& r) {
      // Copied before the edit, so shown_ holds what the command loaded and not what the test
      // changed.
      shown_ = r;
      edit(r);
      return ok;
    };
    // The result is the command's, not the sheet's answer: it is true after a cancel as well.
    return RunDocumentCommand(*doc_, kIdEditOptions);
  }

  RecordingControlEvents events_;
  std::unique_ptr<CCktDoc> doc_;
  OptionsRecord control_, shown_, stored_, before_;
  int loads_ = 0, stores_ = 0, saves_ = 0;
};

TEST_F(EditOptionsCommandTest, TheDocumentsCopiesTakeThePlaceOfTheControlsValues) {
  // Control and document get different values wherever both are set, so each check below reveals
  // which of them won.
  control_.Flag(OptionsFlag::ShowGrid) = 0;
  control_.Flag(OptionsFlag::DrawEllipses) = 1;
  control_.pageMargins = {"0.10", "0.20", "0.30", "0.40"};
  control_.Font(OptionsFontKind::NodeName).font.SetFaceName("Courier");
  control_.printScale = 300;
  doc_->showGrid = 1;
  doc_->m_printTop = 99;
  doc_->m_printScale = 150;
  doc_->m_segmentColor = 0x123456;
  doc_->m_fonts.value.font.SetFaceName("Times");
  doc_->gridSpacing = 0;
  doc_->m_nSymbolClass = 2;

  ASSERT_TRUE(Run([](OptionsRecord&) {}, false));
  EXPECT_EQ(shown_.Flag(OptionsFlag::ShowGrid), 1);
  EXPECT_EQ(shown_.Flag(OptionsFlag::DrawEllipses), 1);
  // The margins are the control's though the document keeps them too.
  EXPECT_EQ(shown_.pageMargins[0], "0.10");
  EXPECT_EQ(shown_.printScale, 150);
  EXPECT_EQ(shown_.Colour(OptionsColour::Segment), 0x123456u);
  EXPECT_EQ(shown_.Font(OptionsFontKind::Value).font.faceName, "Times");
  // The size is not taken from the document: -1 stands for no font chosen, and OK then leaves the
  // document's sizes alone.
  EXPECT_EQ(shown_.Font(OptionsFontKind::Value).pointSize, -1);
  EXPECT_EQ(shown_.Font(OptionsFontKind::NodeName).font.faceName, "Courier");
  // The document's pitch of 0 fits no resolution and is shown as "1".
  EXPECT_EQ(shown_.gridResolution, "1");
  EXPECT_EQ(shown_.symbolStandard, 2);

  // Cancel: nothing stored, nothing saved, nothing told, the pitch still 0.
  EXPECT_EQ(stores_, 0);
  EXPECT_EQ(saves_, 0);
  EXPECT_EQ(events_.dirtyMenus, 0);
  EXPECT_FALSE(doc_->m_bModified);
  EXPECT_EQ(doc_->gridSpacing, 0);
}

TEST_F(EditOptionsCommandTest, EveryOkStoresMarksModifiedTellsTheHostOnceAndSaves) {
  doc_->gridSpacing = 0;
  doc_->m_fonts.value.pointSize = 90;
  doc_->m_fonts.powerPointSize = 80;
  ASSERT_TRUE(Run([](OptionsRecord&) {}, true));
  EXPECT_EQ(stores_, 1);
  EXPECT_EQ(saves_, 1);
  EXPECT_EQ(events_.dirtyMenus, 1);
  EXPECT_TRUE(doc_->m_bModified);
  // Even an untouched sheet writes its values back: pitch 0 was shown as "1", and "1" is stored as
  // 96.
  EXPECT_EQ(doc_->gridSpacing, 96);
  // No font chosen: the sizes stay.
  EXPECT_EQ(doc_->m_fonts.value.pointSize, 90);
  EXPECT_EQ(doc_->m_fonts.powerPointSize, 80);
  // Nothing was edited, so both records handed to the store hook must be equal.
  EXPECT_EQ(before_, stored_);
}

TEST_F(EditOptionsCommandTest, OkStoresTheRecordIntoTheDocument) {
  ASSERT_TRUE(Run(
      [](OptionsRecord& r) {
        r.gridResolution = "3";
        // The order is top, left, bottom, right, and each text goes through the hundredths
        // conversion. "abc" is not refused but stored as a margin of 0.
        r.pageMargins = {"0.755", "0.29", "abc", "1"};
        r.printScale = 250;
        r.snapToGrid = 0;
        r.gravityPixels = 9;
        r.netlistInLog = 1;
        r.logicLevels = 1;
        r.symbolStandard = 1;
        r.Flag(OptionsFlag::ShowTitles) = 0;
        r.Flag(OptionsFlag::ShowPadNames) = 1;
        r.Flag(OptionsFlag::ShowPinVertex) = 0;
        r.Flag(OptionsFlag::ColorWires) = 0;
        r.Flag(OptionsFlag::UseXForNoModelPins) = 0;
        r.Flag(OptionsFlag::ShowBorder) = 0;
        r.Colour(OptionsColour::LogicConflict) = 0x0000FF;
        r.Font(OptionsFontKind::Value).pointSize = 140;
        r.Font(OptionsFontKind::Value).font.SetFaceName("Times");
        r.Font(OptionsFontKind::Value).color = 0x00FF00;
        r.Font(OptionsFontKind::BranchCurrent).pointSize = 110;
      },
      true));
  EXPECT_EQ(doc_->gridSpacing, 32);
  EXPECT_EQ(doc_->m_printTop, 75);
  EXPECT_EQ(doc_->m_printLeft, 29);
  EXPECT_EQ(doc_->m_printBottom, 0);
  EXPECT_EQ(doc_->m_printRight, 100);
  EXPECT_EQ(doc_->m_printScale, 250);
  EXPECT_FALSE(doc_->snapToGrid);
  EXPECT_EQ(doc_->gravityPixels, 9);
  EXPECT_EQ(doc_->m_bNetlistInLog, 1);
  EXPECT_EQ(doc_->m_nUseHL, 1);
  EXPECT_EQ(doc_->m_nSymbolClass, 1);
  EXPECT_EQ(doc_->showTitles, 0);
  EXPECT_EQ(doc_->showPadNames, 1);
  EXPECT_EQ(doc_->showPinVertex, 0);
  EXPECT_EQ(doc_->m_bColorWires, 0);
  EXPECT_EQ(doc_->m_use_x_for_noModelPins, 0);
  EXPECT_EQ(doc_->showBorder, 0);
  EXPECT_EQ(doc_->m_otherLogicColor, 0x0000FFu);
  EXPECT_EQ(doc_->m_fonts.value.pointSize, 140);
  EXPECT_EQ(doc_->m_fonts.value.font.faceName, "Times");
  // The font's colour is kept in a field of its own, apart from the face and size in m_fonts.
  EXPECT_EQ(doc_->m_valueColor, 0x00FF00u);
  EXPECT_EQ(doc_->m_fonts.branchCurrentPointSize, 110);
}

TEST_F(EditOptionsCommandTest, NodeNamesChangeOnlyWhenTheirSwitchChanged) {
  ASSERT_TRUE(Run([](OptionsRecord& r) { r.Flag(OptionsFlag::ShowNodeNames) = 1; }, true));
  EXPECT_EQ(doc_->showNodeNos, 1);
  EXPECT_EQ(before_.Flag(OptionsFlag::ShowNodeNames), 0);
  // The second run goes the other way on the same document, so switching off is tested from a
  // state where the names were on.
  ASSERT_TRUE(Run([](OptionsRecord& r) { r.Flag(OptionsFlag::ShowNodeNames) = 0; }, true));
  EXPECT_EQ(doc_->showNodeNos, 0);
}

TEST_F(EditOptionsCommandTest, WithoutASheetTheCommandDoesNothing) {
  // The context is shared between tests, so a sheet left by an earlier Run has to be removed
  // explicitly.
  DocContext().optionsSheet = nullptr;
  // The command still counts as handled, yet it stops before loading anything, as the zero load
  // count shows.
  EXPECT_TRUE(RunDocumentCommand(*doc_, kIdEditOptions));
  EXPECT_EQ(loads_, 0);
  EXPECT_FALSE(doc_->m_bModified);
  EXPECT_EQ(events_.dirtyMenus, 0);
}

}  // namespace
}  // namespace skemora
