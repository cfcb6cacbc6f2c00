// The symbol editor window over a scripted symbol editor control, in the program's own main
// window with a scripted schematic control.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GlyfedForm.h"
#include "MainFormUnit.h"
#include "RealControlFixture.h"
#include "Schematic_Graph.h"
#include "ScriptedSymbolEditor.h"
#include "TSchematicForm.h"
#include "appClass.h"
#include "common/GlyfedxDispatch.h"
#include "common/SkemoraDispatch.h"
#include "platform/automation/Registry.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

namespace sd = common::skemora_dispatch;
using platform::automation::Guid;
using platform::automation::ScriptedControl;
using platform::automation::ScriptedControlFactory;
using platform::automation::ScriptedEvent;
using platform::testing::Messages;
using V = platform::automation::Variant;
using zantrax::TGlyfedForm;
using zantrax::TSchematicForm;

// The scripted factory is registered under this id and the schematic forms are built with it. The
// two must stay the same, or Schematic() finds no scripted control in the form.
constexpr Guid kSchematicClass = Guid::Of("{B17E4C02-5D9A-4E63-8F21-C3A6D05E9B48}");

// A menu item by its captions from the menu bar down.
QAction* MenuItem(QMenuBar* bar, std::vector<QString> path) {
  // Goes down one menu level per caption. Captions must match exactly, "&" included, and if two
  // items of a level share one, the later is taken. An item without a submenu leaves an empty
  // list, so a longer path ends in null, as does an empty path.
  QList<QAction*> actions = bar->actions();
  QAction* found = nullptr;
  for (const QString& caption : path) {
    found = nullptr;
    for (QAction* a : actions)
      if (a->text() == caption) found = a;
    if (!found) return nullptr;
    actions = found->menu() ? found->menu()->actions() : QList<QAction*>{};
  }
  return found;
}

// A numeric argument as the shortest text that reads back to it.
std::string Text(const V& v) {
  using platform::automation::VarType;
  if (v.type() == VarType::I2) return std::to_string(v.i2());
  if (v.type() == VarType::R8) {
    // "%g" drops trailing zeros, so 0.3 gives "0.3" and 4.0 gives "4", the forms the expected
    // arguments are written in.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v.r8());
    return buffer;
  }
  return platform::automation::Describe(v);
}

// One call that passed on a part of a symbol's text: how long that part was and the number sent
// with it. Which piece carries the 1 depends on the method: the last for AppendEdifText, the first
// for AppendSymbolEdifText.
struct Piece {
  std::size_t length;
  int flag;
  bool operator==(const Piece&) const = default;
};

class GlyfedFormTest : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    schematics =
        std::make_unique<ScriptedControlFactory>(kSchematicClass, sd::DeclaredSignatures());
    editors = RegisterScriptedSymbolEditor();
  }
  void TearDown() override {
    // The forms hold controls made by the factories, so they go first, then the factories, and the
    // program the base class set up goes last.
    forms.clear();
    editors.reset();
    schematics.reset();
    RealProgram::TearDown();
  }
  // A schematic "Sch" of the active project, titled "amp", as the active form of its window.
  TSchematicForm* ActiveSchematic() {
    zantrax::CCircuitProject* project = workspace().GetActiveProject();
    project->SetTitle("amp");
    auto* doc = new zantrax::CCktDoc;
    doc->SetTitle("Sch");
    project->AddSchematic(doc);
    // The new form gets its document through this field, so it has to be set before the form is
    // constructed.
    app().m_docForNewForm = doc;
    forms.push_back(std::make_unique<TSchematicForm>(nullptr, kSchematicClass));
    TSchematicForm* f = forms.back().get();
    auto* window = dynamic_cast<zantrax::TTabCircuitsForm*>(app().m_activeProjectForm);
    // An ASSERT cannot stand in a function that returns a value, so a missing window is recorded
    // here and the null is stepped over.
    EXPECT_NE(window, nullptr);
    if (window) window->m_activeForm = f;
    return f;
  }
  ScriptedControl& Schematic(TSchematicForm* f) {
    // Holds only for a form built with kSchematicClass while the scripted factory is registered.
    return *dynamic_cast<ScriptedControl*>(f->m_ctl.control());
  }
  static ScriptedControl& Editor(TGlyfedForm& w) {
    // A cast to a reference throws std::bad_cast when the window's control is not the scripted
    // one, which ends the test with a failure.
    return dynamic_cast<ScriptedControl&>(w.Control());
  }
  static platform::automation::DispId Id(platform::automation::Control& c, const char* name) {
    // The result is dereferenced as it comes, so the name has to be one the control declares.
    return *c.IdOfName(name);
  }
  static std::vector<Piece> Pieces(ScriptedControl& c, const char* method) {
    // Keeps the calls in the order they were made, but only the length of each text: what the
    // pieces contain is not compared.
    std::vector<Piece> out;
    for (const auto& call : c.CallsOf(Id(c, method)))
      out.push_back({call.args[0].text().size(), call.args[1].i2()});
    return out;
  }
  std::unique_ptr<TGlyfedForm> Window() {
    std::string error;
    auto w = TGlyfedForm::Create(nullptr, &error);
    // This records a failure without stopping the test, so callers check the returned pointer
    // again before they use it.
    EXPECT_NE(w, nullptr) << error;
    return w;
  }
  // Runs the action while the next modal window is open.
  void WhileModal(std::function<void(TGlyfedForm&)> act) {
    // The zero timer fires once an event loop runs, here the modal window's own, so this must be
    // called before the action that opens the window. The action is copied because the timer
    // outlives this call. It has to close the window, or the trigger that opened it does not
    // return.
    QTimer::singleShot(0, [act] {
      auto* w = dynamic_cast<TGlyfedForm*>(QApplication::activeModalWidget());
      if (!w) {
        ADD_FAILURE() << "no modal symbol editor window";
        return;
      }
      act(*w);
    });
  }
  // With R1 selected, Edit Symbol makes the control raise EditSymbol with R1's symbol.
  void EditSymbolFromMenu(TSchematicForm* f, const std::string& symbol) {
    // The menu item is enabled from the control's answer, so the answer is set first and the
    // commands updated after it.
    Schematic(f).Answer(Id(*f->m_ctl.control(), "PartSelectionExists"), V(std::int16_t(1)));
    f->UpdateMainWindowCommands();
    // Armed before the trigger: the event is raised while DoOnEditSymbol is being called, and
    // carries the part's name and its symbol text.
    Schematic(f).FireOnCall(Id(*f->m_ctl.control(), "DoOnEditSymbol"),
                            ScriptedEvent{66, {V("R1"), V(symbol)}});
    QAction* item = form->findChild<QAction*>("EditSymbol1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F8));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
  }

  std::unique_ptr<ScriptedControlFactory> schematics, editors;
  // Owns the forms. The plain pointers ActiveSchematic returns stay valid until TearDown clears
  // this list.
  std::vector<std::unique_ptr<TSchematicForm>> forms;
};

TEST_F(GlyfedFormTest, EditSymbolOpensTheWindowModallyWithThePartsSymbolAndClosesItOnce) {
  TSchematicForm* f = ActiveSchematic();
  form->activateWindow();
  // The main window must be active before the editor opens, or the check at the end that it has
  // the focus again would have nothing to compare with.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // Shows that the checks inside the action ran at all.
  bool opened = false;
  WhileModal([&](TGlyfedForm& w) {
    opened = true;
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(w.windowTitle(), "Zantrax Symbol Editor");
    EXPECT_EQ(w.m_projectTitle, "amp");
    EXPECT_EQ(w.m_schematicTitle, "Sch");
    ScriptedControl& editor = Editor(w);
    const auto appended = editor.CallsOf(Id(editor, "AppendEdifText"));
    // The text is far below the 10000 characters of one piece, so it arrives in a single call,
    // flagged 1 as the last.
    ASSERT_EQ(appended.size(), 1u);
    EXPECT_EQ(appended[0].args[0].text(), "(Symbol (prop title \"RES\"))");
    EXPECT_EQ(appended[0].args[1].i2(), 1);
    ASSERT_FALSE(editor.calls().empty());
    EXPECT_EQ(editor.CallsOf(Id(editor, "FitInView")).size(), 1u);

    // Drops what opening the window sent to the schematic, so that what is counted below comes
    // from the closing.
    Schematic(f).ClearCalls();
    MenuItem(w.MainMenu1, {"&File", "&Close"})->trigger();
    w.close();  // the close event the first close causes
    // Two closes, one call: the editor is told of the close once, and the schematic gets one
    // notice naming the part.
    EXPECT_EQ(editor.CallsOf(Id(editor, "OnFileCloseSymbol")).size(), 1u);
    const auto notified = Schematic(f).CallsOf(Id(*f->m_ctl.control(), "NotifyCloseSymbolEditor"));
    ASSERT_EQ(notified.size(), 1u);
    EXPECT_EQ(notified[0].args[0].text(), "R1");
  });
  EditSymbolFromMenu(f, "(Symbol (prop title \"RES\"))");
  EXPECT_TRUE(opened);
  EXPECT_EQ(app().m_editSymbolPart, "R1");
  EXPECT_TRUE(form->findChildren<TGlyfedForm*>().empty()) << "the window is freed";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(QApplication::activeWindow(), form.get()) << "the main window has the focus again";
}

TEST_F(GlyfedFormTest, WithoutASymbolEditorEditSymbolSaysWhyAndOpensNoWindow) {
  // With the scripted factory gone the class is still registered, which is why it must also be
  // unregistered below before creating the editor can fail.
  editors.reset();
  // Neither the scripted editor nor the program's own library serves the class.
  ASSERT_TRUE(platform::automation::ClassRegistry().Unregister(common::glyfedx_dispatch::kControlClassId));
  TSchematicForm* f = ActiveSchematic();
  Messages().Clear();
  bool opened = false;
  // WhileModal would report the missing window as a failure, and here no window is what is
  // expected.
  QTimer::singleShot(0, [&] { opened = QApplication::activeModalWidget() != nullptr; });
  EditSymbolFromMenu(f, "(Symbol)");
  // If no modal loop ran, the timer is still pending. It has to fire before the flag is read, and
  // while the variable it refers to exists.
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_NE(Messages().Texts()[0].find("GLYFEDX.glyfedXCtrl.1"), std::string::npos)
      << Messages().Texts()[0];
}

TEST_F(GlyfedFormTest, TheSymbolGoesToTheEditorInPiecesWithTheLastFlagged) {
  struct Case {
    std::size_t length;
    std::vector<Piece> pieces;
  };
  // 25000 characters make 10000 + 10000 + 5000. Exactly 10000 make one flagged piece with no empty
  // one after it, 10001 leave a last piece of 1, and an empty symbol still sends one empty flagged
  // piece.
  const Case cases[] = {{25000, {{10000, 0}, {10000, 0}, {5000, 1}}},
                        {10000, {{10000, 1}}},
                        {10001, {{10000, 0}, {1, 1}}},
                        {0, {{0, 1}}}};
  for (const Case& c : cases) {
    // A new window for each case, so the calls of one case do not count in the next.
    auto w = Window();
    ASSERT_NE(w, nullptr);
    w->m_symbolText = std::string(c.length, 'x');
    w->FormShow();
    ScriptedControl& editor = Editor(*w);
    EXPECT_EQ(Pieces(editor, "AppendEdifText"), c.pieces) << c.length;
    // FitInView follows the last piece.
    ASSERT_FALSE(editor.calls().empty());
    // Only these two methods are followed, so other calls in between or afterwards do not matter.
    std::string last;
    for (const auto& call : editor.calls())
      if (call.name == "AppendEdifText" || call.name == "FitInView") last = call.name;
    EXPECT_EQ(last, "FitInView");
  }
}

TEST_F(GlyfedFormTest, MenuItemsCallTheEditorsMethods) {
  auto w = Window();
  ASSERT_NE(w, nullptr);
  ScriptedControl& editor = Editor(*w);
  struct Case {
    std::vector<QString> path;
    const char* method;
    // One entry per expected call, its arguments joined by spaces. The editor turns by 90°
    // clockwise only, so 180° is two calls without arguments, {"", ""}, and 90° counterclockwise
    // is three.
    std::vector<std::string> args;  // each call's arguments as text
  };
  const Case cases[] = {
      {{"&Edit", "&Rotate", "Rotate 180°"}, "OnEditRotate90", {"", ""}},
      {{"&Edit", "&Rotate", "Counterclockwise 90°"}, "OnEditRotate90", {"", "", ""}},
      {{"&Edit", "&Rotate", "Clockwize 90°"}, "OnEditRotate90", {""}},
      {{"&View", "&Zoom", "30%"}, "DoOnZoomFixed", {"0.3"}},
      {{"&View", "&Zoom", "400%"}, "DoOnZoomFixed", {"4"}},
      {{"F&ormat", "Fill Color", "Teal"}, "PassFillColor", {"0 128 128"}},
      {{"F&ormat", "Line Color", "Olive"}, "PassColor", {"128 128 0"}},
      {{"F&ormat", "&Thickness", "3 points"}, "PassThickness", {"3"}},
      {{"&Draw", "&Pin"}, "OnDrawPin", {""}},
      {{"&Edit", "Set state operation"}, "OnEditSetstateoperation", {""}},
  };
  for (const Case& c : cases) {
    editor.ClearCalls();
    QAction* a = MenuItem(w->MainMenu1, c.path);
    ASSERT_NE(a, nullptr) << c.path.back().toStdString();
    // QAction::trigger does nothing on a disabled action, so the item is enabled first, whatever
    // state the window gave it.
    a->setEnabled(true);
    a->trigger();
    std::vector<std::string> args;
    for (const auto& call : editor.CallsOf(Id(editor, c.method))) {
      std::string text;
      for (const V& v : call.args) text += (text.empty() ? "" : " ") + Text(v);
      args.push_back(text);
    }
    EXPECT_EQ(args, c.args) << c.path.back().toStdString();
  }
  EXPECT_TRUE(w->Button("LMDSpeedButtonPin")->isChecked());
  // These two items are not among the cases above, so the loop has not enabled them and they show
  // the window's own state.
  EXPECT_FALSE(MenuItem(w->MainMenu1, {"&View", "&Zoom", "125%"})->isEnabled());
  EXPECT_FALSE(MenuItem(w->MainMenu1, {"&File", "&Print..."})->isEnabled());
  EXPECT_FALSE(w->Button("LMDSpeedButtonRotate180")->isEnabled());

  // The text tool shows the text beam over the editor; Toolbar hides and shows the tool bar.
  MenuItem(w->MainMenu1, {"&Draw", "&Text"})->trigger();
  EXPECT_EQ(w->Control().widget()->cursor().shape(), Qt::IBeamCursor);
  EXPECT_TRUE(w->Button("LMDSpeedButtonText")->isChecked());
  EXPECT_FALSE(w->Button("LMDSpeedButtonPin")->isChecked());
  QAction* toolbar = MenuItem(w->MainMenu1, {"&View", "&Toolbar"});
  toolbar->trigger();
  // The window is never shown here, so isVisible would be false either way. isHidden tells whether
  // the bar itself was hidden.
  EXPECT_TRUE(w->LMDSimplePanelSpeedBar->isHidden());
  toolbar->trigger();
  EXPECT_FALSE(w->LMDSimplePanelSpeedBar->isHidden());
}

TEST_F(GlyfedFormTest, RestrictLinesAlternatesWithItsCheck) {
  auto w = Window();
  ASSERT_NE(w, nullptr);
  ScriptedControl& editor = Editor(*w);
  QAction* restrict = MenuItem(w->MainMenu1, {"&Edit", "Restrict Lines To Horz/Vert"});
  ASSERT_NE(restrict, nullptr);
  ASSERT_FALSE(restrict->isChecked());
  restrict->trigger();
  EXPECT_TRUE(restrict->isChecked());
  restrict->trigger();
  EXPECT_FALSE(restrict->isChecked());
  // Collected in call order from both methods, so a swapped pair or a repeated call fails too.
  std::vector<std::string> names;
  for (const auto& call : editor.calls())
    if (call.name == "OnEditLineRestrict" || call.name == "OnNorestrictLines")
      names.push_back(call.name);
  EXPECT_EQ(names, (std::vector<std::string>{"OnEditLineRestrict", "OnNorestrictLines"}));
}

TEST_F(GlyfedFormTest, DirtyMenusSetTheItemsFromTheEditorsStates) {
  auto w = Window();
  ASSERT_NE(w, nullptr);
  ScriptedControl& editor = Editor(*w);
  // An empty undo text means there is nothing to undo. A selection count of 0 turns off Cut, Copy
  // and Delete, while the scrap count of 1 alone turns on Paste.
  editor.Answer(Id(editor, "GetUndoState"), V(std::string("")));
  editor.Answer(Id(editor, "GiveSelObjListSize"), V(std::int32_t(0)));
  editor.Answer(Id(editor, "GiveScrapObjListSize"), V(std::int32_t(1)));
  editor.Fire(zantrax::kNotifyDirtyMenusEvent);
  EXPECT_FALSE(w->Item("Undo1")->isEnabled());
  for (const char* name : {"Cut1", "Copy1", "Delete1"}) EXPECT_FALSE(w->Item(name)->isEnabled());
  EXPECT_TRUE(w->Item("Paste1")->isEnabled());

  // A text that is not empty enables the item and becomes its caption.
  editor.Answer(Id(editor, "GetUndoState"), V(std::string("Undo Move")));
  editor.Answer(Id(editor, "GiveSelObjListSize"), V(std::int32_t(2)));
  editor.Fire(zantrax::kNotifyDirtyMenusEvent);
  EXPECT_TRUE(w->Item("Undo1")->isEnabled());
  EXPECT_EQ(w->Item("Undo1")->text(), "Undo Move");
  for (const char* name : {"Cut1", "Copy1", "Delete1"}) EXPECT_TRUE(w->Item(name)->isEnabled());

  // Undo, Redo, Cut, Delete and Select All ask again after their command.
  editor.Answer(Id(editor, "GetUndoState"), V(std::string("")));
  // No event is fired this time: the item can only change because the command itself asks for the
  // states again.
  w->Item("SelectAll1")->trigger();
  EXPECT_FALSE(w->Item("Undo1")->isEnabled());
}

TEST_F(GlyfedFormTest, StoreToDatabaseSendsTheSymbolToTheWindowsSchematicByItsProjectTitle) {
  TSchematicForm* f = ActiveSchematic();
  auto w = Window();
  ASSERT_NE(w, nullptr);
  // The project is titled "amp", so the match must ignore case. The title in the event below is a
  // different one, which shows that the window's own title picks the schematic.
  w->m_projectTitle = "Amp";
  w->m_schematicTitle = "Sch";
  ScriptedControl& editor = Editor(*w);
  const std::string stored(15000, 's');
  editor.FireOnCall(Id(editor, "OnFileSaveSymbol"),
                    ScriptedEvent{zantrax::kFireSetEdifTextEvent,
                                  {V(stored), V("not this project"), V(std::int16_t(0))}});
  ScriptedControl& schematic = Schematic(f);
  schematic.ClearCalls();
  MenuItem(w->MainMenu1, {"&File", "Store To Database"})->trigger();
  // 15000 characters go as 10000 + 5000. Here the 1 marks the first piece, the opposite of
  // AppendEdifText.
  EXPECT_EQ(Pieces(schematic, "AppendSymbolEdifText"), (std::vector<Piece>{{10000, 1}, {5000, 0}}));
  ASSERT_FALSE(schematic.calls().empty());
  // The store has to come after the last piece, when the schematic control holds the whole text.
  EXPECT_EQ(schematic.calls().back().name, "StoreSymbolToDatabase");

  // The instance store goes the same way and applies the text to the one part.
  schematic.ClearCalls();
  MenuItem(w->MainMenu1, {"&File", "&Store to Part Instance in Circuit"})->trigger();
  EXPECT_EQ(Pieces(schematic, "AppendSymbolEdifText"), (std::vector<Piece>{{10000, 1}, {5000, 0}}));
  EXPECT_EQ(schematic.calls().back().name, "SetEdifTextForSymbolInstance");

  // With its project gone, nothing is sent.
  w->m_projectTitle = "closed";
  schematic.ClearCalls();
  MenuItem(w->MainMenu1, {"&File", "Store To Database"})->trigger();
  EXPECT_TRUE(schematic.calls().empty());
}

}  // namespace
}  // namespace zxtest
