#pragma once
// The code-model behaviour's editors behind a seam: "Edit Input Vector" (3141) of a digital
// source and the model properties dialog (3131) of any other code model and of the lossy
// transmission line. The control installs its Qt forms, tests a scripted double; the dialog
// answers true for OK.
#include <string>

namespace skemora {

class CCktDoc;
class CPart;
class CPrimitiveBehavior;

struct InputVectorEdit {
  std::string partTitle;
  // The time-value array as typed; on OK the dialog hands back convertedText, the code
  // model's input form.
  std::string vectorText;
  std::string convertedText;
  bool isHex = false;
  int bitCount = 1;
  bool useAsPort = true;
  // "*SHARED*": two or more parts use the source's model.
  bool shared = false;
};

struct CodeModelEdit {
  CCktDoc* doc = nullptr;
  CPrimitiveBehavior* behavior = nullptr;
  CPart* part = nullptr;
  std::string partTitle;
  // The window title; empty gives "Model properties".
  std::string caption;
  // The dialog edits the behaviour's process model in place; makeUnique asks for a private
  // copy on OK.
  bool makeUnique = false;
};

class CodeModelDialogs {
 public:
  virtual ~CodeModelDialogs() = default;
  virtual bool EditInputVector(InputVectorEdit& edit) = 0;
  virtual bool EditCodeModel(CodeModelEdit& edit) = 0;
};

}  // namespace skemora
