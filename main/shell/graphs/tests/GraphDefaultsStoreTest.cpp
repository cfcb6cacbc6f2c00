// The graph defaults as the program saves and reads them: each page of the graph options
// editor written, a new graph window made from the file and the page written again from that
// window; "Save All" and the plot colours as one save of the settings file, and a folder that
// refuses the save; the one plot colour table new plots take their colours from.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "EditGraphFixture.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/grapheditors/DefaultPlotColorsForm.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/results/signals.h"

namespace zxtest {
namespace {

using zantrax::GraphWindow;
using zantrax::charts::Alignment;
using zantrax::charts::PenStyle;

// Binary mode keeps the bytes as they are on disk, so two reads can be compared for an exact
// match. A file that cannot be opened gives an empty string.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts the saves of one file: each atomic save renames a new file onto it.
class SaveCounter {
 public:
  // Watches the parent folder, not the file: a rename puts a new inode under the name, and a watch
  // on the file itself would stay with the replaced one. The bare file name is kept because folder
  // events carry no path. Saves made before this point are not counted.
  explicit SaveCounter(const std::string& path)
      : m_name(std::filesystem::path(path).filename().string()) {
    // Non-blocking, so that Saves() can read until the queue is empty instead of waiting for a
    // save that may never come.
    m_fd = ::inotify_init1(IN_NONBLOCK);
    if (m_fd >= 0)
      ::inotify_add_watch(m_fd, std::filesystem::path(path).parent_path().c_str(), IN_MOVED_TO);
  }
  ~SaveCounter() {
    if (m_fd >= 0) ::close(m_fd);
  }
  bool Watching() const { return m_fd >= 0; }
  // Drains the waiting events and returns the running total since construction, not the number
  // since the last call. The tests therefore take a count before the action and compare with that
  // count plus one.
  int Saves() {
    // The kernel packs event records into this buffer and they are read in place, so it needs the
    // alignment of the record type.
    alignas(inotify_event) char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
      // An empty queue makes the read fail with -1, which is the normal way out of the loop.
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        // The folder watch also reports other files moved into it, so the name decides. An event
        // without a name has len 0, and its name must not be read.
        if (e->len && m_name == e->name) ++m_saves;
        // Records differ in size: a 16-byte header, then len bytes of name with its padding. With
        // len 16 the next record starts 32 bytes on; a step by the header alone would land inside
        // the name.
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    return m_saves;
  }

 private:
  std::string m_name;
  int m_fd = -1;
  int m_saves = 0;
};

// A folder no file can be made in, also for the superuser (the immutable flag), while it
// lives; Locked() is false where the file system allows neither.
class LockedFolder {
 public:
  // Takes write permission from the folder first, then adds the immutable flag when running as the
  // superuser. Callers have to ask Locked() before they rely on a refusal.
  explicit LockedFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
    ::chmod(m_folder.c_str(), 0500);
    // Mode 0500 already stops an ordinary user from making files here. Effective user 0 passes
    // over the mode bits, so that case goes on to the flag.
    if (::geteuid() != 0) {
      m_locked = true;
      return;
    }
    const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    // The set call replaces the whole flag word, so the current flags are read first and the new
    // bit is added to them.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      // A file system that does not support the flag, or a process without the right to set it,
      // leaves m_locked false, and the test skips itself.
      m_locked = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
  }
  // Undoes the lock in reverse order: the flag has to go first, because an immutable folder also
  // refuses the change of mode. Mode 0500 still lets the owner open the folder for reading.
  ~LockedFolder() {
    const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
      int flags = 0;
      // Writes the flags back only when the bit is set, so a folder locked by mode alone is not
      // touched here.
      if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      ::close(fd);
    }
    ::chmod(m_folder.c_str(), 0755);
  }
  bool Locked() const { return m_locked; }

 private:
  std::filesystem::path m_folder;
  bool m_locked = false;
};

// Adds to the editor fixture a second window, built from the saved settings. Tests change controls
// while the editor is bound to graph, save, and look at what the new window took from the file.
class GraphDefaultsStore : public EditGraphProgram {
 protected:
  // Turns each collected message into a failure and then empties the list, so that a later call
  // reports just what came after this one.
  void ExpectNoMessages() {
    for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
    platform::testing::Messages().Clear();
  }
  // The editor bound to a new window made from the file, as the next graph is.
  GraphWindow& NextWindow() {
    // The new window is complete before the assignment destroys the previous one, and the editor
    // is bound to it straight after. A reference returned by an earlier call is dead from here on.
    next = std::make_unique<GraphWindow>();
    editor->SetChart(next.get(), next->CurrentChart());
    return *next;
  }
  void TearDown() override {
    // The extra window goes before the base fixture takes down its own objects.
    next.reset();
    EditGraphProgram::TearDown();
  }
  std::unique_ptr<GraphWindow> next;
};

// Each group, changed from its defaults, written, loaded into a new window and written again
// from that window: the file keeps its bytes, so every value is read back as it was written.
TEST_F(GraphDefaultsStore, EveryGroupReadsBackAsItWasWritten) {
  // One settings group: edit changes the controls, write saves the group from whichever window the
  // editor is bound to, and check looks at a window built from the file. The same write therefore
  // serves both for the first save and for the one made from the new window.
  struct Case {
    const char* group;
    std::function<void()> edit;
    std::function<bool()> write;
    std::function<void(GraphWindow&)> check;
  };
  // The cases share one settings file and one graph window, so their order matters: what an
  // earlier case stored or changed is still there for the later ones.
  const Case cases[] = {
      {"general",
       [&] {
         // Index 1 of the units box means percent, which the check reads back as marginsPercent.
         editor->ComboBoxUnits->setCurrentIndex(1);
         editor->CSpinEditTopMargin->setValue(12);
         editor->CSpinEditRightMargin->setValue(7);
         editor->CBClipPoints->setChecked(false);
         editor->LMDCheckBoxScrollArrows->setChecked(false);
       },
       [&] { return editor->SaveGeneralDefaults(); },
       [](GraphWindow& w) {
         EXPECT_TRUE(w.CurrentChart()->marginsPercent);
         EXPECT_EQ(w.CurrentChart()->marginTop, 12);
         EXPECT_FALSE(w.CurrentChart()->clipPoints);
         EXPECT_FALSE(w.ChartScrollArrowLeft.active);
       }},
      {"legend",
       [&] {
         // Index 3 is Bottom, and it is the index that goes into the file, as the text check at
         // the end shows with "Alignment=3".
         editor->ComboBoxLegendPosition->setCurrentIndex(3);
         editor->LMDCheckBoxLegend->setChecked(true);
         editor->CheckBoxLegendInverted->setChecked(true);
         editor->ComboBoxLegendStyle->setCurrentIndex(2);
         editor->SpinEditSymbolWidth->setValue(30);
       },
       [&] { return editor->SaveLegendDefaults(); },
       [](GraphWindow& w) {
         EXPECT_EQ(w.CurrentChart()->legendAlignment, Alignment::Bottom);
         EXPECT_TRUE(w.CurrentChart()->legendVisible);
         EXPECT_EQ(w.CurrentChart()->legendLook.symbolWidth, 30);
       }},
      {"title",
       [&] {
         editor->RadioTitleAlignment[1]->setChecked(true);
         editor->CheckBoxTitleSizeToText->setChecked(false);
       },
       [&] { return editor->SaveTitleDefaults(); },
       [](GraphWindow& w) { EXPECT_EQ(w.CurrentChart()->titleAlignment, Alignment::Right); }},
      {"footer",
       [&] {
         editor->CheckBoxFootShow->setChecked(true);
         editor->RadioFootAlignment[0]->setChecked(true);
       },
       [&] { return editor->SaveFooterDefaults(); },
       [](GraphWindow& w) {
         EXPECT_TRUE(w.CurrentChart()->footVisible);
         EXPECT_EQ(w.CurrentChart()->footAlignment, Alignment::Left);
       }},
      {"3D",
       [&] {
         editor->SBZoom->setValue(150);
         editor->SBRotation->setValue(30);
         editor->SBPerspec->setValue(20);
         editor->CheckBoxOrthogonal->setChecked(true);
       },
       [&] { return editor->Save3DDefaults(); },
       [](GraphWindow& w) {
         EXPECT_EQ(w.CurrentChart()->view3DOptions.zoom, 150);
         EXPECT_TRUE(w.CurrentChart()->view3DOptions.orthogonal);
       }},
      {"axis place",
       [&] { editor->CheckBoxAxisShow->setChecked(false); },
       [&] { return editor->SaveAxisPlaceDefaults(2); },
       [](GraphWindow& w) {
         // Index 2, given to the axis writers, is the left axis. The bottom axis must still be
         // visible, which shows that the change stayed with one axis.
         EXPECT_FALSE(w.CurrentChart()->LeftAxis()->visible) << "a hidden axis stays hidden";
         EXPECT_TRUE(w.CurrentChart()->BottomAxis()->visible);
       }},
      {"axis title",
       [&] {
         editor->SpinEditTitleAngle->setValue(90);
         editor->SpinEditTitleMargin->setValue(12);
       },
       [&] { return editor->SaveAxisTitleDefaults(2); },
       [](GraphWindow& w) { EXPECT_EQ(w.CurrentChart()->LeftAxis()->titleAngle, 90); }},
      {"axis scale",
       [&] {
         // The second button selects a number of divisions in place of a fixed increment, which
         // the window holds as incrementMode 0.
         Click(editor->RadioGroupUseIntervals[1]);
         editor->SpinEditDivisions->setValue(4);
         editor->SpinEditMaximumOffset->setValue(7);
         editor->CheckBoxInverted->setChecked(true);
       },
       [&] { return editor->SaveAxisScaleDefaults(2); },
       [](GraphWindow& w) {
         EXPECT_EQ(w.m_axisSettings[2].incrementMode, 0);
         EXPECT_EQ(w.m_axisSettings[2].divisions, 4);
         EXPECT_TRUE(w.CurrentChart()->LeftAxis()->Inverted());
       }},
      {"axis major",
       [&] {
         // The combo index selects the pen style: 1 is Dash and 4 is DashDotDot. Index 5 in the
         // next case is no pen style of its own but sets the separate gridSmallDots flag.
         editor->ComboBoxGridStyle->setCurrentIndex(1);
         editor->ComboBoxTicksStyle->setCurrentIndex(4);
         editor->SpinEditTickLength->setValue(7);
       },
       [&] { return editor->SaveAxisMajorDefaults(2); },
       [](GraphWindow& w) {
         EXPECT_EQ(w.CurrentChart()->LeftAxis()->grid.style, PenStyle::Dash);
         EXPECT_EQ(w.CurrentChart()->LeftAxis()->ticks.style, PenStyle::DashDotDot);
       }},
      {"axis major, small dots",
       [&] { editor->ComboBoxGridStyle->setCurrentIndex(5); },
       [&] { return editor->SaveAxisMajorDefaults(2); },
       [](GraphWindow& w) { EXPECT_TRUE(w.CurrentChart()->LeftAxis()->gridSmallDots); }},
      {"axis minor",
       [&] {
         editor->CheckBoxMinorGrid->setChecked(true);
         editor->CheckBoxMinorTicks->setChecked(true);
         editor->ComboBoxMinorGridStyle->setCurrentIndex(5);
         editor->SpinEditMinorLength->setValue(4);
         // Set directly in the window's axis settings, not through a control, so the writer has to
         // take it from the bound window.
         graph->m_axisSettings[2].linMinorCount = 2;
       },
       [&] { return editor->SaveAxisMinorDefaults(2); },
       [](GraphWindow& w) {
         EXPECT_TRUE(w.CurrentChart()->LeftAxis()->minorGrid.visible) << "the box shows it";
         EXPECT_TRUE(w.CurrentChart()->LeftAxis()->minorGridSmallDots);
         EXPECT_EQ(w.m_axisSettings[2].linMinorCount, 2);
       }},
      {"axis label",
       [&] {
         editor->CheckBoxLabelOnAxis->setChecked(true);
         editor->ComboBoxLabelStyle->setCurrentIndex(2);
         editor->SpinEditLabelAngle->setValue(45);
         editor->SpinEditMinSeparation->setValue(3);
         editor->ComboBoxLabelFormat->setCurrentText("0.###");
         editor->LMDCheckBoxAxisMetricSuffix->setChecked(false);
       },
       [&] { return editor->SaveAxisLabelDefaults(2); },
       [](GraphWindow& w) {
         EXPECT_EQ(w.CurrentChart()->LeftAxis()->labelAngle, 45);
         EXPECT_EQ(w.m_axisSettings[2].autoFormat, 0);
       }},
  };
  // The second write comes from a window that knows the values just from the file. If a title
  // angle of 90 were lost in reading, that window would write its own default and the bytes would
  // differ.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    // The previous case left the editor bound to the extra window, so it is bound to graph again
    // before the controls are changed.
    editor->SetChart(graph, graph->CurrentChart());
    c.edit();
    ASSERT_TRUE(c.write());
    const std::string written = Bytes(settingsPath);
    c.check(NextWindow());
    ASSERT_TRUE(c.write());
    EXPECT_EQ(Bytes(settingsPath), written);
    ExpectNoMessages();
  }
  // As text in the file.
  const std::string file = Bytes(settingsPath);
  // These lines come from different cases and must all have survived the later writes; "Grid
  // Style=5" has replaced the 1 stored by the case before it. The line end in each text keeps
  // "Alignment=3" from matching a longer number such as 30.
  for (const char* line : {"Alignment=3\n", "Grid Style=5\n", "Small Dots=1\n", "Show Axis=0\n",
                           "UseIncrement=0\n", "UseAutoScale=0\n", "# Divisions=4\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line;
}

TEST_F(GraphDefaultsStore, SaveAllIsOneSaveAndARefusedSaveLeavesTheFileAsItWas) {
  // A chart starts with six axes, so these two become indexes 6 and 7 and the count is 8. The
  // editor is bound again afterwards to take them in.
  ASSERT_NE(graph->AddCustomAxis(nullptr, "V(out)"), nullptr);
  ASSERT_NE(graph->AddCustomAxis(nullptr, "I(R1)"), nullptr);
  editor->SetChart(graph, graph->CurrentChart());
  ASSERT_EQ(Chart().AxisCount(), 8);
  // Changed in the table without a save of its own, so "123" can reach the file just through "Save
  // All". Entry 0 is stored as Color1, since the stored names count from 1.
  app().m_plotColors[0] = 123;
  SaveCounter counter(settingsPath);
  ASSERT_TRUE(counter.Watching());
  const int before = counter.Saves();
  Click(editor->ButtonSaveAll);
  ExpectNoMessages();
  // General settings, eight axis sections and the plot colours must reach the disk in a single
  // rename, not one per group.
  EXPECT_EQ(counter.Saves(), before + 1);
  for (int i = 0; i < 8; ++i)
    EXPECT_NE(Stored("Graph Axes_" + std::to_string(i), "Show Axis"), "<none>") << i;
  // Eight axes fill the sections 0 to 7; a section 8 would mean that the writer ran past the last
  // axis.
  EXPECT_EQ(Stored("Graph Axes_8", "Show Axis"), "<none>");
  EXPECT_EQ(Stored("Graph Plot Colors", "Color1"), "123");
  // Each axis keeps its own visibility: the top and right axes of a new graph stay hidden.
  EXPECT_EQ(Stored("Graph Axes_2", "Show Axis"), Chart().LeftAxis()->visible ? "1" : "0");
  EXPECT_EQ(Stored("Graph Axes_6", "Show Axis"), Chart().Axis(6)->visible ? "1" : "0");

  const std::string saved = Bytes(settingsPath);
  // A change that is not saved yet, so the refused save has something to lose: 33 must not replace
  // the stored 5.
  editor->CSpinEditTopMargin->setValue(33);
  {
    // The block ends the lock right after the attempt, and also when the skip below returns early,
    // so the folder can be written to and removed again.
    LockedFolder locked(std::filesystem::path(settingsPath).parent_path());
    if (!locked.Locked()) GTEST_SKIP() << "the test folder cannot be made read-only";
    // An atomic save first makes a new file in the folder, so locking the folder is enough to
    // refuse it, whatever the mode of the settings file.
    EXPECT_FALSE(editor->SaveAll());
  }
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Error");
  EXPECT_NE(platform::testing::Messages().Last().text.find("could not be saved"),
            std::string::npos);
  EXPECT_EQ(Bytes(settingsPath), saved);
  EXPECT_EQ(Stored("Graph General", "Margins Top"), "5");
}

// A new graph's top and right axes are hidden; another control's change keeps them hidden, so
// "Save All" stores them hidden, and only the "Show Axes" box shows or hides every axis.
TEST_F(GraphDefaultsStore, HiddenAxesStayHiddenThroughOtherChangesAndSaveAll) {
  ASSERT_FALSE(Chart().TopAxis()->visible);
  editor->CSpinEditTopMargin->setValue(40);
  editor->ComboBoxGridStyle->setCurrentIndex(1);
  EXPECT_FALSE(Chart().TopAxis()->visible);
  EXPECT_FALSE(Chart().RightAxis()->visible);
  EXPECT_TRUE(Chart().LeftAxis()->visible);
  ASSERT_TRUE(editor->SaveAll());
  EXPECT_EQ(Stored("Graph Axes_1", "Show Axis"), "0");
  EXPECT_EQ(Stored("Graph Axes_2", "Show Axis"), "1");
  GraphWindow& w = NextWindow();
  EXPECT_FALSE(w.CurrentChart()->TopAxis()->visible);
  EXPECT_TRUE(w.CurrentChart()->LeftAxis()->visible);
  EXPECT_EQ(w.CurrentChart()->marginTop, 40);

  // NextWindow() moved the editor to the other window; the box below has to act on graph again.
  editor->SetChart(graph, graph->CurrentChart());
  editor->LMDCheckBoxShowAxes->setChecked(false);
  for (int i = 0; i < Chart().AxisCount(); ++i) EXPECT_FALSE(Chart().Axis(i)->visible) << i;
  EXPECT_FALSE(editor->CheckBoxAxisShow->isChecked());
  editor->LMDCheckBoxShowAxes->setChecked(true);
  // Ticking the box shows the top and right axes too, although they were hidden at the start: it
  // sets all axes and does not restore an earlier state.
  for (int i = 0; i < Chart().AxisCount(); ++i) EXPECT_TRUE(Chart().Axis(i)->visible) << i;
  ExpectNoMessages();
}

TEST_F(GraphDefaultsStore, PlotColoursAreOneSaveOfDecimalTexts) {
  SaveCounter counter(settingsPath);
  ASSERT_TRUE(counter.Watching());
  const int before = counter.Saves();
  app().m_plotColors[2] = 255;
  // Entry 15 becomes Color16, written in decimal: 0xFF8040 is 255 * 65536 + 128 * 256 + 64 =
  // 16744512.
  app().m_plotColors[15] = 0x00FF8040;
  ASSERT_TRUE(app().SavePlotColors());
  EXPECT_EQ(counter.Saves(), before + 1);
  const std::string file = Bytes(settingsPath);
  EXPECT_NE(file.find("[Software\\Tarnwick Software\\Zantrax5\\Settings\\Graph Plot Colors]"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("Color3=255\n"), std::string::npos);
  EXPECT_NE(file.find("Color16=16744512\n"), std::string::npos);
  // This entry was not changed above, so its presence shows that a save also writes colours still
  // at their defaults.
  EXPECT_NE(file.find("Color1=65535\n"), std::string::npos);

  // "Save Page"'s plot colours writer is the same save.
  app().m_plotColors[2] = 12;
  ASSERT_TRUE(editor->SavePlotColorDefaults());
  EXPECT_EQ(counter.Saves(), before + 2);
  EXPECT_EQ(Stored("Graph Plot Colors", "Color3"), "12");

  const std::string saved = Bytes(settingsPath);
  app().m_plotColors[2] = 99;
  std::string error;
  {
    LockedFolder locked(std::filesystem::path(settingsPath).parent_path());
    if (!locked.Locked()) GTEST_SKIP() << "the test folder cannot be made read-only";
    // A direct call reports the refusal through the error text; the 99 set above stays in memory
    // while the file keeps the 12.
    EXPECT_FALSE(app().SavePlotColors(&error));
  }
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Bytes(settingsPath), saved);
}

TEST_F(GraphDefaultsStore, TheChosenDefaultColoursColourTheNextPlots) {
  // Plot 1 red through the main window's command.
  dialogs.colors = {0x0000FFu};
  // The form is shown and closed within the command below, so the handler that clicks in it has to
  // be set up first.
  platform::testing::WhenShown([](QDialog& d) {
    auto& f = dynamic_cast<zantrax::TDefaultPlotColorsForm&>(d);
    QTest::mouseClick(f.ColorBoxes[0], Qt::LeftButton);
    QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
  });
  form->SetDefaultPlotColors2Click();
  ExpectNoMessages();
  EXPECT_EQ(zantrax::CoreContext::Get().plotColors[0], 0x0000FFu) << "the one table";
  // Red is the low byte of a colour value, so 0x0000FF is stored as the decimal text 255.
  EXPECT_EQ(Stored("Graph Plot Colors", "Color1"), "255");

  // Two plots of one colour outside the table: the second is given the table's first.
  zantrax::CGraphDoc* doc = graph->Document();
  ASSERT_NE(doc, nullptr);
  std::vector<zantrax::TQVSignal*> plots;
  for (const char* name : {"v(a)", "v(b)"}) {
    auto* signal = new zantrax::TQVSignal(name, name);
    signal->AddReal(1.0);
    zantrax::TQVSignal* plot = doc->AddSignal(signal, name, false, false, false);
    ASSERT_NE(plot, nullptr) << name;
    // Both plots get the same colour, one that is not in the table, so the second clashes with the
    // first while the table's first entry is still free.
    plot->SetColor(0x123456);
    plot->display = 1;
    plots.push_back(plot);
  }
  zantrax::TQVSignal *first = plots[0], *second = plots[1];
  doc->AssignDistinctColor(second);
  EXPECT_EQ(second->GetColor(), 0x0000FFu);
  EXPECT_EQ(first->GetColor(), 0x123456u);
}

TEST_F(GraphDefaultsStore, TheGraphBackgroundIsWhiteUnlessStored) {
  // 16777215 is 0xFFFFFF, white, which is the answer when nothing is stored.
  EXPECT_EQ(app().GetGraphBackgroundColor(), 16777215);
  ASSERT_TRUE(app().m_settings.SetString(
      std::string(zantrax::shell::kSettingsKey) + "\\Settings\\Graph General", "Background Color",
      "255"));
  EXPECT_EQ(app().GetGraphBackgroundColor(), 255);
  // The stored text has to be decimal. "0xFF" is not read as 255 but counts as no colour, and the
  // answer is white again.
  ASSERT_TRUE(app().m_settings.SetString(
      std::string(zantrax::shell::kSettingsKey) + "\\Settings\\Graph General", "Background Color",
      "0xFF"));
  EXPECT_EQ(app().GetGraphBackgroundColor(), 16777215);
}

// The default plot colours form shown for a graph window: the stored colours, else the
// built-in ones; without a window it keeps what its opener gave.
TEST_F(GraphDefaultsStore, ThePlotColoursFormShowsAGraphWindowsStoredColours) {
  ASSERT_TRUE(app().m_settings.SetString(
      std::string(zantrax::shell::kSettingsKey) + "\\Settings\\Graph Plot Colors", "Color2",
      "4660"));
  std::array<zantrax::ColorRef, 16> given{};
  // A value that is neither the stored colour nor a built-in one, so the checks can tell which
  // source the form used.
  given.fill(7);
  zantrax::TDefaultPlotColorsForm alone(given, {});
  alone.show();
  EXPECT_EQ(alone.Colors(), given);
  alone.close();

  zantrax::TDefaultPlotColorsForm shown(given, {});
  // Has to be set before show(), which is when the form replaces the given colours with those of
  // the window.
  shown.m_graphWindow = graph;
  shown.show();
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    // Color2 is index 1 and comes from the file; the other fifteen have nothing stored and fall
    // back to the built-in colours, not to the 7 from the opener.
    const zantrax::ColorRef expected = i == 1 ? 4660 : zantrax::DefaultPlotColors()[i];
    EXPECT_EQ(shown.Colors()[static_cast<std::size_t>(i)], expected);
    EXPECT_EQ(app().m_plotColors[static_cast<std::size_t>(i)], expected) << "the table too";
  }
  shown.close();
}

// "Default Colors..." of the plots editor's "PlotList" page, the editor made by the program's
// factory and bound to the graph window: the form shows the window's stored colours; Cancel
// changes nothing, OK makes the chosen colours the application's and saves all sixteen at once;
// the form is freed either way and the editor held while it shows.
TEST_F(GraphDefaultsStore, ThePlotListPagesDefaultColorsAreTheOneTableAndItsOneSave) {
  ASSERT_TRUE(app().m_settings.SetString(
      std::string(zantrax::shell::kSettingsKey) + "\\Settings\\Graph Plot Colors", "Color2",
      "4660"));
  // The pointer made owns the editor; plots is a typed view of the same object and is valid as
  // long as made lives.
  std::unique_ptr<zantrax::SideToolForm> made = form->sideToolFactories.plotsEditor();
  auto* plots = dynamic_cast<zantrax::TEditPlotsForm*>(made.get());
  ASSERT_NE(plots, nullptr);
  plots->SetGraph(graph, graph->CurrentChart(), nullptr);
  EXPECT_EQ(plots->LMDButton1->text(), "Default Colors...");
  SaveCounter counter(settingsPath);
  ASSERT_TRUE(counter.Watching());
  const int before = counter.Saves();

  // Cancel goes first, while the table still has its built-in colours, so that an unwanted change
  // would show. It adds no save, which is why the OK pass can use the same starting count.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    QPointer<zantrax::TDefaultPlotColorsForm> shown;
    std::array<zantrax::ColorRef, 16> opened{};
    // Starts as true so that the check for false passes only if the handler ran and found the
    // editor held.
    bool closable = true;
    dialogs.colors = {0x0000FFu};
    platform::testing::WhenShown([&](QDialog& d) {
      auto& f = dynamic_cast<zantrax::TDefaultPlotColorsForm&>(d);
      shown = &f;
      opened = f.Colors();
      closable = plots->m_closable;
      QTest::mouseClick(f.ColorBoxes[0], Qt::LeftButton);
      QTest::mouseClick(ok ? f.ButtonOK : f.ButtonCancel, Qt::LeftButton);
    });
    QTest::mouseClick(plots->LMDButton1, Qt::LeftButton);
    // The QPointer turns null when the form is destroyed, so this tells a freed form from one that
    // is merely hidden.
    EXPECT_TRUE(shown.isNull()) << "freed";
    EXPECT_TRUE(plots->FormDefaultPlotColors.isNull());
    EXPECT_FALSE(closable);
    EXPECT_TRUE(plots->m_closable);
    EXPECT_EQ(opened[1], 4660u) << "the window's stored colour";
    EXPECT_EQ(opened[0], zantrax::DefaultPlotColors()[0]);
    ExpectNoMessages();
    if (!ok) {
      EXPECT_EQ(counter.Saves(), before);
      // The colour box was clicked in this pass too, so the choice must have stayed in the form
      // and not reached the shared table.
      EXPECT_EQ(zantrax::CoreContext::Get().plotColors[0], zantrax::DefaultPlotColors()[0]);
      continue;
    }
    EXPECT_EQ(counter.Saves(), before + 1) << "one save";
    EXPECT_EQ(zantrax::CoreContext::Get().plotColors[0], 255u);
    EXPECT_EQ(Stored("Graph Plot Colors", "Color1"), "255");
    // The save writes the whole table, so the colour that was stored before must come out
    // unchanged beside the new Color1, and Color16 appears with its built-in value.
    EXPECT_EQ(Stored("Graph Plot Colors", "Color2"), "4660");
    EXPECT_EQ(Stored("Graph Plot Colors", "Color16"),
              std::to_string(zantrax::DefaultPlotColors()[15]));
  }
}

}  // namespace
}  // namespace zxtest
