#include "utilities/help_texts.h"

#include <QDir>
#include <QStringList>

namespace utilities {

const std::vector<HelpButton>& helpButtons() {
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

QString backupAnswer(const QString& databaseFile) {
    const QString where =
        databaseFile.isEmpty()
            ? QStringLiteral("na pasta do programa ou na pasta em que ele foi encontrado ao "
                             "iniciar")
            : QStringLiteral("em %1").arg(QDir::toNativeSeparators(databaseFile));
    return QStringLiteral(
               "Todos os dados das perícias ficam guardados em um único arquivo, \"revadiru.mdb\", "
               "que neste computador está %1. Para fazer o back-up, feche o programa e copie "
               "esse arquivo para um pen drive, um disco externo ou outro computador. Faça isso "
               "com frequência, por exemplo ao fim de cada semana de trabalho, e guarde mais de "
               "uma cópia. O arquivo deve ser copiado com o programa fechado, para que a cópia "
               "fique completa. "
               "Para recuperar os dados, feche o programa e coloque a cópia no lugar do arquivo "
               "original. O arquivo é protegido por senha: a cópia abre com a mesma senha do "
               "arquivo original. "
               "As fotos e os documentos escolhidos nas perícias não ficam dentro desse arquivo, "
               "que guarda apenas o local de cada um; copie também as pastas onde eles estão.")
        .arg(where);
}

} // namespace

QString frequentQuestions(const QString& databaseFile) {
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
    for (const auto& pair : pairs)
        blocks << pair[0] + QStringLiteral("\n\n") + pair[1];
    return blocks.join(QStringLiteral("\n\n\n"));
}

} // namespace utilities
