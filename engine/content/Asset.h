#pragma once
// Asset is part of the core (the world owns the assets and reflection reads them); this header
// keeps the older include path working.
#include "engine/core/Asset.h"
