// "Respostas anteriores" at a career's scale: 20,000 cases of 25 questions
// each, stored through the same write the screen uses (questions and their
// word index), then one lookup timed for a dozen questions: identical to
// stored ones, reworded, and unlike any. The reference in the same run is a
// scan of every stored question, which the lookup must never need.
//
//   cmake --build <build> --target similar_questions_bench
//   <build>/bench/similar_questions_bench [CASES] [--keep FOLDER]
#include "app/case_schema.h"
#include "store/case_tables.h"
#include "store/similar_questions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Password the bench file is created and reopened with; a file kept with --keep opens only with
// this same value.
const QString password = QStringLiteral("wurdel47");

// What defendants' and claimants' lawyers ask, case after case, with the
// usual openings varied.
const char* const openings[] = {"Queira o Sr. Perito informar se", "Pode o Ilmo. Perito esclarecer se",
                                "Informe o Perito se", "Diga o Sr. Perito se", ""};
// 30 subjects times the 5 openings give 150 distinct texts, so the 500,000 questions stored at the
// default scale repeat each text about 3,300 times on average.
const char* const subjects[] = {
    "o reclamante é portador de doença ocupacional",
    "há nexo causal entre a doença e as atividades exercidas na reclamada",
    "há incapacidade laborativa total ou parcial, temporária ou permanente",
    "a reclamada fornecia equipamentos de proteção individual adequados",
    "o posto de trabalho atende às exigências da NR 17",
    "o autor realizava movimentos repetitivos com os membros superiores",
    "a doença é degenerativa e própria do grupo etário",
    "houve afastamento previdenciário pelo INSS em espécie acidentária",
    "o reclamante está apto para exercer a mesma função",
    "há dano estético e em que grau",
    "os exames complementares confirmam a lesão alegada na inicial",
    "a patologia tem origem em fatores extralaborais",
    "o ritmo de trabalho era ditado pela máquina",
    "havia pausas para descanso durante a jornada",
    "a empresa realizava ginástica laboral",
    "o autor pode ser readaptado em outra função",
    "há perda auditiva induzida por ruído ocupacional",
    "o trabalho atuou como concausa no agravamento da doença",
    "o reclamante apresenta limitação dos movimentos do ombro direito",
    "há necessidade de tratamento médico futuro",
    "a lesão de coluna lombar decorre de esforço físico no trabalho",
    "o ambiente de trabalho era ergonomicamente adequado",
    "o autor trabalhava em pé durante toda a jornada",
    "havia rodízio de tarefas entre os empregados do setor",
    "o reclamante sofreu acidente de trabalho típico",
    "a doença psiquiátrica guarda relação com o assédio alegado",
    "o autor fazia uso de medicamentos antes da admissão",
    "o exame admissional já apontava a doença",
    "a CAT foi emitida pela reclamada",
    "o laudo do assistente técnico merece reparos",
};

// Joins a random opening and subject and ends the result with "?". The empty opening leaves the
// bare subject, so its first letter is raised: "há dano estético e em que grau" becomes "Há dano
// estético e em que grau?".
QString question(QRandomGenerator& random) {
    const QString opening = QString::fromUtf8(openings[random.bounded(int(std::size(openings)))]);
    const QString subject = QString::fromUtf8(subjects[random.bounded(int(std::size(subjects)))]);
    return (opening.isEmpty() ? subject.left(1).toUpper() + subject.mid(1) : opening + " " + subject) +
           "?";
}

bool fill(store::Database& db, int cases) {
    // A fixed seed draws the same questions on every run, so timings on freshly filled files
    // compare across runs.
    QRandomGenerator random(20260314);
    // 200 cases per transaction: the default 20,000 cases commit in 100 transactions rather than
    // one per case or one for all.
    constexpr int batch = 200;
    for (int first = 0; first < cases; first += batch) {
        const store::Status s = db.transaction([&]() -> store::Status {
            for (int i = first; i < std::min(cases, first + batch); ++i) {
                // Zero-padded to six digits, e.g. case 42 becomes "Reclamante 000042".
                const QString key = QStringLiteral("Reclamante %1").arg(i, 6, 10, QChar('0'));
                // A failure returns that status from the lambda, so the batch's transaction gets
                // it and fill stops after printing its message.
                if (store::Status made = store::createCase(db, key); !made)
                    return made;
                for (const store::Party party : {store::Party::Claimant, store::Party::Defendant}) {
                    std::vector<store::Question> questions;
                    // 10 claimant plus 15 defendant questions make the 25 per case.
                    const int n = party == store::Party::Defendant ? 15 : 10;
                    for (int q = 0; q < n; ++q)
                        questions.push_back({int(party), 0, 0, QString::number(q + 1),
                                             question(random),
                                             QStringLiteral("Resposta número %1 do caso.").arg(q)});
                    if (store::Status saved = store::saveQuestions(db, key, party, 0, questions);
                        !saved)
                        return saved;
                }
            }
            return store::success();
        });
        // The first failing batch ends the fill; batches committed before it stay in the file.
        if (!s) {
            std::fprintf(stderr, "%s\n", qPrintable(s.error().message));
            return false;
        }
        // `first` advances in steps of 200, so progress is printed after the batches that start at
        // 0, 2000, 4000 and so on.
        if (first % 2000 == 0)
            std::fprintf(stderr, "  %d casos…\n", first);
    }
    return true;
}

// Takes its argument by value and sorts the copy; for an even count it picks the upper middle: of
// the 36 timings it returns the 19th smallest.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

// Arguments: "--keep FOLDER" names where the file stays; any other argument is read as the case
// count, the last one winning; a non-number reads as 0 cases.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int cases = 20000;
    QString keep;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--keep" && i + 1 < args.size())
            keep = args[++i];
        else
            cases = args[i].toInt();
    }
    // Without --keep the file lives in a temporary folder removed when main returns, so each such
    // run fills anew.
    QTemporaryDir temporary;
    const QString folder = keep.isEmpty() ? temporary.path() : keep;
    QDir().mkpath(folder);
    // The file is named by its case count, so a kept folder holds one file per scale and later
    // runs with that count reuse it.
    const QString path = QDir(folder).filePath(QStringLiteral("quesitos-%1.mdb").arg(cases));
    // An existing file is opened as it is and not refilled; the fill time is printed only when the
    // file was just created.
    const bool exists = QFile::exists(path);
    auto opened = store::Database::open(path, password, app::caseSchema(),
                                        exists ? store::Database::OpenMode::Existing
                                               : store::Database::OpenMode::CreateNew);
    if (!opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error().message));
        return 1;
    }
    store::Database& db = **opened;
    if (!exists) {
        QElapsedTimer filling;
        filling.start();
        if (!fill(db, cases))
            return 1;
        std::printf("preenchimento: %d casos em %.1f s\n", cases, filling.elapsed() / 1000.0);
    }
    // Both counts assume the tables exist; they show the size of the question table and of its
    // word index after filling.
    std::printf("quesitos: %lld, palavras indexadas: %lld\n",
                static_cast<long long>(*db.count("Quesitos")),
                static_cast<long long>(*db.count("QuesitosPalavras")));

    // The first text is stored verbatim (opening plus subject); the others reword, shorten or
    // extend stored ones, and the vehicle question matches none.
    const QStringList lookups{
        "Queira o Sr. Perito informar se há nexo causal entre a doença e as atividades exercidas "
        "na reclamada?",
        "Existe nexo de causalidade entre a doença e o trabalho na reclamada?",
        "O reclamante está apto para exercer a mesma função?",
        "Pode o perito dizer se a reclamada fornecia EPI adequado?",
        "Há incapacidade laborativa?",
        "O autor fazia uso de medicamentos antes da admissão na empresa?",
        "Qual a cor do veículo que o autor dirigia no dia do acidente?",
        "A CAT foi emitida?",
        "Queira o Sr. Perito informar se o trabalho atuou como concausa?",
        "Houve afastamento pelo INSS?",
        "O posto de trabalho atende à NR 17?",
        "A lesão de coluna lombar decorre do trabalho?",
    };
    std::vector<double> times;
    // Three rounds over the 12 texts give 36 timings, so caching effects of the first round weigh
    // little in the median.
    for (int round = 0; round < 3; ++round)
        for (const QString& text : lookups) {
            QElapsedTimer t;
            t.start();
            // A failed lookup ends the bench with exit code 1 before any summary is printed.
            auto found = store::similarQuestions(db, text, 3, QString(), 2);
            times.push_back(double(t.nsecsElapsed()) / 1e6);
            if (!found)
                return 1;
            // Only the first round prints, with the best match's score, or 0.000 when nothing was
            // found, and the question's first 60 characters.
            if (round == 0)
                std::printf("  %.3f  %s\n", found->empty() ? 0.0 : found->front().score,
                            qPrintable(text.left(60)));
        }
    QElapsedTimer scan;
    scan.start();
    qint64 rows = 0;
    // The reference reads the question column of every stored row and only counts them; this is
    // the work the lookup must avoid.
    db.forEachRow(QStringLiteral("Quesitos"), {QStringLiteral("pergunta")},
                  [&](store::Row) { ++rows; });
    const double scanned = double(scan.nsecsElapsed()) / 1e6;
    const double lookup = median(times);
    std::printf("consulta (mediana de %zu): %.1f ms; a pior: %.1f ms\n", times.size(), lookup,
                *std::max_element(times.begin(), times.end()));
    // A ratio well below 1 shows the lookup does not read every question.
    std::printf("referência, leitura de todos os %lld quesitos: %.1f ms (razão %.2f)\n",
                static_cast<long long>(rows), scanned, lookup / scanned);
    // The pass mark is the median, not the worst lookup; the exit code follows it.
    std::printf("%s: uma consulta em até 100 ms\n", lookup <= 100 ? "OK" : "FALHOU");
    return lookup <= 100 ? 0 : 1;
}
