/*
 * Edits the pulse width of a monostable part and registers the logic parts, leaving the bus, port
 * and seven-segment ones to their own registration functions.
 */
#include "skemora/MonostablePart.h"

#include "skemora/BusPartRegistration.h"
#include "skemora/MonostableModel.h"
#include "skemora/PartClasses.h"
#include "skemora/PortParts.h"
#include "skemora/SevenSegmentParts.h"

namespace skemora {

TMonostablePart::~TMonostablePart() = default;

void TMonostablePart::EditModelProperties(QPainter*, std::uint8_t) {
  auto* model = dynamic_cast<T74123*>(GetBehavior());
  if (!model) return;
  // m_modified is set when EditPulseWidth reports a change; otherwise it keeps its earlier value.
  if (model->EditPulseWidth(GetDocument(), kPulseWidthOutOfRange)) m_modified = 1;
}

namespace {

CPart* MakeMonostablePart(const CPartTemplate* source, CCktDoc* doc) {
  return source ? new TMonostablePart(*source, doc) : new TMonostablePart(doc);
}

}  // namespace

void RegisterLogicParts() {
  SetPartConstructor("TMonostablePart", &MakeMonostablePart);
  RegisterBusPartWithDialogs();
  RegisterPortParts();
  RegisterSevenSegmentParts();
}

}  // namespace skemora
