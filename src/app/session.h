#pragma once

#include "store/session.h"

namespace app {

using store::Session;

} // namespace app
