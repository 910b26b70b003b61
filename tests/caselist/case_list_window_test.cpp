#include "case_list_fixture.h"
#include "caselist/case_list_window.h"
#include "forms/qt_dialogs.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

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
    QTreeView* list() const { return window->findChild<QTreeView*>("List1"); }
    void select(const QString& name) { ASSERT_TRUE(window->selectName(name)); }
    // The texts of one shown line: name, process number, court, exam date.
    QStringList line(int row) const {
        QStringList texts;
        for (int column = 0; column < list()->model()->columnCount(); ++column)
            texts << list()->model()->index(row, column).data().toString();
        return texts;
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
    EXPECT_EQ(f.window->selectedName(), "Carlos Eduardo");
    f.window->search();
    f.window->search();
    ASSERT_EQ(f.dialogs.messages().size(), 2);
    EXPECT_TRUE(f.dialogs.messages()[0].startsWith("Reclamante não encontrado(a)."));
    EXPECT_EQ(f.dialogs.messages()[1], "Você não digitou o nome do(a) reclamante.");
}

TEST(CaseListWindow, OpensTheSelectedCase) {
    ListFixture f;
    f.list()->clearSelection();
    f.window->openSelected(); // nothing selected: nothing happens
    EXPECT_TRUE(f.opened.isEmpty());
    f.select("bruna Costa");
    f.window->openSelected();
    EXPECT_EQ(f.opened, QStringList{"bruna Costa"});
}

TEST(CaseListWindow, DeletesAnotherCaseAndTheOpenOne) {
    ListFixture f;
    f.list()->clearSelection();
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

TEST(CaseListWindow, TheOpenCaseIsSelectedWhenTheListOpens) {
    ListFixture f; // "Débora" is open
    EXPECT_EQ(f.window->selectedName(), "Débora");
    EXPECT_EQ(f.list()->currentIndex().row(), 3);
    f.openKey.clear();
    CaseListHooks none;
    none.openCaseKey = [] { return QString(); };
    CaseListWindow fresh(f.t.db.get(), none);
    EXPECT_EQ(fresh.selectedName(), "");
}

TEST(CaseListWindow, ShowsProcessCourtAndExamDateInSortableColumns) {
    ListFixture f;
    ASSERT_EQ(f.list()->model()->columnCount(), 4);
    EXPECT_EQ(f.list()->model()->headerData(0, Qt::Horizontal).toString(), "Reclamante");
    EXPECT_EQ(f.list()->model()->headerData(3, Qt::Horizontal).toString(), "Data da perícia");
    EXPECT_EQ(f.line(1), QStringList({"bruna Costa", "0001234-56.2024.5.02.0001",
                                      "1ª Vara do Trabalho", "31/03/2024"}));
    EXPECT_EQ(f.line(4), QStringList({"Zé Nulo", "", "", ""}));

    struct Sorting {
        int column;
        Qt::SortOrder order;
        QStringList expected; // cases without the value come last either way
    };
    const Sorting sortings[] = {
        {3,
         Qt::AscendingOrder,
         {"Débora", "Carlos Eduardo", "bruna Costa", "Álvaro Dias", "Zé Nulo"}},
        {3,
         Qt::DescendingOrder,
         {"Álvaro Dias", "bruna Costa", "Carlos Eduardo", "Débora", "Zé Nulo"}},
        {2,
         Qt::AscendingOrder,
         {"bruna Costa", "Álvaro Dias", "Carlos Eduardo", "Débora", "Zé Nulo"}},
        {0,
         Qt::DescendingOrder,
         {"Zé Nulo", "Débora", "Carlos Eduardo", "bruna Costa", "Álvaro Dias"}},
        {0,
         Qt::AscendingOrder,
         {"Álvaro Dias", "bruna Costa", "Carlos Eduardo", "Débora", "Zé Nulo"}},
    };
    for (const Sorting& s : sortings) {
        SCOPED_TRACE(s.column);
        f.list()->sortByColumn(s.column, s.order);
        EXPECT_EQ(f.window->names(), s.expected);
    }
    // A filter keeps the chosen order.
    f.list()->sortByColumn(3, Qt::DescendingOrder);
    f.window->applyFilter("E26");
    EXPECT_EQ(f.window->names(), QStringList({"bruna Costa", "Carlos Eduardo"}));
}

namespace {
// Types into a widget key by key, as a user would (accented letters included).
void typeInto(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
} // namespace

TEST(CaseListWindow, SearchBoxFiltersAsTheUserTypesIgnoringCaseAndAccents) {
    ListFixture f;
    f.window->show();
    auto* box = f.window->findChild<QLineEdit*>("busca");
    ASSERT_TRUE(box);
    struct Typed {
        QString text;
        QStringList expected;
    };
    const Typed typed[] = {
        {"alvaro", {"Álvaro Dias"}},
        {"ÁLVARO D", {"Álvaro Dias"}},
        {"DEB", {"Débora"}},
        {"débora", {"Débora"}},
        {"ze n", {"Zé Nulo"}},
        {"é", {"Carlos Eduardo", "Débora", "Zé Nulo"}},
        {"BRUNA c", {"bruna Costa"}},
        {"xyz", {}},
        {"", {"Álvaro Dias", "bruna Costa", "Carlos Eduardo", "Débora", "Zé Nulo"}},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text.toStdString());
        box->clear();
        box->setFocus();
        typeInto(box, t.text);
        EXPECT_EQ(box->text(), t.text);
        EXPECT_EQ(f.window->names(), t.expected);
        EXPECT_EQ(f.count(), QString::number(t.expected.size()));
    }
    // The search narrows the filter in use; "PESQUISAR" looks among the names shown.
    typeInto(box, "car");
    f.window->applyFilter("E26");
    EXPECT_EQ(f.window->names(), QStringList{"Carlos Eduardo"});
    EXPECT_EQ(f.count(), "1");
    f.dialogs.inputs = {QString("bruna Costa"), QString("Carlos Eduardo")};
    f.window->search();
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].startsWith("Reclamante não encontrado(a)."));
    f.window->search();
    EXPECT_EQ(f.window->selectedName(), "Carlos Eduardo");
}
