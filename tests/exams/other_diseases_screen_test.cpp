// The other-diseases screen on its Form (no widgets): the two ways, what
// each shows, the file picker's filter and the "VISUALIZAR" button.
#include "other_diseases_fixture.h"

#include <QDir>

using namespace exams_tests;
namespace other = exams::other_diseases;

namespace {

// The controls that receive the focus while `act` runs.
QStringList focusedBy(forms::Form& form, const std::function<void()>& act) {
    QStringList focused;
    const int id = form.observe([&](const QString& name, forms::Form::Change change) {
        if (change == forms::Form::Change::Focus)
            focused << name;
    });
    act();
    form.unobserve(id);
    return focused;
}

} // namespace

TEST(OtherDiseasesScreen, TheTwoWays) {
    OtherDiseasesFixture f;
    forms::Form& form = f.other();
    const forms::Screen& s = form.screen();
    EXPECT_EQ(s.at(other::typing).caption, "DIGITAR");
    EXPECT_EQ(s.at(other::importing).caption, "IMPORTAR ARQUIVO DO WORD");
    EXPECT_EQ(s.at(other::documentPath).caption, "Local:");
    EXPECT_EQ(s.at(other::viewButton).caption, "VISUALIZAR");
    EXPECT_EQ(s.at(other::typedText).kind, forms::Kind::MultiText);
    // One page: no page selector.
    EXPECT_FALSE(form.isVisible(exams::names::selectorPage));
    EXPECT_TRUE(form.isShown(exams::names::partPage(1)));

    // Opens on "DIGITAR": the box, not the import group.
    EXPECT_TRUE(form.isChosen(other::typing));
    EXPECT_TRUE(form.isShown(other::typedText));
    EXPECT_FALSE(form.isShown(other::documentPath));
    EXPECT_FALSE(form.isShown(other::viewButton));

    EXPECT_EQ(focusedBy(form, [&] { form.choose(other::importing); }),
              QStringList{other::documentPicker});
    EXPECT_FALSE(form.isShown(other::typedText));
    EXPECT_TRUE(form.isShown(other::documentPath));
    EXPECT_TRUE(form.isShown(other::viewButton));

    EXPECT_EQ(focusedBy(form, [&] { form.choose(other::typing); }), QStringList{other::typedText});
    EXPECT_TRUE(form.isShown(other::typedText));
    EXPECT_FALSE(form.isShown(other::importGroup));
}

// Stored on the import, the screen opens showing the import group.
TEST(OtherDiseasesScreen, StoredImportOpensTheImportGroup) {
    OtherDiseasesFixture f;
    f.storeOther({{"digitaroutras", 0}, {"localimportar", "/laudos/outras.docx"}});
    forms::Form& form = f.other();
    EXPECT_TRUE(form.isShown(other::documentPath));
    EXPECT_FALSE(form.isShown(other::typedText));
}

// The "..." picker offers the word-processor documents the report can copy in.
TEST(OtherDiseasesScreen, PickerOffersWordDocuments) {
    const forms::Control& path = other::screen()->at(other::documentPath);
    EXPECT_EQ(path.picker, other::documentPicker);
    EXPECT_EQ(forms::dialogFilter(path.pickerFilter), "Microsoft Word (*.DOC *.doc *.DOCX *.docx)");
}

// "VISUALIZAR" refuses an empty path, a missing file and a folder, each with
// its message.
TEST(OtherDiseasesScreen, ViewButtonMessages) {
    OtherDiseasesFixture f;
    forms::Form& form = f.other();
    form.choose(other::importing);
    form.click(other::viewButton);
    const QString missing = f.dir.path() + "/sumiu.doc";
    form.setText(other::documentPath, missing);
    form.click(other::viewButton);
    QDir(f.dir.path()).mkdir("pasta.doc");
    form.setText(other::documentPath, f.dir.path() + "/pasta.doc");
    form.click(other::viewButton);
    EXPECT_EQ(
        f.dialogs.messages(),
        (QStringList{"Antes de visualizar o arquivo, primeiro defina-o na caixa de texto "
                     "ao lado.",
                     "O arquivo " + missing + " não foi encontrado. Verifique o local do arquivo.",
                     "O arquivo " + f.dir.path() +
                         "/pasta.doc não foi encontrado. Verifique o local do arquivo."}));
    for (const auto& shown : f.dialogs.shown)
        EXPECT_EQ(shown.title, "Atenção");
}
