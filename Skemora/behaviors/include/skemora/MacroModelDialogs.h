#pragma once
// The dialog of the parameterised macro-models, behind one interface: the control installs its
// Qt form (Skemora/behaviors/ui), tests a scripted double (testing/BehaviorDoubles.h). The model
// name the make-unique request asks for goes through the document's model-name dialog
// (ModelDialogs.h, AskModelName).
#include <string>

namespace skemora {

class CCktDoc;
class CMacroBehavior;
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

// "Edit Subcircuit Text" (3194) of a macro-model. The dialog edits the two texts; the caller
// applies them on OK.
struct SubcktTextEdit {
  CCktDoc* document = nullptr;
  CPart* part = nullptr;
  CMacroBehavior* behavior = nullptr;
  // "Part Title": the part's reference name, at most 30 characters.
  std::string partTitle;
  // The subcircuit text.
  std::string text;
};

class MacroModelDialogs {
 public:
  virtual ~MacroModelDialogs() = default;
  // True for OK, false for Cancel.
  virtual bool EditParamMacro(ParamMacroEdit& edit) = 0;
  // The form of the parameterised subcircuits; Cancel until one is installed.
  virtual bool EditParamSub(ParamSubEdit&) { return false; }
  // The macro-models' form; Cancel until one is installed.
  virtual bool EditSubcktText(SubcktTextEdit&) { return false; }
};

}  // namespace skemora
