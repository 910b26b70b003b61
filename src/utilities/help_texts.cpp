/*
 * Holds the help window's texts: the main-window button captions with their descriptions, and the
 * frequent questions with their answers joined into one plain text. The back-up answer is built on
 * each call so that it can name where the open database file lies, in native separators. When the
 * path is unknown, it uses a general wording instead.
 */
#include "utilities/help_texts.h"

#include <QDir>
#include <QStringList>

namespace utilities {

const std::vector<HelpButton>& helpButtons() {
    // Built on the first call and kept for the rest of the program. The order of the entries is
    // the order the help page lists them, top to bottom.
    static const std::vector<HelpButton> buttons{
        {QStringLiteral("NOVA PERÍCIA"), QStringLiteral("Inicia uma nova perícia.")},
        {QStringLiteral("LISTA DE PERÍCIAS"),
         QStringLiteral("Mostra uma lista com todas as perícias já realizadas.")},
        {QStringLiteral("GERAR LAUDO"),
         QStringLiteral("Gera o laudo médico pericial do(a) reclamante no Word.")},
        {QStringLiteral("ROTEIRO"),
         QStringLiteral("Acessa um roteiro da perícia para ser preenchido manualmente durante o "
                        "ato pericial.")},
        {QStringLiteral("CONFIGURAÇÕES"),
         QStringLiteral("Abre a tela de configurações onde é possível escolher a fonte do laudo "
                        "médico pericial.")},
    };
    return buttons;
}

namespace {

// Builds the phrase that fills %1. An empty databaseFile gives the wording about the program's
// folder. Any other path gives "em" plus the path, so "C:/dados/x.mdb" is shown as
// "C:\dados\x.mdb" on Windows.
QString backupAnswer(const QString& databaseFile) {
    const QString where =
        databaseFile.isEmpty()
            ? QStringLiteral("na pasta do programa ou na pasta em que ele foi encontrado ao "
                             "iniciar")
            : QStringLiteral("em %1").arg(QDir::toNativeSeparators(databaseFile));
    // The backup, restore and recovery behaviour is written here as fixed wording, including the
    // "backups" folder, the 20 most recent copies and the menu entries. Only the location is
    // substituted, through %1.
    return QStringLiteral(
               "Todos os dados das perícias ficam guardados em um único arquivo, \"revadiru.mdb\", "
               "que neste computador está %1. O programa faz sozinho uma cópia de segurança a "
               "cada vez que é aberto, quando houve alterações desde a última cópia: as cópias "
               "ficam na pasta \"backups\", ao lado desse arquivo, com a data e a hora no nome, "
               "e são guardadas as 20 mais recentes. Para fazer uma cópia a qualquer momento, "
               "use \"Cópia de segurança…\" no menu Arquivo e grave-a em um pen drive, um disco "
               "externo ou outro computador. Faça isso com frequência, por exemplo ao fim de cada "
               "semana de trabalho, e guarde mais de uma cópia. Não copie o arquivo "
               "\"revadiru.mdb\" diretamente: uma cópia feita assim pode ficar incompleta e não "
               "abrir. "
               "Para voltar a uma cópia, use \"Restaurar cópia…\" no menu Arquivo: o programa "
               "confere se a cópia abre com a senha e contém perícias, guarda o arquivo atual na "
               "pasta \"backups\" e só então o substitui. As cópias são protegidas pela mesma "
               "senha do arquivo original. Se o arquivo estiver danificado, \"Recuperar dados…\" "
               "copia para um novo banco de dados todas as perícias que ainda podem ser lidas e "
               "informa as que não puderam. "
               "As fotos e os documentos escolhidos nas perícias não ficam dentro desse arquivo, "
               "que guarda apenas o local de cada um; copie também as pastas onde eles estão.")
        .arg(where);
}

} // namespace

QString frequentQuestions(const QString& databaseFile) {
    // Each entry is a question followed by its answer. Adding a pair here adds one more block to
    // the page and needs no other change.
    const QString pairs[][2] = {
        {QStringLiteral("Após inserir os dados da perícia, como faço para salvá-los?"),
         QStringLiteral("Todos os dados já são salvos automaticamente ao serem inseridos.")},
        {QStringLiteral("Posso iniciar uma nova perícia, preencher alguns dados e terminar de "
                        "preenchê-la mais tarde?"),
         QStringLiteral("Sim. Quando quiser continuar preenchendo uma perícia já existente, basta "
                        "clicar em \"LISTA DE PERÍCIAS\", selecionar o(a) reclamante na lista e "
                        "clicar em \"ABRIR\" ou então clicar duas vezes sobre o nome do(a) "
                        "reclamante na lista.")},
        {QStringLiteral("Como posso fazer back-up dos dados salvos no software para evitar perda "
                        "de informações em caso de problemas no computador?"),
         backupAnswer(databaseFile)},
    };
    QStringList blocks;
    // A question and its answer are joined by one empty line, and the blocks by two. For example,
    // the result reads Q1\n\nA1\n\n\nQ2\n\nA2, which matches the layout the header describes.
    for (const auto& pair : pairs)
        blocks << pair[0] + QStringLiteral("\n\n") + pair[1];
    return blocks.join(QStringLiteral("\n\n\n"));
}

} // namespace utilities
