// The PCB and CAD rows: the PCB netlist exports chosen by the layout program's name, and the
// board and schematic scripts by the operation's name.
#include <string>

#include "ControlMethods.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/connectivity/PcbExport.h"

namespace skemora {

using platform::automation::Args;
using platform::automation::Method;
using platform::automation::Variant;

namespace {

// The target document's save command of the named layout program (any case): its Save As,
// then the export. Another name does nothing.
Method DoOnExportToPCB(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const PcbExportTarget* target = FindPcbExportTargetByName(a.Text(0));
    if (doc && target) doc->AskAndExportToPcb(target->target);
    return Variant();
  };
}

// "exportpcb" and "exportschematic" (any case) on the target document: the script's Save As,
// then the export. Another name does nothing.
Method DoEagleOperations(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const std::string operation = a.Text(0);
    if (!doc) return Variant();
    if (platform::IEquals(operation, "exportpcb"))
      doc->OnExportEagleBoard();
    else if (platform::IEquals(operation, "exportschematic"))
      doc->OnExportEagleSchematic();
    return Variant();
  };
}

constexpr ServedMethod kMethods[] = {
    {"DoOnExportToPCB", &DoOnExportToPCB},
    {"DoEagleOperations", &DoEagleOperations},
};

}  // namespace

std::span<const ServedMethod> PcbMethods() { return kMethods; }

}  // namespace skemora
