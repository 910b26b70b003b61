#include "exams/exam_registry.h"

#include "exams/cervical_spine.h"
#include "exams/elbows.h"
#include "exams/exam_conventions.h"
#include "exams/exam_forms.h"
#include "exams/hands.h"
#include "exams/hearing_loss.h"
#include "exams/hips.h"
#include "exams/knees.h"
#include "exams/lumbar_spine.h"
#include "exams/mental_disorders.h"
#include "exams/other_diseases.h"
#include "exams/shoulders.h"

namespace exams {

namespace {

template <const ExamScreen& (*screenOf)()> const ExamScreen* screen() {
    return &screenOf();
}

} // namespace

const std::vector<Module>& modules() {
    static const std::vector<Module> all{
        {0, "MAO", "INSPEÇÃO - MÃOS E PUNHOS", "MÃOS E PUNHOS", "cap8", screen<hands::examScreen>,
         hands::writeSection},
        {1, "OMBROS", "INSPEÇÃO - OMBROS", "OMBROS", "cap8", screen<shoulders::examScreen>,
         shoulders::writeSection},
        // The lumbar spine and the knees spread over two tables.
        {2, "COLUNA", "INSPEÇÃO - COLUNA LOMBAR", "COLUNA LOMBAR", "cap8",
         screen<lumbar::examScreen>, lumbar::writeSection},
        {3, "COLUNAC", "INSPEÇÃO - COLUNA CERVICAL", "COLUNA CERVICAL", "cap82",
         screen<cervical_spine::examScreen>, cervical_spine::writeSection},
        {4, "JOELHO", "INSPEÇÃO - JOELHO", "JOELHOS", "cap82", screen<knees::examScreen>,
         knees::writeSection},
        {5, "QUADRIL", "INSPEÇÃO - QUADRIL", "QUADRIL", "cap83", screen<hips::examScreen>,
         hips::writeSection},
        {6, "MENTAIS", "INSPEÇÃO - DOENÇAS MENTAIS / PSICOLÓGICAS",
         "DOENÇAS MENTAIS / PSICOLÓGICAS", "cap82", screen<mental_disorders::examScreen>,
         mental_disorders::writeSection},
        {7, "PAIR", "PAIR (PERDA AUDITIVA INDUZIDA PELO RUÍDO)",
         "PAIR (PERDA AUDITIVA INDUZIDA PELO RUÍDO)", "cap83", screen<hearing_loss::examScreen>,
         hearing_loss::writeSection},
        {8, "COTOVELOS", "INSPEÇÃO - COTOVELOS", "COTOVELOS", "cap82", screen<elbows::examScreen>,
         elbows::writeSection},
        {9, "OUTRAS", "OUTRAS DOENÇAS", "OUTRAS DOENÇAS", "cap82",
         screen<other_diseases::examScreen>, other_diseases::writeSection},
    };
    return all;
}

const Module* moduleAt(int check) {
    for (const Module& m : modules())
        if (m.check == check)
            return &m;
    return nullptr;
}

const Module* moduleNamed(const QString& screen) {
    for (const Module& m : modules())
        if (m.screen == screen)
            return &m;
    return nullptr;
}

std::vector<std::pair<QString, std::vector<store::ColumnDef>>> examColumns() {
    std::vector<std::pair<QString, std::vector<store::ColumnDef>>> out;
    auto add = [&out](const QString& table, const store::ColumnDef& column) {
        for (auto& [t, columns] : out)
            if (t == table) {
                columns.push_back(column);
                return;
            }
        out.push_back({table, {column}});
    };
    for (const Module& m : modules()) {
        if (!m.examScreen)
            continue;
        const ExamScreen& exam = *m.examScreen();
        for (const store::ColumnDef& c : exam.screen->columns())
            add(exam.tableOf(c.name, m.table), c);
    }
    return out;
}

void writePass(int pass, ReportContext& context, ExamForms& forms,
               const std::function<bool(int check)>& ticked) {
    for (const Module& m : modules()) {
        if (!m.writeSection || !ticked(m.check))
            continue;
        if (const forms::Form* form = forms.formFor(m.check))
            m.writeSection(*form, pass, context);
    }
}

} // namespace exams
