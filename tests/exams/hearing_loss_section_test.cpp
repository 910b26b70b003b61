// The "PAIR (PERDA AUDITIVA INDUZIDA PELO RUÍDO)" section of the report,
// written in the fourth pass from the hearing-loss screen's Form.
#include "hearing_loss_fixture.h"

using namespace exams_tests;
namespace hl = exams::hearing_loss;

namespace {

const QString instrumentsLabel = QStringLiteral("Toca(va) instrumentos musicais? Se sim, quais?");
// The only label that ends with a blank: two blanks before its answer.
const QString vocalLabel =
    QStringLiteral("6. Exibiu alterações na qualidade vocal ou de padrões articulatórios? ");

// The section's lines for these answers (question n -> answer), nothing else.
QStringList expectedLines(const std::function<QString(int)>& answer) {
    QStringList out{hearingHeading};
    for (int n = 1; n <= hl::questionCount; ++n) {
        if (n == hl::firstImpression)
            out << "Impressões do examinador:";
        out << hl::question(n) + " " + answer(n) + ".";
    }
    return out;
}

// Answers "Sim" to the questions divisible by three, "Não" to the others.
QString sampleAnswer(int n) {
    return n % 3 == 0 ? QStringLiteral("Sim") : QStringLiteral("Não");
}

} // namespace

// A screen never opened: the report loads the stored answers, the
// instruments and the photo whose file exists.
TEST(HearingSection, FindingsFromAScreenNeverOpened) {
    HearingFixture f;
    const QString photo = f.photo("audiometria.jpg");
    store::Row row;
    for (int n = 1; n <= hl::questionCount; ++n)
        row.insert(hl::column(n), sampleAnswer(n));
    row.insert("q2", "Sim");
    row.insert("quais", "Violão e bateria");
    row.insert("fotopair1", "Audiometria tonal");
    row.insert("localpair1", photo);
    row.insert("fotopair2", "Otoscopia");
    row.insert("localpair2", "/nao/existe/otoscopia.jpg");
    f.storeHearing(row);

    const testing_support::DocxDocument doc = f.hearingReport();
    QStringList expected = expectedLines(sampleAnswer);
    expected[2] = instrumentsLabel + " Sim. Violão e bateria.";
    expected << "Audiometria tonal";
    EXPECT_EQ(lines(doc), expected);

    // Spot checks of the wording, independent of the module's own table.
    const QStringList all = lines(doc);
    EXPECT_EQ(all[1], "Frequenta(va) academia de ginástica? Não.");
    EXPECT_EQ(all[3], "Pratica(va) aulas de canto? Sim.");
    EXPECT_EQ(all[18],
              "Refere algiacusia (referência feita a uma sensação de dor frente a presença "
              "de determinados tipos de ruído de alta intensidade)? Sim.");
    EXPECT_EQ(all[51], "Relata ser portador ou ter tido doenças autoimunes? Sim.");
    EXPECT_EQ(all[52], "Impressões do examinador:");
    EXPECT_EQ(all[53], "1. Fez leitura orofacial? Não.");
    EXPECT_EQ(all[58], vocalLabel + " Sim.");
    EXPECT_EQ(all[59], "7. Suas informações foram consideradas consistentes? Não.");

    // Layout: bold heading, one blank paragraph between lines, all justified;
    // then a blank line, the centred picture and its title.
    const int heading = doc.find(hearingHeading);
    ASSERT_GE(heading, 2);
    EXPECT_EQ(doc.paragraphs[size_t(heading - 1)].text, "");
    EXPECT_EQ(doc.paragraphs[size_t(heading - 2)].text, "");
    const int last = doc.find("7. Suas informações");
    ASSERT_EQ(last, heading + 2 * 59);
    for (int i = heading; i <= last; ++i) {
        const auto& p = doc.paragraphs[size_t(i)];
        EXPECT_EQ(p.text.isEmpty(), (i - heading) % 2 == 1) << i;
        EXPECT_EQ(p.alignment, "both") << p.text.toStdString();
        for (const auto& run : p.runs)
            EXPECT_EQ(run.bold, i == heading) << p.text.toStdString();
    }
    ASSERT_EQ(int(doc.paragraphs.size()), last + 4);
    EXPECT_EQ(doc.paragraphs[size_t(last + 1)].text, "");
    const auto& picture = doc.paragraphs[size_t(last + 2)];
    EXPECT_EQ(picture.pictures.size(), 1u);
    EXPECT_EQ(picture.alignment, "center");
    EXPECT_EQ(doc.paragraphs[size_t(last + 3)].text, "Audiometria tonal");
    EXPECT_EQ(doc.paragraphs[size_t(last + 3)].alignment, "center");
}

// Nothing answered: every line is the label, a blank and a full stop.
TEST(HearingSection, UnansweredQuestions) {
    HearingFixture f;
    const QStringList all = lines(f.hearingReport());
    EXPECT_EQ(all, expectedLines([](int) { return QString(); }));
    ASSERT_EQ(all.size(), 60);
    EXPECT_EQ(all[1], "Frequenta(va) academia de ginástica? .");
    EXPECT_EQ(all[2], instrumentsLabel + " .");
    EXPECT_EQ(all[58], vocalLabel + " .");
    EXPECT_TRUE(all[58].endsWith("?  ."));
}

struct InstrumentsCase {
    const char* name;
    store::Row row;
    QString line;
};

// The instruments follow question 2 only when it is answered "Sim".
TEST(HearingSection, InstrumentsFollowOnlyASim) {
    const std::vector<InstrumentsCase> cases{
        {"Sim with instruments", {{"q2", "Sim"}, {"quais", "Piano"}}, " Sim. Piano."},
        {"Não: the box is left out", {{"q2", "Não"}, {"quais", "Piano"}}, " Não."},
        {"unanswered: the box is left out", {{"quais", "Piano"}}, " ."},
        {"Sim with the box empty", {{"q2", "Sim"}}, " Sim. ."},
    };
    for (const InstrumentsCase& c : cases) {
        HearingFixture f;
        f.storeHearing(c.row);
        const QStringList all = lines(f.hearingReport());
        ASSERT_GE(all.size(), 3) << c.name;
        EXPECT_EQ(all[2], instrumentsLabel + c.line) << c.name;
        EXPECT_EQ(all.size(), 60) << c.name;
    }
}

// Opened and edited, not closed: the report reads the screen; the row is untouched.
TEST(HearingSection, OpenScreenEdited) {
    HearingFixture f;
    f.storeHearing({{"q5", "Sim"}});
    forms::Form& form = f.hearing();
    form.setText(hl::list(5), "Não");
    form.setText(hl::list(2), "Sim");
    form.setText(hl::instruments, "Flauta transversal");
    form.setText(hl::list(58), "Sim");

    const QStringList all = lines(f.hearingReport());
    EXPECT_EQ(all[2], instrumentsLabel + " Sim. Flauta transversal.");
    EXPECT_EQ(all[5], "Utiliza(va) armas de fogo? Não.");
    EXPECT_EQ(all[59], "7. Suas informações foram consideradas consistentes? Sim.");
    EXPECT_EQ(f.storedHearing()["q5"].text(), "Sim");
    EXPECT_TRUE(f.storedHearing()["quais"].isNull());
}

// The three misspelled questions are written correctly; nothing else changed.
TEST(HearingSection, CorrectedQuestionTexts) {
    HearingFixture f;
    store::Row row;
    for (const Spelling& s : correctedLabels)
        row.insert(hl::column(s.question), "Sim");
    f.storeHearing(row);
    const QStringList all = lines(f.hearingReport());
    for (const Spelling& s : correctedLabels) {
        EXPECT_EQ(all.at(s.question), QString::fromUtf8(s.right) + " Sim.") << s.right;
        EXPECT_EQ(hl::question(s.question), QString::fromUtf8(s.right));
    }
    for (const QString& line : all)
        for (const char* wrong : {"Fequenta", "motes", "à diesel", "hipotireiodismo"})
            EXPECT_FALSE(line.contains(QString::fromUtf8(wrong))) << line.toStdString();
}

// The section belongs to the fourth pass, after the hips' rest and mental
// disorders, before the elbows; each pass tests the box.
TEST(HearingSection, FourthPassBetweenMentalDisordersAndElbows) {
    HearingFixture f;
    const auto all = [](int) { return true; };
    for (int pass : {2, 3}) {
        const QStringList other =
            lines(f.hearingReport({pass}, all, QStringLiteral("p%1.docx").arg(pass)));
        EXPECT_FALSE(other.contains(hearingHeading)) << pass;
    }
    const QStringList whole = lines(f.hearingReport({2, 3, 4}, all, "todos.docx"));
    const qsizetype heading = whole.indexOf(hearingHeading);
    ASSERT_GE(heading, 0);
    EXPECT_EQ(whole.lastIndexOf(hearingHeading), heading);
    EXPECT_LT(whole.indexOf("EXAME NEUROLÓGICO:"), heading); // the hips' rest
    EXPECT_GT(whole.indexOf("COTOVELOS"), heading);
    EXPECT_EQ(whole.indexOf("COTOVELOS"), heading + 60);

    // Report order: mental disorders, hearing loss, elbows.
    const auto& modules = exams::modules();
    auto position = [&](int check) {
        for (size_t i = 0; i < modules.size(); ++i)
            if (modules[i].check == check)
                return int(i);
        return -1;
    };
    EXPECT_EQ(position(6) + 1, position(hearingCheck));
    EXPECT_EQ(position(hearingCheck) + 1, position(8));

    EXPECT_TRUE(lines(f.hearingReport(
                          {4}, [](int c) { return c != hearingCheck; }, "sem.docx"))
                    .indexOf(hearingHeading) < 0);
}
