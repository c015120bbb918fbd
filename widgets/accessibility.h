#pragma once

class QObject;
class QWidget;

namespace widgets {

// What screen readers are told of the controls, where Qt's own account falls short. Installed once; later
// calls do nothing.
//   - The program's main window, a plain widget to Qt, is a window with its title.
//   - Panels are groups, named by their accessible names.
void installAccessibility(const char* mainWindowClass);

}  // namespace widgets
