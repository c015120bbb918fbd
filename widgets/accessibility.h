#pragma once

class QObject;
class QWidget;

namespace widgets {

// What screen readers are told of the controls, where Qt's own account falls short. Installed once; later
// calls do nothing.
//   - A combo box is named by its accessible name (its label's words) and gives its entry as its value;
//     Qt names it by the entry alone, so a reader could not tell the activity from the language.
//   - The program's main window, a plain widget to Qt, is a window with its title.
//   - Panels are groups, named by their accessible names.
void installAccessibility(const char* mainWindowClass);

}  // namespace widgets
