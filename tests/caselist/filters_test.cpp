#include "case_list_fixture.h"
#include "caselist/filters.h"

#include <QFile>

#include <sqlcipher/sqlite3.h>

using namespace caselist;

TEST(CaseListFilters, EachKindOfFilter) {
    testing_support::TempDatabase t;
    fillCaseList(*t.db);
    const CaseLines lines = CaseLines(*allCases(*t.db));
    struct Case {
        const char* item;
        QString text;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"f0", {}, {"Álvaro Dias", "bruna Costa", "Carlos Eduardo", "Débora", "Zé Nulo"}},
        {"f1", {}, {"bruna Costa"}},
        {"f2", {}, {"Carlos Eduardo"}},
        {"ff2", {}, {"bruna Costa", "Débora"}},
        {"f3", {}, {"Álvaro Dias"}},
        // A surname inside a list of names matches; other letter case does not.
        {"f9", "Paulo Souza", {"bruna Costa"}},
        {"f9", "paulo souza", {}},
        {"ff9", "Paulo", {"Álvaro Dias"}},
        {"f4", "Marta", {"Álvaro Dias"}},
        {"ff4", "Marta", {"Carlos Eduardo"}},
        // Court and city must be the whole text.
        {"f8", "1ª Vara do Trabalho", {"bruna Costa"}},
        {"f6", "Santos", {"Álvaro Dias", "bruna Costa"}},
        {"f6", "santos", {}},
        {"E26", {}, {"bruna Costa", "Carlos Eduardo"}},
        {"E7", {}, {"Débora"}},
        {"E1", {}, {}},
        {"ff10", {}, {"bruna Costa"}},
        {"f10", {}, {"Álvaro Dias"}},
        {"ff11", {}, {"Carlos Eduardo"}},
        {"f11", {}, {"bruna Costa"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.text.toStdString());
        const Filter* filter = findFilter(c.item);
        ASSERT_TRUE(filter);
        auto names = filteredNames(*t.db, *filter, c.text);
        ASSERT_TRUE(names) << names.error().message.toStdString();
        EXPECT_EQ(*names, c.expected);
        // The list window's way: names through the filter's index, lines
        // from the whole list it read when shown.
        auto cases = filteredCases(*t.db, *filter, c.text, &lines);
        ASSERT_TRUE(cases);
        QStringList listed;
        for (const CaseEntry& e : *cases)
            listed << e.name;
        EXPECT_EQ(listed, c.expected);
    }
}

// A case stored after the list was read (another window of the same file)
// is still found by a filter, with its own line.
TEST(CaseListFilters, CaseAddedAfterTheListWasReadIsFiltered) {
    testing_support::TempDatabase t;
    fillCaseList(*t.db);
    const CaseLines lines = CaseLines(*allCases(*t.db));
    ASSERT_TRUE(store::createCase(*t.db, "Aurora Nova"));
    ASSERT_TRUE(t.db->update("Agenda", "Aurora Nova",
                             {{"estado", "SP"}, {"processo", "0009999-00.2025.5.02.0009"}}));
    auto cases = filteredCases(*t.db, *findFilter("E26"), {}, &lines);
    ASSERT_TRUE(cases);
    ASSERT_EQ(cases->size(), 3u);
    EXPECT_EQ((*cases)[0].name, "Aurora Nova");
    EXPECT_EQ((*cases)[0].process, "0009999-00.2025.5.02.0009");
    EXPECT_EQ((*cases)[1].name, "bruna Costa");
}

// A file holding the list's older, wider index gets the narrow ones in its
// place on opening; the lists read the same.
TEST(CaseListFilters, OlderListIndexIsReplacedOnOpening) {
    testing_support::TempDatabase t;
    fillCaseList(*t.db);
    t.db.reset();
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(t.path()).constData(), &raw), SQLITE_OK);
        const QByteArray key = testing_support::testPassword.toUtf8();
        sqlite3_key(raw, key.constData(), int(key.size()));
        EXPECT_EQ(
            sqlite3_exec(raw,
                         "DROP INDEX \"Agenda_estado\";"
                         "CREATE INDEX \"Agenda_lista\" ON Agenda (reclamante, estado, vara);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(raw);
    }
    t.db = t.reopen();
    QStringList indexes;
    ASSERT_TRUE(t.db->select("SELECT name FROM sqlite_master WHERE type = 'index'", {},
                             [&](const auto& row) { indexes << row[0].text(); }));
    EXPECT_FALSE(indexes.contains("Agenda_lista"));
    for (const auto& [name, columns] : caseListIndexes())
        EXPECT_TRUE(indexes.contains(name)) << name.toStdString();
    EXPECT_EQ(*filteredNames(*t.db, *findFilter("E26")),
              QStringList({"bruna Costa", "Carlos Eduardo"}));
}

TEST(CaseListFilters, PeriodIncludesBothEnds) {
    testing_support::TempDatabase t;
    fillCaseList(*t.db);
    auto march = namesInPeriod(*t.db, QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_TRUE(march);
    EXPECT_EQ(*march, QStringList({"bruna Costa", "Carlos Eduardo"}));
    EXPECT_EQ(*namesInPeriod(*t.db, QDate(2024, 4, 2), QDate(2024, 3, 1)), QStringList());
}

TEST(CaseListFilters, MenuHoldsEveryStateWithItsLabel) {
    int states = 0;
    for (const Filter& f : filters())
        states += f.stateItem;
    EXPECT_EQ(states, 27);
    EXPECT_EQ(findFilter("E26")->caption, "SP");
    EXPECT_EQ(findFilter("E26")->label, "PERÍCIAS NO ESTADO DE SÃO PAULO");
    EXPECT_EQ(findFilter("E7")->label, "PERÍCIAS NO DISTRITO FEDERAL");
    EXPECT_EQ(findFilter("E27")->label, "PERÍCIAS NO ESTADO DE TOCANTINS");
}

// Tests compare exactly: letter case, the whole court, a date that is a date.
TEST(CaseListFilters, ExactComparisonsOnFullRows) {
    testing_support::TempDatabase t;
    fillCaseList(*t.db);
    ASSERT_TRUE(store::createCase(*t.db, "Érica Prado"));
    ASSERT_TRUE(t.db->update("Agenda", "Érica Prado",
                             {{"estado", "sp"},
                              {"vara", " 1ª Vara do Trabalho"},
                              {"advogadoe", "Dra. Ângela Reis; Dr. Paulo Souza Júnior"},
                              {"advogadot", "Dr. PAULO SOUZA"},
                              {"realizada", 0},
                              {"data", "2024-03-1x"}}));
    ASSERT_TRUE(store::createCase(*t.db, "Ícaro sem agenda"));
    ASSERT_TRUE(t.db->remove("Agenda", "Ícaro sem agenda"));
    struct Case {
        const char* item;
        QString text;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"E26", {}, {"bruna Costa", "Carlos Eduardo"}},
        {"f8", "1ª Vara do Trabalho", {"bruna Costa"}},
        {"f9", "Paulo Souza", {"bruna Costa", "Érica Prado"}},
        {"ff9", "Paulo", {"Álvaro Dias"}},
        {"f9", "Ângela", {"Érica Prado"}},
        {"f1", {}, {"bruna Costa"}},
        {"f0",
         {},
         {"Álvaro Dias", "bruna Costa", "Carlos Eduardo", "Débora", "Érica Prado",
          "Ícaro sem agenda", "Zé Nulo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.text.toStdString());
        auto names = filteredNames(*t.db, *findFilter(c.item), c.text);
        ASSERT_TRUE(names);
        EXPECT_EQ(*names, c.expected);
    }
    EXPECT_EQ(*namesInPeriod(*t.db, QDate(2024, 3, 1), QDate(2024, 3, 31)),
              QStringList({"bruna Costa", "Carlos Eduardo"}));
}

// The list lines carry the scheduling data; a case without a scheduling row
// is listed with empty columns.
TEST(CaseListFilters, LinesCarryProcessCourtAndDate) {
    testing_support::TempDatabase t;
    fillCaseList(*t.db);
    ASSERT_TRUE(store::createCase(*t.db, "Ícaro sem agenda"));
    ASSERT_TRUE(t.db->remove("Agenda", "Ícaro sem agenda"));
    auto all = allCases(*t.db);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 6u);
    const CaseEntry& bruna = (*all)[1];
    EXPECT_EQ(bruna.name, "bruna Costa");
    EXPECT_EQ(bruna.process, "0001234-56.2024.5.02.0001");
    EXPECT_EQ(bruna.court, "1ª Vara do Trabalho");
    EXPECT_EQ(bruna.examDate, QDate(2024, 3, 31));
    EXPECT_EQ((*all)[4].name, "Ícaro sem agenda");
    EXPECT_TRUE((*all)[4].court.isEmpty());

    // Ordered by the lines of the whole list, or by the collator without them.
    const CaseLines lines(*all);
    auto spOnly = filteredCases(*t.db, *findFilter("E26"), {}, &lines);
    ASSERT_TRUE(spOnly);
    ASSERT_EQ(spOnly->size(), 2u);
    EXPECT_EQ((*spOnly)[1].name, "Carlos Eduardo");
    EXPECT_EQ((*spOnly)[1].examDate, QDate(2024, 3, 1));
}
