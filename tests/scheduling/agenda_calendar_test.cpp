#include "scheduling/agenda_calendar.h"
#include "scheduling/practice_settings.h"
#include "store/case_tables.h"
#include "support/command_runner.h"
#include "support/temp_db.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace scheduling;

namespace {

const QDate from(2027, 3, 10);

const QString claimant = QStringLiteral("José d'Ávila, Jr.; \\ filho");
const QString renamed = QStringLiteral("José d'Ávila Júnior");
const QString lawyers = QStringLiteral(
    "Dra. Márcia Conceição Gonçalves, OAB/SP 123.456, Rua Voluntários da Pátria, 1.234, "
    "conjunto 56, Santana, São Paulo\nDr. Antônio Brandão Araújo; OAB/SP 654.321");

struct Stored {
    QString name;
    store::Row row;
};

const std::vector<Stored>& practice() {
    static const std::vector<Stored> rows{
        {claimant,
         {{"processo", "0001234-56.2027.5.15.0001"},
          {"vara", "2ª Vara do Trabalho"},
          {"cidade", "São José dos Campos"},
          {"estado", "SP"},
          {"reclamada1", "Metalúrgica Ação Ltda."},
          {"reclamada2", "Transportes Ñandú S.A."},
          {"data", from.addDays(3)},
          {"hora", QTime(14, 30)},
          {"local", "Rua São João, 45; sala 3\nBloco B"},
          {"advogadoe", lawyers},
          {"assistentet", "Dr. Luís Ênio"},
          {"datavistoria", from.addDays(5)},
          {"localvistoria", "Fábrica da Ação, galpão 2"},
          {"prazolaudo", from.addDays(33)}}},
        {"Ana Sem Data", {{"processo", "0002"}, {"hora", QTime(9, 0)}}},
        {"Bia Passada",
         {{"data", from.addDays(-2)}, {"hora", QTime(8, 0)}, {"prazolaudo", from.addDays(10)}}},
        {"Caio Entregue",
         {{"data", from.addDays(-20)},
          {"prazolaudo", from.addDays(5)},
          {"dataentrega", from.addDays(-1)}}},
        {"Dora Consultório",
         {{"data", from}, {"noconsultorio", 1}, {"processo", "0005"}, {"realizada", 1}}},
    };
    return rows;
}

struct Minutes {
    explicit Minutes(int m) { setExamMinutes(m); }
    ~Minutes() { setExamMinutes(defaultExamMinutes); }
};

// The file read back by Debian's iCalendar parser.
QJsonObject parsed(const QString& path) {
    QProcess python;
    python.start("/usr/bin/python3", {QStringLiteral(ZV_TEST_FIXTURES "/scheduling/ics_read.py"), path});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

const QJsonObject eventOf(const QJsonObject& calendar, const QString& summaryStart) {
    for (const QJsonValue& e : calendar["events"].toArray())
        if (e["summary"].toString().startsWith(summaryStart))
            return e.toObject();
    ADD_FAILURE() << "no event " << summaryStart.toStdString();
    return {};
}

struct Calendar {
    testing_support::TempDatabase t;
    QTemporaryDir out;
    Calendar() {
        for (const Stored& s : practice()) {
            EXPECT_TRUE(store::createCase(*t.db, s.name));
            EXPECT_TRUE(t.db->update("Agenda", s.name, s.row));
        }
        t.db.reset(); // the commands open the file themselves
    }
    QString write(const QString& name) {
        const QString path = out.filePath(name);
        const auto run = testing_support::command(
            t.folder(), {"agenda", "--ics", path, "--from", store::formatBrazilianDate(from)});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        return path;
    }
};

} // namespace

TEST(AgendaCalendar, ParserReadsEveryFieldBack) {
    Minutes minutes(90);
    Calendar c;
    const QJsonObject cal = parsed(c.write("agenda.ics"));
    EXPECT_EQ(cal["version"].toString(), "2.0");
    EXPECT_EQ(cal["timezones"].toArray(), QJsonArray{"America/Sao_Paulo"});
    // José's exam, inspection and deadline, Bia's deadline, Dora's exam today.
    ASSERT_EQ(cal["events"].toArray().size(), 5);

    const QJsonObject exam = eventOf(cal, "Perícia: José");
    EXPECT_EQ(exam["summary"].toString(),
              "Perícia: " + claimant + " (processo 0001234-56.2027.5.15.0001)");
    EXPECT_EQ(exam["location"].toString(), "Rua São João, 45; sala 3\nBloco B");
    EXPECT_EQ(exam["start"]["value"].toString(), "2027-03-13T14:30:00-03:00");
    EXPECT_EQ(exam["start"]["tzid"].toString(), "America/Sao_Paulo");
    EXPECT_EQ(exam["start"]["offset"].toDouble(), -3.0);
    EXPECT_EQ(exam["end"]["value"].toString(), "2027-03-13T16:00:00-03:00");
    EXPECT_EQ(exam["description"].toString(),
              "Processo: 0001234-56.2027.5.15.0001\n"
              "Vara: 2ª Vara do Trabalho\n"
              "Cidade: São José dos Campos - SP\n"
              "Reclamada(s): Metalúrgica Ação Ltda.; Transportes Ñandú S.A.\n"
              "Advogados da reclamada: " +
                  lawyers +
                  "\n"
                  "Assistentes técnicos do(a) reclamante: Dr. Luís Ênio");

    const QJsonObject inspection = eventOf(cal, "Vistoria: José");
    EXPECT_EQ(inspection["location"].toString(), "Fábrica da Ação, galpão 2");
    EXPECT_TRUE(inspection["start"]["allDay"].toBool()); // no time given
    EXPECT_EQ(inspection["start"]["value"].toString(), "2027-03-15");
    EXPECT_EQ(inspection["end"]["value"].toString(), "2027-03-16");

    const QJsonObject deadline = eventOf(cal, "Prazo do laudo: José");
    EXPECT_EQ(deadline["summary"].toString(), "Prazo do laudo: " + claimant);
    EXPECT_TRUE(deadline["start"]["allDay"].toBool());
    EXPECT_EQ(deadline["start"]["value"].toString(), "2027-04-12");

    EXPECT_EQ(eventOf(cal, "Prazo do laudo: Bia")["start"]["value"].toString(), "2027-03-20");
    const QJsonObject office = eventOf(cal, "Perícia: Dora");
    EXPECT_EQ(office["location"].toString(), "Consultório");
    EXPECT_TRUE(office["start"]["allDay"].toBool());

    QSet<QString> uids;
    for (const QJsonValue& e : cal["events"].toArray()) {
        EXPECT_TRUE(e["uid"].toString().endsWith("@zentravico"));
        uids << e["uid"].toString();
    }
    EXPECT_EQ(uids.size(), 5);
}

TEST(AgendaCalendar, LinesAreFoldedWithoutSplittingCharactersAndEndInCrLf) {
    Calendar c;
    QFile file(c.write("agenda.ics"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.endsWith("END:VCALENDAR\r\n"));
    const QList<QByteArray> lines = bytes.chopped(1).split('\n'); // each ends in \r
    int folded = 0;
    for (const QByteArray& withCr : lines) {
        ASSERT_TRUE(withCr.endsWith('\r')) << withCr.toStdString();
        const QByteArray line = withCr.chopped(1);
        EXPECT_LE(line.size(), 75) << line.toStdString();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(line);
        EXPECT_FALSE(utf8.hasError()) << "a character split: " << line.toStdString();
        EXPECT_FALSE(decoded.contains(QChar::ReplacementCharacter));
        folded += line.startsWith(' ');
    }
    EXPECT_GT(folded, 3); // the lawyers' long text at least
}

TEST(AgendaCalendar, UidsStayTheSameAfterARename) {
    Calendar c;
    const QJsonObject before = parsed(c.write("antes.ics"));
    const auto renaming = testing_support::command(c.t.folder(), {"rename", claimant, renamed});
    ASSERT_EQ(renaming.code, 0) << renaming.err.toStdString();
    const QJsonObject after = parsed(c.write("depois.ics"));
    for (const char* kind : {"Perícia: ", "Vistoria: ", "Prazo do laudo: "}) {
        SCOPED_TRACE(kind);
        const QJsonObject was = eventOf(before, kind + claimant);
        const QJsonObject is = eventOf(after, kind + renamed);
        EXPECT_EQ(is["uid"], was["uid"]);
        EXPECT_FALSE(is["uid"].toString().isEmpty());
    }
    // And the other cases keep theirs too.
    EXPECT_EQ(eventOf(after, "Prazo do laudo: Bia")["uid"],
              eventOf(before, "Prazo do laudo: Bia")["uid"]);
}

TEST(AgendaCalendar, TextValuesAreEscaped) {
    const std::pair<QString, QString> rows[] = {
        {"a,b", "a\\,b"},
        {"a;b", "a\\;b"},
        {"a\\b", "a\\\\b"},
        {"linha 1\nlinha 2", "linha 1\\nlinha 2"},
        {"linha 1\r\nlinha 2", "linha 1\\nlinha 2"},
        {"São Paulo: ação", "São Paulo: ação"},
    };
    for (const auto& [value, escaped] : rows)
        EXPECT_EQ(calendarText(value), escaped) << value.toStdString();
}

TEST(AgendaCalendar, CommandRefusesWhatItCannotDo) {
    Calendar c;
    EXPECT_EQ(testing_support::command(c.t.folder(), {"agenda"}).code, 1);
    const auto bad = testing_support::command(
        c.t.folder(), {"agenda", "--ics", c.out.filePath("x.ics"), "--from", "32/01/2027"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.err.trimmed(), "Data inválida em --from: 32/01/2027. Use dd/mm/aaaa.");
    const auto nowhere = testing_support::command(
        c.t.folder(), {"agenda", "--ics", c.out.filePath("sem/pasta/x.ics")});
    EXPECT_EQ(nowhere.code, 1);
    EXPECT_FALSE(nowhere.err.isEmpty());
}
