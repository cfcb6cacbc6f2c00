// The document rows: title, path, file open and save, modified flag, read-only state, empty
// test, the choice of the circuit the module addresses, the keeping of a document while its
// window is rebuilt, and the print and create verbs.
#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "ControlMethods.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "skemora/CCktDoc.h"
#include "skemora/CircuitView.h"
#include "skemora/Printing.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/LoadedParts.h"
#include "skemora/TemplateRestore.h"
#include "skemora/ModelContext.h"
#include "skemora/TitleBox.h"

namespace skemora {

using platform::automation::Args;
using platform::automation::Method;
using platform::automation::Variant;

namespace {


Method GetTitle(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return Variant(doc ? doc->GetTitle() : std::string());
  };
}

Method GetPathName(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return Variant(doc ? doc->GetPathName() : std::string());
  };
}

Method SaveFile(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->SaveCircuit();
    return Variant();
  };
}

Method Idle(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->OnIdle();
    return Variant();
  };
}

using platform::WaitCursor;

// The document keeps its path and its modified flag when the file does not read.
Method OpenDocumentFile(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return I2Value(false);
    const WaitCursor wait;
    if (!doc->OnOpenDocument(a.Text(0))) return I2Value(false);
    // Digital parts with an analog model in the database run as analog parts.
    PrepareMixedModeParts(*doc, TemplateRestores().restoreBehaviorByName);
    FinishLoadedParts(*doc, [](const std::string& name) -> CSymbolTemplate* {
      // A database without the symbol leaves the parts as read, without a message.
      const std::int64_t id = App().FindStoredSymbolID(name);
      return id < 0 ? nullptr : App().RestoreSymbolDB(id, true);
    });
    doc->SetPathName(a.Text(0));
    doc->SetModifiedFlag(false);
    return I2Value(true);
  };
}

Method SetCircuitTitle(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->SetTitle(a.Text(0));
    return Variant();
  };
}

// Only a probing window's subcircuit document is one: 1 while the control's current frame is
// one of its probing windows, else for the control's document.
Method IsCSubcktDocRunTimeClass(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CChildFrame* frame = Hosting().currentFrame;
    CCktDoc* shown = frame ? frame->GetDocument() : nullptr;
    if (shown && shown->isSubcircuit && ControlOfDocument(shown) == &ctrl)
      return Variant(std::int32_t{1});
    CCktDoc* doc = ctrl.TargetDocument();
    return Variant(std::int32_t{doc && doc->isSubcircuit ? 1 : 0});
  };
}

Method IsEmptyCkt(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return I2Value(doc && doc->IsEmptyCircuit());
  };
}

Method IsModified(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return I2Value(doc && doc->IsModified());
  };
}

Method SetModified(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->SetModifiedFlag(a.I2(0) != 0);
    return Variant();
  };
}

// The frame whose view shows a document of that exact title, the last such frame winning;
// the current document's control then becomes the current control, also when no title
// matched.
Method SelectCircuit(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (!ctrl.widget()) return Variant();
    for (CChildFrame* frame : Hosting().frames) {
      CCktViewWidget* view = frame ? frame->GetView() : nullptr;
      CCktDoc* doc = view ? frame->GetDocument() : nullptr;
      if (doc && doc->GetTitle() == a.Text(0)) {
        Hosting().currentFrame = frame;
        Context().currentDocument = doc;
      }
    }
    if (CCktDoc* current = Context().currentDocument)
      if (Cskemora_testCtrl* owner = ControlOfDocument(current)) Controls().currentControl = owner;
    return Variant();
  };
}

// The editable flag follows the argument, and the first view's widget takes no mouse or keyboard
// input while the circuit is read-only.
Method SetReadOnly(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant();
    const bool readOnly = a.I2(0) != 0;
    doc->m_bEditable = readOnly ? 0 : 1;
    if (auto* view = dynamic_cast<QWidget*>(doc->GetCktView())) view->setEnabled(!readOnly);
    return Variant();
  };
}

// While the flag is set, closing the document detaches it and the next window the template
// makes adopts it; the host clears it on the new control, which then owns the document.
Method IgnoreNextDestroy(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    const bool keep = a.I2(0) != 0;
    if (!keep && !ctrl.ownDocument) ctrl.ownDocument = GetControlDocument();
    ctrl.TargetDocument();
    Controls().keepDocument = keep;
    DocContext().openingProbingDocument = keep;
    return Variant();
  };
}

Method SetupTitleBox(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    if (CCktDoc* doc = ctrl.TargetDocument()) skemora::SetupTitleBox(*doc);
    return Variant();
  };
}

constexpr int kPrintPreviewState = 16;

// The active circuit view and the current document as last recorded; other verbs do nothing.
// Print and Print to Fit run at once; the preview runs at the view's next pointer move.
Method DoPrintOperations(Cskemora_testCtrl&) {
  return [](const Args& a) {
    const std::string& verb = a.Text(0);
    auto* view = dynamic_cast<CCircuitView*>(GetControlCktView());
    if (platform::IEquals(verb, "print")) {
      if (view) view->RunPrintCommand(CCircuitView::kPrintPages);
    } else if (platform::IEquals(verb, "printtofit")) {
      if (view) view->RunPrintCommand(CCircuitView::kPrintToFit);
    } else if (platform::IEquals(verb, "printpreview")) {
      if (CCktDoc* doc = Context().currentDocument) doc->m_nEditKind = kPrintPreviewState;
    } else if (platform::IEquals(verb, "getprinterinfo")) {
      CheckPrinterDriver(true);
    } else if (platform::IEquals(verb, "printsetup")) {
      App().OnFilePageSetup();
    }
    return Variant();
  };
}

constexpr ServedMethod kDocumentMethods[] = {
    {"GetTitle", &GetTitle},
    {"GetPathName", &GetPathName},
    {"SaveFile", &SaveFile},
    {"Idle", &Idle},
    {"OpenDocumentFile", &OpenDocumentFile},
    {"SetCircuitTitle", &SetCircuitTitle},
    {"IsCSubcktDocRunTimeClass", &IsCSubcktDocRunTimeClass},
    {"IsEmptyCkt", &IsEmptyCkt},
    {"IsModified", &IsModified},
    {"SetModified", &SetModified},
    {"SelectCircuit", &SelectCircuit},
    {"SetActiveSchematic", &SelectCircuit},
    {"SetReadOnly", &SetReadOnly},
    {"IgnoreNextDestroy", &IgnoreNextDestroy},
    {"DoPrintOperations", &DoPrintOperations},
    {"SetupTitleBox", &SetupTitleBox},
};

}  // namespace

std::span<const ServedMethod> DocumentMethods() { return kDocumentMethods; }

}  // namespace skemora
