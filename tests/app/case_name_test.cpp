/*
 * Checks how the name typed for a new case is trimmed, refused or questioned, and how look-alike
 * names are matched. The fixture test creates two cases, then runs each row on the same window.
 * Each row queues scripted dialog inputs and answers, calls window->newCase(), and compares four
 * things: the texts shown, the row count of the main table, the open case key and the stored
 * names. The second test calls app::lookalikeCaseName directly against a fixed list, so the
 * matching rules can be checked without a window.
 */
#include "main_window_fixture.h"

#include "app/case_name.h"

#include <optional>

namespace {

using Answer = forms::Dialogs::Answer;

// Expected when nothing is left after trimming, including non-breaking spaces, as in the "only
// spaces" row.
const QString notTyped = QStringLiteral("Você não digitou o nome do(a) reclamante.");
// One message covers tab, line feed and NUL alike; each of those rows expects exactly this text
// and no new case.
const QString controlCharacters =
    QStringLiteral("O nome do(a) reclamante não pode conter quebras de linha, tabulações nem "
                   "outros caracteres de controle.");

// Embeds the matched existing name, so the test checks which case was judged similar, e.g.
// lookalike("José da Silva") for "jose  da silva".
QString lookalike(const QString& existing) {
    return "Já existe uma perícia com nome parecido: " + existing + ". Criar assim mesmo?";
}

} // namespace

// "NOVA PERÍCIA" with the names a user may type or paste, beside the
// existing cases "José da Silva" and "Ana".
TEST_F(MainWindowFixture, NewCaseNamesAreTrimmedRefusedOrQuestioned) {
    // One row per typed name, with the scripted answer and the expected outcome.
    const struct {
        const char* label;
        QString typed;
        // Left empty where no question is expected; then no answer is queued at all.
        std::optional<Answer> answer; // to the look-alike question
        QStringList shown;            // messages and questions, in order
        // When this is empty, the row expects the main table unchanged and the previously open
        // case still open.
        QString created;              // the new key, or empty when none
    } cases[] = {
        {"spaces around", "  Bia Souza  ", {}, {}, "Bia Souza"},
        {"non-breaking and other spaces around",
         QString::fromUtf8("\u00a0\u2003Caio Lima\u00a0\u200b"),
         {},
         {},
         "Caio Lima"},
        {"spaces inside stay", QString::fromUtf8("Davi\u00a0 Reis"), {}, {}, "Davi\u00a0 Reis"},
        {"only spaces", QString::fromUtf8(" \u00a0 "), {}, {notTyped}, ""},
        {"a tab", "Ana\tMaria", {}, {controlCharacters}, ""},
        {"a line feed", "Ana Maria\n", {}, {controlCharacters}, ""},
        {"a NUL", QString("Ana") + QChar(0) + "Maria", {}, {controlCharacters}, ""},
        {"look-alike declined", "jose  da silva", Answer::No, {lookalike("José da Silva")}, ""},
        {"look-alike accepted",
         QString::fromUtf8("JOSÉ DA\u00a0SILVA"),
         Answer::Yes,
         {lookalike("José da Silva")},
         QString::fromUtf8("JOSÉ DA\u00a0SILVA")},
        {"the same name",
         "Ana",
         {},
         {"Já existe um laudo para o(a) reclamante Ana.\n"
          "Favor escolher um nome diferente."},
         ""},
    };
    // These two existing names give the look-alike and same-name rows something to match; the
    // trimmed rows must not resemble them.
    createCase(QString::fromUtf8("José da Silva"));
    createCase("Ana");
    // Rows run in turn on one window; no name created by one looks like a
    // later row's, but for the last.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Read anew for every row, since earlier rows add cases such as "Bia Souza" and "Caio
        // Lima".
        const qint64 before = *db().count(store::mainTable);
        // Kept so that a refused name can be shown to leave the earlier case open.
        const QString open = window->caseKey();
        dialogs.shown.clear();
        // Only one input is queued, so a second prompt after a refusal finds the queue empty.
        dialogs.inputs = {c.typed}; // asked again after a refusal: cancelled
        dialogs.answers.clear();
        if (c.answer)
            dialogs.answers = {*c.answer};

        window->newCase();

        QStringList shown;
        for (const auto& s : dialogs.shown) {
            // Every question must default to No, so pressing Enter alone never creates a
            // look-alike.
            if (s.kind == "question") {
                EXPECT_EQ(s.defaultButton, Answer::No) << "Enter alone creates no look-alike";
            }
            // Input prompts are left out, so only messages and questions are compared, in the
            // order shown.
            if (s.kind != "input")
                shown << s.text;
        }
        EXPECT_EQ(shown, c.shown);
        // Exactly one row is added for an accepted name and none otherwise.
        EXPECT_EQ(*db().count(store::mainTable), before + (c.created.isEmpty() ? 0 : 1));
        // An accepted name becomes the open key in its stored form, e.g. "  Bia Souza  " opens as
        // "Bia Souza".
        EXPECT_EQ(window->caseKey(), c.created.isEmpty() ? open : c.created);
        if (!c.created.isEmpty()) {
            EXPECT_TRUE(store::caseNames(db())->contains(c.created));
        }
    }
}

// Case, accents, apostrophes, dots, a hyphen and runs of spaces are ignored, but the words must
// match whole. Extra letters ("Ana Limas") or an extra word ("Conceição Araújo Filho") give no
// match. Joining words ("Mariaclara Souza") also gives none. An identical name returns nothing.
TEST(CaseName, LookalikesIgnoreCaseAccentsPunctuationAndRepeatedSpaces) {
    const QStringList existing{QString::fromUtf8("Conceição Araújo"), "Ana  Lima",
                               QString::fromUtf8("Joana D'Arc Conceição"), "Maria-Clara Souza",
                               "J. P. Santos"};
    const struct {
        const char* name;
        const char* lookalike; // "" for none
    } cases[] = {
        {"conceicao araujo", "Conceição Araújo"},
        {"CONCEIÇÃO   ARAÚJO", "Conceição Araújo"},
        {"Conceição\u00a0Araújo", "Conceição Araújo"},
        {"ana lima", "Ana  Lima"},
        {"Ana  Lima", ""}, // the very name: the store refuses it, no question
        {"Ana Limas", ""},
        {"Conceição Araújo Filho", ""},
        {"joana darc conceicao", "Joana D'Arc Conceição"},
        {"Joana D’Arc Conceição", "Joana D'Arc Conceição"}, // a typographic apostrophe
        {"maria clara souza", "Maria-Clara Souza"},
        {"J P Santos", "J. P. Santos"},
        {"Joana Darci Conceição", ""},
        {"Mariaclara Souza", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = app::lookalikeCaseName(QString::fromUtf8(c.name), existing);
        // value_or maps "no look-alike" to an empty string, to compare with the rows' "".
        EXPECT_EQ(found.value_or(QString()), QString::fromUtf8(c.lookalike));
    }
}
