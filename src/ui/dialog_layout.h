// Placing and fitting the controls of a dialog built from a template.
#pragma once

#include <windows.h>

#include <string>

// Centres the dialog over its owner when the owner is visible and not
// minimised, otherwise over the work area of the monitor nearest to it,
// keeping it inside that work area.
void CentreDialog(HWND dialog);

// Makes a text control as tall as its text needs at its width. The controls
// below it move down by as much; the controls that enclose it (a group
// box) and the dialog grow with it. Nothing changes when the text fits.
void GrowToFitText(HWND dialog, int id);
// Gives a text control a new text, grown to fit as above, and redraws the
// dialog across its whole width from the control's top down: what encloses
// the text (a group box) does not paint over what was drawn inside it, so
// its old bottom edge would stay beside a taller text, and marks of the
// old text beside a new one.
void ReplaceTextToFit(HWND dialog, int id, const std::wstring& text);
// Widens a text control to its text on one line, up to rightLimit (dialog
// client coordinates). Nothing changes when the text fits.
void WidenToFitText(HWND dialog, int id, LONG rightLimit);

// The control's rectangle in the dialog's client coordinates.
RECT ControlRect(HWND dialog, int id);
