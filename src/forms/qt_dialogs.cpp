#include "forms/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace forms {

namespace {
QWidget* parentWindow() {
    return QApplication::activeWindow();
}
} // namespace

void QtDialogs::message(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parentWindow());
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
        box.setDefaultButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title,
                                        const QString& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parentWindow(), title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::openFile(const QString& title, const QString& filter,
                                           const QString& folder) {
    const QString file = QFileDialog::getOpenFileName(parentWindow(), title, folder, filter);
    if (file.isEmpty())
        return std::nullopt;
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
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parentWindow());
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added << box.addButton(caption, QMessageBox::AcceptRole);
    QAbstractButton* close = box.addButton(QStringLiteral("Fechar"), QMessageBox::RejectRole);
    box.setEscapeButton(close);
    if (!added.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(added.front()));
    box.exec();
    const int index = added.indexOf(box.clickedButton());
    if (index < 0)
        return std::nullopt;
    return index;
}

} // namespace forms
