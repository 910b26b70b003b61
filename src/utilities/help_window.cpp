/*
 * Builds the read-only help window. Two radio buttons switch a stacked widget between two pages:
 * one shows pictures of the main-window buttons with their descriptions, the other a read-only
 * text of frequent questions. The session decides which database path the back-up answer names.
 * showHelpWindow keeps a single instance through showSingleWindow.
 */
#include "utilities/help_window.h"

#include "forms/placed_window.h"
#include "utilities/help_texts.h"
#include "utilities/single_window.h"

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace utilities {

// Creates a bold push button off screen and grabs it as a pixmap; the button itself is never
// shown. The size adds 24×12 px to the size hint, with a minimum of 190×40. For example, a hint of
// 80×30 gives a 190×42 picture.
QPixmap buttonPicture(const QString& caption) {
    QPushButton button(caption);
    QFont font = button.font();
    font.setBold(true);
    button.setFont(font);
    const QSize hint = button.sizeHint();
    button.resize(std::max(hint.width() + 24, 190), std::max(hint.height() + 12, 40));
    return button.grab();
}

HelpWindow::HelpWindow(store::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName("AJUDA");
    setWindowTitle(QStringLiteral("AJUDA"));

    mainOption_ = new QRadioButton(QStringLiteral("&Tela Principal"), this);
    mainOption_->setObjectName("Option1");
    questionsOption_ = new QRadioButton(QStringLiteral("&Dúvidas Frequentes"), this);
    questionsOption_->setObjectName("Option3");
    auto* group = new QButtonGroup(this);
    group->addButton(mainOption_, 0);
    group->addButton(questionsOption_, 1);

    // Uses the open database's own path first. With no database open, it builds revadiru.mdb
    // inside the session's folder. With no folder either, it passes an empty path, so the answer
    // falls back to its general wording.
    const QString databaseFile =
        session.database ? session.database->path()
        : session.databaseFolder.isEmpty()
            ? QString()
            : QDir(session.databaseFolder).filePath(QStringLiteral("revadiru.mdb"));
    pages_ = new QStackedWidget(this);
    pages_->addWidget(buildButtonsPage());
    pages_->addWidget(buildQuestionsPage(databaseFile));
    // The button ids 0 and 1 equal the page indices, so idClicked can drive setCurrentIndex
    // directly. Adding the pages in a different order would make them disagree.
    connect(group, &QButtonGroup::idClicked, pages_, &QStackedWidget::setCurrentIndex);
    mainOption_->setChecked(true);
    pages_->setCurrentIndex(0);

    auto* options = new QHBoxLayout;
    options->addWidget(mainOption_);
    options->addSpacing(16);
    options->addWidget(questionsOption_);
    options->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(pages_, 1);
    resize(760, 520);
    forms::setUpSecondaryWindow(this, parent);
}

QWidget* HelpWindow::buildButtonsPage() {
    auto* page = new QWidget;
    page->setObjectName("TelaPrincipal");
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(14);
    int row = 0;
    for (const HelpButton& button : helpButtons()) {
        auto* picture = new QLabel(page);
        picture->setPixmap(buttonPicture(button.caption));
        picture->setAccessibleName(button.caption);
        auto* description = new QLabel(button.description, page);
        description->setWordWrap(true);
        grid->addWidget(picture, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(description, row, 1, Qt::AlignVCenter);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* HelpWindow::buildQuestionsPage(const QString& databaseFile) {
    questions_ = new QPlainTextEdit;
    questions_->setObjectName("DuvidasFrequentes");
    questions_->setReadOnly(true);
    questions_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    questions_->setPlainText(frequentQuestions(databaseFile));
    return questions_;
}

QWidget* HelpWindow::currentPage() const {
    return pages_->currentWidget();
}

HelpWindow* showHelpWindow(store::Session& session, QWidget* parent) {
    return showSingleWindow<HelpWindow>(session, parent);
}

} // namespace utilities
