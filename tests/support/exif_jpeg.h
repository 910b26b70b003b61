#pragma once

#include <QByteArray>

namespace testing_support {

// `jpeg` with an EXIF block right after its start marker holding only the
// orientation tag (1 upright, 3 upside down, 6 and 8 turned a quarter), as
// phone cameras store photographs taken sideways.
inline QByteArray withExifOrientation(const QByteArray& jpeg, int orientation) {
    QByteArray tiff("MM\0*\0\0\0\x08", 8);             // big-endian, first directory at 8
    tiff += QByteArray("\0\x01", 2);                   // one entry:
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8); // Orientation, SHORT, one value
    tiff += char(0);
    tiff += char(orientation);
    tiff += QByteArray(2, '\0'); // the value's padding
    tiff += QByteArray(4, '\0'); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

} // namespace testing_support
