#pragma once

#include <QString>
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

private:
    QWidget* parent_;
};

// "Lists (*.cal)|*.cal" → "Lists (*.cal)": Qt's dialogs read the patterns from the description.
QString qtFileFilter(const QString& filter);

}  // namespace widgets
