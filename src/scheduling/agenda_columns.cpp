#include "scheduling/agenda_columns.h"

namespace scheduling {

std::vector<store::ColumnDef> agendaColumns() {
    using store::Kind;
    std::vector<store::ColumnDef> columns{{"reclamante", Kind::Text}, {"processo", Kind::Text},
                                          {"vara", Kind::Text},       {"cidade", Kind::Text},
                                          {"estado", Kind::Text},     {"perito", Kind::Text},
                                          {"crm", Kind::Text}};
    for (const char* prefix : {"reclamada", "endereco", "cnpj", "cnae", "telefone", "email"})
        for (int n = 1; n <= 8; ++n)
            columns.push_back({QString::fromLatin1(prefix) + QString::number(n), Kind::Text});
    columns.insert(columns.end(), {{"data", Kind::Date},
                                   {"hora", Kind::Time},
                                   {"noconsultorio", Kind::Integer},
                                   {"local", Kind::Text}});
    // Lawyers and technical assistants of the defendant (e) and the claimant (t).
    for (const char* who : {"advogado", "assistente"})
        for (const char* side : {"e", "t"}) {
            const QString base = QString::fromLatin1(who);
            const QString s = QString::fromLatin1(side);
            const QString mobile = base + (s == "e" ? "celulare" : "celulart");
            columns.insert(columns.end(), {{base + s, Kind::Text},
                                           {base + "telefone" + s, Kind::Text},
                                           {mobile, Kind::Text},
                                           {base + "email" + s, Kind::Text}});
        }
    columns.insert(columns.end(), {{"honorarios", Kind::Integer},
                                   {"valor", Kind::Text},
                                   {"honorariospagos", Kind::Integer},
                                   {"valordef", Kind::Text},
                                   {"valordefext", Kind::Text},
                                   {"honorariospagosdef", Kind::Integer},
                                   {"datavistoria", Kind::Date},
                                   {"horavistoria", Kind::Time},
                                   {"localvistoria", Kind::Text},
                                   {"realizada", Kind::Integer}});
    for (int n = 1; n <= 10; ++n)
        columns.push_back({"carta" + QString::number(n), Kind::Integer});
    for (int n = 1; n <= 3; ++n)
        columns.push_back({"outracarta" + QString::number(n), Kind::Text});
    for (int n = 1; n <= 3; ++n)
        columns.push_back({"outracartalocal" + QString::number(n), Kind::Text});
    return columns;
}

} // namespace scheduling
