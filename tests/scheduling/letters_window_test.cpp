// The letters tab of the scheduling window: ticks, "VISUALIZAR", the user's
// own letters, and a picture of the tab for a person to look at.
#include "forms/control.h"
#include "forms/form_view.h"
#include "scheduling/letters_fixture.h"
#include "scheduling/scheduling_window.h"
#include "store/case_tables.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

using namespace letters_tests;
using namespace scheduling;

namespace {

// Opens the scheduling window for the claimant with a filled record on the letters tab. Documents
// the window asks to open are collected in opened rather than launched.
struct LettersWindow {
    // Declared first, so it is destroyed last, after the host and database that may still refer to
    // files inside it.
    QTemporaryDir tmp;
    // Read during member initialisation, before the constructor body changes TMPDIR, so it holds
    // the value to restore.
    QByteArray previousTmp = qgetenv("TMPDIR");
    testing_support::TempDatabase t;
    // Supplies scripted answers to input, message and file dialogs and records what was shown.
    // Tests read and prime it through inputs, files, shown and messages().
    testing_support::ScriptedDialogs dialogs;
    QStringList opened;
    std::unique_ptr<SchedulingHost> host;
    SchedulingWindow* window = nullptr;

    // Order matters: the case must exist before the host shows it, and the record is filled before
    // the letters tab is selected. Every test therefore starts from the full record on
    // "FrameCartas".
    LettersWindow() {
        qputenv("TMPDIR", tmp.path().toUtf8()); // the letters' private folder
        EXPECT_TRUE(store::createCase(*t.db, claimant));
        SchedulingHooks hooks;
        // Returning true reports the document as opened. The path is kept so tests can read the
        // written .docx back.
        hooks.openDocument = [this](const QString& path) {
            opened << path;
            return true;
        };
        host = std::make_unique<SchedulingHost>(t.db.get(), hooks);
        window = host->show(claimant);
        fillRecord(form());
        window->selectTab("FrameCartas");
    }
    // Destroys the host, and with it the window, before TMPDIR is restored. The remaining members
    // then go in reverse declaration order.
    ~LettersWindow() {
        host.reset();
        qputenv("TMPDIR", previousTmp);
    }
    forms::Form& form() { return host->record().form(); }
    // Looks a widget up by object name in the window's form view; the type defaults to
    // QPushButton. A missing name is reported as a test failure showing the name, and null is
    // returned.
    template <typename W = QPushButton> W* widget(const QString& name) {
        W* w = window->view().widget<W>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
};

} // namespace

TEST(LettersWindow, TickShowsVisualizarWhichWritesTheLetterAsTheScreenStands) {
    LettersWindow f;
    // The letter's "VISUALIZAR" button starts hidden and is shown only while Check1 is ticked.
    QPushButton* visualize = f.widget("IMPRIMECARTA1(1)");
    EXPECT_FALSE(visualize->isVisible());
    f.widget<QCheckBox>("Check1")->click();
    EXPECT_TRUE(visualize->isVisible());

    // The letter must use this value even though it was set just before pressing.
    f.form().setText("Combo4", "Mauá"); // changed just before pressing
    visualize->click();
    ASSERT_EQ(f.opened.size(), 1);
    // The file name is the letter's title, a hyphen, and the claimant's name.
    EXPECT_EQ(QFileInfo(f.opened[0]).fileName(), "Aceite da perícia - José da Conceição.docx");
    const QStringList texts = testing_support::readDocx(f.opened[0]).texts();
    EXPECT_EQ(texts.first(), "EXMO. SR. DR. JUIZ DA 2ª VARA DO TRABALHO DE SANTO ANDRÉ");
    // The date line starts with the city from Combo4, showing the letter was written from the
    // screen as it stood at the click.
    EXPECT_TRUE(texts.last().startsWith("Mauá, ")) << texts.last().toStdString();
    // With complete data, writing the letter shows no dialog at all.
    EXPECT_TRUE(f.dialogs.shown.empty());

    f.widget<QCheckBox>("Check1")->click();
    EXPECT_FALSE(visualize->isVisible());
}

// Ticks every letter in letterTicks order and presses each one's button. Ticks with an empty
// button name are ticked but not pressed. The three scripted inputs answer, in order, the prompts
// that some letters raise.
TEST(LettersWindow, EveryLetterButtonWritesItsOwnLetter) {
    LettersWindow f;
    f.dialogs.inputs = {"10/04/2025", "12.345.678-9", "123.456.789-00"};
    QStringList expectedNames;
    for (const LetterTick& tick : letterTicks()) {
        f.form().setChecked(tick.check, true);
        if (tick.button.isEmpty())
            continue;
        f.widget(tick.button)->click();
        expectedNames << letterOfButton(tick.button)->title + " - José da Conceição.docx";
    }
    // The inspection notice is written from another tab's button, so it comes last in opened.
    f.window->selectTab("FrameVistoria");
    f.widget("IMPRIMECARTAV(0)")->click();
    expectedNames << "Notificação de vistoria - José da Conceição.docx";

    QStringList names;
    for (const QString& path : f.opened)
        names << QFileInfo(path).fileName();
    // Each press opens exactly one file, in press order, named after that button's letter title.
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(testing_support::readDocx(f.opened.last()).texts().first(),
              "NOTIFICAÇÃO DE VISTORIA");
    // The seventh opened file is expected to be the authorisation letter. This ties the test to
    // the order of letterTicks.
    EXPECT_GE(testing_support::readDocx(f.opened[6]).find("AUTORIZAÇÃO"), 0);
}

TEST(LettersWindow, MissingDataShowsTheLettersWarning) {
    LettersWindow f;
    // Clearing Combo7 is enough to make the declining letter refuse to write.
    f.form().setText("Combo7", "");
    f.form().setChecked("Check2", true);
    f.widget("IMPRIMECARTA2(2)")->click();
    // The warning lists every required field, not only the one that is empty.
    EXPECT_EQ(f.dialogs.messages(),
              QStringList{"Para gerar a carta de declínio da perícia, os seguintes campos devem "
                          "estar preenchidos:\n''Nome e cidade da vara do trabalho'', ''Número do "
                          "processo'', ''Nome do(a) reclamante'', ''Nome da reclamada'' e ''Nome  "
                          "e CRM do Perito''."});
    // Only the warning is shown, under the title "Atenção", and no document is opened.
    EXPECT_EQ(f.dialogs.shown.back().title, "Atenção");
    EXPECT_TRUE(f.opened.isEmpty());
}

TEST(LettersWindow, OwnLettersArePickedAndOpened) {
    LettersWindow f;
    // Check6 reveals the frame holding the user's own letters.
    f.widget<QCheckBox>("Check6")->click();
    ASSERT_TRUE(f.window->view().widget("FrameOutras")->isVisible());

    // Pressing before a file is chosen gives a message asking for it first.
    f.widget("IMPRIMECARTA12(2)")->click();
    EXPECT_EQ(f.dialogs.messages().last(),
              "Antes de imprimir a carta, primeiro defina-a na caixa de texto ao lado.");

    // Creates a real file, because the button checks that the chosen path exists before opening
    // it.
    const QString own = f.tmp.filePath("Minha carta.docx");
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    f.dialogs.files = {own};
    // "out2" shows an open-file dialog with the Word filter and stores the chosen path in
    // Text1(26).
    f.widget("out2")->click();
    ASSERT_EQ(f.dialogs.shown.back().kind, "open");
    EXPECT_EQ(f.dialogs.shown.back().text, forms::dialogFilter("Microsoft Word|*.DOC;*.DOCX"));
    EXPECT_TRUE(f.dialogs.shown.back().text.contains("*.docx"));
    EXPECT_EQ(f.form().text("Text1(26)"), own);
    f.dialogs.files = {std::nullopt}; // cancelled: the path stays
    f.widget("out2")->click();
    EXPECT_EQ(f.form().text("Text1(26)"), own);

    // The user's own file is opened as it is, not written from the record.
    f.widget("IMPRIMECARTA12(2)")->click();
    EXPECT_EQ(f.opened, QStringList{own});

    // Once the file is gone, pressing again shows the not-found message with the full path and
    // opens nothing more.
    QFile::remove(own);
    f.widget("IMPRIMECARTA12(2)")->click();
    EXPECT_EQ(f.dialogs.messages().last(),
              "O arquivo " + own + " não foi encontrado. Verifique o local do arquivo.");
    EXPECT_EQ(f.opened.size(), 1);
}

// The letters tab with ticks, for a person to look at.
TEST(Screens, SchedulingLettersTab) {
    // Writes to ZV_SCREENS_DIR if it is set, otherwise to a screens folder beside the build
    // directory given by ZV_BIN_DIR.
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    LettersWindow f;
    for (const char* tick : {"Check1", "Check3", "Check6", "Check8", "Check10"})
        f.form().setChecked(tick, true);
    f.form().setText("Text1(76)", "Pedido de prorrogação de prazo");
    f.form().setText("Text1(25)", "/home/perito/cartas/prorrogacao.docx");
    // Only checks that the PNG was saved. The picture itself is left for a person to look at.
    EXPECT_TRUE(f.window->grab().save(folder + "/agendamento_cartas_marcadas.png"));
}
