#include "document/office.h"
#include "document/office_listener.h"
#include "document/office_profile.h"
#include "document_fixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using document::Alignment;
using document_tests::fixture;

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfinfoPages(const QString& pdf) {
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// These run LibreOffice itself; the set-up installs it.
class OfficeTest : public document_tests::WriterTest {
protected:
    void SetUp() override {
        if (document::office::program().isEmpty())
            GTEST_SKIP() << "LibreOffice is not installed";
    }
    document::DocxWriter office{document::office::program()};
};

TEST_F(OfficeTest, AReportWithPicturesAndInsertedDocumentsLaysOutWithItsOwnPageCount) {
    office.setFont("Times New Roman", 36);
    office.setAlignment(Alignment::Center);
    office.setBold(true);
    office.typeText("LAUDO MÉDICO PERICIAL");
    office.typeParagraph();
    office.setFont("Times New Roman", 12);
    office.setBold(false);
    ASSERT_TRUE(office.addPicture(picture("foto.jpg", {1600, 1200}, "JPEG", 72)));
    office.typeParagraph();
    office.typeText("Foto 1 - mãos");
    office.pageBreak();
    office.setAlignment(Alignment::Justify);
    // Longer than a page: the count must come from a real layout, not the breaks.
    for (int i = 1; i <= 70; ++i) {
        office.typeText(QStringLiteral("Linha %1 do histórico da moléstia atual.").arg(i));
        office.typeParagraph();
    }
    ASSERT_TRUE(office.insertDocument(fixture("doutrina.docx")));
    office.typeText("Depois da doutrina");
    office.pageBreak();
    ASSERT_TRUE(office.insertDocument(fixture("antigo.doc")));
    ASSERT_TRUE(office.insertDocument(fixture("aberto.odt")));
    office.typeText("O presente laudo contém ");
    office.addPageCount();
    office.typeText(" folhas.");
    const auto doc = saveAndRead(office);

    const int closing = doc.find("O presente laudo contém");
    ASSERT_GE(closing, 0);
    const auto m =
        QRegularExpression(R"(contém (\d+) folhas)").match(doc.paragraphs[size_t(closing)].text);
    ASSERT_TRUE(m.hasMatch());
    const int stored = m.captured(1).toInt();
    EXPECT_GE(stored, 4) << "three page breaks and an overflowing chapter";

    auto pdf = document::office::convert(document::office::program(), path("laudo.docx"),
                                         document::office::Format::Pdf, dir.path());
    ASSERT_TRUE(pdf) << pdf.error().message.toStdString();
    EXPECT_EQ(pdfinfoPages(*pdf), stored);
    EXPECT_EQ(document::office::pdfPageCount(*pdf), stored);

    const QString text = run("pdftotext", {"-layout", *pdf, "-"});
    QStringList expected{"LAUDO MÉDICO",
                         "Foto 1 - mãos",
                         "Linha 70 do histórico",
                         "Fundamentação da doença ocupacional",
                         "termo em negrito",
                         "Célula A1",
                         "Citação final da doutrina.",
                         "Depois da doutrina",
                         "Documento antigo em formato doc",
                         "Documento aberto em formato odt",
                         QStringLiteral("O presente laudo contém %1 folhas.").arg(stored)};
    qsizetype at = 0;
    for (const QString& e : expected) {
        const qsizetype found = text.indexOf(e, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << e.toStdString();
        if (found >= 0)
            at = found;
    }
}

TEST_F(OfficeTest, ADocNameGivesARealWordNinetySevenDocument) {
    office.setBold(true);
    office.typeText("Reclamante: <Ana & \"Bia\">");
    office.typeParagraph();
    office.setBold(false);
    office.typeText("segunda linha");
    ASSERT_TRUE(office.saveAs(path("laudo.doc")));

    QFile doc(path("laudo.doc"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    EXPECT_EQ(doc.read(4), QByteArray("\xD0\xCF\x11\xE0", 4)) << "an OLE compound file";
    doc.close();

    auto back = document::office::convert(document::office::program(), path("laudo.doc"),
                                          document::office::Format::Docx, dir.path());
    ASSERT_TRUE(back) << back.error().message.toStdString();
    const auto read = testing_support::readDocx(*back);
    EXPECT_EQ(read.texts().mid(0, 2),
              QStringList({"Reclamante: <Ana & \"Bia\">", "segunda linha"}));
    EXPECT_TRUE(read.paragraphs.at(0).runs.at(0).bold);
}

TEST_F(OfficeTest, AConversionThatCannotFinishInTimeIsAFailure) {
    // Long enough for the office program to be running when it is stopped.
    auto result = document::office::convert(document::office::program(), fixture("doutrina.docx"),
                                            document::office::Format::Pdf, dir.path(), 300);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().message.contains("a tempo"));
}

// LibreOffices of this user running on `profile`, counted by their process
// trees: a launcher and the child it starts are one LibreOffice, and on a
// loaded machine both can be alive for a moment.
int officeProcessesOn(const QString& profile) {
    const QByteArray marker = QUrl::fromLocalFile(profile).toString().toUtf8();
    QMap<qint64, qint64> parentOf; // live processes on the profile
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline("/proc/" + entry + "/cmdline");
        QFile stat("/proc/" + entry + "/stat");
        if (entry.toLongLong() <= 0 || !cmdline.open(QIODevice::ReadOnly) ||
            !cmdline.readAll().contains(marker) || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid …": the name may hold spaces, the rest follows its ')'.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> rest = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && rest[0] != "Z")
            parentOf.insert(entry.toLongLong(), rest[1].toLongLong());
    }
    int roots = 0;
    for (auto it = parentOf.begin(); it != parentOf.end(); ++it)
        if (!parentOf.contains(it.value()))
            ++roots;
    return roots;
}

TEST_F(OfficeTest, TheSessionsLibreOfficeConvertsAndIsGoneWhenItStops) {
    QTemporaryDir cache;
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    QString profile;
    {
        document::office::Listener listener(document::office::program());
        ASSERT_TRUE(listener.start());
        profile = document::office::keptProfileFolder();
        ASSERT_TRUE(listener.waitUntilReady(document::office::Listener::readyWaitMs));
        EXPECT_EQ(officeProcessesOn(profile), 1);
        auto converted =
            document::office::convert(document::office::program(), fixture("antigo.doc"),
                                      document::office::Format::Docx, dir.path());
        ASSERT_TRUE(converted) << converted.error().message.toStdString();
        EXPECT_TRUE(testing_support::readDocx(*converted)
                        .texts()
                        .join(' ')
                        .contains("Documento antigo em formato doc"));
        EXPECT_EQ(officeProcessesOn(profile), 1) << "the conversion went to the running one";
    }
    // Its last process may take a moment to end on a loaded machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return officeProcessesOn(profile) == 0; }, 60000))
        << "LibreOffice outlived the listener";
    qputenv("XDG_CACHE_HOME", saved);
}

} // namespace
