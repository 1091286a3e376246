#pragma once
// The PTZ window's questions and notices, over the library's message box.

// "Confirm to delete?" under "Note", parented to the main window; true on Yes.
bool confirmPtzDelete();

// "A single cruise line can set up to 20 preset points." under "Information".
void showPtzPointLimit();
