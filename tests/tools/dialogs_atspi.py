#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
"""The library's dialogs and the demo's form as a screen reader meets them.

Each dialog is opened by `cvgallery --show NAME` (filled as its picture in the documentation is),
the demo by its own program, on the X server and the accessibility bus that with-real-parts.sh
--a11y started. The accessible tree of the window is read over AT-SPI (pyatspi) and every
control a user can reach is checked:

  unnamed      a focusable control (or an entry of a list, a cell of a grid) without a name
  by value     a combo box whose name is only one of its entries (the one it shows) and that
               has no label relation either: Qt names combo boxes on Linux by their value
               and screen readers read the label by its relation. An editable one passes
               when its entry (where the focus and the typing go) is named.
  symbols      a name without a letter or digit ("-->>")
  filler       a window or a focusable control with the role "filler" (what is it?)
  no label     a field (text box, combo box, list, tree, grid, date) that a label of its
               window names without a labelled-by relation, a relation one way only, or a
               field with a label relation to nothing. Qt's item views (lists, trees,
               grids) report no relations of their own: their label points at them.
  no action    an enabled focusable control that is pressed but offers no action
  link label   a label that shows a web or mail address: a screen reader offers no way to open it
  same name    two fields of one window with the same name

Prints a table (focusable controls and the faults of each kind per dialog) and the faults
themselves, with --dump the whole tree; exits 1 on any fault, 77 (skipped) when the
accessibility bus or pyatspi is not there.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
except ImportError:
    print("pyatspi is not installed (python3-pyatspi): skipped")
    sys.exit(77)

GALLERY_DIALOGS = ["report-form", "advanced-settings", "file-dialog", "about-box",
                   "property-sheet", "property-sheet-color"]
KINDS = ["unnamed", "by value", "symbols", "filler", "no label", "no action", "link label",
         "same name"]

FIELD_ROLES = {pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_COMBO_BOX,
               pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TREE,
               pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE, pyatspi.ROLE_SPIN_BUTTON,
               pyatspi.ROLE_DATE_EDITOR, pyatspi.ROLE_TEXT}
ITEM_ROLES = {pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM}
CONTAINERS_OF_ITEMS = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TREE,
                       pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE}
PRESSED_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
                 pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_LINK}
ADDRESS = re.compile(r"(https?://|www\.|mailto:|\S+@\S+\.\w+)", re.I)


def states(acc):
    try:
        return acc.getState()
    except Exception:
        return None


def showing(acc):
    s = states(acc)
    return s is not None and s.contains(pyatspi.STATE_SHOWING)


def focusable(acc):
    s = states(acc)
    return s is not None and s.contains(pyatspi.STATE_FOCUSABLE)


def relations(acc, kind):
    out = []
    try:
        for rel in acc.getRelationSet():
            if rel.getRelationType() == kind:
                out += [rel.getTarget(i) for i in range(rel.getNTargets())]
    except Exception:
        pass
    return out


def children(acc):
    try:
        return [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    except Exception:
        return []


def describe(acc):
    return "%s %r" % (acc.getRoleName(), acc.name)


def entries(combo):
    """The texts of a combo box's entries (its list is there while it is closed, not shown)."""
    return {item.name for child in children(combo) for item in children(child)}


class Check:
    def __init__(self, dump):
        self.dump = dump
        self.faults = []
        self.focusable = 0
        self.field_names = {}
        self.labels = []

    def fault(self, kind, acc, what=""):
        self.faults.append((kind, describe(acc) + (": " + what if what else "")))

    def gather_labels(self, acc):
        """Every shown label of the window: its text, and the fields it is the label for."""
        stack = [acc]
        while stack:
            node = stack.pop()
            if node.getRole() == pyatspi.ROLE_LABEL:
                text = re.sub(r"[&:]", "", node.name or "").strip()
                self.labels.append((text, relations(node, pyatspi.RELATION_LABEL_FOR), node))
            if node.getRole() not in CONTAINERS_OF_ITEMS:
                stack += [c for c in children(node) if showing(c)]

    def walk(self, acc, depth=0, in_items=False):
        if not showing(acc) and depth > 0:
            return
        role = acc.getRole()
        name = (acc.name or "").strip()
        if self.dump:
            flags = " focusable" if focusable(acc) else ""
            labels = [t.name for t in relations(acc, pyatspi.RELATION_LABELLED_BY)]
            print("%s%s%s%s" % ("  " * depth, describe(acc), flags,
                                " labelled-by %r" % labels if labels else ""))
        if in_items and role in ITEM_ROLES:
            if not name and not any(focusable(c) for c in children(acc)):
                self.fault("unnamed", acc, "an entry")
            return
        if role == pyatspi.ROLE_LABEL and ADDRESS.search(name):
            self.fault("link label", acc)
        if focusable(acc):
            self.control(acc, role, name)
        for child in children(acc):
            self.walk(child, depth + 1, role in CONTAINERS_OF_ITEMS)

    def control(self, acc, role, name):
        self.focusable += 1
        if not name:
            self.fault("unnamed", acc)
        elif not re.search(r"\w", name) and \
                not (role == pyatspi.ROLE_COMBO_BOX and name in entries(acc)):
            self.fault("symbols", acc)
        if role == pyatspi.ROLE_FILLER:
            self.fault("filler", acc)
        if role == pyatspi.ROLE_COMBO_BOX and name and name in entries(acc) and \
                not relations(acc, pyatspi.RELATION_LABELLED_BY) and \
                not any(c.getRole() == pyatspi.ROLE_TEXT and (c.name or "").strip()
                        for c in children(acc)):
            self.fault("by value", acc)
        if role in FIELD_ROLES:
            labelled_by = relations(acc, pyatspi.RELATION_LABELLED_BY)
            pointing = [node for _, targets, node in self.labels if acc in targets]
            naming = [node for text, _, node in self.labels if text and text == name]
            if role in CONTAINERS_OF_ITEMS:
                if naming and not pointing:
                    self.fault("no label", acc, "%s is not linked" % describe(naming[0]))
            else:
                for label in labelled_by:
                    if acc not in relations(label, pyatspi.RELATION_LABEL_FOR) and \
                            label.getRole() == pyatspi.ROLE_LABEL:
                        self.fault("no label", acc, "%s does not point back" % describe(label))
                for label in pointing:
                    if label not in labelled_by:
                        self.fault("no label", acc, "one way from %s" % describe(label))
                if naming and not labelled_by and not pointing:
                    self.fault("no label", acc, "%s is not linked" % describe(naming[0]))
            if name:
                if name in self.field_names:
                    self.fault("same name", acc, "as " + self.field_names[name])
                self.field_names[name] = describe(acc)
        # A disabled button offers no action until it is enabled.
        enabled = states(acc).contains(pyatspi.STATE_ENABLED)
        if enabled and (role in PRESSED_ROLES or role == pyatspi.ROLE_FILLER):
            try:
                if acc.queryAction().nActions == 0:
                    self.fault("no action", acc)
            except NotImplementedError:
                self.fault("no action", acc)


def application(pid, deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    return None


def top_window(app, deadline):
    """The active window of the program (the dialog on top), else its last shown one."""
    while time.time() < deadline:
        wins = [w for w in children(app) if showing(w)]
        active = [w for w in wins if states(w).contains(pyatspi.STATE_ACTIVE)]
        if active or wins:
            # Give the window's children a moment to be laid out and announced.
            time.sleep(0.5)
            return (active or wins)[-1]
        time.sleep(0.2)
    return None


def inspect(name, command, env, ready_line, dump):
    proc = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=sys.stderr,
                            text=True, start_new_session=True)
    try:
        deadline = time.time() + 60
        if ready_line:
            line = proc.stdout.readline()
            if line.strip() != ready_line:
                return None, "%s did not get ready (%r)" % (name, line)
        app = application(proc.pid, deadline)
        if app is None:
            return None, "%s: no application on the accessibility bus" % name
        window = top_window(app, deadline)
        if window is None:
            return None, "%s: no window shown" % name
        check = Check(dump)
        if dump:
            print("--- %s" % name)
        if window.getRole() == pyatspi.ROLE_FILLER:
            check.fault("filler", window, "the window")
        check.gather_labels(window)
        check.walk(window)
        return check, None
    finally:
        os.killpg(proc.pid, signal.SIGTERM)
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--gallery", required=True)
    ap.add_argument("--demo", required=True, help="the CvVorlanDemo program")
    ap.add_argument("--regsvr", required=True)
    ap.add_argument("--library", required=True)
    ap.add_argument("--only", action="append", help="just this dialog (or 'demo')")
    ap.add_argument("--dump", action="store_true")
    args = ap.parse_args()
    if "at-spi" in os.environ.get("CV_MISSING_PARTS", "").split() or \
            not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or not os.environ.get("DISPLAY"):
        print("no X server or accessibility bus: skipped")
        return 77

    settings = tempfile.mkdtemp(prefix="cvatspi.")
    try:
        env = dict(os.environ)
        env["XDG_CONFIG_HOME"] = os.path.join(settings, "user")
        env["XDG_CONFIG_DIRS"] = os.path.join(settings, "machine")
        env["QT_QPA_PLATFORM"] = "xcb"
        subprocess.run([args.regsvr, args.library], env=env, check=True)
        runs = [(n, [args.gallery, "--show", n], "ready") for n in GALLERY_DIALOGS]
        demo = os.path.join(settings, "demo")
        shutil.copytree(os.path.dirname(os.path.abspath(args.demo)), demo,
                        ignore=shutil.ignore_patterns("CMakeFiles", "*.o", "*.cmake"))
        runs.append(("demo", [os.path.join(demo, os.path.basename(args.demo))], None))
        results, errors = [], []
        for name, command, ready in runs:
            if args.only and name not in args.only:
                continue
            check, error = inspect(name, command, env, ready, args.dump)
            if error:
                errors.append(error)
            else:
                results.append((name, check))
        print("%-22s %9s %s" % ("dialog", "focusable", " ".join("%10s" % k for k in KINDS)))
        for name, check in results:
            counts = [sum(1 for k, _ in check.faults if k == kind) for kind in KINDS]
            print("%-22s %9d %s" % (name, check.focusable, " ".join("%10d" % c for c in counts)))
        for name, check in results:
            for kind, what in check.faults:
                print("%s: %s: %s" % (name, kind, what))
        for error in errors:
            print(error)
        return 1 if errors or any(c.faults for _, c in results) else 0
    finally:
        shutil.rmtree(settings, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
