// Every examination module's columns, one table row per module: the command
// line's case files carry them all, and a file made before the module gains
// them on opening with its data kept.
#include "exam_fixture.h"

#include "app/case_schema.h"
#include "exams/elbows.h"
#include "exams/exam_conventions.h"
#include "exams/hearing_loss.h"
#include "exams/mental_disorders.h"
#include "exams/other_diseases.h"
#include "store/case_tables.h"
#include "support/command_runner.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <map>
#include <set>

using namespace exams_tests;

namespace {

// One stored value: its table, its column and what it holds.
struct Cell {
    QString table;
    QString column;
    store::Value value;
};

struct ModuleColumns {
    QString screen;                         // the module, as the registry names it
    std::map<QString, int> columnsPerTable; // how many of its columns each table holds
    // The older file: columns it lacks, and other modules' data it holds.
    std::vector<std::pair<QString, QString>> missing;
    std::vector<Cell> olderData;
    // Checks the module's fresh form in the upgraded file, then enters values.
    std::function<void(forms::Form&)> edit;
    std::vector<Cell> saved; // what the entered values store
};

void typeInspection(forms::Form& form, const QString& text) {
    EXPECT_EQ(form.text("Combo1"), "");
    form.setText("Combo1", "Digitação livre");
    form.setText("Text1(0)", text);
}

const std::vector<ModuleColumns>& modulesTable() {
    static const std::vector<ModuleColumns> rows{
        {"MAO",
         {{"cap8", 96}},
         {{"cap8", "inspecaomao"}},
         {{"cap8", "inspeombro", "Digitação livre"},
          {"cap8", "inspedigiombro", "Ombro direito elevado."}},
         [](forms::Form& f) {
             typeInspection(f, "Edema em dorso da mão direita.");
             f.choose("Option19"); // Phalen: Sim
         },
         {{"cap8", "inspecaodigitarmao", "Edema em dorso da mão direita."},
          {"cap8", "aplicar1", 1},
          {"cap8", "aplicar2", 2}}},
        {"OMBROS",
         {{"cap8", 92}},
         {{"cap8", "inspeombro"}},
         {{"cap8", "inspecaodigitarmao", "Edema em dorso da mão direita."}},
         [](forms::Form& f) {
             typeInspection(f, "Ombro direito elevado.");
             f.setText("Text2", "Outro teste.");
         },
         {{"cap8", "inspedigiombro", "Ombro direito elevado."},
          {"cap8", "maistesteombro", "Outro teste."}}},
        {"COLUNA",
         {{"cap8", 56}, {"cap82", 15}},
         {{"cap8", "inspecaocoluna"}, {"cap82", "maistestecoluna"}},
         {{"cap8", "inspeombro", "Digitação livre"},
          {"cap8", "inspedigiombro", "Ombro direito elevado."}},
         [](forms::Form& f) {
             typeInspection(f, "Hiperlordose lombar.");
             f.choose("Option17"); // lateral inclination: Sim
             f.setText("Text2", "Sem outros testes.");
         },
         {{"cap8", "inspecaodigitarcoluna", "Hiperlordose lombar."},
          {"cap8", "aplicar11", 2},
          {"cap82", "aplicar14", 1},
          {"cap82", "maistestecoluna", "Sem outros testes."}}},
        {"COLUNAC",
         {{"cap82", 50}},
         {{"cap82", "inspecolunac"}},
         {},
         [](forms::Form& f) {
             typeInspection(f, "Torcicolo à esquerda.");
             f.choose("Option19"); // Spurling: Sim
         },
         {{"cap82", "inspecolunacdigi", "Torcicolo à esquerda."},
          {"cap82", "aplicar17", 1},
          {"cap82", "aplicar18", 2}}},
        {"JOELHO",
         {{"cap82", 106}, {"cap83", 2}},
         {{"cap82", "inspecaojoelho"}, {"cap83", "fotojoelho26"}},
         {{"cap8", "inspeombro", "Digitação livre"},
          {"cap8", "inspedigiombro", "Ombro direito elevado."}},
         [](forms::Form& f) {
             EXPECT_EQ(f.chosen("Escolha[Inspecao]"), "");
             f.choose("Option10");
             f.setText("Text1(0)", "Edema no joelho esquerdo.");
             f.choose("Option35"); // Apley: Sim
             f.setText("campo(46)", "Agachamento");
         },
         {{"cap82", "inspecaojoelho", 2},
          {"cap82", "inspecaojoelhodigi", "Edema no joelho esquerdo."},
          {"cap82", "aplicar27", 1},
          {"cap82", "aplicar20", 2},
          {"cap83", "fotojoelho26", "Agachamento"}}},
        {"QUADRIL",
         {{"cap83", 110}},
         {{"cap83", "inspequadril"}},
         {},
         [](forms::Form& f) {
             typeInspection(f, "Cicatriz cirúrgica na face lateral da coxa direita");
             f.choose("Option15"); // Thomas: Sim
         },
         {{"cap83", "inspequadrildigi", "Cicatriz cirúrgica na face lateral da coxa direita"},
          {"cap83", "aplicar29", 1},
          {"cap83", "aplicar28", 2}}},
        {"MENTAIS",
         {{"cap82", 36}},
         {{"cap82", "mental"}},
         {{"cap82", "inspecoto", "Observa-se retrações"}}, // the elbows' stay
         [](forms::Form& f) {
             EXPECT_EQ(f.text("Text1(0)"), exams::mental_disorders::methodTemplate());
             f.setText("Combo1", "Não foram observadas anormalidades");
             f.setChecked("Check5", true);
         },
         {{"cap82", "mental", "Não foram observadas anormalidades"}, {"cap82", "cm5", 1}}},
        {"PAIR",
         {{"cap83", 63}},
         {{"cap83", "q1"}},
         {{"cap83", "inspequadril", "Observa-se varizes"}},
         [](forms::Form& f) {
             namespace hl = exams::hearing_loss;
             EXPECT_EQ(f.text(hl::list(1)), "");
             f.setText(hl::list(1), "Sim");
             f.setText(hl::list(2), "Sim");
             f.setText(hl::instruments, "Violino");
         },
         {{"cap83", "q1", "Sim"}, {"cap83", "quais", "Violino"}}},
        {"COTOVELOS",
         {{"cap82", 37}},
         {{"cap82", "lesaocoto"}},
         {{"cap8", "lesaoombro", "Sem lesões."}},
         [](forms::Form& f) {
             EXPECT_EQ(f.text("Text1(1)"), "");
             EXPECT_EQ(exams::applyState(f, exams::elbows::specialTests().at(0)), 2);
             f.setText("Text1(1)", "Cicatriz.");
             f.choose("Option15");
         },
         {{"cap82", "lesaocoto", "Cicatriz."},
          {"cap82", "aplicar16", 1},
          {"cap82", "aplicar15", 2}}},
        {"OUTRAS",
         {{"cap82", 3}},
         {{"cap82", "digitarmemo"}},
         {{"cap82", "lesaocoto", "Cicatriz."}},
         [](forms::Form& f) {
             EXPECT_TRUE(f.isChosen(exams::other_diseases::typing));
             f.setText(exams::other_diseases::typedText, "Psoríase.");
         },
         {{"cap82", "digitaroutras", 1}, {"cap82", "digitarmemo", "Psoríase."}}},
    };
    return rows;
}

// Checked before moduleOf() and examScreenOf() are used.
bool hasScreen(const ModuleColumns& m) {
    const exams::Module* module = exams::moduleNamed(m.screen);
    return module && module->examScreen;
}

const exams::Module& moduleOf(const ModuleColumns& m) {
    return *exams::moduleNamed(m.screen);
}

const exams::ExamScreen& examScreenOf(const ModuleColumns& m) {
    return *moduleOf(m).examScreen();
}

// Whether the module stores `column` in `table`.
bool storesIn(const ModuleColumns& m, const QString& table, const QString& column) {
    const exams::ExamScreen& exam = examScreenOf(m);
    return columnNames(*exam.screen).contains(column) &&
           exam.tableOf(column, moduleOf(m).table) == table;
}

// A value for every stored control that differs from its default, per
// table: apply states and codes 0, 1 and 2 in turn, texts of two lines with
// accents, the short measures as numbers.
std::map<QString, QJsonObject> sampleCase(const ModuleColumns& m) {
    const exams::ExamScreen& exam = examScreenOf(m);
    std::map<QString, QJsonObject> tables;
    int i = 0;
    for (const forms::Control& c : exam.screen->controls()) {
        if (c.column.isEmpty())
            continue;
        QJsonValue value;
        if (c.kind == forms::Kind::Check)
            value = 1;
        else if (c.kind == forms::Kind::Options)
            value = i % 3;
        else if (c.kind == forms::Kind::FixedList)
            value = c.items.at(i % c.items.size());
        else if (c.maxLength > 0 && c.maxLength < 20)
            value = QString::number(40 + i);
        else
            value = QStringLiteral("%1 — «ç» %2\nlinha 2").arg(c.column).arg(i);
        tables[exam.tableOf(c.column, moduleOf(m).table)][c.column] = value;
        ++i;
    }
    return tables;
}

void expectValue(const store::Row& row, const QString& column, const store::Value& want) {
    SCOPED_TRACE(column.toStdString());
    if (want.isNull())
        EXPECT_TRUE(row.value(column).isNull()) << row.value(column).text().toStdString();
    else if (want.kind() == store::Kind::Integer)
        EXPECT_EQ(row.value(column).integer(), want.integer());
    else
        EXPECT_EQ(row.value(column).text(), want.text());
}

// The columns missing from either side or holding other values, for a failure.
std::string differingColumns(const QJsonObject& got, const QJsonObject& sent) {
    QStringList keys = got.keys() + sent.keys();
    keys.removeDuplicates();
    QStringList differing;
    for (const QString& key : keys)
        if (got.value(key) != sent.value(key))
            differing << key;
    return "differing columns: " + differing.join(", ").toStdString();
}

store::Row rowOf(store::Database& db, const QString& table) {
    const auto row = db.seek(table, caseKey);
    EXPECT_TRUE(row.ok() && row->has_value()) << table.toStdString();
    return row.ok() && row->has_value() ? **row : store::Row();
}

} // namespace

// The table names every module that has a screen, each column once.
TEST(ExamColumns, TableCoversEveryModuleWithAScreen) {
    std::set<QString> inTable;
    for (const ModuleColumns& m : modulesTable()) {
        SCOPED_TRACE(m.screen.toStdString());
        ASSERT_TRUE(hasScreen(m));
        inTable.insert(m.screen);
        int counted = 0;
        for (const auto& [table, count] : m.columnsPerTable)
            counted += count;
        EXPECT_EQ(counted, int(columnNames(*examScreenOf(m).screen).size()));
    }
    for (const exams::Module& module : exams::modules()) {
        if (module.examScreen) {
            EXPECT_TRUE(inTable.count(module.screen)) << module.screen.toStdString();
        }
    }
}

// import-case and export-case carry every column of each module, in each of its tables.
TEST(ExamColumns, CaseFilesCarryEveryColumn) {
    for (const ModuleColumns& m : modulesTable()) {
        SCOPED_TRACE(m.screen.toStdString());
        ASSERT_TRUE(hasScreen(m));
        QTemporaryDir folder, files;
        ASSERT_EQ(testing_support::command(folder.path(), {"init"}).code, 0);
        const std::map<QString, QJsonObject> sent = sampleCase(m);
        QJsonObject json{{"Trabalhadores", QJsonObject{{"Nome", "Rita Lima"}}}};
        for (const auto& [table, columns] : sent)
            json[table] = columns;
        const QString path = files.path() + "/rita.json";
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QJsonDocument(json).toJson());
        }
        const auto imported = testing_support::command(folder.path(), {"import-case", path});
        ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
        const auto exported = testing_support::command(folder.path(), {"export-case", "Rita Lima"});
        ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
        const QJsonObject all = QJsonDocument::fromJson(exported.out.toUtf8()).object();

        std::map<QString, int> counts;
        for (const auto& [table, columns] : sent) {
            SCOPED_TRACE(table.toStdString());
            QJsonObject back = all[table].toObject();
            EXPECT_EQ(back.take("Nome"), QJsonValue("Rita Lima"));
            EXPECT_TRUE(back == columns) << differingColumns(back, columns);
            counts[table] = int(columns.size());
        }
        EXPECT_EQ(counts, m.columnsPerTable);
    }
}

// A file created before the module gains its columns, Null until the screen
// stores them, and keeps its data.
TEST(ExamColumns, OlderDatabaseGainsTheColumns) {
    for (const ModuleColumns& m : modulesTable()) {
        SCOPED_TRACE(m.screen.toStdString());
        ASSERT_TRUE(hasScreen(m));
        const store::Schema current = app::caseSchema();
        store::Schema older = store::baseSchema();
        for (const store::TableDef& table : current.tables()) {
            std::vector<store::ColumnDef> kept;
            for (const store::ColumnDef& c : table.columns)
                if (!storesIn(m, table.name, c.name))
                    kept.push_back(c);
            older.addColumns(table.name, kept);
        }
        for (const auto& [table, column] : m.missing)
            ASSERT_FALSE(older.table(table)->column(column)) << column.toStdString();
        for (const Cell& c : m.olderData)
            ASSERT_TRUE(older.table(c.table)->column(c.column)) << c.column.toStdString();

        QTemporaryDir dir;
        const QString path = dir.path() + "/revadiru.mdb";
        {
            auto db = store::Database::open(path, testing_support::testPassword, older,
                                            store::Database::OpenMode::CreateNew);
            ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
            ASSERT_TRUE(store::createCase(**db, caseKey).ok());
            ASSERT_TRUE((*db)->update("Trabalhadores", caseKey, {{"profissao", "Pedreiro"}}).ok());
            for (const Cell& c : m.olderData)
                ASSERT_TRUE((*db)->update(c.table, caseKey, {{c.column, c.value}}).ok())
                    << c.column.toStdString();
            for (const auto& [table, column] : m.missing)
                ASSERT_FALSE((*db)->update(table, caseKey, {{column, "x"}}).ok())
                    << column.toStdString();
        }
        auto db = store::Database::open(path, testing_support::testPassword, current);
        ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
        for (const auto& [table, column] : m.missing)
            ASSERT_TRUE((*db)->schema().table(table)->column(column)) << column.toStdString();
        for (const auto& [table, count] : m.columnsPerTable) {
            const store::Row row = rowOf(**db, table);
            EXPECT_EQ(row.value("Nome").text(), caseKey) << table.toStdString();
            for (const QString& column : columnNames(*examScreenOf(m).screen))
                if (storesIn(m, table, column))
                    expectValue(row, column, store::Value());
        }
        {
            exams::ExamForms forms{db->get(), [] { return caseKey; }};
            forms::Form* form = forms.formFor(moduleOf(m).check);
            ASSERT_TRUE(form);
            m.edit(*form);
            ASSERT_TRUE(forms.closeAll().ok());
        }
        for (const std::vector<Cell>* cells : {&m.saved, &m.olderData})
            for (const Cell& c : *cells)
                expectValue(rowOf(**db, c.table), c.column, c.value);
        expectValue(rowOf(**db, "Trabalhadores"), "profissao", "Pedreiro");
    }
}
