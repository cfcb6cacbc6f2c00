// The speed bar's "Step Ceiling" and "Update Interval" entries of the real main window, typed
// into with QTest: text that is no number is refused with the entry frames' message and the
// entry keeps its last value, in the window and in the active project.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <string>

#include "EntryNumbers.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"

namespace zxtest {
namespace {

using platform::testing::Messages;

class SpeedBarEntries : public RealProgram {
 protected:
  // The text typed into the entry over what it held, then Enter.
  static void Enter(QLineEdit* entry, const char* text) {
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Delete);
    QTest::keyClicks(entry, text);
    QTest::keyClick(entry, Qt::Key_Return);
    QApplication::processEvents();
  }
  zantrax::CircuitProjectSimIF* SimIF() {
    zantrax::CCircuitProject* project = workspace().GetActiveProject();
    return project ? dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF())
                   : nullptr;
  }
  std::string Tmax() {
    return std::string(SimIF()->GetAnalysis(3)->GetParamByName("tmax")->m_text);
  }
};

struct Refusal {
  const char* text;
  const char* message;
};
const Refusal kRefusals[] = {
    {"abc", zantrax::shell::kEntryNotANumber}, {"1kk", zantrax::shell::kEntryNotANumber},
    {"", zantrax::shell::kEntryNotANumber},    {"1e400", zantrax::shell::kEntryNotANumber},
    {"-5m", zantrax::shell::kEntryNegative},   {"0", zantrax::shell::kEntryZero},
};

TEST_F(SpeedBarEntries, TheStepCeilingRefusesWhatIsNoNumberAndKeepsItsValue) {
  ASSERT_NE(SimIF(), nullptr);
  QLineEdit* entry = form->InputVFrameStep;
  const QString shown = entry->text();
  const double ceiling = app().m_stepCeiling;
  const double projectCeiling = SimIF()->m_stepCeiling;
  const std::string tmax = Tmax();
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(std::string("\"") + r.text + "\"");
    Messages().Clear();
    Enter(entry, r.text);
    ASSERT_EQ(Messages().Texts().size(), 1u);
    EXPECT_EQ(Messages().Texts()[0], r.message);
    EXPECT_EQ(Messages().messages[0].caption, "Error");
    EXPECT_EQ(entry->text(), shown);
    EXPECT_DOUBLE_EQ(app().m_stepCeiling, ceiling);
    EXPECT_DOUBLE_EQ(SimIF()->m_stepCeiling, projectCeiling);
    EXPECT_EQ(Tmax(), tmax);
  }
  Messages().Clear();
  Enter(entry, "2m");
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_DOUBLE_EQ(app().m_stepCeiling, 2e-3);
  EXPECT_DOUBLE_EQ(SimIF()->m_stepCeiling, 2e-3);
  EXPECT_EQ(Tmax(), "2m");
  // Later refusals go back to the value accepted last.
  Enter(entry, "abc");
  EXPECT_EQ(entry->text(), "2m");
  EXPECT_DOUBLE_EQ(app().m_stepCeiling, 2e-3);
  EXPECT_EQ(Tmax(), "2m");
}

TEST_F(SpeedBarEntries, TheUpdateIntervalRefusesWhatIsNoNumberAndKeepsItsValue) {
  QLineEdit* entry = form->TInputVFrameUpdate;
  const QString shown = entry->text();
  ASSERT_EQ(shown, "0.5");
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(std::string("\"") + r.text + "\"");
    Messages().Clear();
    Enter(entry, r.text);
    ASSERT_EQ(Messages().Texts().size(), 1u);
    EXPECT_EQ(Messages().Texts()[0], r.message);
    EXPECT_EQ(entry->text(), shown);
    EXPECT_DOUBLE_EQ(app().m_updateInterval, 0.5);
  }
  Messages().Clear();
  Enter(entry, "2m");
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_DOUBLE_EQ(app().m_updateInterval, 2e-3);
  form->ArmDisplayTimer();
  EXPECT_EQ(form->TimerDisplay->interval(), 2);
  form->TimerDisplay->stop();
}

}  // namespace
}  // namespace zxtest
