#include "widgets/dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/event_scope.h"

namespace widgets {

namespace {
const QString title = QStringLiteral("Tolvari");
}

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        entries << (description.contains(pattern) ? description : description + " (" + pattern + ")");
    }
    return entries.join(QStringLiteral(";;"));
}

namespace {

// Texts carry food names, which are the user's: never read them as markup.
int plainBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preset = QMessageBox::NoButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    if (preset != QMessageBox::NoButton)
        box.setDefaultButton(preset);
    // A modal loop delivers the window's events too: their handlers' errors leave through the caller.
    return platform::events::change([&] { return box.exec(); });
}

}  // namespace

void QtDialogs::showMessage(const QString& text)
{
    plainBox(parent_, QMessageBox::Information, text, QMessageBox::Ok);
}

bool QtDialogs::confirm(const QString& text, Preset preset)
{
    return plainBox(parent_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                    preset == Preset::Yes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogs::showError(const QString& text)
{
    plainBox(parent_, QMessageBox::Critical, text, QMessageBox::Ok);
}

std::optional<int> QtDialogs::chooseItem(const QString& text, const QStringList& items)
{
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(title);
    dialog.setLabelText(text);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    if (platform::events::change([&] { return dialog.exec(); }) != QDialog::Accepted)
        return std::nullopt;
    const int chosen = int(items.indexOf(dialog.textValue()));
    return chosen < 0 ? std::nullopt : std::optional<int>(chosen);
}

std::optional<Dialogs::RecipeAnswer> QtDialogs::editRecipe(const RecipeForm& form)
{
    QDialog dialog(parent_);
    dialog.setWindowTitle(form.title);
    auto* layout = new QFormLayout(&dialog);
    auto* name = new QLineEdit(form.name, &dialog);
    name->setObjectName(QStringLiteral("RecipeNameEdit"));
    // A name is one field of a catalogue line.
    name->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^;\\r\\n]*")), name));
    layout->addRow(form.nameLabel, name);
    auto* ingredients = new QListWidget(&dialog);
    ingredients->addItems(form.ingredients);
    ingredients->setSelectionMode(QAbstractItemView::NoSelection);
    ingredients->setFocusPolicy(Qt::StrongFocus);  // a screen reader can walk the list
    layout->addRow(form.ingredientsLabel, ingredients);
    auto* raw = new QLabel(form.rawTotal, &dialog);
    raw->setTextFormat(Qt::PlainText);
    layout->addRow(raw);
    auto* cooked = new QSpinBox(&dialog);
    cooked->setObjectName(QStringLiteral("RecipeCookedEdit"));
    cooked->setRange(1, 1000000);
    cooked->setValue(form.cookedGrams);
    layout->addRow(form.cookedLabel, cooked);
    if (!form.note.isEmpty()) {
        auto* note = new QLabel(form.note, &dialog);
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        layout->addRow(note);
    }
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(form.save, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(form.cancel, QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    name->selectAll();
    if (platform::events::change([&] { return dialog.exec(); }) != QDialog::Accepted)
        return std::nullopt;
    return RecipeAnswer{name->text().trimmed(), cooked->value()};
}

std::optional<Dialogs::WeightAnswer> QtDialogs::askWeight(const WeightForm& form)
{
    QDialog dialog(parent_);
    dialog.setWindowTitle(form.title);
    auto* layout = new QFormLayout(&dialog);
    auto* label = new QLabel(form.label, &dialog);
    label->setTextFormat(Qt::PlainText);
    layout->addRow(label);
    // Digits only, as the weight edits of the meal list take them.
    const auto edit = [&](const char* name, const QString& text, int digits) {
        auto* e = new QLineEdit(text, &dialog);
        e->setObjectName(QLatin1String(name));
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), e));
        return e;
    };
    QLineEdit* kg = edit("WeighInKgEdit", form.kg, 3);
    QLineEdit* g = edit("WeighInGEdit", form.g, 3);
    layout->addRow(form.kgLabel, kg);
    layout->addRow(form.gLabel, g);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(form.save, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(form.cancel, QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    kg->selectAll();
    if (platform::events::change([&] { return dialog.exec(); }) != QDialog::Accepted)
        return std::nullopt;
    return WeightAnswer{kg->text(), g->text()};
}

std::optional<QString> QtDialogs::openFileName(const QString& filter)
{
    // Any name may be typed: the program itself reports one that cannot be opened.
    QFileDialog dialog(parent_, QString(), QString(), qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (platform::events::change([&] { return dialog.exec(); }) != QDialog::Accepted ||
        dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtDialogs::saveFileName(const QString& filter)
{
    // The program writes the name with its own extension and replaces that file without asking; a question
    // about the typed name would be about another file.
    const QString name = platform::events::change([&] {
        return QFileDialog::getSaveFileName(parent_, QString(), QString(), qtFileFilter(filter), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    });
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

namespace {

// A progress box that stays until the work has ended: Cancel, Escape and the title bar's close button
// ask the work to stop, and the window stays blocked until it has.
// How long Cancel waits for work to stop before it is left to end on its own.
constexpr qint64 abandonAfterMs = 1000;

class ProgressBox : public QDialog {
public:
    ProgressBox(const QString& caption, QWidget* parent, std::atomic_bool& cancel)
        : QDialog(parent), cancel_(cancel)
    {
        setWindowTitle(title);
        setWindowModality(Qt::ApplicationModal);  // nothing else may change what the work reads
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(caption, this);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
        bar_ = new QProgressBar(this);
        bar_->setRange(0, steps);
        bar_->setAccessibleName(caption);
        layout->addWidget(bar_);
        // The Cancel of Qt's own boxes, in the interface's language.
        button_ = new QPushButton(QCoreApplication::translate("QPlatformTheme", "Cancel"), this);
        layout->addWidget(button_, 0, Qt::AlignRight);
        connect(button_, &QPushButton::clicked, this, &ProgressBox::reject);
        setMinimumWidth(320);
    }

    static constexpr int steps = 1000;
    void setProgress(qint64 done, qint64 total)
    {
        if (total > 0)
            bar_->setValue(int(std::min(done, total) * steps / total));
    }

    void reject() override
    {
        cancel_ = true;
        button_->setEnabled(false);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        reject();
        event->ignore();
    }

private:
    std::atomic_bool& cancel_;
    QProgressBar* bar_;
    QPushButton* button_;
};

}  // namespace

bool QtDialogs::runWithProgress(const QString& caption, const Work& work)
{
    // Shared with the thread, which may outlive this call.
    struct State {
        std::atomic<qint64> done{0};
        std::atomic<qint64> total{0};
        std::atomic_bool cancel{false};
        std::atomic_bool ended{false};
        std::exception_ptr error;
        // The loop that waits, woken as soon as the work ends rather than at the next tick; cleared
        // before the loop goes, so that a work that outlives this call wakes nothing.
        std::mutex waiting;
        QEventLoop* loop = nullptr;
    };
    const auto state = std::make_shared<State>();

    ProgressBox box(caption, parent_, state->cancel);
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(50);
    QElapsedTimer sinceCancel;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (state->ended || (sinceCancel.isValid() && sinceCancel.elapsed() > abandonAfterMs))
            loop.quit();
        else if (state->cancel && !sinceCancel.isValid())
            sinceCancel.start();
        else
            box.setProgress(state->done, state->total);
    });
    {
        const std::lock_guard lock(state->waiting);
        state->loop = &loop;
    }
    const auto forgetLoop = qScopeGuard([&] {
        const std::lock_guard lock(state->waiting);
        state->loop = nullptr;
    });
    std::thread worker([state, work] {
        try {
            work([&state = *state](qint64 d, qint64 t) { state.done = d, state.total = t; }, state->cancel);
        } catch (...) {
            state->error = std::current_exception();
        }
        state->ended = true;
        const std::lock_guard lock(state->waiting);
        if (state->loop)
            QMetaObject::invokeMethod(state->loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // A loop ended by the application's end leaves no work behind it: asked to stop, and waited for as
    // long as Cancel waits.
    const auto stop = [&] {
        state->cancel = state->cancel || !state->ended;
        QElapsedTimer waited;
        waited.start();
        while (!state->ended && waited.elapsed() <= abandonAfterMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (state->ended)
            worker.join();
        else
            worker.detach();
    };
    // The loop delivers the window's events too: their handlers' errors leave through the caller, after
    // the work has ended.
    try {
        platform::events::change([&] {
            box.show();
            tick.start();
            loop.exec();
            box.hide();
        });
    } catch (...) {
        stop();
        throw;
    }
    const bool cancelled = state->cancel;
    stop();
    if (state->ended && state->error)
        std::rethrow_exception(state->error);
    return !cancelled && state->ended;
}

}  // namespace widgets
