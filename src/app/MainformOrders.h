#pragma once

class TForm1;

// Enables the main window's command for the orders of the kitchen product.
void ConnectOrderImport(TForm1& form);
