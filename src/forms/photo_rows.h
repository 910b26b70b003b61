#pragma once

#include "forms/screen.h"

#include <vector>

namespace forms {

// A photo row of a screen: its title field and its path field (a picture
// picker), and the columns that keep them.
struct PhotoRow {
    QString titleControl;
    QString pathControl;
    QString titleColumn;
    QString pathColumn;
};

// Every photo row of `screen`, in screen order: each path field with a
// picture picker and a column, with the title field written before it.
std::vector<PhotoRow> photoRows(const Screen& screen);

} // namespace forms
