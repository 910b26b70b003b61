#include "main_window_fixture.h"

#include "app/principal_screen.h"
#include "support/fit_check.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

namespace {

// Where the pictures go: $ZV_SCREENS_DIR, else screens/ in the build folder.
QString screensFolder() {
    QString folder = qEnvironmentVariable("ZV_SCREENS_DIR");
    if (folder.isEmpty())
        folder = QDir(QStringLiteral(ZV_BIN_DIR)).absoluteFilePath(QStringLiteral("../screens"));
    QDir().mkpath(folder);
    return folder;
}

// A view of the window: the steps that bring it up, and its file name.
struct Shot {
    const char* file;
    std::vector<const char*> steps; // option names to choose, or "list=item"
};

const Shot shots[] = {
    {"00_sem_pericia", {}},
    {"01_preliminares", {"Option1", "Option6"}},
    {"02_identificacao", {"Option2"}},
    {"03_participantes", {"Option3"}},
    {"04_profissiografico", {"Option4"}},
    {"05_previdenciaria", {"Option10"}},
    {"06a_contrato",
     {"Option12", "Option22", "Option13", "Combo5=Sim", "Combo11=Sim", "Combo10=Não", "Option19"}},
    {"06b_atendimentos", {"Option12", "Option23"}},
    {"06c_exames", {"Option12", "Option24"}},
    {"06d_tratamentos", {"Option12", "Option40"}},
    {"06e_afastamentos", {"Option12", "Option25", "Combo13=Sim", "Combo14=Sim", "Combo16=Sim"}},
    {"06f_finais", {"Option12", "Option26"}},
    {"06g_antecedentes", {"Option12", "Option36"}},
    {"07_exame_geral", {"Option27"}},
    {"08_exame_especial", {"Option29", "Check4(0)", "Check4(7)"}},
    {"09a_asos", {"Option28", "Option49"}},
    {"09b_prontuarios", {"Option28", "Option50", "Combo44=Digitar"}},
    {"09c_ppra", {"Option28", "Option51", "Option52", "Combo45=Foram fornecidos"}},
    {"09d_treinamento", {"Option28", "Option51", "Option53"}},
    {"09e_pcmso", {"Option28", "Option51", "Option54", "Combo49=Foram fornecidos"}},
    {"09f_ppp", {"Option28", "Option51", "Option55", "Combo50=Foram fornecidos"}},
    {"09g_cats", {"Option28", "Option60", "Combo57=Foram emitidas"}},
    {"10a_vistoria_geral",
     {"Option34", "Option66", "Combo59(0)=Houve a vistoria do local de trabalho do(a) reclamante",
      "Option62", "Option65"}},
    {"10b_vistoria_observacoes", {"Option34", "Option66", "Option62", "Option64"}},
    {"10c_vistoria_parte2", {"Option34", "Option67"}},
    {"10d_vistoria_parte3", {"Option34", "Option68", "Option70"}},
    {"10e_vistoria_parte4", {"Option34", "Option71", "Option72"}},
    {"11_nexo", {"Option33"}},
    {"12a_conclusao", {"Option32", "Option74"}},
    {"12b_conclusao_2", {"Option32", "Option74", "Command39", "Option77"}},
    {"13_quesitos_autor", {"Option31", "Option42"}},
    {"14_quesitos_reclamada", {"Option30", "Option43"}},
    {"15_quesitos_juiz", {"Option35", "Option46"}},
    {"16_bibliografia", {"Option39"}},
    {"17_documentos", {"Option38", "Option47"}},
    {"18_honorarios", {"Option37"}},
};

void step(forms::Form& f, const QString& s) {
    if (s.contains('='))
        f.setText(s.section('=', 0, 0), s.section('=', 1));
    else if (s.startsWith("Check4"))
        f.setChecked(s, true);
    else if (s.startsWith("Command"))
        f.click(s);
    else
        f.choose(s);
}

} // namespace

// Renders every chapter page (and the sub-pages behind its choices) to PNG
// files at a small laptop's size and at a larger screen's, so a person can
// look at the whole window without clicking; at both sizes every control
// must be reachable: inside the page's scroll area, never cut off.
TEST_F(MainWindowFixture, RendersEveryChapterPage) {
    const QString folder = screensFolder();
    createCase("Maria Aparecida dos Santos");
    window->show();
    // The window's inside on a 1366x768 screen with a title bar and a task bar.
    const struct {
        const char* name;
        QSize size;
    } sizes[] = {{"1366x768", {1366, 700}}, {"1600x1000", {1600, 930}}};
    for (const auto& size : sizes) {
        window->setWindowState(Qt::WindowNoState);
        window->resize(size.size);
        EXPECT_LE(window->minimumSizeHint().height(), size.size.height()) << size.name;
        EXPECT_LE(window->minimumSizeHint().width(), size.size.width()) << size.name;
        for (const Shot& shot : shots) {
            SCOPED_TRACE(std::string(size.name) + " " + shot.file);
            window->leaveCase();
            if (!shot.steps.empty())
                window->openCase("Maria Aparecida dos Santos");
            for (const char* s : shot.steps)
                step(form(), QString::fromUtf8(s));
            QApplication::processEvents();
            EXPECT_EQ(window->size(), size.size);
            const QStringList cut = testing_support::cutOffControlsIn(window.get());
            EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join('\n'));
            const QString file = folder + "/principal_" + size.name + "_" + shot.file + ".png";
            ASSERT_TRUE(window->grab().save(file)) << qPrintable(file);
        }
    }
    EXPECT_TRUE(QFile::exists(folder + "/principal_1366x768_18_honorarios.png"));
}
