/*
 * Pairs each picture-picker field that has a column with the nearest earlier field whose caption
 * starts with "Título da foto".
 */
#include "forms/photo_rows.h"

#include "forms/control.h"

namespace forms {

std::vector<PhotoRow> photoRows(const Screen& screen) {
    std::vector<PhotoRow> rows;
    const Control* title = nullptr;
    for (const Control& c : screen.controls()) {
        if (c.pickerFilter == pictureFilter && !c.column.isEmpty()) {
            rows.push_back({title ? title->name : QString(), c.name,
                            title ? title->column : QString(), c.column});
            // A title is used only once, so a later path field with no new title above it gets an
            // empty title name and column.
            title = nullptr;
        } else if (c.caption.startsWith(QStringLiteral("Título da foto"))) {
            title = &c;
        }
    }
    return rows;
}

} // namespace forms
