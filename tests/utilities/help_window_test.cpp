/*
 * Tests the help window, whose two options switch between a main-window page, with object name
 * TelaPrincipal, and a read-only text of frequent questions. The main page pictures the buttons
 * from helpButtons() beside their descriptions, and buttonPicture must fit each bold caption.
 * frequentQuestions(file) lays out three question and answer pairs, and the backup answer names
 * the database path. showHelpWindow keeps one non-modal window per parent and gives it back while
 * it stays open.
 */
#include "utility_fixture.h"

#include "utilities/help_texts.h"
#include "utilities/help_window.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

using namespace utilities;
using utilities_test::UtilityTest;

TEST_F(UtilityTest, HelpOpensOnTheMainWindowPageAndTheOptionsSwitchPages) {
    HelpWindow help(session);
    help.show();
    EXPECT_EQ(help.windowTitle(), "AJUDA");
    // remove('&') strips the accelerator mark before comparing captions.
    EXPECT_EQ(help.mainPageOption()->text().remove('&'), "Tela Principal");
    EXPECT_EQ(help.questionsOption()->text().remove('&'), "Dúvidas Frequentes");
    EXPECT_TRUE(help.mainPageOption()->isChecked());
    EXPECT_EQ(help.currentPage()->objectName(), "TelaPrincipal");

    QTest::mouseClick(help.questionsOption(), Qt::LeftButton);
    EXPECT_EQ(help.currentPage(), help.questions());
    EXPECT_TRUE(help.questions()->isVisible());
    EXPECT_TRUE(help.questions()->isReadOnly());

    QTest::mouseClick(help.mainPageOption(), Qt::LeftButton);
    EXPECT_EQ(help.currentPage()->objectName(), "TelaPrincipal");
    EXPECT_FALSE(help.questions()->isVisible());
}

TEST_F(UtilityTest, HelpPicturesTheFiveButtonsInOrderWithTheirDescriptions) {
    HelpWindow help(session);
    QStringList pictured, descriptions;
    // Labels carrying a pixmap are the button pictures, named by their accessible names; every
    // other label is a description, and findChildren order gives the expected order.
    for (auto* label : help.currentPage()->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            pictured << label->accessibleName();
        else
            descriptions << label->text();
    }
    EXPECT_EQ(pictured, QStringList({"NOVA PERÍCIA", "LISTA DE PERÍCIAS", "GERAR LAUDO", "ROTEIRO",
                                     "CONFIGURAÇÕES"}));
    // Five descriptions, one per button; the checks sample the first, third and fifth.
    ASSERT_EQ(descriptions.size(), 5);
    EXPECT_EQ(descriptions[0], "Inicia uma nova perícia.");
    EXPECT_EQ(descriptions[2], "Gera o laudo médico pericial do(a) reclamante no Word.");
    EXPECT_EQ(descriptions[4], "Abre a tela de configurações onde é possível escolher a fonte do "
                               "laudo médico pericial.");
}

TEST(HelpPicture, HoldsTheWholeCaption) {
    for (const HelpButton& button : helpButtons()) {
        const QPixmap picture = buttonPicture(button.caption);
        QFont bold;
        bold.setBold(true);
        // Width must exceed the caption's advance in the default font made bold, so no letter is
        // clipped; height is at least 40.
        EXPECT_GT(picture.width(), QFontMetrics(bold).horizontalAdvance(button.caption))
            << button.caption.toStdString();
        EXPECT_GE(picture.height(), 40);
    }
}

TEST(FrequentQuestions, PairsAreSetApartAndTheBackupAnswerSaysHow) {
    const QString file = QStringLiteral("/home/perito/ZENTRAVICO/revadiru.mdb");
    const QString text = frequentQuestions(file);
    // Pairs are split by two blank lines and question from answer by one, so no answer may hold a
    // blank line; three pairs give six parts.
    const QStringList pairs = text.split("\n\n\n");
    ASSERT_EQ(pairs.size(), 3);
    const QStringList questions = {
        "Após inserir os dados da perícia, como faço para salvá-los?",
        "Posso iniciar uma nova perícia, preencher alguns dados e terminar de preenchê-la mais "
        "tarde?",
        "Como posso fazer back-up dos dados salvos no software para evitar perda de informações "
        "em caso de problemas no computador?"};
    for (int i = 0; i < 3; ++i) {
        const QStringList parts = pairs[i].split("\n\n");
        ASSERT_EQ(parts.size(), 2) << i;
        EXPECT_EQ(parts[0], questions[i]);
        EXPECT_FALSE(parts[1].trimmed().isEmpty()) << i;
    }
    EXPECT_EQ(pairs[0].split("\n\n")[1],
              "Todos os dados já são salvos automaticamente ao serem inseridos.");
    const QString backup = pairs[2].split("\n\n")[1];
    // The path appears with native separators, so on Windows its slashes show as backslashes.
    EXPECT_TRUE(backup.contains(QDir::toNativeSeparators(file)));
    // The program's own copies, not a copy of the file by hand.
    for (const char* part :
         {"cada vez que é aberto", "\"backups\"", "as 20 mais recentes", "\"Cópia de segurança…\"",
          "\"Restaurar cópia…\"", "\"Recuperar dados…\"", "Não copie o arquivo"})
        EXPECT_TRUE(backup.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(backup.contains("feche o programa e copie esse arquivo"));
    // Without a file, the answer falls back to the quoted file name.
    EXPECT_TRUE(frequentQuestions({}).contains("\"revadiru.mdb\""));
}

TEST_F(UtilityTest, TheBackupAnswerNamesTheOpenDatabase) {
    HelpWindow help(session);
    // The answer names the path of the database the session really has open.
    EXPECT_TRUE(help.questions()->toPlainText().contains(
        QDir::toNativeSeparators(session.database->path())));
}

TEST_F(UtilityTest, HelpIsOneWindowOpenAtATime) {
    QWidget mainWindow;
    HelpWindow* first = showHelpWindow(session, &mainWindow);
    // A second call while the first window is open gives back the same window, not a new one.
    EXPECT_EQ(showHelpWindow(session, &mainWindow), first);
    EXPECT_FALSE(first->isModal());
    first->close();
}
