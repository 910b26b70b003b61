#include "case_list_fixture.h"
#include "caselist/case_list_window.h"
#include "forms/qt_dialogs.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace caselist;
using testing_support::ScriptedDialogs;

namespace {
struct ListFixture {
    testing_support::TempDatabase t;
    ScriptedDialogs dialogs;
    QString openKey = "Débora";
    QStringList opened;
    int reloads = 0;
    std::unique_ptr<CaseListWindow> window;

    ListFixture() {
        fillCaseList(*t.db);
        CaseListHooks hooks;
        hooks.openCaseKey = [this] { return openKey; };
        hooks.openCase = [this](const QString& key) { opened << key; };
        hooks.reloadWithoutCase = [this] {
            ++reloads;
            openKey.clear();
        };
        window = std::make_unique<CaseListWindow>(t.db.get(), hooks);
    }
    QString count() const { return window->findChild<QLabel*>("numero")->text(); }
    QListWidget* list() const { return window->findChild<QListWidget*>("List1"); }
    void select(const QString& name) {
        const auto items = list()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list()->setCurrentItem(items.first());
    }
};
} // namespace

TEST(CaseListWindow, OpensWithEveryCaseSorted) {
    ListFixture f;
    EXPECT_EQ(f.window->windowTitle(), "LISTA DE PERÍCIAS");
    EXPECT_EQ(f.window->names(),
              QStringList({"Álvaro Dias", "bruna Costa", "Carlos Eduardo", "Débora", "Zé Nulo"}));
    EXPECT_EQ(f.count(), "5");
    EXPECT_EQ(f.list()->toolTip(), "TODAS AS PERÍCIAS");
    EXPECT_EQ(f.window->checkedFilter(), "f0");
}

TEST(CaseListWindow, TextFiltersAskAndExplain) {
    ListFixture f;
    f.dialogs.inputs = {QString("Paulo"), std::nullopt, QString("")};
    f.window->applyFilter("ff9");
    EXPECT_EQ(f.window->names(), QStringList{"Álvaro Dias"});
    EXPECT_EQ(f.count(), "1");
    EXPECT_EQ(f.window->filterLabel(), "PERÍCIAS POR ADVOGADO DO RECLAMANTE: Paulo");
    EXPECT_EQ(f.list()->toolTip(), f.window->filterLabel());
    EXPECT_EQ(f.window->checkedFilter(), "ff9");
    EXPECT_EQ(f.dialogs.shown.back().text, "Digite o nome do(a) advogado(a) do(a) reclamante.");
    EXPECT_EQ(f.dialogs.shown.back().title, "ADVOGADO(A)");

    f.window->applyFilter("f8"); // cancelled: an empty list, no message
    EXPECT_TRUE(f.window->names().isEmpty());
    EXPECT_EQ(f.count(), "0");
    EXPECT_TRUE(f.dialogs.messages().isEmpty());

    f.window->applyFilter("f6"); // empty answer
    EXPECT_EQ(f.dialogs.messages(), QStringList{"Você não digitou o nome da cidade."});
    EXPECT_EQ(f.window->checkedFilter(), "f6");
}

TEST(CaseListWindow, PeriodFilterChecksItsDates) {
    ListFixture f;
    f.window->show();
    f.window->applyFilter("f5");
    auto* from = f.window->findChild<QLineEdit*>("data1");
    auto* to = f.window->findChild<QLineEdit*>("data2");
    EXPECT_TRUE(from->isVisible());
    EXPECT_TRUE(f.window->names().isEmpty());
    from->setText("31/02/2024");
    to->setText("31/03/2024");
    f.window->applyPeriod();
    EXPECT_EQ(f.dialogs.messages(), QStringList{"Data inválida. Por favor, corrija este dado."});
    EXPECT_EQ(from->text(), "");
    from->setText("01/03/2024");
    f.window->applyPeriod();
    EXPECT_EQ(f.window->names(), QStringList({"bruna Costa", "Carlos Eduardo"}));
    EXPECT_EQ(f.window->filterLabel(), "PERÍCIAS POR PERÍODO: 01/03/2024 a 31/03/2024");
    f.window->applyFilter("E26");
    EXPECT_FALSE(from->isVisible());
    EXPECT_EQ(f.window->filterLabel(), "PERÍCIAS NO ESTADO DE SÃO PAULO");
}

TEST(CaseListWindow, SearchSelectsOrExplains) {
    ListFixture f;
    f.dialogs.inputs = {QString("Carlos Eduardo"), QString("carlos eduardo"), QString("")};
    f.window->search();
    ASSERT_TRUE(f.list()->currentItem());
    EXPECT_EQ(f.list()->currentItem()->text(), "Carlos Eduardo");
    f.window->search();
    f.window->search();
    ASSERT_EQ(f.dialogs.messages().size(), 2);
    EXPECT_TRUE(f.dialogs.messages()[0].startsWith("Reclamante não encontrado(a)."));
    EXPECT_EQ(f.dialogs.messages()[1], "Você não digitou o nome do(a) reclamante.");
}

TEST(CaseListWindow, OpensTheSelectedCase) {
    ListFixture f;
    f.window->openSelected(); // nothing selected: nothing happens
    EXPECT_TRUE(f.opened.isEmpty());
    f.select("bruna Costa");
    f.window->openSelected();
    EXPECT_EQ(f.opened, QStringList{"bruna Costa"});
}

TEST(CaseListWindow, DeletesAnotherCaseAndTheOpenOne) {
    ListFixture f;
    f.window->deleteSelected();
    EXPECT_EQ(f.dialogs.messages(),
              QStringList{"Primeiro selecione o(a) reclamante cuja perícia deseja excluir."});

    f.window->applyFilter("E26");
    f.select("Carlos Eduardo");
    f.dialogs.answers = {forms::Dialogs::Answer::No, forms::Dialogs::Answer::Yes};
    f.window->deleteSelected(); // "Não": kept
    EXPECT_EQ(f.dialogs.shown.back().text,
              "Tem certeza que deseja excluir a perícia do(a) trabalhador(a) Carlos Eduardo?");
    EXPECT_EQ(f.dialogs.shown.back().defaultButton, forms::Dialogs::Answer::No);
    EXPECT_EQ(*f.t.db->count("Trabalhadores"), 5);
    f.window->deleteSelected();
    for (const auto& table : store::caseTables)
        EXPECT_EQ(*f.t.db->count(table.name), 4) << table.name;
    EXPECT_EQ(f.reloads, 0);
    EXPECT_EQ(f.count(), "4"); // the whole list again, the mark left as it was
    EXPECT_EQ(f.window->checkedFilter(), "E26");

    // The open case, with one of its rows already missing.
    ASSERT_TRUE(f.t.db->remove("cap82", "Débora"));
    f.select("Débora");
    f.dialogs.answers = {forms::Dialogs::Answer::Yes};
    f.window->deleteSelected();
    EXPECT_EQ(f.reloads, 1);
    for (const auto& table : store::caseTables)
        EXPECT_EQ(*f.t.db->count(table.name), 3) << table.name;
    EXPECT_EQ(f.window->names(), QStringList({"Álvaro Dias", "bruna Costa", "Zé Nulo"}));
}

// The real question box, answered with Enter alone as a hurried user would.
TEST(CaseListWindow, EnterAloneNeverDeletesACase) {
    ListFixture f;
    forms::QtDialogs real;
    forms::Dialogs::setInstance(&real);
    f.window->show();
    f.select("Carlos Eduardo");
    QString asked;
    bool noIsDefault = false, pressed = false, forced = false;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (pressed) { // Enter did not close it: close it so the test ends
            forced = true;
            box->done(QMessageBox::No);
            return;
        }
        asked = box->text();
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(focused, Qt::Key_Return);
        pressed = true;
    });
    answer.start();
    f.window->deleteSelected();
    answer.stop();
    forms::Dialogs::setInstance(&f.dialogs);
    EXPECT_EQ(asked,
              "Tem certeza que deseja excluir a perícia do(a) trabalhador(a) Carlos Eduardo?");
    EXPECT_TRUE(noIsDefault);
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(forced);
    for (const auto& table : store::caseTables)
        EXPECT_EQ(*f.t.db->count(table.name), 5) << table.name;
}

TEST(CaseListWindow, EmptyListIsNotExported) {
    ListFixture f;
    f.window->applyFilter("E1");
    f.window->exportList();
    EXPECT_EQ(f.dialogs.messages(), QStringList{"Não há nenhum nome na lista."});
    EXPECT_TRUE(f.window->lastExport().isEmpty());
}
