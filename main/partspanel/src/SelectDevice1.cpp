/*
 * Builds the modal dialog in which the user picks a device from the parts table, with a preview
 * half that can be folded away. ShowModal leads through showEvent to FormShow, which queries the
 * table, resets the controls and applies or clears the filter. After that the clicks work on the
 * table's current row, which the list, the grid, the row texts and the preview have in common. The
 * choice goes back to the caller in m_selectedName together with ShowModal's result. While
 * m_initialising is set, check boxes changed by code start no filtering.
 */
#include "zantrax/partspanel/SelectDevice1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "PanelSupport.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/partsdb/Category.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/partsdb/PartsDbContext.h"
#include "zantrax/partspanel/SymbolPreview.h"
#include "zantrax/projects/AppServices.h"

namespace zantrax {

namespace {

using panel::Q;

constexpr const char* kNameColumn = "Device Name";
constexpr const char* kShowPreview = "Show Preview -->";
constexpr const char* kHidePreview = "<-- Hide Preview";

int Scaled(int width) { return static_cast<int>(std::lround(width * g_displayScale)); }

QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  return edit;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
  // one of them.
  button->setAutoDefault(false);
  return button;
}

// The full category path of a row's "CategoryID"; empty when the tree has no such node.
std::string CategoryPathOf(const TADOTable& table) {
  const CCategoryTree* tree = PartsDbContext::Get().categoryTree;
  const std::optional<long long> id = panel::CurrentNumber(table, "CategoryID");
  if (!tree || !id) return {};
  return std::string(CategoryFullPath(tree->FindByID(static_cast<int>(*id))));
}

// The QPointer turns null when the dialog is destroyed, for instance along with its owner, so a
// stale address is not handed out.
QPointer<TSelectDeviceDialog>& TheDialog() {
  static QPointer<TSelectDeviceDialog> dialog;
  return dialog;
}

}  // namespace

// True for a model number above 0 whose category path contains one of the five words in any letter
// case. With model 12, "Photodiodes" passes because it contains "diode"; with model 0 the same
// path fails.
bool CurveTracerServes(long long modelId, std::string_view categoryPath) {
  if (modelId <= 0) return false;
  const std::string path = platform::AsciiLower(categoryPath);
  for (const char* kind : {"capacitor", "inductor", "resistor", "diode", "transistor"})
    if (path.find(kind) != std::string::npos) return true;
  return false;
}

// The owner counts only when a dialog is made. Later calls return the existing one under its first
// owner, with the state of its last use.
TSelectDeviceDialog* SelectDeviceDialog(QWidget* owner) {
  QPointer<TSelectDeviceDialog>& dialog = TheDialog();
  if (!dialog) dialog = new TSelectDeviceDialog(owner);
  return dialog;
}

// Null when no dialog exists at the moment; asking does not make one.
TSelectDeviceDialog* MadeDeviceDialog() { return TheDialog(); }

TSelectDeviceDialog::TSelectDeviceDialog(QWidget* owner)
    : TChooserDialog(owner, Kind{kNameColumn, "[Device Name]", "Devices", "[NameIndex]", false,
                                 " Device ", " Filter Device Database ",
                                 " &List of Available Devices "}) {
  setObjectName("SelectDeviceDialog");
  setWindowTitle("Select Device");
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  LMDListBoxParts = m_list;
  m_list->setObjectName("LMDListBoxParts");
  BuildDevicePart();
  // The size hint takes in the device controls, so this comes after BuildDevicePart. The height is
  // at least 300 scaled units.
  resize(NarrowWidth(), std::max(sizeHint().height(), Scaled(300)));
}

TSelectDeviceDialog::~TSelectDeviceDialog() = default;

int TSelectDeviceDialog::NarrowWidth() { return Scaled(510); }
// 240 units more than the narrow width: the share the preview half has in the layout, next to 510
// for the column.
int TSelectDeviceDialog::WideWidth() { return Scaled(750); }

void TSelectDeviceDialog::BuildDevicePart() {
  CheckBoxPackage = new QCheckBox("Has Package", this);
  CheckBoxPackage->setObjectName("CheckBoxPackage");
  CheckBoxSimModel = new QCheckBox("Has Simulation Model", this);
  CheckBoxSimModel->setObjectName("CheckBoxSimModel");
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(CheckBoxPackage);
  boxes->addWidget(CheckBoxSimModel);
  boxes->addStretch(1);
  // Takes the next free row of the filter grid across both columns and moves the counter on, so a
  // later addition does not land in the same cell.
  m_filterGrid->addLayout(boxes, m_filterRows++, 0, 1, 2);

  auto* rowTexts = new QGridLayout;
  LabelDescription = new QLabel(" Device Description ", this);
  DBText1 = new QLabel(this);
  DBText1->setObjectName("DBText1");
  DBText1->setWordWrap(true);
  LabelPackage = new QLabel("Package", this);
  DBText3 = new QLabel(this);
  DBText3->setObjectName("DBText3");
  rowTexts->addWidget(LabelDescription, 0, 0);
  rowTexts->addWidget(DBText1, 0, 1);
  rowTexts->addWidget(LabelPackage, 1, 0);
  rowTexts->addWidget(DBText3, 1, 1);
  rowTexts->setColumnStretch(1, 1);
  m_column->addLayout(rowTexts);

  auto* buttons = new QHBoxLayout;
  LMDButtonPreview = Button(this, "LMDButtonPreview", kShowPreview);
  LMDButtonCurveTracer = Button(this, "LMDButtonCurveTracer", "Curve Tracer...");
  // Stays disabled until DBGrid2CellClick finds a row the tracer can serve.
  LMDButtonCurveTracer->setEnabled(false);
  LMDButtonSelectDevice = Button(this, "LMDButtonSelectDevice", "Select &Device");
  LMDButtonCancel = Button(this, "LMDButtonCancel", "&Cancel");
  buttons->addWidget(LMDButtonPreview);
  buttons->addWidget(LMDButtonCurveTracer);
  buttons->addStretch(1);
  buttons->addWidget(LMDButtonSelectDevice);
  buttons->addWidget(LMDButtonCancel);
  m_column->addLayout(buttons);

  m_previewHalf = new QWidget(this);
  m_previewHalf->setObjectName("PanelPreview");
  auto* preview = new QVBoxLayout(m_previewHalf);
  auto* nameRow = new QHBoxLayout;
  EditPreviewName = ReadOnlyEdit(m_previewHalf, "EditPreviewName");
  LMDButtonRefresh = Button(m_previewHalf, "LMDButtonRefresh", "Refresh");
  nameRow->addWidget(EditPreviewName, 1);
  nameRow->addWidget(LMDButtonRefresh);
  preview->addLayout(nameRow);
  m_ctlSymbol = new SymbolPreview(m_previewHalf);
  m_ctlSymbol->setMinimumSize(Scaled(177), Scaled(177));
  preview->addWidget(m_ctlSymbol, 1);
  // Each caption above its field, so that the narrow half shows the texts whole.
  auto* details = new QVBoxLayout;
  details->setSpacing(2);
  // The field is passed as a reference to the member pointer, so the helper both creates the edit
  // and stores it in the dialog.
  const auto detail = [&](const char* caption, QLineEdit*& edit, const char* name) {
    edit = ReadOnlyEdit(m_previewHalf, name);
    details->addWidget(new QLabel(caption, m_previewHalf));
    details->addWidget(edit);
  };
  detail("Model", EditModel, "EditModel");
  detail("Package", EditPackage, "EditPackage");
  detail("Category", EditCategory, "EditCategory");
  detail("Manufacturer", EditManufacturer, "EditManufacturer");
  detail(" Device Description ", EditDescription, "EditDescription");
  preview->addLayout(details);
  m_previewHalf->hide();

  auto* halves = new QHBoxLayout(this);
  halves->addLayout(m_column, 510);
  halves->addWidget(m_previewHalf, 240);

  // toggled is also emitted when code calls setChecked, which is why both handlers test
  // m_initialising.
  connect(CheckBoxPackage, &QCheckBox::toggled, this, [this] { CheckBoxPackageChange(); });
  connect(CheckBoxSimModel, &QCheckBox::toggled, this, [this] { CheckBoxSimModelChange(); });
  connect(LMDButtonPreview, &QPushButton::clicked, this, [this] { LMDButtonPreviewClick(); });
  connect(LMDButtonRefresh, &QPushButton::clicked, this, [this] { LMDButtonRefreshClick(); });
  connect(LMDButtonCurveTracer, &QPushButton::clicked, this,
          [this] { LMDButtonCurveTracerClick(); });
  connect(LMDButtonSelectDevice, &QPushButton::clicked, this,
          [this] { LMDButtonSelectDeviceClick(); });
  connect(LMDButtonCancel, &QPushButton::clicked, this, [this] { LMDButtonCancelClick(); });
}

// The parts panel looks up its palette entries in this same table, so filter and current row may
// come from there when the dialog opens.
TADOTable* TSelectDeviceDialog::Table() const {
  TDataModule1* module = DataModule1();
  return module ? &module->ADOTableParts : nullptr;
}

TDataSource* TSelectDeviceDialog::Source() const {
  TDataModule1* module = DataModule1();
  return module ? &module->DataSource1 : nullptr;
}

// OpenDeviceChooser compares the result with 1 and reads m_selectedName only then.
int TSelectDeviceDialog::ShowModal() { return exec() == QDialog::Accepted ? 1 : 0; }

void TSelectDeviceDialog::showEvent(QShowEvent* event) {
  TChooserDialog::showEvent(event);
  // A spontaneous show event comes from the window system, as when a minimised window is restored.
  // Running FormShow then would clear the choice and reset the controls under the user.
  if (!event->spontaneous()) FormShow();
}

void TSelectDeviceDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    platform::ShowHelpContext(CoreContext::Get().helpFile, kHelpTopic);
    return;
  }
  TChooserDialog::keyPressEvent(event);
}

void TSelectDeviceDialog::FormShow() {
  // The dialog object is reused, so the name chosen last time has to go first.
  m_selectedName.clear();
  TADOTable* table = Table();
  m_initialising = true;
  if (table && Connected()) {
    TDataModule1& module = *DataModule1();
    DBGrid2->setEnabled(false);
    try {
      if (!module.ADOTableCategory.IsOpen()) module.ADOTableCategory.Open();
      // Set before the query, so that the rows come in name order whether the table is reopened or
      // queried again.
      table->m_sort = "[NameIndex] ASC";
      if (table->IsOpen())
        table->Requery();
      else
        table->Open();
    } catch (const std::exception& e) {
      platform::ShowMessage(e.what(), "Error", platform::Buttons::Ok, platform::Icon::Error);
    }
    // Outside the try block, so the grid is enabled again after a failed query as well. The setup
    // below then goes on.
    DBGrid2->setEnabled(true);
    if (DBGrid2->model() != Source()) DBGrid2->setModel(Source());
  }
  m_initialising = false;

  m_levelNodes.fill(nullptr);
  m_ctlSymbol->NameDocument(kDeviceDialogDocument);

  // Without the flag, each setChecked below that changes a box would start the filter while the
  // controls are only half set up.
  m_initialising = true;
  InitCategoryCombos();
  const PartsPanelContext& context = PartsPanelContext::Get();
  // The boxes start from the context's settings at every showing; ticks from the previous use are
  // not kept.
  CheckBoxSimModel->setChecked(context.spiceModelsOnly);
  CheckBoxPackage->setChecked(context.pcbFootprintsOnly);
  ClosePreview();
  m_initialising = false;

  // Filters when the caller asked for it or when the button is still down from an earlier showing.
  // Otherwise a filter left on the table is removed, with a new query only if there was one.
  if (m_applyFilterOnShow || SpdBtnFilterDB->isChecked()) {
    SpdBtnFilterDB->setChecked(true);
    SpdBtnFilterDBClick();
  } else if (table && Connected()) {
    if (!table->m_filter.IsEmpty()) {
      table->m_filter = platform::db::Condition();
      table->Requery();
    }
    CurrentRowChanged();
  }
}

// Extends the text and the condition side by side; d counts the parts joined so far and decides
// whether " AND " is needed. With both boxes ticked and d at 0, the text becomes "(Package <>
// NULL) AND (modelID > -1)" and d ends at 2.
void TSelectDeviceDialog::AddOwnConditions(CategoryClause& filter, int& d) {
  using platform::db::Condition;
  if (CheckBoxPackage->isChecked()) {
    // A column compared with Null is never true: "<> NULL" runs as "is not null".
    filter.text += d == 0 ? "(Package <> NULL)" : " AND (Package <> NULL)";
    filter.condition = filter.condition && Condition::IsNotNull("Package");
    ++d;
  }
  // A model number of 0 passes this condition, although CurveTracerServes asks for more than 0.
  if (CheckBoxSimModel->isChecked()) {
    filter.text += d == 0 ? "(modelID > -1)" : " AND (modelID > -1)";
    filter.condition = filter.condition && Condition::Gt("modelID", -1);
    ++d;
  }
}

void TSelectDeviceDialog::ShowRowTexts(bool shown) {
  for (QWidget* w : {static_cast<QWidget*>(LabelDescription), static_cast<QWidget*>(DBText1),
                     static_cast<QWidget*>(LabelPackage), static_cast<QWidget*>(DBText3)}) {
    w->setEnabled(shown);
    w->setVisible(shown);
  }
}

void TSelectDeviceDialog::CurrentRowChanged() {
  TChooserDialog::CurrentRowChanged();
  const TADOTable* table = Table();
  // A row counts as present when it has an "id". Without one the texts are emptied and Select
  // Device is disabled.
  const bool row = table && panel::CurrentNumber(*table, "id").has_value();
  DBText1->setText(row ? Q(panel::CurrentText(*table, "Description")) : QString());
  DBText3->setText(row ? Q(panel::CurrentText(*table, "Package")) : QString());
  LMDButtonSelectDevice->setEnabled(row);
}

void TSelectDeviceDialog::CheckBoxPackageChange() {
  if (!m_initialising) SpdBtnFilterDBClick();
}

void TSelectDeviceDialog::CheckBoxSimModelChange() {
  if (!m_initialising) SpdBtnFilterDBClick();
}

void TSelectDeviceDialog::LMDListBoxPartsClick() {
  QListWidgetItem* item = LMDListBoxParts->currentItem();
  if (!item) return;
  LocateListEntry(item->text(), "Part not found");
  // Once the table stands on the entry, the list takes the same route as a click in the grid, so
  // both update the same things.
  DBGrid2CellClick();
}

void TSelectDeviceDialog::DBGrid2CellClick() {
  const TADOTable* table = Table();
  if (!table) return;
  const std::string path = CategoryPathOf(*table);
  EditCategory->setText(Q(path));
  // A row without a model counts as -1, which keeps the tracer button disabled.
  const long long model = panel::CurrentNumber(*table, "modelID").value_or(-1);
  LMDButtonCurveTracer->setEnabled(CurveTracerServes(model, path) &&
                                   PartsPanelContext::Get().curveTracer);
  if (m_previewShown) LMDButtonRefreshClick();
}

void TSelectDeviceDialog::ClosePreview() {
  m_previewShown = false;
  m_previewHalf->hide();
  // Only the width changes; a height set by the user stays.
  resize(NarrowWidth(), height());
  LMDButtonPreview->setText(kShowPreview);
}

// Uses Table() without testing it, so callers have to make sure there is a table. m_previewShown
// is not set here either: LMDButtonPreviewClick does that before the call.
void TSelectDeviceDialog::FillPreview() {
  const TADOTable& table = *Table();
  EditCategory->setText(Q(CategoryPathOf(table)));
  m_previewHalf->show();
  resize(WideWidth(), height());
  LMDButtonPreview->setText(kHidePreview);
  EditPreviewName->setText(Q(panel::CurrentText(table, kNameColumn)));
  EditPackage->setText(Q(panel::CurrentText(table, "Package")));
  EditDescription->setText(Q(panel::CurrentText(table, "Description")));
  // The manufacturer and the model of this row too, not the ones the last Preview showed.
  const auto name = [&table](const char* column, CString (*lookup)(int)) {
    const std::optional<long long> id = panel::CurrentNumber(table, column);
    return id ? Q(std::string(lookup(static_cast<int>(*id)))) : QString();
  };
  EditManufacturer->setText(name("ManufacturerID", &GetManufacturerName));
  EditModel->setText(name("modelID", &GetSimModelName));
  const std::optional<long long> symbol = panel::CurrentNumber(table, "SymbolID");
  // -1 stands for a row without a symbol number; the fetch is made all the same.
  LoadSymbolPreview(FetchSymbolText(m_schematicCtl, static_cast<int>(symbol.value_or(-1)),
                                    PartsPanelContext::Get().routeSymbolToDeviceDialog));
}

void TSelectDeviceDialog::LMDButtonPreviewClick() {
  TADOTable* table = Table();
  // A second press closes the preview. A closed or empty table takes the same way out, so the half
  // does not open without a row to show.
  if (m_previewShown || !table || !table->IsOpen() || table->GetRecordCount() == 0) {
    ClosePreview();
    return;
  }
  panel::WaitCursor cursor;
  m_previewShown = true;
  FillPreview();
}

void TSelectDeviceDialog::LMDButtonRefreshClick() {
  TADOTable* table = Table();
  if (!table || !table->IsOpen()) return;
  panel::WaitCursor cursor;
  FillPreview();
}

void TSelectDeviceDialog::LoadSymbolPreview(std::string_view text) { m_ctlSymbol->LoadSymbol(text); }

void TSelectDeviceDialog::LMDButtonCurveTracerClick() {
  const auto& curveTracer = PartsPanelContext::Get().curveTracer;
  const TADOTable* table = Table();
  if (!curveTracer || !table) return;
  PartsPanelContext::CurveTracerRequest request;
  request.deviceName = std::string(platform::Trim(panel::CurrentText(*table, kNameColumn)));
  if (request.deviceName.empty()) return;
  request.modelId = panel::CurrentNumber(*table, "modelID");
  request.categoryId = static_cast<int>(panel::CurrentNumber(*table, "CategoryID").value_or(0));
  // When the tracer reports true, the dialog closes as cancelled: the name is cleared and
  // ShowModal returns 0, so OpenDeviceChooser places nothing.
  if (curveTracer(request)) LMDButtonCancelClick();
}

void TSelectDeviceDialog::LMDButtonSelectDeviceClick() {
  const TADOTable* table = Table();
  if (!table || !panel::CurrentNumber(*table, "id")) return;
  // The name is stored before accept(), which ends the modal loop; the caller reads it right after
  // that.
  m_selectedName = std::string(platform::Trim(panel::CurrentText(*table, kNameColumn)));
  accept();
}

void TSelectDeviceDialog::LMDButtonCancelClick() {
  // Cleared before closing, so a cancelled dialog holds no name even if one was set.
  m_selectedName.clear();
  reject();
}

}  // namespace zantrax
