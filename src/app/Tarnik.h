#pragma once

// The program's entry point: builds the application, its windows, and runs
// the message loop. Returns the process exit code.
int RunTarnik(int argc, char** argv);
