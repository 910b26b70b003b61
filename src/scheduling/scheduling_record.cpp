/*
 * Holds one case's scheduling Form, fills it from that case's `Agenda` row and stores it back, and
 * fills the screen's suggestion lists from all rows. load builds a new Form, fills it, then clears
 * the modified flag, so loading never counts as an edit. save writes under the key read back from
 * the Form's readonly claimant box. unload clears the loaded flag before saving. completeDefendant
 * copies a defendant's stored details into its row of boxes.
 */
#include "scheduling/scheduling_record.h"

#include "forms/record.h"
#include "scheduling/scheduling_screen.h"
#include "scheduling/suggestion_lists.h"

namespace scheduling {

namespace {
const char* agenda = "Agenda";
}

SchedulingRecord::SchedulingRecord()
    : form_(std::make_unique<forms::Form>(schedulingScreen())) {}

SchedulingRecord::~SchedulingRecord() = default;

QString SchedulingRecord::loadedKey() const {
    // The key is the text of the claimant box, which load sets and the screen keeps readonly.
    return form_->text("Text1(2)");
}

void fillSuggestionLists(forms::Form& form, const std::vector<store::Row>& rows) {
    // Exam addresses keep their stored order: only neighbouring repeats go.
    QStringList addresses = columnValues(rows, "local");
    removeAdjacentRepeats(addresses);
    form.setItems("Combo2", addresses);

    // These lists are sorted case-insensitively before the adjacent-repeat pass, so that pass sees
    // every duplicate side by side.
    const std::pair<const char*, const char*> sortedLists[] = {{"Combo3", "vara"},
                                                               {"Combo4", "cidade"},
                                                               {"Combo5", "localvistoria"},
                                                               {"Combo6", "perito"},
                                                               {"Combo7", "crm"}};
    for (const auto& [list, column] : sortedLists) {
        QStringList values = columnValues(rows, column);
        sortIgnoringCase(values);
        removeAdjacentRepeats(values);
        form.setItems(list, values);
    }

    // The eight defendant lists get the same entries and are cleaned together.
    QStringList defendants;
    for (int k = 1; k <= 8; ++k)
        for (const store::Row& row : rows) {
            const QString name = row.value("reclamada" + QString::number(k)).text();
            if (!name.isEmpty())
                defendants << name;
        }
    sortIgnoringCase(defendants);
    // All eight lists start as copies of the same sorted names and are cleaned in one joint pass.
    std::vector<QStringList> lists(defendantRows().size(), defendants);
    removeAdjacentRepeatsJointly(lists);
    for (size_t i = 0; i < lists.size(); ++i)
        form.setItems(defendantRows()[i].name, lists[i]);
}

void SchedulingRecord::load(store::Database* db, const QString& key, Lists lists) {
    // A new Form drops every value and choice of the previous case.
    form_ = std::make_unique<forms::Form>(schedulingScreen());
    loaded_ = true;
    {
        forms::Form::Loading loading(*form_);
        // The key is set even without a database, so loadedKey and save still name the case.
        form_->setText("Text1(2)", key);
    }
    if (!db)
        return;
    // A failed seek and a key with no row are handled alike: the fields keep their defaults.
    if (auto row = db->seek(agenda, key); row && row->has_value())
        forms::loadRecord(*form_, **row);
    if (lists == Lists::Skip) {
        form_->setModified(false);
        return;
    }
    QStringList listed{"local", "vara", "cidade", "localvistoria", "perito", "crm"};
    for (int k = 1; k <= 8; ++k)
        listed << "reclamada" + QString::number(k);
    // Only the columns the lists need are scanned. A failed scan leaves the lists unfilled.
    if (auto rows = db->scan(agenda, listed)) {
        forms::Form::Loading loading(*form_);
        fillSuggestionLists(*form_, *rows);
    }
    form_->setModified(false);
}

bool SchedulingRecord::save(store::Database* db, QString* error) {
    if (!db)
        return false;
    const QString key = loadedKey();
    store::Status s = db->update(agenda, key, forms::saveRecord(*form_));
    if (!s) {
        // A case deleted meanwhile has no row to store into: nothing to say.
        if (s.error().code == store::Error::Code::NotFound)
            return true;
        if (error)
            *error = s.error().message;
        return false;
    }
    // The flag is cleared and onSaved is called only after a successful update, not in the
    // not-found case.
    form_->setModified(false);
    if (onSaved)
        onSaved();
    return true;
}

bool SchedulingRecord::unload(store::Database* db, QString* error) {
    if (!loaded_)
        return true;
    // The flag drops before saving, so even a failed save leaves the record unloaded, and a second
    // unload does nothing.
    loaded_ = false;
    return save(db, error);
}

void SchedulingRecord::completeDefendant(store::Database* db, int row) {
    if (!db || row < 1 || row > int(defendantRows().size()))
        return;
    const DefendantRow& boxes = defendantRows()[size_t(row - 1)];
    // All rows are scanned with every column, and findDefendant picks the match from them.
    auto rows = db->scan(agenda);
    if (!rows)
        return;
    const auto found = findDefendant(*rows, form_->text(boxes.name));
    if (!found)
        return;
    const std::pair<const QString&, const store::Value&> copies[] = {
        {boxes.endereco, found->endereco},
        {boxes.cnpj, found->cnpj},
        {boxes.cnae, found->cnae},
        {boxes.telefone, found->telefone},
        {boxes.email, found->email}};
    for (const auto& [box, value] : copies)
        if (!value.isNull())
            form_->setText(box, value.text());
}

} // namespace scheduling
