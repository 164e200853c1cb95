#pragma once
// Modal windows that give the keyboard back.
class QDialog;

// Shows a dialog modally and, once it is closed, activates again the window that had the keyboard
// before it, which gets back the control that had it. Without this the window system decides:
// the program's own dialogs have no parent window, and a box's parent is not always the window
// given the keyboard back (the offscreen platform activates none), so a person working from the
// keyboard could find the keys gone to another window, or to none.
int ExecuterModal(QDialog& dialogue);
