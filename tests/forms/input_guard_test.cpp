#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

// The program installs its input rules on the application at start-up, and
// the test binaries do the same (test_main.cpp): these tests see what the
// user gets.

namespace {

// A long page in a scroll area, as a chapter is, with one field near its top.
struct LongPage {
    QScrollArea area;
    QWidget* page = new QWidget;
    QWidget* other = nullptr;
    explicit LongPage(QWidget* field) {
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(field);
        other = new QSpinBox(page); // somewhere else to put the focus
        layout->addWidget(other);
        for (int i = 0; i < 40; ++i)
            layout->addWidget(new QComboBox(page));
        area.setWidget(page);
        area.resize(400, 300);
        area.show();
        QApplication::setActiveWindow(&area);
        QApplication::processEvents();
    }
    int scrolled() const { return area.verticalScrollBar()->value(); }
};

// One notch of the wheel, downwards, over the middle of `w`.
void wheelDown(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
    QApplication::processEvents();
}

struct Field {
    const char* kind;
    std::function<QWidget*()> make;
    std::function<QString(QWidget*)> value;
};

const Field fields[] = {
    {"list",
     [] {
         auto* c = new QComboBox;
         c->addItems({"A memória está preservada", "A memória não está preservada"});
         return c;
     },
     [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
    {"editable list",
     [] {
         auto* c = new QComboBox;
         c->setEditable(true);
         c->addItems({"Brasileiro(a)", "Estrangeiro(a)"});
         return c;
     },
     [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
    {"spin box",
     [] {
         auto* s = new QSpinBox;
         s->setRange(0, 100);
         s->setValue(50);
         return s;
     },
     [](QWidget* w) { return QString::number(static_cast<QSpinBox*>(w)->value()); }},
    {"date",
     [] { return new QDateEdit(QDate(2026, 12, 14)); },
     [](QWidget* w) { return static_cast<QDateEdit*>(w)->date().toString(Qt::ISODate); }},
};

} // namespace

TEST(InputGuard, TheWheelOverAFieldWithoutFocusScrollsThePageAndLeavesTheValue) {
    for (const Field& f : fields) {
        SCOPED_TRACE(f.kind);
        QWidget* field = f.make();
        LongPage page(field);
        page.other->setFocus();
        const QString before = f.value(field);
        ASSERT_EQ(page.scrolled(), 0);
        ASSERT_GT(page.area.verticalScrollBar()->maximum(), 0);
        wheelDown(field);
        EXPECT_EQ(f.value(field), before);
        EXPECT_GT(page.scrolled(), 0);
        EXPECT_FALSE(field->hasFocus()); // the wheel gives no focus
        EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
    }
}

TEST(InputGuard, TheWheelOverAFocusedFieldChangesItAsUsual) {
    for (const Field& f : fields) {
        SCOPED_TRACE(f.kind);
        QWidget* field = f.make();
        LongPage page(field);
        field->setFocus();
        ASSERT_TRUE(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
        const QString before = f.value(field);
        wheelDown(field);
        EXPECT_NE(f.value(field), before);
        EXPECT_EQ(page.scrolled(), 0);
    }
}
