#include "window/main_window.h"

#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <cstdio>
#include <exception>

#include "localisation/texts.h"
#include "platform/event_scope.h"
#include "platform/ini_file.h"
#include "window/settings_keys.h"

namespace {

constexpr settings::IntKey languageKey{"language", 1};

}  // namespace

MainWindow::MainWindow(const platform::DataFolder& files, widgets::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), files_(files)
{
    platform::events::setReporter([this](const QString& message) { dialogs_.showError(message); });
    createParts();
    bindKeys();
    setWindowTitle(QStringLiteral("Tolvari"));
    try {
        construct();
    } catch (...) {
        detachHandlers();  // the base class now tears the controls down without this window's handlers
        throw;
    }
}

void MainWindow::construct()
{
    // Errors of the handlers that these steps raise end the start-up.
    const platform::events::Scope startUp;
    {
        const platform::IniFile ini(settingsFileName());
        catalogue_->loadSettings(ini);
        language_ = localisation::Language(settings::read(ini, languageKey));
        if (!personal_->load(ini, language_))  // at the first run they open, ready for the keyboard
            catalogue_->focusSearch();
        languages_->show(language_);
    }
    catalogue_->showColumns();
    showLanguage();
    meals_->restoreJournal();
}

MainWindow::~MainWindow()
{
    detachHandlers();
}

void MainWindow::detachHandlers()
{
    // Tearing the controls down moves the focus and the selections; no handler may run on a window
    // that is already half gone.
    for (widgets::Edit* e : findChildren<widgets::Edit*>()) {
        e->onChangeTracking = nullptr;
        e->onKeyDown = nullptr;
        e->onExit = nullptr;
    }
    for (widgets::StringGrid* g : findChildren<widgets::StringGrid*>()) {
        g->onSelectCell = nullptr;
        g->onSelChanged = nullptr;
        g->onEditingDone = nullptr;
        g->onDrawColumnCell = nullptr;
    }
    for (widgets::ComboBox* c : findChildren<widgets::ComboBox*>())
        c->onChange = nullptr;
    for (widgets::RadioButton* r : findChildren<widgets::RadioButton*>())
        r->onChange = nullptr;
    for (widgets::Switch* s : findChildren<widgets::Switch*>())
        s->onSwitch = nullptr;
    platform::events::setReporter(nullptr);
}

QString MainWindow::settingsFileName() const
{
    return files_.fileBase + QStringLiteral(".ini");
}

void MainWindow::focusOn(QWidget* control)
{
    // Qt gives no focus inside a window that is not shown yet; the first show hands it over.
    if (isVisible())
        widgets::setFocusTo(control);
    else
        focusOnShow_ = control;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shownBefore_) {
        shownBefore_ = true;
        if (QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    if (QWidget* control = std::exchange(focusOnShow_, nullptr))
        platform::events::invoke([control] { widgets::setFocusTo(control); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A second close asked for while the first one waits for the user is the same close.
    if (closing_) {
        event->ignore();
        return;
    }
    // The files are no longer the ones this window shows.
    if (reopen_) {
        event->accept();
        return;
    }
    const QScopedValueRollback<bool> closing(closing_, true);
    bool closed = false;
    try {
        // As a handler runs, but the error is shown here, before the question that depends on it.
        const platform::events::Scope scope;
        catalogue_->commitEditing();
        saveAll();
        closed = true;
    } catch (...) {
        const QString message = platform::events::messageOf(std::current_exception());
        if (ending_)
            std::fputs(qPrintable(message + u'\n'), stderr);
        else
            dialogs_.showError(message);
    }
    if (ending_)
        closed = true;
    // A close that could not write the user's data keeps the window, so nothing is lost, unless the user,
    // told what failed, chooses to leave without saving: a folder that cannot be written must not trap them.
    if (!closed) {
        const localisation::Language language = language_.isKnown() ? language_ : localisation::english;
        closed =
            dialogs_.confirm(localisation::closeWithoutSaving.in(language), widgets::Dialogs::Preset::No);
    }
    if (closed)
        event->accept();
    else
        event->ignore();
}

void MainWindow::closeForEnd()
{
    ending_ = true;
    close();
}

void MainWindow::saveAll()
{
    // The keys in the order the settings file has always had them.
    platform::IniFile ini(settingsFileName());
    personal_->saveFirstRun(ini);
    catalogue_->saveSettings(ini);
    settings::writeIfChanged(ini, languageKey, language_.number());
    personal_->save(ini);
    // Each is tried whatever became of the one before; the first failure is the one reported.
    std::exception_ptr failed;
    for (const std::function<void()>& save : std::initializer_list<std::function<void()>>{
             [this] { catalogue_->save(); }, [this] { meals_->keepJournalAtClose(); }}) {
        try {
            save();
        } catch (...) {
            if (!failed)
                failed = std::current_exception();
        }
    }
    if (failed)
        std::rethrow_exception(failed);
}
