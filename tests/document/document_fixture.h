#pragma once

#include "document/docx_writer.h"
#include "support/docx_reader.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace document_tests {

inline QString fixture(const QString& name) {
    return QStringLiteral(ZV_TEST_FIXTURES) + "/document/fixtures/" + name;
}

// A writer without LibreOffice unless asked for, and a folder to save in.
class WriterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    document::DocxWriter writer{QString()};

    QString path(const QString& name) const { return dir.path() + "/" + name; }

    testing_support::DocxDocument saveAndRead(document::DocumentWriter& w,
                                              const QString& name = "laudo.docx") {
        const document::Outcome saved = w.saveAs(path(name));
        EXPECT_TRUE(saved.ok()) << saved.message().toStdString();
        testing_support::DocxDocument doc = testing_support::readDocx(path(name));
        EXPECT_TRUE(doc.ok) << doc.error.toStdString();
        EXPECT_EQ(doc.problems(), QStringList());
        return doc;
    }
    testing_support::DocxDocument saveAndRead() { return saveAndRead(writer); }

    // A picture file of `size` pixels at `dpi`, written in `format`.
    QString picture(const QString& name, QSize size, const char* format, int dpi = 96) const {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
        const QString p = path(name);
        EXPECT_TRUE(image.save(p, format)) << name.toStdString();
        return p;
    }
};

} // namespace document_tests
