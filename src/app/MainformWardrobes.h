#pragma once

class TForm1;

// Enables the main window's command for the built-in wardrobes of the
// design products' projects.
void ConnectWardrobeImport(TForm1& form);
