#include "nelvox/core/engine_services.h"

namespace nelvox {

WeakRef<EngineServices> gEngine;
float gPixelScale = 1;

} // namespace nelvox
