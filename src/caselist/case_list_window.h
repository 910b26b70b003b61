#pragma once

#include "caselist/filters.h"
#include "document/document_viewer.h"

#include <QDialog>

#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace caselist {

// What the list needs of the main window.
struct CaseListHooks {
    std::function<QString()> openCaseKey;             // the case open now ("" for none)
    std::function<void(const QString& key)> openCase; // opens a case into the main window
    // The open case was deleted: close the main window without saving and load
    // it again with no case open.
    std::function<void()> reloadWithoutCase;
    document::DocumentOpener openDocument = document::openInWordProcessor;
};

class CaseListModel;

// "LISTA DE PERÍCIAS": the claimants of every case with their process number,
// court and exam date, narrowed by the "Filtro" menu and by a search box that
// filters as the user types; find, open, delete and export. The case open in
// the main window is selected when the list opens.
class CaseListWindow : public QDialog {
    Q_OBJECT
public:
    CaseListWindow(store::Database* db, CaseListHooks hooks, QWidget* parent = nullptr);

    QStringList names() const; // the names shown, in the order shown
    QString filterLabel() const { return filterLabel_; }
    QString checkedFilter() const;

    void reload();                           // as when the window opens
    void applyFilter(const QString& item);   // a "Filtro" menu item
    void applyPeriod();                      // the period's "OK"
    void search();                           // "PESQUISAR"
    void setSearchText(const QString& text); // the search box, as typed
    void openSelected();                     // "ABRIR" or a double click
    void deleteSelected();                   // "EXCLUIR"
    void exportList();                       // "Exportar lista"
    QString lastExport() const { return lastExport_; }
    QString selectedName() const;
    bool selectName(const QString& name); // false when it is not shown

private:
    void buildMenus();
    void showCases(CaseEntries cases);
    void clearList();
    void showCount();
    void setFilterLabel(const QString& label);
    void setPeriodVisible(bool visible);
    bool checkPeriodDate(QLineEdit* box, QDate& date);

    store::Database* db_;
    CaseListHooks hooks_;
    qint64 caseCount_ = 0;
    QString filterLabel_;
    QString lastExport_;
    CaseLines lines_; // every case's line in alphabetical order, read when the list loads
    QLabel* heading_; // the filter label, in plain sight
    QLineEdit* searchBox_;
    CaseListModel* model_;
    QTreeView* list_;
    QLabel* count_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLabel* fromCaption_;
    QLabel* toCaption_;
    QPushButton* periodOk_;
    QActionGroup* filterActions_;
};

} // namespace caselist
