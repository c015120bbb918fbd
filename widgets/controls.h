#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QValidator>
#include <QWidget>
#include <functional>
#include <memory>

// Controls with the change semantics the window relies on. A change made by code raises the same
// handler as the user's change; handlers are plain callbacks, detached by leaving them empty.
namespace widgets {

// Key code of Enter in key-down handlers.
constexpr int keyEnter = 13;

class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);

    // Raises onChangeTracking when the text differs from the present one.
    void setText(const QString& text);

    // Only these characters may be typed or pasted; texts set by code are taken as they are.
    void setFilterChar(const QString& characters);
    const QString& filterChar() const { return filterChar_; }
    // Characters that may never be typed or pasted, whatever the filter, and what the user is told then.
    void setRejectedChars(const QString& characters);
    void setRejectedHint(const QString& hint) { rejectedHint_ = hint; }
    const QString& rejectedHint() const { return rejectedHint_; }
    // The text as it was after the last completed change.
    const QString& acceptedText() const { return acceptedText_; }

    // Every change of the text, by the user or by code.
    std::function<void()> onChangeTracking;
    // Before a key acts: the key code (keyEnter for Enter) and the typed character, both changeable;
    // a character set to 0 is not typed.
    std::function<void(int& key, QChar& keyChar, Qt::KeyboardModifiers modifiers)> onKeyDown;
    // The focus has left the edit.
    std::function<void()> onExit;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateValidator();

    QString filterChar_;
    QString rejectedChars_;
    QString rejectedHint_;
    QString acceptedText_;
    std::unique_ptr<QValidator> validator_;
};

// A list whose selected index may lie beyond its entries (it then shows none) and whose change
// handler runs whenever the index changes, by the user or by code; emptying the list resets the
// index to -1 without raising it.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    int itemIndex() const { return index_; }
    void setItemIndex(int index);
    void clearItems();
    void addItemText(const QString& text);

    std::function<void()> onChange;

private:
    void showIndex();

    int index_ = -1;
    bool internal_ = false;
};

// The button that loses its check reports first, the one that gains it last; both see the new state.
class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioButton(QWidget* parent = nullptr);
    void setChecked(bool checked);
    std::function<void()> onChange;
};

class Switch : public QCheckBox {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);
    bool isOn() const { return isChecked(); }
    std::function<void()> onSwitch;
};

// A bar that keeps the exact value it was given and shows it within its range.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    float exactValue() const { return exact_; }
    void setExactValue(float value);

private:
    float exact_ = 0;
};

// A rectangle filled with one ARGB colour.
class ColorBox : public QWidget {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);
    quint32 color() const { return color_; }
    void setColor(quint32 argb);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 color_ = 0;  // transparent until given a colour
};

// Tells the user at the edit's cursor why what they typed was refused (nothing for an empty hint).
void showRefusal(QLineEdit* edit, const QString& hint);

// The caption of a label, button, group box, radio button or menu item.
void setControlText(QObject* control, const QString& text);

// Focus and visibility changes raise exit handlers of the control losing the focus. An edit that gets the
// focus has its whole text selected.
void setFocusTo(QWidget* widget);
void setShown(QWidget* widget, bool shown);

}  // namespace widgets
