/*
 * Shows messages, questions and file choosers as Qt's modal boxes over parent_, and hands back a
 * plain yes or no, or a file name that is nullopt when the user cancels.
 */
#include "platform/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace platform {

namespace {
const QString title = QStringLiteral("Tolvari");
}

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Descriptions and patterns come in pairs, so a last part without a partner is dropped.
    // "Text|*.txt|All (*.*)|*.*" becomes "Text (*.txt);;All (*.*)": the second description already
    // holds its pattern and is not given it again.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        entries << (description.contains(pattern) ? description : description + " (" + pattern + ")");
    }
    return entries.join(QStringLiteral(";;"));
}

void QtDialogs::showMessage(const QString& text)
{
    QMessageBox::information(parent_, title, text);
}

bool QtDialogs::confirm(const QString& text)
{
    return QMessageBox::question(parent_, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void QtDialogs::showError(const QString& text)
{
    QMessageBox::critical(parent_, title, text);
}

std::optional<QString> QtDialogs::openFileName(const QString& filter)
{
    const QString name = QFileDialog::getOpenFileName(parent_, QString(), QString(), qtFileFilter(filter));
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> QtDialogs::saveFileName(const QString& filter)
{
    const QString name = QFileDialog::getSaveFileName(parent_, QString(), QString(), qtFileFilter(filter));
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

}  // namespace platform
