#pragma once

#include "store/result.h"

#include <QByteArray>
#include <QString>

#include <map>

namespace document {

// The parts of a zip package (a .docx), by name.
using PackageParts = std::map<QString, QByteArray>;

// Reads every entry of the zip file at `path`. Error::Missing when there is
// no such file, Error::Invalid when it is not a readable zip.
store::Result<PackageParts> readPackage(const QString& path);

// The zip file holding `parts`. "[Content_Types].xml" goes first, as readers
// of the format expect; pictures that are already compressed are stored.
store::Result<QByteArray> writePackage(const PackageParts& parts);

} // namespace document
