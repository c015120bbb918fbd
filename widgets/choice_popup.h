#pragma once

#include <QListWidget>
#include <QStringList>
#include <functional>

namespace widgets {

// A list that opens under a control when asked, and closes on a choice (Enter or a click), on Escape, on
// Up from its first entry or on a click elsewhere, the focus going back to the control. A key that types
// closes it too and goes on to the control, so that typing is never held up by it.
class ChoicePopup : public QListWidget {
    Q_OBJECT
public:
    explicit ChoicePopup(QWidget* anchor);

    void open(const QStringList& entries);
    // The entry chosen, by its index.
    std::function<void(int index)> onChosen;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int index);

    QWidget* anchor_;
};

}  // namespace widgets
