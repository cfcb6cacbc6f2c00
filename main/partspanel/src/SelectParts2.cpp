/*
 * Builds and drives a parts browser panel with four pages: name, manufacturer, function and
 * palette. Showing a page marks it as the one to refresh and calls RefreshPartLists, which turns
 * the page's selection and the two check boxes into a filter, requeries the page's table and fills
 * a list or shows a grid. ListClick and GridClick move that table to the chosen part before the
 * optional preview object reads its details. m_updating mutes handlers while code changes the
 * widgets, and the check box states are shared through PartsPanelContext.
 */
#include "zantrax/partspanel/SelectParts2.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "PanelSupport.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/partsdb/Category.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/partsdb/PartsDbContext.h"
#include "zantrax/partspanel/SymbolPreview.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/Windows.h"

namespace zantrax {

namespace {

using platform::db::Condition;

// Serves both as the field name in the tables and as the header text ColumnOf looks for, so it
// must match the database column exactly.
constexpr const char* kPartsNameColumn = "Device Name";
constexpr const char* kSortByNameIndex = "[NameIndex]";

// The 36 first-character entries in the order the list holds them; nine columns of four, filled
// column by column, read as the rows 0-8, 9 and A-H, I-Q, R-Z.
constexpr const char* kFirstCharacters[] = {
    " 0 ", " 9 ", " I ", " R ", " 1 ", " A ", " J ", " S ", " 2 ", " B ", " K ", " T ",
    " 3 ", " C ", " L ", " U ", " 4 ", " D ", " M ", " V ", " 5 ", " E ", " N ", " W ",
    " 6 ", " F ", " O ", " X ", " 7 ", " G ", " P ", " Y ", " 8 ", " H ", " Q ", " Z "};
// The fixed height of FirstCharacterList has room for this many rows, which is what makes the 36
// entries wrap into 36 / 4 = 9 columns.
constexpr int kFirstCharacterRows = 4;

// Indexed by the tab's id, which is cast to PartsPage, so the order must follow that enum.
constexpr const char* kPageCaptions[] = {"Name", "Manufacturer", "Function", "Palette"};

using panel::InsertSorted;
using panel::Q;
using panel::SetHint;
using panel::WaitCursor;


// The entry a row of a "Parts" view gives: its name, "* name *" without a SPICE model.
QString EntryOf(const TADOTable& table) {
  QString name = Q(table.GetText(kPartsNameColumn));
  const platform::db::Value& model = table.GetFieldValue("modelID");
  // A model id of -1 is the mark for a part without a model, while a null field leaves the name
  // unmarked. StripNoModelMarks undoes the stars, so the two must change together.
  if (!model.IsNull() && model.AsInt64() == -1) return "* " + name + " *";
  return name;
}

// The column of a data source whose header is the name; -1 when it has none.
int ColumnOf(const QAbstractItemModel* model, const char* name) {
  if (!model) return -1;
  // The first match wins. Columns hidden in a grid are found too, since this asks the model and
  // not the view.
  for (int c = 0; c < model->columnCount(); ++c)
    if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String(name)) return c;
  return -1;
}

// A grid draws the names of parts without a SPICE model in red (DBGrid3DrawColumnCell and its
// kin).
class GridColors final : public QStyledItemDelegate {
 public:
  GridColors(const TFormSelectParts2& form, QTableView* grid)
      : QStyledItemDelegate(grid), m_form(form), m_grid(grid) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // A selected cell counts as focused, so its text is white on the highlight unless the part has
    // no model.
    const bool focused = option->state & (QStyle::State_HasFocus | QStyle::State_Selected);
    const QColor color = m_form.GridFontColor(m_grid, index.row(), focused);
    option->palette.setColor(QPalette::Text, color);
    // A selected cell is drawn with HighlightedText, so both roles are set to keep a red name red
    // while it is selected.
    option->palette.setColor(QPalette::HighlightedText, color);
  }

 private:
  const TFormSelectParts2& m_form;
  QTableView* m_grid;
};

// The 36 first characters in nine columns of four, each cell a ninth of the list's width; the
// font gets smaller while a character would not fit its cell, so no entry is cut off.
class FirstCharacterList final : public QListWidget {
 public:
  explicit FirstCharacterList(QWidget* parent) : QListWidget(parent) {
    setFrameShape(QFrame::NoFrame);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    Arrange();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QListWidget::resizeEvent(event);
    Arrange();
  }

 private:
  // Starts from the parent's font and not its own, so the text can grow back when the list widens.
  // With a viewport 180 pixels wide a cell gets 180 / 9 = 20, and the font shrinks by half a point
  // at a time until a W plus 4 pixels fits or 6 points is reached.
  void Arrange() {
    // A viewport narrower than nine pixels would otherwise give cells of width 0.
    const int width = std::max(1, viewport()->width() / 9);
    QFont font = parentWidget() ? parentWidget()->font() : QApplication::font();
    while (QFontMetrics(font).horizontalAdvance("W") + 4 > width && font.pointSizeF() > 6.0)
      font.setPointSizeF(font.pointSizeF() - 0.5);
    // setFixedHeight below can resize the list and so call Arrange again; the tests for a
    // difference let that second pass settle without new work.
    if (font != this->font()) setFont(font);
    const QSize cell(width, QFontMetrics(font).height() + 4);
    if (gridSize() != cell) setGridSize(cell);
    // A little more than the rows, which the view needs to lay out the last one.
    setFixedHeight(cell.height() * kFirstCharacterRows + 2);
  }
};

QTableView* MakeGrid(TFormSelectParts2& form, QWidget* parent, const char* name, bool multiple) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The Palette page's grid alone asks for multiple selection, so that several parts can be marked
  // for Add Part.
  grid->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                  : QAbstractItemView::SingleSelection);
  grid->setShowGrid(false);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
  // A view does not take ownership of its delegate; the grid is passed as QObject parent and
  // deletes it.
  grid->setItemDelegate(new GridColors(form, grid));
  return grid;
}

QListWidget* MakeList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

// Only the "Device Name" column shows, after every new selection of the grid's view.
void ShowNameColumnOnly(QTableView* grid) {
  const QAbstractItemModel* model = grid->model();
  // Hiding concerns the view alone: the id and modelID columns stay readable in the model for
  // GridClick and GridFontColor. If the model lacks the name column, keep is -1 and every column
  // is hidden.
  const int keep = ColumnOf(model, kPartsNameColumn);
  for (int c = 0; model && c < model->columnCount(); ++c) grid->setColumnHidden(c, c != keep);
}

}  // namespace

// Takes off the marks that EntryOf adds: "* 2N2222 *" has 10 characters, so substr(2, 6) gives
// "2N2222". The size test asks for at least one character between the marks, and text without a
// star at both ends comes back unchanged.
std::string StripNoModelMarks(std::string_view entry) {
  if (entry.size() > 4 && entry.front() == '*' && entry.back() == '*')
    return std::string(entry.substr(2, entry.size() - 4));
  return std::string(entry);
}

// ---- Construction and layout.

TFormSelectParts2::TFormSelectParts2(QWidget* owner) : PartBrowserForm(owner) {
  setObjectName("FormSelectParts2");
  setWindowTitle("FormSelectParts2");
  // The widgets must exist before makePreview gets the form and before the visibility lines below
  // use them.
  BuildForm();
  // The stored address points into the active schematic form, so it is valid only while that form
  // lives. With another kind of window in front nothing is stored here.
  if (SchematicForm* form = ActiveSchematicForm()) m_schematicCtl = &form->m_ctl;
  PartsPanelContext& context = PartsPanelContext::Get();
  context.formSelectParts = this;
  // The preview operations are optional. While m_preview is null the palette controls are hidden
  // and the handlers that test it do nothing.
  if (context.makePreview) m_preview = context.makePreview(*this);
  ListBoxPartPalette->setVisible(m_preview != nullptr);
  LMDSpeedButtonPreview->setVisible(false);
  // The palette's buttons and the preview's work only with the palette's operations.
  for (QWidget* w : {LMDSpeedButtonAddPart, LMDSpeedButtonRemovePart, LMDButtonRefresh})
    w->setVisible(m_preview != nullptr);
  LMDSpeedButtonHidePreview->hide();
  PanelPreview->hide();
}

TFormSelectParts2::~TFormSelectParts2() {
  PartsPanelContext& context = PartsPanelContext::Get();
  // Cleared only if it still names this panel, as a panel made later may have registered itself in
  // the meantime.
  if (context.formSelectParts == this) context.formSelectParts = nullptr;
}

// Sets up the two halves, then the pages through their Build methods, and connects the shared
// signals last. The page builders must run before the palette connections at the end, since
// BuildPalettePage makes those buttons and that list.
void TFormSelectParts2::BuildForm() {
  auto* halves = new QHBoxLayout(this);
  halves->setContentsMargins(0, 0, 0, 0);
  halves->setSpacing(2);
  m_pagesColumn = new QWidget(this);
  m_pagesColumn->setObjectName("PagesColumn");
  m_pagesColumn->installEventFilter(this);
  halves->addWidget(m_pagesColumn, 1);
  PanelPreview = BuildPreviewArea();
  halves->addWidget(PanelPreview, 1);
  auto* column = new QVBoxLayout(m_pagesColumn);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(3);

  auto* boxes = new QHBoxLayout;
  LMDCheckBoxModelFilter = new QCheckBox("SPICE", this);
  LMDCheckBoxModelFilter->setObjectName("LMDCheckBoxModelFilter");
  SetHint(LMDCheckBoxModelFilter,
          "Parts with SPICE models only|Check to limit the display of parts to only those that "
          "have SPICE models");
  LMDCheckBoxFootprintFilter = new QCheckBox("PCB Export", this);
  LMDCheckBoxFootprintFilter->setObjectName("LMDCheckBoxFootprintFilter");
  SetHint(LMDCheckBoxFootprintFilter,
          "Parts with PCB footprints only|Check to limit the display of parts to only those that "
          "have PCB footprints models");
  LMDButtonClose = new QPushButton("X", this);
  LMDButtonClose->setObjectName("LMDButtonClose");
  LMDButtonClose->setFixedWidth(LMDButtonClose->fontMetrics().horizontalAdvance("XX") + 8);
  SetHint(LMDButtonClose, "Press to Close panel");
  boxes->addWidget(LMDCheckBoxModelFilter);
  boxes->addWidget(LMDCheckBoxFootprintFilter);
  boxes->addStretch(1);
  column->addLayout(boxes);

  // The close button beside the legend, so that the two boxes have the row's whole width.
  auto* legend = new QHBoxLayout;
  Label1 = new QLabel("* name * = no Spice model", this);
  Label1->setObjectName("Label1");
  legend->addWidget(Label1, 1);
  legend->addWidget(LMDButtonClose);
  column->addLayout(legend);

  // The pages' tabs in two rows, so that the narrow panel shows every caption whole.
  PageControl1 = new QWidget(this);
  PageControl1->setObjectName("PageControl1");
  SetHint(PageControl1, "Click to place part.  Double-click on part title above to do the same.");
  auto* pageColumn = new QVBoxLayout(PageControl1);
  pageColumn->setContentsMargins(0, 0, 0, 0);
  pageColumn->setSpacing(2);
  auto* tabs = new QGridLayout;
  tabs->setSpacing(1);
  auto* group = new QButtonGroup(PageControl1);
  group->setExclusive(true);
  // Tab i goes to row i / 2 and column i % 2, so tab 2, Function, starts the second row. The id i
  // is what idClicked later hands to SetActivePage.
  for (int i = 0; i < 4; ++i) {
    auto* tab = new QToolButton(PageControl1);
    tab->setText(kPageCaptions[i]);
    tab->setCheckable(true);
    tab->setAutoRaise(false);
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group->addButton(tab, i);
    tabs->addWidget(tab, i / 2, i % 2);
    m_pageTabs[static_cast<std::size_t>(i)] = tab;
  }
  pageColumn->addLayout(tabs);
  m_pageStack = new QStackedWidget(PageControl1);
  TabSheetName = BuildNamePage();
  TabSheetMfr = BuildManufacturerPage();
  TabSheetFn = BuildFunctionPage();
  TabSheetPalette = BuildPalettePage();
  // SetActivePage uses the PartsPage value as the stack index, so the pages must be added in the
  // enum's order.
  for (QWidget* page : {TabSheetName, TabSheetMfr, TabSheetFn, TabSheetPalette})
    m_pageStack->addWidget(page);
  pageColumn->addWidget(m_pageStack, 1);
  column->addWidget(PageControl1, 1);
  // The Function page is the active page when the form is made; its show handler runs when
  // the form is first shown.
  m_pageStack->setCurrentWidget(TabSheetFn);
  m_pageTabs[static_cast<std::size_t>(PartsPage::Function)]->setChecked(true);
  // idClicked comes from the user's clicks and not from setChecked, so SetActivePage can check a
  // tab without being called again.
  connect(group, &QButtonGroup::idClicked, this,
          [this](int id) { SetActivePage(static_cast<PartsPage>(id)); });

  LMDSpeedButton1 = new QPushButton("Place Part", this);
  LMDSpeedButton1->setObjectName("LMDSpeedButton1");
  LMDSpeedButtonPreview = new QPushButton("Preview", this);
  LMDSpeedButtonPreview->setObjectName("LMDSpeedButtonPreview");
  LMDSpeedButtonHidePreview = new QPushButton("Hide Preview", this);
  LMDSpeedButtonHidePreview->setObjectName("LMDSpeedButtonHidePreview");
  LMDButtonRefresh = new QPushButton("Refresh", this);
  LMDButtonRefresh->setObjectName("LMDButtonRefresh");
  constexpr const char* kPreviewHint =
      "Press to add part|Press to add the part(s) selected below to the above user selected part "
      "list";
  SetHint(LMDSpeedButtonPreview, kPreviewHint);
  SetHint(LMDSpeedButtonHidePreview, kPreviewHint);
  column->addWidget(LMDSpeedButton1);
  auto* previewButtons = new QHBoxLayout;
  previewButtons->setSpacing(2);
  previewButtons->addWidget(LMDSpeedButtonPreview, 1);
  previewButtons->addWidget(LMDSpeedButtonHidePreview, 1);
  previewButtons->addWidget(LMDButtonRefresh, 1);
  column->addLayout(previewButtons);

  connect(LMDCheckBoxModelFilter, &QCheckBox::toggled, this,
          [this] { LMDCheckBoxModelFilterChange(); });
  connect(LMDCheckBoxFootprintFilter, &QCheckBox::toggled, this,
          [this] { LMDCheckBoxFootprintFilterChange(); });
  connect(LMDButtonClose, &QPushButton::clicked, this, [this] { LMDButtonCloseClick(); });
  connect(LMDSpeedButton1, &QPushButton::clicked, this, [this] { LMDSpeedButton1Click(); });
  for (QPushButton* b : {LMDSpeedButtonPreview, LMDSpeedButtonHidePreview})
    connect(b, &QPushButton::clicked, this, [this] {
      // Tested at click time, because the constructor sets m_preview after these connections are
      // made.
      if (m_preview) m_preview->PreviewClick();
    });
  connect(LMDButtonRefresh, &QPushButton::clicked, this, [this] {
    if (m_preview) m_preview->RefreshClick();
  });
  connect(LMDSpeedButtonAddPart, &QPushButton::clicked, this, [this] {
    if (m_preview) m_preview->AddPartClick();
  });
  connect(LMDSpeedButtonRemovePart, &QPushButton::clicked, this, [this] {
    if (m_preview) m_preview->RemovePartClick();
  });
  connect(ListBoxPartPalette, &QListWidget::itemClicked, this, [this] {
    if (m_preview) m_preview->PaletteClick();
  });
  connect(ListBoxPartPalette, &QListWidget::itemDoubleClicked, this, [this] {
    if (m_preview) m_preview->PaletteDblClick();
  });
}

QWidget* TFormSelectParts2::BuildPreviewArea() {
  auto* area = new QWidget(this);
  area->setObjectName("PanelPreview");
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  const auto edit = [area](const char* name) {
    auto* e = new QLineEdit(area);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
  };
  const auto label = [area](const char* name, const char* caption) {
    auto* l = new QLabel(caption, area);
    l->setObjectName(name);
    return l;
  };
  EditName = edit("EditName");
  column->addWidget(EditName);
  m_ctlSymbol = new SymbolPreview(area);
  // The symbol is square and grows with the display: at a scale of 1.25, 177 * 1.25 = 221.25 is
  // rounded to 221.
  const int side = static_cast<int>(std::lround(177 * g_displayScale));
  m_ctlSymbol->setFixedSize(side, side);
  column->addWidget(m_ctlSymbol, 0, Qt::AlignHCenter);
  Label3 = label("Label3", " Device Description ");
  EditDescription = new QPlainTextEdit(area);
  EditDescription->setObjectName("EditDescription");
  EditDescription->setReadOnly(true);
  // Room for four lines of text and 8 pixels to spare; a longer description scrolls.
  EditDescription->setFixedHeight(EditDescription->fontMetrics().lineSpacing() * 4 + 8);
  column->addWidget(Label3);
  column->addWidget(EditDescription);
  // Member pointers let one loop fill the fields. rows, labels and edits are matched by index, so
  // a new line needs an entry at the same place in the three arrays.
  const std::pair<QLabel* TFormSelectParts2::*, QLineEdit* TFormSelectParts2::*> rows[] = {
      {&TFormSelectParts2::Label21, &TFormSelectParts2::EditPackage},
      {&TFormSelectParts2::Label19, &TFormSelectParts2::EditModel},
      {&TFormSelectParts2::Label20, &TFormSelectParts2::EditCategory},
      {&TFormSelectParts2::Label17, &TFormSelectParts2::EditManufacturer}};
  const char* labels[][2] = {{"Label21", "Package"},
                             {"Label19", "Model"},
                             {"Label20", "Category"},
                             {"Label17", "Manufacturer"}};
  const char* edits[] = {"EditPackage", "EditModel", "EditCategory", "EditManufacturer"};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    this->*rows[i].first = label(labels[i][0], labels[i][1]);
    this->*rows[i].second = edit(edits[i]);
    column->addWidget(this->*rows[i].first);
    column->addWidget(this->*rows[i].second);
  }
  column->addStretch(1);
  return area;
}

void TFormSelectParts2::LoadPreviewSymbol(std::string_view text) { m_ctlSymbol->LoadSymbol(text); }

void TFormSelectParts2::ClearSymbolRequest() {
  m_previewShown = false;
  if (m_preview) m_preview->PreviewForgotten();
}

QWidget* TFormSelectParts2::BuildNamePage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetName");
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  ListBoxName = new FirstCharacterList(page);
  // The blanks round each character may not fit a narrow cell; the character always does.
  ListBoxName->setTextElideMode(Qt::ElideNone);
  ListBoxName->setObjectName("ListBoxName");
  for (const char* entry : kFirstCharacters) {
    // The parent argument appends the item to the list. This happens before the signals are
    // connected, so filling causes no refresh.
    auto* item = new QListWidgetItem(entry, ListBoxName);
    item->setTextAlignment(Qt::AlignCenter);
  }
  LMDListBoxPartsName = MakeList(page, "LMDListBoxPartsName");
  DBGrid1 = MakeGrid(*this, page, "DBGrid1", false);
  DBGrid1->setEnabled(false);
  // The page shows its parts in the list; the grid is bound to the same table but is hidden and
  // left out of the layout.
  DBGrid1->hide();
  column->addWidget(ListBoxName);
  column->addWidget(LMDListBoxPartsName, 1);
  connect(ListBoxName, &QListWidget::itemSelectionChanged, this, [this] {
    // Code that selects a row sets m_updating first; otherwise this handler would requery the
    // table in the middle of a reload.
    if (!m_updating) ListBoxNameClick();
  });
  connect(LMDListBoxPartsName, &QListWidget::itemClicked, this,
          [this] { LMDListBoxPartsNameClick(); });
  connect(LMDListBoxPartsName, &QListWidget::itemDoubleClicked, this,
          [this] { LMDListBoxPartsNameDblClick(); });
  connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
  return page;
}

QWidget* TFormSelectParts2::BuildManufacturerPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetMfr");
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  ListBoxMfr = MakeList(page, "ListBoxMfr");
  LMDListBoxPartsMfr = MakeList(page, "LMDListBoxPartsMfr");
  DBGrid2 = MakeGrid(*this, page, "DBGrid2", false);
  DBGrid2->setEnabled(false);
  DBGrid2->hide();
  // Said when the database names no manufacturer, instead of an empty box.
  m_noManufacturers = new QLabel("The parts database names no manufacturers.", page);
  m_noManufacturers->setWordWrap(true);
  m_noManufacturers->hide();
  column->addWidget(m_noManufacturers);
  column->addWidget(ListBoxMfr, 1);
  // The stretch of 2 against 1 gives the parts the larger share of the height.
  column->addWidget(LMDListBoxPartsMfr, 2);
  connect(ListBoxMfr, &QListWidget::itemSelectionChanged, this, [this] {
    if (!m_updating) ListBoxMfrClick();
  });
  connect(LMDListBoxPartsMfr, &QListWidget::itemClicked, this,
          [this] { LMDListBoxPartsMfrClick(); });
  connect(LMDListBoxPartsMfr, &QListWidget::itemDoubleClicked, this,
          [this] { LMDListBoxPartsMfrDblClick(); });
  connect(DBGrid2, &QTableView::doubleClicked, this, [this] { DBGrid2DblClick(); });
  return page;
}

QWidget* TFormSelectParts2::BuildFunctionPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetFn");
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  // One row holds what a button needs: the field to fill, its texts and its handler.
  struct Button {
    QToolButton* TFormSelectParts2::*field;
    const char* name;
    const char* caption;
    void (TFormSelectParts2::*click)();
  };
  const Button buttons[] = {
      {&TFormSelectParts2::LMDSpeedButtonActive, "LMDSpeedButtonActive", "Active Components",
       &TFormSelectParts2::LMDSpeedButtonActiveClick},
      {&TFormSelectParts2::LMDSpeedButtonDigital, "LMDSpeedButtonDigital", "Digital Components",
       &TFormSelectParts2::LMDSpeedButtonDigitalClick},
      {&TFormSelectParts2::LMDSpeedButtonPassive, "LMDSpeedButtonPassive", "Passive Components",
       &TFormSelectParts2::LMDSpeedButtonPassiveClick},
      {&TFormSelectParts2::LMDSpeedButtonVirtual, "LMDSpeedButtonVirtual", "Virtual Components",
       &TFormSelectParts2::LMDSpeedButtonVirtualClick},
  };
  for (const Button& b : buttons) {
    auto* button = new QToolButton(page);
    button->setObjectName(b.name);
    button->setText(b.caption);
    button->setToolTip("Press to see available parts");
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A press shows the menu; a long press opens it the way Qt's menu buttons do.
    button->setPopupMode(QToolButton::DelayedPopup);
    this->*b.field = button;
    column->addWidget(button);
    // The handler's member pointer is copied into the lambda, since the table of buttons is a
    // local that is gone when the button is pressed.
    connect(button, &QToolButton::clicked, this, [this, click = b.click] { (this->*click)(); });
  }
  CmbBxDbFilter = new QComboBox(page);
  CmbBxDbFilter->setObjectName("CmbBxDbFilter");
  CmbBxDbFilter->view()->setMinimumWidth(250);
  // The combo's width must not follow its longest category path, or it would widen the narrow
  // panel. The popup has its own minimum of 250 pixels to show more of a path.
  CmbBxDbFilter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  CmbBxDbFilter->setMinimumContentsLength(8);
  CmbBxDbFilter->setPlaceholderText("All categories");
  column->addWidget(CmbBxDbFilter);
  LMDSpeedButtonExtendedFilter = new QPushButton("Extended Filter...", page);
  LMDSpeedButtonExtendedFilter->setObjectName("LMDSpeedButtonExtendedFilter");
  column->addWidget(LMDSpeedButtonExtendedFilter);
  LMDListBoxPartsCat = MakeList(page, "LMDListBoxPartsCat");
  // List and grid take turns in the same place: RefreshCategoryPage shows the list when there is a
  // filter and the grid when there is none.
  LMDListBoxPartsCat->hide();
  DBGrid3 = MakeGrid(*this, page, "DBGrid3", false);
  column->addWidget(LMDListBoxPartsCat, 1);
  column->addWidget(DBGrid3, 1);
  connect(CmbBxDbFilter, &QComboBox::activated, this, [this] {
    if (!m_updating) ComboBoxDbFilterChange();
  });
  connect(LMDSpeedButtonExtendedFilter, &QPushButton::clicked, this,
          [this] { LMDSpeedButtonExtendedFilterClick(); });
  connect(LMDListBoxPartsCat, &QListWidget::itemClicked, this,
          [this] { LMDListBoxPartsCatClick(); });
  connect(LMDListBoxPartsCat, &QListWidget::itemDoubleClicked, this,
          [this] { LMDListBoxPartsCatDblClick(); });
  connect(DBGrid3, &QTableView::clicked, this,
          [this](const QModelIndex& index) { GridClick(PartsPage::Function, index.row()); });
  connect(DBGrid3, &QTableView::doubleClicked, this, [this] { DBGrid3DblClick(); });
  return page;
}

QWidget* TFormSelectParts2::BuildPalettePage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetPalette");
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  ListBoxPartPalette = MakeList(page, "ListBoxPartPalette");
  // Hidden until the constructor finds a preview object or SetPaletteEntries receives entries.
  ListBoxPartPalette->hide();
  SetHint(ListBoxPartPalette,
          "Select part|Select part from user defined list; to add parts, choose part from bottom "
          "list and press \"Add Part\" button");
  CmbBxDbFilter2 = new QComboBox(page);
  CmbBxDbFilter2->setObjectName("CmbBxDbFilter2");
  CmbBxDbFilter2->view()->setMinimumWidth(250);
  CmbBxDbFilter2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  CmbBxDbFilter2->setMinimumContentsLength(8);
  CmbBxDbFilter2->setPlaceholderText("All categories");
  SetHint(CmbBxDbFilter2,
          "Set fillter on database|Choose from dropdown list the part category you wish to "
          "fillter the database by");
  LMDListBoxPartSource = MakeList(page, "LMDListBoxPartSource");
  LMDListBoxPartSource->hide();
  DBGridPartsPalette = MakeGrid(*this, page, "DBGridPartsPalette", true);
  SetHint(DBGridPartsPalette,
          "List of available parts in database|List of available parts in database; hold down "
          "\"Ctrl\" key to make multiple selections");
  LMDSpeedButtonAddPart = new QPushButton("Add Part", page);
  LMDSpeedButtonAddPart->setObjectName("LMDSpeedButtonAddPart");
  SetHint(LMDSpeedButtonAddPart,
          "Press to add part|Press to add the part(s) selected below to the above user selected "
          "part list");
  LMDSpeedButtonRemovePart = new QPushButton("Remove", page);
  LMDSpeedButtonRemovePart->setObjectName("LMDSpeedButtonRemovePart");
  LMDSpeedButtonRemovePart->setEnabled(false);
  SetHint(LMDSpeedButtonRemovePart,
          "Press to remove part|Press to remove the part selected selected in the user defined "
          "palette list");
  auto* paletteButtons = new QHBoxLayout;
  paletteButtons->setSpacing(2);
  paletteButtons->addWidget(LMDSpeedButtonAddPart, 1);
  paletteButtons->addWidget(LMDSpeedButtonRemovePart, 1);
  column->addWidget(ListBoxPartPalette, 1);
  column->addLayout(paletteButtons);
  column->addWidget(CmbBxDbFilter2);
  column->addWidget(LMDListBoxPartSource, 1);
  column->addWidget(DBGridPartsPalette, 1);
  connect(CmbBxDbFilter2, &QComboBox::activated, this, [this] {
    if (!m_updating) CmbBxDbFilter2Change();
  });
  connect(LMDListBoxPartSource, &QListWidget::itemClicked, this,
          [this] { LMDListBoxPartSourceClick(); });
  connect(LMDListBoxPartSource, &QListWidget::itemDoubleClicked, this,
          [this] { LMDListBoxPartSourceDblClick(); });
  connect(DBGridPartsPalette, &QTableView::clicked, this,
          [this](const QModelIndex& index) { GridClick(PartsPage::Palette, index.row()); });
  return page;
}

void TFormSelectParts2::BindGrids() {
  TDataModule1* module = DataModule1();
  // Refreshes call this again and again, but the work is done once for as long as the data module
  // stays the same, so the connections below are not doubled.
  if (!module || module == m_boundModule) return;
  m_boundModule = module;
  const std::pair<QTableView*, TDataSource*> grids[] = {
      {DBGrid1, &module->DataSourceParts1},
      {DBGrid2, &module->DataSourceParts2},
      {DBGrid3, &module->DataSourceParts3},
      {DBGridPartsPalette, &module->DataSourceParts4}};
  for (const auto& [grid, source] : grids) {
    grid->setModel(source);
    ShowNameColumnOnly(grid);
    // Connected after setModel, so it runs after the view's own handling of the reset. The grid is
    // the context object, which ends the connection when the grid is deleted.
    connect(source, &QAbstractItemModel::modelReset, grid, [grid] { ShowNameColumnOnly(grid); });
  }
}

// The width a check box needs for its indicator and whole caption.
static int CheckBoxWidth(const QCheckBox* box) {
  const QStyle* style = box->style();
  return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
         style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
         box->fontMetrics().horizontalAdvance(box->text()) + 6;
}

bool TFormSelectParts2::CaptionsFit() const {
  const QMargins margins = m_pagesColumn->layout()->contentsMargins();
  // The width left for captions is the column less its layout margins of 2 on both sides. A column
  // of 204 pixels leaves 200, so a tab, being one of two in its row, may need up to 100.
  const int width = m_pagesColumn->contentsRect().width() - margins.left() - margins.right();
  if (CheckBoxWidth(LMDCheckBoxModelFilter) + CheckBoxWidth(LMDCheckBoxFootprintFilter) + 6 > width)
    return false;
  for (const QToolButton* tab : m_pageTabs)
    if (tab->sizeHint().width() > width / 2) return false;
  const QAbstractButton* wide[] = {LMDSpeedButtonActive,         LMDSpeedButtonDigital,
                                   LMDSpeedButtonPassive,        LMDSpeedButtonVirtual,
                                   LMDSpeedButtonExtendedFilter, LMDSpeedButton1};
  for (const QAbstractButton* b : wide)
    if (b->sizeHint().width() > width) return false;
  // The buttons that share a row.
  if (m_preview) {
    // Preview and Hide Preview count as one slot, measured by the wider of the two. The 2 added
    // here and below is the spacing set for the two button rows.
    const int preview = std::max(LMDSpeedButtonPreview->sizeHint().width(),
                                 LMDSpeedButtonHidePreview->sizeHint().width());
    if (preview + LMDButtonRefresh->sizeHint().width() + 2 > width) return false;
    if (LMDSpeedButtonAddPart->sizeHint().width() + LMDSpeedButtonRemovePart->sizeHint().width() +
            2 >
        width)
      return false;
  }
  // The legend shares its line with the close button, whose width was fixed when it was made and
  // is therefore read directly.
  return Label1->sizeHint().width() + LMDButtonClose->width() + 4 <= width;
}

void TFormSelectParts2::FitCaptions() {
  // From the font the panel would have, half a point smaller at a time (no smaller than 7
  // points) until every caption shows whole: a larger desktop font would clip them.
  QFont font = parentWidget() ? parentWidget()->font() : QApplication::font();
  // Beginning with the parent's font on each call lets a panel that became wider get its larger
  // text back. The font passes down to the children, so CaptionsFit then measures new size hints.
  setFont(font);
  // From 9 points the steps are 8.5, 8, 7.5 and 7, where the loop stops even if a caption is still
  // too wide. A font sized in pixels reports -1 points and is left as it is.
  while (!CaptionsFit() && font.pointSizeF() > 7.0) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    setFont(font);
  }
}

void TFormSelectParts2::resizeEvent(QResizeEvent* event) {
  // The pages' column follows, and fits its captions (eventFilter).
  PartBrowserForm::resizeEvent(event);
}

bool TFormSelectParts2::eventFilter(QObject* watched, QEvent* event) {
  // The pages' column narrows when the preview area opens beside it.
  if (watched == m_pagesColumn && event->type() == QEvent::Resize) {
    const auto* resize = static_cast<QResizeEvent*>(event);
    // A change of height alone is ignored: the captions depend on the width, and the font that
    // FitCaptions sets may itself change heights.
    if (resize->size().width() != resize->oldSize().width()) FitCaptions();
  }
  return PartBrowserForm::eventFilter(watched, event);
}

void TFormSelectParts2::showEvent(QShowEvent* event) {
  PartBrowserForm::showEvent(event);
  // Spontaneous events come from the window system, for example when a minimized window is
  // restored. m_formShown limits FormShow to the first showing, so hiding the panel and showing it
  // again does not reload it.
  if (m_formShown || event->spontaneous()) return;
  m_formShown = true;
  FormShow();
}

// ---- Shared helpers.

template <typename Step>
void TFormSelectParts2::Guarded(Step step) {
  // Turns a std::exception from a database step into a message box, so that it does not escape
  // into Qt's event handling. The rest of the step is skipped while the caller goes on, so state
  // the step had changed, such as m_updating, must be put right after the call.
  try {
    step();
  } catch (const std::exception& e) {
    platform::ShowMessage(e.what(), "Error", platform::Buttons::Ok, platform::Icon::Error);
  }
}

bool TFormSelectParts2::Connected() {
  TDataModule1* module = DataModule1();
  return module && module->IsConnected();
}

CCircuitProject* TFormSelectParts2::ActiveProject() {
  AppServices* app = App();
  CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
  return workspace ? workspace->GetActiveProject() : nullptr;
}

SchematicForm* TFormSelectParts2::ActiveSchematicForm() {
  AppServices* app = App();
  TabbedWindow* window = app ? app->GetTabbedWindow() : nullptr;
  CWindow* form = window ? window->CurrentForm() : nullptr;
  // A window of another class gives null, and so does a missing application, tabbed window or
  // current form. Callers have to test the result.
  if (!form || form->ClassName() != "TSchematicForm") return nullptr;
  return dynamic_cast<SchematicForm*>(form);
}

CCktDoc* TFormSelectParts2::ActiveCktDoc() {
  SchematicForm* form = ActiveSchematicForm();
  return form ? form->m_document : nullptr;
}

// True means that a message was shown and the caller should go no further. With no active project,
// or one outside an active session, it stays silent and returns false.
bool TFormSelectParts2::SimulatorRefuses() {
  CCircuitProject* project = ActiveProject();
  if (!project || !project->IsInActiveSession()) return false;
  platform::ShowMessage(kAddRefusal, "Alert");
  return true;
}

// The pages use Parts1 to Parts4 in page order, the same pairing as in BindGrids. Separate tables
// let the pages keep their own filter, sort and current row. Null means that there is no data
// module.
TADOTable* TFormSelectParts2::PageTable(PartsPage page) const {
  TDataModule1* module = DataModule1();
  if (!module) return nullptr;
  switch (page) {
    case PartsPage::Name:
      return &module->ADOTableParts1;
    case PartsPage::Manufacturer:
      return &module->ADOTableParts2;
    case PartsPage::Function:
      return &module->ADOTableParts3;
    case PartsPage::Palette:
      return &module->ADOTableParts4;
  }
  return nullptr;
}

QListWidget* TFormSelectParts2::PageList(PartsPage page) const {
  switch (page) {
    case PartsPage::Name:
      return LMDListBoxPartsName;
    case PartsPage::Manufacturer:
      return LMDListBoxPartsMfr;
    case PartsPage::Function:
      return LMDListBoxPartsCat;
    case PartsPage::Palette:
      return LMDListBoxPartSource;
  }
  return nullptr;
}

QTableView* TFormSelectParts2::PageGrid(PartsPage page) const {
  switch (page) {
    case PartsPage::Name:
      return DBGrid1;
    case PartsPage::Manufacturer:
      return DBGrid2;
    case PartsPage::Function:
      return DBGrid3;
    case PartsPage::Palette:
      return DBGridPartsPalette;
  }
  return nullptr;
}

QComboBox* TFormSelectParts2::PageCombo(PartsPage page) const {
  // The Name and Manufacturer pages have no category combo and would get the Function page's;
  // RefreshCategoryPage is run for Function and Palette alone.
  return page == PartsPage::Palette ? CmbBxDbFilter2 : CmbBxDbFilter;
}

void TFormSelectParts2::SetBoxesFromFlags() {
  const PartsPanelContext& context = PartsPanelContext::Get();
  // setChecked emits toggled, whose handlers would store the flags again and requery. m_updating
  // is a plain flag and not a counter, so this method must not be called inside another muted
  // stretch: its last line would end that one too.
  m_updating = true;
  LMDCheckBoxModelFilter->setChecked(context.spiceModelsOnly);
  LMDCheckBoxFootprintFilter->setChecked(context.pcbFootprintsOnly);
  m_updating = false;
}

// Exactly one of the four flags ends up true, and RefreshPartLists follows it. The show handlers
// therefore call this before they refresh.
void TFormSelectParts2::OnlyRefresh(PartsPage page) {
  m_refreshName = page == PartsPage::Name;
  m_refreshMfr = page == PartsPage::Manufacturer;
  m_refreshFn = page == PartsPage::Function;
  m_refreshPalette = page == PartsPage::Palette;
}

void TFormSelectParts2::FillList(TADOTable& table, QListWidget* list) {
  list->setEnabled(false);
  list->clear();
  // Reads from the table's current row to its end, so callers requery first, and it leaves the
  // table standing at its end. A table without rows has no current one and gives an empty list.
  for (; table.HasCurrent() && !table.IsEOF(); table.MoveNext()) list->addItem(EntryOf(table));
  list->setEnabled(true);
}

// ---- PartBrowserForm.

void TFormSelectParts2::SetPaletteEntries(std::string_view entries) {
  // The text holds one entry to a line and replaces the whole list; empty lines are left out.
  ListBoxPartPalette->clear();
  for (const std::string& line : platform::SplitLines(entries))
    if (!line.empty()) InsertSorted(ListBoxPartPalette, Q(line));
  // Without the palette's own operations nothing can be added to an empty palette: the page
  // then shows the source list alone.
  ListBoxPartPalette->setVisible(m_preview || ListBoxPartPalette->count() > 0);
}

void TFormSelectParts2::ShowPreview() {
  LMDSpeedButtonPreview->setVisible(m_preview != nullptr);
  LMDSpeedButtonPreview->setEnabled(m_preview != nullptr);
}

// ---- Showing and reloading.

void TFormSelectParts2::FormShow() {
  // ReloadFromDatabase fills the selectors but does not query the parts. SetActivePage does that
  // last, through the page's show handler, when the selectors and buttons are ready.
  if (m_preview) m_preview->PrepareDocument();
  ReloadFromDatabase();
  if (m_preview) m_preview->SetPreviewButtons();
  SetActivePage(m_activePage);
}

void TFormSelectParts2::ReloadFromDatabase() {
  m_previewShown = false;
  {
    WaitCursor cursor;
    SetBoxesFromFlags();
  }
  // Selecting a row sends the selection signal, which would run ListBoxNameClick before the grids
  // are bound.
  m_updating = true;
  ListBoxName->setCurrentRow(0);
  m_updating = false;
  BindGrids();
  Guarded([this] {
    m_updating = true;
    ListBoxMfr->clear();
    m_updating = false;
    // Without a connection the list stays empty, and the label about missing manufacturers takes
    // its place below.
    if (!Connected()) return;
    TADOTable& manufacturers = DataModule1()->ADOTableManufacturer;
    if (!manufacturers.IsOpen()) manufacturers.Open();
    m_updating = true;
    // RefreshManufacturerPage moves this same table, so the walk has to start from the first row
    // again. Names made of blanks are skipped.
    for (manufacturers.MoveFirst(); !manufacturers.IsEOF(); manufacturers.MoveNext()) {
      const std::string name = manufacturers.GetText("Manufacturer");
      if (!platform::Trim(name).empty()) InsertSorted(ListBoxMfr, Q(name));
    }
    m_updating = false;
  });
  // If the step above threw while m_updating was true, the flag would stay set and the panel's
  // handlers would remain mute. Guarded has caught the exception by now, so the flag is put back
  // here.
  m_updating = false;
  m_noManufacturers->setVisible(ListBoxMfr->count() == 0);
  ListBoxMfr->setVisible(ListBoxMfr->count() > 0);
  FillCategoryCombos();
  EnableCallers();
}

void TFormSelectParts2::EnableCallers() {
  // The button depends on the context supplying a selectDeviceDialog, which is asked again at each
  // reload.
  LMDSpeedButtonExtendedFilter->setEnabled(
      static_cast<bool>(PartsPanelContext::Get().selectDeviceDialog));
  const CCategoryTree* tree = PartsDbContext::Get().categoryTree;
  const struct {
    QToolButton* button;
    bool built;
    const char* category;
  } cascades[] = {{LMDSpeedButtonActive, m_activeBuilt, "Active"},
                  {LMDSpeedButtonDigital, m_digitalBuilt, "Digital"}};
  for (const auto& c : cascades) {
    // A button whose built flag is set keeps the state and the tool tip it has.
    if (c.built) continue;
    const CCategory* node = tree ? tree->FindByName(c.category) : nullptr;
    // A missing tree, a missing category and a category without children lead to the same result:
    // the button is disabled and its tool tip says why.
    const bool any = node && !node->children.empty();
    c.button->setEnabled(any);
    c.button->setToolTip(any ? "Press to see available parts"
                             : QString("The parts database has no \"%1\" category with parts "
                                       "families below it")
                                   .arg(c.category));
  }
}

void TFormSelectParts2::FillCategoryCombos() {
  WaitCursor cursor;
  std::vector<std::string> paths;
  const CCategoryTree* tree = PartsDbContext::Get().categoryTree;
  if (tree && tree->GetRoot()) {
    // Pre-order below the root: each child, then its own descendants.
    std::vector<const CCategory*> walk;
    // Children are pushed in reverse so that the stack gives them back in their own order: with A
    // and B below the root, B goes in first and A comes out first, followed by A's descendants.
    // The root itself is not listed.
    for (int i = static_cast<int>(tree->GetRoot()->children.size()) - 1; i >= 0; --i)
      walk.push_back(tree->GetRoot()->children[i]);
    while (!walk.empty()) {
      const CCategory* node = walk.back();
      walk.pop_back();
      paths.push_back(CategoryPathFromID(*tree, node->ID));
      for (int i = static_cast<int>(node->children.size()) - 1; i >= 0; --i) walk.push_back(node->children[i]);
    }
  }
  // The entries end up sorted by path; since the sort is stable, paths that compare equal keep
  // their order in the tree.
  std::stable_sort(paths.begin(), paths.end(), platform::ILessFn{});
  m_updating = true;
  for (QComboBox* combo : {CmbBxDbFilter, CmbBxDbFilter2}) {
    combo->clear();
    for (const std::string& path : paths) combo->addItem(Q(path));
    // Both combos end with nothing chosen, so a page that refills them starts without a category,
    // which RefreshCategoryPage sees as index -1.
    combo->setCurrentIndex(-1);
  }
  m_updating = false;
}

// ---- Pages.

void TFormSelectParts2::SetActivePage(PartsPage page) {
  // Remembered for FormShow, which sets this page again. The show handler called below loads the
  // lists, so setting the page that is already in front reloads it.
  m_activePage = page;
  m_pageStack->setCurrentIndex(static_cast<int>(page));
  m_pageTabs[static_cast<std::size_t>(page)]->setChecked(true);
  switch (page) {
    case PartsPage::Name:
      TabSheetNameShow();
      break;
    case PartsPage::Manufacturer:
      TabSheetMfrShow();
      break;
    case PartsPage::Function:
      TabSheetFnShow();
      break;
    case PartsPage::Palette:
      TabSheetPaletteShow();
      break;
  }
}

void TFormSelectParts2::TabSheetNameShow() {
  {
    WaitCursor cursor;
    Guarded([this] {
      TADOTable* table = PageTable(PartsPage::Name);
      // This return leaves the lambda alone. The rest of the handler still runs, and
      // RefreshPartLists tests the connection again for itself.
      if (!table || !Connected()) return;
      if (!table->IsOpen()) table->Open();
    });
    DBGrid1->setEnabled(true);
    SetBoxesFromFlags();
    OnlyRefresh(PartsPage::Name);
    // The first showing starts on the first entry; later ones keep the entry the user chose.
    if (!m_nameShown) {
      m_nameShown = true;
      m_updating = true;
      ListBoxName->setCurrentRow(0);
      m_updating = false;
    }
  }
  RefreshPartLists();
}

void TFormSelectParts2::TabSheetMfrShow() {
  {
    WaitCursor cursor;
    Guarded([this] {
      TADOTable* table = PageTable(PartsPage::Manufacturer);
      if (!table || !Connected()) return;
      if (!table->IsOpen()) table->Open();
    });
    DBGrid2->setEnabled(true);
  }
  OnlyRefresh(PartsPage::Manufacturer);
  if (!m_mfrShown) {
    m_mfrShown = true;
    m_updating = true;
    // An empty list has no row to select, and RefreshManufacturerPage then filters by the check
    // boxes alone.
    if (ListBoxMfr->count() > 0) ListBoxMfr->setCurrentRow(0);
    m_updating = false;
  }
  RefreshPartLists();
}

void TFormSelectParts2::TabSheetFnShow() {
  SetBoxesFromFlags();
  // Refilling drops the category chosen earlier, so the page comes up with parts of every
  // category, narrowed only by the check boxes.
  FillCategoryCombos();
  OnlyRefresh(PartsPage::Function);
  RefreshPartLists();
}

void TFormSelectParts2::TabSheetPaletteShow() {
  SetBoxesFromFlags();
  {
    WaitCursor cursor;
    Guarded([this] {
      TADOTable* table = PageTable(PartsPage::Palette);
      if (!table || !Connected()) return;
      // The order is set before the query runs. RefreshCategoryPage counts on it when there is no
      // filter, because in that case it sets the sort for the Function page only.
      table->m_sort = kSortByNameIndex;
      if (table->IsOpen())
        table->Requery();
      else
        table->Open();
    });
  }
  FillCategoryCombos();
  OnlyRefresh(PartsPage::Palette);
  RefreshPartLists();
}

// ---- Filters and lists.

CategoryClause TFormSelectParts2::ModelAndFootprintFilter(int n) const {
  // n says how many clauses stand ahead of this one in the caller's text. With both boxes checked,
  // 0 gives "(Package <> NULL) AND (modelID > -1)" and 1 gives the same with " AND " in front.
  // Text and condition describe the same filter and must be changed together, since the tables
  // work from the condition.
  CategoryClause filter;
  if (LMDCheckBoxFootprintFilter->isChecked()) {
    // A column compared with Null is never true: "<> NULL" runs as "is not null".
    filter.text = n <= 0 ? "(Package <> NULL)" : " AND (Package <> NULL)";
    filter.condition = Condition::IsNotNull("Package");
    // Counts the clause just added, so that the model clause below starts with its AND.
    ++n;
  }
  if (LMDCheckBoxModelFilter->isChecked()) {
    filter.text += n <= 0 ? "(modelID > -1)" : " AND (modelID > -1)";
    // Parts without a model carry -1 and so fail this test. If the footprint box is off, the left
    // side is an empty condition and the model test stands alone.
    filter.condition = filter.condition && Condition::Gt("modelID", -1);
  }
  return filter;
}

void TFormSelectParts2::RefreshPartLists() {
  Guarded([this] {
    WaitCursor cursor;
    BindGrids();
    // The page methods dereference the data module and its tables without a test of their own, so
    // they must not be reached without a connection.
    if (!Connected()) return;
    if (m_refreshName)
      RefreshNamePage();
    else if (m_refreshFn)
      RefreshCategoryPage(PartsPage::Function);
    else if (m_refreshPalette)
      RefreshCategoryPage(PartsPage::Palette);
    else if (m_refreshMfr)
      RefreshManufacturerPage();
  });
}

void TFormSelectParts2::RefreshNamePage() {
  TADOTable& table = *PageTable(PartsPage::Name);
  if (!table.IsOpen()) table.Open();
  CategoryClause filter;
  // A current item need not be selected; without a selection the page is not narrowed by first
  // character.
  if (QListWidgetItem* item = ListBoxName->currentItem(); item && item->isSelected()) {
    // The entries have blanks around the character: " 3 " becomes "3", and the range runs from "3"
    // up to, but not including, "4".
    const std::string first(platform::Trim(item->text().toStdString()));
    // The last entry has no upper bound, so names that sort after the letter Z are listed here
    // too.
    if (first == "Z") {
      filter.text = "[Device Name] >= 'Z'";
      filter.condition = Condition::GeUpper(kPartsNameColumn, "Z");
    } else {
      // The bound below is the character after the entry's in character-code order, so " 9 "
      // ends below ":".
      const std::string next(1, static_cast<char>(first.front() + 1));
      filter.text = "[Device Name] >= '" + first + "' and [Device Name] < '" + next + "'";
      filter.condition =
          Condition::GeUpper(kPartsNameColumn, first) && Condition::LtUpper(kPartsNameColumn, next);
    }
  }
  // The first call only asks whether a box is checked. The second builds the text, with a leading
  // AND if a character range stands ahead of it.
  if (!ModelAndFootprintFilter(0).IsEmpty()) {
    const CategoryClause boxes = ModelAndFootprintFilter(filter.text.empty() ? 0 : 1);
    filter.text += boxes.text;
    filter.condition = filter.condition && boxes.condition;
  }
  m_filterText[static_cast<std::size_t>(PartsPage::Name)] = filter.text;
  table.m_filter = filter.condition;
  table.m_sort = kSortByNameIndex;
  table.Requery();
  FillList(table, LMDListBoxPartsName);
}

void TFormSelectParts2::RefreshCategoryPage(PartsPage page) {
  TADOTable& table = *PageTable(page);
  QListWidget* list = PageList(page);
  QTableView* grid = PageGrid(page);
  QComboBox* combo = PageCombo(page);
  if (!table.IsOpen()) table.Open();
  const CategoryClause other = ModelAndFootprintFilter(0);
  // The check boxes alone make up the filter unless a category below the root is found.
  CategoryClause filter = other;
  if (combo->currentIndex() >= 0) {
    const CCategoryTree* tree = PartsDbContext::Get().categoryTree;
    // The combo holds paths, so the text is turned into an id and the id into a node. A path that
    // leads to no node, or to the root, leaves the check boxes' filter in place.
    const int id = CategoryIDFromPath(combo->currentText().toStdString());
    CCategory* node = tree && tree->GetRoot() ? tree->GetRoot()->FindByID(id) : nullptr;
    // The check boxes' clause goes in together with the node, because the result replaces the
    // filter as a whole.
    if (node && node != tree->GetRoot()) filter = CategoryFilter(node, other);
  }
  m_filterText[static_cast<std::size_t>(page)] = filter.text;
  // A filter switches the page from the grid, which shows the whole table, to a list filled from
  // the rows that pass. The grid is disabled and hidden before the requery.
  if (!filter.IsEmpty()) {
    grid->setEnabled(false);
    grid->hide();
    table.m_filter = filter.condition;
    table.m_sort = kSortByNameIndex;
    table.Requery();
    if (page == PartsPage::Palette) {
      list->show();
      list->setEnabled(true);
    } else {
      list->hide();
    }
    FillList(table, list);
    list->raise();
    list->setEnabled(true);
    list->show();
  } else {
    list->setEnabled(false);
    list->hide();
    // An empty condition takes off the filter of an earlier pass, so the requery brings back the
    // whole table for the grid.
    table.m_filter = Condition();
    if (page == PartsPage::Function) table.m_sort = kSortByNameIndex;
    table.Requery();
    grid->raise();
    grid->setEnabled(true);
    grid->show();
  }
}

void TFormSelectParts2::RefreshManufacturerPage() {
  TDataModule1& module = *DataModule1();
  TADOTable& table = module.ADOTableParts2;
  TADOTable& manufacturers = module.ADOTableManufacturer;
  if (!table.IsOpen()) table.Open();
  if (!manufacturers.IsOpen()) manufacturers.Open();
  CategoryClause filter;
  bool found = false;
  if (QListWidgetItem* item = ListBoxMfr->currentItem(); item && item->isSelected()) {
    // A name equal to the entry, ignoring case, wins over one that only begins with it: "Amp"
    // is not "Amphenol".
    const std::string wanted = item->text().toStdString();
    std::optional<std::int64_t> exact, prefix;
    // With the entry "Amp" and the rows Amphenol (id 4) and Amp (id 9), prefix becomes 4 and the
    // walk goes on until exact is 9, which wins. Of several prefix matches the first is kept.
    for (manufacturers.MoveFirst(); !manufacturers.IsEOF() && !exact; manufacturers.MoveNext()) {
      const std::string name = manufacturers.GetText("Manufacturer");
      if (platform::IEquals(name, wanted))
        exact = manufacturers.GetLong("id");
      else if (!prefix && platform::IStartsWith(name, wanted))
        prefix = manufacturers.GetLong("id");
    }
    if (const std::optional<std::int64_t> id = exact ? exact : prefix) {
      // The walk has moved past the match or to the table's end, so the table is put back on the
      // chosen manufacturer.
      manufacturers.FindFirst(Condition::Eq("id", *id));
      // The 1 stands for the manufacturer clause ahead. For id 9 with the SPICE box checked the
      // text reads "ManufacturerID = '9' AND (modelID > -1)".
      const CategoryClause boxes = ModelAndFootprintFilter(1);
      filter.text = "ManufacturerID = '" + std::to_string(*id) + "'" + boxes.text;
      filter.condition = Condition::Eq("ManufacturerID", *id) && boxes.condition;
      found = true;
    }
  }
  // With nothing selected, or a name that matches no row, the page falls back to the parts of all
  // manufacturers that pass the check boxes.
  if (!found) filter = ModelAndFootprintFilter(0);
  m_filterText[static_cast<std::size_t>(PartsPage::Manufacturer)] = filter.text;
  table.m_filter = filter.condition;
  table.m_sort = kSortByNameIndex;
  table.Requery();
  FillList(table, LMDListBoxPartsMfr);
}

void TFormSelectParts2::ComboBoxDbFilterChange() {
  // The user is told here, since RefreshPartLists returns silently when there is no connection.
  if (!Connected()) {
    platform::ShowMessage(kOpenDatabaseFirst, "Alert");
    return;
  }
  RefreshPartLists();
}

void TFormSelectParts2::LMDCheckBoxModelFilterChange() {
  if (m_updating) return;
  // Stored in the shared context before the refresh, because SetBoxesFromFlags later sets the box
  // from there and would undo a choice that was not recorded.
  PartsPanelContext::Get().spiceModelsOnly = LMDCheckBoxModelFilter->isChecked();
  RefreshPartLists();
}

void TFormSelectParts2::LMDCheckBoxFootprintFilterChange() {
  if (m_updating) return;
  PartsPanelContext::Get().pcbFootprintsOnly = LMDCheckBoxFootprintFilter->isChecked();
  RefreshPartLists();
}

void TFormSelectParts2::PerformFilterUsingCategoryID(int categoryId) {
  if (!Connected()) {
    platform::ShowMessage(kOpenDatabaseFirst, "Alert");
    return;
  }
  // Without an active project the request is dropped and no message is shown.
  if (!ActiveProject()) return;
  const QString path = Q(CategoryPathFromID(categoryId));
  m_updating = true;
  // findText gives -1 for a path the combo does not hold, which clears the choice just as an empty
  // path does.
  CmbBxDbFilter->setCurrentIndex(path.isEmpty() ? -1 : CmbBxDbFilter->findText(path));
  m_updating = false;
  // QComboBox sends activated for the user's choice but not for setCurrentIndex, so the change
  // handler is called by hand.
  ComboBoxDbFilterChange();
}

// Makes the part behind a list entry the current row of the page's table, where the preview object
// can read its details. A double click leaves out the details and goes on to PlaceByName, except
// on the Palette page.
void TFormSelectParts2::ListClick(PartsPage page, bool dblClick) {
  QListWidgetItem* item = PageList(page)->currentItem();
  if (!item) return;
  const std::string name = StripNoModelMarks(item->text().toStdString());
  Guarded([&] {
    TADOTable* table = PageTable(page);
    if (!table || !Connected()) return;
    if (!table->IsOpen()) table->Open();
    // The row the table stands on, found again when the filter goes or the name is missing.
    std::optional<std::int64_t> before;
    // FillList leaves the table at its end, where there is no row to come back to, so before then
    // stays empty.
    if (table->HasCurrent() && !table->IsEOF() && !table->IsBOF()) before = table->GetLong("id");
    const auto back = [&] {
      if (before) table->FindFirst(Condition::Eq("id", *before));
    };
    // The list keeps its entries while its table holds every part again; the Palette page's
    // table keeps its filter.
    if (page != PartsPage::Palette && !table->m_filter.IsEmpty()) {
      table->m_filter = Condition();
      table->Requery();
      back();
    }
    if (!table->FindFirst(Condition::Eq(kPartsNameColumn, name))) {
      platform::Warning(kPartNotFound);
      back();
    }
    if (!dblClick && m_preview) m_preview->ShowDetails(page);
  });
  // Placing works from the name taken out of the entry and not from the table's row.
  if (dblClick && page != PartsPage::Palette) PlaceByName(name);
}

std::string TFormSelectParts2::GridDeviceName(const QTableView* grid, int row) const {
  const QAbstractItemModel* model = grid->model();
  const int column = ColumnOf(model, kPartsNameColumn);
  // ColumnOf gives -1 for a missing model as well as for a missing column, so testing the column
  // first keeps a null model from being used.
  if (column < 0 || row < 0 || row >= model->rowCount()) return {};
  return model->index(row, column).data().toString().toStdString();
}

void TFormSelectParts2::GridClick(PartsPage page, int row) {
  const std::string name = GridDeviceName(PageGrid(page), row);
  if (name.empty()) return;
  Guarded([&] {
    TADOTable* table = PageTable(page);
    if (!table || !table->IsOpen()) return;
    // The table follows the grid's row, which the detail operation reads.
    const QAbstractItemModel* model = PageGrid(page)->model();
    // The id column is hidden in the grid but still present in the model. If the model has none,
    // the table stays on the row it had.
    const int idColumn = ColumnOf(model, "id");
    if (idColumn >= 0)
      table->FindFirst(Condition::Eq("id", model->index(row, idColumn).data().toLongLong()));
    if (m_preview) m_preview->ShowDetails(page);
  });
}

QColor TFormSelectParts2::GridFontColor(const QTableView* grid, int row, bool focused) const {
  const QAbstractItemModel* model = grid ? grid->model() : nullptr;
  const int column = ColumnOf(model, "modelID");
  // The text "-1" is the same mark that EntryOf turns into stars. This runs while cells are drawn,
  // so a missing model, a missing column or a row out of range simply gives the plain colour.
  if (column >= 0 && row >= 0 && row < model->rowCount() &&
      model->index(row, column).data().toString() == "-1")
    return Qt::red;
  return focused ? Qt::white : Qt::black;
}

QColor TFormSelectParts2::DBGrid3DrawColumnCell(int row, bool focused) const {
  return GridFontColor(DBGrid3, row, focused);
}

void TFormSelectParts2::LMDButtonCloseClick() {
  // The panel does not hide itself but asks its host to; if the context has no hideSidePanel, the
  // button does nothing.
  if (const auto& hide = PartsPanelContext::Get().hideSidePanel) hide();
}

}  // namespace zantrax
