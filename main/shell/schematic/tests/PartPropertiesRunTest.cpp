// The property dialogs of the program as it starts for a user: the starter "Voltage Source",
// resistor and capacitor placed from the Common Parts menu, each opened by a double click in
// the real control's view and set through its widgets; the control's deck carries what was
// set, and Edit > Undo takes the source's edit back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DialogDriving.h"
#include "NodeLabels.h"
#include "StarterProgramFixture.h"
#include "platform/automation/TypedCall.h"

namespace zxtest {
namespace {

using platform::automation::CallText;
using platform::automation::CallVoid;
using platform::testing::Messages;

class PartProperties : public StarterProgram {
 protected:
  // The Common Parts menu's item chosen and the part dropped by a click at the next free place;
  // its reference name and where it was dropped.
  std::pair<std::string, QPoint> PlaceFromMenu(const QString& item) {
    QAction* action = nullptr;
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "Common &Parts" && top->menu()) action = FindItem(top->menu(), item);
    EXPECT_NE(action, nullptr) << item.toStdString();
    if (!action) return {};
    const int before = Ctl()->GetPartsListCount();
    action->trigger();
    QApplication::processEvents();
    const QPoint at = Next();
    ClickAt(at);
    EXPECT_EQ(Ctl()->GetPartsListCount(), before + 1) << item.toStdString();
    return {std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before))), at};
  }

  // A double click, as the window system delivers it, on the first pixel the view draws for a
  // part dropped at the point (searched from above it, left to right).
  void DoubleClickPartAt(QPoint at) {
    const QPoint hit = DrawnPixelNear(at);
    ASSERT_GE(hit.x(), 0) << "nothing drawn near the part";
    QTest::mouseMove(Port(), hit);
    QTest::mouseClick(Port(), Qt::LeftButton, {}, hit);
    QTest::mouseDClick(Port(), Qt::LeftButton, {}, hit);
    QApplication::processEvents();
  }

  // The control's transient deck body.
  std::string Body() {
    Form()->Document()->SelectCircuit();
    return CallText(Ctl()->control(), MethodId("GetDeckBody"), std::int16_t{1}, std::int16_t{0},
                    std::int16_t{0}, std::int16_t{1}, std::int16_t{0}, std::int16_t{0},
                    std::int16_t{0});
  }
  // The control's transient deck line of the part.
  std::string DeckLine(const std::string& refName) {
    const std::string body = Body();
    std::size_t at = 0;
    while (at < body.size()) {
      std::size_t end = body.find('\n', at);
      if (end == std::string::npos) end = body.size();
      std::string line = body.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The parts list names parts in lower case; the deck as the user sees them.
      if (platform::AsciiLower(line).rfind(platform::AsciiLower(refName) + " ", 0) == 0)
        return line;
      at = end + 1;
    }
    return {};
  }
  static std::string Tail(const std::string& line, std::size_t words) {
    std::vector<std::string> all;
    std::string word;
    for (char c : line + " ") {
      if (c != ' ') {
        word += c;
      } else if (!word.empty()) {
        all.push_back(word);
        word.clear();
      }
    }
    std::string tail;
    for (std::size_t i = all.size() > words ? all.size() - words : 0; i < all.size(); ++i)
      tail += (tail.empty() ? "" : " ") + all[i];
    return tail;
  }
};

TEST_F(PartProperties, DoubleClickedPartsAreSetThroughTheirDialogs) {
  // A dialog nobody answers fails the test rather than waiting.
  StartActive(true);
  if (HasFatalFailure()) return;
  const auto [v, vAt] = PlaceFromMenu("Voltage Source (&V)");
  const auto [r, rAt] = PlaceFromMenu("Resistor (simple) (&R)");
  const auto [c, cAt] = PlaceFromMenu("Capacitor (&C)");
  PlaceFromMenu("Ground (&0)");
  ASSERT_FALSE(v.empty());
  const std::string before = DeckLine(v);
  ASSERT_FALSE(before.empty()) << Body();

  // The source: a pulse from 0 to 1 V with 1 us edges, 10 ms wide.
  auto sourceSheet = std::make_unique<OnDialog>(watchdog, [](QDialog& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "Voltage Source Properties");
        auto* pages = Named<QTabWidget>(sheet, "pages");
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->tabText(0), "DC and Transient");
        EXPECT_EQ(pages->tabText(1), "Small Signal AC and Distortion");
        auto* pulse = Named<QRadioButton>(sheet, "pulse");
        ASSERT_NE(pulse, nullptr);
        QTest::mouseClick(pulse, Qt::LeftButton, {}, QPoint(6, pulse->height() / 2));
        ASSERT_TRUE(pulse->isChecked());
        SetRow(sheet, "V1", "0");
        SetRow(sheet, "V2", "1");
        SetRow(sheet, "Tr", "1u");
        SetRow(sheet, "Tf", "1u");
        SetRow(sheet, "Pw", "10m");
        Ok(sheet)->click();
      });
  DoubleClickPartAt(vAt);
  ASSERT_TRUE(sourceSheet->shown) << "a double click on the source opened nothing";
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  Messages().Clear();
  const std::string pulsed = DeckLine(v);
  EXPECT_NE(pulsed.find("PULSE( 0 1 0 1u 1u 10m 2)"), std::string::npos) << pulsed;

  // The control's EditSourceTransient opens the same sheet; Cancel changes nothing.
  sourceSheet.reset();
  sourceSheet = std::make_unique<OnDialog>(watchdog, [](QDialog& sheet) {
    EXPECT_EQ(sheet.windowTitle(), "Voltage Source Properties");
    auto* constant = Named<QRadioButton>(sheet, "constant");
    if (constant) QTest::mouseClick(constant, Qt::LeftButton, {}, QPoint(6, 6));
    sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  CallVoid(Ctl()->control(), MethodId("EditSourceTransient"), v);
  EXPECT_TRUE(sourceSheet->shown) << "EditSourceTransient opened nothing";
  EXPECT_EQ(DeckLine(v), pulsed);

  // The resistor and the capacitor through their own dialogs.
  const std::pair<std::pair<std::string, QPoint>, const char*> passives[] = {
      {{r, rAt}, "1k"}, {{c, cAt}, "1u"}};
  for (const auto& [part, value] : passives) {
    OnDialog dialog(watchdog, [value = value](QDialog& d) {
      auto* edit = Named<QLineEdit>(d, "value");
      if (!edit) return;
      edit->selectAll();
      QTest::keyClicks(edit, value);
      Ok(d)->click();
    });
    DoubleClickPartAt(part.second);
    EXPECT_TRUE(dialog.shown) << part.first;
    EXPECT_EQ(Tail(DeckLine(part.first), 1), value) << DeckLine(part.first);
  }
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;

  // Edit > Undo takes the edits back, the source's last.
  form->RunMenuHandler("Undo1Click");
  form->RunMenuHandler("Undo1Click");
  form->RunMenuHandler("Undo1Click");
  QApplication::processEvents();
  EXPECT_EQ(DeckLine(v), before);
}

// Text that is no number in the resistor's value, the source's DC value or a waveform value is
// refused at OK with a message naming the field; the dialog stays open, and after Cancel the
// deck carries the old values.
TEST_F(PartProperties, NumberFieldsRefuseWhatIsNoNumber) {
  StartActive(true);
  if (HasFatalFailure()) return;
  const auto [v, vAt] = PlaceFromMenu("Voltage Source (&V)");
  const auto [r, rAt] = PlaceFromMenu("Resistor (simple) (&R)");
  PlaceFromMenu("Ground (&0)");
  ASSERT_FALSE(r.empty());
  const std::string resistor = DeckLine(r), source = DeckLine(v);
  ASSERT_FALSE(resistor.empty());
  Messages().Clear();
  for (const char* text : {"abc", "1kk", "", "1e400"}) {
    // The resistance.
    bool stayedOpen = false;
    OnDialog resistance(watchdog, [&](QDialog& d) {
      auto* edit = Named<QLineEdit>(d, "value");
      if (!edit) return;
      edit->selectAll();
      edit->del();
      QTest::keyClicks(edit, text);
      Ok(d)->click();
      stayedOpen = d.isVisible();
    });
    DoubleClickPartAt(rAt);
    ASSERT_TRUE(resistance.shown);
    EXPECT_TRUE(stayedOpen) << text;
    // The source's DC value, then a waveform value at "Accept New Value".
    bool sheetStayedOpen = false;
    OnDialog sheet(watchdog, [&](QDialog& d) {
      auto* dc = Named<QLineEdit>(d, "dcValue");
      if (!dc) return;
      dc->selectAll();
      dc->del();
      QTest::keyClicks(dc, text);
      Ok(d)->click();
      sheetStayedOpen = d.isVisible();
      SetRow(d, "V", text);
    });
    DoubleClickPartAt(vAt);
    ASSERT_TRUE(sheet.shown);
    EXPECT_TRUE(sheetStayedOpen) << text;

    const std::vector<std::string> said = Messages().Texts();
    Messages().Clear();
    ASSERT_EQ(said.size(), 3u) << text << ": " << testing::PrintToString(said);
    const std::string quoted = std::string("\"") + text + "\"";
    for (const auto& [message, field] :
         {std::pair{said[0], "Resistance"}, {said[1], "DC Value"}, {said[2], "V"}}) {
      EXPECT_EQ(message.rfind(std::string("The ") + field + " ", 0), 0u) << message;
      if (*text) {
        EXPECT_NE(message.find(quoted), std::string::npos) << message;
      }
    }
    EXPECT_EQ(DeckLine(r), resistor) << text;
    EXPECT_EQ(DeckLine(v), source) << text;
  }
}

}  // namespace
}  // namespace zxtest
