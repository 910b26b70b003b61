#include "document/office_listener.h"

#include "document/docx_package.h"
#include "document/office_process.h"
#include "document/save_file.h"
#include "document/work_folder.h"
#include "document/zip_package.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <csignal>
#include <unistd.h>

namespace document::office {

namespace {

Listener* running = nullptr;

// LibreOffice's launcher starts the office program as a child; started
// directly, the office program itself is the process that the system ends
// together with this one.
QString officeProgramOf(const QString& launcher) {
    const QString real = QFileInfo(launcher).canonicalFilePath();
    const QFileInfo office(QFileInfo(real).absolutePath() + "/soffice.bin");
    return office.isExecutable() && QFileInfo(real).fileName() == "soffice" ? office.filePath()
                                                                            : launcher;
}

// Where LibreOffice makes the local socket of a named pipe.
QStringList pipeFolders() {
    return {QStringLiteral("/tmp"), QStringLiteral("/var/tmp")};
}

} // namespace

// What the office program ends with when it wants to be started again (on
// the first start with a new profile); its launcher would do so.
constexpr int restartCode = 81;
constexpr int maximumRestarts = 3;

Listener::Listener(QString program)
    : program_(std::move(program)) {
    QObject::connect(&process_, &QProcess::finished, [this](int code, QProcess::ExitStatus how) {
        if (how == QProcess::NormalExit && code == restartCode && running == this &&
            restarts_ < maximumRestarts) {
            ++restarts_;
            launch();
        }
    });
}

Listener::~Listener() {
    stop();
}

bool Listener::start() {
    if (program_.isEmpty() || running)
        return false;
    profile_ = Profile::keptIfFree(program_);
    if (!profile_.isValid())
        return false;
    session_ = std::make_unique<WorkFolder>();
    const QString scratch = session_->path() + "/tmp";
    // The document it keeps open: LibreOffice ends once it has no document
    // left after a conversion handed over to it.
    const QString held = session_->path() + "/aberto.docx";
    auto bytes = writePackage(DocxPackage().parts());
    if (!session_->isValid() || !QDir().mkpath(scratch) || !bytes ||
        !writeNewPrivateFile(held, *bytes)) {
        stop();
        return false;
    }
    pipeName_ = QStringLiteral("zentravico_%1_%2")
                    .arg(QCoreApplication::applicationPid())
                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    prepareOfficeProcess(process_, scratch, true);
    QProcessEnvironment environment = process_.processEnvironment();
    environment.insert(QStringLiteral("SAL_ENABLE_FILE_LOCKING"), QStringLiteral("1"));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(QProcess::nullDevice());
    arguments_ = {profile_.argument(),
                  "--headless",
                  "--invisible",
                  "--norestore",
                  "--nologo",
                  "--nodefault",
                  "--nolockcheck",
                  "--accept=pipe,name=" + pipeName_ + ";urp;",
                  held};
    running = this;
    launch();
    if (group_ == 0) {
        stop();
        return false;
    }
    return true;
}

void Listener::launch() {
    process_.start(officeProgramOf(program_), arguments_);
    group_ = process_.waitForStarted(20000) ? process_.processId() : 0;
}

void Listener::stop() {
    if (running == this)
        running = nullptr;
    if (group_ > 0 && isRunning()) {
        // A moment to end in order, then the whole group at once, with
        // whatever the office program started.
        ::kill(-pid_t(group_), SIGTERM);
        process_.waitForFinished(3000);
        ::kill(-pid_t(group_), SIGKILL);
        process_.waitForFinished(5000);
    }
    group_ = 0;
    restarts_ = 0;
    endOfficeProcess(process_);
    if (!pipeName_.isEmpty())
        QFile::remove(socketPath());
    pipeName_.clear();
    profile_ = Profile(); // gives the kept profile back
    session_.reset();
}

bool Listener::isRunning() const {
    return process_.state() == QProcess::Running;
}

qint64 Listener::processId() const {
    return group_;
}

QString Listener::socketPath() const {
    const QString name = QStringLiteral("OSL_PIPE_%1_%2").arg(::getuid()).arg(pipeName_);
    for (const QString& folder : pipeFolders())
        if (QFile::exists(folder + "/" + name))
            return folder + "/" + name;
    return pipeFolders().first() + "/" + name;
}

bool Listener::waitUntilReady(int waitMs) {
    // Its pipe appears once it has started up and takes requests.
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (!isRunning())
            return false;
        if (QFileInfo::exists(socketPath()))
            return true;
        if (deadline.hasExpired())
            return false;
        process_.waitForFinished(50); // a start it asks for again happens in there
    }
}

Listener* Listener::active(const QString& program) {
    return running && running->program_ == program && running->isRunning() ? running : nullptr;
}

} // namespace document::office
