// The PCB and CAD rows: the PCB netlist exports chosen by the layout program's name, and the
// board and schematic scripts by the operation's name; the design file of the layout
// program read into the circuit at the view's next mouse move; the design of a running
// CADSTAR imported into the current document.
#include <cstdint>
#include <memory>
#include <string>

#include "ControlMethods.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "platform/automation/Registry.h"
#include "platform/automation/RunningObjects.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParseTree.h"
#include "skemora/CadstarImport.h"
#include "skemora/CircuitView.h"
#include "skemora/ModelContext.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/TextFiles.h"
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
// then the export; "update": the view runs the document's update from a design file at the
// next mouse move over it. Another name does nothing.
Method DoEagleOperations(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const std::string operation = a.Text(0);
    if (!doc) return Variant();
    if (platform::IEquals(operation, "exportpcb"))
      doc->OnExportEagleBoard();
    else if (platform::IEquals(operation, "exportschematic"))
      doc->OnExportEagleSchematic();
    else if (platform::IEquals(operation, "update"))
      doc->m_nEditKind = CCircuitView::kEditPendingEagleOperation;
    return Variant();
  };
}

// The design file read whole (every line ended by CR LF) as the document's internal scrap
// text, built in place of the circuit at the view's next mouse move. 1, and nothing done, for
// an empty path; 0 with "can't open %s" when the file cannot be read.
Method LoadFromEagleFile(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const platform::WaitCursor wait;
    const std::string& path = a.Text(0);
    if (path.empty()) return Variant(std::int16_t{1});
    std::string text;
    if (!ReadTextFileToString(path, text)) {
      platform::ShowMessage("can't open " + path, kApplicationCaption);
      return Variant(std::int16_t{0});
    }
    if (doc) {
      doc->internalScrapText = text;
      doc->m_nEditKind = CCircuitView::kEditPendingEagleFile;
    }
    return Variant(std::int16_t{1});
  };
}

// The running CADSTAR found by its program identifier through the registry and the running
// objects; its design imported into the current document. The connection stays until the
// next call replaces it.
Method ConnectToCadstar(Cskemora_testCtrl&) {
  return [](const Args&) {
    namespace automation = platform::automation;
    const std::optional<automation::Guid> clsid =
        automation::ClassRegistry().ClassOf(kCadstarProgId);
    if (!clsid) {
      platform::ShowMessage(kCadstarNotFound, kApplicationCaption);
      return Variant();
    }
    const std::shared_ptr<automation::RunningObject> running =
        automation::RunningObjectTable::Current().GetActiveObject(*clsid);
    if (!running) {
      platform::ShowMessage(kCadstarNotRunning, kApplicationCaption);
      return Variant();
    }
    CadstarRef application = std::dynamic_pointer_cast<CadstarObject>(running);
    if (!application) return Variant();
    Cadstar().connection = application;
    if (CCktDoc* doc = Context().currentDocument) doc->ImportFromCadstar(application);
    return Variant();
  };
}

constexpr ServedMethod kPcbMethods[] = {
    {"DoOnExportToPCB", &DoOnExportToPCB},
    {"DoEagleOperations", &DoEagleOperations},
    {"LoadFromEagleFile", &LoadFromEagleFile},
    {"ConnectToCadstar", &ConnectToCadstar},
};

}  // namespace

std::span<const ServedMethod> PcbMethods() { return kPcbMethods; }

}  // namespace skemora
