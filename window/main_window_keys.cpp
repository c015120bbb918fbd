// The keys that work anywhere in the window.

#include <QShortcut>
#include <functional>

#include "platform/event_scope.h"
#include "window/main_window.h"

void MainWindow::bindKeys()
{
    // A key for an existing handler, anywhere in the window.
    const auto key = [this](const QKeySequence& keys, const std::function<void()>& handler) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [handler] { platform::events::invoke(handler); });
    };
    key(QKeySequence::Find, [this] { catalogue_->focusSearch(); });
    key(QKeySequence::FindNext, [this] { catalogue_->findNext(); });
    key(QKeySequence::FindPrevious, [this] { catalogue_->findPrevious(); });
    key(QKeySequence::HelpContents, [this] { showAbout(); });
}
