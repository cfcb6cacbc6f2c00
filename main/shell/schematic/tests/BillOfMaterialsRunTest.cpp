// "Create Bill of Materials" of the File menu on the start-up schematic of the program as
// shipped: the new text window shows the control's list with its columns lined up under their
// headings, in a font whose letters are all one width.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QTextEdit>
#include <sstream>
#include <string>
#include <vector>

#include "DrawnByClicks.h"
#include "TextForms.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/Windows.h"

namespace zxtest {
namespace {

TEST_F(NewcomerWalk, TheBillOfMaterialsLinesUpItsColumnsUnderTheirHeadings) {
  if (HasFatalFailure()) return;
  // The pointer may still stand where an earlier test left it, on the first place: moved
  // away, its move onto that place is seen.
  QTest::mouseMove(Port(), QPoint(1, 1));
  const std::string r = PlaceNext("Resistor_generic"), c = PlaceNext("Capacitor_generic"),
                    real = PlaceNext("Resistor_real"), g = PlaceNext("Ground");
  ASSERT_FALSE(r.empty() || c.empty() || real.empty() || g.empty());
  FailOnMessages();
  QAction* bill = MenuItem("&File", "Create Bill of Materials");
  ASSERT_NE(bill, nullptr);
  bill->trigger();
  QApplication::processEvents();
  auto* tabs = zantrax::AsTabbedWindow(Form()->Document()->GetProject()->GetProjectForm());
  auto* shown = tabs ? dynamic_cast<zantrax::TTextForm*>(tabs->CurrentForm()) : nullptr;
  ASSERT_NE(shown, nullptr) << "no bill of materials window";
  EXPECT_EQ(shown->RichEdit->font().family(),
            QFontDatabase::systemFont(QFontDatabase::FixedFont).family())
      << "the system's font of letters of one width";
  std::string text = shown->WholeText();
  std::erase(text, '\r');
  EXPECT_EQ(text.find('\t'), std::string::npos) << "tabs left in:\n" << text;

  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 3u) << text;
  EXPECT_EQ(lines[0], "Bill of Materials: " + std::string(Form()->Document()->GetTitle()));
  // The headings' columns.
  const std::string& head = lines[2];
  std::vector<std::size_t> at;
  for (const char* heading :
       {"device name", "Device Title", "Package", "Prop. Value", "Part Instances"})
    at.push_back(head.find(heading));
  for (std::size_t k = 0; k < at.size(); ++k) ASSERT_NE(at[k], std::string::npos) << head;
  // Each part's line: its title under "Device Title", its value under "Prop. Value" and its
  // name under "Part Instances".
  const auto lineOf = [&](const std::string& name) -> std::string {
    for (const std::string& line : lines)
      if (line.size() > at[4] && line.substr(at[4]) == name) return line;
    return {};
  };
  const struct {
    const std::string& name;
    const char* title;
    const char* value;
  } parts[] = {{r, "Resistor_generic", "1k"}, {c, "Capacitor_generic", "1u"}, {g, "Ground", ""}};
  for (const auto& p : parts) {
    SCOPED_TRACE(p.name);
    const std::string line = lineOf(p.name);
    ASSERT_FALSE(line.empty()) << p.name << " is not under Part Instances in:\n" << text;
    EXPECT_EQ(line.substr(at[1], std::string(p.title).size()), p.title) << line;
    EXPECT_EQ(line.substr(at[3], std::string(p.value).size()), p.value) << line;
    EXPECT_EQ(line[at[3] - 1], ' ') << line;
  }
  ASSERT_FALSE(lineOf(real).empty()) << text;
}

}  // namespace
}  // namespace zxtest
