#!/usr/bin/python3
# Prints what a screen reader learns of Tolvari's window over AT-SPI: role, name, description and
# relations of every control except the grids' cells; of a combo box also whether it can expand and its actions. Run through scripts/atspi-dump.sh.
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def walk(accessible, depth):
    role = accessible.get_role_name()
    if role in ("table cell", "table row header"):
        return
    line = "  " * depth + f"{role}: {accessible.get_name()!r}"
    if accessible.get_description():
        line += f" ({accessible.get_description()!r})"
    relations = [r.get_relation_type().value_nick for r in accessible.get_relation_set()]
    if relations:
        line += f" {relations}"
    if role == "combo box":
        # What lets a reader say "2 of 6" and open the list.
        states = accessible.get_state_set()
        if states.contains(Atspi.StateType.EXPANDABLE):
            line += " expandable"
        action = accessible.get_action_iface()
        if action:
            line += " actions=" + ",".join(action.get_action_name(k) for k in range(action.get_n_actions()))
    print(line)
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child:
            walk(child, depth + 1)


desktop = Atspi.get_desktop(0)
for i in range(desktop.get_child_count()):
    application = desktop.get_child_at_index(i)
    if application and application.get_name() == "Tolvari":
        walk(application, 0)
