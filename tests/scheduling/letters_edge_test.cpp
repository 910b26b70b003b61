// What changes a letter's text, and when a letter is refused or given up.
#include "document/work_folder.h"
#include "scheduling/letter_output.h"
#include "scheduling/letters_fixture.h"
#include "scheduling/scheduling_record.h"
#include "store/case_tables.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace letters_tests;
using namespace scheduling;

namespace {

// Finds the first paragraph that starts with the indented request sentence and returns its text,
// or an empty string when no paragraph does.
QString firstBody(const testing_support::DocxDocument& doc) {
    const int i = doc.find("          Solicita-se que");
    return i < 0 ? QString() : doc.paragraphs[size_t(i)].text;
}

// Pads a defendant list with empty names up to the eight slots the defendants lines read.
QStringList eight(QStringList names) {
    while (names.size() < 8)
        names << QString();
    return names;
}

} // namespace

TEST(LetterEdges, ExamPlacePhrase) {
    // Option17 and Option18 choose the two place phrases. With no choice in grpLocal, the sentence
    // keeps only a comma before "à" and the address.
    const std::pair<const char*, const char*> cases[] = {
        {"Option17", ", no endereço do meu consultório, sito "},
        {"Option18", ", no endereço da reclamada, sito "},
        {"", ", "}};
    for (const auto& [option, phrase] : cases) {
        // Each case starts from a fresh full record, so one case's choice does not carry into the
        // next.
        FullRecord record;
        if (*option)
            record.form.choose(option);
        else
            record.form.clearChoice("grpLocal");
        EXPECT_EQ(firstBody(writeAndRead(letter(1), record.values())),
                  "          Solicita-se que as partes sejam informadas que a perícia está "
                  "marcada para 05/03/2025 às 09:00 h" +
                      QString::fromUtf8(phrase) + "à Rua das Acácias, 120, sala 4.")
            << option;
    }
}

TEST(LetterEdges, DefendantsLines) {
    struct Case {
        QStringList defendants;
        QString court, notice;
    };
    // The court line always starts with the first name, even an empty one, and each later
    // non-empty name adds " - NAME" while empty slots add nothing. The notice line adds "  - NAME"
    // for each later non-empty name and one space for each later empty slot. For example, case one
    // is ALFA LTDA, one space for slot 2, "  - BETA S/A", then five spaces for slots 4 to 8.
    const Case cases[] = {
        {eight({"Alfa Ltda", "", "Beta S/A"}), "Reclamada:     ALFA LTDA - BETA S/A",
         "Reclamada:     ALFA LTDA   - BETA S/A     "},
        {eight({"Alfa Ltda", "Gama Ind.", "Beta S/A"}),
         "Reclamada:     ALFA LTDA - GAMA IND. - BETA S/A",
         "Reclamada:     ALFA LTDA  - GAMA IND.  - BETA S/A     "},
        {eight({"", "", "", "", "Épsilon Açúcar"}), "Reclamada:      - ÉPSILON AÇÚCAR",
         "Reclamada:          - ÉPSILON AÇÚCAR   "},
        {eight({"a", "b", "c", "d", "e", "f", "g", "h"}),
         "Reclamada:     A - B - C - D - E - F - G - H",
         "Reclamada:     A  - B  - C  - D  - E  - F  - G  - H"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(courtDefendantsLine(c.defendants), c.court);
        EXPECT_EQ(noticeDefendantsLine(c.defendants), c.notice);
    }

    // Through the screen and onto the page, trailing blanks kept.
    FullRecord record;
    int row = 0;
    // defendantRows gives the screen's defendant fields in slot order, so the third case puts
    // Épsilon Açúcar in slot 5 and leaves the others empty.
    for (const DefendantRow& d : defendantRows())
        record.form.setText(d.name, cases[2].defendants[row++]);
    EXPECT_FALSE(letterRefusal(letter(1), record.values())); // one defendant is enough
    // Paragraph 5 is the defendants line in both the court letter and the notice, and the notice's
    // trailing spaces must survive writing and reading the .docx.
    EXPECT_EQ(writeAndRead(letter(1), record.values()).texts()[5], cases[2].court);
    EXPECT_EQ(writeAndRead(letter(0), record.values()).texts()[5], cases[2].notice);
}

TEST(LetterEdges, DateLineInWords) {
    // The day has no leading zero, the month name is lower case and the year has four digits; the
    // city is printed as given.
    EXPECT_EQ(dateLine("Santo André", QDate(2025, 3, 7)), "Santo André, 7 de março de 2025");
    EXPECT_EQ(dateLine("Osasco", QDate(2031, 3, 7)), "Osasco, 7 de março de 2031");
    EXPECT_EQ(dateLine("Osasco", QDate(2024, 12, 31)), "Osasco, 31 de dezembro de 2024");
    EXPECT_EQ(dateLine("Osasco", QDate(2025, 1, 1)), "Osasco, 1 de janeiro de 2025");
    FullRecord record;
    // The date line is the letter's last paragraph and uses the day passed in, not the current
    // date.
    EXPECT_EQ(
        writeAndRead(letter(2), record.values(), fullExtras, QDate(2030, 3, 7)).texts().last(),
        "Santo André, 7 de março de 2030");
}

// The first warning when a field the letter needs is empty; the second,
// naming the exam's fields too, when no defendant is given.
static QString firstLine(const QString& subject) {
    // Puts the subject after "Para gerar a carta " and ends with a line break, so each expected
    // warning appends its field list right after it.
    return "Para gerar a carta " + subject + ", os seguintes campos devem estar preenchidos:\n";
}

TEST(LetterEdges, Refusals) {
    // The field list of letters that also need the exam's date, time and place; the other letters
    // end their list with the expert.
    const QString examList =
        "''Nome e cidade da vara do trabalho'', ''Número do processo'', ''Nome do(a) "
        "reclamante'', ''Nome da reclamada'', ''Nome  e CRM do Perito'' e ''Data, horário e "
        "endereço da perícia''.";
    const QString declineFirst = "Para gerar a carta de declínio da perícia, os seguintes campos "
                                 "devem estar preenchidos:";
    struct Case {
        int letter;
        const char* emptied;
        QString warning;
    };
    // Each case blanks one field of a full record and expects that letter's first warning,
    // compared character for character. The fixture's values show what each name holds: Combo4 the
    // city, Combo3 the court, Text1(28) the exam time, Combo7 the CRM, Combo6 the expert,
    // Text1(24) the fee in words, Text156 the inspection date and Text1(30) the numeric fee.
    const std::vector<Case> cases{
        {1, "Combo4",
         "Para gerar a carta de aceite da perícia, os seguintes campos devem estar preenchidos:\n" +
             examList},
        {1, "Combo3",
         "Para gerar a carta de aceite da perícia, os seguintes campos devem estar preenchidos:\n" +
             examList},
        {1, "Text1(28)",
         "Para gerar a carta de aceite da perícia, os seguintes campos devem estar preenchidos:\n" +
             examList},
        {2, "Combo7",
         declineFirst + "\n''Nome e cidade da vara do trabalho'', ''Número do processo'', ''Nome "
                        "do(a) reclamante'', ''Nome da reclamada'' e ''Nome  e CRM do Perito''."},
        {8, "Combo6",
         "Para gerar a carta de autorização de participação na perícia, os seguintes campos devem "
         "estar preenchidos:\n''Nome e cidade da vara do trabalho'', ''Número do processo'', "
         "''Nome do(a) reclamante'', ''Nome da reclamada'' e ''Nome e CRM do Perito''."},
        {10, "Text1(24)",
         "Para gerar a carta de entrega do laudo, os seguintes campos devem estar preenchidos:\n"
         "''Nome e cidade da vara do trabalho'', ''Número do processo'', ''Nome do(a) "
         "reclamante'', ''Nome da reclamada'', ''Valor numérico e por extenso dos honorários "
         "definitivos'' e ''Nome  e CRM do Perito''."},
        {0, "Text156",
         "Para gerar a carta comunicando as partes da vistoria do local de trabalho, os seguintes "
         "campos devem estar preenchidos:\n''Cidade da vara do trabalho'', ''Número do "
         "processo'', ''Nome do(a) reclamante'', ''Nome da reclamada'', ''Nome  e CRM do Perito'' "
         "e ''Data, horário e endereço da vistoria''."},
        {9, "Text1(30)",
         "Para gerar a carta de entrega de manifestação da impugnação do laudo, os seguintes "
         "campos devem estar preenchidos:\n''Nome e cidade da vara do trabalho'', ''Número do "
         "processo'', ''Nome do(a) reclamante'', ''Nome da reclamada'', ''Valor numérico e por "
         "extenso dos honorários definitivos'' e ''Nome  e CRM do Perito''."},
    };
    const QString courtList = "''Nome e cidade da vara do trabalho'', ''Número do processo'', "
                              "''Nome do(a) reclamante'', ''Nome da reclamada'' e ''Nome  e CRM "
                              "do Perito''.";
    // Letters 3 and 4 list the exam's fields too, while letters 5 and 7 stop at the court list.
    const std::vector<Case> others{
        {3, "Combo2", firstLine("de remarcação da perícia") + examList},
        {4, "Text155", firstLine("de adiamento da perícia") + examList},
        {5, "Combo3", firstLine("de solicitação dos honorários prévios") + courtList},
        {7, "Text1(0)",
         firstLine("de solicitação de emissão de guia de retirada de honorários prévios") +
             courtList},
    };
    std::vector<Case> all = cases;
    all.insert(all.end(), others.begin(), others.end());
    for (const Case& c : all) {
        FullRecord record;
        // The full record must pass first, so the warning that follows comes from the blanked
        // field alone.
        EXPECT_FALSE(letterRefusal(letter(c.letter), record.values()));
        // Setting the field to blanks rather than empty shows that whitespace counts as missing.
        record.form.setText(c.emptied, "   "); // blanks print nothing either
        EXPECT_EQ(letterRefusal(letter(c.letter), record.values()), c.warning)
            << c.letter << " " << c.emptied;
    }

    // No defendant at all: the second warning, the exam's list after the
    // letter's first line (the inspection notice keeps its own list).
    const std::pair<int, const char*> secondFirstLines[] = {
        {1, "de aceite da perícia"},
        {2, "de declínio da perícia"},
        {3, "de remarcação da perícia"},
        {4, "de adiamento da perícia"},
        {5, "de solicitação dos honorários prévios"},
        {7, "de solicitação de emissão de guia de retirada de honorários prévios"},
        {8, "de autorização de participação na perícia"},
        {9, "de entrega de manifestação da impugnação do laudo"},
        {10, "de entrega do laudo"}};
    // With one defendant field empty and the other holding only a blank, there is no defendant at
    // all.
    for (const auto& [number, subject] : secondFirstLines) {
        FullRecord record;
        record.form.setText("Combo8", "");
        record.form.setText("Combo10", " ");
        EXPECT_EQ(letterRefusal(letter(number), record.values()),
                  firstLine(QString::fromUtf8(subject)) + examList)
            << number;
    }
    // Letter 0 has a single warning, so with no defendant it gives the same text as when its
    // inspection date is blank (cases[6]).
    FullRecord noDefendant;
    noDefendant.form.setText("Combo8", "");
    noDefendant.form.setText("Combo10", "");
    EXPECT_EQ(letterRefusal(letter(0), noDefendant.values()),
              cases[6].warning); // the notice's only warning

    // The decline letter needs no exam data, but with no defendant its second
    // warning lists the exam's fields all the same.
    FullRecord record;
    // Text155, Text1(28) and Combo2 hold the exam's date, time and place, and the decline letter
    // passes without them.
    for (const char* exam : {"Text155", "Text1(28)", "Combo2"})
        record.form.setText(exam, "");
    EXPECT_FALSE(letterRefusal(letter(2), record.values()));
    record.form.setText("Combo8", "");
    record.form.setText("Combo10", "");
    EXPECT_EQ(letterRefusal(letter(2), record.values()), declineFirst + "\n" + examList);
    // The inspection notice needs no court.
    FullRecord noCourt;
    // Combo3 holds the court name, and the notice's list names only the court's city.
    noCourt.form.setText("Combo3", "");
    EXPECT_FALSE(letterRefusal(letter(0), noCourt.values()));
}

// A stored time comes back with its seconds, and the letter shows them.
TEST(LetterEdges, ReloadedTimeShowsItsSeconds) {
    testing_support::TempDatabase t;
    ASSERT_TRUE(store::createCase(*t.db, claimant));
    // The record is stored with QDate and QTime values rather than text, and noconsultorio 2 makes
    // letter 1 print the defendant's address.
    ASSERT_TRUE(t.db->update("Agenda", claimant,
                             {{"vara", "1ª Vara do Trabalho"},
                              {"cidade", "Osasco"},
                              {"processo", "77-2025"},
                              {"perito", "Dr. Caio"},
                              {"crm", "11"},
                              {"reclamada1", "Alfa"},
                              {"data", QDate(2025, 3, 5)},
                              {"hora", QTime(9, 0)},
                              {"noconsultorio", 2},
                              {"local", "Av. Brasil, 9"}}));
    SchedulingRecord record;
    // Loading fills the screen form from the stored row, and the letter's values are then built
    // from that form.
    record.load(t.db.get(), claimant);
    const testing_support::DocxDocument doc =
        writeAndRead(letter(1), letterValues(record.form(), claimant));
    EXPECT_EQ(firstBody(doc), "          Solicita-se que as partes sejam informadas que a perícia "
                              "está marcada para 05/03/2025 às 09:00:00 h, no endereço da "
                              "reclamada, sito à Av. Brasil, 9.");
}

// A value holding braces is printed as typed, never taken for a placeholder.
TEST(LetterEdges, ValuesArePrintedAsTyped) {
    FullRecord record;
    // The braces look like another field's placeholder, and & and <> are markup characters in the
    // document, but the read-back text must match what was typed.
    record.form.setText("Combo2", "Rua {crm} & <Fim>");
    EXPECT_TRUE(
        firstBody(writeAndRead(letter(1), record.values())).endsWith("sito à Rua {crm} & <Fim>."));
}

TEST(LetterEdges, FileNames) {
    // A file name is the letter's title, " - " and the claimant. A slash becomes a space; colons,
    // quotes and line breaks leave no trace; a name that is only blank drops the dash part
    // entirely.
    EXPECT_EQ(letterFileName(letter(1), claimant), "Aceite da perícia - José da Conceição.docx");
    EXPECT_EQ(letterFileName(letter(0), "Ana/Souza: \"A\"\n"),
              "Notificação de vistoria - Ana Souza A.docx");
    EXPECT_EQ(letterFileName(letter(2), "a/../b"), "Declínio da perícia - a .. b.docx");
    EXPECT_EQ(letterFileName(letter(2), " "), "Declínio da perícia.docx");
}

// The flow behind "VISUALIZAR", with scripted answers.
class LetterFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // Letters go under the private temporary folder: keep the test's own.
        previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp.path().toUtf8());
    }
    // Restores TMPDIR so later tests no longer write under this test's folder.
    void TearDown() override { qputenv("TMPDIR", previousTmp); }

    QString show(int number) {
        // Runs the screen's flow with the full record, the scripted dialogs, an opener that
        // records the path and reports success, and 7 March 2025 as the day. The returned path is
        // empty when the flow stops.
        return showLetter(
            letter(number), record.values(), dialogs,
            [this](const QString& path) {
                opened << path;
                return true;
            },
            march7);
    }
    QStringList inputs() const {
        // Collects only input prompts, as "title: text [initial]", so message boxes are left out.
        QStringList titles;
        for (const auto& s : dialogs.shown)
            if (s.kind == "input")
                titles << s.title + ": " + s.text + " [" + s.initial + "]";
        return titles;
    }

    QTemporaryDir tmp;
    QByteArray previousTmp;
    FullRecord record;
    testing_support::ScriptedDialogs dialogs;
    QStringList opened;
};

TEST_F(LetterFlow, WritesIntoAPrivateFolderAndOpensTheLetter) {
    const QString path = show(1);
    ASSERT_EQ(opened, QStringList{path});
    EXPECT_EQ(QFileInfo(path).fileName(), "Aceite da perícia - José da Conceição.docx");
    const QString folder = QFileInfo(path).absolutePath();
    // Each view gets its own folder inside a zentravico- folder under TMPDIR, named with view- and
    // the process id.
    EXPECT_TRUE(folder.startsWith(tmp.path() + "/zentravico-"));
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(
        "view-" + QString::number(QCoreApplication::applicationPid()) + "-"));
    // 0x0077 covers every group and other permission bit, so only the owner may read, write or
    // enter the folder.
    EXPECT_EQ(QFileInfo(folder).permissions().toInt() & 0x0077, 0);
    EXPECT_EQ(testing_support::readDocx(path).texts().first(),
              "EXMO. SR. DR. JUIZ DA 2ª VARA DO TRABALHO DE SANTO ANDRÉ");
    // A complete record writes letter 1 without showing any dialog.
    EXPECT_TRUE(dialogs.shown.empty());
    // A second letter is a new document beside nothing else.
    const QString again = show(1);
    EXPECT_NE(QFileInfo(again).absolutePath(), folder);
    // The first letter is still on disk after the second view.
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(LetterFlow, MissingDataIsRefusedBeforeAnythingIsAsked) {
    // Text1(0) holds the process number, which letter 7 needs.
    record.form.setText("Text1(0)", "");
    EXPECT_EQ(show(7), "");
    // The only message is the refusal text, and it comes before any prompt.
    EXPECT_EQ(dialogs.messages(), QStringList{*letterRefusal(letter(7), record.values())});
    EXPECT_EQ(inputs(), QStringList());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(LetterFlow, DeliveryDateAskedUntilValid) {
    // An impossible date and an empty answer each bring a warning and the same prompt again,
    // prefilled with dd/mm/aaaa; the third answer is the one printed.
    dialogs.inputs = {"31/02/2024", "", "10/04/2025"};
    const QString path = show(7);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(dialogs.messages(), QStringList({"Você não digitou uma data válida.",
                                               "Você não digitou uma data válida."}));
    EXPECT_EQ(inputs(), QStringList(3, "DATA: Digite a data de entrega do laudo. [dd/mm/aaaa]"));
    EXPECT_GE(testing_support::readDocx(path).find("o Laudo Pericial entregue em 10/04/2025."), 0);
}

TEST_F(LetterFlow, CancellingTheDeliveryDateWritesNothing) {
    // A cancel after one bad date ends the flow with one warning and no opened file.
    dialogs.inputs = {"31/02/2024", std::nullopt};
    EXPECT_EQ(show(7), "");
    EXPECT_EQ(dialogs.messages(), QStringList{"Você não digitou uma data válida."});
    EXPECT_TRUE(opened.isEmpty());
    // No view-* folder may be left under the private temporary root after the cancel.
    EXPECT_EQ(QDir(document::privateTemporaryRoot()).entryList({"view-*"}, QDir::Dirs),
              QStringList());
}

TEST_F(LetterFlow, AuthorisationAsksRgAndCpf) {
    // RG is asked first and CPF second, both with an empty initial value. After writing, a note
    // tells the user to fill in the participants in the opened letter.
    dialogs.inputs = {"12.345.678-9", "123.456.789-00"};
    const QString path = show(8);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(inputs(), QStringList({"RG: Digite o RG do reclamante. []",
                                     "CPF: Digite o CPF do reclamante. []"}));
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Após aberta a carta, informe os nomes e informações dos participantes "
                          "da perícia no local reservado."});
    EXPECT_GE(testing_support::readDocx(path).find("com RG: 12.345.678-9 e CPF: 123.456.789-00,"),
              0);
}

TEST_F(LetterFlow, AuthorisationStopsSilentlyWithoutRgOrCpf) {
    // Each script gives an empty answer or a cancel at the RG or the CPF prompt, and each must end
    // the flow with no message.
    const std::vector<std::deque<std::optional<QString>>> answers{
        {""}, {std::nullopt}, {"12.345.678-9", ""}, {"12.345.678-9", std::nullopt}};
    for (const auto& script : answers) {
        // shown is cleared so each script's dialogs are checked on their own.
        dialogs.shown.clear();
        dialogs.inputs = script;
        EXPECT_EQ(show(8), "");
        EXPECT_EQ(dialogs.messages(), QStringList());
    }
    EXPECT_TRUE(opened.isEmpty());
}
