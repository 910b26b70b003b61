#include "exams/exam_conventions.h"

namespace exams {

using namespace forms;

int applyState(const Form& form, const SpecialTest& test) {
    if (form.isChosen(test.yes))
        return 1;
    if (form.isChosen(test.no))
        return 0;
    return 2;
}

namespace names {
QString partOption(int part) {
    return QStringLiteral("Pagina(%1)").arg(part);
}
QString partPage(int part) {
    return QStringLiteral("Parte(%1)").arg(part);
}
QString testsOption() {
    return QStringLiteral("PaginaTestes");
}
QString applyGroup(int test) {
    return QStringLiteral("Aplicar(%1)").arg(test);
}
QString testFrame(int test) {
    return QStringLiteral("Teste(%1)").arg(test);
}
QString testDetails(int test) {
    return QStringLiteral("Detalhe(%1)").arg(test);
}
QString picture(const QString& of) {
    return QStringLiteral("Imagem[%1]").arg(of);
}
QString pickerButton(const QString& path) {
    return QStringLiteral("Escolher[%1]").arg(path);
}
QString movementFrame(const QString& list) {
    return QStringLiteral("Movimentos[%1]").arg(list);
}
QString sideFrame(const QString& list, bool right) {
    return QStringLiteral("%1[%2]").arg(
        right ? QStringLiteral("Direito") : QStringLiteral("Esquerdo"), list);
}
} // namespace names

std::vector<Control> photoRow(const Photo& p) {
    return {text(p.title, QStringLiteral("Título da foto:")).max(255).stores(p.titleColumn),
            photoPath(p.path, names::pickerButton(p.path)).inRow().stores(p.pathColumn)};
}

ExamBuilder::ExamBuilder(QString screenName)
    : name_(std::move(screenName)) {}

void ExamBuilder::part(const QString& label, std::vector<Control> controls,
                       const QString& selectorCaption) {
    const int n = ++partCount_;
    pages_.push_back(page(names::partPage(n), label, std::move(controls)).hidden());
    pageNames_ << names::partPage(n);
    selectorOptions_.push_back({names::partOption(n), selectorCaption.isEmpty()
                                                          ? QStringLiteral("Parte %1").arg(n)
                                                          : selectorCaption});
}

void ExamBuilder::header(std::vector<Control> controls) {
    for (Control& c : controls)
        header_.push_back(std::move(c));
}

Control ExamBuilder::picture(const QString& control, const QString& file) {
    out_.pictures.push_back({control, file});
    return label(control, {});
}

void ExamBuilder::rule(std::function<void(Form&)> install) {
    rules_.push_back(std::move(install));
}

Control ExamBuilder::freeText(const FreeText& f) {
    QStringList items = f.sentences;
    items << freeTyping;
    Control box = memo(f.box).height(4).stores(f.boxColumn);
    box.hiddenAtStart = !f.boxUnlessSentence;
    std::vector<Control> children{fixed(f.list, {}, items).stores(f.listColumn), std::move(box)};
    QString picture;
    if (!f.picture.isEmpty()) {
        picture = names::picture(f.box);
        children.push_back(label(picture, {}).hidden());
        out_.pictures.push_back({picture, f.picture});
    }
    QStringList shown{f.box};
    if (!picture.isEmpty())
        shown << picture;
    for (const Control& c : f.alsoShown) {
        children.push_back(Control(c).hidden());
        shown << c.name;
    }
    rules_.push_back([list = f.list, box = f.box, sentences = f.sentences,
                      unlessSentence = f.boxUnlessSentence, shown](Form& form) {
        form.on(list, [list, box, sentences, unlessSentence, shown](Form& fm) {
            const QString chosen = fm.text(list);
            const bool free = unlessSentence ? !sentences.contains(chosen) : chosen == freeTyping;
            for (const QString& c : shown)
                fm.setVisible(c, free);
            if (free)
                fm.focus(box);
        });
    });
    return frame(QStringLiteral("Frame[%1]").arg(f.list), {}, std::move(children));
}

Control ExamBuilder::photos(const std::vector<Photo>& rows, const QString& frameName) {
    std::vector<Control> children;
    for (const Photo& p : rows)
        for (Control& c : photoRow(p))
            children.push_back(std::move(c));
    const QString name =
        frameName.isEmpty() ? QStringLiteral("Fotos[%1]").arg(rows.front().path) : frameName;
    return frame(name, {}, std::move(children));
}

Control ExamBuilder::movements(const MovementGroup& g) {
    std::vector<Control> right, left, pictures;
    // A region without sides (the spine) leaves the left boxes out.
    for (const Movement& m : g.movements) {
        right.push_back(check(m.right, m.caption).stores(m.rightColumn));
        if (!m.left.isEmpty())
            left.push_back(check(m.left, m.caption).stores(m.leftColumn));
        const QString picture = names::picture(m.right);
        pictures.push_back(label(picture, {}).hidden());
        out_.pictures.push_back({picture, m.figure});
        out_.hover.push_back({m.right, picture});
        if (!m.left.isEmpty())
            out_.hover.push_back({m.left, picture});
        out_.hoverPictures << picture;
    }
    const QString rightFrame = names::sideFrame(g.list, true);
    const QString leftFrame = names::sideFrame(g.list, false);
    const QString picturesFrame = QStringLiteral("Imagens[%1]").arg(g.list);
    out_.hoverClear << rightFrame;
    std::vector<Control> shown{frame(rightFrame, g.rightCaption, std::move(right))};
    if (!left.empty()) {
        out_.hoverClear << leftFrame;
        shown.push_back(frame(leftFrame, g.leftCaption, std::move(left)).inRow());
    }
    shown.push_back(frame(picturesFrame, {}, std::move(pictures)).inRow().chars(30));
    shown.push_back(memo(g.description, QStringLiteral("Descrição das lesões:"))
                        .height(4)
                        .stores(g.descriptionColumn));
    if (!g.photos.empty())
        shown.push_back(photos(g.photos));

    const QString limitedFrame = names::movementFrame(g.list);
    rules_.push_back([g, limitedFrame](Form& form) {
        form.on(g.list, [g, limitedFrame](Form& fm) {
            fm.setVisible(limitedFrame, fm.text(g.list) == limitedMovements);
        });
    });
    return frame(QStringLiteral("Frame[%1]").arg(g.list), {},
                 {fixed(g.list, {}, {g.preserved, limitedMovements}).stores(g.listColumn),
                  frame(limitedFrame, {}, std::move(shown)).hidden()});
}

namespace {

// The apply state is what is stored: 1 "Sim", 0 "Não", 2 unanswered.
Control applyOptions(const SpecialTest& t) {
    Control c = options(names::applyGroup(t.number), QStringLiteral("Aplicar?"),
                        {option(t.yes, QStringLiteral("Sim")), option(t.no, QStringLiteral("Não"))})
                    .across()
                    .stores(QStringLiteral("aplicar%1").arg(t.number))
                    .saving([t](const Form& f) -> std::optional<store::Value> {
                        return store::Value(applyState(f, t));
                    })
                    .loading([t](Form& f, const store::Value& v) {
                        bool number = false;
                        const int state = v.text().trimmed().toInt(&number);
                        if (number && state == 1)
                            f.choose(t.yes);
                        else if (number && state == 0)
                            f.choose(t.no);
                        else
                            f.clearChoice(names::applyGroup(t.number));
                    });
    c.columnKind = store::Kind::Integer;
    return c;
}

} // namespace

Control ExamBuilder::test(const SpecialTest& t, std::vector<Control> extra) {
    std::vector<Control> details{memo(t.description)
                                     .readonly()
                                     .init(t.boxText.isEmpty() ? t.reportText : t.boxText)
                                     .height(5)
                                     .stores(QStringLiteral("teste%1").arg(t.number)),
                                 fixed(t.result, QStringLiteral("RESULTADO:"), t.results)
                                     .stores(QStringLiteral("resulteste%1").arg(t.number))};
    if (!t.figure.isEmpty()) {
        const QString figure = names::picture(t.description);
        out_.pictures.push_back({figure, t.figure});
        details.push_back(label(figure, {}));
    }
    for (const Photo& p : t.photos)
        if (!p.path.isEmpty())
            for (Control& c : photoRow(p))
                details.push_back(std::move(c));
    for (Control& c : extra)
        details.push_back(std::move(c));
    rules_.push_back([t](Form& form) {
        form.on(names::applyGroup(t.number),
                [t](Form& fm) { fm.setVisible(names::testDetails(t.number), fm.isChosen(t.yes)); });
    });
    return frame(names::testFrame(t.number), t.caption,
                 {applyOptions(t),
                  frame(names::testDetails(t.number), {}, std::move(details)).hidden()})
        .hidden();
}

void ExamBuilder::tests(const std::vector<SpecialTest>& tests, const OtherTests& others,
                        const std::optional<TestsIntroduction>& introduction,
                        bool keepOpenTestPage) {
    hasTests_ = true;
    keepOpenTestPage_ = keepOpenTestPage;
    selectorOptions_.push_back({names::testsOption(), QStringLiteral("Testes especiais")});
    pageNames_ << names::testsPage;
    const QString introFrame = QStringLiteral("Introducao[%1]").arg(names::testsPage);
    std::vector<Control> buttons;
    if (introduction)
        buttons.push_back(option(introduction->option, QStringLiteral("Introdução")));
    for (const SpecialTest& t : tests)
        buttons.push_back(option(t.option, t.caption));
    buttons.push_back(option(others.option, QStringLiteral("Outros")));

    std::vector<Control> children{options(names::testChoice, {}, std::move(buttons))};
    if (introduction)
        children.push_back(
            frame(introFrame, QStringLiteral("Introdução"), {introduction->content}).hidden());
    for (const SpecialTest& t : tests) {
        std::vector<Control> extra;
        if (!t.alterations.isEmpty())
            extra.push_back(
                memo(t.alterations, QStringLiteral("Digitação livre para descrever as alterações:"))
                    .height(4)
                    .stores(t.alterationsColumn));
        children.push_back(test(t, std::move(extra)));
    }
    children.push_back(
        frame(names::othersFrame, QStringLiteral("Outros"),
              {label(QStringLiteral("Label[Outros]"),
                     QStringLiteral("Caso tenham sido feitos outros testes, descreva-os abaixo:")),
               memo(others.box).height(8).stores(others.column)})
            .hidden());

    const QString introOption = introduction ? introduction->option : QString();
    rules_.push_back([tests, others, introOption, introFrame, keepOpenTestPage](Form& form) {
        form.on(names::testChoice,
                [tests, others, introOption, introFrame, keepOpenTestPage](Form& fm) {
                    // Clearing the buttons leaves the page opened last in view.
                    if (keepOpenTestPage && fm.chosen(names::testChoice).isEmpty())
                        return;
                    for (const SpecialTest& t : tests)
                        fm.setVisible(names::testFrame(t.number), fm.isChosen(t.option));
                    if (!introOption.isEmpty())
                        fm.setVisible(introFrame, fm.isChosen(introOption));
                    fm.setVisible(names::othersFrame, fm.isChosen(others.option));
                    if (fm.isChosen(others.option))
                        fm.focus(others.box);
                });
    });
    pages_.push_back(
        page(names::testsPage, QStringLiteral("TESTES ESPECIAIS"), std::move(children)).hidden());
}

void ExamBuilder::storeIn(const QString& table, const QStringList& columns) {
    for (const QString& c : columns)
        out_.otherTables[c] = table;
}

QString ExamScreen::tableOf(const QString& column, const QString& ownTable) const {
    auto it = otherTables.find(column);
    return it == otherTables.end() ? ownTable : it->second;
}

ExamScreen ExamBuilder::finish() && {
    const int parts = partCount_;
    const bool withTests = hasTests_;
    const bool keepOpen = keepOpenTestPage_;
    std::vector<Control> selector;
    for (const auto& [name, caption] : selectorOptions_)
        selector.push_back(option(name, caption));
    const QStringList pages = pageNames_;
    rules_.push_back([parts, withTests, keepOpen](Form& form) {
        form.on(names::selector, [parts, withTests, keepOpen](Form& fm) {
            for (int i = 1; i <= parts; ++i)
                fm.setVisible(names::partPage(i), fm.isChosen(names::partOption(i)));
            if (!withTests)
                return;
            const bool tests = fm.isChosen(names::testsOption());
            fm.setVisible(names::testsPage, tests);
            if (tests) {
                fm.clearChoice(names::testChoice);
                if (keepOpen)
                    return;
                for (const Control* c : fm.screen().children(names::testsPage))
                    if (c->kind == Kind::Frame)
                        fm.setVisible(c->name, false);
            }
        });
    });

    std::vector<Control> top = std::move(header_);
    top.push_back(options(names::selector, {}, std::move(selector)).across());
    std::vector<Control> tree{page(names::selectorPage, {}, std::move(top))};
    for (Control& p : pages_)
        tree.push_back(std::move(p));
    out_.hoverClear << names::selectorPage << pages;
    auto rules = std::move(rules_);
    out_.screen = std::make_unique<Screen>(name_, std::move(tree), [rules](Form& form) {
        for (const auto& install : rules)
            install(form);
    });
    out_.pages = pages;
    return std::move(out_);
}

} // namespace exams
