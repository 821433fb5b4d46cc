#pragma once
// What every window of the program shares, set once on the application at
// start: the program's sign as the icon of every window without one of its
// own (message boxes, the preview, the engine's dialogs) and of the tray
// icon; the window font; drop-down lists as wide as their longest entry.
void installProgramLook();
