/*
 * Installs one accessibility factory that describes the main window as a window and named panels
 * as groupings. For other objects it returns null, so Qt goes on to its own interfaces.
 */
#include "widgets/accessibility.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <cstring>

namespace widgets {

namespace {

// The caller's pointer, not a copy: the string must stay valid while factory can run. Being set
// also marks the factory as installed.
const char* mainWindowClassName = nullptr;

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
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
