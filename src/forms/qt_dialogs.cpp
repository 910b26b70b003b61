/*
 * Implements the Dialogs interface with modal Qt boxes, each opened over whichever window is
 * active at that moment. message, question and choose build a QMessageBox and map the button
 * pressed back to the interface's answer. input is checkedInput with no checker, where
 * CheckedInputDialog keeps the box up until its checker lets it close. The file functions wrap
 * QFileDialog and turn a cancelled dialog into nullopt; openPicture also starts in, and updates,
 * the remembered picture folder and previews the highlighted file.
 */
#include "forms/qt_dialogs.h"

#include "forms/picture_folder.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace forms {

namespace {
// activeWindow() is null when no window of the application has focus; the boxes then open without
// a parent.
QWidget* parentWindow() {
    return QApplication::activeWindow();
}
} // namespace

void QtDialogs::message(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parentWindow());
    // Only the exact title "ERRO" shows the error icon; any other title, an empty one included,
    // keeps the information icon.
    if (title == QLatin1String("ERRO"))
        box.setIcon(QMessageBox::Critical);
    box.exec();
}

Dialogs::Answer QtDialogs::question(const QString& text, const QString& title, bool withCancel,
                                    Answer defaultButton) {
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, title, text, buttons, parentWindow());
    switch (defaultButton) {
    case Answer::Yes:
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case Answer::No:
        box.setDefaultButton(QMessageBox::No);
        break;
    case Answer::Cancel:
        // A Cancel default on a box without Cancel falls back to No, so Enter never answers Yes
        // unless Yes was asked for.
        box.setDefaultButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
        break;
    }
    // Any result other than Yes or No, Cancel included, is reported as Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

// An input box that stays up while its answer is refused: the refusal comes
// over it, and the box keeps what was typed with the cursor after it.
class CheckedInputDialog : public QInputDialog {
public:
    CheckedInputDialog(QWidget* parent, const QString& title, const QString& prompt,
                       const QString& initial, Dialogs::InputChecker check, Dialogs& dialogs)
        : QInputDialog(parent)
        , check_(std::move(check))
        , dialogs_(dialogs) {
        setWindowTitle(title);
        setLabelText(prompt);
        setInputMode(QInputDialog::TextInput);
        setTextValue(initial);
    }
    // Set only for a Stop verdict: the box then closes as accepted, but checkedInput still returns
    // nothing.
    bool stopped = false;

    // Typing goes on after what the box holds rather than replacing it.
    void keepTyping() {
        // QInputDialog does not expose its line edit, so it is looked up among the children; if
        // none is found nothing changes.
        if (auto* e = findChild<QLineEdit*>()) {
            e->deselect();
            e->end(false);
            e->setFocus(Qt::OtherFocusReason);
        }
    }

protected:
    void showEvent(QShowEvent* event) override {
        QInputDialog::showEvent(event);
        // Deferred to the next pass of the event loop so that it runs after the show has been
        // handled, leaving the initial text unselected with the cursor at its end.
        QTimer::singleShot(0, this, [this] { keepTyping(); });
    }
    // Only an accepted box is checked; Cancel or Esc closes at once. The checker's message is
    // shown first, over the box. AskAgain keeps the box open with the text kept; any other verdict
    // closes it as accepted, and only Stop sets `stopped`.
    void done(int result) override {
        if (result == QDialog::Accepted && check_) {
            const Dialogs::InputCheck verdict = check_(textValue());
            if (!verdict.message.isEmpty())
                dialogs_.message(verdict.message);
            if (verdict.verdict == Dialogs::InputCheck::Verdict::AskAgain) {
                keepTyping();
                return;
            }
            stopped = verdict.verdict == Dialogs::InputCheck::Verdict::Stop;
        }
        QInputDialog::done(result);
    }

private:
    Dialogs::InputChecker check_;
    Dialogs& dialogs_;
};

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title,
                                        const QString& initial) {
    return checkedInput(prompt, title, {}, initial);
}

std::optional<QString> QtDialogs::checkedInput(const QString& prompt, const QString& title,
                                               const InputChecker& check, const QString& initial) {
    // The checker is copied into the dialog, and its messages come back through this object's
    // message().
    CheckedInputDialog dialog(parentWindow(), title, prompt, initial, check, *this);
    // A cancelled box and a Stop verdict both give nullopt, so the caller cannot tell them apart.
    if (dialog.exec() != QDialog::Accepted || dialog.stopped)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDialogs::openFile(const QString& title, const QString& filter,
                                           const QString& folder) {
    // An empty name means the dialog was cancelled.
    const QString file = QFileDialog::getOpenFileName(parentWindow(), title, folder, filter);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtDialogs::openPicture(const QString& title, const QString& filter,
                                              const QString& current) {
    // Qt's own dialog: the platform's has no room for a preview.
    QFileDialog dialog(parentWindow(), title, pictureStartFolder(current, lastPictureFolder()),
                       filter);
    // Without Qt's own dialog, dialog.layout() would not give a grid for the preview to be added
    // to.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto* preview = new QLabel(QStringLiteral("Pré-visualização"), &dialog);
    preview->setObjectName("previa");
    preview->setAlignment(Qt::AlignCenter);
    preview->setFixedSize(220, 220);
    preview->setFrameShape(QFrame::StyledPanel);
    // The preview takes a new column on the right that spans every existing row; if the layout is
    // not a grid, the label is made but never laid out.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        QImageReader reader(path);
        reader.setAutoTransform(true); // upright, as the report prints it
        // size() reads only the header. When it is valid, the image is decoded already scaled to
        // fit the 220×220 label less 4 pixels on each side: a 4000×3000 photo comes out at
        // 212×159.
        const QSize size = reader.size();
        if (size.isValid())
            reader.setScaledSize(size.scaled(preview->size() - QSize(8, 8), Qt::KeepAspectRatio));
        // A folder or a missing path is not read, so highlighting it puts the placeholder text
        // back.
        const QImage image = QFileInfo(path).isFile() ? reader.read() : QImage();
        if (image.isNull())
            preview->setText(QStringLiteral("Pré-visualização"));
        else
            preview->setPixmap(QPixmap::fromImage(image));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString file = dialog.selectedFiles().first();
    // Only an accepted pick updates the remembered folder.
    rememberPictureFolder(file);
    return file;
}

std::optional<QString> QtDialogs::saveFile(const QString& title, const QString& filter,
                                           const QString& suggested) {
    // The overwrite question is the caller's: it has its own wording and
    // its own answer for "No" (ask again).
    const QString file = QFileDialog::getSaveFileName(parentWindow(), title, suggested, filter,
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<int> QtDialogs::choose(const QString& text, const QString& title,
                                     const QStringList& buttons) {
    // No standard buttons: each caption becomes an accept-role button in the given order, followed
    // by a rejecting "Fechar".
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parentWindow());
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added << box.addButton(caption, QMessageBox::AcceptRole);
    QAbstractButton* close = box.addButton(QStringLiteral("Fechar"), QMessageBox::RejectRole);
    // Esc presses Fechar, and Enter presses the first caption when there is one.
    box.setEscapeButton(close);
    if (!added.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(added.front()));
    box.exec();
    // The position of the clicked caption in `buttons`; with {"A","B"} and "B" pressed this gives
    // 1. Fechar, Esc or closing the window is not in `added`, so the result is -1 and then
    // nullopt.
    const int index = added.indexOf(box.clickedButton());
    if (index < 0)
        return std::nullopt;
    return index;
}

} // namespace forms
