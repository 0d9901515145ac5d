#!/usr/bin/python3
"""What a screen reader hears of the real window, over AT-SPI: the window a
frame, the formulas a table whose rows are read out, the number boxes by
their values, the prompt's edit box by its prompt. Run by
screen_reader_under_xvfb.sh with the program started; drives it as a blind
user does, by its buttons' actions and the keyboard (xdotool).
Prints what it heard and exits 1 when something is missing."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

CAPTION = "衡川随机完全无重复公式快速生成器"
failures = []


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what)
    if not ok:
        failures.append(what)


def find(root, predicate, depth=0):
    """Depth first, a table's cells left out (it has millions)."""
    if root is None or depth > 40:
        return None
    try:
        if predicate(root):
            return root
        if root.getRole() == pyatspi.ROLE_TABLE:
            return None
        for i in range(root.childCount):
            found = find(root.getChildAtIndex(i), predicate, depth + 1)
            if found:
                return found
    except Exception:
        return None
    return None


def wait_for(get, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        value = get()
        if value:
            return value
        time.sleep(0.2)
    return None


def press(root, name):
    button = find(root, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == name)
    check(button is not None, "button %s found" % name)
    if button:
        button.queryAction().doAction(0)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "120"] + list(names), check=True)


desktop = pyatspi.Registry.getDesktop(0)
frame = wait_for(lambda: find(desktop, lambda a: a.getRole() == pyatspi.ROLE_FRAME and a.name == CAPTION))
check(frame is not None, "the main window is a frame named " + CAPTION)
if frame is None:
    sys.exit(1)

# The number boxes by their values.
for name, value in [("生成条数", 1000), ("最大调节数", 12), ("公式长设置的最短长度", 10)]:
    box = find(frame, lambda a: a.getRole() == pyatspi.ROLE_SPIN_BUTTON and a.name == name)
    got = box.queryValue().currentValue if box else None
    check(got == value, "spin box %s reads %s (heard %s)" % (name, value, got))

# 全, then 公式生成: 1,000 formulas.
press(frame, "全")
press(frame, "公式生成")
table = wait_for(lambda: find(frame, lambda a: a.getRole() == pyatspi.ROLE_TABLE and a.name == "生成公式框"))
check(table is not None, "生成公式框 is a table")
rows = table.queryTable() if table else None
wait_for(lambda: rows and rows.nRows == 1000)
check(rows is not None and rows.nRows == 1000, "the table has 1,000 rows (%s)" % (rows.nRows if rows else None))
if rows:
    check(rows.getColumnDescription(0) == "序号" and rows.getColumnDescription(1) == "随机生成公式",
          "its columns are 序号 and 随机生成公式")
    header = rows.getColumnHeader(1)
    check(header is not None and header.name == "随机生成公式", "the formula column's header cell")
    for row in (0, 499, 999):
        serial = rows.getAccessibleAt(row, 0).name
        formula = rows.getAccessibleAt(row, 1).name
        print("      row %d: %s | %s" % (row + 1, serial, formula))
        check(serial == str(row + 1) and formula.count("+") >= 10, "row %d reads its serial and formula" % (row + 1))

# Moving through the rows with the keyboard, each row's formula gets the
# focus, as a screen reader speaks it.
heard = []
pyatspi.Registry.registerEventListener(
    lambda e: heard.append(e.source.name) if e.detail1 and e.source.getRole() == pyatspi.ROLE_TABLE_CELL else None,
    "object:state-changed:focused")
window = subprocess.run(["xdotool", "search", "--name", CAPTION], capture_output=True, text=True).stdout.split()[0]
subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
table.queryComponent().grabFocus()
keys("Down", "Down", "Down")
end = time.time() + 3
while time.time() < end and len(heard) < 3:
    while GLib.MainContext.default().iteration(False):
        pass
    time.sleep(0.05)
print("      heard: " + " / ".join(heard))
check(len(heard) >= 3 and heard[-1] == rows.getAccessibleAt(2, 1).name, "Down reads the next row's formula")

# 智: the prompt's edit box is read by its prompt.
press(frame, "智")
dialog = wait_for(lambda: find(desktop, lambda a: a.getRole() == pyatspi.ROLE_DIALOG and a.name == "属性范围设置"))
check(dialog is not None, "the prompt 属性范围设置 opens")
if dialog:
    edit = find(dialog, lambda a: a.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY))
    check(edit is not None and edit.name == "请输入设置属性范围：", "its edit box is named %s" % (edit.name if edit else None))
    # A size no attribute has: the notice is seen once the prompt has closed
    # and the window manager has made the window active again.
    subprocess.run(["xdotool", "type", "--delay", "60", "50"], check=True)
    keys("Return")
    notice = "没有大小符合“50”的属性，一个属性也没有选中。"
    tip = wait_for(lambda: find(desktop, lambda a: a.getRole() == pyatspi.ROLE_TOOL_TIP and a.name == notice
                                and a.getState().contains(pyatspi.STATE_SHOWING)), 5)
    check(tip is not None, "the notice shows as a tooltip: " + notice)
    status = find(frame, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name == notice)
    check(status is not None, "and stays in the status bar")
sys.exit(1 if failures else 0)
