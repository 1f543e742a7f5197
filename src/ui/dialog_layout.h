// Placing and fitting the controls of a dialog built from a template.
#pragma once

#include <windows.h>

namespace tavo::ui {

// Centres the dialog over its owner when the owner is visible and not
// minimised, otherwise over the work area of the monitor nearest to it,
// keeping it inside that work area.
void CentreDialog(HWND dialog);

// Makes a text control as tall as its text needs at its width. The controls
// below it move down by as much; the controls that enclose it (a group
// box) and the dialog grow with it. Nothing changes when the text fits.
void GrowToFitText(HWND dialog, int id);
// Widens a text control to its text on one line, up to rightLimit (dialog
// client coordinates). Nothing changes when the text fits.
void WidenToFitText(HWND dialog, int id, LONG rightLimit);

// The control's rectangle in the dialog's client coordinates.
RECT ControlRect(HWND dialog, int id);

}  // namespace tavo::ui
