#pragma once

#include <QTranslator>

namespace app {

// Texts of Qt's file dialog that Qt's own Portuguese translations lack (the
// type column's "Folder", "Drive", "Shortcut", "Unknown"): installed after
// them, so every dialog reads Portuguese.
class MissingTranslations : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace app
