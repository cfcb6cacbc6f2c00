/*
 * Implements the circuit part for a programmable logic device, whose pins and symbol are generated
 * from its TPLDmodel. BuildFromModel is the centre: it clears the old pins, makes pins for the
 * model's logic pins, and for a placed part stores the symbol in the document and joins the pins
 * to vertices again. EditProperties lets the user change a clone and takes the result over on
 * acceptance, then calls BuildFromModel. The pin counts are raised as pins are added and give both
 * the pin positions and the body height, so ClearPins has to reset them before a rebuild.
 */
#include "skemora/TPLDevice.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Archive.h"
#include "platform/Messages.h"
#include "skemora/BehaviorDialogs.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/ControlEvents.h"
#include "skemora/LogicDialogs.h"
#include "skemora/ModelContext.h"
#include "skemora/PartClasses.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/TLine.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TRectangle.h"
#include "skemora/TTextField.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TPLDevice, "CPart")

namespace {

constexpr int kUnit = 32;
// Ten units: output pins end here, one unit to the right of the body, which spans x from 32 to
// 288.
constexpr int kOutputX = 320;
// Factor from symbol coordinates to the locations of the external pins.
constexpr int kPartScale = 3;

// The category paths of the parts database; none without one.
std::vector<std::string> CategoryNames() {
  std::vector<std::string> names;
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CCategoryName* set = pdb.GetCategoryNameSet();
  if (!set || !set->GetDatabase()) return names;
  // A database error empties the list, so the form gets no partly filled one, and the set is still
  // closed below.
  try {
    pdb.FillCategoryTree(names);
  } catch (const platform::db::DbError&) {
    names.clear();
  }
  set->CloseIfOpen();
  return names;
}

}  // namespace

TPLDevice::TPLDevice() = default;

TPLDevice::TPLDevice(CCktDoc* doc) : CPart(doc) {}

TPLDevice::TPLDevice(const CPartTemplate& source, CCktDoc* doc) : CPart(source, doc) {
  InitNewPart();
}

TPLDevice::TPLDevice(const TPLDevice& other)
    : CPart(other),
      kindText(other.kindText),
      dataFilePath(other.dataFilePath),
      inputPinCount(other.inputPinCount),
      outputPinCount(other.outputPinCount),
      compiled_(other.compiled_) {}

TPLDevice::~TPLDevice() = default;

// Records before kPldPartRecordVersion carry an extra number in front and an extra string after
// the data file path. They are written as 0 and an empty string and dropped when read, so both
// branches must keep this order. The compiled symbol is not part of what is written here.
void TPLDevice::Serialize(platform::Archive& ar) {
  CPart::Serialize(ar);
  if (ar.IsStoring()) {
    const bool old = Context().fileVersionWritten < kPldPartRecordVersion;
    if (old) ar.WriteLong(0);
    ar.WriteString(kindText);
    ar.WriteString(dataFilePath);
    if (old) ar.WriteString({});
    ar.WriteLong(inputPinCount);
    ar.WriteLong(outputPinCount);
    return;
  }
  if (Context().fileVersionRead < kPldPartRecordVersion) {
    ar.ReadLong();
    kindText = ar.ReadString();
    dataFilePath = ar.ReadString();
    ar.ReadString();
  } else {
    kindText = ar.ReadString();
    dataFilePath = ar.ReadString();
  }
  inputPinCount = ar.ReadLong();
  outputPinCount = ar.ReadLong();
}

// Null when the part has no behavior or one of another type.
TPLDmodel* TPLDevice::Model() const { return dynamic_cast<TPLDmodel*>(m_behavior); }

bool TPLDevice::IsPlaced() const {
  if (!document_) return false;
  const int at = GetListIndex();
  // Comparing the pointer, and not just the index, keeps a copy that carries the same index from
  // counting as placed.
  return at >= 0 && at < document_->parts.GetSize() && document_->parts.GetAt(at) == this;
}

// In grid units. With 3 inputs and 1 output it is 5: the pins sit at 2, 3 and 4, and the body
// reaches from 1 to 5.
int TPLDevice::BodyHeight() const { return std::max(inputPinCount, outputPinCount) + 2; }

void TPLDevice::SetExtentsForCounts() {
  const int h = BodyHeight();
  bodyBox = CRect{0, -1, 8, h};
  outline = CRect{1, 0, 7, h};
}

void TPLDevice::AddBody(CSymbol& symbol) const {
  // Added just to the copy that StoreSymbolInDocument makes, so compiled_ itself holds no body
  // rectangle.
  symbol.InsertGraphicObject(-1, new TRectangle(kUnit, kUnit, 9 * kUnit, kUnit * BodyHeight()));
}

void TPLDevice::InitNewPart() {
  dataFilePath.clear();
  m_slot = 1;
  m_deviceType = kPldPartKind;
  kindText.clear();
  SetMark(0);
  SetExtentsForCounts();
}

// Takes over the catalogue fields and shows a message. Model, pins and symbol stay as they are.
void TPLDevice::RebuildFromDefinition(const CPartTemplate& definition) {
  m_parttitle = m_devtitle = definition.deviceName;
  m_description = definition.description;
  m_category = definition.category;
  m_categoryID = definition.categoryID;
  m_manufacturer = definition.manufacturer;
  m_manufacturerID = definition.manufacturerID;
  m_partID = definition.partID;
  platform::Alert(kPldReloadText);
}

std::string TPLDevice::ShownPinName(const std::string& name) {
  // Up to 8 characters are shown in full; COUNTER_Q, with 9, is shown as COUNTE... while the pin
  // keeps its whole name.
  return name.size() > 8 ? name.substr(0, 6) + "..." : name;
}

void TPLDevice::ClearSymbol(CSymbol& symbol) {
  // Copying an empty symbol over this one would lose the title, so it is saved and put back.
  const std::string title = symbol.GetTitle();
  symbol.CopyFrom(CSymbol());
  symbol.SetTitle(title);
  symbol.InsertGraphicObject(-1, new TTextField(kUnit, 0, 7 * kUnit, kUnit, "[title]"));
}

// Makes the internal pin, the external pin, the symbol graphics and the part's record for one
// model pin, and ties them together by list index. An index can be read only after the object is
// in its list, which fixes the order of the steps.
void TPLDevice::AddShownPin(CSymbol& symbol, TModelPin& modelPin) {
  if (!GetIntPins() || !GetExtPins()) SetPinLists(new CIntPins, new CExtPins);
  const bool input = modelPin.direction == 0;
  const int n = input ? ++inputPinCount : ++outputPinCount;
  // The count starts at 1, so the first pin is at two units. The second input gives y = 96 in the
  // symbol and an external pin at (0, 288) in the part.
  const int y = kUnit * (n + 1);
  const int x = input ? 0 : kOutputX;
  // Read before the new pin is inserted, so the count equals the index this pin will have among
  // the symbol's pins.
  const int symbolPinIndex = symbol.GetPinCount();

  CIntPin* intPin = AppendIntPin(true, symbolPinIndex);
  intPin->modelPinOrdinal = static_cast<std::int16_t>(modelPin.GetListIndex());
  intPin->modelled = 1;
  modelPin.intPinIndex = static_cast<std::int16_t>(intPin->GetListIndex());

  auto& extPins = GetExtPins()->First();
  auto* extPin = new CExtPin;
  extPin->SetPinName(modelPin.name);
  extPin->SetModelPinName(modelPin.name);
  extPin->SetLocation(kPartScale * x, kPartScale * y);
  extPin->intPinCount = 1;
  extPin->firstIntPin = static_cast<std::int16_t>(intPin->GetListIndex());
  extPin->SetPart(this);
  extPin->SetDocument(document_);
  extPin->Retain();
  extPin->SetListIndex(extPins.Add(extPin));
  intPin->extPinIndex = static_cast<std::int16_t>(extPin->GetListIndex());

  symbol.InsertGraphicObject(-1, new TLine(x, y, input ? kUnit : 9 * kUnit, y));
  auto* pin = new CPin(modelPin.name);
  pin->SetLocation(x, y);
  symbol.InsertGraphicObject(-1, pin);
  // This is the position among all graphics, lines and texts included, unlike symbolPinIndex,
  // which counts pins alone.
  extPin->symbolPinNumber = static_cast<std::int32_t>(
      std::find(symbol.GetGraphics().begin(), symbol.GetGraphics().end(), pin) -
      symbol.GetGraphics().begin());
  const int left = input ? 48 : 5 * kUnit;
  symbol.InsertGraphicObject(
      -1, new TTextField(left, y - 16, left + 112, y + 16, ShownPinName(modelPin.name)));

  AddShortPinRecord(modelPin);
}

void TPLDevice::AddShortPinRecord(const TModelPin& modelPin) {
  auto* record = new CMiniPartPin;
  record->m_name = modelPin.name;
  record->m_modelPinIndex = modelPin.GetListIndex();
  record->m_modelPinName = modelPin.name;
  record->m_bitNumber = modelPin.bitNumber;
  record->m_active = 1;
  AddPartPin(record);
}

// An internal pin gets no external pin, no graphics and no place in the pin counts, so it does not
// make the body taller; -1 stands for no symbol pin.
void TPLDevice::AddInternalPin(TModelPin& modelPin) {
  if (!GetIntPins() || !GetExtPins()) SetPinLists(new CIntPins, new CExtPins);
  CIntPin* intPin = AppendIntPin(false, -1);
  intPin->modelPinOrdinal = static_cast<std::int16_t>(modelPin.GetListIndex());
  intPin->modelled = 1;
  modelPin.intPinIndex = static_cast<std::int16_t>(intPin->GetListIndex());
  // Every model pin has its record, so that the part's pins are made again from its records
  // when it is read; this one finds no symbol pin.
  AddShortPinRecord(modelPin);
}

void TPLDevice::RefreshShortPinNames() {
  // Model pin names are copied over the symbol pin names, which AddShortPinRecord leaves unset.
  for (CElementInList* e : GetPartPins().Slots())
    if (auto* record = static_cast<CMiniPartPin*>(e)) record->m_symbolPinName = record->m_modelPinName;
}

// The pins are taken off the document and the wires before they are deleted, as a wire would
// otherwise go on pointing to a deleted pin.
void TPLDevice::ClearPins() {
  if (IsPlaced()) document_->DetachPartPins(*this);
  if (CIntPins* ints = GetIntPins()) {
    auto& list = ints->First();
    for (CElementInList* e : list.Slots()) {
      auto* pin = static_cast<CIntPin*>(e);
      if (!pin) continue;
      if (CWire* wire = pin->GetWire(); wire && wire->HasIntPin(pin)) wire->RemoveIntPin(pin);
      pin->SetWire(nullptr);
    }
    list.DeleteAll();
  }
  if (CExtPins* exts = GetExtPins()) exts->First().DeleteAll();
  DeletePartPins();
  inputPinCount = outputPinCount = 0;
}

void TPLDevice::BuildFromModel() {
  TPLDmodel* model = Model();
  // The vertices the pins are on: a wire's end keeps its vertex when the pin leaves it.
  std::vector<CVertex*> kept;
  if (IsPlaced() && GetExtPins())
    for (CElementInList* e : GetExtPins()->First().Slots())
      if (auto* pin = static_cast<CExtPin*>(e); pin && pin->GetVertex()) {
        // The extra reference keeps the vertex alive while ClearPins detaches the part. A vertex
        // is held once per pin found on it, so each way out must release the whole list.
        pin->GetVertex()->Retain();
        kept.push_back(pin->GetVertex());
      }
  ClearPins();
  // The title goes in first because ClearSymbol carries it over.
  compiled_.SetTitle(m_symbolname);
  ClearSymbol(compiled_);
  if (model) {
    for (TModelPin* pin : model->LogicPins()) {
      if (!pin) continue;
      if (model->IsInternalPin(pin->GetListIndex()))
        AddInternalPin(*pin);
      else
        AddShownPin(compiled_, *pin);
    }
  }
  RefreshShortPinNames();
  SetExtentsForCounts();
  // A part that is not in the document, such as the clone being edited, stops here with its pins
  // and compiled symbol made and the document's symbols and wires left alone.
  if (!IsPlaced()) {
    for (CVertex* vertex : kept) vertex->Release();
    return;
  }
  // Another part drawing the same symbol keeps its own.
  for (CElementInList* e : document_->parts.Slots()) {
    auto* other = dynamic_cast<CPart*>(e);
    if (other && other != this && other->m_symbolname == m_symbolname) {
      m_symbolname = document_->MakeFreeSymbolName(m_symbolname.empty() ? "PLD" : m_symbolname);
      break;
    }
  }
  if (m_symbolname.empty()) m_symbolname = document_->MakeFreeSymbolName("PLD");
  // Comes after the name is settled, since the symbol is stored under m_symbolname.
  StoreSymbolInDocument();
  AttachPinsToVertices(kept);
  for (CVertex* vertex : kept) vertex->Release();
  document_->m_bWiresDirty = 1;
  document_->m_bEditPending = 1;
}

void TPLDevice::AttachPinsToVertices(const std::vector<CVertex*>& kept) {
  CExtPins* pins = GetExtPins();
  if (!pins) return;
  auto& list = pins->First();
  for (int i = 0; i < list.GetSize(); ++i) {
    CExtPin* pin = list.GetAt(i);
    if (!pin) continue;
    // Pin locations are relative to the part. With the part at (100, 200), the first input, at (0,
    // 192), needs a vertex at (100, 392).
    const CPoint at{position.x + pin->GetLocation().x, position.y + pin->GetLocation().y};
    CVertex* vertex = nullptr;
    // A kept vertex may have left the document and live on just through the reference held here,
    // so it is used only if the document still lists it and it lies exactly at the pin.
    for (CVertex* old : kept)
      if (document_->vertices.IndexOf(old) >= 0 && old->GetX() == at.x && old->GetY() == at.y) {
        vertex = old;
        break;
      }
    // A wire's end left at the place when the pins came off.
    if (!vertex) vertex = document_->FindVertexNear(at.x, at.y);
    if (!vertex) document_->CreateVertex(at.x, at.y, vertex, false, -1);
    if (!vertex) continue;
    vertex->ConnectPartPin(this, 0, i, false);
    if (pin->GetVertex() != vertex) pin->AttachVertex(vertex, false);
  }
}

void TPLDevice::StoreSymbolInDocument() {
  if (!document_) return;
  // Title and body go on a copy, so compiled_ can be stored again later without gaining a second
  // body.
  CSymbol symbol(compiled_);
  symbol.SetTitle(m_symbolname);
  AddBody(symbol);
  document_->ReplaceSymbol(symbol);
}

void TPLDevice::EditModelProperties(QPainter* dc, std::uint8_t) { EditProperties(dc, GetDocument()); }

void TPLDevice::EditProperties(QPainter*, CCktDoc* doc) {
  LogicDialogs* dialogs = GetLogicDialogs();
  if (!dialogs) return;
  BehaviorDialogs* asker = Behaviors().dialogs;
  // Without a dialog to ask for the password, a protected document that has not been unlocked
  // refuses the edit.
  if (asker ? !UnlockProtectedEdit(*asker, doc)
            : doc && doc->isPasswordEnabled && !doc->m_bPasswordGiven)
    return;

  // The dialog works on this clone, which is freed when the method returns; cancelling leaves the
  // real part untouched.
  std::unique_ptr<TPLDevice> copy(static_cast<TPLDevice*>(Clone()));
  copy->SetDocument(doc);
  if (copy->m_behavior) copy->m_behavior->AttachToPart(copy.get());
  TPLDmodel* copyModel = copy->Model();
  PldPropertiesForm form;
  form.part = copy.get();
  form.refName = GetRefName();
  form.title = m_parttitle;
  form.symbolName = m_symbolname;
  form.categories = CategoryNames();
  FillManufacturerCombo(form.manufacturers);
  if (copyModel) {
    form.modelName = copyModel->title;
    form.description = copyModel->description;
    // A name found through the ID goes before the text stored in the model, which serves when the
    // lookup gives nothing.
    CategoryIDtoName(copyModel->categoryID, form.category);
    if (form.category.empty()) form.category = copyModel->category;
    ManufacturerIDtoName(copyModel->manufacturerID, form.manufacturer);
    if (form.manufacturer.empty()) form.manufacturer = copyModel->manufacturer;
    form.edifName = copyModel->edifName;
    form.fileName = copyModel->dataFilePath.empty() ? dataFilePath : copyModel->dataFilePath;
    form.format = copyModel->pldType;
  }
  if (form.description.empty()) form.description = m_description;
  if (doc) form.circuitFolder = std::filesystem::path(doc->GetPathName()).parent_path().string();
  if (!dialogs->EditPldProperties(form)) return;

  m_modified = 1;
  CCktView* view = doc ? doc->GetCktView() : nullptr;
  if (view) view->InvalidatePartWires(*this);
  // Kept for the comparison at the end, where the control is told of the change only if the
  // reference name differs.
  const std::string oldRefName = GetRefName();
  // The copy's model and its compile become the part's; the old model's pins leave the wires.
  if (IsPlaced()) document_->DetachPartPins(*this);
  DetachFromWires();
  if (copyModel) {
    // The edit copy still owns its model and takes it along when it goes, so the part gets a clone
    // of its own.
    auto* model = static_cast<TPLDmodel*>(copyModel->Clone());
    model->SetTitle(form.modelName);
    model->modelname = form.modelName;
    SetBehavior(model);
    model->SetRefName(form.refName);
  }
  dataFilePath = copy->dataFilePath;
  kindText = copy->kindText;
  // The symbol is stored under the name the part keeps.
  m_symbolname = form.symbolName;
  m_parttitle = form.title;
  m_description = form.description;
  m_category = form.category;
  m_manufacturer = form.manufacturer;
  // Needs the new behavior and symbol name in place. It may change m_symbolname again if another
  // part uses the same one.
  BuildFromModel();
  if (doc) doc->SetModifiedFlag(true);
  SetRefName(form.refName, false);
  if (doc) {
    doc->m_bEditPending = 1;
    doc->m_bWiresDirty = 1;
    doc->m_bDigitalStateDirty = 1;
    if (IsPlaced()) doc->SelectElement(this);
    doc->SetModifiedFlag(true);
    if (oldRefName != form.refName && doc->m_pControl) doc->m_pControl->FireSetDirtyDigitalSimResDoc();
  }
}

namespace {

// Without a template the part starts from the document alone, and InitNewPart is not run.
CPart* MakePldDevice(const CPartTemplate* source, CCktDoc* doc) {
  return source ? new TPLDevice(*source, doc) : new TPLDevice(doc);
}

}  // namespace

void RegisterPldPart() { SetPartConstructor(kPldPartClass, &MakePldDevice); }

}  // namespace skemora
