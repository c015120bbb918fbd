#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

class QWidget;

namespace widgets {

// The modal boxes and file dialogs the window asks for, behind one interface, so that tests answer
// them without a modal loop. Filters are written "description|pattern", as in "Lists (*.cal)|*.cal".
class Dialogs {
public:
    // The answer that Enter gives.
    enum class Preset { Yes, No };

    virtual ~Dialogs() = default;
    virtual void showMessage(const QString& text) = 0;             // OK only
    virtual bool confirm(const QString& text, Preset preset) = 0;  // Yes / No; true for Yes
    virtual void showError(const QString& text) = 0;
    virtual std::optional<QString> openFileName(const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(const QString& filter) = 0;

    // Work that may take long, on a thread of its own, while a box shows the caption, how far the work
    // is and a Cancel button, and the window stays drawn but takes no input. The work reports (done,
    // total) and stops soon after cancel is set. Returns once the work has ended: false when the user
    // cancelled, whether or not the work had still to stop. An error of the work is thrown here.
    // Work that has not stopped a second after Cancel (a read the system does not return from) is left
    // to end on its own, and the call returns false: so the work must own everything it uses (capture by
    // value, or a shared pointer), as it may outlive the call.
    using Progress = std::function<void(qint64 done, qint64 total)>;
    using Work = std::function<void(const Progress& progress, const std::atomic_bool& cancel)>;
    virtual bool runWithProgress(const QString& caption, const Work& work) = 0;
    // One of the items, chosen from a list under the text; nothing when the user cancels.
    virtual std::optional<int> chooseItem(const QString& text, const QStringList& items) = 0;

    // A recipe: its name, its ingredients with their grams and their raw total, the weight of the cooked
    // dish, and a note (about ingredients the catalogue no longer has); every word comes from the window.
    // The name and the cooked grams when the user saves, nothing when they cancel.
    struct RecipeForm {
        QString title;
        QString nameLabel;
        QString name;
        QString ingredientsLabel;
        QStringList ingredients;
        QString rawTotal;
        QString cookedLabel;
        int cookedGrams = 0;
        QString note;
        QString save;
        QString cancel;
    };
    struct RecipeAnswer {
        QString name;
        int cookedGrams = 0;
    };
    virtual std::optional<RecipeAnswer> editRecipe(const RecipeForm& form) = 0;

    // A weight in kilograms and grams, typed as digits: the texts of the two edits when the user saves,
    // nothing when they cancel; every word comes from the window.
    struct WeightForm {
        QString title;
        QString label;
        QString kgLabel;
        QString gLabel;
        QString kg;
        QString g;
        QString save;
        QString cancel;
    };
    struct WeightAnswer {
        QString kg;
        QString g;
    };
    virtual std::optional<WeightAnswer> askWeight(const WeightForm& form) = 0;
};

// Qt's own boxes and dialogs.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void showMessage(const QString& text) override;
    bool confirm(const QString& text, Preset preset) override;
    void showError(const QString& text) override;
    std::optional<QString> openFileName(const QString& filter) override;
    std::optional<QString> saveFileName(const QString& filter) override;
    bool runWithProgress(const QString& caption, const Work& work) override;
    std::optional<int> chooseItem(const QString& text, const QStringList& items) override;
    std::optional<RecipeAnswer> editRecipe(const RecipeForm& form) override;
    std::optional<WeightAnswer> askWeight(const WeightForm& form) override;

private:
    QWidget* parent_;
};

// "Lists (*.cal)|*.cal" → "Lists (*.cal)": Qt's dialogs read the patterns from the description.
QString qtFileFilter(const QString& filter);

}  // namespace widgets
