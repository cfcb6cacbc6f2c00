/*
 * Holds the one shared settings object, built on first use.
 */
#include "skemora/GraphicSettings.h"

namespace skemora {

GraphicSettings& Graphics() {
  static GraphicSettings settings;
  return settings;
}

}  // namespace skemora
