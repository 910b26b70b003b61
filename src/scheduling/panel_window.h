#pragma once

#include "scheduling/panel_output.h"
#include "store/database.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QTableWidget;

namespace scheduling {

// The window "PAINEL": the practice at a glance in three sortable tables
// (the coming exams and inspections, the reports to deliver, the fees to
// collect), each with its count in its title. A double click opens the case;
// "Exportar…" writes the three tables as a spreadsheet file.
class PanelWindow : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString& key)> openCase;
    };
    PanelWindow(store::Database* db, Hooks hooks, QWidget* parent = nullptr);

    // Reads the panel again as of `today`.
    void refresh(QDate today = QDate::currentDate());
    // "Exportar…": asks where, then writes the CSV; false when nothing was written.
    bool exportSpreadsheet();

    QTableWidget* table(PanelSection section) const;
    QLabel* title(PanelSection section) const;
    QLabel* totals() const { return totals_; }
    const PracticePanel& panel() const { return panel_; }

private:
    void fill(PanelSection section);

    store::Database* db_;
    Hooks hooks_;
    QDate today_;
    PracticePanel panel_;
    QLabel* heading_ = nullptr;
    QLabel* titles_[3] = {};
    QTableWidget* tables_[3] = {};
    QLabel* totals_ = nullptr;
    QCheckBox* atStart_ = nullptr;
};

} // namespace scheduling
