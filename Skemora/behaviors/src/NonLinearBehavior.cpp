// The non-linear resistor, conductor, capacitor and inductor: the equation tail, the ".table"
// definition, the "Non-linear Properties" editor, the circuit-text block and the [DataTable]
// row.
#include <memory>

#include "skemora/BehaviorStoreSupport.h"
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CValue.h"
#include "skemora/ControlEvents.h"
#include "skemora/NonLinearDialogs.h"

namespace skemora {

namespace db = platform::db;
using namespace behaviorstore;

namespace {

// Gives the node name as the deck writes it: decorated by the document when the part belongs to
// one, the pin's own name otherwise. A null part or a missing pin gives an empty string.
std::string NodeOf(const CPart* part, int index) {
  const CIntPin* pin = part ? part->GetIntPin(index) : nullptr;
  if (!pin) return {};
  const CCktDoc* doc = part->GetDocument();
  return doc ? doc->DecorateNodeName(pin->nodeName) : pin->nodeName;
}

// Reads the text through a real CValue, so that a limit typed in the editor follows the number
// rules of CValue.
double RealOf(const std::string& text) {
  CValue value(kTypeReal, 0);
  value.SetText(text);
  return value.GetDouble();
}

}  // namespace

// The result points into the kind table itself and is null for a device type the table does not
// list.
const NonLinearKind* NonLinearKindOf(int deviceType) {
  for (const NonLinearKind& kind : kNonLinearKinds)
    if (kind.deviceType == deviceType) return &kind;
  return nullptr;
}

// The table is copied in the body with CopyFrom. A field added to the class must be added here by
// hand, or copies lose it.
CPrimitiveBehaviorNL::CPrimitiveBehaviorNL(const CPrimitiveBehaviorNL& other)
    : CPrimitiveBehavior(other),
      tableMode(other.tableMode),
      quantityName(other.quantityName),
      equation(other.equation) {
  dataTable.CopyFrom(other.dataTable);
}

// Also sets quantityName on the object, so the call changes state. In table mode the title must
// already be the one GetModelText builds, since fit() refers to the ".table" by that name: for a
// resistor R1 without a suffix the tail is " V = fit(I(R1), R1_table )".
std::string CPrimitiveBehaviorNL::WriteDeviceParams(int, bool, bool) {
  std::string argument;
  switch (deviceType) {
    case 60:
      quantityName = "V";
      argument = "I(" + refname + ")";
      break;
    case 64:
      quantityName = "I";
      // Pin 1 comes first, so the controlling voltage is positive when pin 1 is above pin 0.
      argument = "V(" + NodeOf(part, 1) + "," + NodeOf(part, 0) + ")";
      break;
    case 61:
      quantityName = "Q";
      argument = "V(IVM1)";
      break;
    case 62:
      quantityName = "Flux";
      argument = "I(" + refname + ")";
      break;
    // Another device type keeps the quantityName it already had and gives fit() an empty argument.
    default:
      break;
  }
  std::string out = " " + quantityName + " = ";
  if (tableMode)
    out += "fit(" + argument + ", " + dataTable.title + ")";
  else
    out += equation;
  return out;
}

// Trims refname in place and rebuilds the table title from it, which WriteDeviceParams then uses.
// An equation needs no definition and gives an empty text.
std::string CPrimitiveBehaviorNL::GetModelText(int) {
  refname = std::string(platform::TrimRight(refname));
  if (!tableMode) return {};
  const CCktDoc* doc = GetDocument();
  dataTable.title = refname + (doc ? doc->nodeNameSuffix : std::string()) + "_table ";
  std::string out = ".table " + dataTable.title + "\r\n";
  // The options line is written only when it has something to say; an order other than 2 adds
  // nothing to it.
  if (dataTable.useAbove || dataTable.useBelow || dataTable.order == 2) {
    out += "+ ";
    if (dataTable.useAbove) out += platform::FormatC(" above = %f", dataTable.above);
    if (dataTable.useBelow) out += platform::FormatC(" below = %f", dataTable.below);
    if (dataTable.order == 2) out += " order = 2";
    out += "\r\n";
  }
  return out + "+ " + LinesToContinuation(dataTable.dataText);
}

// Only the form in use is written: a table drops the equation and the other way round. The limits
// use 17 significant digits, which is enough to read the same double back.
std::string CPrimitiveBehaviorNL::GetText() {
  std::string out = "(PrimitiveBehavior " + GetCommonText();
  out += platform::FormatC("(prop tableMode %d)", tableMode);
  if (tableMode) {
    out += platform::FormatC("(prop order %d)(prop useAbove %d)(prop above %.17g)", dataTable.order,
                             dataTable.useAbove, dataTable.above);
    out += platform::FormatC("(prop useBelow %d)(prop below %.17g)", dataTable.useBelow,
                             dataTable.below);
    out += "(prop tableTitle " + common::QuoteString(dataTable.title) + ")";
    out += "(prop dataText " + common::QuoteString(dataTable.dataText) + ")";
  } else {
    out += "(prop equation " + common::QuoteString(equation) + ")";
  }
  return out + ")\n";
}

// The dialog works on a copy, so a cancelled edit leaves the behaviour and the document untouched.
void CPrimitiveBehaviorNL::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  NonLinearDialogs* dialogs = Behaviors().nonLinearDialogs;
  if (!dialogs) return;
  CPart* owner = forPart ? forPart : part;
  NonLinearEdit edit;
  edit.kind = NonLinearKindOf(deviceType);
  edit.refName = owner ? owner->GetRefName() : refname;
  edit.equation = equation;
  edit.above = platform::FormatC("%f", dataTable.above);
  edit.below = platform::FormatC("%f", dataTable.below);
  edit.useAbove = dataTable.useAbove != 0;
  edit.useBelow = dataTable.useBelow != 0;
  // Any order but 2 shows as a cubic spline, and accepting the dialog stores it as 3.
  edit.cubicSpline = dataTable.order != 2;
  edit.dataText = dataTable.dataText;
  edit.tableTitle = dataTable.title;
  if (!dialogs->EditNonLinear(edit)) return;
  if (owner) {
    // The old name must be read before RenamePart changes it. The name RenamePart returns is kept,
    // and the control is told only if it differs from the old one.
    const std::string oldName = owner->GetRefName();
    refname = RenamePart(*owner, edit.refName);
    if (refname != oldName && doc && doc->m_pControl)
      doc->m_pControl->FireNotifyNewPartName(oldName, refname);
  }
  dataTable.order = edit.cubicSpline ? 3 : 2;
  dataTable.useAbove = edit.useAbove ? 1 : 0;
  dataTable.useBelow = edit.useBelow ? 1 : 0;
  // Accepting the dialog turns an equation into a table. The equation member keeps its text, but
  // GetText no longer writes it.
  tableMode = 1;
  dataTable.above = RealOf(edit.above);
  dataTable.below = RealOf(edit.below);
  dataTable.title = edit.tableTitle;
  dataTable.dataText = edit.dataText;
  if (doc) doc->SetModifiedFlag();
}

// The table state is reset before the first exit, so a failed restore leaves equation mode with no
// table data.
bool CPrimitiveBehaviorNL::RestoreDB(std::int64_t ownerID, bool positioned) {
  const bool primitive = CPrimitiveBehavior::RestoreDB(ownerID, positioned);
  modelClass = 13;
  tableMode = 0;
  dataTable.dataText.clear();
  if (!primitive) return false;
  CDataTableSet* tables = CPartsDatabase::Current().GetDataTableSet();
  if (!tables || !tables->GetDatabase()) return false;
  try {
    if (!SeekOwnedRow(*tables, ownerID, "ParentID")) return false;
    dataTable.title = tables->m_title;
    if (!dataTable.RestoreDB(*tables, ownerID, true)) return false;
    // A row of order 0 holds an expression, not a table.
    if (dataTable.order != 0) {
      equation.clear();
      tableMode = 1;
    } else {
      // The expression shares the data text column with tables, so it is moved to its own member
      // and the table text is emptied.
      equation = dataTable.dataText;
      dataTable.dataText.clear();
    }
    return true;
  } catch (const db::DbError&) {
    // A database error closes the set here and reaches the caller only as false.
    tables->CloseIfOpen();
    return false;
  }
}

// The counterpart of RestoreDB: the row callback fills in either the table or the equation.
bool CPrimitiveBehaviorNL::StoreTableDB(std::int16_t editMode) {
  return StoreWithTableRow(
      editMode,
      [this](CDataTableSet& tables) {
        tables.m_title = dataTable.title;
        // Written as a value too, so that an empty title is stored as a text rather than null.
        tables.SetFieldValue("title", platform::db::Value(tables.m_title));
        if (tableMode) {
          dataTable.StoreDB(tables);  // updates the row
          return;
        }
        tables.m_data_text = equation;
        // Order 0 is the mark by which RestoreDB knows the text for an expression. A stored table
        // must not use it.
        tables.m_order = 0;
        tables.SetFieldValue("data_text", platform::db::Value(tables.m_data_text));
      },
      [](CDataTableSet&) {},
      "Failed to store behavior in CPrimitiveBehaviorNL::StoreDB.  Database may be read-only.");
}

}  // namespace skemora
