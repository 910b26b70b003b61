#include "exams/hearing_loss.h"

#include "exams/section_writer.h"

namespace exams::hearing_loss {

using namespace forms;

namespace {

// The labels of the interview in question order. Three of them read
// "Frequenta", "motores a diesel" and "hipotireoidismo", correctly spelled:
// only the answers are stored, so the wording is free to be right.
const QStringList& labels() {
    static const QStringList all{
        "Frequenta(va) academia de ginástica?",
        "Toca(va) instrumentos musicais? Se sim, quais?",
        "Pratica(va) aulas de canto?",
        "Canta(va) no coro da igreja?",
        "Utiliza(va) armas de fogo?",
        "Fez serviço militar?",
        "Pratica(va) tiro ao alvo?",
        "Ouve(ia) música com fone de ouvido?",
        "Frequenta(va) festas com frequência?",
        "Ouve(ia) som alto no carro?",
        "Participa(va) de shows?",
        "Trabalha(va) em oficina caseira (serra, furadeira, esmeril, lixadeira)?",
        "Corta(va) grama com cortador elétrico?",
        "Utiliza(va) motores em esportes (barcos, carros, motos, aeromodelos)?",
        "Dirige(ia) veículos equipados com motores a diesel?",
        "Tem dificuldade no reconhecimento da fala (com vozes ao telefone, com vozes graves, com "
        "vozes agudas, com ruídos ao fundo)?",
        "Refere zumbidos (unilateral (d), unilateral (e), bilaterais? E prejudicam a concentração "
        "durante o trabalho, o sono etc.?",
        "Refere algiacusia (referência feita a uma sensação de dor frente a presença de "
        "determinados tipos de ruído de alta intensidade)?",
        "Tem história pregressa de otalgias (com ou sem otorréias)?",
        "Refere vertigens (tonturas rotatórias)?",
        "Tem insônia?",
        "Sente irritabilidade?",
        "Refere cansaço?",
        "Tem dificuldade de concentração?",
        "Relata tremores nas mãos?",
        "Sente dificuldade de equilíbrio e na marcha?",
        "Refere desmaios?",
        "Refere enjoos?",
        "Refere vômitos?",
        "Refere perda do apetite?",
        "Refere gastrites e úlceras?",
        "Relata alterações no humor?",
        "Refere falta de atenção e de concentração?",
        "Refere redução da potência sexual?",
        "Se sente deprimido?",
        "Refere estar com estresse?",
        "Refere ter tido caxumba?",
        "Relata ter sofrido traumatismo cranioencefálico?",
        "Fez tratamentos prolongados com antibióticos?",
        "Relata que mãe não teve doenças na sua gravidez?",
        "Refere ter nascido prematuro(a) e/ou que o seu parto foi complicado?",
        "Faz(ia) tratamentos de rádio ou quimioterapia?",
        "Tem história familiar de surdez?",
        "Refere tabagismo?",
        "Relata ter hipertensão arterial sistêmica?",
        "Relata ter diabete?",
        "Relata ter hiperlipidemia (colesterol e triglicérides aumentados)?",
        "Relata ter hiper ou hipotireoidismo?",
        "Relata ter insuficiência renal?",
        "Refere possuir ou ter tido sífilis?",
        "Relata ser portador ou ter tido doenças autoimunes?",
        "1. Fez leitura orofacial?",
        "2. Pediu para repetir?",
        "3. Usou apoios auditivos (inclinou-se, aproximou-se, manteve a mão em concha etc.)?",
        "4. Teve dificuldades para entender e para responder durante a entrevista?",
        "5. Apresentou respostas prontas e, aparentemente, ensaiadas?",
        "6. Exibiu alterações na qualidade vocal ou de padrões articulatórios? ",
        "7. Suas informações foram consideradas consistentes?",
    };
    return all;
}

QString campo(int i) {
    return QStringLiteral("campo(%1)").arg(i);
}

// One question: its label beside a list holding "Sim" and "Não".
Control questionRow(int n) {
    return fixed(list(n), question(n), answers).chars(6).stores(column(n));
}

std::vector<Control> questionRows(int from, int to) {
    std::vector<Control> rows;
    for (int n = from; n <= to; ++n) {
        rows.push_back(questionRow(n));
        if (n == instrumentsQuestion)
            rows.push_back(text(instruments, QStringLiteral("Quais?"))
                               .max(255)
                               .inRow()
                               .hidden()
                               .stores("quais"));
    }
    return rows;
}

} // namespace

const QString& question(int n) {
    return labels().at(n - 1);
}

QString list(int n) {
    return QStringLiteral("Combo1(%1)").arg(n - 1);
}

QString column(int n) {
    return QStringLiteral("q%1").arg(n);
}

const std::vector<Photo>& photos() {
    static const std::vector<Photo> p{{campo(39), campo(37), "fotopair1", "localpair1"},
                                      {campo(38), campo(36), "fotopair2", "localpair2"}};
    return p;
}

const ExamScreen& examScreen() {
    static const ExamScreen s = [] {
        ExamBuilder b("PAIR");
        b.header({b.photos(photos())});
        b.part({}, questionRows(1, 18), QStringLiteral("Parte1"));
        b.part({}, questionRows(19, 38), QStringLiteral("Parte2"));
        std::vector<Control> third = questionRows(39, firstImpression - 1);
        third.push_back(label(QStringLiteral("Label[Impressoes]"), impressions));
        for (Control& c : questionRows(firstImpression, questionCount))
            third.push_back(std::move(c));
        b.part({}, std::move(third), QStringLiteral("Parte3"));
        b.rule([](Form& form) {
            form.on(list(instrumentsQuestion), [](Form& fm) {
                fm.setVisible(instruments, fm.text(list(instrumentsQuestion)) == answers.first());
            });
        });
        return std::move(b).finish();
    }();
    return s;
}

const Screen* screen() {
    return examScreen().screen.get();
}

void writeSection(const Form& form, int pass, ReportContext& context) {
    if (pass != 4)
        return;
    SectionWriter s(form, context);
    s.heading(QStringLiteral("PAIR (PERDA AUDITIVA INDUZIDA PELO RUÍDO)"));
    document::DocumentWriter& w = s.writer();
    for (int n = 1; n <= questionCount; ++n) {
        if (n == firstImpression)
            s.subheading(impressions);
        else if (n > 1) {
            w.typeParagraph();
            w.typeParagraph();
        }
        const QString answer = form.text(list(n));
        QString line = question(n) + QLatin1Char(' ') + answer + QLatin1Char('.');
        if (n == instrumentsQuestion && answer == answers.first())
            line += QLatin1Char(' ') + form.text(instruments) + QLatin1Char('.');
        w.typeText(line);
    }
    s.photos(photos());
}

} // namespace exams::hearing_loss
