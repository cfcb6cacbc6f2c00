// A circuit made into a part as a user makes it, on a copy of the starter database: a divider
// with two subcircuit port markers drawn, "Create &Part From Circuit..." from the main menu
// answered in the real "Part Name" dialog, the stored part placed by name in an empty circuit
// and run on ngspice; then the divider's file made into a part by "Create Part From File".
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DialogDriving.h"
#include "PaintedTexts.h"
#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"

namespace zxtest {
namespace {

using platform::Answer;
using platform::testing::Messages;

constexpr const char* kEmptyCircuit = "(cktDoc (prop title \"\") (prop version 5.0.11))";

// The modal dialogs to come, each acted on once when it is shown, in turn; a dialog left open
// by its act is closed.
class DialogSequence {
 public:
  explicit DialogSequence(std::vector<std::function<void(QDialog&)>> acts) : acts_(std::move(acts)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || dialog == last_ || next_ >= acts_.size()) return;
      last_ = dialog;
      acts_[next_++](*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    timer_.start();
  }
  std::size_t shown() const { return next_; }

 private:
  std::vector<std::function<void(QDialog&)>> acts_;
  std::size_t next_ = 0;
  QDialog* last_ = nullptr;
  QTimer timer_;
};

// The "Part Name" dialog answered with the name.
std::function<void(QDialog&)> TypeName(const QString& name) {
  return [name](QDialog& d) {
    auto* edit = d.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    QTest::mouseClick(Ok(d), Qt::LeftButton);
  };
}

class PartFromCircuitRun : public StarterProgram {
 protected:
  void SetUp() override { StartActive(false); }

  // The node the deck puts the part's second pin on ("out"): the third field of its "X" line.
  static std::string SecondNodeOf(const std::string& deck, const std::string& part) {
    const std::size_t at = deck.find("\nX" + part + " ");
    if (at == std::string::npos) return {};
    std::istringstream line(deck.substr(at + 1, deck.find('\n', at + 1) - at - 1));
    std::string name, first, second;
    line >> name >> first >> second;
    return second;
  }

  // The source's "+" into the part's "in", a 1 GOhm load on its "out", both to ground.
  static Nets LoadedPart(const std::string& v, const std::string& part, const std::string& g,
                         const std::string& load) {
    return {{"in", {v + ":+", part + ":in"}},
            {"out", {part + ":out", load + ":1"}},
            {"0", {v + ":-", g + ":g", load + ":2"}}};
  }

  // The schematic emptied, its view left at the zoom it had, so that the next parts are dropped
  // at the places the divider's were.
  void EmptyCircuit() {
    Ctl()->AppendEdifText(kEmptyCircuit, 1);
    Ctl()->RestoreSchematicFromEdifText("");
    QApplication::processEvents();
    placed = 0;
  }

  // A marker of the main menu's "Marker / Subcircuit Port", renamed; its reference name.
  std::string PortMarker(const std::string& name) {
    const int before = Ctl()->GetPartsListCount();
    form->RunMenuHandler("MarkerSubcircuitPort1Click");
    QApplication::processEvents();
    ClickAt(Next());
    EXPECT_EQ(Ctl()->GetPartsListCount(), before + 1) << "no marker placed";
    const std::string ref(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
    Ctl()->RenamePart(ref, name);
    return name;
  }

  // The divider: "in" through R1 to "out", R2 from "out" to ground, both ends port markers.
  void DrawPortDivider() {
    const std::string r1 = PlaceNext("Resistor_generic");
    const std::string r2 = PlaceNext("Resistor_generic");
    const std::string g = PlaceNext("Ground");
    PortMarker("in");
    PortMarker("out");
    FailOnMessages();
    const std::string text = Wired(Text(), {{"in", {"in:pin", r1 + ":1"}},
                                            {"out", {r1 + ":2", r2 + ":1", "out:pin"}},
                                            {"0", {r2 + ":2", g + ":g"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
  }

  // An empty circuit in the schematic, then a 1 V source into the part's "in", a ground, and
  // the operating point's voltage at the part's "out".
  double RunPartAfterSource(const std::string& device) {
    EmptyCircuit();
    const std::string v = PlaceNext("Voltage_Source");
    const std::string part = PlaceNext(device);
    const std::string g = PlaceNext("Ground");
    const std::string load = PlaceNext("Resistor_generic");
    if (v.empty() || part.empty() || g.empty() || load.empty()) return -1;
    // The generated symbol draws its pins' labels; the view's picture is kept beside the test.
    QApplication::processEvents();
    const std::vector<PaintedText> painted = PaintedTextsOf(Port());
    EXPECT_NE(FindPainted(painted, "in"), nullptr);
    EXPECT_NE(FindPainted(painted, "out"), nullptr);
    Port()->grab().save(QString::fromStdString((TestDir() / (device + "_placed.png")).string()));
    Ctl()->SetParamValue(v, "dc", "1", 0);
    Ctl()->SetParamValue(load, "resistance", "1G", 0);
    FailOnMessages();
    std::string deck;
    WiredOperatingPoint(engine, LoadedPart(v, part, g, load), "out", &deck);
    const double out = Volts(SecondNodeOf(deck, part));
    EXPECT_NE(deck.find(".Subckt " + device + " in out"), std::string::npos) << deck;
    return out;
  }

  // The command sent to the control's view as the host's menus send it.
  bool SendViewCommand(int id) {
    QWidget* root = Form()->ControlWidget();
    for (QObject* o : root ? root->findChildren<QObject*>() : QList<QObject*>())
      if (o->metaObject()->indexOfSignal("commandRequested(int)") >= 0) {
        QMetaObject::invokeMethod(o, "commandRequested", Qt::DirectConnection, Q_ARG(int, id));
        QApplication::processEvents();
        return true;
      }
    return false;
  }

  DeckWatch engine;
};

TEST_F(PartFromCircuitRun, TheDividerBecomesAStoredPartThatHalvesItsInputOnNgspice) {
  DrawPortDivider();
  if (HasFatalFailure()) return;
  {
    DialogSequence dialogs({TypeName("DIV2")});
    Messages().Script({Answer::Yes});  // a new symbol for DIV2
    form->RunMenuHandler("CreatePartFromCircuit2Click");
    EXPECT_EQ(dialogs.shown(), 1u);
  }
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Would you like the program to create a new symbol for DIV2?",
                                      "Successfully Created Part DIV2"}));
  Messages().Clear();
  EXPECT_NEAR(RunPartAfterSource("DIV2"), 0.5, 1e-3);
}

TEST_F(PartFromCircuitRun, TheDividersFileBecomesAPartPlacedInTheCircuit) {
  DrawPortDivider();
  if (HasFatalFailure()) return;
  const std::filesystem::path file = TestDir() / "port_divider.sch";
  {
    std::ofstream out(file, std::ios::binary);
    out << Text();
  }
  EmptyCircuit();
  const std::string v = PlaceNext("Voltage_Source");
  const std::string g = PlaceNext("Ground");
  const std::string load = PlaceNext("Resistor_generic");
  const int before = Ctl()->GetPartsListCount();
  {
    DialogSequence dialogs({[&file](QDialog& d) {
                              auto* chooser = qobject_cast<QFileDialog*>(&d);
                              ASSERT_NE(chooser, nullptr);
                              // The name typed whole, as the dialog's list may still be
                              // loading the folder.
                              const QString path = QString::fromStdString(file.string());
                              chooser->selectFile(path);
                              if (auto* name = chooser->findChild<QLineEdit*>("fileNameEdit"))
                                name->setText(path);
                              static_cast<QDialog*>(chooser)->accept();
                            },
                            TypeName("DIVF")});
    Messages().Script({Answer::Yes});  // a new symbol, kept in the circuit only
    ASSERT_TRUE(SendViewCommand(40431));
    EXPECT_EQ(dialogs.shown(), 2u);
  }
  ClickAt(Next());
  ASSERT_EQ(Ctl()->GetPartsListCount(), before + 1) << "the file's part was not placed";
  const std::string part(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  Ctl()->SetParamValue(v, "dc", "1", 0);
  Ctl()->SetParamValue(load, "resistance", "1G", 0);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Would you like the program to create a new symbol for DIVF?"});
  Messages().Clear();
  std::string deck;
  WiredOperatingPoint(engine, LoadedPart(v, part, g, load), "out", &deck);
  EXPECT_NEAR(Volts(SecondNodeOf(deck, part)), 0.5, 1e-3) << deck;
  EXPECT_NE(deck.find(".Subckt DIVF in out"), std::string::npos) << deck;
}

}  // namespace
}  // namespace zxtest
