// The other-diseases window: opened by "EXAMINAR" not modal over the case's
// Form, read by the report while open, saved when closed or when the case is
// left; and its two ways for a person to look at.
#include "other_diseases_fixture.h"

#include "exams/exam_window.h"
#include "forms/case_screens.h"
#include "forms/form_view.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace exams_tests;
namespace other = exams::other_diseases;

namespace {

struct OtherDiseasesWindowFixture : OtherDiseasesFixture {
    forms::CaseScreens screens;
    exams::ExamWindows windows{forms, QStringLiteral(ZV_BIN_DIR), &screens};

    exams::ExamWindow* open() { return windows.open(QStringLiteral("OUTRAS")); }
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

} // namespace

TEST(OtherDiseasesWindow, OpensNotModalOnTheTypedText) {
    OtherDiseasesWindowFixture f;
    exams::ExamWindow* w = f.open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "OUTRAS DOENÇAS");
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.open(), w);
    EXPECT_EQ(&w->form(), &f.other());
    EXPECT_FALSE(w->view().widget(exams::names::selectorPage)->isVisible());
    EXPECT_TRUE(w->view().widget<QRadioButton>(other::typing)->isChecked());
    EXPECT_TRUE(w->view().widget(other::typedText)->isVisible());
    EXPECT_FALSE(w->view().widget(other::documentPath)->isVisible());
}

// Opened and edited, not closed: the report reads the screen's values.
TEST(OtherDiseasesWindow, ReportReadsTheOpenScreen) {
    OtherDiseasesWindowFixture f;
    f.storeOther({{"digitaroutras", 1}, {"digitarmemo", "Texto guardado."}});
    exams::ExamWindow* w = f.open();
    auto* box = w->view().widget<QPlainTextEdit>(other::typedText);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->toPlainText(), "Texto guardado.");
    box->setPlainText("Epicondilite medial à esquerda.\nSem limitação funcional.");
    EXPECT_EQ(lines(f.otherReport()),
              (QStringList{"OUTRAS DOENÇAS", "Epicondilite medial à esquerda.",
                           "Sem limitação funcional."}));

    // Switched to a document chosen with "...": the report copies it in.
    w->view().widget<QRadioButton>(other::importing)->click();
    EXPECT_FALSE(w->view().widget(other::typedText)->isVisible());
    EXPECT_TRUE(w->view().widget(other::documentPath)->isVisible());
    f.dialogs.files.push_back(documentFixture("doutrina.docx"));
    auto* picker = w->view().widget<QPushButton>(other::documentPicker);
    ASSERT_TRUE(picker);
    picker->click();
    EXPECT_EQ(w->view().widget<QLineEdit>(other::documentPath)->text(),
              documentFixture("doutrina.docx"));
    EXPECT_EQ(f.dialogs.shown.back().text, "Microsoft Word (*.DOC *.doc *.DOCX *.docx)");
    const QStringList all = lines(f.otherReport({}, "importado.docx"));
    EXPECT_EQ(all.mid(0, 2), (QStringList{"OUTRAS DOENÇAS", doctrineTexts[0]}));
    EXPECT_FALSE(all.contains("Sem limitação funcional."));

    EXPECT_EQ(f.storedOther()["digitarmemo"].text(), "Texto guardado."); // not saved yet
    EXPECT_EQ(f.windows.window("OUTRAS"), w);                            // still open
}

TEST(OtherDiseasesWindow, ClosingTheWindowSavesItsRow) {
    OtherDiseasesWindowFixture f;
    exams::ExamWindow* w = f.open();
    w->view().widget<QRadioButton>(other::importing)->click();
    QTest::keyClicks(w->view().widget<QLineEdit>(other::documentPath), "/laudos/outras.docx");
    QPointer<exams::ExamWindow> guard(w);
    w->close();
    OtherDiseasesWindowFixture::settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(f.forms.isLoaded(otherDiseasesCheck));
    const store::Row row = f.storedOther();
    EXPECT_EQ(row["digitaroutras"].integer(), 0);
    EXPECT_EQ(row["localimportar"].text(), "/laudos/outras.docx");
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

// Leaving the case (or closing the program) saves the screen, with or
// without its window.
TEST(OtherDiseasesWindow, MainWindowCloseOrderSavesTheScreen) {
    OtherDiseasesWindowFixture f;
    ASSERT_TRUE(f.screens.find("OUTRAS"));
    EXPECT_TRUE(forms::CaseScreens::closeOrder().contains("OUTRAS"));

    f.open()->form().setText(other::typedText, "Tendinite de De Quervain.");
    EXPECT_TRUE(f.screens.find("OUTRAS")->isLoaded());
    f.screens.closeAll();
    OtherDiseasesWindowFixture::settle();
    EXPECT_FALSE(f.forms.isLoaded(otherDiseasesCheck));
    EXPECT_EQ(f.windows.window("OUTRAS"), nullptr);
    EXPECT_EQ(f.storedOther()["digitarmemo"].text(), "Tendinite de De Quervain.");

    f.other().setText(other::typedText, "Sem outras doenças."); // loaded by the report only
    f.screens.closeAll();
    EXPECT_EQ(f.storedOther()["digitarmemo"].text(), "Sem outras doenças.");
}

// Both ways, for a person to look at, and the section they give.
TEST(Screens, OtherDiseases) {
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    OtherDiseasesWindowFixture f;
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    form.setText(other::typedText,
                 "Hérnia inguinal direita, redutível, sem sinais de encarceramento.\n"
                 "Dor à manobra de Valsalva.");
    auto shot = [&](int n, const QString& what) {
        QApplication::processEvents();
        EXPECT_TRUE(
            w->grab().save(QStringLiteral("%1/outras_%2_%3.png").arg(folder).arg(n).arg(what)));
    };
    shot(1, "digitar");
    form.choose(other::importing);
    form.setText(other::documentPath, documentFixture("doutrina.docx"));
    shot(2, "importar");

    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    exams::writePass(4, context, f.forms, [](int c) { return c == otherDiseasesCheck; });
    EXPECT_TRUE(writer.saveAs(folder + "/outras_laudo.docx").ok());
}
