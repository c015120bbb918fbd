#include "widgets/accessibility.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>
#include <cstring>

#include "widgets/controls.h"

namespace widgets {

namespace {

const char* mainWindowClassName = nullptr;

class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* box = static_cast<const QComboBox*>(widget());
        // The entry as value, and as description too: readers that take no value text from a list read it.
        if (t == QAccessible::Value || t == QAccessible::Description)
            return box->currentText();
        if (t == QAccessible::Name && !box->accessibleName().isEmpty())
            return box->accessibleName();
        if (t == QAccessible::Name)
            return box->currentText();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            static_cast<QComboBox*>(widget())->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String(ComboBox::staticMetaObject.className()))
        return new AccessibleComboBox(static_cast<QComboBox*>(widget));
    if (mainWindowClassName && widget->isWindow() && className == QLatin1String(mainWindowClassName))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("QFrame") && !widget->accessibleName().isEmpty())
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    return nullptr;
}

}  // namespace

void installAccessibility(const char* mainWindowClass)
{
    if (mainWindowClassName)
        return;
    mainWindowClassName = mainWindowClass;
    QAccessible::installFactory(factory);
}

}  // namespace widgets
