// The ten modules in report order, and the figure files beside the program.
#include "exam_fixture.h"

#include "exams/exam_conventions.h"

#include <QFileInfo>

// Each module's check value equals its position in the list, so moduleAt(8) is the ninth entry,
// COTOVELOS, and moduleAt(10), one past the last index, gives nullptr.
TEST(ExamRegistry, TenModulesInReportOrder) {
    QStringList screens;
    for (const exams::Module& m : exams::modules())
        screens << m.screen;
    EXPECT_EQ(screens, (QStringList{"MAO", "OMBROS", "COLUNA", "COLUNAC", "JOELHO", "QUADRIL",
                                    "MENTAIS", "PAIR", "COTOVELOS", "OUTRAS"}));
    const int checks[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (size_t i = 0; i < exams::modules().size(); ++i)
        EXPECT_EQ(exams::modules()[i].check, checks[i]);
    EXPECT_EQ(exams::moduleAt(8)->heading, "COTOVELOS");
    EXPECT_EQ(exams::moduleNamed("OMBROS")->windowCaption, "INSPEÇÃO - OMBROS");
    EXPECT_EQ(exams::moduleAt(10), nullptr);
}

// Drawn figures, not blank placeholders: a JPG with dark lines on white.
TEST(ExamRegistry, ShoulderFiguresAreDrawings) {
    QStringList files;
    for (const exams::ScreenPicture& p : exams::shoulders::examScreen().pictures)
        files << p.file;
    // Several pictures on the screen can share one file, so repeated names are dropped before the
    // count of 16 distinct figures.
    files.removeDuplicates();
    for (const char* name :
         {"ombroextensao.JPG", "ombroflexao.JPG", "ombroaducao.JPG", "ombrosabducao.JPG",
          "ombrosrotin.JPG", "ombrosrotex.JPG", "ombroselevesc.JPG", "ombrosfleext.JPG",
          "ombrosarcodol.JPG", "ombrospalp.JPG", "ombrosneer.JPG", "ombrosjobe.JPG",
          "ombroshawkins.JPG", "ombrosyergason.JPG", "ombrosgerber.JPG", "ombrospatte.JPG"})
        EXPECT_TRUE(files.contains(name)) << name;
    EXPECT_EQ(files.size(), 16);
    for (const QString& file : files) {
        const QString path = QStringLiteral(ZV_BIN_DIR) + "/" + file;
        QImage image(path, "JPG");
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        int dark = 0;
        // Only every second pixel in each direction is sampled, and samples counts that same grid,
        // so for a 400 by 300 image it is 200 × 150 = 30000.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 100;
        const int samples = (image.width() / 2) * (image.height() / 2);
        // With 30000 samples the figure passes only if its dark count lies strictly between 300
        // and 10000, so it is neither blank nor mostly black.
        EXPECT_GT(dark, samples / 100) << file.toStdString(); // lines drawn
        EXPECT_LT(dark, samples / 3) << file.toStdString();   // on a white ground
    }
}
