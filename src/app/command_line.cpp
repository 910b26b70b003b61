/*
 * Runs the program's commands without a window. runCommand parses the arguments into an
 * Invocation: an optional database folder, one command word from the commands table, and the words
 * after it. A Runner then resolves the database folder and dispatches to one method per command.
 * Each method checks its own arguments, writes results to the output stream and each failure as
 * one line to the error stream, and returns 0 or 1; unusable arguments give 2. Before a command
 * that changes an existing database runs, run() takes the database lock and refuses when another
 * program holds it; the Runner keeps the lock until it is destroyed.
 */
#include "app/command_line.h"

#include "app/case_file.h"
#include "app/case_json.h"
#include "app/case_name.h"
#include "app/case_photo_embedding.h"
#include "app/case_record.h"
#include "app/case_review.h"
#include "app/case_schema.h"
#include "app/database_location.h"
#include "app/database_password.h"
#include "app/principal_screen.h"
#include "app/recovery_report.h"
#include "app/sorted_case_names.h"
#include "app/question_commands.h"
#include "document/court_pdf.h"
#include "document/docx_writer.h"
#include "document/office.h"
#include "document/work_folder.h"
#include "report/report_generation.h"
#include "report/stored_case_forms.h"
#include "report/stored_photos.h"
#include "scheduling/agenda_calendar.h"
#include "scheduling/letters.h"
#include "scheduling/panel_output.h"
#include "scheduling/scheduling_record.h"
#include "store/backup.h"
#include "store/case_tables.h"
#include "store/database_lock.h"
#include "store/new_database.h"
#include "store/recovery.h"
#include "store/report_font.h"
#include "utilities/free_texts.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>

namespace app {

namespace {

// Whether a command changes the database it runs on. One that does is refused
// while a desktop program holds the database (whose open screens would later
// write their own state over the change) and holds it itself while it runs.
enum class Changes { No, Yes, WithOptions };
// Pairs a command word with whether it writes. findCommand matches on name, and changesDatabase
// reads changes.
struct Command {
    const char* name;
    Changes changes;
};
// The only words parse accepts as a command. Each name appears once, so findCommand's first match
// is the only match.
const Command commands[] = {
    {"init", Changes::No}, // a new file, never over an existing one
    {"import-case", Changes::Yes},
    {"export-case", Changes::No},
    {"list", Changes::No},
    {"settings", Changes::WithOptions}, // without options it only shows them
    {"report", Changes::No},
    {"letter", Changes::No},
    {"backup", Changes::No},
    {"restore", Changes::Yes},
    {"recover", Changes::No}, // writes a new database elsewhere
    {"rename", Changes::Yes},
    {"embed-photos", Changes::Yes},
    {"review", Changes::No},
    {"split-questions", Changes::No}, // reads a petition, not the database
    {"similar-questions", Changes::No},
    {"clarifications", Changes::No},
    {"panel", Changes::No},
    {"agenda", Changes::Yes}, // keeps the events' identifiers (no whole-file check: it only adds them)
};

// Exact, case-sensitive comparison. Returns nullptr for a word that is not a command; parse treats
// such a word before the command as an error and changesDatabase treats it as read-only.
const Command* findCommand(const QString& name) {
    for (const Command& c : commands)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// Printed by runCommand when the arguments are unusable, and by fail(usage). fail recognises it by
// content and keeps its line breaks.
const char* usage =
    "Uso: zentravico [--db-folder PASTA] COMANDO\n"
    "  init                           cria um banco de dados vazio\n"
    "  import-case ARQUIVO.json       cria uma perícia a partir de um arquivo JSON\n"
    "  export-case NOME               mostra a perícia em JSON\n"
    "  list                           lista os nomes das perícias\n"
    "  rename NOME NOVO_NOME          muda o nome do(a) reclamante de uma perícia\n"
    "  embed-photos NOME              guarda no banco de dados as fotos da perícia\n"
    "  settings [--font NOME --size N]  mostra ou grava a fonte do laudo\n"
    "  report NOME --output ARQUIVO.docx  gera o laudo da perícia\n"
    "  report NOME --output ARQUIVO.pdf [--max-size MB]  gera o PDF para o processo "
    "eletrônico\n"
    "  letter NOME N --output ARQUIVO.docx [--data dd/mm/aaaa] [--rg RG --cpf CPF]\n"
    "                                 gera a carta N (1 a 10 como na aba CARTAS, 0 a\n"
    "                                 notificação de vistoria)\n"
    "  review NOME                    lista o que falta revisar no laudo (capítulo ou exame,\n"
    "                                 item, o que falta; separados por tabulação)\n"
    "  backup DESTINO                 grava uma cópia de segurança do banco de dados\n"
    "  restore ARQUIVO                substitui o banco de dados por uma cópia\n"
    "  recover DESTINO                copia as perícias legíveis para um novo banco\n"
    "  split-questions ARQUIVO        separa os quesitos de uma petição (.txt, .pdf,\n"
    "                                 .docx, .doc, .rtf, .odt) e os mostra em JSON\n"
    "  similar-questions TEXTO [--limit N]  quesitos parecidos de outras perícias, em JSON\n"
    "  clarifications NOME RODADA --output ARQUIVO.docx|ARQUIVO.pdf\n"
    "                                 gera os esclarecimentos de uma rodada de quesitos\n"
    "                                 complementares\n"
    "  panel [--today dd/mm/aaaa]     mostra o painel: próximas perícias, laudos a entregar\n"
    "                                 e honorários a receber\n"
    "  agenda --ics ARQUIVO.ics [--from dd/mm/aaaa]  grava a agenda para calendário\n"
    "Sem comando, abre o programa.";

// dbFolder is empty without --db-folder, and command is empty when no argument named one. rest
// keeps the remaining arguments in order, minus every --db-folder pair.
struct Invocation {
    QString dbFolder;
    QString command;
    QStringList rest;
};

// --db-folder is taken wherever it appears, even after the command, and a later one overrides an
// earlier one. Only the first command word becomes the command; a later command word goes into
// rest like any argument. Any other word before the command, or a trailing --db-folder with no
// value, fails the parse. For example, list --db-folder D gives folder D, command list and an
// empty rest. No arguments at all give an Invocation with an empty command, which runCommand
// rejects.
std::optional<Invocation> parse(const QStringList& arguments) {
    Invocation inv;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == "--db-folder") {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            inv.dbFolder = arguments[++i];
        } else if (inv.command.isEmpty() && findCommand(a)) {
            inv.command = a;
        } else if (!inv.command.isEmpty()) {
            inv.rest << a;
        } else {
            return std::nullopt;
        }
    }
    return inv;
}

// Every screen of a stored case, loaded as it is first read (the report and
// the review with no window open).
std::unique_ptr<report::StoredCaseForms> storedCaseForms(store::Database& db, const QString& key) {
    // Shared so every copy of the lambda uses one record. It is loaded on the first call and
    // reused afterwards. The lambda also captures db by reference, so the returned forms must not
    // outlive db.
    auto agenda = std::make_shared<scheduling::SchedulingRecord>();
    return std::make_unique<report::StoredCaseForms>(
        db, key,
        report::StoredCaseForms::Screens{
            principalScreen(),
            [](store::Database& d, forms::Form& f, const QString& k) { loadMainRecord(d, f, k); },
            [agenda, &db, key]() -> const forms::Form& {
                if (!agenda->isLoaded()) // read, never shown: no suggestion lists
                    agenda->load(&db, key, scheduling::SchedulingRecord::Lists::Skip);
                return agenda->form();
            },
            [](store::Database& d, const QString& k, const QString& name) {
                // Read again on each call. Any name other than "ATIVIDADES" gets the complaints
                // text.
                const utilities::FreeTexts texts = utilities::loadFreeTexts(d, k);
                return name == "ATIVIDADES" ? texts.activities : texts.complaints;
            }});
}

// One Runner per invocation. It holds references to the Invocation and both streams, which must
// outlive it.
class Runner {
public:
    // Folder order: the explicit --db-folder, then the folder of an existing database found from
    // the search roots, then the first-start folder, then the program folder. init skips the
    // search for an existing database, so it does not pick the folder where one already exists.
    Runner(const Invocation& inv, const QString& programFolder, QTextStream& out, QTextStream& err)
        : inv_(inv)
        , programFolder_(programFolder)
        , out_(out)
        , err_(err) {
        folder_ = inv.dbFolder;
        const SearchRoots roots = SearchRoots::forThisMachine(programFolder);
        if (folder_.isEmpty() && inv.command != "init")
            folder_ = locateDatabaseFolder(roots);
        if (folder_.isEmpty())
            folder_ = firstStartFolder(roots);
        if (folder_.isEmpty())
            folder_ = programFolder;
    }

    // The order of steps matters. init returns before any lock is taken. The lock comes before
    // restore so the replacement runs under it. restore, recover and split-questions run before
    // the shared database is opened, because each opens its own file or none.
    int run() {
        if (inv_.command == "init")
            return init();
        // A missing database file takes no lock; the open that follows reports the missing file
        // instead.
        if (changesDatabase() && QFileInfo(path()).isFile()) {
            store::DatabaseLock::Attempt lock = store::DatabaseLock::acquire(path());
            if (lock.heldBy)
                return fail(store::DatabaseLock::writeRefusedMessage(*lock.heldBy));
            // Without a usable lock file the file's own protection still answers.
            lock_ = std::move(lock.lock);
        }
        if (inv_.command == "restore")
            return restore();
        if (inv_.command == "recover")
            return recover();
        if (inv_.command == "split-questions") // reads a file, not the database
            return splitQuestionsCommand(inv_.rest, out_, err_);
        // Commands that write check the file first: a damaged one opens read-only.
        auto db = openDatabase(store::Database::OpenMode::Existing,
                               changesDatabase() && inv_.command != "agenda"
                                   ? store::Database::Check::Quick
                                   : store::Database::Check::None);
        // openDatabase has already printed the error.
        if (!db)
            return 1;
        if (inv_.command == "backup")
            return backup(**db);
        if (inv_.command == "import-case")
            return importCase(**db);
        if (inv_.command == "export-case")
            return exportCase(**db);
        if (inv_.command == "list")
            return list(**db);
        if (inv_.command == "rename")
            return rename(**db);
        if (inv_.command == "report")
            return report(**db);
        if (inv_.command == "letter")
            return letter(**db);
        if (inv_.command == "embed-photos")
            return embedPhotos(**db);
        if (inv_.command == "review")
            return review(**db);
        if (inv_.command == "similar-questions")
            return similarQuestionsCommand(**db, inv_.rest, out_, err_);
        if (inv_.command == "clarifications")
            return clarificationsCommand(**db, inv_.rest, out_, err_);
        if (inv_.command == "panel")
            return panel(**db);
        if (inv_.command == "agenda")
            return agenda(**db);
        // The fallback. parse accepts only table words, and every other word is handled above, so
        // only settings reaches here.
        return settings(**db);
    }

private:
    // The database file inside the resolved folder.
    QString path() const { return QDir(folder_).filePath(databaseFileName); }

    // settings counts as writing whenever it has arguments, even invalid ones, so "settings" alone
    // takes no lock but "settings --font X --size 12" does. An unknown command counts as
    // read-only.
    bool changesDatabase() const {
        const Command* c = findCommand(inv_.command);
        return c && (c->changes == Changes::Yes ||
                     (c->changes == Changes::WithOptions && !inv_.rest.isEmpty()));
    }

    // One line per message, so a script reads one line per failure; only the
    // usage text keeps its lines.
    int fail(const QString& message) {
        // A message that equals the usage text keeps its line breaks; every other message is
        // flattened to one line.
        err_ << (message == QString::fromUtf8(usage) ? message : oneLine(message)) << Qt::endl;
        return 1;
    }
    static QString oneLine(QString message) {
        // Line feeds become blanks; the texts' own blanks stay as they are.
        return message.replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
    }

    // Returns nullopt only after printing the error, so callers return 1 without printing again.
    std::optional<std::unique_ptr<store::Database>>
    openDatabase(store::Database::OpenMode mode,
                 store::Database::Check check = store::Database::Check::None) {
        auto db = store::Database::open(path(), databasePassword(), caseSchema(), mode, check);
        if (!db) {
            fail(db.error().message);
            return std::nullopt;
        }
        return std::move(*db);
    }

    // Takes no arguments. The folder is made before the file, and either failure is printed and
    // gives exit 1.
    int init() {
        if (!inv_.rest.isEmpty())
            return fail(usage);
        if (!makeDatabaseFolder(folder_))
            return fail(folderNotMadeMessage(folder_));
        if (auto db = store::createDatabase(path(), databasePassword(), caseSchema()); !db)
            return fail(db.error().message);
        out_ << "Banco de dados criado: " << QDir(folder_).absoluteFilePath(databaseFileName)
             << Qt::endl;
        return 0;
    }

    // Both the main rows and the child rows are converted before createCase is called, so a file
    // that fails either conversion writes nothing. The case key is the main table's Nome value.
    int importCase(store::Database& db) {
        if (inv_.rest.size() != 1)
            return fail(usage);
        const auto object = readCaseFile(inv_.rest.first());
        if (!object)
            return fail(object.error().message);
        auto rows = caseFromJson(*object, db.schema());
        if (!rows)
            return fail(rows.error().message);
        auto children = caseChildrenFromJson(*object, db.schema());
        if (!children)
            return fail(children.error().message);
        const QString key = rows->value(store::mainTable).value("Nome").text();
        // Read before the case is created, so the new name is not compared with itself. If reading
        // fails, the import still goes on, just without a lookalike warning.
        const auto existing = store::caseNames(db);
        if (store::Status s = store::createCase(db, key, *rows, *children); !s)
            return fail(s.error().message);
        // The warning goes to the error stream while the exit code stays 0.
        if (const auto similar = existing ? lookalikeCaseName(key, *existing) : std::nullopt)
            err_ << lookalikeWarning(*similar) << Qt::endl;
        out_ << "Perícia importada: " << key << Qt::endl;
        return 0;
    }

    // Prints the case as indented UTF-8 JSON on the output stream.
    int exportCase(store::Database& db) {
        if (inv_.rest.size() != 1)
            return fail(usage);
        auto json = caseToJson(db, inv_.rest.first());
        if (!json)
            return fail(json.error().message);
        out_ << QString::fromUtf8(QJsonDocument(*json).toJson(QJsonDocument::Indented));
        return 0;
    }

    // One name per line. '\n' does not flush the stream, so it is flushed once at the end.
    int list(store::Database& db) {
        if (!inv_.rest.isEmpty())
            return fail(usage);
        auto names = sortedCaseNames(db);
        if (!names)
            return fail(names.error().message);
        for (const QString& name : *names)
            out_ << name << '\n';
        out_.flush();
        return 0;
    }

    // The same rules as "Renomear perícia…": the new name trimmed, refused
    // when empty or held by another case; the five rows move together.
    int rename(store::Database& db) {
        if (inv_.rest.size() != 2)
            return fail(usage);
        // Only the new name is cleaned; the old name is used exactly as given.
        const auto to = cleanCaseName(inv_.rest[1]);
        if (!to)
            return fail(to.error().message);
        // Renaming to the same name succeeds without touching the database.
        if (*to == inv_.rest[0])
            return 0;
        if (store::Status s = store::renameCase(db, inv_.rest[0], *to); !s)
            return fail(s.error().message);
        return 0;
    }

    // "Incorporar fotos ao caso" without a window: every photo the case's
    // rows name goes into the database; what cannot be read is told.
    int embedPhotos(store::Database& db) {
        // Report lines go to the output stream and missing photos go to the error stream as
        // warnings. The exit code stays 0 even when photos are missing.
        if (inv_.rest.size() != 1)
            return fail(usage);
        auto embedded = embedCasePhotos(db, inv_.rest.first());
        if (!embedded)
            return fail(embedded.error().message);
        for (const QString& line : embeddingReport(*embedded))
            out_ << line << Qt::endl;
        for (const document::MissingPhoto& photo : embedded->missing) {
            QString line = oneLine(notEmbeddedLine(photo));
            // Lowercases the first letter so the sentence reads on after the prefix.
            line[0] = line[0].toLower(); // after "Aviso: "
            err_ << "Aviso: " << line << Qt::endl;
        }
        return 0;
    }

    // Without arguments, prints "name size" of the stored font. With arguments, it needs exactly
    // one --font pair and one --size pair in either order. For example, "--size 12 --font Arial"
    // saves, while "--font A --font B" has four words but no valid size and is refused.
    int settings(store::Database& db) {
        if (inv_.rest.isEmpty()) {
            const store::ReportFont font = store::readReportFont(db);
            out_ << font.name << ' ' << font.size << Qt::endl;
            return 0;
        }
        store::ReportFont font;
        bool haveFont = false, haveSize = false;
        // Steps two words at a time. Unknown option names are skipped here but leave a flag unset,
        // so the check below refuses them.
        for (int i = 0; i + 1 < inv_.rest.size(); i += 2) {
            if (inv_.rest[i] == "--font") {
                font.name = inv_.rest[i + 1];
                // A blank or whitespace-only font name counts as missing.
                haveFont = !font.name.trimmed().isEmpty();
            } else if (inv_.rest[i] == "--size") {
                bool ok = false;
                font.size = inv_.rest[i + 1].toInt(&ok);
                // A size that is not a number, or outside 1 to 1638, counts as missing.
                haveSize = ok && font.size >= 1 && font.size <= 1638;
            }
        }
        if (inv_.rest.size() != 4 || !haveFont || !haveSize)
            return fail(QStringLiteral("Informe a fonte e o tamanho: settings --font NOME --size N "
                                       "(N entre 1 e 1638)."));
        if (store::Status s = store::saveReportFont(db, font); !s)
            return fail(s.error().message);
        return 0;
    }

    // `review NAME`: what "REVISAR" lists for the case, one tab-separated
    // line each (chapter or module, item, what is missing); nothing when
    // the case is complete.
    int review(store::Database& db) {
        if (inv_.rest.size() != 1)
            return fail(usage);
        const QString key = inv_.rest[0];
        auto row = db.seek(store::mainTable, key);
        if (!row)
            return fail(row.error().message);
        if (!row->has_value())
            return fail(QStringLiteral("A perícia de %1 não foi encontrada.").arg(key));
        const auto stored = storedCaseForms(db, key);
        out_ << reviewTable(reviewCase(*stored));
        // Photo rows whose picture is neither stored nor at its path.
        const auto photos = report::storedPhotoSource(&db, key);
        // No office program is passed, because review writes no document. sources.photos points
        // into photos, which stays alive for the rest of the method.
        report::ReportSources sources{*stored, report::reportFontOf(&db), programFolder_, {}};
        sources.photos = photos.get();
        for (const document::MissingPhoto& photo : report::missingPhotos(sources))
            out_ << QStringLiteral("Fotos não encontradas\t%1\tnão encontrada em %2: ficará fora "
                                   "do laudo\n")
                        .arg(photo.title, QDir::toNativeSeparators(photo.path));
        out_.flush();
        return 0;
    }

    // The report of a case, exactly as "GERAR LAUDO" writes it with no
    // window open: every screen loaded from the stored case.
    // An output ending in .pdf gets the e-filing PDF of the report instead,
    // made to fit `--max-size` megabytes (the setting's limit by default).
    int report(store::Database& db) {
        QHash<QString, QString> options;
        for (int i = 1; i < inv_.rest.size(); i += 2) {
            const QString& name = inv_.rest[i];
            if (i + 1 >= inv_.rest.size() || options.contains(name) ||
                !QStringList{"--output", "--max-size"}.contains(name))
                return fail(usage);
            options.insert(name, inv_.rest[i + 1]);
        }
        // Checked after the loop because an empty rest never enters it.
        if (inv_.rest.isEmpty() || !options.contains("--output"))
            return fail(usage);
        const QString key = inv_.rest[0];
        // Made absolute here, so a relative path resolves against the current directory.
        const QString output = QFileInfo(options.value("--output")).absoluteFilePath();
        // The suffix decides the output format, without regard to case.
        const bool pdf = QFileInfo(output).suffix().compare("pdf", Qt::CaseInsensitive) == 0;
        double limit = document::courtPdfLimitMegabytes();
        if (options.contains("--max-size")) {
            if (!pdf)
                return fail(QStringLiteral("A opção --max-size vale só para o laudo em PDF "
                                           "(--output ARQUIVO.pdf)."));
            bool ok = false;
            // A comma is accepted as the decimal separator; zero or negative values are refused.
            limit = QString(options.value("--max-size")).replace(',', '.').toDouble(&ok);
            if (!ok || limit <= 0)
                return fail(QStringLiteral("Tamanho máximo inválido: %1. Informe os megabytes, "
                                           "por exemplo --max-size 10 ou --max-size 1,5.")
                                .arg(options.value("--max-size")));
        }
        auto row = db.seek(store::mainTable, key);
        if (!row)
            return fail(row.error().message);
        if (!row->has_value())
            return fail(QStringLiteral("A perícia de %1 não foi encontrada.").arg(key));

        const auto stored = storedCaseForms(db, key);
        report::StoredCaseForms& forms = *stored;
        const auto photos = report::storedPhotoSource(&db, key);
        report::ReportSources sources{forms, report::reportFontOf(&db), programFolder_,
                                      document::office::program()};
        sources.photos = photos.get();
        report::NoProgress progress;
        // A PDF is made by first writing the report as a docx into a temporary work folder and
        // then converting it. A docx output is written straight to its path, so the work folder is
        // checked only for PDF.
        document::WorkFolder work;
        if (pdf && !work.isValid())
            return fail(QStringLiteral("Não foi possível criar uma pasta de trabalho para o PDF."));
        const QString docx = pdf ? work.path() + "/laudo.docx" : output;
        const report::GeneratedReport written = report::generateReportFile(docx, sources, progress);
        if (!written.saved)
            return fail(written.saved.message());
        // Import problems are reported but do not stop the command.
        for (const report::ImportProblem& problem : written.imports)
            err_ << oneLine(problem.message) << Qt::endl;
        // Scripts go on (exit 0), but a photo is never left out without a word.
        for (const document::MissingPhoto& photo : written.missingPhotos)
            err_ << oneLine(document::missingPhotoWarning(photo)) << Qt::endl;
        if (!pdf) {
            out_ << "Laudo gravado: " << QDir::toNativeSeparators(output) << Qt::endl;
            return 0;
        }
        // The limit in megabytes is converted to bytes.
        const document::CourtPdf made = document::saveCourtPdf(sources.officeProgram, docx, output,
                                                               qint64(limit * 1024 * 1024));
        // A PDF that was not saved, or that was saved but is larger than the limit, gives exit 1
        // with the message.
        if (!made.saved || !made.fits)
            return fail(made.message);
        out_ << oneLine(made.message) << Qt::endl;
        return 0;
    }

    // A letter of a stored case, the document its "VISUALIZAR" writes with
    // the scheduling screen loaded from the stored row; what the button asks
    // for comes as options. Every refusal comes before anything is written.
    int letter(store::Database& db) {
        using namespace scheduling;
        QHash<QString, QString> options;
        for (int i = 2; i < inv_.rest.size(); i += 2) {
            const QString& name = inv_.rest[i];
            if (i + 1 >= inv_.rest.size() || options.contains(name) ||
                !QStringList{"--output", "--data", "--rg", "--cpf"}.contains(name))
                return fail(usage);
            options.insert(name, inv_.rest[i + 1]);
        }
        if (inv_.rest.size() < 2 || !options.contains("--output"))
            return fail(usage);
        const QString key = inv_.rest[0];
        bool numeric = false;
        const int number = inv_.rest[1].toInt(&numeric);
        // Letter 6 gets its own message before the number is looked up.
        if (numeric && number == 6)
            return fail(QStringLiteral("A carta 6 (\"Outras\") é uma carta do próprio usuário; "
                                       "o programa não a escreve."));
        // A non-numeric word, or a number letterNumbered does not know, gives the unknown-letter
        // message.
        const Letter* chosen = numeric ? letterNumbered(number) : nullptr;
        if (!chosen)
            return fail(QStringLiteral("Carta desconhecida: %1. Use 1 a 10, como na aba CARTAS, "
                                       "ou 0 para a notificação de vistoria.")
                            .arg(inv_.rest[1]));
        const QStringList asked = chosen->input == LetterInput::DeliveryDate ? QStringList{"--data"}
                                  : chosen->input == LetterInput::Identity
                                      ? QStringList{"--rg", "--cpf"}
                                      : QStringList{};
        // Refuses options the chosen letter does not use. Options it needs but that were not given
        // are refused further down.
        for (const QString& name : options.keys())
            if (name != "--output" && !asked.contains(name))
                return fail(QStringLiteral("A carta %1 não usa a opção %2.").arg(number).arg(name));
        auto row = db.seek(store::mainTable, key);
        if (!row)
            return fail(row.error().message);
        if (!row->has_value())
            return fail(QStringLiteral("A perícia de %1 não foi encontrada.").arg(key));

        SchedulingRecord agenda;
        // Loaded without suggestion lists, as in storedCaseForms.
        agenda.load(&db, key, SchedulingRecord::Lists::Skip);
        const LetterValues values = letterValues(agenda.form(), key);
        if (const auto refusal = letterRefusal(*chosen, values))
            return fail(*refusal);
        const LetterExtras extras{options.value("--data"), options.value("--rg"),
                                  options.value("--cpf")};
        if (chosen->input == LetterInput::DeliveryDate && !isValidDeliveryDate(extras.deliveryDate))
            return fail(invalidDeliveryDateMessage +
                        " Informe a data de entrega do laudo com --data dd/mm/aaaa.");
        if (chosen->input == LetterInput::Identity && (extras.rg.isEmpty() || extras.cpf.isEmpty()))
            return fail(
                QStringLiteral("Informe o RG e o CPF do reclamante com --rg RG --cpf CPF."));

        const QString output = QFileInfo(options.value("--output")).absoluteFilePath();
        document::DocxWriter writer(document::office::program());
        // Today's date is given to the letter.
        writeLetter(*chosen, values, extras, QDate::currentDate(), writer);
        if (const document::Outcome saved = writer.saveAs(output); !saved)
            return fail(saved.message());
        out_ << "Carta gravada: " << QDir::toNativeSeparators(output) << Qt::endl;
        return 0;
    }

    // Options given as "--name value" pairs, each at most once and among `known`.
    std::optional<QHash<QString, QString>> namedOptions(const QStringList& known) {
        QHash<QString, QString> given;
        for (int i = 0; i < inv_.rest.size(); i += 2) {
            const QString& name = inv_.rest[i];
            if (i + 1 >= inv_.rest.size() || given.contains(name) || !known.contains(name))
                return std::nullopt;
            given.insert(name, inv_.rest[i + 1]);
        }
        return given;
    }

    // A dd/mm/aaaa option, today when not given; nothing (told) when unreadable.
    std::optional<QDate> dateOption(const QHash<QString, QString>& given, const QString& name) {
        if (!given.contains(name))
            return QDate::currentDate();
        const QDate date = store::parseBrazilianDate(given.value(name));
        if (!date.isValid()) {
            fail(QStringLiteral("Data inválida em %1: %2. Use dd/mm/aaaa.")
                     .arg(name, given.value(name)));
            return std::nullopt;
        }
        return date;
    }

    // The panel is computed for --today, or for the current date when that option is absent.
    int panel(store::Database& db) {
        const auto given = namedOptions({"--today"});
        if (!given)
            return fail(usage);
        const auto today = dateOption(*given, "--today");
        if (!today)
            return 1;
        const auto read = scheduling::readPracticePanel(db, *today);
        if (!read)
            return fail(read.error().message);
        out_ << scheduling::panelText(*read);
        out_.flush();
        return 0;
    }

    // --ics is required, and --from defaults to today. The message shows the path and the count
    // text of the exported events.
    int agenda(store::Database& db) {
        const auto given = namedOptions({"--ics", "--from"});
        if (!given || !given->contains("--ics"))
            return fail(usage);
        const auto from = dateOption(*given, "--from");
        if (!from)
            return 1;
        const QString output = QFileInfo(given->value("--ics")).absoluteFilePath();
        const scheduling::CalendarExport written =
            scheduling::exportCalendar(db, *from, output);
        if (!written.saved)
            return fail(written.saved.message());
        out_ << QStringLiteral("Agenda gravada: %1 (%2)")
                    .arg(QDir::toNativeSeparators(output),
                         scheduling::eventCountText(written.events))
             << Qt::endl;
        return 0;
    }

    // The destination is made absolute and shown in native form. The backup is written with the
    // database's password.
    int backup(store::Database& db) {
        if (inv_.rest.size() != 1)
            return fail(usage);
        const QString destination = QFileInfo(inv_.rest.first()).absoluteFilePath();
        if (store::Status s = store::backupDatabase(db, destination, databasePassword()); !s)
            return fail(s.error().message);
        out_ << "Cópia de segurança gravada: " << QDir::toNativeSeparators(destination) << Qt::endl;
        return 0;
    }

    // Replaces the database by a copy; never beside an open desktop program,
    // whose later saves would go to the replaced file (run() holds the lock).
    int restore() {
        if (inv_.rest.size() != 1)
            return fail(usage);
        // Opened directly rather than through openDatabase, so a NotADatabase error is not
        // printed. That error chooses restoreUnreadable below, while any other error stops the
        // command.
        auto db = store::Database::open(path(), databasePassword(), caseSchema(),
                                        store::Database::OpenMode::Existing,
                                        store::Database::Check::Quick);
        if (!db && db.error().code != store::Error::Code::NotADatabase)
            return fail(db.error().message);
        // An emptied or unreadable file is what a copy is restored over most of all.
        auto kept = db ? store::restoreDatabase(**db, inv_.rest.first(), databasePassword())
                       : store::restoreUnreadable(path(), inv_.rest.first(), databasePassword(),
                                                  caseSchema());
        // kept is the path where the previous database was saved.
        if (!kept)
            return fail(kept.error().message);
        out_ << "Cópia restaurada. O banco de dados anterior foi guardado em "
             << QDir::toNativeSeparators(*kept) << Qt::endl;
        return 0;
    }

    // The source is opened read-only, so recovering never changes it. The target must be a new
    // file. The output lists the count saved, then the unreadable cases by name, then the cases
    // missing some part.
    int recover() {
        if (inv_.rest.size() != 1)
            return fail(usage);
        auto source = openDatabase(store::Database::OpenMode::ReadOnly);
        if (!source)
            return 1;
        const QString destination = QFileInfo(inv_.rest.first()).absoluteFilePath();
        auto target = store::Database::open(destination, databasePassword(), caseSchema(),
                                            store::Database::OpenMode::CreateNew);
        if (!target)
            return fail(target.error().message);
        auto recovery = store::recoverCases(**source, **target);
        if (!recovery)
            return fail(recovery.error().message);
        out_ << "Perícias recuperadas em " << QDir::toNativeSeparators(destination) << ": "
             << recovery->saved.size() << Qt::endl;
        if (!recovery->lost.isEmpty()) {
            out_ << "Perícias que não puderam ser lidas: " << recovery->lost.size() << Qt::endl;
            for (const QString& name : recovery->lost)
                out_ << name << Qt::endl;
        }
        if (const QStringList partly = partsLostLines(*recovery); !partly.isEmpty()) {
            out_ << "Perícias recuperadas sem alguma parte: " << partly.size() << Qt::endl;
            for (const QString& line : partly)
                out_ << line << Qt::endl;
        }
        return 0;
    }

    // A reference: runCommand's Invocation outlives the temporary Runner, which lasts only for the
    // return expression.
    const Invocation& inv_;
    std::unique_ptr<store::DatabaseLock> lock_; // held while a command that writes runs
    QString folder_;
    QString programFolder_;
    QTextStream& out_;
    QTextStream& err_;
};

} // namespace

// Removes the first --db-folder and its value (or the flag alone when it is last), and reports a
// command when anything else remains. For example, "--db-folder D" gives false and "list" gives
// true. Any leftover word, even one that is not a command, gives true; runCommand then prints the
// usage text and returns 2.
bool isCommand(const QStringList& arguments) {
    // `--db-folder DIR` alone opens the desktop program on that folder.
    QStringList rest = arguments;
    const int i = rest.indexOf("--db-folder");
    if (i >= 0)
        rest.remove(i, std::min<qsizetype>(2, rest.size() - i));
    return !rest.isEmpty();
}

// Returns 2 for arguments that parse rejects or that name no command; otherwise returns the
// Runner's result.
int runCommand(const QStringList& arguments, const QString& programFolder, QTextStream& out,
               QTextStream& err) {
    const auto inv = parse(arguments);
    if (!inv || inv->command.isEmpty()) {
        err << usage << Qt::endl;
        return 2;
    }
    return Runner(*inv, programFolder, out, err).run();
}

} // namespace app
