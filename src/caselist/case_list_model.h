#pragma once

#include "caselist/filters.h"

#include <QAbstractTableModel>

#include <vector>

namespace caselist {

// The lines of the case list: claimant, process number, court and exam date,
// sortable by any column, narrowed as the user types part of a name
// (ignoring letter case and accents). Holds the lines of the filter in use.
class CaseListModel : public QAbstractTableModel {
public:
    enum Column { Name, Process, Court, ExamDate, ColumnCount };

    explicit CaseListModel(QObject* parent = nullptr);

    // `cases` in the Portuguese alphabetical order of their names.
    void setCases(CaseEntries cases);
    // Shows only the names holding `text`, ignoring letter case and accents.
    void setSearch(const QString& text);
    QString search() const { return search_; }

    // The names shown, in the order shown.
    QStringList names() const;
    QString nameAt(int row) const;
    int rowOf(const QString& name) const; // -1 when not shown

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void arrange(); // orders the lines by the sort column, then applies the search

    CaseEntries cases_;
    std::vector<QString> folded_; // the names without case and accents, made on first search
    std::vector<int> shown_;      // indexes into cases_, in the order shown
    QString search_;
    int sortColumn_ = Name;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

// `text` without letter case and accents, for searching: "Conceição" -> "conceicao".
QString foldForSearch(const QString& text);

} // namespace caselist
