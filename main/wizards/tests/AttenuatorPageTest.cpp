// The attenuator page in a chooser of its own over a stand-in application: what its Create asks
// of the application's opener, and the bottomed-out message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "platform/TestSupport.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/FakeApp.h"
#include "zantrax/wizards/StepAttnWiz1.h"
#include "zantrax/wizards/WizardForm.h"

namespace zantrax {
namespace {

using platform::testing::Messages;
using testing::FakeApp;

// Made once and never destroyed: QTest's mouse device outlives a static application object.
void QtApp() {
  static QApplication* app = [] {
    // QApplication keeps references to argc and argv for its whole life, so these must be static
    // rather than locals of the lambda.
    static int argc = 1;
    static char name[] = "zantrax_wizards_tests";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// Brings each test to the attenuator page by real clicks through the chooser. The fake application
// is made first and destroyed last, so it is there for as long as the chooser and its page are.
class AttenuatorPage : public ::testing::Test {
 protected:
  void SetUp() override {
    QtApp();
    app = std::make_unique<FakeApp>();
    app->programFolder = "/opt/zx/";
    app->wizardFolder = "/home/user/wizards";
    // Only the tag callback is supplied; the other is empty, which the form checks for before
    // calling.
    chooser = std::make_unique<TFormWizards>(
        WizardsHost{[this](int tag) { tags.push_back(tag); }, {}});
    chooser->show();
    // The form starts with item 1 checked, so item 0 has to be clicked before Next.
    QTest::mouseClick(chooser->ListItem(0), Qt::LeftButton);
    QTest::mouseClick(chooser->LMDButtonNext, Qt::LeftButton);
    page = dynamic_cast<TWizStepAttn*>(chooser->ShownPage());
    // The cast gives null if another page or none was loaded. A fatal failure in SetUp keeps the
    // test body from running with that null pointer.
    ASSERT_NE(page, nullptr);
    Messages().Clear();
  }
  void TearDown() override {
    chooser.reset();
    app.reset();
  }

  std::unique_ptr<FakeApp> app;
  std::unique_ptr<TFormWizards> chooser;
  // Owned by the chooser, so it dangles once TearDown resets it.
  TWizStepAttn* page = nullptr;
  std::vector<int> tags;
};

// The expected path is a plain concatenation of program folder, page folder and file name:
// "/opt/zx/" + "Stepped Attenuators/" + "Ladder 18.scm". Both folders carry their own trailing
// slash because OpenTemplate adds none.
TEST_F(AttenuatorPage, CreateOpensTheTemplateOfItsTypeAndStepsFromTheWizardFolder) {
  QTest::mouseClick(page->TypeLadder, Qt::LeftButton);
  QTest::mouseClick(page->StepItems[2], Qt::LeftButton);
  // Starts as true, so the later EXPECT_FALSE passes only if the opener really ran and saw the
  // flag lowered.
  bool releaseAllowedWhileOpening = true;
  app->openedForm = [&]() -> SchematicForm* {
    releaseAllowedWhileOpening = chooser->ReleaseAllowed;
    // No form means OpenTemplate returns null without looking for a circuit in it.
    return nullptr;
  };
  QTest::mouseClick(page->LMDSpeedButton2, Qt::LeftButton);
  ASSERT_EQ(app->openedFiles.size(), 1u);
  const FakeApp::OpenedFile& opened = app->openedFiles[0];
  EXPECT_EQ(opened.project, nullptr);
  EXPECT_EQ(opened.path, "/opt/zx/Stepped Attenuators/Ladder 18.scm");
  EXPECT_EQ(opened.folder, "/home/user/wizards");
  EXPECT_EQ(opened.secondFolder, "");
  EXPECT_EQ(opened.subFolder, "Stepped Attenuators/");
  EXPECT_TRUE(opened.askDuplicates);
  EXPECT_FALSE(releaseAllowedWhileOpening);
  EXPECT_TRUE(chooser->ReleaseAllowed);
  EXPECT_TRUE(Messages().messages.empty());
  // The single tag comes from the Next click in SetUp; Create reports none.
  EXPECT_EQ(tags, (std::vector<int>{8}));
}

TEST_F(AttenuatorPage, ABottomedOutDesignSaysSoOnceAndStillOpensItsTemplate) {
  QTest::mouseClick(page->TypeLadder, Qt::LeftButton);
  QTest::mouseClick(page->StepItems[3], Qt::LeftButton);
  QTest::mouseClick(page->LMDCheckBox1Pecent, Qt::LeftButton);
  page->TInputVFrameImp->LMDEditInputV->setFocus();
  // Selecting everything makes the typed text replace the old value instead of being inserted into
  // it.
  page->TInputVFrameImp->LMDEditInputV->selectAll();
  QTest::keyClicks(page->TInputVFrameImp->LMDEditInputV, "26.775k");
  QTest::keyClick(page->TInputVFrameImp->LMDEditInputV, Qt::Key_Return);
  // Confirms that Return committed the entry and that the k suffix was read as a factor of 1000,
  // before the design depends on it.
  ASSERT_DOUBLE_EQ(page->TInputVFrameImp->m_value, 26775);
  QTest::mouseClick(page->LMDSpeedButton2, Qt::LeftButton);
  ASSERT_EQ(Messages().messages.size(), 1u) << Messages().Texts().front();
  const platform::Message& said = Messages().Last();
  EXPECT_EQ(said.text, kAttenuatorBottomedOut);
  // Compared with the literal as well as the constant, so an accidental edit of the constant's
  // wording or line breaks fails here.
  EXPECT_EQ(said.text,
            "The attenuator's design has bottomed out: the standard 1% \nresistor values begin at "
            "10 ohms and this attenuator requires \nusing resistor values below 10. \n\nTry "
            "increasing the attenuator's input resistance or decreasing \nthe attenuation per step "
            "or  uncheck the 1% percent resistors \noption.");
  EXPECT_EQ(said.caption, "Error");
  EXPECT_EQ(said.icon, platform::Icon::Error);
  EXPECT_EQ(said.buttons, platform::Buttons::Ok);
  // The message does not cancel Create: the template is still requested, exactly once.
  ASSERT_EQ(app->openedFiles.size(), 1u);
  EXPECT_EQ(app->openedFiles[0].path, "/opt/zx/Stepped Attenuators/Ladder 24.scm");
  EXPECT_TRUE(chooser->ReleaseAllowed);
}

}  // namespace
}  // namespace zantrax
