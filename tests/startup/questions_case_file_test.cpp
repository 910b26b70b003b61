// Questions in case files: "Quesitos" as an array, written only when the
// case has questions; refused rows leave the database byte for byte unchanged.
#include "support/command_runner.h"
#include "support/test_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::command;
using testing_support::CommandRun;
using testing_support::fileHash;
using testing_support::writeFile;

struct QuestionFileFixture : ::testing::Test {
    QTemporaryDir folder, files;
    QString db() const { return QDir(folder.path()).filePath("revadiru.mdb"); }
    void SetUp() override { ASSERT_EQ(command(folder.path(), {"init"}).code, 0); }
    CommandRun importJson(const QByteArray& json) {
        return command(folder.path(),
                       {"import-case", writeFile(files.path(), "caso.json", json)});
    }
    QJsonObject exported(const QString& name) {
        return QJsonDocument::fromJson(command(folder.path(), {"export-case", name}).out.toUtf8())
            .object();
    }
};

const QByteArray withQuestions = R"({"Trabalhadores": {"Nome": "Ana", "quesitosj": "Foram apresentados."},
  "Quesitos": [
    {"parte": 3, "rodada": 0, "numero": 1, "rotulo": "I", "pergunta": "Há nexo?", "resposta": "Não."},
    {"parte": 1, "rodada": 1, "numero": 1, "rotulo": "1", "pergunta": "Esclareça.", "resposta": ""},
    {"parte": 1, "rodada": 0, "numero": 2, "rotulo": "2", "pergunta": "Há dano?"},
    {"parte": 1, "rodada": 0, "numero": 1, "rotulo": "1", "pergunta": "Qual a doença?", "resposta": "Nenhuma."}
  ]})";

} // namespace

TEST_F(QuestionFileFixture, RoundTripOrdersByPartyRoundAndNumber) {
    const CommandRun r = importJson(withQuestions);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray questions = exported("Ana")["Quesitos"].toArray();
    ASSERT_EQ(questions.size(), 4);
    const QStringList order{"Qual a doença?", "Há dano?", "Esclareça.", "Há nexo?"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(questions[i]["pergunta"].toString(), order[i]) << i;
        EXPECT_FALSE(questions[i].toObject().contains("reclamante"));
    }
    EXPECT_TRUE(questions[0]["parte"].isDouble());
    EXPECT_EQ(questions[3]["rotulo"].toString(), "I");
    EXPECT_EQ(questions[3]["resposta"].toString(), "Não.");

    // Exported and imported again under another name: the same questions.
    QJsonObject again = exported("Ana");
    QJsonObject main = again["Trabalhadores"].toObject();
    main["Nome"] = "Bia";
    again["Trabalhadores"] = main;
    again.remove("Agenda");
    again.remove("cap8");
    again.remove("cap82");
    again.remove("cap83");
    ASSERT_EQ(importJson(QJsonDocument(again).toJson()).code, 0);
    EXPECT_EQ(exported("Bia")["Quesitos"], exported("Ana")["Quesitos"]);

    // A case without questions has no key at all.
    ASSERT_EQ(importJson(R"({"Trabalhadores": {"Nome": "Caio"}})").code, 0);
    EXPECT_FALSE(exported("Caio").contains("Quesitos"));
}

TEST_F(QuestionFileFixture, RefusalsWriteNothing) {
    const struct {
        const char* label;
        const char* questions;
        const char* err;
    } cases[] = {
        {"no parte", R"([{"rodada": 0, "numero": 1, "pergunta": "A?"}])", "\"parte\""},
        {"unknown parte", R"([{"parte": 4, "rodada": 0, "numero": 1}])", "parte 4 desconhecida"},
        {"repeated order",
         R"([{"parte": 2, "rodada": 0, "numero": 1}, {"parte": 2, "rodada": 0, "numero": 1}])",
         "repete parte, rodada, numero"},
        {"parte as text", R"([{"parte": "1", "rodada": 0, "numero": 1}])", "número inteiro"},
        {"question as number", R"([{"parte": 1, "rodada": 0, "numero": 1, "pergunta": 7}])",
         "um texto"},
        {"not an array", R"({"parte": 1})", "deveria ser uma lista"},
        {"an item not an object", R"([1])", "deveria ser um objeto"},
        {"the key column", R"([{"parte": 1, "rodada": 0, "numero": 1, "reclamante": "X"}])",
         "Coluna desconhecida"},
        {"unknown column", R"([{"parte": 1, "rodada": 0, "numero": 1, "nota": "x"}])",
         "Coluna desconhecida"},
        {"numero zero", R"([{"parte": 1, "rodada": 0, "numero": 0}])", "1 ou maior"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray before = fileHash(db());
        const CommandRun r = importJson(
            QByteArray(R"({"Trabalhadores": {"Nome": "Ana"}, "Quesitos": )") + c.questions + "}");
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1);
        EXPECT_EQ(fileHash(db()), before);
    }
}
