/*
 * Stands in for the real dialogs in a test: a call records what it was given in a public list,
 * then takes the front answer from the queue for its kind of dialog. The test fills the queues
 * before the action that opens a dialog and reads the lists afterwards. Answers come out in the
 * order they were pushed, but the queues are separate, so the order between two kinds of dialog is
 * not checked. An empty queue fails the test and answers as a refusal or a cancel, so the code
 * under test can run on.
 */
#pragma once

#include <QGuiApplication>
#include <QStringList>
#include <QTest>
#include <deque>

#include "widgets/dialogs.h"

// Answers the window's dialogs from a script and records every box it was shown. An answer left unused
// when the test ends fails the test: the dialog it was meant for never came.
class ScriptedDialogs : public widgets::Dialogs {
public:
    // qFail records the failure and returns, so it can be used in a destructor; the object has to
    // die inside the test function for the failure to count there.
    ~ScriptedDialogs() override
    {
        if (!confirmAnswers.empty() || !fileAnswers.empty() || !choiceAnswers.empty() ||
            !recipeAnswers.empty() || !weightAnswers.empty())
            QTest::qFail("a scripted dialog answer was never used", __FILE__, __LINE__);
    }

    void showMessage(const QString& text) override
    {
        messages << text;
        // overrideCursor() is null while no override cursor is set. The flag is sticky: one box
        // under the cursor keeps it true, whatever follows.
        busyWhenShown = busyWhenShown || QGuiApplication::overrideCursor();
    }
    bool confirm(const QString& text, Preset preset) override
    {
        questions << text;
        presets << preset;
        // Unlike the QFAIL macro, qFail does not leave the function, so the return is needed:
        // front() on an empty deque is undefined.
        if (confirmAnswers.empty()) {
            QTest::qFail(qPrintable("unexpected question: " + text), __FILE__, __LINE__);
            return false;
        }
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    void showError(const QString& text) override
    {
        errors << text;
        busyWhenShown = busyWhenShown || QGuiApplication::overrideCursor();
    }
    std::optional<QString> openFileName(const QString& filter) override { return nextFile(filter); }
    std::optional<QString> saveFileName(const QString& filter) override { return nextFile(filter); }
    // The work runs here; the user cancels at the first report of progress when cancelAtFirstReport.
    bool runWithProgress(const QString& caption, const Work& work) override
    {
        // The work runs on the calling thread, so an exception from it goes straight to the
        // caller. If it reports no progress, cancelAtFirstReport has no effect and the result is
        // true.
        progressCaptions << caption;
        std::atomic_bool cancel{false};
        work([&](qint64, qint64) { cancel = cancel || cancelAtFirstReport; }, cancel);
        return !cancel;
    }

    std::optional<int> chooseItem(const QString& text, const QStringList& items) override
    {
        questions << text;
        offered << items;
        if (choiceAnswers.empty()) {
            QTest::qFail(qPrintable("unexpected choice: " + text), __FILE__, __LINE__);
            return std::nullopt;
        }
        const std::optional<int> answer = choiceAnswers.front();
        choiceAnswers.pop_front();
        return answer;
    }

    std::optional<RecipeAnswer> editRecipe(const RecipeForm& form) override
    {
        recipeForms << form;
        if (recipeAnswers.empty()) {
            QTest::qFail(qPrintable("unexpected recipe dialog: " + form.title), __FILE__, __LINE__);
            return std::nullopt;
        }
        const std::optional<RecipeAnswer> answer = recipeAnswers.front();
        recipeAnswers.pop_front();
        return answer;
    }

    std::optional<WeightAnswer> askWeight(const WeightForm& form) override
    {
        weightForms << form;
        if (weightAnswers.empty()) {
            QTest::qFail(qPrintable("unexpected weight dialog: " + form.label), __FILE__, __LINE__);
            return std::nullopt;
        }
        const std::optional<WeightAnswer> answer = weightAnswers.front();
        weightAnswers.pop_front();
        return answer;
    }

    QList<WeightForm> weightForms;
    std::deque<std::optional<WeightAnswer>> weightAnswers;  // nullopt: the user cancels
    QList<RecipeForm> recipeForms;
    std::deque<std::optional<RecipeAnswer>> recipeAnswers;  // nullopt: the user cancels
    QStringList messages;
    // Shared by confirm and chooseItem, so it keeps the order of the texts across both.
    QStringList questions;
    QList<QStringList> offered;                    // the items of each choice
    std::deque<std::optional<int>> choiceAnswers;  // nullopt: the user cancels
    // Filled by confirm alone: once a choice was offered too, an index here no longer matches the
    // one in questions.
    QList<Preset> presets;
    bool busyWhenShown = false;  // a box came up under the wait cursor
    QStringList errors;
    QStringList filters;
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<QString>> fileAnswers;  // nullopt: the user cancels
    QStringList progressCaptions;
    bool cancelAtFirstReport = false;

private:
    // Opening and saving share one queue and one list of filters, so the answers must be pushed in
    // the order in which both kinds come up.
    std::optional<QString> nextFile(const QString& filter)
    {
        filters << filter;
        if (fileAnswers.empty()) {
            QTest::qFail("unexpected file dialog", __FILE__, __LINE__);
            return std::nullopt;
        }
        std::optional<QString> answer;
        answer.swap(fileAnswers.front());
        fileAnswers.pop_front();
        return answer;
    }
};
