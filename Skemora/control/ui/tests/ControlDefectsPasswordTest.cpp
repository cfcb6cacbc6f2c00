// The circuit password and the device defects as the control's library installs their forms,
// met through the control created by its ProgID: the Password command and Edit Device Defects
// through their mirrors, the forms answered as a user would; the circuit text, the modified
// flag and the forms opened again show what was kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HostedControlSupport.h"
#include "NandGateCircuit.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorDialogs.h"
#include "skemora/CBehPin.h"
#include "skemora/CPart.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::DrawnCircuit;
using testing::GateCircuitText;
using testing::HostedLibraryTest;
using testing::ProgIdControl;

// Answers the modal windows as they come up, step by step: each step acts on the next window
// not seen before, whatever its title; every window's title is recorded. A window that comes
// after the last step is rejected, so that a form the test did not expect never hangs it.
class ModalScript {
 public:
  using Step = std::function<void(QWidget&)>;
  // The steps are copied into a deque and looked for by polling. A modal form keeps the code that
  // opened it waiting, so only a timer, served by the form's own event loop, can get at it. The
  // script must therefore exist before the command under test is called.
  explicit ModalScript(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  std::vector<std::string> seen;

 private:
  // One tick handles at most one new window: it is remembered, its title recorded, and then one
  // step is spent on it. With no modal window up the tick does nothing, so time passing between
  // two forms costs no step.
  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    // A form stays up for many ticks; without this check the second tick would spend the next step
    // on the same form. A QPointer turns null when its window is destroyed, so a later window
    // allocated at the same address still counts as new.
    for (const QPointer<QWidget>& window : windows_)
      if (window == modal) return;
    windows_.emplace_back(modal);
    seen.push_back(modal->windowTitle().toStdString());
    if (steps_.empty()) {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      return;
    }
    // The step leaves the deque before it runs. With two steps for an outer and an inner form, the
    // front is already the inner form's answer while the outer form's step is at work.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(*modal);
  }
  std::deque<Step> steps_;
  std::vector<QPointer<QWidget>> windows_;
  // Declared last and so destroyed first: no tick can reach Look() once the steps and the window
  // list are gone.
  QTimer timer_;
};

// A missing child is recorded as a failure under its object name, and null is still returned,
// because gtest's ASSERT macros need a function returning void. A caller that wants to go on after
// a miss tests the pointer, as Type does.
template <class W>
W* Child(QWidget& w, const char* name) {
  W* found = w.findChild<W*>(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}
// A push button by name; "button1" and "button2" are the form's OK and Cancel.
void Press(QWidget& w, const char* name) {
  QPushButton* button = w.findChild<QPushButton*>(name);
  // Two kinds of form are served: those whose push buttons carry the names, and those with a
  // standard button box, where only "button1" and "button2" are translated. Any other name without
  // a push button stays null and fails below.
  if (!button)
    if (auto* box = w.findChild<QDialogButtonBox*>()) {
      if (std::string_view(name) == "button1") button = box->button(QDialogButtonBox::Ok);
      if (std::string_view(name) == "button2") button = box->button(QDialogButtonBox::Cancel);
    }
  // ASSERT returns from Press alone; the step that called it goes on with its next line.
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}
// Sends key events instead of setting the text, so the field reacts as it does to a user. Key
// clicks insert at the cursor, hence the clear() first; with an empty text the field is simply
// left empty, which the empty-password steps rely on.
void Type(QWidget& w, const char* name, const QString& text) {
  QLineEdit* edit = Child<QLineEdit>(w, name);
  if (!edit) return;
  edit->clear();
  QTest::keyClicks(edit, text);
}

// "Get Password" answered with the text; "Set Password" with its two texts; Cancel.
ModalScript::Step Typed(const QString& password) {
  // Captured by value: the step runs from the script's timer, long after this function and its
  // argument are gone.
  return [=](QWidget& w) {
    Type(w, "edit2150", password);
    Press(w, "button1");
  };
}
ModalScript::Step NewPassword(const QString& password, const QString& confirm) {
  return [=](QWidget& w) {
    Type(w, "edit2150", password);
    Type(w, "edit2157", confirm);
    Press(w, "button1");
  };
}
// Two different texts: the form says so and stays open; then Cancel.
ModalScript::Step Mismatched(const QString& password, const QString& confirm) {
  // Cancel is needed here because the script acts on a window once only. If the form were left
  // open after the refused OK, no later step would close it and its modal loop would go on.
  return [=](QWidget& w) {
    NewPassword(password, confirm)(w);
    EXPECT_TRUE(w.isVisible());
    Press(w, "button2");
  };
}
// Has the signature of a step, so a test can list it by name among the steps or call it at the end
// of its own lambda.
void Cancel(QWidget& w) { Press(w, "button2"); }

// Acts on the form, then, from an event of its own, presses the button whose form runs
// modally inside (the script answers that one) and, back in the form, the finishing button.
ModalScript::Step ThroughInnerForm(const char* inner, const char* finish,
                                   std::function<void(QWidget&)> before = {}) {
  return [=](QWidget& w) {
    if (before) before(w);
    QPointer<QWidget> form(&w);
    // The press is put off so that this step returns first. Pressed directly, it would hold the
    // script's timer inside its own handler for as long as the inner form runs, and Qt does not
    // fire a timer again while its handler is still running, so nobody would answer the inner
    // form.
    QTimer::singleShot(0, form, [form, inner, finish] {
      Press(*form, inner);
      // Reached when the inner form has closed. The guarded pointer is tested again because the
      // form may have been destroyed while the inner loop ran.
      if (form) Press(*form, finish);
    });
  };
}

// The value of a "(property name ...)" of the circuit text; "" when it is not written.
std::string Property(const std::string& text, const std::string& name) {
  // The trailing blank keeps a name from matching a longer one that starts with it. For "(property
  // isPasswordEnabled true)" at position 0 the key is 28 characters long, the ')' stands at 32,
  // and the 4 characters from 28 give "true".
  const std::string key = "(property " + name + " ";
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return {};
  const std::size_t from = at + key.size();
  return text.substr(from, text.find(')', from) - from);
}

class HostedPassword : public HostedLibraryTest {
 protected:
  void SetUp() override {
    HostedLibraryTest::SetUp();
    // The recorded messages are reached through a free function and are no member of the fixture,
    // so each test empties them before it compares whole message lists.
    Messages().Clear();
  }
  static std::vector<std::string> RunPassword(ProgIdControl& control,
                                              std::vector<ModalScript::Step> steps) {
    // The script lives until the command and the events it left queued are done, and then gives
    // back the titles in the order the windows came up. A form that was expected but did not come
    // shows as a missing title.
    ModalScript script(std::move(steps));
    EXPECT_TRUE(control.Call("DoOnEditPassword").ok());
    QApplication::processEvents();
    return script.seen;
  }
  using Titles = std::vector<std::string>;
};

TEST_F(HostedPassword, WithoutAPasswordSetPasswordOpensAtOnceAndEmptyBoxesSetNone) {
  ProgIdControl control;
  control.SendCircuit(testing::LowPassText(), 1000);
  // The single title is part of the check: with no password stored there is no "Get Password"
  // before the form.
  EXPECT_EQ(RunPassword(control, {NewPassword("", "")}), Titles{"Set Password"});
  const std::string text = control.Text("GetEdifText");
  EXPECT_EQ(Property(text, "isPasswordEnabled"), "false");
  EXPECT_EQ(text.find("defectPassword"), std::string::npos);
  EXPECT_EQ(control.I2("IsModified"), 0);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(HostedPassword, APasswordIsKeptProtectedMarksTheCircuitAndIsAskedForNextTime) {
  ProgIdControl control;
  control.SendCircuit(testing::LowPassText(), 1000);
  EXPECT_EQ(RunPassword(control, {NewPassword("Secret", "Secret")}), Titles{"Set Password"});
  std::string text = control.Text("GetEdifText");
  EXPECT_EQ(Property(text, "isPasswordEnabled"), "true");
  const std::string stored = Property(text, "defectPassword");
  EXPECT_FALSE(stored.empty());
  // Both spellings are searched for because the password is accepted in any case, as "secret"
  // below shows; a copy stored in lower case would escape a search for "Secret" alone.
  EXPECT_EQ(text.find("Secret"), std::string::npos);
  EXPECT_EQ(text.find("secret"), std::string::npos);
  EXPECT_EQ(control.I2("IsModified"), 1);

  // A password in one box only changes nothing; the next guarded editor asks first.
  EXPECT_EQ(RunPassword(control, {Typed("secret"), NewPassword("abc", "")}),
            (Titles{"Get Password", "Set Password"}));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kPasswordsDoNotMatch});
  text = control.Text("GetEdifText");
  EXPECT_EQ(Property(text, "defectPassword"), stored);
  EXPECT_EQ(Property(text, "isPasswordEnabled"), "true");
}

TEST_F(HostedPassword, ASavedProtectedCircuitReadsBackLockedAndUnlocksOnceInAnyCase) {
  std::string saved;
  {
    // The author control is gone before the second one is created, so the lock can only come from
    // the saved text.
    ProgIdControl author;
    author.SendCircuit(testing::LowPassText(), 1000);
    RunPassword(author, {NewPassword("Secret", "Secret")});
    saved = author.Text("GetEdifText");
  }
  ProgIdControl control;
  control.SendCircuit(saved, 700);
  // One title only: after a wrong password the "Set Password" form is not reached.
  EXPECT_EQ(RunPassword(control, {Typed("wrong")}), Titles{"Get Password"});
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Password is incorrect."});
  Messages().Clear();
  EXPECT_EQ(RunPassword(control, {Typed("SECRET"), Cancel}),
            (Titles{"Get Password", "Set Password"}));
  // The right answer given above still holds for this control, so the command goes straight to
  // "Set Password", although that form was cancelled the last time.
  EXPECT_EQ(RunPassword(control, {Cancel}), Titles{"Set Password"});
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Property(control.Text("GetEdifText"), "defectPassword"),
            Property(saved, "defectPassword"));
}

// A part Q1 of three pins named 1, 2 and 3 whose pin 2 is inactive; the circuit protected by
// the password when one is given.
std::string ThreePinText(const std::string& password = {}) {
  DrawnCircuit c;
  testing::AddSymbol(c.doc, "TRI", {"1", "2", "3"});
  CPart* part = c.Part("Q1", "TRI", "JFET", {"1", "2", "3"});
  // Index 1 is the second pin, "2". An inactive pin is left out of the defects form, whose list
  // then has two rows: row 0 is "1" and row 1 is "3".
  part->GetBehavior()->pins.GetAt(1)->active = 0;
  if (!password.empty()) c.doc.SetPassword(password);
  return c.Text();
}

class HostedDefects : public HostedPassword {
 protected:
  // Works like RunPassword, but the command acts on the selected parts, so what is selected
  // beforehand decides whether a form comes up at all.
  std::vector<std::string> RunDefects(ProgIdControl& control,
                                      std::vector<ModalScript::Step> steps) {
    ModalScript script(std::move(steps));
    EXPECT_TRUE(control.Call("DoOnEditDeviceDefects").ok());
    QApplication::processEvents();
    return script.seen;
  }
  static void Open(ProgIdControl& control, const std::string& text) {
    control.SendCircuit(text, 1000);
    // Twice: the view fits the circuit opened just after its first paint.
    QApplication::processEvents();
    QApplication::processEvents();
    // Everything is selected for the defects command, and only then is the modified flag set to 0.
    // A flag of 1 found later is thus the work of the form and not of loading the circuit.
    EXPECT_TRUE(control.Call("DoOnSelectAll").ok());
    EXPECT_TRUE(control.Call("SetModified", static_cast<std::int16_t>(0)).ok());
  }
};

TEST_F(HostedDefects, OkKeepsThePinDefectsAndUseDefectsAndMarksTheCircuit) {
  ProgIdControl control;
  Open(control, ThreePinText());
  const Titles titles =
      RunDefects(control, {[](QWidget& w) {
                   EXPECT_EQ(w.windowTitle(), "Edit Device Defects");
                   QListWidget* list = Child<QListWidget>(w, "list2009");
                   ASSERT_EQ(list->count(), 2);
                   EXPECT_EQ(list->item(0)->text(), "1");
                   EXPECT_EQ(list->item(1)->text(), "3");
                   QTest::mouseClick(Child<QCheckBox>(w, "check2180"), Qt::LeftButton);
                   QTest::mouseClick(Child<QRadioButton>(w, "radio1025"), Qt::LeftButton);
                   Type(w, "edit2168", "5m");
                   // This button takes over the settings of the current pin, and edit2184 lists
                   // the pins taken over so far: "1" now, "1; 3" once row 1 has been set as well.
                   Press(w, "button2441");
                   EXPECT_EQ(Child<QLineEdit>(w, "edit2184")->text(), "1");
                   list->setCurrentRow(1);
                   EXPECT_EQ(Child<QLabel>(w, "static2430")->text(), "3");
                   QTest::mouseClick(Child<QCheckBox>(w, "check2180"), Qt::LeftButton);
                   Press(w, "button2441");
                   EXPECT_EQ(Child<QLineEdit>(w, "edit2184")->text(), "1; 3");
                   QTest::mouseClick(Child<QCheckBox>(w, "check2829"), Qt::LeftButton);
                   Press(w, "button1");
                 }});
  EXPECT_EQ(titles, Titles{"Edit Device Defects"});
  EXPECT_EQ(control.I2("IsModified"), 1);
  EXPECT_NE(control.Text("GetEdifText").find("(prop useFaults true)"), std::string::npos);

  // Opened again, the form shows what the behaviour kept.
  RunDefects(control, {[](QWidget& w) {
               EXPECT_EQ(Child<QLineEdit>(w, "edit2184")->text(), "1; 3");
               EXPECT_TRUE(Child<QRadioButton>(w, "radio1025")->isChecked());
               // The form shows the number that was kept and not the typed text: "5m" is 5
               // thousandths, written back as 5.000000e-03.
               EXPECT_EQ(Child<QLineEdit>(w, "edit2168")->text(), "5.000000e-03");
               EXPECT_TRUE(Child<QCheckBox>(w, "check2829")->isChecked());
               Cancel(w);
             }});
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(HostedDefects, CancelLeavesPinsPasswordAndModifiedFlagAsTheyWere) {
  ProgIdControl control;
  Open(control, ThreePinText());
  // Taken after Open has settled the circuit, so the comparison of the whole text further down
  // covers the pins, the use of defects and the password at once.
  const std::string before = control.Text("GetEdifText");
  const Titles titles = RunDefects(
      control,
      {ThroughInnerForm("button2867", "button2",
                        [](QWidget& w) {
                          QTest::mouseClick(Child<QCheckBox>(w, "check2180"), Qt::LeftButton);
                          Press(w, "button2441");
                          QTest::mouseClick(Child<QCheckBox>(w, "check2829"), Qt::LeftButton);
                        }),
       NewPassword("Secret", "Secret")});
  EXPECT_EQ(titles, (Titles{"Edit Device Defects", "Set Password"}));
  EXPECT_EQ(control.I2("IsModified"), 0);
  EXPECT_EQ(control.Text("GetEdifText"), before);
  RunDefects(control, {[](QWidget& w) {
               EXPECT_TRUE(Child<QLineEdit>(w, "edit2184")->text().isEmpty());
               EXPECT_FALSE(Child<QCheckBox>(w, "check2829")->isChecked());
               Cancel(w);
             }});
}

TEST_F(HostedDefects, SetPasswordInsideProtectsRefusesOrRemoves) {
  ProgIdControl control;
  Open(control, ThreePinText());
  // The outer form comes up first and gets the first step, which presses button2867; the given
  // answer then meets the password form, and OK finishes the outer one. The calls below build on
  // each other: a password is set, twice refused a change, then removed.
  const auto setThenOk = [&](ModalScript::Step answer) {
    return RunDefects(control, {ThroughInnerForm("button2867", "button1"), std::move(answer)});
  };
  EXPECT_EQ(setThenOk(NewPassword("Secret", "Secret")),
            (Titles{"Edit Device Defects", "Set Password"}));
  std::string text = control.Text("GetEdifText");
  EXPECT_EQ(Property(text, "isPasswordEnabled"), "true");
  const std::string stored = Property(text, "defectPassword");
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(text.find("Secret"), std::string::npos);
  EXPECT_EQ(control.I2("IsModified"), 1);
  // Given in the form: the next edit asks nothing.
  EXPECT_EQ(RunDefects(control, {Cancel}), Titles{"Edit Device Defects"});

  setThenOk(Mismatched("abc", "abd"));
  EXPECT_EQ(
      Messages().Texts(),
      std::vector<std::string>{"Password confirmation doesn't match original.  Please try again."});
  Messages().Clear();
  // This answer has no Cancel of its own: unlike after two different texts, the password form has
  // to close by itself here for the outer OK to be reached.
  setThenOk(NewPassword("abc", ""));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kPasswordsDoNotMatch});
  EXPECT_EQ(Property(control.Text("GetEdifText"), "defectPassword"), stored);

  setThenOk(NewPassword("", ""));
  text = control.Text("GetEdifText");
  EXPECT_EQ(Property(text, "isPasswordEnabled"), "false");
  EXPECT_EQ(text.find("defectPassword"), std::string::npos);
}

TEST_F(HostedDefects, AProtectedCircuitAsksFirstAndPartsWithoutModelOrNothingPickedSaySo) {
  {
    ProgIdControl control;
    Open(control, ThreePinText("Secret"));
    EXPECT_EQ(RunDefects(control, {Typed("wrong")}), Titles{"Get Password"});
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Password is incorrect."});
    EXPECT_EQ(RunDefects(control, {Typed("secret"), Cancel}),
              (Titles{"Get Password", "Edit Device Defects"}));
  }
  Messages().Clear();
  ProgIdControl control;
  DrawnCircuit c;
  CPart* part = c.Part("X1", "ONE", "RESISTOR", {"pin"});
  // Without a behaviour the part can be selected but has no pins to give defects to, which leads
  // to the message checked at the end.
  part->SetBehavior(nullptr);
  control.SendCircuit(c.Text(), 1000);
  QApplication::processEvents();
  // The circuit is sent without Open, which would select everything. With nothing selected the
  // command brings up neither a form nor a message.
  EXPECT_TRUE(RunDefects(control, {}).empty());
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_TRUE(control.Call("DoOnSelectAll").ok());
  EXPECT_TRUE(RunDefects(control, {}).empty());
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"No simulation model for this part."});
}

TEST_F(HostedDefects, AGateOutputTakesAForcedValueAndInputsStayNormal) {
  ProgIdControl control;
  Open(control, GateCircuitText());
  RunDefects(control, {[](QWidget& w) {
               QListWidget* list = Child<QListWidget>(w, "list2009");
               ASSERT_EQ(list->count(), 3);
               EXPECT_FALSE(Child<QLineEdit>(w, "edit2668")->isEnabled());
               EXPECT_EQ(Child<QLabel>(w, "static2528")->text(), "Input");
               // Row 0, where the form opens, is an input whose value field is disabled. Row 2 is
               // the output, and only after moving there can a forced value be typed.
               list->setCurrentRow(2);
               EXPECT_EQ(Child<QLabel>(w, "static2528")->text(), "Output");
               Type(w, "edit2668", "1, r");
               QTest::mouseClick(Child<QCheckBox>(w, "check2829"), Qt::LeftButton);
               // OK is pressed without button2441, so the output's value has to be kept by OK
               // itself; the form opened again below shows that it is.
               Press(w, "button1");
             }});
  EXPECT_EQ(control.I2("IsModified"), 1);
  RunDefects(control, {[](QWidget& w) {
               Child<QListWidget>(w, "list2009")->setCurrentRow(2);
               EXPECT_EQ(Child<QLineEdit>(w, "edit2668")->text(), "1, r");
               EXPECT_TRUE(Child<QCheckBox>(w, "check2829")->isChecked());
               Cancel(w);
             }});
}

}  // namespace
}  // namespace skemora
