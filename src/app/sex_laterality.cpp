#include "app/sex_laterality.h"

namespace app {

SexLaterality decodeSexLaterality(const QString& stored) {
    static const QString female = QStringLiteral("feminino");
    static const QString male = QStringLiteral("masculino");
    const int n = int(stored.size());
    SexLaterality out;
    if (n == 0)
        return out;
    if (n < 8) {
        out.laterality = stored;
    } else if (n == 8) {
        if (stored == female)
            out.sex = female;
        else
            out.laterality = stored;
    } else if (n == 9) {
        if (stored == male) {
            out.sex = male;
        } else if (stored.startsWith(female)) {
            out.sex = female;
            out.laterality = stored.mid(8);
        } else {
            out.laterality = stored;
        }
    } else if (stored.startsWith(female)) {
        out.sex = female;
        out.laterality = stored.mid(8);
    } else if (stored.startsWith(male)) {
        out.sex = male;
        out.laterality = stored.mid(9);
    } else {
        out.laterality = stored;
    }
    return out;
}

} // namespace app
