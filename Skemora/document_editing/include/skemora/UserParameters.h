#pragma once
// The circuit's user-defined parameters edited as a whole: the User-Defined Parameters command
// copies the document's definitions and values into the dialog and, on OK, puts copies of the
// dialog's lists in their place and marks the document modified; Cancel leaves it as it was.
// Neither records an undo command. The dialog is behind a seam: the control's library installs
// its Qt form, tests a double; without one the dialog counts as cancelled.
#include <memory>
#include <vector>

#include "skemora/CParmDefn.h"
#include "skemora/CValue.h"

namespace skemora {

class CCktDoc;

inline constexpr int kIdUserDefinedParameters = 40394;

// The pair at one index of the two lists is one parameter; the lists own their entries.
struct UserParamsEdit {
  std::vector<std::shared_ptr<CParmDefn>> defs;
  std::vector<std::shared_ptr<CValue>> values;
};

class UserParamsDialogs {
 public:
  virtual ~UserParamsDialogs() = default;
  // "Edit user-defined parameters" over the lists: true for OK, the lists then edited.
  virtual bool EditUserParams(UserParamsEdit& edit) = 0;
};

UserParamsDialogs* GetUserParamsDialogs();
// Returns the previous one.
UserParamsDialogs* SetUserParamsDialogs(UserParamsDialogs* dialogs);

// The command: true when the user pressed OK.
bool EditUserParameters(CCktDoc& doc);

}  // namespace skemora
