#include "skemora/ModelContext.h"

namespace skemora {

ModelContext& Context() {
  static ModelContext context;
  return context;
}

}  // namespace skemora
