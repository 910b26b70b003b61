/*
 * Shows a read practice panel in three tables, one per section, each rebuilt by fill from the rows
 * panel_output gives in the screen style. refresh reads the panel from the database as of a day
 * and then fills the three tables and the totals line. The constructor ends with a refresh, and
 * the Atualizar button calls it again. Each cell keeps the text shown and a value to sort by, and
 * each first cell also keeps its case key, which a double click hands to the openCase hook. Export
 * writes the panel last read, under a name built from the day of that read.
 */
#include "scheduling/panel_window.h"

#include "document/save_file.h"
#include "forms/dialogs.h"
#include "forms/placed_window.h"
#include "scheduling/practice_settings.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace scheduling {

namespace {

// Only the first cell of each row carries the key.
constexpr int keyRole = Qt::UserRole + 1;  // the case a row opens
constexpr int sortRole = Qt::UserRole + 2; // what the column sorts by

// The background of a late report row; the next colour marks a report due soon (see fill).
const QColor lateColour(0xF6, 0xC6, 0xC6);
const QColor soonColour(0xFC, 0xE3, 0xA8);

// Sorts by the value kept for sorting: dates as dates, numbers as numbers,
// names in the Brazilian alphabetical order.
class SortItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Two text keys compare by the locale, so accents and case sort as the user's language
    // expects; other keys go through QVariant::compare, and only a Less result counts as smaller.
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(sortRole), b = other.data(sortRole);
        if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
            return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
        return QVariant::compare(a, b) == QPartialOrdering::Less;
    }
};

// Dates and times sort as ISO text ("sem prazo" and no time after all);
// days and amounts as numbers; the rest as text.
QVariant sortKey(const PracticePanel& p, PanelSection section, size_t row, int column,
                 const QString& shown) {
    // Rows with no due date or no readable amount get the largest value, so an ascending sort puts
    // them after every real one.
    constexpr qint64 last = std::numeric_limits<qint64>::max();
    switch (section) {
    case PanelSection::Upcoming: {
        const UpcomingEvent& e = p.upcoming[row];
        if (column == 0 || column == 1)
            return e.date.toString(Qt::ISODate) +
                   (e.time.isValid() ? e.time.toString(QStringLiteral("hh:mm")) : "~");
        break;
    }
    case PanelSection::Reports: {
        const ReportDue& r = p.reports[row];
        if (column == 0 || column == 1)
            return r.due.isValid() ? qint64(r.daysLeft) : last;
        break;
    }
    case PanelSection::Fees: {
        const FeeOwed& f = p.fees[row];
        if (column == 3)
            return f.cents ? *f.cents : last;
        break;
    }
    }
    // Columns without a key of their own sort by the text shown.
    return shown;
}

QString withCount(PanelSection section, size_t count) {
    // E.g. "Laudos a entregar (3)".
    return QStringLiteral("%1 (%2)").arg(sectionTitle(section)).arg(count);
}

} // namespace

PanelWindow::PanelWindow(store::Database* db, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , db_(db)
    , hooks_(std::move(hooks)) {
    setObjectName("PAINEL");
    setWindowTitle(QStringLiteral("PAINEL"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    heading_ = new QLabel(this);
    QFont big = heading_->font();
    big.setPointSizeF(big.pointSizeF() * 1.2);
    big.setBold(true);
    heading_->setFont(big);
    top->addWidget(heading_, 1);
    atStart_ = new QCheckBox(QStringLiteral("Mostrar o painel ao iniciar"), this);
    atStart_->setObjectName("chkMostrarAoIniciar");
    atStart_->setChecked(showPanelAtStart());
    // Each toggle writes the start-up setting at once.
    connect(atStart_, &QCheckBox::toggled, this, [](bool on) { setShowPanelAtStart(on); });
    top->addWidget(atStart_);
    auto* update = new QPushButton(QStringLiteral("Atualizar"), this);
    update->setObjectName("cmdAtualizar");
    connect(update, &QPushButton::clicked, this, [this] { refresh(); });
    top->addWidget(update);
    auto* exporting = new QPushButton(QStringLiteral("Exportar…"), this);
    exporting->setObjectName("cmdExportar");
    connect(exporting, &QPushButton::clicked, this, [this] { exportSpreadsheet(); });
    top->addWidget(exporting);
    layout->addLayout(top);

    auto* split = new QSplitter(Qt::Vertical, this);
    for (PanelSection section : panelSections) {
        const int i = int(section);
        auto* box = new QWidget(split);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 4, 0, 0);
        titles_[i] = new QLabel(box);
        QFont bold = titles_[i]->font();
        bold.setBold(true);
        titles_[i]->setFont(bold);
        boxLayout->addWidget(titles_[i]);
        auto* table = new QTableWidget(box);
        table->setObjectName(sectionHeading(section));
        // The column count and headers come from the same section as sectionRows' cells, so each
        // cell lands under its heading.
        table->setColumnCount(int(sectionColumns(section).size()));
        table->setHorizontalHeaderLabels(sectionColumns(section));
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->setWordWrap(false);
        connect(table, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem* item) {
            // The clicked item can be in any column, so the key is read from column 0 of its row;
            // this stays right after sorting because a row's items move together.
            const QString key = item->tableWidget()->item(item->row(), 0)->data(keyRole).toString();
            if (hooks_.openCase && !key.isEmpty())
                hooks_.openCase(key);
        });
        tables_[i] = table;
        boxLayout->addWidget(table, 1);
        // Only the fees box gets the totals label under its table.
        if (section == PanelSection::Fees) {
            totals_ = new QLabel(box);
            totals_->setObjectName("lblTotais");
            totals_->setFont(bold);
            boxLayout->addWidget(totals_);
        }
        split->addWidget(box);
    }
    layout->addWidget(split, 1);
    resize(1200, 720);
    forms::setUpSecondaryWindow(this, parent);
    // Fills the tables on opening, as of the current date.
    refresh();
}

QTableWidget* PanelWindow::table(PanelSection section) const {
    return tables_[int(section)];
}

QLabel* PanelWindow::title(PanelSection section) const {
    return titles_[int(section)];
}

void PanelWindow::refresh(QDate today) {
    today_ = today;
    heading_->setText(QStringLiteral("Painel em %1").arg(store::formatBrazilianDate(today)));
    // The panel is cleared first, so a null database or a failed read leaves empty tables and zero
    // totals instead of the previous panel.
    panel_ = {};
    if (db_) {
        auto read = readPracticePanel(*db_, today);
        if (read)
            panel_ = std::move(*read);
        else
            forms::Dialogs::instance().message(
                QStringLiteral("Não foi possível ler o painel: %1").arg(read.error().message));
    }
    for (PanelSection section : panelSections)
        fill(section);
    QStringList totals;
    for (const auto& [label, cents] : feeTotals(panel_))
        totals << QStringLiteral("%1: %2").arg(label == "TOTAL" ? QStringLiteral("Total geral")
                                               : label == "TOTAL PRÉVIOS"
                                                   ? QStringLiteral("Total de prévios")
                                                   : QStringLiteral("Total de definitivos"),
                                               brazilianAmount(cents));
    totals_->setText(totals.join(QStringLiteral("    ")));
}

void PanelWindow::fill(PanelSection section) {
    QTableWidget* t = table(section);
    const std::vector<QStringList> rows = sectionRows(panel_, section, AmountStyle::Screen);
    const QStringList keys = sectionKeys(panel_, section);
    titles_[int(section)]->setText(withCount(section, rows.size()));
    // Sorting is off while filling, because with it on a setItem call could move rows under the
    // loop's row index.
    t->setSortingEnabled(false);
    t->clearContents();
    t->setRowCount(int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        QColor colour;
        if (section == PanelSection::Reports) {
            const Urgency u = panel_.reports[r].urgency();
            // Only report rows are coloured: late ones in the first colour, those due soon in the
            // second, the rest with the default background.
            colour = u == Urgency::Late ? lateColour : u == Urgency::Soon ? soonColour : QColor();
        }
        for (int c = 0; c < rows[r].size(); ++c) {
            auto* item = new SortItem(rows[r][c]);
            item->setData(sortRole, sortKey(panel_, section, r, c, rows[r][c]));
            item->setToolTip(rows[r][c]);
            if (c == 0)
                item->setData(keyRole, keys[qsizetype(r)]);
            if (colour.isValid()) {
                item->setBackground(colour);
                // Black text stays readable on the light row colours.
                item->setForeground(Qt::black);
            }
            if (section == PanelSection::Fees && c == 3) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // An empty or unreadable amount shows in red, with a tooltip of what was typed,
                // and is not counted in the totals.
                if (!panel_.fees[r].cents) {
                    item->setForeground(QColor(0xB0, 0x00, 0x00));
                    item->setToolTip(QStringLiteral("Valor digitado: \"%1\". Ele não entra nos "
                                                    "totais.")
                                         .arg(panel_.fees[r].typed));
                }
            }
            t->setItem(int(r), c, item);
        }
    }
    // The section's own order until a header is clicked.
    t->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // With the indicator cleared, turning sorting on keeps the rows in the order read.
    t->setSortingEnabled(true);
    t->resizeColumnsToContents();
    for (int c = 0; c < t->columnCount(); ++c)
        t->setColumnWidth(c, std::min(t->columnWidth(c), 320));
}

bool PanelWindow::exportSpreadsheet() {
    forms::Dialogs& dialogs = forms::Dialogs::instance();
    const QString suggested = QDir::home().filePath(
        QStringLiteral("painel-%1.csv").arg(today_.toString(QStringLiteral("yyyy-MM-dd"))));
    const auto path = dialogs.saveFile(QStringLiteral("Exportar o painel"),
                                       QStringLiteral("Planilha CSV (*.csv)"), suggested);
    // An empty result means the save dialog was cancelled.
    if (!path)
        return false;
    // Writes the panel already on screen without reading the database again; a failed write shows
    // its own message.
    const document::Outcome saved = document::saveFileAtomically(*path, panelCsv(panel_));
    if (!saved) {
        dialogs.message(saved.message());
        return false;
    }
    dialogs.message(QStringLiteral("Painel exportado para \"%1\".")
                        .arg(QDir::toNativeSeparators(*path)));
    return true;
}

} // namespace scheduling
