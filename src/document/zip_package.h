#pragma once

#include "store/result.h"

#include <QByteArray>
#include <QString>

#include <map>

namespace document {

// The parts of a zip package (a .docx), by name.
using PackageParts = std::map<QString, QByteArray>;
// Parts whose content stays in a file until the package is written: part
// name -> path of the file.
using PackageFiles = std::map<QString, QString>;

// Reads every entry of the zip file at `path`. Error::Missing when there is
// no such file, Error::Invalid when it is not a readable zip.
store::Result<PackageParts> readPackage(const QString& path);

// The zip file holding `parts` and `files`. "[Content_Types].xml" goes first,
// as readers of the format expect; pictures that are already compressed are
// stored.
store::Result<QByteArray> writePackage(const PackageParts& parts, const PackageFiles& files = {});

// The same package written into `fd`, an empty file open for writing, as it
// is assembled: the files are streamed, never held whole in memory. 0, or the
// errno of the failure (EIO when a file part could not be read). The caller
// flushes and closes `fd`.
int writePackageTo(int fd, const PackageParts& parts, const PackageFiles& files);

} // namespace document
