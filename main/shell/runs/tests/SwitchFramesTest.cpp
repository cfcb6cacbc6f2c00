// The switch and toggle frames in the program as it starts, over the RC project in the real
// control: each made by the holder for its instrument, the toggle's choices and title buttons
// changing nothing, and the switch frame's own title buttons.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QPushButton>
#include <string>

#include "EngineCallLog.h"
#include "MeterFramesSupport.h"
#include "zantrax/instrument_views/Switchframe.h"
#include "zantrax/instruments/SourceInstruments.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::InstrumentKind;

class SwitchFrames : public EngineWatched<MeterFramesProgram> {
 protected:
  // The instrument of a part, as the placement of the part makes it, and its frame.
  template <class Frame>
  Frame* ForPart(InstrumentKind kind, const char* part) {
    zantrax::ProjectInstrument* i =
        project->AddInstrumentForPart(kind, part, project->m_schematics.Get(0));
    if (i) i->AttachFrame();
    QApplication::processEvents();
    auto* frame = i && i->m_frame
                      ? dynamic_cast<Frame*>(static_cast<zantrax::InstrumentFrame*>(i->m_frame))
                      : nullptr;
    EXPECT_NE(frame, nullptr) << "the holder made no frame of its class for " << part;
    if (frame) frame->show();
    return frame;
  }
  std::string CircuitText() {
    project->m_schematics.Get(0)->SelectCircuit();
    return std::string(project->m_schematics.Get(0)->Ctl()->GetEdifText());
  }
};

TEST_F(SwitchFrames, TheTogglesChoicesAndTitleButtonsChangeNothing) {
  auto* frame = ForPart<zantrax::TFrameToggle>(InstrumentKind::Toggle, "T1");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->objectName().startsWith("FrameSwitch"));
  EXPECT_EQ(frame->m_states->button(0)->text(), "0");
  EXPECT_EQ(frame->m_states->button(1)->text(), "1");
  const int count = project->m_instruments.Count(), height = frame->height();
  const std::string circuit = CircuitText();
  for (int index : {1, 0, 1}) {
    QTest::mouseClick(frame->m_states->button(index), Qt::LeftButton, {}, QPoint(6, 9));
    EXPECT_EQ(frame->StateIndex(), index) << "the choice shows";
  }
  for (QPushButton* b : {frame->LMDButtonUp, frame->LMDButtonDown, frame->LMDBtnClose}) {
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(frame->height(), height) << b->objectName().toStdString();
  }
  EXPECT_EQ(project->m_instruments.Count(), count) << "the toggle stays";
  EXPECT_FALSE(frame->Instrument()->m_removeRequested);
  EXPECT_EQ(CircuitText(), circuit);
  EXPECT_TRUE(Messages().messages.empty());
  NothingSent();
}

TEST_F(SwitchFrames, ANewSwitchFrameShowsOpenCollapsesAndKeepsItsSwitch) {
  auto* frame = ForPart<zantrax::TFrameSwitch>(InstrumentKind::Switch, "S9");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->objectName().startsWith("FrameSwitch"));
  EXPECT_EQ(frame->StateIndex(), 1) << "Open";
  EXPECT_EQ(frame->m_states->button(0)->text(), "Closed");
  const int count = project->m_instruments.Count(), height = frame->height();
  QTest::mouseClick(frame->LMDButtonUp, Qt::LeftButton);
  EXPECT_LT(frame->height(), height) << "collapsed to its title";
  QTest::mouseClick(frame->LMDButtonDown, Qt::LeftButton);
  EXPECT_EQ(frame->height(), height);
  QTest::mouseClick(frame->LMDBtnClose, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(project->m_instruments.Count(), count) << "its x does nothing";
  // A switch whose part this circuit does not hold: the choice reaches neither part nor engine.
  const std::string circuit = CircuitText();
  QTest::mouseClick(frame->m_states->button(0), Qt::LeftButton, {}, QPoint(6, 9));
  EXPECT_EQ(frame->StateIndex(), 0);
  EXPECT_EQ(CircuitText(), circuit);
  EXPECT_TRUE(Messages().messages.empty());
  NothingSent();
}

}  // namespace
}  // namespace zxtest
