#pragma once

#include "store/schema.h"

namespace app {

// The whole stored format, assembled from the screens' column lists.
store::Schema caseSchema();

} // namespace app
