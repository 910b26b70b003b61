// Every examination screen fits a small laptop: each page scrolls to all its
// controls instead of cutting them off.
#include "exam_fixture.h"

#include "exams/exam_conventions.h"
#include "exams/exam_window.h"
#include "forms/placed_window.h"
#include "support/fit_check.h"

#include <QApplication>
#include <QDir>

#include <algorithm>

using namespace exams_tests;

namespace {

// The most a page can show: each list or option group on its free-typing
// entry (its box shows) or on the limited movements (the side groups show), each special
// test answered "Sim" (its details show).
void showEverything(forms::Form& form) {
    const forms::Screen& screen = form.screen();
    for (const forms::Control& c : screen.controls()) {
        if (c.kind == forms::Kind::Option && c.caption == exams::freeTyping)
            form.choose(c.name);
        else if (c.items.contains(exams::freeTyping))
            form.setText(c.name, exams::freeTyping);
        else if (c.items.contains(exams::limitedMovements))
            form.setText(c.name, exams::limitedMovements);
        if (c.name.startsWith(QLatin1String("Aplicar(")))
            for (const forms::Control* answer : screen.children(c.name))
                if (answer->caption == QLatin1String("Sim"))
                    form.choose(answer->name);
    }
}

// The page holding a control: the top of its parents.
QString pageOf(const forms::Screen& screen, QString name) {
    for (const forms::Control* c = screen.find(name); c && !c->parent.isEmpty();
         c = screen.find(c->parent))
        name = c->parent;
    return name;
}

// The option groups of a page that open parts of it (its test pages,
// sub-pages, free typing): all but the page selector and the tests' answers.
std::vector<const forms::Control*> groupsOn(const forms::Screen& screen, const QString& page) {
    std::vector<const forms::Control*> groups;
    for (const forms::Control& c : screen.controls())
        if (c.kind == forms::Kind::Options && c.name != exams::names::selector &&
            !c.name.startsWith(QLatin1String("Aplicar(")) && pageOf(screen, c.name) == page)
            groups.push_back(&c);
    return groups;
}

} // namespace

TEST(ExamScreensFit, EveryPageReachesAllItsControlsAt1366x768) {
    ExamFixture f;
    exams::ExamWindows windows{f.forms, QStringLiteral(ZV_BIN_DIR)};
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    int pages = 0, choices = 0;
    for (const exams::Module& m : exams::modules()) {
        if (!m.examScreen)
            continue;
        exams::ExamWindow* w = windows.open(m.screen);
        ASSERT_TRUE(w) << qPrintable(m.screen);
        // Its natural size, as it opens on a 1366x768 screen.
        w->setWindowState(Qt::WindowNoState);
        const forms::Placement p = forms::placeWithin(QSize(980, 720), QRect(0, 0, 1366, 700));
        w->setGeometry(p.geometry);
        forms::Form& form = w->form();
        showEverything(form);
        const forms::Screen& screen = form.screen();
        const auto fits = [&](const QString& where) {
            SCOPED_TRACE(qPrintable(m.screen + " " + where));
            QApplication::processEvents();
            const QStringList cut = testing_support::cutOffControlsIn(w);
            EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join('\n'));
        };
        const auto picture = [&](const QString& name) {
            ASSERT_TRUE(w->grab().save(
                QStringLiteral("%1/exame_1366x768_%2_%3.png").arg(folder, m.screen, name)));
        };
        // Each page as the user opens it from the selector, then each part
        // its own options open (a test page, a sub-page) in turn; the first
        // of them stays open for the page's picture, sub-pages get their own.
        const auto selector = screen.children(exams::names::selector);
        const QStringList& pageNames = m.examScreen()->pages;
        ASSERT_EQ(selector.size(), std::size_t(pageNames.size())) << qPrintable(m.screen);
        for (std::size_t i = 0; i < selector.size(); ++i) {
            const QString page = QString::number(i + 1);
            form.choose(selector[i]->name);
            fits(selector[i]->caption);
            for (const forms::Control* group : groupsOn(screen, pageNames[i])) {
                const auto options = screen.children(group->name);
                const bool subPages = group->name != exams::names::testChoice &&
                                      std::none_of(options.begin(), options.end(), [](auto* o) {
                                          return o->caption == exams::freeTyping;
                                      });
                for (std::size_t k = options.size(); k-- > 0;) {
                    form.choose(options[k]->name);
                    fits(selector[i]->caption + " / " + options[k]->caption);
                    if (subPages)
                        picture(page + "_" + QString::number(k + 1));
                    ++choices;
                }
            }
            showEverything(form); // free typing again where an option gives it
            QApplication::processEvents();
            picture(page);
            ++pages;
        }
        windows.close(m.check);
    }
    EXPECT_GT(pages, 40);
    EXPECT_GT(choices, 45);
}
