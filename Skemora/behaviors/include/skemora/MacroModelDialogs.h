#pragma once
// The dialog of the parameterised macro-models, behind one interface: the control installs its
// Qt form (Skemora/behaviors/ui), tests a scripted double (testing/BehaviorDoubles.h). The model
// name the make-unique request asks for goes through the document's model-name dialog
// (ModelDialogs.h, AskModelName).
#include <string>

namespace skemora {

class CCktDoc;
class CParamMacroBehavior;
class CParamSubBehavior;
class CPart;

// "Parameterized Macro-model Properties" (613).
struct ParamMacroEdit {
  // The working copy the dialog edits: a clone of the shared behaviour carrying its reference
  // count (so the dialog can tell how many hold it). Owned by the caller.
  CParamMacroBehavior* workCopy = nullptr;
  CCktDoc* document = nullptr;
  // "Part Title": the part's reference name; the dialog may change it.
  std::string partTitle;
  // "*SHARED MODEL*": two or more parts use the behaviour.
  bool shared = false;
  // Set by the dialog's "Make Model Unique" when it closes with OK for that request.
  bool makeUnique = false;
};

// "Model properties" (3147) of a parameterised subcircuit. The dialog edits the behaviour's
// values, its model name and the shared definition's text in place; OK and Cancel differ
// only in whether the caller applies the part title and the make-unique request.
struct ParamSubEdit {
  CParamSubBehavior* behavior = nullptr;
  CCktDoc* document = nullptr;
  CPart* part = nullptr;
  // "Part Title": the part's reference name; the dialog may change it.
  std::string partTitle;
  // Set by "Make Unique" when the dialog closes for that request.
  bool makeUnique = false;
};

class MacroModelDialogs {
 public:
  virtual ~MacroModelDialogs() = default;
  // True for OK, false for Cancel.
  virtual bool EditParamMacro(ParamMacroEdit& edit) = 0;
  // The form of the parameterised subcircuits; Cancel until one is installed.
  virtual bool EditParamSub(ParamSubEdit&) { return false; }
};

}  // namespace skemora
