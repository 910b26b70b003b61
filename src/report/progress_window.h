#pragma once

#include "report/report_generation.h"
#include "report/report_progress.h"

#include <QDialog>

class QProgressBar;

namespace report {

// PROGRESSO: "GERANDO LAUDO", a fixed window with one bar (PROBAR, 0 to 20),
// centred on the screen and shown without blocking while the report is
// written on the user-interface thread.
class ProgressWindow : public QDialog, public Progress {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void start() override;
    void setValue(int value) override;
    void finish() override;

    QProgressBar* bar() const { return bar_; }

private:
    QProgressBar* bar_;
};

// "GERAR LAUDO" with the progress window over `parent`; the path written or "".
QString generateReportWithProgress(const ReportCommand& command, ReportSources& sources,
                                   QWidget* parent);

} // namespace report
