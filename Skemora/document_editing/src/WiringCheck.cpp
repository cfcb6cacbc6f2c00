// The document's "Check for Wiring Errors" command.
#include <cstdio>
#include <string>

#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/ControlEvents.h"
#include "skemora/PrimitiveDevices.h"

namespace skemora {

namespace {

constexpr const char* kArbitrarySourceWarning =
    "WARNING: Arbitrary Source %s - The use of v(meter name) in the source \nequation instead of "
    "v(node numbers) can cause simulation problems.\nTry using the associated node numbers "
    "instead.";

// Whether the expression reads a meter of the document by name: each "V(" in turn, and once
// no further "V(" is left each "v(", up to its ")" (an empty name passed over).
bool NamesAMeter(const CCktDoc& doc, const std::string& expression) {
  std::size_t from = 0;
  for (;;) {
    std::size_t open = expression.find("V(", from);
    if (open == std::string::npos) open = expression.find("v(", from);
    if (open == std::string::npos) return false;
    from = open + 2;
    const std::size_t close = expression.find(')', from);
    if (close == std::string::npos || close == from) continue;
    const CPart* part = doc.FindPartByRefName(expression.substr(from, close - from));
    if (part && (part->IsAmmeter() || part->IsVoltmeter())) return true;
  }
}

}  // namespace

std::string CCktDoc::ArbitrarySourceWarnings() const {
  std::string report;
  for (CElementInList* e : parts.Slots()) {
    auto* part = dynamic_cast<CPart*>(e);
    if (!part || part->GetDefaultRefRoot().find('B') == std::string::npos) continue;
    const auto* source = dynamic_cast<const CASRCBehavior*>(part->GetBehavior());
    if (!source || !NamesAMeter(*this, source->equation)) continue;
    char text[512];
    std::snprintf(text, sizeof text, kArbitrarySourceWarning, part->GetRefName().c_str());
    report += "\n\n";
    report += text;
  }
  return report;
}

void CCktDoc::OnCheckWiringErrors() {
  GenWireList(1, 1, 0);
  std::string report = GetWiringErrors();
  CheckPackages(report, true);
  if (m_pControl) m_pControl->FireCreateWiringErrorsWindow();
  report += ArbitrarySourceWarnings();
  platform::ShowMessage(report.empty() ? std::string("No wiring errors were found.") : report,
                        "Check for Wiring Errors");
}

}  // namespace skemora
