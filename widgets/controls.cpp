#include "widgets/controls.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <cmath>

#include "platform/event_scope.h"

namespace widgets {

namespace {

// Accepts a new text when every character it inserts belongs to the filter, so typing and pasting
// are filtered while the characters already there (set by code) stay as they are.
class FilterValidator : public QValidator {
public:
    FilterValidator(const Edit* edit, const QString& allowed, const QString& rejected)
        : QValidator(nullptr), edit_(edit), allowed_(allowed), rejected_(rejected)
    {
    }

    State validate(QString& input, int&) const override
    {
        // Qt has already changed the edit's text when it asks, so compare with the last accepted text.
        const QString& old = edit_->acceptedText();
        qsizetype prefix = 0;
        while (prefix < old.size() && prefix < input.size() && old[prefix] == input[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < old.size() - prefix && suffix < input.size() - prefix &&
               old[old.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        for (qsizetype i = prefix; i < input.size() - suffix; ++i) {
            if (rejected_.contains(input[i])) {
                showRefusal(const_cast<Edit*>(edit_), edit_->rejectedHint());
                return Invalid;
            }
            if (!allowed_.isEmpty() && !allowed_.contains(input[i]))
                return Invalid;
        }
        return Acceptable;
    }

private:
    const Edit* edit_;
    QString allowed_;
    QString rejected_;
};

}  // namespace

Edit::Edit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        acceptedText_ = text;
        platform::events::invoke(onChangeTracking);
    });
}

void Edit::setText(const QString& text)
{
    platform::events::change([&] { QLineEdit::setText(text); });
}

void Edit::setFilterChar(const QString& characters)
{
    filterChar_ = characters;
    updateValidator();
}

void Edit::setRejectedChars(const QString& characters)
{
    rejectedChars_ = characters;
    updateValidator();
}

void Edit::updateValidator()
{
    const bool filtered = !filterChar_.isEmpty() || !rejectedChars_.isEmpty();
    validator_.reset(filtered ? new FilterValidator(this, filterChar_, rejectedChars_) : nullptr);
    setValidator(validator_.get());
}

// Undo and redo keys take back the edit's own typing while it has some; an edit with nothing to take back
// (its text set by the program, or empty) leaves them to the window's undo.
bool Edit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo) ||
                          key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
        if ((undo && !isUndoAvailable()) || (redo && !isRedoAvailable())) {
            event->ignore();
            return false;
        }
    }
    return QLineEdit::event(event);
}

void Edit::keyPressEvent(QKeyEvent* event)
{
    if (onKeyDown) {
        int key = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) ? keyEnter : event->key();
        const QString typed = event->text();
        QChar keyChar = typed.size() == 1 && typed[0].isPrint() ? typed[0] : QChar();
        const QChar original = keyChar;
        platform::events::invoke([&] { onKeyDown(key, keyChar, event->modifiers()); });
        if (!original.isNull() && keyChar.isNull()) {
            event->accept();
            return;
        }
        if (key == 0 && keyChar.isNull()) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void Edit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a menu taking the focus for a while is no leaving: it comes back here.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        platform::events::invoke(onExit);
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Qt also reports -1 when the list is emptied; only the user's picks count here.
        if (internal_ || index < 0 || index == index_)
            return;
        index_ = index;
        platform::events::invoke(onChange);
    });
}

void ComboBox::showIndex()
{
    const QScopedValueRollback<bool> quiet(internal_, true);
    setCurrentIndex(index_ < count() ? index_ : -1);
}

void ComboBox::setItemIndex(int index)
{
    index = std::max(index, -1);
    if (index == index_)
        return;
    index_ = index;
    showIndex();
    if (onChange)
        onChange();
}

void ComboBox::clearItems()
{
    {
        const QScopedValueRollback<bool> quiet(internal_, true);
        clear();
    }
    index_ = -1;
}

void ComboBox::addItemText(const QString& text)
{
    const QScopedValueRollback<bool> quiet(internal_, true);
    addItem(text);
    setCurrentIndex(index_ < count() ? index_ : -1);
}

RadioButton::RadioButton(QWidget* parent) : QRadioButton(parent)
{
    connect(this, &QAbstractButton::toggled, this, [this] { platform::events::invoke(onChange); });
}

void RadioButton::setChecked(bool checked)
{
    platform::events::change([&] { QRadioButton::setChecked(checked); });
}

Switch::Switch(QWidget* parent) : QCheckBox(parent)
{
    connect(this, &QAbstractButton::toggled, this, [this] { platform::events::invoke(onSwitch); });
}

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
}

void ProgressBar::setExactValue(float value)
{
    exact_ = value;
    // Qt ignores a value outside the range; above the range is a full bar, below it an empty one.
    const float shown = std::isnan(value) ? 0.0f : std::clamp(value, float(minimum()), float(maximum()));
    setValue(int(std::lround(shown)));
}

ColorBox::ColorBox(QWidget* parent) : QWidget(parent) {}

void ColorBox::setColor(quint32 argb)
{
    color_ = argb;
    update();
}

void ColorBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(color_));
}

void showRefusal(QLineEdit* edit, const QString& hint)
{
    if (!hint.isEmpty())
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), hint, edit);
}

void setControlText(QObject* control, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
}

void setFocusTo(QWidget* widget)
{
    platform::events::change([widget] {
        widget->setFocus(Qt::OtherFocusReason);
        // An edit given the focus has its text selected, so what the user types replaces it (the "0" of
        // the gram edit): Qt does that only for the Tab key.
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->selectAll();
    });
}

void setShown(QWidget* widget, bool shown)
{
    platform::events::change([=] { widget->setVisible(shown); });
}

}  // namespace widgets
