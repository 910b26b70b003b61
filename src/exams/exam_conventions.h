#pragma once

// What every examination screen is made of: free-text choices, movement
// groups, photo rows, special tests, the "Outros" page and the page selector.
// A module describes its screen with these and `ExamBuilder` derives the
// control table, the show/hide rules and what the window adds (pictures);
// the report section reads the same descriptions (section_writer.h).

#include "forms/form.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace exams {

inline const QString freeTyping = QStringLiteral("Digitação livre");
inline const QString limitedMovements = QStringLiteral("Estão limitados os seguintes movimentos:");
inline const QStringList usualResults{QStringLiteral("Positivo direita e negativo esquerda"),
                                      QStringLiteral("Positivo esquerda e negativo direita"),
                                      QStringLiteral("Positivo bilateral"),
                                      QStringLiteral("Negativo bilateral")};

// A photo row: title and path fields (with the "..." picker), both stored.
struct Photo {
    QString title, path;             // controls
    QString titleColumn, pathColumn; // columns
};

// A list of standard sentences ending in "Digitação livre", and the box
// shown while that entry is chosen. `picture`, when given, is shown with the box.
struct FreeText {
    QString list, listColumn;
    QStringList sentences; // without "Digitação livre"
    QString box, boxColumn;
    QString picture = {}; // figure file shown beside the box
    // Further controls shown and hidden with the box (hiding keeps their contents).
    std::vector<forms::Control> alsoShown = {};
    // The box is shown for anything but a standard sentence, nothing chosen
    // included (the cervical palpation), not only for "Digitação livre".
    bool boxUnlessSentence = false;
};

struct Movement {
    QString caption;     // "Rotação Interna" (the box on either side)
    QString reportText;  // "Rotação interna" (the report line "- Rotação interna ")
    QString figure;      // "ombrosrotin.JPG", in the report and beside the boxes
    QString right, left; // check boxes
    QString rightColumn, leftColumn;
};

// The movements sentence; its second entry shows the side groups, the
// description box and the photo rows (hiding keeps their contents).
struct MovementGroup {
    QString list, listColumn;
    QString preserved;                 // "Observa-se a preservação de todos os movimentos ..."
    QString rightCaption, leftCaption; // "Ombro direito"
    QString rightHeading, leftHeading; // report: "OMBRO DIREITO:", "OMBRO ESQUERDO: "
    std::vector<Movement> movements;
    QString description, descriptionColumn;
    std::vector<Photo> photos;
};

// A special clinical test and its page: "Aplicar?" Sim/Não (stored as the
// apply state 1/0, 2 when unanswered), read-only description, result list,
// the manoeuvre's figure and its photo rows (two, or one on the cervical spine).
struct SpecialTest {
    QString caption; // "Teste de Jobe"
    QString option;  // its button on the tests page
    QString yes, no;
    int number = 0; // aplicarN, testeN, resultesteN
    QString description, result;
    QStringList results = usualResults;
    std::vector<Photo> photos;
    QString figure;     // "ombrosjobe.JPG"; none when empty
    QString reportText; // the fixed description the report writes (and the box's default)
    // A free-text box for the alterations found, shown with the details (none when empty).
    QString alterations = {}, alterationsColumn = {};
    QString boxText = {}; // the box's default when it differs from reportText
};

// An "Introdução" entry before the tests of a tests page: its button and
// what it shows.
struct TestsIntroduction {
    QString option;
    forms::Control content;
};

struct OtherTests {
    QString option; // its button on the tests page
    QString box = QStringLiteral("Text2");
    QString column;
};

// Apply state of a test: 1 "Sim", 0 "Não", 2 not answered.
int applyState(const forms::Form& form, const SpecialTest& test);

// Derived control names, shared by the table, the window and the tests.
namespace names {
inline const QString selector = QStringLiteral("Paginas");
inline const QString selectorPage = QStringLiteral("Seletor");
inline const QString testsPage = QStringLiteral("Testes");
inline const QString testChoice = QStringLiteral("EscolhaTeste");
QString partOption(int part);       // "Pagina(1)"
QString partPage(int part);         // "Parte(1)"
QString testsOption();              // "PaginaTestes": "Testes especiais"
QString applyGroup(int test);       // "Aplicar(6)"
QString testFrame(int test);        // "Teste(6)"
QString testDetails(int test);      // "Detalhe(6)"
QString picture(const QString& of); // the picture shown beside a control
QString pickerButton(const QString& path);
QString movementFrame(const QString& list);
QString sideFrame(const QString& list, bool right);
inline const QString othersFrame = QStringLiteral("Outros");
} // namespace names

// A picture of the screen: a label control showing a figure file.
struct ScreenPicture {
    QString control;
    QString file;
};

// The screen and what its window adds to the generic view.
struct ExamScreen {
    std::unique_ptr<forms::Screen> screen;
    QStringList pages;                   // the parts and the tests page, in selector order
    std::vector<ScreenPicture> pictures; // every picture shown on the screen
    // Pointing at a movement box shows its picture and hides the others;
    // pointing at one of `hoverClear` hides them all.
    std::vector<std::pair<QString, QString>> hover; // check box -> picture control
    QStringList hoverPictures;
    QStringList hoverClear;
    // Columns kept in another case table than the module's own (the lumbar
    // spine and the knees spread over two rows).
    std::map<QString, QString> otherTables; // column -> table

    // The table holding `column`: its entry in otherTables, else `ownTable`.
    QString tableOf(const QString& column, const QString& ownTable) const;
};

// Builds an examination screen from its parts and tests:
//   ExamBuilder b("OMBROS");
//   b.part("INSPEÇÃO", {b.freeText(inspection), b.photos(...), memo(...)});
//   b.part("MOVIMENTOS", {b.movements(group)});
//   b.tests(tests, others);
//   ExamScreen s = std::move(b).finish();
class ExamBuilder {
public:
    explicit ExamBuilder(QString screenName);

    // A page of the selector with its bold label; its option reads "Parte n"
    // unless `selectorCaption` gives it a name of its own. Pages and the
    // tests page follow each other in the selector in the order they are added.
    void part(const QString& label, std::vector<forms::Control> controls,
              const QString& selectorCaption = {});
    // Controls always shown above the page selector (a screen whose photo
    // rows belong to no page).
    void header(std::vector<forms::Control> controls);

    forms::Control freeText(const FreeText& f);
    forms::Control photos(const std::vector<Photo>& rows, const QString& frameName = {});
    forms::Control movements(const MovementGroup& g);
    // The tests page: the test buttons, one page per test, the "Outros" page
    // (and an "Introdução" page first, when given). Choosing the page clears
    // the test buttons and closes the open test page, unless
    // `keepOpenTestPage` leaves the page opened last in view.
    void tests(const std::vector<SpecialTest>& tests, const OtherTests& others,
               const std::optional<TestsIntroduction>& introduction = std::nullopt,
               bool keepOpenTestPage = false);
    // One test's page (hidden): "Aplicar?" and the details "Sim" shows, with
    // `extra` controls at their end. Photo rows without a path control and an
    // empty figure are left out.
    forms::Control test(const SpecialTest& t, std::vector<forms::Control> extra = {});
    // A picture of the screen: a label showing the figure file `file`.
    forms::Control picture(const QString& control, const QString& file);
    // A show/hide rule of the module's own, installed with the others.
    void rule(std::function<void(forms::Form&)> install);
    // These columns are stored in `table` instead of the module's own.
    void storeIn(const QString& table, const QStringList& columns);

    ExamScreen finish() &&;

private:
    QString name_;
    std::vector<forms::Control> header_;
    std::vector<forms::Control> pages_;
    QStringList pageNames_;
    std::vector<std::pair<QString, QString>> selectorOptions_; // option, caption
    int partCount_ = 0;
    bool hasTests_ = false;
    bool keepOpenTestPage_ = false;
    std::vector<std::function<void(forms::Form&)>> rules_;
    ExamScreen out_;
};

// A photo row's controls.
std::vector<forms::Control> photoRow(const Photo& p);

} // namespace exams
