// A long report reads as a finished document: headings, labels and figures
// stay on the page of what follows them, the pages after the cover are
// numbered, and every document the program writes carries its title and
// author.
#include "pipeline_fixture.h"

#include "caselist/export_list.h"
#include "document/office.h"
#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"
#include "scheduling/letters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <pugixml.hpp>

using namespace pipeline_tests;

namespace {

// Every examination module ticked, each list on a finding of its own (the
// movements limited), every test answered "Sim", every box ticked.
void fillExaminations(CaseOnScreens& c) {
    for (const exams::Module& m : exams::modules()) {
        forms::Form* form = c.examinations().formFor(m.check);
        if (!form)
            continue;
        c.main().setChecked(QStringLiteral("Check4(%1)").arg(m.check), true);
        const forms::Screen& screen = form->screen();
        for (const forms::Control& control : screen.controls()) {
            switch (control.kind) {
            case forms::Kind::Check:
                form->setChecked(control.name, true);
                break;
            case forms::Kind::Options: {
                const auto options = screen.children(control.name);
                const forms::Control* chosen = options.empty() ? nullptr : options.front();
                for (const forms::Control* o : options)
                    if (o->caption == QLatin1String("Sim"))
                        chosen = o;
                if (chosen)
                    form->choose(chosen->name);
                break;
            }
            case forms::Kind::FixedList:
            case forms::Kind::EditableList:
                if (control.items.contains(exams::limitedMovements))
                    form->setText(control.name, exams::limitedMovements);
                else
                    for (const QString& item : control.items)
                        if (item != exams::freeTyping) {
                            form->setText(control.name, item);
                            break;
                        }
                break;
            case forms::Kind::MultiText:
                if (form->text(control.name).isEmpty())
                    form->setText(control.name, QStringLiteral("Achado descrito pelo perito."));
                break;
            default:
                break;
            }
        }
    }
}

bool isHeadingOrLabel(const QString& text) {
    static const QRegularExpression chapter(QStringLiteral(R"(^\d+ ?- ?\S)"));
    static const QRegularExpression upperLabel(QStringLiteral(R"(^[^a-zà-ú]+:$)"));
    QStringList moduleHeadings;
    for (const exams::Module& m : exams::modules())
        moduleHeadings << m.heading;
    return (chapter.match(text).hasMatch() && text.endsWith(':')) ||
           (chapter.match(text).hasMatch() && text == text.toUpper()) ||
           upperLabel.match(text).hasMatch() || moduleHeadings.contains(text) ||
           text == QLatin1String("Resultado:") || text == QLatin1String("D) Afastamentos:") ||
           text == QLatin1String("Perito Judicial:") || text == QLatin1String("Complementação:");
}

class ReportLayout : public ::testing::Test {
protected:
    QTemporaryDir dir;
    CaseOnScreens c;

    void SetUp() override {
        fillFullCase(c, dir.path());
        fillExaminations(c);
    }

    testing_support::DocxDocument write(const QString& officeProgram, const QString& name) {
        report::ReportSources sources{c, {}, QStringLiteral(ZV_BIN_DIR), officeProgram, reportDay};
        RecordedProgress progress;
        const auto result = report::generateReportFile(dir.filePath(name), sources, progress);
        EXPECT_TRUE(result.saved.ok()) << result.saved.message().toStdString();
        auto doc = testing_support::readDocx(dir.filePath(name));
        EXPECT_EQ(doc.problems(), QStringList());
        return doc;
    }
};

TEST_F(ReportLayout, EveryHeadingLabelAndFigureIsKeptWithWhatFollows) {
    const auto doc = write(QString(), "laudo.docx");
    const auto& ps = doc.paragraphs;
    int headings = 0, figures = 0;
    QStringList kinds;
    for (size_t i = 0; i < ps.size(); ++i) {
        const auto& p = ps[i];
        if (p.inTable)
            continue;
        if (!p.pictures.empty()) {
            // A photograph with its caption right after it.
            if (i + 1 < ps.size() && !ps[i + 1].text.isEmpty() && ps[i + 1].pictures.empty()) {
                ++figures;
                EXPECT_TRUE(p.keepWithNext) << "figure before " << ps[i + 1].text.toStdString();
            }
            continue;
        }
        if (!isHeadingOrLabel(p.text))
            continue;
        ++headings;
        kinds << p.text;
        EXPECT_TRUE(p.keepWithNext) << p.text.toStdString();
        EXPECT_TRUE(p.keepLines) << p.text.toStdString();
        // The blank paragraphs up to the text are kept too; the text is not.
        size_t next = i + 1;
        for (; next < ps.size() && ps[next].text.isEmpty() && ps[next].pictures.empty(); ++next)
            EXPECT_TRUE(ps[next].keepWithNext) << "blank after " << p.text.toStdString();
        if (next < ps.size() && !isHeadingOrLabel(ps[next].text) && ps[next].pictures.empty())
            EXPECT_FALSE(ps[next].keepWithNext) << ps[next].text.toStdString();
    }
    // Each kind is there: chapters, module headings, sections, sides, labels.
    for (const char* kind :
         {"2 - IDENTIFICAÇÃO", "19 - ENCERRAMENTO", "MÃOS E PUNHOS", "OMBROS", "INSPEÇÃO:",
          "PALPAÇÃO:", "MÃO ESQUERDA:", "ARCO DOLOROSO:", "TESTES ESPECIAIS:", "Resultado:",
          "5 - Atestados Médicos:", "Quadro de Riscos Operacionais:", "Discriminação das tarefas:"})
        EXPECT_TRUE(kinds.contains(QString::fromUtf8(kind))) << kind;
    EXPECT_GT(headings, 60);
    EXPECT_GE(figures, 7);

    // The last photograph of chapter 8's general part is centred like the others.
    const int caption = doc.find("Foto especial 2");
    ASSERT_GE(caption, 0);
    EXPECT_EQ(ps[size_t(caption)].alignment, "center");
    for (size_t i = 0; i + 1 < ps.size(); ++i)
        if (!ps[i].pictures.empty() && !ps[i + 1].text.isEmpty() && ps[i + 1].pictures.empty())
            EXPECT_EQ(ps[i + 1].alignment, "center") << ps[i + 1].text.toStdString();
}

QString pdfPageText(const QString& pdf, int page) {
    QProcess p;
    p.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf,
                          "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(ReportLayout, NoPageOfALongReportEndsOnAHeadingAndPagesAfterTheCoverAreNumbered) {
    const QString office = document::office::program();
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const auto doc = write(office, "laudo.docx");
    QStringList kept; // the texts that must not end a page
    for (const auto& p : doc.paragraphs)
        if (p.keepWithNext && !p.text.trimmed().isEmpty())
            kept << p.text.simplified();

    auto pdf = document::office::convert(office, dir.filePath("laudo.docx"),
                                         document::office::Format::Pdf, dir.path());
    ASSERT_TRUE(pdf) << pdf.error().message.toStdString();
    const int pages = document::office::pdfPageCount(*pdf);
    ASSERT_GT(pages, 15);
    // Kept beside the screenshots, to be looked at page by page.
    const QString screens = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    QDir().mkpath(screens);
    QFile::remove(screens + "/laudo_longo.pdf");
    QFile::copy(*pdf, screens + "/laudo_longo.pdf");
    static const QRegularExpression footer(QStringLiteral(R"(^\s*Página (\d+) de (\d+)\s*$)"));
    for (int page = 1; page <= pages; ++page) {
        QStringList lines = pdfPageText(*pdf, page).split('\n');
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        ASSERT_FALSE(lines.isEmpty()) << "page " << page;
        const auto number = footer.match(lines.last());
        if (page == 1) {
            EXPECT_FALSE(number.hasMatch()) << "the cover carries no page number";
        } else {
            ASSERT_TRUE(number.hasMatch()) << "page " << page << ": " << lines.last().toStdString();
            EXPECT_EQ(number.captured(1).toInt(), page);
            EXPECT_EQ(number.captured(2).toInt(), pages);
            lines.removeLast();
            while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
                lines.removeLast();
        }
        if (page == pages || lines.isEmpty())
            continue;
        const QString last = lines.last().simplified();
        for (const QString& k : kept)
            EXPECT_FALSE(k == last || (last.size() > 8 && k.endsWith(last) && k.size() < 120))
                << "page " << page << " ends on \"" << last.toStdString() << "\"";
    }
    // The closing still counts every page.
    EXPECT_TRUE(doc.texts().contains(QString("O presente laudo contém %1 folhas, impressas de um "
                                             "só lado, todas rubricadas e esta última datada e "
                                             "assinada pelo perito.")
                                         .arg(pages)));
}

QString coreProperty(const testing_support::DocxDocument& doc, const char* name) {
    pugi::xml_document core;
    const auto it = doc.parts.find("docProps/core.xml");
    if (it == doc.parts.end() || !core.load_buffer(it->second.constData(), size_t(it->second.size())))
        return "<no core properties>";
    return QString::fromUtf8(core.document_element().child(name).text().get());
}

TEST_F(ReportLayout, EachKindOfDocumentCarriesItsTitleAndAuthorAndOnlyTheReportHasPageNumbers) {
    struct Kind {
        QString name;
        std::function<void(document::DocxWriter&)> write;
        QString title, author;
        bool numbered;
    };
    const scheduling::Letter& letter = *scheduling::letterNumbered(1);
    c.agenda().setText("Combo6", "Dr. Carlos Alberto Mendes");
    const Kind kinds[] = {
        {"laudo",
         [&](document::DocxWriter&) {},
         "Laudo Médico Pericial – Maria da Silva – Processo 0001234-56.2024.5.15.0001",
         c.main().text("campo(8)"), true},
        {"carta",
         [&](document::DocxWriter& w) {
             scheduling::writeLetter(letter, scheduling::letterValues(c.agenda(), "Maria da Silva"),
                                     {}, reportDay, w);
         },
         letter.title, c.agenda().text("Combo6"), false},
        {"lista",
         [](document::DocxWriter& w) {
             caselist::writeNameList(w, "Todas as perícias", {"Ana", "Bruno"});
         },
         "Lista de reclamantes", "", false},
    };
    for (const Kind& k : kinds) {
        testing_support::DocxDocument doc;
        if (k.name == "laudo") {
            doc = write(QString(), "laudo.docx");
        } else {
            document::DocxWriter w{QString()};
            k.write(w);
            ASSERT_TRUE(w.saveAs(dir.filePath(k.name + ".docx")).ok());
            doc = testing_support::readDocx(dir.filePath(k.name + ".docx"));
            EXPECT_EQ(doc.problems(), QStringList());
        }
        EXPECT_EQ(coreProperty(doc, "dc:title"), k.title) << k.name.toStdString();
        EXPECT_EQ(coreProperty(doc, "dc:creator"), k.author) << k.name.toStdString();
        EXPECT_EQ(coreProperty(doc, "dc:language"), "pt-BR");
        EXPECT_TRUE(doc.parts.count("docProps/app.xml")) << k.name.toStdString();
        EXPECT_EQ(doc.parts.at("word/document.xml").contains("footerReference"), k.numbered)
            << k.name.toStdString();
    }
}

} // namespace
