#include "scheduling/amount_in_words.h"
#include "scheduling/fee_words_rule.h"
#include "scheduling/scheduling_window.h"
#include "forms/form_view.h"
#include "store/case_tables.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace scheduling;

TEST(AmountInWords, Table) {
    const std::pair<const char*, const char*> table[] = {
        {"R$ 4.200,00", "quatro mil e duzentos reais"},
        {"R$ 1.250,50", "mil, duzentos e cinquenta reais e cinquenta centavos"},
        {"R$ 1.000.000,00", "um milhão de reais"},
        {"1", "um real"},
        {"0,01", "um centavo"},
        {"0,5", "cinquenta centavos"},
        {"1,01", "um real e um centavo"},
        {"7", "sete reais"},
        {"11", "onze reais"},
        {"14", "quatorze reais"},
        {"19", "dezenove reais"},
        {"21", "vinte e um reais"},
        {"100", "cem reais"},
        {"101", "cento e um reais"},
        {"110", "cento e dez reais"},
        {"199,99", "cento e noventa e nove reais e noventa e nove centavos"},
        {"500", "quinhentos reais"},
        {"1000", "mil reais"},
        {"1.001", "mil e um reais"},
        {"1.100", "mil e cem reais"},
        {"1.101", "mil, cento e um reais"},
        {"2.000", "dois mil reais"},
        {"2.345", "dois mil, trezentos e quarenta e cinco reais"},
        {"21.000", "vinte e um mil reais"},
        {"100.000", "cem mil reais"},
        {"150.000", "cento e cinquenta mil reais"},
        {"1.200.000", "um milhão e duzentos mil reais"},
        {"1.250.000", "um milhão, duzentos e cinquenta mil reais"},
        {"2.000.000", "dois milhões de reais"},
        {"2.000.100", "dois milhões e cem reais"},
        {"1.100.001", "um milhão, cem mil e um reais"},
        {"3.000.000.000", "três bilhões de reais"},
        {"0", "zero reais"},
        {" 800 ", "oitocentos reais"},
    };
    for (const auto& [typed, words] : table)
        EXPECT_EQ(amountInWords(QString::fromUtf8(typed)), QString::fromUtf8(words)) << typed;
    for (const char* refused : {"", "mil reais", "4.2", "1,234", "-5", "R$", "12.34"})
        EXPECT_EQ(amountInWords(QString::fromUtf8(refused)), std::nullopt) << refused;
}

namespace {
struct FeeWindow {
    testing_support::TempDatabase t;
    testing_support::ScriptedDialogs dialogs;
    std::unique_ptr<SchedulingHost> host;
    SchedulingWindow* window = nullptr;

    explicit FeeWindow(const store::Row& agenda = {}) {
        EXPECT_TRUE(store::createCase(*t.db, "Ana"));
        if (!agenda.isEmpty()) {
            EXPECT_TRUE(t.db->update("Agenda", "Ana", agenda));
        }
        host = std::make_unique<SchedulingHost>(t.db.get(), SchedulingHooks{});
        window = host->show("Ana");
        window->selectTab("FrameHonorarios");
    }
    QLineEdit* box(const QString& name) { return window->view().widget<QLineEdit>(name); }
    void typeAmount(const QString& amount) {
        QLineEdit* e = box("Text1(30)");
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, amount);
    }
    QString words() { return box("Text1(24)")->text(); }
};
} // namespace

TEST(FeeInWords, TypingTheAmountFillsTheWordsAndFollowsIt) {
    FeeWindow w;
    w.typeAmount("4.200,00");
    EXPECT_EQ(w.words(), "quatro mil e duzentos reais");
    w.typeAmount("1250,5");
    EXPECT_EQ(w.words(), "mil, duzentos e cinquenta reais e cinquenta centavos");
    EXPECT_TRUE(w.dialogs.shown.empty()); // words the program wrote are replaced silently
    ASSERT_TRUE(w.host->save());
    auto row = w.t.db->seek("Agenda", "Ana");
    EXPECT_EQ((**row)["valordefext"].text(),
              "mil, duzentos e cinquenta reais e cinquenta centavos");
}

TEST(FeeInWords, EditedWordsAreReplacedOnlyAfterAQuestion) {
    // A stored case whose words the expert wrote over.
    FeeWindow w({{"valordef", "4.200,00"}, {"valordefext", "quatro mil e duzentos reais líquidos"}});
    EXPECT_EQ(w.words(), "quatro mil e duzentos reais líquidos"); // loading changes nothing

    w.dialogs.answers = {forms::Dialogs::Answer::No};
    w.typeAmount("5000");
    EXPECT_EQ(w.words(), "quatro mil e duzentos reais líquidos");
    ASSERT_EQ(w.dialogs.shown.size(), 1u); // asked once, at the first key, not at every key
    EXPECT_EQ(w.dialogs.shown[0].text, replaceFeeWordsQuestion.arg("cinco reais"));

    w.dialogs.answers = {forms::Dialogs::Answer::Yes};
    w.host->record().form().setText("Text1(24)", "outro texto");
    w.typeAmount("6000");
    EXPECT_EQ(w.words(), "seis mil reais");
    EXPECT_EQ(w.dialogs.shown.size(), 2u);
}
