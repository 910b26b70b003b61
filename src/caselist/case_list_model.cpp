#include "caselist/case_list_model.h"

#include "store/value.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <numeric>

namespace caselist {

QString foldForSearch(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    return folded.toCaseFolded();
}

CaseListModel::CaseListModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void CaseListModel::setCases(CaseEntries cases) {
    beginResetModel();
    cases_ = std::move(cases);
    folded_.clear();
    arrange();
    endResetModel();
}

void CaseListModel::setSearch(const QString& text) {
    if (text == search_)
        return;
    beginResetModel();
    search_ = text;
    arrange();
    endResetModel();
}

void CaseListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount)
        return;
    emit layoutAboutToBeChanged();
    sortColumn_ = column;
    sortOrder_ = order;
    arrange();
    // Rows are reordered wholesale: no persistent index survives.
    const QModelIndexList old = persistentIndexList();
    changePersistentIndexList(old, QModelIndexList(old.size()));
    emit layoutChanged();
}

void CaseListModel::arrange() {
    // The lines come in alphabetical order: their index is their rank by name.
    std::vector<int> order(cases_.size());
    std::iota(order.begin(), order.end(), 0);
    const auto byText = [this](auto field) {
        // Texts by the same alphabetical order as the names: rank the distinct texts once.
        QStringList distinct;
        for (const CaseEntry& c : cases_)
            distinct << c.*field;
        distinct.removeDuplicates();
        sortNames(distinct);
        QHash<QString, int> rank;
        for (int i = 0; i < distinct.size(); ++i)
            rank.insert(distinct[i], i);
        std::vector<int> keys(cases_.size());
        for (size_t i = 0; i < cases_.size(); ++i)
            keys[i] = rank.value(cases_[i].*field);
        return keys;
    };
    std::vector<qint64> keys(cases_.size()); // empty values last in either order
    const qint64 empty = std::numeric_limits<qint64>::max();
    switch (sortColumn_) {
    case Process: {
        const std::vector<int> ranks = byText(&CaseEntry::process);
        for (size_t i = 0; i < cases_.size(); ++i)
            keys[i] = cases_[i].process.isEmpty() ? empty : ranks[i];
        break;
    }
    case Court: {
        const std::vector<int> ranks = byText(&CaseEntry::court);
        for (size_t i = 0; i < cases_.size(); ++i)
            keys[i] = cases_[i].court.isEmpty() ? empty : ranks[i];
        break;
    }
    case ExamDate:
        for (size_t i = 0; i < cases_.size(); ++i)
            keys[i] = cases_[i].examDate.isValid() ? cases_[i].examDate.toJulianDay() : empty;
        break;
    default:
        for (size_t i = 0; i < cases_.size(); ++i)
            keys[i] = qint64(i);
    }
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const qint64 ka = keys[size_t(a)], kb = keys[size_t(b)];
        if (ka == kb)
            return a < b; // ties by name
        if (ka == empty || kb == empty)
            return kb == empty;
        return descending ? ka > kb : ka < kb;
    });

    shown_.clear();
    const QString wanted = foldForSearch(search_.trimmed());
    if (wanted.isEmpty()) {
        shown_ = std::move(order);
        return;
    }
    if (folded_.size() != cases_.size()) {
        folded_.clear();
        folded_.reserve(cases_.size());
        for (const CaseEntry& c : cases_)
            folded_.push_back(foldForSearch(c.name));
    }
    for (int i : order)
        if (folded_[size_t(i)].contains(wanted))
            shown_.push_back(i);
}

QStringList CaseListModel::names() const {
    QStringList names;
    names.reserve(qsizetype(shown_.size()));
    for (int i : shown_)
        names << cases_[size_t(i)].name;
    return names;
}

QString CaseListModel::nameAt(int row) const {
    return row >= 0 && row < int(shown_.size()) ? cases_[size_t(shown_[size_t(row)])].name
                                                : QString();
}

int CaseListModel::rowOf(const QString& name) const {
    for (size_t row = 0; row < shown_.size(); ++row)
        if (cases_[size_t(shown_[row])].name == name)
            return int(row);
    return -1;
}

int CaseListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

int CaseListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CaseListModel::data(const QModelIndex& index, int role) const {
    // No tooltip of its own: the list's tooltip names the filter in use.
    if (!index.isValid() || index.row() >= int(shown_.size()) || role != Qt::DisplayRole)
        return {};
    const CaseEntry& c = cases_[size_t(shown_[size_t(index.row())])];
    switch (index.column()) {
    case Name:
        return c.name;
    case Process:
        return c.process;
    case Court:
        return c.court;
    case ExamDate:
        return c.examDate.isValid() ? store::formatBrazilianDate(c.examDate) : QString();
    default:
        return {};
    }
}

QVariant CaseListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Name:
        return QStringLiteral("Reclamante");
    case Process:
        return QStringLiteral("Nº do processo");
    case Court:
        return QStringLiteral("Vara do trabalho");
    case ExamDate:
        return QStringLiteral("Data da perícia");
    default:
        return {};
    }
}

} // namespace caselist
