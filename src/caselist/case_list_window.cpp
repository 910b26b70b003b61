#include "caselist/case_list_window.h"

#include "caselist/case_list_model.h"
#include "caselist/export_list.h"
#include "forms/dialogs.h"
#include "store/case_tables.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeView>
#include <QVBoxLayout>

namespace caselist {

namespace {
forms::Dialogs& dialogs() {
    return forms::Dialogs::instance();
}
const QString invalidDate = QStringLiteral("Data inválida. Por favor, corrija este dado.");
} // namespace

CaseListWindow::CaseListWindow(store::Database* db, CaseListHooks hooks, QWidget* parent)
    : QDialog(parent)
    , db_(db)
    , hooks_(std::move(hooks)) {
    setObjectName("LISTA");
    setWindowTitle(QStringLiteral("LISTA DE PERÍCIAS"));
    setModal(true);
    resize(900, 640);

    auto* layout = new QVBoxLayout(this);
    buildMenus();

    heading_ = new QLabel(this);
    heading_->setObjectName("filterHeading");
    heading_->setStyleSheet("font-weight:bold; color:#1f4e79; padding:2px;");
    heading_->setWordWrap(true);
    layout->addWidget(heading_);

    // Part of a name, as the user types: letter case and accents do not count.
    auto* searchRow = new QHBoxLayout;
    auto* searchCaption = new QLabel(QStringLiteral("&Buscar:"), this);
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName("busca");
    searchBox_->setPlaceholderText(
        QStringLiteral("parte do nome do(a) reclamante (maiúsculas e acentos não importam)"));
    searchBox_->setClearButtonEnabled(true);
    searchCaption->setBuddy(searchBox_);
    connect(searchBox_, &QLineEdit::textChanged, this, &CaseListWindow::setSearchText);
    searchRow->addWidget(searchCaption);
    searchRow->addWidget(searchBox_, 1);
    layout->addLayout(searchRow);

    model_ = new CaseListModel(this);
    list_ = new QTreeView(this);
    list_->setObjectName("List1");
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true); // thousands of cases: no row measured one by one
    list_->setAlternatingRowColors(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAllColumnsShowFocus(true);
    list_->setSortingEnabled(true);
    list_->sortByColumn(CaseListModel::Name, Qt::AscendingOrder);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(CaseListModel::Name, QHeaderView::Stretch);
    list_->setColumnWidth(CaseListModel::Process, 190);
    list_->setColumnWidth(CaseListModel::Court, 230);
    list_->setColumnWidth(CaseListModel::ExamDate, 110);
    connect(list_, &QTreeView::doubleClicked, this, [this] { openSelected(); });
    layout->addWidget(list_, 1);

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Total:"), this));
    count_ = new QLabel(this);
    count_->setObjectName("numero");
    totals->addWidget(count_);
    totals->addStretch();
    layout->addLayout(totals);

    // The period fields, shown only by "Perícias por período".
    auto* period = new QHBoxLayout;
    fromCaption_ = new QLabel(QStringLiteral("De:"), this);
    toCaption_ = new QLabel(QStringLiteral("Até:"), this);
    from_ = new QLineEdit(this);
    to_ = new QLineEdit(this);
    from_->setObjectName("data1");
    to_->setObjectName("data2");
    for (QLineEdit* box : {from_, to_}) {
        box->setToolTip(QStringLiteral("dd/mm/aaaa"));
        box->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
        box->setMaxLength(10);
        connect(box, &QLineEdit::textEdited, this, [this] { clearList(); });
    }
    periodOk_ = new QPushButton(QStringLiteral("OK"), this);
    periodOk_->setObjectName("filtrodata");
    periodOk_->setAutoDefault(false);
    connect(periodOk_, &QPushButton::clicked, this, &CaseListWindow::applyPeriod);
    connect(to_, &QLineEdit::returnPressed, this, &CaseListWindow::applyPeriod);
    period->addWidget(fromCaption_);
    period->addWidget(from_);
    period->addWidget(toCaption_);
    period->addWidget(to_);
    period->addWidget(periodOk_);
    layout->addLayout(period);
    setPeriodVisible(false);

    auto* buttons = new QHBoxLayout;
    struct ButtonDef {
        const char* name;
        const char* caption;
        void (CaseListWindow::*action)();
    };
    for (const ButtonDef& b : {ButtonDef{"Command1", "&PESQUISAR", &CaseListWindow::search},
                               ButtonDef{"ABRIR", "&ABRIR", &CaseListWindow::openSelected},
                               ButtonDef{"EXCLUIR", "&EXCLUIR", &CaseListWindow::deleteSelected}}) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(b.name);
        button->setAutoDefault(false);
        button->setMinimumHeight(34);
        connect(button, &QPushButton::clicked, this, b.action);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    reload();
    if (QAction* all = findChild<QAction*>("f0"))
        all->setChecked(true);
    if (hooks_.openCaseKey)
        selectName(hooks_.openCaseKey());
    list_->setFocus();
}

void CaseListWindow::buildMenus() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* filterMenu = bar->addMenu(QStringLiteral("&Filtro"));
    QMenu* states = nullptr;
    filterActions_ = new QActionGroup(this);
    filterActions_->setExclusive(true);
    for (const Filter& f : filters()) {
        if (f.stateItem && !states)
            states = filterMenu->addMenu(QStringLiteral("Perícias por estado"));
        QAction* action = (f.stateItem ? states : filterMenu)->addAction(f.caption);
        action->setObjectName(f.item);
        action->setCheckable(true);
        filterActions_->addAction(action);
        connect(action, &QAction::triggered, this, [this, item = f.item] { applyFilter(item); });
    }
    QMenu* exportMenu = bar->addMenu(QStringLiteral("&Exportar"));
    QAction* exportAction = exportMenu->addAction(QStringLiteral("Exportar lista"));
    exportAction->setObjectName("dddddd");
    connect(exportAction, &QAction::triggered, this, &CaseListWindow::exportList);
}

QStringList CaseListWindow::names() const {
    return model_->names();
}

QString CaseListWindow::checkedFilter() const {
    QAction* checked = filterActions_->checkedAction();
    return checked ? checked->objectName() : QString();
}

void CaseListWindow::showCases(CaseEntries cases) {
    model_->setCases(std::move(cases));
    showCount();
}

void CaseListWindow::clearList() {
    showCases({});
}

void CaseListWindow::showCount() {
    count_->setText(QString::number(model_->rowCount()));
}

void CaseListWindow::setSearchText(const QString& text) {
    if (searchBox_->text() != text)
        searchBox_->setText(text); // comes back here through textChanged
    model_->setSearch(text);
    showCount();
}

void CaseListWindow::setFilterLabel(const QString& label) {
    filterLabel_ = label;
    list_->setToolTip(label);
    heading_->setText(label);
}

void CaseListWindow::setPeriodVisible(bool visible) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{fromCaption_, from_, toCaption_, to_, periodOk_})
        w->setVisible(visible);
}

void CaseListWindow::reload() {
    filterLabel_ = allCasesLabel;
    heading_->setText(filterLabel_);
    if (list_->toolTip().isEmpty())
        list_->setToolTip(filterLabel_);
    auto all = db_ ? allCases(*db_) : store::Result<CaseEntries>(CaseEntries());
    lines_ = CaseLines(all ? std::move(*all) : CaseEntries());
    if (all || !db_) {
        caseCount_ = qint64(lines_.sorted().size());
    } else {
        auto count = db_->count("Trabalhadores");
        caseCount_ = count ? *count : 0;
    }
    showCases(lines_.sorted());
}

void CaseListWindow::applyFilter(const QString& item) {
    const Filter* filter = findFilter(item);
    if (!filter)
        return;
    if (QAction* action = findChild<QAction*>(item))
        action->setChecked(true);
    setPeriodVisible(false);
    list_->setToolTip(filter->label);

    switch (filter->ask) {
    case Filter::Ask::All:
        // The whole list as read when shown (or after a deletion): nothing
        // else writes the file while this window is open.
        showCases(lines_.sorted());
        setFilterLabel(allCasesLabel);
        return;
    case Filter::Ask::Period:
        clearList();
        setPeriodVisible(true);
        from_->setFocus();
        return;
    case Filter::Ask::Text: {
        clearList();
        const auto text = dialogs().input(filter->prompt, filter->title);
        if (!text)
            return;
        if (text->isEmpty()) {
            dialogs().message(filter->emptyMessage);
            return;
        }
        if (caseCount_ == 0 || !db_)
            return;
        auto cases = filteredCases(*db_, *filter, *text, &lines_);
        showCases(cases ? std::move(*cases) : CaseEntries());
        setFilterLabel(filter->label + QStringLiteral(": ") + *text);
        return;
    }
    case Filter::Ask::Nothing: {
        setFilterLabel(filter->label);
        if (caseCount_ == 0 || !db_)
            return;
        auto cases = filteredCases(*db_, *filter, {}, &lines_);
        showCases(cases ? std::move(*cases) : CaseEntries());
        return;
    }
    }
}

bool CaseListWindow::checkPeriodDate(QLineEdit* box, QDate& date) {
    date = store::parseBrazilianDate(box->text());
    if (date.isValid())
        return true;
    dialogs().message(invalidDate);
    box->clear();
    box->setFocus();
    return false;
}

void CaseListWindow::applyPeriod() {
    const Filter* period = findFilter("f5");
    setFilterLabel(period->label);
    if (caseCount_ == 0 || !db_)
        return;
    QDate from, to;
    if (!checkPeriodDate(from_, from) || !checkPeriodDate(to_, to))
        return;
    auto cases = casesInPeriod(*db_, from, to, &lines_);
    showCases(cases ? std::move(*cases) : CaseEntries());
    setFilterLabel(period->label + QStringLiteral(": ") + store::formatBrazilianDate(from) +
                   QStringLiteral(" a ") + store::formatBrazilianDate(to));
}

void CaseListWindow::search() {
    const auto name = dialogs().input(QStringLiteral("Digite o nome completo do(a) reclamante."),
                                      QStringLiteral("NOME"));
    if (!name)
        return;
    if (name->isEmpty()) {
        dialogs().message(QStringLiteral("Você não digitou o nome do(a) reclamante."));
        return;
    }
    if (selectName(*name))
        return;
    dialogs().message(QStringLiteral(
        "Reclamante não encontrado(a). Verifique se o nome foi digitado corretamente ou se a "
        "lista está filtrada para somente determinadas perícias."));
}

QString CaseListWindow::selectedName() const {
    const QModelIndex current = list_->currentIndex();
    return current.isValid() && list_->selectionModel()->isRowSelected(current.row())
               ? model_->nameAt(current.row())
               : QString();
}

bool CaseListWindow::selectName(const QString& name) {
    const int row = name.isEmpty() ? -1 : model_->rowOf(name);
    if (row < 0)
        return false;
    const QModelIndex index = model_->index(row, CaseListModel::Name);
    list_->setCurrentIndex(index);
    list_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    return true;
}

void CaseListWindow::openSelected() {
    const QString name = selectedName();
    if (name.isEmpty() || !hooks_.openCase)
        return;
    accept(); // opening a case closes the list
    hooks_.openCase(name);
}

void CaseListWindow::deleteSelected() {
    const QString name = selectedName();
    if (name.isEmpty()) {
        dialogs().message(
            QStringLiteral("Primeiro selecione o(a) reclamante cuja perícia deseja excluir."));
        return;
    }
    if (dialogs().question(
            QStringLiteral("Tem certeza que deseja excluir a perícia do(a) trabalhador(a) %1?")
                .arg(name),
            QStringLiteral("Atenção"), false,
            forms::Dialogs::Answer::No) != forms::Dialogs::Answer::Yes)
        return;
    if (!db_)
        return;
    if (store::Status s = store::deleteCase(*db_, name); !s) {
        dialogs().message(s.error().message);
        return;
    }
    const bool wasOpen = hooks_.openCaseKey && hooks_.openCaseKey() == name;
    if (wasOpen && hooks_.reloadWithoutCase)
        hooks_.reloadWithoutCase();
    // The menu's check mark and the list's tooltip stay as they were.
    const QString tooltip = list_->toolTip();
    reload();
    list_->setToolTip(tooltip);
}

void CaseListWindow::exportList() {
    lastExport_ = exportNameList(filterLabel_, names(), dialogs(), hooks_.openDocument);
}

} // namespace caselist
