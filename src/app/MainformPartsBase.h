#pragma once

class TForm1;

// The main window's two entries of the parts base: sending the selected part
// to the base and showing its window. Both are made hidden, as the window
// was never offered to users; the commands work when reached.
void ConnectPartsBaseCommands(TForm1& form);
// Appends a record with the selected part's name and cutting size to the
// parts base; nothing without a selected row.
void SendSelectedPartToPartsBase(TForm1& form);
// Shows the parts base window when the check item is checked, hides it
// otherwise.
void ShowOrHidePartsBase(TForm1& form);
