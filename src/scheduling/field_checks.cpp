/*
 * Lets through Unicode decimal digits, not only ASCII, and three separators.
 */
#include "scheduling/field_checks.h"

namespace scheduling {

bool isDateBoxCharacter(QChar c) {
    return c.isDigit() || c == '/' || c == '-' || c == '.';
}

} // namespace scheduling
