#pragma once
// What the meter frame tests share: the program started with the real control library, the RC
// project (V1, R1, C1 and GND1 between nodes in, out and 0) opened, the frames added from the
// holder's "Add Meter" menu, and the user's ways with their lists, entries, buttons and pages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>

#include "DialogDriving.h"
#include "RealControlFixture.h"
#include "platform/TestSupport.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/MeterFrameBase.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CircuitProject.h"

namespace zxtest {

class MeterFramesProgram : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (HasFatalFailure()) return;
    dir = TestDir() / ("meter_frames_" + TestFileStem());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = dir / "rc_lowpass.cpr";
    std::filesystem::copy_file(platform::testing::DataPath("rc_lowpass.cpr"), file);
    project = OpenProject(file);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(form->PanelInstruments->isVisible()) << "new settings show the instruments";
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    platform::testing::Messages().Clear();
  }

  zantrax::TInstrumentHolderForm* Holder() { return form->InstrumentHolder; }

  // The item of "Add Meter" triggered; the frame of the instrument it added, of its class.
  template <class Frame>
  Frame* Add(const char* caption) {
    const int before = project->m_instruments.Count();
    for (QAction* a : Holder()->PopupMenuAddInstruments->actions())
      if (a->text() == caption) a->trigger();
    QApplication::processEvents();
    if (project->m_instruments.Count() != before + 1) {
      ADD_FAILURE() << caption << " added no instrument";
      return nullptr;
    }
    auto* i = dynamic_cast<zantrax::ProjectInstrument*>(project->m_instruments.Get(before));
    auto* frame = i && i->m_frame
                      ? dynamic_cast<Frame*>(static_cast<zantrax::InstrumentFrame*>(i->m_frame))
                      : nullptr;
    EXPECT_NE(frame, nullptr) << caption << " got no frame of its class";
    if (frame) {
      const auto& frames = app().InstrumentFrames();
      EXPECT_NE(std::find(frames.begin(), frames.end(), frame), frames.end())
          << "the frame is in the application's list";
    }
    return frame;
  }

  // The setup button pressed, and the page shown by a click on its tab.
  static void ShowPage(zantrax::TMeterFrameBase* frame, QWidget* page) {
    if (!frame->SpdBtnSetup->isChecked()) QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
    QTabBar* tabs = frame->PageControl->tabBar();
    const int index = frame->PageControl->indexOf(page);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    ASSERT_EQ(frame->PageControl->currentWidget(), page);
  }

  // A click on the indicator of a radio item or check box, where its caption begins.
  static void ClickItem(QAbstractButton* item) {
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
  }
  // The item reached with the arrow keys from the list's current one.
  static void ChooseWithKeys(QComboBox* box, const QString& item) {
    box->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    // The focus refills the list: the items and the place to go from are its own after that.
    const int index = box->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    const int from = box->currentIndex();
    for (int i = from; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
    for (int i = from; i > index; --i) QTest::keyClick(box, Qt::Key_Up);
    QApplication::processEvents();
  }
  // The text typed over the entry's edit, then Enter.
  static void Enter(zantrax::TInputVFrame1* entry, const QString& text) {
    QLineEdit* edit = entry->LMDEditInputV;
    ASSERT_TRUE(edit->isEnabled());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  std::filesystem::path dir, file;
  zantrax::CCircuitProject* project = nullptr;
};

}  // namespace zxtest
