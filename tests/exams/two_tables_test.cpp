// A module whose columns are spread over two case tables (as the lumbar
// spine and the knees keep theirs): loaded as one row, saved back split.
#include "exam_fixture.h"

#include "app/case_schema.h"
#include "exams/exam_conventions.h"

using namespace forms;

namespace {

const exams::ExamScreen* twoTableScreen() {
    static const exams::ExamScreen s = [] {
        exams::ExamBuilder b("TESTE");
        b.part("PARTE", {b.freeText({"Combo1", "frase", {"Sem alterações"}, "Text1(0)", "livre"}),
                         memo("Text1(1)", "Descrição:").stores("outra")});
        b.storeIn("cap82", {"outra"});
        return std::move(b).finish();
    }();
    return &s;
}

} // namespace

TEST(TwoTables, LoadedAsOneRowSavedToEachTable) {
    const std::vector<exams::Module> modules{
        {2, "TESTE", "INSPEÇÃO - TESTE", "TESTE", "cap8", twoTableScreen, nullptr}};
    store::Schema schema = app::caseSchema();
    schema.addColumns("cap8", {{"frase"}, {"livre"}});
    schema.addColumns("cap82", {{"outra"}});
    QTemporaryDir dir;
    auto db = store::Database::open(dir.path() + "/revadiru.mdb", testing_support::testPassword,
                                    schema, store::Database::OpenMode::CreateNew);
    ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
    store::Database& d = **db;
    ASSERT_TRUE(
        d.insert("cap8", {{"Nome", "Rui"}, {"frase", "Digitação livre"}, {"livre", "a"}}).ok());
    ASSERT_TRUE(d.insert("cap82", {{"Nome", "Rui"}, {"outra", "b"}}).ok());

    exams::ExamForms forms{&d, [] { return QStringLiteral("Rui"); }, modules};
    Form* form = forms.formFor("TESTE");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->text("Combo1"), "Digitação livre");
    EXPECT_TRUE(form->isVisible("Text1(0)"));
    EXPECT_EQ(form->text("Text1(0)"), "a");
    EXPECT_EQ(form->text("Text1(1)"), "b");

    form->setText("Text1(0)", "novo a");
    form->setText("Text1(1)", "novo b");
    // The column of the other table would fail the write if sent to cap8.
    ASSERT_TRUE(forms.closeAll().ok());
    EXPECT_EQ((**d.seek("cap8", "Rui"))["livre"].text(), "novo a");
    EXPECT_EQ((**d.seek("cap82", "Rui"))["outra"].text(), "novo b");
    EXPECT_EQ(twoTableScreen()->tableOf("outra", "cap8"), "cap82");
    EXPECT_EQ(twoTableScreen()->tableOf("livre", "cap8"), "cap8");
}
