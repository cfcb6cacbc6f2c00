// A bus in the program as it starts: read from the circuit text into the real control, its
// member joining the nets on both its sides, written back as it was read, and its connections
// edited in the control's own "Bus Connections" form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <string>

#include "StarterProgramFixture.h"
#include "platform/WidgetTestSupport.h"

namespace zxtest {
namespace {

struct Point {
  int x = 0, y = 0;
};

// The point after the marker in the text, from the position on; x -1 when there is none.
Point PointAfter(const std::string& text, const std::string& marker, std::size_t from = 0) {
  Point p{-1, -1};
  const std::size_t at = text.find(marker, from);
  if (at == std::string::npos) return p;
  std::sscanf(text.c_str() + at + marker.size(), "%d %d", &p.x, &p.y);
  return p;
}

Point TopLeftOf(const std::string& text, const std::string& ref) {
  const std::size_t at = text.find("(prop refname \"" + ref + "\")");
  return at == std::string::npos ? Point{-1, -1}
                                 : PointAfter(text, "(prop topleft (point ", at);
}

Point VertexOf(const std::string& text, const std::string& ref, const std::string& pin) {
  const std::size_t at =
      text.find("(property partref \"" + ref + "\")(property pinref \"" + pin + "\")");
  if (at == std::string::npos) return {-1, -1};
  return PointAfter(text, "(Vertex (property location (point ",
                    text.rfind("(Vertex (property location (point ", at));
}

// The whole parenthesised block that opens at the position; empty when it does not close.
std::string BlockAt(const std::string& text, std::size_t at) {
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return text.substr(at, i - at + 1);
    }
  }
  return {};
}

// The resistor's symbol as the control wrote it, retitled, its pins the bus's "in" and "out1".
std::string BusSymbol(const std::string& text, const std::string& resistor) {
  const std::size_t named = text.find("(prop refname \"" + resistor + "\")");
  const std::string key = "(prop symbolname \"";
  const std::size_t at = text.find(key, named);
  if (named == std::string::npos || at == std::string::npos) return {};
  const std::string title = text.substr(at + key.size(), text.find('"', at + key.size()) -
                                                             at - key.size());
  const std::size_t symbol = text.find("(Symbol (prop title \"" + title + "\")");
  if (symbol == std::string::npos) return {};
  std::string block = BlockAt(text, symbol);
  auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t where = block.find(from);
    if (where != std::string::npos) block.replace(where, from.size(), to);
  };
  replace("(prop title \"" + title + "\")", "(prop title \"BUS2\")");
  replace("(symbolpin (prop name \"1\")", "(symbolpin (prop name \"in\")");
  replace("(symbolpin (prop name \"2\")", "(symbolpin (prop name \"out1\")");
  return block + "\n";
}

class BusPartRun : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(false);
    if (HasFatalFailure()) return;
    r1 = PlaceNext("Resistor_generic");
    r2 = PlaceNext("Resistor_generic");
    g = PlaceNext("Ground");
    ASSERT_FALSE(r1.empty() || r2.empty() || g.empty());
    FailOnMessages();
  }

  // The placed parts with a bus between R1's pin 2 and R2's pin 1, read into the control.
  void LoadWithBus(const std::string& busProps) {
    std::string text = Text();
    const Point top = TopLeftOf(text, r1);
    const Point pin1 = VertexOf(text, r1, "1");
    const Point pin2 = VertexOf(text, r1, "2");
    ASSERT_GE(top.x, 0) << text;
    ASSERT_GE(pin2.x, 0) << text;
    const Point bus{top.x, top.y + 480};
    const std::string at = std::to_string(bus.x) + " " + std::to_string(bus.y);
    const std::string block =
        "\n(connector (prop devtitle \"Splitter 1-to-1\") (prop refname \"B1\") (prop refroot "
        "\"B\") (prop uniquename \"B1\") (prop symbolname \"BUS2\")(prop orientation 0) (prop "
        "topleft (point " + at + "))" + busProps + ")\n";
    auto vertex = [&](const Point& pin, const char* name) {
      return "(Vertex (property location (point " + std::to_string(bus.x + pin.x - top.x) + " " +
             std::to_string(bus.y + pin.y - top.y) + "))(property partref \"B1\")(property "
             "pinref \"" + name + "\"))\n";
    };
    const std::string busSymbol = BusSymbol(text, r1);
    ASSERT_FALSE(busSymbol.empty()) << text;
    const std::size_t symbol = text.find("(Symbol ");
    const std::size_t part = text.find("\n(part ");
    ASSERT_NE(symbol, std::string::npos);
    ASSERT_NE(part, std::string::npos);
    ASSERT_LT(symbol, part);
    text.insert(part, block);
    text.insert(symbol, busSymbol);
    text.insert(text.find("(Vertex "), vertex(pin1, "in") + vertex(pin2, "out1"));
    text = Wired(text, {{"a", {r1 + ":2", "B1:in"}},
                        {"b", {"B1:out1", r2 + ":1"}},
                        {"0", {r1 + ":1", r2 + ":2", g + ":g"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
  }

  std::string Node(const std::string& part, int pin) {
    Ctl()->GenWireList(0, 1, 0);
    return std::string(Ctl()->GetNodeName(part, static_cast<std::int16_t>(pin)));
  }

  // "Bus Connections" opened on the bus, the first picked part, as Edit Part Properties does.
  void EditBus(std::function<void(QDialog&)> act) {
    bool shown = false;
    platform::testing::WhenShown([&](QDialog& d) {
      shown = true;
      caption = d.windowTitle().toStdString();
      act(d);
    });
    Ctl()->DoOnSelectAll();
    Ctl()->DoOnSetPartProperties();
    QApplication::processEvents();
    form->OnIdleWork();
    EXPECT_TRUE(shown);
    // The edit gives the part's pins vertices of their own at the same places; the circuit
    // read back from its text joins them to the wiring again.
    LoadCircuit(*form, Form(), Text());
  }

  std::string r1, r2, g, caption;
};

TEST_F(BusPartRun, TheBusJoinsItsSidesAndReadsBackAsItWasWritten) {
  LoadWithBus("(prop AutoDist true)(prop pinCount 2)");
  FailOnMessages();
  ASSERT_EQ(Ctl()->GetPartsListCount(), 4);
  const std::string mid = Node(r1, 1);
  EXPECT_NE(mid, "0");
  EXPECT_EQ(Node(r2, 0), mid);
  EXPECT_EQ(Node(r2, 1), "0");

  const std::string written = Text();
  EXPECT_NE(written.find("\n(connector "), std::string::npos);
  EXPECT_NE(written.find("(prop AutoDist true)"), std::string::npos);
  LoadCircuit(*form, Form(), written);
  EXPECT_EQ(Text(), written);
  EXPECT_EQ(Node(r2, 0), Node(r1, 1));
  FailOnMessages();
}

TEST_F(BusPartRun, ConnectionsEditedInTheFormRouteTheNets) {
  LoadWithBus("(prop pinCount 2)(ConnectionList (prop index 0)(prop listSize 1)(Connection "
              "(prop nodeStart 0) (prop nodeEnd 0))\n)\n");
  FailOnMessages();
  ASSERT_EQ(Node(r2, 0), Node(r1, 1));

  // Member 1 on the group pin: the trunk's only member reaches nothing on the other side.
  EditBus([](QDialog& d) {
    auto* edit = d.findChild<QLineEdit*>("pin1");
    auto* automatic = d.findChild<QCheckBox*>("autoDistribute");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(edit->text(), "0");
    EXPECT_FALSE(automatic->isChecked());
    EXPECT_EQ(d.findChild<QLineEdit*>("pin2"), nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "1");
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(caption, "Bus Connections");
  EXPECT_NE(Text().find("(Connection (prop nodeStart 1) (prop nodeEnd 1))"), std::string::npos);
  EXPECT_NE(Node(r2, 0), Node(r1, 1));

  // A list that does not read is refused and the form stays; Cancel then keeps the lists.
  bool stayed = false;
  EditBus([&](QDialog& d) {
    auto* edit = d.findChild<QLineEdit*>("pin1");
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "0:");
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    stayed = d.isVisible();
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Wire list for pin 1 is not valid: 0:"});
  platform::testing::Messages().Clear();
  EXPECT_NE(Text().find("(Connection (prop nodeStart 1) (prop nodeEnd 1))"), std::string::npos);

  // Automatic distribution gives the group pin the trunk's member again.
  EditBus([](QDialog& d) {
    d.findChild<QCheckBox*>("autoDistribute")->setChecked(true);
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(Node(r2, 0), Node(r1, 1));
  FailOnMessages();
}

}  // namespace
}  // namespace zxtest
