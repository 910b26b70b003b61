#pragma once

#include <QString>

#include <optional>

namespace app {

// The stored `sexo` column holds the sex ("masculino", "feminino" or
// nothing) immediately followed by the laterality. Reading it back splits by
// length and prefix; what is not set stays as the screen has it.
struct SexLaterality {
    std::optional<QString> sex;
    std::optional<QString> laterality;
};
SexLaterality decodeSexLaterality(const QString& stored);

} // namespace app
