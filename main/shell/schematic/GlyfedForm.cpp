/*
 * Hosts the symbol editor control in a modal window and carries a part's symbol text from a
 * schematic into the editor and back. TApp::EditSymbol creates the window, gives it the text and
 * the titles of the project and schematic, and runs it; the first showing sends the text to the
 * editor. Drawing and editing commands become calls by name on the editor, and UpdateCommands
 * reads the editor's state back into the menu items, which the toolbar buttons follow. Stored text
 * arrives as an event and goes on to the circuit or, through the schematic's control, to the
 * database. Closing runs FormClose once, which tells the schematic's control before the editor.
 */
#include "GlyfedForm.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <set>

#include "AboutGlyfed.h"
#include "MainFormUnit.h"
#include "SchematicEvents.h"
#include "ShellDialogs.h"
#include "TSchematicForm.h"
#include "appClass.h"
#include "platform/Messages.h"
#include "platform/automation/Hosting.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zantrax {

namespace {

using platform::automation::Variant;

// The most characters one AppendSymbolEdifText call carries; longer texts are split.
constexpr std::size_t kPiece = 10000;

struct Color {
  const char* name;
  int red, green, blue;
};
// One table feeds both the Format submenus and the toolbar's drop-downs, so a colour added here
// appears in all four.
constexpr Color kColors[] = {
    {"Black", 0, 0, 0},        {"Blue", 0, 0, 255},     {"Cyan", 0, 255, 255},
    {"Fuchsia", 255, 0, 255},  {"Gray", 128, 128, 128}, {"Green", 0, 128, 0},
    {"Lime", 0, 255, 0},       {"Maroon", 128, 0, 0},   {"Navy", 0, 0, 128},
    {"Olive", 128, 128, 0},    {"Purple", 128, 0, 128}, {"Red", 255, 0, 0},
    {"Silver", 192, 192, 192}, {"Teal", 0, 128, 128},   {"White", 255, 255, 255},
    {"Yellow", 255, 255, 0}};

struct Zoom {
  const char* caption;
  // A zero leaves the entry without a function to run, and BuildMenus then shows it disabled, as
  // with 125%.
  double factor;  // 0: no action
  // True keeps the entry out of the View menu's Zoom list, so 25% appears only in the toolbar's
  // drop-down.
  bool popupOnly;
};
constexpr Zoom kZooms[] = {{"400%", 4.0, false}, {"200%", 2.0, false}, {"150%", 1.5, false},
                           {"125%", 0.0, false}, {"100%", 1.0, false}, {"75%", 0.75, false},
                           {"50%", 0.5, false},  {"30%", 0.3, false},  {"25%", 0.25, true},
                           {"20%", 0.2, false},  {"10%", 0.1, false}};

// Ties a tool button, its Draw menu item and the editor's method together. UpdateCommands uses the
// cursor name in the other direction, to find the button of the tool the editor has active.
struct Tool {
  const char* button;
  const char* caption;
  const char* method;
  const char* cursor;  // the editor's GiveActiveCursor name of the tool
};
constexpr Tool kTools[] = {
    {"LMDSpeedButtonSelect", "&Selection Tool", "OnDrawSelect", "SELECT"},
    {"LMDSpeedButtonMag", "&Magnifying Glass", "OnDrawMagglass", "MAGGLASS"},
    {"LMDSpeedButtonLines", "&Line", "OnDrawLine", "LINE"},
    {"LMDSpeedButtonShape", "&Rectangle", "OnDrawRectangle", "RECTANGLE"},
    {"LMDSpeedButtonEllipse", "&Ellipse", "OnDrawEllipse", "ELLIPSE"},
    {"LMDSpeedButtonText", "&Text", "OnDrawText", "TEXTTOOL"},
    {"LMDSpeedButtonPin", "&Pin", "OnDrawPin", "PIN"},
    {"LMDSpeedButtonPoly", "P&olygon", "OnDrawPolygon", "POLYGON"},
    {"LMDSpeedButtonArc", "&Arc", "OnDrawArc", "ARC"}};

// The items that act on the selection: disabled while nothing is selected.
constexpr const char* kSelectionItems[] = {
    "Cut1",        "Copy1",         "Delete1",          "SetConditionalProperties2",
    "SetOperation2", "Setstateconditionalproperties", "Setstateoperation", "Horizontal1",
    "Vertical1",   "Sendtoback1",   "Sendtofront1",     "Clockwize901",
    "NRotate180",  "Counterclockwise1", "Combine1",     "Breakappart1"};

// Pieces of at most 10,000 characters toward a schematic control, the first flagged 1.
void SendSymbolTextToSchematic(platform::automation::Control& control, std::string_view text) {
  // A text of 25,000 characters goes as pieces of 10,000, 10,000 and 5,000 flagged 1, 0, 0. The
  // test comes after the call, so an empty text still sends one empty piece flagged 1, and a text
  // of exactly 10,000 sends no empty second piece.
  std::size_t at = 0;
  do {
    const Variant args[] = {Variant(std::string(text.substr(at, kPiece))),
                            Variant(std::int16_t(at == 0 ? 1 : 0))};
    control.InvokeByName("AppendSymbolEdifText", args);
    at += kPiece;
  } while (at < text.size());
}

// The schematic control of the schematic of that title in the project; null for none.
platform::automation::Control* SchematicControlOf(CCircuitProject* project,
                                                  std::string_view title) {
  // Each step passes a null on, so a closed project, an unknown title or a schematic without a
  // form all end as null for the caller to test.
  CCktDoc* doc = project ? project->FindSchematic(title) : nullptr;
  SchematicForm* form = doc ? doc->GetSchematicForm() : nullptr;
  return form ? form->m_ctl.control() : nullptr;
}

}  // namespace

// The control is created before the window, so no TGlyfedForm exists without one. On failure the
// result is null and the reason goes to error, if the caller gave a place for it.
std::unique_ptr<TGlyfedForm> TGlyfedForm::Create(QWidget* owner, std::string* error) {
  platform::automation::Creation made = platform::automation::CreateControl(kSymbolEditorProgId);
  if (!made) {
    if (error) *error = made.error;
    return nullptr;
  }
  return std::unique_ptr<TGlyfedForm>(new TGlyfedForm(owner, std::move(made.control)));
}

TGlyfedForm::TGlyfedForm(QWidget* owner,
                         std::unique_ptr<platform::automation::HostedControl> control)
    : QDialog(owner), m_hosted(std::move(control)) {
  setObjectName("GlyfedForm");
  setWindowTitle(kSymbolEditorCaption);
  setModal(true);
  // The handler takes just these two events. The text event is dropped unless it has at least
  // three arguments, because FireSetEdifText is given the first three.
  m_events = std::make_unique<platform::automation::EventHandler>(
      std::set<platform::automation::DispId>{kFireSetEdifTextEvent, kNotifyDirtyMenusEvent},
      [this](platform::automation::DispId id, platform::automation::EventArgs args) {
        if (id == kNotifyDirtyMenusEvent) UpdateCommands();
        if (id == kFireSetEdifTextEvent && args.size() >= 3)
          FireSetEdifText(args.Text(0), args.Text(1), args.I2(2));
      });
  m_hosted->control().Advise(m_events.get());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  // Keeps the menu bar inside this window on platforms that would otherwise move it to a shared
  // bar at the top of the screen.
  MainMenu1->setNativeMenuBar(false);
  layout->setMenuBar(MainMenu1);
  // The menus must come before the toolbars: the toolbar buttons look up their menu items by name,
  // and the drop-down buttons take the popup menus made here.
  BuildMenus();
  BuildToolBars();
  layout->addWidget(LMDSimplePanelSpeedBar);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->addWidget(LMDSimplePanel2);
  // The control may have no widget; the window is then built without a drawing area.
  if (QWidget* view = m_hosted->widget()) {
    view->setParent(this);
    body->addWidget(view, 1);
  }
  layout->addLayout(body, 1);
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  layout->addWidget(StatusBar);
  resize(640, 480);
}

TGlyfedForm::~TGlyfedForm() {
  // The event connection is ended while both the control and the handler still exist, so no event
  // can reach a handler that is being destroyed.
  if (m_hosted) m_hosted->control().Unadvise(m_events.get());
  // The control's widget is a child of this window: the control goes first and takes it.
  m_hosted.reset();
}

platform::automation::Control& TGlyfedForm::Control() const { return m_hosted->control(); }

// A failed call gives an empty Variant instead of an error. UpdateCommands relies on this: an
// editor that lacks a state method reads as zero or empty text, which disables the item.
Variant TGlyfedForm::Call(std::string_view method, std::vector<Variant> args) {
  platform::automation::CallResult result = m_hosted->control().InvokeByName(method, args);
  return result.ok() ? result.value : Variant();
}

// Finds the item by the object name given in BuildMenus, and null for a name nobody has. Changing
// a name there silently cuts off the toolbar button and the state updates that use it.
QAction* TGlyfedForm::Item(std::string_view objectName) const {
  return findChild<QAction*>(QString::fromUtf8(objectName.data(), objectName.size()));
}

QToolButton* TGlyfedForm::Button(std::string_view objectName) const {
  return findChild<QToolButton*>(QString::fromUtf8(objectName.data(), objectName.size()));
}

void TGlyfedForm::BuildMenus() {
  // An item without a function to run is made disabled, so callers that connect their own handler,
  // such as Fixed Text Orientation, have to enable it again. Items without an object name cannot
  // be found by Item.
  auto item = [this](QMenu* menu, const char* caption, const char* name,
                     std::function<void()> run) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    if (name) a->setObjectName(name);
    if (run)
      connect(a, &QAction::triggered, this, [run] { run(); });
    else
      a->setEnabled(false);
    return a;
  };
  // Every command asks the editor's states again afterwards: a copy enables Paste, a flip
  // gives Undo its name.
  auto call = [this](const char* method) {
    return [this, method] {
      Call(method);
      UpdateCommands();
    };
  };
  auto callUpdate = call;
  // The editor is only asked for quarter turns clockwise, so 180° takes two calls and 90°
  // counterclockwise takes three (270° clockwise). The states are read once, after the last turn.
  auto rotate = [this](int quarters) {
    return [this, quarters] {
      for (int i = 0; i < quarters; ++i) Call("OnEditRotate90");
      UpdateCommands();
    };
  };

  QMenu* file = MainMenu1->addMenu("&File");
  item(file, "Set Symbol Title", "SetSymbolTitle2", call("OnSettitle"));
  // The two flags are global and toDatabase: this item stores to the one part, the next to all
  // parts using the symbol, the third to the database.
  item(file, "&Store to Part Instance in Circuit", "StoretoCircuitInstance",
       [this] { Store(false, false); });
  item(file, "&Store to All Parts using this symbol in Circuit", "StoretoCircuitGlobal",
       [this] { Store(true, false); });
  item(file, "Store To Database", "StoreToDatabase2", [this] { Store(false, true); });
  file->addSeparator();
  item(file, "&Print...", "Print1", {});
  item(file, "Print Pre&view...", "PrintPreview1", {});
  item(file, "P&rint Setup...", "PrintSetup1",
       [] { shell::GetDialogs().RunPrintDialog("Print Setup"); });
  file->addSeparator();
  item(file, "&Close", "Close1", [this] { FormClose(); });

  QMenu* edit = MainMenu1->addMenu("&Edit");
  item(edit, "&Undo", "Undo1", callUpdate("OnEditUndo"))->setShortcut(QKeySequence::Undo);
  // The editor's Redo caption names Ctrl+Y; the other keys are the usual ones of these items.
  item(edit, "Redo", "Redo1", callUpdate("OnEditRedo"))->setShortcut(QKeySequence("Ctrl+Y"));
  edit->addSeparator();
  item(edit, "Cu&t", "Cut1", callUpdate("OnEditCut"))->setShortcut(QKeySequence::Cut);
  item(edit, "&Copy", "Copy1", call("OnEditCopy"))->setShortcut(QKeySequence::Copy);
  item(edit, "&Paste", "Paste1", call("OnEditPaste"))->setShortcut(QKeySequence::Paste);
  item(edit, "&Delete", "Delete1", callUpdate("OnEditDelete"))->setShortcut(QKeySequence::Delete);
  item(edit, "Select &All", "SelectAll1", callUpdate("OnEditSelectAll"))
      ->setShortcut(QKeySequence::SelectAll);
  edit->addSeparator();
  item(edit, "Set Conditional Properties...", "SetConditionalProperties2",
       call("OnEditSetconditionalproperties"));
  item(edit, "Set Operation...", "SetOperation2", call("OnEditSetoperation"));
  item(edit, "Set state conditional properties", "Setstateconditionalproperties",
       call("OnEditSetstateconditionalproperties"));
  item(edit, "Set state operation", "Setstateoperation", call("OnEditSetstateoperation"));
  // The item is checkable, so Qt flips its check before RestrictLines runs, and RestrictLines
  // counts on that.
  item(edit, "Restrict Lines To Horz/Vert", "RestrictLineOrientation2", [this] {
    RestrictLines();
  })->setCheckable(true);
  QMenu* flip = edit->addMenu("&Flip");
  item(flip, "Horizontal", "Horizontal1", call("OnEditFlipHor"));
  item(flip, "Vertical", "Vertical1", call("OnFlipver"));
  QMenu* order = edit->addMenu("&Order");
  item(order, "Send to back", "Sendtoback1", call("OnEditSendtoback"));
  item(order, "Send to front", "Sendtofront1", call("OnEditBringtofront"));
  QMenu* rotation = edit->addMenu("&Rotate");
  item(rotation, "Clockwize 90°", "Clockwize901", rotate(1));
  item(rotation, "Rotate 180°", "NRotate180", rotate(2));
  item(rotation, "Counterclockwise 90°", "Counterclockwise1", rotate(3));
  item(edit, "Combine", "Combine1", call("DoOnEditGroup"));
  item(edit, "Break appart", "Breakappart1", call("DoOnEditUngroup"));

  QMenu* draw = MainMenu1->addMenu("&Draw");
  // The lambda keeps a reference to the table entry, which is valid because kTools lasts as long
  // as the program.
  for (const Tool& t : kTools)
    item(draw, t.caption, nullptr, [this, &t] {
      // Checking the button from code emits no pressed or clicked signal, so the tool's method is
      // called once, below, and not again by the button.
      if (QToolButton* b = Button(t.button)) b->setChecked(true);
      if (std::string_view(t.method) == "OnDrawText" && m_hosted->widget())
        m_hosted->widget()->setCursor(Qt::IBeamCursor);
      Call(t.method);
    });

  QMenu* format = MainMenu1->addMenu("F&ormat");
  item(format, "Custom C&olor...", "SetColor2", call("OnEditSetcolor"));
  item(format, "Set &Fill Color...", "SetFillColor2", call("OnEditSetfillcolor"));
  QMenu* fill = format->addMenu("Fill Color");
  QMenu* line = format->addMenu("Line Color");
  PopupMenuColor = new QMenu(this);
  PopupMenuColor->setObjectName("PopupMenuColor");
  PopupMenuLineColor = new QMenu(this);
  PopupMenuLineColor->setObjectName("PopupMenuLineColor");
  for (const Color& c : kColors) {
    // The editor takes the colour as three 16-bit integers in the order red, green, blue: Teal
    // goes as 0, 128, 128.
    auto pass = [this, &c](const char* method) {
      return [this, &c, method] {
        Call(method, {Variant(std::int16_t(c.red)), Variant(std::int16_t(c.green)),
                      Variant(std::int16_t(c.blue))});
      };
    };
    item(fill, c.name, nullptr, pass("PassFillColor"));
    item(PopupMenuColor, c.name, nullptr, pass("PassFillColor"));
    item(line, c.name, nullptr, pass("PassColor"));
    item(PopupMenuLineColor, c.name, nullptr, pass("PassColor"));
  }
  QMenu* thickness = format->addMenu("&Thickness");
  PopupMenuLineWeight = new QMenu(this);
  PopupMenuLineWeight->setObjectName("PopupMenuLineWeight");
  item(thickness, "Define Thickness...", "SetPoint1", call("OnEditSetthickness"));
  item(PopupMenuLineWeight, "Define Thickness...", "DefineThickness1", call("OnEditSetthickness"));
  const char* menuNames[] = {"N1pt1", "N2pt1", "N3pt1", "N4Points1"};
  const char* popupNames[] = {"N1Point1", "N2Point1", "N3Point1", "N4Point1"};
  for (int n = 1; n <= 4; ++n) {
    // The number of points is passed by value into each item. For n = 2 the menu's "2 points" and
    // the popup's "2 Point" both call PassThickness with 2.
    auto pass = [this, n] { Call("PassThickness", {Variant(std::int16_t(n))}); };
    const std::string points = std::to_string(n) + (n == 4 ? " Points" : " points");
    const std::string point = std::to_string(n) + " Point";
    item(thickness, points.c_str(), menuNames[n - 1], pass);
    item(PopupMenuLineWeight, point.c_str(), popupNames[n - 1], pass);
  }
  item(format, "Select &Font...", "Font1", call("OnEditChoosefont"));
  item(format, "Use Custom Font", "UseCustomFont2", call("OnEditUsecustomfont"));
  QAction* fixed = item(format, "Fixed Text Orientation", "FixedOrientation2", {});
  fixed->setEnabled(true);
  fixed->setCheckable(true);
  connect(fixed, &QAction::triggered, this, [this](bool) {
    Call("OnEditFixedOrientation");
    UpdateCommands();
  });

  QMenu* view = MainMenu1->addMenu("&View");
  QAction* toolbar = item(view, "&Toolbar", "Toolbar2", {});
  toolbar->setEnabled(true);
  toolbar->setCheckable(true);
  // Checked before the signal is connected: the toolbar is built only after the menus, so its
  // visibility must not be touched yet.
  toolbar->setChecked(true);
  connect(toolbar, &QAction::toggled, this,
          [this](bool on) { LMDSimplePanelSpeedBar->setVisible(on); });
  item(view, "Status Bar", "StatusBar1", {});
  item(view, "View Pin List", "ViewPinList2", call("OnViewPinlist"));
  item(view, "Zoom by...", "Zoomby1", call("OnViewZoom"));
  item(view, "Grid Options...", "GridOptions2", call("OnMenuOptions"));
  QMenu* zoom = view->addMenu("&Zoom");
  zoom->setObjectName("Zoom1");
  PopupMenuZoom = new QMenu(this);
  PopupMenuZoom->setObjectName("PopupMenuZoom");
  for (const Zoom& z : kZooms) {
    std::function<void()> run;
    // The factor is copied into the function, which is left empty for a zero factor so that the
    // item comes out disabled.
    if (z.factor > 0) run = [this, f = z.factor] { Call("DoOnZoomFixed", {Variant(f)}); };
    if (!z.popupOnly) item(zoom, z.caption, nullptr, run);
    item(PopupMenuZoom, z.caption, nullptr, run);
  }

  QMenu* help = MainMenu1->addMenu("&Help");
  item(help, "&About...", "HelpAboutItem", [this] {
    auto about = std::make_unique<TAboutBoxGlyfed>(this);
    about->exec();
  });
}

void TGlyfedForm::BuildToolBars() {
  LMDSimplePanelSpeedBar = new QWidget(this);
  LMDSimplePanelSpeedBar->setObjectName("LMDSimplePanelSpeedBar");
  auto* bar = new QHBoxLayout(LMDSimplePanelSpeedBar);
  bar->setContentsMargins(2, 2, 2, 2);
  bar->setSpacing(1);
  // The button goes into the panel's layout, so the panel must have its layout before the first
  // call.
  auto button = [this](QWidget* panel, const char* name, const char* caption) {
    auto* b = new QToolButton(panel);
    b->setObjectName(name);
    b->setText(QString::fromUtf8(caption));
    b->setAutoRaise(true);
    panel->layout()->addWidget(b);
    return b;
  };
  auto dropDown = [&](const char* name, const char* caption, QMenu* menu) {
    QToolButton* b = button(LMDSimplePanelSpeedBar, name, caption);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
  };
  // Each command button runs its menu item and is enabled with it.
  auto command = [&](const char* name, const char* caption, const char* itemName) {
    QToolButton* b = button(LMDSimplePanelSpeedBar, name, caption);
    // The button triggers the menu item instead of calling the editor itself, so the command
    // exists in one place. UpdateCommands sets only the items; the changed signal carries their
    // enabled state over to the buttons.
    if (QAction* a = Item(itemName)) {
      connect(b, &QToolButton::clicked, a, &QAction::trigger);
      b->setEnabled(a->isEnabled());
      connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
    }
    return b;
  };
  command("LMDSpeedButton12", "Store", "StoretoCircuitInstance");
  command("LMDSpeedButton8", "Undo", "Undo1");
  command("LMDSpeedButton9", "Redo", "Redo1");
  command("LMDSpeedButton13", "Cut", "Cut1");
  command("LMDSpeedButton14", "Copy", "Copy1");
  command("LMDSpeedButton15", "Paste", "Paste1");
  command("LMDSpeedButton3", "Flip H", "Horizontal1");
  command("LMDSpeedButton20", "Flip V", "Vertical1");
  command("LMDSpeedButton44", "Back", "Sendtoback1");
  command("LMDSpeedButton45", "Front", "Sendtofront1");
  command("LMDSpeedButtonRotateClock", "90°", "Clockwize901");
  command("LMDSpeedButtonRotateCounterClock", "-90°", "Counterclockwise1");
  command("LMDSpeedButtonRotate180", "180°", "NRotate180");
  command("LMDSpeedButton16", "Combine", "Combine1");
  command("LMDSpeedButton46", "Break", "Breakappart1");
  command("LMDSpeedButton7", "Grid", "GridOptions2");
  dropDown("LMDSpeedButtonColor", "Fill Color", PopupMenuColor);
  dropDown("LMDSpeedButtonLine", " Weight", PopupMenuLineWeight);
  dropDown("LMDSpeedButtonZoom", "Zoom by", PopupMenuZoom);
  dropDown("LMDSpeedButton4", "Line Color", PopupMenuLineColor);
  bar->addStretch(1);

  LMDSimplePanel2 = new QWidget(this);
  LMDSimplePanel2->setObjectName("LMDSimplePanel2");
  auto* tools = new QVBoxLayout(LMDSimplePanel2);
  tools->setContentsMargins(2, 2, 2, 2);
  tools->setSpacing(1);
  auto* group = new QButtonGroup(LMDSimplePanel2);
  // Exclusive, so checking one tool from the menu, from a click or from UpdateCommands clears the
  // one before.
  group->setExclusive(true);
  for (const Tool& t : kTools) {
    QToolButton* b = button(LMDSimplePanel2, t.button, t.caption);
    b->setCheckable(true);
    group->addButton(b);
    const bool onPress = std::string_view(t.button) == "LMDSpeedButtonSelect";
    auto select = [this, &t, b] {
      b->setChecked(true);
      if (std::string_view(t.method) == "OnDrawText" && m_hosted->widget())
        m_hosted->widget()->setCursor(Qt::IBeamCursor);
      Call(t.method);
    };
    // The selection tool acts on the press already; its click then does nothing more.
    if (onPress)
      connect(b, &QToolButton::pressed, this, select);
    else
      connect(b, &QToolButton::clicked, this, select);
  }
  tools->addStretch(1);
}

void TGlyfedForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog gets a show event each time it is shown again. Without this flag a later one would
  // send the starting text once more, over the user's edits.
  if (!m_shown) {
    m_shown = true;
    FormShow();
  }
}

void TGlyfedForm::FormShow() {
  // The text goes in first, so that the states read next describe the loaded symbol. m_symbolText
  // must therefore be set before the window is shown.
  SendSymbolTextToEditor(m_hosted->control(), m_symbolText);
  UpdateCommands();
}

// Asks the editor for its state and sets the items from the answers. It runs after the first load,
// after the commands that call it and whenever the editor sends its dirty-menus event.
void TGlyfedForm::UpdateCommands() {
  auto set = [this](const char* name, bool on) {
    if (QAction* a = Item(name)) a->setEnabled(on);
  };
  // Accepts a 32-bit or a 16-bit integer. Other types, and the empty Variant of a failed call,
  // count as 0.
  auto number = [this](const char* method, std::vector<Variant> args = {}) {
    const Variant v = Call(method, std::move(args));
    if (v.type() == platform::automation::VarType::I4) return v.i4();
    if (v.type() == platform::automation::VarType::I2) return std::int32_t(v.i2());
    return std::int32_t(0);
  };
  auto text = [this](const char* method) {
    const Variant v = Call(method);
    return v.type() == platform::automation::VarType::Text ? v.text() : std::string();
  };
  // The state text serves as both the switch and the caption: an empty one disables the item and
  // leaves its last caption, any other enables the item and becomes its caption.
  for (auto [name, method] : {std::pair{"Undo1", "GetUndoState"}, {"Redo1", "GetRedoState"}}) {
    const std::string state = text(method);
    QAction* a = Item(name);
    if (!a) continue;
    a->setEnabled(!state.empty());
    if (!state.empty()) a->setText(QString::fromStdString(state));
  }
  const bool selection = number("GiveSelObjListSize") > 0;
  if (QAction* a = Item("FixedOrientation2")) {
    // setChecked does not emit triggered, the signal this item's handler is connected to, so
    // showing the state does not send the command back to the editor.
    a->setChecked(number("GetUpdateEditFixedOrientation") != 0);
    a->setEnabled(selection);
  }
  set("SetFillColor2", number("GetUpdateEditSetfillcolor") != 0);
  set("Font1", number("GiveUpdateEditChooseFont") != 0);
  set("UseCustomFont2", number("GiveUpdateEditUsecustomfont") != 0);
  for (const char* name : kSelectionItems) set(name, selection);
  set("Paste1", number("GiveScrapObjListSize") > 0);
  // The check shows whether the editor restricts new lines, from the first showing on.
  if (QAction* a = Item("RestrictLineOrientation2"))
    a->setChecked(number("GiveUpdateEditLine", {Variant(std::int32_t(1))}) != 0);
  // The editor's own context menu may have chosen another tool; a name of no tool (an editor
  // that does not tell) leaves the buttons as they are.
  const std::string cursor = text("GiveActiveCursor");
  for (const Tool& t : kTools)
    if (cursor == t.cursor)
      if (QToolButton* b = Button(t.button)) b->setChecked(true);
}

void TGlyfedForm::RestrictLines() {
  // The item's new check is the reverse of what was in force: a check now clear means lines were
  // restricted, so the restriction is lifted; a check now set turns it on.
  QAction* a = Item("RestrictLineOrientation2");
  // The item toggled its check when triggered: it was checked before when it is clear now.
  const bool wasChecked = !a->isChecked();
  Call(wasChecked ? "OnNorestrictLines" : "OnEditLineRestrict");
}

// The flags must be set before the call, because a text event that the editor fires during it
// lands in FireSetEdifText, which picks the target by them.
void TGlyfedForm::Store(bool global, bool toDatabase) {
  m_storeGlobal = global;
  m_storeToDatabase = toDatabase;
  Call("OnFileSaveSymbol");
}

void TGlyfedForm::FireSetEdifText(std::string_view text, std::string_view, int storing) {
  // The circuit path passes on whether the editor is storing and whether all parts using the
  // symbol are meant. The database path below uses neither.
  if (!m_storeToDatabase) {
    shell::SetSymbolTextFromEditor(text, m_projectTitle, m_schematicTitle, storing != 0,
                                   m_storeGlobal);
    return;
  }
  // Found by title at the time of the event rather than through a kept pointer, so a project or
  // schematic that is gone gives null and nothing is sent.
  CCircuitProject* project = shell::App ? shell::App->FindProjectByTitle(m_projectTitle) : nullptr;
  platform::automation::Control* control = SchematicControlOf(project, m_schematicTitle);
  if (!control) return;
  // The whole text must have reached the schematic's control before it is told to store, since the
  // store call itself carries no text.
  SendSymbolTextToSchematic(*control, text);
  control->InvokeByName("StoreSymbolToDatabase", {});
}

void TGlyfedForm::FormClose() {
  // close() at the end leads back here through closeEvent. The flag makes that second entry return
  // at once, so the control and the editor are each told a single time.
  if (m_closing) return;
  m_closing = true;
  CCircuitProject* project = shell::App && shell::App->m_workspace
                                 ? shell::App->m_workspace->FindProjectByTitle(m_projectTitle)
                                 : nullptr;
  if (platform::automation::Control* control = SchematicControlOf(project, m_schematicTitle)) {
    // Reading through shell::App needs no test here: a control can only have been found by way of
    // a project, and a project only by way of shell::App.
    const Variant part[] = {Variant(shell::App->m_editSymbolPart)};
    control->InvokeByName("NotifyCloseSymbolEditor", part);
  }
  Call("OnFileCloseSymbol");
  close();
}

void TGlyfedForm::closeEvent(QCloseEvent* event) {
  // For the window's own close button this runs the close steps first. QDialog's handler then
  // calls reject, which by now passes straight to QDialog::reject.
  FormClose();
  QDialog::closeEvent(event);
}

void TGlyfedForm::keyPressEvent(QKeyEvent* event) {
  // QDialog would treat a plain Escape as Cancel and close the window. Here the key is accepted
  // and dropped; Escape with a modifier still goes to QDialog.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TGlyfedForm::reject() {
  // The close steps end in close(), whose close event rejects again, now past them.
  if (!m_closing) {
    FormClose();
    return;
  }
  QDialog::reject();
}

// ---- The edit of a part's symbol.

void InstallSymbolEditorHandlers(TMainForm& mainForm) {
  // The form is looked up at each click, so the command goes to the schematic active at that
  // moment, and does nothing when there is none or it has no control.
  mainForm.SetMenuHandler("EditSymbol1Click", [] {
    SchematicForm* form = shell::App ? shell::App->GetActiveSchematicForm() : nullptr;
    if (platform::automation::Control* control = form ? form->m_ctl.control() : nullptr)
      control->InvokeByName("DoOnEditSymbol", {});
  });
}

void shell::TApp::EditSymbol(TSchematicForm& form, std::string_view partName,
                             std::string_view symbolText) {
  m_editSymbolText = symbolText;
  // FormClose reads this name to tell the schematic's control which part's editor is closing, so
  // it has to be set before the window runs.
  m_editSymbolPart = partName;
  // If the main form is not a QWidget this is null; the window then opens without an owner, and
  // nothing is activated at the end.
  auto* owner = dynamic_cast<QWidget*>(m_mainForm);
  std::string error;
  std::unique_ptr<TGlyfedForm> window = TGlyfedForm::Create(owner, &error);
  if (!window) {
    platform::ShowMessage(error);
    return;
  }
  // The text and titles must be in place before exec, since the first showing sends the text and
  // the titles are how a store and the closing notice find the schematic.
  window->m_symbolText = symbolText;
  if (CCktDoc* doc = form.Document()) {
    window->m_schematicTitle = doc->GetTitle();
    if (CCircuitProject* project = doc->GetProject()) window->m_projectTitle = project->GetTitle();
  }
  window->exec();
  // The window and its control are destroyed before the main window is brought forward again.
  window.reset();
  if (owner) owner->activateWindow();
}

}  // namespace zantrax
