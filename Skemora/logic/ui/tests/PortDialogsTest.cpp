// The port forms under offscreen Qt, driven with QTest while the port models' edits run them
// modally through the installed Qt seam: the input and output port forms, the hexadecimal
// form of the toggle and the DIP switch and the keypad's form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "LogicCircuit.h"
#include "PortPartDouble.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktView.h"
#include "skemora/ControlEvents.h"
#include "skemora/InputDeviceModels.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/PortDialogWidgets.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::AddPort;
using testing::LogicCircuit;
using testing::PartOf;
using testing::PortPartDouble;

// Every event the forms fire, in one list, with whether the document's digital state had been
// brought up to date (its abort flag cleared) when it came.
class OrderedEvents final : public ControlEvents {
 public:
  explicit OrderedEvents(CCktDoc& doc) : doc_(doc) {}
  // This and the other empty overrides leave the log untouched, so a test cannot notice when one
  // of them fires.
  void SetCurrentDocument(CCktDoc*) override {}
  CCktDoc* GetCurrentDocument() const override { return nullptr; }
  void FireNotifyNewSchematicTitle(const std::string&) override {}
  void FireIsRunInSession(std::int16_t*) override {}
  void FireNotifyNodeNameChange(const std::string&, const std::string&) override {}
  void FireRequestModelDialog(const std::string&) override {}
  // The entry lists high before low. A small value sits in low with high at 0: 9 on an uninverted
  // port U4 gives "58 U4 0 9 0 3 1", ending in inverted 0, strength 3 and forced 1.
  void FireInsertDigitalPortChange(const std::string& refName, std::int32_t high, std::int32_t low,
                                   std::int16_t inverted, std::int16_t strength,
                                   std::int16_t forced) override {
    Log("58 " + refName + " " + std::to_string(high) + " " + std::to_string(low) + " " +
        std::to_string(inverted) + " " + std::to_string(strength) + " " + std::to_string(forced));
  }
  void FireSetDirtyDigitalSimResDoc() override { Log("44"); }
  void FireChangeDigitalSignalName(const std::string& oldName,
                                   const std::string& newName) override {
    Log("49 " + oldName + " " + newName);
  }
  void FireDigitalUpdateAfterInputChange(const std::string& refName, std::int16_t isNegative,
                                         std::int16_t bits) override {
    Log("56 " + refName + " " + std::to_string(isNegative) + " " + std::to_string(bits));
  }
  void FireSetDigitalSignalProperties(const std::string& refName, std::int16_t nPins,
                                      std::int16_t isNegative) override {
    Log("67 " + refName + " " + std::to_string(nPins) + " " + std::to_string(isNegative));
  }
  // The pending mark goes too, otherwise an abort flag seen before the clearing could put
  // "updated" at the head of the fresh log.
  void Clear() {
    log.clear();
    pendingUpdate_ = false;
  }
  // "updated" stands for the digital state brought up to date since the previous event.
  std::vector<std::string> log;

 private:
  // Remembers whether the abort flag was up at this event and looks again at the next one. If the
  // flag was up at "58" and down by "56", "updated" lands between them. A flag cleared after the
  // last event leaves no entry, because no later event checks it.
  void Log(const std::string& event) {
    if (pendingUpdate_ && !doc_.m_logic.RunAbortFlag) log.push_back("updated");
    log.push_back(event);
    pendingUpdate_ = doc_.m_logic.RunAbortFlag;
  }
  CCktDoc& doc_;
  bool pendingUpdate_ = false;
};

// Replaces the arming of the next run step with a record of the requested mode, so a test can see
// that the run was resumed without anything running.
class RecordingView final : public CCktView {
 public:
  using CCktView::CCktView;
  void ArmLogicStep(int runMode) override { armed.push_back(runMode); }
  std::vector<int> armed;
};

class PortDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    previous_ = SetLogicDialogs(&dialogs_);
    // The document gets a raw pointer to the recorder, so every event the forms fire during a test
    // goes through it.
    c.doc.m_pControl = &events;
    Messages().Clear();
  }
  void TearDown() override {
    SetLogicDialogs(previous_);
    // Members die in reverse order, so the recorder is gone before the document; without this line
    // the document would hold a dangling pointer while it is destroyed.
    c.doc.m_pControl = nullptr;
  }

  // While the next modal form is open: the action on it (as the dialog class asked).
  template <typename Dialog>
  void OnDialog(std::function<void(Dialog&)> action) {
    // Reset on each arming, so that a true value speaks for the latest form and not for an earlier
    // one.
    seen = false;
    // The form does not exist yet at this point. The zero timer fires in the event loop of the
    // form that opens next, so this has to be called before the edit that blocks on it.
    QTimer::singleShot(0, [this, action] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      seen = dialog != nullptr;
      if (!dialog) return;
      caption = dialog->windowTitle().toStdString();
      // Sampled while the form is up; the tests compare it with the speed after closing to prove
      // that the run was paused and then restored.
      runModeWhileOpen = c.doc.m_logicRunSpeed;
      action(*dialog);
    });
  }
  static void Type(QLineEdit* edit, const char* text) {
    edit->selectAll();
    // An empty text sends no keys through keyClicks, so the selected old value would stay; Delete
    // removes it instead.
    if (*text)
      QTest::keyClicks(edit, text);
    else
      QTest::keyClick(edit, Qt::Key_Delete);
  }
  static void Press(QDialogButtonBox* buttons, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(buttons->button(which), Qt::LeftButton);
  }
  // Space toggles a check box and selects a radio button without depending on a click position. On
  // a check box already set it would clear the mark.
  static void Check(QAbstractButton* button) { QTest::keyClick(button, Qt::Key_Space); }

  // Blocks until the form closes and gives back what the model put in its changed argument, so an
  // OnDialog action must be armed beforehand.
  bool Edit(CDigitalModel& model) {
    bool changed = false;
    model.EditProperties(&c.doc, model.GetPart(), changed);
    return changed;
  }

  LogicCircuit c;
  // Takes the document by reference, so it must stay declared after the member that holds it.
  OrderedEvents events{c.doc};
  QtLogicDialogs dialogs_;
  LogicDialogs* previous_ = nullptr;
  bool seen = false;
  std::string caption;
  // Minus one differs from every speed the tests expect, so a form that never opened shows up.
  int runModeWhileOpen = -1;
};

// ---- the input port form -----------------------------------------------------------------

TEST_F(PortDialogs, TheInputPortTakesTheTypedValueClampedToItsBits) {
  struct Case {
    const char* typed;
    bool hexadecimal;
    std::int64_t stored;
    int format;
  };
  int n = 0;
  // Four bits hold at most 15, so 16 is cut to 15. Text that is no number, an empty field and a
  // negative number all give 0, and c read as hexadecimal gives 12. Format 1 is decimal and 2
  // hexadecimal.
  for (const Case& k : {Case{"16", false, 15, 1}, Case{"G", false, 0, 1}, Case{"c", true, 12, 2},
                        Case{"", false, 0, 1}, Case{"-3", false, 0, 1}, Case{"7", false, 7, 1}}) {
    SCOPED_TRACE(k.typed);
    auto* port = AddPort(c, new TInPortModel, "U" + std::to_string(n++), 4);
    // Starting at 5, which no case stores, separates a stored 0 from a value left alone.
    port->portValue = 5;
    std::string shownValue;
    OnDialog<CInputPortDlg>([&](CInputPortDlg& d) {
      shownValue = d.ValueEdit()->text().toStdString();
      // The base is switched before typing, so the letter is entered with hexadecimal already
      // selected.
      if (k.hexadecimal) Check(d.Hexadecimal());
      Type(d.ValueEdit(), k.typed);
      Press(d.Buttons(), QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(Edit(*port));
    // If the form never opened, the captured text and caption mean nothing, so the test stops
    // here.
    ASSERT_TRUE(seen);
    EXPECT_EQ(caption, "Input port properties");
    EXPECT_EQ(shownValue, "5");
    EXPECT_EQ(port->portValue, k.stored);
    EXPECT_EQ(port->format, k.format);
    EXPECT_TRUE(c.doc.IsModified());
  }
  // Clamping and unreadable values are handled silently on this form; the bit count is different,
  // as a later test shows.
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PortDialogs, AnAssertLowPortShowsItsDecimalValueComplemented) {
  struct Case {
    const char* typed;  // null: OK without a change
    std::int64_t stored;
  };
  int n = 0;
  // With four bits the form shows 15 minus the stored value: 3 appears as 12. On OK the typed
  // number is turned back the same way, so 1 stores 14, 15 stores 0 and an untouched 12 stores 3
  // again.
  for (const Case& k : {Case{nullptr, 3}, Case{"1", 14}, Case{"15", 0}}) {
    SCOPED_TRACE(k.typed ? k.typed : "unchanged");
    auto* port = AddPort(c, new TInPortModel, "L" + std::to_string(n++), 4);
    port->isNegative = 1;
    port->portValue = 3;
    std::string shownValue;
    bool lowChecked = false;
    OnDialog<CInputPortDlg>([&](CInputPortDlg& d) {
      shownValue = d.ValueEdit()->text().toStdString();
      lowChecked = d.AssertLow()->isChecked() && d.Decimal()->isChecked();
      if (k.typed) Type(d.ValueEdit(), k.typed);
      Press(d.Buttons(), QDialogButtonBox::Ok);
    });
    events.Clear();
    Edit(*port);
    ASSERT_TRUE(seen);
    EXPECT_EQ(shownValue, "12");
    EXPECT_TRUE(lowChecked);
    EXPECT_EQ(port->portValue, k.stored);
    // Nothing changed, nothing reported.
    if (!k.typed) {
      EXPECT_TRUE(events.log.empty());
    }
  }
}

TEST_F(PortDialogs, AChangedValueIsReportedThenSettledThenAnnounced) {
  auto* port = AddPort(c, new TInPortModel, "U4", 4);
  port->portValue = 0;
  // Raised beforehand so that the recorder can see it being cleared between the two events.
  c.doc.m_logic.RunAbortFlag = true;
  OnDialog<CInputPortDlg>([](CInputPortDlg& d) {
    Type(d.ValueEdit(), "9");
    Press(d.Buttons(), QDialogButtonBox::Ok);
  });
  Edit(*port);
  ASSERT_TRUE(seen);
  // The order is the point: the host hears of the new value, the digital state is brought up to
  // date, and only then comes the update event with 4 bits.
  EXPECT_EQ(events.log, (std::vector<std::string>{"58 U4 0 9 0 3 1", "updated", "56 U4 0 4"}));
  EXPECT_EQ(testing::CurrentLevels(*port), (std::vector<std::int32_t>{1, 0, 0, 1}));
  EXPECT_EQ(PartOf(*port)->refreshes, 1);
}

TEST_F(PortDialogs, TheBitCountResizesThePartAndANonNumberKeepsTheFormOpen) {
  PortPartDouble* part = nullptr;
  auto* port = AddPort(c, new TInPortModel, "U4", 4, &part);
  port->portValue = 3;
  bool stillOpen = false;
  OnDialog<CInputPortDlg>([&](CInputPortDlg& d) {
    // The first OK is refused with a message and the form remains open, so the same action can
    // correct the field and press OK again.
    Type(d.BitsEdit(), "x");
    Press(d.Buttons(), QDialogButtonBox::Ok);
    stillOpen = d.isVisible();
    Type(d.BitsEdit(), "6");
    Press(d.Buttons(), QDialogButtonBox::Ok);
  });
  events.Clear();
  EXPECT_TRUE(Edit(*port));
  ASSERT_TRUE(seen);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{std::string(kUnsignedNumberMessage)});
  // A single entry shows that the refused OK did not resize the part.
  EXPECT_EQ(part->resized, std::vector<int>{6});
  EXPECT_EQ(port->GetPortPinCount(), 6);
  EXPECT_EQ(port->portValue, 3);
  EXPECT_EQ(events.log.back(), "56 U4 0 6");

  // Above 63 bits the port takes 63, 0 bits is 1.
  for (const auto& [typed, bits] : {std::pair{"99", 63}, std::pair{"0", 1}}) {
    SCOPED_TRACE(typed);
    // The init capture is needed because C++17 does not let a lambda capture a structured binding
    // directly.
    OnDialog<CInputPortDlg>([typed = typed](CInputPortDlg& d) {
      Type(d.BitsEdit(), typed);
      Press(d.Buttons(), QDialogButtonBox::Ok);
    });
    Edit(*port);
    EXPECT_EQ(port->GetPortPinCount(), bits);
  }
}

TEST_F(PortDialogs, TheRunPausesForTheFormAndComesBackWithItsTimer) {
  RecordingView view(&c.doc);
  c.doc.AddView(&view);
  auto* port = AddPort(c, new TInPortModel, "U4", 4);
  port->portValue = 1;
  c.doc.m_logicRunSpeed = 1;
  OnDialog<CInputPortDlg>([](CInputPortDlg& d) {
    Type(d.NameEdit(), "OUT");
    Press(d.Buttons(), QDialogButtonBox::Ok);
  });
  Edit(*port);
  ASSERT_TRUE(seen);
  // Speed 0 while the form is open means paused. Afterwards the old speed must be back and the
  // view armed exactly once with it, otherwise the run would stay stopped.
  EXPECT_EQ(runModeWhileOpen, 0);
  EXPECT_EQ(c.doc.m_logicRunSpeed, 1);
  EXPECT_EQ(view.armed, std::vector<int>{1});
  EXPECT_EQ(port->GetPart()->GetRefName(), "OUT");
  // Value and bits were not touched, so the rename is the only event.
  EXPECT_EQ(events.log, std::vector<std::string>{"49 U4 OUT"});

  // Only the letter case changed: no rename reaches the host.
  events.Clear();
  OnDialog<CInputPortDlg>([](CInputPortDlg& d) {
    Type(d.NameEdit(), "out");
    Press(d.Buttons(), QDialogButtonBox::Ok);
  });
  Edit(*port);
  EXPECT_EQ(port->GetPart()->GetRefName(), "out");
  EXPECT_TRUE(events.log.empty());
  // The view is a local object and must leave the document before it goes out of scope.
  c.doc.RemoveView(&view);
}

TEST_F(PortDialogs, UseFullPictureShowsOnlyWhenOffered) {
  for (const bool offered : {false, true}) {
    SCOPED_TRACE(offered);
    PortPartDouble* part = nullptr;
    auto* port = AddPort(c, new TInPortModel, offered ? "F1" : "F0", 2, &part);
    part->offerFullPicture = offered;
    // Starts as the opposite of the expected answer, so an action that never ran cannot pass.
    bool visible = !offered;
    OnDialog<CInputPortDlg>([&](CInputPortDlg& d) {
      visible = d.FullPicture()->isVisible();
      if (offered) Check(d.FullPicture());
      Press(d.Buttons(), QDialogButtonBox::Ok);
    });
    Edit(*port);
    ASSERT_TRUE(seen);
    EXPECT_EQ(visible, offered);
    EXPECT_EQ(part->fullPicture, offered);
  }
}

TEST_F(PortDialogs, AValueTypedIntoTheFormDrivesAGateThatAnOutputPortReads) {
  auto* in = AddPort(c, new TInPortModel, "IN", 4);
  CDigitalModel* gate = c.Gate(72, "U1", 100);
  PortPartDouble* outPart = nullptr;
  auto* out = AddPort(c, new TOutPortModel, "OUT", 1, &outPart);
  const char* inputs[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) c.Join({in->GetLogicPin(i), LogicCircuit::Pin(gate, inputs[i])});
  c.Join({LogicCircuit::Pin(gate, "Y"), out->GetLogicPin(0)});
  // Reset and one step settle the circuit before the first edit.
  c.doc.ResetDigitalSimulation(1);
  c.doc.AdvanceTime();
  // The gate answers 1 only when all four inputs are high: 9 is 1001 and leaves two of them low,
  // while 15 is 1111.
  for (const auto& [typed, reads] : {std::pair{"9", 0}, std::pair{"15", 1}}) {
    SCOPED_TRACE(typed);
    OnDialog<CInputPortDlg>([typed = typed](CInputPortDlg& d) {
      Type(d.ValueEdit(), typed);
      Press(d.Buttons(), QDialogButtonBox::Ok);
    });
    Edit(*in);
    ASSERT_TRUE(seen);
    // The edit changes only the inputs; another step is needed before the output port has read the
    // gate's new level.
    c.doc.AdvanceTime();
    EXPECT_EQ(out->readValue, reads);
    EXPECT_EQ(outPart->boxTexts.back(), std::to_string(reads));
  }
}

// ---- the output port form ----------------------------------------------------------------

TEST_F(PortDialogs, TheOutputFormatOpensByTheKindOfPort) {
  struct Case {
    bool bidirectional;
    int format;
    bool hexadecimal;
  };
  int n = 0;
  // Format 3 is the case that depends on the kind of port: an output port opens as decimal, a
  // bidirectional one as hexadecimal. Formats 1 and 2 mean decimal and hexadecimal for both.
  for (const Case& k :
       {Case{false, 3, false}, Case{true, 3, true}, Case{false, 2, true}, Case{true, 1, false}}) {
    SCOPED_TRACE(std::to_string(k.bidirectional) + " " + std::to_string(k.format));
    // The two branches create different classes, so both are cast to the common base to give the
    // conditional one type.
    TPortModel* port = k.bidirectional ? static_cast<TPortModel*>(new TBiDirectModel)
                                       : static_cast<TPortModel*>(new TOutPortModel);
    AddPort(c, port, "O" + std::to_string(n++), 2);
    // Makes the bidirectional port act as an output, so that the output form opens for it.
    port->isInput = 0;
    port->format = k.format;
    bool hex = !k.hexadecimal;
    OnDialog<COutputPortDlg>([&](COutputPortDlg& d) {
      hex = d.Hexadecimal()->isChecked() && !d.Decimal()->isChecked();
      EXPECT_FALSE(d.FullPicture()->isVisible());
      Press(d.Buttons(), QDialogButtonBox::Ok);
    });
    Edit(*port);
    ASSERT_TRUE(seen);
    EXPECT_EQ(caption, "Output port properties");
    EXPECT_EQ(hex, k.hexadecimal);
    // OK writes back the shown base, so a stored 3 becomes 1 or 2.
    EXPECT_EQ(port->format, k.hexadecimal ? 2 : 1);
  }
}

TEST_F(PortDialogs, OkOnTheOutputFormMarksTheResultsAndReportsTheAssertLevel) {
  PortPartDouble* part = nullptr;
  auto* port = AddPort(c, new TOutPortModel, "Q1", 3, &part);
  OnDialog<COutputPortDlg>([](COutputPortDlg& d) {
    Check(d.AssertLow());
    Press(d.Buttons(), QDialogButtonBox::Ok);
  });
  Edit(*port);
  ASSERT_TRUE(seen);
  // The results are marked first, then the port reports its 3 pins and the assert level 1.
  EXPECT_EQ(events.log, (std::vector<std::string>{"44", "67 Q1 3 1"}));
  EXPECT_EQ(port->isNegative, 1);
  EXPECT_EQ(part->negativeMarks, std::vector<bool>{true});
  EXPECT_TRUE(c.doc.IsModified());
}

TEST_F(PortDialogs, CancelLeavesTheOutputPortAndResumesTheRun) {
  RecordingView view(&c.doc);
  c.doc.AddView(&view);
  auto* port = AddPort(c, new TOutPortModel, "Q1", 3);
  port->format = 2;
  c.doc.m_logicRunSpeed = 2;
  OnDialog<COutputPortDlg>([](COutputPortDlg& d) {
    // Three fields are changed before Cancel, so the checks below would catch any of them written
    // straight to the port.
    Check(d.AssertLow());
    Check(d.Decimal());
    Type(d.NameEdit(), "Q2");
    Press(d.Buttons(), QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(Edit(*port));
  ASSERT_TRUE(seen);
  EXPECT_EQ(runModeWhileOpen, 0);
  EXPECT_EQ(port->isNegative, 0);
  EXPECT_EQ(port->format, 2);
  EXPECT_EQ(port->GetPart()->GetRefName(), "Q1");
  EXPECT_TRUE(events.log.empty());
  // The run must come back on Cancel as it does on OK, at the speed it had before.
  EXPECT_EQ(c.doc.m_logicRunSpeed, 2);
  EXPECT_EQ(view.armed, std::vector<int>{2});
  c.doc.RemoveView(&view);
}

// ---- the input devices' forms ------------------------------------------------------------

TEST_F(PortDialogs, AnInputDeviceTakesAHexadecimalValueUpToItsLimit) {
  struct Case {
    const char* kind;
    const char* typed;
    std::int64_t stored;
    const char* message;
  };
  int n = 0;
  // Typed text is read as hexadecimal: 1ff is 511 and is cut to 255, and 10 on the keypad is 16
  // and is cut to 15. Only a value above the limit brings a message; unreadable text quietly
  // becomes 0.
  for (const Case& k :
       {Case{"dip", "1ff", 255, "Max value is 255 (FF)"}, Case{"dip", "zz", 0, ""},
        Case{"keypad", "a", 10, ""}, Case{"keypad", "10", 15, "Max value is 15 (F)"},
        Case{"toggle", "2", 1, "Max value is 1"}, Case{"toggle", "1", 1, ""}}) {
    SCOPED_TRACE(std::string(k.kind) + " " + k.typed);
    Messages().Clear();
    const std::string kind = k.kind;
    const std::string name = "S" + std::to_string(n++);
    TPortModel* model = nullptr;
    if (kind == "dip") model = AddPort(c, new TDIP8Model, name, 8);
    if (kind == "keypad") model = AddPort(c, new TKeypadModel, name, 4);
    if (kind == "toggle") model = AddPort(c, new TToggleModel, name, 1);
    model->portValue = 0;
    std::string shown;
    // Both flags start at the failing value, so an action that did not run is caught.
    bool hexLabel = false, holdVisible = true;
    if (kind == "keypad") {
      OnDialog<CKeypadDlg>([&](CKeypadDlg& d) {
        shown = d.ValueEdit()->text().toStdString();
        holdVisible = d.HoldTimeEdit()->isVisible() || d.HoldTimeEdit()->isEnabled();
        Type(d.ValueEdit(), k.typed);
        Press(d.Buttons(), QDialogButtonBox::Ok);
      });
    } else {
      OnDialog<CHexPortDlg>([&](CHexPortDlg& d) {
        shown = d.ValueEdit()->text().toStdString();
        // The label is searched by its text and has to be visible as well, since a hidden one
        // would not tell the user the base.
        for (const QLabel* label : d.findChildren<QLabel*>())
          hexLabel = hexLabel || (label->text() == "(Hexadecimal)" && label->isVisible());
        Type(d.ValueEdit(), k.typed);
        Press(d.Buttons(), QDialogButtonBox::Ok);
      });
    }
    Edit(*model);
    ASSERT_TRUE(seen);
    EXPECT_EQ(shown, "0");
    if (kind == "keypad") {
      EXPECT_EQ(caption, "Keypad with hold");
      EXPECT_FALSE(holdVisible);
    } else {
      EXPECT_EQ(caption, "Input port properties");
      EXPECT_TRUE(hexLabel);
    }
    EXPECT_EQ(model->portValue, k.stored);
    // An empty message string stands for no message at all, so the expected list is then empty.
    EXPECT_EQ(Messages().Texts(),
              *k.message ? std::vector<std::string>{k.message} : std::vector<std::string>{});
  }
}

TEST_F(PortDialogs, AnInputDevicesChangedValueIsReportedAndSettled) {
  auto* dip = AddPort(c, new TDIP8Model, "SW1", 8);
  dip->portValue = 0;
  dip->isNegative = 1;
  c.doc.m_logic.RunAbortFlag = true;
  OnDialog<CHexPortDlg>([](CHexPortDlg& d) {
    Type(d.ValueEdit(), "a5");
    Press(d.Buttons(), QDialogButtonBox::Ok);
  });
  Edit(*dip);
  ASSERT_TRUE(seen);
  // Hexadecimal a5 is 165 and is reported as stored, with the inversion only as the 1 after it. No
  // "updated" appears because the state settles after the last event, so the flag is checked
  // directly below.
  EXPECT_EQ(events.log, (std::vector<std::string>{"44", "58 SW1 0 165 1 3 1"}));
  EXPECT_FALSE(c.doc.m_logic.RunAbortFlag);
  // The levels spell the bits of the stored value, 10100101; the assert-low setting does not flip
  // them.
  EXPECT_EQ(testing::CurrentLevels(*dip), (std::vector<std::int32_t>{1, 0, 1, 0, 0, 1, 0, 1}));

  // The same value again reports nothing but the results' mark.
  events.Clear();
  OnDialog<CHexPortDlg>([](CHexPortDlg& d) { Press(d.Buttons(), QDialogButtonBox::Ok); });
  Edit(*dip);
  // Unlike the input port form, OK without a change still marks the results here.
  EXPECT_EQ(events.log, std::vector<std::string>{"44"});
}

TEST_F(PortDialogs, ATogglePausesTheRunAndARenameInCaseOnlyFiresNothing) {
  RecordingView view(&c.doc);
  c.doc.AddView(&view);
  auto* toggle = AddPort(c, new TToggleModel, "T1", 1);
  toggle->portValue = 0;
  c.doc.m_logicRunSpeed = 1;
  OnDialog<CHexPortDlg>([](CHexPortDlg& d) {
    Type(d.NameEdit(), "t1");
    Press(d.Buttons(), QDialogButtonBox::Ok);
  });
  Edit(*toggle);
  ASSERT_TRUE(seen);
  EXPECT_EQ(runModeWhileOpen, 0);
  EXPECT_EQ(toggle->GetPart()->GetRefName(), "t1");
  // The new spelling is stored, but a difference in case alone does not count as a rename for the
  // host.
  EXPECT_EQ(events.log, std::vector<std::string>{"44"});
  EXPECT_EQ(view.armed, std::vector<int>{1});

  events.Clear();
  OnDialog<CHexPortDlg>([](CHexPortDlg& d) {
    Type(d.NameEdit(), "T2");
    Press(d.Buttons(), QDialogButtonBox::Ok);
  });
  Edit(*toggle);
  // The old name comes out as t1, which shows that the silent change of case had really taken
  // hold.
  EXPECT_EQ(events.log, (std::vector<std::string>{"44", "49 t1 T2"}));
  c.doc.RemoveView(&view);
}

}  // namespace
}  // namespace skemora
