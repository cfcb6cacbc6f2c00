// The instrument holder and the value entry frames in the program as shipped: its own start-up
// with the real control library docks the one holder in the instrument panel and works out the
// display scale from the font; the instruments button shows the holder, "Add Meter" adds an
// instrument with its frame, "X" hides the panel; an entry's edit takes the edit shortcuts
// away while it has the focus; the project's collapse and removal of frames reach the holder
// through the application.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFont>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <cmath>
#include <memory>

#include "MainFormUnit.h"
#include "RealControlFixture.h"
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instrument_views/InstrumentFrameBase.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/Smrecorderframe.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {
namespace {

using zantrax::ProjectInstrument;
using zantrax::TInstrumentFrameBase;
using zantrax::TInstrumentHolderForm;

class ShippedHolder : public RealProgram {
 protected:
  zantrax::CCircuitProject* Active() { return workspace().GetActiveProject(); }
  // The holder inside the instrument panel (the forms have no meta-objects of their own).
  TInstrumentHolderForm* Holder() {
    for (QWidget* w : form->PanelInstruments->findChildren<QWidget*>())
      if (auto* holder = dynamic_cast<TInstrumentHolderForm*>(w)) return holder;
    return nullptr;
  }
  zantrax::TFormEmbeddedVis* AnimationForm() {
    for (QWidget* w : form->findChildren<QWidget*>())
      if (auto* vis = dynamic_cast<zantrax::TFormEmbeddedVis*>(w)) return vis;
    return nullptr;
  }
  QAction* AddItem(const char* caption) {
    for (QAction* a : Holder()->PopupMenuAddInstruments->actions())
      if (a->text() == caption) return a;
    return nullptr;
  }
  std::vector<ProjectInstrument*> Instruments() {
    std::vector<ProjectInstrument*> all;
    zantrax::CCircuitProject* p = Active();
    for (int n = 0; p && n < p->m_instruments.Count(); ++n)
      if (auto* i = dynamic_cast<ProjectInstrument*>(p->m_instruments.Get(n))) all.push_back(i);
    return all;
  }
  static TInstrumentFrameBase* FrameOf(const ProjectInstrument* i) {
    return i->m_frame
               ? dynamic_cast<TInstrumentFrameBase*>(static_cast<zantrax::InstrumentFrame*>(i->m_frame))
               : nullptr;
  }
  std::string Shortcut(const char* item) {
    return form->findChild<QAction*>(item)->shortcut().toString().toStdString();
  }
};

TEST_F(ShippedHolder, StartUpDocksTheOneHolderInTheInstrumentPanel) {
  QList<TInstrumentHolderForm*> holders;
  for (QWidget* w : form->findChildren<QWidget*>())
    if (auto* holder = dynamic_cast<TInstrumentHolderForm*>(w)) holders << holder;
  ASSERT_EQ(holders.size(), 1);
  EXPECT_EQ(holders.front(), Holder());
  EXPECT_EQ(holders.front(), form->InstrumentHolder);
  EXPECT_EQ(app().m_instrumentHolder, holders.front());
  // "Show Instruments" is on in new settings: the start-up project shows its panel. The
  // instruments button hides it and shows it again, with the holder's bar above its column.
  EXPECT_TRUE(form->PanelInstruments->isVisible());
  QTest::mouseClick(form->LMDSpeedButtonInstruments, Qt::LeftButton);
  EXPECT_TRUE(form->PanelInstruments->isHidden());
  QTest::mouseClick(form->LMDSpeedButtonInstruments, Qt::LeftButton);
  ASSERT_TRUE(form->PanelInstruments->isVisible());
  TInstrumentHolderForm* holder = Holder();
  EXPECT_TRUE(holder->isVisible());
  EXPECT_TRUE(holder->LMDSpeedButtonAddMeter->isVisible());
  EXPECT_TRUE(holder->LMDSpeedButtonCollapseAll->isVisible());
  EXPECT_TRUE(holder->LMDSpeedButtonExpandAll->isVisible());
  EXPECT_EQ(holder->PanelInstrumentsForm->height(), 0) << "no frames yet";
  EXPECT_GE(form->PanelInstruments->width(), TInstrumentFrameBase::kDesignWidth);

  // "X" runs the instruments button: the panel goes.
  QTest::mouseClick(holder->LMDButtonClose, Qt::LeftButton);
  EXPECT_TRUE(form->PanelInstruments->isHidden());
}

TEST_F(ShippedHolder, AddMeterAddsAVoltmeterWithItsFrameToTheStartUpProject) {
  ASSERT_TRUE(form->PanelInstruments->isVisible());
  ASSERT_NE(Active(), nullptr);
  QAction* voltmeter = AddItem("Voltage Meter");
  ASSERT_NE(voltmeter, nullptr);
  voltmeter->trigger();
  voltmeter->trigger();
  const std::vector<ProjectInstrument*> added = Instruments();
  ASSERT_EQ(added.size(), 2u);
  ASSERT_NE(dynamic_cast<zantrax::TVoltmeterInstrument*>(added[0]), nullptr)
      << "the start-up installs the meter classes";
  for (std::size_t n = 0; n < added.size(); ++n) {
    TInstrumentFrameBase* frame = FrameOf(added[n]);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->objectName().toStdString(), "FrameVoltmeter" + std::to_string(n));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->y(), added[0]->m_normalHeight * static_cast<int>(n))
        << "each at its readout's height below the one before";
    EXPECT_TRUE(Holder()->isAncestorOf(frame));
  }
  // The meter is active while its frame shows in the shown panel.
  auto* meter = dynamic_cast<zantrax::TVoltmeterInstrument*>(added[0]);
  EXPECT_TRUE(meter->IsActive());
  // The application's list holds every frame made.
  EXPECT_EQ(app().InstrumentFrames().size(), 2u);
  // The recorder gets its own frame too, the third of the column.
  AddItem("Transient Signal Recorder")->trigger();
  EXPECT_EQ(Instruments().size(), 3u);
  auto* recorder = dynamic_cast<zantrax::TFrameSmRecorder*>(FrameOf(Instruments().back()));
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->objectName().toStdString(), "SmRec2");
  EXPECT_EQ(app().InstrumentFrames().size(), 3u);
}

TEST_F(ShippedHolder, CollapsingAndRemovingFramesReachTheHolderThroughTheApplication) {
  for (int i = 0; i < 3; ++i) AddItem("Voltage Meter")->trigger();
  std::vector<ProjectInstrument*> meters = Instruments();
  ASSERT_EQ(meters.size(), 3u);
  for (ProjectInstrument* m : meters) ASSERT_EQ(FrameOf(m)->height(), m->m_normalHeight);

  // The project's making of part instruments ends with every frame collapsed.
  Active()->CreateInstrumentsForParts();
  for (ProjectInstrument* m : meters) {
    EXPECT_EQ(FrameOf(m)->height(), m->m_collapsedHeight);
    EXPECT_TRUE(dynamic_cast<zantrax::TInstrument*>(m)->IsCollapsed());
  }

  // A removal the frame asked for takes the frame out of the holder.
  const QString gone = FrameOf(meters[1])->objectName();
  meters[1]->Retain();  // kept here, to look at it afterwards
  meters[1]->m_removeRequested = true;
  Active()->PurgeClosedInstruments();
  EXPECT_EQ(Holder()->findChild<QWidget*>(gone), nullptr);
  EXPECT_EQ(meters[1]->m_frame, nullptr);
  EXPECT_EQ(meters[1]->GetRefCount(), 1) << "neither the project nor the frame holds it";
  meters[1]->Release();
  EXPECT_EQ(Instruments().size(), 2u);
  EXPECT_EQ(app().InstrumentFrames().size(), 2u);
  EXPECT_EQ(FrameOf(meters[2])->y(), FrameOf(meters[0])->height()) << "the column closes up";
}

TEST_F(ShippedHolder, AnEntrysEditTakesTheEditShortcutsAwayWhileItHasTheFocus) {
  QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
  zantrax::TFormEmbeddedVis* vis = AnimationForm();
  ASSERT_NE(vis, nullptr);
  QTest::mouseClick(vis->CheckBoxAuto, Qt::LeftButton, {},
                    QPoint(8, vis->CheckBoxAuto->height() / 2));
  ASSERT_FALSE(vis->InputFrameSamplePeriod->ReadOnly());
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QLineEdit* edit = vis->InputFrameSamplePeriod->LMDEditInputV;
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  for (const char* item : {"MenuItemCut", "MenuItemCopy", "MenuItemPaste", "MenuItemDelete"})
    EXPECT_EQ(Shortcut(item), "") << item;
  // Ctrl+C copies the edit's text: the main window's Copy does not take the key.
  QApplication::clipboard()->clear();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "100");
  form->MdiArea->setFocus();
  EXPECT_FALSE(edit->hasFocus());
  EXPECT_EQ(Shortcut("MenuItemCopy"), "Ctrl+C");
  EXPECT_EQ(Shortcut("MenuItemCut"), "Ctrl+X");
  EXPECT_EQ(Shortcut("MenuItemDelete"), "Del");
}

TEST_F(ShippedHolder, TheQuestionButtonsOfTheAnimationPageShowTheirHelpBesideThem) {
  QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
  zantrax::TFormEmbeddedVis* vis = AnimationForm();
  ASSERT_NE(vis, nullptr);
  QTest::mouseClick(vis->LMDButtonSample, Qt::LeftButton);
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8(zantrax::kSamplePeriodHelp));
}

// The display scale is 1 until the main window is first shown, then the reference control's
// height over 90, which follows the program's font.
class DisplayScale : public RealProgram {
 protected:
  void SetUp() override {}
  void TearDown() override {
    form.reset();
    QApplication::setFont(font);
    zantrax::g_displayScale = 1.0;
    ipc_stop();
  }
  // The scale before and after the first showing of a main window made with the font.
  std::pair<double, double> ScaleWith(const QFont& f) {
    QtApp();
    font = QApplication::font();
    QApplication::setFont(f);
    form = std::make_unique<zantrax::TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                                (TestDir() / "scale.ini").string());
    const double before = zantrax::g_displayScale;
    form->show();
    platform::testing::Messages().Clear();
    return {before, zantrax::g_displayScale};
  }
  QFont font;
};

TEST_F(DisplayScale, ALargerFontGivesALargerScale) {
  QtApp();
  QFont large = QApplication::font();
  large.setPointSizeF(large.pointSizeF() * 1.5);
  zantrax::g_displayScale = 0.5;  // left by an earlier window
  const auto [before, after] = ScaleWith(large);
  EXPECT_DOUBLE_EQ(before, 1.0);
  EXPECT_DOUBLE_EQ(after, form->PanelDisplayScale->height() / 90.0);
  EXPECT_GT(after, 1.3);
  EXPECT_GE(form->PanelInstruments->width(),
            static_cast<int>(std::lround(zantrax::kInstrumentPanelDesignWidth * after)));
  EXPECT_GE(form->PanelInstruments->width(), form->InstrumentHolder->minimumSizeHint().width());
}

}  // namespace
}  // namespace zxtest
