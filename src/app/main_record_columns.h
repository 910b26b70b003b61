#pragma once

#include "store/schema.h"

namespace app {

// Every column of `Trabalhadores`, in the order of the main window's chapters.
std::vector<store::ColumnDef> mainRecordColumns();

} // namespace app
