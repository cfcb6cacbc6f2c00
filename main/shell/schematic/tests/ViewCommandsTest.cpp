// The control's part commands in the program as it starts for a user on the starter database:
// the part menu of the real control's view enables its entries for a picked part and each
// acts, F9 and Shift+F9 open the part's and the device's dialogs, Edit Part's Edit Model opens
// the part's own model dialog, and Scale Symbol Size and Store Symbol To Database act on the
// part the view picked.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "MainMenus.h"
#include "StarterProgramFixture.h"
#include "platform/Text.h"

namespace zxtest {
namespace {

using platform::testing::Messages;

constexpr QPoint kResistorDrop{200, 160};
// The resistor's body: the middle of its two pins, a grid step right of the drop point.
constexpr QPoint kResistorBody{212, 160};

class ViewCommands : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(false);
    if (HasFatalFailure()) return;
    form->RunMenuHandler("ResistorsimpleR1Click");
    // From a point of the view's grid, as the part follows the pointer in grid steps.
    ClickAt(kResistorDrop, QPoint(-36, -24));
    ASSERT_EQ(Ctl()->GetPartsListCount(), 1);
  }
  void TearDown() override {
    steps.clear();
    StarterProgram::TearDown();
  }

  // Once a modal dialog of the title is up, act runs on it (once); false until then.
  std::shared_ptr<bool> OnDialog(const QString& title, std::function<void(QWidget*)> act) {
    auto done = std::make_shared<bool>(false);
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, title, act, done] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || dialog->windowTitle() != title) return;
      t->stop();
      *done = true;
      act(dialog);
    });
    t->start();
    steps.push_back(std::move(timer));
    return done;
  }
  static void Press(QWidget* dialog, const QString& text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == text && b->isEnabled()) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
    ADD_FAILURE() << "no button " << text.toStdString();
  }
  static void Type(QWidget* dialog, const QString& name, const QString& text) {
    auto* edit = dialog->findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name.toStdString();
    edit->setText(text);
  }

  // The part menu of the part under the point: each entry's enabled state by its text (the
  // key after its tab left off), and the entry of the text chosen when given.
  std::map<std::string, bool> PartMenu(QPoint at, const std::string& choose = {}) {
    std::map<std::string, bool> entries;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        std::string text = action->text().toStdString();
        text = text.substr(0, text.find('\t'));
        entries[text] = action->isEnabled();
        if (text == choose) chosen = action;
      }
      if (!chosen) {
        menu->close();
        return;
      }
      menu->setActiveAction(chosen);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Port()->mapToGlobal(at));
    QApplication::sendEvent(Port(), &event);
    QApplication::processEvents();
    return entries;
  }
  void PickResistor() {
    ClickAt(kResistorBody, QPoint(0, 24));
    ASSERT_TRUE(Ctl()->PartSelectionExists());
  }
  // The circuit text's part line of the reference name.
  std::string PartLine(const std::string& ref) {
    const std::regex row("\\(part [^\n]*\\(prop refname \"" + ref + "\"\\)[^\n]*");
    std::smatch m;
    const std::string text = Text();
    return std::regex_search(text, m, row) ? m[0].str() : std::string();
  }
  // The resistor's value as its circuit text holds it.
  std::string ResistorValue() {
    const std::string text = Text();
    const std::regex value("\\(prop \"resistance\"\\s+\\(value \\(prop strValue \"([^\"]*)\"");
    std::smatch m;
    return std::regex_search(text, m, value) ? m[1].str() : std::string();
  }
  // The vertex the circuit text ties to the part's pin; (-1, -1) when none.
  QPoint VertexOf(const std::string& ref, const std::string& pin) {
    const std::regex row(
        "\\(Vertex \\(property location \\(point (-?\\d+) (-?\\d+)\\)\\)[^\n]*"
        "\\(property partref \"" +
        ref + "\"\\)\\(property pinref \"" + pin + "\"\\)");
    std::smatch m;
    const std::string text = Text();
    if (!std::regex_search(text, m, row)) return {-1, -1};
    return QPoint(std::stoi(m[1]), std::stoi(m[2]));
  }
  std::string DatabaseBytes() {
    std::ifstream in(database, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Sql(const std::string& query) {
    std::string out;
    const std::string command = "sqlite3 -csv '" + database.string() + "' \"" + query + "\"";
    if (FILE* p = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (std::size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
      pclose(p);
    }
    return out;
  }

  std::vector<std::unique_ptr<QTimer>> steps;
};

// The part menu of a picked starter resistor: its property, model, pin, store and edit entries
// are on, and the control's own curve tracer entry too: it finds the kind in the resistor's
// category path whatever its case ("Analog:Passive:Resistor").
TEST_F(ViewCommands, ThePartMenuEnablesItsEntriesForThePartUnderThePointer) {
  const std::map<std::string, bool> menu = PartMenu(kResistorBody);
  ASSERT_FALSE(menu.empty());
  for (const char* on :
       {"Edit &Part Properties...", "Edit &Device Properties...", "Edit Simulation &Model...",
        "Edit Device Defects...", "Match Model Pins With Symbol Pins...", "&Copy", "Cu&t",
        "&Delete", "&Rotate Clockwise", "Flip &Horizontal", "Store Device To Database",
        "Store Simulation Model To Database", "Store Symbol To Database"}) {
    ASSERT_TRUE(menu.count(on)) << on;
    EXPECT_TRUE(menu.at(on)) << on;
  }
  EXPECT_TRUE(menu.at("Curve Tracer..."))
      << "the starter resistor's category is Analog:Passive:Resistor";
}

// Edit Part Properties from the part menu opens Edit Part on the resistor; its Edit Model opens
// the resistor's own dialog, whose new value and Edit Part's new name the part takes on OK.
TEST_F(ViewCommands, EditPartPropertiesOpensEditPartWhoseEditModelReachesTheResistorsDialog) {
  auto resistor = std::make_shared<bool>(false);
  auto editPart = OnDialog("Edit Part", [&](QWidget* dialog) {
    EXPECT_EQ(dialog->findChild<QLineEdit*>("2989")->text(), "R1");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("2250")->text(), "RES");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("2109")->text(), "Analog:Passive:Resistor");
    resistor = OnDialog("Resistor Properties", [](QWidget* properties) {
      Type(properties, "value", "2k");
      Press(properties, "OK");
    });
    Press(dialog, "Edit Model...");
    Type(dialog, "2989", "Rload");
    Press(dialog, "OK");
  });
  PartMenu(kResistorBody, "Edit &Part Properties...");
  EXPECT_TRUE(*editPart);
  EXPECT_TRUE(*resistor);
  EXPECT_FALSE(PartLine("Rload").empty()) << Text();
  EXPECT_EQ(ResistorValue(), "2k");
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
}

// The op-amp's parameters are described: the part menu's Edit Simulation Model opens its
// properties, whose list shows each keyword with its description (past 30 characters cut to
// 25 and "...") and whose chosen row shows the whole text; the host's definition query of a
// parameter gives it too, and that of a marker's flag.
TEST_F(ViewCommands, TheOpAmpsParameterListAndDefinitionsCarryTheirDescriptions) {
  const QPoint drop{200, 320};
  const std::string amp = PlaceAt("LM741CN", drop);
  ASSERT_FALSE(amp.empty());
  const std::string marker = PlaceAt("Marker", QPoint(420, 320));
  ASSERT_FALSE(marker.empty());
  EXPECT_EQ(std::string(Ctl()->GetParamDescription(amp, "dm_res_in")),
            "Differential mode input resistance ");
  EXPECT_EQ(std::string(Ctl()->GetParamDescription(amp, "INPUT_TYPE")), "input type (n or p)");
  EXPECT_EQ(std::string(Ctl()->GetParamDescription(marker, "isprobe")),
            "Is to be used as a voltage probe");

  std::vector<std::string> lines;
  std::string description;
  auto form = OnDialog("Parameterized Macro-model Properties", [&](QWidget* dialog) {
    if (auto* list = dialog->findChild<QListWidget*>("params")) {
      for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
      list->setCurrentRow(0);
    }
    if (auto* shown = dialog->findChild<QLabel*>("description"))
      description = shown->text().toStdString();
    Press(dialog, "Cancel");
  });
  PartMenu(DrawnPixelNear(drop), "Edit Simulation &Model...");
  ASSERT_TRUE(*form);
  ASSERT_GE(lines.size(), 19u);
  EXPECT_EQ(lines[0].substr(0, lines[0].rfind('\t')), "dm_res_in\tDifferential mode input r...");
  EXPECT_EQ(lines[18].substr(0, lines[18].rfind('\t')), "input_type\tinput type (n or p)");
  EXPECT_EQ(description, "Differential mode input resistance ");
}

// Cancel in Edit Part leaves the part as it was, whatever was typed.
TEST_F(ViewCommands, CancelInEditPartLeavesThePartAsItWas) {
  const std::string value = ResistorValue();
  auto editPart = OnDialog("Edit Part", [](QWidget* dialog) {
    Type(dialog, "2989", "Rother");
    Press(dialog, "Cancel");
  });
  PartMenu(kResistorBody, "Edit &Part Properties...");
  EXPECT_TRUE(*editPart);
  EXPECT_FALSE(PartLine("R1").empty());
  EXPECT_TRUE(PartLine("Rother").empty());
  EXPECT_EQ(ResistorValue(), value);
}

// F9, the main window's Edit Part Properties, opens Edit Part on the picked part; Shift+F9,
// Edit Device Properties, opens Edit Device, whose new instance name offers the part the name.
TEST_F(ViewCommands, F9AndShiftF9OpenThePickedPartsPartAndDeviceDialogs) {
  PickResistor();
  auto editPart = OnDialog("Edit Part", [](QWidget* dialog) {
    Type(dialog, "2989", "Rtop");
    Press(dialog, "OK");
  });
  QTest::keyClick(Port(), Qt::Key_F9);
  QApplication::processEvents();
  EXPECT_TRUE(*editPart);
  EXPECT_FALSE(PartLine("Rtop").empty()) << Text();

  PickResistor();
  Messages().Script({platform::Answer::Yes});
  auto editDevice = OnDialog("Edit Device", [](QWidget* dialog) {
    Type(dialog, "2989", "RX");
    Press(dialog, "OK");
  });
  QTest::keyClick(Port(), Qt::Key_F9, Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_TRUE(*editDevice);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Device name changed to RX.  Change part name to RX?"});
  EXPECT_FALSE(PartLine("RX").empty()) << Text();
}

// Edit > Edit Simulation Model (F7) opens the picked resistor's dialog.
TEST_F(ViewCommands, EditSimulationModelOpensThePickedPartsModelDialog) {
  PickResistor();
  auto properties = OnDialog("Resistor Properties", [](QWidget* dialog) {
    Type(dialog, "value", "4.7k");
    Press(dialog, "OK");
  });
  form->RunMenuHandler("EditSimulationModel1Click");
  QApplication::processEvents();
  EXPECT_TRUE(*properties);
  EXPECT_EQ(ResistorValue(), "4.7k");
}

// Edit > Scale Symbol Size scales the part the view picked, its pins twice as far apart; the
// part menu's Store Symbol To Database stores its symbol into the program's parts database,
// asking before it overwrites the stored one.
TEST_F(ViewCommands, ScaleSymbolAndStoreSymbolActOnThePartTheViewPicked) {
  const int span = VertexOf("R1", "2").x() - VertexOf("R1", "1").x();
  ASSERT_GT(span, 0);
  PickResistor();
  auto scale = OnDialog("Scale Part", [](QWidget* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText("2");
    Press(dialog, "OK");
  });
  form->RunMenuHandler("ScaleSymbolSize1Click");
  QApplication::processEvents();
  EXPECT_TRUE(*scale);
  EXPECT_EQ(VertexOf("R1", "2").x() - VertexOf("R1", "1").x(), 2 * span);

  const std::string before = DatabaseBytes();
  Messages().Script({platform::Answer::Yes});
  PartMenu(kResistorBody, "Store Symbol To Database");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"The symbol may have changed from the copy in the database.  "
                                     "Would you like to overwrite the existing symbol?"});
  EXPECT_EQ(Sql("SELECT count(*) FROM Symbols WHERE [Symbol Name] = 'RES';"), "1\n");
  EXPECT_NE(DatabaseBytes(), before) << "the database was not written";
}

}  // namespace
}  // namespace zxtest
