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
    // Undo takes back a change of the part that has the focus: the catalogue's when its grid or new-food
    // panel has it, else the meal list's; only the meal list's changes are done again. An edit with typing
    // of its own to take back keeps these keys for it (widgets::Edit).
    key(QKeySequence::Undo, [this] {
        if (catalogue_->hasFocus())
            catalogue_->undo();
        else
            meals_->undo();
    });
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z, [this] { meals_->redo(); });
}
